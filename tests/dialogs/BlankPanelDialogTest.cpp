// The blank panel's dialog: the shared band settings it shows and writes
// (only with the bands on), the five scheme slots with their messages, and
// one run of the form through its template, inserting a panel whose width
// the next dialog offers.
#include "chart/BackgroundBands.h"
#include "chart/ColourFunctions.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DBlankPanel.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/BlankPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three of these tests work on BlankPanelValues alone: defaults() fills it from the shared
// settings, loadFromPanel() from a panel, and saveToPanel() writes both back. The other two run a
// real form, with a driver callback playing the user while the dialog is open. All of them work on
// globals (the band settings, the colour threshold, CH_BLANK, the dialog driver), so the fixture
// sets a known start before each test and puts the found values back afterwards. The demo database
// supplies the scheme names and wells.
constexpr int foramSchemes = 3;   // the demo's biozone schemes
constexpr int nannoSchemes = 4;
const char* const foramName = "Caldra Basin Foraminiferal Zonation";
const char* const nannoName = "Caldra Basin Nannofossil Zonation";

class BlankPanelDialogTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        ASSERT_TRUE(demo.built());
        demo.use();
        // Saved before the reset below, so that TearDown puts back what was found and not the
        // test's own start values.
        savedBands_ = backgroundBandSettings;
        savedThreshold_ = colourThreshold;
        savedWidth_ = CH_BLANK;
        resetBackgroundBandSettings();
        // Differs from the panel's 8 and from the 12 and 12.5 the tests use, so a width seen later
        // shows where it came from.
        CH_BLANK = 5.0f;
    }
    void TearDown() override
    {
        // The drivers capture locals of the test body by reference. Those are gone by now, so no
        // later dialog may call the driver.
        setDialogDriver(nullptr);
        wellList.deleteWells();
        backgroundBandSettings = savedBands_;
        colourThreshold = savedThreshold_;
        CH_BLANK = savedWidth_;
        clearPanelKinds();
        // Ends a transaction the test left open, so its uncommitted rows do not reach the next
        // test.
        rollbackTransaction();
    }
    // The application first: it installs its own message service.
    static void SetUpTestSuite() { dialogApplication(); }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    // Copies out all five slots, empty ones included, so a comparison also catches an id left
    // behind in a slot that should be 0.
    std::vector<int> slots() const
    {
        return {std::begin(backgroundBandSettings.schemeIds), std::end(backgroundBandSettings.schemeIds)};
    }

    BlankPanel panel{8.0f};
    ScriptedMessages messages;

private:
    BackgroundBandSettings savedBands_;
    int savedThreshold_ = 0;
    float savedWidth_ = 0.0f;
};

TEST_P(BlankPanelDialogTest, OpensOnTheSharedSettingsWithSchemesByName)
{
    backgroundBandSettings.enabled = 1;
    // The settings hold codes where the form shows names: type 4 is read back as "Biozone", and
    // level 2, counted from one, as the second of its three names, "Zone".
    backgroundBandSettings.igdType = 4;
    backgroundBandSettings.highestLevel = 2;
    backgroundBandSettings.schemeIds[0] = nannoSchemes;
    backgroundBandSettings.schemeIds[1] = 99;   // a scheme since deleted
    backgroundBandSettings.schemeIds[2] = foramSchemes;
    colourThreshold = 120;
    CH_BLANK = 12.5f;
    BlankPanelValues values;
    values.defaults();
    EXPECT_FLOAT_EQ(values.width, 12.5f);
    EXPECT_EQ(values.drawBackgrounds, 1);
    EXPECT_EQ(values.threshold, 120);
    EXPECT_EQ(values.dataType, "Biozone");
    EXPECT_EQ(values.maxLevel, "Zone");
    EXPECT_EQ(BlankPanelValues::levelNames(values.dataType), (std::vector<std::string>{"Super Zone", "Zone", "Sub Zone"}));
    // Every filled slot keeps a row, the lost scheme under its id.
    EXPECT_EQ(values.schemeEntries, (std::vector<std::string>{nannoName, "Scheme 99", foramName}));
    // The scheme calls return an empty optional on success and the message on refusal, hence the
    // ASSERT_FALSE. Row 1 is the lost scheme. Names and ids must move up together, so slot 1 then
    // holds 3.
    ASSERT_FALSE(values.removeScheme(1));
    EXPECT_EQ(values.schemeEntries, (std::vector<std::string>{nannoName, foramName}));
    EXPECT_EQ(values.schemeIds[1], foramSchemes);

    // The panel's own width replaces the one offered for new panels: 12.5 becomes 8.
    values.loadFromPanel(panel);
    EXPECT_FLOAT_EQ(values.width, 8.0f);
    EXPECT_EQ(values.allowLineLabels, 1);
}

TEST_P(BlankPanelDialogTest, SchemeSlotsRefuseRepeatsAndASixth)
{
    BlankPanelValues values;
    values.defaults();
    // Row -1 stands for a list with nothing selected and must be refused before it is used as an
    // index.
    EXPECT_EQ(values.removeScheme(-1), std::optional<std::string>("No scheme selected"));
    for (int id : {11, 12, 13})
        EXPECT_FALSE(values.addScheme(id, "S" + std::to_string(id)));
    EXPECT_EQ(values.addScheme(12, "S12"), std::optional<std::string>("Selected Scheme already in list."));
    // Deleting the middle one moves the later ones up.
    EXPECT_FALSE(values.removeScheme(1));
    EXPECT_EQ(values.schemeEntries, (std::vector<std::string>{"S11", "S13"}));
    // The filled slots stay together at the front and 0 marks a free one: 11, 12, 13 without row 1
    // gives 11, 13, 0, 0, 0.
    EXPECT_EQ(std::vector<int>(values.schemeIds, values.schemeIds + 5), (std::vector<int>{11, 13, 0, 0, 0}));
    // Two slots are taken, so these three fill the last of the five.
    for (int id : {14, 15, 16})
        EXPECT_FALSE(values.addScheme(id, "S" + std::to_string(id)));
    // 17 is not in the list yet, so this refusal comes from the full slots and not from the check
    // for repeats.
    EXPECT_EQ(values.addScheme(17, "S17"),
              std::optional<std::string>("Scheme not added - max no. of schemes per panel reached."));
    EXPECT_EQ(values.schemeEntries.size(), 5u);
}

TEST_P(BlankPanelDialogTest, TheSharedSettingsChangeOnlyWithTheBandsOn)
{
    // Values that differ from what the form will hold, so a write made with the bands off would
    // show.
    backgroundBandSettings.schemeIds[0] = 7;
    colourThreshold = 150;
    BlankPanelValues values;
    values.defaults();
    values.width = 12.0f;
    values.allowLineLabels = 0;
    values.dataTypeChanged("Biozone");
    ASSERT_FALSE(values.addScheme(foramSchemes, foramName));
    values.threshold = 60;
    // Width and line labels belong to the panel and are written whatever the bands are. Type,
    // threshold and schemes are shared by the blank panels, and with the bands off the form's
    // Biozone, 60 and added scheme must not reach them.
    values.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.getWidth(), 12.0f);
    EXPECT_EQ(panel.allowLineLabels, 0);
    EXPECT_EQ(backgroundBandSettings.enabled, 0);
    EXPECT_EQ(backgroundBandSettings.igdType, 3) << "bands off: the rest as it was";
    EXPECT_EQ(colourThreshold, 150);
    EXPECT_EQ(slots(), (std::vector<int>{7, 0, 0, 0, 0}));

    struct Case {
        const char* type;
        const char* level;
        int threshold;
        int sharedType, sharedLevel, sharedThreshold;
        std::vector<int> sharedSlots;
    };
    // Each row gives the form's choice and the codes it must leave. A threshold of 300 is cut to
    // 255, while 0 and 170 pass unchanged. Only Biozone keeps its schemes; the other two types
    // write five zeros.
    const Case cases[] = {
        {"Biozone", "Sub Zone", 300, 4, 3, 255, {7, foramSchemes, 0, 0, 0}},
        {"Chronostratigraphy", "Epoch", 0, 3, 5, 0, {0, 0, 0, 0, 0}},
        {"Sequence", "Sub Sequence", 170, 10, 2, 170, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BlankPanelValues on;
        on.defaults();
        // Filled anew in each round. The second case leaves the shared slots at zero, so without
        // this the third would have no schemes to clear.
        on.schemeIds[0] = 7;
        on.schemeIds[1] = foramSchemes;
        on.drawBackgrounds = 1;
        // The type is set before the level, because the level names depend on the type.
        on.dataTypeChanged(c.type);
        on.maxLevel = c.level;
        on.threshold = c.threshold;
        on.saveToPanel(panel);
        EXPECT_EQ(backgroundBandSettings.enabled, 1);
        EXPECT_EQ(backgroundBandSettings.igdType, c.sharedType);
        EXPECT_EQ(backgroundBandSettings.highestLevel, c.sharedLevel);
        EXPECT_EQ(colourThreshold, c.sharedThreshold);
        EXPECT_EQ(slots(), c.sharedSlots);
    }
}

TEST_P(BlankPanelDialogTest, FormInsertsAPanelAndRemembersItsWidth)
{
    // The width goes into the user's preferences: a database of its own.
    TestDatabase own(GetParam());
    own.createLoginTables();
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_BLANK);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert);
    std::vector<int> enabledAtStart, enabledWithBands, enabledForChrono;
    const std::vector<int> watched = {IDC_BACKGROUND_TYPE, IDC_BACKGROUND_LEVEL, IDC_COLOUR_THRESHOLD,
                                      IDC_BACKGROUND_SCHEMES, IDC_ADD_SCHEME, IDC_REMOVE_SCHEME};
    std::vector<std::string> levels;
    // Called while insert() runs the form, so the lists captured here are filled by the time
    // insert() returns.
    setDialogDriver([&](zFormDialog& dialog) {
        enabledAtStart = enabledControls(dialog, watched);
        dialog.control(IDC_PANEL_WIDTH)->setText("12");
        zSimulateClick(dialog.control(IDC_DRAW_BACKGROUNDS));
        enabledWithBands = enabledControls(dialog, watched);
        // The combo box counts from 0 and the stored type has codes of its own: row 3 is Biozone,
        // saved as 4.
        static_cast<zComboBox*>(dialog.control(IDC_BACKGROUND_TYPE))->selection(3);   // Biozone
        levels = listRows(dialog, IDC_BACKGROUND_LEVEL);
        static_cast<zComboBox*>(dialog.control(IDC_BACKGROUND_TYPE))->selection(0);
        enabledForChrono = enabledControls(dialog, watched);
        static_cast<zComboBox*>(dialog.control(IDC_BACKGROUND_TYPE))->selection(3);
        // Chosen after the type, whose level list it indexes. Row 2, counted from 0, is "Sub
        // Zone", saved as level 3.
        static_cast<zComboBox*>(dialog.control(IDC_BACKGROUND_LEVEL))->selection(2);
        dialog.pressOk();
    });
    PanelDialogResult result;
    // The new panel comes back as a raw pointer that the caller owns.
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(result.accepted, 1);
    // With the bands off, the scheme list and its buttons are enabled while type, level and
    // threshold are not. Ticking the bands enables all six, and the chronostratigraphic type then
    // disables the three scheme controls.
    EXPECT_EQ(enabledAtStart, (std::vector<int>{IDC_BACKGROUND_SCHEMES, IDC_ADD_SCHEME, IDC_REMOVE_SCHEME}));
    EXPECT_EQ(enabledWithBands, watched);
    EXPECT_EQ(enabledForChrono, (std::vector<int>{IDC_BACKGROUND_TYPE, IDC_BACKGROUND_LEVEL, IDC_COLOUR_THRESHOLD}));
    EXPECT_EQ(levels, (std::vector<std::string>{"Super Zone", "Zone", "Sub Zone"}));

    auto* blank = dynamic_cast<BlankPanel*>(made.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_FLOAT_EQ(blank->getWidth(), 12.0f);
    EXPECT_EQ(blank->title, "Blank 12mm");
    EXPECT_EQ(backgroundBandSettings.enabled, 1);
    EXPECT_EQ(backgroundBandSettings.igdType, 4);
    EXPECT_EQ(backgroundBandSettings.highestLevel, 3);
    // The next blank panel's dialog offers the width, kept in the user's preferences.
    EXPECT_FLOAT_EQ(CH_BLANK, 12.0f);
    // Starts at 0, so the 12 can only come from the preferences table and not from the global
    // checked above.
    float stored = 0.0f;
    EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_BLANK", stored), 1);
    EXPECT_FLOAT_EQ(stored, 12.0f);
    BlankPanelValues next;
    resetBackgroundBandSettings();   // this database has no schemes to name
    next.defaults();
    EXPECT_FLOAT_EQ(next.width, 12.0f);
}

TEST_P(BlankPanelDialogTest, SchemeButtonPicksFromTheSchemesOfTheChartsWells)
{
    // The picker offers the schemes of the loaded wells, so they must be in the list before the
    // dialog runs. TearDown removes them.
    for (int wellId : {1, 2, 3})
        ensureWellLoaded(wellId);
    DBlankPanel dialog(nullptr);
    dialog.loadFromPanel(panel);
    std::vector<std::string> offered, listed;
    int pickerRuns = 0;
    // Picks the nannofossil scheme twice (the second is refused), then cancels.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_SCHEME) {
            offered = listRows(d, IDC_SCHEME_CHOICES);
            auto* list = static_cast<zListBox*>(d.control(IDC_SCHEME_CHOICES));
            // Selected in the third run too, so that Cancel has a choice to discard. If it were
            // taken, a second "already in list" message would appear.
            list->selection(list->find(nannoName));
            if (++pickerRuns < 3)
                d.pressOk();
            else
                d.pressCancel();
            // Keeps the picker's call away from the steps below, which use controls of the outer
            // form.
            return;
        }
        zSimulateClick(d.control(IDC_DRAW_BACKGROUNDS));
        static_cast<zComboBox*>(d.control(IDC_BACKGROUND_TYPE))->selection(3);   // Biozone
        for (int i = 0; i < 3; ++i)
            zSimulateClick(d.control(IDC_ADD_SCHEME));
        listed = listRows(d, IDC_BACKGROUND_SCHEMES);
        d.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // No panel kind is involved here, so the test itself writes the form's values once run() has
    // returned 1 for OK. The bands were ticked, so the scheme reaches the shared slots.
    dialog.saveToPanel(panel);
    EXPECT_EQ(pickerRuns, 3);
    EXPECT_EQ(offered, (std::vector<std::string>{foramName, nannoName}));
    EXPECT_EQ(listed, (std::vector<std::string>{nannoName}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Selected Scheme already in list."}));
    EXPECT_EQ(slots(), (std::vector<int>{nannoSchemes, 0, 0, 0, 0}));
}

// A parameterised suite runs only once it is instantiated; this gives each test one run per
// database kind, named after it.
INSTANTIATE_TEST_SUITE_P(Db, BlankPanelDialogTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
