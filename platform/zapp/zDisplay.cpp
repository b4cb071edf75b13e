/*
 * Keeps the drawing state of a display: stacks of pens, brushes and fonts, the mapping between
 * logical and device units, text and drawing modes, the clip and the current position. Setters
 * store the new value first and then call `changed` with what altered, so a device that reads the
 * state there sees it up to date. scaleX and scaleY derive from the mapping, and the conversions,
 * patternScale and paintedArea build on them. Drawing calls hand logical coordinates to the render
 * functions.
 */
#include "platform/zapp/zDisplay.h"

#include "platform/zapp/zTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

zDisplay::zDisplay(int kind) : kind_(kind) {}

zDisplay::~zDisplay() = default;

// The stack keeps the bare pointer and deletes nothing: the pen must live until it is popped, and
// popPen gives the same pointer back. Brushes and fonts work alike.
void zDisplay::pushPen(zPen* pen)
{
    pens_.push_back(pen);
    changed(PenChanged);
}

zPen* zDisplay::popPen()
{
    // Popping an empty stack changes nothing, so no notification goes out.
    if (pens_.empty())
        return nullptr;
    zPen* top = pens_.back();
    pens_.pop_back();
    changed(PenChanged);
    return top;
}

void zDisplay::pushBrush(zBrush* brush)
{
    brushes_.push_back(brush);
    changed(BrushChanged);
}

zBrush* zDisplay::popBrush()
{
    if (brushes_.empty())
        return nullptr;
    zBrush* top = brushes_.back();
    brushes_.pop_back();
    changed(BrushChanged);
    return top;
}

void zDisplay::pushFont(zFont* font)
{
    fonts_.push_back(font);
    changed(FontChanged);
}

zFont* zDisplay::popFont()
{
    if (fonts_.empty())
        return nullptr;
    zFont* top = fonts_.back();
    fonts_.pop_back();
    changed(FontChanged);
    return top;
}

// Locks nest: only the outermost pair reaches the device. Two calls of lock and two of unlock give
// one `locked` and one `unlocked`; a surplus unlock is ignored, so the count never falls below 0.
void zDisplay::lock()
{
    if (locks_++ == 0)
        locked();
}

void zDisplay::unlock()
{
    if (locks_ == 0)
        return;
    if (--locks_ == 0)
        unlocked();
}

void zDisplay::setMapMode(int mode)
{
    mapMode_ = mode;
    changed(MappingChanged);
}

void zDisplay::setWindowOrg(int x, int y)
{
    windowOrg_ = {x, y};
    changed(MappingChanged);
}

void zDisplay::setWindowExt(int cx, int cy)
{
    windowExt_ = {cx, cy};
    changed(MappingChanged);
}

void zDisplay::setViewportOrg(int x, int y)
{
    viewportOrg_ = {x, y};
    changed(MappingChanged);
}

void zDisplay::setViewportExt(int cx, int cy)
{
    viewportExt_ = {cx, cy};
    changed(MappingChanged);
}

// Replaces all five values before the single notification, so no half-changed mapping is seen in
// between.
void zDisplay::setMapping(const Mapping& m)
{
    mapMode_ = m.mode;
    windowOrg_ = m.windowOrg;
    windowExt_ = m.windowExt;
    viewportOrg_ = m.viewportOrg;
    viewportExt_ = m.viewportExt;
    changed(MappingChanged);
}

namespace {

// The result is never 0, which lets dpToLp divide by the scales.
double ratio(int viewport, int window)
{
    // A zero extent would map everything onto one point: treat it as one unit.
    return double(viewport == 0 ? 1 : viewport) / double(window == 0 ? 1 : window);
}

// Takes the smaller magnitude of the two axes but keeps the axis's own sign, so a flipped axis
// stays flipped: own -3 and other 2 give -2.
double isotropic(double own, double other)
{
    double m = std::fmin(std::fabs(own), std::fabs(other));
    return own < 0 ? -m : m;
}

} // namespace

double zDisplay::scaleX() const
{
    if (mapMode_ != MM_ISOTROPIC && mapMode_ != MM_ANISOTROPIC)
        return 1.0;
    double sx = ratio(viewportExt_.width, windowExt_.width);
    if (mapMode_ == MM_ISOTROPIC)
        return isotropic(sx, ratio(viewportExt_.height, windowExt_.height));
    return sx;
}

double zDisplay::scaleY() const
{
    if (mapMode_ != MM_ISOTROPIC && mapMode_ != MM_ANISOTROPIC)
        return 1.0;
    double sy = ratio(viewportExt_.height, windowExt_.height);
    if (mapMode_ == MM_ISOTROPIC)
        return isotropic(sy, ratio(viewportExt_.width, windowExt_.width));
    return sy;
}

// Device units per 0.1 mm for patterns. On a printer of 4800 units over 200 mm, `paper` is 4800 /
// 2000 = 2.4: a mapping scale of 2.41 is within 1% and kept, while 1.2, a reduced picture, gives
// 2.4. Other displays, and printers without a usable size, take the mean scale of the mapping.
double zDisplay::patternScale() const
{
    const double own = (std::fabs(scaleX()) + std::fabs(scaleY())) / 2;
    const zDimension mm = kind_ == zDisplayPrinter ? sizeMm() : zDimension{0, 0};
    const zDimension device = kind_ == zDisplayPrinter ? sizeDevice() : zDimension{0, 0};
    if (mm.width <= 0 || device.width <= 0 || own <= 0)
        return own;
    const double paper = device.width / (10.0 * mm.width);
    // A tile, a millimetre larger than its page, is at true size.
    return std::fabs(own / paper - 1.0) <= 0.01 ? own : paper;
}

// In isotropic mode this is the extent really used, not the one set: a window of 100 x 100 in a
// viewport of 200 x 300 scales by 2 both ways and gives 200 x 200.
zDimension zDisplay::viewportExt() const
{
    if (mapMode_ != MM_ISOTROPIC)
        return viewportExt_;
    return {int(std::lround(scaleX() * (windowExt_.width == 0 ? 1 : windowExt_.width))),
            int(std::lround(scaleY() * (windowExt_.height == 0 ? 1 : windowExt_.height)))};
}

// The offset from the window origin is scaled and rounded before the viewport origin is added:
// with origins 100 and 10 and scale 2.4, x = 105 becomes 12 + 10 = 22.
zPoint zDisplay::lpToDp(zPoint p) const
{
    return {int(std::lround((p.x - windowOrg_.x) * scaleX())) + viewportOrg_.x,
            int(std::lround((p.y - windowOrg_.y) * scaleY())) + viewportOrg_.y};
}

zPoint zDisplay::dpToLp(zPoint p) const
{
    return {int(std::lround((p.x - viewportOrg_.x) / scaleX())) + windowOrg_.x,
            int(std::lround((p.y - viewportOrg_.y) / scaleY())) + windowOrg_.y};
}

bool zDisplay::paintedArea(zRect& logical) const
{
    const zRect shown = visibleArea();
    const zPoint a = dpToLp({shown.left, shown.top}), b = dpToLp({shown.right, shown.bottom});
    // A negative scale swaps the corners, so they are put in order here, and the clip's edges
    // likewise below.
    logical = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (clipped_) {
        zRect clip = clip_;
        // While the mapping is the one the clip was set under, the logical rectangle is used as
        // given, which avoids the rounding of a trip through device units.
        if (!(mapping() == clipMapping_)) {
            // Fixed in device units under another mapping.
            const zPoint a = dpToLp({clipDevice_.left, clipDevice_.top});
            const zPoint b = dpToLp({clipDevice_.right, clipDevice_.bottom});
            clip = {a.x, a.y, b.x, b.y};
        }
        logical.left = std::max(logical.left, std::min(clip.left, clip.right));
        logical.top = std::max(logical.top, std::min(clip.top, clip.bottom));
        logical.right = std::min(logical.right, std::max(clip.left, clip.right));
        logical.bottom = std::min(logical.bottom, std::max(clip.top, clip.bottom));
    }
    return true;
}

void zDisplay::setTextColor(zColor color)
{
    textColor_ = color;
    changed(TextColorChanged);
}

void zDisplay::setBackMode(int mode)
{
    backMode_ = mode;
    changed(BackModeChanged);
}

void zDisplay::setDrawMode(int mode)
{
    drawMode_ = mode;
    changed(DrawModeChanged);
}

void zDisplay::moveTo(int x, int y)
{
    position_ = {x, y};
    renderMove(position_);
}

void zDisplay::lineTo(int x, int y)
{
    // The old position is saved first because the line's end becomes the start of the next lineTo.
    zPoint from = position_;
    position_ = {x, y};
    renderLine(from, position_);
}

void zDisplay::rectangle(int left, int top, int right, int bottom)
{
    renderRectangle({left, top, right, bottom});
}

void zDisplay::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    renderRoundRect({left, top, right, bottom}, cornerWidth, cornerHeight);
}

void zDisplay::ellipse(int left, int top, int right, int bottom)
{
    renderEllipse({left, top, right, bottom});
}

void zDisplay::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    renderArc({left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd});
}

void zDisplay::polygon(const zPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    renderPolygon(points, count);
}

void zDisplay::TextOutA(int x, int y, const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return;
    renderText(x, y, text, length);
}

zDimension zDisplay::getTextDim(const char* text, int length)
{
    // Null text is measured as an empty string, and a negative length counts as 0.
    if (text == nullptr || length < 0)
        length = 0;
    return textMeasurer()->textDim(font(), text ? text : "", length);
}

const void* zDisplay::textMeasuring() const
{
    return textMeasurer();
}

void zDisplay::setClipRegion(const zRect& logical)
{
    clip_ = logical;
    clipped_ = true;
    // Device corners and mapping are recorded now because the clip stays put on the device when
    // the mapping changes later; paintedArea converts them back then.
    const zPoint a = lpToDp({logical.left, logical.top}), b = lpToDp({logical.right, logical.bottom});
    clipDevice_ = {a.x, a.y, b.x, b.y};
    clipMapping_ = mapping();
    changed(ClipChanged);
}

void zDisplay::removeClipRegion()
{
    if (!clipped_)
        return;
    clipped_ = false;
    clip_ = {};
    changed(ClipChanged);
}
