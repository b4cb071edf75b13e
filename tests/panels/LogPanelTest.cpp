// The wireline log panel against a database of either kind: a stored chart
// with its trace rows and curves in the log tables loaded, drawn and saved
// back unchanged; the merge of database curves; log files on metre, feet and
// elevation wells; curve names that reach the database only as values; a
// trace row that cannot be written; a stored path that leads outside the log
// folder.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/ReservedColours.h"
#include "chart/StoredPanels.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/chart/StorageFixture.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Fig = RecordedFigure;
const zColor green(0, 128, 0);

// Well 1 ALPHA-1 in metres, 2 BRAVO-1 an elevation well, 3 CHARLIE-1 in feet.
// GR of well 1 at 1000.0, 1000.5 and beyond 2048 m; DT 0.005 m from GR's
// first depth and 0.02 m from its second. Well 2's GR at elevations.
const char* const curveRows[] = {
    "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (3, 'C1')",
    "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('C1', 'CHARLIE-1', 'W', 'F', 1)",
    "INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (1, 1, 'GR'), (2, 1, 'DT'), (3, 2, 'GR')",
    "INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (1, 1000.0, 0.7), (1, 1000.5, 75), "
    "(1, 2500.7, 0.29), (2, 1000.005, 140), (2, 1000.52, 120), (3, 1200.0, 75), (3, 1300.0, 150)",
};

const std::string grTrace = "GR|API|0.000000|150.000000|0|0|0|128|0|0|0.10|0|1|GR|";
const std::string dtTrace = "DT|US/F|140.000000|40.000000|0|3|255|0|0|1|0.30|1|1|DT|";

} // namespace

class LogPanelDb : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        PanelKind kind;
        kind.typeCode = PANEL_WIRELINE_LOG;
        kind.name = "Wireline logs";
        kind.read = &LogPanel::read;
        registerPanelKind(kind);
        for (const char* sql : curveRows)
            db->exec(sql);
        folder_ = temp_.path();
        savedFolder_ = CH_WNLDIR;
        CH_WNLDIR = folder_.string() + "/";
        db->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WNLDIR', '" + CH_WNLDIR +
                 "')");
        CH_TXSTCO = 30.0f;
    }
    void TearDown() override
    {
        CH_WNLDIR = savedFolder_;
        clearPanelKinds();
        StorageTest::TearDown();
    }

    std::string file(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }

    // A panel of well at the page's top: depth `top` at y 71.5 mm, a metre
    // a millimetre lower (1:1000), 15 mm wide from x 10.
    static std::unique_ptr<LogPanel> panel(int well, float top, float base, char units = 'M')
    {
        auto p = std::make_unique<LogPanel>(top, base, units, 1000.0f, well, 0.0f);
        p->x = 10.0f;
        return p;
    }
    static LogTrace trace(const std::string& text)
    {
        LogTrace t;
        EXPECT_TRUE(t.readAttributes(text)) << text;
        return t;
    }
    // The trace's line ends in the data area, in logical units.
    static std::vector<zPoint> greenPoints(LogPanel& p, const zColor& colour = green)
    {
        RecordingDisplay d;
        p.draw(&d, nullptr);
        std::vector<zPoint> out;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == colour && f.points[0].y > 710)
                for (const zPoint& point : f.points)
                    if (out.empty() || !(out.back() == point))
                        out.push_back(point);
        return out;
    }
    static void expectPoints(const std::vector<zPoint>& got, const std::vector<zPoint>& expected)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1) << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1) << i;
        }
    }

    TempFolder temp_;
    fs::path folder_;
    std::string savedFolder_;
};

TEST_P(LogPanelDb, StoredChartLoadsDrawsAndSavesUnchanged)
{
    // Traces 1 and 2 plotted, the curves from the log tables, guides every
    // 50 m, grid after trace 2.
    const std::string own = "|-|1|M|1|50.00|0.00|1|1|1|0|0|1|2|0.00|0|1|1";
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Logs', 'P', 1000, 2600, 'M', 1000, "
             "70, 0, 1, '2020-03-04')");
    db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (3, 0, "
             "'18|70|10|20|15|1673|1000|2600|1000|M|0|Wireline Log" + own + "')");
    db->exec("INSERT INTO VXLOGTRC (CHART_ID, panel_no, trace_no, attributes) VALUES (3, 0, 0, '" + grTrace +
             "'), (3, 0, 1, '" + dtTrace + "')");
    PanelList chart;
    ASSERT_EQ(chart.loadChart(3, nullptr), 1) << ::testing::PrintToString(messages->texts());
    ASSERT_EQ(chart.panels().size(), 1u);
    auto* p = dynamic_cast<LogPanel*>(chart.panels()[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];

    // GR and DT share the record at 1000 m; DT's 1000.52 has a record of its own.
    ASSERT_EQ(p->loadedDepths(), (std::vector<float>{1000.0f, 1000.5f, 1000.52f, 2500.7f}));
    const float m = missingTraceValue;
    EXPECT_EQ(p->trace(0).values(), (std::vector<float>{0.7f, 75.0f, m, 0.29f}));
    EXPECT_EQ(p->trace(1).values(), (std::vector<float>{140.0f, m, 120.0f, m}));

    std::string text;
    p->writeAttributes(text);
    EXPECT_EQ(text.substr(text.find("|Wireline Log|") + 13), own);
    commitTransaction();
    EXPECT_EQ(chart.save("ADM"), 0) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(stored(2, "SELECT trace_no, attributes FROM VXLOGTRC WHERE CHART_ID = 3 ORDER BY trace_no"),
              (std::vector<std::string>{"0|" + grTrace, "1|" + dtTrace}));
    const auto panels = stored(1, "SELECT attributes FROM VXCHPANL WHERE chart_id = 3");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].substr(panels[0].find("|Wireline Log|") + 13), own);
}

TEST_P(LogPanelDb, DatabaseCurvesOnMetreAndElevationWells)
{
    // GR of well 1: 0.7 at 1000 m on the left edge side, 75 at 1000.5 m halfway.
    auto p = panel(1, 1000.0f, 2600.0f);
    p->setTrace(0, trace(grTrace));
    p->setTracePlotted(0, 1);
    p->setSourceDatabase();
    p->readLogFile();
    expectPoints(greenPoints(*p), {{100, 715}, {175, 720}, {100, 15722}});

    // Depth guides every 50 m from 1000 to 2600; an interval too fine to
    // draw gives none, and no endless loop.
    auto guides = [&] {
        RecordingDisplay d;
        p->draw(&d, nullptr);
        std::vector<int> ys;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == logColour && f.points[0].x == 100 && f.points[1].x == 250 && f.points[0].y > 710)
                ys.push_back(f.points[0].y);
        return ys;
    };
    p->setDepthGuides(1);
    p->setGuideInterval(50.0f);
    const auto every50 = guides();
    ASSERT_EQ(every50.size(), 33u);
    EXPECT_EQ(every50[1], 1215);
    p->setGuideInterval(1e-6f);
    EXPECT_TRUE(guides().empty());

    // Well 2's GR at elevations 1200 and 1300, range 1500 down to 1000.
    auto e = panel(2, -1500.0f, -1000.0f);
    e->setTrace(0, trace(grTrace));
    e->setTracePlotted(0, 1);
    e->setSourceDatabase();
    e->readLogFile();
    EXPECT_EQ(e->loadedDepths(), (std::vector<float>{-1300.0f, -1200.0f}));
    expectPoints(greenPoints(*e), {{250, 2715}, {175, 3715}});
}

// Two stored curves sampled at different depths: each is drawn at its own
// values where it has them and leaves a gap, not a drop to zero, across the
// depths where only the other has a sample.
TEST_P(LogPanelDb, DatabaseCurvesLeaveGapsWhereTheyHaveNoSample)
{
    db->exec("INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (4, 1, 'PHI'), (5, 1, 'SW')");
    db->exec("INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (4, 2100.0, 0.7), (4, 2101.0, 0.29), "
             "(4, 2102.0, 0.7), (4, 2107.0, 0.29), (4, 2108.0, 0.7), (5, 2104.0, 0.29), (5, 2105.0, 0.7)");
    const zColor red(255, 0, 0);
    auto p = panel(1, 2090.0f, 2120.0f);
    p->setTrace(0, trace("PHI|V/V|0.000000|1.000000|0|0|0|128|0|0|0.10|0|1|PHI|"));
    p->setTrace(1, trace("SW|V/V|0.000000|1.000000|0|0|255|0|0|0|0.10|0|1|SW|"));
    p->setTracePlotted(0, 1);
    p->setTracePlotted(1, 1);
    p->setSourceDatabase();
    p->readLogFile();
    EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
    ASSERT_EQ(p->depthCount(), 7);

    // Depth d at y 715 + (d - 2090) × 10; a value v at x 100 + 150 v.
    expectPoints(greenPoints(*p), {{205, 815}, {144, 825}, {205, 835}, {144, 885}, {205, 895}});
    expectPoints(greenPoints(*p, red), {{144, 855}, {205, 865}});
    RecordingDisplay d;
    p->draw(&d, nullptr);
    for (const Fig& f : d.figuresOf(Fig::Line))
        if (f.pen.color() == green && f.points[0].y > 710) {
            for (const zPoint& point : f.points)
                EXPECT_TRUE(point.y <= 835 || point.y >= 885) << point.x << "," << point.y;
        }
}

// In age mode a trace stops at an age gap of the line of correlation (20 to
// 30 Ma at 2500 m) and starts again at its foot, at its value at 2500 m: no
// line or fill joins the values across it, and the gap's blank beneath
// stays white. Each style, with and without gap spanning, on a metre and a
// feet well.
TEST_P(LogPanelDb, ATraceStopsAtAnAgeGapAndStartsAgainAtItsFoot)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1), "
             "(3, 0, 7, 0, 0, 0, 1)");
    for (const char* well : {"1", "3"})
        db->exec(std::string("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (") + well +
                 ", 0, 2000, 10, 0), (" + well + ", 0, 2500, 20, 0), (" + well + ", 0, 2500, 30, 4), (" + well +
                 ", 0, 3000, 40, 0)");
    db->exec("INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (4, 1, 'PHI'), (5, 3, 'PHI')");
    db->exec("INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (4, 2490.7, 0.7), (4, 2500.29, 0.29), "
             "(4, 2509.6666, 0.7), (4, 2520.0, 0.29), (5, 2490.7, 0.7), (5, 2500.29, 0.29), (5, 2509.6666, 0.7), "
             "(5, 2520.0, 0.29)");
    struct Style {
        const char* name;
        int style, wrap;
        int atGap;   // x of the value the trace holds at the gap: 100 + 150 v
    };
    // 2490.7 m (0.7) lies 1.86 mm above the gap, 2500.29 m (0.29) 0.06 mm
    // below it: a saw-tooth holds 0.302 at 2500 m, a step still 0.7.
    const Style styles[] = {{"saw-tooth line", 0, 0, 145},       {"histogram line", 3, 0, 205},
                            {"saw-tooth filled left", 1, 1, 145}, {"histogram filled right", 5, 0, 205},
                            {"histogram filled left, wrapped", 4, 1, 205}};
    struct Well {
        int id;
        float top, base;
        char units;
    };
    for (const Well& well : {Well{1, 2000.0f, 3000.0f, 'M'}, Well{3, 6561.68f, 9842.52f, 'F'}})
        for (const Style& style : styles)
            for (int spanning : {1, 0}) {
                SCOPED_TRACE(std::string(style.name) + (spanning ? ", spanning" : ", broken at gaps") + ", well " +
                             std::to_string(well.id));
                auto p = panel(well.id, well.top, well.base, well.units);
                p->depthMode = 3;
                p->gapSpanning = spanning;
                p->setTrace(0, trace("PHI|V/V|0.000000|1.000000|0|" + std::to_string(style.style) +
                                     "|0|128|0|0|0.10|" + std::to_string(style.wrap) + "|1|PHI|"));
                p->setTracePlotted(0, 1);
                p->setSourceDatabase();
                p->readLogFile();
                ASSERT_EQ(p->depthCount(), 4);
                mapAsItsChart(*p);
                RecordingDisplay d;
                p->draw(&d, nullptr);
                // 10 Ma at 2000 m on y 71.5, a Ma 10 mm: the gap from y 171.5 to 271.5.
                const std::vector<RecordedBlank> blanks = recordedBlanks(d);
                ASSERT_EQ(blanks.size(), 1u);
                EXPECT_NEAR(blanks[0].top, 1715, 1);
                EXPECT_NEAR(blanks[0].bottom, 2715, 1);
                int stops = 0, restarts = 0;
                for (const Fig& f : d.figures()) {
                    const bool trace = (f.kind == Fig::Line || f.kind == Fig::Polygon) &&
                                       ((f.hasPen && f.pen.color() == green) ||
                                        (f.kind == Fig::Polygon && f.hasBrush && f.brush.color() == green));
                    if (!trace)
                        continue;
                    int top = f.points[0].y, bottom = top;
                    for (const zPoint& point : f.points) {
                        top = std::min(top, point.y);
                        bottom = std::max(bottom, point.y);
                        stops += std::abs(point.y - 1715) <= 1 && std::abs(point.x - style.atGap) <= 1;
                        restarts += std::abs(point.y - 2715) <= 1 && std::abs(point.x - style.atGap) <= 1;
                    }
                    EXPECT_TRUE(bottom <= 1716 || top >= 2714)
                        << "a figure from y " << top << " to " << bottom << " inside the gap\n" << d.script();
                }
                EXPECT_GT(stops, 0) << "the trace reaches the gap's top\n" << d.script();
                EXPECT_GT(restarts, 0) << "and starts again at its foot";
                EXPECT_GT(expectDataAboveBlanks(d, [](const Fig& f) { return f.hasPen && f.pen.color() == green; }), 0);
            }
}

// The chart's properties set age mode on a panel already drawn in depth, as
// they set its range: the trace is drawn where a panel opened in age mode
// draws it.
TEST_P(LogPanelDb, ATraceDrawnInDepthFollowsTheChartIntoAgeMode)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1)");
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 2000, 10, 0), "
             "(1, 0, 3000, 40, 0)");
    db->exec("INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (4, 1, 'PHI')");
    db->exec("INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (4, 2100.7, 0.7), (4, 2400.29, 0.29)");
    auto drawn = [&](bool drawnInDepthFirst) {
        auto p = panel(1, 2000.0f, 3000.0f);
        p->setTrace(0, trace("PHI|V/V|0.000000|1.000000|0|0|0|128|0|0|0.10|0|1|PHI|"));
        p->setTracePlotted(0, 1);
        p->setSourceDatabase();
        p->readLogFile();
        if (drawnInDepthFirst)
            greenPoints(*p);
        p->depthMode = 3;
        p->setDepthRange(2000.0f, 3000.0f, 1000.0f, 'M');
        mapAsItsChart(*p);
        return greenPoints(*p);
    };
    // 30 Ma in 1000 m, a Ma 10 mm below 10 Ma on y 71.5: 2100.7 m is 13.021
    // Ma, on y 101.7; 2400.29 m 22.0087 Ma, on y 191.6.
    const std::vector<zPoint> opened = drawn(false);
    expectPoints(opened, {{205, 1017}, {144, 1916}});
    expectPoints(drawn(true), opened);
}

TEST_P(LogPanelDb, CurveNamesReachTheDatabaseOnlyAsValues)
{
    for (const char* name : {"x' OR '1'='1", "GR\\", "GR'; DELETE FROM LOG_TRACE; --"}) {
        SCOPED_TRACE(name);
        auto p = panel(1, 1000.0f, 2600.0f);
        LogTrace t = trace(grTrace);
        t.setColumnName(name);
        p->setTrace(0, t);
        p->setTracePlotted(0, 1);
        p->setSourceDatabase();
        p->readLogFile();
        EXPECT_EQ(p->depthCount(), 0);
    }
    EXPECT_EQ(stored(1, "SELECT COUNT(*) FROM LOG_TRACE"), std::vector<std::string>{"7"});
}

TEST_P(LogPanelDb, LogFilesOnFeetAndMetreWells)
{
    // A LAS file in feet: 3500 ft is 1066.8 m, 152.4 mm below the top of
    // 3000 ft; the NULL of -9999 is missing: the line stops before it.
    const std::string las = file("c1.las", "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n NULL. -9999 :\n"
                                           "~CURVE\n DEPT.F : DEPTH\n GR.GAPI : Gamma Ray\n~A DEPT GR\n"
                                           "3500.0 75\n3505.0 100\n3510.0 -9999\n3515.0 120\n3520.0 150");
    auto f = panel(3, 3000.0f, 4000.0f, 'F');
    f->setLogFile(las);
    f->scanLasHeader();
    EXPECT_EQ(f->getInputUnits(), 'F');
    EXPECT_EQ(f->getTitleRow(), 9);
    EXPECT_EQ(f->getDataStartRow(), 10);
    LogTrace t = trace(grTrace);
    t.setColumnName("");
    f->setTrace(0, t);
    f->setTracePlotted(0, 1);
    f->readLogFile();
    ASSERT_EQ(f->depthCount(), 5);
    EXPECT_FLOAT_EQ(f->loadedDepths()[4], 3520.0f * 0.3048f);
    EXPECT_EQ(f->trace(0).values(), (std::vector<float>{75.0f, 100.0f, missingTraceValue, 120.0f, 150.0f}));
    expectPoints(greenPoints(*f), {{175, 2239}, {200, 2254}, {220, 2285}, {250, 2300}});
    RecordingDisplay d;
    f->draw(&d, nullptr);
    for (const Fig& line : d.figuresOf(Fig::Line)) {
        if (line.pen.color() == green) {
            EXPECT_FALSE(line.points[0].y <= 2254 && line.points[1].y >= 2285) << "a line across the NULL";
        }
    }

    // The shift moves the loaded depths; twice the same shift moves them once.
    f->setDepthShift(10.0f);
    f->setDepthShift(10.0f);
    EXPECT_FLOAT_EQ(f->loadedDepths()[0], 3500.0f * 0.3048f + 10.0f);

    // A comma-separated file with an empty cell, without a final line break.
    const std::string csv = file("a1.csv", "DEPTH,GR,DT\n2100.5,,0.29\n2101.0,0.7,");
    auto m = panel(1, 2000.0f, 2200.0f);
    LogTrace second = trace(dtTrace);
    second.setColumnName("");
    second.setColumn(2);
    m->setLogFile(csv);
    m->setTrace(0, t);
    m->setTrace(1, second);
    m->readLogFile();
    EXPECT_EQ(m->loadedDepths(), (std::vector<float>{2100.5f, 2101.0f}));
    EXPECT_EQ(m->trace(0).values(), (std::vector<float>{missingTraceValue, 0.7f}));
    EXPECT_EQ(m->trace(1).values(), (std::vector<float>{0.29f, missingTraceValue}));
}

// A curve that keeps one value for 1,800 m (GR 120 API from 1000 m to
// 2800 m, a line every 0.5 m) is drawn at that value all along, as the same
// file with a 1 % ripple is, in a saw-tooth without gap spanning: the
// filter leaves out the run's middle lines, which is no gap. A hole in the
// file's sampling inside such a run (no line from 1800 m to 1900 m) still
// drops the trace to the edge across it.
TEST_P(LogPanelDb, AFlatRunIsDrawnAtItsValueAndAHoleInItAtTheEdge)
{
    // Numbers with a point, whatever the test run's locale.
    auto number = [](double v) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    auto text = [&](bool ripple, bool hole) {
        std::string out = "DEPTH GR\n";
        for (int k = 0; k <= 3640; ++k) {
            const double depth = 990.0 + 0.5 * k;
            if (hole && depth > 1800.0 && depth < 1900.0)
                continue;
            const bool run = depth >= 1000.0 && depth <= 2800.0;
            const double value = !run ? 60.0 : ripple ? (k % 2 ? 121.2 : 118.8) : 120.0;
            out += number(depth) + " " + number(value) + "\n";
        }
        return out;
    };
    // Page y of a depth (logical units): 715 at 900 m, ten a metre.
    auto pageY = [](double depth) { return static_cast<int>(std::lround(715 + (depth - 900.0) * 10.0)); };
    // Every x at which the trace's line, or its fill's outline but for the
    // base edge that closes it, crosses the page's y.
    auto crossings = [](const RecordingDisplay& d, int y) {
        std::vector<int> xs;
        auto cross = [&](zPoint a, zPoint b) {
            if (a.y != b.y && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y))
                xs.push_back(static_cast<int>(std::lround(a.x + double(b.x - a.x) * (y - a.y) / (b.y - a.y))));
        };
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == green)
                cross(f.points[0], f.points[1]);
        for (const Fig& f : d.figuresOf(Fig::Polygon))
            for (std::size_t k = 0; k + 1 < f.points.size(); ++k)
                cross(f.points[k], f.points[k + 1]);
        return xs;
    };
    struct Row {
        const char* what;
        bool ripple, hole;
    } rows[] = {{"flat", false, false}, {"rippled", true, false}, {"flat with a hole", false, true},
                {"rippled with a hole", true, true}};
    for (const auto& [row, style] : {std::pair{rows[0], TRACE_SAWTOOTH_LINE}, {rows[1], TRACE_SAWTOOTH_LINE},
                                     {rows[2], TRACE_SAWTOOTH_LINE}, {rows[3], TRACE_SAWTOOTH_LINE},
                                     {rows[0], TRACE_SAWTOOTH_LEFT}, {rows[2], TRACE_SAWTOOTH_LEFT}}) {
        SCOPED_TRACE(std::string(row.what) + (style == TRACE_SAWTOOTH_LEFT ? ", filled" : ""));
        auto p = panel(1, 900.0f, 2900.0f);
        p->gapSpanning = 0;
        LogTrace t = trace(grTrace);
        t.setColumnName("");
        t.traceStyle = style;
        p->setTrace(0, t);
        p->setTracePlotted(0, 1);
        p->setLogFile(file(std::string(row.what) + ".txt", text(row.ripple, row.hole)));
        p->readLogFile();
        ASSERT_GT(p->depthCount(), 0);
        RecordingDisplay d;
        p->draw(&d, nullptr);
        // GR 120 lies at x 10 + 15 x 120 / 150 = 22 mm; the ripple 0.2 mm either side.
        for (double depth : {1000.2, 1010.2, 1500.2, 1790.2, 1910.2, 2500.2, 2790.2, 2799.8}) {
            const std::vector<int> xs = crossings(d, pageY(depth));
            ASSERT_FALSE(xs.empty()) << depth;
            for (int x : xs)
                EXPECT_NEAR(x, 220, 2) << "at " << depth << " m";
        }
        // Across the hole the trace stands at the left edge, 15 mm in from
        // each of its ends.
        if (row.hole)
            for (double depth : {1816.0, 1850.0, 1884.0})
                EXPECT_EQ(crossings(d, pageY(depth)), std::vector<int>{100}) << depth;
    }
}

// A LAS file whose data lines are written with commas and whose unit stands
// in brackets with blanks is drawn on a feet well as its blank-separated
// form is; a file whose lines hold other values than its curves (wrapped
// under WRAP NO) is refused with the line named and draws nothing.
TEST_P(LogPanelDb, ACommaLasFileIsDrawnAndAWrappedOneRefusedByItsLine)
{
    const std::string commas = file("c1 commas.las", "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n NULL. -999.25 :\n"
                                                     "~CURVE\n DEPT.[ FT ] : DEPTH\n GR.GAPI : Gamma Ray\n~A\n"
                                                     "3500.0,75\n3505.0,100\n3510.0,-999.25\n3515.0,120\n3520.0,150\n");
    auto f = panel(3, 3000.0f, 4000.0f, 'F');
    f->setInputUnits('M');
    f->setLogFile(commas);
    f->scanLasHeader();
    EXPECT_EQ(f->getInputUnits(), 'F');
    LogTrace t = trace(grTrace);
    t.setColumnName("");
    f->setTrace(0, t);
    f->setTracePlotted(0, 1);
    f->readLogFile();
    EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
    ASSERT_EQ(f->depthCount(), 5);
    EXPECT_FLOAT_EQ(f->loadedDepths()[4], 3520.0f * 0.3048f);
    EXPECT_EQ(f->trace(0).values(), (std::vector<float>{75.0f, 100.0f, missingTraceValue, 120.0f, 150.0f}));
    expectPoints(greenPoints(*f), {{175, 2239}, {200, 2254}, {220, 2285}, {250, 2300}});

    const std::string wrapped = file("c1 wrapped.las", "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n NULL. -999.25 :\n"
                                                       "~CURVE\n DEPT.[ FT ] :\n GR.GAPI :\n DT.US/F :\n~A\n"
                                                       "3500.0\n 75 140\n3505.0\n 100 120\n");
    f->setLogFile(wrapped);
    f->scanLasHeader();
    f->readLogFile();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lasValueCountMessage(11, 1, 3) + ": " + wrapped});
    EXPECT_EQ(f->depthCount(), 0);
    EXPECT_EQ(f->isTracePlotted(0), 0);
    EXPECT_TRUE(greenPoints(*f).empty());
}

TEST_P(LogPanelDb, AFailedTraceRowFailsTheSave)
{
    PanelList chart;
    auto p = panel(1, 1000.0f, 2600.0f);
    p->setTrace(0, trace(grTrace));
    p->setTracePlotted(0, 1);
    append(chart, p.release());
    chart.setProjectAndName("P", "Logs");
    commitTransaction();
    db->exec("DROP TABLE VXLOGTRC");
    db->exec("CREATE TABLE VXLOGTRC (CHART_ID INTEGER, panel_no INTEGER, trace_no INTEGER, attributes "
             "VARCHAR(255), CHECK (trace_no < 0))");
    expectFailedSave([&] { return chart.save("ADM"); }, -3, "INSERT INTO VXLOGTRC");
}

TEST_P(LogPanelDb, AFileFromAnyFolderIsReadAgainWhenTheChartIsOpened)
{
    file("w1.las", "~V\n~C\n DEPT.M :\n GR.GAPI :\n~A\n1000 5\n");
    // Chosen by browsing outside the log folder.
    const fs::path elsewhere = folder_.string() + "-elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "w2 0.7.las", std::ios::binary) << "~V\n~C\n DEPT.M :\n GR.GAPI :\n~A\n1000 5\n";
    const std::string outside = (elsewhere / "w2 0.7.las").string();
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {"w1.las", (folder_ / "w1.las").string()},
        {"C:\\logs\\w1.las", (folder_ / "w1.las").string()},
        {outside, outside},
    };
    auto reopened = [&](const std::string& stored) {
        PanelReadContext context;
        context.useStored = 1;
        context.top = 900.0f;
        context.base = 1100.0f;
        context.scale = 1000.0f;
        // Trace 3 is plotted but has no row: it is not.
        const std::vector<storage::StoredTrace> rows = {{0, "GR|API|0|150|0|0|0|128|0|0|0.10|0|1||"}};
        context.traces = &rows;
        const PanelFields fields("18|70|0|0|15|100|900|1100|1000|M|0|Logs|" + stored +
                                 "|1|M|0|50.00|0.00|-1|1|0|1|0|1|2|0.00|0|1|0");
        return LogPanel::read(fields, context);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        messages->clear();
        std::unique_ptr<PanelBase> made = reopened(c.stored);
        auto& p = static_cast<LogPanel&>(*made);
        EXPECT_EQ(p.getLogFile(), c.read);
        EXPECT_EQ(p.depthCount(), 1);
        EXPECT_EQ(p.isTracePlotted(2), 0);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];

        // Stored again and opened again: the same file, read again.
        std::string text;
        p.writeAttributes(text);
        std::unique_ptr<PanelBase> again = reopened(PanelFields(text).get(logField::file));
        EXPECT_EQ(static_cast<LogPanel&>(*again).getLogFile(), c.read);
        EXPECT_EQ(static_cast<LogPanel&>(*again).depthCount(), 1);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
    }
    fs::remove_all(elsewhere);
}

TEST_P(LogPanelDb, TemplatesKeepTheirTracesAndFindTheWellsFile)
{
    file("A1.las", "~V\n WRAP. NO :\n~C\n DEPT.F :\n GR.GAPI :\n~A\n3500 75\n3600 0.7\n");
    PanelList chart;
    auto p = panel(2, 1000.0f, 2600.0f);
    LogTrace t = trace(grTrace);
    t.setColumnName("");
    p->setTrace(0, t);
    p->setTracePlotted(0, 1);
    p->setLogFile(file("other.txt", "D GR\n1 2\n"));
    append(chart, p.release());
    commitTransaction();
    ASSERT_EQ(chart.saveTemplate(-2, "ADM", 0, "Logs"), 1);
    const int id = chart.templateId();
    EXPECT_EQ(stored(1, "SELECT attributes FROM VXLOGTPL WHERE TEMP_ID = " + std::to_string(id)),
              std::vector<std::string>{t.writeAttributes()});

    // Opened for well 1 (code A1): its own file in the log folder, in feet.
    CH_WELL = 1;
    PanelList opened;
    ASSERT_EQ(opened.loadTemplate(id, -1, nullptr), 1) << ::testing::PrintToString(messages->texts());
    ASSERT_EQ(opened.panels().size(), 1u);
    auto* q = dynamic_cast<LogPanel*>(opened.panels()[0]);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getWell(), 1);
    EXPECT_EQ(q->getLogFile(), (folder_ / "A1.las").string());
    EXPECT_EQ(q->getInputUnits(), 'F');
    EXPECT_EQ(q->loadedDepths(), (std::vector<float>{3500.0f * 0.3048f, 3600.0f * 0.3048f}));
    EXPECT_EQ(q->trace(0).values(), (std::vector<float>{75.0f, 0.7f}));
}

// A LAS file as logging companies write them: a byte-order mark, the depth
// unit (feet) after a long parameter section, a curve line without a
// mnemonic, and nulls. Drawn filled from the left: GR, chosen by its name,
// stands at the file's value at three depths, and nothing is drawn across
// its nulls (3540-3560 ft).
TEST_P(LogPanelDb, ALasFileIsDrawnAsItHoldsIt)
{
    std::string text = "\xEF\xBB\xBF~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD\n"
                       " WRAP. NO : ONE LINE PER DEPTH STEP\n~WELL INFORMATION\n STRT.F 3500.0 :\n STOP.F 3600.0 :\n"
                       " NULL. -999.25 : NULL VALUE\n~PARAMETER INFORMATION\n";
    for (int i = 0; i < 400; ++i)
        text += " RUN" + std::to_string(i) + ".M " + std::to_string(i) + " : run parameter\n";
    text += "~CURVE INFORMATION\n DEPT.F : Depth\n .OHMM : Shallow resistivity\n GR.GAPI : Gamma ray\n~A\n";
    auto gr = [](int k) { return 20.7 + k; };
    // Numbers as the file writes them, whatever the locale.
    auto number = [](double value) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value,
                                                 std::chars_format::fixed, 2).ptr);
    };
    for (int k = 0; k <= 100; ++k)
        text += number(3500.0 + k) + " " + number(2.0 + 0.01 * k) + " " +
                number(k >= 40 && k <= 60 ? -999.25 : gr(k)) + "\n";
    const std::string path = file("c1.las", text);

    // A metre panel: the file's unit makes the depths feet.
    auto p = panel(1, 1060.0f, 1100.0f);
    p->setLogFile(path);
    p->scanLasHeader();
    EXPECT_EQ(p->getInputUnits(), 'F');
    std::vector<std::string> columns;
    std::string error;
    ASSERT_TRUE(logFileColumns(path, p->getTitleRow(), true, columns, error)) << error;
    ASSERT_EQ(columns, (std::vector<std::string>{".OHMM", "GR"}));
    LogTrace t = trace(grTrace);
    t.setColumnName("");
    t.setColumn(2);
    t.setStyle(TRACE_SAWTOOTH_LEFT, green, 0.1f, 0, 0);
    p->setTrace(0, t);
    p->setTracePlotted(0, 1);
    p->readLogFile();
    EXPECT_TRUE(messages->texts().empty()) << messages->texts()[0];
    // The run of nulls keeps its first and last line.
    ASSERT_EQ(p->depthCount(), 82);

    auto image = pictureDisplay(300, 1150);
    p->draw(image.get(), nullptr);
    keepPicture(*image, "log-panel-las-" + TestDatabase::kindName(GetParam()));
    // Depth d ft stands at 71.5 mm + (d × 0.3048 - 1060) mm; a value v of
    // 0-150 reaches v pixels into the 150-pixel data area from x 100.
    auto row = [](int k) { return static_cast<int>(std::lround(715.0 + ((3500.0 + k) * 0.3048 - 1060.0) * 10.0)); };
    for (int k : {10, 30, 90}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(pixelsOf(*image, green, 100, row(k), 250, row(k) + 1), gr(k), 2.0);
    }
    EXPECT_EQ(pixelsOf(*image, green, 100, row(40) + 2, 250, row(60) - 1), 0);
    EXPECT_GT(pixelsOf(*image, green, 100, row(61), 250, row(62)), 70);
}

// A LAS file indexed in tenths of an inch stands at its depths in metres on
// metre and feet panels, whatever units the panel was set to; one indexed in
// a unit that is no depth is refused with the unit named.
TEST_P(LogPanelDb, ALasFileInTenthsOfAnInchIsDrawnInMetres)
{
    auto las = [](const std::string& unit, int rows) {
        std::string text = "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n NULL. -999.25 :\n~CURVE\n DEPT." + unit +
                           " : Depth\n GR.GAPI : Gamma ray\n~A\n";
        for (int k = 0; k < rows; ++k)
            text += std::to_string(420000 + 200 * k) + ".00 " + std::to_string(20 + k) + ".7\n";
        return text;
    };
    const std::string path = file("tenths.las", las(".1IN", 101));
    struct Case {
        const char* what;
        int well;
        float top, base;
        char units, panelUnits;
    } cases[] = {{"metres", 1, 1060.0f, 1120.0f, 'M', 'M'},
                 {"metres, panel set to feet", 1, 1060.0f, 1120.0f, 'M', 'F'},
                 {"feet", 3, 3477.7f, 3674.5f, 'F', 'F'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = panel(c.well, c.top, c.base, c.units);
        p->setInputUnits(c.panelUnits);
        p->setLogFile(path);
        p->scanLasHeader();
        LogTrace t = trace(grTrace);
        t.setColumnName("");
        t.setStyle(TRACE_SAWTOOTH_LEFT, green, 0.1f, 0, 0);
        p->setTrace(0, t);
        p->setTracePlotted(0, 1);
        p->readLogFile();
        EXPECT_TRUE(messages->texts().empty());
        ASSERT_EQ(p->depthCount(), 101);
        EXPECT_FLOAT_EQ(p->loadedDepths()[100], 440000 * 0.00254f);

        auto image = pictureDisplay(300, int((p->height + 5.0f) * 10.0f));
        p->draw(image.get(), nullptr);
        keepPicture(*image, std::string("log-panel-tenths-") + (c.well == 1 ? "metres" : "feet") + "-" +
                                TestDatabase::kindName(GetParam()));
        // A value v of 0-150 reaches v pixels into the data area from x 100,
        // at 71.5 mm below the top plus the metres below the panel's top.
        const double topMetres = c.units == 'F' ? c.top * 0.3048 : c.top;
        for (int k : {0, 29, 70}) {
            const int row = static_cast<int>(std::lround(715.0 + ((420000 + 200 * k) * 0.00254 - topMetres) * 10.0));
            EXPECT_NEAR(pixelsOf(*image, green, 100, row, 250, row + 1), 20.7 + k, 2.0) << k;
        }
    }

    const std::string refused = file("furlongs.las", las("FUR", 3));
    auto p = panel(1, 1060.0f, 1120.0f);
    p->setLogFile(refused);
    p->scanLasHeader();
    p->setTrace(0, trace(grTrace));
    p->setTracePlotted(0, 1);
    messages->clear();
    p->readLogFile();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Log file is indexed in FUR (line 7), a unit charts cannot convert to depth: "
                                       "charts read depths in M, FT or F, IN, .1IN, CM or MM: " + refused});
    EXPECT_EQ(p->depthCount(), 0);
}

// The same log written in metres and in feet is drawn at its true depths in
// a metre chart and in a feet chart alike, every value within 0.01 m, also
// by a panel whose input units were stored against the file's (as a chart
// saved before its file's unit was read).
TEST_P(LogPanelDb, ALogInMetresOrFeetIsDrawnAtItsTrueDepthsInEitherChart)
{
    constexpr int rows = 21;
    auto trueDepth = [](int k) { return 1000.0 + 0.5 * k + (k % 3) * 0.29; };
    auto las = [&](bool feet) {
        std::string text = std::string("~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n STRT.") + (feet ? "FT" : "M") +
                           " 0 :\n NULL. -999.25 :\n~CURVE\n DEPT." + (feet ? "FT" : "M") +
                           " : Depth\n GR.GAPI : Gamma ray\n~A\n";
        // Numbers as the file writes them, whatever the locale.
        for (int k = 0; k < rows; ++k) {
            char depth[32];
            const double d = feet ? trueDepth(k) / 0.3048 : trueDepth(k);
            text += std::string(depth, std::to_chars(depth, depth + sizeof depth, d, std::chars_format::fixed, 4).ptr) +
                    " " + std::to_string(20 + k) + ".7\n";
        }
        return text;
    };
    const std::string metres = file("a1 metres.las", las(false));
    const std::string feet = file("a1 feet.las", las(true));
    struct Chart {
        const char* what;
        int well;
        char units;
    } charts[] = {{"metre chart", 1, 'M'}, {"feet chart", 3, 'F'}};
    for (const Chart& chart : charts)
        for (const std::string& path : {metres, feet})
            for (const bool scanned : {true, false}) {
                SCOPED_TRACE(std::string(chart.what) + ", " + path + (scanned ? "" : ", units stored against it"));
                // 1:100, the top at 995 m: a metre is 100 logical units.
                const double topMetres = 995.0;
                const float top = chart.units == 'F' ? float(topMetres / 0.3048) : float(topMetres);
                const float base = chart.units == 'F' ? float(1015.0 / 0.3048) : 1015.0f;
                LogPanel p(top, base, chart.units, 100.0f, chart.well, 0.0f);
                p.x = 10.0f;
                p.setLogFile(path);
                if (scanned)
                    p.scanLasHeader();
                else
                    p.setInputUnits(path == metres ? 'F' : 'M');
                LogTrace t = trace(grTrace);
                t.setColumnName("");
                p.setTrace(0, t);
                p.setTracePlotted(0, 1);
                messages->clear();
                p.readLogFile();
                EXPECT_TRUE(messages->texts().empty());
                ASSERT_EQ(p.depthCount(), rows);
                for (int k = 0; k < rows; ++k)
                    EXPECT_NEAR(p.loadedDepths()[k], trueDepth(k), 0.01) << k;
                if (scanned) {
                    auto image = pictureDisplay(300, int((p.height + 5.0f) * 10.0f));
                    p.draw(image.get(), nullptr);
                    keepPicture(*image, std::string("log-panel-true-depths-") + (chart.units == 'F' ? "feet" : "metre") +
                                            "-chart-" + (path == metres ? "metres" : "feet") + "-file-" +
                                            TestDatabase::kindName(GetParam()));
                }
                const std::vector<zPoint> points = greenPoints(p);
                ASSERT_EQ(points.size(), std::size_t(rows));
                for (int k = 0; k < rows; ++k) {
                    EXPECT_NEAR(points[k].y, 715.0 + (trueDepth(k) - topMetres) * 100.0, 1.0) << k;
                    EXPECT_NEAR(points[k].x, 100 + 20 + k, 1) << k;
                }
            }
}

// A log file that opens but cannot be read is said, and the chart goes on
// without its data.
TEST_P(LogPanelDb, AnUnreadableLogFileIsSaid)
{
    const std::string mem = "/proc/self/mem";
    if (!fs::is_regular_file(mem))
        GTEST_SKIP() << mem << " is not a regular file here";
    auto p = panel(1, 1000.0f, 1100.0f);
    p->setLogFile(mem);
    p->setTrace(0, trace(grTrace));
    p->setTracePlotted(0, 1);
    messages->clear();
    p->readLogFile();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{unreadableLogMessage(mem)});
    EXPECT_EQ(p->depthCount(), 0);
    EXPECT_EQ(p->isTracePlotted(0), 0);
}

VX_DB_SUITE(LogPanelDb);
