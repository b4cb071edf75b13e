// A statement whose rows fail part way: on SQLite through either fetch path
// and on MariaDB, the statement layer says it failed, with the database's
// words, and never takes the rows read before the failure for all of them;
// and a value read again in another kind reads as a first read of that kind.
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class FailedReadTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        db->exec("CREATE TABLE T (id INTEGER, name VARCHAR(20), val DOUBLE PRECISION)");
    }
    void TearDown() override
    {
        readSqliteRowsFromLibrary(true);
        db.reset();
    }

    // The fetch paths of the database: SQLite's library rows and its driver's.
    std::vector<bool> paths() const
    {
        return GetParam() == DbKind::SQLite ? std::vector<bool>{true, false} : std::vector<bool>{false};
    }
    void use(bool libraryRows)
    {
        readSqliteRowsFromLibrary(libraryRows);
        db->connect();
    }

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

// Reads whose first two rows read as 1 and 2 and whose third overflows: on
// MariaDB a long whole number, which is read a row at a time, and a floating
// number, which is read in blocks of bound rows.
std::vector<std::string> failingAtThirdRow(DbKind kind)
{
    if (kind == DbKind::SQLite)
        return {"SELECT abs(x) FROM (SELECT 1 AS x UNION ALL SELECT 2 UNION ALL SELECT -9223372036854775808)"};
    return {"SELECT 9223372036854775807 + x FROM (SELECT -9223372036854775806 AS x UNION ALL SELECT "
            "-9223372036854775805 UNION ALL SELECT 1) AS t",
            "SELECT POW(x, y) FROM (SELECT 1 AS x, 1 AS y UNION ALL SELECT 2, 1 UNION ALL SELECT 10, 400) AS t"};
}

// The database's own words for the overflow.
std::string overflowWords(DbKind kind) { return kind == DbKind::SQLite ? "integer overflow" : "out of range"; }

} // namespace

TEST_P(FailedReadTest, AQueryFailingAtItsThirdRowFailsWithTheDatabasesWords)
{
    const std::string words = overflowWords(GetParam());
    for (const std::string& sql : failingAtThirdRow(GetParam()))
    for (bool library : paths()) {
        SCOPED_TRACE(sql);
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        use(library);

        // Slot by slot: a failure at the run or at a fetch, never the end.
        int slot = executeSql(sql);
        int rows = 0, fetched = 0;
        if (slot != 0) {
            while ((fetched = fetchRow(slot)) == 0)
                ++rows;
            EXPECT_EQ(fetched, -2);
            EXPECT_LE(rows, 2);
        }
        EXPECT_NE(getDbErrorText().find(words), std::string::npos);
        closeStatement(slot);

        // Row by row: said once, with the SQL text and the database's words.
        messages.clear();
        std::vector<int> read;
        EXPECT_FALSE(forEachRow(sql, [&](const SqlQuery& query) { read.push_back(query.integer(1)); }));
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0].rfind(sql + "\n", 0), 0u) << messages.texts()[0];
        EXPECT_NE(messages.texts()[0].find(words), std::string::npos) << messages.texts()[0];
        EXPECT_LE(read.size(), 2u);

        // A caller that reads on as if the rows had run out is told all the same.
        messages.clear();
        {
            SqlQuery query(sql);
            while (query.next()) {
            }
            EXPECT_TRUE(query.readFailed());
            if (query.failed())
                query.reportFailure();
        }
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find(words), std::string::npos) << messages.texts()[0];

        // A write while the failing rows are open: the rows kept for it stop
        // at the failure, and the reader meets it after the rows before it.
        messages.clear();
        {
            SqlQuery query(sql);
            std::vector<int> values;
            if (!query.failed() && query.next()) {
                values.push_back(query.integer(1));
                EXPECT_TRUE(runStatement("INSERT INTO T (id) VALUES (1)"));
                while (query.next())
                    values.push_back(query.integer(1));
            }
            EXPECT_TRUE(query.readFailed());
            ASSERT_LE(values.size(), 2u);
            const std::vector<int> firstRows{1, 2};
            EXPECT_TRUE(std::equal(values.begin(), values.end(), firstRows.begin()));
        }
        rollbackTransaction();
    }
}

// A column read again in another kind gives what that read gives first, on
// every fetch path: the stored fraction, the stored text with its leading zero.
TEST_P(FailedReadTest, ASecondReadGivesWhatTheDriverGivesForThatRead)
{
    db->exec("INSERT INTO T (id, name, val) VALUES (1, '010', 2.7)");
    db->exec("INSERT INTO T (id, name, val) VALUES (2, '0.29', 3199.9)");
    for (bool library : paths()) {
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        use(library);
        SqlQuery query("SELECT id, name, val FROM T ORDER BY id");
        ASSERT_FALSE(query.failed()) << getDbErrorText();
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.integer(3), 2);
        EXPECT_EQ(query.number(3), 2.7);
        EXPECT_EQ(query.text(3), "2.7");
        EXPECT_EQ(query.number(2), 10.0);
        EXPECT_EQ(query.text(2), "010");
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.text(2), "0.29");
        EXPECT_EQ(query.number(2), 0.29);
        EXPECT_EQ(query.integer(2), 0);
        EXPECT_EQ(query.integer(3), 3199);
        EXPECT_EQ(query.number(3), 3199.9);
        EXPECT_FALSE(query.next());
        EXPECT_FALSE(query.readFailed());
    }
}

namespace {

// The kinds a reader reads a column as, and an answer of each as a text
// (a number in full, with its NULL flag), so that two answers compare.
enum class Kind { Whole, Number, Text, Character };
const char* const kindNames[] = {"whole", "number", "text", "character"};

std::string numberAnswer(double value, int isNull)
{
    char out[64];
    std::snprintf(out, sizeof out, "%.17g null %d", value, isNull);
    return out;
}

std::string answer(const SqlQuery& query, int column, Kind kind)
{
    switch (kind) {
    case Kind::Whole:
        return std::to_string(query.integer(column));
    case Kind::Number: {
        int isNull = -1;
        const double value = query.numberOrNull(column, &isNull);
        return numberAnswer(value, isNull);
    }
    case Kind::Text:
        return "'" + query.text(column) + "'";
    case Kind::Character:
        return std::to_string(static_cast<int>(query.character(column)));
    }
    return {};
}

// The columns of a read, one vector per row.
using Answers = std::vector<std::vector<std::string>>;

// A table of the column types the program reads, a value of each that a
// conversion from an earlier read would change, and NULLs; its 10 rows are
// copied to 80 so that a MariaDB read of bound columns crosses a block.
void createValueTable(TestDatabase& db)
{
    db.exec("CREATE TABLE V (id INTEGER, whole INTEGER, floating DOUBLE PRECISION, words VARCHAR(40), "
            "day DATE, amount DECIMAL(14,3))");
    const char* rows[] = {
        "1, 2147483647, 2048.29, '010', '2026-12-16', 2048.290",
        "2, -7, 0.1, '0x1A', '1999-02-28', 0.700",
        "3, 0, 1e308, ' 2.7', NULL, -9.667",
        "4, NULL, 3e9, '  -12  ', '2026-01-01', 12345678.125",
        "5, 2049, -2.5, 'abc', '2000-02-29', 3000000000.000",
        "6, -2147483648, 9.6666, 'Grüße 0.7', '1970-01-01', -0.290",
        "7, 3, -1e308, '3000000000', NULL, NULL",
        "8, 4, NULL, NULL, '2048-06-30', 0",
        "9, 5, 0.29, '0.29', '2026-12-31', 2.500",
        "10, 6, -0.7, '1e3', '1066-10-14', -2.5",
    };
    for (const char* row : rows)
        db.exec(std::string("INSERT INTO V (id, whole, floating, words, day, amount) VALUES (") + row + ")");
    for (int copies = 10; copies < 80; copies *= 2)
        db.exec("INSERT INTO V SELECT id + " + std::to_string(copies) +
                ", whole, floating, words, day, amount FROM V");
}

// The reads of the value table: its bound columns alone (on MariaDB fetched
// 64 rows at a time) and every column (a row at a time, dates and decimals
// read as the driver gives them).
const char* const valueReads[] = {
    "SELECT whole, floating, words FROM V ORDER BY id",
    "SELECT whole, floating, words, day, amount FROM V ORDER BY id",
};

// Every column of every row, each read as the kinds in order; the answers in
// that order.
Answers readAll(const std::string& sql, const std::vector<Kind>& order)
{
    Answers all;
    SqlQuery query(sql);
    EXPECT_FALSE(query.failed()) << getDbErrorText();
    const int columns = getColumnCount(query.slot());
    while (query.next()) {
        all.emplace_back();
        for (int c = 1; c <= columns; ++c)
            for (Kind kind : order)
                all.back().push_back(answer(query, c, kind));
    }
    EXPECT_FALSE(query.readFailed());
    return all;
}

} // namespace

// Each column type, read again in another kind in any order, gives what a
// first read of that kind gives, on every fetch path: never a conversion of
// an earlier read's answer (a floating 2048.29 read as a whole number and
// then as text is "2048.29", not "2048").
TEST_P(FailedReadTest, AValueReadsTheSameInEveryKindWhateverWasReadBefore)
{
    createValueTable(*db);
    const std::vector<Kind> kinds{Kind::Whole, Kind::Number, Kind::Text, Kind::Character};
    for (bool library : paths()) {
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        use(library);
        for (const char* sql : valueReads) {
            SCOPED_TRACE(sql);
            std::vector<Answers> first;
            for (Kind kind : kinds)
                first.push_back(readAll(sql, {kind}));
            ASSERT_EQ(first[0].size(), 80u);
            std::vector<Kind> order = kinds;
            do {
                // Each order twice over: every kind is read again after all the others.
                std::vector<Kind> twice = order;
                twice.insert(twice.end(), order.begin(), order.end());
                const Answers again = readAll(sql, twice);
                ASSERT_EQ(again.size(), first[0].size());
                std::string orderName;
                for (Kind kind : order)
                    orderName += std::string(kindNames[static_cast<int>(kind)]) + " ";
                for (std::size_t r = 0; r < again.size(); ++r)
                    for (std::size_t i = 0; i < again[r].size(); ++i) {
                        const Kind kind = twice[i % twice.size()];
                        const std::size_t column = i / twice.size();
                        ASSERT_EQ(again[r][i], first[static_cast<int>(kind)][r][column])
                            << "row " << r + 1 << ", column " << column + 1 << ", read as "
                            << kindNames[static_cast<int>(kind)] << " in the order " << orderName;
                    }
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
}

// What the first read of each kind gives, the same on every fetch path: a
// text read as a whole number in decimal, a floating number from the number
// itself, and a whole number beyond 32 bits as 0, as a refused conversion.
TEST_P(FailedReadTest, EachKindReadsTheValueAsStoredOnEveryPath)
{
    createValueTable(*db);
    struct Case {
        int id;
        int column;   // of the SELECT of every column
        int whole;
        double number;
        bool isNull;        // as a number
        const char* text;   // nullptr where the database's form of the number is its own
    };
    const Case cases[] = {
        {1, 1, 2147483647, 2147483647, false, "'2147483647'"},
        {6, 1, INT_MIN, INT_MIN, false, "'-2147483648'"},
        {4, 1, 0, 0, true, "''"},
        {1, 2, 2048, 2048.29, false, "'2048.29'"},
        {2, 2, 0, 0.1, false, "'0.1'"},
        {3, 2, 0, 1e308, false, nullptr},
        {4, 2, 0, 3e9, false, nullptr},
        {5, 2, -2, -2.5, false, "'-2.5'"},
        {6, 2, 9, 9.6666, false, "'9.6666'"},
        {7, 2, 0, -1e308, false, nullptr},
        {10, 2, 0, -0.7, false, "'-0.7'"},
        {1, 3, 10, 10, false, "'010'"},
        {2, 3, 0, 0, false, "'0x1A'"},
        {3, 3, 2, 2.7, false, "' 2.7'"},
        {4, 3, -12, -12, false, "'  -12'"},
        {5, 3, 0, 0, true, "'abc'"},
        {6, 3, 0, 0, true, "'Grüße 0.7'"},
        {7, 3, 0, 3e9, false, "'3000000000'"},
        {8, 3, 0, 0, true, "''"},
        {9, 3, 0, 0.29, false, "'0.29'"},
        {10, 3, 1000, 1000, false, "'1e3'"},
        {1, 4, 2026, 2026, false, "'2026-12-16'"},
        {3, 4, 0, 0, true, "''"},
        {1, 5, 2048, 2048.29, false, nullptr},
        {2, 5, 0, 0.7, false, nullptr},
        {3, 5, -9, -9.667, false, nullptr},
        {4, 5, 12345678, 12345678.125, false, nullptr},
        {5, 5, 0, 3e9, false, nullptr},
        {10, 5, -2, -2.5, false, nullptr},
        {7, 5, 0, 0, true, "''"},
    };
    for (bool library : paths()) {
        SCOPED_TRACE(library ? "library rows" : "driver rows");
        use(library);
        const Answers whole = readAll(valueReads[1], {Kind::Whole});
        const Answers number = readAll(valueReads[1], {Kind::Number});
        const Answers text = readAll(valueReads[1], {Kind::Text});
        ASSERT_EQ(whole.size(), 80u);
        for (const Case& c : cases) {
            SCOPED_TRACE("row " + std::to_string(c.id) + ", column " + std::to_string(c.column));
            const std::size_t r = static_cast<std::size_t>(c.id - 1), col = static_cast<std::size_t>(c.column - 1);
            EXPECT_EQ(whole[r][col], std::to_string(c.whole));
            EXPECT_EQ(number[r][col], numberAnswer(c.number, c.isNull ? 1 : 0));
            if (c.text) {
                EXPECT_EQ(text[r][col], c.text);
            }
        }
    }
}

VX_DB_SUITE(FailedReadTest);
