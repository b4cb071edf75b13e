/*
 * Turns a stipple density into a 64 by 64 bit tile: the density fixes the number of dots, the
 * number of dots fixes a square grid, and a shuffle picks which cells of the grid get one dot
 * each. Spreading the dots over cells keeps them even, and the random place inside each cell hides
 * the grid. The random numbers come from a small generator seeded with the density alone, so a
 * given density gives the same tile on each call and the function keeps no state between calls.
 */
#include "platform/zapp/zStipple.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Works in four steps: count the dots, size the grid, shuffle the cells, then set one bit in each
// of the first cells of the shuffled order. A density of 0 or below gives an all-clear tile, and
// one of 400 or above a full one.
std::vector<std::uint8_t> zStippleDots(int density)
{
    // A row of 64 dots takes 8 bytes, so the tile is 512 bytes. The side must stay a multiple of
    // 8, or the rows would no longer end on whole bytes.
    constexpr int side = kStippleTileSide, rowBytes = side / 8;
    std::vector<std::uint8_t> bits(std::size_t(rowBytes * side), 0);
    // The share covered is density / 400 of the 4096 places: density 1 gives 10.24, rounded to 10
    // dots, and density 25 gives 256. The clamp keeps the count within the tile, so a free place
    // exists for each dot.
    const int dots = std::clamp(int(std::lround(side * side * density / 400.0)), 0, side * side);
    // The smallest square grid with at least as many cells as dots: 10 dots need a grid of 4 (16
    // cells, 6 of them left empty), 256 dots fill a grid of 16 exactly. With no dots the grid
    // stays 1 and the drawing loop below does not run.
    int grid = 1;
    while (grid * grid < dots)
        ++grid;
    // Unsigned arithmetic wraps by definition, so the seed and the whole sequence after it are the
    // same on every platform. Changing these constants, or the order of the draws below, changes
    // the look of the existing patterns.
    std::uint32_t state = std::uint32_t(density) * 2654435761u + 1u;
    // Gives a number from 0 to below - 1 and moves the shared state on, so each call depends on
    // the calls before it. `below` must be above 0, since it is the divisor of a remainder.
    auto random = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator with a power-of-two modulus repeat after short periods, so
        // the lowest eight are dropped before the remainder is taken.
        return int((state >> 8) % std::uint32_t(below));
    };
    // Which cells hold a dot: the first `dots` of them shuffled.
    std::vector<int> cells(std::size_t(grid * grid));
    // Cells are numbered row by row: cell 6 of a grid of 4 is column 2 of row 1.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = int(i);
    // A Fisher-Yates shuffle from the back: position i - 1 is swapped with one at or before it, so
    // each cell stays in the list exactly once and no cell can receive two dots.
    for (std::size_t i = cells.size(); i > 1; --i)
        std::swap(cells[i - 1], cells[std::size_t(random(int(i)))]);
    // The grid has at least as many cells as there are dots, so the index stays inside the
    // shuffled list. The cells after the first `dots` remain empty.
    for (int k = 0; k < dots; ++k) {
        // Undoes the row-by-row numbering: the remainder is the column, the quotient the row.
        const int cx = cells[std::size_t(k)] % grid, cy = cells[std::size_t(k)] / grid;
        // Multiplying before dividing spreads the remainder over the cells, and the end of one
        // cell is the start of the next, so there are no gaps or overlaps. With a grid of 10, the
        // first cells run from 0 to 6 and 6 to 12, the last from 57 to 64.
        const int x0 = cx * side / grid, x1 = (cx + 1) * side / grid;
        const int y0 = cy * side / grid, y1 = (cy + 1) * side / grid;
        // The column is drawn before the row; swapping the two draws would give another pattern
        // for the same density.
        int x = x0 + random(std::max(1, x1 - x0)), y = y0 + random(std::max(1, y1 - y0));
        // A cell narrower than a dot may meet a dot already there: the next free one.
        while (bits[std::size_t(y * rowBytes + x / 8)] & (0x80u >> (x % 8))) {
            x = (x + 1) % side;
            if (x == 0)
                y = (y + 1) % side;
        }
        // The highest bit is the leftmost dot of its byte: x = 10 falls in byte 1 of the row with
        // the mask 0x20.
        bits[std::size_t(y * rowBytes + x / 8)] |= std::uint8_t(0x80u >> (x % 8));
    }
    return bits;
}
