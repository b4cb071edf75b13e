#pragma once
// Points, sizes and rectangles in whole logical or device units.

struct zPoint {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const zPoint&) const = default;
};

struct zDimension {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const zDimension&) const = default;
};

struct zRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr bool operator==(const zRect&) const = default;
};
