// Transactions against a second program on the same database: an idle reader
// holds no lock, a failed write gives its lock back, a refused commit is
// rolled back and said, a savepoint takes back only what followed it, after a
// held database each failed call is said once with the driver's text, and
// after a failed commit or a lost connection the session works whole again.
#include "db/Database.h"
#include "db/Preferences.h"
#include "db/Schema.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "tests/support/CommitCutter.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TransactionTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        std::string why;
        ASSERT_EQ(createSchema(&why), SchemaResult::Created) << why;
        ASSERT_EQ(putUserPref(1, "SEEN", "before"), 1);
        ASSERT_TRUE(commitWork());
    }
    void TearDown() override { db.reset(); }

    bool sqlite() const { return GetParam() == DbKind::SQLite; }

    // The database's connect string with a short lock wait, so that a writer
    // that is kept out fails in a second instead of waiting.
    std::string shortWait() const
    {
        if (!sqlite())
            return db->connectString();
        return "DRIVER=SQLite3;Database=" + db->folder() + "/test.db;Timeout=1000";
    }

    std::vector<std::string> committed(const std::string& sql, int columns)
    {
        return peekRows(db->connectString(), columns, sql);
    }

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(TransactionTest, AnIdleReaderKeepsNoLockAndSeesWhatOthersCommit)
{
    std::string value;
    ASSERT_EQ(getUserPref(1, "SEEN", value), 1);
    ASSERT_TRUE(tableExists("PREF_USER"));
    // The program now sits idle while another one writes.
    WorkerProcess writer(shortWait(), {"prefs", "1", "IDLE", "3"});
    ASSERT_TRUE(writer.finish(60));
    EXPECT_EQ(writer.lines(), (std::vector<std::string>{"stored pref IDLE1", "stored pref IDLE2", "stored pref IDLE3"}));
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER WHERE pref_key LIKE 'IDLE%'", 1),
              std::vector<std::string>{"3"});
    // Its next read is not held to what it saw before.
    ASSERT_EQ(getUserPref(1, "IDLE2", value), 1);
    EXPECT_EQ(value, "value 2");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(TransactionTest, AFailedWriteGivesItsLockBack)
{
    // A key that is there already: the insert is refused.
    {
        SqlQuery clash("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'SEEN', 'again')");
        EXPECT_TRUE(clash.failed());
    }
    getDbErrorText();
    WorkerProcess writer(shortWait(), {"prefs", "1", "AFTER", "1"});
    ASSERT_TRUE(writer.finish(60));
    EXPECT_EQ(writer.lines(), std::vector<std::string>{"stored pref AFTER1"});
}

TEST_P(TransactionTest, ASavepointTakesBackOnlyWhatFollowedIt)
{
    ASSERT_EQ(putUserPref(1, "MINE", "kept"), 1);
    {
        Savepoint own("vxtest");
        EXPECT_TRUE(own.active());
        ASSERT_EQ(putUserPref(1, "OWN", "dropped"), 1);
        ASSERT_EQ(putUserPref(1, "MINE", "changed"), 1);
        own.rollback();
    }
    EXPECT_TRUE(writesPending());
    std::string value;
    EXPECT_EQ(getUserPref(1, "OWN", value), 0);
    ASSERT_EQ(getUserPref(1, "MINE", value), 1);
    EXPECT_EQ(value, "kept");
    {
        Savepoint released("vxtest");
        ASSERT_EQ(putUserPref(1, "OWN", "stays"), 1);
        released.release();
    }
    ASSERT_TRUE(commitWork());
    EXPECT_EQ(committed("SELECT pref_key, pref_value FROM PREF_USER ORDER BY pref_key", 2),
              (std::vector<std::string>{"MINE|kept", "OWN|stays", "SEEN|before"}));
    // Taken back with nothing else pending: the transaction holds no writes.
    {
        Savepoint alone("vxtest");
        ASSERT_EQ(putUserPref(1, "GONE", "x"), 1);
    }
    EXPECT_FALSE(writesPending());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(TransactionTest, WritesMarkedForIdleAreCommittedWhenTheLastSlotCloses)
{
    SqlQuery reader("SELECT pref_key FROM PREF_USER");
    ASSERT_TRUE(reader.next());
    ASSERT_EQ(putUserPref(1, "LATER", "x"), 1);
    commitWhenIdle();
    EXPECT_FALSE(writesPending());
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER", 1), std::vector<std::string>{"1"});
    reader.close();
    EXPECT_FALSE(writesPending());
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER", 1), std::vector<std::string>{"2"});

    // Writes that follow the mark are the caller's: they wait for its commit.
    SqlQuery again("SELECT pref_key FROM PREF_USER");
    ASSERT_EQ(putUserPref(1, "MARKED", "x"), 1);
    commitWhenIdle();
    ASSERT_EQ(putUserPref(1, "CALLERS", "x"), 1);
    again.close();
    EXPECT_TRUE(writesPending());
    rollbackTransaction();
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER", 1), std::vector<std::string>{"2"});
}

TEST_P(TransactionTest, ARefusedCommitIsRolledBackAndSaid)
{
    db->disconnect();
    ASSERT_EQ(openConnection(shortWait().c_str()), 1);
    detectDbmsKind();
    ASSERT_EQ(putUserPref(1, "REFUSED", "x"), 1);
    std::unique_ptr<WorkerProcess> reader;
    if (sqlite()) {
        // A reader in the middle of its transaction: the commit cannot get the file.
        reader = std::make_unique<WorkerProcess>(shortWait(), std::vector<std::string>{"hold", "20", "SELECT * FROM USERDEF"});
        ASSERT_TRUE(reader->waitForLine("holding", 30));
    } else {
        // The server ends the session before the commit.
        db->killServerSession();
    }
    EXPECT_FALSE(commitWork());
    EXPECT_FALSE(writesPending());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.texts()[0], "A database error has occurred.");
    EXPECT_NE(messages.texts()[0], "");
    reader.reset();
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER WHERE pref_key='REFUSED'", 1), std::vector<std::string>{"0"});
}

TEST_P(TransactionTest, WhileTheDatabaseIsHeldEachFailedCallIsSaidOnce)
{
    if (!sqlite())
        GTEST_SKIP() << "a held MariaDB row waits; the lost connection is below";
    db->disconnect();
    ASSERT_EQ(openConnection(shortWait().c_str()), 1);
    detectDbmsKind();
    // Another writer keeps the database: every write is turned away.
    WorkerProcess holder(shortWait(), {"hold", "60", "UPDATE PREF_USER SET pref_value='held'"});
    ASSERT_TRUE(holder.waitForLine("holding", 30));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(putUserPref(1, "LOST" + std::to_string(i), "x"), 0);
    std::vector<std::string> shown = messages.texts();
    ASSERT_EQ(shown.size(), 10u);
    for (const auto& text : shown) {
        std::size_t line = text.find('\n');
        ASSERT_NE(line, std::string::npos) << text;
        EXPECT_EQ(text.rfind("INSERT INTO PREF_USER", 0), 0u) << text;
        std::string driverText = text.substr(line + 1);
        EXPECT_NE(driverText.find("Error "), std::string::npos) << text;
        EXPECT_EQ(driverText.find("A database error has occurred."), std::string::npos) << text;
        EXPECT_GT(driverText.size(), std::string("Error inserting into PREF_USER table: ").size()) << text;
    }
}

TEST_P(TransactionTest, AfterAFailedCommitTheNextSaveAndAllOrNothingWriteHold)
{
    for (const char* key : {"A", "B", "C"})
        ASSERT_EQ(putUserPref(1, key, "kept"), 1);
    ASSERT_TRUE(commitWork());
    // The commit fails on a full disk (SQLite ends the transaction by itself),
    // or the server ends the session before it.
    ASSERT_EQ(putUserPref(1, "FULL", std::string(400, 'x')), 1);
    {
        std::unique_ptr<FullDisk> full;
        if (sqlite()) {
            full = std::make_unique<FullDisk>(1);
            ASSERT_TRUE(full->active());
        } else
            db->killServerSession();
        EXPECT_FALSE(commitWork());
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0].find("no transaction is active"), std::string::npos) << messages.texts()[0];

    // The next save is whole.
    ASSERT_EQ(putUserPref(1, "NEXT", "saved"), 1);
    EXPECT_TRUE(commitWork());
    EXPECT_EQ(committed("SELECT pref_key FROM PREF_USER WHERE user_id=1 ORDER BY pref_key", 1),
              (std::vector<std::string>{"A", "B", "C", "NEXT", "SEEN"}));

    // And an all-or-nothing write whose last statement fails keeps nothing.
    EXPECT_FALSE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE pref_key='A'", "DELETE FROM PREF_USER WHERE pref_key='B'",
                                    "DELETE FROM PREF_USER WHERE pref_key='C'",
                                    "INSERT INTO NO_SUCH_TABLE (id) VALUES (1)"}));
    EXPECT_EQ(committed("SELECT pref_key FROM PREF_USER WHERE user_id=1 ORDER BY pref_key", 1),
              (std::vector<std::string>{"A", "B", "C", "NEXT", "SEEN"}));
    std::string value;
    ASSERT_EQ(getUserPref(1, "A", value), 1);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(messages.shown().size(), 3u);
    for (const auto& text : messages.texts())
        EXPECT_EQ(text.find("no transaction is active"), std::string::npos) << text;
}

TEST_P(TransactionTest, ALostConnectionIsSaidAndTheSessionComesBackWithItsSettings)
{
    if (sqlite())
        GTEST_SKIP() << "an SQLite file has no server connection to lose";
    // A data source that turns the driver's own reconnect on.
    db->disconnect();
    {
        std::ofstream ini(db->folder() + "/odbc.ini", std::ios::app);
        ini << "AUTO_RECONNECT=1\n";
    }
    ASSERT_EQ(openConnection(("DSN=" + db->dsn()).c_str()), 1) << getDbErrorText();
    detectDbmsKind();
    const std::string before = db->killServerSession();

    // The first statement of a transaction runs again on a new session,
    // without a word; one with parameters follows it there.
    {
        SqlQuery count("SELECT COUNT(*) FROM PREF_USER");
        EXPECT_TRUE(count.next()) << getDbErrorText();
    }
    ASSERT_EQ(putUserPref(1, "AFTER", "back\\"), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(committed("SELECT COUNT(*) FROM PREF_USER WHERE pref_key='AFTER'", 1), std::vector<std::string>{"0"});
    ASSERT_TRUE(commitWork());
    EXPECT_EQ(committed("SELECT pref_value FROM PREF_USER WHERE pref_key='AFTER'", 1), std::vector<std::string>{"back\\"});
    // A session of its own, with the program's settings.
    std::vector<std::string> session = queryRows("SELECT CONNECTION_ID(), @@autocommit, @@sql_mode", 3);
    ASSERT_EQ(session.size(), 1u);
    EXPECT_NE(session[0].substr(0, session[0].find('|')), before);
    EXPECT_NE(session[0].find("|0|"), std::string::npos) << session[0];
    EXPECT_NE(session[0].find("NO_BACKSLASH_ESCAPES"), std::string::npos) << session[0];
    rollbackTransaction();

    // Lost after the first read of a read transaction: the next read is
    // refused, never run on a new session, whose rows another snapshot gives.
    {
        ReadTransaction reads;
        {
            SqlQuery first("SELECT COUNT(*) FROM PREF_USER");
            EXPECT_TRUE(first.next());
        }
        db->killServerSession();
        SqlQuery second("SELECT COUNT(*) FROM PREF_USER");
        EXPECT_TRUE(second.failed());
        const std::string why = getDbErrorText();
        EXPECT_NE(why.find("Lost connection"), std::string::npos) << why;
    }
    EXPECT_TRUE(messages.shown().empty());

    // Lost in the middle of a write: the write is refused and said, nothing of
    // it is stored, and the next one works.
    ASSERT_EQ(putUserPref(1, "HALF", "x"), 1);
    db->killServerSession();
    EXPECT_FALSE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE pref_key='AFTER'"}));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_NE(messages.texts()[1].find("connection"), std::string::npos) << messages.texts()[1];
    EXPECT_TRUE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE pref_key='SEEN'"}));
    EXPECT_EQ(committed("SELECT pref_key FROM PREF_USER ORDER BY pref_key", 1), std::vector<std::string>{"AFTER"});
}

// A router or firewall that resets the TCP session under the connection
// while the program is idle: the client says "Write error: Connection reset by
// peer (104)", neither a class 08 state nor 2006 or 2013. The session is lost
// as a killed one is: the first statement of a transaction runs on a new
// session without a word, read or write, with values or without; one that
// follows others of its transaction is refused with the client's words and
// runs nowhere else. A statement's own failure keeps its session.
TEST_P(TransactionTest, ASessionTheNetworkResetIsLostAsAKilledOneIs)
{
    if (sqlite())
        GTEST_SKIP() << "an SQLite file has no network under it";
    CommitCutter relay(db->connectString());
    ASSERT_TRUE(relay.started());
    db->disconnect();
    ASSERT_EQ(openConnection(relay.connectString().c_str()), 1) << getDbErrorText();
    detectDbmsKind();
    auto session = [] {
        const std::vector<std::string> id = queryRows("SELECT CONNECTION_ID()", 1);
        return id.size() == 1 ? id[0] : std::string("none: ") + getDbErrorText();
    };
    struct First {
        const char* what;
        std::function<bool()> run;
    };
    const First firsts[] = {
        {"a read", [] {
             SqlQuery count("SELECT COUNT(*) FROM PREF_USER");
             return count.next() && count.integer(1) >= 1;
         }},
        {"a read with a value", [] {
             SqlQuery seen("SELECT pref_value FROM PREF_USER WHERE pref_key = 'SEEN'");
             return seen.next() && seen.text(1) == "before";
         }},
        {"a write", [] { return writeAllOrNothing({"UPDATE PREF_USER SET pref_value = pref_key WHERE user_id = 1"}); }},
        {"a write with a value", [] { return putUserPref(1, "RESET", "0.7 Ø") == 1 && commitWork(); }},
    };
    for (const First& first : firsts) {
        SCOPED_TRACE(first.what);
        const std::string before = session();
        ASSERT_GE(relay.resetConnections(), 1);
        EXPECT_TRUE(first.run()) << getDbErrorText();
        EXPECT_TRUE(messages.texts().empty()) << ::testing::PrintToString(messages.texts());
        EXPECT_NE(session(), before);
    }
    EXPECT_EQ(committed("SELECT pref_key, pref_value FROM PREF_USER WHERE user_id = 1 ORDER BY pref_key", 2),
              (std::vector<std::string>{"RESET|0.7 Ø", "SEEN|SEEN"}));

    // Reset after the first read of a read transaction: the next read is
    // refused, never run on a new session, whose rows another snapshot gives.
    {
        ReadTransaction reads;
        {
            SqlQuery first("SELECT COUNT(*) FROM PREF_USER");
            EXPECT_TRUE(first.next());
        }
        ASSERT_GE(relay.resetConnections(), 1);
        SqlQuery second("SELECT COUNT(*) FROM PREF_USER");
        EXPECT_TRUE(second.failed());
        const std::string why = getDbErrorText();
        EXPECT_NE(why.find("Write error"), std::string::npos) << why;
    }
    EXPECT_TRUE(messages.texts().empty()) << ::testing::PrintToString(messages.texts());

    // Reset in the middle of a write: the write is refused and said, nothing
    // of it is stored, and the next one works.
    ASSERT_EQ(putUserPref(1, "HALF", "x"), 1);
    ASSERT_GE(relay.resetConnections(), 1);
    EXPECT_FALSE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE user_id = 1"}));
    ASSERT_EQ(messages.shown().size(), 2u) << ::testing::PrintToString(messages.texts());
    const std::string said = messages.texts()[1];
    EXPECT_TRUE(said.find("Write error") != std::string::npos || said.find("gone away") != std::string::npos) << said;
    messages.clear();
    EXPECT_TRUE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE pref_key = 'SEEN'"}));
    EXPECT_TRUE(messages.texts().empty()) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(committed("SELECT pref_key FROM PREF_USER ORDER BY pref_key", 1), std::vector<std::string>{"RESET"});

    // A statement's own failures, first of their transactions: each is the
    // server's word on that statement, and the session stays.
    const std::string kept = session();
    const char* refused[] = {
        "SELEC COUNT(*) FROM PREF_USER",
        "INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'RESET', 'twice')",
        "SELECT no_such_column FROM PREF_USER",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        {
            SqlQuery statement(sql);
            EXPECT_TRUE(statement.failed());
        }
        const std::string why = getDbErrorText();
        rollbackTransaction();
        EXPECT_EQ(session(), kept) << why;
        EXPECT_EQ(why.find("Write error"), std::string::npos) << why;
    }
}

namespace {

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

} // namespace

// A server that stops answering (the relay carries nothing more either way,
// both ends left open, as a stalled network leaves them) is waited for as
// long as the driver's time limits say, set where a site sets them: in the
// data source, or in the connection text, which wins. The first statement of
// a transaction then runs again on a new session; any other is refused with
// the client's words, nothing of its transaction stored. A server that never
// greets is given up once, after the connect limit.
TEST_P(TransactionTest, AServerThatStopsAnsweringIsALostConnectionAfterItsTimeLimit)
{
    if (sqlite())
        GTEST_SKIP() << "an SQLite file has no network under it";
    CommitCutter relay(db->connectString());
    ASSERT_TRUE(relay.started());
    const std::string server = relay.connectString();
    const std::string source = db->dsn() + "_STALLS";
    {
        std::ofstream ini(db->folder() + "/odbc.ini", std::ios::app);
        ini << "[" << source << "]\nDriver=MariaDB\nSERVER=" << connectionValue(server, "SERVER")
            << "\nPORT=" << connectionValue(server, "PORT") << "\nUSER=" << connectionValue(server, "UID")
            << "\nPASSWORD=" << connectionValue(server, "PWD") << "\nDATABASE=" << connectionValue(server, "DATABASE")
            << "\nCONN_TIMEOUT=2\nREAD_TIMEOUT=2\n";
    }
    db->disconnect();
    auto session = [] {
        const std::vector<std::string> id = queryRows("SELECT CONNECTION_ID()", 1);
        return id.size() == 1 ? id[0] : std::string("none: ") + getDbErrorText();
    };
    for (const char* connection : {"", ";READ_TIMEOUT=4"}) {
        const double limit = *connection ? 4 : 2;
        SCOPED_TRACE(std::string("DSN=") + source + connection);
        ASSERT_EQ(openConnection(("DSN=" + source + connection).c_str()), 1) << getDbErrorText();
        detectDbmsKind();

        // The first statement of a transaction: waited for, then run on a new session.
        const std::string before = session();
        relay.holdAtStatement("SELECT pref_value");
        auto began = std::chrono::steady_clock::now();
        {
            SqlQuery seen("SELECT pref_value FROM PREF_USER WHERE pref_key = 'SEEN'");
            EXPECT_TRUE(seen.next() && seen.text(1) == "before") << getDbErrorText();
        }
        double waited = secondsSince(began);
        EXPECT_GE(waited, limit);
        EXPECT_LT(waited, limit + 3);
        EXPECT_NE(session(), before);
        EXPECT_EQ(relay.endHeldConnections(), 1);

        // A write after another of its transaction: refused once its limit is
        // waited out, with the client's words; nothing of the two is stored.
        ASSERT_EQ(putUserPref(1, "HALF", "0.7"), 1);
        relay.holdAtStatement("DELETE FROM PREF_USER");
        began = std::chrono::steady_clock::now();
        EXPECT_FALSE(writeAllOrNothing({"DELETE FROM PREF_USER WHERE pref_key = 'SEEN'"}));
        waited = secondsSince(began);
        EXPECT_GE(waited, limit);
        EXPECT_LT(waited, limit + 3);
        ASSERT_EQ(messages.shown().size(), 2u) << ::testing::PrintToString(messages.texts());
        EXPECT_NE(messages.texts()[1].find("Lost connection"), std::string::npos) << messages.texts()[1];
        messages.clear();
        EXPECT_EQ(relay.endHeldConnections(), 1);
        EXPECT_EQ(committed("SELECT pref_key, pref_value FROM PREF_USER ORDER BY pref_key", 2),
                  std::vector<std::string>{"SEEN|before"});
        EXPECT_EQ(relay.holds(), connection == std::string("") ? 2 : 4);
        disconnectDatabase();
    }

    // A server that accepts the connection and never greets: given up after
    // the connect limit, once.
    relay.holdNewConnections(true);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(openConnection(("DSN=" + source).c_str()), 0);
    const double waited = secondsSince(began);
    const std::string why = getDbErrorText();
    EXPECT_GE(waited, 2);
    EXPECT_LT(waited, 4) << why;
    EXPECT_NE(why.find("Lost connection"), std::string::npos) << why;
    EXPECT_EQ(relay.endHeldConnections(), 1);
    EXPECT_TRUE(messages.texts().empty()) << ::testing::PrintToString(messages.texts());
}

VX_DB_SUITE(TransactionTest);
