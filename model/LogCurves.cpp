/*
 * Builds the SELECT statements for a well's curves, their samples and the curve defaults, and
 * turns the result rows into plain values. Each reader empties its output or clears its found flag
 * before the query runs, so a failed query leaves no old result that looks new. Rows are handled
 * by forEachRow, except in the reader of all defaults, which runs its own query so that it can
 * name the table in its report.
 */
#include "model/LogCurves.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"

namespace {

std::string table(const char* name)
{
    return qualifyTableName(name);
}

// Reads by position from first on: title, units, minimum, maximum, aslog, linecolour. Both LOGDEF
// selects must keep that order. The caller fills abr.
LogDefault defaultRow(const SqlQuery& query, int first)
{
    LogDefault row;
    row.title = query.text(first);
    row.units = query.text(first + 1);
    row.minimum = query.number(first + 2);
    row.maximum = query.number(first + 3);
    row.logarithmic = query.character(first + 4) == 'Y';
    row.lineColour = query.integer(first + 5);
    return row;
}

} // namespace

bool readCurveSamples(int wellId, const std::string& abbreviation, std::vector<CurveSample>& samples)
{
    samples.clear();
    const std::string sql = "SELECT t.curve_id, t.depth, t.trace_value FROM " + table("LOG_TRACE") + " t, " +
                            table("LOG_CURVE") + " c WHERE t.curve_id = c.curve_id AND c.well_id = " +
                            intToText(wellId) + " AND c.abr = " + quoteText(abbreviation) +
                            " ORDER BY t.depth, t.curve_id, t.trace_value";
    // Only depth and value are kept, so samples of two curves that share the abbreviation come out
    // mixed by depth.
    return forEachRow(sql, [&](const SqlQuery& q) { samples.push_back({q.number(2), q.number(3)}); });
}

bool readWellCurveNames(int wellId, std::vector<std::string>& names)
{
    names.clear();
    const std::string sql = "SELECT distinct(abr) FROM " + table("LOG_CURVE") + " WHERE well_id=" +
                            intToText(wellId) + " ORDER BY abr";
    return forEachRow(sql, [&](const SqlQuery& q) {
        std::string name = q.text(1);
        trimRight(name);
        // A name of blanks alone is empty after the trim and is left out.
        if (!name.empty())
            names.push_back(name);
    });
}

bool readWellCurveCount(int wellId, const std::string& abbreviation, int& count)
{
    count = 0;
    const std::string sql = "SELECT COUNT(curve_id) FROM " + table("LOG_CURVE") + " WHERE well_id=" +
                            intToText(wellId) + " AND abr = " + quoteText(abbreviation);
    return forEachRow(sql, [&](const SqlQuery& q) { count = q.integer(1); });
}

bool readLogDefault(const std::string& abbreviation, LogDefault& row, bool& found)
{
    found = false;
    const std::string sql = "SELECT title, units, minval, maxval, aslog, linecolour FROM " + table("LOGDEF") +
                            " WHERE abr = " + quoteText(abbreviation);
    return forEachRow(sql, [&](const SqlQuery& q) {
        // With no matching row the caller's row stays untouched, so found has to be tested first.
        row = defaultRow(q, 1);
        row.abr = abbreviation;
        found = true;
    });
}

bool readLogDefaults(std::vector<LogDefault>& rows)
{
    rows.clear();
    const std::string sql = "SELECT abr, title, units, minval, maxval, aslog, linecolour FROM " + table("LOGDEF") +
                            " ORDER BY abr";
    SqlQuery query(sql);
    if (query.failed()) {
        reportDbError("Non Fatal Error : Cannot access the log data defaults table.");
        query.reportFailure();
        return false;
    }
    while (query.next()) {
        // Column 1 is the abbreviation here, so the shared columns start at 2.
        LogDefault row = defaultRow(query, 2);
        row.abr = query.text(1);
        trimRight(row.abr);
        rows.push_back(row);
    }
    return true;
}
