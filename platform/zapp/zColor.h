/*
 * Small value type, usable in constant expressions and compared byte by byte.
 */
#pragma once
// A colour as red, green and blue bytes.

struct zColor {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;

    constexpr zColor() = default;
    // Keeps only the low eight bits of each argument: 256 becomes 0 and -1 becomes 255.
    constexpr zColor(int red, int green, int blue)
        : r(static_cast<unsigned char>(red)), g(static_cast<unsigned char>(green)),
          b(static_cast<unsigned char>(blue))
    {
    }
    constexpr int red() const { return r; }
    constexpr int green() const { return g; }
    constexpr int blue() const { return b; }
    constexpr bool operator==(const zColor&) const = default;
};
