#pragma once
// The rows of a SELECT on an SQLite data source, read straight from the
// library on the very connection its ODBC driver opened: the same
// transaction, locks and busy timeout, without the driver's copy of every
// value as text and the driver manager's call per column. Values convert as
// on every read path (db/ColumnValues.h), except that a stored floating-point
// number reads back exactly where the driver rounds it to 15 digits. Used inside the db layer
// only: the program reads through the statement slots.
#include <cstddef>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// The library connection that a connect opens: watched from before the
// driver connects until after; null when the connect opened none (another
// driver) or more than one.
void watchLibraryConnections();
sqlite3* watchedLibraryConnection();

// Gives the connection the function VX_UPPER: the text in capitals as the
// program folds names (unicodeUpper), where SQLite's own UPPER folds ASCII
// letters only; NULL stays NULL. False when the library refuses it.
bool addUnicodeUpper(sqlite3* db);

class SqliteRows {
public:
    // Runs the statement with its values bound as texts, as the driver binds
    // them; null when the library refuses it (the caller then runs it through
    // the driver, which says why in its own words).
    static SqliteRows* run(sqlite3* db, const std::string& sql, const std::vector<std::string>& values);
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    // The next row; false at the end and on a failed step (see failed()).
    bool next();
    // A step gave neither a row nor the end (a damaged file, a failed read,
    // memory, an overflow, ...): the rows stop there, which is not their end.
    bool failed() const { return failed_; }
    // The library's words for that failure.
    const std::string& failure() const { return failure_; }
    // The driver reads every statement's rows when it runs it, so that
    // writes made meanwhile do not change them: before a write, the rows not
    // yet read are read and kept.
    void keepRemainingRows();

    int columnCount() const;
    // False for NULL and for a text that holds no number (value 0 then).
    bool integer(int column, int& value);
    bool number(int column, double& value);
    // The value as text, valid until the next read of the row. False for NULL.
    bool text(int column, const char** text, std::size_t* bytes);

private:
    explicit SqliteRows(sqlite3_stmt* statement) : statement_(statement) {}
    void ended();
    // Whether the step's result is a row; any result but a row or the end is
    // kept as the failure.
    bool stepped(int rc);
    sqlite3_value* keptValue(int column) const;
    // Of the current row, columns counted from 0.
    int type(int column);
    const unsigned char* textOf(int column, std::size_t* bytes);
    long long wholeOf(int column);
    double doubleOf(int column);

    sqlite3_stmt* statement_;
    bool rowWaiting_ = false;   // stepped to when run, not yet handed out
    bool onRow_ = false;        // a row has been handed out
    // Once kept (or at the end): the rows, and the one being read (its
    // index + 1; 0 before the first, beyond the last after it).
    bool kept_ = false;
    std::vector<std::vector<sqlite3_value*>> rows_;
    std::size_t at_ = 0;
    bool failed_ = false;
    std::string failure_;
};
