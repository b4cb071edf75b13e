#pragma once
// The display over QPainter, common to the screen canvas, images and printers.
// Shapes are mapped to device units and drawn there, text is laid out on the
// shared reference and scaled to the device, hatched brushes are drawn as lines
// clipped to the shape. On paper, shapes land on whole device units and runs
// of joined lines go out as one polyline each, so that a page's stream stays
// small. The header is free of Qt types.
#include "platform/zapp/zDisplay.h"

#include <memory>

class QtDisplay : public zDisplay {
public:
    ~QtDisplay() override;

    // False when the device could not be opened for painting (drawing then does nothing).
    bool isOpen() const;

    struct Impl;

protected:
    explicit QtDisplay(int kind);

    void changed(unsigned what) override;
    void renderLine(zPoint from, zPoint to) override;
    void renderRectangle(const zRect& box) override;
    void renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight) override;
    void renderEllipse(const zRect& box) override;
    void renderArc(const zRect& box, zPoint start, zPoint end) override;
    void renderPolygon(const zPoint* points, int count) override;
    void renderText(int x, int y, const char* text, int length) override;

    std::unique_ptr<Impl> d;
};
