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
