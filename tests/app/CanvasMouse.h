/*
 * Converts chart millimetres to tenths of a millimetre, the display's logical units here, maps
 * those to device pixels and calls the canvas's mouse handlers directly, without the event queue.
 */
#pragma once
// The mouse on a canvas at chart points (mm), through the canvas's own mapping.
#include "app/canvas/MainPane1.h"
#include "platform/zapp/zDisplay.h"

#include <cmath>

class CanvasMouse {
public:
    explicit CanvasMouse(MainPane1*& canvas) : canvas_(canvas) {}

    zMouseEvt at(float x, float y, int button = 0) const
    {
        const zPoint p = canvas_->display()->lpToDp({int(std::lround(x * 10)), int(std::lround(y * 10))});
        return zMouseEvt{p.x, p.y, button, 0, 0};
    }
    void press(float x, float y, int button = 1) const
    {
        zMouseEvt e = at(x, y, button);
        canvas_->mouseButtonDown(&e);
    }
    void move(float x, float y) const
    {
        zMouseEvt e = at(x, y);
        canvas_->mouseMove(&e);
    }
    void release(float x, float y, int button = 1) const
    {
        zMouseEvt e = at(x, y, button);
        canvas_->mouseButtonUp(&e);
    }

private:
    // A reference to the caller's pointer: a fixture can construct this while its canvas is still
    // null and assign it later.
    MainPane1*& canvas_;
};
