// Where a curve or a band meets the age gaps of its column, on plain numbers.
#include "panels/AgeGapBreaks.h"

#include <gtest/gtest.h>

#include <optional>

// The share is the part of the stretch outside the gaps that lies before the stop. From 169.64 to
// 271.56 that is 1.86 above the gap and 0.06 below it, so 1.86 / 1.92. Going up, stop and restart
// swap and the share is 0.06 / 1.92. Across two gaps the 28.79 between them is dropped and does
// not count towards the share.
TEST(AgeGapBreaks, AStretchStopsAtTheFirstGapItCrossesAndStartsAgainAfterTheLast)
{
    const PageIntervals gaps = {{171.5f, 271.5f}, {300.29f, 310.7f}, {400.0f, 400.0f}};
    const struct {
        const char* name;
        float a, b;
        std::optional<GapBreak> expected;
    } cases[] = {
        {"down across one", 169.64f, 271.56f, GapBreak{171.5f, 271.5f, 1.86f / 1.92f}},
        {"up across one", 271.56f, 169.64f, GapBreak{271.5f, 171.5f, 0.06f / 1.92f}},
        {"from the gap's top", 171.5f, 280.0f, GapBreak{171.5f, 271.5f, 0.0f}},
        {"across two", 170.0f, 320.7f, GapBreak{171.5f, 310.7f, 1.5f / (1.5f + 10.0f)}},
        {"on one side", 100.0f, 171.5f, std::nullopt},
        {"between two", 272.0f, 299.0f, std::nullopt},
        {"across a gap of no height", 390.0f, 410.0f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GapBreak> got = gapBreak(gaps, c.a, c.b);
        // Stops the test on a mismatch, so that neither optional is read empty below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_FLOAT_EQ(got->stop, c.expected->stop);
        EXPECT_FLOAT_EQ(got->restart, c.expected->restart);
        EXPECT_NEAR(got->share, c.expected->share, 1e-4f);
    }
    EXPECT_TRUE(insideGap(gaps, 200.0f));
    EXPECT_FALSE(insideGap(gaps, 171.5f)) << "a gap's edge is recorded";
    // A gap of no height has no inside, and a stretch across it is not broken either.
    EXPECT_FALSE(insideGap(gaps, 400.0f));
}

// The pieces come back from top to bottom whichever end is given first. From 400 to 305, the part
// from 305 to 310.7 lies in the second gap and is cut off. A mark of no height on a gap's edge
// survives, as edges do not belong to the gap.
TEST(AgeGapBreaks, ABandKeepsItsPiecesOutsideTheGaps)
{
    const PageIntervals gaps = {{171.5f, 271.5f}, {300.29f, 310.7f}};
    const struct {
        const char* name;
        float top, bottom;
        PageIntervals pieces;
    } cases[] = {
        {"across both", 100.0f, 400.0f, {{100.0f, 171.5f}, {271.5f, 300.29f}, {310.7f, 400.0f}}},
        {"given bottom first", 400.0f, 305.0f, {{310.7f, 400.0f}}},
        {"inside one", 200.0f, 250.0f, {}},
        {"clear of them", 280.0f, 290.0f, {{280.0f, 290.0f}}},
        {"a mark at a gap's top", 171.5f, 171.5f, {{171.5f, 171.5f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageIntervals got = outsideGaps(gaps, c.top, c.bottom);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].top, c.pieces[i].top) << i;
            EXPECT_FLOAT_EQ(got[i].bottom, c.pieces[i].bottom) << i;
        }
    }
}
