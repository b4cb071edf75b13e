// The interval comments dialog: a new panel's defaults, its settings to the
// panel and back, the font size kept within its bounds, the title that names
// a chosen version, and one insert run through the real form with the
// version picker, which leaves the width and font size for the next panel.
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DPlotIntCom.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/IntcomPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/SchemaFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a small database for each test and fixes the chart settings a new panel starts from. The
// comment width and font size are put back afterwards because the insert test overwrites them
// through the dialog.
class IntcomDialog : public ::testing::TestWithParam<DbKind> {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<SchemaDatabase>(GetParam());
        ASSERT_TRUE(db->created());
        for (const char* sql : rows)
            db->exec(sql);
        // Must come before the assignments below, or TearDown() would put the test's own values
        // back.
        saved_ = {CH_COMCOL, CH_COMFNT, chartScales};
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 1;
        CH_SCALE = 1000.0f;
        CH_TDEPTH = 2048.29f;
        CH_BDEPTH = 3000.7f;
        // Chosen with fractions: 45.7 shows that the width is cut to 45, and 2.29 is held in full
        // but shown as 2.3 in the form.
        CH_COMCOL = 45.7f;
        CH_COMFNT = 2.29f;
        chartScales = {500, 1000, 2000};
        setCurrentInterpretationName("");
    }
    void TearDown() override
    {
        // If an assertion ended the insert test early, its first driver is still set, and that one
        // refers to locals of the test which no longer exist.
        setDialogDriver(nullptr);
        clearPanelKinds();
        CH_COMCOL = saved_.width;
        CH_COMFNT = saved_.font;
        chartScales = saved_.scales;
        wellList.deleteWells();
        rollbackTransaction();
        db.reset();
    }

    // Well 1 has one comment for each version over the same depths, so only the text tells which
    // version was loaded. Well 2 has a comment for version 0 alone, so choosing version 1 there
    // finds none.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('B1', 'Brae 1', 'O', 'M', 1)",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Default Version'), (1, 'Second look')",
        "INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES "
        "(1, 0, 2050, 2060, 'First'), (1, 1, 2050, 2060, 'Second'), (2, 0, 320, 311, 'Elevated')",
    };

    KeptChartSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<SchemaDatabase> db;

private:
    struct {
        float width, font;
        std::vector<int> scales;
    } saved_;
};

} // namespace

TEST_P(IntcomDialog, NewPanelStartsFromTheChartAndTheCommentSettings)
{
    IntcomValues values;
    values.defaults();
    EXPECT_EQ(values.title, "Comments");
    EXPECT_EQ(values.width, 45) << "cut to whole millimetres";
    EXPECT_FLOAT_EQ(values.fontSize, 2.29f);
    EXPECT_EQ(values.plotDepths, 0);
    EXPECT_EQ(values.versionId, 0);
    EXPECT_EQ(values.versionText, currentInterpretationName());
    EXPECT_EQ(values.wellName, "Alpha 1");
    EXPECT_FLOAT_EQ(values.top, 2048.29f);
    EXPECT_EQ(values.scaleText, "1000");
}

TEST_P(IntcomDialog, SettingsReachThePanelAndComeBack)
{
    struct Row {
        int well;
        float top, base;
        float fontSize, keptFontSize;
        float storedTop;
        const char* comment;
    };
    // Sizes 0.5 and 8.0 are refused, 0.75 and 7.0 accepted; a refused size becomes 2.0 and not the
    // nearest bound. In the last row the top is the larger number, an elevation range, which the
    // panel holds negated: 400 becomes -400.
    const Row cases[] = {
        {1, 2048.29f, 3000.7f, 0.5f, 2.0f, 2048.29f, "Second"},
        {1, 2048.29f, 3000.7f, 8.0f, 2.0f, 2048.29f, "Second"},
        {1, 0.7f, 2048.29f, 0.75f, 0.75f, 0.7f, "Second"},
        {2, 400.0f, 0.29f, 7.0f, 7.0f, -400.0f, nullptr},
    };
    for (const Row& r : cases) {
        SCOPED_TRACE(r.fontSize);
        // The panel starts with the range 0 to 100 and a scale of 1000, unlike the values typed
        // below, so a match afterwards shows that saveToPanel() wrote them.
        IntcomPanel panel(0.0f, 100.0f, 'M', 1000.0f, r.well, 10.0f);
        IntcomValues values;
        values.defaults();
        values.wellId = r.well;
        values.top = r.top;
        values.base = r.base;
        values.fontSize = r.fontSize;
        values.plotDepths = 1;
        values.width = 33;
        values.scaleText = "500";
        values.title = "Notes \"à voir\"";
        values.versionId = 1;
        values.saveToPanel(panel);
        EXPECT_FLOAT_EQ(values.fontSize, r.keptFontSize) << "the dialog shows what the panel takes";
        EXPECT_FLOAT_EQ(panel.fontSize, r.keptFontSize);
        EXPECT_FLOAT_EQ(panel.topDepth, r.storedTop);
        EXPECT_EQ(panel.getPlotBoundaryDepths(), 1);
        EXPECT_FLOAT_EQ(panel.getWidth(), 33.0f);
        EXPECT_FLOAT_EQ(panel.getPanelWidth(), 33.0f);
        EXPECT_FLOAT_EQ(panel.scale, 500.0f);
        EXPECT_EQ(panel.title, "Notes \"à voir\"");
        EXPECT_EQ(panel.getVersion(), 1);
        // A changed version reloads the same well.
        EXPECT_EQ(panel.comments().count(), r.comment ? 1 : 0);
        if (r.comment) {
            panel.comments().rewind();
            EXPECT_EQ(panel.comments().next()->comments, r.comment);
        }

        // defaults() gives width 45 and version 0, so 33 and 1 below show that loadFromPanel()
        // replaced them. The version's name was never typed here; it follows from id 1.
        IntcomValues back;
        back.defaults();
        back.loadFromPanel(panel);
        EXPECT_FLOAT_EQ(back.top, r.top) << "shown as typed";
        EXPECT_FLOAT_EQ(back.base, r.base);
        EXPECT_EQ(back.width, 33);
        EXPECT_EQ(back.versionId, 1);
        EXPECT_EQ(back.versionText, "Second look");
        EXPECT_EQ(back.plotDepths, 1);
        EXPECT_FLOAT_EQ(back.fontSize, r.keptFontSize);
    }
}

TEST_P(IntcomDialog, AChosenVersionIsNamedInTheTitleOnce)
{
    IntcomValues values;
    // The third argument is the title as it stands in the dialog. Lacking the version's name, it
    // gets the name appended in parentheses.
    values.versionChosen(1, "Second look", "Comments");
    EXPECT_EQ(values.title, "Comments (Second look)");
    EXPECT_EQ(values.versionText, "Second look");
    values.versionChosen(1, "Second look", "My Second look notes");
    EXPECT_EQ(values.title, "My Second look notes") << "already named";
    // With version 0 the third argument is passed over: the title stays from the call before,
    // while the id still changes to 0.
    values.versionChosen(0, "Default Version", "Typed but not taken");
    EXPECT_EQ(values.title, "My Second look notes") << "the default version leaves the title";
    EXPECT_EQ(values.versionId, 0);
}

TEST_P(IntcomDialog, InsertRunsTheFormWithThePickerAndRemembersTheSettings)
{
    EXPECT_EQ(checkTemplate(intcomTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_INTERVAL_COMMENTS);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert);
    EXPECT_EQ(panelKindForCommand(IDM_INSERT_INTERVAL_COMMENTS), kind);
    EXPECT_EQ(panelKindForCommand(IDM_POPUP_INSERT_INTERVAL_COMMENTS), kind);

    bool pickerShown = false;
    // The driver is called for each form that opens. Pressing the version button further down
    // opens the picker and so calls the driver again, inside the first call; the resource id tells
    // the two apart. When the picker's call returns, the first goes on with the version chosen.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_VERSION) {
            pickerShown = true;
            auto* list = static_cast<zListBox*>(d.control(IDC_VERSION_LIST));
            zSimulateDoubleClick(list, list->find("Second look"));
            return;
        }
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/interval-comments-dialog.png");
        EXPECT_EQ(d.text(), "Interval Comments Panel");
        EXPECT_EQ(d.control(IDC_PANEL_TITLE)->text(), "Comments");
        EXPECT_EQ(d.control(IDC_PANEL_WIDTH)->text(), "45");
        EXPECT_EQ(d.control(IDC_FONT_SIZE)->text(), "2.3");
        // Typed before the picker opens, so the version's name must be added to this title and not
        // to the default "Comments".
        d.control(IDC_PANEL_TITLE)->setText("Remarks");
        static_cast<zPushButton*>(d.control(IDC_CHOOSE_VERSION))->press();
        EXPECT_EQ(d.control(IDC_PANEL_TITLE)->text(), "Remarks (Second look)");
        EXPECT_EQ(d.control(IDC_VERSION_NAME)->text(), "Second look");
        d.control(IDC_PANEL_WIDTH)->setText("52");
        // Out of bounds on purpose; the panel and the remembered setting must both end up with
        // 2.0.
        d.control(IDC_FONT_SIZE)->setText("8");
        d.control(IDC_BASE_DEPTH)->setText("2100.7");
        zSimulateClick(d.control(IDC_PLOT_BOUNDARY_VALUES));
        d.pressOk();
    });
    PanelDialogResult result;
    // The caller owns the returned panel; holding it at once keeps a failed assertion from leaking
    // it.
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pickerShown);
    auto* panel = dynamic_cast<IntcomPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_FLOAT_EQ(result.base, 2100.7f);
    EXPECT_FLOAT_EQ(result.columnWidth, -1.0f) << "the chart's column width stays";
    EXPECT_EQ(panel->title, "Remarks (Second look)");
    EXPECT_EQ(panel->getVersion(), 1);
    EXPECT_EQ(panel->getWell(), 1);
    EXPECT_EQ(panel->getPlotBoundaryDepths(), 1);
    EXPECT_FLOAT_EQ(panel->fontSize, 2.0f) << "8 mm is out of bounds";
    EXPECT_FLOAT_EQ(panel->getWidth(), 52.0f);
    ASSERT_EQ(panel->comments().count(), 1);
    panel->comments().rewind();
    EXPECT_EQ(panel->comments().next()->comments, "Second");

    // The next comments panel starts from them, kept for the user.
    EXPECT_FLOAT_EQ(CH_COMCOL, 52.0f);
    EXPECT_FLOAT_EQ(CH_COMFNT, 2.0f);
    float stored = 0.0f;
    // Read from the database and not from CH_COMCOL, which shows that the setting was stored for
    // the user as well as changed in memory.
    EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_COMCOL", stored), 1);
    EXPECT_FLOAT_EQ(stored, 52.0f);
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();

    // Replaces the first driver. A cancelled insert must return no panel at all, so there is
    // nothing to delete.
    setDialogDriver([](zFormDialog& dialog) { dialog.pressCancel(); });
    PanelDialogResult cancelled;
    EXPECT_EQ(kind->insert(nullptr, cancelled), nullptr);
    EXPECT_EQ(cancelled.accepted, 0);
}

// Tests written with TEST_P run only once their suite is instantiated with parameter values, here
// of type DbKind.
VX_DB_SUITE(IntcomDialog);
