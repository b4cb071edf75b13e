/*
 * Builds small pieces of SQL text that depend on the connected kind of database, and reads dates
 * and ids back. The choices follow the global dbmsKind, so the results are meant for the current
 * connection only.
 */
#include "db/SqlText.h"

#include "db/Database.h"
#include "db/Login.h"
#include "db/SqlQuery.h"

#include <charconv>

namespace {

// Reads an integer as "%d" does: white space, an optional sign, digits.
bool readInt(const char*& p, const char* end, int& value)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    // std::from_chars accepts a minus but no plus, so the plus is skipped here; "+-5" is refused
    // rather than read as -5.
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-')
            return false;
    }
    auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc())
        return false;
    p = r.ptr;
    return true;
}

} // namespace

std::string sqlDateLiteral(const RWDate& date)
{
    if (!date.isValid())
        return "NULL";
    // 5 March 2024 becomes '05032024' for Oracle, '2024-03-05' for the four named next and
    // #2024-03-05# for any other kind.
    switch (dbmsKind) {
    case Oracle:
        return date.asString("'%d%m%Y'");
    case SqlServer:
    case MySql:
    case SQLite:
    case PostgreSQL:
        return date.asString("'%Y-%m-%d'");
    default:
        return date.asString("#%Y-%m-%d#");
    }
}

RWDate parseDate(const std::string& text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    int year = 0, month = 0, day = 0;
    // Each '-' is consumed before the next number is read, so "2024-03-05 10:00" gives 2024, 3 and
    // 5, not negative numbers.
    if (!readInt(p, end, year) || p == end || *p++ != '-' || !readInt(p, end, month) || p == end || *p++ != '-' ||
        !readInt(p, end, day))
        return RWDate();
    return RWDate(day, month, year);
}

int executeSqlString(const RWCString& sql) { return executeSql(sql.str()); }

int nextId(const std::string& column, const std::string& table)
{
    SqlQuery query("SELECT max(" + column + ") as conval FROM " + qualifyTableName(table));
    if (query.failed())
        query.reportFailure();
    // After a failed statement next() answers false, so the result is 1, as for an empty table; a
    // largest id of 41 gives 42.
    return (query.next() ? query.integer(1) : 0) + 1;
}

std::string likePattern(const std::string& text)
{
    if (dbmsKind != MySql && dbmsKind != PostgreSQL)
        return text;
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

bool isFilterText(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text != "%";
}

// The limit is 30 because bit 31 does not fit a positive 32-bit int; 3 gives 8.
int bitValue(int n) { return (n < 0 || n > 30) ? 0 : (1 << n); }

bool useCategoryCode() { return false; }

void clearTaxonIdPrefix() { taxonIdPrefix = false; }
