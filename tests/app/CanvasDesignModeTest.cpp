// The demo chart built with the mouse in design mode: clicks select a panel
// or a well's run, a double click opens the properties, a right press shows
// the panel menu, and the panel commands insert, delete and move panels with
// the numbering and layout kept. Also the command routing of the canvas's
// menus and their grayed items, and the hit rectangles dropped before a reload.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/ChartPainting.h"
#include "chart/HitRectangles.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PageGeometry.h"
#include "chart/PanelEditor.h"
#include "db/Database.h"
#include "dialogs/DBlankPanel.h"
#include "model/ChartSettings.h"
#include "model/IGDList.h"
#include "panels/IntLithPanel.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/chart/TitledPanel.h"
#include "tests/support/DemoFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

// Runs each test against a freshly built demo chart in a real main window, once per database kind.
// SetUp opens the chart "Demo correlation" and installs two drivers that stand in for the user:
// one records each pop-up menu and returns popupChoice, the other records each dialog and runs
// dialogAction. Tests set these members first, then send mouse events or commands to the canvas,
// and read the result from chartDocument. The chart, the selection flag and the hit rectangles are
// globals, so TearDown puts back what would reach the next test.
class CanvasDesignMode : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        programApplication();
        demo = std::make_unique<DemoFixture>(GetParam());
        ASSERT_TRUE(demo->built());
        // The demo's own connection is closed before the application starts, since the application
        // is given the same data source through its argument string.
        demo->database().disconnect();
        registerPanelKinds();
        registerPanelDialogs();
        app = std::make_unique<AppWithArguments>(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<WMain>(nullptr, "Vantorix - Welldeck");
        app->app().setMainFrame(main.get());
        zApp::processEvents();
        int id = -1;
        // The id starts at -1 and is overwritten by each fetched row, so a failed statement (slot
        // 0) or a missing chart name ends at the assertion below. A fatal failure in SetUp makes
        // GoogleTest skip the test body but still call TearDown.
        int slot = executeSql("SELECT chart_id FROM VXCHARTS WHERE name = " + quoteText("Demo correlation"));
        while (slot && fetchRow(slot) == 0)
            id = getColumnInt(slot, 1);
        closeStatement(slot);
        ASSERT_GT(id, 0);
        ASSERT_EQ(main->loadChart(id), 1);
        // Set after the load, so that it replaces whatever the loaded chart brought. Data mode is
        // refused while this is 1, as the menu command test shows, and many tests need data mode.
        CH_SCALET = 0;
        selectByWell = 0;
        canvas = main->canvas();
        // The item states are read while the menu is still open, so only ids already in watched
        // are recorded. The return value acts as the user's choice, with 0 for a menu closed
        // without one.
        setPopupDriver([this](zPopupMenu& menu, int x, int y) {
            menus.push_back({x, y});
            for (int id : watched)
                states[id] = menu.isEnabled(id);
            return popupChoice;
        });
        // Without a dialogAction nobody presses OK, and the tests count on such a dialog ending as
        // cancelled. Both drivers capture this, which is why TearDown must remove them before the
        // fixture goes.
        setDialogDriver([this](zFormDialog& dialog) {
            dialogs.push_back(dialog.resourceId());
            if (dialogAction)
                dialogAction(dialog);
        });
    }
    void TearDown() override
    {
        setPopupDriver(nullptr);
        setDialogDriver(nullptr);
        selectByWell = 0;
        // app is still null when SetUp stopped because the demo could not be built. The frame
        // pointer is cleared first, since the application would otherwise keep the address of a
        // destroyed window.
        if (app)
            app->app().setMainFrame(nullptr);
        // The window goes before the message script and the application it uses, and the demo
        // database goes last. The members are declared in the opposite order, so plain destruction
        // would follow the same sequence.
        main.reset();
        boxes.reset();
        app.reset();
        clearPanelKinds();
        demo.reset();
    }

    // Returns a copy, so a vector taken before a command keeps the old order and can be compared
    // with the chart afterwards.
    std::vector<PanelBase*> panels() const { return chartDocument->panels(); }
    // The result is in display order, which lets tests compare it directly with an expected run of
    // panels.
    std::vector<PanelBase*> selected() const
    {
        std::vector<PanelBase*> s;
        for (PanelBase* p : panels())
            if (p->selected)
                s.push_back(p);
        return s;
    }
    // Searches in display order and gives nullptr when the chart has no such panel, so callers
    // assert the result before using it.
    PanelBase* firstOfType(int type) const
    {
        for (PanelBase* p : panels())
            if (p->typeCode == type)
                return p;
        return nullptr;
    }
    // The pixel of the canvas at a chart point (zoom 1, not scrolled).
    static zPoint pixel(float x, float y) { return zPoint{int(x / 0.3f + 0.5f), int(y / 0.3f + 0.5f)}; }
    // A point well inside the panel, below its header.
    static zPoint inside(const PanelBase* p)
    {
        // A pixel covers 0.3 chart units, so x = 30 becomes pixel 100, and the 7 units below the
        // header are about 23 pixels. The const_cast is needed because getWidth is not a const
        // method.
        return pixel(p->x + const_cast<PanelBase*>(p)->getWidth() / 2, p->y + p->headerHeight + 7.0f);
    }
    void click(const PanelBase* p, int button = 1)
    {
        zPoint at = inside(p);
        zSimulateMouseClick(canvas, at.x, at.y, button);
    }
    // Sends the id straight to the canvas, without a menu in between, and returns the canvas's own
    // answer: 1 when it took the command, 0 when it did not.
    int run(int id)
    {
        zCommandEvt e;
        e.id = id;
        return canvas->command(&e);
    }
    // Numbers follow display order and the columns stand left to right.
    void expectConsistent()
    {
        // Numbers count from 0 without gaps, so the panel at index i must carry number i. Tests
        // rely on this when they use a panelNumber as an index, as in panels()[at + 1].
        std::vector<PanelBase*> all = panels();
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->panelNumber, int(i)) << all[i]->title;
    }

    std::unique_ptr<DemoFixture> demo;
    std::unique_ptr<AppWithArguments> app;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<WMain> main;
    // Borrowed from main and valid only until main is reset.
    MainPane1* canvas = nullptr;
    // One entry for each pop-up menu shown, holding the position it was opened at. Its size tells
    // whether an action brought up a menu at all.
    std::vector<zPoint> menus;
    // Must be filled before the click that opens the menu.
    std::vector<int> watched;
    // Holds the states from the latest menu that was shown. Indexing an id that was not watched
    // creates a false entry, which looks the same as a grayed item, so each id checked has to be
    // listed in watched.
    std::map<int, bool> states;
    // Stays in force for every later menu until it is changed, so tests that go on clicking set it
    // back to 0.
    int popupChoice = 0;
    std::vector<int> dialogs;
    std::function<void(zFormDialog&)> dialogAction;
};

} // namespace

TEST_P(CanvasDesignMode, ClicksSelectOnePanelAndADoubleClickOpensItsProperties)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    PanelBase* key = firstOfType(PANEL_DEPTH_KEY);
    ASSERT_NE(chrono, nullptr);
    ASSERT_NE(key, nullptr);

    // The plain left click on a second panel further down must replace this selection, not add to
    // it.
    click(key);
    EXPECT_EQ(selected(), std::vector<PanelBase*>{key});
    // Every press starts a new selection.
    click(chrono);
    EXPECT_EQ(selected(), std::vector<PanelBase*>{chrono});
    EXPECT_TRUE(dialogs.empty());
    // Outside every panel: nothing stays selected.
    zPoint below = pixel(5.0f, chartHeight + 3.0f);
    zSimulateMouseClick(canvas, below.x, below.y);
    EXPECT_TRUE(selected().empty());

    zPoint at = inside(chrono);
    zSimulateMouseDoubleClick(canvas, at.x, at.y);
    // 546 is the resource id the dialog driver recorded. No dialogAction is set, so the dialog
    // closes without OK and the panel stays as it was, still selected.
    EXPECT_EQ(dialogs, std::vector<int>{546}) << "the chronostratigraphy panel's dialog, cancelled";
    EXPECT_EQ(selected(), std::vector<PanelBase*>{chrono});

    // The second press of a double click on another millimetre is a click.
    dialogs.clear();
    zMouseEvt first{at.x, at.y, 1, 0, 0};
    // The handler is called directly, so the test decides the position and the double click flag,
    // the last field of the event, of each press by itself.
    canvas->designModePress(&first);
    // Ten pixels are 3 mm at 0.3 mm each, so this press falls on another millimetre although it is
    // flagged as the second of a double click. It must therefore open no dialog.
    zMouseEvt second{at.x + 10, at.y, 1, 0, 1};
    canvas->designModePress(&second);
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(CanvasDesignMode, TheSelectionFrameIsDrawnOverTheImageAndTakenOffByDrawingItAgain)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    // A full paint with nothing selected gives the reference pixels. Without it the band could
    // still hold whatever was in the window before.
    canvas->invalidate();
    canvas->paintNow();
    // The band 2 mm left of the column, where its frame runs.
    const int left = pixel(chrono->x - 2.0f, 0).x;
    const int top = pixel(0, chrono->y + chrono->headerHeight).y;
    // Reads 5 by 60 pixels, from 0.6 mm left to 0.6 mm right of the expected line, so a frame
    // shifted by a pixel through rounding is still caught. The fixed order of reading makes two
    // bands comparable with a plain ==.
    auto band = [&] {
        std::vector<zColor> seen;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = 0; dy < 60; ++dy)
                seen.push_back(zWindowPixel(canvas, left + dx, top + dy));
        return seen;
    };
    const std::vector<zColor> before = band();
    click(chrono);
    // Only saves a picture for looking at when the environment variable is set; the checks do not
    // depend on it.
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(canvas, std::string(keep) + "/design-mode-selection.png");
    const std::vector<zColor> framed = band();
    EXPECT_NE(framed, before);
    // A click outside the chart takes the frame off again.
    zPoint below = pixel(5.0f, chartHeight + 3.0f);
    zSimulateMouseClick(canvas, below.x, below.y);
    EXPECT_EQ(band(), before);
    // A repaint of a selected panel draws its frame once, not twice.
    click(chrono);
    canvas->invalidate();
    canvas->paintNow();
    EXPECT_EQ(band(), framed);
}

TEST_P(CanvasDesignMode, SelectByWellTakesTheRunOfTheWellWithoutFurniture)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    ASSERT_EQ(main->menu()->command(IDM_SELECT_BY_WELL_OR_PANEL), 1);
    EXPECT_TRUE(main->menu()->isChecked(IDM_SELECT_BY_WELL_OR_PANEL));
    click(chrono);

    // The expected run: the neighbours of the same well, furniture passed over.
    std::vector<PanelBase*> run, expected;
    bool found = false;
    // Works out the run independently of the canvas. Another well's panel empties the list as long
    // as chrono has not been met, and ends the walk afterwards. With wells A, B, A, A, B and
    // chrono as the fourth panel, the list becomes [1], is emptied at the second, grows to [3, 4]
    // and stops at the fifth.
    for (PanelBase* p : panels()) {
        // Passed over before the wells are compared, so a name, header or key panel standing
        // between two columns neither joins the run nor breaks it.
        if (p->typeCode == PANEL_WELL_NAME || p->typeCode == PANEL_HEADER || p->typeCode == PANEL_CHART_KEY)
            continue;
        if (p->wellId == chrono->wellId) {
            run.push_back(p);
            found = found || p == chrono;
        } else if (found) {
            break;
        } else {
            run.clear();
        }
    }
    // With a run of one panel, selecting by well would look the same as selecting a single panel
    // and the test would show nothing.
    ASSERT_GT(run.size(), 1u) << "the demo gives each well several columns";
    EXPECT_EQ(selected(), run);
    for (PanelBase* p : selected())
        EXPECT_TRUE(p->typeCode != PANEL_WELL_NAME && p->typeCode != PANEL_HEADER && p->typeCode != PANEL_CHART_KEY);

    // Toggling it back clears the selection.
    main->menu()->command(IDM_SELECT_BY_WELL_OR_PANEL);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(selectByWell, 0);
}

TEST_P(CanvasDesignMode, RightPressShowsThePanelMenuWithItsGrayedItems)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    ASSERT_NE(firstOfType(PANEL_HEADER), nullptr);
    watched = {IDM_POPUP_INSERT_HEADER, IDM_POPUP_INSERT_WELL_NAMES, IDM_POPUP_DATA_MODE,
               IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY, IDM_POPUP_INSERT_STRIPLOG, IDM_POPUP_INSERT_BLANK};
    // popupChoice is still 0, so the menu is closed without a command and only its position, its
    // item states and the new selection remain to be checked.
    click(chrono, 2);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].x, inside(chrono).x);
    EXPECT_EQ(menus[0].y, inside(chrono).y);
    EXPECT_EQ(selected(), std::vector<PanelBase*>{chrono});
    // The test does not assume whether the demo has a well name panel. The item must be enabled
    // exactly when there is none.
    const bool hasWellNames = firstOfType(PANEL_WELL_NAME) != nullptr;
    EXPECT_FALSE(states[IDM_POPUP_INSERT_HEADER]);
    EXPECT_EQ(states[IDM_POPUP_INSERT_WELL_NAMES], !hasWellNames);
    EXPECT_TRUE(states[IDM_POPUP_DATA_MODE]);
    EXPECT_TRUE(states[IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY]);
    EXPECT_TRUE(states[IDM_POPUP_INSERT_BLANK]);
    EXPECT_TRUE(states[IDM_POPUP_INSERT_STRIPLOG]);

    // Deleting the header offers it again; select-by-well grays data mode.
    PanelBase* header = firstOfType(PANEL_HEADER);
    // Relied on here to drop the current selection. The right press left chrono selected, and
    // toggling the header alone would leave both panels selected for the delete command.
    chartDocument->drawSelectionOutline(canvas->display());
    header->toggleSelectFrame(canvas->display());
    // Answers have to be queued before the command, because the question is asked while the
    // command runs.
    boxes->answer(IDYES);
    main->menu()->command(IDM_DELETE_PANELS);
    EXPECT_EQ(firstOfType(PANEL_HEADER), nullptr);
    EXPECT_TRUE(main->menu()->isEnabled(IDM_INSERT_HEADER));
    main->menu()->command(IDM_SELECT_BY_WELL_OR_PANEL);
    click(chrono, 2);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_TRUE(states[IDM_POPUP_INSERT_HEADER]);
    EXPECT_FALSE(states[IDM_POPUP_DATA_MODE]);
}

TEST_P(CanvasDesignMode, DataModeMenusFollowTheKindOfTheSelectedPanel)
{
    watched = {IDM_INTERVAL_SAVE_PANEL_DATA, IDM_INTERVAL_ENTER_DESIGN_MODE, IDM_INTERVAL_CORRELATE_TOP,
               IDM_INTERVAL_EDIT};
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    PanelBase* key = firstOfType(PANEL_DEPTH_KEY);
    ASSERT_NE(chrono, nullptr);
    main->enterDataMode();
    // Nothing is selected after SetUp, so this one toggle makes chrono the only selected panel,
    // and the menu is chosen by the selected panel.
    chrono->toggleSelectFrame(canvas->display());
    popupChoice = IDM_INTERVAL_ENTER_DESIGN_MODE;
    zMouseEvt e{inside(chrono).x, inside(chrono).y, 2, 0, 0};
    canvas->dataModePopupMenu(&e);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(states[IDM_INTERVAL_SAVE_PANEL_DATA]);
    EXPECT_TRUE(states[IDM_INTERVAL_ENTER_DESIGN_MODE]);
    EXPECT_TRUE(states[IDM_INTERVAL_EDIT]);
    EXPECT_TRUE(states[IDM_INTERVAL_CORRELATE_TOP]);
    EXPECT_EQ(canvas->dataMode, 0) << "the chosen item left data mode";

    // A depth key has no data-mode menu.
    main->enterDataMode();
    chartDocument->drawSelectionOutline(canvas->display());
    key->toggleSelectFrame(canvas->display());
    // The same event is used again, so its position still lies over chrono while the depth key is
    // the selected panel. That no menu appears shows that the selection decides, not the place
    // pressed.
    canvas->dataModePopupMenu(&e);
    EXPECT_EQ(menus.size(), 1u);
    main->enterDesignMode();
}

TEST_P(CanvasDesignMode, EachMenuIdReachesItsOperation)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    // Clears the selection before toggling, since toggling a panel that is already selected would
    // take it out instead.
    auto selectOnly = [&](PanelBase* p) {
        chartDocument->drawSelectionOutline(canvas->display());
        p->toggleSelectFrame(canvas->display());
    };
    const int count = int(panels().size());
    const int at = chrono->panelNumber;
    // before prepares the state and check reads the outcome; either may be null and is then
    // skipped. handled is the value the canvas must return for the id.
    struct Case {
        int id;
        int handled;
        std::function<void()> before;
        std::function<void()> check;
    };
    // The cases run in this order and build on each other. The first selects chrono for those that
    // follow, the right shift undoes the left one, and the refused data mode puts CH_SCALET back
    // to 0 so that the next case can enter it. The insert dialogs end without OK, so the panel
    // count still holds. No case after the refresh uses chrono, because a refresh reloads panels.
    const std::vector<Case> cases = {
        {IDM_POPUP_PANEL_PROPERTIES, 1, [&] { selectOnly(chrono); },
         [&] { EXPECT_EQ(dialogs.back(), 546); }},
        {IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY, 1, nullptr, [&] { EXPECT_EQ(dialogs.back(), 546); }},
        {IDM_POPUP_INSERT_DEPTH_SCALE, 1, nullptr, [&] { EXPECT_EQ(dialogs.back(), 542); }},
        {IDM_POPUP_INSERT_BLANK, 1, nullptr, [&] { EXPECT_EQ(dialogs.back(), 543); }},
        {IDM_POPUP_DELETE_PANELS, 1, [&] { boxes->answer(IDNO); },
         [&] {
             // Asserted before back() is called, as that is undefined on an empty list. The answer
             // No keeps the panel, so the count is unchanged.
             ASSERT_FALSE(boxes->shown().empty());
             EXPECT_EQ(boxes->shown().back().title, "Delete Panel");
             EXPECT_EQ(boxes->shown().back().text, "Delete panel : \r\n\r\n" + chrono->title);
             EXPECT_EQ(int(panels().size()), count);
         }},
        {IDM_POPUP_SHIFT_LEFT, 1, nullptr, [&] { EXPECT_EQ(chrono->panelNumber, at - 1); }},
        {IDM_POPUP_SHIFT_RIGHT, 1, nullptr, [&] { EXPECT_EQ(chrono->panelNumber, at); }},
        {IDM_POPUP_REFRESH_PANELS, 1, nullptr, [&] { EXPECT_EQ(int(panels().size()), count); }},
        {IDM_POPUP_DATA_MODE, 1, [&] { CH_SCALET = 1; },
         [&] {
             EXPECT_EQ(canvas->dataMode, 0);
             EXPECT_EQ(boxes->texts().back(),
                       "Chart | properties | 'scale type' must be 'drilled/logged depth' to use data mode");
             EXPECT_EQ(boxes->shown().back().title, "Vxchart");
             CH_SCALET = 0;
         }},
        {IDM_POPUP_DATA_MODE, 1, nullptr, [&] { EXPECT_EQ(canvas->dataMode, 1); }},
        {IDM_LITH_ENTER_DESIGN_MODE, 1, nullptr, [&] { EXPECT_EQ(canvas->dataMode, 0); }},
        {IDM_INTERVAL_EDIT, 0, nullptr, nullptr},
        {IDM_EVENT_PICK_LOC, 1, nullptr, nullptr},
        {6001, 0, nullptr, nullptr},
        {6003, 0, nullptr, nullptr},
        {754, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.before)
            c.before();
        EXPECT_EQ(run(c.id), c.handled);
        if (c.check)
            c.check();
    }
    // The pop-up items and the main menu's share their operations.
    const std::map<int, int> twins = {{IDM_POPUP_DELETE_PANELS, IDM_DELETE_PANELS},
                                      {IDM_POPUP_PANEL_PROPERTIES, IDM_PANEL_PROPERTIES},
                                      {IDM_POPUP_SHIFT_LEFT, IDM_SHIFT_LEFT},
                                      {IDM_POPUP_SHIFT_RIGHT, IDM_SHIFT_RIGHT},
                                      {IDM_POPUP_REFRESH_PANELS, IDM_REFRESH_PANELS},
                                      {IDM_POPUP_INSERT_BLANK, IDM_INSERT_BLANK},
                                      {IDM_POPUP_INSERT_DEPTH_SCALE, IDM_INSERT_DEPTH_SCALE}};
    // Each pop-up id is looked up in the canvas's table and its counterpart in the main window's
    // table. Handler, handler name and panel kind must all agree, so an item cannot act
    // differently depending on the menu it was chosen from.
    for (const auto& [popup, item] : twins) {
        auto c = std::find_if(MainPane1::commandTable().begin(), MainPane1::commandTable().end(),
                              [popup](const auto& e) { return e.id == popup; });
        auto m = std::find_if(WMain::commandTable().begin(), WMain::commandTable().end(),
                              [item](const auto& e) { return e.id == item; });
        ASSERT_NE(m, WMain::commandTable().end());
        EXPECT_EQ(c->handler, m->handler) << popup;
        EXPECT_STREQ(c->handlerName, m->handlerName) << popup;
        EXPECT_EQ(panelKindForCommand(popup) , panelKindForCommand(item)) << popup;
    }
}

TEST_P(CanvasDesignMode, InsertDeleteAndShiftKeepNumberingAndLayout)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    click(chrono);
    const int at = chrono->panelNumber;
    const std::size_t count = panels().size();

    // A blank panel lands right after the selected panel.
    dialogAction = [](zFormDialog& d) {
        d.control(IDC_PANEL_WIDTH)->setText("7");
        d.pressOk();
    };
    popupChoice = IDM_POPUP_INSERT_BLANK;
    // The whole chain runs inside this click: the press selects chrono, the menu driver returns
    // the insert item, and the dialog driver types the width and presses OK. The new panel is
    // therefore already there on the next line.
    click(chrono, 2);
    ASSERT_EQ(panels().size(), count + 1);
    // An insert goes directly behind the selected panel: with chrono at index 3 the blank panel is
    // at 4, and later panels move up by one.
    PanelBase* blank = panels()[at + 1];
    EXPECT_EQ(blank->typeCode, PANEL_BLANK);
    EXPECT_NEAR(blank->getWidth(), 7.0f, 1e-4f);
    // Only a lower limit, since a gap between columns is allowed. The 0.01 absorbs float rounding.
    EXPECT_GE(blank->x, chrono->x + chrono->getWidth() - 0.01f);
    expectConsistent();

    // Shift the blank panel left, past the chronostratigraphy column, and back.
    chartDocument->drawSelectionOutline(canvas->display());
    blank->toggleSelectFrame(canvas->display());
    main->menu()->command(IDM_SHIFT_LEFT);
    EXPECT_EQ(panels()[at], blank);
    EXPECT_EQ(panels()[at + 1], chrono);
    // The moved panel must stay selected, as the shift back to the right below acts on the
    // selection without setting it again.
    EXPECT_TRUE(blank->selected);
    EXPECT_LT(blank->x, chrono->x);
    expectConsistent();
    main->menu()->command(IDM_SHIFT_RIGHT);
    EXPECT_EQ(panels()[at + 1], blank);
    expectConsistent();
    EXPECT_EQ(chartDocument->isModified(), 1);

    // The first panel stays first, the last stays last.
    PanelBase* first = panels().front();
    chartDocument->drawSelectionOutline(canvas->display());
    first->toggleSelectFrame(canvas->display());
    main->menu()->command(IDM_SHIFT_LEFT);
    EXPECT_EQ(panels().front(), first);
    PanelBase* last = panels().back();
    // Selecting the last panel also settles what the delete command further down removes: one
    // panel, so one queued answer is enough and the count returns to its value before the insert.
    chartDocument->drawSelectionOutline(canvas->display());
    last->toggleSelectFrame(canvas->display());
    main->menu()->command(IDM_SHIFT_RIGHT);
    EXPECT_EQ(panels().back(), last);
    expectConsistent();

    // Deleting the last panel leaves no selection and the numbers in order.
    boxes->answer(IDYES);
    main->menu()->command(IDM_DELETE_PANELS);
    EXPECT_EQ(panels().size(), count);
    EXPECT_TRUE(selected().empty());
    expectConsistent();
    float w = 0, h = 0;
    // Computes the extents afresh from the panels. If the delete had not updated the layout, the
    // stored chartWidth would still include the deleted panel.
    chartDocument->computeExtents(w, h);
    EXPECT_FLOAT_EQ(chartWidth, w);
}

TEST_P(CanvasDesignMode, ByWellTheRunMovesInFrontOfThePreviousWell)
{
    // The run of the last well's columns moves as one before the run in front.
    std::vector<PanelBase*> columns;
    for (PanelBase* p : panels())
        if (p->wellId > 0 && p->typeCode != PANEL_WELL_NAME && p->typeCode != PANEL_HEADER &&
            p->typeCode != PANEL_CHART_KEY)
            columns.push_back(p);
    ASSERT_GT(columns.size(), 2u);
    PanelBase* lastColumn = columns.back();
    // Kept to prove at the end that two shifts left and two right restore the order of every
    // panel, furniture included.
    const std::vector<PanelBase*> original = panels();
    main->menu()->command(IDM_SELECT_BY_WELL_OR_PANEL);
    click(lastColumn);
    std::vector<PanelBase*> run = selected();
    ASSERT_FALSE(run.empty());
    // The first column of the run of another well in front of it.
    PanelBase* inFront = nullptr;
    // -1 matches no well id, so the first column met always starts a run.
    int runWell = -1;
    // Each change of well moves inFront to the start of the next run, and the walk stops at the
    // selected run. For wells 1, 1, 2, 2, 3 with 3 selected, inFront is first the first column of
    // well 1 and ends as the first column of well 2.
    for (PanelBase* p : panels()) {
        if (p == run.front())
            break;
        if (p->typeCode == PANEL_WELL_NAME || p->typeCode == PANEL_HEADER || p->typeCode == PANEL_CHART_KEY)
            continue;
        if (p->wellId != runWell) {
            inFront = p;
            runWell = p->wellId;
        }
    }
    ASSERT_NE(inFront, nullptr);
    main->menu()->command(IDM_SHIFT_LEFT);
    std::vector<PanelBase*> after = panels();
    auto firstMoved = std::find(after.begin(), after.end(), run.front());
    // Makes sure the whole run fits behind its first panel before the loop reads it. As the run is
    // not empty, this also fails when the first panel was not found.
    ASSERT_LE(firstMoved + run.size(), after.end());
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(*(firstMoved + i), run[i]);
    ASSERT_NE(firstMoved + run.size(), after.end());
    // The run must stand directly before the former neighbour run: wells 1, 1, 2, 2, 3 become 1,
    // 1, 3, 2, 2.
    EXPECT_EQ(*(firstMoved + run.size()), inFront);
    EXPECT_LT(run.front()->x, inFront->x);
    expectConsistent();

    // Once more it passes the other well's run; twice right brings the chart back.
    main->menu()->command(IDM_SHIFT_LEFT);
    after = panels();
    firstMoved = std::find(after.begin(), after.end(), run.front());
    ASSERT_LT(firstMoved + run.size(), after.end());
    EXPECT_NE((*(firstMoved + run.size()))->wellId, run.front()->wellId);
    EXPECT_GT((*(firstMoved + run.size()))->wellId, 0);
    main->menu()->command(IDM_SHIFT_RIGHT);
    main->menu()->command(IDM_SHIFT_RIGHT);
    EXPECT_EQ(panels(), original);
    EXPECT_EQ(selected(), run);
    expectConsistent();
}

TEST_P(CanvasDesignMode, ReloadsDropTheHitRectanglesFirst)
{
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    // Three ways to reload: refreshing the selected panel, pressing OK in its properties, and
    // loading the same chart again. The lambdas capture chrono by reference, so they act on the
    // panel looked up anew in each round.
    const std::vector<std::function<void()>> reloads = {
        [&] {
            chartDocument->drawSelectionOutline(canvas->display());
            chrono->toggleSelectFrame(canvas->display());
            main->menu()->command(IDM_REFRESH_PANELS);
        },
        [&] {
            dialogAction = [](zFormDialog& d) { d.pressOk(); };
            main->editPanelProperties(chrono);
            // Reset so that a dialog opened later is not accepted by accident.
            dialogAction = nullptr;
        },
        [&] { main->loadChart(chartDocument->chartId()); },
    };
    for (std::size_t i = 0; i < reloads.size(); ++i) {
        SCOPED_TRACE(i);
        // Looked up again in every round, because the reload before may have replaced the panel
        // and left the old pointer dangling.
        chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
        chrono->makeHitObjects();
        ASSERT_GT(hitObjects.count(), 0);
        hitObjects.rewind();
        auto* picked = static_cast<gfxObject*>(hitObjects.next());
        // Picks one rectangle before the reload, so the later check that findSelected returns
        // nothing is made against a list that had a pick in it.
        picked->drawSelection(canvas->display());
        reloads[i]();
        // What a data-mode press reads of the rectangles left: under
        // AddressSanitizer an item freed by the reload would be reported here.
        hitObjects.rewind();
        while (auto* left = static_cast<gfxObject*>(hitObjects.next()))
            EXPECT_GE(left->itemType(), 0);
        EXPECT_EQ(hitObjects.count(), 0);
        EXPECT_EQ(hitObjects.findSelected(), nullptr);
        // A paint after the reload reaches no freed item.
        canvas->invalidate();
        canvas->paintNow();
    }
}

// The data-mode guide line runs across the whole chart; whatever repaints the
// canvas under it, moving on leaves no trace of it in the other columns.
TEST_P(CanvasDesignMode, ARightClickMenuLeavesNoGuideLineBehind)
{
    // The cast is not checked at run time; it rests on the type code, which is what firstOfType
    // searched for.
    auto* lith = static_cast<IntLithPanel*>(firstOfType(PANEL_INTERPRETED_LITHOLOGY));
    ASSERT_NE(lith, nullptr);
    const std::vector<PanelBase*> all = panels();
    const auto next = std::find(all.begin(), all.end(), lith) + 1;
    ASSERT_NE(next, all.end());
    PanelBase* neighbour = *next;
    main->enterDataMode();
    const zRect shown = canvas->display()->visibleArea();
    // Goes through the display, in tenths of a chart unit (12.3 becomes 123), and so follows the
    // canvas's current scroll and zoom. The fixture's pixel() assumes an unscrolled view.
    auto device = [&](float x, float y) {
        return canvas->display()->lpToDp({int(std::lround(x * 10)), int(std::lround(y * 10))});
    };
    // An interval of the column in view, its middle clicked.
    lith->makeHitObjects();
    float cx = 0.0f, cy = 0.0f;
    hitObjects.rewind();
    while (auto* hit = static_cast<gfxObject*>(hitObjects.next())) {
        const zPoint p = device(hit->x + hit->width / 2, hit->y + hit->height / 2);
        // The margins leave room for the rest of the test. The pointer later moves 25 units down,
        // about 83 pixels at 0.3 units each, which fits into the 120 kept free below; the strip
        // reaches 6 units, or 20 pixels, upwards.
        if (hit->height > 3.0f && p.y > shown.top + 40 && p.y < shown.bottom - 120) {
            cx = hit->x + hit->width / 2;
            cy = hit->y + hit->height / 2;
            break;
        }
    }
    // Drops the rectangles made only for this search, so the mouse events below do not start from
    // them.
    hitObjects.clear();
    ASSERT_GT(cy, 0.0f) << "no interval in view";
    const float stripX = neighbour->x + neighbour->getWidth() / 2;
    ASSERT_LT(device(stripX, cy).x, shown.right);
    // Handles pending paints first, then samples the neighbour column from 6 units above to 6
    // below the clicked height in steps of 0.3, about one sample per pixel row. A guide line left
    // behind at that height would show up here.
    auto strip = [&] {
        zApp::processEvents();
        std::vector<zColor> seen;
        for (float y = cy - 6.0f; y <= cy + 6.0f; y += 0.3f) {
            const zPoint p = device(stripX, y);
            seen.push_back(zWindowPixel(canvas, p.x, p.y));
        }
        return seen;
    };
    auto mouse = [&](float x, float y, int button) {
        const zPoint p = device(x, y);
        return zMouseEvt{p.x, p.y, button, 0, 0};
    };
    // The menu takes the right button's release: the canvas sees only the press.
    auto rightPress = [&](int choice) {
        popupChoice = choice;
        zMouseEvt e = mouse(cx, cy, 2);
        canvas->mouseButtonDown(&e);
        popupChoice = 0;
    };
    const int intervals = lith->intervalList()->count();
    // menus is the number of pop-ups the action must open. Only the first action deletes an
    // interval, which is why the count after all three is exactly one lower.
    const struct {
        const char* what;
        std::size_t menus;
        std::function<void()> action;
    } cases[] = {
        {"Delete chosen", 1, [&] { rightPress(IDM_LITH_DELETE_GRAIN_SIZE_PROFILE); }},
        {"menu dismissed", 1, [&] { rightPress(0); }},
        {"chart repainted", 0, [&] { canvas->invalidate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a complete repaint, so a trace left by one case cannot become part
        // of the next one's reference.
        canvas->invalidate();
        canvas->paintNow();
        const std::vector<zColor> before = strip();
        zMouseEvt over = mouse(cx, cy, 0);
        canvas->mouseMove(&over);
        // Without this check the test would also pass if the guide line were never drawn in the
        // neighbour column.
        ASSERT_NE(strip(), before) << "the guide line shows";
        const std::size_t menusShown = menus.size();
        c.action();
        zApp::processEvents();
        zMouseEvt away = mouse(cx, cy + 25.0f, 0);
        canvas->mouseMove(&away);
        EXPECT_EQ(strip(), before);
        EXPECT_EQ(menus.size(), menusShown + c.menus);
    }
    EXPECT_EQ(lith->intervalList()->count(), intervals - 1) << "Delete took the interval clicked";
}

namespace {

// A column holding data edits not yet saved.
class EditedPanel : public TitledPanel {
public:
    EditedPanel() : TitledPanel(0, 0, 20, 100, "Edited picks", PANEL_BLANK) {}
    // Always reports changes, so deleting this panel always leads to the question about saving.
    int isModified() override { return 1; }
    bool saveEdits() override
    {
        ++editsSaved;
        return true;
    }
    // Static because the panel is gone by the time the count is checked. It is shared by all runs
    // of the test, which therefore sets it to 0 first.
    static inline int editsSaved = 0;
};

} // namespace

TEST_P(CanvasDesignMode, DeletingAPanelWithUnsavedEditsAsksFirst)
{
    PanelBase* key = firstOfType(PANEL_DEPTH_KEY);
    ASSERT_NE(key, nullptr);
    auto* edited = new EditedPanel;
    chartDocument->push(edited);
    // push alone is not relied on for number and position; both are set here, so the consistency
    // checks start from a valid chart.
    chartDocument->renumber();
    chartDocument->arrangePanels(CH_LMARGIN, CH_TMARGIN);
    const std::size_t count = panels().size();
    // Copied now, because key has been deleted by the time the message texts are compared.
    const std::string keyTitle = key->title;
    EditedPanel::editsSaved = 0;

    // Cancel at the save question keeps the edited panel; the one deleted before stays deleted.
    key->toggleSelectFrame(canvas->display());
    edited->toggleSelectFrame(canvas->display());
    // The three answers are used in order: yes to deleting the key, yes to deleting the edited
    // panel, cancel at its save question. The expected texts below follow the same sequence.
    boxes->answer(IDYES);
    boxes->answer(IDYES);
    boxes->answer(IDCANCEL);
    main->menu()->command(IDM_DELETE_PANELS);
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Delete panel : \r\n\r\n" + keyTitle,
                                                        "Delete panel : \r\n\r\nEdited picks",
                                                        "Save changes to this panels data before deleting?"}));
    std::vector<PanelBase*> left = panels();
    EXPECT_EQ(left.size(), count - 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), edited), 1);
    EXPECT_EQ(EditedPanel::editsSaved, 0);
    expectConsistent();

    // Yes saves the edits, then the panel goes.
    boxes->clear();
    // Two answers this time, one for the deletion and one for saving. Nothing is selected anew, so
    // the panel kept by the cancel must still be selected.
    boxes->answer(IDYES);
    boxes->answer(IDYES);
    main->menu()->command(IDM_DELETE_PANELS);
    EXPECT_EQ(EditedPanel::editsSaved, 1);
    EXPECT_EQ(panels().size(), count - 2);
    expectConsistent();
}

TEST_P(CanvasDesignMode, TheDeleteKeyInDataModeTakesOutThePickedIntervalNotThePanel)
{
    // The Delete key reaches the main window as a command only through its accelerator table, so
    // the table is loaded before the key is simulated.
    app->app().loadAccelerator(IDR_MAIN_ACCELERATORS);
    IntLithPanel* lith = nullptr;
    // Takes the first lithology column with units 'M' that is not an elevation column, so its
    // depths can be compared with the zones' directly.
    for (PanelBase* p : panels())
        if (auto* l = dynamic_cast<IntLithPanel*>(p); l && !lith && l->units == 'M' && !l->elevation)
            lith = l;
    ASSERT_NE(lith, nullptr);
    IGDList* list = lith->intervalList();
    ASSERT_NE(list, nullptr);
    IGDBase* zone = nullptr;
    list->rewind();
    // The list is walked to its end, but only the first match is kept. Both edges must lie
    // strictly inside the panel's range, so the middle of the zone is certain to be on the column.
    while (IGDBase* z = list->next())
        if (!zone && z->getTop() > lith->topDepth && z->getBase() < lith->baseDepth)
            zone = z;
    ASSERT_NE(zone, nullptr);
    const int intervals = list->count();
    const std::size_t count = panels().size();

    main->enterDataMode();
    // Aims at the middle of the zone, for example 1010 for one from 1000 to 1020. The horizontal
    // middle is taken from the lithology part and not from the full panel width.
    const zPoint at = pixel(lith->x + lith->getLithWidth() / 2, panelDepthToY(*lith, (zone->getTop() + zone->getBase()) / 2));
    zSimulateMouseClick(canvas, at.x, at.y);
    ASSERT_NE(hitObjects.findSelected(), nullptr);
    // Makes sure the click picked this very zone, so the lower count after the key press can be
    // put down to it.
    ASSERT_EQ(hitObjects.findSelected()->item(), zone);
    zSimulateKey(main.get(), VK_DELETE);
    // No question may appear, as one would mean that the key reached the panel delete command. The
    // streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
    EXPECT_EQ(list->count(), intervals - 1);
    EXPECT_EQ(lith->isModified(), 1);
    EXPECT_EQ(panels().size(), count);

    // A zone picked on a chronostratigraphy column: its kind deletes no zone,
    // and the column stays.
    PanelBase* chrono = firstOfType(PANEL_CHRONOSTRATIGRAPHY);
    ASSERT_NE(chrono, nullptr);
    click(chrono);
    zSimulateKey(main.get(), VK_DELETE);
    EXPECT_TRUE(boxes->texts().empty());
    EXPECT_EQ(panels().size(), count);
    main->enterDesignMode();
}

TEST_P(CanvasDesignMode, ChartKeyInsertStaysOfferedAndTheChartRefusesASecondKey)
{
    auto keys = [this] {
        const std::vector<PanelBase*> all = panels();
        return std::count_if(all.begin(), all.end(), [](PanelBase* p) { return p->typeCode == PANEL_CHART_KEY; });
    };
    ASSERT_EQ(keys(), 1);
    ASSERT_NE(firstOfType(PANEL_HEADER), nullptr);
    main->updateChartSize();
    // Both panels are already on the chart, yet only the header's item is grayed. For the chart
    // key the refusal comes later, after its dialog.
    EXPECT_TRUE(main->menu()->isEnabled(IDM_INSERT_CHART_KEY));
    EXPECT_FALSE(main->menu()->isEnabled(IDM_INSERT_HEADER));
    watched = {IDM_POPUP_INSERT_CHART_KEY, IDM_POPUP_INSERT_HEADER};
    click(firstOfType(PANEL_CHRONOSTRATIGRAPHY), 2);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(states[IDM_POPUP_INSERT_CHART_KEY]);
    EXPECT_FALSE(states[IDM_POPUP_INSERT_HEADER]);

    // The dialog shows; after OK the chart is as it was.
    const std::size_t count = panels().size();
    dialogAction = [](zFormDialog& d) { d.pressOk(); };
    main->menu()->command(IDM_INSERT_CHART_KEY);
    EXPECT_EQ(dialogs, std::vector<int>{555});
    EXPECT_EQ(panels().size(), count);
    EXPECT_EQ(keys(), 1);
    expectConsistent();
}

TEST_P(CanvasDesignMode, TheEventsPanelReadsOutTheDepthUnderThePointer)
{
    PanelBase* events = firstOfType(PANEL_EVENTS);
    ASSERT_NE(events, nullptr);
    main->enterDataMode();
    click(events);
    struct Row {
        const char* where;
        float y;
        bool shown;
    };
    // Starts 1.5 units under the header, so the first row lies clearly in the data area and not on
    // its edge.
    const float top = events->y + events->headerHeight + 1.5f;
    const Row rows[] = {
        {"over the data", top + 0.4f * (events->height - events->headerHeight), true},
        {"near the base", events->y + events->height - 2.0f, true},
        {"over the header", events->y + events->headerHeight * 0.5f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        const zPoint at = pixel(events->x + events->getWidth() / 2, r.y);
        zMouseEvt over{at.x, at.y, 0, 0, 0};
        canvas->mouseMove(&over);
        float x = 0.0f, y = 0.0f;
        // Converts the whole pixel back to a chart position. Rounding to a pixel can shift y
        // slightly, so the expected depth must come from this value and not from r.y.
        canvas->deviceToChart(at, x, y);
        const std::string expected =
            r.shown ? depthReadout(*events, snapAsShown(panelYToDepth(*events, y))) : std::string(" ");
        // Where no depth applies, as over the header, the readout must be a single space, not an
        // empty string.
        EXPECT_EQ(canvas->dataEdit.readout, expected);
    }
    main->enterDesignMode();
}

// What a user does with the mouse alone: a depth key and a chronostratigraphy
// column for the elevation well from the panel menu, the column's properties
// by double click, a panel deleted, the chart saved and opened again as left.
TEST_P(CanvasDesignMode, AChartBuiltWithTheMouseOpensAgainAsLeft)
{
    PanelBase* biozones = firstOfType(PANEL_BIOZONE);
    ASSERT_NE(biozones, nullptr);
    // The second well of the demo is an elevation well.
    int elevationWell = 0;
    // Takes the first panel of a well other than the biozone column's; the !elevationWell
    // condition keeps later wells from replacing it.
    for (PanelBase* p : panels())
        if (p->wellId > 0 && p->wellId != biozones->wellId && !elevationWell)
            elevationWell = p->wellId;
    ASSERT_GT(elevationWell, 0);
    // Makes the new panels belong to this well although the click that inserts them is on a column
    // of the other one.
    CH_WELL = elevationWell;

    std::string shownWidth;
    auto answer = [this, &shownWidth](const std::string& title, const std::string& width,
                                      const std::string& top = "", const std::string& base = "") {
        // The texts are copied into the action, since the arguments are gone when the dialog
        // opens. An empty width or top leaves the dialog's own values, and the width shown is read
        // before it is overwritten.
        dialogAction = [=, &shownWidth](zFormDialog& d) {
            d.control(IDC_PANEL_TITLE)->setText(title);
            if (!width.empty()) {
                shownWidth = d.control(IDC_PANEL_WIDTH)->text();
                d.control(IDC_PANEL_WIDTH)->setText(width);
            }
            if (!top.empty()) {
                d.control(IDC_TOP_DEPTH)->setText(top);
                d.control(IDC_BASE_DEPTH)->setText(base);
            }
            d.pressOk();
        };
    };
    answer("Key of the mouse", "");
    popupChoice = IDM_POPUP_INSERT_DEPTH_SCALE;
    click(biozones, 2);
    answer("Chrono of the mouse", "", "100", "-2500");  // elevations: 100 m above to 2500 m below
    popupChoice = IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY;
    click(biozones, 2);
    popupChoice = 0;
    // Both inserts went directly behind the biozone column, so the later one, the
    // chronostratigraphy column, stands nearer and has pushed the key one place further.
    PanelBase* key = panels()[biozones->panelNumber + 2];
    PanelBase* chrono = panels()[biozones->panelNumber + 1];
    ASSERT_EQ(key->title, "Key of the mouse");
    ASSERT_EQ(chrono->title, "Chrono of the mouse");
    EXPECT_EQ(chrono->wellId, elevationWell);
    // An elevation well's range is held negated.
    EXPECT_FLOAT_EQ(chrono->topDepth, -100.0f);
    EXPECT_FLOAT_EQ(chrono->baseDepth, 2500.0f);

    const float before = chrono->getWidth();
    answer("Chrono, edited", "29");
    zPoint at = inside(chrono);
    zSimulateMouseDoubleClick(canvas, at.x, at.y);
    EXPECT_EQ(chrono->title, "Chrono, edited");
    // Each of its level columns takes the width typed.
    const int columns = int(before / float(std::stoi(shownWidth)) + 0.5f);
    ASSERT_GT(columns, 0) << shownWidth;
    // The number of level columns comes from the old widths: a panel 45 wide whose dialog showed
    // 15 has three, and must now be 3 times 29, or 87, wide.
    EXPECT_NEAR(chrono->getWidth(), 29.0f * columns, 1e-3f);

    // The first well's biozone column goes.
    auto countOf = [this](int type) {
        std::vector<PanelBase*> all = panels();
        return std::count_if(all.begin(), all.end(), [type](PanelBase* p) { return p->typeCode == type; });
    };
    const auto biozoneColumns = countOf(PANEL_BIOZONE);
    click(biozones);
    popupChoice = IDM_POPUP_DELETE_PANELS;
    // The menu opened by the next click runs the delete command at once, so the answer must
    // already be queued.
    boxes->answer(IDYES);
    click(biozones, 2);
    popupChoice = 0;
    EXPECT_EQ(countOf(PANEL_BIOZONE), biozoneColumns - 1);
    expectConsistent();

    // Holds copies of the values, not panel pointers, because loading the chart again replaces the
    // panels.
    struct Seen {
        int type;
        std::string title;
        int well;
        float width;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [this] {
        std::vector<Seen> all;
        // Widths are rounded to a tenth, 28.96 becoming 29.0, so that small differences from
        // saving and loading do not count as a change.
        for (PanelBase* p : panels())
            all.push_back({p->typeCode, p->title, p->wellId, float(int(p->getWidth() * 10.0f + 0.5f)) / 10.0f});
        return all;
    };
    const std::vector<Seen> left = seen();
    ASSERT_TRUE(main->saveChart()) << (boxes->texts().empty() ? "" : boxes->texts().back());
    // Read after the save and passed to loadChart, so the comparison is between the chart on
    // screen and what was stored under that id.
    const int id = chartDocument->chartId();
    ASSERT_EQ(main->loadChart(id), 1);
    const std::vector<Seen> opened = seen();
    ASSERT_EQ(opened.size(), left.size());
    // Compared index by index, so a panel that comes back in another place fails as well.
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(opened[i].type, left[i].type) << i;
        EXPECT_EQ(opened[i].title, left[i].title) << i;
        EXPECT_EQ(opened[i].well, left[i].well) << i;
        EXPECT_FLOAT_EQ(opened[i].width, left[i].width) << i;
    }
}

// Supplies the DbKind values that SetUp reads with GetParam. GoogleTest expands parameters when
// the program starts, so the test defined after this line runs with them too.
VX_DB_SUITE(CanvasDesignMode);

TEST_P(CanvasDesignMode, EmptyTaxonPanelsAreDeletedWithoutAQuestion)
{
    ASSERT_TRUE(main->menu()->isEnabled(IDM_DELETE_EMPTY_BIO_PANELS));
    EXPECT_TRUE(main->menu()->isEnabled(IDM_INSERT_BIOSTRATIGRAPHY));
    const std::vector<PanelBase*> before = panels();
    // Adds two panels without any taxa to plot. Only the second has the sampling column switched
    // on, and that alone must save it from being deleted as empty.
    for (int sampling : {0, 1}) {
        auto* taxa = new TaxonPanel(CH_TMARGIN);
        taxaProperties settings;
        settings.samplingColumn = sampling;
        taxa->setProperties(settings);
        taxa->setName(sampling ? "Samples only" : "Nothing to plot");
        taxa->layout();
        taxa->panelNumber = chartDocument->insertIndex();
        // The chart holds the panel from here on; the test never deletes it itself.
        chartDocument->insertPanel(taxa);
    }
    chartDocument->renumber();
    main->menu()->command(IDM_DELETE_EMPTY_BIO_PANELS);
    std::vector<std::string> titles;
    for (PanelBase* p : panels())
        titles.push_back(p->title);
    // Two panels were added and one removed, so exactly one more than before remains, and the
    // titles show which one it is.
    EXPECT_EQ(panels().size(), before.size() + 1);
    EXPECT_EQ(titles.back(), "Samples only");
    expectConsistent();
}
