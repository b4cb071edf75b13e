/*
 * Checks small helpers for building SQL and reading its results: date literals, date texts, filter
 * texts, bit values and new ids. The plain tests need no database; the literal test sets the
 * global dbmsKind for each case and puts it back. NextIdTest runs against a database of the kind
 * given as parameter, where nextId reads through the program's own connection and so sees its
 * uncommitted rows.
 */
#include "db/Database.h"
#include "db/Login.h"
#include "db/SqlText.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(SqlDates, LiteralsPerDatabaseKind)
{
    const DbmsKind saved = dbmsKind;
    const RWDate march5(5, 3, 2026);
    struct Case { DbmsKind kind; const char* literal; };
    // Day, month and year are the order of the RWDate arguments. For 5 March, Oracle gets digits
    // in day, month, year order, the other named kinds the year first, and an unnamed kind the
    // same between number signs. An empty date and 31 February both become an unquoted NULL.
    for (const Case& c : std::vector<Case>{{Oracle, "'05032026'"},
                                           {SqlServer, "'2026-03-05'"},
                                           {MySql, "'2026-03-05'"},
                                           {SQLite, "'2026-03-05'"},
                                           {PostgreSQL, "'2026-03-05'"},
                                           {Other, "#2026-03-05#"},
                                           {DbmsUnknown, "#2026-03-05#"}}) {
        dbmsKind = c.kind;
        EXPECT_EQ(sqlDateLiteral(march5), c.literal) << c.kind;
        EXPECT_EQ(sqlDateLiteral(RWDate()), "NULL") << c.kind;
        EXPECT_EQ(sqlDateLiteral(RWDate(31, 2, 2026)), "NULL") << c.kind;
    }
    dbmsKind = Oracle;
    // The Oracle form has no separators, so the year must be padded to four digits: 987 becomes
    // 0987.
    EXPECT_EQ(sqlDateLiteral(RWDate(1, 1, 987)), "'01010987'");
    dbmsKind = saved;
}

TEST(SqlDates, DateTextsOfTheDrivers)
{
    struct Case { const char* text; int d, m, y; };
    // A time after the date is ignored, and a leading blank or single digits are accepted. A day
    // the calendar lacks, such as 29 February 2026, gives an invalid date whose parts are all 0.
    for (const Case& c : std::vector<Case>{{"2026-03-05", 5, 3, 2026},
                                           {"2026-03-05 00:00:00", 5, 3, 2026},
                                           {" 2026-3-5", 5, 3, 2026},
                                           {"2024-02-29", 29, 2, 2024},
                                           {"2026-02-29", 0, 0, 0},
                                           {"2026-13-01", 0, 0, 0},
                                           {"05.03.2026", 0, 0, 0},
                                           {"2026-03", 0, 0, 0},
                                           {"2026--03-05", 0, 0, 0},
                                           {"", 0, 0, 0},
                                           {"abc", 0, 0, 0}}) {
        RWDate d = parseDate(c.text);
        EXPECT_EQ(d.isValid(), c.d != 0) << c.text;
        EXPECT_EQ(d.day(), c.d) << c.text;
        EXPECT_EQ(d.month(), c.m) << c.text;
        EXPECT_EQ(d.year(), c.y) << c.text;
    }
}

TEST(SqlText, FilterTextsAndSwitches)
{
    struct Case { const char* in; bool filter; const char* out; };
    // The call also trims trailing blanks from the text it is given, so "% " becomes "%" and
    // counts as no filter. A leading blank stays and makes " %" a filter.
    for (const Case& c : std::vector<Case>{{"%", false, "%"},
                                           {"% ", false, "%"},
                                           {"%%", true, "%%"},
                                           {"", true, ""},
                                           {"  ", true, ""},
                                           {"NS%  ", true, "NS%"},
                                           {" %", true, " %"}}) {
        std::string text = c.in;
        EXPECT_EQ(isFilterText(text), c.filter) << '"' << c.in << '"';
        EXPECT_EQ(text, c.out);
    }
    struct Bit { int n, value; };
    // Bits 0 to 30 fit a positive int; 31 would reach the sign bit, so it gives 0 like a negative
    // number.
    for (const Bit& b : std::vector<Bit>{{-1, 0}, {0, 1}, {1, 2}, {4, 16}, {30, 1 << 30}, {31, 0}})
        EXPECT_EQ(bitValue(b.n), b.value) << b.n;
    EXPECT_FALSE(useCategoryCode());
    taxonIdPrefix = true;
    clearTaxonIdPrefix();
    EXPECT_FALSE(taxonIdPrefix);
}

class NextIdTest : public SchemaTest {};

TEST_P(NextIdTest, LargestIdPlusOne)
{
    // An empty table has no largest id, and numbering starts at 1.
    EXPECT_EQ(nextId("grpset_id", "groupset"), 1);
    db_->exec("INSERT INTO GROUPSET (grpset_id, name) VALUES (41, 'Planktonics')");
    db_->exec("INSERT INTO GROUPSET (grpset_id, name) VALUES (7, 'Benthics')");
    // The largest id counts, not the last row added or the number of rows: 41 gives 42 though 7
    // was inserted later.
    EXPECT_EQ(nextId("grpset_id", "groupset"), 42);
    // Rows of this transaction count too.
    int slot = executeSqlString(RWCString("INSERT INTO GROUPSET (grpset_id, name) VALUES (100, 'Agglutinated')"));
    ASSERT_NE(slot, 0);
    closeStatement(slot);
    EXPECT_EQ(nextId("grpset_id", "GROUPSET"), 101);
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(NextIdTest, AFailedStatementIsReportedAndGivesOne)
{
    // The same answer as for an empty table, so the message is what tells the two apart.
    EXPECT_EQ(nextId("grpset_id", "no_such_table"), 1);
    std::vector<std::string> shown = messages_->texts();
    // Said once: the statement, then the driver's own text.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("SELECT max(grpset_id) as conval FROM NO_SUCH_TABLE\n", 0), 0u);
    EXPECT_EQ(shown[0].find("A database error has occurred."), std::string::npos);
    // A failed id query leaves the flag clear, so it does not count as fatal.
    EXPECT_FALSE(fatalDbError);
}

VX_DB_SUITE(NextIdTest);
