// The vxdemo program: what it builds, and how it refuses bad input.
#include "db/Database.h"
#include "db/Schema.h"
#include "model/TemplateFile.h"
#include "tests/support/CommitCutter.h"
#include "tests/support/TestDatabase.h"
#include "tools/DemoBuilder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A code of -1 means that there is no exit code: the pipe could not be opened, or the shell did
// not exit normally.
struct ProgramRun {
    int code = -1;
    std::string output;   // standard output and error
};

// The command line goes through the shell as it stands, so callers quote whatever the shell would
// otherwise interpret. Standard error is joined to standard output, which lets a test look for a
// message without knowing which stream it came on. The output is read to its end before pclose
// collects the status.
ProgramRun runVxdemo(const std::string& arguments)
{
    ProgramRun r;
    std::string cmd = std::string("'") + VXDEMO_PATH + "' " + arguments + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p))
        r.output += buf;
    int status = pclose(p);
    // pclose returns a wait status, not the exit code: on Linux an exit code of 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Inside single quotes the shell leaves ';', braces and blanks alone. The text itself must hold no
// single quote, as that would end the quoting.
std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

// Looks over a connection string of its own, so it works after the program has exited. Anything
// but a single result row gives -1, which keeps it apart from the 0 of an empty table. The table
// name goes into the SQL unquoted.
long countRows(const std::string& connect, const std::string& table)
{
    std::vector<std::string> rows = peekRows(connect, 1, "SELECT COUNT(*) FROM " + table);
    return rows.size() == 1 ? std::stol(rows[0]) : -1;
}

} // namespace

TEST(VxdemoDb, BuildsIntoAnSqliteFileWithLogFilesBesideIt)
{
    TempFolder folder;
    std::string file = folder.file("demo.db");
    ProgramRun r = runVxdemo("--size fixture --sqlite " + shellQuoted(file));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Built the fixture demo: 3 wells"), std::string::npos) << r.output;
    std::string connect = "DRIVER=SQLite3;Database=" + file;
    EXPECT_GT(countRows(connect, "TAXONOCC"), 1000);
    EXPECT_EQ(countRows(connect, "WELLS"), 3);
    // No --logs is given, so the logs folder is expected beside the database file.
    for (const char* name : {"FX_1-1.las", "FX_2-1.las", "FX_3-1.las", "FX_1-1.csv"})
        EXPECT_TRUE(fs::exists(folder.file("logs/") + name)) << name;
}

TEST(VxdemoDb, WritesTheFirstPublicTemplateBesideTheDatabase)
{
    TempFolder folder;
    const std::string file = folder.file("demo.db");
    ProgramRun r = runVxdemo("--size fixture --no-logs --sqlite " + shellQuoted(file));
    ASSERT_EQ(r.code, 0) << r.output;
    // Ordered by temp_id, so names[0] is the public template with the lowest id, the one the file
    // must hold.
    const std::vector<std::string> names = peekRows("DRIVER=SQLite3;Database=" + file, 1,
                                                    "SELECT name FROM VXTEMPLT WHERE global = 'Y' ORDER BY temp_id");
    const std::string path = folder.file("demo-template.dex");
    // A demo without a public template is accepted too, but then the program has to say so and
    // leave no file.
    if (names.empty()) {
        EXPECT_NE(r.output.find("No template file written: the demo holds no public template."), std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(path));
        return;
    }
    EXPECT_NE(r.output.find("Template file written to " + path), std::string::npos) << r.output;
    std::ifstream in(path, std::ios::binary);
    TemplateFileContents read = readTemplateFile(in, path);
    ASSERT_TRUE(read.ok()) << read.error;
    // An ASSERT, because sections[0] is read next and must exist.
    ASSERT_EQ(read.sections.size(), 1u);
    EXPECT_EQ(read.sections[0].name, names[0]);
    EXPECT_FALSE(read.sections[0].panels.empty());
}

TEST(Vxdemo, BadInputGetsAMessageAndAFailingExitCode)
{
    TempFolder folder;
    struct Case {
        const char* what;
        std::string arguments;
        // 2 is for a command line that is refused, 1 for a run that was accepted and then failed,
        // as with the unknown driver.
        int code;
        const char* message;
    };
    // The seed cases stand at the edges of an unsigned 32-bit number: 4294967295 is the highest
    // allowed and 4294967296 the first one beyond it. The long row of nines does not fit 64 bits
    // either, so the conversion itself overflows. "12abc" starts with a valid number, and "-1" is
    // a value that C's unsigned conversions would accept and wrap round, so both need a check of
    // their own.
    const Case cases[] = {
        {"unknown option", "--colour red DSN=X", 2, "unknown option --colour"},
        {"unknown size", "--size huge DSN=X", 2, "--size takes fixture, default or large"},
        {"seed not a number", "--seed 12abc DSN=X", 2, "--seed takes a whole number"},
        {"negative seed", "--seed -1 DSN=X", 2, "--seed takes a whole number from 0 to 4294967295"},
        {"seed out of range", "--seed 4294967296 DSN=X", 2, "--seed takes a whole number from 0 to 4294967295"},
        {"seed far out of range", "--seed 99999999999999999999999 DSN=X", 2, "--seed takes a whole number"},
        // A file name must not add to or change the connection text it goes into.
        {"';' in the file name", "--sqlite " + shellQuoted(folder.file("x;Database=" + folder.file("y.db"))), 2,
         "holds no ';'"},
        {"'=' in the file name", "--sqlite " + shellQuoted(folder.file("x=y.db")), 2, "holds no ';'"},
        {"braces in the file name", "--sqlite " + shellQuoted(folder.file("{x}.db")), 2, "holds no ';'"},
        {"no connection", "--size fixture", 2, "no connection string given"},
        {"two connections", "DSN=A DSN=B", 2, "more than one connection string"},
        {"connection that fails", "'DRIVER=NoSuchDriver;Database=x'", 1, "cannot connect"},
    };
    for (const Case& c : cases) {
        ProgramRun r = runVxdemo(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    }
    // Checked once after all the cases: a database file made by any of them, under whatever name,
    // would show here.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(VxdemoDb, ADatabaseThatHoldsTheTablesIsLeftAsItWas)
{
    TempFolder folder;
    std::string file = folder.file("demo.db");
    ASSERT_EQ(runVxdemo("--size fixture --sqlite " + shellQuoted(file)).code, 0);
    std::string connect = "DRIVER=SQLite3;Database=" + file;
    long samples = countRows(connect, "SAMPLES");
    // The time stamp shows a rewrite of the log file even if the new contents were the same.
    auto lasTime = fs::last_write_time(folder.file("logs/FX_1-1.las"));

    // Another seed, so that a rebuild would bring other data and not just repeat the first run.
    ProgramRun again = runVxdemo("--size fixture --seed 7 --sqlite " + shellQuoted(file));
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.output.find("already holds the vxchart schema"), std::string::npos) << again.output;
    EXPECT_EQ(countRows(connect, "SAMPLES"), samples);
    EXPECT_EQ(fs::last_write_time(folder.file("logs/FX_1-1.las")), lasTime);
}

TEST(VxdemoDb, ADatabaseWithOtherTablesOnlyIsBuiltInto)
{
    TestDatabase db(DbKind::SQLite);
    db.exec("CREATE TABLE PAYROLL (id INTEGER)");
    // The test gives up its connection before the program opens the same database; the counts
    // below use the connection string instead.
    db.disconnect();
    ProgramRun r = runVxdemo("--size fixture --no-logs " + shellQuoted(db.connectString()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("No log files written"), std::string::npos) << r.output;
    // A count of 0 needs the table to be there still; a query without a result row would give -1.
    EXPECT_EQ(countRows(db.connectString(), "PAYROLL"), 0);
    EXPECT_EQ(countRows(db.connectString(), "WELLS"), 3);
    EXPECT_FALSE(fs::exists(db.folder() + "/logs"));
}

// A run that fails takes away the database file and the folders it made.
TEST(Vxdemo, AFailedRunLeavesNoFileBehind)
{
    TempFolder folder;
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the run. As a plain file it cannot be the parent of a folder, which makes creating
    // afile/logs fail.
    std::ofstream(folder.file("afile")) << "not a folder\n";
    ProgramRun r = runVxdemo("--size fixture --sqlite " + shellQuoted(folder.file("new.db")) + " --logs " +
                             shellQuoted(folder.file("afile/logs")));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Cannot create the log folder"), std::string::npos) << r.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    // new.db must be gone again, while the file that the run did not make stays.
    EXPECT_EQ(left, std::vector<std::string>{"afile"});
}

// A server's DATABASE= is no file: nothing goes beside it in the folder the
// run was started from; the template goes beside the log folder given.
TEST(VxdemoMariaDb, BuildsIntoAServerDatabaseWithItsFilesBesideTheLogFolder)
{
    if (std::getenv("VX_TEST_MARIADB") == nullptr)
        GTEST_SKIP() << "no MariaDB server for this run";
    TestDatabase db(DbKind::MariaDB);
    db.disconnect();
    TempFolder start, folder;
    // The cd happens in the same shell as the program, so a file written under a relative path
    // would land in start, where the is_empty checks find it.
    const std::string vxdemo = "cd " + shellQuoted(start.path()) + " && '" + VXDEMO_PATH + "'";
    auto run = [&](const std::string& arguments) {
        ProgramRun r;
        FILE* p = popen((vxdemo + " " + arguments + " 2>&1").c_str(), "r");
        char buf[512];
        while (p && std::fgets(buf, sizeof buf, p))
            r.output += buf;
        // If popen fails, the status is -1. WIFEXITED is false for that on Linux, so the code
        // becomes -1 as well.
        const int status = p ? pclose(p) : -1;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    };
    ProgramRun r = run("--size fixture " + shellQuoted(db.connectString()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("No log files written"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_empty(start.path())) << r.output;
    EXPECT_EQ(countRows(db.connectString(), "WELLS"), 3);

    // The first database now holds the schema and would be refused, so the second run needs one of
    // its own.
    TestDatabase second(DbKind::MariaDB);
    second.disconnect();
    r = run("--size fixture --logs " + shellQuoted(folder.file("demo/logs")) + " " + shellQuoted(second.connectString()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(folder.file("demo/logs/FX_1-1.las"))) << r.output;
    // The template belongs in the parent of the log folder, here demo, which did not exist before
    // the run either.
    EXPECT_TRUE(fs::exists(folder.file("demo/demo-template.dex"))) << r.output;
    EXPECT_TRUE(fs::is_empty(start.path())) << r.output;
}

// A connection that the server ends half-way: the tables the run made are
// dropped over a new connection, and the run says it failed. The run reaches
// the server through a relay that keeps each of its COMMITs until the test has
// looked: its session is ended once samples are stored and no chart is yet,
// however fast the machine builds.
TEST(VxdemoMariaDb, ALostConnectionHalfWayLeavesNoTablesBehind)
{
    if (TestDatabase::kinds().size() < 2)
        GTEST_SKIP() << "no MariaDB server for this run";
    TestDatabase db(DbKind::MariaDB);
    db.exec("CREATE TABLE PAYROLL (id INTEGER)");
    db.disconnect();
    // The program gets the relay's connection string, while the test's own queries use the
    // database's string and go past the relay, so they are not held up.
    CommitCutter relay(db.connectString());
    ASSERT_TRUE(relay.started());
    // Set before the program starts, so that its first COMMIT is held too.
    relay.holdCommits(true);
    TempFolder folder;
    const std::string out = folder.file("out");
    const std::string logs = folder.file("logs");
    // The test has to act while the program runs and needs its process id, so it forks instead of
    // using runVxdemo. The output goes to a file: with a pipe that nobody reads, the program could
    // block once it was full.
    pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        execl(VXDEMO_PATH, "vxdemo", "--size", "fixture", "--logs", logs.c_str(), relay.connectString().c_str(),
              static_cast<char*>(nullptr));
        // Reached when execl fails. _exit leaves without running the exit handlers the child
        // inherited from the test program, and 127 differs from the exit code of 1 expected below.
        _exit(127);
    }
    ASSERT_GT(child, 0);
    auto count = [&](const std::string& sql) {
        std::vector<std::string> rows = peekRows(db.connectString(), 1, sql);
        return rows.size() == 1 ? std::stol(rows[0]) : -1L;
    };
    // The first COMMITs may come before the table is made, so information_schema is asked first
    // and a missing table counts as 0 rows. The name is compared in upper case because a server
    // may store table names in lower case; callers pass it in upper case.
    auto storedRows = [&](const std::string& table) {
        const bool made = count("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
                                "UPPER(TABLE_NAME)='" + table + "'") == 1;
        return made ? count("SELECT COUNT(*) FROM " + table) : 0L;
    };
    int status = 0;
    bool ended = false;
    bool killed = false;
    // Stays at -1 until the charts have been counted, so the 0 expected later cannot come from a
    // count that was not made.
    long chartsAtKill = -1;
    // Each turn either waits up to 0.1 seconds in vain or deals with a held COMMIT; 1200 waits of
    // 0.1 seconds make 120 seconds.
    for (int waits = 0; !killed && !ended && waits < 1200; ++waits) {   // two minutes at most
        if (!relay.waitForHeldCommit(0.1)) {
            // With WNOHANG, waitpid returns 0 while the program runs and its process id once it
            // has exited. That call also collects the process, so ended keeps the later code from
            // waiting for it again.
            ended = waitpid(child, &status, WNOHANG) == child;
            continue;
        }
        // The program is waiting for the answer to its COMMIT, so the build stands still while the
        // samples and charts are counted.
        if (storedRows("SAMPLES") > 0) {
            chartsAtKill = storedRows("VXCHARTS");
            const std::vector<std::string> ids = relay.heldSessions();
            EXPECT_EQ(ids.size(), 1u);
            for (const auto& id : ids)
                peekRows(db.connectString(), 1, "KILL " + id);
            killed = !ids.empty();
            // Holding stops after the kill, so that the COMMITs of the clean-up over the new
            // connection go straight through.
            relay.holdCommits(false);
        }
        // Without samples yet, this lets the build go on to its next COMMIT, where the loop looks
        // again.
        relay.passHeldCommits();
    }
    // Needed when the loop ran out of turns without a kill. Holding is switched off before the
    // held COMMITs are passed on; the other way round, a new one could be caught in between and
    // the program would hang.
    relay.holdCommits(false);
    relay.passHeldCommits();
    // 600 turns of 100000 microseconds make 60 seconds.
    for (int waits = 0; !ended && waits < 600; ++waits) {   // a minute to clear up
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            usleep(100000);
    }
    // A program that still hangs is killed and collected, so that it does not outlive the test.
    // Its status is then not a normal exit, and the exit code check below sees -1 instead of 1.
    if (!ended) {
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::ifstream in(out);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // If the session was not ended, the checks that follow would say nothing about a lost
    // connection.
    ASSERT_TRUE(killed) << output;
    EXPECT_EQ(chartsAtKill, 0) << "the session ended after the build";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
    EXPECT_NE(output.find("The vxchart tables were removed again."), std::string::npos) << output;
    // The test disconnected before the run, and existingSchemaTables needs a connection again.
    db.connect();
    EXPECT_TRUE(existingSchemaTables().empty());
    EXPECT_TRUE(tableExists("PAYROLL"));
    EXPECT_FALSE(fs::exists(logs));
}

// The same seed builds the same data; another seed another basin.
TEST(DemoBuilderDb, TheSeedDecidesTheData)
{
    // Builds the demo in a database of its own, which goes when the lambda returns, and boils it
    // down to a text of counts and sums. Each of the four queries gives one row of three values,
    // each followed by ';', so two builds can be compared as strings.
    auto digest = [](unsigned long seed) {
        TestDatabase db(DbKind::SQLite);
        DemoOptions options;
        options.size = DemoSize::Fixture;
        options.seed = seed;
        std::string message;
        EXPECT_TRUE(buildDemoDatabase(options, &message)) << message;
        std::string text;
        for (const char* sql : {"SELECT COUNT(*), SUM(spec_id), SUM(medium) FROM TAXONOCC",
                                "SELECT COUNT(*), SUM(base_depth), SUM(samp_id) FROM SAMPLES",
                                "SELECT COUNT(*), SUM(trace_value), SUM(depth) FROM LOG_TRACE",
                                "SELECT COUNT(*), SUM(top_id), SUM(upp_zone) FROM IGD"}) {
            int slot = executeSql(sql);
            EXPECT_NE(slot, 0) << getDbErrorText();
            // Slot 0 stands for a statement that failed, and fetchRow returns 0 when it has a row.
            // Columns are numbered from 1.
            if (slot && fetchRow(slot) == 0)
                for (int c = 1; c <= 3; ++c)
                    text += getColumnText(slot, c) + ";";
            closeStatement(slot);
        }
        return text;
    };
    std::string first = digest(1);
    EXPECT_EQ(digest(1), first);
    EXPECT_NE(digest(2), first);
}

// A build that is refused leaves no log folder, nor any folder made for it.
TEST(DemoBuilderDb, ARefusedBuildLeavesNoFolderItMade)
{
    struct Case {
        const char* what;
        const char* logs;
        const char* message;
    };
    // For "made/deeper/logs" neither parent exists beforehand, so the folder is empty afterwards
    // if all three levels are gone or were not made at all.
    const Case cases[] = {
        {"no connection", "logs", "There is no connection to the database."},
        {"some of the schema there already", "made/deeper/logs", "without vxchart tables"},
    };
    for (const Case& c : cases) {
        // Stays null in the first case, so that buildDemoDatabase is called without a connection.
        // In the second it lives to the end of the turn and keeps the connection open during the
        // build.
        std::unique_ptr<TestDatabase> db;
        if (std::string(c.what) != "no connection") {
            db = std::make_unique<TestDatabase>(DbKind::SQLite);
            db->exec("CREATE TABLE WELLS (well_code VARCHAR(25))");
        }
        TempFolder folder;
        DemoOptions options;
        options.size = DemoSize::Fixture;
        options.logFolder = folder.file(c.logs);
        std::string message;
        EXPECT_FALSE(buildDemoDatabase(options, &message)) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_TRUE(fs::is_empty(folder.path())) << c.what;
    }
}

// A build that fails half-way (here: a log file that cannot be written after
// the first well is in) leaves neither tables nor files behind.
class DemoFailure : public ::testing::TestWithParam<DbKind> {};

TEST_P(DemoFailure, ABuildThatFailsHalfWayLeavesNothingBehind)
{
    TestDatabase db(GetParam());
    db.exec("CREATE TABLE PAYROLL (id INTEGER)");
    std::string logs = db.folder() + "/logs";
    // A file cannot be opened for writing where a folder has the same name, so FX_1-1.las can
    // still be written and the second well fails. The call also makes the logs folder itself,
    // which therefore was there before the build and has to stay.
    fs::create_directories(logs + "/FX_2-1.las");   // a folder where the second well's file goes

    DemoOptions options;
    options.size = DemoSize::Fixture;
    options.logFolder = logs;
    std::string message;
    EXPECT_FALSE(buildDemoDatabase(options, &message));
    EXPECT_NE(message.find("Cannot write the log file " + logs + "/FX_2-1.las"), std::string::npos) << message;
    EXPECT_NE(message.find("The vxchart tables were removed again."), std::string::npos) << message;
    EXPECT_TRUE(existingSchemaTables().empty());
    EXPECT_TRUE(tableExists("PAYROLL"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(logs))
        left.push_back(entry.path().filename().string());
    // The first well's log file is gone again, while the folder that the test put there is left
    // alone.
    EXPECT_EQ(left, std::vector<std::string>{"FX_2-1.las"});
}

VX_DB_SUITE(DemoFailure);
