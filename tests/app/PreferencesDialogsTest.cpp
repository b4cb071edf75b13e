// Page margins and preferences: what opens, what OK refuses and what it
// stores (only the keys the user changed, besides the four always written).
#include "app/settings/DMargins.h"
#include "app/settings/DPreferences.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/OneFile.h"
#include "tests/app/SettingsFixture.h"

#include <map>

namespace {

// Checks what the margins and preferences dialogs show, refuse and store, starting from the
// globals and two lithology schemes that SetUp puts in place. The dialogs take their opening texts
// from these when they are built. A driver set before run types and presses while the dialog is
// open, and the results are then read from the globals and PREF_USER. For margins the test calls
// apply itself once run returns 1; the preferences dialog stores on its own OK.
class PreferencesDialogs : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // 12.7 tells cutting off from rounding: the field must open as 12, where rounding would
        // show 13.
        CH_LMARGIN = 12.7f;
        CH_TMARGIN = 0.0f;
        CH_PANELHD = 70.0f;
        CH_TXCOLW = 3.5f;
        // Must differ from the ids 3 and 5 inserted below, or the fallback to the first scheme
        // would go untested.
        CH_LITHSCH = 7;
        CH_SNAPPNG = 2;
        CH_SCALET = 0;
        db->exec("INSERT INTO VXLTHSCH (lthsch_id, descr) VALUES (3, 'Shelf carbonates')");
        db->exec("INSERT INTO VXLTHSCH (lthsch_id, descr) VALUES (5, 'Deltaic clastics')");
    }
    std::map<std::string, std::string> stored() { return userPreferences(1); }
};

} // namespace

TEST_P(PreferencesDialogs, MarginsOpenInWholeMillimetresAndOkStoresThem)
{
    DMargins dialog(nullptr);
    EXPECT_EQ(dialog.control(IDC_LEFT_MARGIN)->text(), "12");
    EXPECT_EQ(dialog.control(IDC_TOP_MARGIN)->text(), "0");
    setDialogDriver([&](zFormDialog&) { dialog.pressOk(); });
    ASSERT_EQ(dialog.run(), 1);
    dialog.values.apply();
    // Shown as 12 and left so, the margin keeps its exact value.
    EXPECT_EQ(CH_LMARGIN, 12.7f);
    // Both margins are written even when neither was edited, each as text with six decimals.
    EXPECT_EQ(peek("SELECT pref_key, pref_value FROM PREF_USER ORDER BY pref_key", 2),
              (std::vector<std::string>{"CH_LMARGIN|12.700000", "CH_TMARGIN|0.000000"}));
    // Typed over, it takes the typed number.
    DMargins again(nullptr);
    setDialogDriver([&](zFormDialog&) {
        again.control(IDC_LEFT_MARGIN)->setText("13");
        again.pressOk();
    });
    ASSERT_EQ(again.run(), 1);
    again.values.apply();
    EXPECT_EQ(CH_LMARGIN, 13.0f);
    EXPECT_EQ(peek("SELECT pref_key, pref_value FROM PREF_USER ORDER BY pref_key", 2),
              (std::vector<std::string>{"CH_LMARGIN|13.000000", "CH_TMARGIN|0.000000"}));
}

TEST(PanelHeaderHeight, AcceptedFromFiftyToThreeHundredAndFifty)
{
    const DialogRefusal refused{"Panel header heights must be between\r\n50 and 350 mm. Please respecify.",
                                "Invalid Header Height"};
    // Both limits are accepted: 50 and 350 pass, while 49 and 351, one millimetre outside, are
    // refused. An empty optional means no refusal.
    for (auto [height, ok] : {std::pair{49, false}, std::pair{50, true}, std::pair{350, true}, std::pair{351, false},
                              std::pair{0, false}}) {
        PreferenceValues values;
        values.headerHeight = height;
        EXPECT_EQ(values.checkHeaderHeight(), ok ? std::nullopt : std::optional<DialogRefusal>(refused)) << height;
    }
}

TEST(LogFolder, EndsInTheSeparatorItUses)
{
    // The text's own separator is added unless it is already last: /data/logs gains a slash,
    // d:\logs a backslash. The empty text has neither and gets a backslash.
    for (auto [typed, kept] : {std::pair{"", "\\"}, std::pair{"d:\\logs", "d:\\logs\\"}, std::pair{"logs\\", "logs\\"},
                               std::pair{"/data/logs", "/data/logs/"}, std::pair{"/data/logs/", "/data/logs/"}})
        EXPECT_EQ(logFolderText(typed), kept) << typed;
}

TEST_P(PreferencesDialogs, OkWithoutChangesStoresOnlyTheFourAlwaysWritten)
{
    DPreferences dialog(nullptr);
    EXPECT_EQ(dialog.control(IDC_PANEL_HEADER_HEIGHT)->text(), "70");
    auto& schemes = *static_cast<zComboBox*>(dialog.control(IDC_LITHOLOGY_SCHEME));
    EXPECT_EQ(schemes.selection(), 0) << "scheme 7 is not in VXLTHSCH: the first is chosen";
    EXPECT_EQ(static_cast<zComboBox*>(dialog.control(IDC_SNAP_LEVEL))->textAt(2), "1.0");
    setDialogDriver([&](zFormDialog&) {
        if (std::string path = imagePath("preferences"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // The whole map is compared, so storing an untouched key such as CH_TXCOLW fails.
    const std::map<std::string, std::string> expected{
        {"CH_LITHSCH", "3"}, {"CH_MONOLTH", "0"}, {"CH_PANELHD", "70.000000"}, {"CH_SNAPPNG", "2"}};
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(CH_LITHSCH, 3);
    EXPECT_FLOAT_EQ(snapStep, 1.0f);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(PreferencesDialogs, HeaderHeightIsCheckedAndANewTaxonWidthIsAnnounced)
{
    DPreferences dialog(nullptr);
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_PANEL_HEADER_HEIGHT)->setText("351");
        dialog.control(IDC_TAXON_WIDTH)->setText("4.2");
        // Refused at 351, the dialog stays open with its fields, so the 4.2 typed above is still
        // there for the second OK.
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(stored().empty()) << "nothing taken before the check";
        dialog.control(IDC_PANEL_HEADER_HEIGHT)->setText("350");
        // Position 1 is the second scheme; its id 5 is stored, not the position.
        static_cast<zComboBox*>(dialog.control(IDC_LITHOLOGY_SCHEME))->selection(1);
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].title, "Invalid Header Height");
    EXPECT_EQ(boxes->shown()[1].text, "New taxon width will take effect when panels are (re)created");
    auto prefs = stored();
    EXPECT_EQ(prefs["CH_TXCOLW"], "4.200000");
    EXPECT_EQ(prefs["CH_PANELHD"], "350.000000");
    EXPECT_EQ(prefs["CH_LITHSCH"], "5");
    // Uses count because indexing the map would itself add the key.
    EXPECT_EQ(prefs.count("CH_TXSTCO"), 0u);
    EXPECT_FLOAT_EQ(CH_PANELHD, 350.0f);
}

TEST_P(PreferencesDialogs, BrowsingTakesTheChosenFilesFolder)
{
    // Must exist before the press: it installs itself as the file dialog service and answers with
    // this path until it goes out of scope.
    OneFile file("/data/wells/logs/n1.las");
    DPreferences dialog(nullptr);
    static_cast<zPushButton*>(dialog.control(IDC_BROWSE_LOG_FOLDER))->press();
    EXPECT_EQ(file.request.title, "Select Default wireline log file directory");
    EXPECT_EQ(dialog.control(IDC_LOG_FOLDER)->text(), "/data/wells/logs/");
}

VX_DB_SUITE(PreferencesDialogs);
