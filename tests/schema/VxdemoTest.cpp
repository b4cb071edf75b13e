// The vxdemo program: what it builds, and how it refuses bad input.
#include "db/Database.h"
#include "db/Schema.h"
#include "model/TemplateFile.h"
#include "tests/support/TestDatabase.h"
#include "tools/DemoBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code = -1;
    std::string output;   // standard output and error
};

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
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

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
    for (const char* name : {"FX_1-1.las", "FX_2-1.las", "FX_3-1.las", "FX_1-1.csv"})
        EXPECT_TRUE(fs::exists(folder.file("logs/") + name)) << name;
}

TEST(VxdemoDb, WritesTheFirstPublicTemplateBesideTheDatabase)
{
    TempFolder folder;
    const std::string file = folder.file("demo.db");
    ProgramRun r = runVxdemo("--size fixture --no-logs --sqlite " + shellQuoted(file));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::vector<std::string> names = peekRows("DRIVER=SQLite3;Database=" + file, 1,
                                                    "SELECT name FROM VXTEMPLT WHERE global = 'Y' ORDER BY temp_id");
    const std::string path = folder.file("demo-template.dex");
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
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"unknown option", "--colour red DSN=X", 2, "unknown option --colour"},
        {"unknown size", "--size huge DSN=X", 2, "--size takes fixture, default or large"},
        {"seed not a number", "--seed 12abc DSN=X", 2, "--seed takes a whole number"},
        {"no connection", "--size fixture", 2, "no connection string given"},
        {"two connections", "DSN=A DSN=B", 2, "more than one connection string"},
        {"connection that fails", "'DRIVER=NoSuchDriver;Database=x'", 1, "cannot connect"},
    };
    for (const Case& c : cases) {
        ProgramRun r = runVxdemo(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(VxdemoDb, ADatabaseThatHoldsTheTablesIsLeftAsItWas)
{
    TempFolder folder;
    std::string file = folder.file("demo.db");
    ASSERT_EQ(runVxdemo("--size fixture --sqlite " + shellQuoted(file)).code, 0);
    std::string connect = "DRIVER=SQLite3;Database=" + file;
    long samples = countRows(connect, "SAMPLES");
    auto lasTime = fs::last_write_time(folder.file("logs/FX_1-1.las"));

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
    db.disconnect();
    ProgramRun r = runVxdemo("--size fixture --no-logs " + shellQuoted(db.connectString()));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("No log files written"), std::string::npos) << r.output;
    EXPECT_EQ(countRows(db.connectString(), "PAYROLL"), 0);
    EXPECT_EQ(countRows(db.connectString(), "WELLS"), 3);
    EXPECT_FALSE(fs::exists(db.folder() + "/logs"));
}

// The same seed builds the same data; another seed another basin.
TEST(DemoBuilderDb, TheSeedDecidesTheData)
{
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

TEST(DemoBuilder, RefusesWithoutConnectionAndLeavesNoLogFolder)
{
    TempFolder folder;
    DemoOptions options;
    options.size = DemoSize::Fixture;
    options.logFolder = folder.file("logs");
    std::string message;
    EXPECT_FALSE(buildDemoDatabase(options, &message));
    EXPECT_EQ(message, "There is no connection to the database.");
    EXPECT_FALSE(fs::exists(options.logFolder));
}

// A build that fails half-way (here: a log file that cannot be written after
// the first well is in) leaves neither tables nor files behind.
class DemoFailure : public ::testing::TestWithParam<DbKind> {};

TEST_P(DemoFailure, ABuildThatFailsHalfWayLeavesNothingBehind)
{
    TestDatabase db(GetParam());
    db.exec("CREATE TABLE PAYROLL (id INTEGER)");
    std::string logs = db.folder() + "/logs";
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
    EXPECT_EQ(left, std::vector<std::string>{"FX_2-1.las"});
}

VX_DB_SUITE(DemoFailure);
