// Where the chart's correlation lines cross a well: the pick of each line's
// item (zone top or base, event, surface, sea level, sea bed) at a sample.
#include "model/Well.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/LoadScope.h"
#include "model/igdDict.h"

#include <map>
#include <set>
#include <vector>

namespace {

constexpr int nullValue = -2147483647 - 1;

int orZero(int value) { return value == nullValue ? 0 : value; }

using Rows = std::vector<std::vector<int>>;

// Every row of a query of integer columns, a NULL read as nullValue, the
// column `letterColumn` (0-based; none when negative) a one-letter code read
// as its character; false (reported) when it cannot run. The rows are read whole before anything else
// runs, so that reading a sample or a term never happens inside another
// statement's fetch.
bool readRows(const std::string& sql, int columns, Rows& rows, int letterColumn = -1)
{
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    rows.clear();
    while (query.next()) {
        std::vector<int> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (c == letterColumn) {
                row[static_cast<std::size_t>(c)] = query.character(c + 1);
                continue;
            }
            int isNull = 0;
            const double value = query.numberOrNull(c + 1, &isNull);
            row[static_cast<std::size_t>(c)] = isNull ? nullValue : static_cast<int>(value);
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// The columns each table's rows are read with, after the well id of a set-wise read.
const char* const zoneColumns = "top_id, base_id, top_bnd, base_bnd, upp_zone, low_zone, sch_id";
const char* const eventColumns = "ev_id, ev_type, samp_id";
const char* const pickColumns = "surface_id, samp_id, bnd";

// Every column read, so that an item held twice in a well gives the same
// first row on every database, whether read at once or by its line.
std::string inOrder(const char* columns) { return std::string(" ORDER BY ") + columns; }

// What a load read for its lines at once, by table letter ('Z' zones, 'S'
// zones of one sample, 'E' events, 'P' picks) and interpretation: the items
// asked (every item for 'S') and their rows per well, in the order read.
struct Prefetched {
    std::set<int> items;
    bool allItems = false;
    std::map<int, Rows> byWell;
};
LoadKept<std::map<std::pair<char, int>, Prefetched>> prefetched;

// The rows read at once for the item in the well, or null when they were not.
const Rows* prefetchedRows(char table, int interp, int item, int wellId)
{
    const auto* read = prefetched.get();
    if (!read)
        return nullptr;
    auto it = read->find({table, interp});
    if (it == read->end() || !(it->second.allItems || it->second.items.count(item)))
        return nullptr;
    static const Rows none;
    auto rows = it->second.byWell.find(wellId);
    return rows == it->second.byWell.end() ? &none : &rows->second;
}

// A zone whose top and base are one sample and which names a term.
bool isSingleSampleZone(const std::vector<int>& zone)
{
    return zone[0] != nullValue && zone[0] == zone[1] && zone[4] != nullValue && zone[4] > 0;
}

std::string idList(const std::set<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + longToText(id);
    return text;
}

} // namespace

void prefetchCorrelationRows(const std::vector<ClinePoint>& requests, const std::vector<Well*>& wells)
{
    auto* read = prefetched.get();
    if (!read || wells.empty())
        return;
    std::map<std::pair<char, int>, std::set<int>> wanted;
    for (const ClinePoint& r : requests) {
        const char table = r.kind == 'T' || r.kind == 'B' ? 'Z' : r.kind == 'P' ? 'P' : r.kind == 'Y' || r.kind == 'Z' ? 0 : 'E';
        if (table)
            wanted[{table, r.interpId}].insert(r.itemId);
    }
    std::set<int> wellIds;
    for (Well* w : wells)
        wellIds.insert(w->well_id);
    for (const auto& [key, items] : wanted) {
        const auto [table, interp] = key;
        const std::string in = idList(items);
        std::string sql = "SELECT well_id, ";
        if (table == 'Z')
            sql += std::string(zoneColumns) + " FROM " + qualifyTableName("IGD") + " WHERE interp_id=" +
                   longToText(interp) + " AND well_id IN (" + idList(wellIds) + ") AND (upp_zone IN (" + in +
                   ") OR low_zone IN (" + in + ") OR (top_id=base_id AND upp_zone > 0))" + inOrder(zoneColumns);
        else if (table == 'E')
            sql += std::string(eventColumns) + " FROM " + qualifyTableName("EVENTS") + " WHERE interp_id=" +
                   longToText(interp) + " AND well_id IN (" + idList(wellIds) + ") AND ev_id IN (" + in + ")" +
                   inOrder(eventColumns);
        else
            sql += std::string(pickColumns) + " FROM " + qualifyTableName("SQPICK") + " WHERE interp_id=" +
                   longToText(interp) + " AND well_id IN (" + idList(wellIds) + ") AND surface_id IN (" + in + ")" +
                   inOrder(pickColumns);
        // Too many to say in one statement: each line then reads its own.
        if (sql.size() > maxSqlLength)
            continue;
        Rows rows;
        if (!readRows(sql, table == 'Z' ? 8 : 4, rows, table == 'E' ? 2 : -1))
            continue;
        Prefetched& kept = (*read)[key];
        kept.items.insert(items.begin(), items.end());
        Prefetched* single = nullptr;
        if (table == 'Z') {
            single = &(*read)[{'S', interp}];
            single->allItems = true;
        }
        for (auto& row : rows) {
            std::vector<int> values(row.begin() + 1, row.end());
            if (table != 'Z' || items.count(values[4]) || items.count(values[5]))
                kept.byWell[row[0]].push_back(values);
            if (single && isSingleSampleZone(values))
                single->byWell[row[0]].push_back(values);
        }
    }
}

void Well::locateCorrelationItem(const ClinePoint& request)
{
    ClinePoint point = request;
    bool found = false;
    // A pick at a sample of the well: read into the samples when not held. A
    // sample that the database lacks is no pick.
    auto atSample = [&](int sampId, float* depth, std::string* label) {
        Sample* s = findSampleById(&samples, sampId);
        if (!s) {
            s = new Sample(well_id, sampId);
            if (s->samp_id == 0) {
                delete s;
                return false;
            }
            addSample(s);
        }
        *depth = static_cast<float>(s->getDepth('M'));
        *label = s->getType();
        return true;
    };
    const std::string id = longToText(well_id);
    const std::string item = longToText(request.itemId);
    const std::string interp = longToText(request.interpId);
    Rows own;

    switch (request.kind) {
    case 'Y':
        if (type == 'O' ? sl > 0 : rte + sl > 0) {
            point.depth = static_cast<float>(type == 'O' ? -sl : rte + sl);
            found = true;
        }
        point.label.clear();
        point.bnd = 3;
        break;
    case 'Z':
        if (sb > 0 || datum == 3) {
            point.depth = static_cast<float>(sb);
            found = true;
        }
        point.label.clear();
        point.bnd = 3;
        break;
    case 'P': {
        const Rows* rows = prefetchedRows('P', request.interpId, request.itemId, well_id);
        if (!rows) {
            if (!readRows(std::string("SELECT ") + pickColumns + " FROM " + qualifyTableName("SQPICK") +
                              " WHERE interp_id=" + interp + " AND well_id=" + id + " AND surface_id=" + item +
                              inOrder(pickColumns),
                          3, own))
                return;
            rows = &own;
        }
        for (const auto& row : *rows) {
            if (row[0] != request.itemId)
                continue;
            if (atSample(orZero(row[1]), &point.depth, &point.label)) {
                point.bnd = orZero(row[2]);
                found = true;
            }
            break;
        }
        break;
    }
    case 'T':
    case 'B': {
        const bool top = request.kind == 'T';
        const Rows* rows = prefetchedRows('Z', request.interpId, request.itemId, well_id);
        if (!rows) {
            std::string sql = std::string("SELECT ") + zoneColumns + " FROM " + qualifyTableName("IGD") +
                              " WHERE well_id = " + id;
            sql += top ? " AND upp_zone=" + item
                       : " AND ((low_zone is null AND upp_zone=" + item + " ) OR low_zone=" + item + ")";
            sql += " AND interp_id=" + interp + inOrder(zoneColumns);
            if (!readRows(sql, 7, own))
                return;
            rows = &own;
        }
        // The shallowest top, or the deepest base, of the zones of the term.
        float best = top ? 999999.0f : -999999.0f;
        for (const auto& row : *rows) {
            const int upper = row[4], lower = row[5];
            if (top ? upper != request.itemId
                    : !((lower == nullValue && upper == request.itemId) || lower == request.itemId))
                continue;
            int sampId = top || orZero(row[1]) == 0 ? orZero(row[0]) : orZero(row[1]);
            float depth = 0;
            std::string label;
            if (!atSample(sampId, &depth, &label))
                continue;
            if (top ? depth < best : depth > best) {
                best = depth;
                point.depth = depth;
                point.label = label;
                point.bnd = orZero(top ? row[2] : row[3]);
                found = true;
            }
        }
        break;
    }
    default: {
        const Rows* rows = prefetchedRows('E', request.interpId, request.itemId, well_id);
        if (!rows) {
            if (!readRows(std::string("SELECT ") + eventColumns + " FROM " + qualifyTableName("EVENTS") +
                              " WHERE interp_id=" + interp + " AND ev_id=" + item + " AND well_id=" + id +
                              inOrder(eventColumns),
                          3, own, 1))
                return;
            rows = &own;
        }
        // First and last appearances are of their own type; any other kind takes any event.
        const bool typed = request.kind == 'F' || request.kind == 'L';
        for (const auto& row : *rows) {
            if (row[0] != request.itemId || (typed && row[1] != request.kind))
                continue;
            if (atSample(orZero(row[2]), &point.depth, &point.label))
                found = true;
            break;
        }
        break;
    }
    }

    // A zone term that the well does not pick may lie inside a zone of one
    // sample whose terms span its age: the line then crosses at that sample.
    if (!found && (request.kind == 'T' || request.kind == 'B')) {
        int scheme = 0;
        float age = getIgdTermAge(request.itemId, request.kind, &scheme);
        if (age > 0.0001f && scheme > 0) {
            const Rows* rows = prefetchedRows('S', request.interpId, request.itemId, well_id);
            if (!rows) {
                if (!readRows(std::string("SELECT ") + zoneColumns + " FROM " + qualifyTableName("IGD") +
                                  " WHERE well_id=" + id + " AND top_id=base_id " +
                                  " AND upp_zone > 0 AND sch_id=" + longToText(scheme) + " AND interp_id=" + interp +
                                  inOrder(zoneColumns),
                              7, own))
                    return;
                rows = &own;
            }
            for (const auto& row : *rows) {
                if (!isSingleSampleZone(row) || row[6] != scheme)
                    continue;
                int ignored = 0;
                float upper = getIgdTermAge(row[4], 'T', &ignored);
                float lower = getIgdTermAge(orZero(row[5]) > 0 ? row[5] : row[4], 'B', &ignored);
                if (upper < age && lower > age && atSample(row[0], &point.depth, &point.label)) {
                    point.bnd = orZero(row[2]);
                    found = true;
                    break;
                }
            }
        }
    }
    if (found)
        clinePoints.push_back(point);
}

int Well::clinePointDepth(float* depth, int itemId, char kind, int coreOption, int otherOption, int* bnd,
                          std::string* label)
{
    for (const ClinePoint& p : clinePoints) {
        if (p.itemId != itemId || p.kind != kind)
            continue;
        float d = p.depth;
        // Core shifts move samples; sea level and sea bed are no samples.
        if (d != 0.0f && !p.label.empty() &&
            ((p.label == "CO" && coreOption) || (p.label != "SC" && p.label != "LOG" && otherOption)))
            d = shiftedDepth(d);
        if (depth)
            *depth = d;
        if (bnd)
            *bnd = p.bnd;
        if (label)
            *label = p.label;
        return 1;
    }
    return 0;
}
