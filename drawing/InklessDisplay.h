/*
 * The render overrides have empty bodies, so drawing through them leaves no mark, while the two
 * sizes describe a page of 210 by 297 mm at ten device units per millimetre.
 */
#pragma once
// A display that draws nothing: what a layout measures its texts on.
#include "platform/zapp/zDisplay.h"

class InklessDisplay : public zDisplay {
public:
    explicit InklessDisplay(int kind) : zDisplay(kind) {}
    zDimension sizeMm() const override { return {210, 297}; }
    zDimension sizeDevice() const override { return {2100, 2970}; }

protected:
    void renderLine(zPoint, zPoint) override {}
    void renderRectangle(const zRect&) override {}
    void renderRoundRect(const zRect&, int, int) override {}
    void renderEllipse(const zRect&) override {}
    void renderArc(const zRect&, zPoint, zPoint) override {}
    void renderPolygon(const zPoint*, int) override {}
    void renderText(int, int, const char*, int) override {}
};
