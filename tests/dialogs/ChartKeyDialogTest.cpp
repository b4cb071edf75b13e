// The chart key's dialog: its defaults, the layout that enables its own
// fields and narrows a vertical key to 120 mm, the 60 mm refusal of a
// vertical key, filling from and writing to a key, and one run of the form
// through its template.
#include "chart/ChartLabels.h"
#include "chart/PanelKind.h"
#include "dialogs/DChartKey.h"
#include "panels/ChartKeyPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three tests use ChartKeyValues without a form: it takes its numbers from defaults() or a
// ChartKeyPanel, follows layout clicks, checks the typed width and writes back to the key. The
// last one sends the same steps through the registered form, first inserting a key and then
// editing it. No database is needed. The fixture loads the chart labels before each test and
// clears the dialog driver and the panel kinds after it. This refusal is the one expected from
// both the values and the form.
const DialogRefusal narrow{"The column width must be 60 millimetres or greater. Please respecify.",
                           "Invalid Column Width"};

class ChartKeyDialogTest : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the application has installed its message
    // service by the time ScriptedMessages is constructed.
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override { loadChartLabels(false); }
    void TearDown() override
    {
        // The driver refers to locals of the finished test body and must not outlive them.
        setDialogDriver(nullptr);
        clearPanelKinds();
    }
    ScriptedMessages messages;
};

TEST_F(ChartKeyDialogTest, NewKeyDefaults)
{
    ChartKeyValues values;
    values.defaults();
    EXPECT_EQ(values.layout, IDC_KEY_HORIZONTAL);
    EXPECT_EQ(values.height, 30);
    EXPECT_EQ(values.plotAtTop, 1);
    EXPECT_EQ(values.drawBorder, 1);
    EXPECT_EQ(values.title, "Chart Key");
    EXPECT_EQ(values.width, 60);
    EXPECT_EQ(values.unplacedText, 1);
    // The nine options are flags of 0 or 1, so a sum of 0 means that all are off.
    EXPECT_EQ(values.baseLithology + values.qualifiers + values.accessories + values.stringers +
                  values.correlationLines + values.boundaries + values.abundances + values.sampling +
                  values.taxonOccurrences,
              0);
}

TEST_F(ChartKeyDialogTest, VerticalKeysAreSixtyToOneHundredAndTwentyWide)
{
    // The width is text because check() takes what was typed, which may be empty. For a vertical
    // key 59.7 is refused, not rounded up to 60, and so is an empty field. A horizontal key passes
    // even with 40.
    struct Case {
        int layout;
        const char* width;
        bool refused;
    };
    for (const Case& c : {Case{IDC_KEY_HORIZONTAL, "40", false}, Case{IDC_KEY_VERTICAL, "40", true},
                          Case{IDC_KEY_VERTICAL, "59.7", true}, Case{IDC_KEY_VERTICAL, "60", false},
                          Case{IDC_KEY_VERTICAL, "", true}}) {
        SCOPED_TRACE(std::string(c.width) + (c.layout == IDC_KEY_VERTICAL ? " vertical" : " horizontal"));
        ChartKeyValues values;
        values.defaults();
        const auto refusal = values.check(c.width, c.layout);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(*refusal, narrow);
        }
        // check() also records its verdict in accepted, 0 after a refusal and 1 otherwise.
        EXPECT_EQ(values.accepted, c.refused ? 0 : 1);
    }

    // A horizontal key 200 wide switched to vertical: 120; back and forth:
    // the layout last clicked is written.
    ChartKeyPanel band(0, 1, 1, 30.0f);
    band.width = 200.0f;
    ChartKeyValues values;
    values.loadFromPanel(band);
    values.layoutChanged(IDC_KEY_VERTICAL);
    EXPECT_EQ(values.width, 120);
    // Above the vertical limit on purpose. The limit applies on the switch to vertical, so going
    // back to horizontal must leave 150 alone.
    values.width = 150;
    values.layoutChanged(IDC_KEY_HORIZONTAL);
    EXPECT_EQ(values.width, 150);
    values.saveToPanel(band);
    EXPECT_EQ(band.getVertical(), 0);
}

TEST_F(ChartKeyDialogTest, FillsFromAndWritesToAKey)
{
    // The first argument makes the key vertical. The fractions here and in the width show that the
    // form cuts and does not round: 400.7 is shown as 400 and 80.29 as 80.
    ChartKeyPanel key(1, 0, 0, 400.7f);
    key.width = 80.29f;
    key.setTitle("Legend");
    key.setQualifierKey(1);
    key.setStringerKey(1);
    key.samplingKey = 1;
    key.taxonOccurrenceKey = 1;
    ChartKeyValues values;
    values.loadFromPanel(key);
    EXPECT_EQ(values.layout, IDC_KEY_VERTICAL);
    EXPECT_EQ(values.layoutToWrite, IDC_KEY_VERTICAL);
    EXPECT_EQ(values.width, 80);
    EXPECT_EQ(values.height, 400);
    EXPECT_EQ(values.title, "Legend");
    EXPECT_EQ(values.qualifiers + values.stringers + values.sampling + values.taxonOccurrences, 4);
    EXPECT_EQ(values.drawBorder + values.plotAtTop + values.baseLithology + values.unplacedText, 0);

    values.boundaries = 1;
    values.correlationLines = 1;
    values.qualifiers = 0;
    // The bar must not reach the key's title; saving turns it into a slash.
    values.title = "Legend | key";
    values.saveToPanel(key);
    EXPECT_EQ(key.getBoundaryKey(), 1);
    EXPECT_EQ(key.correlationLinesKey, 1);
    EXPECT_EQ(key.getQualifierKey(), 0);
    // Shown as 80 and 400 and left so, they keep their exact values.
    EXPECT_EQ(key.getWidth(), 80.29f);
    EXPECT_EQ(key.height, 400.7f);
    EXPECT_EQ(key.title, "Legend / key");
    // Typed over, they take the typed numbers.
    values.width = 81;
    values.height = 399;
    values.saveToPanel(key);
    EXPECT_EQ(key.getWidth(), 81.0f);
    EXPECT_EQ(key.height, 399.0f);
}

TEST_F(ChartKeyDialogTest, FormRefusesANarrowVerticalKeyThenInsertsIt)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_CHART_KEY);
    ASSERT_NE(kind, nullptr);
    const std::vector<int> layoutFields = {IDC_BAND_HEIGHT, IDC_DRAW_BORDER, IDC_PLOT_AT_TOP, IDC_BAND_TITLE,
                                           IDC_PANEL_WIDTH};
    std::vector<int> horizontal, vertical;
    std::string widthShown;
    setDialogDriver([&](zFormDialog& dialog) {
        horizontal = enabledControls(dialog, layoutFields);
        dialog.control(IDC_PANEL_WIDTH)->setText("200");
        // Moves the typed 200 from the field into the values. The layout change works on the
        // stored width, so without this step the click would not have 200 to narrow to 120.
        dialog.storeData();
        zSimulateClick(dialog.control(IDC_KEY_VERTICAL));
        vertical = enabledControls(dialog, layoutFields);
        widthShown = dialog.control(IDC_PANEL_WIDTH)->text();
        dialog.control(IDC_PANEL_WIDTH)->setText("40");
        // The refused OK returns here with the form still open, so the same driver call can
        // correct the width and press OK again.
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible()) << "refused: the dialog stays open";
        dialog.control(IDC_PANEL_WIDTH)->setText("75");
        dialog.control(IDC_BAND_TITLE)->setText("Legend");
        zSimulateClick(dialog.control(IDC_KEY_BOUNDARIES));
        dialog.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(horizontal, (std::vector<int>{IDC_BAND_HEIGHT, IDC_DRAW_BORDER, IDC_PLOT_AT_TOP}));
    EXPECT_EQ(vertical, (std::vector<int>{IDC_BAND_TITLE, IDC_PANEL_WIDTH}));
    EXPECT_EQ(widthShown, "120");
    // One message for two presses of OK: 40 was refused and 75 passed without a word.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, narrow.message);
    EXPECT_EQ(messages.shown()[0].title, narrow.title);
    auto* key = dynamic_cast<ChartKeyPanel*>(made.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getVertical(), 1);
    EXPECT_FLOAT_EQ(key->getWidth(), 75.0f);
    EXPECT_EQ(key->title, "Legend");
    EXPECT_EQ(key->getBoundaryKey(), 1);
    // Never touched in the form, so this is the default of 1, as is the height of 30 below, whose
    // field was disabled.
    EXPECT_EQ(key->getTextKey(), 1);
    EXPECT_FLOAT_EQ(key->height, 30.0f);

    // Edit: the dialog opens on the key and writes what was changed.
    setDialogDriver([&](zFormDialog& dialog) {
        // Nothing has been clicked yet, so the vertical set of fields must come from the key that
        // was loaded.
        EXPECT_EQ(enabledControls(dialog, layoutFields), (std::vector<int>{IDC_BAND_TITLE, IDC_PANEL_WIDTH}));
        zSimulateClick(dialog.control(IDC_KEY_UNPLACED_TEXT));
        dialog.pressOk();
    });
    // Edit changes the key in place; made still owns it. The one click turns the text option from
    // 1 to 0.
    EXPECT_EQ(kind->edit(nullptr, *key).accepted, 1);
    EXPECT_EQ(key->getTextKey(), 0);
}

} // namespace
