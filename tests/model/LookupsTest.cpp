/*
 * Checks the lookups that turn ids into names or codes, and the cached lists of categories, group
 * sets and groups. SetUp inserts a small set of rows, some of them with missing partners, before
 * each test. The list functions take a flag: true reads the table again, false uses what is cached
 * unless the last read failed. Tests cause a failure by setting tablePrefix to a database that
 * does not exist, then read the shown boxes from messages_. Discipline names outlive a single
 * test, so the order of the tests matters.
 */
#include "model/Lookups.h"

#include "db/Database.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LookupsTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // Some rows are incomplete on purpose. Well 14 has no row in WELLS, species 11 points to a
        // genus that is not there, and category NONE has a null name. The category names also
        // differ in case, and one ends in blanks.
        for (const char* sql : {
                 "INSERT INTO WELLS (well_code, well_name) VALUES ('NS-1', 'North Sea 1')",
                 "INSERT INTO WELLS (well_code, well_name) VALUES ('GOM-7', 'Gulf 7')",
                 "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (12, 'NS-1')",
                 "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (13, 'GOM-7')",
                 "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (14, 'ORPHAN')",
                 "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8)",
                 "INSERT INTO GROUPSET (grpset_id, name) VALUES (3, 'Planktonics')",
                 "INSERT INTO GROUPSET (grpset_id, name) VALUES (4, 'Benthics')",
                 "INSERT INTO TXGROUP (grp_id, name) VALUES (8, 'Keeled forms')",
                 "INSERT INTO TXGROUP (grp_id, name) VALUES (9, 'Agglutinated')",
                 "INSERT INTO IGD_SCH (sch_id, name, igd_type) VALUES (4, 'Basin biozones', 4)",
                 "INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('PF', 'PLANKTONIC FORAMINIFERA', 'M')",
                 "INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('BF', 'benthic foraminifera  ', 'M')",
                 "INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('DINO', 'DINOFLAGELLATE CYSTS', 'P')",
                 "INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('NONE', NULL, 'P')",
                 "INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (1, 'PF', 'Globigerina')",
                 "INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (10, 1, 'bulloides')",
                 "INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (11, 2, 'lost')",
                 "INSERT INTO DISCS (disc_id, disc_name) VALUES ('M', 'Micropalaeontology')",
                 "INSERT INTO DISCS (disc_id, disc_name) VALUES ('P', 'Palynology')",
             })
            db_->exec(sql);
    }
};

// Kept first: the discipline names are read once per run, and this test
// must start without them.
TEST_P(LookupsTest, AFailedFirstReadOfTheDisciplinesIsSaidAndTheNamesAreReadAgainLater)
{
    // Makes the first read fail. The caller gets the same text as for an unknown id, so only the
    // box shows that something went wrong.
    tablePrefix = "NOSUCHDB.";
    EXPECT_EQ(getDisciplineName('M'), "Unrecognised ID");
    const std::vector<std::string> shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("SELECT disc_name, disc_id FROM NOSUCHDB.DISCS\n", 0), 0u) << shown[0];
    EXPECT_FALSE(fatalDbError);
    tablePrefix = "";
    // The failed read must not count as the one read per run, or the names would stay unknown
    // until the program ends.
    EXPECT_EQ(getDisciplineName('M'), "Micropalaeontology");
}

TEST_P(LookupsTest, SingleValues)
{
    EXPECT_EQ(getWellName(12), "North Sea 1");
    // The name needs rows in both tables and the code needs only WELL_IDENT. Well 14 therefore has
    // no name but does have the code "ORPHAN".
    EXPECT_EQ(getWellName(14), "");
    EXPECT_EQ(getWellName(99), "");
    EXPECT_EQ(getWellCode(13), "GOM-7");
    EXPECT_EQ(getWellCode(14), "ORPHAN");
    EXPECT_EQ(getWellCode(99), "");
    EXPECT_EQ(getUserAbbreviation(1), "ADM");
    EXPECT_EQ(getUserAbbreviation(99), "");
    EXPECT_EQ(getGroupSetName(3), "Planktonics");
    EXPECT_EQ(getGroupSetName(99), "");
    EXPECT_EQ(getGroupSetId("Benthics"), 4);
    EXPECT_EQ(getGroupSetId("Nothing"), 0);
    EXPECT_EQ(getGroupSetId(""), 0);

    // Starts with a value so that a miss can be seen to clear it. Here the return value tells a
    // missing scheme from a found one.
    std::string name = "old";
    EXPECT_TRUE(getIgdSchemeName(4, name));
    EXPECT_EQ(name, "Basin biozones");
    EXPECT_FALSE(getIgdSchemeName(99, name));
    EXPECT_EQ(name, "");

    EXPECT_EQ(getSpeciesCategory(10), "PF");
    // A missing category is a single blank, not an empty string, so a test with empty() would not
    // catch it.
    EXPECT_EQ(getSpeciesCategory(11), " ");   // its genus is missing
    EXPECT_EQ(getSpeciesCategory(99), " ");

    EXPECT_EQ(getDisciplineName('P'), "Palynology");
    EXPECT_EQ(getDisciplineName('M'), "Micropalaeontology");
    EXPECT_EQ(getDisciplineName('X'), "Unrecognised ID");
    EXPECT_EQ(getDisciplineName(0), "Unrecognised ID");
    // A row that is not there is an ordinary result and shows no box; only a failed statement
    // does.
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(LookupsTest, CategoryLinesAndNames)
{
    // Each line is the mnemonic, a blank and the name with capitals at the start of words.
    // Trailing blanks are dropped, and the null name leaves "NONE" alone without a blank after it.
    EXPECT_EQ(getCategoryList(true), (std::vector<std::string>{"BF Benthic Foraminifera", "DINO Dinoflagellate Cysts",
                                                               "NONE", "PF Planktonic Foraminifera"}));
    struct Case { const char* mnemonic; const char* name; };
    // The mnemonic must match in full and in case, so neither "pf" nor the shorter "P" finds "PF".
    // NONE exists but has no name, and gives the same empty result as an unknown one.
    for (const Case& c : std::vector<Case>{{"PF", "Planktonic Foraminifera"},
                                           {"DINO", "Dinoflagellate Cysts"},
                                           {"pf", ""},
                                           {"P", ""},
                                           {"NONE", ""},
                                           {"XX", ""},
                                           {"", ""}})
        EXPECT_EQ(getCategoryName(c.mnemonic), c.name) << c.mnemonic;

    // The cache holds until a reload is asked for.
    db_->exec("INSERT INTO CATEGORY (cat_mnem, cat_name) VALUES ('AA', 'ACRITARCHS')");
    // The new row is in the table but not in the cache, so the list still has four lines and the
    // name lookup, which uses the same cache, finds nothing.
    EXPECT_EQ(getCategoryList(false).size(), 4u);
    EXPECT_EQ(getCategoryName("AA"), "");
    EXPECT_EQ(getCategoryList(true).front(), "AA Acritarchs");
    // Reloading the list also refreshes the name lookup.
    EXPECT_EQ(getCategoryName("AA"), "Acritarchs");
    EXPECT_TRUE(messages_->texts().empty());
}

// Every category is offered however many there are; group sets keep their cap.
TEST_P(LookupsTest, NameListsAreCutAtTheirCapacity)
{
    std::string values;
    // Builds one INSERT with 110 rows, C100 to C209, each with a name of 58 letters.
    for (int i = 0; i < 110; ++i) {
        std::string n = std::to_string(100 + i);
        values += std::string(values.empty() ? "" : ",") + "('C" + n + "', '" + std::string(58, 'x') + "')";
    }
    db_->exec("INSERT INTO CATEGORY (cat_mnem, cat_name) VALUES " + values);
    const std::vector<std::string>& lines = getCategoryList(true);
    // The 110 new categories and the four from SetUp, with no cap on the number.
    ASSERT_EQ(lines.size(), 114u);
    EXPECT_EQ(lines.front(), "BF Benthic Foraminifera");
    EXPECT_EQ(lines[4], "C103 X" + std::string(53, 'x'));   // 59 characters
    EXPECT_EQ(lines[110], "C209 X" + std::string(53, 'x'));
    // The name alone comes back cut to the same 54 characters.
    EXPECT_EQ(getCategoryName("C209"), "X" + std::string(53, 'x'));

    values.clear();
    for (int i = 0; i < 260; ++i)
        values += std::string(values.empty() ? "" : ",") + "(" + std::to_string(100 + i) + ", 'Set " +
                  std::to_string(100 + i) + "')";
    db_->exec("INSERT INTO GROUPSET (grpset_id, name) VALUES " + values);
    const std::vector<std::string>& sets = getGroupSetNames(true);
    // 260 new sets and the two from SetUp make 262, of which the first 249 by name are kept.
    ASSERT_EQ(sets.size(), 249u);
    EXPECT_EQ(sets.front(), "Benthics");
    // After the two earlier names there is room for 247 sets, and counting from 100 the last of
    // them is 346.
    EXPECT_EQ(sets.back(), "Set 346");   // after Benthics and Planktonics

    EXPECT_EQ(getTxGroupNames(true), (std::vector<std::string>{"Agglutinated", "Keeled forms"}));
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(LookupsTest, FailuresAreReported)
{
    tablePrefix = "NOSUCHDB.";
    struct Case {
        const char* what;
        // Returns true when the lookup gave its own form of "nothing", which may be an empty
        // string, 0, a blank or an empty list.
        std::function<bool()> emptyResult;
        std::string statement;   // the box's first line; "" for the driver's text alone
    };
    // The expected first line is the full statement, some with "Error in: " before it and some
    // without, so changing the SQL of a lookup means changing its entry here. The list lookups
    // pass true, since a cached list would be returned without any statement being run.
    const std::vector<Case> cases = {
        {"well name", [] { return getWellName(12).empty(); },
         "Error in: SELECT well_name FROM NOSUCHDB.WELLS w, NOSUCHDB.WELL_IDENT v WHERE w.well_code = v.well_code AND "
         "v.well_id=12"},
        {"well code", [] { return getWellCode(12).empty(); },
         "Error in: SELECT well_code FROM NOSUCHDB.WELL_IDENT WHERE well_id =12"},
        {"abbreviation", [] { return getUserAbbreviation(1).empty(); },
         "Error in: SELECT abr FROM NOSUCHDB.USERDEF WHERE user_id=1"},
        {"group set name", [] { return getGroupSetName(3).empty(); },
         "Error in: SELECT name FROM NOSUCHDB.GROUPSET WHERE grpset_id=3"},
        {"group set id", [] { return getGroupSetId("Benthics") == 0; },
         "Error in: SELECT grpset_id FROM NOSUCHDB.GROUPSET WHERE name='Benthics'"},
        {"group set names", [] { return getGroupSetNames(true).empty(); },
         "Error in: SELECT name FROM NOSUCHDB.GROUPSET ORDER BY name, grpset_id"},
        // Data a chart or a dialog needs: the failure refuses that, not the program.
        {"scheme", [] { std::string n; return !getIgdSchemeName(4, n) && n.empty(); },
         "SELECT name FROM NOSUCHDB.IGD_SCH WHERE sch_id=4"},
        {"species", [] { return getSpeciesCategory(10) == " "; },
         "SELECT g.cat_mnem FROM NOSUCHDB.SPECIES S, NOSUCHDB.GENUS G WHERE s.spec_id=10 AND g.gen_id=s.gen_id"},
        {"categories", [] { return getCategoryList(true).empty(); },
         "Error in: SELECT cat_mnem, cat_name FROM NOSUCHDB.CATEGORY ORDER BY cat_mnem"},
        {"groups", [] { return getTxGroupNames(true).empty(); },
         "Error in: SELECT name FROM NOSUCHDB.TXGROUP ORDER BY name, grp_id"},
    };
    // Each failure is said once, in one box, with the driver's own text.
    for (const Case& c : cases) {
        // Clearing first lets the count below refer to this case alone.
        messages_->clear();
        EXPECT_TRUE(c.emptyResult()) << c.what;
        std::vector<std::string> shown = messages_->texts();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        std::string driverText = shown[0];
        if (!c.statement.empty()) {
            EXPECT_EQ(shown[0].rfind(c.statement + "\n", 0), 0u) << c.what << ": " << shown[0];
            // Skips the statement and its line break to leave the driver's text. The position is
            // held to the text's size, because substr throws when it starts past the end.
            driverText = shown[0].substr(std::min(shown[0].size(), c.statement.size() + 1));
        }
        EXPECT_NE(driverText, "") << c.what;
        // The general sentence alone would not tell the user what failed, so it does not count as
        // the driver's text.
        EXPECT_NE(driverText, "A database error has occurred.") << c.what;
    }
    // None of these failures may be marked as fatal.
    EXPECT_FALSE(fatalDbError);
}

TEST_P(LookupsTest, ListsThatFailedAreReadAgainWhenNextAskedFor)
{
    tablePrefix = "NOSUCHDB.";
    // These calls leave both lists empty because of an error, which must not be mistaken for
    // tables that really have no rows.
    EXPECT_TRUE(getCategoryList(true).empty());
    EXPECT_TRUE(getTxGroupNames(true).empty());
    tablePrefix = "";
    // Drops the boxes from the failed reads, so the last check sees only what the second reads
    // produce.
    messages_->clear();
    // Not reloaded on request: read because the failed read left them unread.
    EXPECT_EQ(getCategoryList(false).size(), 4u);
    EXPECT_EQ(getTxGroupNames(false), (std::vector<std::string>{"Agglutinated", "Keeled forms"}));
    EXPECT_TRUE(messages_->texts().empty());
}

VX_DB_SUITE(LookupsTest);
