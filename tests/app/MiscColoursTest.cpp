// The miscellaneous colours dialog: the fill style encoding, what OK stores
// and sets program-wide, and Cancel storing nothing.
#include "app/settings/DcolourMisc.h"
#include "chart/CategoryColours.h"
#include "chart/ReservedColours.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/SettingsFixture.h"

namespace {

// Drives the miscellaneous colours dialog and its values against a test database, then compares
// the CATCOL rows and the program's global colours with what went in. Rows are inserted before the
// values are opened or the dialog is built, since the stored colours are taken at that point. The
// chooser's answers are queued and the dialog driver set before run, because the driver presses
// the buttons while run is under way. Run returns 1 after OK and 0 after Cancel.
class MiscColours : public SettingsTest {
protected:
    void row(const std::string& key, int r, int g, int b)
    {
        db->exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('" + key + "', " + std::to_string(r) + ", " +
                 std::to_string(g) + ", " + std::to_string(b) + ")");
    }
    std::vector<std::string> catcol() { return rows("SELECT abr, red, green, blue FROM CATCOL ORDER BY abr", 4); }
};

} // namespace

TEST(GapFillStyle, BlueAndListItemMapBothWays)
{
    // Over these cases the item is the blue value plus 2, wrapped at 256: 254 gives 0, 255 gives
    // 1, 0 gives 2 and 5 gives 7. Blue 6 would give 8 and 253 would give 255, past the last item,
    // so they answer -1, which is not mapped back.
    const struct {
        int blue, item;
    } cases[] = {{254, 0}, {255, 1}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {6, -1}, {100, -1}, {253, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(gapFillItemForBlue(c.blue), c.item) << c.blue;
        if (c.item >= 0) {
            EXPECT_EQ(gapFillBlueForItem(c.item), c.blue) << c.item;
        }
    }
}

TEST_P(MiscColours, FillStyleOpensFromItsRowAndOkStoresTheChoice)
{
    MiscColourValues values;
    values.open();
    EXPECT_EQ(values.fillItem, 2) << "no '*IGDG' row: horizontal lines";

    row("*IGDG", 0, 0, 255);
    // The first open came before this row existed; without this call the second could still answer
    // from colours read then.
    forgetCategoryColours();
    values.open();
    EXPECT_EQ(values.fillItem, 1);
    values.apply();
    EXPECT_EQ(rows("SELECT red, green, blue FROM CATCOL WHERE abr='*IGDG'", 3),
              (std::vector<std::string>{"0|0|255"}));

    values.fillItem = 6;   // cross hatch
    values.apply();
    // Item 6 is stored as blue 4 in the same row: a second '*IGDG' row would make this list
    // longer.
    EXPECT_EQ(peek("SELECT red, green, blue FROM CATCOL WHERE abr='*IGDG'", 3), (std::vector<std::string>{"0|0|4"}));
}

TEST_P(MiscColours, AStyleNoItemHasIsKeptWhenTheListIsLeftAlone)
{
    row("*IGDG", 0, 0, 100);
    MiscColourValues values;
    values.open();
    EXPECT_EQ(values.fillItem, -1);
    // With -1 there is no item to turn back into a blue value, so apply has to leave the 100 as it
    // was.
    values.apply();
    EXPECT_EQ(rows("SELECT blue FROM CATCOL WHERE abr='*IGDG'", 1), (std::vector<std::string>{"100"}));
}

TEST_P(MiscColours, OkStoresEveryColourAndTheProgramTakesThemAtOnce)
{
    row("**LOG", 10, 20, 30);
    row("*CORE", 1, 1, 1);
    row("**HST", 9, 9, 9);
    DcolourMisc dialog(nullptr);
    EXPECT_EQ(dialog.values.colours[2], zColor(10, 20, 30)) << "the log grid swatch shows the stored colour";
    EXPECT_EQ(dialog.values.colours[5], zColor(1, 1, 1)) << "the core swatch shows the stored colour";
    EXPECT_EQ(dialog.swatch(2)->backgroundColor(), zColor(10, 20, 30));

    // Each press below takes the next answer, so this order must match the presses of 2, 5 and 11.
    colours->choose(zColor(200, 100, 50));   // log grid
    colours->cancel();                       // core samples: nothing changes
    colours->choose(zColor(7, 8, 9));        // highstand
    setDialogDriver([&](zFormDialog&) {
        static_cast<zPushButton*>(dialog.control(IDC_FIRST_MISC_PICK + 2))->press();
        static_cast<zPushButton*>(dialog.control(IDC_FIRST_MISC_PICK + 5))->press();
        static_cast<zPushButton*>(dialog.control(IDC_FIRST_MISC_PICK + 11))->press();
        static_cast<zComboBox*>(dialog.control(IDC_GAP_FILL_STYLE))->selection(7);
        if (std::string path = imagePath("misc-colours"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(colours->started[0], zColor(10, 20, 30)) << "the chooser starts from the swatch";
    EXPECT_EQ(dialog.swatch(2)->backgroundColor(), zColor(200, 100, 50));
    EXPECT_EQ(logColour, zColor(200, 100, 50)) << "read back before any repaint";
    EXPECT_EQ(coreSampleColour, zColor(1, 1, 1));
    EXPECT_EQ(tractColours[highstandTract], zColor(7, 8, 9));
    ASSERT_NE(zoneGapBrush(), nullptr) << "a hatch of the new style";
    EXPECT_EQ(zoneGapBrush()->hatch(), 5);
    const auto stored = peek("SELECT abr, red, green, blue FROM CATCOL ORDER BY abr", 4);
    // Three of these keys were inserted above, so 15 also shows that OK replaces a stored row:
    // added again, they would make 18.
    EXPECT_EQ(stored.size(), 15u) << "fourteen colours and the fill style";
    EXPECT_NE(std::find(stored.begin(), stored.end(), "**LOG|200|100|50"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "**HST|7|8|9"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "*CORE|1|1|1"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "*IGDG|0|0|5"), stored.end());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(MiscColours, CancelStoresNothingAndLeavesTheProgramsColours)
{
    row("**REW", 1, 2, 3);
    const zColor logBefore = logColour;
    const zColor macroBefore = biozoneColours[0];
    auto before = catcol();
    DcolourMisc dialog(nullptr);
    colours->choose(zColor(50, 60, 70));
    colours->choose(zColor(80, 90, 100));
    setDialogDriver([&](zFormDialog&) {
        static_cast<zPushButton*>(dialog.control(IDC_FIRST_MISC_PICK + 2))->press();
        static_cast<zPushButton*>(dialog.control(IDC_FIRST_MISC_PICK + 7))->press();
        dialog.pressCancel();
    });
    EXPECT_EQ(dialog.run(), 0);
    // The whole table is compared, so a default written for a colour without a row would fail here
    // too.
    EXPECT_EQ(catcol(), before);
    EXPECT_EQ(logColour, logBefore);
    EXPECT_EQ(biozoneColours[0], macroBefore);
}

VX_DB_SUITE(MiscColours);
