// The main window's services: the wait form, the title and the project
// preference, the insert items, the design and data modes, the question about
// panels' data edits, releasing a chart's data, a well's depth pair, and the
// lithology patterns loaded once, before the chart paints.
#include "app/startup/DWaitForm.h"
#include "app/startup/LithologyLoading.h"
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/WellList.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "panels/IntLithPanel.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/chart/TitledPanel.h"

#include <functional>
#include <string>
#include <vector>

// The form takes progress in two ways, through its own setPercent and through the LoadProgress
// interface, and both must end in the same message and bar text.
TEST(WaitForm, ShowsItsMessageAndWholePercentages)
{
    programApplication();
    DWaitForm wait(nullptr);
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.text(), "Information");
    EXPECT_EQ(wait.cursor(), zCursor::Wait);
    wait.progress("Loading chart. Please wait...", 0);
    EXPECT_EQ(wait.message(), "Loading chart. Please wait...");
    EXPECT_EQ(wait.barText(), "0%");
    struct Case {
        float percent;
        int bar;
        const char* text;
    };
    // Fractions are cut off, not rounded: 99.9 shows 99% and 0.5 shows 0%, so the bar says 100%
    // only when the value really reaches 100.
    for (const Case& c : {Case{99.9f, 99, "99%"}, Case{0.5f, 0, "0%"}, Case{100.0f, 100, "100%"}, Case{37.29f, 37, "37%"}}) {
        wait.setPercent(c.percent);
        EXPECT_EQ(wait.percent(), c.bar) << c.percent;
        EXPECT_EQ(wait.barText(), c.text) << c.percent;
    }
    // Called through the base type, as code that knows only LoadProgress would call it. One call
    // must replace both the message and the percentage left by the loop, 37% becoming 42%.
    LoadProgress& progress = wait;
    progress.progress("Loading panel no: 3", 42);
    EXPECT_EQ(wait.message(), "Loading panel no: 3");
    EXPECT_EQ(wait.barText(), "42%");
    wait.shutdown();
    EXPECT_FALSE(wait.isVisible());
}

// A load lets no event through until it ends: the form must be on the
// screen, and what a closed dialog covered painted again, before it starts.
TEST(WaitForm, IsOnTheScreenBeforeALoadStarts)
{
    programApplication();
    // This dialog has to be really on the screen before it is closed. Without the ASSERT below,
    // the last check, that it is gone, would pass even if it had never appeared.
    zFormDialog covering(nullptr, IDD_WAIT_FORM, zFormDialog::Modeless);
    covering.show();
    zApp::showWindowsNow();
    ASSERT_TRUE(zWindowOnScreen(&covering));
    covering.shutdown();
    DWaitForm wait(nullptr);
    wait.progress("Loading chart. Please wait...", 0);
    // No event loop runs between making the form and this call, so the call alone must bring the
    // form up and take the closed dialog off the screen.
    zApp::showWindowsNow();
    EXPECT_TRUE(zWindowOnScreen(&wait));
    EXPECT_FALSE(zWindowOnScreen(&covering));
    wait.shutdown();
}

namespace {

// A panel whose data edits can be pending, and whose layout options the
// tests set.
class EditPanel : public TitledPanel {
public:
    EditPanel(int type, const char* title) : TitledPanel(10, 10, 30, 50, title, type) {}
    int isModified() override { return edited; }
    // Always succeeds and clears the flag, so a saved panel no longer counts as modified. The
    // counter tells a test whether a save ran; a save that fails is tested with a real lithology
    // panel instead.
    bool saveEdits() override
    {
        ++saves;
        edited = 0;
        return true;
    }
    int layoutOption(PanelLayoutOption option) const override
    {
        // Only the lithology key option comes from the field. Every other option gets the answer
        // of PanelBase itself, called by its qualified name.
        return option == LAYOUT_LITHOLOGY_KEYS ? lithologyKeys : PanelBase::layoutOption(option);
    }
    int edited = 0;
    int saves = 0;
    int lithologyKeys = 0;
};

// A panel whose edits no save keeps (lines of correlation).
class UnkeptPanel : public EditPanel {
public:
    using EditPanel::EditPanel;
    // Sends the panel's edits to the notice instead of the save question. The inherited counter
    // must therefore stay 0 even when the answer is Yes.
    bool keepsEdits() const override { return false; }
};

// Puts wells and lithology rows in the database before the window is made, and empties the global
// registries after each test. The tests work on the global chartDocument and look at the window,
// the menu or the message boxes for the result.
class Services : public MainWindowTest {
protected:
    void prepare(AppDatabase& db) override
    {
        insertTwoWells(db);
        // The ids go in out of order, so a list that comes back as 1000, 1001 was sorted. Id 999
        // gets a description and a pattern line like the others, so its absence from the list
        // cannot come from missing rows.
        db.exec("INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size) VALUES (999, 'Not a pattern', 'NP', "
                "'N', 0), (1001, 'Claystone', 'CLST', 'N', 1), (1000, 'Sandstone', 'SST', 'N', 2)");
        db.exec("INSERT INTO VXLTHPAT (lith_id, line, descr) VALUES (1000, 0, '1,4,4,0'), (1001, 0, '1,4,4,0'), "
                "(999, 0, '1,4,4,0')");
    }
    void TearDown() override
    {
        // Panel kinds and patterns are globals that outlive the window. Left filled, they would
        // reach the next test: the pattern test, for one, requires that nothing is loaded when it
        // starts. The base version must still be called, since it takes down the window, the
        // application and the database.
        clearPanelKinds();
        lithPatList.clear();
        MainWindowTest::TearDown();
    }
    // The panel is handed to the chart document, and no test deletes it. The returned pointer
    // serves to set the panel's fields and to find it again.
    EditPanel* add(int type, const char* title)
    {
        auto* panel = new EditPanel(type, title);
        chartDocument->push(panel);
        return panel;
    }
    // With withInsert false the kind has no insert function, which is one reason for a gray menu
    // item. The function given otherwise returns null, as these tests look only at the item's
    // state and do not run the command.
    static void registerKind(int type, PanelRole role, bool onePerChart, bool withInsert, std::vector<int> commands)
    {
        PanelKind kind;
        kind.typeCode = type;
        kind.role = role;
        // One flag sets both fields, so a kind limited to one panel per chart also has its item
        // grayed while the chart holds one.
        kind.onePerChart = kind.grayedWhileHeld = onePerChart;
        kind.insertCommands = std::move(commands);
        if (withInsert)
            kind.insert = [](zWindow*, PanelDialogResult&) -> PanelBase* { return nullptr; };
        registerPanelKind(kind);
    }
};

} // namespace

TEST_P(Services, TitleShowsTheChartAndStoresANewProjectOnce)
{
    struct Step {
        const char* project;
        const char* name;
        const char* title;
        const char* stored;  // CH_PROJECT written by the step, "" when nothing
    };
    // The steps depend on their order, since a project is stored only when it differs from the one
    // before. Step two repeats NORTH SEA and stores nothing, an empty project is not stored
    // either, and the last step stores NORTH SEA again because other projects came between.
    const Step steps[] = {
        {"NORTH SEA", "Wells A to E", "Vantorix Welldeck - Wells A to E", "NORTH SEA"},
        {"NORTH SEA", "Another chart", "Vantorix Welldeck - Another chart", ""},
        // The quote is stored as the database layer quotes it; the backslash exactly.
        {"O'NEIL FIELD \\", "", "Vantorix Welldeck - unnamed", "O`NEIL FIELD \\"},
        {"", "Free chart", "Vantorix Welldeck - Free chart", ""},
        {"NORTH SEA", "Back", "Vantorix Welldeck - Back", "NORTH SEA"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        // With the rows gone, whatever is found after the update was written by this step. It also
        // shows that the repeat in step two is not recognised by reading the table, which is empty
        // by then.
        data->exec("DELETE FROM PREF_USER");
        chartDocument->setProjectAndName(s.project, s.name);
        main->updateTitle();
        EXPECT_EQ(main->text(), s.title);
        auto prefs = userPreferences(1);
        EXPECT_EQ(prefs.count("CH_PROJECT") ? prefs["CH_PROJECT"] : "", s.stored);
    }
}

TEST_P(Services, InsertItemsFollowTheKindsAndTheChartsOnePanels)
{
    // The three kinds cover the cases: one per chart with an insert function, one per chart
    // without, and any number per chart with one.
    registerKind(PANEL_HEADER, PanelRole::Header, true, true, {IDM_INSERT_HEADER});
    registerKind(PANEL_WELL_NAME, PanelRole::WellNames, true, false, {IDM_INSERT_WELL_NAMES});
    registerKind(PANEL_DEPTH_KEY, PanelRole::WellColumn, false, true, {IDM_INSERT_DEPTH_SCALE});
    // The insert commands' handlers, as the panel insert commands bind them.
    for (int id : {IDM_INSERT_HEADER, IDM_INSERT_WELL_NAMES, IDM_INSERT_DEPTH_SCALE})
        main->menu()->setCommand(id, [](zCommandEvt*) { return 1; });
    zMenu& menu = *main->menu();

    // The item states are worked out in this call, so it has to follow each change of the chart
    // before the menu is looked at.
    main->updateChartSize();
    EXPECT_TRUE(menu.isEnabled(IDM_INSERT_HEADER));
    EXPECT_FALSE(menu.isEnabled(IDM_INSERT_WELL_NAMES)) << "no insert dialog";
    EXPECT_TRUE(menu.isEnabled(IDM_INSERT_DEPTH_SCALE));
    EXPECT_FALSE(menu.isEnabled(IDM_INSERT_CHART_KEY)) << "a kind not registered waits grayed";

    EditPanel* header = add(PANEL_HEADER, "Header");
    add(PANEL_DEPTH_KEY, "Depth");
    main->updateChartSize();
    EXPECT_FALSE(menu.isEnabled(IDM_INSERT_HEADER));
    EXPECT_TRUE(menu.isEnabled(IDM_INSERT_DEPTH_SCALE)) << "many depth keys may stand in a chart";

    // Deleting the header and updating the chart size offers the item again.
    chartDocument->rewind();
    // next() walks with a cursor kept in the document, hence the rewind before it, and
    // removeCurrent() takes out the panel that next() gave last. The walk goes on to the null at
    // the end.
    while (PanelBase* item = chartDocument->next())
        if (item == header)
            chartDocument->removeCurrent();
    main->updateChartSize();
    EXPECT_TRUE(menu.isEnabled(IDM_INSERT_HEADER));
}

TEST_P(Services, DataAndDesignModes)
{
    // The services below hold references to these locals, so they must be reset before the test
    // returns.
    int cleared = 0, frames = 0;
    ChartPaintServices& s = chartPaintServices();
    s.clearHitObjects = [&] { ++cleared; };
    s.hitObjectsPresent = [] { return true; };
    s.drawHitSelection = [&](zDisplay* d) {
        EXPECT_EQ(d, main->canvas()->display());
        ++frames;
    };
    MainPane1& canvas = *main->canvas();
    // Entering data mode clears the hit objects but draws no frame, although the service reports
    // that some are present.
    main->enterDataMode();
    EXPECT_EQ(canvas.dataMode, 1);
    EXPECT_EQ(canvas.cursor(), zCursor::Cross);
    EXPECT_TRUE(main->menu()->isChecked(IDM_DATA_MODE));
    EXPECT_TRUE(main->toolbar()->readoutField()->isVisible());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(frames, 0);

    // A line edit left under way: design mode must put the state back to 0, not only change the
    // mode and the cursor.
    canvas.lineEditState = 2;
    main->enterDesignMode();
    EXPECT_EQ(canvas.dataMode, 0);
    EXPECT_EQ(canvas.lineEditState, 0);
    EXPECT_EQ(canvas.cursor(), zCursor::Arrow);
    EXPECT_FALSE(main->menu()->isChecked(IDM_DATA_MODE));
    EXPECT_FALSE(main->toolbar()->readoutField()->isVisible());
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(frames, 1) << "the selected item's frame drawn once more, which removes it";
    for (const zRect* r = canvas.locHandles(); r != canvas.locHandles() + 3; ++r)
        EXPECT_EQ(*r, zRect{});
    // Back to empty services, since a later paint would otherwise call lambdas whose counters no
    // longer exist.
    s = ChartPaintServices{};
}

TEST_P(Services, DataEditsAreSavedOnYesKeptOnNoAndCancelStops)
{
    // The result tells the caller whether to stop: 0 means go on, 1 means the user cancelled.
    EXPECT_EQ(main->confirmDataModified(), 0);
    EXPECT_TRUE(boxes->shown().empty()) << "nothing edited, nothing asked";

    EditPanel* edited = add(PANEL_DEPTH_KEY, "Edited");
    EditPanel* plain = add(PANEL_DEPTH_KEY, "Plain");
    edited->edited = 1;
    struct Case {
        int answer;
        int result;
        int saves;
    };
    // The flag is set once, before the loop, so the order matters. Cancel and No must leave the
    // edit pending or the next case would ask nothing; Yes comes last because saving clears it.
    // The save count runs on through the cases: 0, 0, 1.
    for (const Case& c : {Case{IDCANCEL, 1, 0}, Case{IDNO, 0, 0}, Case{IDYES, 0, 1}}) {
        boxes->clear();
        boxes->answer(c.answer);
        EXPECT_EQ(main->confirmDataModified(), c.result) << c.answer;
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "The data within one or more of the panels\nin this chart has been "
                                          "modified.\n\nDo you wish to save these data?");
        EXPECT_EQ(boxes->shown()[0].title, "Data Modified");
        EXPECT_EQ(boxes->shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(edited->saves, c.saves);
    }
    EXPECT_EQ(plain->saves, 0);
}

TEST_P(Services, EditsNoSaveKeepsAreNamedNotOffered)
{
    auto* lines = new UnkeptPanel(PANEL_EVENTS, "Events");
    chartDocument->push(lines);
    lines->edited = 1;
    // Yes is queued although the box has only an OK button, so a save started by that answer would
    // show in the counter.
    boxes->answer(IDYES);
    EXPECT_EQ(main->confirmDataModified(), 0);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_NE(boxes->shown()[0].text.find("not saved here"), std::string::npos) << boxes->shown()[0].text;
    EXPECT_EQ(lines->saves, 0);

    // Beside edits that a save keeps: those are offered and saved, the lines named.
    EditPanel* edited = add(PANEL_DEPTH_KEY, "Edited");
    edited->edited = 1;
    boxes->clear();
    boxes->answer(IDYES);
    EXPECT_EQ(main->confirmDataModified(), 0);
    // The question comes first and the notice second. The lines are still modified from the first
    // part, as nothing has saved them.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(boxes->shown()[1].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(edited->saves, 1);
    EXPECT_EQ(lines->saves, 0);
}

TEST_P(Services, AFailedDataSaveKeepsTheChartAndItsEditsAndStopsNewOpenAndExit)
{
    ASSERT_NE(findOrLoadWell(77), nullptr);
    auto* lith = new IntLithPanel(100.0f, 500.0f, 'M', 1000.0f, 77, 0.0f);
    chartDocument->push(lith);
    // One interval and one qualifier, so the save has two tables to write and only the second one
    // will fail.
    lith->intervalList()->insertSorted(new IntLithZone(120.7f, 150.29f, 1001, "Claystone", "CLST"), 0);
    lith->qualifierList()->insertSorted(new LithQualifier(130.29f, 130.29f, 'Q', 40.0f, 1000, "Sandstone", "SST"), 0);
    // The qualifier writes cannot run.
    data->exec("ALTER TABLE VXQLITH RENAME TO VXQLITH_AWAY");
    std::vector<int> dialogs;
    // Records each dialog that opens. The list must stay empty, as New and Open may not get as far
    // as a dialog of their own once the save has failed.
    setDialogDriver([&dialogs](zFormDialog& dialog) { dialogs.push_back(dialog.resourceId()); });
    struct Command {
        const char* name;
        std::function<int()> run;
    };
    const Command commands[] = {
        {"New", [this] { return main->newChart(nullptr); }},
        {"Open", [this] { return main->openChart(nullptr); }},
        {"Exit", [this] { return main->kill(); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        boxes->answer(IDYES);
        const int result = c.run();
        if (std::string(c.name) == "Exit")
            EXPECT_EQ(result, 1) << "the program stays open";
        // Asked, then told why the save failed; nothing after that.
        ASSERT_GE(boxes->shown().size(), 2u);
        EXPECT_EQ(boxes->shown()[0].title, "Data Modified");
        EXPECT_NE(boxes->texts()[1].find("VXQLITH"), std::string::npos) << boxes->texts()[1];
        // The question about saving the chart itself must not follow when saving its data has
        // failed.
        for (const auto& box : boxes->shown())
            EXPECT_EQ(box.text.find("Save changes"), std::string::npos) << box.text;
        EXPECT_TRUE(dialogs.empty());
        // The chart and its edits stay; nothing of them is stored.
        ASSERT_EQ(chartDocument->panels().size(), 1u);
        EXPECT_EQ(chartDocument->panels()[0], lith);
        EXPECT_EQ(lith->isModified(), 1);
        EXPECT_EQ(lith->intervalList()->count(), 1);
        // The interval table is intact and could have taken its row. A count of 0 therefore shows
        // that the failed qualifier write left no half-saved data behind.
        EXPECT_EQ(peekRows(data->db().connectString(), 1, "SELECT COUNT(*) FROM VXILITH"), std::vector<std::string>{"0"});
    }
    // The driver refers to the local list, so it is removed before that goes out of scope.
    setDialogDriver(nullptr);
    data->exec("ALTER TABLE VXQLITH_AWAY RENAME TO VXQLITH");
}

TEST_P(Services, ClearingAChartReleasesItsData)
{
    insertLineAt(new Cline, 0);
    // Loaded and checked first, so that the null from findWell after the clearing means the well
    // was released, not that it was never there.
    ASSERT_NE(findOrLoadWell(77), nullptr);
    groupList.push(new Txgroup(0, 0));
    main->clearChart();
    EXPECT_TRUE(clineList.empty());
    EXPECT_EQ(findWell(wellList, 77, 0), nullptr);
    EXPECT_EQ(groupList.count(), 0);
}

TEST_P(Services, DepthPairOfAnElevationWellIsNegated)
{
    struct Case {
        int well;
        float top, base, expectedTop, expectedBase;
    };
    // Well 0 passes through unchanged, as does 77. Only 1234 is measured as elevation, so 100 and
    // 200 become -100 and -200: the signs turn, but top and base keep their places.
    for (const Case& c : {Case{0, 100, 200, 100, 200}, Case{1234, 100, 200, -100, -200}, Case{77, 2048.5f, 3000.7f,
                                                                                               2048.5f, 3000.7f}}) {
        double top = 0, base = 0;
        main->wellDepthPair(c.well, c.top, c.base, top, base);
        EXPECT_FLOAT_EQ(top, c.expectedTop) << c.well;
        EXPECT_FLOAT_EQ(base, c.expectedBase) << c.well;
    }
}

TEST_P(Services, LithologyPatternsLoadOnceBeforeTheChartPaints)
{
    registerKind(PANEL_CHART_KEY, PanelRole::ChartKey, true, false, {});
    // Static so that the draw function can use it without a capture, and set again on the next
    // line because the test body runs once for each database kind. After the paint, -1 would mean
    // never drawn, 0 drawn before the patterns were loaded, and 1 drawn after.
    static int loadedWhenDrawn = -1;
    loadedWhenDrawn = -1;
    EditPanel* key = add(PANEL_CHART_KEY, "Chart key");
    key->lithologyKeys = 1;
    key->onDraw = [] { loadedWhenDrawn = int(lithPatList.isLoaded()); };
    ASSERT_EQ(lithPatList.isLoaded(), 0);

    // Any change of the chart ends with the size update, which loads the
    // patterns that a key shows; the paint then finds them.
    main->updateChartSize();
    EXPECT_EQ(lithPatList.isLoaded(), 1);
    std::vector<long> ids;
    for (const LithPatBase* p : lithPatList.patterns())
        ids.push_back(p->lithId);
    EXPECT_EQ(ids, (std::vector<long>{1000, 1001})) << "id order without a sort order; 999 is no pattern";
    zApp::processEvents();
    // Marks the canvas as needing paint and paints it at once, so the draw function has run before
    // its result is checked.
    main->canvas()->invalidate();
    main->canvas()->paintNow();
    EXPECT_EQ(loadedWhenDrawn, 1);
    EXPECT_TRUE(boxes->shown().empty());

    // A second call reads nothing.
    data->exec("INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size) VALUES (1002, 'Chalk', 'CK', 'N', 1)");
    loadLithologyPatterns();
    EXPECT_EQ(lithPatList.count(), 2);
}

// GoogleTest runs TEST_P bodies only for a suite instantiated with parameter values. Here these
// are DbKind values, which the fixture's SetUp passes on to AppDatabase.
VX_DB_SUITE(Services);
