#pragma once
// Pens, brushes and fonts made for one drawing step: pushed on the display as
// they are made, popped and deleted when the step's scope ends, on every path
// (the kit's guards, with makers for the chart's usual pens and fonts).
#include "drawing/DrawPrimitives.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zPushed.h"

#include <algorithm>

class ScopedPen : public zPushed<zPen> {
public:
    ScopedPen(zDisplay* display, zPen* pen) : zPushed<zPen>(display, pen) {}
    // A solid pen (style 5, with dashes allowed, draws no outline).
    ScopedPen(zDisplay* display, zColor colour, float width, int style = 0)
        : zPushed<zPen>(display, createPen(colour, style, width, style != 0))
    {
    }
};

class ScopedBrush : public zPushed<zBrush> {
public:
    ScopedBrush(zDisplay* display, zBrush* brush) : zPushed<zBrush>(display, brush) {}
    ScopedBrush(zDisplay* display, zColor colour) : zPushed<zBrush>(display, createBrush(colour)) {}
};

class ScopedFont : public zPushed<vxFont> {
public:
    ScopedFont(zDisplay* display, vxFont* font) : zPushed<vxFont>(display, font) {}
    // Natural width, not italic.
    ScopedFont(zDisplay* display, const char* face, float height, int weight, int angle = 0)
        : zPushed<vxFont>(display, createFont(face, 0.0f, height, weight, 0, angle))
    {
    }
};

// The display locked for one drawing and released on every way out.
class ScopedLock {
public:
    explicit ScopedLock(zDisplay* display) : display_(display) { display_->lock(); }
    ~ScopedLock() { display_->unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    zDisplay* display_;
};

// Drawing cut to a box in millimetres, inside any clip region the caller had
// set, which is put back afterwards: what lies outside the box does not show
// on screen, paper or metafile.
class ScopedClip {
public:
    ScopedClip(zDisplay* display, float x0, float y0, float x1, float y1) : display_(display)
    {
        hadRegion_ = display->hasClipRegion();
        callerRegion_ = display->clipRegion();
        zRect r{toLogical(x0), toLogical(y0), toLogical(x1), toLogical(y1)};
        if (hadRegion_) {
            r.left = std::max(r.left, callerRegion_.left);
            r.top = std::max(r.top, callerRegion_.top);
            r.right = std::max(r.left, std::min(r.right, callerRegion_.right));
            r.bottom = std::max(r.top, std::min(r.bottom, callerRegion_.bottom));
        }
        display->setClipRegion(r);
    }
    ~ScopedClip()
    {
        if (hadRegion_)
            display_->setClipRegion(callerRegion_);
        else
            display_->removeClipRegion();
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    zDisplay* display_;
    bool hadRegion_ = false;
    zRect callerRegion_{};
};
