// A demo database with one page of a table overwritten, as a failing disk or
// a file cut short leaves it, opened as the main window opens a chart: on
// either of SQLite's fetch paths the chart is refused with the library's
// words, never shown shorter than it is stored.
#include "app/canvas/MainPane1.h"
#include "app/charts/DSelectChart.h"
#include "app/charts/SelectChartMngCharts.h"
#include "app/wells/Dwsearch3.h"
#include "app/window/WMain.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string malformed = "database disk image is malformed";

std::vector<int> numbers(const std::string& sql)
{
    std::vector<int> out;
    forEachRow(sql, [&](const SqlQuery& query) { out.push_back(query.integer(1)); });
    return out;
}

// The table to damage, and the rows of it that a key's load reads.
struct Damage {
    const char* table;
    const char* keys;                              // the keys whose rows are read
    std::function<std::string(int key)> rowsOf;    // a load's read of one key's rows
    std::function<int(int key)> chartOf;           // the chart that reads them
};

// Overwrites one leaf page of the table, chosen so that a key's rows read
// from the library meet it after their first row (the failure comes at a
// fetch, not when the statement runs); the chart to open, or 0.
int damageOnePage(TestDatabase& db, const Damage& damage)
{
    ScriptedMessages quiet;
    db.connect();
    const int pageSize = numbers("PRAGMA page_size").at(0);
    const std::vector<int> leaves = numbers(std::string("SELECT pageno FROM dbstat WHERE name = '") + damage.table +
                                            "' AND pagetype = 'leaf' ORDER BY pageno");
    const std::vector<int> keys = numbers(damage.keys);
    db.disconnect();
    const std::string file = db.folder() + "/test.db";
    for (std::size_t n = leaves.size() / 2; n < leaves.size(); ++n) {
        const std::streamoff at = static_cast<std::streamoff>(leaves[n] - 1) * pageSize;
        std::string kept(static_cast<std::size_t>(pageSize), '\0');
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(at);
            f.read(kept.data(), pageSize);
            f.seekp(at);
            const std::string overwritten(static_cast<std::size_t>(pageSize), '\x5a');
            f.write(overwritten.data(), pageSize);
        }
        readSqliteRowsFromLibrary(true);
        db.connect();
        int chart = 0;
        for (int key : keys) {
            SqlQuery query(damage.rowsOf(key));
            int rows = 0;
            while (query.next())
                ++rows;
            if (query.fetchFailed() && rows > 0) {
                chart = damage.chartOf(key);
                break;
            }
        }
        db.disconnect();
        if (chart > 0)
            return chart;
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(kept.data(), pageSize);
    }
    return 0;
}

class DamagedDemoDb : public ::testing::Test {
protected:
    void TearDown() override { readSqliteRowsFromLibrary(true); }
};

} // namespace

TEST_F(DamagedDemoDb, AChartWhoseRowsCannotAllBeReadIsRefusedWithTheLibrarysWords)
{
    programApplication();
    const std::vector<Damage> damages = {
        {"SAMPLES", "SELECT DISTINCT well_id FROM SAMPLES ORDER BY well_id",
         [](int well) {
             return "SELECT samp_id, top_depth, base_depth FROM SAMPLES WHERE well_id=" + longToText(well) +
                    " ORDER BY samp_id";
         },
         [](int) { return demoFullChart; }},
        {"VXCHPANL", "SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
         [](int chart) {
             return "SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + longToText(chart) +
                    " ORDER BY panel_no";
         },
         [](int chart) { return chart; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.table);
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        const int chart = damageOnePage(demo.database(), damage);
        ASSERT_GT(chart, 0) << "no page of " << damage.table << " fails a read after its first row";
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            readSqliteRowsFromLibrary(library);
            registerPanelKinds();
            AppWithArguments app(demo.database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
            ScriptedMessages boxes;
            {
                WMain main(nullptr, "Vantorix - Welldeck");
                app.app().setMainFrame(&main);
                zApp::processEvents();
                const std::vector<Well*> before = wellList.wells();
                EXPECT_EQ(main.loadChart(chart), 0);
                EXPECT_TRUE(chartDocument->panels().empty());
                // No well the load read part of stays in the cache.
                for (Well* well : wellList.wells())
                    EXPECT_NE(std::find(before.begin(), before.end(), well), before.end());
                EXPECT_EQ(main.text(), "Vantorix Welldeck - unnamed");
                bool said = false;
                for (const std::string& text : boxes.texts()) {
                    said = said || text.find(malformed) != std::string::npos;
                    EXPECT_EQ(text.find("Unmatched"), std::string::npos) << text;
                }
                EXPECT_TRUE(said) << ::testing::PrintToString(boxes.texts());
                app.app().setMainFrame(nullptr);
            }
            clearPanelKinds();
        }
    }
}

namespace {

// Overwrites every leaf page of the table (or every page of another type),
// so that any read of its rows (of their long values) meets the damage.
void damageTable(TestDatabase& db, const std::string& table, const std::string& pageType = "leaf")
{
    ScriptedMessages quiet;
    db.connect();
    const int pageSize = numbers("PRAGMA page_size").at(0);
    const std::vector<int> leaves =
        numbers("SELECT pageno FROM dbstat WHERE name = '" + table + "' AND pagetype = '" + pageType + "' ORDER BY pageno");
    db.disconnect();
    ASSERT_FALSE(leaves.empty()) << table;
    std::fstream f(db.folder() + "/test.db", std::ios::in | std::ios::out | std::ios::binary);
    const std::string overwritten(static_cast<std::size_t>(pageSize), '\x5a');
    for (int page : leaves) {
        f.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        f.write(overwritten.data(), pageSize);
    }
}

// What the user has of the open chart: the window's title, the document's
// panels and identity, its settings and its data.
struct OpenChart {
    std::string title;
    std::vector<PanelBase*> panels;
    int chartId = 0;
    std::string project, name;
    int modified = 0;
    float top = 0, base = 0, scale = 0;
    char units = 0;
    int well = 0, interpretation = 0;
    std::vector<Well*> wells;
    std::vector<const Cline*> lines;

    static OpenChart of(WMain& main)
    {
        OpenChart c;
        c.title = main.text();
        c.panels = chartDocument->panels();
        c.chartId = chartDocument->chartId();
        chartDocument->getProjectAndName(c.project, c.name);
        c.modified = chartDocument->isModified();
        c.top = CH_TDEPTH;
        c.base = CH_BDEPTH;
        c.scale = CH_SCALE;
        c.units = CH_UNITS;
        c.well = CH_WELL;
        c.interpretation = INTERP_ID;
        c.wells = wellList.wells();
        c.lines.assign(clineList.begin(), clineList.end());
        return c;
    }
    void expectSame(const OpenChart& o) const
    {
        EXPECT_EQ(title, o.title);
        EXPECT_EQ(panels, o.panels);
        EXPECT_EQ(chartId, o.chartId);
        EXPECT_EQ(project, o.project);
        EXPECT_EQ(name, o.name);
        EXPECT_EQ(modified, o.modified);
        EXPECT_EQ(top, o.top);
        EXPECT_EQ(base, o.base);
        EXPECT_EQ(scale, o.scale);
        EXPECT_EQ(units, o.units);
        EXPECT_EQ(well, o.well);
        EXPECT_EQ(interpretation, o.interpretation);
        EXPECT_EQ(wells, o.wells);
        EXPECT_EQ(lines, o.lines);
    }
};

// The boxes that said a database failed.
std::vector<std::string> failureBoxes(const ScriptedMessages& boxes, std::size_t from)
{
    std::vector<std::string> out;
    for (std::size_t n = from; n < boxes.shown().size(); ++n)
        if (boxes.shown()[n].title == "Vantorix Error")
            out.push_back(boxes.shown()[n].text);
    return out;
}

// "Demo correlation" opened, and then edited (not saved).
void openEditedCorrelation(WMain& main)
{
    ASSERT_EQ(main.loadChart(demoCorrelationChart), 1);
    chartDocument->setModified(1);
}

// Open Chart as the user chooses a chart: not saving the open one's changes.
void openChartByCommand(WMain& main, ScriptedMessages& boxes, int chartId)
{
    chooseChartToOpen(chartId);
    boxes.answer(IDNO);
    main.command(IDM_OPEN_CHART);
    setDialogDriver(nullptr);
}

// Open Template with the demo's range chart template over the well.
void openTemplateByCommand(WMain& main, ScriptedMessages& boxes, int wellId)
{
    registerWellSearch();
    setDialogDriver([wellId](zFormDialog& form) { answerOpenTemplate(form, wellId, "ADM\tRange chart"); });
    boxes.answer(IDNO);
    main.command(IDM_OPEN_TEMPLATE);
    setDialogDriver(nullptr);
}

} // namespace

// After login, a table that cannot be read refuses the one chart or template
// that reads it, with one message: the program goes on, and the chart that
// was open stays open as it was, unsaved edits, settings and data included,
// and is drawn again without a word.
TEST_F(DamagedDemoDb, AnOpenThatMeetsADamagedTableIsRefusedWholeAndLeavesTheOpenChartAsItWas)
{
    programApplication();
    struct Case {
        const char* table;
        int chart;   // the chart to open; 0: the range chart template over a well the open chart lacks
    };
    const Case cases[] = {
        {"ABNSCHMBR", 2},    {"IGD_DICT", demoFullChart}, {"EVENTDIC", demoFullChart},
        {"WELLS_MASTER", 2}, {"CMPSTD", demoFullChart},   {"SAMPLES", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            DemoFixture demo(DbKind::SQLite);
            ASSERT_TRUE(demo.built());
            readSqliteRowsFromLibrary(library);
            registerPanelKinds();
            registerPanelDialogs();
            AppWithArguments app(demo.database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
            ScriptedMessages boxes;
            {
                WMain main(nullptr, "Vantorix - Welldeck");
                app.app().setMainFrame(&main);
                zApp::processEvents();
                int rangeWell = 0;
                forEachRow("SELECT well_id FROM VXCHARTS WHERE chart_id = 2",
                           [&](const SqlQuery& query) { rangeWell = query.integer(1); });
                openEditedCorrelation(main);
                const OpenChart before = OpenChart::of(main);
                ASSERT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());

                // The damage is met by the next connection, which reads the file afresh.
                disconnectDatabase();
                damageTable(demo.database(), c.table);
                ASSERT_EQ(openConnection(nullptr), 1);
                const std::size_t shownBefore = boxes.shown().size();
                if (c.chart != 0)
                    openChartByCommand(main, boxes, c.chart);
                else
                    openTemplateByCommand(main, boxes, rangeWell);
                const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
                ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
                OpenChart::of(main).expectSame(before);

                // The chart that stayed is drawn from what it holds.
                main.canvas()->invalidate();
                main.canvas()->paintNow();
                EXPECT_EQ(failureBoxes(boxes, shownBefore).size(), 1u) << ::testing::PrintToString(boxes.texts());
                app.app().setMainFrame(nullptr);
            }
            clearPanelKinds();
        }
    }
}

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts the open chart draws, in order of their text.
std::vector<std::string> drawnTexts()
{
    RecordingDisplay display;
    chartDocument->paint(&display);
    std::vector<std::string> texts = display.texts();
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

// A chart refused for a damaged taxonomy keeps being refused while the
// damage lasts, and once the file is mended opens as whole as it did before,
// without a restart: nothing read for the refused opens stays behind.
TEST_F(DamagedDemoDb, AChartRefusedForItsTaxaIsRefusedAgainAndOpensWholeOnceMended)
{
    programApplication();
    const int rangeChart = 2;
    for (const char* table : {"SPECIES", "GENUS"}) {
        SCOPED_TRACE(table);
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            DemoFixture demo(DbKind::SQLite);
            ASSERT_TRUE(demo.built());
            readSqliteRowsFromLibrary(library);
            registerPanelKinds();
            AppWithArguments app(demo.database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
            ScriptedMessages boxes;
            {
                WMain main(nullptr, "Vantorix - Welldeck");
                app.app().setMainFrame(&main);
                zApp::processEvents();
                ASSERT_EQ(main.loadChart(rangeChart), 1);
                const std::vector<std::string> whole = drawnTexts();
                ASSERT_GT(whole.size(), 100u);
                ASSERT_EQ(main.loadChart(demoCorrelationChart), 1);

                const std::string file = demo.database().folder() + "/test.db";
                disconnectDatabase();
                const std::string sound = fileBytes(file);
                damageTable(demo.database(), table);
                ASSERT_EQ(openConnection(nullptr), 1);
                for (int attempt = 0; attempt < 2; ++attempt) {
                    SCOPED_TRACE(attempt);
                    const std::size_t shownBefore = boxes.shown().size();
                    EXPECT_EQ(main.loadChart(rangeChart), 0);
                    const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
                    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                    EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
                    EXPECT_EQ(chartDocument->chartId(), demoCorrelationChart);
                }

                disconnectDatabase();
                std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
                ASSERT_EQ(openConnection(nullptr), 1);
                const std::size_t shownBefore = boxes.shown().size();
                ASSERT_EQ(main.loadChart(rangeChart), 1);
                EXPECT_TRUE(failureBoxes(boxes, shownBefore).empty()) << ::testing::PrintToString(boxes.texts());
                EXPECT_EQ(drawnTexts(), whole);
                app.app().setMainFrame(nullptr);
            }
            clearPanelKinds();
        }
    }
}

// Event prefixes that cannot be read at start-up are said once; every chart
// then opened, the file mended, names its well events with the stored
// prefixes, never with the built-in ones.
TEST_F(DamagedDemoDb, PrefixesUnreadAtStartAreSaidOnceAndReadAgainByAnOpen)
{
    programApplication();
    DemoFixture demo(DbKind::SQLite);
    ASSERT_TRUE(demo.built());
    const std::string file = demo.database().folder() + "/test.db";
    // The well base prefix stored long enough to fill pages of its own,
    // which the damage meets and no other setting's read does.
    demo.database().exec("UPDATE PREF_SYSTEM SET pref_value = 'Base' || replace(hex(zeroblob(20000)), '0', ' ') "
                         "WHERE pref_key = 'EVENTPRXWB'");
    demo.database().disconnect();
    const std::string sound = fileBytes(file);
    damageTable(demo.database(), "PREF_SYSTEM", "overflow");
    registerPanelKinds();
    AppWithArguments app(demo.database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
    ScriptedMessages boxes;
    {
        WMain main(nullptr, "Vantorix - Welldeck");
        app.app().setMainFrame(&main);
        zApp::processEvents();
        const std::vector<std::string> said = failureBoxes(boxes, 0);
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const std::string& text) { return text.find("PREF_SYSTEM") != std::string::npos; }),
                  1)
            << ::testing::PrintToString(said);

        disconnectDatabase();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        ASSERT_EQ(openConnection(nullptr), 1);
        std::vector<std::string> texts;
        for (int chart : {demoFullChart, demoCorrelationChart, 2, 3}) {
            ASSERT_EQ(main.loadChart(chart), 1) << chart;
            const std::vector<std::string> drawn = drawnTexts();
            texts.insert(texts.end(), drawn.begin(), drawn.end());
        }
        auto starting = [&](const std::string& prefix) {
            return std::count_if(texts.begin(), texts.end(),
                                 [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(starting("Top of "), 0);
        EXPECT_EQ(starting("Base of "), 0);
        EXPECT_GT(starting("Top "), 0);
        EXPECT_GT(starting("Base "), 0);
        app.app().setMainFrame(nullptr);
    }
    clearPanelKinds();
}
