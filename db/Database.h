#pragma once
// The program's one road to the database: one ODBC connection, SQL texts run
// in numbered statement slots (1 to 9; 0 means "no statement"), columns read
// by number, commit and rollback, probes, SQL value texts and the common
// error report. Program-wide state on the one GUI thread.
#include <string>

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
constexpr int maxPipeLiterals = 10;
constexpr std::size_t maxColumnText = 1023;
constexpr std::size_t maxConnectString = 399;

extern DbmsKind dbmsKind;
extern std::string tablePrefix;   // "" or ending in '.', at most 50 characters
extern bool fatalDbError;

// Connection
int openConnection(const char* connectString = nullptr);   // 1 ok, 0 failed
int detectDbmsKind();                                      // 1 ok, 0 no answer
int disconnectDatabase();                                  // always 1
bool isConnected();
// False when nothing was committed: refused while a slot is open (reported),
// or refused by the database (getDbErrorText says why).
bool commitTransaction();
void rollbackTransaction();

// Statements
int executeSql(const std::string& sql);                    // slot 1..9, or 0
int fetchRow(int slot);                                    // 0 row, -1 none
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

// Probes: a statement of their own, no message.
bool tableExists(const std::string& table);
bool columnExists(const std::string& table, const std::string& column);

// SQL value texts
std::string quoteText(const std::string& text);
std::string quoteChar(char c);
std::string longToText(int value);
std::string intToText(int value);
std::string doubleToText(double value);
std::string qualifyTableName(const std::string& table);

// The rewriting that executeSql applies for a database kind (UCASE/LCASE and
// the '*' wildcard of kind Other).
std::string rewriteSqlForKind(const std::string& sql, DbmsKind kind);

// Replaces each quoted literal holding '|' by '?' and returns its contents in order.
int extractParameterLiterals(std::string& sql, std::string values[], int maxValues);

// Errors
std::string getDbErrorText();
void reportDbError(const std::string& text);
