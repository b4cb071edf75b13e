/*
 * Fills a list with the interval comments of one well and interpretation. The well and the query
 * are checked before the old contents are dropped, and each row then becomes a record that the
 * list owns.
 */
#include "model/Intcom.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/IGDTypes.h"
#include "model/Well.h"

Intcom::Intcom(float top, float base, const std::string& comments)
    : IGDBase(IGD_INTERVAL_COMMENT, top, base), comments(comments)
{
}

void loadIntervalComments(IntcomList& list, Well* well, int interpId)
{
    if (!well)
        return;
    std::string sql = "SELECT top_depth, base_depth, comments FROM " + qualifyTableName("INTCMMNTS") +
                      " WHERE well_id=" + longToText(well->well_id) + " AND interp_id=" + longToText(interpId) +
                      " ORDER BY top_depth, base_depth, comments";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    list.clear();
    // Columns are numbered from 1 in SELECT order. The list is keyed by top depth alone, after
    // narrowing to float.
    while (query.next())
        list.insertByKey(new Intcom(static_cast<float>(query.number(1)), static_cast<float>(query.number(2)),
                                    query.text(3)),
                         [](Intcom* c) { return c->getTop(); });
}
