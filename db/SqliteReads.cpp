/*
 * Gets hold of the SQLite connection that another library opens, and reads query results on a
 * connection directly. For the first, watching is switched on, the library opens its connection,
 * and the handle is then collected; the state between the two calls is shared by the whole file
 * and has no lock. A result set starts by stepping the live statement row by row. It can switch
 * once to copies of its remaining rows, after which the column readers take their values from the
 * copies.
 */
#include "db/SqliteReads.h"

#include "db/ColumnValues.h"
#include "db/TextUtils.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// The hook stays registered once added, so this flag decides whether a new connection is noted.
bool watching = false;
int connectionsSeen = 0;
sqlite3* seen = nullptr;

int noteConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    if (watching) {
        ++connectionsSeen;
        seen = db;
    }
    return SQLITE_OK;
}

} // namespace

void watchLibraryConnections()
{
    // Every connection the library opens from now on is shown to the hook.
    static const bool registered = sqlite3_auto_extension(reinterpret_cast<void (*)()>(noteConnection)) == SQLITE_OK;
    // If the registration failed, nothing is noted and watchedLibraryConnection answers null.
    watching = registered;
    connectionsSeen = 0;
    seen = nullptr;
}

// Adds VX_UPPER(x) to this one connection. NULL stays NULL, and the function is marked
// deterministic, which SQLite requires of a function used in an index.
bool addUnicodeUpper(sqlite3* db)
{
    auto upper = [](sqlite3_context* context, int, sqlite3_value** args) {
        const unsigned char* text = sqlite3_value_text(args[0]);
        if (!text) {
            sqlite3_result_null(context);
            return;
        }
        const std::string folded = unicodeUpper(
            std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the string ends
        // with this call.
        sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
    };
    return sqlite3_create_function_v2(db, "VX_UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, upper, nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
}

sqlite3* watchedLibraryConnection()
{
    watching = false;
    // With two or more connections opened there is no telling which one is meant, so the answer is
    // null, as for none.
    sqlite3* db = connectionsSeen == 1 ? seen : nullptr;
    seen = nullptr;
    connectionsSeen = 0;
    return db;
}

// Prepares, binds and takes the first step. Null means that one of these failed or that the text
// did not fit the values; otherwise the caller owns the new object.
SqliteRows* SqliteRows::run(sqlite3* db, const std::string& sql, const std::vector<std::string>& values)
{
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, &rest) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // One statement only, with as many markers as values.
    bool fits = sqlite3_bind_parameter_count(statement) == static_cast<int>(values.size()) &&
                std::strspn(rest, " \t\r\n;") == std::strlen(rest);
    // SQLite numbers its markers from 1, and the values are copied, so the vector need not outlive
    // the call.
    for (std::size_t i = 0; fits && i < values.size(); ++i)
        fits = sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].data(),
                                 static_cast<int>(values[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
    // The first step says whether the statement runs at all.
    const int rc = fits ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    auto* rows = new SqliteRows(statement);
    // The statement already stands on its first row, so next() must hand that row out without
    // stepping, or it would be lost.
    if (rc == SQLITE_ROW)
        rows->rowWaiting_ = true;
    else
        rows->ended();
    return rows;
}

SqliteRows::~SqliteRows()
{
    for (auto& row : rows_)
        for (sqlite3_value* v : row)
            sqlite3_value_free(v);
    sqlite3_finalize(statement_);
}

void SqliteRows::ended()
{
    // Past the last row, and nothing more stepped: a step after the end
    // would run the statement again.
    kept_ = true;
    // at_ counts from 1: 0 is before the first kept row and rows_.size() + 1 is past the last.
    at_ = rows_.size() + 1;
}

bool SqliteRows::stepped(int rc)
{
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE && !failed_) {
        failed_ = true;
        // The text is taken at once, since later calls on the same connection replace it.
        failure_ = sqlite3_errmsg(sqlite3_db_handle(statement_));
    }
    return false;
}

bool SqliteRows::next()
{
    if (kept_) {
        // Stops one past the end: with two kept rows at_ goes 0, 1, 2, 3 and then stays at 3.
        if (at_ <= rows_.size())
            ++at_;
        return at_ <= rows_.size();
    }
    if (rowWaiting_) {
        rowWaiting_ = false;
        onRow_ = true;
        return true;
    }
    if (stepped(sqlite3_step(statement_)))
        return true;
    ended();
    return false;
}

// Copies the rest of the result and resets the statement, so that it no longer holds the
// database's read lock while the reader goes on. When the reader is on row 2 of 5, rows 2 to 5 are
// kept and the following next() gives row 3.
void SqliteRows::keepRemainingRows()
{
    if (kept_)
        return;
    const int columns = sqlite3_column_count(statement_);
    auto keepRow = [&] {
        std::vector<sqlite3_value*> row(static_cast<std::size_t>(columns));
        // A column's value lasts only until the next step, so each one is duplicated; the
        // destructor frees the copies.
        for (int c = 0; c < columns; ++c)
            row[static_cast<std::size_t>(c)] = sqlite3_value_dup(sqlite3_column_value(statement_, c));
        rows_.push_back(std::move(row));
    };
    // The row being read, if any, stays the current one.
    const bool onRow = onRow_ && !rowWaiting_;
    if (onRow || rowWaiting_)
        keepRow();
    // A failed step ends the rows kept; it is told when the reader reaches it.
    while (stepped(sqlite3_step(statement_)))
        keepRow();
    sqlite3_reset(statement_);
    kept_ = true;
    // 1 keeps the reader on its current row, now first in the list; 0 lets next() deliver the
    // first kept row.
    at_ = onRow ? 1 : 0;
}

int SqliteRows::columnCount() const { return sqlite3_column_count(statement_); }

sqlite3_value* SqliteRows::keptValue(int column) const
{
    if (at_ == 0 || at_ > rows_.size() || column < 0 || static_cast<std::size_t>(column) >= rows_[at_ - 1].size())
        return nullptr;
    return rows_[at_ - 1][static_cast<std::size_t>(column)];
}

// Answers SQLITE_NULL also for a column out of range or when no row is current, so the readers
// below treat these cases as NULL. Columns count from 0 here, but from 1 in the public readers.
int SqliteRows::type(int column)
{
    if (kept_) {
        sqlite3_value* v = keptValue(column);
        return v ? sqlite3_value_type(v) : SQLITE_NULL;
    }
    if (!onRow_ || rowWaiting_ || column < 0 || column >= sqlite3_column_count(statement_))
        return SQLITE_NULL;
    return sqlite3_column_type(statement_, column);
}

// The value's text; called only for a column that type() found not NULL.
const unsigned char* SqliteRows::textOf(int column, std::size_t* bytes)
{
    if (kept_) {
        sqlite3_value* v = keptValue(column);
        // The text is asked for before its size, because reading a value as text can convert it
        // and change the byte count.
        const unsigned char* text = sqlite3_value_text(v);
        *bytes = static_cast<std::size_t>(sqlite3_value_bytes(v));
        return text;
    }
    const unsigned char* text = sqlite3_column_text(statement_, column);
    *bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return text;
}

long long SqliteRows::wholeOf(int column)
{
    return kept_ ? sqlite3_value_int64(keptValue(column)) : sqlite3_column_int64(statement_, column);
}

double SqliteRows::doubleOf(int column)
{
    return kept_ ? sqlite3_value_double(keptValue(column)) : sqlite3_column_double(statement_, column);
}

// Each value is read in the form it is stored in and converted from there,
// as on every read path: the library's own conversion of a number to a whole
// number wraps, and reads a text's number as a whole number of its own.
bool SqliteRows::integer(int column, int& value)
{
    // Set first, so a NULL leaves 0 in the out value along with the answer false.
    value = 0;
    const int t = type(column - 1);
    if (t == SQLITE_NULL)
        return false;
    if (t == SQLITE_INTEGER) {
        value = integerFromWhole(wholeOf(column - 1));
        return true;
    }
    if (t == SQLITE_FLOAT) {
        value = integerFromNumber(doubleOf(column - 1));
        return true;
    }
    // Text and blobs come this way; whether they hold a number is left to the conversion, whose
    // answer is passed on.
    std::size_t bytes = 0;
    const char* text = reinterpret_cast<const char*>(textOf(column - 1, &bytes));
    return integerFromText(text, bytes, value);
}

bool SqliteRows::number(int column, double& value)
{
    value = 0.0;
    const int t = type(column - 1);
    if (t == SQLITE_NULL)
        return false;
    if (t == SQLITE_INTEGER) {
        // Whole numbers beyond 2 to the power 53 may be rounded: 9007199254740993 becomes
        // 9007199254740992.
        value = static_cast<double>(wholeOf(column - 1));
        return true;
    }
    if (t == SQLITE_FLOAT) {
        value = doubleOf(column - 1);
        return true;
    }
    std::size_t bytes = 0;
    const char* text = reinterpret_cast<const char*>(textOf(column - 1, &bytes));
    return numberFromText(text, bytes, value);
}

// Hands out SQLite's own buffer without copying it; on a live statement it lasts only until the
// next step, so the caller must copy what it keeps. For NULL the pointer and the size are left as
// they were.
bool SqliteRows::text(int column, const char** text, std::size_t* bytes)
{
    if (type(column - 1) == SQLITE_NULL)
        return false;
    *text = reinterpret_cast<const char*>(textOf(column - 1, bytes));
    return *text != nullptr;
}
