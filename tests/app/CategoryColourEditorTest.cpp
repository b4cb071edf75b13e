// The category and group colour editor: the type remembered for the run,
// what OK stores (never a black row for a category that had no colour), the
// save question on a change of type, and the picker on a double click.
#include "app/settings/DedColour.h"
#include "chart/CategoryColours.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/SettingsFixture.h"

namespace {

// Each test seeds the tables, builds a DedColour dialog and calls run(), which hands the dialog to
// the driver set just before it. The driver presses buttons and cells as a user would, while
// answers for the message boxes and the colour chooser are queued beforehand. Results are then
// read back from CATCOL, not from the dialog. The remembered type and the group list outlive a
// dialog, so both are put back after each test.
class CategoryColourEditor : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Zero stands for no type remembered yet, which makes the first dialog choose by
        // discipline; a value left by an earlier test would decide the choice instead.
        colourEditorType = 0;
        db->exec("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('SPOR', 'Spores', 'P')");
        db->exec("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('DINO', 'Dinoflagellates', 'P')");
        db->exec("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('BENT', 'Benthic forams', 'M')");
        db->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (12, 'Agglutinated')");
        db->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (3, 'Planktics')");
        // One category and one group have colours, while SPOR, BENT and group 3 have none, so the
        // tests meet both kinds of row. A group is keyed in abr by its id written as text.
        db->exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('DINO', 10, 20, 30)");
        db->exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('12', 5, 6, 7)");
    }
    void TearDown() override
    {
        // pop() gives up one group at a time and null once the list is empty, which ends the loop.
        // The groups are deleted here so that none carries its colour into the next test.
        while (auto* group = static_cast<Txgroup*>(groupList.pop()))
            delete group;
        colourEditorType = 0;
        SettingsTest::TearDown();
    }
    // Sorting by abr gives comparisons a fixed order, with fields joined as in "12|5|6|7".
    std::vector<std::string> catcol() { return peek("SELECT abr, red, green, blue FROM CATCOL ORDER BY abr", 4); }
    static zComboBox& types(DedColour& d) { return *static_cast<zComboBox*>(d.control(IDC_COLOUR_TYPE)); }
    static void press(DedColour& d, int id) { static_cast<zPushButton*>(d.control(id))->press(); }
};

} // namespace

TEST_P(CategoryColourEditor, FirstOpeningFollowsTheUsersDisciplineThenTheLastType)
{
    {
        // The inner scope destroys this dialog before the second is built, so only the remembered
        // type can link the two.
        DedColour dialog(nullptr);
        EXPECT_EQ(types(dialog).textAt(types(dialog).selection()), "Palynology");
        // BENT belongs to discipline M and is left out, hence two rows from three categories.
        ASSERT_EQ(dialog.values.rows.size(), 2u);
        EXPECT_EQ(dialog.table()->cellText(0, 0), "DINO");
        EXPECT_EQ(dialog.table()->cellText(1, 1), "Spores");
        EXPECT_EQ(dialog.table()->cellBackground(0, 2), zColor(10, 20, 30));
        EXPECT_EQ(dialog.table()->cellBackground(1, 2), zColor(255, 255, 255)) << "no colour: shown white";
        EXPECT_EQ(dialog.values.rows[1].colour, zColor(0, 0, 0)) << "and black in the list";
        setDialogDriver([&](zFormDialog&) {
            // Entry 4 is Group. The dialog is cancelled straight after, so the type is remembered
            // on selection and does not wait for OK.
            types(dialog).selection(4);
            dialog.pressCancel();
        });
        dialog.run();
    }
    DedColour again(nullptr);
    EXPECT_EQ(types(again).textAt(types(again).selection()), "Group");
    ASSERT_EQ(again.values.rows.size(), 2u);
    EXPECT_EQ(again.table()->cellText(0, 1), "Agglutinated") << "groups in name order";
    EXPECT_EQ(again.table()->cellText(0, 0), "12");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(CategoryColourEditor, OkRewritesStoredColoursButGivesNoCategoryABlackRow)
{
    const auto before = catcol();
    DedColour dialog(nullptr);
    setDialogDriver([&](zFormDialog&) { press(dialog, IDC_COLOUR_OK); });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(catcol(), before) << "SPOR had no colour and still has none";

    // A colour chosen for it is stored.
    DedColour second(nullptr);
    // Black is chosen on purpose: it equals the value an uncoloured row already holds, so the
    // stored SPOR row proves that the act of choosing counts, not the colour.
    colours->choose(zColor(0, 0, 0));
    setDialogDriver([&](zFormDialog&) {
        // Define works on the active row, here row 1, which is SPOR.
        second.table()->setActiveCell(1, 0);
        press(second, IDC_COLOUR_DEFINE);
        press(second, IDC_COLOUR_OK);
    });
    ASSERT_EQ(second.run(), 1);
    EXPECT_EQ(catcol(), (std::vector<std::string>{"12|5|6|7", "DINO|10|20|30", "SPOR|0|0|0"}));
}

TEST_P(CategoryColourEditor, GroupsLeftBlackAreNotStoredAndChosenColoursReachTheGroups)
{
    // Presetting the type opens the dialog on groups without touching the combo box.
    colourEditorType = 'G';
    DedColour dialog(nullptr);
    colours->choose(zColor(200, 0, 0));
    setDialogDriver([&](zFormDialog&) {
        // A double click on the name of a row opens the chooser with its colour.
        dialog.table()->doubleClickCell(0, 1);
        // An empty path means no picture is wanted, and the test goes on without one.
        if (std::string path = imagePath("category-colours"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        press(dialog, IDC_COLOUR_OK);
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(colours->started, (std::vector<zColor>{zColor(5, 6, 7)}));
    EXPECT_EQ(catcol(), (std::vector<std::string>{"12|200|0|0", "DINO|10|20|30"})) << "group 3 stays unstored";
    // The colour must reach the group in memory as well as its row in CATCOL.
    Txgroup* group = groupList.findOrAdd(12, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->red(), 200);
    EXPECT_EQ(getCategoryColour("DINO"), zColor(10, 20, 30));
}

TEST_P(CategoryColourEditor, ChangingTypeAfterAPickAsksToSave)
{
    struct Case {
        int answer;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {IDNO, {"12|5|6|7", "DINO|10|20|30"}},
        {IDYES, {"12|5|6|7", "DINO|1|2|3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Restores DINO so that a case does not depend on what the one before it stored.
        db->exec("UPDATE CATCOL SET red=10, green=20, blue=30 WHERE abr='DINO'");
        // The switch to entry 1 in the previous pass changed the remembered type, so it is set
        // back to P for DINO to be in row 0 again.
        colourEditorType = 'P';
        boxes->clear();
        DedColour dialog(nullptr);
        colours->choose(zColor(1, 2, 3));
        boxes->answer(c.answer);
        setDialogDriver([&](zFormDialog&) {
            dialog.table()->doubleClickCell(0, 0);
            // The switch raises the question while the driver is still running, so its answer had
            // to be queued before run().
            types(dialog).selection(1);
            EXPECT_EQ(dialog.table()->cellText(0, 0), "BENT") << "the new type's rows either way";
            dialog.pressCancel();
        });
        dialog.run();
        ASSERT_EQ(boxes->shown().size(), 1u) << "asked once: the switch cleared the change";
        EXPECT_EQ(boxes->shown()[0].text,
                  "Colour definitions have been changed do you wish to save the new definitions?");
        EXPECT_EQ(boxes->shown()[0].title, "Confirm Save");
        // With Yes, DINO is 1,2,3 although the dialog was then cancelled: the save happens at the
        // switch and Cancel does not undo it.
        EXPECT_EQ(catcol(), c.stored);
    }
}

VX_DB_SUITE(CategoryColourEditor);
