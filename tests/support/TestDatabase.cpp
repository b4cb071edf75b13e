/*
 * Makes throwaway databases for tests and looks at them from outside. A TestDatabase writes an
 * odbc.ini into a folder of its own, creates a uniquely named database when the kind is MariaDB,
 * and then connects the program's shared connection to it; its destructor takes all this away
 * again. peekRows and WorkerProcess start separate processes with connections of their own, so a
 * test can check what was really committed or have a second client at work.
 */
#include "tests/support/TestDatabase.h"
#include "tests/support/ExitCleanup.h"

#include "db/Database.h"
#include "db/Login.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running side by side apart, the counter keeps names within
// one program apart, and the random part avoids leftovers of an earlier process with the same id.
std::string uniqueName(const std::string& stem)
{
    static std::atomic<int> counter{0};
    static std::mt19937 rng{std::random_device{}()};
    return stem + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(rng() % 100000);
}

std::string mariaConnection()
{
    // Read afresh on each call, since PrivateMariaServer changes the variable while tests run.
    const char* v = std::getenv("VX_TEST_MARIADB");
    return v ? v : "";
}

// Fails the running test (or the suite being set up) unless it is named as
// a database test.
void checkNamedAsDatabaseTest()
{
    // While a suite is being set up there is no current test, but the suite is known; outside both
    // there is no name to check.
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    std::string name;
    if (const ::testing::TestInfo* info = unit->current_test_info())
        name = info->test_suite_name();
    else if (const ::testing::TestSuite* suite = unit->current_test_suite())
        name = suite->name();
    else
        return;
    if (name.rfind("Db/", 0) != 0 && !name.ends_with("Db"))
        ADD_FAILURE() << "Suite " << name << " opens a database: instantiate it with VX_DB_SUITE or end its name "
                      << "in Db, so that it is labelled db";
}

} // namespace

// Searches an upper-case copy but cuts the value from the original, so a key matches in either
// case and a password keeps its own. "Driver=X;uid=Ann" asked for "UID" gives "Ann"; a missing key
// gives an empty text.
std::string connectionValue(const std::string& text, const std::string& key)
{
    std::string upper = text;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string k = key + "=";
    for (auto& c : k)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t at = 0;
    while ((at = upper.find(k, at)) != std::string::npos) {
        // A key counts only at the start or right after a semicolon, so "UID=" is not found inside
        // "XUID=5".
        if (at == 0 || upper[at - 1] == ';')
            break;
        at += k.size();
    }
    if (at == std::string::npos)
        return "";
    std::size_t start = at + k.size();
    std::size_t end = text.find(';', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TempFolder::TempFolder()
{
    path_ = (fs::temp_directory_path() / uniqueName("vxtest_")).string();
    fs::create_directories(path_);
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void removeAtExit(const std::string& folder)
{
    // Constructed before the handler is registered, so at exit the handler runs while the list
    // still exists. One handler serves all folders, later ones included.
    static std::vector<std::string> folders;
    if (folders.empty())
        std::atexit([] {
            for (const std::string& f : folders) {
                std::error_code ec;
                fs::remove_all(f, ec);
            }
        });
    folders.push_back(folder);
}

std::vector<DbKind> TestDatabase::kinds()
{
    std::vector<DbKind> k{DbKind::SQLite};
    // Under CI a missing server is a failure, never a quiet skip.
    const char* ci = std::getenv("CI");
    if (!mariaConnection().empty() || (ci && *ci))
        k.push_back(DbKind::MariaDB);
    return k;
}

bool TestDatabase::sqliteRowsFromDriver()
{
    const char* rows = std::getenv("VX_SQLITE_ROWS");
    return rows && std::string(rows) == "driver";
}

std::string TestDatabase::kindName(DbKind kind) { return kind == DbKind::SQLite ? "SQLite" : "MariaDB"; }

TestDatabase::TestDatabase(DbKind kind, bool connectNow) : kind_(kind)
{
    checkNamedAsDatabaseTest();
    folder_ = (fs::temp_directory_path() / uniqueName("vxdb_")).string();
    fs::create_directories(folder_);
    // The data source may hold the server's password: private before it is written.
    fs::permissions(folder_, fs::perms::owner_all);
    dsn_ = uniqueName("VXTEST_");
    std::ofstream ini(folder_ + "/odbc.ini");
    fs::permissions(folder_ + "/odbc.ini", fs::perms::owner_read | fs::perms::owner_write);
    if (kind == DbKind::SQLite) {
        ini << "[" << dsn_ << "]\nDriver=SQLite3\nDatabase=" << folder_ << "/test.db\nTimeout=10000\n";
        connect_ = "DRIVER=SQLite3;Database=" + folder_ + "/test.db;Timeout=10000";
    } else {
        std::string conn = mariaConnection();
        mariaDatabase_ = uniqueName("vxt_");
        if (conn.empty()) {
            ADD_FAILURE() << "VX_TEST_MARIADB names no MariaDB server";
        } else if (!openConnection(conn.c_str())) {
            ADD_FAILURE() << "cannot reach the test MariaDB server: " << getDbErrorText();
        } else {
            std::string err;
            if (!executeSchemaStatement("CREATE DATABASE " + mariaDatabase_ +
                                            " CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin",
                                        &err))
                ADD_FAILURE() << err;
            disconnectDatabase();
        }
        user_ = connectionValue(conn, "UID");
        ini << "[" << dsn_ << "]\nDriver=MariaDB\nSERVER=" << connectionValue(conn, "SERVER")
            << "\nPORT=" << connectionValue(conn, "PORT") << "\nUSER=" << user_
            << "\nPASSWORD=" << connectionValue(conn, "PWD") << "\nDATABASE=" << mariaDatabase_ << "\n";
        connect_ = conn + ";DATABASE=" + mariaDatabase_;
    }
    // Closed first, so that the whole text is on file before a connection may read it.
    ini.close();
    // The ODBC driver manager looks up the user's data sources in the file named here, so dsn_ is
    // known from now on, in child processes too.
    setenv("ODBCINI", (folder_ + "/odbc.ini").c_str(), 1);
    if (connectNow)
        connect();
}

TestDatabase::~TestDatabase()
{
    // Ends the open transaction before the drop below, which would otherwise wait for its locks.
    disconnect();
    if (kind_ == DbKind::MariaDB && !mariaDatabase_.empty()) {
        // Read again rather than kept, so a PrivateMariaServer must outlive the databases made on
        // it: after its destructor the variable names another server or none.
        std::string conn = mariaConnection();
        if (openConnection(conn.c_str())) {
            executeSchemaStatement("DROP DATABASE IF EXISTS " + mariaDatabase_);
            disconnectDatabase();
        }
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
    unsetenv("ODBCINI");
    // These are globals that outlast the connection; the next test would otherwise begin with this
    // database's kind, prefix and error flag.
    dbmsKind = DbmsUnknown;
    tablePrefix.clear();
    fatalDbError = false;
}

void TestDatabase::connect()
{
    const std::string& cs = connectString();
    // FAIL returns from the method, so the kind is detected only on an open connection.
    if (!openConnection(cs.c_str()))
        FAIL() << "cannot connect to " << maskedConnectString(cs) << ": " << getDbErrorText();
    detectDbmsKind();
}

void TestDatabase::disconnect()
{
    // Does nothing without a connection, so the destructor may follow a disconnect made by the
    // test.
    if (isConnected()) {
        rollbackTransaction();
        disconnectDatabase();
    }
}

void TestDatabase::exec(const std::string& sql)
{
    std::string err;
    if (!executeSchemaStatement(sql, &err))
        ADD_FAILURE() << sql << "\n" << err;
    commitTransaction();
}

// Each statement goes through exec(), which commits it, so other connections see the tables and
// the two users at once.
void TestDatabase::createLoginTables()
{
    exec("CREATE TABLE USERDEF (user_id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(25), abr VARCHAR(5), "
         "disc VARCHAR(1), user_priv INTEGER, sys_name VARCHAR(30), colour VARCHAR(20))");
    exec("CREATE TABLE PREF_SYSTEM (pref_key VARCHAR(10) NOT NULL PRIMARY KEY, pref_value VARCHAR(255))");
    exec("CREATE TABLE PREF_USER (user_id INTEGER NOT NULL, pref_key VARCHAR(10) NOT NULL, "
         "pref_value VARCHAR(255), PRIMARY KEY (user_id, pref_key))");
    exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, sys_name) VALUES "
         "(1, 'Administrator', 'ADM', 'M', 8, NULL)");
    exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, sys_name) VALUES "
         "(2, 'Jane Palyno', 'JP', 'P', 0, NULL)");
}

// Rewrites each numeric field of a row joined by '|' with the fewest digits that read back as the
// same value, so that "1.50|abc" and "1.5|abc" compare equal. With asFloat the value is first
// rounded to a float: 0.10000000149 becomes 0.1.
std::string shortestNumbers(const std::string& row, bool asFloat)
{
    std::string out, field;
    auto flush = [&] {
        double v = 0;
        auto r = std::from_chars(field.data(), field.data() + field.size(), v);
        // The number must fill the field to its last character: "12a" stops the parse early and
        // stays as it is.
        if (!field.empty() && r.ec == std::errc() && r.ptr == field.data() + field.size()) {
            // The shortest form of a double needs at most 24 characters, so it fits.
            char buf[32];
            field.assign(buf, asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)).ptr
                                      : std::to_chars(buf, buf + sizeof buf, v).ptr);
        }
        out += field;
        field.clear();
    };
    for (char c : row) {
        if (c == '|') {
            flush();
            out += '|';
        } else {
            field += c;
        }
    }
    // The last field has no '|' behind it to flush it.
    flush();
    return out;
}

std::vector<std::string> queryRows(const std::string& sql, int columns)
{
    std::vector<std::string> rows;
    int slot = executeSql(sql);
    if (slot == 0) {
        ADD_FAILURE() << sql << ": " << getDbErrorText();
        return rows;
    }
    // fetchRow gives 0 for as long as there is a row; another result ends the loop. Columns count
    // from 1.
    while (fetchRow(slot) == 0) {
        std::string row;
        for (int c = 1; c <= columns; ++c)
            row += (c > 1 ? "|" : "") + getColumnText(slot, c);
        rows.push_back(row);
    }
    closeStatement(slot);
    return rows;
}

// Asks the server for the id of the program's own session, then has a separate process end it. The
// program's connection is not closed from its own side, so its next statement meets a session that
// is gone, as after a server fault.
std::string TestDatabase::killServerSession()
{
    std::string id;
    int slot = executeSql("SELECT CONNECTION_ID()");
    if (slot != 0 && fetchRow(slot) == 0)
        id = getColumnText(slot, 1);
    closeStatement(slot);
    if (id.empty())
        ADD_FAILURE() << "no session id: " << getDbErrorText();
    else
        peekRows(mariaConnection(), 1, "KILL " + id);
    return id;
}

// Has an outside program run the statement on a connection of its own and reads its output, one
// row a line. Changes the test has not committed therefore do not show.
std::vector<std::string> peekRows(const std::string& connectString, int columns, const std::string& sql)
{
    checkNamedAsDatabaseTest();
    auto quote = [](const std::string& s) {
        std::string q = "'";
        // The shell takes everything between single quotes literally except the quote itself,
        // which must close the text, stand escaped and open it again: O'Neil becomes 'O'\''Neil'.
        for (char c : s)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
#ifdef VX_DBPEEK
    std::string cmd = quote(VX_DBPEEK) + " " + quote(connectString) + " " + std::to_string(columns) + " " + quote(sql);
#else
    std::string cmd;
#endif
    std::vector<std::string> rows;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot run " << cmd;
        return rows;
    }
    std::string line;
    for (int c; (c = std::fgetc(p)) != EOF;) {
        if (c == '\n') {
            rows.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Checked only after all output is read; the rows that came before a failure are still
    // returned.
    int rc = pclose(p);
    if (rc != 0)
        ADD_FAILURE() << "vx_dbpeek failed for: " << sql;
    return rows;
}

// Starts the worker beside the test, with the connect string as its first argument. Its output
// goes to two files in a folder of its own, which lines() can read while it runs.
WorkerProcess::WorkerProcess(const std::string& connectString, const std::vector<std::string>& arguments)
{
    folder_ = (fs::temp_directory_path() / uniqueName("vxworker_")).string();
    fs::create_directories(folder_);
#ifdef VX_DBWORKER
    std::vector<std::string> words{VX_DBWORKER, connectString};
#else
    std::vector<std::string> words{"vx_dbworker", connectString};
#endif
    words.insert(words.end(), arguments.begin(), arguments.end());
    // execv takes pointers to the words, ended by a null; they point into the strings of words,
    // which must not change from here on.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string out = folder_ + "/out", err = folder_ + "/err";
    // What this program has not written yet must not be written by the child too.
    std::fflush(nullptr);
    pid_t pid = fork();
    // The child leaves through _exit, which skips exit handlers: those of removeAtExit would
    // delete folders the parent still uses. The codes follow the shell, where 127 means that the
    // program could not be started.
    if (pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        ADD_FAILURE() << "cannot start " << words[0];
    pid_ = pid;
}

WorkerProcess::~WorkerProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise remain as a zombie; after that nothing
        // writes into the folder any more.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

// Polls every 20 ms instead of blocking, so that a worker that hangs can be killed when the time
// is up. True means that the worker ended by itself, whatever its exit code.
bool WorkerProcess::finish(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A death by signal is told apart as 128 plus its number, as the shell does: SIGKILL,
            // 9, gives 137.
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            ADD_FAILURE() << "the worker was still running after " << seconds << " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Reached when the worker was collected before, by waitForLine() or an earlier call.
    return code_ >= 0;
}

// Waits until the worker has written exactly this line to either output, and gives up early when
// it ends, since nothing more can come.
bool WorkerProcess::waitForLine(const std::string& line, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (const auto& l : lines())
            if (l == line)
                return true;
        int status = 0;
        // A child can be collected only once, so its code is kept here for a later finish().
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (pid_ <= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look: the worker may have written the line after the reading above and then ended,
    // or the time may have run out during the sleep.
    for (const auto& l : lines())
        if (l == line)
            return true;
    return false;
}

// Opens both files afresh and gives what they hold so far, standard output first, so the order
// between the two says nothing about time. A line shows only after the worker has flushed it.
std::vector<std::string> WorkerProcess::lines() const
{
    std::vector<std::string> out;
    for (const char* name : {"/out", "/err"}) {
        std::ifstream in(folder_ + name);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
    }
    return out;
}
