// The settings commands of the main window: the Super user rule, the
// dialogs each opens, and what the commands do after them.
#include "app/settings/DChartProperties.h"
#include "app/settings/DPreferences.h"
#include "app/settings/DlabelPref.h"
#include "app/canvas/MainPane1.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/EventsPanel.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <functional>

namespace {

// Adds to the main window fixture a way to run a menu command and learn which dialogs it opened.
// The label dialog changes chartFontFace, so the fixture puts that back itself.
class SettingsCommands : public MainWindowTest {
protected:
    void TearDown() override
    {
        // The driver goes first, so that no dialog opened while the window is torn down can reach
        // a lambda whose captured locals are gone.
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
        chartFontFace = font_;
    }
    // Runs the command with a driver that notes the dialog and then acts on it.
    std::vector<int> opened(int id, std::function<void(zFormDialog&)> act = nullptr)
    {
        // The driver holds this vector and act by reference, so it must be taken off again before
        // the function returns. A command that is refused opens nothing and gives an empty vector.
        // Without act the dialog is cancelled, since a dialog left open would keep the command
        // from returning.
        std::vector<int> seen;
        setDialogDriver([&](zFormDialog& d) {
            seen.push_back(d.resourceId());
            if (act)
                act(d);
            else
                d.pressCancel();
        });
        main->menu()->command(id);
        setDialogDriver(nullptr);
        return seen;
    }

private:
    // Initialised when the fixture is constructed, which googletest does before SetUp, so it holds
    // the font from before the test's own set-up.
    std::string font_ = chartFontFace;
};

} // namespace

TEST_P(SettingsCommands, SuperUserCommandsNeedBit8Or64)
{
    struct Command {
        int id, dialog;
        const char* refusal;
    };
    const Command commands[] = {
        {640, 583, "You need the Super user privilege to edit colours"},
        {641, 598, "You need the Super user privilege to change fonts and labels"},
        {642, 599, "You need the Super user privilege to edit scales"},
    };
    // Either bit is enough: 72 is 64 + 8 and passes with both, while 4 and 0 have neither. A
    // refused command must open no dialog and show its own message, and a permitted one must show
    // no message at all.
    for (int bits : {8, 64, 72, 4, 0}) {
        currentUser.user_priv = bits;
        const bool super = bits == 8 || bits == 64 || bits == 72;
        for (const Command& c : commands) {
            SCOPED_TRACE(std::to_string(bits) + " " + std::to_string(c.id));
            boxes->clear();
            EXPECT_EQ(opened(c.id), super ? std::vector<int>{c.dialog} : std::vector<int>{});
            if (super) {
                EXPECT_TRUE(boxes->shown().empty());
            } else {
                ASSERT_EQ(boxes->shown().size(), 1u);
                EXPECT_EQ(boxes->shown()[0].text, c.refusal);
                EXPECT_EQ(boxes->shown()[0].title, "Charts");
            }
        }
    }
    // The colour editor is open to every user.
    EXPECT_EQ(opened(639), std::vector<int>{584});
}

TEST_P(SettingsCommands, EveryFileAndChartSettingsItemOpensItsDialog)
{
    for (auto [id, dialog] : {std::pair{634, 544}, std::pair{638, 560}, std::pair{655, 561}}) {
        EXPECT_TRUE(main->menu()->isEnabled(id)) << id;
        EXPECT_EQ(opened(id), std::vector<int>{dialog}) << id;
    }
    // opened() goes through the menu, so the key stroke needs a driver of its own. It stays
    // installed until TearDown takes it off.
    std::vector<int> seen;
    setDialogDriver([&](zFormDialog& d) {
        seen.push_back(d.resourceId());
        d.pressCancel();
    });
    zSimulateKey(main.get(), 'P', FCONTROL);
    EXPECT_EQ(seen, std::vector<int>{561}) << "Ctrl+P: the chart properties";
}

TEST_P(SettingsCommands, FitToPageTwiceLeavesFlagAndCheckMarkAsTheyWere)
{
    // The starting value is read, not assumed, so the test holds whichever way the flag begins.
    // The first command must flip the flag, its check mark and the stored preference together.
    const int before = CH_FITPAGE;
    main->menu()->command(636);
    EXPECT_NE(CH_FITPAGE, before);
    EXPECT_EQ(main->menu()->isChecked(636), CH_FITPAGE != 0);
    EXPECT_EQ(userPreferences(1)["CH_FITPAGE"], std::to_string(CH_FITPAGE));
    main->menu()->command(636);
    EXPECT_EQ(CH_FITPAGE, before);
    EXPECT_EQ(main->menu()->isChecked(636), before != 0);
}

// OK gives every panel the header height; Cancel leaves the chart as it is.
TEST_P(SettingsCommands, PreferencesGiveEveryPanelTheHeaderHeightOnOkOnly)
{
    // The chart holds the panel after insertPanel; the test keeps the bare pointer to look at it
    // and never deletes it.
    auto* panel = new PanelBase(PANEL_INTERPRETED_LITHOLOGY, 0, 0, 20, 100, "lith");
    panel->setHeaderHeight(120.0f);
    chartDocument->insertPanel(panel);
    // Differs from the panel's 120, so the height shows which way the dialog ended: still 120
    // after Cancel, 70 after OK.
    CH_PANELHD = 70.0f;
    opened(638);
    EXPECT_FLOAT_EQ(panel->headerHeight, 120.0f);
    opened(638, [](zFormDialog& d) { d.pressOk(); });
    EXPECT_FLOAT_EQ(panel->headerHeight, 70.0f);
    EXPECT_GT(chartHeight, 70.0f) << "the chart's size is taken again";

    // An emptied wireline log folder is stored as the root of its drive.
    opened(638, [](zFormDialog& d) {
        // The one OK carries two edits: the empty folder becomes a single backslash, both in
        // CH_WNLDIR and in the stored preference, and the new height reaches the panel as 90.
        d.control(IDC_LOG_FOLDER)->setText("");
        d.control(IDC_PANEL_HEADER_HEIGHT)->setText("90");
        d.pressOk();
    });
    EXPECT_EQ(CH_WNLDIR, "\\");
    EXPECT_EQ(userPreferences(1)["CH_WNLDIR"], "\\");
    EXPECT_FLOAT_EQ(panel->headerHeight, 90.0f);
}

TEST_P(SettingsCommands, PreferencesLeaveAChartTheyDoNotChangeUnmodified)
{
    // The kinds registered here are cleared on the last line. The checks between are EXPECTs,
    // which do not leave the function when they fail; an ASSERT would skip the clearing.
    registerPanelKinds();
    CH_PANELHD = 70.0f;
    // A header panel keeps no header height of its own: it never takes one.
    chartDocument->insertPanel(new PanelBase(PANEL_HEADER, 0, 0, 200, 40, "header"));
    auto* lith = new PanelBase(PANEL_INTERPRETED_LITHOLOGY, 0, 0, 20, 100, "lith");
    // Equal to CH_PANELHD, so pressing OK has nothing to change in this panel and the modified
    // flag must stay 0.
    lith->setHeaderHeight(70.0f);
    chartDocument->insertPanel(lith);
    struct Row {
        const char* how;
        std::function<void(zFormDialog&)> act;
    };
    const Row rows[] = {
        {"Cancel", [](zFormDialog& d) { d.pressCancel(); }},
        {"Escape", [](zFormDialog& d) { zSimulateKey(&d, VK_ESCAPE); }},
        {"OK with nothing changed", [](zFormDialog& d) { d.pressOk(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        chartDocument->setModified(0);
        EXPECT_EQ(opened(638, r.act), std::vector<int>{560});
        EXPECT_EQ(chartDocument->isModified(), 0);
    }
    // A panel that takes the header height is a change to the chart.
    lith->setHeaderHeight(120.0f);
    // Cleared after the height is set, so the flag can be raised only by the dialog, which brings
    // the panel from 120 back to 70.
    chartDocument->setModified(0);
    opened(638, [](zFormDialog& d) { d.pressOk(); });
    EXPECT_FLOAT_EQ(lith->headerHeight, 70.0f);
    EXPECT_EQ(chartDocument->isModified(), 1);
    clearPanelKinds();
}

TEST_P(SettingsCommands, ChangedCoreShiftsLayTheEventsPanelsOutAgain)
{
    auto* events = new EventsPanel(1000.0f, 2000.0f, 'M', 1000.0f, 0, 0.0f);
    chartDocument->insertPanel(events);
    RecordingDisplay d;
    // Drawing lays the panel out and leaves no layout pending; without it the later checks could
    // not tell a new request from the first one.
    events->draw(&d, nullptr);
    ASSERT_FALSE(events->layoutNeeded());
    opened(638);
    EXPECT_FALSE(events->layoutNeeded()) << "nothing changed";
    const int before = CH_CORECR;
    opened(638, [](zFormDialog& d) {
        // The click flips the core corrections setting whatever it was before. The ASSERT_NE below
        // confirms the flip, as the layout check would prove nothing if the setting had stayed the
        // same.
        zSimulateClick(d.control(IDC_CORE_CORRECTIONS));
        d.pressOk();
    });
    ASSERT_NE(CH_CORECR, before);
    EXPECT_TRUE(events->layoutNeeded());
}

TEST_P(SettingsCommands, MarginsLabelsAndPropertiesTakeEffectAfterOk)
{
    opened(634, [](zFormDialog& d) {
        // This control feeds CH_LMARGIN. The number typed as 15 is stored as text with six
        // decimals.
        d.control(126)->setText("15");
        d.pressOk();
    });
    EXPECT_FLOAT_EQ(CH_LMARGIN, 15.0f);
    EXPECT_EQ(userPreferences(1)["CH_LMARGIN"], "15.000000");

    opened(641, [](zFormDialog& d) {
        d.control(IDC_CHART_FONT)->setText("Liberation Serif");
        d.pressOk();
    });
    EXPECT_EQ(chartFontFace, "Liberation Serif");

    opened(655, [](zFormDialog& d) {
        // The new name must reach the window's title as soon as the dialog closes, without a
        // separate call to refresh it.
        d.control(IDC_CHART_NAME)->setText("Basin correlation");
        d.pressOk();
    });
    EXPECT_EQ(main->text(), "Vantorix Welldeck - Basin correlation");
    EXPECT_EQ(chartDocument->chartId(), -2);
}

VX_DB_SUITE(SettingsCommands);
