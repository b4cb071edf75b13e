/*
 * Builds the column layout of a zone panel from stored rows, or from a fixed layout when the query
 * fails or yields none. Both sources go through append(), which grows the three vectors in step so
 * that one index reaches a column's number, title and level.
 */
#include "model/IGDColMap.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/IGDTypes.h"

IGDColMap::IGDColMap(int wellId, int interpId, int igdType)
{
    // The reserved size only saves reallocations; a map of more than 64 columns still fits.
    columns_.reserve(64);
    titles_.reserve(64);
    maxLevels_.reserve(64);

    std::string sql = "SELECT col, title, maxhier FROM " + qualifyTableName("IGD_COLMAP") +
                      " WHERE well_id=" + intToText(wellId) + " AND interp_id=" + intToText(interpId) +
                      " AND igd_type=" + intToText(igdType) + " ORDER BY COL";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
    } else {
        while (query.next())
            append(query.integer(1), query.text(2), query.integer(3));
    }
    if (columns_.empty())
        appendDefaults(igdType);
}

void IGDColMap::append(int column, const std::string& title, int maxLevel)
{
    columns_.push_back(column);
    titles_.push_back(title);
    maxLevels_.push_back(maxLevel);
}

void IGDColMap::appendDefaults(int igdType)
{
    switch (igdType) {
    case IGD_CHRONOSTRAT:
        append(1, "Period/Epoch", 6);
        append(2, "Age", 8);
        break;
    case IGD_BIOZONE:
        append(1, "Super Zone", 1);
        append(2, "Zone", 2);
        append(3, "Sub Zone", 3);
        break;
    case IGD_LITHOSTRAT:
        append(1, "Group", 1);
        append(2, "Formation", 2);
        append(3, "Member", 3);
        append(4, "Bed", 4);
        break;
    // Other types stay without columns: count() is then 0 and at() throws for every index.
    default:
        break;
    }
}
