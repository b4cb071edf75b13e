// The chart scales dialog: the list kept ascending, its messages, the one
// transaction of a save (a failure keeps the stored rows and the dialog
// open), and Cancel leaving the program's list as it was.
#include "app/settings/DscalePref.h"
#include "chart/ChartScales.h"
#include "db/Database.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/SettingsFixture.h"

namespace {

// Each test starts with three stored scales and builds its own dialog. Since the dialog's
// constructor already fills chartScales from the table, rows a test needs in the list must be
// inserted before the dialog is made.
class ScalePreferences : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The rows go in out of order, so an ascending list in the dialog cannot come from the
        // order of insertion.
        for (int scale : {2500, 500, 1000})
            db->exec("INSERT INTO VXSCALES (scale) VALUES (" + std::to_string(scale) + ")");
    }
    // Reads through peek, apart from the program's own connection, so it shows what a save has
    // committed and not what is still pending in the program's transaction.
    std::vector<std::string> stored() { return peek("SELECT scale FROM VXSCALES ORDER BY scale", 1); }
    // The cast is unchecked: the id must be that of a push button on this form.
    static void press(DscalePref& d, int id) { static_cast<zPushButton*>(d.control(id))->press(); }
    static zListBox& list(DscalePref& d) { return *static_cast<zListBox*>(d.control(IDC_SCALE_LIST)); }
    static std::vector<std::string> lines(DscalePref& d)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list(d).count(); ++i)
            out.push_back(list(d).textAt(i));
        return out;
    }
};

} // namespace

TEST(ScaleList, AddKeepsItAscendingAndRemoveTakesTheSelectedLine)
{
    struct Case {
        std::vector<int> before;
        int add;
        std::vector<int> after;
        std::optional<std::string> message;
    };
    // For instance, 750 goes between 500 and 1000, and 99999 goes at the end. Adding 1000 where it
    // already stands changes nothing and gives no message, while 0 leaves the list alone and is
    // answered with a message.
    const Case cases[] = {
        {{500, 1000, 2500}, 750, {500, 750, 1000, 2500}, std::nullopt},
        {{500, 1000, 2500}, 99999, {500, 1000, 2500, 99999}, std::nullopt},
        {{500, 1000, 2500}, 1000, {500, 1000, 2500}, std::nullopt},
        {{500, 1000, 2500}, 0, {500, 1000, 2500}, "No scale entered"},
        {{}, 200, {200}, std::nullopt},
        // A list with a duplicate as loaded: the new value goes after the equal ones.
        {{500, 500, 2500}, 1000, {500, 500, 1000, 2500}, std::nullopt},
    };
    for (const Case& c : cases) {
        ScalePrefValues values;
        values.scales = c.before;
        values.newScale = c.add;
        EXPECT_EQ(values.addScale(), c.message) << c.add;
        EXPECT_EQ(values.scales, c.after) << c.add;
    }
    ScalePrefValues values;
    values.scales = {2500, 500, 1000};
    // The argument is a zero-based position, not a scale: position 2 of {2500, 500, 1000} is the
    // 1000. The rest keeps its order, so removing does not sort. With two lines left, position 2
    // is past the end and is refused just like -1.
    EXPECT_EQ(values.removeScale(2), std::nullopt);
    EXPECT_EQ(values.scales, (std::vector<int>{2500, 500}));
    EXPECT_EQ(values.removeScale(-1), "No scale selected");
    EXPECT_EQ(values.removeScale(2), "No scale selected");
}

TEST_P(ScalePreferences, OpeningListsTheStoredScalesAboveZeroDuplicatesIncluded)
{
    // Of the six rows now stored, 0 and -200 are left out and the second 1000 is kept, which gives
    // the four lines expected below.
    db->exec("INSERT INTO VXSCALES (scale) VALUES (0)");
    db->exec("INSERT INTO VXSCALES (scale) VALUES (-200)");
    db->exec("INSERT INTO VXSCALES (scale) VALUES (1000)");
    // Values that are in no row, so the last check can pass only if opening the dialog replaced
    // the list.
    chartScales = {1, 2};
    DscalePref dialog(nullptr);
    EXPECT_EQ(lines(dialog), (std::vector<std::string>{"500", "1000", "1000", "2500"}));
    EXPECT_EQ(chartScales, (std::vector<int>{500, 1000, 1000, 2500}));
}

TEST_P(ScalePreferences, FormAddsRemovesAndStoresOnOk)
{
    DscalePref dialog(nullptr);
    setDialogDriver([&](zFormDialog&) {
        // The empty field reads as no scale; this press accounts for the single message box
        // checked after the run.
        press(dialog, IDC_ADD_SCALE);   // nothing typed
        dialog.control(IDC_NEW_SCALE)->setText("750");
        press(dialog, IDC_ADD_SCALE);
        EXPECT_EQ(dialog.control(IDC_NEW_SCALE)->text(), "");
        // With 750 added the list is 500, 750, 1000, 2500, so position 3 is 2500, the line that
        // the remove button then takes out.
        list(dialog).selection(3);
        EXPECT_EQ(dialog.control(IDC_NEW_SCALE)->text(), "2500") << "a selected line fills the field";
        press(dialog, IDC_REMOVE_SCALE);
        if (std::string path = imagePath("scale-preferences"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        dialog.pressOk();
    });
    // run() gives 1 when the dialog ends by OK and 0 when it is cancelled.
    ASSERT_EQ(dialog.run(), 1);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "No scale entered");
    EXPECT_EQ(boxes->shown()[0].title, "Vantorix Error");
    EXPECT_EQ(stored(), (std::vector<std::string>{"500", "750", "1000"}));
    EXPECT_EQ(chartScales, (std::vector<int>{500, 750, 1000}));
}

TEST_P(ScalePreferences, CancelLeavesTheProgramsListAndTheTable)
{
    DscalePref dialog(nullptr);
    // Copied after the dialog is built, because building it loads chartScales; a copy taken
    // earlier could differ for that reason alone.
    const std::vector<int> opened = chartScales;
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_NEW_SCALE)->setText("750");
        press(dialog, IDC_ADD_SCALE);
        dialog.pressCancel();
    });
    EXPECT_EQ(dialog.run(), 0);
    EXPECT_EQ(chartScales, opened) << "a scale added before Cancel is offered nowhere";
    EXPECT_EQ(stored(), (std::vector<std::string>{"500", "1000", "2500"}));
}

TEST_P(ScalePreferences, AFailedSaveKeepsTheStoredRowsAndTheDialogOpen)
{
    // A table that refuses 750: the save's third statement fails after the DELETE.
    db->exec("DROP TABLE VXSCALES");
    // The save deletes the rows, then inserts the list in ascending order: 500 is accepted and 750
    // breaks the CHECK, so the failure comes with work already done that has to be undone.
    db->exec("CREATE TABLE VXSCALES (scale INTEGER CHECK (scale <> 750))");
    for (int scale : {500, 1000, 2500})
        db->exec("INSERT INTO VXSCALES (scale) VALUES (" + std::to_string(scale) + ")");
    DscalePref dialog(nullptr);
    const std::vector<int> opened = chartScales;
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_NEW_SCALE)->setText("750");
        press(dialog, IDC_ADD_SCALE);
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible()) << "refused: the dialog stays open";
        // Whatever commits next, the rows are those stored before.
        commitTransaction();
        // Had the refused save left its DELETE and the first INSERT pending, the commit just
        // before would have made them permanent and only 500 would be stored.
        EXPECT_EQ(stored(), (std::vector<std::string>{"500", "1000", "2500"}));
        // The program's own connection must see the same rows as the outside reader, which shows
        // that nothing is left half done on its side either.
        EXPECT_EQ(rows("SELECT scale FROM VXSCALES ORDER BY scale", 1), stored());
        EXPECT_EQ(chartScales, opened);
        // Without the refused value the save goes through.
        list(dialog).selection(1);
        // Position 1 of 500, 750, 1000, 2500 is the refused 750. Once it is gone, position 2 is
        // 2500, so the second save stores 500 and 1000. Removing 2500 as well makes the new rows
        // differ from those stored at the start.
        press(dialog, IDC_REMOVE_SCALE);
        list(dialog).selection(2);
        press(dialog, IDC_REMOVE_SCALE);
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    auto shown = boxes->texts();
    // Both boxes come from the refused save or its aftermath, as the second OK succeeds. The first
    // shows the statement that failed; the second is only counted.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "INSERT INTO VXSCALES(scale) VALUES (750)");
    EXPECT_EQ(stored(), (std::vector<std::string>{"500", "1000"}));
    EXPECT_EQ(chartScales, (std::vector<int>{500, 1000}));
}

TEST_P(ScalePreferences, AnEmptyTableGivesAnEmptyListAndOkStoresItEmpty)
{
    // Removes the three rows of SetUp. A save with nothing to insert must still succeed and close
    // the dialog with 1.
    db->exec("DELETE FROM VXSCALES");
    DscalePref dialog(nullptr);
    EXPECT_TRUE(lines(dialog).empty());
    EXPECT_TRUE(chartScales.empty());
    setDialogDriver([&](zFormDialog&) { dialog.pressOk(); });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_TRUE(stored().empty());
}

VX_DB_SUITE(ScalePreferences);
