#pragma once
// The dots of a stippled brush as a tile of device dots, for the displays
// that fill with a pattern instead of drawing the dots one by one.
#include <cstdint>
#include <vector>

constexpr int kStippleTileSide = 64;

// A tile of kStippleTileSide dots square, a row of bits after another, the
// first dot of a row its first byte's highest bit: as many dots set as the
// stipple covers (a dot of 0.1 mm in each 4 mm² a four-hundredth of it),
// strewn the same way every time and evenly: one in each of as many cells
// of a grid, at a place of its own in it.
std::vector<std::uint8_t> zStippleDots(int density);
