/*
 * Checks how discipline codes map to four slots and how the DISCS table fills them. Constructing a
 * temporary Discs does the loading, and the static Discs::slot reads the result after the
 * temporary is gone, so the slots are shared state. Rows inserted later are looked for only after
 * another Discs has been constructed.
 */
#include "model/Discs.h"

#include "db/Database.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Discs, SlotOfEachCode)
{
    struct Case { char code; int slot; };
    for (const Case& c : std::vector<Case>{{'M', 0}, {'N', 1}, {'P', 2}, {'A', 3}, {'X', 3}, {'m', 3}, {0, 3}})
        EXPECT_EQ(disciplineIndex(c.code), c.slot) << c.code;
}

class DiscsTable : public SchemaTest {
protected:
    void add(const char* code, const char* name, const char* abr, const char* adj)
    {
        db_->exec(std::string("INSERT INTO DISCS (disc_id, disc_name, disc_abr, disc_adj) VALUES ('") + code + "', '" +
                 name + "', '" + abr + "', '" + adj + "')");
    }
};

TEST_P(DiscsTable, FillsTheFourSlots)
{
    add("M", "Micropalaeontology", "Micro", "Micropalaeontological");
    add("P", "Palynology", "Paly", "Palynological");
    Discs{};
    EXPECT_EQ(Discs::slot(0).name, "Micropalaeontology");
    EXPECT_EQ(Discs::slot(0).abbreviation, "Micro");
    EXPECT_EQ(Discs::slot(2).adjective, "Palynological");
    EXPECT_EQ(Discs::slot(2).code, 'P');
    EXPECT_EQ(Discs::slot(1).code, 0);   // unfilled
    EXPECT_EQ(Discs::slot(1).name, "");
    // Indexes 4 and -1 lie just outside the four slots, and both are expected to give an empty
    // record.
    EXPECT_EQ(Discs::slot(4).code, 0);
    EXPECT_EQ(Discs::slot(-1).name, "");

    add("N", "Nannopalaeontology", "Nanno", "Nannopalaeontological");
    add("A", "Macropalaeontology", "Macro", "Macropalaeontological");
    Discs{};
    const char codes[] = {'M', 'N', 'P', 'A'};
    for (int i = 0; i < disciplineCount; ++i)
        EXPECT_EQ(Discs::slot(i).code, codes[i]) << i;
    EXPECT_EQ(Discs::slot(3).name, "Macropalaeontology");

    // A code without a slot of its own takes the A slot.
    add("X", "Ichnology", "Ichno", "Ichnological");
    // The A row is still in the table, so A and X compete for slot 3, and X's row is expected to
    // stay.
    Discs{};
    EXPECT_EQ(Discs::slot(3).code, 'X');
    EXPECT_EQ(Discs::slot(3).adjective, "Ichnological");
    EXPECT_EQ(Discs::slot(0).code, 'M');
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(DiscsTable, AFailedReadIsSaidOnceAndTheProgramGoesOn)
{
    tablePrefix = "NOSUCHDB.";
    Discs{};
    // The prefix is shared state, so it goes back before the ASSERT below can leave the test
    // early.
    tablePrefix = "";
    const std::vector<std::string> shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    // A match at position 0 fixes only the start of the message; the rest is left open.
    EXPECT_EQ(shown[0].rfind("SELECT disc_id, disc_name, disc_abr, disc_adj FROM NOSUCHDB.DISCS\n", 0), 0u)
        << shown[0];
    EXPECT_FALSE(fatalDbError);
}

VX_DB_SUITE(DiscsTable);
