// A demo database with one page of a table overwritten, as a failing disk or
// a file cut short leaves it, opened as the main window opens a chart: on
// either of SQLite's fetch paths the chart is refused with the library's
// words, never shown shorter than it is stored.
#include "app/canvas/MainPane1.h"
#include "app/charts/DSelectChart.h"
#include "app/charts/SelectChartMngCharts.h"
#include "app/settings/DPreferences.h"
#include "app/settings/DedColour.h"
#include "app/wells/Dwsearch3.h"
#include "app/window/WMain.h"
#include "app/window/tbMainMainTools.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelFields.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/SqlQuery.h"
#include "dialogs/DTabbedTaxon.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/BlankPanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/EventsPanel.h"
#include "panels/LogPanel.h"
#include "panels/SamplesPanel.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartPreferencesForm.h"
#include "tests/app/ChartTables.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/OneFile.h"
#include "tests/support/ChildRun.h"
#include "tests/support/CommitCutter.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::string malformed = "database disk image is malformed";
// The user's own preferences, which the program reads with defaults of its own.
const std::string preferencesTable = "PREF_USER";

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

// The main window logged in to the database as the program starts, the boxes
// it shows scripted; `body` runs over it. The database's user logs in, or
// the one given with its password.
void asTheProgram(TestDatabase& db, const std::function<void(WMain&, ScriptedMessages&)>& body,
                  const std::string& login = "UID= PWD=")
{
    registerPanelKinds();
    registerPanelDialogs();
    AppWithArguments app(db.dsn() + " " + login + " PFX= SID=ADM SPD=");
    ScriptedMessages boxes;
    {
        WMain main(nullptr, "Vantorix - Welldeck");
        app.app().setMainFrame(&main);
        zApp::processEvents();
        body(main, boxes);
        setDialogDriver(nullptr);
        app.app().setMainFrame(nullptr);
    }
    clearPanelKinds();
}

// On each of SQLite's read paths, a fresh demo database and the program
// started over it as it starts; `body` runs over them.
void onEachReadPath(const std::function<void(TestDatabase&, WMain&, ScriptedMessages&)>& body)
{
    for (bool library : {true, false}) {
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        // No chart opened before leaves its settings.
        chartSettings = ChartSettings{};
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        readSqliteRowsFromLibrary(library);
        asTheProgram(demo.database(),
                     [&](WMain& main, ScriptedMessages& boxes) { body(demo.database(), main, boxes); });
    }
}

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
            asTheProgram(demo.database(), [&](WMain& main, ScriptedMessages& boxes) {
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
            });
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

// The names of the chart settings that differ between the two records.
std::vector<std::string> differingSettings(const ChartSettings& a, const ChartSettings& b)
{
    std::vector<std::string> names;
    ChartSettings::forEachSetting([&](const char* name, auto member) {
        if (!(a.*member == b.*member))
            names.push_back(name);
    });
    return names;
}

// What the user has of the open chart: the window's title, the document's
// panels and identity, every chart setting and its data.
struct OpenChart {
    std::string title;
    std::vector<PanelBase*> panels;
    int chartId = 0;
    std::string project, name;
    int modified = 0;
    ChartSettings settings;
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
        c.settings = chartSettings;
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
        EXPECT_EQ(differingSettings(settings, o.settings), std::vector<std::string>{});
        EXPECT_EQ(wells, o.wells);
        EXPECT_EQ(lines, o.lines);
    }
};

// The texts the open chart draws and the colours it fills with, in order.
std::vector<std::string> drawnChart()
{
    RecordingDisplay display;
    chartDocument->paint(&display);
    std::vector<std::string> drawn = display.texts();
    for (const RecordedFigure& f : display.figures())
        if (f.hasBrush) {
            const zColor c = f.brush.color();
            drawn.push_back("fill " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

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

// "Demo correlation" opened, and left unedited: what the user has of it.
OpenChart openUneditedCorrelation(WMain& main)
{
    EXPECT_EQ(main.loadChart(demoCorrelationChart), 1);
    chartDocument->setModified(0);
    return OpenChart::of(main);
}

// Open Chart as the user chooses a chart: not saving the open one's changes.
void openChartByCommand(WMain& main, ScriptedMessages& boxes, int chartId)
{
    chooseChartToOpen(chartId);
    boxes.answer(IDNO);
    main.command(IDM_OPEN_CHART);
    setDialogDriver(nullptr);
}

// Open or Insert Template with the demo's range chart template over the
// well; how many boxes had been shown when OK was pressed goes to `shownAtOk`.
void templateByCommand(WMain& main, ScriptedMessages& boxes, int command, int wellId,
                       std::size_t* shownAtOk = nullptr)
{
    registerWellSearch();
    setDialogDriver([&boxes, wellId, shownAtOk](zFormDialog& form) {
        answerOpenTemplate(form, wellId, "ADM\tRange chart", [&] {
            if (shownAtOk)
                *shownAtOk = boxes.shown().size();
        });
    });
    if (command == IDM_OPEN_TEMPLATE)
        boxes.answer(IDNO);
    main.command(command);
    setDialogDriver(nullptr);
}

void openTemplateByCommand(WMain& main, ScriptedMessages& boxes, int wellId)
{
    templateByCommand(main, boxes, IDM_OPEN_TEMPLATE, wellId);
}

// Whether a box is the question the template dialog asks of the well chosen
// in it, before its OK.
bool isWellRangeQuestion(const zMessageRequest& box)
{
    return box.style == (MB_YESNO | MB_ICONQUESTION) && box.text.rfind("Set panel depth range to ", 0) == 0;
}

// On each of SQLite's read paths, the main window logged in to a fresh demo
// database: `before` runs over the sound database, then the table is
// damaged where the next connection meets it, and `after` runs.
void overDamagedTable(const std::string& table, const std::function<void(WMain&, ScriptedMessages&)>& before,
                      const std::function<void(WMain&, ScriptedMessages&)>& after)
{
    onEachReadPath([&](TestDatabase& db, WMain& main, ScriptedMessages& boxes) {
        before(main, boxes);
        disconnectDatabase();
        damageTable(db, table);
        EXPECT_EQ(openConnection(nullptr), 1);
        after(main, boxes);
    });
}

// The well of the demo's range chart, which "Demo correlation" lacks.
int rangeChartWell()
{
    int well = 0;
    forEachRow("SELECT well_id FROM VXCHARTS WHERE chart_id = 2",
               [&](const SqlQuery& query) { well = query.integer(1); });
    return well;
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
        {"VXLTHPAT", demoFullChart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        OpenChart before;
        std::vector<std::string> drawnBefore;
        overDamagedTable(
            c.table,
            [&](WMain& main, ScriptedMessages& boxes) {
                openEditedCorrelation(main);
                before = OpenChart::of(main);
                drawnBefore = drawnChart();
                EXPECT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
            },
            [&](WMain& main, ScriptedMessages& boxes) {
                const std::size_t shownBefore = boxes.shown().size();
                if (c.chart != 0)
                    openChartByCommand(main, boxes, c.chart);
                else
                    openTemplateByCommand(main, boxes, rangeChartWell());
                const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
                ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
                // Asked to save the edited chart, and then told the refusal alone.
                ASSERT_EQ(boxes.shown().size(), shownBefore + 2) << ::testing::PrintToString(boxes.texts());
                EXPECT_EQ(boxes.shown()[shownBefore].text, "Save changes to this chart?");
                OpenChart::of(main).expectSame(before);

                // The chart that stayed is drawn from what it holds, its key too.
                main.canvas()->invalidate();
                main.canvas()->paintNow();
                EXPECT_EQ(failureBoxes(boxes, shownBefore).size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_TRUE(drawnChart() == drawnBefore);
            });
    }
}

namespace {

// What one user action shows, over a table that cannot be read.
struct ActionBoxes {
    const char* table;
    const char* statement;    // what the box names of the failed statement
    // Whether the action's dialog shows (a dialog over a list read in part
    // does not); unset where the action answers its dialogs itself.
    std::optional<bool> dialogShown;
    std::function<void(WMain&, ScriptedMessages&)> act;
    // The chart the action opens in spite of the failure (a preference it
    // cannot store); 0: the chart that was open stays as it was.
    int opens = 0;
};

} // namespace

// Whatever a user action reads of a damaged table, the failure is said in one
// box that names the statement with the library's words: no box for each
// read, no question that follows from rows read in part, no dialog shown
// with a list cut short, and nothing left in the open chart's well cache.
TEST_F(DamagedDemoDb, OneActionOverADamagedTableSaysItsFailureOnceWithTheStatement)
{
    programApplication();
    bool dialogShown = false;
    auto noteDialog = [&dialogShown](zFormDialog&) { dialogShown = true; };
    // Boxes shown within a template dialog, before its OK; the open's own
    // come after.
    std::size_t shownAtOk = 0;
    const std::vector<ActionBoxes> cases = {
        {"PREF_USER", "INSERT INTO PREF_USER", std::nullopt,
         [](WMain& main, ScriptedMessages& boxes) { openChartByCommand(main, boxes, demoFullChart); },
         demoFullChart},
        {"PREF_USER", "INSERT INTO PREF_USER", true,
         [&](WMain& main, ScriptedMessages&) {
             setDialogDriver([&](zFormDialog& form) {
                 dialogShown = true;
                 form.pressOk();
             });
             main.command(IDM_CHART_PREFERENCES);
         }},
        {"SAMPLES", "Error selecting sample list\nSELECT samp_id, top_depth", std::nullopt,
         [](WMain& main, ScriptedMessages& boxes) { openTemplateByCommand(main, boxes, rangeChartWell()); }},
        {"SMPDTL", "Error selecting sample details list\nSELECT s.samp_id", std::nullopt,
         [&](WMain& main, ScriptedMessages& boxes) {
             templateByCommand(main, boxes, IDM_OPEN_TEMPLATE, rangeChartWell(), &shownAtOk);
         }},
        {"TAXONOCC", "Error selecting fss list\nSELECT t.samp_id", std::nullopt,
         [&](WMain& main, ScriptedMessages& boxes) {
             templateByCommand(main, boxes, IDM_OPEN_TEMPLATE, rangeChartWell(), &shownAtOk);
         }},
        {"SMPDTL", "Error selecting sample details list\nSELECT s.samp_id", std::nullopt,
         [&](WMain& main, ScriptedMessages& boxes) {
             templateByCommand(main, boxes, IDM_INSERT_TEMPLATE, rangeChartWell(), &shownAtOk);
         }},
        {"TAXONOCC", "Error selecting fss list\nSELECT t.samp_id", std::nullopt,
         [&](WMain& main, ScriptedMessages& boxes) {
             templateByCommand(main, boxes, IDM_INSERT_TEMPLATE, rangeChartWell(), &shownAtOk);
         }},
        {"WELLS", "FROM WELLS w,WELL_IDENT i WHERE", true,
         [&](WMain& main, ScriptedMessages&) {
             registerWellSearch();
             setDialogDriver([&](zFormDialog& form) {
                 dialogShown = true;
                 static_cast<zPushButton*>(form.control(IDC_SEARCH_RUN))->press();
             });
             EXPECT_EQ(selectWellDialog(&main), -1);
         }},
        {"TXGROUP", "FROM TXGROUP ORDER BY", false,
         [&](WMain& main, ScriptedMessages&) {
             colourEditorType = 'G';
             setDialogDriver(noteDialog);
             main.command(IDM_GROUP_COLOURS);
         }},
        {"TXGROUP", "FROM TXGROUP ORDER BY", false,
         [&](WMain& main, ScriptedMessages&) {
             setDialogDriver(noteDialog);
             PanelDialogResult result;
             EXPECT_EQ(insertTaxonPanels(&main, result), nullptr);
         }},
    };
    for (const ActionBoxes& c : cases) {
        SCOPED_TRACE(c.statement);
        OpenChart before;
        overDamagedTable(
            c.table,
            [&](WMain& main, ScriptedMessages&) { before = openUneditedCorrelation(main); },
            [&](WMain& main, ScriptedMessages& boxes) {
                boxes.clear();
                dialogShown = false;
                shownAtOk = 0;
                c.act(main, boxes);
                // A well whose samples were read whole is offered its range
                // in the template dialog as it is chosen; the refused open
                // says its refusal alone.
                auto shown = boxes.shown();
                for (std::size_t n = 0; n < shownAtOk; ++n)
                    EXPECT_TRUE(isWellRangeQuestion(shown[n])) << ::testing::PrintToString(boxes.texts());
                shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownAtOk));
                ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(boxes.texts());
                const std::string said = shown[0].text;
                EXPECT_EQ(shown[0].title, "Vantorix Error");
                EXPECT_NE(said.find(c.statement), std::string::npos) << said;
                EXPECT_NE(said.find(malformed), std::string::npos) << said;
                if (c.dialogShown) {
                    EXPECT_EQ(dialogShown, *c.dialogShown);
                }
                if (c.opens != 0) {
                    EXPECT_EQ(chartDocument->chartId(), c.opens);
                    return;
                }
                EXPECT_EQ(wellList.wells(), before.wells);
                EXPECT_EQ(chartDocument->panels(), before.panels);
            });
    }
}

// A search of the Open chart dialog over a damaged list, or over the wells
// whose names its rows show, says its failure once, in one box that names the
// statement with the library's words, and lists nothing, so that OK opens
// nothing; each search the user runs says it again. A chart listed by a search
// that reads whole, whose open then meets the damage, is refused with one box.
TEST_F(DamagedDemoDb, AnOpenChartSearchOverADamagedTableSaysItOnceWithTheStatementAndListsNothing)
{
    programApplication();
    struct Case {
        const char* table;
        int wellMode;
        const char* statement;
    };
    const Case cases[] = {
        {"WELLS", IDC_OPEN_SINGLE_WELL, "FROM VXCHARTS C , WELLS W , WELL_IDENT V WHERE"},
        {"WELLS", IDC_OPEN_ALL_CHARTS, "SELECT well_name FROM WELLS w, WELL_IDENT v WHERE"},
        {"VXCHARTS", IDC_OPEN_SINGLE_WELL, "FROM VXCHARTS C , WELLS W , WELL_IDENT V WHERE"},
        {"VXCHARTS", IDC_OPEN_MULTI_WELL, "FROM VXCHARTS C   WHERE  well_id IS NULL AND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.wellMode));
        OpenChart before;
        overDamagedTable(
            c.table,
            [&](WMain& main, ScriptedMessages&) { before = openUneditedCorrelation(main); },
            [&](WMain& main, ScriptedMessages& boxes) {
                boxes.clear();
                std::vector<std::size_t> boxesAfterEachSearch;
                setDialogDriver([&](zFormDialog& form) {
                    for (int search = 0; search < 2; ++search) {
                        EXPECT_EQ(searchPublicCharts(form, c.wellMode), 0u);
                        boxesAfterEachSearch.push_back(boxes.shown().size());
                        form.pressOk();
                    }
                });
                main.command(IDM_OPEN_CHART);
                setDialogDriver(nullptr);
                EXPECT_EQ(boxesAfterEachSearch, (std::vector<std::size_t>{1, 2}));
                ASSERT_EQ(boxes.shown().size(), 2u) << ::testing::PrintToString(boxes.texts());
                for (const zMessageRequest& shown : boxes.shown()) {
                    EXPECT_EQ(shown.title, "Vantorix Error");
                    EXPECT_NE(shown.text.find(c.statement), std::string::npos) << shown.text;
                    EXPECT_NE(shown.text.find(malformed), std::string::npos) << shown.text;
                }
                OpenChart::of(main).expectSame(before);

                if (std::string(c.table) != "WELLS")
                    return;
                // Multi-well charts are listed without their wells' names; the
                // open of one meets the damage and is refused, said once.
                boxes.clear();
                std::size_t listed = 0;
                setDialogDriver([&](zFormDialog& form) {
                    pickChartToOpen(form, demoFullChart, IDC_OPEN_MULTI_WELL);
                    listed = static_cast<DSelectChart&>(form).values.rows.size();
                });
                main.command(IDM_OPEN_CHART);
                setDialogDriver(nullptr);
                EXPECT_GT(listed, 0u);
                const std::vector<std::string> said = failureBoxes(boxes, 0);
                ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_NE(said[0].find("FROM WELLS"), std::string::npos) << said[0];
                OpenChart::of(main).expectSame(before);
            });
    }
}

namespace {

void run(const std::string& sql)
{
    const int slot = executeSql(sql);
    ASSERT_NE(slot, 0) << sql;
    closeStatement(slot);
}

// The stored text with the fields at those positions replaced.
std::string withFields(const std::string& text, const std::vector<std::pair<int, std::string>>& values)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    for (const auto& [position, value] : values) {
        if (static_cast<std::size_t>(position) >= fields.size())
            fields.resize(position + 1);
        fields[position] = value;
    }
    std::string out = fields.front();
    for (std::size_t n = 1; n < fields.size(); ++n)
        out += "|" + fields[n];
    return out;
}

// A panel's text as it differs from the demo's in every setting that making
// it sets: headers of 120 mm and equal spacing, background bands on.
std::optional<std::string> differingPanel(const std::string& text)
{
    const std::string header = "120", spacing = "2";
    switch (PanelFields(text).get(commonField::type)) {
    case PANEL_DEPTH_KEY:
        return withFields(text, {{commonField::header.position, header}, {depthKeyField::depthMode.position, spacing}});
    case PANEL_SAMPLES:
        return withFields(text, {{commonField::header.position, header}, {samplesField::depthMode.position, spacing}});
    case PANEL_EVENTS:
        return withFields(text, {{commonField::header.position, header}, {eventsField::depthMode.position, spacing}});
    case PANEL_BLANK:
        return withFields(text, {{blankField::bands.position, "1"},
                                 {blankField::highestLevel.position, "4"},
                                 {blankField::threshold.position, "99"},
                                 {blankField::spare.position, "7"}});
    default:
        return std::nullopt;
    }
}

// A chart stored beside the demo's whose values differ from those of "Demo
// range chart" in every setting its open sets: its row, and the depth keys,
// samples, events and blanks of "Demo wells in full" as differingPanel makes
// them. The demo's range chart template differs alike. Returns the chart.
int storeDifferingChartAndTemplate(int wellId)
{
    int id = 0;
    forEachRow("SELECT MAX(chart_id) FROM VXCHARTS", [&](const SqlQuery& query) { id = query.integer(1) + 1; });
    run("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, "
        "hdr_height, mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, modified) SELECT " +
        longToText(id) + ", owner, global, 'Tiefe Brunnen – Fuß', project, " + longToText(wellId) +
        ", 2048.7, 9600.29, 'F', 2500, 95, 1, syn_sch + 1, asyn_sch + 2, interp_id + 1, creator, created, modifier, "
        "modified FROM VXCHARTS WHERE chart_id = " +
        longToText(demoFullChart));
    std::vector<std::string> texts;
    forEachRow("SELECT attributes FROM VXCHPANL WHERE chart_id = " + longToText(demoFullChart) + " ORDER BY panel_no",
               [&](const SqlQuery& query) {
                   if (std::optional<std::string> text = differingPanel(query.text(1)))
                       texts.push_back(*text);
               });
    for (std::size_t n = 0; n < texts.size(); ++n)
        run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(" + longToText(id) + ", " +
            longToText(static_cast<int>(n)) + ", " + quoteText(texts[n]) + ")");

    std::vector<std::pair<int, std::string>> templatePanels;
    forEachRow("SELECT p.panel_no, p.attributes FROM VXPANELS p, VXTEMPLT t WHERE p.temp_id = t.temp_id AND "
               "t.name = 'Range chart'",
               [&](const SqlQuery& query) {
                   if (std::optional<std::string> text = differingPanel(query.text(2)))
                       templatePanels.emplace_back(query.integer(1), *text);
               });
    EXPECT_FALSE(templatePanels.empty());
    for (const auto& [number, text] : templatePanels)
        run("UPDATE VXPANELS SET attributes = " + quoteText(text) + " WHERE panel_no = " + longToText(number) +
            " AND temp_id = (SELECT temp_id FROM VXTEMPLT WHERE name = 'Range chart')");
    EXPECT_TRUE(commitWork());
    return id;
}

void openUneditedChartByCommand(WMain& main, int chartId)
{
    ASSERT_EQ(chartDocument->isModified(), 0);
    chooseChartToOpen(chartId);
    main.command(IDM_OPEN_CHART);
    setDialogDriver(nullptr);
}

// Insert Template with the demo's range chart template over the well.
void insertTemplateByCommand(WMain& main, int wellId)
{
    registerWellSearch();
    setDialogDriver([wellId](zFormDialog& form) { answerOpenTemplate(form, wellId, "ADM\tRange chart"); });
    main.command(IDM_INSERT_TEMPLATE);
    setDialogDriver(nullptr);
}

std::vector<std::string> storedRowsOf(int chartId)
{
    std::vector<std::string> rows;
    forEachRow("SELECT well_id, top_depth, base_depth, units, scale, hdr_height, mono_lith, syn_sch, asyn_sch, "
               "interp_id FROM VXCHARTS WHERE chart_id = " +
                   longToText(chartId),
               [&](const SqlQuery& query) {
                   std::string row;
                   for (int column = 1; column <= 10; ++column)
                       row += query.text(column) + "|";
                   rows.push_back(row);
               });
    forEachRow("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + longToText(chartId) +
                   " ORDER BY panel_no",
               [&](const SqlQuery& query) { rows.push_back(query.text(1) + ": " + query.text(2)); });
    return rows;
}

std::vector<float> headerHeights()
{
    std::vector<float> heights;
    for (PanelBase* panel : chartDocument->panels())
        heights.push_back(panel->headerHeight);
    return heights;
}

bool among(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// An open and an insert refused part way, of a chart and a template whose
// stored values differ from the open chart's in every setting, leave every
// chart setting as it was; nothing of them shows later in the tool bar, the
// stored preferences, Chart Preferences' Cancel, a saved chart or a panel
// inserted next.
TEST_F(DamagedDemoDb, ARefusedOpenOrInsertChangesNoSettingAndLeavesNothingForLaterCommands)
{
    programApplication();
    onEachReadPath([&](TestDatabase& db, WMain& main, ScriptedMessages& boxes) {
        // "Demo range chart": one well cached.
        const int rangeChart = 2;
        openUneditedChartByCommand(main, rangeChart);
        ASSERT_EQ(chartDocument->chartId(), rangeChart);
        // The chart and the insert are over a well with samples that it has not cached.
        int otherWell = 0;
        forEachRow("SELECT DISTINCT well_id FROM SAMPLES ORDER BY well_id", [&](const SqlQuery& query) {
            const std::vector<Well*> cached = wellList.wells();
            if (otherWell == 0 && std::none_of(cached.begin(), cached.end(), [&](const Well* well) {
                    return well->well_id == query.integer(1);
                }))
                otherWell = query.integer(1);
        });
        ASSERT_GT(otherWell, 0);
        const int differing = storeDifferingChartAndTemplate(otherWell);

        // Read whole, the chart and the template set what they differ in.
        // (An unedited chart is left without a question.)
        const ChartSettings range = chartSettings;
        openUneditedChartByCommand(main, differing);
        ASSERT_EQ(chartDocument->chartId(), differing);
        const std::vector<std::string> opened = differingSettings(range, chartSettings);
        for (const char* name : {"CH_TDEPTH", "CH_BDEPTH", "CH_UNITS", "CH_SCALE", "CH_WELL", "CH_SCALET",
                                 "CH_HHEIGHT", "CH_PANELHD", "CH_MONOLTH", "SYN_SCH", "ASYN_SCH", "INTERP_ID",
                                 "backgroundBandSettings", "colourThreshold"})
            EXPECT_TRUE(among(opened, name)) << name << " " << ::testing::PrintToString(opened);
        openUneditedChartByCommand(main, rangeChart);
        ASSERT_EQ(chartDocument->chartId(), rangeChart);
        const std::size_t panelsBefore = chartDocument->panels().size();
        insertTemplateByCommand(main, otherWell);
        ASSERT_GT(chartDocument->panels().size(), panelsBefore);
        const std::vector<std::string> inserted = differingSettings(range, chartSettings);
        for (const char* name : {"CH_WELL", "CH_SCALET"})
            EXPECT_TRUE(among(inserted, name)) << name << " " << ::testing::PrintToString(inserted);
        ASSERT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());

        // "Demo range chart" saved as it is, then edited.
        openChartByCommand(main, boxes, rangeChart);
        chartDocument->setModified(1);
        main.command(IDM_SAVE_CHART);
        ASSERT_EQ(chartDocument->isModified(), 0);
        const std::vector<std::string> stored = storedRowsOf(rangeChart);
        chartDocument->setModified(1);
        const OpenChart before = OpenChart::of(main);
        const std::vector<float> headers = headerHeights();
        const std::map<std::string, std::string> preferences = userPreferences(currentUser.user_id);
        const std::string depthShown = main.toolbar()->depthField()->text();
        const std::string wellShown = main.toolbar()->wellField()->text();

        // The damage is met by the next connection, which reads the file afresh.
        disconnectDatabase();
        damageTable(db, "SAMPLES");
        ASSERT_EQ(openConnection(nullptr), 1);
        const std::size_t shownBefore = boxes.shown().size();
        openChartByCommand(main, boxes, differing);
        ASSERT_EQ(failureBoxes(boxes, shownBefore).size(), 1u) << ::testing::PrintToString(boxes.texts());
        OpenChart::of(main).expectSame(before);
        insertTemplateByCommand(main, otherWell);
        const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
        ASSERT_GE(said.size(), 2u) << ::testing::PrintToString(boxes.texts());
        EXPECT_NE(said.back().find(malformed), std::string::npos) << said.back();
        OpenChart::of(main).expectSame(before);
        EXPECT_EQ(main.toolbar()->depthField()->text(), depthShown);
        EXPECT_EQ(main.toolbar()->wellField()->text(), wellShown);
        EXPECT_EQ(userPreferences(currentUser.user_id), preferences);

        // Chart Preferences, Cancel: the panels keep their headers.
        setDialogDriver([](zFormDialog& d) { d.pressCancel(); });
        main.command(IDM_CHART_PREFERENCES);
        setDialogDriver(nullptr);
        EXPECT_EQ(headerHeights(), headers);
        EXPECT_EQ(chartDocument->isModified(), 1);

        // Saved, the chart stores what it stored before.
        main.command(IDM_SAVE_CHART);
        EXPECT_EQ(chartDocument->isModified(), 0);
        EXPECT_EQ(storedRowsOf(rangeChart), stored);

        // A depth scale inserted next takes the open chart's header height.
        setDialogDriver([](zFormDialog& d) {
            static_cast<zComboBox*>(d.control(IDC_SCALE))->selection(1);
            d.pressOk();
        });
        main.command(IDM_INSERT_DEPTH_SCALE);
        setDialogDriver(nullptr);
        const std::vector<PanelBase*> panels = chartDocument->panels();
        ASSERT_EQ(panels.size(), before.panels.size() + 1);
        for (PanelBase* panel : panels) {
            if (std::find(before.panels.begin(), before.panels.end(), panel) == before.panels.end()) {
                EXPECT_EQ(panel->headerHeight, before.settings.CH_PANELHD);
            }
        }
    });
}

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A chart refused for a damaged table of what it draws (its taxonomy, its
// lithology patterns) keeps being refused while the damage lasts, and once
// the file is mended opens as whole as it did before, without a restart:
// nothing read for the refused opens stays behind.
TEST_F(DamagedDemoDb, AChartRefusedForATableItDrawsIsRefusedAgainAndOpensWholeOnceMended)
{
    programApplication();
    const int rangeChart = 2;
    struct Case {
        const char* table;
        int refused, other;   // the chart that reads the table, one open meanwhile
    };
    for (const Case& c : {Case{"SPECIES", rangeChart, demoCorrelationChart},
                          Case{"GENUS", rangeChart, demoCorrelationChart},
                          Case{"VXLTHPAT", demoCorrelationChart, rangeChart},
                          Case{"LITHDESC", demoCorrelationChart, rangeChart}}) {
        const char* table = c.table;
        SCOPED_TRACE(table);
        onEachReadPath([&](TestDatabase& db, WMain& main, ScriptedMessages& boxes) {
            ASSERT_EQ(main.loadChart(c.refused), 1);
            const std::vector<std::string> whole = drawnChart();
            ASSERT_GT(whole.size(), 100u);
            ASSERT_EQ(main.loadChart(c.other), 1);

            const std::string file = db.folder() + "/test.db";
            disconnectDatabase();
            const std::string sound = fileBytes(file);
            damageTable(db, table);
            ASSERT_EQ(openConnection(nullptr), 1);
            for (int attempt = 0; attempt < 2; ++attempt) {
                SCOPED_TRACE(attempt);
                const std::size_t shownBefore = boxes.shown().size();
                EXPECT_EQ(main.loadChart(c.refused), 0);
                const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
                ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
                EXPECT_EQ(chartDocument->chartId(), c.other);
            }

            disconnectDatabase();
            std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
            ASSERT_EQ(openConnection(nullptr), 1);
            const std::size_t shownBefore = boxes.shown().size();
            ASSERT_EQ(main.loadChart(c.refused), 1);
            EXPECT_TRUE(failureBoxes(boxes, shownBefore).empty()) << ::testing::PrintToString(boxes.texts());
            EXPECT_TRUE(drawnChart() == whole);
        });
    }
}

// Event prefixes are rows the charts draw, read by each open and not at
// start-up: with their row damaged the program starts without a word and an
// open is refused with one box; the file mended, every chart then opened
// names its well events with the stored prefixes, never the built-in ones.
TEST_F(DamagedDemoDb, PrefixesAreReadByEachOpenAndUnreadableOnesRefuseItUntilMended)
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
    asTheProgram(demo.database(), [&](WMain& main, ScriptedMessages& boxes) {
        EXPECT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
        EXPECT_EQ(main.loadChart(demoFullChart), 0);
        const std::vector<std::string> said = failureBoxes(boxes, 0);
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_NE(said[0].find("PREF_SYSTEM"), std::string::npos) << said[0];

        disconnectDatabase();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        ASSERT_EQ(openConnection(nullptr), 1);
        std::vector<std::string> texts;
        for (int chart : {demoFullChart, demoCorrelationChart, 2, 3}) {
            ASSERT_EQ(main.loadChart(chart), 1) << chart;
            const std::vector<std::string> drawn = drawnChart();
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
    });
}

namespace {

// The leaf pages of the table, from the middle on (the rows an open reads
// after its first ones), then those before; then those of its indexes, which
// a read may use alone.
std::vector<int> leafPagesOf(const std::string& table)
{
    std::vector<int> order;
    std::vector<std::string> names{table};
    forEachRow("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '" + table + "' ORDER BY name",
               [&](const SqlQuery& query) { names.push_back(query.text(1)); });
    for (const std::string& name : names) {
        const std::vector<int> leaves =
            numbers("SELECT pageno FROM dbstat WHERE name = '" + name + "' AND pagetype = 'leaf' ORDER BY pageno");
        order.insert(order.end(), leaves.begin() + static_cast<long>(leaves.size() / 2), leaves.end());
        order.insert(order.end(), leaves.begin(), leaves.begin() + static_cast<long>(leaves.size() / 2));
    }
    return order;
}

// The file with the page overwritten, as a failing disk leaves it.
std::string withPageDamaged(std::string file, int page, int pageSize)
{
    const std::size_t at = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize);
    std::fill(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + pageSize), '\x5a');
    return file;
}

// The program's connection made anew over the file as given.
void reconnectOver(const std::string& path, const std::string& bytes)
{
    disconnectDatabase();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(openConnection(nullptr), 1);
}

// Over a damaged file the chart's open is refused with one box naming the
// damage, twice; the file mended while the program runs, it opens without a
// word and draws as it drew over the sound file.
void refusedTwiceThenWholeOnceMended(WMain& main, ScriptedMessages& boxes, int chart, const std::string& path,
                                     const std::string& sound, const std::string& whole)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::size_t shownBefore = boxes.shown().size();
        EXPECT_EQ(main.loadChart(chart), 0);
        const std::vector<std::string> said = failureBoxes(boxes, shownBefore);
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
        EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
    }
    reconnectOver(path, sound);
    const std::size_t shownBefore = boxes.shown().size();
    ASSERT_EQ(main.loadChart(chart), 1);
    const std::string drawn = chartAsDrawn();
    EXPECT_TRUE(failureBoxes(boxes, shownBefore).empty()) << ::testing::PrintToString(boxes.texts());
    EXPECT_TRUE(drawn == whole) << drawingsDiffer(drawn, whole);
}

} // namespace

// For every table that an open of a demo chart reads (taken from the
// statements the opens send), one page of it damaged where that open meets
// it: the open is refused with one box naming the damage, refused again
// while the page stays damaged, and whole once the file is mended, in one
// run of the program, on both of SQLite's read paths. A table start-up does
// not read is damaged before the program starts, which says nothing of it.
TEST_F(DamagedDemoDb, EveryTableAnOpenReadsIsRefusedWithOneDamagedPageUntilMended)
{
    programApplication();
    DemoFixture demo(DbKind::SQLite);
    ASSERT_TRUE(demo.built());
    TestDatabase& db = demo.database();
    const std::string file = db.folder() + "/test.db";
    std::vector<int> charts;
    forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
               [&](const SqlQuery& query) { charts.push_back(query.integer(1)); });
    const int pageSize = numbers("PRAGMA page_size").at(0);
    db.disconnect();
    const std::string sound = fileBytes(file);

    // The sound program: what start-up reads, the tables each open reads
    // and what each chart draws; then, for each table, a page whose damage
    // refuses the first chart that reads it.
    std::vector<SentStatement> startup;
    std::vector<std::string> startupTables, tables;
    std::map<std::string, int> reader;
    std::map<int, std::string> whole;
    std::map<std::string, int> damagedPage;
    readSqliteRowsFromLibrary(true);
    keepSentStatements(&startup);
    asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
        keepSentStatements(nullptr);
        startupTables = tablesRead(startup);
        for (int chart : charts) {
            std::vector<SentStatement> sent;
            ASSERT_TRUE(openRecordingStatements(main, chart, sent)) << chart;
            whole[chart] = chartAsDrawn();
            for (const std::string& table : tablesRead(sent))
                if (reader.emplace(table, chart).second)
                    tables.push_back(table);
        }
        ASSERT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
        for (const std::string& table : tables) {
            std::vector<int> pages;
            reconnectOver(file, sound);
            pages = leafPagesOf(table);
            for (int page : pages) {
                reconnectOver(file, withPageDamaged(sound, page, pageSize));
                if (table == preferencesTable) {
                    // The user's preferences are a convenience: a page of
                    // them that cannot be read gives their defaults, and the
                    // open is done, with one box at most.
                    const std::size_t shownBefore = boxes.shown().size();
                    EXPECT_EQ(main.loadChart(reader[table]), 1) << page;
                    EXPECT_LE(failureBoxes(boxes, shownBefore).size(), 1u) << page;
                    continue;
                }
                if (main.loadChart(reader[table]) == 0) {
                    damagedPage[table] = page;
                    break;
                }
            }
        }
        reconnectOver(file, sound);
    });
    keepSentStatements(nullptr);
    ASSERT_FALSE(tables.empty());

    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        if (table == preferencesTable)
            continue;
        if (!damagedPage.count(table)) {
            ADD_FAILURE() << "no page of " << table << " that an open of chart " << reader[table] << " meets";
            continue;
        }
        const int chart = reader[table];
        const std::string damaged = withPageDamaged(sound, damagedPage[table], pageSize);
        const bool startupReads =
            std::find(startupTables.begin(), startupTables.end(), table) != startupTables.end();
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            readSqliteRowsFromLibrary(library);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << (startupReads ? sound : damaged);
            asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
                if (startupReads)
                    reconnectOver(file, damaged);
                else
                    EXPECT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
                refusedTwiceThenWholeOnceMended(main, boxes, chart, file, sound, whole[chart]);
            });
        }
    }
}

// The colours (the special ones too) and the palaeoenvironment schemes are
// rows the charts draw: with their table damaged the program starts without
// a word, an open of a chart that reads it is refused with one box each
// time, and once the file is mended while the program runs the chart draws
// every colour and term as stored.
TEST_F(DamagedDemoDb, ColoursAndSchemesDamagedBeforeAnOpenRefuseItUntilMendedThenDrawAsStored)
{
    programApplication();
    for (const char* table : {"CATCOL", "ENV_SCH", "ENVSCHMBR"}) {
        SCOPED_TRACE(table);
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            chartSettings = ChartSettings{};
            DemoFixture demo(DbKind::SQLite);
            ASSERT_TRUE(demo.built());
            TestDatabase& db = demo.database();
            std::vector<int> charts;
            forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
                       [&](const SqlQuery& query) { charts.push_back(query.integer(1)); });
            db.disconnect();
            readSqliteRowsFromLibrary(library);
            // The first chart whose open reads the table, as a fresh process
            // draws it over the sound file (this one has read nothing yet).
            const FreshDrawing fresh = drawnByAFreshProcess(
                db.connectString(), db.dsn() + " UID= PWD= PFX= SID=ADM SPD=", library, {}, charts);
            ASSERT_TRUE(fresh.ran);
            int chart = 0;
            for (int c : charts) {
                const std::vector<std::string>& read = fresh.tables.at(c);
                if (chart == 0 && std::find(read.begin(), read.end(), table) != read.end())
                    chart = c;
            }
            ASSERT_NE(chart, 0);
            const std::string whole = fresh.charts.at(chart);
            const std::string file = db.folder() + "/test.db";
            const std::string sound = fileBytes(file);
            damageTable(db, table);
            asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
                EXPECT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
                refusedTwiceThenWholeOnceMended(main, boxes, chart, file, sound, whole);
            });
        }
    }
}

namespace {

const char* const startChild = "damaged-start";

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Every box written out as it is shown, for a parent to read whatever way
// the process ends.
class BoxesToFile final : public zMessageService {
public:
    explicit BoxesToFile(std::ofstream& out) : out_(out) {}
    int show(const zMessageRequest& request) override
    {
        out_ << request.title << '\x1f' << request.text << '\x1e' << std::flush;
        const int buttons = request.style & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }

private:
    std::ofstream& out_;
};

// The program started as a user starts it, its boxes and then "#window"
// once its main window is up written to VX_START_OUT.
int startOverTheFile()
{
    programApplication();
    readSqliteRowsFromLibrary(environmentText("VX_START_ROWS") != "driver");
    std::ofstream out(environmentText("VX_START_OUT"), std::ios::binary);
    BoxesToFile boxes(out);
    registerPanelKinds();
    registerPanelDialogs();
    AppWithArguments app(environmentText("VX_START_LOGIN"));
    setMessageService(&boxes);
    {
        WMain main(nullptr, "Vantorix - Welldeck");
        out << "#window" << '\x1e' << std::flush;
    }
    setMessageService(nullptr);
    return 0;
}

const bool startChildRegistered = registerChildRun(startChild, startOverTheFile);

struct Start {
    int exitCode = -1;
    bool window = false;
    std::vector<std::string> boxesBefore;   // "title: text" of each box before the window
};

Start startedProgram(const std::string& login, bool libraryRows)
{
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vx-start-" + std::to_string(::getpid()) + ".txt");
    Start start;
    start.exitCode = runChild(startChild, {{"VX_START_LOGIN", login},
                                           {"VX_START_ROWS", libraryRows ? "library" : "driver"},
                                           {"VX_START_OUT", out.string()}});
    const std::string text = fileBytes(out.string());
    std::filesystem::remove(out);
    std::size_t at = 0;
    while (at < text.size() && !start.window) {
        const std::size_t end = text.find('\x1e', at);
        if (end == std::string::npos)
            break;
        std::string entry = text.substr(at, end - at);
        at = end + 1;
        if (entry == "#window")
            start.window = true;
        else
            start.boxesBefore.push_back(entry.replace(entry.find('\x1f'), 1, ": "));
    }
    return start;
}

} // namespace

// Each table start-up reads (taken from the statements it sends), each page
// of it and of its indexes damaged before the program starts, on both of
// SQLite's read paths: start-up says the failure in at most one box, with the
// statement and the library's words, and goes on to its window with the
// built-in defaults; only a failed read of the login's ends the program.
TEST_F(DamagedDemoDb, APageDamagedBeforeStartUpIsSaidInOneBoxAndOnlyALoginsReadEndsTheProgram)
{
    programApplication();
    DemoFixture demo(DbKind::SQLite);
    ASSERT_TRUE(demo.built());
    TestDatabase& db = demo.database();
    const std::string file = db.folder() + "/test.db";
    const std::string login = db.dsn() + " UID= PWD= PFX= SID=ADM SPD=";
    std::map<std::string, std::vector<int>> pages;
    const int pageSize = numbers("PRAGMA page_size").at(0);
    db.disconnect();

    std::vector<SentStatement> loginSent, startupSent;
    {
        ScriptedMessages quiet;
        keepSentStatements(&loginSent);
        ASSERT_EQ(connectDatabase(login), 1);
        keepSentStatements(nullptr);
        disconnectDatabase();
    }
    keepSentStatements(&startupSent);
    asTheProgram(db, [&](WMain&, ScriptedMessages& boxes) {
        keepSentStatements(nullptr);
        EXPECT_TRUE(boxes.shown().empty()) << ::testing::PrintToString(boxes.texts());
        for (const std::string& table : tablesRead(startupSent))
            pages[table] = numbers("SELECT pageno FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE "
                                   "tbl_name = '" + table + "') ORDER BY pageno");
    });
    keepSentStatements(nullptr);
    const std::vector<std::string> loginTables = tablesRead(loginSent);
    ASSERT_FALSE(loginTables.empty());
    ASSERT_GT(pages.size(), loginTables.size());
    disconnectDatabase();
    const std::string sound = fileBytes(file);

    for (const auto& [table, its] : pages) {
        SCOPED_TRACE(table);
        const bool loginReads = std::find(loginTables.begin(), loginTables.end(), table) != loginTables.end();
        bool met = false;
        for (int page : its) {
            for (bool library : {true, false}) {
                SCOPED_TRACE(std::string(library ? "library rows, page " : "driver rows, page ") + std::to_string(page));
                std::ofstream(file, std::ios::binary | std::ios::trunc) << withPageDamaged(sound, page, pageSize);
                const Start start = startedProgram(login, library);
                ASSERT_GE(start.exitCode, 0);
                EXPECT_LE(start.boxesBefore.size(), 1u) << ::testing::PrintToString(start.boxesBefore);
                if (start.boxesBefore.empty()) {
                    EXPECT_TRUE(start.window);
                    EXPECT_EQ(start.exitCode, 0);
                    continue;
                }
                met = true;
                const std::string& box = start.boxesBefore.front();
                EXPECT_EQ(box.rfind("Vantorix Error: ", 0), 0u) << box;
                EXPECT_NE(box.find("SELECT "), std::string::npos) << box;
                EXPECT_NE(box.find(table), std::string::npos) << box;
                EXPECT_NE(box.find(malformed), std::string::npos) << box;
                EXPECT_EQ(start.window, !loginReads);
                EXPECT_EQ(start.exitCode, loginReads ? 1 : 0);
            }
        }
        EXPECT_TRUE(met) << "no damaged page of " << table << " that start-up meets";
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
}

namespace {

// The statements of a sound start through the relay, up to the login's read
// of the user (the session's settings, the checks of its tables, its first reads).
std::vector<std::string> loginStatements(CommitCutter& relay, const std::string& login)
{
    const std::size_t before = relay.statementsSeen().size();
    const Start sound = startedProgram(login, true);
    EXPECT_TRUE(sound.window && sound.boxesBefore.empty()) << ::testing::PrintToString(sound.boxesBefore);
    const std::vector<std::string> seen = relay.statementsSeen();
    std::vector<std::string> statements;
    for (std::size_t n = before; n < seen.size(); ++n) {
        statements.push_back(seen[n]);
        if (seen[n].find("userdef") != std::string::npos || seen[n].find("USERDEF") != std::string::npos)
            break;
    }
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(),
                            [](const std::string& sql) { return sql.find("sql_mode") != std::string::npos; }))
        << ::testing::PrintToString(statements);
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(),
                            [](const std::string& sql) { return sql.find("PREF_SYSTEM") != std::string::npos; }))
        << ::testing::PrintToString(statements);
    return statements;
}

// The demo on MariaDB, the program started over it in processes of its own.
class CutConnectionDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<DbKind> kinds = TestDatabase::kinds();
        if (std::find(kinds.begin(), kinds.end(), DbKind::MariaDB) == kinds.end())
            GTEST_SKIP() << "no MariaDB server for the tests";
        programApplication();
        demo = std::make_unique<DemoFixture>(DbKind::MariaDB);
        ASSERT_TRUE(demo->built());
    }

    // The data source with the relay's address in place of the server's, as
    // a start's source.
    std::string relayedSource(const CommitCutter& relay) const
    {
        return demo->database().dsn() + ";SERVER=127.0.0.1;PORT=" + connectionValue(relay.connectString(), "PORT");
    }

    std::unique_ptr<DemoFixture> demo;
};

// The place of the n-th statement among the statements of the same text.
int occurrenceAt(const std::vector<std::string>& statements, std::size_t n)
{
    return static_cast<int>(std::count(statements.begin(), statements.begin() + static_cast<long>(n) + 1, statements[n]));
}

// On MariaDB behind a relay that resets the program's connection, as a
// router resets it, at one statement of its login (taken from the statements
// a sound login sends: the session's settings, the checks of its tables, its
// first reads): the program starts, the session made anew, or says in one box
// that the connection was lost and ends. A table is never said missing.
TEST_F(CutConnectionDb, AConnectionResetAsTheProgramStartsIsMadeAnewOrSaidLostNeverATableMissing)
{
    TestDatabase& db = demo->database();
    db.disconnect();
    CommitCutter relay(db.connectString());
    ASSERT_TRUE(relay.started());
    const std::string login = relayedSource(relay) + " UID= PWD= PFX= SID=ADM SPD=";
    const std::vector<std::string> statements = loginStatements(relay, login);
    for (std::size_t n = 0; n < statements.size(); ++n) {
        SCOPED_TRACE(statements[n]);
        relay.resetAtStatement(statements[n], occurrenceAt(statements, n));
        const int cutsBefore = relay.cuts();
        const Start start = startedProgram(login, true);
        relay.resetAtStatement("");
        EXPECT_EQ(relay.cuts(), cutsBefore + 1);
        for (const std::string& box : start.boxesBefore)
            EXPECT_EQ(box.find("does not exist"), std::string::npos) << box;
        if (start.window) {
            EXPECT_EQ(start.exitCode, 0);
            EXPECT_TRUE(start.boxesBefore.empty()) << ::testing::PrintToString(start.boxesBefore);
            continue;
        }
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_EQ(start.boxesBefore.size(), 1u) << ::testing::PrintToString(start.boxesBefore);
        if (!start.boxesBefore.empty()) {
            EXPECT_NE(start.boxesBefore[0].find("lost"), std::string::npos) << start.boxesBefore[0];
        }
    }
}

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Whether the box says that the connection was lost.
bool saysLost(const std::string& box)
{
    std::string lower = box;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("lost") != std::string::npos;
}

// On MariaDB behind a relay that stops carrying the program's connection, as
// a stalled network stops it (nothing passes, both ends stay open): from the
// greeting on, as a server that accepts and never answers, or at one
// statement of a sound login, the connections made after it carried or held
// as well (the server gone quiet). Within the time limits that the
// connection text sets for the driver (2 s to connect, 2 s for each answer),
// or the program's own 30 s to connect where none is set, the program starts
// with no box, or says in one box that the connection was lost and ends.
TEST_F(CutConnectionDb, AServerThatStopsAnsweringAsTheProgramStartsIsSaidInOneBoxWithinItsTimeLimit)
{
    demo->database().disconnect();
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    const std::string source = relayedSource(relay);
    const std::string limited = source + ";CONN_TIMEOUT=2;READ_TIMEOUT=2 UID= PWD= PFX= SID=ADM SPD=";

    relay.holdNewConnections(true);
    for (const auto& [login, limit] : {std::pair<std::string, double>{limited, 2},
                                       std::pair<std::string, double>{source + " UID= PWD= PFX= SID=ADM SPD=", 30}}) {
        SCOPED_TRACE(login);
        const auto began = std::chrono::steady_clock::now();
        const Start start = startedProgram(login, true);
        const double waited = secondsSince(began);
        EXPECT_FALSE(start.window);
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_EQ(start.boxesBefore.size(), 1u) << ::testing::PrintToString(start.boxesBefore);
        EXPECT_TRUE(!start.boxesBefore.empty() && saysLost(start.boxesBefore[0]))
            << ::testing::PrintToString(start.boxesBefore);
        EXPECT_GE(waited, limit);
        EXPECT_LT(waited, limit + 5);
        EXPECT_EQ(relay.endHeldConnections(), 1);
    }
    relay.holdNewConnections(false);

    const std::vector<std::string> statements = loginStatements(relay, limited);
    // Before the program's first statement of its own the driver is still
    // connecting: a connect that waited out its limit is not tried again, so
    // the server's being quiet after it changes nothing.
    const std::size_t own = static_cast<std::size_t>(
        std::find_if(statements.begin(), statements.end(),
                     [](const std::string& sql) { return sql.find("sql_mode") != std::string::npos; }) -
        statements.begin());
    for (std::size_t n = 0; n < statements.size(); ++n) {
        // A statement sent again (a column check of each header column) meets what its first time meets.
        if (occurrenceAt(statements, n) > 1)
            continue;
        for (bool quiet : {false, true}) {
            if (quiet && n < own)
                continue;
            SCOPED_TRACE(statements[n] + (quiet ? ", the server quiet after it" : ""));
            relay.holdAtStatement(statements[n], 1, quiet);
            const int holdsBefore = relay.holds();
            const auto began = std::chrono::steady_clock::now();
            const Start start = startedProgram(limited, true);
            const double waited = secondsSince(began);
            relay.holdAtStatement("");
            relay.holdNewConnections(false);
            EXPECT_GE(relay.holds(), holdsBefore + 1);
            EXPECT_GE(relay.endHeldConnections(), 1);
            EXPECT_GE(waited, 2);
            // The statement's wait, a session made anew and its own wait.
            EXPECT_LT(waited, 3 * 2 + 5);
            for (const std::string& box : start.boxesBefore)
                EXPECT_EQ(box.find("does not exist"), std::string::npos) << box;
            if (start.window) {
                EXPECT_FALSE(quiet);
                EXPECT_EQ(start.exitCode, 0);
                EXPECT_TRUE(start.boxesBefore.empty()) << ::testing::PrintToString(start.boxesBefore);
                continue;
            }
            EXPECT_EQ(start.exitCode, 1);
            EXPECT_EQ(start.boxesBefore.size(), 1u) << ::testing::PrintToString(start.boxesBefore);
            EXPECT_TRUE(!start.boxesBefore.empty() && saysLost(start.boxesBefore[0]))
                << ::testing::PrintToString(start.boxesBefore);
        }
    }
}

// A start that cannot work says why in one box and ends: a server that is
// down, a wrong password, a login without rights on the database, and a
// server that goes as the start commits its first piece of work and takes
// no connection after. That commit cut with the server still there loses
// nothing: the window opens without a word.
TEST_F(CutConnectionDb, AStartThatCannotWorkSaysWhyInOneBoxAndEnds)
{
    TestDatabase& db = demo->database();
    const std::string account = "`vxnone" + std::to_string(::getpid()) + "`@`127.0.0.1`";
    db.exec("CREATE USER " + account + " IDENTIFIED BY 'Sørvest-7'");
    db.disconnect();
    CommitCutter relay(db.connectString());
    ASSERT_TRUE(relay.started());
    const std::string rest = " PFX= SID=ADM SPD=";
    const std::string viaRelay = db.dsn() + ";SERVER=127.0.0.1;PORT=" + connectionValue(relay.connectString(), "PORT");
    const std::string user = connectionValue(db.connectString(), "UID");
    struct Case {
        const char* name;
        std::string login;
        const char* said;   // the one box's first words; none: the window opens
        bool cutAtCommit;
        bool serverGone;
    };
    const Case cases[] = {
        {"server down", db.dsn() + ";SERVER=127.0.0.1;PORT=1 UID= PWD=" + rest, "Failed to connect to database driver\n",
         false, false},
        {"wrong password", db.dsn() + " UID=" + user + " PWD=wrong-7" + rest, "Failed to connect to database driver\n",
         false, false},
        {"a login without rights", db.dsn() + " UID=vxnone" + std::to_string(::getpid()) + " PWD=Sørvest-7" + rest,
         "Failed to connect to database driver\n", false, false},
        {"server gone at the first commit", viaRelay + " UID= PWD=" + rest,
         "The connection to the database was lost as the program started.", true, true},
        {"the first commit cut, the server there", viaRelay + " UID= PWD=" + rest, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cutsBefore = relay.cuts();
        if (c.cutAtCommit)
            relay.cutNextCommit(CommitCutter::Cut::BeforeCommit);
        relay.refuseConnectionsFromCut(c.serverGone ? cutsBefore + 1 : 0);
        const Start start = startedProgram(c.login, true);
        EXPECT_EQ(relay.cuts(), cutsBefore + (c.cutAtCommit ? 1 : 0));
        if (!c.said) {
            EXPECT_TRUE(start.window);
            EXPECT_EQ(start.exitCode, 0);
            EXPECT_TRUE(start.boxesBefore.empty()) << ::testing::PrintToString(start.boxesBefore);
            continue;
        }
        EXPECT_FALSE(start.window);
        EXPECT_EQ(start.exitCode, 1);
        ASSERT_EQ(start.boxesBefore.size(), 1u) << ::testing::PrintToString(start.boxesBefore);
        EXPECT_EQ(start.boxesBefore[0].rfind(std::string("Vantorix Error: ") + c.said, 0), 0u) << start.boxesBefore[0];
    }
    relay.refuseConnectionsFromCut(0);
    peekRows(db.connectString(), 1, "DROP USER " + account);
}

// A small LAS file of two curves, as a user chooses it for a log panel.
void writeLogFile(const std::string& path)
{
    std::ofstream out(path);
    out << "~Version\n VERS. 2.0 :\n WRAP. NO :\n~Well\n STRT.M 2048.7 :\n STOP.M 2050.2 :\n STEP.M 0.5 :\n"
           " NULL. -999.25 :\n~Curve\n DEPT.M :\n GR.API :\n DT.US/M :\n~A\n"
           "2048.7 45.29 300.7\n2049.2 47.7 301.9666\n2049.7 52.1 299.29\n2050.2 -999.25 298.0\n";
}

// A chart of one well whose logs the database holds: a log panel over its
// well takes them at once, whatever folder the user's files are in.
int chartOverStoredLogs()
{
    int chart = 0;
    forEachRow("SELECT MIN(chart_id) FROM VXCHARTS WHERE well_id IN (SELECT well_id FROM LOG_CURVE)",
               [&](const SqlQuery& query) { chart = query.integer(1); });
    return chart;
}

// Each failure box said since `from`, checked to name PREF_USER and the
// database's answer; the question of saving the chart is no failure.
std::size_t failuresSaid(const ScriptedMessages& boxes, std::size_t from, const std::string& answer)
{
    std::size_t said = 0;
    for (std::size_t n = from; n < boxes.shown().size(); ++n) {
        const zMessageRequest& box = boxes.shown()[n];
        if (box.style == (MB_YESNOCANCEL | MB_ICONQUESTION))
            continue;
        ++said;
        EXPECT_EQ(box.title, "Vantorix Error") << box.text;
        EXPECT_NE(box.text.find("PREF_USER"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(answer), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("A database error has occurred."), std::string::npos) << box.text;
    }
    return said;
}

// A user's session over preferences the database cannot read or store: File
// > Open chart, Insert > Wireline Logs with OK pressed at once, then again
// with a wider column and a log file chosen, and File > Exit with the search
// criteria and the zone dialogs' depths choice changed. Each action is done
// and says at most one box, which names PREF_USER and the database's answer;
// the exit, which has changed values to store, says exactly one.
void actOverRefusedPreferences(WMain& main, ScriptedMessages& boxes, const std::string& answer,
                               const std::string& logFile, int chart)
{
    std::size_t from = boxes.shown().size();
    chooseChartToOpen(chart);
    main.command(IDM_OPEN_CHART);
    setDialogDriver(nullptr);
    EXPECT_EQ(chartDocument->chartId(), chart);
    EXPECT_LE(failuresSaid(boxes, from, answer), 1u) << "open";

    from = boxes.shown().size();
    std::size_t panels = chartDocument->panels().size();
    setDialogDriver([](zFormDialog& d) { d.pressOk(); });
    main.command(IDM_INSERT_WIRELINE_LOGS);
    setDialogDriver(nullptr);
    EXPECT_EQ(chartDocument->panels().size(), panels + 1);
    EXPECT_LE(failuresSaid(boxes, from, answer), 1u) << "insert";

    from = boxes.shown().size();
    panels = chartDocument->panels().size();
    std::size_t chosen = 0;
    {
        OneFile file(logFile);
        setDialogDriver([&](zFormDialog& d) {
            d.control(IDC_PANEL_WIDTH)->setText("41");
            static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_DATABASE))->check(false);
            static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_FILE))->check(true);
            static_cast<zPushButton*>(d.control(IDC_LOG_BROWSE))->press();
            chosen = boxes.shown().size();
            d.pressOk();
        });
        main.command(IDM_INSERT_WIRELINE_LOGS);
        setDialogDriver(nullptr);
    }
    ASSERT_EQ(chartDocument->panels().size(), panels + 1);
    auto* inserted = dynamic_cast<LogPanel*>(chartDocument->panels().back());
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->width, 41.0f);
    EXPECT_EQ(inserted->getLogFile(), logFile);
    EXPECT_LE(failuresSaid(boxes, from, answer) - failuresSaid(boxes, chosen, answer), 1u) << "choosing a log file";
    EXPECT_LE(failuresSaid(boxes, chosen, answer), 1u) << "insert with a log file";

    from = boxes.shown().size();
    WSEARCH = "NORTH%|%|%|%|";
    CH_SHOWDP = 1 - CH_SHOWDP;
    boxes.answer(IDNO);
    main.command(IDM_EXIT_APP);
    EXPECT_TRUE(main.isClosed());
    EXPECT_EQ(failuresSaid(boxes, from, answer), 1u) << "exit";
}

} // namespace

namespace {

// The demo's file as it is, and with the leaf of the table or index named
// damaged whose damage a read of the demo user's discipline meets (none
// when no leaf holds it). The database is left disconnected.
struct PreferencesPage {
    std::string sound, damaged;
};

PreferencesPage preferencesPageDamaged(TestDatabase& db, const std::string& name)
{
    const int pageSize = numbers("PRAGMA page_size").at(0);
    const std::vector<int> leaves =
        numbers("SELECT pageno FROM dbstat WHERE name = '" + name + "' AND pagetype = 'leaf' ORDER BY pageno");
    int admin = 0;
    forEachRow("SELECT user_id FROM USERDEF WHERE abr = 'ADM'", [&](const SqlQuery& query) { admin = query.integer(1); });
    db.disconnect();
    const std::string file = db.folder() + "/test.db";
    PreferencesPage page{fileBytes(file), ""};
    for (int leaf : leaves) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << withPageDamaged(page.sound, leaf, pageSize);
        ScriptedMessages quiet;
        db.connect();
        SqlQuery query("SELECT pref_value FROM PREF_USER WHERE pref_key = 'DISC_ID' AND user_id = " +
                       longToText(admin));
        const bool met = query.failed() || (!query.next() && query.fetchFailed());
        query.close();
        getDbErrorText();
        db.disconnect();
        if (met) {
            page.damaged = withPageDamaged(page.sound, leaf, pageSize);
            break;
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << page.sound;
    return page;
}

// On each of SQLite's read paths, the program started over the database's
// file as given; `body` runs over it.
void onEachReadPathOver(TestDatabase& db, const std::string& bytes,
                        const std::function<void(WMain&, ScriptedMessages&)>& body)
{
    const std::string file = db.folder() + "/test.db";
    for (bool library : {true, false}) {
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        chartSettings = ChartSettings{};
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        readSqliteRowsFromLibrary(library);
        asTheProgram(db, body);
    }
}

} // namespace

// A page of the user's preferences that start-up could not read, mended while
// the program runs: the settings dialogs confirmed as they open and the exit
// write none of the defaults that stood in for the stored values, on both of
// SQLite's read paths.
TEST_F(DamagedDemoDb, PreferencesUnreadAtStartUpAreNotWrittenOverOnceThePageIsMended)
{
    programApplication();
    DemoFixture demo(DbKind::SQLite);
    ASSERT_TRUE(demo.built());
    TestDatabase& db = demo.database();
    const std::string file = db.folder() + "/test.db";
    const std::map<std::string, std::string> stored = everyUserPreference();
    const PreferencesPage page = preferencesPageDamaged(db, preferencesTable);
    ASSERT_FALSE(page.damaged.empty());
    onEachReadPathOver(db, page.damaged, [&](WMain& main, ScriptedMessages& boxes) {
        EXPECT_EQ(failureBoxes(boxes, 0).size(), 1u) << ::testing::PrintToString(boxes.texts());
        reconnectOver(file, page.sound);
        setDialogDriver([](zFormDialog& d) { d.pressOk(); });
        for (int command : {IDM_CHART_PROPERTIES, IDM_CHART_PREFERENCES, IDM_PAGE_MARGINS, IDM_LABEL_PREFERENCES})
            main.command(command);
        setDialogDriver(nullptr);
        // Not saving the chart they marked modified.
        boxes.answer(IDNO);
        main.command(IDM_EXIT_APP);
        EXPECT_TRUE(main.isClosed());
        EXPECT_EQ(failureBoxes(boxes, 0).size(), 1u) << ::testing::PrintToString(boxes.texts());
        EXPECT_EQ(changedPreferences(stored, everyUserPreference()), std::vector<std::string>{});
    });
}

// One page of PREF_USER damaged before the program starts (a leaf of the
// table, or of its unique index, that holds the demo user's rows), on both of
// SQLite's read paths: a preference that cannot be read takes its default, one
// that cannot be stored is said once per user action, and every action is done.
TEST_F(DamagedDemoDb, APreferencesPageDamagedCostsEachActionOneBoxAtMostAndNeverTheAction)
{
    programApplication();
    TempFolder folder;
    const std::string logFile = folder.file("north-1.las");
    writeLogFile(logFile);
    for (const std::string& name : {preferencesTable, std::string("sqlite_autoindex_PREF_USER_1")}) {
        SCOPED_TRACE(name);
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        TestDatabase& db = demo.database();
        const int chart = chartOverStoredLogs();
        ASSERT_GT(chart, 0);
        const PreferencesPage page = preferencesPageDamaged(db, name);
        ASSERT_FALSE(page.damaged.empty()) << "no leaf of " << name << " holds the user's rows";
        onEachReadPathOver(db, page.damaged, [&](WMain& main, ScriptedMessages& boxes) {
            EXPECT_EQ(failuresSaid(boxes, 0, malformed), 1u) << "start";
            actOverRefusedPreferences(main, boxes, malformed, logFile, chart);
        });
    }
}

// A log file with notes (every data line holds a value fewer than its curves)
// chosen for a new log panel while the page of PREF_USER that holds the
// user's rows is damaged, on both of SQLite's read paths: the choice shows one
// box, the notes with the folder not stored; the panel is inserted with it.
TEST_F(DamagedDemoDb, ALogFileWithNotesChosenWhileItsFolderCannotBeStoredShowsOneBox)
{
    programApplication();
    TempFolder folder;
    const std::string logFile = folder.file("short-lines.las");
    std::ofstream(logFile) << "~Version\n VERS. 2.0 :\n WRAP. NO :\n~Well\n NULL. -999.25 :\n~Curve\n DEPT.M :\n"
                              " GR.API :\n DT.US/M :\n NPHI.V/V :\n~A\n2048.7 45.29 300.7\n2049.2 47.7 301.9666\n";
    DemoFixture demo(DbKind::SQLite);
    ASSERT_TRUE(demo.built());
    TestDatabase& db = demo.database();
    const int chart = chartOverStoredLogs();
    ASSERT_GT(chart, 0);
    const PreferencesPage page = preferencesPageDamaged(db, preferencesTable);
    ASSERT_FALSE(page.damaged.empty());
    onEachReadPathOver(db, page.damaged, [&](WMain& main, ScriptedMessages& boxes) {
        chooseChartToOpen(chart);
        main.command(IDM_OPEN_CHART);
        setDialogDriver(nullptr);
        ASSERT_EQ(chartDocument->chartId(), chart);
        const std::size_t panels = chartDocument->panels().size();
        std::size_t before = 0, after = 0;
        {
            OneFile chosen(logFile);
            setDialogDriver([&](zFormDialog& d) {
                static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_DATABASE))->check(false);
                static_cast<zRadioButton*>(d.control(IDC_LOG_FROM_FILE))->check(true);
                before = boxes.shown().size();
                static_cast<zPushButton*>(d.control(IDC_LOG_BROWSE))->press();
                after = boxes.shown().size();
                d.pressOk();
            });
            main.command(IDM_INSERT_WIRELINE_LOGS);
            setDialogDriver(nullptr);
        }
        ASSERT_EQ(after - before, 1u) << ::testing::PrintToString(boxes.texts());
        const std::string& said = boxes.shown()[before].text;
        EXPECT_NE(said.find("no data line holds a value for every curve"), std::string::npos) << said;
        EXPECT_NE(said.find("Preferences not stored: CH_WLOGDIR"), std::string::npos) << said;
        EXPECT_NE(said.find(malformed), std::string::npos) << said;
        ASSERT_EQ(chartDocument->panels().size(), panels + 1);
        auto* inserted = dynamic_cast<LogPanel*>(chartDocument->panels().back());
        ASSERT_NE(inserted, nullptr);
        EXPECT_EQ(inserted->getLogFile(), logFile);
        boxes.answer(IDNO);
        main.command(IDM_EXIT_APP);
    });
}

// On MariaDB, the program's login loses its privileges on PREF_USER while it
// runs: each action is done and says at most one box, with the server's answer.
TEST(RefusedPreferencesDb, APreferencesTableRefusedCostsEachActionOneBoxAtMostAndNeverTheAction)
{
    const std::vector<DbKind> kinds = TestDatabase::kinds();
    if (std::find(kinds.begin(), kinds.end(), DbKind::MariaDB) == kinds.end())
        GTEST_SKIP() << "no MariaDB server for the tests";
    programApplication();
    TempFolder folder;
    const std::string logFile = folder.file("north-1.las");
    writeLogFile(logFile);
    DemoFixture demo(DbKind::MariaDB);
    ASSERT_TRUE(demo.built());
    TestDatabase& db = demo.database();
    // A login of the program's own, granted every table of the database.
    const std::string schema = queryRows("SELECT DATABASE()", 1).at(0);
    const std::string user = "vxp" + std::to_string(::getpid()) + "_" + std::to_string(std::time(nullptr) % 100000);
    const std::string account = "`" + user + "`@`127.0.0.1`";
    const std::string password = connectionValue(db.connectString(), "PWD");
    db.exec("CREATE USER " + account + " IDENTIFIED BY '" + password + "'");
    for (const std::string& table :
         queryRows("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()", 1))
        db.exec("GRANT ALL PRIVILEGES ON `" + schema + "`.`" + table + "` TO " + account);
    const int chart = chartOverStoredLogs();
    ASSERT_GT(chart, 0);
    db.disconnect();
    chartSettings = ChartSettings{};
    asTheProgram(
        db,
        [&](WMain& main, ScriptedMessages& boxes) {
            EXPECT_TRUE(boxes.shown().empty()) << ::testing::PrintToString(boxes.texts());
            peekRows(db.connectString(), 1,
                     "REVOKE ALL PRIVILEGES ON `" + schema + "`.`pref_user` FROM " + account);
            actOverRefusedPreferences(main, boxes, "denied", logFile, chart);
        },
        "UID=" + user + " PWD=" + password);
    peekRows(db.connectString(), 1, "DROP USER " + account);
}

// Every setting of Chart Preferences changed and confirmed while the page of
// PREF_USER that holds the user's rows is damaged (its table's leaf, or its
// index's), on both of SQLite's read paths: one box names the settings not
// stored. The page mended, the next OK that confirms them stores each, and
// so does Exit where no OK came; what the database then holds is what the
// same changes store over a sound file.
TEST_F(DamagedDemoDb, APreferenceWhoseWriteFailedIsStoredByTheNextOkOrByExit)
{
    programApplication();
    for (const std::string& name : {preferencesTable, std::string("sqlite_autoindex_PREF_USER_1")}) {
        SCOPED_TRACE(name);
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        TestDatabase& db = demo.database();
        const std::string file = db.folder() + "/test.db";
        const PreferencesPage page = preferencesPageDamaged(db, name);
        ASSERT_FALSE(page.damaged.empty()) << "no leaf of " << name << " holds the user's rows";
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            readSqliteRowsFromLibrary(library);
            // Over the sound file: what the changes store at OK, and at Exit.
            std::map<std::string, std::string> atStart, atOk, atExit;
            std::map<int, std::string> shown;
            chartSettings = ChartSettings{};
            std::ofstream(file, std::ios::binary | std::ios::trunc) << page.sound;
            asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
                atStart = everyUserPreference();
                setDialogDriver(changeEverySettingAndOk);
                main.command(IDM_CHART_PREFERENCES);
                setDialogDriver([&](zFormDialog& form) { shown = shownSettings(form); });
                main.command(IDM_CHART_PREFERENCES);
                setDialogDriver(nullptr);
                atOk = everyUserPreference();
                main.command(IDM_EXIT_APP);
                EXPECT_TRUE(main.isClosed());
                atExit = everyUserPreference();
                EXPECT_TRUE(failureBoxes(boxes, 0).empty()) << ::testing::PrintToString(boxes.texts());
            });
            // The user's rows of the keys given, as the database holds them.
            const auto rowsOf = [](const std::vector<std::string>& keys, const std::map<std::string, std::string>& rows) {
                std::map<std::string, std::string> out;
                for (const std::string& key : keys) {
                    const std::string row = std::to_string(currentUser.user_id) + " " + key;
                    out[key] = rows.count(row) ? rows.at(row) : "(no row)";
                }
                return out;
            };
            for (bool byOk : {true, false}) {
                SCOPED_TRACE(byOk ? "stored by the next OK" : "stored by Exit");
                chartSettings = ChartSettings{};
                std::ofstream(file, std::ios::binary | std::ios::trunc) << page.sound;
                asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
                    // The page fails as the user confirms the changes.
                    reconnectOver(file, page.damaged);
                    setDialogDriver(changeEverySettingAndOk);
                    main.command(IDM_CHART_PREFERENCES);
                    setDialogDriver(nullptr);
                    const std::vector<std::string> said = failureBoxes(boxes, 0);
                    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes.texts());
                    EXPECT_NE(said[0].find(malformed), std::string::npos) << said[0];
                    // The settings the box names not stored: each one the user changed.
                    const std::string lead = "Preferences not stored: ";
                    ASSERT_EQ(said[0].rfind(lead, 0), 0u) << said[0];
                    std::vector<std::string> notStored;
                    std::stringstream named(said[0].substr(lead.size(), said[0].find('\n') - lead.size()));
                    for (std::string key; std::getline(named, key, ',');)
                        notStored.push_back(key.substr(key.find_first_not_of(' ')));
                    for (const char* key : {"CH_TXCOLW", "CH_BORDER", "CH_CORECR", "CH_OTHERCR", "CH_TXSTCO",
                                            "CH_THFR", "CH_SPCLINE", "CH_IGDCLI", "CH_WLOGPP", "CH_WNLDIR"})
                        EXPECT_NE(std::find(notStored.begin(), notStored.end(), key), notStored.end()) << key;
                    for (const std::string& key : notStored)
                        EXPECT_NE(rowsOf({key}, atOk), rowsOf({key}, atStart)) << key << " was never changed";

                    reconnectOver(file, page.sound);
                    const std::size_t mended = boxes.shown().size();
                    if (byOk) {
                        std::map<int, std::string> shownAgain;
                        setDialogDriver([&](zFormDialog& form) {
                            shownAgain = shownSettings(form);
                            form.pressOk();
                        });
                        main.command(IDM_CHART_PREFERENCES);
                        setDialogDriver(nullptr);
                        EXPECT_EQ(shownAgain, shown);
                        EXPECT_EQ(rowsOf(notStored, everyUserPreference()), rowsOf(notStored, atOk));
                    }
                    main.command(IDM_EXIT_APP);
                    EXPECT_TRUE(main.isClosed());
                    EXPECT_TRUE(failureBoxes(boxes, mended).empty()) << ::testing::PrintToString(boxes.texts());
                    EXPECT_EQ(rowsOf(notStored, everyUserPreference()), rowsOf(notStored, atExit));
                });
            }
        }
    }
}

// Every setting of Chart Preferences changed and confirmed while the page of
// PREF_USER that holds the user's rows is damaged, then, the page mended, set
// back as it was and confirmed, and the program ended, on both of SQLite's
// read paths: the database holds what it held, and a new start shows every
// setting as it was; for the demo's rows (the taxon width and the border
// have none) and with a row for every setting.
TEST_F(DamagedDemoDb, ASettingSetBackAfterItsWriteFailedIsStoredAsSetBack)
{
    programApplication();
    for (bool everyKeyARow : {false, true}) {
        SCOPED_TRACE(everyKeyARow ? "a row for every setting" : "the demo's rows");
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        TestDatabase& db = demo.database();
        const std::string file = db.folder() + "/test.db";
        if (everyKeyARow) {
            db.disconnect();
            chartSettings = ChartSettings{};
            asTheProgram(db, [&](WMain& main, ScriptedMessages&) {
                setDialogDriver(changeEverySettingAndOk);
                main.command(IDM_CHART_PREFERENCES);
            });
            db.connect();
        }
        const PreferencesPage page = preferencesPageDamaged(db, preferencesTable);
        ASSERT_FALSE(page.damaged.empty()) << "no leaf of PREF_USER holds the user's rows";
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            readSqliteRowsFromLibrary(library);
            chartSettings = ChartSettings{};
            std::ofstream(file, std::ios::binary | std::ios::trunc) << page.sound;
            std::map<std::string, std::string> before;
            std::map<int, std::string> shownBefore;
            asTheProgram(db, [&](WMain& main, ScriptedMessages& boxes) {
                reconnectOver(file, page.damaged);
                setDialogDriver([&](zFormDialog& form) {
                    shownBefore = shownSettings(form);
                    changeEverySettingAndOk(form);
                });
                main.command(IDM_CHART_PREFERENCES);
                const std::vector<std::string> failed = failureBoxes(boxes, 0);
                ASSERT_EQ(failed.size(), 1u) << ::testing::PrintToString(boxes.texts());
                EXPECT_EQ(failed[0].rfind("Preferences not stored: ", 0), 0u) << failed[0];

                // The file as it was before the changes.
                reconnectOver(file, page.sound);
                before = everyUserPreference();
                const std::size_t mended = boxes.shown().size();
                setDialogDriver([&](zFormDialog& form) {
                    showSettings(form, shownBefore);
                    form.pressOk();
                });
                main.command(IDM_CHART_PREFERENCES);
                setDialogDriver(nullptr);
                main.command(IDM_EXIT_APP);
                EXPECT_TRUE(main.isClosed());
                EXPECT_TRUE(failureBoxes(boxes, mended).empty()) << ::testing::PrintToString(boxes.texts());
                EXPECT_EQ(changedPreferences(before, everyUserPreference()), std::vector<std::string>{});
            });
            chartSettings = ChartSettings{};
            std::map<int, std::string> shownAfter;
            asTheProgram(db, [&](WMain& main, ScriptedMessages&) {
                setDialogDriver([&](zFormDialog& form) { shownAfter = shownSettings(form); });
                main.command(IDM_CHART_PREFERENCES);
            });
            EXPECT_EQ(shownAfter, shownBefore);
        }
    }
}
