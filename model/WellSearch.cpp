/*
 * Builds the SQL that joins wells to their ids and reads the matches up to a limit. findWells
 * passes the text from wellSearchSql to forEachRow and gathers the rows in a local list. That list
 * and the flag reach the caller only once the read has succeeded.
 */
#include "model/WellSearch.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "db/TextUtils.h"

namespace {

bool isFilter(std::string criterion) { return isFilterText(criterion); }

std::string like(const std::string& criterion) { return quoteText(likePattern(upperAsSql(criterion))); }

} // namespace

std::string wellSearchSql(const WellSearchCriteria& c)
{
    std::string sql = "SELECT w.well_name, w.well_code, w.country, w.field, w.operator, i.well_id FROM " +
                      qualifyTableName("WELLS") + " w," + qualifyTableName("WELL_IDENT") +
                      " i WHERE w.well_code = i.well_code AND " + upperSql("w.well_name") + " LIKE " + like(c.name) +
                      " AND " + upperSql("w.well_code") + " LIKE " + like(c.code);
    // A NULL country fails even LIKE '%', so the test is added only for a real filter; wells
    // without a country then still match.
    if (isFilter(c.country))
        sql += " AND " + upperSql("w.country") + " LIKE " + like(c.country);
    if (isFilter(c.field))
        sql += " AND " + upperSql("w.field") + " LIKE " + like(c.field);
    sql += " ORDER BY UPPER(w.well_name), UPPER(w.well_code), UPPER(w.country), UPPER(w.field)";
    return sql;
}

bool findWells(const WellSearchCriteria& criteria, int limit, std::vector<WellSearchRow>& rows, bool& more)
{
    std::vector<WellSearchRow> found;
    bool over = false;
    if (!forEachRow(wellSearchSql(criteria), [&](const SqlQuery& well) {
            // One row more than the limit tells that there are too many.
            if (static_cast<int>(found.size()) == limit) {
                // With limit 2, the third row finds two kept and is not stored.
                over = true;
                return false;
            }
            // Column 5, the operator, is skipped.
            found.push_back({well.text(1), well.text(2), well.text(3), well.text(4), well.integer(6)});
            return true;
        }))
        return false;
    rows = std::move(found);
    more = over;
    return true;
}
