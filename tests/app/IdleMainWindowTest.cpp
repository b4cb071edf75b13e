// A main window that sits idle between the user's actions holds no lock:
// another program writes preferences, group members and lithology meanwhile,
// and the window's next read sees what it wrote.
#include "db/Database.h"
#include "db/Preferences.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/TestDatabase.h"

#include <string>
#include <vector>

namespace {

class IdleMainWindow : public MainWindowTest {
protected:
    void prepare(AppDatabase& db) override
    {
        db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'W-1')");
        db.exec("INSERT INTO WELLS (well_code, well_name, type, units) VALUES ('W-1', 'Alpha 1', 'W', 'M')");
        db.exec("INSERT INTO LITHDESC (lith_id, descr, abr) VALUES (1, 'Sandstone', 'SST'), (2, 'Shale', 'SH')");
        db.exec("INSERT INTO VXILITH (well_id, top_depth, base_depth, lith_id) VALUES "
                "(1, 1000, 1100, 1), (1, 1100, 1250.5, 2)");
        db.exec("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (12, 'Planktonics', 'PL')");
        // The window opens on well 1 as its default well.
        db.exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WELL', '1')");
    }

    // A lock wait of a second: a writer that is kept out fails instead of waiting.
    std::string otherProgram() const
    {
        TestDatabase& db = data->db();
        if (GetParam() == DbKind::SQLite)
            return "DRIVER=SQLite3;Database=" + db.folder() + "/test.db;Timeout=1000";
        return db.connectString() + ";INITSTMT=SET SESSION innodb_lock_wait_timeout=1";
    }
    std::vector<std::string> committed(const std::string& sql, int columns)
    {
        return peekRows(data->db().connectString(), columns, sql);
    }
};

} // namespace

TEST_P(IdleMainWindow, AnotherProgramWritesWhileTheWindowWaits)
{
    ASSERT_TRUE(boxes->shown().empty()) << boxes->texts()[0];
    struct Case {
        std::vector<std::string> task;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"prefs", "1", "OTHER", "2"}, {"stored pref OTHER1", "stored pref OTHER2"}},
        {{"members", "12", "101", "102"}, {"stored member 101", "stored member 102"}},
        {{"lithology", "1"}, {"stored lithology"}},
    };
    for (const Case& c : cases) {
        WorkerProcess other(otherProgram(), c.task);
        ASSERT_TRUE(other.finish(60));
        EXPECT_EQ(other.lines(), c.said);
    }
    EXPECT_EQ(committed("SELECT pref_value FROM PREF_USER WHERE pref_key LIKE 'OTHER%' ORDER BY pref_key", 1),
              (std::vector<std::string>{"value 1", "value 2"}));
    EXPECT_EQ(committed("SELECT spec_id FROM GROUPMBR WHERE grp_id=12 ORDER BY spec_id", 1),
              (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(committed("SELECT top_depth FROM VXILITH WHERE well_id=1 ORDER BY top_depth", 1).at(0), "999.75");

    // The window's next read is not held to what it saw before.
    std::string value;
    ASSERT_EQ(getUserPref(1, "OTHER2", value), 1);
    EXPECT_EQ(value, "value 2");
    EXPECT_TRUE(boxes->shown().empty());
}

// The window's own preference writes: one that the database refuses is said,
// taken back, and written again at the next chance.
TEST_P(IdleMainWindow, ARefusedPreferenceWriteIsSaidAndTriedAgain)
{
    bool sqlite = GetParam() == DbKind::SQLite;
    // The window's connection with a short lock wait.
    disconnectDatabase();
    ASSERT_EQ(openConnection(otherProgram().c_str()), 1);
    detectDbmsKind();
    {
        // A reader in the way: SQLite refuses the commit, MariaDB the write.
        WorkerProcess reader(otherProgram(), {"hold", "60", sqlite ? "SELECT * FROM PREF_USER"
                                                                   : "SELECT * FROM PREF_USER LOCK IN SHARE MODE"});
        ASSERT_TRUE(reader.waitForLine("holding", 30));
        main->updateTitle("North Sea", "");
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_NE(boxes->texts()[0].find(sqlite ? "locked" : "Lock wait timeout"), std::string::npos)
            << boxes->texts()[0];
        EXPECT_FALSE(writesPending());
    }
    EXPECT_TRUE(committed("SELECT pref_value FROM PREF_USER WHERE pref_key='CH_PROJECT'", 1).empty());
    // The same project again: written this time.
    main->updateTitle("North Sea", "");
    EXPECT_EQ(committed("SELECT pref_value FROM PREF_USER WHERE pref_key='CH_PROJECT'", 1),
              std::vector<std::string>{"North Sea"});
    EXPECT_EQ(boxes->shown().size(), 1u);
}

VX_DB_SUITE(IdleMainWindow);
