#pragma once
// Pens, brushes and fonts made for one drawing step: pushed on the display as
// they are made, popped and deleted when the step's scope ends, on every path.
// Scopes nest like the display's stacks, so a scope pops its own object.
#include "chart/DrawPrimitives.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zPen.h"

class ScopedPen {
public:
    ScopedPen(zDisplay* display, zPen* pen) : display_(display), pen_(pen) { display_->pushPen(pen_); }
    // A solid pen (style 5, with dashes allowed, draws no outline).
    ScopedPen(zDisplay* display, zColor colour, float width, int style = 0)
        : ScopedPen(display, createPen(colour, style, width, style != 0))
    {
    }
    ~ScopedPen()
    {
        display_->popPen();
        delete pen_;
    }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    zDisplay* display_;
    zPen* pen_;
};

class ScopedBrush {
public:
    ScopedBrush(zDisplay* display, zBrush* brush) : display_(display), brush_(brush) { display_->pushBrush(brush_); }
    ScopedBrush(zDisplay* display, zColor colour) : ScopedBrush(display, createBrush(colour)) {}
    ~ScopedBrush()
    {
        display_->popBrush();
        delete brush_;
    }
    ScopedBrush(const ScopedBrush&) = delete;
    ScopedBrush& operator=(const ScopedBrush&) = delete;

private:
    zDisplay* display_;
    zBrush* brush_;
};

class ScopedFont {
public:
    ScopedFont(zDisplay* display, vxFont* font) : display_(display), font_(font) { display_->pushFont(font_); }
    // Natural width, not italic.
    ScopedFont(zDisplay* display, const char* face, float height, int weight, int angle = 0)
        : ScopedFont(display, createFont(face, 0.0f, height, weight, 0, angle))
    {
    }
    ~ScopedFont()
    {
        display_->popFont();
        delete font_;
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    zDisplay* display_;
    vxFont* font_;
};
