#pragma once
// A pen, brush or font pushed on a display for one scope: the end of the scope
// pops it again on every path, and deletes it when the guard was handed it.
//
//   zPushedPen pen(display, createPen(...));       // given: popped and deleted
//   zPushedBrush fill(display, brush, zLent);      // lent: popped, stays the caller's
//
// Guards nest like the display's stacks: the innermost is popped first.
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"

#include <memory>

struct zLentTag {};
inline constexpr zLentTag zLent{};

template <typename T>
class zPushed {
public:
    // Takes the object; nullptr pushes nothing.
    zPushed(zDisplay* display, T* given) : zPushed(display, given, true) {}
    zPushed(zDisplay* display, std::unique_ptr<T> given) : zPushed(display, given.release(), true) {}
    // Pushes an object that stays its owner's; nullptr pushes nothing.
    zPushed(zDisplay* display, T* lent, zLentTag) : zPushed(display, lent, false) {}
    ~zPushed()
    {
        if (!object_)
            return;
        pop(display_, object_);
        if (owned_)
            delete object_;
    }
    zPushed(const zPushed&) = delete;
    zPushed& operator=(const zPushed&) = delete;

    T* get() const { return object_; }

    // Pops the object (deleting it when the guard had it) and pushes the
    // given one in its place, to be popped and deleted in turn.
    void replace(T* given)
    {
        if (object_) {
            pop(display_, object_);
            if (owned_)
                delete object_;
        }
        object_ = given;
        owned_ = true;
        if (object_)
            push(display_, object_);
    }

private:
    zPushed(zDisplay* display, T* object, bool owned) : display_(display), object_(object), owned_(owned)
    {
        if (object_)
            push(display_, object_);
    }
    static void push(zDisplay* d, zPen* p) { d->pushPen(p); }
    static void push(zDisplay* d, zBrush* b) { d->pushBrush(b); }
    static void push(zDisplay* d, zFont* f) { d->pushFont(f); }
    static void pop(zDisplay* d, const zPen*) { d->popPen(); }
    static void pop(zDisplay* d, const zBrush*) { d->popBrush(); }
    static void pop(zDisplay* d, const zFont*) { d->popFont(); }

    zDisplay* display_;
    T* object_;
    bool owned_;
};

using zPushedPen = zPushed<zPen>;
using zPushedBrush = zPushed<zBrush>;
// Any font class of the kit's (vxFont included): zPushed<vxFont>.
using zPushedFont = zPushed<zFont>;
