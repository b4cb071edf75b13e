// The wireline log dialogs on a fresh database of either kind: the Configure
// Trace dialog's columns and LOGDEF defaults, its limits check and what it
// writes into a trace; the set-up dialog's source, file layout, grid choice
// and when it reads the data again; the file viewer and the defaults picker;
// and the forms run offscreen through their templates.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/StoredPanels.h"
#include "db/Database.h"
#include "db/Preferences.h"
#include "db/Login.h"
#include "dialogs/DConfigureTrace.h"
#include "dialogs/DLogFileViewers.h"
#include "dialogs/DWLogPanel.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/OneFile.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

class LogDialogsDb : public SchemaTest {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        CH_WELL = 1;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2600.0f;
        CH_SCALE = 1000.0f;
        CH_UNITS = 'M';
        CH_SCALET = 0;
        folder_ = temp_.path();
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        clearPanelKinds();
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }

    // Well 1 has no curves in the log tables, well 2 has GR and DT.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('B1', 'Bravo 1', 'W', 'M', 1)",
        "INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (1, 2, 'GR'), (2, 2, 'DT')",
        "INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (1, 2100.5, 0.7), (1, 2101.0, 75), "
        "(2, 2100.5, 140)",
        "INSERT INTO LOGDEF (abr, title, units, minval, maxval, aslog, linecolour) VALUES "
        "('GR', 'Gamma Ray', 'GAPI', 0, 150, 'N', 255), ('RT', 'Resistivity', 'OHMM', 0.2, 2000, 'Y', 8421376), "
        "('DT', 'Sonic', 'US/F', 140, 40, 'N', 16711680)",
    };

    // What a user does in Configure Trace: the curve chosen by the name it
    // is offered, a pen colour (a swatch), and limits where given.
    struct TraceChoice {
        std::string curve;
        int swatch;
        const char* minimum = nullptr;
        const char* maximum = nullptr;
    };
    // A run of the set-up dialog as a user makes it: a source radio button
    // clicked (0: none), files chosen in turn with the file's "...",
    // traces 1, 2, ... configured in turn, OK.
    struct SetUpRun {
        int source = 0;
        std::vector<std::string> files;
        std::vector<TraceChoice> traces;
    };
    // What the user saw on the way.
    struct SetUpSeen {
        bool fileSourceShown = false;      // after the files were chosen
        std::string titleRow, dataStartRow; // the row fields, likewise
        std::vector<std::vector<std::string>> offered; // by each Configure Trace
    };
    // The set-up dialog as `setUp` works it; each Configure Trace it opens
    // is answered with the next of `traces`.
    static void driveWith(const std::vector<TraceChoice>& traces, SetUpSeen& seen,
                          std::function<void(zFormDialog&)> setUp)
    {
        setDialogDriver([&traces, &seen, setUp](zFormDialog& d) {
            if (d.resourceId() == IDD_CONFIGURE_TRACE) {
                const std::size_t k = seen.offered.size();
                seen.offered.push_back(listRows(d, IDC_TRACE_COLUMN));
                if (k >= traces.size()) {
                    ADD_FAILURE() << "Configure Trace opened once more than the run asks";
                    d.pressCancel();
                    return;
                }
                const TraceChoice& c = traces[k];
                const auto& rows = seen.offered.back();
                const auto at = std::find(rows.begin(), rows.end(), c.curve);
                if (at == rows.end()) {
                    ADD_FAILURE() << c.curve << " is not offered";
                    d.pressCancel();
                    return;
                }
                static_cast<zComboBox*>(d.control(IDC_TRACE_COLUMN))->selection(static_cast<int>(at - rows.begin()));
                static_cast<zComboBox*>(d.control(IDC_TRACE_SWATCHES))->selection(c.swatch);
                if (c.minimum)
                    d.control(IDC_TRACE_MINIMUM)->setText(c.minimum);
                if (c.maximum)
                    d.control(IDC_TRACE_MAXIMUM)->setText(c.maximum);
                d.pressOk();
                return;
            }
            setUp(d);
        });
    }
    static void drive(const SetUpRun& run, SetUpSeen& seen)
    {
        driveWith(run.traces, seen, [&run, &seen](zFormDialog& d) {
            if (run.source)
                static_cast<zRadioButton*>(d.control(run.source))->click();
            for (const std::string& path : run.files) {
                OneFile chosen(path);
                static_cast<zPushButton*>(d.control(IDC_LOG_BROWSE))->press();
            }
            seen.fileSourceShown = static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_FILE))->isChecked();
            seen.titleRow = d.control(IDC_LOG_TITLE_ROW)->text();
            seen.dataStartRow = d.control(IDC_LOG_DATA_ROW)->text();
            for (std::size_t k = 0; k < run.traces.size(); ++k)
                static_cast<zPushButton*>(d.control(logTraceSetupIds[k]))->press();
            d.pressOk();
        });
    }
    // The boxes shown while `step` ran.
    std::vector<std::string> shownBy(const std::function<void()>& step) const
    {
        const std::size_t before = shownTexts().size();
        step();
        const std::vector<std::string> shown = shownTexts();
        return std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
    }
    // Insert > Wireline Logs run as `run` says: the new panel, or none.
    static std::unique_ptr<LogPanel> insertRun(const SetUpRun& run, SetUpSeen& seen)
    {
        drive(run, seen);
        PanelDialogResult result;
        std::unique_ptr<PanelBase> made(findPanelKind(PANEL_WIRELINE_LOG)->insert(nullptr, result));
        setDialogDriver(nullptr);
        return std::unique_ptr<LogPanel>(static_cast<LogPanel*>(made.release()));
    }
    // The panel's properties run as `run` says; whether OK ended it.
    static bool editRun(LogPanel& panel, const SetUpRun& run, SetUpSeen& seen)
    {
        drive(run, seen);
        return edited(panel);
    }
    static bool editWith(LogPanel& panel, const std::vector<TraceChoice>& traces,
                         std::function<void(zFormDialog&)> setUp)
    {
        SetUpSeen seen;
        driveWith(traces, seen, std::move(setUp));
        return edited(panel);
    }
    static bool edited(LogPanel& panel)
    {
        const PanelDialogResult result = findPanelKind(PANEL_WIRELINE_LOG)->edit(nullptr, panel);
        setDialogDriver(nullptr);
        return result.accepted != 0;
    }
    // The panel stored with a new chart, and that chart opened again; what
    // the panel drew in the chart before the save, where asked.
    static LogPanel* savedAndReopened(std::unique_ptr<LogPanel> panel, PanelList& opened,
                                      std::string* drawnBefore = nullptr)
    {
        int id = 0;
        {
            PanelList chart;
            panel->panelNumber = 0;
            LogPanel* inChart = panel.get();
            chart.insertPanel(panel.release());
            if (drawnBefore)
                *drawnBefore = drawing(*inChart);
            static int saved = 0;
            EXPECT_EQ(chart.saveChart(-2, 1, "ADM", "Logs", "Reopened " + std::to_string(++saved)), 0);
            id = chart.chartId();
        }
        EXPECT_EQ(opened.loadChart(id, nullptr), 1);
        const std::vector<PanelBase*> panels = opened.panels();
        return panels.size() == 1 ? dynamic_cast<LogPanel*>(panels[0]) : nullptr;
    }
    // Trace k as the panel draws it: at each depth, the end of its line (in
    // its pen colour, below the header) stands at the value given, read on
    // the trace's own scale, within a tenth of a millimetre.
    using Drawn = std::vector<std::pair<float, float>>; // depth in metres, value
    static std::string drawing(LogPanel& p)
    {
        RecordingDisplay d;
        p.draw(&d, nullptr);
        return d.script();
    }
    static void expectDrawn(LogPanel& p, int k, const Drawn& expected)
    {
        SCOPED_TRACE("trace " + std::to_string(k + 1));
        RecordingDisplay d;
        p.draw(&d, nullptr);
        const LogTrace& t = p.trace(k);
        const float y0 = (p.y + p.headerHeight + 1.5f) * 10.0f;
        std::vector<zPoint> ends;
        for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
            if (f.pen.color() == t.colour)
                for (const zPoint& point : f.points)
                    if (point.y > y0 + 1.0f)
                        ends.push_back(point);
        for (const auto& [depth, value] : expected) {
            // Beyond the scale a value stands at the edge, where others may too.
            ASSERT_TRUE(value >= std::min(t.leftValue, t.rightValue) && value <= std::max(t.leftValue, t.rightValue))
                << value << " lies beyond the scale " << t.leftValue << " to " << t.rightValue;
            const float top = p.units == 'F' ? p.topDepth * 0.3048f : p.topDepth;
            const float y = y0 + (depth - top) * 1000.0f / p.scale * 10.0f;
            const float x = (p.x + (value - t.leftValue) * p.width / (t.rightValue - t.leftValue)) * 10.0f;
            int found = 0;
            for (const zPoint& point : ends)
                if (std::fabs(static_cast<float>(point.y) - y) <= 1.0f) {
                    ++found;
                    EXPECT_NEAR(point.x, x, 1.0f) << value << " at " << depth << " m";
                }
            EXPECT_GT(found, 0) << "nothing drawn at " << depth << " m";
        }
    }

    // Harrow 1 (metres) and Kestrel 2 (feet), each with GR, RHOB, a porosity
    // curve (NPHI, ΦN) and two curves of CALI in the log tables, at
    // 2450.3-2451.3 m; each with a log file of other values under the same
    // curves: Harrow 1's a LAS file whose "~A" is line 16, Kestrel 2's a
    // text file in feet with its titles on line 3. Both files hold GR twice.
    void wellsWithCurvesAndFiles()
    {
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (4, 'H1'), (5, 'K2')");
        run("INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('H1', 'Harrow 1', 'W', 'M', 1), "
            "('K2', 'Kestrel 2', 'W', 'F', 1)");
        run("INSERT INTO LOGDEF (abr, title, units, minval, maxval, aslog, linecolour) VALUES "
            "('RHOB', 'Bulk Density', 'G/C3', 1.95, 2.95, 'N', 0), "
            "('NPHI', 'Neutron Porosity', 'V/V', 0.45, -0.15, 'N', 16711680), "
            "('CALI', 'Caliper', 'IN', 6, 16, 'N', 65280)");
        for (const auto& [well, porosity] : {std::pair{4, "NPHI"}, std::pair{5, "ΦN"}}) {
            const std::string w = std::to_string(well);
            run("INSERT INTO LOG_CURVE (curve_id, well_id, abr) VALUES (" + w + "1, " + w + ", 'GR'), (" + w +
                "2, " + w + ", 'RHOB'), (" + w + "3, " + w + ", '" + porosity + "'), (" + w + "4, " + w +
                ", 'CALI'), (" + w + "5, " + w + ", 'CALI')");
            const char* const values[5][3] = {{"64.29", "0.7", "101.7"},
                                              {"2.61", "2.0371", "2.29"},
                                              {"0.29", "0.07", "0.1866"},
                                              {"8.5", "8.5", "8.5"},
                                              {"12.25", "12.25", "12.25"}};
            const char* const depths[3] = {"2450.3", "2450.8", "2451.3"};
            for (int c = 0; c < 5; ++c)
                for (int k = 0; k < 3; ++k)
                    run("INSERT INTO LOG_TRACE (curve_id, depth, trace_value) VALUES (" + w +
                        std::to_string(c + 1) + ", " + depths[k] + ", " + values[c][k] + ")");
        }
        harrowLas_ = file("harrow 1.las",
                          "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n STRT.M 2450.3 :\n"
                          " STOP.M 2451.3 :\n NULL. -999.25 :\n~CURVE INFORMATION\n DEPT.M : Depth\n"
                          " GR.GAPI : Gamma ray, run 1\n GR.GAPI : Gamma ray, run 2\n RHOB.G/C3 : Bulk density\n"
                          " NPHI.V/V : Neutron porosity\n DT.US/F : Sonic\n CALI.IN : Caliper\n"
                          "~A  DEPTH  GR  GR  RHOB  NPHI  DT  CALI\n"
                          "2450.3 75.29 120.5 2.45 0.21 88.8 9.6666\n"
                          "2450.8 80.7 33.3 2.7 0.33 101.7 10.5\n"
                          "2451.3 9.6666 140.25 2.38 0.05 55.7 11.25\n");
        kestrelText_ = file("kestrel 2 logs.csv", "Kestrel 2 wireline logs\nDepths in feet below the rotary table\n"
                                                  "Depth,GR,GR,Rhob,ΦN,DT,CALI\n"
                                                  "8038.9,75.29,120.5,2.45,0.21,88.8,9.6666\n"
                                                  "8040.6,80.7,33.3,2.7,0.33,101.7,10.5\n"
                                                  "8042.3,9.6666,140.25,2.38,0.05,55.7,11.25\n");
    }
    // A new panel's chart: the well, its unit and range, at 1:200.
    static void chartOf(int well, char unit, float top, float base)
    {
        CH_WELL = well;
        CH_UNITS = unit;
        CH_TDEPTH = top;
        CH_BDEPTH = base;
        CH_SCALE = 200.0f;
    }
    // The database curves as the panel draws them.
    const Drawn databaseDensity = {{2450.3f, 2.61f}, {2450.8f, 2.0371f}, {2451.3f, 2.29f}};
    const Drawn databasePorosity = {{2450.3f, 0.29f}, {2450.8f, 0.07f}, {2451.3f, 0.1866f}};
    const Drawn databaseGammaRay = {{2450.3f, 64.29f}, {2450.8f, 0.7f}, {2451.3f, 101.7f}};
    // The user's rows, stored as the program stores them.
    void userRows(int titleRow, int dataRow)
    {
        CH_WLOGTR = titleRow;
        CH_WLOGDR = dataRow;
        storeNewPanelSettings({{"CH_WLOGTR", static_cast<float>(titleRow)}, {"CH_WLOGDR", static_cast<float>(dataRow)}});
    }
    static std::pair<float, float> storedUserRows()
    {
        float title = 0.0f, data = 0.0f;
        EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_WLOGTR", title), 1);
        EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_WLOGDR", data), 1);
        return {title, data};
    }
    // The stored trace rows of a chart: trace number, the database curve
    // named, the column.
    std::vector<std::tuple<int, std::string, int>> storedTraces(int chartId)
    {
        std::vector<std::tuple<int, std::string, int>> traces;
        const std::vector<std::string> stored = SchemaTest::rows(
            "SELECT trace_no, attributes FROM VXLOGTRC WHERE CHART_ID = " + std::to_string(chartId) +
                " ORDER BY trace_no",
            2);
        for (const std::string& row : stored) {
            // The trace number, '|', then the attributes.
            const std::size_t bar = row.find('|');
            LogTrace t;
            EXPECT_TRUE(t.readAttributes(row.substr(bar + 1))) << row;
            traces.emplace_back(std::stoi(row.substr(0, bar)), t.columnName(), t.column());
        }
        return traces;
    }
    static const std::string& databaseRefusalEnd()
    {
        static const std::string end = ", which the database does not hold as one curve: choose its curve from the "
                                       "database with the trace's \"...\" button, or leave it unplotted.";
        return end;
    }

    std::string harrowLas_, kestrelText_;
    KeptChartSettings kept;
    TempFolder temp_;
    fs::path folder_;
};

} // namespace

TEST_P(LogDialogsDb, ConfigureTraceTakesLogDefaultsAndChecksLimits)
{
    struct Case {
        const char* column;
        const char* title;
        float minimum, maximum;
        int scale;
        const char* swatch;
        zColor colour;
    } cases[] = {
        {"GR", "Gamma Ray", 0.0f, 150.0f, IDC_TRACE_LINEAR, "Red", zColor(255, 0, 0)},
        {"RT", "Resistivity", 0.2f, 2000.0f, IDC_TRACE_LOGARITHMIC, "", zColor(0, 128, 128)},
        {"NPHI", "Undefined column", 0.0f, 100.0f, IDC_TRACE_LINEAR, "Black", zColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TraceValues v;
        v.loadCurveList(LogTrace("Old", "X", 1.0f, 2.0f, 0), {"DT", "GR", "NPHI", "RT"});
        v.applyLogDefault(c.column);
        EXPECT_EQ(v.title, c.title);
        EXPECT_FLOAT_EQ(v.minimum, c.minimum);
        EXPECT_FLOAT_EQ(v.maximum, c.maximum);
        EXPECT_EQ(v.scale, c.scale);
        EXPECT_EQ(v.swatchText, c.swatch);
        EXPECT_EQ(v.colour, c.colour);
    }

    struct Limits {
        float minimum, maximum;
        const char* refusal;
    } limits[] = {
        {0.2f, 2000.0f, ""},
        {0.0f, 2000.0f, "Limits for logarithmic scaling must both be positive."},
        {5.0f, 5.0f, "Minimum value must be less than the maximum value for logarithmic scaling."},
    };
    for (const Limits& l : limits) {
        TraceValues v;
        v.scale = IDC_TRACE_LOGARITHMIC;
        v.minimum = l.minimum;
        v.maximum = l.maximum;
        const auto refusal = v.check();
        EXPECT_EQ(refusal ? refusal->message : "", l.refusal);
        v.scale = IDC_TRACE_LINEAR;
        EXPECT_FALSE(v.check());
    }

    // A database curve chosen: its name; a file column: its number.
    TraceValues db;
    db.loadCurveList(LogTrace(), {"DT", "GR"});
    db.columnChanged(1);
    LogTrace fromDb;
    db.saveToTrace(fromDb);
    EXPECT_EQ(fromDb.columnName(), "GR");
    EXPECT_EQ(fromDb.column(), 1);
    EXPECT_EQ(fromDb.loaded, 1);
    EXPECT_EQ(fromDb.writeAttributes(), "Gamma Ray|GAPI|0.000000|150.000000|0|0|255|0|0|0|0.10|0|1|GR|");

    const std::string csv = file("a1.csv", "Depth,GR,NPHI\n1000,5,0.29\n");
    LogTrace second;
    second.setColumn(2);
    TraceValues f;
    f.loadFileColumns(second, csv, 1, false);
    EXPECT_EQ(f.columns, (std::vector<std::string>{"GR", "NPHI"}));
    EXPECT_EQ(f.columnText, "NPHI");
    f.saveToTrace(second);
    EXPECT_EQ(second.column(), 2);
    EXPECT_EQ(second.loaded, 0);

    // A wrapped LAS file lists nothing and says why.
    const std::string wrapped = file("w.las", "~V\n WRAP. YES :\n~C\n DEPT.M :\n GR.GAPI :\n~A\n");
    TraceValues w;
    w.loadFileColumns(LogTrace(), wrapped, 1, true);
    EXPECT_TRUE(w.columns.empty());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{wrappedLasMessage});
}

TEST_P(LogDialogsDb, SetUpChoosesTheSourceLayoutAndGrid)
{
    LogPanelValues v;
    v.defaults();
    EXPECT_EQ(v.wellId, 1);
    EXPECT_EQ(v.source, IDC_LOG_FROM_FILE); // well 1 has no curves
    v.wellId = 2;
    v.loadDatabaseCurves();
    EXPECT_EQ(v.source, IDC_LOG_FROM_DATABASE);
    EXPECT_EQ(v.curves, (std::vector<std::string>{"DT", "GR"}));

    // A LAS file whose "~A" is line 40 fills the rows; a text file chosen
    // after it takes back the rows the user had, and keeps them when
    // another text file follows.
    v.titleRow = 3;
    v.dataStartRow = 4;
    std::string las = "~VERSION\n";
    for (int i = 2; i < 40; ++i)
        las += "# header\n";
    las += "~A\n1000 5\n";
    v.takeChosenFile(file("w.las", las));
    EXPECT_EQ(v.titleRow, 40);
    EXPECT_EQ(v.dataStartRow, 41);
    v.takeChosenFile(file("w.txt", "Depth GR\n1000 5\n"));
    EXPECT_EQ(v.titleRow, 3);
    EXPECT_EQ(v.dataStartRow, 4);
    v.takeChosenFile(file("w2.txt", "Depth GR\n1000 5\n"));
    EXPECT_EQ(v.titleRow, 3);
    // A depth unit of feet after 400 header lines is found; the rows of a
    // "~A" that far down are left as they were.
    std::string late = "~VERSION\n~PARAMETER\n";
    for (int i = 0; i < 400; ++i)
        late += " RUN" + std::to_string(i) + ".M " + std::to_string(i) + " :\n";
    late += "~CURVE\n DEPT.FT :\n GR.GAPI :\n~A\n3500 5\n";
    v.units = IDC_LOG_METRES;
    v.takeChosenFile(file("late.las", late));
    EXPECT_EQ(v.units, IDC_LOG_FEET);
    EXPECT_EQ(v.titleRow, 3);

    v.grid = IDC_LOG_NO_GRID;
    v.traceConfigured(0);
    EXPECT_EQ(v.grid, IDC_LOG_NO_GRID);
    v.traceConfigured(1);
    EXPECT_EQ(v.grid, IDC_LOG_TRACE2_GRID);

    v.source = IDC_LOG_FROM_FILE;
    v.logFile.clear();
    ASSERT_TRUE(v.check());
    EXPECT_EQ(v.check()->message, "Cannot access the specified log file.\r\nMake sure the file exists and is not\r\n"
                                  "in use by another application.");
}

// A chosen LAS file whose depth curve names no unit is read in the unit of
// its STRT and STOP, drawn in a feet well at its depths; where they name
// none either, the dialog says which units the depths are read in.
TEST_P(LogDialogsDb, ADepthCurveWithoutAUnitTakesTheWellSectionsOrIsSaid)
{
    run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (3, 'K1')");
    run("INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('K1', 'Kelpie 1', 'W', 'F', 1)");
    auto las = [](const std::string& well) {
        return "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n" + well +
               "~CURVE INFORMATION\n DEPT. : Depth\n GR.GAPI : Gamma ray\n~A\n6720.5 0.7\n6721.7 9.6666\n";
    };
    const std::string feet = file("k1.las", las(" STRT.FT 6720.5 :\n STOP.FT 6721.7 :\n"));
    const std::string none = file("k1-none.las", las(" STRT. 6720.5 :\n STOP. 6721.7 :\n"));
    CH_UNITS = 'F';
    LogPanelValues v;
    v.defaults();
    v.wellId = 3;
    v.units = IDC_LOG_METRES;
    const std::size_t shownBefore = shownTexts().size();
    v.takeChosenFile(feet);
    EXPECT_EQ(v.units, IDC_LOG_FEET);
    EXPECT_EQ(shownTexts().size(), shownBefore);

    LogPanel panel(6700.0f, 6800.0f, 'F', 1000.0f, 3, 0.0f);
    LogTrace gr("GR", "GAPI", 0.0f, 150.0f, 0);
    gr.setColumn(1);
    v.traces[0] = gr;
    v.plotted[0] = 1;
    v.saveToPanel(panel);
    ASSERT_EQ(panel.depthCount(), 2);
    EXPECT_NEAR(panel.loadedDepths()[0], 6720.5 * 0.3048, 1e-3);
    EXPECT_NEAR(panel.loadedDepths()[1], 6721.7 * 0.3048, 1e-3);

    v.units = IDC_LOG_METRES;
    v.takeChosenFile(none);
    EXPECT_EQ(v.units, IDC_LOG_METRES);
    ASSERT_EQ(shownTexts().size(), shownBefore + 1);
    EXPECT_EQ(shownTexts().back(), lasAssumedUnitMessage('M'));
    EXPECT_EQ(lasAssumedUnitMessage('M'), "The LAS file names no unit for its depths (its depth curve, STRT and STOP "
                                          "name none): its depths are read in metres, as the panel's \"Input "
                                          "units\" say");
}

// Choosing a file tells in one box what the user is to know of it: the
// header lines passed over, the unit taken where the file names two, the
// curves left out; the Configure Trace dialog offers only the curves kept.
// A file with nothing to tell shows no box.
TEST_P(LogDialogsDb, AChosenFileSaysWhatItsReadLeavesOutOrTakes)
{
    std::string curves;
    for (int k = 1; k <= 150; ++k)
        curves += " C" + std::to_string(k) + ".V : curve\n";
    const std::string path = file("k1 wide.las", "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n STRT.M 1000 :\n"
                                                 "~CURVE\n DEPT.FT : Depth\n Processed by J. Smith 2021\n" +
                                                     curves + "~A\n3280.8399 0.7\n");
    LogPanelValues v;
    v.defaults();
    v.units = IDC_LOG_METRES;
    const std::size_t shownBefore = shownTexts().size();
    v.takeChosenFile(path);
    EXPECT_EQ(v.units, IDC_LOG_FEET);
    const std::vector<std::string> notes = logFileNotes(path, v.titleRow, 'F');
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NE(notes[0].find("Line 8 "), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find("read in feet (FT), the unit of its depth curve"), std::string::npos) << notes[1];
    EXPECT_NE(notes[2].find("leave out the other 49: C102, C103, "), std::string::npos) << notes[2];
    // Its one data line holds the depth and the first curve's value.
    EXPECT_EQ(notes[3], "The LAS file's data line 160 holds 2 values where its curve section (~C) names 151 curves, "
                        "and no data line holds a value for every curve: charts read the values under the first "
                        "curves, leaving C2, C3, C4, C5, C6, ..., C150 without values");
    ASSERT_EQ(shownTexts().size(), shownBefore + 1);
    EXPECT_EQ(shownTexts().back(),
              notes[0] + "\r\n\r\n" + notes[1] + "\r\n\r\n" + notes[2] + "\r\n\r\n" + notes[3]);

    TraceValues columns;
    columns.loadFileColumns(LogTrace(), v.logFile, v.titleRow, true);
    ASSERT_EQ(columns.columns.size(), 101u);
    EXPECT_EQ(columns.columns.back(), "C101");

    v.takeChosenFile(file("k1.las", "~VERSION\n VERS. 2.0 :\n~WELL\n STRT.M 1000 :\n~CURVE\n DEPT.M : Depth\n"
                                    " GR.GAPI : Gamma ray\n~A\n1000 0.7\n"));
    EXPECT_EQ(v.units, IDC_LOG_METRES);
    EXPECT_EQ(shownTexts().size(), shownBefore + 1);
}

// Files of the forms users' files take, each beside its fixed form, as a
// user takes them in: the file chosen in the set-up dialog (its header
// scanned, the notes on it shown), its curves listed in Configure Trace and
// each trace's curve chosen there by the name it is offered, OK, and the
// panel's read. Each row pins the curves offered, the values read at their
// depths and every message shown, which names its line; no value is read
// under another curve or at another depth, and every box fits a 1366 x 768
// screen.
TEST_P(LogDialogsDb, AFileIsReadAsItHoldsItOrWhatItHoldsOtherwiseIsSaidByItsLine)
{
    constexpr float M = missingTraceValue;
    // Lines 1-8; the curve lines start at line 9.
    const std::string head = "~VERSION INFORMATION\n VERS. 2.0 : CWLS\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
                             "~WELL INFORMATION\n STRT.M 2500.1 :\n STOP.M 2501.1 :\n NULL. -999.25 :\n"
                             "~CURVE INFORMATION\n";
    // Lines 9-12, "~A" line 13, the data from line 14.
    const std::string curves = " DEPT.M : Depth\n GR.GAPI : Gamma ray\n RHOB.G/C3 : Bulk density\n"
                               " NPHI.V/V : Neutron porosity\n";
    const std::string withRemark = " DEPT.M : Depth\n GR.GAPI : Gamma ray\n Remark.   see report\n"
                                   " RHOB.G/C3 : Bulk density\n NPHI.V/V : Neutron porosity\n";
    auto las = [&](const std::string& curveLines, const std::string& data) {
        return head + curveLines + "~A  DEPTH  GR  RHOB  NPHI\n" + data;
    };
    const std::string full = "2500.1 75.29 2.29 0.29\n2500.6 80.7 2.7 0.31\n2501.1 9.6666 2.45 0.7\n";
    const std::string threeColumns = "2500.1 75.29 2.29\n2500.6 80.7 2.7\n2501.1 9.6666 2.45\n";
    using Read = std::vector<std::pair<float, std::vector<float>>>;
    const Read fullRead = {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}},
                           {2501.1f, {9.6666f, 2.45f, 0.7f}}};
    const std::vector<std::string> gammaDensityNeutron = {"GR", "RHOB", "NPHI"};
    const LasHeader::CurveLine remark{2, 11, "Remark.   see report"};

    // LAS 3.0: the log's own sections among data sets of other kinds.
    const std::string v3 = "~VERSION INFORMATION\n VERS. 3.0 : CWLS LOG ASCII STANDARD -VERSION 3.0\n"
                           " WRAP. NO : ONE LINE PER DEPTH STEP\n DLM. COMMA : DELIMITING CHARACTER\n"
                           "~WELL INFORMATION\n STRT.M 2500.1 :\n STOP.M 2501.1 :\n NULL. -999.25 :\n";
    const std::string core = "~Core_Definition\n CORET.M : Core Top Depth {F}\n COREB.M : Core Bottom Depth {F}\n"
                             " CDES. : Core Description {S}\n~Core_Data | Core_Definition\n"
                             " 2545.50,2550.60,Long cylindrical hunk of rock\n 2551.20,2554.90,Debris only\n";
    const std::string tops = "~Tops_Definition\n TOPT.M : Top Depth {F}\n TOPN. : Top Name {S}\n"
                             "~Tops_Data | Tops_Definition\n 2400.00,Viking\n 2490.70,Colony\n";
    const std::string logDefinition = "~Log_Parameter\n RUNS. 1 : Runs\n~Log_Definition\n DEPT.M : Depth {F}\n"
                                      " GR.GAPI : Gamma ray {F}\n RHOB.G/C3 : Bulk density {F}\n"
                                      " NPHI.V/V : Neutron porosity {F}\n";
    const std::string logData = "~Log_Data | Log_Definition\n2500.1,75.29,2.29,0.29\n2500.6,80.7,2.7,0.31\n"
                                "2501.1,9.6666,2.45,0.7\n";
    const std::string inclinometry = "~Inclinometry_Definition\n MD.M : Measured Depth {F}\n"
                                     " TVD.M : True Vertical Depth {F}\n~Inclinometry_Data | Inclinometry_Definition\n"
                                     "0.00,0.00\n100.00,100.00\n";

    // 700 curves besides the depth and 300 lines of words in the well section.
    std::string wide = "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n STRT.M 2500.1 :\n";
    for (int k = 0; k < 300; ++k)
        wide += " Processed by J. Smith " + std::to_string(2000 + k) + "\n";
    wide += "~CURVE INFORMATION\n DEPT.M : Depth\n";
    std::string wideRow = "2500.1";
    for (int k = 1; k <= 700; ++k) {
        wide += " C" + std::to_string(k) + ".V : curve " + std::to_string(k) + "\n";
        wideRow += " " + std::to_string(k) + ".29";
    }
    wide += "~A\n" + wideRow + "\n";

    // Data lines longer than 4,096 characters: 101 curves in columns 45 wide.
    std::string broad = "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n STRT.M 2500.1 :\n"
                        "~CURVE INFORMATION\n DEPT.M : Depth\n";
    std::string broadRow = "2500.1";
    for (int k = 1; k <= 101; ++k) {
        broad += " C" + std::to_string(k) + ".V : curve " + std::to_string(k) + "\n";
        const std::string value = std::to_string(k) + ".29";
        broadRow += std::string(45 - value.size(), ' ') + value;
    }
    broad += "~A\n" + broadRow + "\n";
    // A data line of 1,000,001 values under four curves.
    std::string million = "2500.1";
    for (int k = 1; k <= 1000000; ++k)
        million += " 0.7";
    // Empty cells written as tabs.
    const std::string tabbed = "2500.1\t75.29\t2.29\t0.29\n2500.6\t80.7\t2.7\t0.31\n2501.1\t9.6666\t\t";
    const Read tabbedRead = {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}},
                             {2501.1f, {9.6666f, M, M}}};
    const std::string zeros(300, '\0');
    const std::string tabTitles = "DEPTH\tGR\tRHOB\tNPHI\n";
    const std::string tabsInDoubt = " sets its values apart by blanks in one place and by two tabs side by side in "
                                    "another: charts cannot tell whether the two tabs hold an empty cell, and read "
                                    "them as one separator, as the blanks";
    const std::string zeroBytes = " holds zero bytes, which an interrupted copy or a crash leaves in a file";

    struct Row {
        const char* what;
        std::string text;
        std::vector<std::string> offered;
        std::vector<std::string> traces; // chosen by the names offered
        Read read;                       // each depth with a value for each trace
        std::vector<std::string> notes;  // shown on choosing the file
        std::string refusal;             // shown by the panel's read, followed by ": " and the path
        const char* name = "chosen.las";
    } rows[] = {
        {"a remark among the curve lines, one value fewer on every line", las(withRemark, full), gammaDensityNeutron,
         gammaDensityNeutron,
         // The remark is line 11; the data start at line 15.
         fullRead, {lasRemarkMessage(remark)}, ""},
        {"the remark written as a comment",
         las(" DEPT.M : Depth\n GR.GAPI : Gamma ray\n# Remark: see report\n RHOB.G/C3 : Bulk density\n"
             " NPHI.V/V : Neutron porosity\n",
             full),
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"empty last columns left out on every line", las(curves, threeColumns), gammaDensityNeutron,
         gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, M}}, {2500.6f, {80.7f, 2.7f, M}}, {2501.1f, {9.6666f, 2.45f, M}}},
         {lasShortLinesMessage(14, 3, {"DEPT", "GR", "RHOB", "NPHI"}, 3)}, ""},
        {"every column written", las(curves, full), gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"a remark before values the lines leave no telling of",
         las(withRemark + " PEF.B/E : Photoelectric factor\n", full), {"GR", "Remark", "RHOB", "NPHI", "PEF"},
         {"GR"}, {}, {}, lasDoubtfulCurveMessage(16, 4, 6, remark)},
        {"the last line cut inside a value", las(curves, full + "2501.6 55.6 2"), gammaDensityNeutron,
         gammaDensityNeutron, fullRead, {cutLastLineMessage(true, 17, 3, 4)}, ""},
        {"the last line cut inside its depth", las(curves, full + "25"), gammaDensityNeutron, {"RHOB"},
         {{2500.1f, {2.29f}}, {2500.6f, {2.7f}}, {2501.1f, {2.45f}}}, {cutLastLineMessage(true, 17, 1, 4)}, ""},
        {"the last line whole without its line end", las(curves, full + "2501.6 55.6 2.61 0.33"),
         gammaDensityNeutron, {"RHOB"},
         {{2500.1f, {2.29f}}, {2500.6f, {2.7f}}, {2501.1f, {2.45f}}, {2501.6f, {2.61f}}}, {}, ""},
        {"every line short the same way, the last without its line end",
         las(curves, threeColumns.substr(0, threeColumns.size() - 1)), gammaDensityNeutron, {"RHOB", "NPHI"},
         {{2500.1f, {2.29f, M}}, {2500.6f, {2.7f, M}}, {2501.1f, {2.45f, M}}},
         {lasShortLinesMessage(14, 3, {"DEPT", "GR", "RHOB", "NPHI"}, 3)}, ""},
        {"a word where a number belongs",
         las(curves, "2500.1 75.29 2.29 0.29\n2500.6 80.7 bad 0.31\n2501.1 9.6666 2.45 BAD\n"), gammaDensityNeutron,
         gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, M, 0.31f}}, {2501.1f, {9.6666f, 2.45f, M}}},
         {lasWordMessage(15, "bad", "RHOB")}, ""},
        {"the markers writers put where a value is missing",
         las(curves, "2500.1 NaN 2.29 -1.#IND\n2500.6 80.7 (null) --\n2501.1 INF ERR #N/A\n2501.6 - 2.61 -\n"),
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {M, 2.29f, M}}, {2500.6f, {80.7f, M, M}}, {2501.1f, {M, M, M}}, {2501.6f, {M, 2.61f, M}}},
         {}, ""},
        {"LAS 3.0 curves declared text and date",
         v3 + "~Log_Definition\n DEPT.M : Depth {F}\n GR.GAPI : Gamma ray {F}\n LITH. : Lithology {S}\n"
              " LOGD. : Logged {DD/MM/YYYY}\n RHOB.G/C3 : Bulk density {F}\n~Log_Data | Log_Definition\n"
              "2500.1,75.29,SAND STONE,13/12/1986,2.29\n2500.6,80.7,SHALE,14/12/1986,2.7\n",
         {"GR", "LITH", "LOGD", "RHOB"}, {"GR", "LITH", "RHOB"}, {{2500.1f, {75.29f, M, 2.29f}}, {2500.6f, {80.7f, M, 2.7f}}},
         {}, ""},
        {"LAS 3.0 core and tops sections before the log's", v3 + core + tops + logDefinition + logData + inclinometry,
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"LAS 3.0 with the log's sections first", v3 + logDefinition + logData + core + tops + inclinometry,
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"two curves of one mnemonic",
         las(" DEPT.M : Depth\n GR.GAPI : Gamma ray, run 1\n GR.GAPI : Gamma ray, run 2\n RHOB.G/C3 : Bulk density\n",
             full),
         {"GR:1", "GR:2", "RHOB"}, {"GR:2", "GR:1"},
         {{2500.1f, {2.29f, 75.29f}}, {2500.6f, {2.7f, 80.7f}}, {2501.1f, {2.45f, 9.6666f}}}, {}, ""},
        {"the two runs named apart by the file",
         las(" DEPT.M : Depth\n GR.GAPI : Gamma ray, run 1\n GR2.GAPI : Gamma ray, run 2\n RHOB.G/C3 : Bulk density\n",
             full),
         {"GR", "GR2", "RHOB"}, {"GR2", "GR"},
         {{2500.1f, {2.29f, 75.29f}}, {2500.6f, {2.7f, 80.7f}}, {2501.1f, {2.45f, 9.6666f}}}, {}, ""},
        {"a delimited file's last line cut inside a value",
         "DEPTH GR RHOB NPHI\n2500.1 75.29 2.29 0.29\n2500.6 80.7 2.7 0.31\n2501.1 9.6666 2.45 0.7\n2501.6 55.6 2",
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {cutLastLineMessage(false, 5, 3, 4)}, "", "chosen.txt"},
        {"a delimited file's empty last cell without its line end",
         "DEPTH,GR,RHOB,NPHI\n2500.1,75.29,2.29,0.29\n2500.6,80.7,,0.31\n2501.1,9.6666,2.45,", gammaDensityNeutron,
         gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, M, 0.31f}}, {2501.1f, {9.6666f, 2.45f, M}}}, {}, "",
         "chosen.csv"},
        {"a curve line with its unit and without its colon, the last curve left out on every line",
         las(" DEPT.M : Depth\n GR.GAPI   gamma ray\n RHOB.G/C3 : Bulk density\n NPHI.V/V : Neutron porosity\n",
             threeColumns),
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, M}}, {2500.6f, {80.7f, 2.7f, M}}, {2501.1f, {9.6666f, 2.45f, M}}},
         {lasShortLinesMessage(14, 3, {"DEPT", "GR", "RHOB", "NPHI"}, 3)}, ""},
        {"a LAS file's last line of empty cells written as tabs, with its line end", las(curves, tabbed + "\n"),
         gammaDensityNeutron, gammaDensityNeutron, tabbedRead, {}, ""},
        {"a LAS file's last line of empty cells written as tabs, without its line end", las(curves, tabbed),
         gammaDensityNeutron, gammaDensityNeutron, tabbedRead, {}, ""},
        {"a tab-separated file's last line of empty cells, with its line end",
         "DEPTH\tGR\tRHOB\tNPHI\n" + tabbed + "\n", gammaDensityNeutron, gammaDensityNeutron, tabbedRead, {}, "",
         "chosen.txt"},
        {"a tab-separated file's last line of empty cells, without its line end", "DEPTH\tGR\tRHOB\tNPHI\n" + tabbed,
         gammaDensityNeutron, gammaDensityNeutron, tabbedRead, {}, "", "chosen.txt"},
        {"a tab-separated file's empty cell mid-line",
         tabTitles + "2500.1\t75.29\t\t0.29\n2500.6\t80.7\t2.7\t0.31\n2501.1\t9.6666\t2.45\t0.7\n",
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, M, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}}, {}, "",
         "chosen.txt"},
        {"a tab-separated file's empty first and last cells, and two side by side",
         tabTitles + "2500.1\t\t2.29\t0.29\n2500.6\t80.7\t2.7\t\n2501.1\t\t\t0.7\n", gammaDensityNeutron,
         gammaDensityNeutron, {{2500.1f, {M, 2.29f, 0.29f}}, {2500.6f, {80.7f, 2.7f, M}}, {2501.1f, {M, M, 0.7f}}},
         {}, "", "chosen.txt"},
        {"a tab-separated file whose cells are padded with blanks",
         tabTitles + "2500.1 \t 75.29 \t \t 0.29\n2500.6\t80.7 \t2.7\t 0.31\n2501.1\t9.6666\t2.45\t0.7\n",
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, M, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}}, {}, "",
         "chosen.txt"},
        {"a LAS file aligned with blanks",
         las(curves, "   2500.1     75.29      2.29      0.29\n   2500.6     80.70      2.70      0.31\n"
                     "   2501.1      9.6666    2.45      0.70\n"),
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"a LAS file whose cells are separated by tabs, one of them empty",
         las(curves, "2500.1\t75.29\t\t0.29\n2500.6\t80.7\t2.7\t0.31\n2501.1\t9.6666\t2.45\t0.7\n"),
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, M, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}}, {}, ""},
        {"a LAS file aligned with two tabs between its columns",
         las(curves, "2500.1\t\t75.29\t\t2.29\t\t0.29\n2500.6\t\t80.7\t\t2.7\t\t0.31\n"
                     "2501.1\t\t9.6666\t\t2.45\t\t0.7\n"),
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"a delimited file aligned with blanks, a line of it with two tabs among them",
         "DEPTH GR RHOB NPHI\n2500.1 75.29 2.29 0.29\n2500.6 80.7\t\t0.31\n2501.1 9.6666 2.45 0.7\n",
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, 0.31f, M}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}},
         {"Log file line 3" + tabsInDoubt}, "", "chosen.txt"},
        {"a LAS file aligned with blanks, a line of it with two tabs among them",
         las(curves, "2500.1 75.29 2.29 0.29\n2500.6 80.7\t\t0.31\n2501.1 9.6666 2.45 0.7\n"), gammaDensityNeutron,
         gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, 0.31f, M}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}},
         {"The LAS file's data line 15" + tabsInDoubt}, ""},
        {"a delimited file aligned with blanks, a line of it split by tabs around an empty cell",
         "DEPTH GR RHOB NPHI\n2500.1 75.29 2.29 0.29\n2500.6\t80.7\t\t0.31\n2501.1 9.6666 2.45 0.7\n",
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, 2.29f, 0.29f}}, {2500.6f, {80.7f, M, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}},
         {"Log file line 3 sets its values apart by tabs, two of them side by side holding an empty cell, where line 2 "
          "sets its values apart by blanks: charts read each tab as a separator and the empty cell as a gap in its "
          "curve; check that the line's values stand under their curves"},
         "", "chosen.txt"},
        {"a tab-separated file whose lines end in a carriage return alone",
         "DEPTH\tGR\tRHOB\tNPHI\r2500.1\t75.29\t\t0.29\r2500.6\t80.7\t2.7\t0.31\r2501.1\t9.6666\t2.45\t0.7\r",
         gammaDensityNeutron, gammaDensityNeutron,
         {{2500.1f, {75.29f, M, 0.29f}}, {2500.6f, {80.7f, 2.7f, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}}, {}, "",
         "chosen.txt"},
        {"a file whose lines end in a carriage return alone, values on its title row",
         "2500.1 75.29 2.29 0.29\r2500.6 80.7 2.7 0.31\r2501.1 9.6666 2.45 0.7\r", {"75.29", "2.29", "0.29"},
         {"75.29", "2.29", "0.29"}, {{2500.6f, {80.7f, 2.7f, 0.31f}}, {2501.1f, {9.6666f, 2.45f, 0.7f}}},
         {"Line 1 of the log file, its column title row, holds values, not titles (the first is 2500.1): its curves "
          "would be named after them, and no data line before line 2 would be read. Check \"Column title row :\" and "
          "\"Data start row :\"."},
         "", "chosen.txt"},
        {"LAS 3.0 curves under ~Curve_Definition",
         v3 + "~Curve_Definition\n DEPT.M : Depth {F}\n GR.GAPI : Gamma ray {F}\n RHOB.G/C3 : Bulk density {F}\n"
              " NPHI.V/V : Neutron porosity {F}\n~ASCII | Curve_Definition\n2500.1,75.29,2.29,0.29\n"
              "2500.6,80.7,2.7,0.31\n2501.1,9.6666,2.45,0.7\n",
         gammaDensityNeutron, gammaDensityNeutron, fullRead, {}, ""},
        {"a delimited file's repeated titles", "DEPTH,GR,GR,RHOB\n2500.1,75.29,0.7,2.29\n2500.6,80.7,0.29,2.7\n",
         {"GR:1", "GR:2", "RHOB"}, {"GR:2", "GR:1", "RHOB"},
         {{2500.1f, {0.7f, 75.29f, 2.29f}}, {2500.6f, {0.29f, 80.7f, 2.7f}}}, {}, "", "chosen.csv"},
        {"a delimited file's repeated titles beside one written as a repeated one's place",
         "DEPTH,GR,GR:1,GR,RHOB\n2500.1,75.29,0.7,9.6666,2.29\n2500.6,80.7,0.29,0.5,2.7\n",
         {"GR:2", "GR:1", "GR:3", "RHOB"}, {"GR:1", "GR:3", "GR:2"},
         {{2500.1f, {0.7f, 9.6666f, 75.29f}}, {2500.6f, {0.29f, 0.5f, 80.7f}}}, {}, "", "chosen.csv"},
        {"a LAS file whose tail is zero bytes", las(curves, full + "2501.6 55." + zeros), gammaDensityNeutron,
         gammaDensityNeutron, fullRead,
         {"The LAS file's data line 17" + zeroBytes + ": charts leave the line out, and read nothing after the depth "
                                                      "2501.1"},
         ""},
        {"a LAS file with lines of zero bytes among its data",
         las(curves, "2500.1 75.29 2.29 0.29\n" + zeros + "\n" + zeros + "\n2500.6 80.7 2.7 0.31\n"
                     "2501.1 9.6666 2.45 0.7\n"),
         gammaDensityNeutron, gammaDensityNeutron, fullRead,
         {"The LAS file's data line 15" + zeroBytes + ", and so does 1 line after it: charts leave those 2 lines out, "
                                                      "and read nothing between the depths 2500.1 and 2500.6"},
         ""},
        {"a LAS file whose zero bytes run from the middle of one record into the next, and stand in more places",
         las(curves, "2500.1 75.29 2.29 0.29\n" + zeros + "\n2501.1 9.6666 2.45 0.7\n2501.6 55.6" + zeros +
                         "1 0.33\n" + zeros + "\n2503.1 80.7 2.7 0.31\n" + zeros + "\n2503.6 55.6 2.61 0.33\n" +
                         zeros + "\n2504.1 75.29 2.29 0.29\n"),
         gammaDensityNeutron, {"GR", "NPHI"},
         {{2500.1f, {75.29f, 0.29f}}, {2501.1f, {9.6666f, 0.7f}}, {2503.1f, {80.7f, 0.31f}},
          {2503.6f, {55.6f, 0.33f}}, {2504.1f, {75.29f, 0.29f}}},
         {"The LAS file's data line 15" + zeroBytes + ", and so do 4 lines after it: charts leave those 5 lines out, "
                                                      "and read nothing between the depths 2500.1 and 2501.1, nor "
                                                      "between the depths 2501.1 and 2503.1, nor between the depths "
                                                      "2503.1 and 2503.6, nor in 1 more place"},
         ""},
        {"a delimited file whose tail is zero bytes",
         "DEPTH GR RHOB NPHI\n2500.1 75.29 2.29 0.29\n2500.6 80.7 2.7 0.31\n2501.1 9.6666 2.45 0.7\n" + zeros,
         gammaDensityNeutron, gammaDensityNeutron, fullRead,
         {"Log file line 5" + zeroBytes + ": charts leave the line out, and read nothing after the depth 2501.1"}, "",
         "chosen.txt"},
        {"data lines longer than 4,096 characters", broad, {}, {"C101", "C1"}, {{2500.1f, {101.29f, 1.29f}}}, {}, ""},
        {"a data line of 1,000,001 values under four curves", las(curves, full + million + "\n"), gammaDensityNeutron,
         {"GR"}, {}, {}, lasValueCountMessage(17, 1000001, 4)},
        {"markers as C runtimes print them where a value is missing",
         las(curves, "2500.1 -1.#IND00 2.29 1.#INF00\n2500.6 80.7 1.#QNAN0 -nan(ind)\n2501.1 1.#INF -1.#IND "
                     "nan(snan)\n"),
         gammaDensityNeutron, gammaDensityNeutron, {{2500.1f, {M, 2.29f, M}}, {2500.6f, {80.7f, M, M}},
                                                    {2501.1f, {M, M, M}}},
         {}, ""},
        {"700 curves and 300 lines of words in the header", wide, {}, {"C101"}, {{2500.1f, {101.29f}}},
         {"Line 6 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"Processed by J. Smith 2000\")",
          "Line 7 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"Processed by J. Smith 2001\")",
          "Line 8 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"Processed by J. Smith 2002\")",
          "297 more lines of the LAS file's header are passed over as well, the last of them line 305 (\"Processed "
          "by J. Smith 2299\")",
          "The log file names 700 curves besides its depth: charts keep the first 101, and leave out the other 599: "
          "C102, C103, C104, C105, C106, ..., C700"},
         ""},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A row that fails stops there; the others still run.
        [&] {
            if (row.offered.empty())
                for (int k = 1; k <= 101; ++k)
                    row.offered.push_back("C" + std::to_string(k));
            const std::string path = file(row.name, row.text);
            const std::size_t shownBefore = shownTexts().size();
            LogPanelValues v;
            v.defaults();
            v.takeChosenFile(path);
            std::vector<std::string> shown = shownTexts();
            const std::size_t shownOnChoosing = shown.size();
            shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownBefore));
            std::string notes;
            for (const std::string& note : row.notes)
                notes += (notes.empty() ? "" : "\r\n\r\n") + note;
            EXPECT_EQ(shown, notes.empty() ? std::vector<std::string>{} : std::vector<std::string>{notes});
            for (const std::string& text : shown) {
                const zShownBoxSize box = zMessageBoxSize(text);
                // Laid out on a screen no wider than that one, the box is no
                // lower than it would be there; with its title bar and beside
                // a task bar.
                EXPECT_LE(box.screen.width, 1366);
                EXPECT_LE(box.box.width, 1366);
                EXPECT_LE(box.box.height + 30 + 40, 768);
            }

            // As the set-up dialog opens Configure Trace.
            const bool las = v.lasLayoutFound || isLasName(v.logFile);
            TraceValues listed;
            listed.loadFileColumns(LogTrace(), v.logFile, v.titleRow, las);
            EXPECT_EQ(listed.columns, row.offered);
            for (std::size_t k = 0; k < row.traces.size(); ++k) {
                const auto at = std::find(listed.columns.begin(), listed.columns.end(), row.traces[k]);
                ASSERT_NE(at, listed.columns.end()) << row.traces[k];
                listed.columnChanged(static_cast<int>(at - listed.columns.begin()));
                // The defaults of the curve's mnemonic, under whichever name it is offered.
                const auto place = static_cast<std::size_t>(at - listed.columns.begin());
                const bool gammaRay = place < listed.abbreviations.size() && listed.abbreviations[place] == "GR";
                EXPECT_EQ(listed.title, gammaRay ? "Gamma Ray" : "Undefined column");
                listed.saveToTrace(v.traces[k]);
                v.traceConfigured(static_cast<int>(k));
            }
            LogPanel panel(2490.0f, 2510.0f, 'M', 1000.0f, 1, 0.0f);
            v.saveToPanel(panel);
            shown = shownTexts();
            shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownOnChoosing));
            EXPECT_EQ(shown, row.refusal.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{row.refusal + ": " + path});
            ASSERT_EQ(panel.depthCount(), static_cast<int>(row.read.size()));
            for (std::size_t d = 0; d < row.read.size(); ++d) {
                EXPECT_EQ(panel.loadedDepths()[d], row.read[d].first) << d;
                for (std::size_t k = 0; k < row.traces.size(); ++k) {
                    ASSERT_EQ(panel.trace(static_cast<int>(k)).values().size(), row.read.size()) << row.traces[k];
                    EXPECT_EQ(panel.trace(static_cast<int>(k)).values()[d], row.read[d].second[k])
                        << row.traces[k] << " at " << row.read[d].first;
                }
            }

            // Stored with the chart and opened again, each trace draws the
            // same values and names the curve it draws by the same name.
            LogPanel reopened(2490.0f, 2510.0f, 'M', 1000.0f, 1, 0.0f);
            reopened.setLogFile(path);
            for (std::size_t k = 0; k < row.traces.size(); ++k)
                reopened.setTracePlotted(static_cast<int>(k), 1);
            reopened.loadTraceAttributes(panel.traceRows());
            EXPECT_EQ(reopened.loadedDepths(), panel.loadedDepths());
            for (std::size_t k = 0; k < row.traces.size(); ++k) {
                const LogTrace& stored = reopened.trace(static_cast<int>(k));
                EXPECT_EQ(stored.values(), panel.trace(static_cast<int>(k)).values()) << row.traces[k];
                TraceValues again;
                again.loadFileColumns(stored, path, v.titleRow, las);
                EXPECT_EQ(again.columnText, row.traces[k]);
            }
        }();
    }
}

TEST_P(LogDialogsDb, OnlyChangedSourcesAreReadAgain)
{
    const std::string path = file("a1.txt", "Depth GR\n2100.5 0.7\n2101.0 75\n");
    LogPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 0.0f);
    LogTrace gr("GR", "GAPI", 0.0f, 150.0f, 0);
    gr.setColumn(1);
    panel.setTrace(0, gr);
    panel.setTracePlotted(0, 1);
    panel.setLogFile(path);
    panel.readLogFile();
    ASSERT_EQ(panel.depthCount(), 2);

    // The file changes on disk; only the shift changes in the dialog: the
    // loaded depths move, nothing is read.
    file("a1.txt", "Depth GR\n3000 1\n");
    LogPanelValues v;
    v.defaults();
    v.loadFromPanel(panel);
    v.depthShift = 2.5f;
    v.saveToPanel(panel);
    EXPECT_EQ(panel.loadedDepths(), (std::vector<float>{2103.0f, 2103.5f}));
    // A changed filter reads the file again, with the shift.
    v.loadFromPanel(panel);
    v.filterPercent = 0.7f;
    v.saveToPanel(panel);
    EXPECT_EQ(panel.loadedDepths(), (std::vector<float>{3002.5f}));

    // An elevation range typed top 2500, base 1000 is held negated.
    v.top = 2500.0f;
    v.base = 1000.0f;
    v.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -2500.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -1000.0f);
}

TEST_P(LogDialogsDb, ViewerAndPicker)
{
    std::string many;
    for (int i = 1; i <= 500; ++i)
        many += "line " + std::to_string(i) + "\n";
    const auto shown = logFilePreview(file("many.txt", many));
    ASSERT_EQ(shown.size(), 101u);
    EXPECT_EQ(shown.back(), "line 101");
    EXPECT_EQ(logFilePreview(file("three.txt", "a\nb\nc")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(logFilePreview(folder_.string()).empty());
    // A byte-order mark is passed over; lines may end in a carriage return.
    EXPECT_EQ(logFilePreview(file("cr.txt", "\xEF\xBB\xBF"
                                                   "a\rb\rc\r")), (std::vector<std::string>{"a", "b", "c"}));
    // A file that opens but cannot be read says so.
    const std::string mem = "/proc/self/mem";
    if (fs::is_regular_file(mem)) {
        std::string error;
        EXPECT_TRUE(logFilePreview(mem, &error).empty());
        EXPECT_EQ(error, unreadableLogMessage(mem));
    }

    const auto rows = logDefaultRows();
    EXPECT_EQ(rows, (std::vector<std::string>{"DT\tSonic", "GR\tGamma Ray", "RT\tResistivity"}));
    EXPECT_EQ(abbreviationOfRow(rows[1]), "GR");
}

TEST_P(LogDialogsDb, FormsInsertAPanelThroughTheirTemplates)
{
    for (const zTemplateSpec& form : {wirelineLogTemplateSpec(), configureTraceTemplateSpec(),
                                      fileBrowserTemplateSpec(), pickLogDefaultTemplateSpec()})
        EXPECT_EQ(checkTemplate(form), std::vector<std::string>{}) << form.resourceId;
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_WIRELINE_LOG);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    CH_WELL = 2;
    std::vector<std::string> captions;
    std::vector<std::string> columns;
    std::string openedTitle = "not opened";
    setDialogDriver([&](zFormDialog& d) {
        captions.push_back(d.text());
        const char* keep = std::getenv("VX_RENDER_DIR");
        if (d.resourceId() == IDD_CONFIGURE_TRACE) {
            if (keep)
                zSaveWindowImage(&d, std::string(keep) + "/configure-trace-dialog.png");
            columns = listRows(d, IDC_TRACE_COLUMN);
            // Opening applies no defaults: the trace's own (empty) title shows.
            openedTitle = d.control(IDC_PANEL_TITLE)->text();
            static_cast<zComboBox*>(d.control(IDC_TRACE_COLUMN))->selection(1);
            d.control(IDC_TRACE_PEN_WIDTH)->setText("0.3");
            d.pressOk();
            return;
        }
        if (keep)
            zSaveWindowImage(&d, std::string(keep) + "/wireline-log-dialog.png");
        static_cast<zPushButton*>(d.control(IDC_LOG_TRACE1_SETUP))->press();
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Wireline Logs Panel Setup", "Configure Trace"}));
    EXPECT_EQ(columns, (std::vector<std::string>{"DT", "GR"}));
    EXPECT_EQ(openedTitle, "");
    auto& p = static_cast<LogPanel&>(*made);
    EXPECT_EQ(p.isSourceDatabase(), 1);
    EXPECT_EQ(p.isTracePlotted(0), 1);
    EXPECT_EQ(p.trace(0).title, "Gamma Ray");
    EXPECT_FLOAT_EQ(p.trace(0).lineWidth, 0.3f);
    EXPECT_EQ(p.getGridTrace(), 0);
    EXPECT_EQ(p.loadedDepths(), (std::vector<float>{2100.5f, 2101.0f}));
    EXPECT_EQ(p.trace(0).values(), (std::vector<float>{0.7f, 75.0f}));

    // Editing shows the panel's trace; Cancel leaves it as it was.
    std::string shownName;
    setDialogDriver([&](zFormDialog& d) {
        shownName = d.control(IDC_LOG_TRACE1_NAME)->text();
        d.pressCancel();
    });
    const PanelDialogResult edited = kind->edit(nullptr, p);
    EXPECT_EQ(edited.accepted, 0);
    EXPECT_EQ(shownName, "Gamma Ray");
    EXPECT_EQ(p.trace(0).title, "Gamma Ray");
}

// The rows last chosen become the user's stored defaults, read back from the database.
TEST_P(LogDialogsDb, ChangedRowsAreStoredAsTheUsersDefaults)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_WIRELINE_LOG);
    ASSERT_TRUE(kind && kind->insert);
    const int titleRow = CH_WLOGTR, dataRow = CH_WLOGDR;
    CH_WELL = 2;
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_CONFIGURE_TRACE) {
            d.pressCancel();
            return;
        }
        d.control(IDC_LOG_TITLE_ROW)->setText("7");
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    float stored = 0.0f;
    EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_WLOGTR", stored), 1);
    EXPECT_FLOAT_EQ(stored, 7.0f);
    EXPECT_EQ(CH_WLOGTR, 7);
    // The data row was left as it was: nothing is stored for it.
    EXPECT_NE(getUserPrefFloat(currentUser.user_id, "CH_WLOGDR", stored), 1);
    CH_WLOGTR = titleRow;
    CH_WLOGDR = dataRow;
}

// A panel that drew the well's database curves, switched to a log file
// holding two curves of one mnemonic: each trace draws the curve chosen for
// it in Configure Trace, after OK and after a save and a reopen, and its
// stored row names the file's curve by its column, no longer by the
// database curve's name.
TEST_P(LogDialogsDb, APanelSwitchedFromDatabaseCurvesToAFileDrawsEachTracesOwnCurve)
{
    registerPanelKinds();
    registerPanelDialogs();
    CH_WELL = 2;
    SetUpSeen fromDb;
    std::unique_ptr<LogPanel> panel = insertRun({0, {}, {{"GR", 1}, {"DT", 2}, {"GR", 3}}}, fromDb);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->isSourceDatabase(), 1);
    EXPECT_EQ(fromDb.offered, (std::vector<std::vector<std::string>>(3, {"DT", "GR"})));
    expectDrawn(*panel, 0, {{2100.5f, 0.7f}, {2101.0f, 75.0f}});

    const std::string path = file("bravo 1 runs.las",
                                  "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n"
                                  " STRT.M 2450.3 :\n STOP.M 2451.3 :\n NULL. -999.25 :\n~CURVE INFORMATION\n"
                                  " DEPT.M : Depth\n GR.GAPI : Gamma ray, run 1\n GR.GAPI : Gamma ray, run 2\n"
                                  " RHOB.G/C3 : Bulk density\n~A  DEPTH  GR  GR  RHOB\n"
                                  "2450.3 75.29 120.5 2.29\n2450.8 80.7 33.3 2.7\n2451.3 9.6666 140.25 2.45\n");
    SetUpSeen toFile;
    ASSERT_TRUE(editRun(*panel,
                        {IDC_LOG_FROM_FILE, {path}, {{"GR:2", 3, "0", "150"}, {"GR:1", 2, "0", "150"}, {"RHOB", 4, "1.95", "2.95"}}},
                        toFile));
    EXPECT_EQ(toFile.offered, (std::vector<std::vector<std::string>>(3, {"GR:1", "GR:2", "RHOB"})));
    ASSERT_EQ(panel->isSourceDatabase(), 0);
    const Drawn run2 = {{2450.3f, 120.5f}, {2450.8f, 33.3f}, {2451.3f, 140.25f}};
    const Drawn run1 = {{2450.3f, 75.29f}, {2450.8f, 80.7f}, {2451.3f, 9.6666f}};
    const Drawn density = {{2450.3f, 2.29f}, {2450.8f, 2.7f}, {2451.3f, 2.45f}};
    auto expectEachOwnCurve = [&](LogPanel& p) {
        EXPECT_EQ(p.loadedDepths(), (std::vector<float>{2450.3f, 2450.8f, 2451.3f}));
        EXPECT_EQ(p.trace(0).values(), (std::vector<float>{120.5f, 33.3f, 140.25f}));
        EXPECT_EQ(p.trace(1).values(), (std::vector<float>{75.29f, 80.7f, 9.6666f}));
        EXPECT_EQ(p.trace(2).values(), (std::vector<float>{2.29f, 2.7f, 2.45f}));
        expectDrawn(p, 0, run2);
        expectDrawn(p, 1, run1);
        expectDrawn(p, 2, density);
    };
    expectEachOwnCurve(*panel);

    PanelList opened;
    LogPanel* reopened = savedAndReopened(std::move(panel), opened);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getLogFile(), path);
    expectEachOwnCurve(*reopened);
    const std::vector<std::string> stored = SchemaTest::rows(
        "SELECT attributes FROM VXLOGTRC WHERE CHART_ID = " + std::to_string(opened.chartId()) + " ORDER BY trace_no",
        1);
    ASSERT_EQ(stored.size(), 3u);
    const int columns[] = {2, 1, 3};
    for (std::size_t k = 0; k < stored.size(); ++k) {
        LogTrace t;
        ASSERT_TRUE(t.readAttributes(stored[k])) << stored[k];
        EXPECT_EQ(t.column(), columns[k]) << stored[k];
        EXPECT_EQ(t.columnName(), "") << stored[k];
    }
}

// In a well with database curves the dialog opens on them; a file chosen
// with the file's "..." is what the panel then draws: the source shown is
// the file, Configure Trace offers the file's curves, and OK draws the file,
// for a new panel and for a panel that drew the database curves.
TEST_P(LogDialogsDb, AFileChosenInAWellWithDatabaseCurvesIsWhatThePanelDraws)
{
    registerPanelKinds();
    registerPanelDialogs();
    CH_WELL = 2;
    const std::string path =
        file("bravo 1.csv", "DEPTH,RHOB,GR\n2450.3,2.29,75.29\n2450.8,2.7,80.7\n2451.3,2.45,9.6666\n");
    const Drawn gammaRay = {{2450.3f, 75.29f}, {2450.8f, 80.7f}, {2451.3f, 9.6666f}};
    auto expectFileDrawn = [&](LogPanel& p) {
        EXPECT_EQ(p.isSourceDatabase(), 0);
        EXPECT_EQ(p.getLogFile(), path);
        EXPECT_EQ(p.loadedDepths(), (std::vector<float>{2450.3f, 2450.8f, 2451.3f}));
        expectDrawn(p, 0, gammaRay);
    };

    SetUpSeen seen;
    std::unique_ptr<LogPanel> panel = insertRun({0, {path}, {{"GR", 3, "0", "150"}}}, seen);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(seen.fileSourceShown);
    EXPECT_EQ(seen.offered, (std::vector<std::vector<std::string>>{{"RHOB", "GR"}}));
    expectFileDrawn(*panel);
    PanelList opened;
    LogPanel* reopened = savedAndReopened(std::move(panel), opened);
    ASSERT_NE(reopened, nullptr);
    expectFileDrawn(*reopened);

    SetUpSeen fromDb;
    std::unique_ptr<LogPanel> edited = insertRun({0, {}, {{"GR", 1}}}, fromDb);
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->isSourceDatabase(), 1);
    SetUpSeen chosen;
    ASSERT_TRUE(editRun(*edited, {0, {path}, {{"GR", 3, "0", "150"}}}, chosen));
    EXPECT_TRUE(chosen.fileSourceShown);
    EXPECT_EQ(chosen.offered, (std::vector<std::vector<std::string>>{{"RHOB", "GR"}}));
    expectFileDrawn(*edited);

    // A trace not configured again draws the file's curve of its database
    // curve's name; one the file does not hold is said before OK.
    SetUpSeen twoCurves;
    std::unique_ptr<LogPanel> kept = insertRun({0, {}, {{"GR", 1}, {"DT", 2}}}, twoCurves);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->isSourceDatabase(), 1);
    std::vector<std::string> refusals;
    setDialogDriver([&](zFormDialog& d) {
        OneFile chosenFile(path);
        static_cast<zPushButton*>(d.control(IDC_LOG_BROWSE))->press();
        const std::size_t before = shownTexts().size();
        d.pressOk();
        const std::vector<std::string> shown = shownTexts();
        refusals.assign(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
        static_cast<zCheckBox*>(d.control(IDC_LOG_TRACE2_PLOT))->check(false);
        d.pressOk();
    });
    ASSERT_TRUE(findPanelKind(PANEL_WIRELINE_LOG)->edit(nullptr, *kept).accepted);
    setDialogDriver(nullptr);
    EXPECT_EQ(refusals, std::vector<std::string>{"Trace 2 (Sonic) draws the database curve DT, which the log file "
                                                 "does not hold as one curve: choose its curve from the file with "
                                                 "the trace's \"...\" button, or leave it unplotted."});
    EXPECT_EQ(kept->isTracePlotted(1), 0);
    expectFileDrawn(*kept);
    EXPECT_EQ(kept->trace(0).column(), 2);
    EXPECT_EQ(kept->trace(0).columnName(), "");
}

// The rows a LAS file's "~A" line gave belong to that file: a delimited
// file chosen after it, in the same dialog or in the next one, or for a
// panel that reads a LAS file, is read from the user's own rows (its titles
// on line 1), every data line at its depth.
TEST_P(LogDialogsDb, ADelimitedFileChosenAfterALasFileIsReadFromItsOwnRows)
{
    registerPanelKinds();
    registerPanelDialogs();
    const int titleRow = CH_WLOGTR, dataRow = CH_WLOGDR;
    CH_WLOGTR = 1;
    CH_WLOGDR = 2;
    // "~A" is line 15.
    const std::string las = file("alpha 1.las",
                                 "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n"
                                 " STRT.M 2450.3 :\n STOP.M 2450.8 :\n NULL. -999.25 :\n COMP. ACME :\n"
                                 " WELL. ALPHA 1 :\n~CURVE INFORMATION\n DEPT.M : Depth\n GR.GAPI : Gamma ray\n"
                                 "~PARAMETER\n BHT.DEGC 80.7 :\n~A\n2450.3 75.29\n2450.8 80.7\n");
    // Its titles on line 1, 16 data lines; line 15 holds 139.0.
    const char* const texts[16] = {"75.29", "80.7", "9.6666", "120.5", "33.3", "140.25", "0.7",   "64.29",
                                   "101.7", "12.6666", "88.8", "47.29", "55.7", "139.0", "22.6666", "99.29"};
    const float values[16] = {75.29f, 80.7f,   9.6666f, 120.5f, 33.3f, 140.25f, 0.7f,     64.29f,
                              101.7f, 12.6666f, 88.8f,  47.29f, 55.7f, 139.0f,  22.6666f, 99.29f};
    std::string csv = "DEPTH,GR\n";
    Drawn all;
    for (int i = 0; i < 16; ++i) {
        const int tenths = 24485 + 5 * i;
        csv += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "," + texts[i] + "\n";
        all.emplace_back(static_cast<float>(tenths) / 10.0f, values[i]);
    }
    const std::string delimited = file("alpha 1.csv", csv);
    auto expectWholeFile = [&](LogPanel& p) {
        EXPECT_EQ(p.getLogFile(), delimited);
        EXPECT_EQ(p.getTitleRow(), 1);
        EXPECT_EQ(p.getDataStartRow(), 2);
        ASSERT_EQ(p.depthCount(), 16);
        expectDrawn(p, 0, all);
    };

    {
        SCOPED_TRACE("in one dialog");
        SetUpSeen seen;
        std::unique_ptr<LogPanel> panel = insertRun({0, {las, delimited}, {{"GR", 1, "0", "150"}}}, seen);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(seen.titleRow, "1");
        EXPECT_EQ(seen.dataStartRow, "2");
        EXPECT_EQ(seen.offered, (std::vector<std::vector<std::string>>{{"GR"}}));
        expectWholeFile(*panel);
        PanelList opened;
        LogPanel* reopened = savedAndReopened(std::move(panel), opened);
        ASSERT_NE(reopened, nullptr);
        expectWholeFile(*reopened);
    }
    std::unique_ptr<LogPanel> lasPanel;
    {
        SCOPED_TRACE("in the next dialog");
        SetUpSeen seen;
        lasPanel = insertRun({0, {las}, {{"GR", 1, "0", "150"}}}, seen);
        ASSERT_NE(lasPanel, nullptr);
        EXPECT_EQ(lasPanel->getTitleRow(), 15);
        EXPECT_EQ(lasPanel->getDataStartRow(), 16);
        expectDrawn(*lasPanel, 0, {{2450.3f, 75.29f}, {2450.8f, 80.7f}});
        // The user's rows stay theirs, stored as they were.
        EXPECT_EQ(CH_WLOGTR, 1);
        EXPECT_EQ(CH_WLOGDR, 2);
        float stored = 0.0f;
        EXPECT_NE(getUserPrefFloat(currentUser.user_id, "CH_WLOGTR", stored), 1) << stored;
        SetUpSeen next;
        std::unique_ptr<LogPanel> panel = insertRun({0, {delimited}, {{"GR", 1, "0", "150"}}}, next);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(next.offered, (std::vector<std::vector<std::string>>{{"GR"}}));
        expectWholeFile(*panel);
    }
    {
        SCOPED_TRACE("for a panel that reads a LAS file");
        SetUpSeen seen;
        ASSERT_TRUE(editRun(*lasPanel, {0, {delimited}, {{"GR", 1, "0", "150"}}}, seen));
        EXPECT_EQ(seen.offered, (std::vector<std::vector<std::string>>{{"GR"}}));
        expectWholeFile(*lasPanel);
    }
    {
        SCOPED_TRACE("from remembered rows that do not fit the file");
        CH_WLOGTR = 15;
        CH_WLOGDR = 16;
        const std::size_t before = shownTexts().size();
        SetUpSeen seen;
        std::unique_ptr<LogPanel> panel = insertRun({0, {delimited}, {}}, seen);
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> shown = shownTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()),
                  std::vector<std::string>{
                      "Line 15 of the log file, its column title row, holds values, not titles (the first is "
                      "2455.0): its curves would be named after them, and no data line before line 16 would be "
                      "read. Check \"Column title row :\" and \"Data start row :\"."});
    }
    CH_WLOGTR = titleRow;
    CH_WLOGDR = dataRow;
}

// A panel that drew a log file, switched back to the well's database
// curves with "Select traces from database" alone: each trace draws the
// database curve of its file curve's name, letter case aside, or of its
// mnemonic (GR:2 of a file of two GR curves draws the well's GR), after OK
// and after a save and a fresh open of it, which draws as the chart did
// before the save; its stored rows name the database curves. Cancel leaves
// the file drawn. Editing the panel again keeps the user's rows (3 and 4)
// in PREF_USER, though it carries a LAS file's; choosing the file once
// more draws the file again. In a metre well with a LAS file and in a feet
// well with a text file in feet.
TEST_P(LogDialogsDb, APanelSwitchedFromAFileBackToDatabaseCurvesDrawsThem)
{
    registerPanelKinds();
    registerPanelDialogs();
    const int titleRow = CH_WLOGTR, dataRow = CH_WLOGDR;
    wellsWithCurvesAndFiles();
    userRows(3, 4);
    struct Case {
        int well;
        char unit;
        float top, base;
        std::string path;
        const char *density, *porosity, *porosityCurve;
        float fileDepths[3];
    } cases[] = {
        {4, 'M', 2400.0f, 2500.0f, harrowLas_, "RHOB", "NPHI", "NPHI", {2450.3f, 2450.8f, 2451.3f}},
        {5, 'F', 7900.0f, 8200.0f, kestrelText_, "Rhob", "ΦN", "ΦN",
         {8038.9f * 0.3048f, 8040.6f * 0.3048f, 8042.3f * 0.3048f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        chartOf(c.well, c.unit, c.top, c.base);
        auto expectFileDrawn = [&](LogPanel& p) {
            EXPECT_EQ(p.isSourceDatabase(), 0);
            EXPECT_EQ(p.getLogFile(), c.path);
            expectDrawn(p, 0, {{c.fileDepths[0], 2.45f}, {c.fileDepths[1], 2.7f}, {c.fileDepths[2], 2.38f}});
            expectDrawn(p, 2, {{c.fileDepths[0], 120.5f}, {c.fileDepths[1], 33.3f}, {c.fileDepths[2], 140.25f}});
        };
        auto expectDatabaseDrawn = [&](LogPanel& p) {
            EXPECT_EQ(p.isSourceDatabase(), 1);
            EXPECT_EQ(p.loadedDepths(), (std::vector<float>{2450.3f, 2450.8f, 2451.3f}));
            expectDrawn(p, 0, databaseDensity);
            expectDrawn(p, 1, databasePorosity);
            expectDrawn(p, 2, databaseGammaRay);
        };

        SetUpSeen seen;
        std::unique_ptr<LogPanel> panel = insertRun(
            {0, {c.path}, {{c.density, 1, "1.95", "2.95"}, {c.porosity, 2, "-0.15", "0.45"}, {"GR:2", 3, "0", "150"}}},
            seen);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(seen.offered[0], (std::vector<std::string>{"GR:1", "GR:2", c.density, c.porosity, "DT", "CALI"}));
        expectFileDrawn(*panel);

        ASSERT_FALSE(editWith(*panel, {}, [](zFormDialog& d) {
            static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_DATABASE))->click();
            d.pressCancel();
        }));
        expectFileDrawn(*panel);

        SetUpSeen back;
        ASSERT_TRUE(editRun(*panel, {IDC_LOG_FROM_DATABASE, {}, {}}, back));
        EXPECT_TRUE(back.offered.empty());
        expectDatabaseDrawn(*panel);

        PanelList opened;
        std::string drawnBefore;
        LogPanel* reopened = savedAndReopened(std::move(panel), opened, &drawnBefore);
        ASSERT_NE(reopened, nullptr);
        expectDatabaseDrawn(*reopened);
        EXPECT_EQ(drawing(*reopened), drawnBefore);
        EXPECT_EQ(storedTraces(opened.chartId()),
                  (std::vector<std::tuple<int, std::string, int>>{{0, "RHOB", 1}, {1, c.porosityCurve, 1}, {2, "GR", 1}}));
        EXPECT_EQ(storedUserRows(), std::make_pair(3.0f, 4.0f));

        SetUpSeen again;
        ASSERT_TRUE(editRun(*reopened, {0, {}, {}}, again));
        EXPECT_EQ(storedUserRows(), std::make_pair(3.0f, 4.0f));
        EXPECT_EQ(CH_WLOGTR, 3);
        EXPECT_EQ(CH_WLOGDR, 4);
        EXPECT_EQ(drawing(*reopened), drawnBefore);

        // Back to the file: GR names two of its curves, which only the user
        // can tell apart.
        std::vector<std::string> refusals;
        ASSERT_TRUE(editWith(*reopened, {{"GR:2", 3, "0", "150"}}, [&](zFormDialog& d) {
            OneFile chosen(c.path);
            static_cast<zPushButton*>(d.control(IDC_LOG_BROWSE))->press();
            refusals = shownBy([&] { d.pressOk(); });
            static_cast<zPushButton*>(d.control(IDC_LOG_TRACE3_SETUP))->press();
            d.pressOk();
        }));
        EXPECT_EQ(refusals, std::vector<std::string>{"Trace 3 (Gamma Ray) draws the database curve GR, which the log "
                                                     "file does not hold as one curve: choose its curve from the "
                                                     "file with the trace's \"...\" button, or leave it unplotted."});
        expectFileDrawn(*reopened);
        EXPECT_EQ(storedUserRows(), std::make_pair(3.0f, 4.0f));
    }
    CH_WLOGTR = titleRow;
    CH_WLOGDR = dataRow;
}

// With the database source, a plotted trace whose file curve the database
// does not hold as one curve keeps the dialog open with words that name it:
// DT, which the well has not; CALI, two curves of one abbreviation; a
// column of a file no longer there. Left unplotted, OK takes the other
// traces to their database curves and stores only those.
TEST_P(LogDialogsDb, AFileCurveTheDatabaseDoesNotHoldAsOneCurveIsSaidAtOk)
{
    registerPanelKinds();
    registerPanelDialogs();
    wellsWithCurvesAndFiles();
    chartOf(4, 'M', 2400.0f, 2500.0f);
    SetUpSeen seen;
    std::unique_ptr<LogPanel> panel = insertRun(
        {0, {harrowLas_}, {{"RHOB", 1, "1.95", "2.95"}, {"DT", 2}, {"CALI", 3}, {"GR:1", 4, "0", "150"}}}, seen);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->isSourceDatabase(), 0);

    std::vector<std::vector<std::string>> refusals;
    ASSERT_TRUE(editWith(*panel, {}, [&](zFormDialog& d) {
        static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_DATABASE))->click();
        refusals.push_back(shownBy([&] { d.pressOk(); }));
        static_cast<zCheckBox*>(d.control(IDC_LOG_TRACE2_PLOT))->check(false);
        refusals.push_back(shownBy([&] { d.pressOk(); }));
        static_cast<zCheckBox*>(d.control(IDC_LOG_TRACE3_PLOT))->check(false);
        refusals.push_back(shownBy([&] { d.pressOk(); }));
    }));
    EXPECT_EQ(refusals, (std::vector<std::vector<std::string>>{
                            {"Trace 2 (Sonic) draws the log file's curve DT" + databaseRefusalEnd()},
                            {"Trace 3 (Caliper) draws the log file's curve CALI" + databaseRefusalEnd()},
                            {}}));
    EXPECT_EQ(panel->isSourceDatabase(), 1);
    EXPECT_EQ(panel->isTracePlotted(1), 0);
    EXPECT_EQ(panel->isTracePlotted(2), 0);
    PanelList opened;
    LogPanel* reopened = savedAndReopened(std::move(panel), opened);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(storedTraces(opened.chartId()),
              (std::vector<std::tuple<int, std::string, int>>{{0, "RHOB", 1}, {3, "GR", 1}}));
    expectDrawn(*reopened, 0, databaseDensity);
    expectDrawn(*reopened, 3, databaseGammaRay);

    // The file gone, its traces are said by their columns.
    const std::string gone = (folder_ / "harrow 1 copy.las").string();
    fs::copy_file(harrowLas_, gone);
    SetUpSeen lostSeen;
    std::unique_ptr<LogPanel> lost = insertRun({0, {gone}, {{"RHOB", 1, "1.95", "2.95"}}}, lostSeen);
    ASSERT_NE(lost, nullptr);
    fs::remove(gone);
    std::vector<std::string> said;
    ASSERT_FALSE(editWith(*lost, {}, [&](zFormDialog& d) {
        static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_DATABASE))->click();
        said = shownBy([&] { d.pressOk(); });
        d.pressCancel();
    }));
    EXPECT_EQ(said, std::vector<std::string>{"Trace 1 (Bulk Density) draws column 3 of the log file" +
                                             databaseRefusalEnd()});
}

// A panel of database curves made from a template, in a well whose log
// folder holds its LAS file: the file's rows came with it, and edited with
// OK the panel draws its curve and leaves the user's rows theirs.
TEST_P(LogDialogsDb, ATemplatesPanelOfDatabaseCurvesLeavesTheUsersRowsTheirs)
{
    registerPanelKinds();
    registerPanelDialogs();
    const int titleRow = CH_WLOGTR, dataRow = CH_WLOGDR;
    const std::string folder = CH_WNLDIR;
    wellsWithCurvesAndFiles();
    userRows(3, 4);
    chartOf(4, 'M', 2400.0f, 2500.0f);
    SetUpSeen seen;
    std::unique_ptr<LogPanel> panel = insertRun({0, {}, {{"RHOB", 1}}}, seen);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->isSourceDatabase(), 1);
    const bool templateTraces = logTemplateTraces;
    logTemplateTraces = true;
    int id = 0;
    {
        PanelList chart;
        panel->panelNumber = 0;
        chart.insertPanel(panel.release());
        commitTransaction();
        ASSERT_EQ(chart.saveTemplate(-2, "ADM", 0, "Logs"), 1);
        id = chart.templateId();
    }
    CH_WNLDIR = folder_.string() + "/";
    fs::copy_file(harrowLas_, folder_ / "H1.las");
    PanelList opened;
    ASSERT_EQ(opened.loadTemplate(id, -1, nullptr), 1);
    ASSERT_EQ(opened.panels().size(), 1u);
    auto* made = dynamic_cast<LogPanel*>(opened.panels()[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTitleRow(), 16);
    EXPECT_EQ(made->getDataStartRow(), 17);
    ASSERT_TRUE(editRun(*made, {0, {}, {}}, seen));
    EXPECT_EQ(storedUserRows(), std::make_pair(3.0f, 4.0f));
    EXPECT_EQ(CH_WLOGTR, 3);
    expectDrawn(*made, 0, databaseDensity);
    CH_WNLDIR = folder;
    logTemplateTraces = templateTraces;
    CH_WLOGTR = titleRow;
    CH_WLOGDR = dataRow;
}

VX_DB_SUITE(LogDialogsDb);
