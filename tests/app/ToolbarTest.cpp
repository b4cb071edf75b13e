// The tool bar's read-outs, what showing the chart settings writes back, and
// the display scale field.
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"

#include <cmath>

namespace {

// Drives the tool bar of a real main window and checks what each action leaves behind in the
// fields, the chart settings, the user's preference rows and the canvas. Input comes by direct
// calls, simulated keys, button presses or menu commands, which meet in the same state. The
// display scale and the canvas zoom are reciprocals, so a scale of 2 means a zoom of 0.5. Within a
// case the scale, the settings and the last texts carry over from step to step, so the order of
// the steps matters.
class Toolbar : public MainWindowTest {
protected:
    // The cases expect well 1234 to be "Elevation One" and well 77 to be "Wildcat Seven"; both
    // have to be stored before the tool bar can name them.
    void prepare(AppDatabase& db) override { insertTwoWells(db); }
    tbMainMainTools& bar() { return *main->toolbar(); }
    std::string depthText() { return bar().depthField()->text(); }
    // Clears the user's rows so that a case sees only its own writes.
    void forgetPreferences() { data->exec("DELETE FROM PREF_USER"); }
    // Types into the display scale field as a user does: select all, then the keys.
    void typeScale(const char* text)
    {
        // With the whole text selected, the first key replaces the old entry. No Return follows,
        // so the checks after a call show that the scale is taken while typing.
        zSimulateKey(bar().scaleField(), 'A', FCONTROL);
        zSimulateTyping(bar().scaleField(), text);
    }
};

} // namespace

TEST_P(Toolbar, ChartSettingsTextsAndWrites)
{
    struct Case {
        const char* name;
        float top, base, scale;
        int well, scaleType;
        char units;
        const char* wellText;
        const char* depthText;
        // The complete set of rows expected after the call. A key left out must not be written, as
        // CH_WELL is for wells 0 and -1.
        std::map<std::string, std::string> written;
    };
    // Depths are set to two decimals in a width of eight, and the elevation well shows them
    // negated while the stored values stay positive. Scale type 3 divides the scale by 1000, so
    // 2500 reads "10mm:2.5 Ma". Units are stored as 1 for 'M' and 0 for 'F'.
    const Case cases[] = {
        {"elevation well", 100, 200, 2500, 1234, 0, 'M', "Elevation One", " -100.00m -  -200.00m @ 1:2500",
         {{"CH_WELL", "1234"}, {"CH_TDEPTH", "100.000000"}, {"CH_BDEPTH", "200.000000"},
          {"CH_SCALE", "2500.000000"}, {"CH_SCALET", "0"}, {"CH_UNITS", "1"}}},
        {"a multi-well chart's well 0 shows its depths as they are", 100, 3500, 2500, 0, 0, 'M', "(No default well)",
         "  100.00m -  3500.00m @ 1:2500",
         {{"CH_TDEPTH", "100.000000"}, {"CH_BDEPTH", "3500.000000"}, {"CH_SCALE", "2500.000000"},
          {"CH_SCALET", "0"}, {"CH_UNITS", "1"}}},
        {"other well in feet", 1000.5f, 2000, 500, 77, 0, 'F', "Wildcat Seven", " 1000.50' -  2000.00' @ 1:500",
         {{"CH_WELL", "77"}, {"CH_TDEPTH", "1000.500000"}, {"CH_BDEPTH", "2000.000000"},
          {"CH_SCALE", "500.000000"}, {"CH_SCALET", "0"}, {"CH_UNITS", "0"}}},
        {"age 2000", 0, 10, 2000, -1, 3, 'M', "(No default well)", "    0.00m -    10.00m @ 10mm:2 Ma",
         {{"CH_TDEPTH", "0.000000"}, {"CH_BDEPTH", "10.000000"}, {"CH_SCALE", "2000.000000"},
          {"CH_SCALET", "3"}, {"CH_UNITS", "1"}}},
        {"age 2500", 0, 10, 2500, -1, 3, 'M', "(No default well)", "    0.00m -    10.00m @ 10mm:2.5 Ma",
         {{"CH_TDEPTH", "0.000000"}, {"CH_BDEPTH", "10.000000"}, {"CH_SCALE", "2500.000000"},
          {"CH_SCALET", "3"}, {"CH_UNITS", "1"}}},
        {"true vertical depth", 5, 6, 1000, -1, 1, 'M', "(No default well)", "    5.00m -     6.00m @ 1:1000 TVD",
         {{"CH_TDEPTH", "5.000000"}, {"CH_BDEPTH", "6.000000"}, {"CH_SCALE", "1000.000000"},
          {"CH_SCALET", "1"}, {"CH_UNITS", "1"}}},
        {"equal spacing", 5, 6, 1000, -1, 2, 'M', "(No default well)",
         "    5.00m -     6.00m @ 1:1000 Equal spacing",
         {{"CH_TDEPTH", "5.000000"}, {"CH_BDEPTH", "6.000000"}, {"CH_SCALE", "1000.000000"},
          {"CH_SCALET", "2"}, {"CH_UNITS", "1"}}},
        {"negative scale type keeps the stored one", 5, 6, 1000, -1, -1, 'M', "(No default well)",
         "    5.00m -     6.00m @ 1:1000",
         {{"CH_TDEPTH", "5.000000"}, {"CH_BDEPTH", "6.000000"}, {"CH_SCALE", "1000.000000"},
          {"CH_UNITS", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetPreferences();
        CH_UNITS = c.units;
        // Back to a known type before each call. Otherwise the case with type -1 would find the 2
        // left by the case before it.
        CH_SCALET = 0;
        bar().showChartSettings(c.top, c.base, c.scale, c.well, c.scaleType);
        EXPECT_EQ(bar().wellField()->text(), c.wellText);
        EXPECT_EQ(depthText(), c.depthText);
        // Maps are compared whole, so a row too many fails just as a missing one does.
        EXPECT_EQ(userPreferences(1), c.written);
        EXPECT_FLOAT_EQ(CH_SCALE, c.scale);
        EXPECT_EQ(CH_SCALET, c.scaleType >= 0 ? c.scaleType : 0);
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(Toolbar, BothDepthsZeroShowAndWriteNoRange)
{
    // Puts a range into the field first, so that there is a text which the call with two zero
    // depths can be seen to leave alone.
    bar().showChartSettings(5, 6, 1000, -1, 0);
    std::string before = depthText();
    forgetPreferences();
    // Scale 750 and type 2 differ from the values before, yet neither gets a row: without a range
    // they are not stored.
    bar().showChartSettings(0, 0, 750, 1234, 2);
    EXPECT_EQ(depthText(), before);
    EXPECT_EQ(bar().wellField()->text(), "Elevation One");
    // The well is written, also when it did not change; the column width only when it changed.
    EXPECT_EQ(userPreferences(1), (std::map<std::string, std::string>{{"CH_WELL", "1234"}}));
    // The rows are cleared again and the same well is shown, so its row can only come from this
    // second call.
    forgetPreferences();
    CH_CLWDTH = 20.0f;
    bar().showChartSettings(0, 0, 750, 1234, 2);
    EXPECT_EQ(userPreferences(1),
              (std::map<std::string, std::string>{{"CH_WELL", "1234"}, {"CH_CLWDTH", "20.000000"}}));
}

TEST_P(Toolbar, ChartSize)
{
    // One value rounds down and the other up: 180.4 gives 180 and 250.6 gives 251, where plain
    // cutting would give 250.
    bar().showChartSize(180.4f, 250.6f);
    EXPECT_EQ(bar().sizeField()->text(), "180 x 251 mm");
}

TEST_P(Toolbar, ButtonsAndTips)
{
    const auto& buttons = bar().buttons();
    // Must be fatal, because the loop indexes the buttons by their place in the table and would
    // run past the end of a shorter list.
    ASSERT_EQ(buttons.size(), 15u);
    int i = 0;
    for (const auto& b : tbMainMainTools::buttonTable()) {
        EXPECT_EQ(buttons[i]->commandId(), b.command);
        EXPECT_EQ(buttons[i]->bitmapId(), b.bitmap);
        EXPECT_EQ(buttons[i]->geometry(), (zRect{b.x, 4, b.x + 28, 31}));
        EXPECT_TRUE(bitmapResourceExists(b.bitmap)) << b.bitmap;
        EXPECT_FALSE(buttons[i]->toolTip().empty()) << b.command;
        ++i;
    }
    EXPECT_EQ(buttons[4]->toolTip(), "Zoom in");
    EXPECT_EQ(buttons[12]->toolTip(), "Switch between Panel and Well selection mode");
    // A click is the menu command of the same id.
    buttons[4]->press();
    // Zooming in multiplies the display scale of 1.0 by 1.3, which leaves a zoom of about 0.769.
    EXPECT_NEAR(main->canvas()->zoom(), 1 / 1.3, 1e-6);
}

TEST_P(Toolbar, ButtonsFollowTheirMenuItems)
{
    zMenu& menu = *main->menu();
    // A button is offered as its menu item is: grayed while the command has no handler.
    for (zToolButton* button : bar().buttons()) {
        int id = button->commandId();
        // Both conditions count: an item that is enabled but has no handler still leaves its
        // button grayed.
        EXPECT_EQ(button->isEnabled(), menu.isBound(id) && menu.isEnabled(id)) << id;
    }
    // A button follows its item when the item is grayed and offered again.
    zToolButton* palette = nullptr;
    for (zToolButton* button : bar().buttons())
        if (button->commandId() == IDM_LITHOLOGY_PALETTE)
            palette = button;
    ASSERT_NE(palette, nullptr);
    int runs = 0;
    // A counting handler of the test's own makes the item bound and shows whether a press got
    // through, without running the real command.
    menu.setCommand(IDM_LITHOLOGY_PALETTE, [&runs](zCommandEvt*) { return ++runs; });
    main->disableMenuItem(IDM_LITHOLOGY_PALETTE);
    EXPECT_FALSE(palette->isEnabled());
    palette->press();
    EXPECT_EQ(runs, 0) << "a grayed button reaches nothing";
    main->enableMenuItem(IDM_LITHOLOGY_PALETTE);
    EXPECT_TRUE(palette->isEnabled());
    palette->press();
    EXPECT_EQ(runs, 1);
}

TEST_P(Toolbar, DisplayScaleField)
{
    MainPane1& canvas = *main->canvas();
    EXPECT_EQ(bar().scaleField()->text(), "1.0");
    typeScale("2");
    EXPECT_FLOAT_EQ(canvas.zoom(), 0.5f);
    // Entering the scale already in force must change nothing.
    typeScale("2");
    EXPECT_FLOAT_EQ(canvas.zoom(), 0.5f);
    // Zero has no reciprocal, so the zoom in force stays at 0.5.
    typeScale("0");
    EXPECT_FLOAT_EQ(canvas.zoom(), 0.5f);
    // The picture "##.##" refuses a third digit before the point and a third decimal.
    typeScale("123");
    EXPECT_EQ(bar().scaleField()->text(), "12");
    EXPECT_FLOAT_EQ(canvas.zoom(), 1.0f / 12.0f);
    // The second 5 is refused, leaving 0.25 and so a zoom of exactly 4.
    typeScale("0.255");
    EXPECT_EQ(bar().scaleField()->text(), "0.25");
    EXPECT_FLOAT_EQ(canvas.zoom(), 4.0f);
    // The detail flag follows the zoom: 0 at zoom 4 and 1 at zoom 1. Where it switches between the
    // two is not pinned down here.
    EXPECT_EQ(patternDetail, 0);
    typeScale("1");
    EXPECT_EQ(patternDetail, 1);

    // Zoom in three times from 1.0.
    for (int i = 0; i < 3; ++i)
        main->command(IDM_ZOOM_IN);
    // 1.3 cubed is 2.197, which the field rounds to "2.20".
    EXPECT_NEAR(canvas.zoom(), 1.0 / std::pow(1.3, 3), 1e-5);
    EXPECT_EQ(bar().scaleField()->text(), "2.20");
    main->command(IDM_ZOOM_OUT);
    // The step back starts from the unrounded 2.197 and gives 1.69. Starting from the 2.20 on
    // display would give about 1.692, and a zoom off by some 0.0008, far outside the tolerance.
    EXPECT_NEAR(canvas.zoom(), 1.0 / std::pow(1.3, 2), 1e-5);
    EXPECT_EQ(bar().scaleField()->text(), "1.69");

    // The Delete key is the delete command's, even in the field.
    zSimulateKey(bar().scaleField(), VK_HOME);
    zSimulateKey(bar().scaleField(), VK_DELETE);
    EXPECT_EQ(bar().scaleField()->text(), "1.69");
}

TEST_P(Toolbar, AFinishedEntryThatIsNoScaleGivesBackTheScaleInForce)
{
    MainPane1& canvas = *main->canvas();
    // Sets the scale that every refused entry below must fall back to. A scale that is taken stays
    // as typed, "0.7", while one given back is written with two decimals, "0.70".
    typeScale("0.7");
    zSimulateKey(bar().scaleField(), VK_RETURN);
    EXPECT_FLOAT_EQ(canvas.zoom(), 1.0f / 0.7f);
    EXPECT_EQ(bar().scaleField()->text(), "0.7");
    EXPECT_TRUE(boxes->shown().empty()) << "a scale taken is no error";

    struct Case {
        const char* typed;   // after selecting all; null: the text is deleted
        int finish;          // the key that ends the entry
    };
    // Zero in two spellings, a point without digits and an empty field: the picture lets each be
    // entered, but none is a scale.
    const Case cases[] = {{"0", VK_RETURN}, {"00.00", VK_RETURN}, {".", VK_RETURN}, {nullptr, VK_RETURN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(deleted)");
        // Each entry must raise exactly one box of its own. As each refusal restores 0.7, the
        // entries do not depend on their order.
        boxes->clear();
        if (c.typed) {
            typeScale(c.typed);
        } else {
            zSimulateKey(bar().scaleField(), 'A', FCONTROL);
            // Backspace empties the field, because Delete belongs to the menu command and would
            // leave the text as it is.
            zSimulateKey(bar().scaleField(), VK_BACK);
        }
        zSimulateKey(bar().scaleField(), c.finish);
        EXPECT_FLOAT_EQ(canvas.zoom(), 1.0f / 0.7f);
        EXPECT_EQ(bar().scaleField()->text(), "0.70");
        EXPECT_FLOAT_EQ(bar().displayScale(), 0.7f);
        EXPECT_EQ(boxes->texts(), std::vector<std::string>{"Error on form"});
    }
}

TEST_P(Toolbar, ReadoutField)
{
    EXPECT_TRUE(bar().readoutField()->isVisible());
    // An empty read-out holds a single space, not an empty string.
    EXPECT_EQ(bar().readoutField()->text(), " ");
    main->showReadout("Depth 1234.5m");
    EXPECT_EQ(bar().readoutField()->text(), "Depth 1234.5m");
    main->clearReadout();
    EXPECT_EQ(bar().readoutField()->text(), " ");
    main->showDataModeText(false);
    EXPECT_FALSE(bar().readoutField()->isVisible());
    // Text sent while the field is hidden must not turn up later: once shown again, the field is
    // back to the single space.
    main->showReadout("x");
    main->showDataModeText(true);
    EXPECT_TRUE(bar().readoutField()->isVisible());
    EXPECT_EQ(bar().readoutField()->text(), " ");
}

VX_DB_SUITE(Toolbar);
