/*
 * Checks how a box already entered in a TakenRoom grows to a wanted width. Each case enters its
 * neighbours and then the box itself with take, calls widen with two outer limits, and compares
 * the sides of the result with the expected ones. Whatever the limits, the result must still cover
 * the old box, keep its top and bottom, and not count as covering a neighbour under boxesCover.
 */
#include "chart/TakenRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WidenCase {
    std::string name;
    std::vector<PageBox> neighbours;
    PageBox box;
    float width;
    float left, right;
    float wantLeft, wantRight;
};

// Neighbours that touch the box within the rounding allowance reach a hair
// into it: the room between them is then narrower than the box itself.
TEST(TakenRoomTest, WidenKeepsTheBoxWithinItsRoomAndOffItsNeighbours)
{
    // The box grows about its middle: 10 to 12 widened to 6 gives 8 to 14. A side that meets an
    // obstacle stops there and the other takes the rest, so a neighbour ending at 9.29 gives 9.29
    // to 15.29. With less room than the wanted width, the room is filled.
    const std::vector<WidenCase> cases{
        {"free row", {}, {10.0f, 5.0f, 12.0f, 7.0f}, 6.0f, 0.0f, 30.0f, 8.0f, 14.0f},
        {"narrower than wanted", {}, {10.0f, 5.0f, 12.0f, 7.0f}, 6.0f, 9.7f, 13.0f, 9.7f, 13.0f},
        {"left neighbour stops it", {{0.0f, 5.0f, 9.29f, 7.0f}}, {10.0f, 5.0f, 12.0f, 7.0f}, 6.0f, 0.0f, 30.0f,
         9.29f, 15.29f},
        {"left neighbour touches", {{0.0f, 5.0f, 10.007f, 7.0f}}, {10.0f, 5.0f, 12.0f, 7.0f}, 2.0f, 0.0f, 12.0f,
         10.0f, 12.0f},
        {"right neighbour touches", {{11.993f, 5.0f, 20.0f, 7.0f}}, {10.0f, 5.0f, 12.0f, 7.0f}, 2.0f, 10.0f, 30.0f,
         10.0f, 12.0f},
        {"both neighbours touch",
         {{0.0f, 5.0f, 10.007f, 7.0f}, {11.993f, 5.0f, 20.0f, 7.0f}},
         {10.0f, 5.0f, 12.0f, 7.0f},
         6.0f,
         0.0f,
         30.0f,
         10.0f,
         12.0f},
        {"both touch beyond 2048 mm",
         {{2000.0f, 2100.7f, 2100.009f, 2103.0f}, {2103.291f, 2101.0f, 2110.0f, 2102.0f}},
         {2100.0f, 2100.7f, 2103.3f, 2102.29f},
         9.6666f,
         2050.0f,
         2200.0f,
         2100.0f,
         2103.3f},
        {"box fills its room", {}, {1.1f, 5.0f, 8.9f, 7.0f}, 9.6666f, 1.1f, 8.9f, 1.1f, 8.9f},
        {"neighbour in another row", {{0.0f, 8.0f, 11.0f, 9.0f}}, {10.0f, 5.0f, 12.0f, 7.0f}, 6.0f, 0.0f, 30.0f, 8.0f,
         14.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TakenRoom room;
        for (const auto& b : c.neighbours)
            room.take(b);
        room.take(c.box);
        const PageBox wide = room.widen(c.box, c.width, c.left, c.right);
        EXPECT_FLOAT_EQ(wide.left, c.wantLeft);
        EXPECT_FLOAT_EQ(wide.right, c.wantRight);
        EXPECT_FLOAT_EQ(wide.top, c.box.top);
        EXPECT_FLOAT_EQ(wide.bottom, c.box.bottom);
        EXPECT_LE(wide.left, c.box.left);
        EXPECT_GE(wide.right, c.box.right);
        // The widened box replaces the one taken, not beside it.
        EXPECT_EQ(room.boxes().size(), c.neighbours.size() + 1);
        // A neighbour that reaches 0.007 into the box still has to count as clear of it.
        for (const auto& b : c.neighbours)
            EXPECT_FALSE(boxesCover(wide, b));
    }
}

} // namespace
