// A MariaDB server that drops the program's session, a network that resets
// it, or a server that goes away and comes back: a paint reads nothing that
// the open could read, so it draws the chart whole, without a word; the next
// action makes the session anew before its first statement, without a word;
// a server that is gone is said once.
#include "app/canvas/MainPane1.h"
#include "app/settings/DPreferences.h"
#include "chart/PanelBase.h"
#include "model/ChartSettings.h"
#include "db/Login.h"
#include "db/SqlQuery.h"
#include "model/LoadScope.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/ChartPreferencesForm.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/ChildRun.h"
#include "tests/support/CommitCutter.h"
#include "tests/support/PrivateMariaServer.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

class DroppedSession : public DemoWindowTest {};

std::vector<DbKind> serversThatDrop()
{
    const std::vector<DbKind> kinds = TestDatabase::kinds();
    if (std::find(kinds.begin(), kinds.end(), DbKind::MariaDB) == kinds.end())
        return {};
    return {DbKind::MariaDB};
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The chart opened as the main window opens it, short of its paint.
void openUnpainted(int chartId)
{
    LoadScope load;
    ASSERT_EQ(chartDocument->loadChart(chartId, nullptr), 1);
    chartDocument->chartChanged(ChartChange::Layout);
}

} // namespace

TEST_P(DroppedSession, AChartOpenedBeforeTheSessionWasDroppedIsDrawnWholeWithoutAWord)
{
    TempFolder folder;
    for (const char* name : {"Demo range chart", "Demo wells in full", "Demo correlation"}) {
        SCOPED_TRACE(name);
        const int id = chartNamed(name);
        // What the chart looks like drawn over a sound session.
        openUnpainted(id);
        const std::string sound = folder.file("sound.png");
        ASSERT_TRUE(paintedChart()->save(sound));

        openUnpainted(id);
        boxes->clear();
        demo->database().killServerSession();
        main->canvas()->invalidate();
        main->canvas()->paintNow();
        const std::string dropped = folder.file("dropped.png");
        ASSERT_TRUE(paintedChart()->save(dropped));
        EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_TRUE(fileText(sound) == fileText(dropped));

        // The next open makes the session anew, without a word.
        boxes->clear();
        EXPECT_EQ(main->loadChart(id), 1);
        EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    }
}

namespace {

std::vector<std::string> drawnTexts()
{
    RecordingDisplay display;
    chartDocument->paint(&display);
    std::vector<std::string> texts = display.texts();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Drops the session as the open reaches one of its panels.
class DropAtPanel : public LoadProgress {
public:
    DropAtPanel(TestDatabase& db, int panel) : db_(db), panel_(panel) {}
    void progress(const std::string& text, int) override
    {
        if (text == "Loading panel no: " + std::to_string(panel_))
            db_.killServerSession();
    }

private:
    TestDatabase& db_;
    int panel_;
};

} // namespace

// Wherever in its open the session is dropped, the chart opened again is
// drawn whole: nothing the broken open read stays for it.
TEST_P(DroppedSession, AChartOpenedAgainAfterItsSessionWasDroppedDuringTheOpenIsWhole)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_EQ(main->loadChart(id), 1);
    const std::vector<std::string> whole = drawnTexts();
    ASSERT_GT(whole.size(), 100u);
    int panels = 0;
    forEachRow("SELECT COUNT(*) FROM VXCHPANL WHERE chart_id = " + std::to_string(id),
               [&](const SqlQuery& query) { panels = query.integer(1); });
    ASSERT_GT(panels, 1);
    for (int panel = 1; panel <= panels; ++panel) {
        SCOPED_TRACE(panel);
        ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
        {
            DropAtPanel drop(demo->database(), panel);
            LoadScope load;
            chartDocument->loadChart(id, &drop);
        }
        // The next open makes the session anew, without a word.
        boxes->clear();
        ASSERT_EQ(main->loadChart(id), 1) << ::testing::PrintToString(boxes->texts());
        EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(drawnTexts(), whole);
    }
}

namespace {

// A user action on the open chart, as the main window runs it.
struct UserAction {
    const char* name;
    int command;
    bool modified;   // the chart has changes, which the action saves
};

const UserAction userActions[] = {
    {"Open chart", IDM_OPEN_CHART, false},
    {"Save", IDM_SAVE_CHART, true},
    {"Chart Preferences OK", IDM_CHART_PREFERENCES, false},
    {"Open chart again", IDM_OPEN_CHART, false},
};

// Runs the action: Open chart picks the chart, a dialog of settings is
// answered OK. Whether a dialog showed.
bool act(WMain& main, const UserAction& action, int chartToOpen)
{
    chartDocument->setModified(action.modified ? 1 : 0);
    bool shown = false;
    setDialogDriver([&](zFormDialog& form) {
        shown = true;
        if (action.command == IDM_OPEN_CHART)
            pickChartToOpen(form, chartToOpen);
        else
            form.pressOk();
    });
    main.command(action.command);
    setDialogDriver(nullptr);
    return shown;
}

// Each user action in turn, after `endSession` has ended the program's
// session while it was idle, with the charts to open taking turns: each does
// what it does, without a word; a save stores the chart's change at once.
void actAfterEachEnd(WMain& main, ScriptedMessages& boxes, const TestDatabase& db, int rangeChart, int rounds,
                     const std::function<void()>& endSession)
{
    ASSERT_EQ(main.loadChart(demoCorrelationChart), 1);
    for (int round = 0; round < rounds; ++round) {
        for (const UserAction& a : userActions) {
            SCOPED_TRACE(std::string(a.name) + " " + std::to_string(round));
            const int chart = round % 2 == 0 ? rangeChart : demoCorrelationChart;
            const std::string mark = "Ended " + std::to_string(round) + " Ø";
            if (a.command == IDM_SAVE_CHART)
                chartDocument->panels()[0]->title = mark;
            endSession();
            boxes.clear();
            EXPECT_EQ(act(main, a, chart), a.command != IDM_SAVE_CHART);
            EXPECT_TRUE(boxes.texts().empty()) << ::testing::PrintToString(boxes.texts());
            EXPECT_EQ(chartDocument->isModified(), 0);
            if (a.command == IDM_OPEN_CHART) {
                EXPECT_EQ(chartDocument->chartId(), chart);
            }
            if (a.command == IDM_SAVE_CHART) {
                const std::vector<std::string> stored =
                    peekRows(db.connectString(), 1,
                             "SELECT attributes FROM VXCHPANL WHERE panel_no = 0 AND chart_id = " +
                                 std::to_string(chartDocument->chartId()));
                // The title comes before any line break of the header texts.
                ASSERT_FALSE(stored.empty());
                EXPECT_NE(stored[0].find("|" + mark + "|"), std::string::npos) << stored[0];
            }
        }
    }
}

} // namespace

// A session the server ended while the program was idle is made anew before
// the next action's first statement: every action does what it does, without
// a word.
TEST_P(DroppedSession, ASessionKilledWhileIdleIsMadeAnewByTheNextActionWithoutAWord)
{
    actAfterEachEnd(*main, *boxes, demo->database(), chartNamed("Demo range chart"), 3,
                    [&] { demo->database().killServerSession(); });
}

// A router or firewall that resets the program's TCP session while it is
// idle, which the client says as a failed write ("Write error: Connection
// reset by peer"), not as a server gone: the next action makes the session
// anew as after a server restart, without a word.
TEST_P(DroppedSession, ASessionTheNetworkResetWhileIdleIsMadeAnewByTheNextActionWithoutAWord)
{
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection(relay.connectString().c_str()), 1) << getDbErrorText();
    actAfterEachEnd(*main, *boxes, demo->database(), chartNamed("Demo range chart"), 2,
                    [&] { ASSERT_EQ(relay.resetConnections(), 1); });
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

// A connection the network resets at the write of the taxon width the user
// set in Chart Preferences: one box names the statement and the setting not
// stored; the next OK, the dialog showing the width as set, stores it, read
// back on a connection of its own.
TEST_P(DroppedSession, APreferenceWhoseWriteMetAResetIsStoredByTheNextOk)
{
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection(relay.connectString().c_str()), 1) << getDbErrorText();
    // The settings the dialog always writes are stored first: its next OK writes the width alone.
    setDialogDriver([](zFormDialog& form) { form.pressOk(); });
    main->command(IDM_CHART_PREFERENCES);
    const std::string user = std::to_string(currentUser.user_id);
    const auto storedWidth = [&] {
        return peekRows(demo->database().connectString(), 1,
                        "SELECT pref_value FROM PREF_USER WHERE pref_key = 'CH_TXCOLW' AND user_id = " + user);
    };
    const std::vector<std::string> before = storedWidth();
    const std::string wanted = CH_TXCOLW == 4.7f ? "5.3" : "4.7";
    // The write is the first of its transaction: made anew once, it meets the reset again.
    relay.resetAtStatement(before.empty() ? "INSERT INTO PREF_USER" : "UPDATE PREF_USER", 1, 2);
    boxes->clear();
    setDialogDriver([&](zFormDialog& form) {
        form.control(IDC_TAXON_WIDTH)->setText(wanted);
        form.pressOk();
    });
    main->command(IDM_CHART_PREFERENCES);
    relay.resetAtStatement("");
    ASSERT_EQ(relay.cuts(), 2);
    std::vector<std::string> failures;
    for (const zMessageRequest& box : boxes->shown())
        if (box.title == "Vantorix Error")
            failures.push_back(box.text);
    ASSERT_EQ(failures.size(), 1u) << ::testing::PrintToString(boxes->texts());
    EXPECT_EQ(failures[0].rfind("Preferences not stored: CH_TXCOLW\n\n", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find(" PREF_USER "), std::string::npos) << failures[0];
    EXPECT_EQ(storedWidth(), before);

    boxes->clear();
    std::string shown;
    setDialogDriver([&](zFormDialog& form) {
        shown = form.control(IDC_TAXON_WIDTH)->text();
        form.pressOk();
    });
    main->command(IDM_CHART_PREFERENCES);
    setDialogDriver(nullptr);
    EXPECT_EQ(shown, wanted);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    EXPECT_EQ(storedWidth(), std::vector<std::string>{wanted + "00000"});
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

// The open of a chart (File > Open chart, the chart picked in its dialog)
// with the server no longer answering at one of its reads (the relay carries
// nothing more on that connection and keeps both ends open, as a stalled
// network does): its first, each of the chart's own tables, its last; the
// connections made after it carried or held as well (the server gone quiet).
// With the driver's limits the connection text sets (2 s to connect, 2 s for
// each answer) the open ends within a few of them: the chart opened whole
// without a word, or not opened with one box and the chart open before left
// as it was.
TEST_P(DroppedSession, AnOpenWhoseReadTheServerNeverAnswersEndsWithinItsTimeLimits)
{
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection((relay.connectString() + ";CONN_TIMEOUT=2;READ_TIMEOUT=2").c_str()), 1)
        << getDbErrorText();
    auto open = [&](int chart, std::size_t* loadFrom) {
        setDialogDriver([&](zFormDialog& form) {
            pickChartToOpen(form, chart);
            if (loadFrom)
                *loadFrom = relay.statementsSeen().size();
        });
        main->command(IDM_OPEN_CHART);
        setDialogDriver(nullptr);
    };
    ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
    const std::vector<std::string> before = drawnTexts();
    std::size_t from = 0;
    open(demoFullChart, &from);
    ASSERT_EQ(chartDocument->chartId(), demoFullChart);
    ASSERT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    const std::vector<std::string> whole = drawnTexts();
    const std::vector<std::string> seen = relay.statementsSeen();
    ASSERT_GT(seen.size(), from + 2);
    // The open's reads: up to the end of its transaction.
    std::size_t end = from;
    while (end < seen.size() && seen[end] != "ROLLBACK" && seen[end] != "COMMIT")
        ++end;
    ASSERT_LT(end, seen.size());
    std::vector<std::string> shapes{CommitCutter::shapeOf(seen[from])};
    for (std::size_t n = from; n < end; ++n) {
        const std::string shape = CommitCutter::shapeOf(seen[n]);
        for (const char* table : {"VXCHARTS", "VXCHPANL", "VXLOGTRC", "VXCHCLIN"})
            if (shape.find(table) != std::string::npos && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
                shapes.push_back(shape);
    }
    shapes.push_back(CommitCutter::shapeOf(seen[end - 1]));
    ASSERT_GE(shapes.size(), 5u) << ::testing::PrintToString(shapes);
    int opened = 0, refused = 0;
    for (const std::string& shape : shapes) {
        for (bool quiet : {false, true}) {
            SCOPED_TRACE(shape + (quiet ? ", the server quiet after it" : ""));
            // The next action asks the server again.
            boxes->clear();
            open(demoCorrelationChart, nullptr);
            ASSERT_EQ(chartDocument->chartId(), demoCorrelationChart) << ::testing::PrintToString(boxes->texts());
            relay.holdAtStatement(shape, 1, quiet);
            boxes->clear();
            const int holdsBefore = relay.holds();
            const auto began = std::chrono::steady_clock::now();
            open(demoFullChart, nullptr);
            const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            relay.holdAtStatement("");
            relay.holdNewConnections(false);
            relay.endHeldConnections();
            // Where the server is quiet, the session made anew once, held too.
            EXPECT_GE(relay.holds(), holdsBefore + 1);
            EXPECT_LE(relay.holds(), holdsBefore + (quiet ? 2 : 1));
            EXPECT_LT(waited, 3 * 2 + 4);
            if (boxes->shown().empty()) {
                ++opened;
                EXPECT_FALSE(quiet);
                EXPECT_EQ(chartDocument->chartId(), demoFullChart);
                EXPECT_EQ(drawnTexts(), whole);
                continue;
            }
            ++refused;
            EXPECT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
            EXPECT_EQ(chartDocument->chartId(), demoCorrelationChart);
            EXPECT_EQ(drawnTexts(), before);
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

// The large demo's basin chart ("Demo wells in full", 32 wells) on MariaDB
// through the relay, with the driver's limit for each answer set at 5 s:
// opened and saved as the user opens and saves it, it takes longer than that
// limit and shows no box, since the limit is each statement's, not an
// action's. The large demo takes minutes to build: skipped unless
// VX_TEST_LARGE_DEMO_MARIADB names a MariaDB database that holds it (its
// connection text as `scripts/mariadb start` prints it, with DATABASE=).
TEST(LargeDemoRelayDb, TheBasinChartOpensAndSavesThroughTheRelayLongerThanItsLimitWithoutABox)
{
    const char* named = std::getenv("VX_TEST_LARGE_DEMO_MARIADB");
    if (!named || !*named)
        GTEST_SKIP() << "VX_TEST_LARGE_DEMO_MARIADB names no database that holds the large demo";
    constexpr double limit = 5;
    programApplication();
    CommitCutter relay(named);
    ASSERT_TRUE(relay.started());
    TempFolder folder;
    {
        const std::string server = relay.connectString();
        std::ofstream ini(folder.file("odbc.ini"));
        ini << "[VXLARGE_RELAY]\nDriver=MariaDB\nSERVER=" << connectionValue(server, "SERVER")
            << "\nPORT=" << connectionValue(server, "PORT") << "\nUSER=" << connectionValue(server, "UID")
            << "\nPASSWORD=" << connectionValue(server, "PWD") << "\nDATABASE=" << connectionValue(server, "DATABASE")
            << "\nREAD_TIMEOUT=" << limit << "\n";
    }
    setenv("ODBCINI", folder.file("odbc.ini").c_str(), 1);
    registerPanelKinds();
    {
        AppWithArguments app("VXLARGE_RELAY UID= PWD= PFX= SID=ADM SPD=");
        ScriptedMessages boxes;
        WMain main(nullptr, "Vantorix - Welldeck");
        app.app().setMainFrame(&main);
        int chart = 0;
        forEachRow("SELECT chart_id FROM VXCHARTS WHERE name = 'Demo wells in full'",
                   [&](const SqlQuery& query) { chart = query.integer(1); });
        ASSERT_GT(chart, 0);
        auto seconds = [](const std::function<void()>& action) {
            const auto began = std::chrono::steady_clock::now();
            action();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        };
        const double opening = seconds([&] {
            chooseChartToOpen(chart);
            main.command(IDM_OPEN_CHART);
            setDialogDriver(nullptr);
        });
        ASSERT_EQ(chartDocument->chartId(), chart);
        EXPECT_TRUE(boxes.texts().empty()) << ::testing::PrintToString(boxes.texts());
        // A change, saved and then taken back by a second save.
        const std::string title = chartDocument->panels()[0]->title;
        double saving = 0;
        for (const std::string& shown : {title + " ø", title}) {
            chartDocument->panels()[0]->title = shown;
            chartDocument->setModified(1);
            saving += seconds([&] { main.command(IDM_SAVE_CHART); });
            EXPECT_TRUE(boxes.texts().empty()) << ::testing::PrintToString(boxes.texts());
            EXPECT_EQ(chartDocument->isModified(), 0);
            const std::vector<std::string> stored = peekRows(
                named, 1, "SELECT attributes FROM VXCHPANL WHERE panel_no = 0 AND chart_id = " + std::to_string(chart));
            // Its first line holds the title.
            ASSERT_FALSE(stored.empty());
            EXPECT_NE(stored[0].find("|" + shown + "|"), std::string::npos) << stored[0];
        }
        std::printf("opened in %.1f s, saved twice in %.1f s, through the relay\n", opening, saving);
        EXPECT_GT(opening + saving, limit);
        EXPECT_EQ(relay.holds(), 0);
        app.app().setMainFrame(nullptr);
    }
    clearPanelKinds();
    unsetenv("ODBCINI");
}

namespace {

class SetBackPreferences : public DroppedSession {
protected:
    // The program ended and started anew with the login given, as a user starts it.
    void restartAs(const std::string& login)
    {
        stopWindow();
        boxes.reset();
        app = std::make_unique<AppWithArguments>(login);
        boxes = std::make_unique<ScriptedMessages>();
        chartSettings = ChartSettings{};
        startWindow();
    }
};

// The boxes since `from` that say a failure, or what a failure left stored.
std::vector<zMessageRequest> failureBoxes(const ScriptedMessages& boxes, std::size_t from = 0)
{
    std::vector<zMessageRequest> said;
    for (std::size_t n = from; n < boxes.shown().size(); ++n)
        if (boxes.shown()[n].title == "Vantorix Error" || boxes.shown()[n].title == "Preferences")
            said.push_back(boxes.shown()[n]);
    return said;
}

// The user's stored taxon width, read on a connection of its own; "" for no row.
std::string storedTaxonWidth(const TestDatabase& db)
{
    const std::vector<std::string> rows =
        peekRows(db.connectString(), 1,
                 "SELECT pref_value FROM PREF_USER WHERE pref_key = 'CH_TXCOLW' AND user_id = " +
                     std::to_string(currentUser.user_id));
    return rows.empty() ? std::string() : rows[0];
}

// Chart Preferences with the taxon width typed in, then OK.
void setTaxonWidth(WMain& main, const std::string& width)
{
    setDialogDriver([&](zFormDialog& form) {
        form.control(IDC_TAXON_WIDTH)->setText(width);
        form.pressOk();
    });
    main.command(IDM_CHART_PREFERENCES);
    setDialogDriver(nullptr);
}

// Another program of the same user, started as the user starts it (its own
// process, straight to the server): it sets the taxon width in Chart
// Preferences and exits. 0 when it did so without a failure's box.
int anotherProgramSetsTheTaxonWidth()
{
    programApplication();
    registerPanelKinds();
    AppWithArguments app(std::getenv("VX_OTHER_LOGIN"));
    ScriptedMessages boxes;
    WMain main(nullptr, "Vantorix - Welldeck");
    app.app().setMainFrame(&main);
    zApp::processEvents();
    setTaxonWidth(main, std::getenv("VX_OTHER_WIDTH"));
    main.command(IDM_EXIT_APP);
    app.app().setMainFrame(nullptr);
    return main.isClosed() && failureBoxes(boxes).empty() ? 0 : 2;
}

// The demo's login through the relay, as a user whose network runs through it starts the program.
std::string loginThrough(const TestDatabase& db, const CommitCutter& relay)
{
    return db.dsn() + ";SERVER=127.0.0.1;PORT=" + connectionValue(relay.connectString(), "PORT") +
           " UID= PWD= PFX= SID=ADM SPD=";
}

const char* const otherProgram = "other-program-sets-taxon-width";
const bool otherProgramRegistered = registerChildRun(otherProgram, anotherProgramSetsTheTaxonWidth);

} // namespace

// Every setting of Chart Preferences changed while the network resets each
// write of PREF_USER, then set back as it was once the network is sound,
// and the program ended: the database holds what it held, and a new start
// shows every setting as it was; for the demo's rows (the taxon width and the
// border have none) and with a row for every setting.
TEST_P(SetBackPreferences, ASettingSetBackAfterItsWriteMetAResetIsStoredAsSetBack)
{
    for (bool everyKeyARow : {false, true}) {
        SCOPED_TRACE(everyKeyARow ? "a row for every setting" : "the demo's rows");
        if (everyKeyARow) {
            restartAs(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
            setDialogDriver(changeEverySettingAndOk);
            main->command(IDM_CHART_PREFERENCES);
            setDialogDriver(nullptr);
        }
        CommitCutter relay(demo->database().connectString());
        ASSERT_TRUE(relay.started());
        restartAs(loginThrough(demo->database(), relay));
        const std::map<std::string, std::string> before = everyUserPreference(demo->database().connectString());
        std::map<int, std::string> shownBefore;
        relay.resetAtStatement(std::vector<std::string>{"INSERT INTO PREF_USER", "UPDATE PREF_USER"}, 1, 1 << 20);
        boxes->clear();
        setDialogDriver([&](zFormDialog& form) {
            shownBefore = shownSettings(form);
            changeEverySettingAndOk(form);
        });
        main->command(IDM_CHART_PREFERENCES);
        relay.resetAtStatement("");
        ASSERT_GT(relay.cuts(), 0);
        const std::vector<zMessageRequest> failed = failureBoxes(*boxes);
        ASSERT_EQ(failed.size(), 1u) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(failed[0].text.rfind("Preferences not stored: ", 0), 0u) << failed[0].text;

        const std::size_t sound = boxes->shown().size();
        setDialogDriver([&](zFormDialog& form) {
            showSettings(form, shownBefore);
            form.pressOk();
        });
        main->command(IDM_CHART_PREFERENCES);
        setDialogDriver(nullptr);
        main->command(IDM_EXIT_APP);
        EXPECT_TRUE(main->isClosed());
        EXPECT_TRUE(failureBoxes(*boxes, sound).empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(changedPreferences(before, everyUserPreference(demo->database().connectString())),
                  std::vector<std::string>{});

        restartAs(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
        std::map<int, std::string> shownAfter;
        setDialogDriver([&](zFormDialog& form) { shownAfter = shownSettings(form); });
        main->command(IDM_CHART_PREFERENCES);
        setDialogDriver(nullptr);
        EXPECT_EQ(shownAfter, shownBefore);
    }
}

// The taxon width set while the network resets its write, on the session and
// on the one made anew: the program's Exit stores it, unless another program
// of the same user stored a width of its own meanwhile, which stays; the
// Exit's one box then says the width set here is not stored. For a key
// without a row and with one.
TEST_P(SetBackPreferences, ALaterValueAnotherProgramStoredIsNotWrittenOverByExit)
{
    const std::string login = demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=";
    for (bool withRow : {false, true}) {
        for (bool other : {false, true}) {
            SCOPED_TRACE(std::string(withRow ? "a row" : "no row") + (other ? ", another program" : ""));
            stopWindow();
            TestDatabase& db = demo->database();
            db.connect();
            db.exec("DELETE FROM PREF_USER WHERE pref_key = 'CH_TXCOLW'");
            if (withRow)
                db.exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) SELECT user_id, 'CH_TXCOLW', "
                        "'3.900000' FROM USERDEF WHERE abr = 'ADM'");
            db.disconnect();
            CommitCutter relay(db.connectString());
            ASSERT_TRUE(relay.started());
            restartAs(loginThrough(db, relay));
            // The settings the dialog always writes are stored first: the next OK writes the width alone.
            setDialogDriver([](zFormDialog& form) { form.pressOk(); });
            main->command(IDM_CHART_PREFERENCES);
            const std::string before = storedTaxonWidth(demo->database());
            EXPECT_EQ(before, withRow ? "3.900000" : "");

            relay.resetAtStatement(withRow ? "UPDATE PREF_USER" : "INSERT INTO PREF_USER", 1, 2);
            boxes->clear();
            setTaxonWidth(*main, "4.7");
            relay.resetAtStatement("");
            ASSERT_EQ(relay.cuts(), 2);
            ASSERT_EQ(failureBoxes(*boxes).size(), 1u) << ::testing::PrintToString(boxes->texts());
            EXPECT_EQ(storedTaxonWidth(demo->database()), before);

            if (other) {
                ASSERT_EQ(runChild(otherProgram, {{"VX_OTHER_LOGIN", login}, {"VX_OTHER_WIDTH", "5.3"}}), 0);
            }
            boxes->clear();
            main->command(IDM_EXIT_APP);
            EXPECT_TRUE(main->isClosed());
            EXPECT_EQ(storedTaxonWidth(demo->database()), other ? "5.300000" : "4.700000");
            const std::vector<zMessageRequest> said = failureBoxes(*boxes);
            if (!other) {
                EXPECT_TRUE(said.empty()) << ::testing::PrintToString(boxes->texts());
                continue;
            }
            ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes->texts());
            EXPECT_EQ(said[0].text.rfind("Preferences not stored: CH_TXCOLW\n", 0), 0u) << said[0].text;
            EXPECT_NE(said[0].text.find("Another program stored CH_TXCOLW after this one read it"), std::string::npos)
                << said[0].text;
        }
    }
}

// The connection lost at the COMMIT of Chart Preferences: before the server
// has it, after the server stored it, and after it stored it with the server
// gone for good. One box names the taxon width and says what the rows tell:
// not stored, stored, or that the program cannot tell; the next OK stores
// what is not stored, without a word.
TEST_P(DroppedSession, APreferencesCommitCutSaysWhetherTheyAreStoredAsTheRowsTell)
{
    // The settings the dialog always writes are stored first: each next OK writes the width alone.
    setDialogDriver([](zFormDialog& form) { form.pressOk(); });
    main->command(IDM_CHART_PREFERENCES);
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection(relay.connectString().c_str()), 1) << getDbErrorText();
    struct Case {
        const char* name;
        CommitCutter::Cut cut;
        bool serverGone;
        const char* width;
        const char* said;     // the box's first words
        const char* title;
        bool stored;
    };
    const Case cases[] = {
        {"before the server has it", CommitCutter::Cut::BeforeCommit, false, "4.7", "Preferences not stored: CH_TXCOLW",
         "Vantorix Error", false},
        {"after the server stored it", CommitCutter::Cut::AfterCommitAnswer, false, "5.3",
         "The connection to the database was lost as the preferences were stored:", "Preferences", true},
        {"after it, the server gone", CommitCutter::Cut::AfterCommitAnswer, true, "6.1",
         "Whether the preferences CH_TXCOLW are stored cannot be told now:", "Vantorix Error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = storedTaxonWidth(demo->database());
        relay.cutNextCommit(c.cut);
        relay.refuseConnectionsFromCut(c.serverGone ? relay.cuts() + 1 : 0);
        boxes->clear();
        setTaxonWidth(*main, c.width);
        const std::string after = storedTaxonWidth(demo->database());
        EXPECT_EQ(after, c.stored ? std::string(c.width) + "00000" : before);
        const std::vector<zMessageRequest> said = failureBoxes(*boxes);
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(said[0].title, c.title);
        EXPECT_EQ(said[0].text.rfind(c.said, 0), 0u) << said[0].text;
        EXPECT_NE(said[0].text.find("CH_TXCOLW"), std::string::npos) << said[0].text;
        EXPECT_NE(said[0].text.find("Lost connection"), std::string::npos) << said[0].text;
        if (c.stored && !c.serverGone) {
            EXPECT_NE(said[0].text.find("Preferences stored: CH_TXCOLW"), std::string::npos) << said[0].text;
        }

        // The server back, the next OK stores what the box did not say stored.
        relay.refuseConnectionsFromCut(0);
        boxes->clear();
        setDialogDriver([](zFormDialog& form) { form.pressOk(); });
        main->command(IDM_CHART_PREFERENCES);
        setDialogDriver(nullptr);
        EXPECT_TRUE(failureBoxes(*boxes).empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(storedTaxonWidth(demo->database()), std::string(c.width) + "00000");
    }
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

INSTANTIATE_TEST_SUITE_P(Db, SetBackPreferences, ::testing::ValuesIn(serversThatDrop()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SetBackPreferences);

INSTANTIATE_TEST_SUITE_P(Db, DroppedSession, ::testing::ValuesIn(serversThatDrop()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DroppedSession);

namespace {

// The test database's connect string with the server's port changed to one
// where nothing listens.
std::string deadServer(const std::string& connect)
{
    const std::size_t at = connect.find("PORT=");
    if (at == std::string::npos)
        return connect + ";PORT=1";
    const std::size_t end = connect.find(';', at);
    return connect.substr(0, at) + "PORT=1" + (end == std::string::npos ? "" : connect.substr(end));
}

} // namespace

// A server that is down is said once for each action that reads or stores:
// Open chart says it and shows no dialog; the preferences of one OK are not
// each a box of their own.
TEST_P(DroppedSession, AServerThatIsDownIsSaidOnceForEachAction)
{
    openUnpainted(chartNamed("Demo correlation"));
    chartDocument->setModified(0);
    ASSERT_EQ(openConnection(deadServer(demo->database().connectString()).c_str()), 0);
    struct Action {
        const char* name;
        int command;
        bool pressOk;
        bool modified;   // the chart has changes: Save changes? is answered Yes
    };
    const Action actions[] = {
        {"Open chart", IDM_OPEN_CHART, false, false},
        {"Chart Preferences OK", IDM_CHART_PREFERENCES, true, false},
        {"Open chart again", IDM_OPEN_CHART, false, false},
        {"Save", IDM_SAVE_CHART, false, true},
        {"Open chart, its changes saved first", IDM_OPEN_CHART, false, true},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        chartDocument->setModified(a.modified ? 1 : 0);
        boxes->clear();
        const std::size_t questions = a.modified && a.command == IDM_OPEN_CHART ? 1 : 0;
        if (questions)
            boxes->answer(IDYES);
        std::size_t beforeDialog = 0;
        bool shown = false;
        setDialogDriver([&](zFormDialog& form) {
            shown = true;
            beforeDialog = boxes->shown().size();
            if (a.pressOk)
                form.pressOk();
        });
        main->command(a.command);
        setDialogDriver(nullptr);
        // Only the preferences show what they hold; the chart keeps its changes.
        EXPECT_EQ(shown, a.command == IDM_CHART_PREFERENCES);
        EXPECT_EQ(chartDocument->isModified(), a.modified ? 1 : 0);
        ASSERT_EQ(boxes->shown().size(), questions + 1) << ::testing::PrintToString(boxes->texts());
        EXPECT_LE(beforeDialog, 1u);
        const std::string said = boxes->shown()[questions].text;
        EXPECT_NE(said.find("SELECT "), std::string::npos) << said;
        EXPECT_NE(said.find("There is no connection to the database."), std::string::npos) << said;
    }
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

namespace {

// The demo on a server of the test's own, which the test stops and starts again.
class StoppedServer : public DemoWindowTest {
protected:
    void SetUp() override
    {
        server = std::make_unique<PrivateMariaServer>();
        ASSERT_TRUE(server->started());
        DemoWindowTest::SetUp();
    }
    void TearDown() override
    {
        DemoWindowTest::TearDown();
        server.reset();
    }
    std::unique_ptr<PrivateMariaServer> server;
};

} // namespace

// A server that was stopped is said once at each action, by the statement
// that met it: no dialog opens for a list it cannot give, and the chart keeps
// its changes. Once the server is back, or when it restarted while the program
// was idle, the next save stores the chart at its first try, without a word.
TEST_P(StoppedServer, AServerGoneIsSaidOnceAtEachActionAndASaveOnceItIsBackStoresAtOnce)
{
    const int rangeChart = chartNamed("Demo range chart");
    ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
    const UserAction& save = userActions[1];
    ASSERT_EQ(save.command, IDM_SAVE_CHART);

    ASSERT_TRUE(server->restart());
    boxes->clear();
    act(*main, save, 0);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    EXPECT_EQ(chartDocument->isModified(), 0);

    ASSERT_TRUE(server->stop());
    std::vector<UserAction> actions(std::begin(userActions), std::end(userActions));
    actions.push_back({"Open template", IDM_OPEN_TEMPLATE, false});
    actions.push_back({"Insert template", IDM_INSERT_TEMPLATE, false});
    for (const UserAction& a : actions) {
        SCOPED_TRACE(a.name);
        boxes->clear();
        const bool shown = act(*main, a, rangeChart);
        EXPECT_EQ(shown, a.command == IDM_CHART_PREFERENCES);
        // Chart Preferences confirmed as they opened store nothing: the
        // action meets no server and loses nothing.
        if (a.command == IDM_CHART_PREFERENCES) {
            EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
            continue;
        }
        ASSERT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(boxes->shown()[0].title, "Vantorix Error");
        EXPECT_NE(boxes->shown()[0].text.find(" FROM "), std::string::npos) << boxes->shown()[0].text;
        EXPECT_EQ(chartDocument->chartId(), demoCorrelationChart);
        EXPECT_EQ(chartDocument->isModified(), a.modified ? 1 : 0);
    }

    ASSERT_TRUE(server->restart());
    for (const UserAction& a : {save, userActions[0]}) {
        SCOPED_TRACE(std::string(a.name) + " once the server is back");
        boxes->clear();
        act(*main, a, rangeChart);
        EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(chartDocument->isModified(), 0);
    }
    EXPECT_EQ(chartDocument->chartId(), rangeChart);
}

INSTANTIATE_TEST_SUITE_P(Db, StoppedServer, ::testing::ValuesIn(serversThatDrop()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StoppedServer);
