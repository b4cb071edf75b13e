#include "db/Database.h"
#include "db/SqlQuery.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

class DatabaseTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        db->exec("CREATE TABLE T (id INTEGER, name VARCHAR(2000), val DOUBLE PRECISION, code VARCHAR(1))");
    }
    void TearDown() override { db.reset(); }

    void insert(int id, const std::string& name)
    {
        int slot = executeSql("INSERT INTO T (id, name) VALUES (" + intToText(id) + ", " + quoteText(name) + ")");
        ASSERT_NE(slot, 0) << getDbErrorText();
        closeStatement(slot);
    }

    std::string readName(int id)
    {
        int slot = executeSql("SELECT name FROM T WHERE id=" + intToText(id));
        EXPECT_NE(slot, 0);
        std::string name;
        if (fetchRow(slot) == 0)
            name = getColumnText(slot, 1);
        closeStatement(slot);
        return name;
    }

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(DatabaseTest, KindIsDetected)
{
    EXPECT_EQ(dbmsKind, GetParam() == DbKind::SQLite ? SQLite : MySql);
}

TEST_P(DatabaseTest, NineSlotsThenRefusedThenFreedSlotReused)
{
    insert(1, "a");
    std::vector<int> open;
    for (int i = 0; i < 9; ++i) {
        int slot = executeSql("SELECT id FROM T");
        ASSERT_EQ(slot, i + 1);
        open.push_back(slot);
    }
    EXPECT_EQ(executeSql("SELECT id FROM T"), 0);
    EXPECT_EQ(getDbErrorText(), "A database error has occurred.");
    EXPECT_EQ(closeStatement(4), 0);
    EXPECT_EQ(executeSql("SELECT id FROM T"), 4);
    for (int s : open)
        closeStatement(s);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(DatabaseTest, CommitIsRefusedWhileSlotsAreOpen)
{
    insert(1, "pending");
    int s1 = executeSql("SELECT id FROM T");
    int s2 = executeSql("SELECT id FROM T");
    ASSERT_EQ(s1, 1);
    ASSERT_EQ(s2, 2);

    EXPECT_FALSE(commitTransaction());
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Attempt to commit while cursor open"});
    EXPECT_TRUE(peekRows(db->connectString(), 1, "SELECT name FROM T").empty());

    EXPECT_FALSE(commitTransaction());   // frees slot 2, still nothing committed
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(peekRows(db->connectString(), 1, "SELECT name FROM T").empty());

    EXPECT_TRUE(commitTransaction());
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(peekRows(db->connectString(), 1, "SELECT name FROM T"), std::vector<std::string>{"pending"});
}

TEST_P(DatabaseTest, RollbackDropsPendingRows)
{
    insert(1, "kept");
    commitTransaction();
    insert(2, "dropped");
    rollbackTransaction();
    EXPECT_EQ(peekRows(db->connectString(), 1, "SELECT name FROM T ORDER BY id"), std::vector<std::string>{"kept"});
}

// A number written as SQL text is stored as the same double, however large or
// small, and reads back bit for bit, those that need 16 or 17 digits too.
TEST_P(DatabaseTest, NumbersAreStoredExactly)
{
    const double values[] = {1e250, -1.5e300, 5.07588367463129e-116, 0.7, 0.29, 2048.1, 1234567,
                             123456789012.5, -9.87654321e-300, 4.5e15, 0.1 + 0.2, 1.0 / 3.0,
                             2048.0000000000005, static_cast<double>(0.7f), -4321.123456789012};
    int id = 0;
    for (double v : values) {
        int slot = executeSql("INSERT INTO T (id, val) VALUES (" + intToText(++id) + ", " + doubleToText(v) + ")");
        ASSERT_NE(slot, 0) << doubleToText(v) << ": " << getDbErrorText();
        closeStatement(slot);
    }
    // SQLite's driver gives its numbers to 15 digits.
    const bool fifteenDigits = GetParam() == DbKind::SQLite && TestDatabase::sqliteRowsFromDriver();
    int slot = executeSql("SELECT val FROM T ORDER BY id");
    for (double v : values) {
        ASSERT_EQ(fetchRow(slot), 0);
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.15g", v);
        EXPECT_EQ(getColumnDouble(slot, 1), fifteenDigits ? std::strtod(digits, nullptr) : v) << doubleToText(v);
    }
    closeStatement(slot);
}

TEST_P(DatabaseTest, NullsFromEveryGetter)
{
    int slot = executeSql("INSERT INTO T (id) VALUES (NULL)");
    closeStatement(slot);
    slot = executeSql("SELECT id, name, val, code FROM T");
    ASSERT_EQ(fetchRow(slot), 0);
    int isNull = 0;
    EXPECT_EQ(getColumnInt(slot, 1), 0);
    EXPECT_EQ(getColumnLong(slot, 1), 0);
    EXPECT_EQ(getColumnText(slot, 2), "");
    EXPECT_EQ(getColumnDouble(slot, 3), 0.0);
    EXPECT_EQ(getColumnDoubleOrNull(slot, 3, &isNull), 0.0);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(getColumnChar(slot, 4), 0);
    EXPECT_EQ(fetchRow(slot), -1);
    closeStatement(slot);
}

TEST_P(DatabaseTest, ValuesRoundTrip)
{
    int slot = executeSql("INSERT INTO T (id, name, val, code) VALUES (-7, 'text   ', " + doubleToText(-1234.5678) +
                          ", ' ')");
    ASSERT_NE(slot, 0) << getDbErrorText();
    closeStatement(slot);
    slot = executeSql("SELECT code, val, name, id FROM T");
    ASSERT_EQ(fetchRow(slot), 0);
    int isNull = 1;
    EXPECT_EQ(getColumnChar(slot, 1), ' ');    // a stored blank is not NULL
    EXPECT_DOUBLE_EQ(getColumnDoubleOrNull(slot, 2, &isNull), -1234.5678);
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(getColumnText(slot, 3), "text");
    EXPECT_EQ(getColumnInt(slot, 4), -7);
    closeStatement(slot);
}

TEST_P(DatabaseTest, AColumnReadAgainWithinItsRowGivesItsValueAgain)
{
    closeStatement(executeSql("INSERT INTO T (id, name, val, code) VALUES (2049, 'RKT  ', 0.7, 'C')"));
    closeStatement(executeSql("INSERT INTO T (id, name, val, code) VALUES (-3, NULL, 3199.9, NULL)"));
    SqlQuery q("SELECT id, name, val, code FROM T ORDER BY id DESC");
    ASSERT_FALSE(q.failed()) << getDbErrorText();
    ASSERT_TRUE(q.next());
    // Read once for a key, again for a header, in another kind for a label.
    EXPECT_EQ(q.text(2), "RKT");
    EXPECT_EQ(q.integer(1), 2049);
    EXPECT_EQ(q.text(2), "RKT");
    EXPECT_EQ(q.exactText(2), "RKT  ");
    EXPECT_EQ(q.character(2), 'R');
    EXPECT_EQ(q.number(3), 0.7);
    EXPECT_EQ(q.number(3), 0.7);
    EXPECT_EQ(q.text(3), "0.7");
    EXPECT_EQ(q.integer(1), 2049);
    EXPECT_EQ(q.number(1), 2049.0);
    EXPECT_EQ(q.text(1), "2049");
    EXPECT_EQ(q.character(4), 'C');
    EXPECT_EQ(q.text(4), "C");
    // The next row gives its own values, NULLs as NULLs however often read.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(1), -3);
    EXPECT_EQ(q.integer(1), -3);
    EXPECT_EQ(q.text(2), "");
    EXPECT_EQ(q.text(2), "");
    EXPECT_EQ(q.number(3), 3199.9);
    EXPECT_EQ(q.integer(3), 3199);
    EXPECT_EQ(q.number(3), 3199.9);
    int isNull = 0;
    EXPECT_EQ(q.numberOrNull(4, &isNull), 0.0);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(q.character(4), 0);
    EXPECT_FALSE(q.next());
}

// Every getter on stored values of each kind, as the SQLite driver and the
// MariaDB driver give them: a fraction read as a whole number is cut toward
// zero; a text without a number is NULL as a number.
TEST_P(DatabaseTest, EachGetterReadsEachKindOfValue)
{
    struct Case {
        const char* id;   // the row, and what it stores in the text column
        const char* stored;
        int integer;
        double number;
        bool numberIsNull;   // as the text reads
        const char* text;
        char character;
    };
    const Case cases[] = {
        {"1", "-7", -7, -7.0, false, "-7", '-'},
        {"2", "2.7", 2, 2.7, false, "2.7", '2'},
        {"3", "-2.7", -2, -2.7, false, "-2.7", '-'},
        {"4", "2049.29", 2049, 2049.29, false, "2049.29", '2'},
        {"5", "'0.29'", 0, 0.29, false, "0.29", '0'},
        {"6", "' 42 '", 42, 42.0, false, " 42", ' '},
        {"7", "'abc'", 0, 0.0, true, "abc", 'a'},
        {"8", "'x '", 0, 0.0, true, "x", 'x'},
        {"9", "NULL", 0, 0.0, true, "", 0},
    };
    // The number column holds the numbers; texts leave it NULL.
    auto isText = [](const Case& c) { return c.stored[0] == '\'' || c.stored[0] == 'N'; };
    for (const Case& c : cases)
        db->exec(std::string("INSERT INTO T (id, name, val) VALUES (") + c.id + ", " + c.stored + ", " +
                 (isText(c) ? "NULL" : c.stored) + ")");
    // Each getter reads a column of its own, in the order of the columns.
    int slot = executeSql("SELECT name, val, name, name, val, id, name FROM T ORDER BY id");
    ASSERT_NE(slot, 0) << getDbErrorText();
    for (const Case& c : cases) {
        ASSERT_EQ(fetchRow(slot), 0) << c.stored;
        int isNull = -1;
        EXPECT_EQ(getColumnInt(slot, 1), c.integer) << c.stored;
        EXPECT_EQ(getColumnDoubleOrNull(slot, 2, &isNull), isText(c) ? 0.0 : c.number) << c.stored;
        EXPECT_EQ(isNull, isText(c) ? 1 : 0) << c.stored;
        EXPECT_EQ(getColumnText(slot, 3), c.text) << c.stored;
        EXPECT_EQ(getColumnChar(slot, 4), c.character) << c.stored;
        EXPECT_EQ(getColumnInt(slot, 5), isText(c) ? 0 : c.integer) << c.stored;
        EXPECT_EQ(getColumnInt(slot, 6), std::atoi(c.id));
        EXPECT_EQ(getColumnDoubleOrNull(slot, 7, &isNull), c.number) << c.stored;
        EXPECT_EQ(isNull, c.numberIsNull ? 1 : 0) << c.stored;
    }
    EXPECT_EQ(fetchRow(slot), -1);
    EXPECT_EQ(fetchRow(slot), -1);   // past the end it stays there
    closeStatement(slot);
    EXPECT_TRUE(messages.shown().empty());
}

// A read sees what the transaction wrote before it, and keeps the rows it had
// when it ran while the program writes to the same table before it has read
// them all, as the drivers hand rows over.
TEST_P(DatabaseTest, AReadSeesEarlierWritesAndKeepsItsRowsThroughLaterOnes)
{
    for (int id = 1; id <= 300; ++id)
        insert(id, "row " + std::to_string(id));
    EXPECT_EQ(readName(300), "row 300");   // not yet committed
    // In the order stored: a sort would read every row before the first.
    int slot = executeSql("SELECT id, name FROM T");
    ASSERT_NE(slot, 0);
    ASSERT_EQ(fetchRow(slot), 0);
    EXPECT_EQ(getColumnInt(slot, 1), 1);
    const char* writes[] = {"UPDATE T SET name='changed', id=-id", "DELETE FROM T WHERE id < -150",
                            "INSERT INTO T (id, name) VALUES (301, 'late')"};
    for (const char* sql : writes) {
        int written = executeSql(sql);
        ASSERT_NE(written, 0) << sql << ": " << getDbErrorText();
        closeStatement(written);
    }
    // The row being read stays readable, the rest come as they were.
    EXPECT_EQ(getColumnText(slot, 2), "row 1");
    int expected = 2;
    while (fetchRow(slot) == 0) {
        EXPECT_EQ(getColumnInt(slot, 1), expected);
        EXPECT_EQ(getColumnText(slot, 2), "row " + std::to_string(expected));
        ++expected;
    }
    EXPECT_EQ(expected, 301);
    closeStatement(slot);
    EXPECT_EQ(readName(301), "late");
    EXPECT_EQ(readName(-150), "changed");
    EXPECT_TRUE(messages.shown().empty());
}

// Rows read in full in the order stored, NULLs and long texts among them, each
// value as stored in the kind it is asked for; and a read left part way does
// not lend its rows to the next read in its slot.
TEST_P(DatabaseTest, EveryRowOfALongReadAndOfTheReadAfterAPartOne)
{
    const std::string longText(1100, 'y');
    for (int id = 1; id <= 150; ++id) {
        const std::string name = id % 7 == 0 ? "NULL" : id == 100 ? "'" + longText + "'" : "'n" + std::to_string(id) + "'";
        const std::string val = id % 5 == 0 ? "NULL" : doubleToText(2048 + id * 0.29);
        db->exec("INSERT INTO T (id, name, val) VALUES (" + intToText(id) + ", " + name + ", " + val + ")");
    }
    int slot = executeSql("SELECT id, name, val FROM T");
    ASSERT_NE(slot, 0) << getDbErrorText();
    int id = 0;
    while (fetchRow(slot) == 0) {
        ++id;
        SCOPED_TRACE(id);
        ASSERT_EQ(getColumnInt(slot, 1), id);
        EXPECT_EQ(getColumnText(slot, 1), std::to_string(id));
        const std::string name = id % 7 == 0 ? "" : id == 100 ? longText.substr(0, 1023) : "n" + std::to_string(id);
        EXPECT_EQ(getColumnText(slot, 2), name);
        int isNull = 0;
        const double val = getColumnDoubleOrNull(slot, 3, &isNull);
        EXPECT_EQ(isNull, id % 5 == 0 ? 1 : 0);
        if (id % 5 != 0) {
            EXPECT_EQ(val, 2048 + id * 0.29);
            EXPECT_EQ(getColumnInt(slot, 3), static_cast<int>(2048 + id * 0.29));
        }
    }
    EXPECT_EQ(id, 150);
    closeStatement(slot);

    slot = executeSql("SELECT id, name FROM T");
    ASSERT_NE(slot, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(fetchRow(slot), 0);
    closeStatement(slot);
    const int again = executeSql("SELECT id, name FROM T WHERE id IN (141, 143)");
    ASSERT_EQ(again, slot);
    std::vector<int> ids;
    while (fetchRow(again) == 0)
        ids.push_back(getColumnInt(again, 1));
    closeStatement(again);
    EXPECT_EQ(ids, (std::vector<int>{141, 143}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(DatabaseTest, LongTextsAreCutAt1023Characters)
{
    std::string longText(1500, 'x');
    db->exec("INSERT INTO T (id, name) VALUES (1, '" + longText + "')");
    EXPECT_EQ(readName(1).size(), 1023u);
}

TEST_P(DatabaseTest, PipeLiteralsAreSentAsParametersAndStoredExactly)
{
    const std::string a = "14|1.5|0.000|-0.500|40.000|25|1000|3000|M|^^^^|Title";
    const std::string b = "x|y";
    int slot = executeSql("INSERT INTO T (id, name, code) VALUES (1, " + quoteText(a) + ", 'M')");
    ASSERT_NE(slot, 0) << getDbErrorText();
    closeStatement(slot);
    slot = executeSql("UPDATE T SET name=" + quoteText(b) + " WHERE name=" + quoteText(a));
    ASSERT_NE(slot, 0) << getDbErrorText();
    closeStatement(slot);
    EXPECT_EQ(readName(1), b);
}

TEST_P(DatabaseTest, HostileTextsAreStoredAsData)
{
    const std::vector<std::string> texts = {
        "O'Neil", "trailing\\", "x'); DROP TABLE T; --", "a -- comment", "semi;colon", "/* open",
        "'|' OR 1=1", "\\'; DELETE FROM T; --", "pipe|and'quote|", "\\",
    };
    int id = 1;
    for (const auto& t : texts)
        insert(id++, t);
    commitTransaction();
    id = 1;
    for (const auto& t : texts) {
        std::string expected = t;
        for (auto& c : expected)
            if (c == '\'')
                c = '`';
        EXPECT_EQ(readName(id++), expected) << t;
    }
    auto count = peekRows(db->connectString(), 1, "SELECT COUNT(*) FROM T");
    EXPECT_EQ(count, std::vector<std::string>{std::to_string(texts.size())});
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(DatabaseTest, ProbesAnswerWithoutMessages)
{
    EXPECT_TRUE(tableExists("t"));
    EXPECT_FALSE(tableExists("NO_SUCH_TABLE"));
    EXPECT_TRUE(columnExists("T", "NAME"));
    EXPECT_TRUE(columnExists("t", "Val"));
    EXPECT_FALSE(columnExists("T", "missing"));
    EXPECT_FALSE(columnExists("NO_SUCH_TABLE", "id"));
    EXPECT_TRUE(messages.shown().empty());
    // A probe leaves no slot taken.
    EXPECT_EQ(executeSql("SELECT id FROM T"), 1);
    closeStatement(1);
}

TEST_P(DatabaseTest, FailedStatementReportsTheDriverText)
{
    EXPECT_EQ(executeSql("SELECT id FROM NO_SUCH_TABLE"), 0);
    std::string why = getDbErrorText();
    for (auto& c : why)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(why.find("no_such_table"), std::string::npos) << why;
    // Read once: the next answer is the default again.
    EXPECT_EQ(getDbErrorText(), "A database error has occurred.");
    // The failed statement took no slot.
    EXPECT_EQ(executeSql("SELECT id FROM T"), 1);
    closeStatement(1);
}

// Closing slot 0 says the failure that gave it, unless the caller said it already.
TEST_P(DatabaseTest, ClosingSlotZeroSaysAFailureOnce)
{
    EXPECT_EQ(fetchRow(0), -1);
    EXPECT_EQ(closeStatement(0), -1);
    EXPECT_TRUE(messages.shown().empty());

    int slot = executeSql("SELECT nothing FROM NO_SUCH_TABLE");
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(closeStatement(slot), -1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.texts()[0], "A database error has occurred.");
    EXPECT_EQ(messages.shown()[0].title, "Vantorix Error");

    slot = executeSql("SELECT nothing FROM NO_SUCH_TABLE");
    reportSqlFailure("SELECT nothing FROM NO_SUCH_TABLE");
    EXPECT_EQ(closeStatement(slot), -1);
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_P(DatabaseTest, OverlongOrMalformedTextsAreRefused)
{
    // The statement's own text counts, a bound value as one marker.
    std::string sql = "SELECT id FROM T WHERE name='" + std::string(520, 'x') + "'";
    for (int i = 0; i < 60; ++i)
        sql += " OR id=" + intToText(1000 + i);
    EXPECT_EQ(executeSql(sql), 0);
    EXPECT_NE(getDbErrorText().find("511"), std::string::npos);

    std::string many = "INSERT INTO T (name) VALUES (";
    for (int i = 0; i < 11; ++i)
        many += std::string(i ? "||" : "") + "'a|b'";
    many += ")";
    EXPECT_EQ(executeSql(many), 0);
    EXPECT_NE(getDbErrorText().find("'|'"), std::string::npos);
    EXPECT_EQ(peekRows(db->connectString(), 1, "SELECT COUNT(*) FROM T"), std::vector<std::string>{"0"});
}

VX_DB_SUITE(DatabaseTest);

// The program uses each connection from one thread, so the SQLite library
// need not lock a mutex around every call of its driver.
TEST(EmbeddedLibraryDb, RunsWithoutConnectionMutexesOnceTheProgramConnected)
{
    TestDatabase db(DbKind::SQLite);
    sqlite3* own = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &own), SQLITE_OK);
    EXPECT_EQ(sqlite3_db_mutex(own), nullptr);
    sqlite3_close(own);
}

// A connection closed while a read is still open leaves no lock behind: a
// second program writes at once.
TEST(EmbeddedLibraryDb, ClosingWithAReadOpenLeavesTheDatabaseFreeForWriters)
{
    TestDatabase db(DbKind::SQLite);
    db.exec("CREATE TABLE T (id INTEGER)");
    for (int id = 1; id <= 50; ++id)
        db.exec("INSERT INTO T (id) VALUES (" + std::to_string(id) + ")");
    ASSERT_TRUE(commitTransaction());
    int slot = executeSql("SELECT id FROM T");
    ASSERT_NE(slot, 0);
    ASSERT_EQ(fetchRow(slot), 0);
    disconnectDatabase();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((db.folder() + "/test.db").c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO T (id) VALUES (99)", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
}

TEST(DatabaseFatal, FatalReportEndsTheProgramWithCode1)
{
    EXPECT_EXIT(
        {
            fatalDbError = true;
            reportDbError("cannot go on");
        },
        ::testing::ExitedWithCode(1), "cannot go on");
}

// Whichever kind a column is first read as in its row, it gives what the
// driver makes of its type: whole numbers, fractions, texts, dates, decimals
// and a text cut inside a character, NULLs as NULLs.
TEST_P(DatabaseTest, EveryColumnTypeReadsAsEachKindFirst)
{
    db->exec("CREATE TABLE K (id INTEGER, i INTEGER, d DOUBLE PRECISION, t VARCHAR(2000), dt DATE, "
             "dc DECIMAL(10,3), x TEXT)");
    const std::string cutText = std::string(1022, 'x') + "\xc3\xa9";
    db->exec("INSERT INTO K VALUES (1, -7, 0.7, '2.7', '2023-04-05', 12.345, '" + cutText + "')");
    db->exec("INSERT INTO K VALUES (2, 2049, 2600.7, ' 42 ', '1999-12-31', -0.29, 'abc')");
    db->exec("INSERT INTO K VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL)");
    const bool maria = GetParam() == DbKind::MariaDB;
    struct Row {
        int integer[6];
        double number[6];
        std::string text[6];
    };
    const Row rows[] = {
        {{-7, 0, 2, 2023, 12, 0},
         {-7, 0.7, 2.7, 2023, 12.345, 0},
         {"-7", "0.7", "2.7", "2023-04-05", "12.345", std::string(1022, 'x')}},
        {{2049, 2600, 42, 1999, 0, 0},
         {2049, 2600.7, 42, 1999, -0.29, 0},
         {"2049", "2600.7", " 42 ", "1999-12-31", maria ? "-0.290" : "-0.29", "abc"}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {"", "", "", "", "", ""}},
    };
    for (int first = 0; first < 3; ++first) {
        int slot = executeSql("SELECT i, d, t, dt, dc, x FROM K ORDER BY id");
        ASSERT_NE(slot, 0) << getDbErrorText();
        for (const Row& row : rows) {
            ASSERT_EQ(fetchRow(slot), 0);
            for (int c = 0; c < 6; ++c) {
                SCOPED_TRACE("column " + std::to_string(c + 1) + ", first read as kind " + std::to_string(first));
                int isNull = -1;
                if (first == 0)
                    EXPECT_EQ(getColumnInt(slot, c + 1), row.integer[c]);
                if (first == 1) {
                    EXPECT_EQ(getColumnDoubleOrNull(slot, c + 1, &isNull), row.number[c]);
                    // A text without a number is NULL as a number.
                    EXPECT_EQ(isNull, row.text[c].empty() || c == 5 ? 1 : 0);
                }
                if (first == 2)
                    EXPECT_EQ(getColumnTextExact(slot, c + 1), row.text[c]);
            }
        }
        EXPECT_EQ(fetchRow(slot), -1);
        closeStatement(slot);
    }
    EXPECT_TRUE(messages.shown().empty());
}

// On MariaDB a statement's values go with its execution: none is sent ahead
// in a packet of its own, each of which costs the driver a prepare apart from
// the execution and the server a round trip more.
TEST_P(DatabaseTest, AStatementsValuesTravelWithItsExecution)
{
    if (GetParam() != DbKind::MariaDB)
        GTEST_SKIP() << "the server's counters are MariaDB's";
    auto counter = [](const char* name) {
        std::vector<std::string> rows = queryRows(
            std::string("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = '") +
                name + "'",
            1);
        return rows.size() == 1 ? std::stol(rows[0]) : -1L;
    };
    const long longData = counter("COM_STMT_SEND_LONG_DATA");
    insert(1, "O'Neil\\");
    insert(2, "Grüße");
    int slot = executeSql("SELECT id FROM T WHERE name = " + quoteText("O'Neil\\") + " OR name = 'Grüße' ORDER BY id");
    ASSERT_NE(slot, 0) << getDbErrorText();
    ASSERT_EQ(fetchRow(slot), 0);
    EXPECT_EQ(getColumnInt(slot, 1), 1);
    ASSERT_EQ(fetchRow(slot), 0);
    EXPECT_EQ(getColumnInt(slot, 1), 2);
    EXPECT_EQ(fetchRow(slot), -1);
    closeStatement(slot);
    EXPECT_EQ(counter("COM_STMT_SEND_LONG_DATA"), longData);
}
