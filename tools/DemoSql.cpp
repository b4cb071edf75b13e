/*
 * Turns values into SQL text and rows into INSERT statements, and runs them. RowWriter gathers
 * tuples behind a fixed INSERT head until the next one would pass the length limit, then hands the
 * statement to DemoSql, which runs it and commits after a set number of statements. Failures leave
 * as DemoError.
 */
#include "tools/DemoSql.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

} // namespace

// Walks month by month: 30 January plus 5 days uses 2 to reach 1 February, and the remaining 3
// give 4 February. Zero or negative counts return the date unchanged.
DemoDate DemoDate::addDays(int days) const
{
    DemoDate d = *this;
    while (days > 0) {
        int left = daysInMonth(d.year, d.month) - d.day;
        if (days <= left) {
            d.day += days;
            break;
        }
        days -= left + 1;
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

std::string DemoDate::iso() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string fixedText(double value, int decimals)
{
    char buf[64];
    // to_chars writes no terminating zero, so the string is built up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string sqlInt(int value) { return intToText(value); }

std::string sqlReal(double value, int decimals)
{
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0"
    return doubleToText(rounded);
}

std::string sqlText(const std::string& text) { return quoteText(text); }

std::string sqlChar(char c) { return quoteChar(c); }

std::string sqlDate(const DemoDate& date) { return "'" + date.iso() + "'"; }

void DemoSql::run(const std::string& sql)
{
    SqlQuery statement(sql);
    if (statement.failed())
        throw DemoError("This statement failed:\n" + sql + "\n" + getDbErrorText());
    if (statement.close() != 0)
        throw DemoError("Could not close the statement:\n" + sql + "\n" + getDbErrorText());
    ++statements_;
    if (++sinceCommit_ >= perCommit_)
        commit();
}

// Statements left over from an incomplete batch need a call from outside, since run commits only
// full ones.
void DemoSql::commit()
{
    if (!commitTransaction())
        throw DemoError("The database refused to commit:\n" + getDbErrorText());
    sinceCommit_ = 0;
}

RowWriter::RowWriter(DemoSql& sql, const std::string& table, const std::string& columns)
    : sql_(sql), head_("INSERT INTO " + qualifyTableName(table) + " (" + columns + ") VALUES ")
{
}

void RowWriter::add(const std::vector<std::string>& values)
{
    std::string tuple = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            tuple += ',';
        tuple += values[i];
    }
    tuple += ')';
    // A row too long by itself is refused here, as flushing could not make room for it.
    if (head_.size() + tuple.size() > maxSqlLength)
        throw DemoError("A row does not fit into one statement:\n" + head_ + tuple);
    // The extra 1 is the comma between tuples.
    if (!pending_.empty() && head_.size() + pending_.size() + 1 + tuple.size() > maxSqlLength)
        flush();
    if (!pending_.empty())
        pending_ += ',';
    pending_ += tuple;
    // Counts rows as they are added, including those not yet written.
    ++rows_;
}

void RowWriter::flush()
{
    if (pending_.empty())
        return;
    std::string sql = head_ + pending_;
    // Emptied before the run, so a statement that throws is not sent again by a later flush.
    pending_.clear();
    sql_.run(sql);
}

} // namespace vxdemo
