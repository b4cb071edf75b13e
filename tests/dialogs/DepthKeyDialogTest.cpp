// The depth key's properties dialog: its rules on plain values (units turned,
// elevation ranges, two-column widths, the OK checks) and one run of the real
// form driven as a user would, refused and then accepted.
#include "chart/ChartScales.h"
#include "dialogs/DDepthKeyDef.h"
#include "dialogs/PanelDialog.h"
#include "model/ChartSettings.h"
#include "panels/DepthKeyPanel.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Puts the chart's settings in a known state for each test: metres, no current well and no scale
// chosen yet. The values are tested mostly without a form, by saving them to the panel member and
// loading them into a second object, as closing and reopening the dialog would do.
class DepthKeyDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order here must match the fields of saved_. Several neighbours have the same type,
        // so two swapped settings would still compile and be restored into each other's place.
        saved_ = {CH_UNITS, CH_SCALET, CH_WELL, CH_SCALE, CH_TDEPTH, CH_BDEPTH, CH_CLWDTH, chartScales};
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 0;
        // The scale is not set: it appears as "-1" in the scale field, and OK refuses it until
        // another is picked.
        CH_SCALE = -1.0f;
        CH_TDEPTH = 2500.7f;
        CH_BDEPTH = 3000.29f;
        CH_CLWDTH = 25.9f;
        chartScales = {500, 1000, 2000};
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        CH_UNITS = saved_.units;
        CH_SCALET = saved_.mode;
        CH_WELL = saved_.well;
        CH_SCALE = saved_.scale;
        CH_TDEPTH = saved_.top;
        CH_BDEPTH = saved_.base;
        CH_CLWDTH = saved_.width;
        chartScales = saved_.scales;
    }

    DepthKeyPanel panel{"Depth", 0.0f, 100.0f, 'C', 1000.0f, 10.0f};

private:
    struct {
        char units;
        int mode, well;
        float scale, top, base, width;
        std::vector<int> scales;
    } saved_;
};

TEST_F(DepthKeyDialogTest, NewKeyTakesTheChartsDefaults)
{
    // Read straight from the globals of SetUp; the width of 25.9 is cut to 25.
    DepthKeyValues values;
    values.defaults();
    EXPECT_EQ(values.title, "") << "no current well: the title starts empty";
    EXPECT_EQ(values.scaleText, "-1");
    EXPECT_FLOAT_EQ(values.top, 2500.7f);
    EXPECT_FLOAT_EQ(values.base, 3000.29f);
    EXPECT_EQ(values.width, 25);
    EXPECT_EQ(values.unitsChoice, IDC_CHART_UNITS);
    EXPECT_EQ(values.showTerminalDepth, 1);
    EXPECT_EQ(values.chartUnitsText, "Chart units (currently metres)");
}

TEST_F(DepthKeyDialogTest, UnitsButtonsTurnTheDepthTexts)
{
    DepthKeyValues values;
    values.defaults();
    std::string top = "1000";
    std::string base = "2000";
    // The chart is in metres, so the alternative is feet: 1000 / 0.3048 = 3280.84 and 2000 /
    // 0.3048 = 6561.68. The texts are changed in place, and true says that they were.
    EXPECT_TRUE(values.unitsChanged(IDC_ALTERNATIVE_UNITS, top, base));
    EXPECT_EQ(top, "3280.84");
    EXPECT_EQ(base, "6561.68");
    // Without this guard a second press would convert the feet again, and 3280.84 would become
    // 10763.91.
    EXPECT_FALSE(values.unitsChanged(IDC_ALTERNATIVE_UNITS, top, base)) << "the chosen button again";
    EXPECT_EQ(top, "3280.84");
    EXPECT_TRUE(values.unitsChanged(IDC_CHART_UNITS, top, base));
    // The number is back, but the text now has two decimals where "1000" was typed.
    EXPECT_EQ(top, "1000.00");
    EXPECT_EQ(base, "2000.00");
}

TEST_F(DepthKeyDialogTest, ElevationRangesTurnTheTitleAndTheFlag)
{
    DepthKeyValues values;
    values.defaults();
    values.title = "Depth";
    // A top above its base marks an elevation range; it is stored negated, as -100 to 0.
    values.top = 100.0f;
    values.base = 0.0f;
    values.scaleText = "1000";
    values.width = 20;
    values.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -100.0f);
    // Negating 0 can give minus zero, which this comparison takes as equal to 0.
    EXPECT_FLOAT_EQ(panel.baseDepth, 0.0f);
    EXPECT_EQ(panel.title, "Elevation");
    EXPECT_EQ(panel.elevation, 1);

    DepthKeyValues reopened;
    reopened.loadFromPanel(panel);
    // The panel holds -100; the elevation flag makes loading negate it back to what was typed.
    EXPECT_FLOAT_EQ(reopened.top, 100.0f);
    EXPECT_FLOAT_EQ(reopened.base, 0.0f);
    EXPECT_EQ(reopened.title, "Elevation");
    EXPECT_EQ(reopened.chartUnitsText, "chart units (currently metres)");

    // The range now runs downwards, so the flag is cleared and the title "Elevation" turns back to
    // "Depth".
    reopened.top = 0.0f;
    reopened.base = 100.0f;
    reopened.saveToPanel(panel);
    EXPECT_EQ(panel.title, "Depth");
    EXPECT_EQ(panel.elevation, 0);

    // Only the exact words turn.
    reopened.title = "Depth (m)";
    reopened.top = 100.0f;
    reopened.base = 0.0f;
    reopened.saveToPanel(panel);
    EXPECT_EQ(panel.title, "Depth (m)");
}

TEST_F(DepthKeyDialogTest, TwoColumnModesDoubleTheStoredWidth)
{
    // Set before anything is saved or loaded, as both directions depend on the mode: the 20 typed
    // is the width of one column, 40 is stored for the two, and loading halves it again.
    CH_SCALET = 1;
    DepthKeyValues values;
    values.defaults();
    values.scaleText = "1000";
    values.width = 20;
    values.base = 2048.29f;
    values.top = 0.7f;
    values.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.getWidth(), 40.0f);
    DepthKeyValues reopened;
    reopened.loadFromPanel(panel);
    EXPECT_EQ(reopened.width, 20);
    EXPECT_FLOAT_EQ(reopened.base, 2048.29f);
}

TEST_F(DepthKeyDialogTest, AlternativeUnitsLeaveTheChartSettings)
{
    DepthKeyValues values;
    values.defaults();
    values.unitsChoice = IDC_ALTERNATIVE_UNITS;
    values.scaleText = "1000";
    values.top = 0.0f;
    values.base = 328.08f;
    double top = 0, base = 0, scale = 0;
    // The result is 0 for a range in alternative units, which must not become the chart's range,
    // and 1 below for chart units. The scale is filled in either way.
    EXPECT_EQ(values.getPlotRange("0", "328.08", top, base, scale), 0);
    EXPECT_FLOAT_EQ(scale, 1000.0f);
    values.saveToPanel(panel);
    // The chart stays in metres while this panel is in feet; the panel also records that the
    // alternative was chosen.
    EXPECT_EQ(panel.units, 'F');
    EXPECT_EQ(panel.getUnitsChoice(), 'A');

    values.unitsChoice = IDC_CHART_UNITS;
    // An elevation range is negated here as well, so 100 to 0 comes back as -100 to 0.
    EXPECT_EQ(values.getPlotRange("100", "0", top, base, scale), 1);
    EXPECT_FLOAT_EQ(top, -100.0f);
    EXPECT_FLOAT_EQ(base, 0.0f);
}

// No fixture is needed, because both checks work on their arguments alone. They differ in wording
// and in how close two depths may be.
TEST(RangeChecks, RefuseEqualDepthsAndScalesBelowOne)
{
    const DialogRefusal form{"Error on form", "Error"};
    const DialogRefusal equal{"The base depth is equal to the top depth. Please respecify.", "Invalid Plot Range"};
    const DialogRefusal scaleA{"Cannot recognise the scaling value. Please respecify.", "Invalid Scale"};
    const DialogRefusal scaleB{"Cannot understand the required scale. Please respecify.", "Invalid Scale Value"};
    struct Case {
        const char *top, *base, *scale;
        bool stored;
        // The refusals expected from checkRangeA and checkRangeB in turn; an empty one means that
        // the input is accepted.
        std::optional<DialogRefusal> a, b;
    };
    // In the second row the depths are 0.005 apart: the first check lets them pass and the second
    // calls them equal. Scales of -1, nothing and 0.7 are all refused for not reaching 1. In the
    // last row depths and scale are good, so the form error comes from the false flag.
    const Case cases[] = {
        {"100.00", "100.00", "1000", true, equal, equal},
        {"100.00", "100.005", "1000", true, std::nullopt, equal},
        {"2048.29", "3000.7", "1000", true, std::nullopt, std::nullopt},
        {"0", "100", "-1", true, scaleA, scaleB},
        {"0", "100", "", true, scaleA, scaleB},
        {"0", "100", "0.7", true, scaleA, scaleB},
        {"0", "100", "1000", false, form, form},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " " + c.base + " " + c.scale);
        EXPECT_EQ(checkRangeA(c.top, c.base, c.scale, c.stored), c.a);
        // The second check takes the depths as numbers, so the texts are converted first.
        EXPECT_EQ(checkRangeB(dialogNumber(c.top), dialogNumber(c.base), c.scale, c.stored), c.b);
    }
}

TEST_F(DepthKeyDialogTest, FormRefusesAnUnsetScaleUntilOneIsPicked)
{
    dialogApplication();
    // Made after the application, which puts its own message boxes in place; in the other order
    // the refusal would not be recorded here.
    ScriptedMessages messages;
    DDepthKeyDef dialog(nullptr);
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_PANEL_TITLE)->setText("Depth");
        dialog.control(IDC_TOP_DEPTH)->setText("0.7");
        dialog.control(IDC_BASE_DEPTH)->setText("2048.29");
        // The scale is still the -1 from SetUp, so this first OK has to be refused.
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible()) << "refused: the dialog stays open";
        // Row 1 of the scales 500, 1000 and 2000, so the second OK goes through with 1000.
        static_cast<zComboBox*>(dialog.control(IDC_SCALE))->selection(1);
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // One message for two presses of OK: the second was accepted. The count is asserted first
    // because the next lines index the list.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Cannot recognise the scaling value. Please respecify.");
    EXPECT_EQ(messages.shown()[0].title, "Invalid Scale");
    double top = 0, base = 0, scale = 0;
    // The fields can still be read after the form has closed. The result is 1 because the chart's
    // units were left chosen.
    EXPECT_EQ(dialog.getPlotRange(top, base, scale), 1);
    EXPECT_FLOAT_EQ(top, 0.7f);
    EXPECT_FLOAT_EQ(base, 2048.29f);
    EXPECT_FLOAT_EQ(scale, 1000.0f);
    dialog.saveToPanel(panel);
    EXPECT_EQ(panel.title, "Depth");
    EXPECT_FLOAT_EQ(panel.scale, 1000.0f);
    // The default width, not doubled this time because SetUp leaves the mode at 0.
    EXPECT_EQ(panel.width, 25.0f);
}

} // namespace
