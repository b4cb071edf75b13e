#pragma once
// A fresh database for one test: an SQLite file in a temporary folder, or a new
// database on the test MariaDB server (VX_TEST_MARIADB). Each gets a data
// source of its own in a private odbc.ini, and the program's connection is
// opened on it.
#include <string>
#include <vector>

enum class DbKind { SQLite, MariaDB };

// Tests that open a database are labelled "db" by their names: a suite
// instantiated over the database kinds with VX_DB_SUITE (its tests are named
// "Db/..."), or a suite whose name ends in "Db". A test database made by a
// test of any other name fails that test.
#define VX_DB_SUITE(Fixture)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Db, Fixture, ::testing::ValuesIn(TestDatabase::kinds()),                         \
                             [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); })

class TestDatabase {
public:
    // SQLite always; MariaDB when the test command has started its server.
    static std::vector<DbKind> kinds();
    static std::string kindName(DbKind kind);
    // Whether this run reads SQLite's rows through its driver (VX_SQLITE_ROWS=driver),
    // which gives numbers to 15 digits, instead of straight from the library.
    static bool sqliteRowsFromDriver();

    explicit TestDatabase(DbKind kind, bool connectNow = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    DbKind kind() const { return kind_; }
    const std::string& dsn() const { return dsn_; }
    const std::string& folder() const { return folder_; }
    // A complete driver connect string (no data source needed).
    const std::string& connectString() const { return connect_; }
    // The database user of the data source ("" on SQLite).
    const std::string& user() const { return user_; }

    // Opens the program's connection on this database (and detects its kind).
    void connect();
    void disconnect();

    // Runs statements outside the slots; fails the test on error.
    void exec(const std::string& sql);
    // Creates the minimal login tables with one user of each privilege.
    void createLoginTables();
    // MariaDB: ends the program's session on the server from another
    // connection, as a dropped network connection would. Returns its id.
    std::string killServerSession();

private:
    DbKind kind_;
    std::string folder_;
    std::string dsn_;
    std::string user_;
    std::string connect_;
    std::string mariaDatabase_;
};

// A temporary folder removed with its contents at the end of its scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The value of "KEY=value" in an ODBC connection text ("" when absent).
std::string connectionValue(const std::string& text, const std::string& key);

// The rows of a query on the program's connection, columns joined by '|'; a
// statement that cannot run fails the test.
std::vector<std::string> queryRows(const std::string& sql, int columns);
// A row of queryRows with each number in its shortest form (as a double, or
// as the float it holds), so that the drivers' forms of one value (1000,
// 1000.0) agree.
std::string shortestNumbers(const std::string& row, bool asFloat = false);

// Runs a query through a connection of another process (vx_dbpeek) and
// returns its rows, columns joined by '|'.
std::vector<std::string> peekRows(const std::string& connectString, int columns, const std::string& sql);

// A second program on the same database (vx_dbworker with the given
// arguments after the connect string), started at once. Its output lines are
// read back; a run that outlives its time limit is killed and fails.
class WorkerProcess {
public:
    WorkerProcess(const std::string& connectString, const std::vector<std::string>& arguments);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // Waits for its end; false (after killing it) when the time limit passed.
    bool finish(double seconds);
    // Waits until it printed this line; false when it ended or the time passed first.
    bool waitForLine(const std::string& line, double seconds);
    int exitCode() const { return code_; }
    // Standard output, line by line; standard error after it.
    std::vector<std::string> lines() const;

private:
    int pid_ = -1;
    int code_ = -1;
    std::string folder_;
};
