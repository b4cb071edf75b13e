// The placeable metafile header and the file it heads.
#include "chart/PlaceableMetafile.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

TEST(PlaceableHeader, A4ChartHasTheKnownChecksumAndLayout)
{
    PlaceableHeader h;
    h.right = 2100;
    h.bottom = 2970;
    EXPECT_EQ(placeableHeaderChecksum(h), 0x5441);

    PlaceableHeader made = makePlaceableHeader(210.0f, 297.0f);
    EXPECT_EQ(made.checksum, 0x5441);
    auto b = made.bytes();
    const std::uint8_t expected[22] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x34, 0x08,
                                       0x9A, 0x0B, 0xFE, 0,    0, 0, 0, 0, 0x41, 0x54};
    EXPECT_TRUE(std::equal(b.begin(), b.end(), expected));
}

TEST(PlaceableHeader, ChecksumLeavesItsOwnFieldOut)
{
    PlaceableHeader h;
    h.right = 2100;
    h.bottom = 2970;
    h.checksum = 0xFFFF;
    EXPECT_EQ(placeableHeaderChecksum(h), 0x5441);
}

TEST(PlaceableHeader, BoxIsTruncatedAndLargeChartsKeepTheirTrueSize)
{
    struct Case {
        float width, height;
        int unitsPerInch, right, bottom;
    };
    const Case cases[] = {
        {210.07f, 297.0f, 254, 2100, 2970},
        {3276.25f, 100.0f, 254, 32762, 1000},
        // From here the half-millimetre frame of a painted metafile no longer fits.
        {3276.3f, 100.0f, 253, 32634, 996},
        {5000.0f, 400.0f, 166, 32677, 2614},
        {400.0f, 20000.0f, 41, 645, 32283},
    };
    for (const Case& c : cases) {
        int upi = placeableUnitsPerInch(c.width, c.height);
        EXPECT_EQ(upi, c.unitsPerInch) << c.width << " x " << c.height;
        PlaceableHeader h = makePlaceableHeader(c.width, c.height, upi);
        EXPECT_EQ(h.unitsPerInch, upi);
        EXPECT_EQ(h.right, c.right) << c.width;
        EXPECT_EQ(h.bottom, c.bottom) << c.height;
        EXPECT_EQ(h.checksum, placeableHeaderChecksum(h));
        // The box read at its units per inch is the chart's size, within a unit.
        EXPECT_NEAR(h.right * 25.4 / upi, c.width, 25.4 / upi + 0.1);
        EXPECT_NEAR(h.bottom * 25.4 / upi, c.height, 25.4 / upi + 0.1);
        // And the painted frame fits 16 bits at that grain.
        EXPECT_LE((long long)(c.width * 10 + 5) * upi / 254, 32767);
        EXPECT_LE((long long)(c.height * 10 + 5) * upi / 254, 32767);
    }
}

TEST(PlaceableMetafileFile, HeaderThenTheMetafileBytes)
{
    auto path = std::filesystem::temp_directory_path() / "vx-placeable.wmf";
    zMetafileDisplay md;
    md.moveTo(0, 0);
    md.lineTo(2100, 2970);
    ASSERT_TRUE(writePlaceableMetafile(path.string(), md, 210, 297));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto& bits = md.bits();
    ASSERT_EQ(file.size(), 22 + bits.size());
    auto header = makePlaceableHeader(210, 297).bytes();
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
    EXPECT_TRUE(std::equal(bits.begin(), bits.end(), file.begin() + 22));
    std::filesystem::remove(path);
}

TEST(PlaceableMetafileFile, UnwritableFileIsAFailure)
{
    zMetafileDisplay md;
    md.lineTo(10, 10);
    EXPECT_FALSE(writePlaceableMetafile("/nonexistent-folder/chart.wmf", md, 210, 297));
    EXPECT_FALSE(writePlaceableMetafile(std::filesystem::temp_directory_path().string(), md, 210, 297));
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(writePlaceableMetafile("/dev/full", md, 210, 297));
    }
}

// A disk that fills up half-way: the chart exported before stays as it was,
// and nothing half-written is left beside it.
TEST(PlaceableMetafileFile, AFullDiskLeavesTheOlderFileAsItWas)
{
    auto folder = std::filesystem::temp_directory_path() / ("vx-fulldisk-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / "chart.wmf";
    std::ofstream(path) << "the chart exported yesterday";
    zMetafileDisplay md;
    for (int i = 0; i < 4000; ++i)
        md.lineTo(i, i % 2 * 10);   // a zigzag: every point is written
    ASSERT_GT(md.bits().size(), 8192u);

    // Files of this process may grow to 4 KB only, as on a disk with 4 KB left.
    bool written = true;
    {
        FullDisk full(4096);
        ASSERT_TRUE(full.active());
        written = writePlaceableMetafile(path.string(), md, 210, 297);
    }

    EXPECT_FALSE(written);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.size(), 28u);
    EXPECT_EQ(text.substr(0, 28), "the chart exported yesterday");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"chart.wmf"});

    // With room again it is replaced whole.
    ASSERT_TRUE(writePlaceableMetafile(path.string(), md, 210, 297));
    EXPECT_EQ(std::filesystem::file_size(path), 22 + md.bits().size());
    std::filesystem::remove_all(folder);
}
