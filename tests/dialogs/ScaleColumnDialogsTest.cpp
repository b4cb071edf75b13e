// The vertical scale and sample lithology dialogs: a new panel's defaults
// from the chart, the title that follows the scale's type, an elevation range
// typed top above base, the own settings mapped to the panel both ways, and
// one insert run of each through the real form as a user would do it.
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "dialogs/DSampLith.h"
#include "dialogs/DVertScale.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/SampLithPanel.h"
#include "panels/VertScalePanel.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/KeptChartSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the value sets behind the two column dialogs without a database, then runs each form with
// a driver in the user's place. SetUp gives the chart globals known values, which defaults()
// copies into a value set; saveToPanel() and loadFromPanel() carry the set to a panel and back.
// The form tests start the application and register the kinds and their dialogs before looking up
// a kind, and TearDown clears the driver and the kinds. The globals are shared by the whole
// program, so the changed widths and scales are put back after each test.
class ScaleColumnDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 0;
        CH_SCALE = 1000.0f;
        CH_TDEPTH = 2048.29f;
        CH_BDEPTH = 3000.7f;
        // The fractions here and in the lithology width show that widths are cut, not rounded:
        // 25.9 becomes 25 and 40.7 becomes 40.
        CH_CLWDTH = 25.9f;
        CH_LTHCOLW = 40.7f;
        chartScales = {500, 1000, 2000};
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        clearPanelKinds();
        CH_CLWDTH = width_;
        CH_LTHCOLW = lithologyWidth_;
        chartScales = scales_;
    }

private:
    KeptChartSettings kept_;
    // These initialisers run when the fixture is constructed, before SetUp changes the globals.
    // GoogleTest builds a new fixture for each test, so moving the copies after the assignments in
    // SetUp would save the test's own values.
    float width_ = CH_CLWDTH;
    float lithologyWidth_ = CH_LTHCOLW;
    std::vector<int> scales_ = chartScales;
};

// A change of type overwrites the title even when the user typed one, as both the switch to TWT
// and the switch back show.
TEST_F(ScaleColumnDialogs, NewPanelStartsFromTheChartAndTheTypeNamesTheTitle)
{
    VertScaleValues values;
    values.defaults();
    EXPECT_EQ(values.title, "TVD");
    EXPECT_EQ(values.type, IDC_VSCALE_TVD);
    EXPECT_EQ(values.width, 25);
    EXPECT_FLOAT_EQ(values.top, 2048.29f);
    EXPECT_FLOAT_EQ(values.base, 3000.7f);
    EXPECT_EQ(values.scaleText, "1000");

    values.title = "Scale 0.29";
    values.typeChanged(IDC_VSCALE_TWT);
    EXPECT_EQ(values.title, "TWT") << "what was typed is replaced";
    values.title = "My times";
    values.typeChanged(IDC_VSCALE_TVD);
    EXPECT_EQ(values.title, "TVD");
}

TEST_F(ScaleColumnDialogs, RangeUnitsAndTypeReachThePanelAndComeBack)
{
    // Top and base are as typed; the last three fields are what the panel should hold. The scale
    // modes are written as numbers, so renumbering the panel's modes would fail here.
    struct Row {
        float top, base;
        char chartUnits;
        int type;
        float storedTop;
        int elevation;
        int scaleMode;
    };
    // A top greater than its base means elevations, stored with the sign turned: 250.29 over 0.7
    // gives a top of -250.29 and elevation 1. The feet row keeps 6720.7 unchanged, so the units
    // are recorded without converting the depths.
    const Row rows[] = {
        {2048.29f, 3000.7f, 'M', IDC_VSCALE_TVD, 2048.29f, 0, 1},
        {250.29f, 0.7f, 'M', IDC_VSCALE_TWT, -250.29f, 1, 4},
        {6720.7f, 8000.29f, 'F', IDC_VSCALE_TVD, 6720.7f, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        CH_UNITS = r.chartUnits;
        CH_SCALET = 1;
        // The panel starts with a range, scale and width unlike those saved below, so a setting
        // that is not written shows up. It also starts in metres, which leaves the feet row to
        // prove that the units are written.
        VertScalePanel panel("", 0.0f, 100.0f, 'M', 1000.0f, 10.0f);
        VertScaleValues values;
        values.defaults();
        values.top = r.top;
        values.base = r.base;
        values.type = r.type;
        values.width = 18;
        values.scaleText = "500";
        values.title = "Scale | 0.7";
        values.saveToPanel(panel);
        EXPECT_FLOAT_EQ(panel.topDepth, r.storedTop);
        EXPECT_EQ(panel.elevation, r.elevation);
        EXPECT_EQ(panel.scaleMode, r.scaleMode);
        EXPECT_EQ(panel.units, r.chartUnits);
        EXPECT_EQ(panel.depthMode, 1);
        EXPECT_FLOAT_EQ(panel.scale, 500.0f);
        EXPECT_FLOAT_EQ(panel.getWidth(), 18.0f);
        EXPECT_EQ(panel.title, "Scale / 0.7") << "a bar would break the stored text";

        // Loaded without calling defaults() first, so the values compared come from the panel. For
        // the elevation row the load has to turn -250.29 back into 250.29.
        VertScaleValues back;
        back.loadFromPanel(panel);
        EXPECT_FLOAT_EQ(back.top, r.top) << "shown as typed";
        EXPECT_FLOAT_EQ(back.base, r.base);
        EXPECT_EQ(back.type, r.type);
        EXPECT_EQ(back.width, 18);
        EXPECT_EQ(back.scaleText, "500");
    }
    // A stored age scale is shown as true vertical depth.
    VertScalePanel age("Age", 0.0f, 100.0f, 'M', 1000.0f, 10.0f);
    age.scaleMode = VertScalePanel::AGE;
    VertScaleValues values;
    values.loadFromPanel(age);
    EXPECT_EQ(values.type, IDC_VSCALE_TVD);
}

// This fixture has no suite setup, so a test that opens a form starts the application itself. The
// menu command and the popup command must lead to the same kind object.
TEST_F(ScaleColumnDialogs, InsertRunsTheFormAndMakesThePanel)
{
    dialogApplication();
    EXPECT_EQ(checkTemplate(vertScaleTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_VERTICAL_SCALE);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert);
    EXPECT_EQ(panelKindForCommand(IDM_INSERT_VERTICAL_SCALE), kind);
    EXPECT_EQ(panelKindForCommand(IDM_POPUP_INSERT_VERTICAL_SCALE), kind);

    setDialogDriver([](zFormDialog& dialog) {
        EXPECT_EQ(dialog.control(IDC_PANEL_TITLE)->text(), "TVD");
        EXPECT_EQ(dialog.control(IDC_VSCALE_WIDTH)->text(), "25");
        // The title is typed before the radio button is clicked, so the click has something to
        // replace.
        dialog.control(IDC_PANEL_TITLE)->setText("Seismic 0.29");
        static_cast<zRadioButton*>(dialog.control(IDC_VSCALE_TWT))->click();
        EXPECT_EQ(dialog.control(IDC_PANEL_TITLE)->text(), "TWT");
        dialog.control(IDC_VSCALE_WIDTH)->setText("22");
        // Equal depths are accepted here, unlike in the panel group dialog, which refuses them
        // with a message.
        dialog.control(IDC_TOP_DEPTH)->setText("2048.7");
        dialog.control(IDC_BASE_DEPTH)->setText("2048.7");
        dialog.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr) << "no range check on OK";
    // The cast gives null for a panel of another class, so the next check also proves which class
    // insert() made.
    auto* panel = dynamic_cast<VertScalePanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(result.accepted, 1);
    // This dialog hands its width back as the chart's new column width, along with the typed range
    // and the scale.
    EXPECT_FLOAT_EQ(result.columnWidth, 22.0f);
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_FLOAT_EQ(result.top, 2048.7f);
    EXPECT_FLOAT_EQ(result.scale, 1000.0f);
    EXPECT_EQ(panel->title, "TWT");
    EXPECT_EQ(panel->scaleMode, VertScalePanel::TWO_WAY_TIME);
    EXPECT_FLOAT_EQ(panel->getWidth(), 22.0f);
    EXPECT_FLOAT_EQ(panel->baseDepth, 2048.7f);
    EXPECT_EQ(panel->units, 'M');

    setDialogDriver([](zFormDialog& dialog) { dialog.pressCancel(); });
    // A fresh result, so the accepted flag of the first run cannot be mistaken for this one. On
    // cancel insert() returns null and there is no panel to own.
    PanelDialogResult cancelled;
    EXPECT_EQ(kind->insert(nullptr, cancelled), nullptr);
    EXPECT_EQ(cancelled.accepted, 0);
}

TEST_F(ScaleColumnDialogs, SampleLithologySettingsReachThePanelAndComeBack)
{
    SampLithValues values;
    values.defaults();
    EXPECT_EQ(values.title, "Sample lithology");
    EXPECT_EQ(values.width, 40);
    EXPECT_EQ(values.lithologyHeight, 3);
    EXPECT_FLOAT_EQ(values.top, 2048.29f);

    // Changed after defaults() and before the save, so the feet expected on the panel show that
    // the units are read from the chart at the save.
    CH_UNITS = 'F';
    SampLithPanel panel(0.0f, 100.0f, 'M', 1000.0f, 10.0f);
    // Top above base again: 3000.7 over 2048.29 is stored as a top of -3000.7 with elevation 1.
    values.top = 3000.7f;
    values.base = 2048.29f;
    values.lithologyHeight = 5;
    values.width = 33;
    values.scaleText = "2000";
    values.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -3000.7f);
    EXPECT_EQ(panel.elevation, 1);
    EXPECT_EQ(panel.units, 'F');
    EXPECT_FLOAT_EQ(panel.lithologyHeight, 5.0f);
    EXPECT_FLOAT_EQ(panel.getWidth(), 33.0f);
    EXPECT_FLOAT_EQ(panel.scale, 2000.0f);

    // The dialog holds whole heights, so the fraction is set on the panel directly. Loading 2.7
    // gives 2, not 3.
    panel.lithologyHeight = 2.7f;
    SampLithValues back;
    back.loadFromPanel(panel);
    EXPECT_FLOAT_EQ(back.top, 3000.7f) << "shown as typed";
    EXPECT_EQ(back.lithologyHeight, 2) << "cut to whole millimetres";
    EXPECT_EQ(back.width, 33);
}

// Just the height and the base are typed, so the width of 40 and the title on the finished panel
// show that untouched fields keep their defaults through the form.
TEST_F(ScaleColumnDialogs, SampleLithologyInsertRunsTheForm)
{
    dialogApplication();
    EXPECT_EQ(checkTemplate(sampLithTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_SAMPLE_LITHOLOGY);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(panelKindForCommand(IDM_INSERT_SAMPLE_LITHOLOGY), kind);
    EXPECT_EQ(panelKindForCommand(IDM_POPUP_INSERT_SAMPLE_LITHOLOGY), kind);
    setDialogDriver([](zFormDialog& dialog) {
        EXPECT_EQ(dialog.control(IDC_SLITH_HEIGHT)->text(), "3");
        EXPECT_EQ(dialog.control(IDC_PANEL_WIDTH)->text(), "40");
        dialog.control(IDC_SLITH_HEIGHT)->setText("4");
        dialog.control(IDC_BASE_DEPTH)->setText("2100.7");
        dialog.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    auto* panel = dynamic_cast<SampLithPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    // Unlike the vertical scale, this dialog gives its width to the panel alone.
    EXPECT_FLOAT_EQ(result.columnWidth, -1.0f) << "the chart's column width stays";
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_FLOAT_EQ(result.base, 2100.7f);
    EXPECT_FLOAT_EQ(panel->lithologyHeight, 4.0f);
    EXPECT_FLOAT_EQ(panel->getWidth(), 40.0f);
    EXPECT_EQ(panel->title, "Sample lithology");
}

} // namespace
