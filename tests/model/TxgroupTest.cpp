/*
 * Checks that groups and ordered lists of them agree with the rows in TXGROUP, GROUPMBR, CATCOL,
 * GROUPSET and SETMBR. SetUp commits one fixed set of rows before each test. The tests then read
 * it through Txgroup and TxgroupList, change rows behind those objects, and check what stays
 * cached until a refresh. groupList is used by the set test as the source that sets borrow from,
 * so TearDown has to empty it and put its direction back.
 */
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

class TxgroupTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // The first test loads well 1 for 'M' and must get 101 and 103, stored here with 1 as
        // second argument, but not 104, stored with 3.
        addOccurrence(2, 1, 101);
        addOccurrence(3, 1, 103);
        addOccurrence(2, 3, 104);
        run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (12, 'Planktonics', 'PLK')");
        // The lower-case initial tells the orderings apart: by character code "benthics" would
        // follow "Planktonics", without regard to case it comes before it.
        run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (13, 'benthics', 'BEN')");
        run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (14, 'Alpha', NULL)");
        run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (12, 101)");
        run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (12, 103)");
        run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (13, 102)");
        // The colour row is keyed by the group id as text. Blue is beyond one byte on purpose: 300
        // & 0xFF leaves 44.
        run("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('12', 255, 128, 300)");
        run("INSERT INTO GROUPSET (grpset_id, name) VALUES (1, 'Foraminifera')");
        run("INSERT INTO SETMBR (grpset_id, grp_id) VALUES (1, 12)");
        run("INSERT INTO SETMBR (grpset_id, grp_id) VALUES (1, 13)");
        commit();
    }
    void TearDown() override
    {
        // pop hands out a void pointer, so the cast is needed for the delete to run the Txgroup
        // destructor. The loop ends at the first null.
        while (void* g = groupList.pop())
            delete static_cast<Txgroup*>(g);
        groupList.descending = 0;
        ModelTest::TearDown();
    }
    static std::vector<std::string> names(TxgroupList& list)
    {
        std::vector<std::string> out;
        for (Txgroup* g : list.groups())
            out.push_back(g->name());
        return out;
    }
    std::vector<std::string> storedMembers(int group)
    {
        return committedRows("SELECT spec_id FROM GROUPMBR WHERE grp_id=" + std::to_string(group) + " ORDER BY spec_id",
                             1);
    }
};

TEST_P(TxgroupTest, GroupsReadTheirNamesMembersAndColours)
{
    Txgroup planktonics(12, 1);
    EXPECT_EQ(planktonics.name(), "Planktonics");
    EXPECT_EQ(planktonics.memberCount(), 2);
    EXPECT_EQ(planktonics.red(), 255);
    EXPECT_EQ(planktonics.green(), 128);
    EXPECT_EQ(planktonics.blue(), 300 & 0xFF);
    EXPECT_EQ(planktonics.abbreviation(), "PLK");

    // An id without a row gets a placeholder name, no members and black, while id 0 further down
    // gives an empty name. A name without a row ends up with id 0.
    Txgroup unknown(77, 1);
    EXPECT_EQ(unknown.name(), "**UNKNOWN**");
    EXPECT_EQ(unknown.memberCount(), 0);
    EXPECT_EQ(unknown.red() + unknown.green() + unknown.blue(), 0);

    Txgroup byName("benthics", 1);
    EXPECT_EQ(byName.id(), 13);
    EXPECT_EQ(byName.contains(102, 0), 102);
    Txgroup noSuchName("Nothing", 1);
    EXPECT_EQ(noSuchName.id(), 0);
    Txgroup empty(0, 1);
    EXPECT_EQ(empty.name(), "");

    struct Case { int specId, through, want; };
    // A hit returns the species id itself and a miss returns 0, so species 0 can't be told from a
    // miss. 102 belongs to group 13 and must not be found here.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0, 1, 0}, {101, 0, 101}, {101, 1, 101}, {105, 1, 0}, {102, 0, 0}})
        EXPECT_EQ(planktonics.contains(c.specId, c.through), c.want) << c.specId << " " << c.through;

    // The taxa that occur in a well for a discipline.
    Txgroup unplotted("Unplotted", 0);
    unplotted.loadFromWell(1, 'M');
    std::vector<int> found;
    for (int i = 0; i < unplotted.memberCount(); ++i)
        found.push_back(unplotted.memberAt(i));
    // Sorted first, so the check doesn't depend on the order in which the taxa were loaded.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{101, 103}));

    // A colour set by the editor is not read again; changed names and abbreviations are.
    planktonics.setColour(1, 2, 3);
    EXPECT_EQ(planktonics.blue(), 3);
    EXPECT_FALSE(planktonics.refresh());
    run("UPDATE TXGROUP SET abr='PLA' WHERE grp_id=12");
    commit();
    // The committed 'PLA' stays unseen until refresh, because the abbreviation read earlier is
    // kept in memory.
    EXPECT_EQ(planktonics.abbreviation(), "PLK");
    EXPECT_TRUE(planktonics.refresh());
    EXPECT_EQ(planktonics.abbreviation(), "PLA");
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(TxgroupTest, MembersGrowInBlocks)
{
    Txgroup big(14, 0);
    for (int i = 1; i <= 1000; ++i)
        big.addMember(i, 0);
    // Capacity counts blocks of 1000 members, not members: 1000 fit in one block and the 1001st
    // opens a second.
    EXPECT_EQ(big.capacity(), 1);
    big.addMember(1001, 0);
    EXPECT_EQ(big.capacity(), 2);
    EXPECT_EQ(big.memberCount(), 1001);
    EXPECT_EQ(big.memberAt(0), 1);
    EXPECT_EQ(big.memberAt(999), 1000);
    // Removal closes the gap and keeps the order. 500 stood at index 499, and 501 moves down into
    // its place.
    big.removeMember(500, 0);
    EXPECT_EQ(big.memberAt(499), 501);
    big.clearMembers();
    EXPECT_EQ(big.capacity(), 0);
    EXPECT_EQ(big.contains(1, 0), 0);
}

TEST_P(TxgroupTest, WritingMembersCommitsOnlyRealChanges)
{
    Txgroup planktonics(12, 1);
    // With 1 as second argument addMember must write the row and commit it by itself, as the test
    // makes no commit before reading the table back.
    planktonics.addMember(104, 1);
    EXPECT_EQ(storedMembers(12), (std::vector<std::string>{"101", "103", "104"}));
    // Already a member: no second entry, no second row, no failure.
    planktonics.addMember(104, 1);
    planktonics.addMember(101, 1);
    EXPECT_EQ(planktonics.memberCount(), 3);
    EXPECT_EQ(storedMembers(12), (std::vector<std::string>{"101", "103", "104"}));
    // Stored by someone else meanwhile: not stored twice either.
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (12, 105)");
    commit();
    // The object's own list doesn't hold 105 yet, so a check against memory alone would let a
    // second row through.
    planktonics.addMember(105, 1);
    EXPECT_EQ(storedMembers(12), (std::vector<std::string>{"101", "103", "104", "105"}));

    planktonics.removeMember(103, 1);
    EXPECT_EQ(storedMembers(12), (std::vector<std::string>{"101", "104", "105"}));
    planktonics.removeMember(999, 1);   // no member: nothing written
    EXPECT_EQ(storedMembers(12), (std::vector<std::string>{"101", "104", "105"}));
    EXPECT_TRUE(shownTexts().empty());

    // A statement that fails is said and commits nothing; memory agrees with
    // the database: no new member, and a member whose row stays is kept.
    db_->exec("DROP TABLE GROUPMBR");
    EXPECT_FALSE(planktonics.addMember(102, 1));
    EXPECT_EQ(planktonics.contains(102, 0), 0);
    EXPECT_EQ(shownTexts().size(), 1u);
    EXPECT_FALSE(planktonics.removeMember(104, 1));
    EXPECT_EQ(planktonics.contains(104, 0), 104);
    // The texts add up over the test: one for the failed insert, one for the failed delete.
    EXPECT_EQ(shownTexts().size(), 2u);
}

TEST_P(TxgroupTest, ListsKeepNameOrderWithoutRegardToCase)
{
    TxgroupList list;
    list.findOrAdd(12, 1);
    list.findOrAdd(13, 1);
    list.findOrAdd(14, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "benthics", "Planktonics"}));
    // With 0 as second argument the list is only searched, so 99 gives null. With 1 a missing
    // group is added.
    EXPECT_EQ(list.findOrAdd(13, 0)->name(), "benthics");
    EXPECT_EQ(list.findOrAdd(99, 0), nullptr);

    // A name differing only in case is another group, put right after it.
    EXPECT_EQ(list.findOrAddByName("alpha", 0), nullptr);
    Txgroup* second = list.findOrAddByName("alpha", 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "alpha", "benthics", "Planktonics"}));
    // removeCurrent takes the group last returned by next off the list without freeing it, so the
    // test deletes it. The later order checks expect only the three stored groups.
    list.rewind();
    while (void* g = list.next())
        if (g == second) {
            list.removeCurrent();
            delete second;
        }

    list.sort(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Planktonics", "benthics", "Alpha"}));
    // Sorting in the direction the list has already leaves it as it is.
    run("UPDATE TXGROUP SET name='Zeta' WHERE grp_id=14");
    commit();
    // Refreshing a group changes its name but not its place, so "Zeta" stays last although
    // descending order would put it first.
    list.findOrAdd(14, 0)->refresh();
    list.sort(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Planktonics", "benthics", "Zeta"}));
    list.refreshNames();   // abbreviations read for the first time count as changes: a full sort
    EXPECT_EQ(names(list), (std::vector<std::string>{"Zeta", "Planktonics", "benthics"}));
    run("UPDATE TXGROUP SET name='Beta' WHERE grp_id=13");
    commit();
    list.refreshNames();
    EXPECT_EQ(names(list), (std::vector<std::string>{"Zeta", "Planktonics", "Beta"}));
    EXPECT_EQ(list.groupOfSpecies(102, 0)->name(), "Beta");
    EXPECT_TRUE(list.containsSpecies(101, 1));
    EXPECT_FALSE(list.containsSpecies(104, 1));

    // Group 14 had no members until now, so 104 is found only if refreshAll reads the members
    // again, not just the names.
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (14, 104)");
    commit();
    list.refreshAll();
    EXPECT_TRUE(list.containsSpecies(104, 0));
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(TxgroupTest, GroupSetsBorrowFromTheProgramsGroups)
{
    // Sorting the still empty list sets the direction for groups added later. The set keeps its
    // own ascending order, while groupList stays descending.
    groupList.sort(1);
    groupList.findOrAdd(14, 1);
    TxgroupList set(1, 0);
    EXPECT_EQ(set.setName, "Foraminifera");
    EXPECT_EQ(set.borrowsGroups, 1);
    // Groups 12 and 13 aren't in groupList yet. Loading the set puts them there as well, and a
    // second load adds nothing.
    set.loadSet(groupList);
    EXPECT_EQ(names(set), (std::vector<std::string>{"benthics", "Planktonics"}));
    EXPECT_EQ(names(groupList), (std::vector<std::string>{"Planktonics", "benthics", "Alpha"}));
    set.loadSet(groupList);
    EXPECT_EQ(set.count(), 2);
    // Compares pointers: the set holds the very object in groupList, not a copy.
    EXPECT_EQ(set.groupOfSpecies(103, 0), groupList.findOrAdd(12, 0));

    TxgroupList colours(1, 0);
    colours.fillFromSet(groupList);
    EXPECT_EQ(colours.count(), 2);
    EXPECT_EQ(groupList.count(), 3);

    // A set that owns its groups.
    TxgroupList owned("Foraminifera", 1, 1);
    EXPECT_EQ(owned.borrowsGroups, 0);
    EXPECT_EQ(owned.groupSetId, 1);
    // No loadSet call is needed here, as the constructor has already read the groups.
    EXPECT_EQ(names(owned), (std::vector<std::string>{"benthics", "Planktonics"}));
    EXPECT_TRUE(owned.containsSpecies(102, 0));

    // A set name that GROUPSET does not hold.
    TxgroupList none("No such set", 1, 1);
    // The same last arguments as for the owning set, but an unknown name leaves id 0 and a
    // borrowing list. Loading it then adds nothing and shows no message.
    EXPECT_EQ(none.groupSetId, 0);
    EXPECT_EQ(none.borrowsGroups, 1);
    none.loadSet(groupList);
    none.fillFromSet(groupList);
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(TxgroupTest);
