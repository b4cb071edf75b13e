#pragma once
// A column panel for painting tests: its outline, a line under its header,
// its title in 3 mm Arial and a depth label every 10 mm of its length that
// lies in the visible area. Counts its draws.
#include "drawing/DrawPrimitives.h"
#include "chart/PanelBase.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <memory>
#include <string>

class TitledPanel : public PanelBase {
public:
    TitledPanel(float x, float y, float w, float h, const char* title, int type = PANEL_DEPTH_KEY)
        : PanelBase(type, x, y, w, h, title)
    {
        headerHeight = 10.0f;
    }

    void draw(zDisplay* display, const zRect* visible) override
    {
        ++draws;
        if (onDraw)
            onDraw();
        std::unique_ptr<vxFont> font(createFont("Arial", 0, 3.0f, 400, 0, 0));
        display->pushFont(font.get());
        ::drawFrame(display, x, y, x + width, y + height, DASH_SOLID);
        ::drawLine(display, x, y + headerHeight, x + width, y + headerHeight, DASH_SOLID);
        ::drawText(display, x + 1.0f, y + 1.0f, title.c_str());
        for (float at = y + headerHeight + 10.0f; at < y + height; at += 10.0f) {
            if (visible && (at < visible->top - 5 || at > visible->bottom + 5))
                continue;
            ::drawText(display, x + 1.0f, at, std::to_string(int(at - y - headerHeight)).c_str());
        }
        display->popFont();
    }

    int draws = 0;
    // Called at each draw (a test raises its messages here).
    void (*onDraw)() = nullptr;
};
