#include "chart/PlaceableMetafile.h"

#include "drawing/DrawPrimitives.h"
#include "platform/win/Files.h"
#include "platform/zapp/zMetafileDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr long long kLargestCoordinate = 32767;
// Painting a metafile frames the chart with half a millimetre more.
constexpr long long kFrameMargin = 5;

int scaled(int logical, int unitsPerInch)
{
    return int(std::clamp<long long>((long long)logical * unitsPerInch / 254, -32768, kLargestCoordinate));
}

} // namespace

std::array<std::uint8_t, 22> PlaceableHeader::bytes() const
{
    std::array<std::uint8_t, 22> b{};
    auto put16 = [&b](int at, unsigned v) {
        b[std::size_t(at)] = std::uint8_t(v);
        b[std::size_t(at) + 1] = std::uint8_t(v >> 8);
    };
    put16(0, key & 0xFFFF);
    put16(2, key >> 16);
    put16(4, handle);
    put16(6, std::uint16_t(left));
    put16(8, std::uint16_t(top));
    put16(10, std::uint16_t(right));
    put16(12, std::uint16_t(bottom));
    put16(14, unitsPerInch);
    put16(16, reserved & 0xFFFF);
    put16(18, reserved >> 16);
    put16(20, checksum);
    return b;
}

std::uint16_t placeableHeaderChecksum(PlaceableHeader header)
{
    auto b = header.bytes();
    std::uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= std::uint16_t(b[std::size_t(i)] | (b[std::size_t(i) + 1] << 8));
    return sum;
}

int placeableUnitsPerInch(float widthMm, float heightMm)
{
    long long longest =
        std::max<long long>(std::abs(toLogical(widthMm)), std::abs(toLogical(heightMm))) + kFrameMargin;
    if (longest <= kLargestCoordinate)
        return 254;
    return int(std::max<long long>(1, kLargestCoordinate * 254 / longest));
}

PlaceableHeader makePlaceableHeader(float widthMm, float heightMm, int unitsPerInch)
{
    PlaceableHeader h;
    h.right = std::int16_t(scaled(toLogical(widthMm), unitsPerInch));
    h.bottom = std::int16_t(scaled(toLogical(heightMm), unitsPerInch));
    h.unitsPerInch = std::uint16_t(unitsPerInch);
    h.checksum = placeableHeaderChecksum(h);
    return h;
}

bool writePlaceableMetafile(const std::string& path, zMetafileDisplay& metafile, float widthMm, float heightMm)
{
    // No player can size a picture without width or height: nothing is written.
    if (toLogical(widthMm) <= 0 || toLogical(heightMm) <= 0)
        return false;
    const auto& bits = metafile.bits();
    PlaceableHeader placeable = makePlaceableHeader(widthMm, heightMm, metafile.unitsPerInch());
    if (metafile.mapMode() != MM_TEXT) {
        // The box is the window the picture is drawn in: a reader that maps
        // one onto the other draws it at its true size.
        const int upi = metafile.unitsPerInch();
        placeable.right = std::int16_t(scaled(std::abs(metafile.windowExt().width), upi));
        placeable.bottom = std::int16_t(scaled(std::abs(metafile.windowExt().height), upi));
        placeable.checksum = placeableHeaderChecksum(placeable);
    }
    auto header = placeable.bytes();
    // Whole or not at all: a full disk leaves an older file as it was.
    return writeWholeFile(path, {{header.data(), header.size()}, {bits.data(), bits.size()}});
}
