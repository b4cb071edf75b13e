#pragma once
// The chart as a placeable Windows metafile: a 22-byte header that gives the
// picture's box and its units per inch, then the metafile's own bytes.
#include <array>
#include <cstdint>
#include <string>

class zMetafileDisplay;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

struct PlaceableHeader {
    std::uint32_t key = kPlaceableKey;
    std::uint16_t handle = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t unitsPerInch = 254;
    std::uint32_t reserved = 0;
    std::uint16_t checksum = 0;

    // The header as stored, little-endian.
    std::array<std::uint8_t, 22> bytes() const;
};

// Exclusive or of the header's first ten 16-bit words (the checksum excluded).
std::uint16_t placeableHeaderChecksum(PlaceableHeader header);

// Units per inch of a chart's metafile: 254 (one unit a logical 0.1 mm) when
// both sides, with the half millimetre that frames a painted metafile, fit
// 16-bit coordinates; else the largest count for which the longer side fits,
// so that the picture keeps its true size at a coarser grain.
int placeableUnitsPerInch(float widthMm, float heightMm);

// The header of a chart of that size in mm: box (0, 0, trunc(10 × width),
// trunc(10 × height)) at 254 units per inch, scaled to the units per inch
// given; the checksum set.
PlaceableHeader makePlaceableHeader(float widthMm, float heightMm, int unitsPerInch = 254);

// Ends the display's recording and writes the file (replacing any file of
// that name): the header in the display's units per inch, its box the
// display's window when it is mapped (the window a chart's metafile is drawn
// in holds half a millimetre more than the chart), else the chart's size;
// then the metafile. False when the file cannot be created or not all of the
// metafile was written (an older file of that name then stays as it was),
// and, writing nothing, for a chart less than 0.1 mm wide or high.
bool writePlaceableMetafile(const std::string& path, zMetafileDisplay& metafile, float widthMm, float heightMm);
