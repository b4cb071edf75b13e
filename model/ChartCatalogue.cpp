/*
 * Lists the stored charts and changes them through SQL text on the VXCHARTS table. A ChartSearch
 * becomes a SELECT in one of the two Sql functions, and its rows come back through listedChart, so
 * both SELECTs must name the same first nine columns in the same order. Rename, share and delete
 * hand their statements to writeAllOrNothing. The checks for ownership and for a name already in
 * use are separate reads that a caller makes beforehand.
 */
#include "model/ChartCatalogue.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "db/Transaction.h"
#include "model/StoredNames.h"

#include <algorithm>
#include <cctype>

namespace {

std::string upper(std::string text)
{
    // The unsigned char parameter matters: toupper is undefined for the negative values that
    // accented letters have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string chartTable() { return qualifyTableName("VXCHARTS"); }

// The change is made only where the user still owns the chart.
std::string ownedBy(const std::string& user)
{
    // Starts with AND, so it can only follow an existing WHERE condition. Both sides are
    // upper-cased and stripped of trailing blanks, so a stored "abc  " matches the user "ABC". A
    // chart of another owner matches no row.
    return " AND RTRIM(UPPER(owner))=" + quoteText(upper(trimmed(user)));
}

// Columns 1 to 9 of both lists; column 4 holds the well's name where the wells are joined.
ListedChart listedChart(const SqlQuery& q, bool wellsJoined)
{
    ListedChart chart;
    chart.chartId = q.integer(1);
    chart.global = q.character(2);
    chart.project = q.text(3);
    chart.well = q.text(4);
    // Column 4 is a number only where the wells are not joined; with the join it is a name, and
    // wellId stays 0.
    if (!wellsJoined)
        chart.wellId = q.integer(4);
    chart.name = q.text(5);
    chart.units = q.character(6);
    chart.top = q.number(7);
    chart.base = q.number(8);
    chart.scale = q.number(9);
    return chart;
}

} // namespace

std::string managedChartsSql(const ChartSearch& search, bool multiWell)
{
    const std::string projectFilter = upperAsSql(search.project);
    const std::string nameFilter = upperAsSql(search.name);
    const std::string wellFilter = upperAsSql(search.wellName);
    std::string sql;
    // Joining on well_id drops the multi-well charts without a further condition, since their NULL
    // well_id equals nothing. The other branch asks for exactly those.
    if (!multiWell)
        sql = "SELECT chart_id, global, project, well_name, name, C.units, top_depth, base_depth, scale FROM " +
              chartTable() + " C , " + qualifyTableName("WELLS") + " W , " + qualifyTableName("WELL_IDENT") +
              " V WHERE C.well_id=V.well_id AND W.well_code=V.well_code AND (global = 'Y' OR owner=";
    else
        sql = "SELECT chart_id, global, project, well_id, name, units, top_depth, base_depth, scale FROM " +
              chartTable() + " WHERE well_id IS NULL AND (global = 'Y' OR owner=";
    // The bracket closes the one opened before global = 'Y'. Without it the filters below would
    // bind to the owner test alone, and public charts would be listed whatever the filter.
    sql += quoteText(upper(search.user)) + ")";
    // A bare "%" adds no condition rather than LIKE '%', which would leave out rows whose column
    // is NULL.
    if (projectFilter != "%")
        sql += " AND RTRIM( " + upperSql(" project ") + ") LIKE " + quoteText(projectFilter);
    if (nameFilter != "%")
        sql += " AND RTRIM( " + upperSql(" name ") + ") LIKE " + quoteText(nameFilter);
    // The multi-well SELECT has no W table, so a well filter is ignored there.
    if (!multiWell && wellFilter != "%")
        sql += " AND " + upperSql("W.well_name") + " LIKE " + quoteText(wellFilter);
    sql += multiWell ? " ORDER BY project, name, top_depth, base_depth"
                     : " ORDER BY project, well_name, name, top_depth, base_depth";
    return sql;
}

bool listManagedCharts(const ChartSearch& search, bool multiWell, std::vector<ListedChart>& charts)
{
    charts.clear();
    if (forEachRow(managedChartsSql(search, multiWell),
                   [&](const SqlQuery& q) { charts.push_back(listedChart(q, !multiWell)); }))
        return true;
    // A list read in part is no list of the stored charts.
    charts.clear();
    return false;
}

std::string openableChartsSql(const ChartSearch& search, bool ownOnly, int wellMode, bool byDate)
{
    // Mode 0 joins the wells, 1 asks for a NULL well_id, and another value sets no condition on
    // the well, so it lists both kinds with the well given as an id.
    const bool single = wellMode == 0;
    const std::string projectFilter = upperAsSql(search.project);
    const std::string nameFilter = upperAsSql(search.name);
    const std::string wellFilter = upperAsSql(search.wellName);
    std::string sql;
    if (single)
        sql = "SELECT chart_id, global, project, well_name, name, C.units, top_depth, base_depth, scale, c.created, "
              "c.creator, c.modified, c.modifier FROM " +
              chartTable() + " C , " + qualifyTableName("WELLS") + " W , " + qualifyTableName("WELL_IDENT") +
              " V WHERE C.well_id=V.well_id AND UPPER(W.well_code)=UPPER(V.well_code) AND C.well_id IS NOT NULL AND ";
    else
        sql = "SELECT chart_id, global, project, well_id, name, units, top_depth, base_depth, scale, created, creator, "
              "modified, modifier FROM " +
              chartTable() + " C  " + " WHERE " + (wellMode == 1 ? " well_id IS NULL AND " : "");
    if (ownOnly)
        sql += " owner=" + quoteText(upper(search.user));
    else
        sql += " global = 'Y'";
    if (projectFilter != "%") {
        sql += dbmsKind == SqlServer ? " AND " + upperSql(" project ") + " " : " AND TRIM(" + upperSql(" project ") + ") ";
        // A project without a percent sign is compared exactly: "NORTH" gives ='NORTH', while
        // "NOR%" gives LIKE 'NOR%'. The trailing space in each piece of text keeps the SQL words
        // apart.
        sql += projectFilter.find('%') != std::string::npos ? "LIKE " : "=";
        sql += quoteText(projectFilter);
    }
    if (nameFilter != "%")
        sql += " AND " + upperSql(" name ") + " LIKE " + quoteText(nameFilter);
    if (single && wellFilter != "%")
        sql += " AND " + upperSql("W.well_name") + " LIKE " + quoteText(wellFilter);
    sql += " ORDER BY project ";
    // The project still comes first, so the newest charts lead within their project and not over
    // the whole list. The prefix c works in both branches because each gives the table the alias
    // C.
    if (byDate)
        sql += ",c.modified DESC,chart_id DESC";
    if (single)
        sql += ",well_name";
    sql += ", name, top_depth, base_depth";
    return sql;
}

bool forEachOpenableChart(const ChartSearch& search, bool ownOnly, int wellMode, bool byDate,
                          const std::function<void(const ListedChart&)>& read)
{
    return forEachRow(openableChartsSql(search, ownOnly, wellMode, byDate), [&](const SqlQuery& q) {
        // The chart lives for this one row, so the reader must copy what it wants to keep. Columns
        // 10 to 13 exist only in the openable list, which is why listedChart does not read them.
        ListedChart chart = listedChart(q, wellMode == 0);
        chart.created = q.text(10);
        chart.creator = q.integer(11);
        chart.modified = q.text(12);
        chart.modifier = q.integer(13);
        read(chart);
    });
}

std::vector<std::string> storedChartProjects()
{
    const std::string sql = dbmsKind == SqlServer
                                ? "SELECT DISTINCT project FROM " + chartTable() + " ORDER BY project"
                                : "SELECT DISTINCT RTRIM(project) FROM " + chartTable() + " ORDER BY RTRIM(project)";
    std::vector<std::string> projects;
    SqlQuery q(sql);
    if (q.failed()) {
        q.reportDriverFailure();
        return projects;
    }
    while (q.next())
        projects.push_back(q.text(1));
    return projects;
}

bool ownsStoredChart(int chartId, const std::string& user)
{
    std::string owner;
    bool found = false;
    forEachRow("SELECT owner FROM " + chartTable() + " WHERE chart_id=" + longToText(chartId), [&](const SqlQuery& q) {
        owner = q.text(1);
        found = true;
    });
    // Without found, a chart that is not stored would leave owner empty and so seem to belong to a
    // user with an empty abbreviation.
    return found && upper(trimmed(owner)) == upper(trimmed(user));
}

bool storedChartNames(int chartId, std::string& project, std::string& name)
{
    bool found = false;
    // The read stands left of && because found gets its value while the rows are handed over;
    // tested first, it would still be false.
    return forEachRow("SELECT project, name FROM " + chartTable() + " WHERE chart_id=" + longToText(chartId),
                      [&](const SqlQuery& q) {
                          project = trimmed(q.text(1));
                          name = trimmed(q.text(2));
                          found = true;
                      }) &&
           found;
}

bool otherChartNamed(int chartId, const std::string& project, const std::string& name, bool& taken)
{
    taken = false;
    // Project and name are put into the same stored forms that renameStoredChart writes, so the
    // comparison is with what would be saved. The chart's own row does not count: for chart 7, a
    // match on row 7 alone leaves taken false, so its name can change in letter case, while rows 7
    // and 12 make it true.
    return forEachRow("SELECT chart_id FROM " + chartTable() + " WHERE " + upperSql("project") + "=" +
                          upperSql(quoteText(storedProjectForm(project))) + " AND " + upperSql("name") + "=" +
                          upperSql(quoteText(storedNameForm(name))),
                      [&](const SqlQuery& q) { taken = taken || q.integer(1) != chartId; });
}

bool renameStoredChart(int chartId, const std::string& user, const std::string& project, const std::string& name)
{
    // Does not look for another chart of that name; otherChartNamed answers that.
    return writeAllOrNothing({"UPDATE " + chartTable() + " SET project = " + quoteText(storedProjectForm(project)) +
                              ", name = " + quoteText(storedNameForm(name)) +
                              " WHERE chart_id =" + longToText(chartId) +
                              ownedBy(user)});
}

bool setStoredChartPublic(int chartId, const std::string& user, bool isPublic)
{
    // 'Y' is the value both list queries test for a public chart.
    return writeAllOrNothing({"UPDATE " + chartTable() + " SET global=" + (isPublic ? "'Y'" : "'N'") +
                              " WHERE chart_id=" + longToText(chartId) + ownedBy(user)});
}

bool deleteStoredChart(int chartId, const std::string& user)
{
    const std::string where = " WHERE chart_id=" + longToText(chartId);
    std::vector<std::string> statements;
    // The VXCHARTS row goes last, after the rows in the other tables that carry its chart_id. All
    // four statements go in one call, so a failure part way does not leave a chart without its
    // panels.
    for (const char* table : {"VXCHPANL", "VXLOGTRC", "VXCHCLIN", "VXCHARTS"})
        statements.push_back("DELETE FROM " + qualifyTableName(table) + where +
                             (std::string(table) == "VXCHARTS" ? ownedBy(user) : std::string()));
    return writeAllOrNothing(statements);
}
