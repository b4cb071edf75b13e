#pragma once
// A brush: solid, hatched, stippled or hollow. Hatch styles are numbered as
// the Windows hatch styles; a hatch number outside them fills nothing.
#include "platform/zapp/zColor.h"

#include <cmath>

enum zBrushStyle : int {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HATCHED = 2,
    // The colour dotted in black (see zBrush::stipple).
    BS_DIBPATTERN = 5,
};

enum zHatchStyle : int {
    HS_HORIZONTAL = 0,  // -----
    HS_VERTICAL = 1,    // |||||
    HS_FDIAGONAL = 2,   // \\\\\ .
    HS_BDIAGONAL = 3,   // /////
    HS_CROSS = 4,       // +++++
    HS_DIAGCROSS = 5,   // xxxxx
};

// Hatch lines lie 2 mm apart on the page whatever the device (in logical units
// of 0.1 mm at scale 1), so that they print as lines and not as a tint; never
// closer than three device units.
constexpr double kHatchSpacing = 20.0;
constexpr double kHatchMinimumStep = 3.0;

// The hatch lines over a box of device units, `step` apart and anchored on
// the device point (ox, oy) of the logical origin, so that neighbouring areas
// join up; each is handed to line(x1, y1, x2, y2) for the caller to clip.
template <typename Line>
void zForEachHatchLine(int hatch, double left, double top, double right, double bottom, double ox, double oy,
                       double step, Line line)
{
    const double l = left - ox, r = right - ox, t = top - oy, b = bottom - oy;
    auto lines = [&](double from, double to, auto draw) {
        for (double k = std::ceil(from / step); k * step <= to; k += 1)
            draw(k * step);
    };
    if (hatch == HS_HORIZONTAL || hatch == HS_CROSS)
        lines(t, b, [&](double v) { line(left, oy + v, right, oy + v); });
    if (hatch == HS_VERTICAL || hatch == HS_CROSS)
        lines(l, r, [&](double u) { line(ox + u, top, ox + u, bottom); });
    if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS) // v - u = c
        lines(t - r, b - l, [&](double c) { line(ox + l, oy + l + c, ox + r, oy + r + c); });
    if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS) // v + u = c
        lines(t + l, b + r, [&](double c) { line(ox + l, oy + c - l, ox + r, oy + c - r); });
}

class zBrush {
public:
    constexpr zBrush() = default;
    constexpr explicit zBrush(zColor color, int style = BS_SOLID, int hatch = HS_HORIZONTAL)
        : color_(color), style_(style), hatch_(hatch)
    {
    }

    // The colour dotted in black, `density` dots of 0.1 mm in every 4 mm², as
    // the sand fills draw them. A display that is given those dots fills
    // with the colour alone; a metafile or a PDF fills with a tile of dots,
    // which keeps the tone at whatever size a reader shows the picture.
    static constexpr zBrush stipple(zColor ground, int density)
    {
        zBrush b(ground, BS_DIBPATTERN);
        b.density_ = density;
        return b;
    }

    constexpr zColor color() const { return color_; }
    constexpr int style() const { return style_; }
    constexpr int hatch() const { return hatch_; }
    constexpr int density() const { return density_; }
    // True when the brush fills nothing (hollow, or a hatch number we don't know).
    constexpr bool isHollow() const
    {
        return style_ == BS_NULL || (style_ == BS_HATCHED && (hatch_ < HS_HORIZONTAL || hatch_ > HS_DIAGCROSS));
    }
    constexpr bool operator==(const zBrush&) const = default;

private:
    zColor color_{255, 255, 255};
    int style_ = BS_SOLID;
    int hatch_ = HS_HORIZONTAL;
    int density_ = 0;
};
