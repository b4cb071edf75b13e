// Closing the main window: the questions about edited data and a modified
// chart, asked once, and the preferences written on the way out; the About
// box; and no item of the File and Chart menus left without its command.
#include "app/window/WMain.h"
#include "chart/PanelList.h"
#include "db/Login.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/chart/TitledPanel.h"

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Gives the chart a name and one panel. The name matters, as the question asked on closing quotes
// it.
class Shutdown : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        chartDocument->setProjectAndName("NORTH SEA", "North");
        chartDocument->push(new TitledPanel(10, 10, 40, 100, "Depth key"));
        main->updateChartSize();
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_P(Shutdown, AnUnchangedChartClosesWithoutAQuestionAndKeepsThePreferences)
{
    chartDocument->setModified(0);
    WSEARCH = "NORTH%|%|%|%|";
    CH_SHOWDP = 0;
    // kill() returns 0 when the window may close and 1 when it must stay.
    EXPECT_EQ(main->kill(), 0);
    EXPECT_TRUE(boxes->shown().empty());
    auto prefs = userPreferences(currentUser.user_id);
    EXPECT_EQ(prefs["WSEARCH"], "NORTH%|%|%|%|");
    EXPECT_EQ(prefs["CH_SHOWDP"], "0");
}

TEST_P(Shutdown, ModifiedChartIsAskedAboutOnceAndAFailedSaveKeepsTheWindow)
{
    // The order counts: No comes last because it is the answer that lets the window close, and
    // after that the question is not asked again, so a later case would see no box.
    const struct {
        int answer;
        bool closes;
    } cases[] = {
        {IDCANCEL, false},
        // Yes, but the save dialog of a chart never stored is cancelled.
        {IDYES, false},
        {IDNO, true},
    };
    // Cancels the save dialog that the Yes case opens, which turns that answer into a refusal to
    // close.
    setDialogDriver([](zFormDialog& d) { d.pressCancel(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        chartDocument->setModified(1);
        boxes->clear();
        boxes->answer(c.answer);
        EXPECT_EQ(main->kill(), c.closes ? 0 : 1);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "Save changes to chart :\n\nNorth");
        EXPECT_EQ(boxes->shown()[0].title, "Exit Welldeck");
        EXPECT_EQ(boxes->shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        // The flag stays 1 in each case, even after No: declining to save does not mark the chart
        // as unmodified.
        EXPECT_EQ(chartDocument->isModified(), 1);
    }
    // Asked to close again once agreed: nothing more is asked.
    boxes->clear();
    // The chart is still marked modified, so the silence comes from the earlier agreement and not
    // from an unchanged chart.
    EXPECT_EQ(main->kill(), 0);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(Shutdown, AnUnnamedChartIsAskedAboutByTheTitlesName)
{
    // Drops the name given in SetUp, so the question and the title must both fall back to
    // "unnamed".
    chartDocument->reset();
    main->updateTitle();
    chartDocument->setModified(1);
    boxes->answer(IDCANCEL);
    EXPECT_EQ(main->kill(), 1);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Save changes to chart :\n\nunnamed");
    EXPECT_EQ(main->text(), "Vantorix Welldeck - unnamed");
}

TEST_P(Shutdown, ExitClosesTheWindowOnlyWhenTheUserAgrees)
{
    chartDocument->setModified(1);
    boxes->answer(IDCANCEL);
    // Unlike the tests that call kill() directly, this goes through the menu command, which must
    // close the window only after kill() agrees. Cancel leaves it open and No closes it, with one
    // question each.
    main->command(IDM_EXIT_APP);
    EXPECT_FALSE(main->isClosed());
    boxes->answer(IDNO);
    main->command(IDM_EXIT_APP);
    EXPECT_TRUE(main->isClosed());
    EXPECT_EQ(boxes->shown().size(), 2u);
}

TEST_P(Shutdown, AboutShowsTheProductAndItsBuild)
{
    std::string caption, product, version;
    // The texts are copied out while the dialog is open, since the dialog is gone once the command
    // returns.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        product = d.control(IDC_ABOUT_PRODUCT)->text();
        version = d.control(IDC_ABOUT_VERSION)->text();
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(&d, std::string(keep) + "/about.png");
        d.pressOk();
    });
    EXPECT_EQ(main->command(IDM_ABOUT), 1);
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(product, "Vantorix Charting System");
    // The build stamp changes with each build, so only its shape is checked. The day may be padded
    // with a space, as the compiler's __DATE__ does for days below 10: both " 5" and "25" match.
    EXPECT_TRUE(std::regex_match(version, std::regex("v2\\.0 for Win32, Built on: [A-Z][a-z]{2} [ 1-3][0-9] "
                                                     "[0-9]{4} at: [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << version;
}

TEST_P(Shutdown, EveryFileAndChartMenuItemHasItsCommand)
{
    for (int id : {IDM_PAGE_MARGINS, IDM_PLOT, IDM_FIT_TO_PAGE, IDM_CHART_PREFERENCES, IDM_GROUP_COLOURS,
                   IDM_MISC_COLOURS, IDM_LABEL_PREFERENCES, IDM_SCALE_PREFERENCES, IDM_EXIT_APP, IDM_NEW_CHART,
                   IDM_OPEN_CHART, IDM_OPEN_TEMPLATE, IDM_SAVE_CHART, IDM_SAVE_CHART_AS, IDM_SAVE_TEMPLATE_AS,
                   IDM_EXPORT_METAFILE, IDM_MANAGE_CHARTS, IDM_MANAGE_TEMPLATES, IDM_CHART_PROPERTIES, IDM_REDRAW,
                   IDM_ABOUT}) {
        // An item passes only if the command table has a handler for its id and the menu has it
        // enabled. Either half alone would leave an item that does nothing or a command nobody can
        // pick.
        bool bound = false;
        for (const WMain::Command& c : WMain::commandTable())
            bound = bound || (c.id == id && c.handler != nullptr);
        EXPECT_TRUE(bound) << id;
        EXPECT_TRUE(main->menu()->hasItem(id)) << id;
        EXPECT_TRUE(main->menu()->isEnabled(id)) << id;
    }
}

VX_DB_SUITE(Shutdown);

namespace {

// The program over the demo's database, started by the test.
class DemoExit : public ::testing::TestWithParam<DbKind>, public DemoWindow {
protected:
    void TearDown() override { stop(); }
    // Kept out of SetUp, so the test calls it itself. A failed ASSERT leaves only this function,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void build()
    {
        programApplication();
        demo = std::make_unique<DemoFixture>(GetParam(), 1, demoSize);
        ASSERT_TRUE(demo->built());
        // The demo's own connection is closed first; the program then connects by itself from the
        // arguments given below, as it does in a normal start.
        demo->database().disconnect();
        registerPanelKinds();
        app = std::make_unique<AppWithArguments>(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
        boxes = std::make_unique<ScriptedMessages>();
    }
    std::map<std::string, std::string> stored() { return everyUserPreference(demo->database().connectString()); }
    // Ends the program by the Exit command, and takes the window down only once it has really
    // closed.
    void exitProgram()
    {
        main->command(IDM_EXIT_APP);
        ASSERT_TRUE(main->isClosed());
        stopWindow();
    }
};

} // namespace

// The end of the program stores only what the user changed: started and
// ended at once, or ended after a chart was opened, every stored preference
// of every user is as it was (the demo's user keeps discipline 77, 'M').
TEST_P(DemoExit, AStartAndAnExitLeaveEveryStoredPreferenceAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(build());
    const std::map<std::string, std::string> built = stored();
    // The keys of stored() begin with the user's id, so the id is looked up to form the key of
    // this user's DISC_ID.
    const std::vector<std::string> admin =
        peekRows(demo->database().connectString(), 1, "SELECT user_id FROM USERDEF WHERE abr = 'ADM'");
    ASSERT_EQ(admin.size(), 1u);
    // Checked before the program starts; otherwise the last check on 77 could not show that the
    // value was preserved.
    ASSERT_EQ(built.at(admin[0] + " DISC_ID"), "77");

    startWindow();
    ASSERT_NO_FATAL_FAILURE(exitProgram());
    EXPECT_EQ(changedPreferences(built, stored()), std::vector<std::string>{});

    startWindow();
    openChart("Demo correlation");
    ASSERT_GT(chartDocument->chartId(), 0);
    // The second comparison starts from here and not from built, so anything stored by opening the
    // chart is not counted against the exit.
    const std::map<std::string, std::string> opened = stored();
    ASSERT_NO_FATAL_FAILURE(exitProgram());
    EXPECT_EQ(changedPreferences(opened, stored()), std::vector<std::string>{});
    EXPECT_EQ(stored().at(admin[0] + " DISC_ID"), "77");
    // Neither exit may ask a question: opening a chart alone does not make it modified.
    EXPECT_TRUE(boxes->shown().empty()) << ::testing::PrintToString(boxes->texts());
}

VX_DB_SUITE(DemoExit);
