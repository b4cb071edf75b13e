#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/StartupPreferences.h"
#include "model/ChartSettings.h"

#include <gtest/gtest.h>

namespace {

// A one-column panel whose column holds a given list of zones.
struct ZonePanel : PanelBase {
    explicit ZonePanel(IGDList* zones) : PanelBase(4, 10.0f, 20.0f, 30.0f, 300.0f, "Lithology"), zones(zones) {}
    IGDList* itemListAt(float) override { return zones; }
    IGDList* zones;
};

struct ZoneColumn : PanelBase {
    ZoneColumn(char unitLetter, float top, float scaleN) : PanelBase(6, 10.0f, 20.0f, 30.0f, 300.0f, "Chronostratigraphy")
    {
        headerHeight = 70.0f;
        topDepth = top;
        baseDepth = top + 1000.0f;
        scale = scaleN;
        units = unitLetter;
    }
};

} // namespace

TEST(PageGeometry, DepthAndPageYAreInverse)
{
    for (char units : {'M', 'F'}) {
        ZoneColumn p(units, 1200.0f, 2000.0f);
        for (float depth : {1200.0f, 1234.5f, 2199.0f, 900.0f}) {
            float y = panelDepthToY(p, depth);
            EXPECT_NEAR(panelYToDepth(p, y), depth, 0.01f) << units << " " << depth;
        }
        EXPECT_FLOAT_EQ(panelDepthToY(p, 1200.0f), 20.0f + 70.0f + 1.5f);
    }
    // 100 m at 1:1000 is 100 mm; 100 ft is 30.48 mm.
    EXPECT_FLOAT_EQ(depthSpanToChartMm(100.0f, 1000.0f, 'M'), 100.0f);
    EXPECT_NEAR(depthSpanToChartMm(100.0f, 1000.0f, 'F'), 30.48f, 1e-4f);
}

TEST(PageGeometry, PanelLengthWithoutAWell)
{
    EXPECT_FLOAT_EQ(panelLengthForDepthRange(70.0f, 1000.0f, 1100.0f, 1000.0f, 'M', 0, 0), 173.0f);
    EXPECT_NEAR(panelLengthForDepthRange(70.0f, 1000.0f, 1100.0f, 1000.0f, 'F', -1, 0), 70.0f + 3.0f + 30.48f, 1e-3f);
    // An elevation range (held negated) has the same length.
    EXPECT_FLOAT_EQ(panelLengthForDepthRange(70.0f, -1100.0f, -1000.0f, 1000.0f, 'M', 0, 0), 173.0f);
}

TEST(PageGeometry, BetweenOverlapAndEquality)
{
    EXPECT_EQ(isBetween(5.0f, 5.0f, 10.0f), 1);
    EXPECT_EQ(isBetween(10.0f, 5.0f, 10.0f), 1);
    EXPECT_EQ(isBetween(7.0f, 10.0f, 5.0f), 1);
    EXPECT_EQ(isBetween(4.9f, 10.0f, 5.0f), 0);
    EXPECT_EQ(intervalsOverlap(0, 10, 5, 20), 1);
    EXPECT_EQ(intervalsOverlap(0, 30, 5, 20), 1);    // covers it
    EXPECT_EQ(intervalsOverlap(21, 30, 5, 20), 0);
    EXPECT_EQ(nearlyEqual(1.0, 1.000009), 1);
    EXPECT_EQ(nearlyEqual(1.0, 1.00002), 0);
}

TEST(PageGeometry, SnapToGrid)
{
    struct Case { int level; float depth, snapped; };
    for (const Case& c : std::vector<Case>{{4, 12.7f, 10.0f}, {4, -12.7f, -10.0f}, {0, 12.7f, 12.7f},
                                           {7, 12.7f, 12.5f}, {1, 12.7f, 12.5f}, {6, 149.0f, 100.0f}}) {
        CH_SNAPPNG = c.level;
        EXPECT_FLOAT_EQ(snapToGrid(c.depth), c.snapped) << c.level << " " << c.depth;
    }
}

TEST(PageGeometry, DepthTicks)
{
    struct Case { float start, scale; char units; float first, label, minor; int decimals; };
    const std::vector<Case> cases = {
        {1234.0f, 2000.0f, 'M', 1250.0f, 50.0f, 10.0f, 0},
        {1230.0f, 500.0f, 'M', 1230.0f, 5.0f, 1.0f, 0},
        {0.0f, 500.0f, 'F', 25.0f, 25.0f, 5.0f, 0},
        {0.0f, 25.0f, 'M', 0.5f, 0.5f, 0.1f, 1},      // 0.5 m labels need a decimal
        {0.0f, 10.0f, 'M', 0.2f, 0.2f, 0.05f, 1},
        {0.0f, 125.0f, 'M', 2.5f, 2.5f, 0.5f, 1},     // the 2.5 rule
        // From 2048 on a float cannot hold the start less 0.0001: a start on
        // a label step keeps its label.
        {2500.0f, 2000.0f, 'M', 2500.0f, 50.0f, 10.0f, 0},
        {9000.0f, 500.0f, 'F', 9000.0f, 25.0f, 5.0f, 0},
        {4096.0f, 1000.0f, 'M', 4100.0f, 20.0f, 5.0f, 0},
        {16380.0f, 1000.0f, 'M', 16380.0f, 20.0f, 5.0f, 0},
        {2500.5f, 25.0f, 'M', 2500.5f, 0.5f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        float first = 0, label = 0, minor = 0;
        int decimals = -1;
        computeDepthTicks(c.start, c.scale, c.units, first, label, minor, decimals);
        EXPECT_NEAR(label, c.label, 1e-4f) << c.scale << c.units;
        EXPECT_NEAR(minor, c.minor, 1e-4f) << c.scale << c.units;
        EXPECT_NEAR(first, c.first, 1e-3f) << c.scale << c.units;
        EXPECT_EQ(decimals, c.decimals) << c.scale << c.units;
    }
    // The first label is the first step at or below the start: 1234 and 1240 both give 1240.
    for (float start : {1234.0f, 1240.0f}) {
        float first, label, minor;
        int decimals;
        computeDepthTicks(start, 1000.0f, 'M', first, label, minor, decimals);
        EXPECT_FLOAT_EQ(label, 20.0f);
        EXPECT_FLOAT_EQ(first, 1240.0f) << start;
    }
}

TEST(PageGeometry, NoScaleGivesNoTicks)
{
    for (float scale : {0.0f, -1.0f}) {
        for (char units : {'M', 'F'}) {
            float first = 0, label = 0, minor = 0;
            int decimals = -1;
            EXPECT_FALSE(computeDepthTicks(1000.0f, scale, units, first, label, minor, decimals)) << scale;
            EXPECT_EQ(decimals, 0);
            // The loops that draw the labels and the minor ticks end at once.
            int ticks = 0;
            for (float v = first; v < 2000.0f && ticks < 100; v += label)
                ++ticks;
            for (float v = first; v < 2000.0f && ticks < 100; v += minor)
                ++ticks;
            EXPECT_EQ(ticks, 0) << scale << units;
        }
    }
    float first, label, minor;
    int decimals;
    EXPECT_TRUE(computeDepthTicks(1000.0f, 1000.0f, 'M', first, label, minor, decimals));
}

TEST(PageGeometry, IntervalUnderAClick)
{
    // Interpreted lithology of a well without a database: built in memory.
    IGDList zones(nullptr, 0);
    ASSERT_TRUE(zones.insertSorted(new IntLithZone(1100.0f, 1150.0f, 1), 0));
    ASSERT_TRUE(zones.insertSorted(new IntLithZone(1150.0f, 1200.0f, 2), 0));
    ASSERT_TRUE(zones.insertSorted(new IntLithZone(1300.0f, 1400.0f, 3), 0));
    ZonePanel p(&zones);
    p.headerHeight = 70.0f;
    p.topDepth = 1000.0f;
    p.baseDepth = 1500.0f;
    p.scale = 1000.0f;
    p.units = 'M';

    struct Case { float depth, top, base; };
    const std::vector<Case> cases = {
        {1120.0f, 1100.0f, 1150.0f},   // inside a zone
        {1150.0f, 1100.0f, 1150.0f},   // on a boundary: the zone met first
        {1250.0f, 1200.0f, 1300.0f},   // the gap between two zones
        {1050.0f, 1000.0f, 1100.0f},   // above the first zone: from the panel's top
        {1450.0f, 1400.0f, 1500.0f},   // below the last: to the panel's base
    };
    for (const Case& c : cases) {
        float top = 0, base = 0, left = 0, right = 0;
        findIntervalAtDepth(p, 20.0f, panelDepthToY(p, c.depth), top, base, left, right);
        EXPECT_NEAR(top, c.top, 0.01f) << c.depth;
        EXPECT_NEAR(base, c.base, 0.01f) << c.depth;
        EXPECT_FLOAT_EQ(left, 10.0f);
        EXPECT_FLOAT_EQ(right, 40.0f);
    }
    // A panel without a list answers its own range.
    ZonePanel empty(nullptr);
    empty.topDepth = 1000.0f;
    empty.baseDepth = 1500.0f;
    empty.scale = 1000.0f;
    float top = 0, base = 0, left = 0, right = 0;
    findIntervalAtDepth(empty, 20.0f, 200.0f, top, base, left, right);
    EXPECT_FLOAT_EQ(top, 1000.0f);
    EXPECT_FLOAT_EQ(base, 1500.0f);
}

TEST(PageGeometry, IntervalUnderAClickInTheOtherUnit)
{
    // The lists hold metres (or feet) whatever the panel shows: a click at
    // 962.11 ft lies in the zone of 286.5-300 m.
    IGDList metres(12, 0, 0, nullptr, 'M', 0, 0);
    IGDList feet(12, 0, 0, nullptr, 'F', 0, 0);
    for (auto [top, base] : {std::pair{250.0f, 286.5f}, {286.5f, 300.0f}, {320.0f, 400.0f}}) {
        ASSERT_TRUE(metres.insertSorted(new IntLithZone(top, base, 1), 0));
        ASSERT_TRUE(feet.insertSorted(new IntLithZone(top / 0.3048f, base / 0.3048f, 1), 0));
    }
    struct Case { IGDList* list; char panelUnits; float panelTop, panelBase, click, top, base; };
    const std::vector<Case> cases = {
        {&metres, 'F', 700.0f, 1500.0f, 962.11f, 939.96f, 984.25f},
        {&metres, 'F', 700.0f, 1500.0f, 1020.0f, 984.25f, 1049.87f},   // the gap
        {&metres, 'F', 700.0f, 1500.0f, 750.0f, 700.0f, 820.21f},      // above the first zone
        {&feet, 'M', 200.0f, 500.0f, 293.25f, 286.5f, 300.0f},
        {&metres, 'M', 200.0f, 500.0f, 293.25f, 286.5f, 300.0f},
    };
    for (const Case& c : cases) {
        ZonePanel p(c.list);
        p.headerHeight = 70.0f;
        p.topDepth = c.panelTop;
        p.baseDepth = c.panelBase;
        p.scale = 1000.0f;
        p.units = c.panelUnits;
        float top = 0, base = 0, left = 0, right = 0;
        findIntervalAtDepth(p, 20.0f, panelDepthToY(p, c.click), top, base, left, right);
        EXPECT_NEAR(top, c.top, 0.01f) << c.click << c.panelUnits;
        EXPECT_NEAR(base, c.base, 0.01f) << c.click << c.panelUnits;
    }
}
