// The rectangles of a data-mode click: their order by top edge, the hit
// test with its second, widened pass, and the inverting selection frame.
#include "chart/HitRectangles.h"
#include "model/IGDBase.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Exercises the global list of click rectangles: insertion order, lookup by point and the inverted
// selection frame. The tests all fill the same hitObjects list, so it is emptied after each one; a
// rectangle left behind would change the next test's counts and hits.
class HitRectanglesTest : public ::testing::Test {
protected:
    void TearDown() override { hitObjects.clear(); }
    gfxObject* add(float x, float y, float w, float h)
    {
        auto* o = new gfxObject(x, y, w, h, nullptr);
        hitObjects.addSorted(o);
        return o;
    }
    // Walks the list with its own cursor, so it must rewind first and cannot be used inside
    // another walk of hitObjects.
    static std::vector<gfxObject*> inOrder()
    {
        std::vector<gfxObject*> out;
        hitObjects.rewind();
        while (auto* o = static_cast<gfxObject*>(hitObjects.next()))
            out.push_back(o);
        return out;
    }
};

TEST_F(HitRectanglesTest, KeptByTopEdgeEqualTopsInTheirOrder)
{
    // The lowest rectangle goes in first, so plain appending would fail; the two tops at 20 must
    // keep the order they were added in.
    gfxObject* low = add(0, 50, 10, 5);
    gfxObject* first = add(0, 20, 10, 5);
    gfxObject* second = add(20, 20, 10, 5);
    EXPECT_EQ(inOrder(), (std::vector<gfxObject*>{first, second, low}));
    EXPECT_EQ(hitObjects.count(), 3);
    hitObjects.clear();
    EXPECT_EQ(hitObjects.count(), 0);
    // Clearing an already empty list must be harmless.
    hitObjects.clear();
    EXPECT_EQ(hitObjects.count(), 0);
}

TEST_F(HitRectanglesTest, TheLastRectangleHoldingThePointWinsAndThinOnesAreWidened)
{
    gfxObject* wide = add(10, 20, 20, 30);   // 20..50
    gfxObject* inner = add(10, 40, 20, 5);   // 40..45, later in y order
    gfxObject* thin = add(10, 80, 20, 0.5f); // 80..80.5
    struct Case {
        float x, y;
        gfxObject* expected;
    };
    // Edges count as inside, and at y 42 both wide and inner match, so the later one wins. The
    // widening is vertical only: 78.5 and 82.4 reach the thin one at 80 to 80.5, while x 9.9
    // misses.
    const Case cases[] = {
        {10, 20, wide},       {30, 50, wide},  {20, 42, inner}, {20, 78.5f, thin}, {20, 82.4f, thin},
        {20, 77.9f, nullptr}, {9.9f, 30, nullptr}, {30.1f, 30, nullptr}, {20, 51, wide}, // widened pass
    };
    for (const Case& c : cases)
        EXPECT_EQ(findHitObjectAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(HitRectanglesTest, TheFrameIsInvertedOneMillimetreOutside)
{
    IGDBase zone(3, 1000, 1100);
    auto* o = new gfxObject(10, 20, 15, 30, &zone);
    o->setName(std::string(100, 'x'));
    hitObjects.addSorted(o);
    EXPECT_EQ(o->name().size(), 79u);
    EXPECT_EQ(o->itemType(), 3);

    // Must come before o->drawSelection, which itself marks the object selected.
    RecordingDisplay none;
    hitObjects.drawSelection(&none);
    EXPECT_TRUE(none.figures().empty()) << "nothing selected";

    RecordingDisplay d;
    o->drawSelection(&d);
    EXPECT_EQ(o->isSelected(), 1);
    EXPECT_EQ(hitObjects.findSelected(), o);
    const auto lines = d.figuresOf(RecordedFigure::Line);
    ASSERT_FALSE(lines.empty());
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    for (const RecordedFigure& f : lines) {
        EXPECT_EQ(f.drawMode, R2_NOT);
        EXPECT_EQ(f.pen.color(), zColor(255, 0, 0));
        for (const zPoint& p : f.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // At 10 units a millimetre, x 10 to 25 grows to 9 to 26, giving 90 to 260.
    EXPECT_EQ(minX, 90);
    EXPECT_EQ(maxX, 260);
    EXPECT_EQ(minY, 190);
    EXPECT_EQ(maxY, 510);
    // The inverting mode must not leak into later drawing.
    EXPECT_EQ(d.drawMode(), R2_COPYPEN);
    // Drawn again it is taken off; it stays selected.
    hitObjects.redrawSelection(&d);
    EXPECT_EQ(o->isSelected(), 1);
}

} // namespace
