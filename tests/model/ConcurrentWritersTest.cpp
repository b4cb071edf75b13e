// Two programs adding members to one group at the same time: both finish,
// every member that was said to be stored is stored, nothing is stored that
// was said to have failed, and every failure is said.
#include "db/Database.h"
#include "db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ConcurrentWriters : public ::testing::TestWithParam<DbKind> {};

TEST_P(ConcurrentWriters, BothFinishAndEveryStoredMemberIsStored)
{
    TestDatabase db(GetParam());
    ASSERT_EQ(createSchema(), SchemaResult::Created);
    db.exec("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (12, 'Planktonics', 'PL')");
    // The workers open connections of their own, so this program holds none while they write.
    db.disconnect();
    bool sqlite = GetParam() == DbKind::SQLite;
    // Lock waits in milliseconds, short enough that writers kept out fail soon.
    auto connect = [&](int wait) {
        // The SQLite timeout is in milliseconds, the InnoDB one in whole seconds with 1 as the
        // least. Rounding up turns 200 into 1 and 2000 into 2; plain division would make 200 into
        // 0.
        return sqlite ? "DRIVER=SQLite3;Database=" + db.folder() + "/test.db;Timeout=" + std::to_string(wait)
                      : db.connectString() + ";INITSTMT=SET SESSION innodb_lock_wait_timeout=" +
                            std::to_string((wait + 999) / 1000);
    };
    struct Case {
        const char* what;
        int writers;
        int members;
        int wait;
        bool readerInTheWay;   // a third program reading the members all the while
    };
    const Case cases[] = {{"a reader in the way", 1, 10, 200, true}, {"side by side", 2, 40, 2000, false}};
    // Each writer gets its own thousand, across the cases too: 1000 to 1009, then 2000 to 2039 and
    // 3000 to 3039. No id can come from two writers and vanish in a set.
    int first = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WorkerProcess> reader;
        if (c.readerInTheWay) {
            // A plain InnoDB SELECT takes no row locks and would not hold up a writer, hence the
            // share mode there. The writers start only after the reader has said that it is
            // holding.
            reader = std::make_unique<WorkerProcess>(
                connect(c.wait), std::vector<std::string>{"hold", "120", sqlite ? "SELECT * FROM GROUPMBR"
                                                                                 : "SELECT * FROM GROUPMBR LOCK IN SHARE MODE"});
            ASSERT_TRUE(reader->waitForLine("holding", 30));
        }
        // All writers are started before the first is waited for, otherwise they would run one
        // after the other.
        std::vector<std::unique_ptr<WorkerProcess>> writers;
        for (int w = 0; w < c.writers; ++w, first += 1000)
            writers.push_back(std::make_unique<WorkerProcess>(
                connect(c.wait), std::vector<std::string>{"members", "12", std::to_string(first),
                                                          std::to_string(first + c.members - 1)}));
        std::set<std::string> said, storedIds;
        int failures = 0;
        for (auto& writer : writers) {
            ASSERT_TRUE(writer->finish(180));
            std::vector<std::string> lines = writer->lines();
            EXPECT_EQ(writer->exitCode(), 0) << ::testing::PrintToString(lines);
            EXPECT_EQ(lines.size(), std::size_t(c.members));
            for (const auto& line : lines) {
                // rfind with position 0 tests for a prefix; the id begins after its 14 characters.
                if (line.rfind("stored member ", 0) == 0) {
                    said.insert(line.substr(14));
                    continue;
                }
                ++failures;
                std::size_t colon = line.find(": ");
                ASSERT_EQ(line.rfind("failed member ", 0), 0u) << line;
                ASSERT_NE(colon, std::string::npos) << line;
                // In "failed member 1003: x" the colon is at 18 and the size is 21, so at least
                // one character must follow the colon and its blank.
                EXPECT_GT(line.size(), colon + 2) << "a failure without its text: " << line;
            }
        }
        reader.reset();
        for (const auto& id : peekRows(db.connectString(), 1, "SELECT spec_id FROM GROUPMBR WHERE grp_id=12"))
            storedIds.insert(id);
        // Equal sets rule out both a lost member and one stored though said to have failed. The
        // number of failures is free.
        EXPECT_EQ(storedIds, said) << failures << " failures were said";
        std::cout << c.what << ": " << said.size() << " members stored, " << failures << " failures said\n";
        db.connect();
        // The next case compares the whole group again, so this one's members must be gone.
        db.exec("DELETE FROM GROUPMBR");
        db.disconnect();
    }
}

VX_DB_SUITE(ConcurrentWriters);
