// No text can change a statement: whatever a value holds, it is stored as
// the value (a quote kept as the backquote that quoteText makes of it) and
// nothing else in the database changes, on both databases and after the
// server connection was dropped and made again by the driver.
#include "db/Database.h"
#include "db/Preferences.h"
#include "db/Schema.h"
#include "db/SqlQuery.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class HostileText : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        db->exec("CREATE TABLE T (id INTEGER, a VARCHAR(400), b VARCHAR(400))");
        db->exec("CREATE TABLE SENTINEL (id INTEGER)");
        db->exec("INSERT INTO SENTINEL (id) VALUES (1)");
    }
    void TearDown() override { db.reset(); }

    std::vector<std::string> committed(const std::string& sql, int columns)
    {
        return peekRows(db->connectString(), columns, sql);
    }

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(HostileText, IsStoredAsTheValueAndChangesNothingElse)
{
    // Each text next to the first one and next to itself, in one statement.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& text : hostileTexts) {
        pairs.emplace_back(hostileTexts.front(), text);
        if (&text != &hostileTexts.front())
            pairs.emplace_back(text, text);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SqlQuery insert("INSERT INTO T (id, a, b) VALUES (" + intToText(int(i) + 1) + "," + quoteText(pairs[i].first) +
                        "," + quoteText(pairs[i].second) + ")");
        ASSERT_FALSE(insert.failed()) << pairs[i].first << " / " << pairs[i].second << ": " << getDbErrorText();
    }
    ASSERT_TRUE(commitWork());
    EXPECT_TRUE(messages.shown().empty());

    // Read back by this connection (texts with line breaks cannot pass through
    // another program's output), then counted by another connection.
    std::vector<std::string> rows, expected;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        expected.push_back(std::to_string(i + 1) + "#" + hostileReadForm(pairs[i].first) + "#" +
                           hostileReadForm(pairs[i].second));
    {
        SqlQuery read("SELECT id, a, b FROM T ORDER BY id");
        while (read.next())
            rows.push_back(read.text(1) + "#" + read.text(2) + "#" + read.text(3));
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(committed("SELECT COUNT(*) FROM T", 1), std::vector<std::string>{std::to_string(pairs.size())});
    EXPECT_EQ(committed("SELECT id FROM SENTINEL", 1), std::vector<std::string>{"1"});

    // Each text finds the rows that hold it and no others.
    for (const auto& text : hostileTexts) {
        long holding = std::count_if(pairs.begin(), pairs.end(), [&](const auto& p) {
            return hostileStoredForm(p.first) == hostileStoredForm(text) &&
                   hostileStoredForm(p.second) == hostileStoredForm(text);
        });
        SqlQuery find("SELECT COUNT(*) FROM T WHERE a=" + quoteText(text) + " AND b=" + quoteText(text));
        ASSERT_TRUE(find.next()) << text;
        EXPECT_EQ(find.integer(1), holding) << text;
    }
}

// A name read from the database, quotes and all, is found exactly as it
// stands, and by nothing but itself.
TEST_P(HostileText, AnExactLookupFindsTheStoredTextItself)
{
    std::vector<std::string> stored;
    for (const auto& text : hostileTexts)
        if (text.find('\'') != std::string::npos)
            stored.push_back(text);
    for (std::size_t i = 0; i < stored.size(); ++i)
        ASSERT_TRUE(runStatement("INSERT INTO T (id, a) VALUES (" + intToText(int(i) + 1) + ", " +
                                 quoteExact(stored[i]) + ")"))
            << stored[i];
    ASSERT_TRUE(commitWork());
    ASSERT_GE(stored.size(), 6u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SqlQuery find("SELECT id, a FROM T WHERE a=" + quoteExact(stored[i]));
        ASSERT_TRUE(find.next()) << stored[i];
        EXPECT_EQ(find.integer(1), int(i) + 1) << stored[i];
        EXPECT_EQ(find.exactText(2), stored[i]);
        EXPECT_FALSE(find.next()) << stored[i];
    }
    EXPECT_EQ(committed("SELECT id FROM SENTINEL", 1), std::vector<std::string>{"1"});
}

TEST_P(HostileText, APipeOutsideAValueIsRefused)
{
    for (const char* sql : {"SELECT 'a' || 'b' FROM T", "SELECT a FROM T WHERE a='x' OR 1=1 || 'y'='y'",
                            "UPDATE T SET a='open"}) {
        EXPECT_EQ(executeSql(sql), 0) << sql;
        EXPECT_NE(getDbErrorText().find("was not run"), std::string::npos) << sql;
    }
}

VX_DB_SUITE(HostileText);

// A reconnect makes a new session. The program's own sets the escape mode
// again (the driver's, which a data source may ask for and which forgets it,
// is never used), and even in a session without that mode a value ending in
// a backslash cannot write rows of its own.
TEST(HostileTextReconnectDb, AfterAReconnectAValueStillCannotWriteRows)
{
    if (TestDatabase::kinds().size() < 2)
        GTEST_SKIP() << "no MariaDB server for this run";
    ScriptedMessages messages;
    TestDatabase db(DbKind::MariaDB);
    ASSERT_EQ(createSchema(), SchemaResult::Created);
    db.disconnect();
    ASSERT_EQ(openConnection((db.connectString() + ";AUTO_RECONNECT=1").c_str()), 1) << getDbErrorText();
    detectDbmsKind();

    auto one = [](const std::string& sql) {
        SqlQuery q(sql);
        return q.next() ? q.text(1) : std::string("(failed: ") + getDbErrorText() + ")";
    };
    ASSERT_NE(one("SELECT @@SESSION.sql_mode").find("NO_BACKSLASH_ESCAPES"), std::string::npos);
    // Another connection ends this one on the server: the next statement runs
    // on a new session.
    std::string before = db.killServerSession();
    EXPECT_EQ(one("SELECT COUNT(*) FROM PREF_USER"), "0");
    EXPECT_NE(one("SELECT CONNECTION_ID()"), before);
    EXPECT_NE(one("SELECT @@SESSION.sql_mode").find("NO_BACKSLASH_ESCAPES"), std::string::npos);
    std::string why;
    ASSERT_TRUE(executeSchemaStatement("SET SESSION sql_mode=''", &why)) << why;
    ASSERT_EQ(one("SELECT @@SESSION.sql_mode").find("NO_BACKSLASH_ESCAPES"), std::string::npos);

    const std::string key = "K\\", value = ",1),(2,0x4b32,0x6f776e6564)#";
    {
        SqlQuery insert("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1," + quoteText(key) + "," +
                        quoteText(value) + ")");
        EXPECT_FALSE(insert.failed()) << getDbErrorText();
    }
    commitWork();

    EXPECT_EQ(peekRows(db.connectString(), 3, "SELECT user_id, pref_key, pref_value FROM PREF_USER"),
              std::vector<std::string>{"1|" + key + "|" + value});
    // And a preference written through the program's own writer reads back as written.
    ASSERT_EQ(putUserPref(1, "K2\\", "x\\"), 1);
    commitWork();
    std::string read;
    ASSERT_EQ(getUserPref(1, "K2\\", read), 1);
    EXPECT_EQ(read, "x\\");
    EXPECT_EQ(peekRows(db.connectString(), 1, "SELECT COUNT(*) FROM PREF_USER"), std::vector<std::string>{"2"});
    EXPECT_TRUE(messages.shown().empty()) << messages.texts()[0];
}
