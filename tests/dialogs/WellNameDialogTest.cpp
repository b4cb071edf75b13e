// The well name panel's dialog: its defaults, the orientation that enables
// its fields (the font size open while editing a vertical list), what it
// fills and writes, and one run of the form through its template.
#include "chart/PanelKind.h"
#include "dialogs/DWellNamePanel.h"
#include "panels/WellNamePanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// enabledControls() reports back in the order of this list, so the expected lists below follow it.
// IDC_CALCULATE is in it to show that it stays disabled throughout.
const std::vector<int> orientationFields = {IDC_BAND_HEIGHT, IDC_FONT_SIZE, IDC_PLOT_AT_TOP, IDC_DRAW_BORDER,
                                            IDC_BAND_TITLE, IDC_PANEL_WIDTH, IDC_CALCULATE};

class WellNameDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        clearPanelKinds();
    }
    // Built for each test after dialogApplication() has run, so that the application's own message
    // service cannot displace it.
    ScriptedMessages messages;
};

// The constructor alone gives the defaults here. The values then go to a panel and come back,
// which shows what a panel keeps: orientation and width return as written, calculate does not.
TEST_F(WellNameDialogTest, NewPanelDefaultsAndWhatIsWritten)
{
    WellNameValues values;
    EXPECT_EQ(values.orientation, IDC_NAMES_HORIZONTAL);
    EXPECT_EQ(values.plotAtTop, 1);
    EXPECT_EQ(values.drawBorder, 1);
    EXPECT_EQ(values.height, 10);
    EXPECT_FLOAT_EQ(values.fontSize, 4.0f);
    EXPECT_EQ(values.title, "Well List");
    EXPECT_EQ(values.width, 50);
    EXPECT_EQ(values.useWellCode, 0);

    WellNamePanel panel(0, 1, 1, 10.0f);
    values.orientation = IDC_NAMES_VERTICAL;
    values.width = 60;
    values.fontSize = 3.5f;
    values.useWellCode = 1;
    // Set against the default of 1, so the 1 found after reopening is the fresh default and not a
    // stored value.
    values.calculate = 0;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getVertical(), 1);
    EXPECT_FLOAT_EQ(panel.getWidth(), 60.0f);
    EXPECT_EQ(panel.title, "Well List");
    EXPECT_EQ(panel.getUseWellCode(), 1);
    EXPECT_FLOAT_EQ(panel.fontSize, 3.5f);

    WellNameValues reopened;
    // The field holds whole numbers and cuts the fraction, giving 88 and not 89.
    panel.height = 88.7f;
    reopened.loadFromPanel(panel);
    EXPECT_EQ(reopened.orientation, IDC_NAMES_VERTICAL);
    EXPECT_EQ(reopened.height, 88);
    EXPECT_EQ(reopened.width, 60);
    EXPECT_EQ(reopened.calculate, 1) << "never written";
}

// Records the enabled fields at three moments: on opening, after choosing vertical and after
// choosing horizontal. On opening the fields of both orientations are open; a click then narrows
// them to those of the chosen one.
TEST_F(WellNameDialogTest, FormSwitchesOrientationAndInserts)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_WELL_NAME);
    ASSERT_NE(kind, nullptr);
    std::vector<int> opened, vertical, horizontal;
    setDialogDriver([&](zFormDialog& dialog) {
        opened = enabledControls(dialog, orientationFields);
        zSimulateClick(dialog.control(IDC_NAMES_VERTICAL));
        vertical = enabledControls(dialog, orientationFields);
        zSimulateClick(dialog.control(IDC_NAMES_HORIZONTAL));
        horizontal = enabledControls(dialog, orientationFields);
        // Typed after the return to horizontal, since vertical closes the height and font size
        // fields.
        dialog.control(IDC_BAND_HEIGHT)->setText("12");
        dialog.control(IDC_FONT_SIZE)->setText("3.5");
        // The choice starts at 0, so one click leaves it at 1.
        zSimulateClick(dialog.control(IDC_USE_WELL_CODE));
        dialog.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(opened, (std::vector<int>{IDC_BAND_HEIGHT, IDC_FONT_SIZE, IDC_PLOT_AT_TOP, IDC_DRAW_BORDER,
                                        IDC_BAND_TITLE, IDC_PANEL_WIDTH}));
    EXPECT_EQ(vertical, (std::vector<int>{IDC_BAND_TITLE, IDC_PANEL_WIDTH}));
    EXPECT_EQ(horizontal, (std::vector<int>{IDC_BAND_HEIGHT, IDC_FONT_SIZE, IDC_PLOT_AT_TOP, IDC_DRAW_BORDER}));
    auto* names = dynamic_cast<WellNamePanel*>(made.get());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->getVertical(), 0);
    EXPECT_FLOAT_EQ(names->height, 12.0f);
    EXPECT_FLOAT_EQ(names->fontSize, 3.5f);
    EXPECT_EQ(names->getUseWellCode(), 1);

    // Editing a vertical list leaves the font size open with the list's fields.
    names->setVertical(1);
    std::vector<int> editing;
    setDialogDriver([&](zFormDialog& dialog) {
        editing = enabledControls(dialog, orientationFields);
        dialog.pressCancel();
    });
    // edit() runs the driver before it returns, so editing is filled by the time the next line
    // compares it.
    EXPECT_EQ(kind->edit(nullptr, *names).accepted, 0);
    EXPECT_EQ(editing, (std::vector<int>{IDC_FONT_SIZE, IDC_BAND_TITLE, IDC_PANEL_WIDTH}));
}

} // namespace
