#include "chart/PageMapping.h"

#include <gtest/gtest.h>

#include <cmath>

// Fitting: the page, scaled by the larger ratio, holds the whole chart and
// keeps the page's proportions, so the isotropic mapping uses all of it.
TEST(PageMapping, FittedChartFillsThePageInItsLargerDirection)
{
    const struct {
        float width, height;
        int pageWidth, pageHeight;
        int extentX, extentY, detail;
    } cases[] = {
        {400.0f, 300.0f, 200, 280, 4000, -5600, 1},   // scaled to the page width
        {700.0f, 300.0f, 200, 280, 7000, -9800, 0},   // shrunk 3.5 times: no pattern detail
        {100.0f, 70.0f, 200, 280, 1000, -1400, 1},    // smaller than the page: enlarged to its width
        {50.0f, 140.0f, 200, 280, 1000, -1400, 1},    // smaller, and taller than wide: to its height
        {150.7f, 2900.29f, 200, 280, 20716, -29002, 0}, // a long well: height decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(printTiles(true, c.width, c.height, c.pageWidth, c.pageHeight).pages(), 1);
        PageWindow w = printPageWindow(true, 0, c.width, c.height, c.pageWidth, c.pageHeight);
        EXPECT_EQ(w.originX, 0);
        EXPECT_EQ(w.originY, 0);
        EXPECT_NEAR(w.extentX, c.extentX, 1);
        EXPECT_NEAR(w.extentY, c.extentY, 1);
        EXPECT_EQ(w.patternDetail, c.detail);
        // Both sides of the chart lie inside the window.
        EXPECT_GE(w.extentX, int(10 * c.width) - 1);
        EXPECT_GE(-w.extentY, int(10 * c.height) - 1);
    }
}

TEST(PageMapping, TilesCoverTheChartWithoutABlankRowOrColumn)
{
    const struct {
        float width, height;
        int across, down;
    } cases[] = {
        {400.0f, 300.0f, 2, 2},
        {402.0f, 281.0f, 2, 1},      // exactly two tiles wide, one high
        {402.7f, 281.29f, 3, 2},     // just over
        {603.0f, 843.0f, 3, 3},
        {0.7f, 0.29f, 1, 1},
        {0.0f, 0.0f, 1, 1},
        {201.0f * 12 + 0.29f, 2810.0f, 13, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        PageTiles t = printTiles(false, c.width, c.height, 200, 280);
        EXPECT_EQ(t.across, c.across);
        EXPECT_EQ(t.down, c.down);
        EXPECT_EQ(t.pages(), c.across * c.down);
    }
}

TEST(PageMapping, TilesArePrintedRowByRowFromTheTopLeft)
{
    // Three tiles across: the fourth page starts the second row.
    const struct {
        int page, originX, originY;
    } cases[] = {{0, 0, 0}, {1, 2010, 0}, {2, 4020, 0}, {3, 0, 2810}, {5, 4020, 2810}};
    for (const auto& c : cases) {
        PageWindow w = printPageWindow(false, c.page, 603.0f, 562.0f, 200, 280);
        EXPECT_EQ(w.originX, c.originX) << c.page;
        EXPECT_EQ(w.originY, c.originY) << c.page;
        EXPECT_EQ(w.extentX, 2010);
        EXPECT_EQ(w.extentY, -2810);
        EXPECT_EQ(w.patternDetail, 1);
    }
}
