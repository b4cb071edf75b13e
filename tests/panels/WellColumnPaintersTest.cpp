// Cores, casing and markers columns.
#include "model/IGDTypes.h"
#include "panels/WellColumnPainters.h"
#include "tests/chart/WellDrawingFixture.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

class WellColumnPainters : public WellDrawingTest {
protected:
    void cores(const std::string& values)
    {
        db->exec("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES " + values);
        well->loadCores(1);
    }
    void shifts(const std::string& values)
    {
        db->exec("DELETE FROM CORESHIFT");
        db->exec("INSERT INTO CORESHIFT (well_id, depth, shift) VALUES " + values);
        well->loadCores(1);
    }
};

TEST_P(WellColumnPainters, CoresAsBracketsWithRecoveryAndNumbers)
{
    cores("(1, 1010, 1030, '1', 'Y'), (1, 1050, 1051, '2', 'Y'), (1, 1051, 1052, '3', 'N'), "
          "(1, 1090, 1120, '4', NULL), (1, 1200, 1210, '5', 'Y')");
    RecordingDisplay d;
    drawCorePanel(&d, well.get(), column(1000, 1100, 30), 0, 2.5f);

    // Core 1: brackets from the true ends to the boxes in the middle third.
    EXPECT_EQ(d.script().rfind("M100,600 L200,600 L300,600 L400,600 M100,800 L200,800 L300,800 L400,800", 0), 0u);
    std::vector<RecordedFigure> black = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(black.size(), 4u);   // two outer thirds for each recovered core
    EXPECT_EQ(black[0].points, (std::vector<zPoint>{{100, 600}, {200, 600}, {200, 800}, {100, 800}}));
    EXPECT_EQ(black[1].points, (std::vector<zPoint>{{400, 600}, {300, 600}, {300, 800}, {400, 800}}));
    EXPECT_EQ(black[0].brush.color(), zColor(0, 0, 0));
    // Cores 2 and 3, a millimetre each: core 2's box grows to 4 mm and
    // pushes core 3's, which grows about its middle and takes back the
    // boundary; the black sides follow the brackets, not the boxes.
    EXPECT_EQ(black[2].points, (std::vector<zPoint>{{100, 1000}, {200, 985}, {200, 1002}, {100, 1010}}));
    // Core 3 not recovered, core 4 without a flag and cut at the panel's
    // base: grey bands across the whole width.
    std::vector<RecordedFigure> grey = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(grey.size(), 2u);
    EXPECT_EQ(grey[0].points, (std::vector<zPoint>{{100, 1002}, {400, 1042}}));
    EXPECT_EQ(grey[0].brush.color(), zColor(128, 128, 128));
    EXPECT_EQ(grey[1].points, (std::vector<zPoint>{{100, 1400}, {400, 1500}}));
    // Numbers centred on their boxes; core 5 lies outside the panel.
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(d.figuresOf(RecordedFigure::Text)[0].points[0], (zPoint{243, 687}));
}

TEST_P(WellColumnPainters, CoreCorrectionsMarkWhereTheCoreLay)
{
    cores("(1, 1010, 1030, '1', 'Y'), (1, 1060, 1070, '', 'Y')");
    struct Case {
        std::string shifts;
        int from, to;   // the marks' y, or 0 for none
    };
    const std::vector<Case> cases = {
        {"(1, 900, 2.5), (1, 3000, 2.5)", 600, 625},    // moved down: the old top
        {"(1, 900, -3), (1, 3000, -3)", 800, 770},      // moved up: the old base
        {"(1, 1000, -1), (1, 1040, 1)", 0, 0},           // stretched at both ends
    };
    for (const Case& c : cases) {
        shifts(c.shifts);
        RecordingDisplay d;
        drawCorePanel(&d, well.get(), column(1000, 1100, 30), 1, 2.5f);
        std::vector<RecordedFigure> marks;
        for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
            if (f.pen.width() == 2)
                marks.push_back(f);
        if (c.from == 0) {
            EXPECT_TRUE(std::none_of(marks.begin(), marks.end(),
                                     [](const RecordedFigure& f) { return f.points[0].y < 900; }))
                << c.shifts;
            continue;
        }
        // Short dashes: the first along the edge, from the column's left side.
        ASSERT_FALSE(marks.empty()) << c.shifts;
        EXPECT_EQ(marks[0].points, (std::vector<zPoint>{{100, c.from}, {105, c.from}})) << c.shifts;
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const RecordedFigure& f) {
            return f.points[1] == (zPoint{200, c.to});
        })) << c.shifts;
        EXPECT_EQ(marks[0].pen.color(), zColor(0, 0, 0));
        // The second core has no number to write.
        EXPECT_EQ(d.texts(), (std::vector<std::string>{"1"}));
    }
}

TEST_P(WellColumnPainters, NoCoresNoWellNothing)
{
    RecordingDisplay d;
    drawCorePanel(&d, well.get(), column(1000, 1100, 30), 0, 2.5f);
    drawCorePanel(&d, nullptr, column(1000, 1100, 30), 0, 2.5f);
    drawCasingPanel(&d, nullptr, nullptr, column(1000, 1100, 30), 1, 2.5f);
    drawMarkerPanel(&d, well.get(), nullptr, column(1000, 1100, 30), 1);
    EXPECT_TRUE(d.figures().empty());
}

TEST_P(WellColumnPainters, CasingShoes)
{
    auto casings = list(IGD_CASING, {new Casing("A1", 1040, "13 3/8\""), new Casing("A1", 1300, "9 5/8\"")});
    for (float width : {5.0f, 30.0f}) {
        RecordingDisplay d;
        drawCasingPanel(&d, well.get(), casings.get(), column(1000, 1100, width), 0, 2.5f);
        const float sw = std::min(width, 8.0f), cx = 10 + width / 2;
        std::vector<RecordedFigure> bars = d.figuresOf(RecordedFigure::Rectangle);
        ASSERT_EQ(bars.size(), 2u) << width;   // the shoe below the panel is not drawn
        EXPECT_EQ(bars[0].points, (std::vector<zPoint>{{int(10 * (cx - sw / 2)), 890}, {int(10 * (cx + sw / 2)), 900}}));
        EXPECT_EQ(bars[1].points[0], (zPoint{int(10 * (cx + sw / 2 - 1)), int(10 * (90 - 2 * sw))}));
        EXPECT_EQ(bars[0].brush.color(), zColor(0, 0, 0));
        std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].text, "13 3/8\"");
        EXPECT_EQ(t[0].font.escapement, 900);
        EXPECT_EQ(t[0].points[0], (zPoint{int(10 * (cx - sw / 2)), 885}));
        std::vector<RecordedFigure> shoe = d.figuresOf(RecordedFigure::Polygon);
        ASSERT_EQ(shoe.size(), 1u);
        EXPECT_EQ(shoe[0].points[2], (zPoint{int(10 * (cx + sw / 2 - 0.5f)), int(10 * (90 - sw))}));
    }
}

TEST_P(WellColumnPainters, CasingDepthInThePanelsUnit)
{
    auto casings = list(IGD_CASING, {new Casing("A1", 1234.5f, "7\"")});
    ColumnArea feet = column(1000, 1100, 30);
    feet.unit = 'F';
    feet.top = 4000;
    feet.base = 4100;
    RecordingDisplay d;
    drawCasingPanel(&d, well.get(), casings.get(), feet, 1, 2.5f);
    std::vector<std::string> t = d.texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], "4050.20'");
}

TEST_P(WellColumnPainters, MarkersAcrossOrUpward)
{
    auto markers = list(IGD_SEISMIC_MARKER, {new Smark("A1", 1020, "Top Chalk"), new Smark("A1", 1060, "BCU")});
    RecordingDisplay d;
    drawMarkerPanel(&d, well.get(), markers.get(), column(1000, 1100, 12), 1);
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<zPoint>{{100, 700}, {220, 700}}));
    EXPECT_EQ(lines[0].pen.width(), 1);
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 4u);
    // "Top Chalk" is 15.3 mm long in 3.5 mm text: wider than 12 mm, upward.
    EXPECT_EQ(t[0].text, "Top Chalk");
    EXPECT_EQ(t[0].font.escapement, 900);
    EXPECT_EQ(t[0].points[0], (zPoint{142, 685}));
    EXPECT_EQ(t[1].text, "1020.00m");
    EXPECT_EQ(t[1].font.height, 25);
    // "BCU" fits across, its bottom 0.5 mm above the line.
    EXPECT_EQ(t[2].text, "BCU");
    EXPECT_EQ(t[2].font.escapement, 0);
    EXPECT_EQ(t[2].points[0], (zPoint{134, 1060}));
}

// At 1:10000 formation tops 47 m apart stand 4.7 mm apart, closer than a
// name and the depth above it take, and a name written upward takes more:
// the labels are moved apart, each line bending to its label and meeting the
// column's edges at its marker's depth.
TEST_P(WellColumnPainters, MarkerLabelsCloseTogetherStandApart)
{
    struct Case {
        const char* name;
        int wellId;
        float top, base;   // the column's range in its unit
        char unit;
        int plotDepths;
    };
    const Case cases[] = {
        {"metres", 1, 2400.0f, 3000.0f, 'M', 1},
        {"names alone", 1, 2400.0f, 3000.0f, 'M', 0},
        {"feet", 1, 7874.016f, 9842.52f, 'F', 1},
        {"elevations", 2, -3000.0f, -2400.0f, 'M', 1},
    };
    const std::vector<std::pair<float, const char*>> marks = {
        {2460.51f, "Top Orrin"}, {2507.24f, "Top Lachan"}, {2512.3f, "BCU"},
        {2600.7f, "Top Drummore"}, {2827.45f, "Top Torness"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IGDBase*> records;
        for (const auto& [depth, name] : marks)
            records.push_back(new Smark(c.wellId == 1 ? "A1" : "B1", depth, name));
        auto markers = list(IGD_SEISMIC_MARKER, records);
        Well well(c.wellId);
        ColumnArea area = column(c.top, c.base, 20);
        area.scale = 10000;
        area.unit = c.unit;
        area.length = 60;
        RecordingDisplay d;
        drawMarkerPanel(&d, &well, markers.get(), area, c.plotDepths);

        const std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(texts.size(), marks.size() * (c.plotDepths ? 2 : 1)) << d.script();
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(texts[i]), recordedTextBox(texts[j])))
                    << "'" << texts[i].text << "' and '" << texts[j].text << "'";
        const std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
        for (const auto& [depth, name] : marks) {
            const float below = c.wellId == 2 ? -depth - c.top : depth - 2400.0f;
            const int y = int(std::lround(10.0f * (50.0f + below / 10.0f)));
            auto meets = [&](int x, int end) {
                return std::any_of(lines.begin(), lines.end(), [&](const RecordedFigure& f) {
                    return std::abs(f.points[end].x - x) <= 1 && std::abs(f.points[end].y - y) <= 1;
                });
            };
            EXPECT_TRUE(meets(100, 0) && meets(300, 1)) << name << " at " << y << "\n" << d.script();
        }
    }
}

TEST_P(WellColumnPainters, AgeModeHiatuses)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 0.5)");
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 1000, 10, 0), "
             "(1, 0, 1500, 20, 0), (1, 0, 1500, 30, 4), (1, 0, 2000, 40, 0)");
    cores("(1, 1400, 1600, '7', 'Y')");
    Well aged(1);
    aged.loadCores(0);
    // Mapped by age, as the chart maps its wells.
    aged.setScaleMode({3, "", 0, 0, 0});
    ColumnArea a = column(1000, 1100, 30);
    a.depthMode = 3;
    a.base = 2000;
    a.scale = 5000;
    // The hiatus at ages 20 to 30: y 70 to 90.
    RecordingDisplay cores;
    drawCorePanel(&cores, &aged, a, 0, 2.5f);
    std::vector<RecordedFigure> white = cores.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0].points, (std::vector<zPoint>{{100, 700}, {400, 900}}));
    // The core across the gap is drawn over the blank, not hidden by it.
    EXPECT_GT(expectDataAboveBlanks(cores, [](const RecordedFigure& f) { return f.kind == RecordedFigure::Polygon; }),
              0);

    auto casings = list(IGD_CASING, {new Casing("A1", 1200, "7\"")});
    RecordingDisplay casing;
    drawCasingPanel(&casing, &aged, casings.get(), a, 0, 2.5f);
    EXPECT_EQ(casing.count(RecordedFigure::Rectangle), 2);
    std::vector<RecordedFigure> lines = casing.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].points, (std::vector<zPoint>{{400, 700}, {400, 900}}));
    EXPECT_EQ(lines[1].pen.color(), zColor(255, 255, 255));

    auto markers = list(IGD_SEISMIC_MARKER, {new Smark("A1", 1200, "M")});
    RecordingDisplay marker;
    drawMarkerPanel(&marker, &aged, markers.get(), a, 0);
    EXPECT_EQ(marker.count(RecordedFigure::Line), 1);
    EXPECT_EQ(marker.count(RecordedFigure::Rectangle), 0);
}

// Without a line of correlation the strontium ages make the age axis: an
// age the axis leaves out (reworked material far too old) blanks nothing,
// where a kept age with an older age below it blanks its gap, beneath the
// core drawn across it.
TEST_P(WellColumnPainters, OnlyTheKeptStrontiumAgesBlankTheirGaps)
{
    struct Case {
        const char* name;
        const char* ages;   // VXSSR rows of samples 101-105 at 1000-1400 m
        float gapTop, gapBase;   // Ma; 0 for none
    };
    const Case cases[] = {
        // Its 28.7-31 Ma would stand across the row of the 29.6666 Ma sample.
        {"a left-out age",
         "(1, 101, 0, 20, 0), (1, 102, 0, 28.7, 31), (1, 103, 0, 24, 0), (1, 104, 0, 29.6666, 0), "
         "(1, 105, 0, 33, 0)",
         0, 0},
        {"a kept age",
         "(1, 101, 0, 20, 0), (1, 102, 0, 20.7, 0), (1, 103, 0, 21.29, 24.7), (1, 104, 0, 25, 0), "
         "(1, 105, 0, 29.6666, 0)",
         21.29f, 24.7f},
    };
    cores("(1, 1150, 1250, '7', 'Y')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->exec("DELETE FROM VXSSR");
        db->exec(std::string("INSERT INTO VXSSR (well_id, samp_id, interp_id, age, age_below) VALUES ") + c.ages);
        Well aged(1);
        aged.loadCores(0);
        aged.setScaleMode({3, "", 0, 0, 0});
        // 20 Ma at 1000 m on y 50, a Ma 10 mm.
        ColumnArea a = column(1000, 1400, 30, 3);
        RecordingDisplay d;
        drawCorePanel(&d, &aged, a, 0, 2.5f);
        const std::vector<RecordedBlank> blanks = recordedBlanks(d);
        const PageIntervals hiatuses = ColumnFrame(aged, a).hiatuses();
        if (c.gapTop == 0) {
            EXPECT_TRUE(blanks.empty()) << d.script();
            EXPECT_TRUE(hiatuses.empty());
            EXPECT_EQ(aged.leftOutAges.size(), 1u);
            continue;
        }
        ASSERT_EQ(blanks.size(), 1u);
        EXPECT_NEAR(blanks[0].top, 10 * (50 + 10 * (c.gapTop - 20)), 1);
        EXPECT_NEAR(blanks[0].bottom, 10 * (50 + 10 * (c.gapBase - 20)), 1);
        EXPECT_GT(expectDataAboveBlanks(d, [](const RecordedFigure& f) { return f.kind == RecordedFigure::Polygon; }),
                  0);
    }
}

VX_WELL_DRAWING_SUITE(WellColumnPainters);
