// The sample age panel against small wells on a fresh database of either
// kind: where the dots, error bars, crosses and joining lines fall for both
// age table versions, the age axis's ticks and labels in either direction,
// the depth window, feet and elevation wells, and the stored text.
//
// Wells: 1 "Alpha 1" in metres, 2 "Feet 1" in feet, 3 "Ridge 1" an elevation
// well. Versions 0 ("Operator ages") and 5 ("Review 2024"); 7 has no row.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SrPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Fig = RecordedFigure;

const zColor black(0, 0, 0), blue(0, 0, 255), red(255, 0, 0);

class SrPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        ASSERT_NE(findWell(wellList, 3, 0), nullptr);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    // A panel at x 10 on the page's top, 1 mm a metre below 900 m (1:1000),
    // 40 mm wide, ages 0 to 50 left to right, no grid.
    std::unique_ptr<SrPanel> panel(int wellId, float top = 900.0f, float base = 2600.0f, char units = 'M')
    {
        auto p = std::make_unique<SrPanel>(top, base, units, 1000.0f, wellId, 0.0f);
        p->x = 10.0f;
        p->setScaleRange(0.0f, 50.0f);
        p->rightToLeft = 0;
        p->backgroundGrid = 0;
        return p;
    }

    static std::vector<Fig> dotsOf(const RecordingDisplay& d, zColor colour)
    {
        std::vector<Fig> out;
        for (const Fig& f : d.figuresOf(Fig::Ellipse))
            if (f.brush.color() == colour)
                out.push_back(f);
        return out;
    }
    // Lines drawn in the data area (below the header) with the pen's colour.
    static std::vector<Fig> linesOf(const RecordingDisplay& d, zColor colour)
    {
        std::vector<Fig> out;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == colour && std::min(f.points[0].y, f.points[1].y) > 700)
                out.push_back(f);
        return out;
    }
    // Within a logical unit (0.1 mm): the float arithmetic of the page may
    // fall either side of a unit's edge.
    static bool near(int a, int b) { return std::abs(a - b) <= 1; }
    static bool hasLine(const std::vector<Fig>& lines, int x1, int y1, int x2, int y2)
    {
        for (const Fig& f : lines)
            if (near(f.points[0].x, x1) && near(f.points[0].y, y1) && near(f.points[1].x, x2) &&
                near(f.points[1].y, y2))
                return true;
        return false;
    }
    static bool hasDot(const std::vector<Fig>& dots, int left, int top)
    {
        for (const Fig& f : dots)
            if (near(f.points[0].x, left) && near(f.points[0].y, top) && near(f.points[1].x, left + 15) &&
                near(f.points[1].y, top + 15))
                return true;
        return false;
    }
    static void expectNear(const std::vector<int>& got, const std::vector<int>& expected)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(near(got[i], expected[i])) << i << ": " << got[i] << " for " << expected[i];
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'F1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('F1', 'Feet 1', 'W', 'F', 1), ('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'LOG'), (103, 1, 1200, 1200, 'SC'), "
        "(104, 1, 2500.3, 2500.3, 'CO'), (105, 1, 899.6, 899.6, 'CU'), (106, 1, 899.4, 899.4, 'CU'), "
        "(107, 1, 1300, 1300, 'CU'), "
        "(201, 2, 1000, 1000, 'CU'), (301, 3, 1200, 1200, 'CU')",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Operator ages'), (5, 'Review 2024')",
        // 101 with an error bar; 102 a LOG sample; 103 at an age gap (20 above,
        // 25 below); 104 deep; 105 and 106 just above the panel's top; 107
        // older than the axis.
        "INSERT INTO VXSSR (well_id, samp_id, interp_id, ratio, age, age_below, ageplus, ageminus) VALUES "
        "(1, 101, 0, 0.7085, 20, 20, 1, 0.5), (1, 102, 0, 0.7085, 10, 10, 0, 0), "
        "(1, 103, 0, 0.7085, 20, 25, 0, 0), (1, 104, 0, 0.7085, 0.7, 0.7, 0, 0), "
        "(1, 105, 0, 0.7085, 30, 30, 0, 0), (1, 106, 0, 0.7085, 40, 40, 0, 0), "
        "(1, 107, 0, 0.7085, 60, 60, 0, 0), "
        "(1, 101, 5, 0.7085, 22.5, 22.5, 0, 0), (1, 104, 5, 0.7085, 0.29, 0.29, 0, 0), "
        "(2, 201, 0, 0.7085, 20, 20, 0, 0), (3, 301, 0, 0.7085, 20, 20, 0, 0)",
    };

    ChartSettingsGuard settings;
};

} // namespace

TEST_P(SrPanelDb, DotsStandAtTheirAgeAndDepth)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // Age a lies 0.8 × a mm right of x = 10; depth d m lies 71.5 + (d - 900) mm
    // down; a dot is 1.5 mm across. 105 (0.4 m above the top) is in, 106
    // (0.6 m above) and 107 (60 Ma) are out, 102 is a hidden LOG sample.
    struct Dot {
        const char* what;
        int left, top;
    } expected[] = {
        {"101 at 20 Ma", 252, 1707}, {"103 at 20 Ma", 252, 3707}, {"103 below, 25 Ma", 292, 3707},
        {"104 at 0.7 Ma, 2500.3 m", 98, 16710}, {"105 at 30 Ma, 899.6 m", 332, 703},
    };
    const auto dots = dotsOf(d, black);
    ASSERT_EQ(dots.size(), std::size(expected)) << d.script();
    for (const Dot& e : expected) {
        SCOPED_TRACE(e.what);
        EXPECT_TRUE(hasDot(dots, e.left, e.top)) << d.script();
    }
    // No legend, no blue, no red cross without LOG samples shown.
    EXPECT_TRUE(dotsOf(d, blue).empty());
    EXPECT_TRUE(linesOf(d, red).empty());

    // Only a visible panel is drawn: one to the right of the view is not.
    const zRect away{60, 0, 250, 300}, over{40, 0, 250, 300};
    RecordingDisplay hidden, seen;
    p->draw(&hidden, &away);
    p->draw(&seen, &over);
    EXPECT_TRUE(hidden.figures().empty());
    EXPECT_EQ(seen.figures().size(), d.figures().size());
}

TEST_P(SrPanelDb, JoinsErrorBarsAndLogSamples)
{
    auto p = panel(1);
    RecordingDisplay hidden;
    p->draw(&hidden, nullptr);
    const auto lines = linesOf(hidden, black);
    // 105 (30 Ma, 899.6 m) joined to 101 (20 Ma, 1000 m) across the hidden LOG sample's depth to 103.
    EXPECT_TRUE(hasLine(lines, 340, 711, 260, 1715)) << hidden.script();
    EXPECT_TRUE(hasLine(lines, 260, 1715, 260, 3715)) << hidden.script();
    // 103's two ages at one depth, joined across.
    EXPECT_TRUE(hasLine(lines, 260, 3715, 300, 3715)) << hidden.script();
    // 101's bar from 19.5 to 21 Ma with its end ticks.
    EXPECT_TRUE(hasLine(lines, 256, 1715, 268, 1715)) << hidden.script();
    EXPECT_TRUE(hasLine(lines, 256, 1713, 256, 1717)) << hidden.script();
    EXPECT_TRUE(hasLine(lines, 268, 1713, 268, 1717)) << hidden.script();

    p->showLogSamples = 1;
    p->joinPoints = 0;
    RecordingDisplay shown;
    p->draw(&shown, nullptr);
    EXPECT_EQ(dotsOf(shown, black).size(), 6u);
    // The LOG sample at 10 Ma, 1100 m: its red cross of 1.9 mm.
    const auto crosses = linesOf(shown, red);
    ASSERT_EQ(crosses.size(), 2u) << shown.script();
    EXPECT_TRUE(hasLine(crosses, 170, 2715, 189, 2715));
    EXPECT_TRUE(hasLine(crosses, 180, 2705, 180, 2724));
    EXPECT_EQ(crosses[0].pen.width(), 3);
    // Without joining only the bar and its ticks are thin black lines.
    int thin = 0;
    for (const Fig& f : linesOf(shown, black))
        thin += f.pen.width() == 1;
    EXPECT_EQ(thin, 3) << shown.script();
}

TEST_P(SrPanelDb, RightToLeftMirrorsDotsBarsAndLabels)
{
    auto p = panel(1, 900.0f, 1100.0f);
    p->rightToLeft = 1;
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // 20 Ma now lies 0.8 × 30 mm right of x.
    const auto dots = dotsOf(d, black);
    ASSERT_EQ(dots.size(), 2u) << d.script();
    EXPECT_TRUE(hasDot(dots, 332, 1707));
    // The bar is drawn mirrored: plus end to the left.
    EXPECT_TRUE(hasLine(linesOf(d, black), 344, 1715, 332, 1715)) << d.script();
    // The maximum labels the left edge, the minimum the right one.
    const auto texts = d.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "50.000");
    EXPECT_EQ(texts[1], "0.000");

    p->rightToLeft = 0;
    RecordingDisplay plain;
    p->draw(&plain, nullptr);
    EXPECT_EQ(plain.texts()[0], "0.000");
    EXPECT_EQ(plain.texts()[1], "50.000");
}

TEST_P(SrPanelDb, AgeTicksFollowTheScale)
{
    struct Case {
        float minimum, maximum;
        std::vector<int> shortX;   // logical x of 1 mm ticks
        std::vector<int> longX;    // and of 2 mm ones
    } cases[] = {
        {0.0f, 500.0f, {180, 260, 340, 420}, {}},
        {0.0f, 150.0f, {126, 153, 180, 206, 233, 260, 286, 313, 340, 393, 420, 446, 473}, {366}},
        // Ticks below the minimum would stand outside the panel.
        {0.29f, 0.7f, {109, 207, 304, 402}, {}},
        // Ten steps of 0.1 make the long tick at 1.
        {0.0f, 1.5f, {126, 153, 180, 206, 233, 260, 286, 313, 340, 393, 420, 446, 473}, {366}},
        // No axis: no ticks, no dots.
        {20.0f, 20.0f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        auto p = panel(1);
        p->setScaleRange(c.minimum, c.maximum);
        RecordingDisplay d;
        p->draw(&d, nullptr);
        std::vector<int> shortX, longX;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.points[0].y == 700 && f.points[0].x == f.points[1].x) {
                if (f.points[1].y == 690)
                    shortX.push_back(f.points[0].x);
                else if (f.points[1].y == 680)
                    longX.push_back(f.points[0].x);
            }
        expectNear(shortX, c.shortX);
        expectNear(longX, c.longX);
        if (c.minimum == c.maximum) {
            EXPECT_TRUE(dotsOf(d, black).empty());
            EXPECT_EQ(d.texts()[0], "20.000");
        }
    }
}

TEST_P(SrPanelDb, GridLinesRunDownThePanelAtEachTick)
{
    auto p = panel(1);
    p->backgroundGrid = 1;
    p->setScaleRange(0.0f, 500.0f);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    int grid = 0;
    for (const Fig& f : d.figuresOf(Fig::Line))
        if (f.points[0].y == 700 && f.points[1].y == static_cast<int>(10.0f * p->height) && f.pen.width() == 1)
            ++grid;
    EXPECT_EQ(grid, 4) << d.script();
}

TEST_P(SrPanelDb, SecondVersionInBlueWithItsLegend)
{
    auto p = panel(1);
    p->setAgeVersions(0, 5);
    EXPECT_EQ(p->getVersion1Name(), "Default Version");
    EXPECT_EQ(p->getVersion2Name(), "Review 2024");
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // Version 5: 22.5 Ma at 1000 m and 0.29 Ma at 2500.3 m, then its legend dot.
    const auto blues = dotsOf(d, blue);
    ASSERT_EQ(blues.size(), 3u) << d.script();
    EXPECT_TRUE(hasDot({blues[0]}, 272, 1707));
    EXPECT_TRUE(hasDot({blues[1]}, 94, 16710));
    // The legend: blue a quarter across, black three quarters, 3 mm above the header's foot.
    EXPECT_TRUE(hasDot({blues[2]}, 192, 662));
    EXPECT_TRUE(hasDot(dotsOf(d, black), 392, 662));
    const auto texts = d.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Review 2024"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Default Version"), texts.end());
    // The blue ages are drawn first, the black ones over them.
    const auto& all = d.figures();
    auto firstOf = [&](zColor colour) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == Fig::Ellipse && all[i].brush.color() == colour)
                return i;
        return all.size();
    };
    EXPECT_LT(firstOf(blue), firstOf(black));

    // The same version twice: shown once, in black.
    p->setAgeVersions(5, 5);
    EXPECT_EQ(p->getVersion2(), 0);
    RecordingDisplay once;
    p->draw(&once, nullptr);
    EXPECT_TRUE(dotsOf(once, blue).empty());
    EXPECT_EQ(dotsOf(once, black).size(), 2u);

    // A version without rows shows nothing.
    p->setAgeVersions(7, 0);
    RecordingDisplay none;
    p->draw(&none, nullptr);
    EXPECT_TRUE(dotsOf(none, black).empty());
}

TEST_P(SrPanelDb, FeetAndElevationWells)
{
    {
        // 1000 m is 3280.84 ft: 280.84 ft below a top of 3000 ft, 85.6 mm at 1:1000.
        auto p = panel(2, 3000.0f, 3500.0f, 'F');
        RecordingDisplay d;
        p->draw(&d, nullptr);
        const auto dots = dotsOf(d, black);
        ASSERT_EQ(dots.size(), 1u) << d.script();
        EXPECT_TRUE(hasDot(dots, 252, 1563)) << d.script();
    }
    {
        // An elevation well's range is held negated: 1300 m down to 1100 m.
        auto p = panel(3, -1300.0f, -1100.0f);
        RecordingDisplay d;
        p->draw(&d, nullptr);
        const auto dots = dotsOf(d, black);
        ASSERT_EQ(dots.size(), 1u) << d.script();
        EXPECT_TRUE(hasDot(dots, 252, 1707)) << d.script();
    }
}

TEST_P(SrPanelDb, WithoutItsWellNothingIsDrawn)
{
    SrPanel p(900.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    RecordingDisplay d;
    p.draw(&d, nullptr);
    EXPECT_TRUE(d.figures().empty());
    std::string text;
    p.writeAttributes(text);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"WELL_ID = 0 in Sr Panel"});
}

TEST_P(SrPanelDb, StoredTextReadsBackThroughTheFactory)
{
    registerPanelKinds();
    auto p = panel(1);
    p->setPanelWidth(36.0f);
    p->setTitle("Sr | ages");
    p->setScaleRange(0.29f, 0.7f);
    p->showLogSamples = 1;
    p->joinPoints = 0;
    p->setAgeVersions(5, 0);
    std::string text;
    p->writeAttributes(text);
    const PanelFields fields(text);
    EXPECT_EQ(fields.text(11), "Sr / ages");
    EXPECT_EQ(fields.text(12), "36");
    EXPECT_EQ(fields.text(13), "1");
    EXPECT_EQ(fields.text(14), "0.290");
    EXPECT_EQ(fields.text(15), "0.700");
    EXPECT_EQ(text.substr(text.find("|0.700|")), "|0.700|0|0|1|0|0|5|0");

    PanelReadContext context;
    context.top = 900.0f;
    context.base = 2600.0f;
    context.scale = 1000.0f;
    context.title = fields.get(commonField::title);
    auto back = std::unique_ptr<PanelBase>(SrPanel::read(fields, context));
    auto& sr = static_cast<SrPanel&>(*back);
    EXPECT_EQ(sr.getWell(), 1);
    EXPECT_FLOAT_EQ(sr.getPanelWidth(), 36.0f);
    EXPECT_FLOAT_EQ(sr.getScaleMinimum(), 0.29f);
    EXPECT_EQ(sr.getVersion1(), 5);
    EXPECT_EQ(sr.getVersion1Name(), "Review 2024");
    EXPECT_EQ(sr.showLogSamples, 1);
    EXPECT_EQ(sr.joinPoints, 0);
    back->x = p->x;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    // An older text without versions or flags keeps the defaults.
    const PanelFields old("20|70|0|0|40|100|900|2600|1000|M|0|Sample Age|40|1|0.000|500.000|0");
    auto plain = std::unique_ptr<PanelBase>(SrPanel::read(old, context));
    auto& o = static_cast<SrPanel&>(*plain);
    EXPECT_EQ(o.rightToLeft, 1);
    EXPECT_EQ(o.showLogSamples, 0);
    EXPECT_EQ(o.getVersion1(), 0);
    EXPECT_EQ(o.getVersion2(), 0);
    clearPanelKinds();
}

// A chart opened with sample age panels in age mode: the one message of the
// load names each strontium age the age scale leaves out, by well, sample
// depth in the well's unit and age; the fewest are left out, so an outlier
// costs itself only.
TEST_P(SrPanelDb, TheLoadNamesTheStrontiumAgesTheAgeScaleLeavesOut)
{
    registerPanelKinds();
    // Feet 1: 26.3 Ma reworked among 20-22 Ma. Ridge 1 (elevations, deeper
    // below): 27 Ma among 20-22.7 Ma.
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(202, 2, 1100, 1100, 'SC'), (203, 2, 1200, 1200, 'SC'), (204, 2, 1300.7, 1300.7, 'CO'), "
        "(302, 3, 1100, 1100, 'SC'), (303, 3, 1000, 1000, 'SC'), (304, 3, 900.29, 900.29, 'SC')");
    run("INSERT INTO VXSSR (well_id, samp_id, interp_id, ratio, age, age_below, ageplus, ageminus) VALUES "
        "(2, 202, 0, 0.7085, 26.3, 26.3, 0, 0), (2, 203, 0, 0.7085, 21.29, 21.29, 0, 0), "
        "(2, 204, 0, 0.7085, 22, 22, 0, 0), (3, 302, 0, 0.7085, 27, 27, 0, 0), "
        "(3, 303, 0, 0.7085, 21, 21, 0, 0), (3, 304, 0, 0.7085, 22.7, 22.7, 0, 0)");
    // The wells as the chart's open reads them, with these samples.
    wellList.deleteWells();
    run("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
        "scale) VALUES (1, 'ADM', 'Y', 'Ages', 'P', NULL, 900, 2600, 'M', 1000), "
        "(2, 'ADM', 'Y', 'Depths', 'P', NULL, 900, 2600, 'M', 1000)");
    auto age = [&](int chart, int number, int well, int mode) {
        run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (" + std::to_string(chart) + ", " +
            std::to_string(number) + ", '20|70|0|0|40|100|900|2600|1000|M|0|Sample Age|40|" + std::to_string(well) +
            "|0.000|50.000|" + std::to_string(mode) + "')");
    };
    for (int well : {1, 2, 3}) {
        age(1, well - 1, well, 3);
        age(2, well - 1, well, 0);
    }
    // Alpha 1 down the well: 40, 30, 20, 10, 20 (25 below), 60, 0.7 Ma: the
    // run 20, 20-25, 60 stays (of the two runs of three, the shallower).
    PanelList chart;
    ASSERT_EQ(chart.loadChart(1, nullptr), 1);
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{
                  "These strontium ages would run the age scale backwards down the well and are left out of it:\n"
                  "'Alpha 1' 899.40m CU, 40 Ma\n'Alpha 1' 899.60m CU, 30 Ma\n'Alpha 1' 1100.00m LOG, 10 Ma\n"
                  "'Alpha 1' 2500.30m CO, 0.7 Ma\n'Feet 1' 3608.92' SC, 26.3 Ma\n'Ridge 1' -1100.00m SC, 27 Ma"});
    Well* alpha = findWell(wellList, 1, 0);
    ASSERT_NE(alpha, nullptr);
    EXPECT_NEAR(alpha->scaleDepth(3, 1000.0f, 'M', "CU", 1), 200.0f, 0.01f);
    EXPECT_NEAR(alpha->scaleDepth(3, 1300.0f, 'M', "CU", 1), 600.0f, 0.01f);

    // Measured depths leave nothing out and say nothing.
    messages_->clear();
    PanelList depths;
    ASSERT_EQ(depths.loadChart(2, nullptr), 1);
    EXPECT_TRUE(shownTexts().empty());
    clearPanelKinds();
}

VX_DB_SUITE(SrPanelDb);
