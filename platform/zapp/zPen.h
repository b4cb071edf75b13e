#pragma once
// A pen: colour, line style and width in logical units (0 is the device's
// thinnest line). Styles are numbered as the Windows pen styles.
#include "platform/zapp/zColor.h"

enum zPenStyle : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
};

// The pattern of a styled pen as the screen shows it at the canvas's zoom 1,
// in logical units of 0.1 mm (three to a screen pixel): dash and gap lengths
// in turn, starting with a dash. Solid and null pens have none.
struct zDashPattern {
    int count = 0;
    int lengths[6] = {};
};
constexpr int kScreenPixelUnits = 3;
constexpr zDashPattern zPenPattern(int style)
{
    switch (style) {
    case PS_DASH: return {2, {54, 18}};
    case PS_DOT: return {2, {9, 9}};
    case PS_DASHDOT: return {4, {27, 18, 9, 18}};
    case PS_DASHDOTDOT: return {6, {27, 9, 9, 9, 9, 9}};
    default: return {};
    }
}
// Only a thin styled pen draws its pattern, one no wider than a screen pixel
// at zoom 1; a wider one draws solid, on every display.
constexpr bool zPenIsPatterned(int style, int width)
{
    return zPenPattern(style).count > 0 && width <= kScreenPixelUnits;
}

class zPen {
public:
    constexpr zPen() = default;
    constexpr zPen(zColor color, int style, int width) : color_(color), style_(style), width_(width) {}

    constexpr zColor color() const { return color_; }
    constexpr int style() const { return style_; }
    constexpr int width() const { return width_; }
    constexpr bool operator==(const zPen&) const = default;

private:
    zColor color_{};
    int style_ = PS_SOLID;
    int width_ = 0;
};
