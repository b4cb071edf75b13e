#include "db/Database.h"

#include "db/ColumnValues.h"
#include "db/SqliteReads.h"
#include "db/TextUtils.h"
#include "platform/zapp/zMessage.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

DbmsKind dbmsKind = DbmsUnknown;
std::string tablePrefix;
bool fatalDbError = false;

namespace {

constexpr int slotCount = 10;
const char* const defaultErrorText = "A database error has occurred.";

// A column's value in the current row, as the fetch delivered it. Drivers
// give a column's value once per row (SQLite's gives nothing the second
// time), so every read converts it from here, never from another read's
// conversion.
struct Cell {
    enum : unsigned char { Int = 1, Double = 2, Text = 4 };
    unsigned long row = 0; // the row this holds, 0 for none
    unsigned char kind = 0; // the one kind it was delivered in
    bool isNull = false;
    int integer = 0;
    double number = 0.0;
    std::string text; // as stored, untrimmed
};

// Rows the MariaDB driver fetches in one call where every column is bound:
// its own cost of a call is then paid once for the block, not for each row.
constexpr SQLULEN blockRows = 64;

// A column the driver writes into at each fetch, one element per row of a
// block, in the kind its type is read as. A read of another kind converts
// the bound value: a block's rows are not the driver's to give again.
struct BoundColumn {
    unsigned char kind = 0; // a Cell kind, 0 when not bound
    std::array<SQLLEN, blockRows> indicators{};
    std::array<SQLINTEGER, blockRows> integers{};
    std::array<double, blockRows> numbers{};
    std::vector<char> texts;
    std::size_t textBytes = 0; // for each row: the column's widest value, at most maxColumnText, and its end
};

// A slot's bound columns and its last block, kept from statement to
// statement so that each read does not take fresh memory for them.
struct BoundRows {
    std::vector<BoundColumn> columns; // by column number
    SQLULEN fetched = 0;              // rows the last fetch gave
    std::array<SQLUSMALLINT, blockRows> status{};
};

struct Slot {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    SqliteRows* rows = nullptr;   // a read straight from the SQLite library
    bool inUse = false;
    unsigned long row = 0; // rows fetched so far
    std::vector<Cell> cells;
    std::size_t boundColumns = 0; // columns + 1 when the columns are bound, else 0
    bool inBlocks = false;        // fetched blockRows at a time
    SQLULEN at = 0;               // the current row's place in its block
};

SQLHENV env = SQL_NULL_HENV;
SQLHDBC dbc = SQL_NULL_HDBC;
// Tests run their reads through the driver's rows too (VX_SQLITE_ROWS=driver).
bool libraryRowsWanted = [] {
    const char* rows = std::getenv("VX_SQLITE_ROWS");
    return !rows || std::strcmp(rows, "driver") != 0;
}();
// The SQLite library's connection under the driver's, where the data source is SQLite.
sqlite3* library = nullptr;
// How the connection's UPPER folds names: the database's own (every letter),
// the program's VX_UPPER on SQLite, or SQLite's own, ASCII letters only, where
// the program cannot reach the library connection under the driver.
enum class NameFolding { DatabaseUpper, ProgramUpper, AsciiUpper };
NameFolding nameFolding = NameFolding::DatabaseUpper;
// Tests connect as under a driver built with its own SQLite, whose library
// connection the program cannot reach.
bool libraryReachable = true;
bool connected = false;
std::string connectString;
// Connections opened on a text given anew (see connectionsNamed).
long namedConnections = 0;
long takenBack = 0;
bool noScan = true;
// The MariaDB driver runs a statement whose values are bound in place in one
// exchange with the server (prepare and execute sent together); values sent
// at execution cost it a prepare and an execute of its own, each a round trip.
// Its SQLGetData costs more than the whole fetch of a row into bound columns,
// so its reads bind their columns.
bool mysqlDriver = false;
std::array<Slot, slotCount> slots;
std::array<BoundRows, slotCount> boundRows;

// The statement that failed last, kept until its diagnostics have been read.
SQLHSTMT failedHandle = SQL_NULL_HSTMT;
bool failureRecorded = false;
// A failure found before any statement reached the driver (text too long, ...).
std::string failureText;
// Failures recorded since the program started; the number of the last one.
long failuresRecorded = 0;
// The driver's text of the last lost connection: later failures on the dead
// connection often come without a text of their own.
std::string lostConnectionText;
// Whether the diagnostic read last, and the failure text given last, were the
// database ending the transaction to break a deadlock.
bool diagnosticConflict = false;
bool textConflict = false;
// A connection made anew after a failure could not be opened: the next
// statement tries again.
bool sessionLost = false;
// The server dropped the session (a connection exception): the next statement
// of a transaction that holds no writes makes it anew.
bool sessionDropped = false;
// The connection made last was lost while its session was set up.
bool setUpLost = false;
// The last commit that failed lost its connection before the answer came.
bool commitLost = false;
std::function<void()> commitStep;

// The transaction's state: whether any statement ran since it last ended,
// whether it holds writes, how many, and up to which count they may be
// committed when no slot is open (-1: none).
bool transactionOpen = false;
bool writes = false;
int openSavepoints = 0;
long writeCount = 0;
long transactionWrites = 0;   // statements that wrote in the open transaction
long idleCommitUpTo = -1;
long statementsRun = 0;
std::vector<SentStatement>* sentStatements = nullptr;
long transactionsBegun = 0;
// The transactions with writes that ended in a commit, by number.
std::set<long> committedTransactions;
int heldReads = 0;

bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

void forgetFailure()
{
    if (failedHandle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, failedHandle);
    failedHandle = SQL_NULL_HSTMT;
    failureRecorded = false;
    failureText.clear();
}

void recordFailure(SQLHSTMT handle)
{
    forgetFailure();
    failedHandle = handle;
    failureRecorded = true;
    ++failuresRecorded;
}

void recordFailureText(const std::string& text)
{
    forgetFailure();
    failureText = text;
    failureRecorded = true;
    ++failuresRecorded;
}

// The MySQL-family client's words for a connection that the network or the
// server ended. Its ODBC driver gives all but 2006 and 2013 as a general error
// (HY000): a router resetting the TCP session is "Write error: Connection reset
// by peer (104)" at the next statement. None is a statement's own failure.
bool connectionGone(SQLINTEGER native)
{
    switch (native) {
    case 2006: // CR_SERVER_GONE_ERROR
    case 2013: // CR_SERVER_LOST
    case 2026: // CR_SSL_CONNECTION_ERROR
    case 2027: // CR_MALFORMED_PACKET
    case 2055: // CR_SERVER_LOST_EXTENDED
    case 5013: // CR_ERR_NET_READ
    case 5014: // CR_ERR_NET_WRITE
    case 1158: // ER_NET_READ_ERROR
    case 1159: // ER_NET_READ_INTERRUPTED
    case 1160: // ER_NET_ERROR_ON_WRITE
    case 1161: // ER_NET_WRITE_INTERRUPTED
        return true;
    default:
        return false;
    }
}

bool diagnostic(SQLSMALLINT type, SQLHANDLE handle, std::string& out)
{
    if (handle == SQL_NULL_HANDLE)
        return false;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[256] = {};
    SQLSMALLINT len = 0;
    if (!ok(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &len)))
        return false;
    out.assign(reinterpret_cast<char*>(text), std::min<std::size_t>(len, sizeof text - 1));
    diagnosticConflict = std::string(reinterpret_cast<char*>(state)) == "40001" || native == 1213;
    // Connection exceptions (class 08, or the client's own words for a
    // connection gone): remembered for the failures that follow.
    if ((state[0] == '0' && state[1] == '8') || (mysqlDriver && connectionGone(native))) {
        if (!out.empty())
            lostConnectionText = out;
        sessionDropped = true;
    }
    return !out.empty();
}

// Records a statement failure that left its text on the connection (or on
// nothing at all): a handle that could not be allocated, a commit refused.
void recordConnectionFailure(const char* fallback)
{
    std::string why;
    if (!diagnostic(SQL_HANDLE_DBC, dbc, why) && !diagnostic(SQL_HANDLE_ENV, env, why))
        why = lostConnectionText.empty() ? fallback : lostConnectionText;
    recordFailureText(why);
}

std::string upperCopy(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string connectionInfo(SQLUSMALLINT what)
{
    SQLCHAR buf[256] = {};
    SQLSMALLINT len = 0;
    if (dbc == SQL_NULL_HDBC || !ok(SQLGetInfo(dbc, what, buf, sizeof buf, &len)))
        return {};
    return std::string(reinterpret_cast<char*>(buf));
}

DbmsKind kindOfName(const std::string& reported)
{
    // A reported name that is the beginning of a known one matches it too.
    auto matches = [&](const char* known) {
        std::string a = upperCopy(reported), b = upperCopy(known);
        return !a.empty() && b.compare(0, a.size(), a) == 0;
    };
    if (matches("Microsoft SQL Server"))
        return SqlServer;
    if (matches("ORACLE"))
        return Oracle;
    if (matches("MySQL") || matches("MariaDB"))
        return MySql;
    if (matches("SQLite"))
        return SQLite;
    if (matches("PostgreSQL"))
        return PostgreSQL;
    return Other;
}

// A backslash must never end a literal: MySQL-family sessions read it as data.
// False, with the database's words, when a connection gone refused it: the
// session is not set up.
bool setUpServerSession()
{
    if (kindOfName(connectionInfo(SQL_DBMS_NAME)) != MySql)
        return true;
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return true;
    const char* sql = "SET SESSION sql_mode=CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')";
    bool done = ok(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS));
    if (!done) {
        std::string why;
        done = !diagnostic(SQL_HANDLE_STMT, h, why) || !sessionDropped;
        if (!done)
            recordFailureText(why);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return done;
}

// Drops the slot's statement; a driver's handle only while its connection lives.
void freeStatement(Slot& s)
{
    delete s.rows;
    if (s.handle != SQL_NULL_HSTMT && connected)
        SQLFreeHandle(SQL_HANDLE_STMT, s.handle);
    s = Slot{};
}

void releaseSlots()
{
    for (auto& s : slots)
        freeStatement(s);
}

bool validSlot(int slot)
{
    return slot >= 1 && slot < slotCount && (slots[slot].handle != SQL_NULL_HSTMT || slots[slot].rows);
}

// Reads open straight on the library keep their rows before anything that may
// change data runs, as the driver's reads hold theirs from the start.
void keepPendingRows()
{
    for (auto& s : slots)
        if (s.rows)
            s.rows->keepRemainingRows();
}

// A read through the library in the driver's transaction: where none is open,
// the driver begins it (it does at its first statement), so that its commit
// and rollback end it. Null when the library does not run the statement.
SqliteRows* readOnLibrary(const std::string& sql, const std::vector<std::string>& values)
{
    if (sqlite3_get_autocommit(library)) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            return nullptr;
        const bool begun = ok(SQLExecDirect(h, (SQLCHAR*)"SELECT 1", SQL_NTS));
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        if (!begun)
            return nullptr;
    }
    return SqliteRows::run(library, sql, values);
}

bool anySlotInUse()
{
    for (int i = 1; i < slotCount; ++i)
        if (slots[i].inUse)
            return true;
    return false;
}

// Nothing of a transaction has run yet: a statement that meets a session the
// server ended may run again on a new one without losing anything.
bool noTransactionWorkYet()
{
    return !transactionOpen && !writes && openSavepoints == 0 && !anySlotInUse();
}

void markTransactionOpen()
{
    if (!transactionOpen)
        ++transactionsBegun;
    transactionOpen = true;
}

void transactionEnded()
{
    openSavepoints = 0;
    transactionOpen = false;
    writes = false;
    transactionWrites = 0;
    idleCommitUpTo = -1;
}

// Only a SELECT is known to change nothing: every other statement counts as a write.
bool isReadStatement(const std::string& sql)
{
    std::size_t at = sql.find_first_not_of(" \t\r\n(");
    if (at == std::string::npos || sql.size() - at < 6)
        return false;
    std::string word = sql.substr(at, 6);
    for (auto& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "SELECT" && (sql.size() - at == 6 || !std::isalnum(static_cast<unsigned char>(sql[at + 6])));
}

// Statements whose literals travel as parameters; others (session settings)
// are the program's own constant texts.
bool takesParameters(const std::string& sql)
{
    std::size_t at = sql.find_first_not_of(" \t\r\n(");
    if (at == std::string::npos)
        return false;
    std::string word;
    while (at < sql.size() && std::isalpha(static_cast<unsigned char>(sql[at])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[at++])));
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE";
}

void rollBackOrRestore();

// Ends a transaction that holds no writes once no slot is open, so that an idle
// program keeps no lock (a reader's lock on SQLite stops every writer) and its
// next read sees what others committed; writes marked for it are committed.
void endIdleTransaction()
{
    if (!connected || !transactionOpen || openSavepoints > 0 || anySlotInUse())
        return;
    if (!writes) {
        if (heldReads > 0)
            return;
        rollBackOrRestore();
    } else if (idleCommitUpTo == writeCount) {
        commitWork();
    }
}

// What a statement meets without a connection: the words of the loss that
// ended it, where it was lost.
std::string noConnectionText()
{
    return sessionLost && !lostConnectionText.empty() ? lostConnectionText : "There is no connection to the database.";
}

// Runs a statement outside the slots; false with the driver's text on failure.
bool runDirect(const std::string& sql, std::string* error)
{
    if (!connected) {
        if (error)
            *error = noConnectionText();
        return false;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) {
        std::string why;
        if (error)
            *error = diagnostic(SQL_HANDLE_DBC, dbc, why) ? why : std::string(defaultErrorText);
        return false;
    }
    markTransactionOpen();
    keepPendingRows();
    SQLRETURN rc = SQLExecDirect(h, (SQLCHAR*)sql.c_str(), SQL_NTS);
    bool done = ok(rc) || rc == SQL_NO_DATA;
    if (!done && error) {
        if (!diagnostic(SQL_HANDLE_STMT, h, *error))
            *error = lostConnectionText.empty() ? defaultErrorText : lostConnectionText;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return done;
}

void replaceCall(std::string& sql, const char* word, const std::string& with)
{
    std::size_t len = std::strlen(word);
    for (std::size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at + len))
        sql.replace(at, 5, with.substr(0, 5));
}

// Every literal goes as a parameter, so that no text, whatever it holds and
// whatever the session's escape mode, can change the statement.
bool runWithParameters(SQLHSTMT h, const std::string& sql, const std::vector<std::string>& values)
{
    int count = static_cast<int>(values.size());
    std::vector<SQLLEN> lengths(values.size());
    if (mysqlDriver) {
        for (int i = 0; i < count; ++i) {
            lengths[i] = static_cast<SQLLEN>(values[i].size());
            SQLULEN size = values[i].empty() ? 1 : values[i].size();
            if (!ok(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                     size, 0, (SQLPOINTER)values[i].data(), lengths[i], &lengths[i])))
                return false;
        }
        SQLRETURN rc = SQLExecDirect(h, (SQLCHAR*)sql.c_str(), SQL_NTS);
        return ok(rc) || rc == SQL_NO_DATA;
    }
    if (!ok(SQLPrepare(h, (SQLCHAR*)sql.c_str(), SQL_NTS)))
        return false;
    for (int i = 0; i < count; ++i) {
        lengths[i] = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(values[i].size()));
        SQLULEN size = values[i].empty() ? 1 : values[i].size();
        if (!ok(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                 SQL_VARCHAR, size, 0, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(i)),
                                 0, &lengths[i])))
            return false;
    }
    SQLRETURN rc = SQLExecute(h);
    if (rc == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        rc = SQLParamData(h, &token);
        while (rc == SQL_NEED_DATA) {
            const auto& v = values[static_cast<std::size_t>(reinterpret_cast<intptr_t>(token))];
            if (!ok(SQLPutData(h, (SQLPOINTER)v.data(), static_cast<SQLLEN>(v.size()))))
                return false;
            rc = SQLParamData(h, &token);
        }
    }
    return ok(rc) || rc == SQL_NO_DATA;
}

// Allocates the connection handle and connects it; the driver's own words on failure.
bool driverConnect(const std::string& text)
{
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        dbc = SQL_NULL_HDBC;
        recordConnectionFailure(defaultErrorText);
        return false;
    }
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    watchLibraryConnections();
    const bool connectedNow = ok(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)text.c_str(), SQL_NTS, out, sizeof out,
                                                  &outLen, SQL_DRIVER_NOPROMPT));
    sqlite3* opened = watchedLibraryConnection();
    if (!libraryReachable)
        opened = nullptr;
    if (connectedNow) {
        // Only SQLite's own driver runs the statements on that connection.
        const bool sqliteDriver = kindOfName(connectionInfo(SQL_DBMS_NAME)) == SQLite;
        library = libraryRowsWanted && sqliteDriver ? opened : nullptr;
        nameFolding = !sqliteDriver                        ? NameFolding::DatabaseUpper
                      : opened && addUnicodeUpper(opened) ? NameFolding::ProgramUpper
                                                          : NameFolding::AsciiUpper;
        return true;
    }
    // A link lost after it was made (the driver's own set-up statements met
    // it), unlike a connection refused, may be made once more.
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (ok(SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native, nullptr, 0, &len)) &&
        std::string(reinterpret_cast<char*>(state)) == "08S01")
        setUpLost = true;
    // The driver's own words, read before its handle goes.
    recordConnectionFailure(defaultErrorText);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc = SQL_NULL_HDBC;
    return false;
}

void dropConnectionHandle()
{
    // The library's statements go first: its connection closes only without them.
    for (auto& s : slots) {
        delete s.rows;
        s.rows = nullptr;
    }
    library = nullptr;
    nameFolding = NameFolding::DatabaseUpper;
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc = SQL_NULL_HDBC;
}

// The SQLite driver locks a mutex of the library around every call, and in a
// program with other threads (the window system's) each lock is an atomic
// operation: a basin chart's load spent a fifth of its time there. The program
// uses each connection from one thread only, as the library's multi-thread
// mode asks. It must be chosen before the library starts, so before the first
// connection; once started, the library refuses and keeps its mode.
void chooseEmbeddedLibraryMode()
{
    static const bool chosen = [] {
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)chosen;
}

// The value of the keyword in a connect string, as the drivers read it: its
// last occurrence, the key in any case; false when it is not there.
bool connectStringValue(const std::string& text, const char* key, std::string& value)
{
    bool found = false;
    for (const ConnectPiece& piece : connectStringPieces(text)) {
        if (piece.equals == std::string::npos || connectPieceKey(text, piece) != key)
            continue;
        found = true;
        value = text.substr(piece.equals + 1, piece.stop - piece.equals - 1);
        trimLeft(value);
        trimRight(value);
        if (value.size() >= 2 && value.front() == '{' && value.back() == '}')
            value = value.substr(1, value.size() - 2);
    }
    return found;
}

// An entry of an ODBC ini file's section ("odbc.ini": the user's and the
// system's data sources; "odbcinst.ini": the drivers); empty when none.
std::string iniEntry(const std::string& section, const char* entry, const char* file)
{
    char value[512] = {};
    if (section.empty() || SQLGetPrivateProfileString(section.c_str(), entry, "", value, sizeof value, file) <= 0)
        return {};
    return value;
}

// The time limits of the MariaDB driver's connection keywords: the wait for a
// server's greeting (its connect), and for each answer to a statement. Without
// them the driver waits without end for a server that has stopped answering.
struct TimeLimit {
    const char* keyword;
    int seconds;   // the program's own, where neither connect string nor data source sets one
};
constexpr TimeLimit connectLimit{"CONN_TIMEOUT", 30};
constexpr TimeLimit answerLimit{"READ_TIMEOUT", 60};

// The connect limit of the connection tried last, in seconds (0 where not known).
int connectSeconds = 0;
// A connect of this user action was given up after it had waited out that
// limit: the server does not answer.
bool unanswered = false;

// Whether the connect string reaches MariaDB's driver: named by it, or by
// its data source, by its entry in odbcinst.ini or by its library's file.
bool reachesMariaDbDriver(const std::string& text)
{
    std::string dsn, driver;
    if (!connectStringValue(text, "DRIVER", driver) && connectStringValue(text, "DSN", dsn))
        driver = iniEntry(dsn, "Driver", "odbc.ini");
    std::string library = driver.find('/') == std::string::npos ? iniEntry(driver, "Driver", "odbcinst.ini") : driver;
    if (library.empty())
        library = driver;
    const std::size_t slash = library.rfind('/');
    return library.compare(slash == std::string::npos ? 0 : slash + 1, 9, "libmaodbc") == 0;
}

// The connect string with the program's time limits added where it reaches
// MariaDB's driver and neither it nor its data source sets them.
std::string withTimeLimits(const std::string& text)
{
    connectSeconds = 0;
    if (!reachesMariaDbDriver(text))
        return text;
    std::string dsn;
    connectStringValue(text, "DSN", dsn);
    std::string limited = text;
    auto secondsOf = [&](const TimeLimit& limit) {
        std::string value;
        if (!connectStringValue(text, limit.keyword, value))
            value = iniEntry(dsn, limit.keyword, "odbc.ini");
        if (!value.empty())
            return std::atoi(value.c_str());
        limited += std::string(";") + limit.keyword + "=" + std::to_string(limit.seconds);
        return limit.seconds;
    };
    connectSeconds = secondsOf(connectLimit);
    secondsOf(answerLimit);
    return limited;
}

bool connectOnce();

// Connects with the stored connect string and sets the session up. A
// connection lost while its session is set up is made once more.
bool connectSession()
{
    setUpLost = false;
    unanswered = false;
    const auto began = std::chrono::steady_clock::now();
    if (connectOnce())
        return true;
    // A connection refused is said as it is; one lost on its way is tried
    // again, unless the attempt waited out its whole time limit: the server
    // does not answer, and would keep the user waiting as long again.
    if (!setUpLost)
        return false;
    if (connectSeconds > 0 && std::chrono::steady_clock::now() - began >= std::chrono::seconds(connectSeconds)) {
        unanswered = true;
        return false;
    }
    setUpLost = false;
    sessionDropped = false;
    return connectOnce();
}

bool connectOnce()
{
    if (env == SQL_NULL_HENV) {
        chooseEmbeddedLibraryMode();
        if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            return false;
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    }
    const std::string limited = withTimeLimits(connectString);
    if (!driverConnect(limited))
        return false;
    mysqlDriver = false;
    if (kindOfName(connectionInfo(SQL_DBMS_NAME)) == MySql) {
        mysqlDriver = true;
        // The MariaDB driver's own reconnect, when a data source turns it on,
        // crashes inside a statement or quietly drops the session's settings:
        // it is always off, and the program reconnects by itself.
        dropConnectionHandle();
        if (!driverConnect(limited + ";AUTO_RECONNECT=0"))
            return false;
    }
    connected = true;
    ++takenBack;
    lostConnectionText.clear();
    transactionEnded();
    for (auto& s : slots)
        s = Slot{};
    // A session that cannot be set up is none: its writes would each commit alone.
    sessionDropped = false;
    bool setUp = ok(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_OFF, 0));
    if (!setUp) {
        std::string why;
        setUp = !diagnostic(SQL_HANDLE_DBC, dbc, why) || !sessionDropped;
        if (!setUp)
            recordFailureText(why);
    }
    std::string driver = setUp ? connectionInfo(SQL_DRIVER_NAME) : std::string();
    if (driver.empty() && setUp) {
        disconnectDatabase();
        return false;
    }
    if (driver == "msorcl32.dll")
        noScan = false;
    if (!setUp || !setUpServerSession()) {
        // Lost on its way, its words recorded: the caller may connect once more.
        dropConnectionHandle();
        connected = false;
        setUpLost = true;
        return false;
    }
    return true;
}

// The text of the failure recorded last, which stays recorded.
std::string currentFailureText()
{
    std::string text = defaultErrorText;
    if (failureRecorded) {
        std::string why;
        if (!failureText.empty())
            text = failureText;
        else if (diagnostic(SQL_HANDLE_STMT, failedHandle, why) || diagnostic(SQL_HANDLE_DBC, dbc, why) ||
                 diagnostic(SQL_HANDLE_ENV, env, why))
            text = why;
        else if (!lostConnectionText.empty())
            text = lostConnectionText;
    }
    return text;
}

// After a commit or rollback the database refused, the driver's idea of the
// transaction cannot be trusted (SQLite ends a transaction by itself on a full
// disk, and its driver then runs every later statement on its own; a lost
// server connection answers nothing): the connection is made anew, with the
// session's settings. The failure that led here keeps its text.
void restoreConnection()
{
    const bool had = failureRecorded;
    const std::string why = had ? currentFailureText() : std::string();
    forgetFailure();
    if (connected) {
        releaseSlots();
        dropConnectionHandle();
    } else if (dbc != SQL_NULL_HDBC) {
        dropConnectionHandle();
    }
    connected = false;
    transactionEnded();
    sessionDropped = false;
    // A server that let a connect wait out its whole limit is not asked again
    // within the same user action: the statements that follow fail at once,
    // so that no action waits for it more than once.
    if (unanswered)
        sessionLost = true;
    else
        sessionLost = !connectSession();
    if (!sessionLost && dbmsKind == Oracle)
        runDirect("ALTER SESSION SET NLS_DATE_FORMAT='ddmmyyyy' ", nullptr);
    forgetFailure();
    if (had)
        recordFailureText(why);
}

// Rolls back; a rollback the database refuses leaves no known state behind.
void rollBackOrRestore()
{
    ++takenBack;
    if (connected && !ok(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK)))
        restoreConnection();
    transactionEnded();
}

} // namespace

int openConnection(const char* text)
{
    forgetFailure();
    if (text && std::strlen(text) > maxConnectString) {
        recordFailureText("The connect string is longer than 399 characters.");
        return 0;
    }
    if (connected)
        disconnectDatabase();
    if (text) {
        connectString = text;
        ++namedConnections;
    }
    sessionLost = false;
    sessionDropped = false;
    return connectSession() ? 1 : 0;
}

bool isConnected() { return connected; }

bool connectionLost() { return !connected || sessionDropped || sessionLost; }

void userActionBegins() { unanswered = false; }

long connectionsNamed() { return namedConnections; }

int detectDbmsKind()
{
    std::string name = connectionInfo(SQL_DBMS_NAME);
    if (name.empty())
        return 0;
    dbmsKind = kindOfName(name);
    return 1;
}

int disconnectDatabase()
{
    if (dbc != SQL_NULL_HDBC) {
        forgetFailure();
        releaseSlots();
        library = nullptr;
        nameFolding = NameFolding::DatabaseUpper;
        if (!connectionInfo(SQL_DATA_SOURCE_NAME).empty() || connected) {
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
            SQLDisconnect(dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        dbc = SQL_NULL_HDBC;
    }
    connected = false;
    transactionEnded();
    if (env != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        env = SQL_NULL_HENV;
    }
    return 1;
}

std::string upperSql(const std::string& inner)
{
    return (nameFolding == NameFolding::ProgramUpper ? "VX_UPPER(" : "UPPER(") + inner + ")";
}

bool upperFoldsBeyondAscii() { return nameFolding != NameFolding::AsciiUpper; }

std::string upperAsSql(const std::string& text)
{
    if (upperFoldsBeyondAscii())
        return unicodeUpper(text);
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

std::string rewriteSqlForKind(const std::string& text, DbmsKind kind)
{
    std::string sql = text;
    if (kind != Other)
        return sql;
    for (const char* w : {"UPPER(", "UPPER (", "upper(", "upper ("})
        replaceCall(sql, w, "UCASE");
    for (const char* w : {"LOWER(", "LOWER (", "lower(", "lower ("})
        replaceCall(sql, w, "LCASE");
    std::size_t where = sql.find("where");
    if (where == std::string::npos)
        where = sql.find("WHERE");
    if (where != std::string::npos)
        std::replace(sql.begin() + static_cast<std::ptrdiff_t>(where), sql.end(), '%', '*');
    return sql;
}

bool extractLiterals(std::string& sql, std::vector<std::string>& values, std::string* why)
{
    values.clear();
    std::string out;
    out.reserve(sql.size());
    for (std::size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '|') {
            if (why)
                *why = "An SQL text with a '|' outside its quoted values was not run.";
            return false;
        }
        if (c != '\'') {
            out += c;
            continue;
        }
        std::string value;
        bool closed = false;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] != '\'') {
                value += sql[i];
            } else if (i + 1 < sql.size() && sql[i + 1] == '\'') {
                value += '\'';
                ++i;
            } else {
                closed = true;
                break;
            }
        }
        if (!closed) {
            if (why)
                *why = "An SQL text with a quoted value that is not closed was not run.";
            return false;
        }
        values.push_back(std::move(value));
        out += '?';
    }
    sql = std::move(out);
    return true;
}

namespace {

// Binds the result's whole numbers, floating numbers and texts as the kinds
// they are read as; other columns (dates, decimals, unsigned and long
// integers) are read from the driver as their texts. Where every column is
// bound, rows come a block at a time.
void bindColumns(int slot)
{
    Slot& s = slots[slot];
    SQLSMALLINT count = 0;
    if (!ok(SQLNumResultCols(s.handle, &count)) || count <= 0)
        return;
    BoundRows& rows = boundRows[static_cast<std::size_t>(slot)];
    if (rows.columns.size() < static_cast<std::size_t>(count) + 1)
        rows.columns.resize(static_cast<std::size_t>(count) + 1);
    bool all = true;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
        BoundColumn& b = rows.columns[c];
        b.kind = 0;
        SQLLEN type = 0, isUnsigned = 0, octets = 0;
        if (!ok(SQLColAttribute(s.handle, c, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &type)) ||
            !ok(SQLColAttribute(s.handle, c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned)) ||
            !ok(SQLColAttribute(s.handle, c, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octets))) {
            all = false;
            continue;
        }
        unsigned char kind = 0;
        SQLRETURN rc = SQL_ERROR;
        switch (type) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
            if (isUnsigned == SQL_FALSE) {
                kind = Cell::Int;
                rc = SQLBindCol(s.handle, c, SQL_C_SLONG, b.integers.data(), 0, b.indicators.data());
            }
            break;
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_REAL:
            kind = Cell::Double;
            rc = SQLBindCol(s.handle, c, SQL_C_DOUBLE, b.numbers.data(), 0, b.indicators.data());
            break;
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            // A narrow column's rows lie close together: fewer lines of memory to fill and read.
            kind = Cell::Text;
            b.textBytes = (octets > 0 && static_cast<std::size_t>(octets) < maxColumnText ? static_cast<std::size_t>(octets)
                                                                                         : maxColumnText) + 1;
            if (b.texts.size() < blockRows * b.textBytes)
                b.texts.resize(blockRows * b.textBytes);
            rc = SQLBindCol(s.handle, c, SQL_C_CHAR, b.texts.data(), static_cast<SQLLEN>(b.textBytes),
                            b.indicators.data());
            break;
        default:
            break;
        }
        if (ok(rc))
            b.kind = kind;
        else
            all = false;
    }
    s.boundColumns = static_cast<std::size_t>(count) + 1;
    rows.fetched = 0; // the slot's last read may have left a block behind
    if (all && ok(SQLSetStmtAttr(s.handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0)) &&
        ok(SQLSetStmtAttr(s.handle, SQL_ATTR_ROWS_FETCHED_PTR, &rows.fetched, 0)) &&
        ok(SQLSetStmtAttr(s.handle, SQL_ATTR_ROW_STATUS_PTR, rows.status.data(), 0)))
        s.inBlocks = true;
    else
        SQLSetStmtAttr(s.handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
}

// Whether the handle's failure was a connection exception: the server had
// ended the session (diagnostic() remembers it).
bool sessionEndedBy(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string why;
    diagnostic(type, handle, why);
    return sessionDropped;
}

int executeInSlot(const std::string& text, bool mayRunAgain);

// The first statement of a transaction that holds nothing yet met a session
// that the server ended while the program was idle (a server restarted, a
// session killed): the session is made anew and the statement runs once more
// on it, since nothing of the old one is lost. A statement that follows
// others of its transaction, read or written, never runs again: their work
// or their snapshot went with the old session, and the failure is said.
int runOnNewSession(const std::string& text, SQLHSTMT failedHandle)
{
    std::string why;
    if (!diagnostic(SQL_HANDLE_STMT, failedHandle, why) && !diagnostic(SQL_HANDLE_DBC, dbc, why))
        why = lostConnectionText.empty() ? defaultErrorText : lostConnectionText;
    if (failedHandle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, failedHandle);
    restoreConnection();
    if (connected)
        return executeInSlot(text, false);
    recordFailureText(why);
    return 0;
}

} // namespace

int executeSql(const std::string& text) { return executeInSlot(text, true); }

namespace {

int executeInSlot(const std::string& text, bool mayRunAgain)
{
    // Writes of a dropped session are rolled back first: a new session must
    // not commit the rest of them.
    if ((!connected && sessionLost) ||
        (connected && sessionDropped && !writes && openSavepoints == 0 && !anySlotInUse()))
        restoreConnection();
    if (!connected) {
        recordFailureText(noConnectionText());
        return 0;
    }
    const bool firstOfTransaction = mayRunAgain && noTransactionWorkYet();
    std::string sql = rewriteSqlForKind(text, dbmsKind);
    std::vector<std::string> values;
    std::string direct = sql;
    std::string why;
    if (!extractLiterals(sql, values, &why)) {
        recordFailureText(why);
        return 0;
    }
    bool parameters = !values.empty() && takesParameters(sql);
    // Bound values do not lengthen the statement: it is counted with a marker
    // for each, in characters.
    if (characterCount(parameters ? sql : direct) > maxSqlLength) {
        recordFailureText("SQL text longer than 511 characters was not run.");
        return 0;
    }

    int slot = 0;
    for (int i = 1; i < slotCount; ++i) {
        if (!slots[i].inUse) {
            slot = i;
            break;
        }
    }
    if (slot == 0) {
        recordFailureText(defaultErrorText);
        return 0;
    }
    Slot& s = slots[slot];
    if (s.handle != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, s.handle);
        s.handle = SQL_NULL_HSTMT;
    }
    const std::string& sent = parameters ? sql : direct;
    if (!parameters)
        values.clear();
    auto slotTaken = [&] {
        s.inUse = true;
        markTransactionOpen();
        ++statementsRun;
        if (sentStatements)
            sentStatements->push_back({sent, values});
    };
    const bool read = isReadStatement(text);
    if (library && read) {
        if (SqliteRows* rows = readOnLibrary(sent, values)) {
            s.rows = rows;
            slotTaken();
            return slot;
        }
    } else if (!read) {
        keepPendingRows();
    }
    s.boundColumns = 0;
    s.inBlocks = false;
    s.at = 0;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &s.handle))) {
        s.handle = SQL_NULL_HSTMT;
        if (firstOfTransaction && sessionEndedBy(SQL_HANDLE_DBC, dbc))
            return runOnNewSession(text, SQL_NULL_HSTMT);
        recordConnectionFailure("The database refused a new statement.");
        endIdleTransaction();
        return 0;
    }
    slotTaken();

    bool done;
    if (parameters) {
        done = runWithParameters(s.handle, sql, values);
    } else {
        if (noScan)
            SQLSetStmtAttr(s.handle, SQL_ATTR_NOSCAN, (SQLPOINTER)SQL_NOSCAN_ON, 0);
        SQLRETURN rc = SQLExecDirect(s.handle, (SQLCHAR*)direct.c_str(), SQL_NTS);
        done = ok(rc) || rc == SQL_NO_DATA;
    }
    if (!done) {
        if (firstOfTransaction && sessionEndedBy(SQL_HANDLE_STMT, s.handle)) {
            const SQLHSTMT failed = s.handle;
            s = Slot{};
            return runOnNewSession(text, failed);
        }
        recordFailure(s.handle);
        s = Slot{};
        endIdleTransaction();
        return 0;
    }
    if (!read) {
        writes = true;
        ++writeCount;
        ++transactionWrites;
    } else if (mysqlDriver) {
        bindColumns(slot);
    }
    return slot;
}

} // namespace

long statementCount() { return statementsRun; }

void keepSentStatements(std::vector<SentStatement>* into) { sentStatements = into; }

long transactionCount() { return transactionsBegun; }

TransactionEnd transactionEnd(long transaction)
{
    if (transaction == transactionsBegun && transactionOpen && !connectionLost())
        return TransactionEnd::Open;
    return committedTransactions.count(transaction) ? TransactionEnd::Committed : TransactionEnd::TakenBack;
}

namespace {
int oneMessageScopes = 0;
bool failureShown = false;
long messagesShown = 0;
} // namespace

OneFailureMessage::OneFailureMessage(Scope scope) : ownStep_(scope == StepOfItsOwn), shownBefore_(failureShown)
{
    ++oneMessageScopes;
    if (ownStep_)
        failureShown = false;
}

OneFailureMessage::~OneFailureMessage()
{
    if (ownStep_)
        failureShown = shownBefore_;
    if (--oneMessageScopes == 0)
        failureShown = false;
}

RefusedOnFailure::RefusedOnFailure(OneFailureMessage::Scope scope)
    : oneMessage_(scope), failuresBefore_(failureCount()), saidBefore_(messagesShown)
{
}

bool RefusedOnFailure::failed() const { return failureCount() != failuresBefore_; }

bool RefusedOnFailure::said() const { return messagesShown != saidBefore_; }

ReadTransaction::ReadTransaction() { ++heldReads; }

ReadTransaction::~ReadTransaction()
{
    --heldReads;
    endIdleTransaction();
}

namespace {

// The end of a read through the driver: -1 where its rows are done, -2 (the
// driver's words recorded) where the fetch failed.
int fetchEnded(int slot, SQLRETURN rc)
{
    Slot& s = slots[slot];
    // A statement that gives no rows has none to fetch: that is no failure.
    SQLSMALLINT columns = 0;
    if (rc == SQL_NO_DATA || (ok(SQLNumResultCols(s.handle, &columns)) && columns == 0))
        return -1;
    std::string why;
    if (!diagnostic(SQL_HANDLE_STMT, s.handle, why))
        why = lostConnectionText.empty() ? defaultErrorText : lostConnectionText;
    recordFailureText(why);
    return -2;
}

} // namespace

int fetchRow(int slot)
{
    if (!validSlot(slot))
        return -1;
    if (SqliteRows* rows = slots[slot].rows) {
        if (rows->next())
            return 0;
        if (!rows->failed())
            return -1;
        recordFailureText(rows->failure());
        return -2;
    }
    Slot& s = slots[slot];
    ++s.row;
    if (s.inBlocks) {
        BoundRows& rows = boundRows[static_cast<std::size_t>(slot)];
        if (s.at + 1 < rows.fetched) {
            ++s.at;
        } else {
            s.at = 0;
            rows.fetched = 0;
            const SQLRETURN rc = SQLFetch(s.handle);
            if (!ok(rc))
                return fetchEnded(slot, rc);
            if (rows.fetched == 0)
                return -1;
        }
        // A row the driver could not give ends the read there, with its words.
        const SQLUSMALLINT status = rows.status[s.at];
        if (status == SQL_ROW_SUCCESS || status == SQL_ROW_SUCCESS_WITH_INFO)
            return 0;
        return fetchEnded(slot, SQL_ERROR);
    }
    const SQLRETURN rc = SQLFetch(s.handle);
    if (ok(rc))
        return 0;
    return fetchEnded(slot, rc);
}

int getColumnCount(int slot)
{
    if (!validSlot(slot))
        return 0;
    if (SqliteRows* rows = slots[slot].rows)
        return rows->columnCount();
    SQLSMALLINT columns = 0;
    return ok(SQLNumResultCols(slots[slot].handle, &columns)) ? columns : 0;
}

namespace {
long failuresApart = 0;
} // namespace

FailuresApart::FailuresApart() : recordedBefore_(failuresRecorded), apartBefore_(failuresApart) {}

FailuresApart::~FailuresApart() { failuresApart = apartBefore_ + (failuresRecorded - recordedBefore_); }

long failureCount() { return failuresRecorded - failuresApart; }

long unreadFailure() { return failureRecorded ? failuresRecorded : 0; }

void readSqliteRowsFromLibrary(bool fromLibrary) { libraryRowsWanted = fromLibrary; }

void reachSqliteUnderDriver(bool reachable) { libraryReachable = reachable; }

namespace {

// The slot's read straight from the library, if it is one (which gives a
// column's value however often it is read).
SqliteRows* libraryRows(int slot) { return validSlot(slot) ? slots[slot].rows : nullptr; }

// The length of the first n bytes without a UTF-8 character that the cut
// at n left unfinished.
std::size_t wholeCharacters(const char* buf, std::size_t n)
{
    std::size_t back = n;
    while (back > 0 && (static_cast<unsigned char>(buf[back - 1]) & 0xC0) == 0x80)
        --back;
    if (back > 0 && (static_cast<unsigned char>(buf[back - 1]) & 0x80)) {
        unsigned char lead = static_cast<unsigned char>(buf[back - 1]);
        std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (n - (back - 1) < need)
            return back - 1;
    }
    return n;
}

// As the driver hands texts over: at most maxColumnText bytes.
bool readLibraryText(SqliteRows& rows, int column, std::string& out)
{
    const char* text = nullptr;
    std::size_t n = 0;
    if (!rows.text(column, &text, &n))
        return false;
    if (n > maxColumnText)
        n = wholeCharacters(text, maxColumnText);
    out = utf8FromStored(std::string(text, n));
    return true;
}

// A text the driver wrote into buf (room + 1 bytes, room at most
// maxColumnText) with its length indicator, cut where the buffer ended.
void textFromDriver(const char* buf, std::size_t room, SQLLEN ind, bool cut, std::string& out)
{
    std::size_t n = (ind == SQL_NO_TOTAL || ind < 0 || static_cast<std::size_t>(ind) > room)
                        ? strnlen(buf, room)
                        : static_cast<std::size_t>(ind);
    n = std::min(n, room);
    // A cut value must not end in the middle of a UTF-8 character.
    if (cut && n == room)
        n = wholeCharacters(buf, n);
    // The one place where stored text enters the program: from here on it is UTF-8.
    out.assign(buf, n);
    if (!isUtf8(out))
        out = utf8FromStored(out);
}

// The slot's column where it is bound, else null; its current row's value
// is at the slot's place in its block.
const BoundColumn* boundColumn(int slot, int column)
{
    if (!validSlot(slot) || column < 1 || static_cast<std::size_t>(column) >= slots[slot].boundColumns)
        return nullptr;
    const BoundColumn& b = boundRows[static_cast<std::size_t>(slot)].columns[static_cast<std::size_t>(column)];
    return b.kind ? &b : nullptr;
}

// The slot's column where it is bound as `kind`, else null.
const BoundColumn* boundAs(int slot, int column, unsigned char kind)
{
    const BoundColumn* b = boundColumn(slot, column);
    return b && b->kind == kind ? b : nullptr;
}

bool readBoundText(const BoundColumn& b, SQLULEN at, std::string& out)
{
    const SQLLEN indicator = b.indicators[at];
    if (indicator == SQL_NULL_DATA)
        return false;
    const std::size_t room = b.textBytes - 1;
    textFromDriver(b.texts.data() + at * b.textBytes, room, indicator,
                   indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room), out);
    return true;
}

// The text of a column as the driver gives it; false for NULL or a failure.
bool readTextFromDriver(SQLHSTMT handle, int column, std::string& out)
{
    out.clear();
    char buf[maxColumnText + 1];
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(handle, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buf, sizeof buf, &ind);
    if (!ok(rc) || ind == SQL_NULL_DATA)
        return false;
    textFromDriver(buf, maxColumnText, ind, rc == SQL_SUCCESS_WITH_INFO, out);
    return true;
}

// The cell of a column in the slot's current row: a bound column's value
// in the kind it is bound as, any other column's as its text, which every
// driver gives for every type (MariaDB's own conversions of a text or
// decimal to a number read it in the user's locale, where a decimal comma
// cuts 2.7 to 2).
Cell* cellOf(int slot, int column)
{
    if (!validSlot(slot) || column < 1 || column > 0xFFFF)
        return nullptr;
    Slot& s = slots[slot];
    if (s.cells.size() <= static_cast<std::size_t>(column))
        s.cells.resize(static_cast<std::size_t>(column) + 1);
    Cell& cell = s.cells[static_cast<std::size_t>(column)];
    if (cell.row == s.row && cell.row != 0)
        return &cell;
    cell.row = s.row;
    if (const BoundColumn* b = boundColumn(slot, column)) {
        cell.kind = b->kind;
        cell.isNull = b->indicators[s.at] == SQL_NULL_DATA;
        if (cell.isNull)
            return &cell;
        if (b->kind == Cell::Int)
            cell.integer = b->integers[s.at];
        else if (b->kind == Cell::Double)
            cell.number = b->numbers[s.at];
        else
            readBoundText(*b, s.at, cell.text);
        return &cell;
    }
    cell.kind = Cell::Text;
    cell.isNull = !readTextFromDriver(s.handle, column, cell.text);
    return &cell;
}

int integerOf(const Cell& cell)
{
    if (cell.kind == Cell::Int)
        return cell.integer;
    if (cell.kind == Cell::Double)
        return integerFromNumber(cell.number);
    int value = 0;
    integerFromText(cell.text.data(), cell.text.size(), value);
    return value;
}

// False for a text that holds no number, which reads as NULL.
bool numberOf(const Cell& cell, double& value)
{
    value = cell.kind == Cell::Int ? cell.integer : cell.number;
    return cell.kind != Cell::Text || numberFromText(cell.text.data(), cell.text.size(), value);
}

void textOf(const Cell& cell, std::string& out)
{
    if (cell.kind == Cell::Text) {
        out = cell.text;
        return;
    }
    char buf[32];
    const auto end = cell.kind == Cell::Int ? std::to_chars(buf, buf + sizeof buf, cell.integer).ptr
                                            : std::to_chars(buf, buf + sizeof buf, cell.number).ptr;
    out.assign(buf, end);
}

} // namespace

int getColumnInt(int slot, int column)
{
    if (SqliteRows* rows = libraryRows(slot)) {
        int value = 0;
        return rows->integer(column, value) ? value : 0;
    }
    if (const BoundColumn* b = boundAs(slot, column, Cell::Int)) {
        const SQLULEN at = slots[slot].at;
        return b->indicators[at] == SQL_NULL_DATA ? 0 : b->integers[at];
    }
    const Cell* cell = cellOf(slot, column);
    return !cell || cell->isNull ? 0 : integerOf(*cell);
}

int getColumnLong(int slot, int column) { return getColumnInt(slot, column); }

double getColumnDoubleOrNull(int slot, int column, int* isNull)
{
    if (isNull)
        *isNull = 1;
    if (SqliteRows* rows = libraryRows(slot)) {
        double value = 0.0;
        if (!rows->number(column, value))
            return 0.0;
        if (isNull)
            *isNull = 0;
        return value;
    }
    if (const BoundColumn* b = boundAs(slot, column, Cell::Double)) {
        const SQLULEN at = slots[slot].at;
        if (b->indicators[at] == SQL_NULL_DATA)
            return 0.0;
        if (isNull)
            *isNull = 0;
        return b->numbers[at];
    }
    const Cell* cell = cellOf(slot, column);
    double value = 0.0;
    if (!cell || cell->isNull || !numberOf(*cell, value))
        return 0.0;
    if (isNull)
        *isNull = 0;
    return value;
}

double getColumnDouble(int slot, int column) { return getColumnDoubleOrNull(slot, column, nullptr); }

namespace {

bool readText(int slot, int column, std::string& out)
{
    out.clear();
    if (SqliteRows* rows = libraryRows(slot))
        return readLibraryText(*rows, column, out);
    if (const BoundColumn* b = boundAs(slot, column, Cell::Text))
        return readBoundText(*b, slots[slot].at, out);
    const Cell* cell = cellOf(slot, column);
    if (!cell || cell->isNull)
        return false;
    textOf(*cell, out);
    return true;
}

} // namespace

std::string getColumnText(int slot, int column)
{
    std::string out;
    readText(slot, column, out);
    trimRight(out);
    return out;
}

std::string getColumnTextExact(int slot, int column)
{
    std::string out;
    readText(slot, column, out);
    return out;
}

char getColumnChar(int slot, int column)
{
    std::string out;
    if (!readText(slot, column, out) || out.empty())
        return 0;
    return out[0];
}

int closeStatement(int slot)
{
    // Slot 0 holds nothing to drop: its failure is said here unless the
    // caller has said it already.
    if (slot == 0) {
        if (failureRecorded)
            reportDbError(getDbErrorText());
        return -1;
    }
    if (slot >= 1 && slot < slotCount && slots[slot].rows) {
        freeStatement(slots[slot]);
        endIdleTransaction();
        return 0;
    }
    if (slot >= 1 && slot < slotCount && slots[slot].handle != SQL_NULL_HSTMT &&
        ok(SQLFreeHandle(SQL_HANDLE_STMT, slots[slot].handle))) {
        slots[slot] = Slot{};
        endIdleTransaction();
        return 0;
    }
    reportDbError(getDbErrorText());
    return -1;
}

bool commitTransaction()
{
    for (int i = 1; i < slotCount; ++i) {
        if (slots[i].inUse) {
            freeStatement(slots[i]);
            reportDbError("Attempt to commit while cursor open");
            return false;
        }
    }
    commitLost = false;
    if (!connected) {
        recordFailureText(noConnectionText());
        return false;
    }
    if (commitStep)
        commitStep();
    if (ok(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT))) {
        if (writes)
            committedTransactions.insert(transactionsBegun);
        transactionEnded();
        return true;
    }
    const bool droppedBefore = sessionDropped;
    sessionDropped = false;
    recordConnectionFailure(defaultErrorText);
    commitLost = sessionDropped;
    sessionDropped = sessionDropped || droppedBefore;
    rollBackOrRestore();
    return false;
}

bool commitAnswerLost() { return commitLost; }

void beforeEachCommit(std::function<void()> step) { commitStep = std::move(step); }

void rollbackTransaction() { rollBackOrRestore(); }

bool commitWork()
{
    if (anySlotInUse())
        return commitTransaction();   // refused and reported; the writes stay pending
    const bool wrote = writes;
    if (commitTransaction())
        return true;
    std::string why = getDbErrorText();
    rollbackTransaction();
    // Nothing written and the session gone with the commit: nothing is lost, so nothing is said.
    if (!wrote && commitLost)
        return true;
    reportDbError(why);
    return false;
}

bool writesPending() { return writes && idleCommitUpTo != writeCount; }

long writesInTransaction() { return transactionWrites; }

long takenBackCount() { return takenBack; }

void commitWhenIdle()
{
    if (!writes)
        return;
    idleCommitUpTo = writeCount;
    endIdleTransaction();
}

namespace {

const char* savepointWord(int step)
{
    // Set, roll back to, release; SQL Server and Oracle keep theirs until the commit.
    switch (dbmsKind) {
    case SqlServer:
        return step == 0 ? "SAVE TRANSACTION " : step == 1 ? "ROLLBACK TRANSACTION " : nullptr;
    case Oracle:
        return step == 0 ? "SAVEPOINT " : step == 1 ? "ROLLBACK TO SAVEPOINT " : nullptr;
    case MySql:
    case SQLite:
    case PostgreSQL:
        return step == 0 ? "SAVEPOINT " : step == 1 ? "ROLLBACK TO SAVEPOINT " : "RELEASE SAVEPOINT ";
    default:
        return nullptr;
    }
}

} // namespace

Savepoint::Savepoint(const char* name) : name_(name), writesBefore_(writes)
{
    const char* word = savepointWord(0);
    active_ = word && runDirect(word + std::string(name_), nullptr);
    if (active_)
        ++openSavepoints;
}

Savepoint::~Savepoint()
{
    if (active_)
        rollback();
}

void Savepoint::release()
{
    if (!active_)
        return;
    active_ = false;
    if (const char* word = savepointWord(2))
        runDirect(word + std::string(name_), nullptr);
    if (openSavepoints > 0)
        --openSavepoints;
    endIdleTransaction();
}

void Savepoint::rollback()
{
    if (!active_)
        return;
    active_ = false;
    if (openSavepoints > 0)
        --openSavepoints;
    if (runDirect(savepointWord(1) + std::string(name_), nullptr)) {
        if (const char* word = savepointWord(2))
            runDirect(word + std::string(name_), nullptr);
        // What was written after the savepoint is gone again.
        writes = writesBefore_;
        ++takenBack;
    }
    endIdleTransaction();
}

bool executeSchemaStatement(const std::string& sql, std::string* error)
{
    bool done = runDirect(sql, error);
    if (done) {
        writes = true;
        ++writeCount;
        ++transactionWrites;
    }
    return done;
}

std::string lockingRead(const std::string& select)
{
    switch (dbmsKind) {
    case MySql:
    case Oracle:
    case PostgreSQL:
        return select + " FOR UPDATE";
    default:
        // SQL Server's reads wait for the rows' writers as they are; SQLite
        // locks the whole file.
        return select;
    }
}

namespace {

// Whether the failure's words name a table that is not there.
bool namesAbsentTable(SQLHSTMT h)
{
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[256] = {};
    SQLSMALLINT len = 0;
    if (!ok(SQLGetDiagRec(SQL_HANDLE_STMT, h, 1, state, &native, text, sizeof text, &len)))
        return false;
    const std::string code(reinterpret_cast<char*>(state));
    const std::string words(reinterpret_cast<char*>(text), std::min<std::size_t>(len, sizeof text - 1));
    return code == "42S02" || code == "42P01" || native == 1146 || native == 942 ||
           words.find("no such table") != std::string::npos;
}

// Prepares "SELECT * ... WHERE 1=0" and hands the described result to a
// visitor. A prepare that fails otherwise than for a missing table is a
// failure (its words recorded); one whose session the server ended, with
// nothing of the transaction to lose, runs again on a session made anew.
template <typename Visit>
TableCheck probe(const std::string& table, Visit visit)
{
    const std::string sql = "SELECT * FROM " + qualifyTableName(table) + " WHERE 1=0";
    for (int attempt = 0;; ++attempt) {
        if (!connected) {
            recordFailureText(noConnectionText());
            return TableCheck::Failed;
        }
        const bool firstOfTransaction = noTransactionWorkYet();
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) {
            recordConnectionFailure("The database refused a new statement.");
            return TableCheck::Failed;
        }
        TableCheck answer = TableCheck::Absent;
        SQLSMALLINT cols = 0;
        // Some drivers only notice a missing table when the result is described.
        if (ok(SQLPrepare(h, (SQLCHAR*)sql.c_str(), SQL_NTS)) && ok(SQLNumResultCols(h, &cols)) && cols > 0) {
            answer = visit(h, cols) ? TableCheck::Exists : TableCheck::Absent;
        } else if (!namesAbsentTable(h)) {
            std::string why;
            if (!diagnostic(SQL_HANDLE_STMT, h, why))
                why = lostConnectionText.empty() ? defaultErrorText : lostConnectionText;
            if (sessionDropped && firstOfTransaction && attempt == 0) {
                SQLFreeHandle(SQL_HANDLE_STMT, h);
                restoreConnection();
                continue;
            }
            recordFailureText(why);
            answer = TableCheck::Failed;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        markTransactionOpen();
        // A failed prepare leaves no transaction state worth keeping on strict servers.
        if (answer != TableCheck::Exists && (dbmsKind == PostgreSQL) && !writes)
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        endIdleTransaction();
        return answer;
    }
}

} // namespace

TableCheck checkTable(const std::string& table)
{
    return probe(table, [](SQLHSTMT, SQLSMALLINT) { return true; });
}

bool tableExists(const std::string& table)
{
    // A probe says nothing and refuses no work: its failure's words go unread.
    FailuresApart apart;
    const TableCheck answer = checkTable(table);
    if (answer == TableCheck::Failed)
        getDbErrorText();
    return answer == TableCheck::Exists;
}

bool columnExists(const std::string& table, const std::string& column)
{
    std::string wanted = upperCopy(column);
    FailuresApart apart;
    const TableCheck answer = probe(table, [&](SQLHSTMT h, SQLSMALLINT cols) -> bool {
        for (SQLSMALLINT i = 1; i <= cols; ++i) {
            SQLCHAR name[50] = {};
            SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            if (ok(SQLDescribeCol(h, static_cast<SQLUSMALLINT>(i), name, sizeof name, &len, &type, &size,
                                  &digits, &nullable)) &&
                upperCopy(reinterpret_cast<char*>(name)) == wanted)
                return true;
        }
        return false;
    });
    if (answer == TableCheck::Failed)
        getDbErrorText();
    return answer == TableCheck::Exists;
}

namespace {

// A quoted literal in which a quote is written as `quoteAs`; NUL bytes are
// dropped, an empty text is NULL.
std::string quoteWith(const std::string& text, const char* quoteAs)
{
    if (text.empty())
        return "NULL";
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += quoteAs;
        else if (c != '\0')
            out += c;
    }
    out += '\'';
    return out;
}

} // namespace

std::string quoteText(const std::string& text) { return quoteWith(text, "`"); }

std::string quoteExact(const std::string& text) { return quoteWith(text, "''"); }

std::string quoteChar(char c)
{
    if (c == 0)
        return "NULL";
    if (c == '\'')
        c = '`';
    return std::string("'") + c + "'";
}

std::string longToText(int value) { return std::to_string(value); }

std::string intToText(int value) { return std::to_string(value); }

std::string doubleToText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return "0";
    // Shortest digits that read back as the same double, and the point's place.
    char sci[64];
    auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    std::string s(sci, res.ptr);
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int point = exponent + 1;   // digits in front of the point
    int kept = std::max(static_cast<int>(digits.size()), point);
    int decimals = std::max(0, kept - std::min(point, 6));
    // The fixed form (whole numbers of seven digits and more get decimals)
    // while it fits 25 characters; beyond, the shortest form with an exponent.
    constexpr int longest = 25;
    if ((negative ? 1 : 0) + std::max(point, 1) + (decimals > 0 ? decimals + 1 : 0) <= longest) {
        char out[64];
        auto r = std::to_chars(out, out + sizeof out, value, std::chars_format::fixed, decimals);
        if (r.ec == std::errc())
            return std::string(out, r.ptr);
    }
    char out[64];
    auto r = std::to_chars(out, out + sizeof out, value);
    return std::string(out, r.ptr);
}

std::string qualifyTableName(const std::string& table)
{
    std::string name = table;
    strToUpper(name);
    return tablePrefix + name;
}

std::string getDbErrorText()
{
    diagnosticConflict = false;
    std::string text = currentFailureText();
    textConflict = diagnosticConflict;
    forgetFailure();
    return text;
}

bool failureWasConflict()
{
    return textConflict;
}

void reportSqlFailure(const std::string& sqlText, bool fatal, const std::string& driverLeadIn)
{
    std::string why = getDbErrorText();
    if (fatal)
        fatalDbError = true;
    reportFailureText(sqlText + "\n" + driverLeadIn + why);
}

void reportFailureText(const std::string& text)
{
    reportDbError(text);
    if (oneMessageScopes > 0)
        failureShown = true;
}

namespace {
const char* const startLostLead = "The connection to the database was lost as the program started.";
std::string failureAlso;
int startScopes = 0;
} // namespace

StartNeedsConnection::StartNeedsConnection() { ++startScopes; }

StartNeedsConnection::~StartNeedsConnection() { --startScopes; }

FailureSaysAlso::FailureSaysAlso(std::string text) : before_(std::move(failureAlso)) { failureAlso = std::move(text); }

FailureSaysAlso::~FailureSaysAlso() { failureAlso = std::move(before_); }

void reportDbError(const std::string& said)
{
    const bool startLost = startScopes > 0 && !connected && !fatalDbError;
    if (startLost)
        fatalDbError = true;
    // What a refused piece of work says after its failure follows from it.
    if (oneMessageScopes > 0 && failureShown && !fatalDbError)
        return;
    std::string text = failureAlso.empty() || fatalDbError ? said : said + "\n" + failureAlso;
    if (startLost && text.find(startLostLead) != 0)
        text = startLostLead + ("\n" + text);
    // No lock is held while the user reads the message.
    if (heldReads > 0 && connected && transactionOpen && !writes && openSavepoints == 0 && !anySlotInUse()) {
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        transactionEnded();
    }
    ++messagesShown;
    zMessage(nullptr, text, "Vantorix Error", MB_OK | MB_ICONSTOP);
    if (text.find("ORA-03113") != std::string::npos) {
        zMessage(nullptr, "Press OK to attempt to reconnect and continue...", "Vantorix Error",
                 MB_OK | MB_ICONSTOP);
        openConnection(nullptr);
        fatalDbError = false;
        if (dbmsKind == Oracle) {
            int slot = executeSql("ALTER SESSION SET NLS_DATE_FORMAT='ddmmyyyy' ");
            if (slot == 0)
                fatalDbError = true;
            closeStatement(slot);
        }
    }
    if (fatalDbError) {
        disconnectDatabase();
        std::exit(1);
    }
}
