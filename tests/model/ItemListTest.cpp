/*
 * Exercises a list of id and name pairs: its order, its lookups and removal, its exchange with
 * combo and list boxes, and its loading from a database table. The box tests run against in-memory
 * fakes that record rows and a selection, so no window is needed. The table tests insert their
 * rows in SetUp and read shown errors back through messages_. A list can be sorted or can keep
 * arrival order, chosen when it is built, and the expectations depend on that choice.
 */
#include "model/ItemList.h"

#include "db/Database.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zListBox.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Rows and a selection, as the window kit's boxes hold them.
struct FakeRows {
    std::vector<std::string> rows;
    // -1 stands for no selection, and the row numbers start at 0.
    int selected = -1;
};

// The list code sees the box interface, while a test reads rows and selected directly through
// FakeRows.
class FakeCombo : public zComboBoxBase, public FakeRows {
public:
    void reset() override { rows.clear(); selected = -1; }
    // Returns the new row's index, which is the count before the row was added.
    int add(const std::string& text) override { rows.push_back(text); return static_cast<int>(rows.size()) - 1; }
    int count() const override { return static_cast<int>(rows.size()); }
    // A row past the end clears the selection instead of being stored. In an empty box even row 0
    // becomes -1, and -1 passes through unchanged.
    void selection(int row) override { selected = row < count() ? row : -1; }
    int selection() const override { return selected; }
};

// Behaves as FakeCombo does, except that emptying it is called clear and not reset.
class FakeListBox : public zListBoxBase, public FakeRows {
public:
    void clear() override { rows.clear(); selected = -1; }
    int add(const std::string& text) override { rows.push_back(text); return static_cast<int>(rows.size()) - 1; }
    int count() const override { return static_cast<int>(rows.size()); }
    void selection(int row) override { selected = row < count() ? row : -1; }
    int selection() const override { return selected; }
};

// Walks the list by index through getAt, so the result shows the order the list really keeps.
std::vector<std::string> names(ItemList& list)
{
    std::vector<std::string> out;
    int id;
    std::string name;
    for (int i = 0; i < list.count(); ++i) {
        list.getAt(i, id, name);
        out.push_back(name);
    }
    return out;
}

} // namespace

TEST(ItemList, SortedListsKeepByteOrderUnsortedKeepArrival)
{
    ItemList sorted(true), plain(false);
    // Both lists get the same four items in the same order, so any difference in the result comes
    // from the sorted flag alone.
    for (ItemList* l : {&sorted, &plain}) {
        l->add(1, "b");
        l->add(2, "A");
        l->add(3, "a");
        l->add(4, "A");
    }
    // Byte order puts upper case first: 'A' is 65 and 'a' is 97.
    EXPECT_EQ(names(sorted), (std::vector<std::string>{"A", "A", "a", "b"}));
    EXPECT_EQ(sorted.idAt(0), 2);   // equal names go after the ones already there
    EXPECT_EQ(sorted.idAt(1), 4);
    EXPECT_EQ(names(plain), (std::vector<std::string>{"b", "A", "a", "A"}));

    // An explicit place wins over the order.
    Item* before = sorted.findById(3);
    // The item with id 3 is the lower case "a" at index 2, so the new one takes index 2 although
    // "zzz" would sort last.
    sorted.insert(new Item(9, "zzz"), before);
    EXPECT_EQ(names(sorted), (std::vector<std::string>{"A", "A", "zzz", "a", "b"}));
    EXPECT_EQ(sorted.count(), 5);
}

TEST(ItemList, LookupsAndRemoval)
{
    ItemList list(false);
    list.add(10, "Micropalaeontology");
    list.add(20, "Palynology");
    // An id may occur twice; adding does not replace the earlier item.
    list.add(10, "Duplicate id");
    list.add(30, std::string(250, 'x'));

    EXPECT_EQ(list.findById(20)->getName(), "Palynology");
    EXPECT_EQ(list.findById(99), nullptr);
    EXPECT_EQ(list.findByName("Palynology"), 20);
    // Names match by exact case, and an absent name gives 0. An index out of range gives -1 as its
    // id, so the two results for "nothing" differ.
    EXPECT_EQ(list.findByName("palynology"), 0);
    EXPECT_EQ(list.indexOf(20), 1);
    EXPECT_EQ(list.indexOf(99), -1);
    // The 250-byte name is cut to the limit when it is added, not refused.
    EXPECT_EQ(list.findById(30)->name.size(), Item::maxName);

    struct At { int index, id; const char* name; };
    // The list holds four items, so -1, 4 and 100 all fall outside it.
    for (const At& a : std::vector<At>{{-1, -1, ""}, {0, 10, "Micropalaeontology"}, {2, 10, "Duplicate id"},
                                       {4, -1, ""}, {100, -1, ""}}) {
        // The starting values differ from what a miss must write, so an output that getAt left
        // untouched would show up here.
        int id = 0;
        std::string name = "old";
        list.getAt(a.index, id, name);
        EXPECT_EQ(id, a.id) << a.index;
        EXPECT_EQ(name, a.name) << a.index;
        EXPECT_EQ(list.idAt(a.index), a.id) << a.index;
    }

    // Removing an id takes out both items that carry it, so four items become two. A second call
    // finds none and returns false.
    EXPECT_TRUE(list.remove(10));
    EXPECT_EQ(list.count(), 2);
    // The count of the underlying list must fall too, or the two would disagree about how many
    // items remain.
    EXPECT_EQ(list.GList::count(), 2);
    EXPECT_EQ(list.idAt(0), 20);
    EXPECT_FALSE(list.remove(10));
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.idAt(0), -1);

    Item item(1, "a");
    item.setName(std::string(198, 'x') + "\xc3\xa9");   // 200 bytes; the last character is not split
    EXPECT_EQ(item.getName(), std::string(198, 'x'));
}

TEST(ItemList, FillsAndReadsBoxes)
{
    ItemList list(true);
    list.add(3, "Palynology");
    list.add(1, "Micropalaeontology");
    list.add(2, "Nannopalaeontology");

    struct Case { int id; int row; };
    // Sorted by name the ids run 1, 2, 3, so id 2 is row 1 and id 3 is row 2. The absent id 99
    // selects row 0.
    for (const Case& c : std::vector<Case>{{2, 1}, {3, 2}, {99, 0}}) {
        FakeCombo combo;
        // Filling must empty the box first; otherwise this row would stay and shift the others.
        combo.add("left over");
        list.fillComboBox(combo, c.id);
        EXPECT_EQ(combo.rows, (std::vector<std::string>{"Micropalaeontology", "Nannopalaeontology", "Palynology"}));
        EXPECT_EQ(combo.selected, c.row) << c.id;
        FakeListBox box;
        list.fillListBox(box, c.id);
        EXPECT_EQ(box.rows, combo.rows);
        EXPECT_EQ(box.selected, c.row) << c.id;
    }

    FakeCombo combo;
    list.fillComboBox(combo, 1);
    list.selectInComboBox(combo, 3);
    int id = 0;
    std::string name;
    EXPECT_TRUE(list.getComboSelection(combo, id, &name));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, "Palynology");
    list.selectInComboBox(combo, 99);   // absent: the selection stays
    EXPECT_EQ(combo.selected, 2);
    // The name output is optional, and a null pointer simply leaves it out.
    EXPECT_TRUE(list.getComboSelection(combo, id, nullptr));
    EXPECT_EQ(id, 3);

    // With nothing selected the call returns false and still resets both outputs, so the earlier
    // id 3 and its name do not linger.
    combo.selection(-1);
    EXPECT_FALSE(list.getComboSelection(combo, id, &name));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(name, "");

    FakeListBox box;
    list.fillListBox(box, 2);
    EXPECT_TRUE(list.getListBoxSelection(box, id, &name));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(name, "Nannopalaeontology");

    // An empty list leaves the box without rows or selection, and reading it back reports failure
    // with id -1.
    ItemList empty(false);
    FakeCombo none;
    empty.fillComboBox(none, 1);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.selected, -1);
    EXPECT_FALSE(empty.getComboSelection(none, id, &name));
    EXPECT_EQ(id, -1);
    FakeListBox noRows;
    empty.fillListBox(noRows, 1);
    EXPECT_FALSE(empty.getListBoxSelection(noRows, id, nullptr));
}

class ItemListTable : public SchemaTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts below need the db_ it leaves
        // ready.
        SchemaTest::SetUp();
        db_->exec("INSERT INTO DISCS (disc_id, disc_name, disc_abr, disc_adj) VALUES "
                 "('P', 'Palynology', 'Paly', 'Palynological')");
        // The lower case first letter is what tells byte order from a database order that ignores
        // case.
        db_->exec("INSERT INTO DISCS (disc_id, disc_name, disc_abr, disc_adj) VALUES "
                 "('M', 'micropalaeontology', 'Micro', 'Micropalaeontological')");
        db_->exec("INSERT INTO DISCS (disc_id, disc_name, disc_abr, disc_adj) VALUES "
                 "('N', 'Nannopalaeontology', 'Nanno', 'Nannopalaeontological')");
        db_->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (5, 'Planktonics')");
        db_->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (6, 'Benthics')");
        db_->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (7, '" + std::string(30, 'Z') + "')");
    }
};

TEST_P(ItemListTable, LoadsIdsAndNames)
{
    ItemList sorted(true);
    // Loading replaces what the list held, so this item must be gone afterwards.
    sorted.add(99, "left over");
    sorted.loadFromTable("discs", "disc_id", "disc_name");
    // The id column holds letters here: they read as 0. A sorted list puts
    // upper case first, whatever order the database chose.
    EXPECT_EQ(names(sorted), (std::vector<std::string>{"Nannopalaeontology", "Palynology", "micropalaeontology"}));
    EXPECT_EQ(sorted.count(), 3);

    ItemList groups(false);
    // The last argument limits the rows, and group 7 is left out. The unsorted list keeps the
    // query's order by name, so id 6 comes before id 5.
    groups.loadFromTable("txgroup", "grp_id", "name", "grp_id < 7");
    EXPECT_EQ(names(groups), (std::vector<std::string>{"Benthics", "Planktonics"}));
    EXPECT_EQ(groups.idAt(0), 6);
    EXPECT_EQ(groups.idAt(1), 5);
    // An empty condition means no limit, so all three groups load.
    groups.loadFromTable("txgroup", "grp_id", "name", "");
    EXPECT_EQ(groups.count(), 3);
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(ItemListTable, AFailedLoadIsReportedAndLeavesTheListEmpty)
{
    ItemList list(false);
    list.add(1, "old");
    // The prefix goes in front of the table name and makes the SELECT fail. The old item must go
    // even so, since a list left half valid would look loaded.
    tablePrefix = "NOSUCHDB.";
    list.loadFromTable("DISCS", "disc_id", "disc_name");
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.idAt(0), -1);
    std::vector<std::string> shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("SELECT disc_id,disc_name FROM NOSUCHDB.DISCS ORDER BY disc_name\n", 0), 0u);
    // Something must follow the line break, so the box says why the statement failed and not just
    // which one it was.
    EXPECT_GT(shown[0].size(), shown[0].find('\n') + 1);
    // A failed load is reported but does not mark the database error as fatal.
    EXPECT_FALSE(fatalDbError);
}

VX_DB_SUITE(ItemListTable);
