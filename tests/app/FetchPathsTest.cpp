// The statements that open the demo's charts, read again through SQLite's
// driver rows and straight from the library: every value of every row reads
// the same either way, as a text, a whole number and a number.
#include "chart/PanelList.h"
#include "db/Database.h"
#include "tests/app/DemoWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Both switches touched here outlive a single test, so TearDown puts them back even when an ASSERT
// leaves the test early.
class FetchPaths : public DemoWindowTest {
protected:
    void TearDown() override
    {
        // The recorder points at a vector local to the test body, already destroyed by now; this
        // must come before the base TearDown, lest a later statement be written into it.
        keepSentStatements(nullptr);
        // The test's last pass leaves this false.
        readSqliteRowsFromLibrary(true);
        DemoWindowTest::TearDown();
    }
};

// The statement as it was written, its values quoted back in.
std::string withValues(const SentStatement& sent)
{
    std::string sql;
    std::size_t value = 0;
    for (char c : sent.sql) {
        // A '?' beyond the last value stays as it is. With the value O'Hara, "name = ?" becomes
        // "name = 'O''Hara'": an inner quote is doubled so that it does not end the literal.
        if (c != '?' || value >= sent.values.size()) {
            sql += c;
            continue;
        }
        sql += '\'';
        for (char v : sent.values[value])
            sql += v == '\'' ? std::string("''") : std::string(1, v);
        sql += '\'';
        ++value;
    }
    return sql;
}

std::string shortest(double v)
{
    // At most 15 significant digits, so 0.1 reads "0.1"; sign, point and exponent included, the
    // text stays well within 40 characters.
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// Every value of the statement's rows, each read once in each kind.
std::vector<std::string> readAll(const std::string& sql)
{
    std::vector<std::string> values;
    // The statement runs afresh for each kind: 0 reads texts, 1 whole numbers, 2 numbers. The
    // result therefore holds all texts first, not the three readings of a value side by side.
    for (int kind = 0; kind < 3; ++kind) {
        const int slot = executeSql(sql);
        EXPECT_NE(slot, 0) << sql << "\n" << getDbErrorText();
        if (slot == 0)
            return values;
        const int columns = getColumnCount(slot);
        int fetched = 0;
        while ((fetched = fetchRow(slot)) == 0)
            for (int c = 1; c <= columns; ++c) {
                // Set only for kind 2, where a null is listed as "NULL" and so differs from a
                // stored 0.
                int isNull = 0;
                const double number = kind == 2 ? getColumnDoubleOrNull(slot, c, &isNull) : 0.0;
                values.push_back(kind == 0   ? "'" + getColumnTextExact(slot, c) + "'"
                                 : kind == 1 ? std::to_string(getColumnInt(slot, c))
                                 : isNull    ? std::string("NULL")
                                             : shortest(number));
            }
        // 0 means a row was fetched and -1 the end of the rows; any other result is a failure that
        // cut the reading short.
        EXPECT_EQ(fetched, -1) << sql;
        closeStatement(slot);
    }
    return values;
}

} // namespace

TEST_P(FetchPaths, TheDemoChartsReadTheSameThroughTheDriversRowsAsFromTheLibrary)
{
    std::vector<SentStatement> sent;
    keepSentStatements(&sent);
    for (const char* name : {"Demo correlation", "Demo range chart", "Demo striplog", "Demo wells in full"}) {
        const int id = chartNamed(name);
        ASSERT_GT(id, 0) << name;
        ASSERT_EQ(main->loadChart(id), 1) << name;
    }
    keepSentStatements(nullptr);
    std::vector<std::string> statements;
    std::set<std::string> seen;
    for (const SentStatement& s : sent) {
        const std::string sql = withValues(s);
        // The set drops repeats while the vector keeps the order of first sending.
        if (sql.rfind("SELECT", 0) == 0 && seen.insert(sql).second)
            statements.push_back(sql);
    }
    ASSERT_GT(statements.size(), 50u);
    app->app().setMainFrame(nullptr);
    main.reset();

    std::vector<std::vector<std::string>> fromLibrary;
    // The library's pass comes first because the second compares with its results by statement
    // index.
    for (bool library : {true, false}) {
        readSqliteRowsFromLibrary(library);
        demo->database().connect();
        std::size_t rows = 0;
        for (std::size_t n = 0; n < statements.size(); ++n) {
            const std::vector<std::string> values = readAll(statements[n]);
            rows += values.size();
            if (library)
                fromLibrary.push_back(values);
            else
                EXPECT_EQ(values, fromLibrary[n]) << statements[n];
        }
        // Two empty readings would also be equal. The count is of values, three for each cell, so
        // at least 334 cells must have been read.
        EXPECT_GT(rows, 1000u);
        rollbackTransaction();
        demo->database().disconnect();
    }
}

INSTANTIATE_TEST_SUITE_P(Db, FetchPaths, ::testing::Values(DbKind::SQLite),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
