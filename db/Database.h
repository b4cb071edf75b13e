#pragma once
// The program's one road to the database: one ODBC connection, SQL texts run
// in numbered statement slots (1 to 9; 0 means "no statement"), columns read
// by number, commit and rollback, probes, SQL value texts and the common
// error report. Program-wide state on the one GUI thread.
#include <functional>
#include <string>
#include <vector>

enum DbmsKind : int {
    DbmsUnknown = 0,
    Oracle = 2,
    Other = 4,
    SqlServer = 5,
    MySql = 6,
    // Standard-SQL kinds of the Linux drivers: UPPER/LOWER, '%' and ISO dates.
    SQLite = 7,
    PostgreSQL = 8,
};

// Limits of the statement interface.
constexpr std::size_t maxSqlLength = 511;
constexpr std::size_t maxColumnText = 1023;
constexpr std::size_t maxConnectString = 399;

extern DbmsKind dbmsKind;
extern std::string tablePrefix;   // "" or ending in '.', at most 50 characters
extern bool fatalDbError;

// Connection
// Through MariaDB's driver a connection waits for the server no longer than
// the driver's time limits (CONN_TIMEOUT to connect, READ_TIMEOUT for each
// answer): the connect string's, else its data source's, else the program's
// own 30 and 60 seconds. An answer not given in time is a lost connection.
int openConnection(const char* connectString = nullptr);   // 1 ok, 0 failed
// Connections opened on a connection text given anew (not made again on the
// same one) since the program started: what was read of one database is not
// known of the next.
long connectionsNamed();
int detectDbmsKind();                                      // 1 ok, 0 no answer
int disconnectDatabase();                                  // always 1
bool isConnected();
// Whether the connection is gone or the server dropped its session: what
// failed then is no statement's own fault.
bool connectionLost();
// A user action begins (a command, the start, the exit): a server that let a
// connect wait out its time limit in an earlier one is asked again; within
// one action it is not, so that the action waits for it at most once.
void userActionBegins();
// False when nothing was committed: refused while a slot is open (reported),
// or refused by the database (getDbErrorText says why), its work rolled back.
bool commitTransaction();
// A commit or rollback the database refuses leaves the connection made anew
// with the session's settings, so that the next transaction is a whole one.
void rollbackTransaction();
// Whether the commit that failed last lost the connection before its answer
// came: the database may have stored the work or not, and a new session must
// be asked which.
bool commitAnswerLost();
// Runs `step` just before each commit is sent to the database (none: no
// more), so that a test can end the session or fill the disk at that moment.
void beforeEachCommit(std::function<void()> step);
// commitTransaction for writers: when the database refuses the commit, the
// writes are rolled back and the driver's text is reported. False when
// nothing was committed.
bool commitWork();

// The transaction: a read-only one ends by itself as soon as no slot is open,
// so that an idle program holds no lock; written work waits for a commit or
// a rollback.
// Writes that wait for a caller's commit (those marked by commitWhenIdle do not).
bool writesPending();
// The statements that wrote in the open transaction.
long writesInTransaction();
// Times since the program started that written work may have been taken back
// uncommitted: rollbacks, a savepoint's included, and sessions made anew.
long takenBackCount();
// The writes made so far are committed as soon as no slot is open (at once
// when none is), unless other writes follow them first.
void commitWhenIdle();

// Keeps a read-only transaction open while it lives, so that a piece of
// work of many statements (a chart's load) reads in one transaction; at its
// end the transaction ends as any idle read-only one does, and before the
// error report's message when no slot is open. Scopes nest. Writes made
// meanwhile wait for a commit as always.
class ReadTransaction {
public:
    ReadTransaction();
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
};

// While one lives, the failed statements of one piece of work (a chart's
// open, which is refused whole on its first failure) are said once: the
// first failure's report shows; after it, no report of the piece of work
// does (what follows from a refused read is moot). Scopes nest; the
// outermost ends the piece of work. A step of its own inside a larger piece
// (a search the user runs in a command's dialog) says its own first failure
// whatever the piece said before, and leaves the piece's to say.
class OneFailureMessage {
public:
    enum Scope { PartOfTheWork, StepOfItsOwn };
    explicit OneFailureMessage(Scope scope = PartOfTheWork);
    ~OneFailureMessage();
    OneFailureMessage(const OneFailureMessage&) = delete;
    OneFailureMessage& operator=(const OneFailureMessage&) = delete;

private:
    bool ownStep_;
    bool shownBefore_;
};

// A piece of work that is refused when any of its statements fails (a
// dialog whose lists must be read whole): its failures are said once, and
// failed() tells whether there was one since it began; said() whether a
// database message was shown since, so that a refusal need not say it again.
class RefusedOnFailure {
public:
    explicit RefusedOnFailure(OneFailureMessage::Scope scope = OneFailureMessage::PartOfTheWork);
    bool failed() const;
    bool said() const;

private:
    OneFailureMessage oneMessage_;
    long failuresBefore_;
    long saidBefore_;
};

// While one lives, the failures recorded are none of the enclosing work's:
// failureCount() leaves them out, so that a read with a fallback of its own
// (a user's preference, which then takes its default) refuses no load or
// list around it.
class FailuresApart {
public:
    FailuresApart();
    ~FailuresApart();
    FailuresApart(const FailuresApart&) = delete;
    FailuresApart& operator=(const FailuresApart&) = delete;

private:
    long recordedBefore_;
    long apartBefore_;
};

// While one lives, every box that says a failure ends with its text (a save
// says that what it stores is not stored); one with an empty text says
// nothing more, for messages of its own within.
class FailureSaysAlso {
public:
    explicit FailureSaysAlso(std::string text);
    ~FailureSaysAlso();
    FailureSaysAlso(const FailureSaysAlso&) = delete;
    FailureSaysAlso& operator=(const FailureSaysAlso&) = delete;

private:
    std::string before_;
};

// While one lives (the program's start, up to its window), a failure said
// with the connection gone and not to be made anew is the start's last: its
// box says that the connection was lost as the program started, and the
// program ends, as a start without its settings and lists cannot work.
class StartNeedsConnection {
public:
    StartNeedsConnection();
    ~StartNeedsConnection();
    StartNeedsConnection(const StartNeedsConnection&) = delete;
    StartNeedsConnection& operator=(const StartNeedsConnection&) = delete;
};

// Transactions begun since the program started (each counted at its first statement).
long transactionCount();
// How the transaction of that number (transactionCount() while it ran) ended:
// one whose session is gone is taken back, whatever its commit would have done.
enum class TransactionEnd { Open, Committed, TakenBack };
TransactionEnd transactionEnd(long transaction);

// A savepoint: the work after it can be taken back without touching the
// transaction's earlier work. Rolled back at scope end unless released.
// Where the database has no savepoints, it is inactive and takes nothing back.
class Savepoint {
public:
    explicit Savepoint(const char* name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    bool active() const { return active_; }
    void release();
    void rollback();

private:
    const char* name_;
    bool active_ = false;
    bool writesBefore_ = false;
};

// Statements
int executeSql(const std::string& sql);                    // slot 1..9, or 0
// On an SQLite data source, whether reads come straight from the library
// (the default) or through the driver's rows, from the next connection on;
// VX_SQLITE_ROWS=driver chooses the driver's at start. For tests of both.
void readSqliteRowsFromLibrary(bool fromLibrary);
// On an SQLite data source, whether the program reaches the library's
// connection under the driver (the default: reads straight from it, and names
// folded with the program's function) or not, as under a driver built with its
// own SQLite; from the next connection on. For tests of both.
void reachSqliteUnderDriver(bool reachable);
// Statements sent to the database in slots since the program started.
long statementCount();
// A statement as sent: its text, with a '?' for each value bound to it.
struct SentStatement {
    std::string sql;
    std::vector<std::string> values;
};
// Keeps each statement sent in a slot from now on in *into (null: no more),
// so that the same reads can be timed elsewhere.
void keepSentStatements(std::vector<SentStatement>* into);
// 0 a row, -1 no more rows, -2 the fetch failed: the rows stop short of
// their end (the failure is recorded, for the report to say).
int fetchRow(int slot);
// The columns of the slot's rows (0 for a statement without rows).
int getColumnCount(int slot);
int getColumnInt(int slot, int column);
int getColumnLong(int slot, int column);
double getColumnDouble(int slot, int column);
double getColumnDoubleOrNull(int slot, int column, int* isNull);
std::string getColumnText(int slot, int column);
// The text as stored, trailing blanks and line ends included (VARCHAR columns
// whose texts are kept exactly).
std::string getColumnTextExact(int slot, int column);
char getColumnChar(int slot, int column);
int closeStatement(int slot);                              // 0 ok, -1 failed

// Runs one statement of the schema script (no length limit, no rewriting, no
// slot); returns false and fills the error text on failure.
bool executeSchemaStatement(const std::string& sql, std::string* error = nullptr);

// The SELECT as a read that waits for the transactions that hold its rows to
// end and then reads them as committed (on the databases that read a
// snapshot without waiting), so that what it gives is what stays.
std::string lockingRead(const std::string& select);

// Probes: a statement of their own, no message. A probe whose session the
// server ended runs again once on a session made anew.
// Whether the table is there; Failed (the database's words recorded) when
// the check itself failed otherwise than for a table that is not there.
enum class TableCheck { Exists, Absent, Failed };
TableCheck checkTable(const std::string& table);
bool tableExists(const std::string& table);
bool columnExists(const std::string& table, const std::string& column);

// SQL value texts. quoteText writes a quote as a backquote, as every
// program of the system stores it; quoteExact keeps it, for looking up a
// name exactly as it was read from the database. Both give NULL for "".
std::string quoteText(const std::string& text);
std::string quoteExact(const std::string& text);
std::string quoteChar(char c);
std::string longToText(int value);
std::string intToText(int value);
std::string doubleToText(double value);
std::string qualifyTableName(const std::string& table);

// "UPPER(" inner ")" folding every letter of a name as unicodeUpper does and
// as MariaDB's UPPER does: on SQLite, whose own UPPER folds ASCII letters
// only, the program's function VX_UPPER of the connection. For case-blind
// comparisons of names; both sides of one fold alike on every database.
std::string upperSql(const std::string& inner);
// Whether upperSql folds letters beyond ASCII on this connection: not on
// SQLite where the program cannot add its function (a driver built with its
// own SQLite), whose UPPER folds ASCII letters only.
bool upperFoldsBeyondAscii();
// A typed text folded as upperSql folds the stored names it is compared with.
std::string upperAsSql(const std::string& text);

// The rewriting that executeSql applies for a database kind (UCASE/LCASE and
// the '*' wildcard of kind Other).
std::string rewriteSqlForKind(const std::string& sql, DbmsKind kind);

// Replaces each quoted literal by a '?' marker and gives its contents in
// order (a doubled quote inside a literal is one quote). False, with the
// reason, for a '|' outside a literal or a literal that is not closed.
bool extractLiterals(std::string& sql, std::vector<std::string>& values, std::string* why = nullptr);

// Errors
// Failures recorded since the program started (statements that could not
// run, fetches that failed, refused commits, ...).
long failureCount();
// The number of the failure recorded last while its text is still unread
// (getDbErrorText reads it); 0 when none waits.
long unreadFailure();
std::string getDbErrorText();
// Whether the failure whose text getDbErrorText gave last was the database
// ending the transaction to break a deadlock with another's (SQLSTATE 40001):
// none of its work is kept, and the same work done again may succeed.
bool failureWasConflict();
void reportDbError(const std::string& text);
// A statement that could not run, said once: the SQL text (with its lead-in)
// and, on the next line, the lead-in of the driver's text and that text. A
// fatal failure sets fatalDbError first, so that the report ends the program.
void reportSqlFailure(const std::string& sqlText, bool fatal = false, const std::string& driverLeadIn = "");
// A failure whose words were read already, said as reportSqlFailure says it:
// once within a OneFailureMessage piece.
void reportFailureText(const std::string& text);
