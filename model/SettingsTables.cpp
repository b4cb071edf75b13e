/*
 * Replaces and reads small settings tables, with no state kept between calls. The two writers
 * build a full list of statements, the delete first and one insert per row after it, and hand it
 * over to run as a single transaction. The readers fill their reference arguments and use the
 * return value for success or failure, so a caller must check it before using what was filled in.
 */
#include "model/SettingsTables.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

namespace {

// The statement and then the driver's text, each in a box of its own.
void reportStatementFailure(const SqlQuery& q)
{
    reportDbError(q.sql());
    q.reportDriverFailure();
}

} // namespace

bool writeChartLabels(const std::optional<std::string>& fontFace, const std::vector<std::pair<std::string, std::string>>& labels)
{
    const std::string table = qualifyTableName("CHLABELS");
    const std::string insert = "INSERT INTO " + table + " (global,local) VALUES (";
    // The delete leads the list so that the inserts fill an emptied table; placed later it would
    // remove the new rows too.
    std::vector<std::string> statements{"DELETE FROM " + table};
    // Without a font face no chart_font row is written, and the delete has already dropped the old
    // one.
    if (fontFace)
        statements.push_back(insert + "'chart_font'," + quoteText(*fontFace) + ")");
    for (const auto& [builtIn, local] : labels)
        statements.push_back(insert + quoteText(builtIn) + "," + quoteText(local) + ")");
    return writeAllOrNothing(statements);
}

bool writeChartScales(const std::vector<int>& scales)
{
    const std::string table = qualifyTableName("VXSCALES");
    std::vector<std::string> statements{"DELETE FROM " + table};
    // An empty vector leaves the delete alone in the list, which empties the table.
    for (int scale : scales)
        statements.push_back("INSERT INTO " + table + "(scale) VALUES (" + intToText(scale) + ")");
    return writeAllOrNothing(statements);
}

bool synonymSchemeId(const std::string& name, int& id)
{
    SqlQuery q("SELECT sch_id FROM " + qualifyTableName("SYNSCH") + " WHERE name=" + quoteExact(name));
    if (q.failed()) {
        reportStatementFailure(q);
        return false;
    }
    // A name without a row still counts as success and yields 1, so the caller cannot tell it from
    // a scheme whose id is 1. After a failed statement id keeps the caller's value.
    id = q.next() ? q.integer(1) : 1;
    return true;
}

bool synonymSchemeNames(std::vector<std::string>& names)
{
    names.clear();
    return forEachRow("SELECT sch_id, name FROM " + qualifyTableName("SYNSCH") + " ORDER BY name, sch_id",
                      [&](const SqlQuery& q) { names.push_back(q.text(2)); });
}

bool colourEditorEntries(char type, std::vector<std::pair<std::string, std::string>>& entries)
{
    entries.clear();
    const bool groups = type == 'G';
    // Both statements select two columns, key and then name, so one row reader serves both. 'G' is
    // taken as the request for groups and therefore never reaches the category query as a
    // discipline.
    const std::string sql = groups ? "SELECT grp_id, name FROM " + qualifyTableName("TXGROUP") +
                                         " ORDER BY name, grp_id"
                                   : "SELECT  cat_mnem, cat_name FROM " + qualifyTableName("CATEGORY") +
                                         " WHERE disc_id=" + quoteChar(type) + " ORDER BY cat_mnem";
    // A list read in part is none: the rows read are dropped.
    if (!forEachRow(sql, [&](const SqlQuery& q) {
            entries.emplace_back(groups ? intToText(q.integer(1)) : q.text(1), q.text(2));
        })) {
        entries.clear();
        return false;
    }
    return true;
}

LookUp storedKeyColour(const std::string& key, int& red, int& green, int& blue)
{
    SqlQuery q("SELECT red, green, blue FROM " + qualifyTableName("CATCOL") + " WHERE UPPER(abr)=UPPER(" +
               quoteText(key) + ")");
    // next() returns false both at the end of the rows and on a failed read; readFailed() tells
    // the two apart. The colour arguments are written only when a row was found, so a caller can
    // preset defaults.
    if (!q.next()) {
        if (!q.readFailed())
            return LookUp::Missing;
        q.close();
        q.reportFailure();
        return LookUp::Failed;
    }
    red = q.integer(1);
    green = q.integer(2);
    blue = q.integer(3);
    return LookUp::Found;
}
