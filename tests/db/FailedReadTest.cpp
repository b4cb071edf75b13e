// A statement whose rows fail part way: on SQLite through either fetch path
// and on MariaDB, the statement layer says it failed, with the database's
// words, and never takes the rows read before the failure for all of them.
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A column read again in another kind gives what SQLite's driver gives for
// that read, on both fetch paths: the stored fraction, the stored text with
// its leading zero.
TEST_P(FailedReadTest, ASecondReadGivesWhatTheDriverGivesForThatRead)
{
    if (GetParam() != DbKind::SQLite)
        GTEST_SKIP() << "SQLite's fetch paths";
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

VX_DB_SUITE(FailedReadTest);
