#include "model/LoadScope.h"

#include <optional>
#include <unordered_map>

namespace {

int scopes = 0;
// Rows read during the current load; an id with no row is kept as nullopt.
template <typename Row>
using Rows = std::unordered_map<int, std::optional<Row>>;
Rows<IgdTerm> igdTerms;
Rows<LithDescription> lithDescriptions;

// The id's row, from what the load read already or by the query (kept during
// a load); false when the query failed.
template <typename Row>
bool lookUpRow(Rows<Row>& rows, int id, const std::string& sql, Row (*read)(int slot), std::optional<Row>& row)
{
    if (scopes > 0) {
        auto it = rows.find(id);
        if (it != rows.end()) {
            row = it->second;
            return true;
        }
    }
    int slot = executeSql(sql);
    if (slot == 0)
        return false;
    row.reset();
    if (fetchRow(slot) == 0)
        row = read(slot);
    closeStatement(slot);
    if (scopes > 0)
        rows.emplace(id, row);
    return true;
}

IgdTerm readTerm(int slot)
{
    return {getColumnText(slot, 1), getColumnText(slot, 2), getColumnInt(slot, 3), getColumnInt(slot, 4),
            getColumnInt(slot, 5)};
}

LithDescription readDescription(int slot) { return {getColumnText(slot, 1), getColumnText(slot, 2)}; }

} // namespace

LoadScope::LoadScope() { ++scopes; }

LoadScope::~LoadScope()
{
    if (--scopes == 0) {
        igdTerms.clear();
        lithDescriptions.clear();
    }
}

bool lookUpIgdTerm(int termId, IgdTerm& term)
{
    std::optional<IgdTerm> row;
    if (!lookUpRow(igdTerms, termId,
                   "SELECT name, abr, red, green, blue FROM " + qualifyTableName("IGD_DICT") +
                       " WHERE igd_id=" + longToText(termId),
                   readTerm, row) ||
        !row)
        return false;
    term = *row;
    return true;
}

LookUp lookUpLithDescription(int lithId, LithDescription& description)
{
    const std::string sql =
        "SELECT descr, abr FROM " + qualifyTableName("LITHDESC") + " WHERE lith_id=" + longToText(lithId);
    std::optional<LithDescription> row;
    if (!lookUpRow(lithDescriptions, lithId, sql, readDescription, row)) {
        reportSqlFailure(sql);
        return LookUp::Failed;
    }
    if (!row)
        return LookUp::Missing;
    description = *row;
    return LookUp::Found;
}
