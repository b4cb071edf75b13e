/*
 * Switches a display's mapping to the paper's own pattern scale for the life of a scope object.
 * The constructor saves the mapping and installs its own only when the magnification differs from
 * 1, and the destructor then puts the saved one back.
 */
#include "drawing/PaperScale.h"

#include "drawing/DrawPrimitives.h"

#include <cmath>

ScopedPaperScale::ScopedPaperScale(zDisplay* display, float anchorX, float anchorY) : display_(display)
{
    const zPoint anchor{toLogical(anchorX), toLogical(anchorY)};
    // Taken back from whole logical units, so the anchor matches the mapping's origin: 1.27 mm
    // becomes 12 units, then 1.2 mm.
    anchorX_ = 0.1f * float(anchor.x);
    anchorY_ = 0.1f * float(anchor.y);
    if (paperMagnification(display) == 1.0)
        return;
    const double sx = display->scaleX(), sy = display->scaleY();
    const double paper = display->patternScale();
    // Both axes at the paper's scale, each turned the way the chart's runs.
    const zDimension mm = display->sizeMm(), device = display->sizeDevice();
    active_ = true;
    kept_ = display->mapping();
    ratioX_ = float(std::fabs(sx) / paper);
    ratioY_ = float(std::fabs(sy) / paper);
    zDisplay::Mapping m;
    m.mode = MM_ANISOTROPIC;
    m.windowOrg = anchor;
    m.viewportOrg = display->lpToDp(anchor);
    // The page's width serves both axes, which gives x and y one equal scale.
    m.windowExt = {10 * mm.width, 10 * mm.width};
    m.viewportExt = {sx < 0 ? -device.width : device.width, sy < 0 ? -device.width : device.width};
    display->setMapping(m);
}

ScopedPaperScale::~ScopedPaperScale()
{
    if (active_)
        display_->setMapping(kept_);
}

double paperMagnification(const zDisplay* display)
{
    const double own = (std::fabs(display->scaleX()) + std::fabs(display->scaleY())) / 2;
    const double paper = display->patternScale();
    return own > 0 && paper > 0 && own != paper ? own / paper : 1.0;
}
