// Where the chart's correlation lines cross a well: the pick of each line's
// item (zone top or base, event, surface, sea level, sea bed) at a sample.
#include "model/Well.h"

#include "db/Database.h"
#include "db/SqlText.h"
#include "model/igdDict.h"

#include <vector>

namespace {

// Every row of a query as integers; false (reported) when it cannot run. The
// rows are read whole before anything else runs, so that reading a sample
// or a term never happens inside another statement's fetch.
bool readRows(const std::string& sql, int columns, std::vector<std::vector<int>>* rows)
{
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return false;
    }
    while (fetchRow(slot) == 0) {
        std::vector<int> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row[static_cast<std::size_t>(c)] = getColumnLong(slot, c + 1);
        rows->push_back(std::move(row));
    }
    closeStatement(slot);
    return true;
}

} // namespace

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
    std::vector<std::vector<int>> rows;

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
    case 'P':
        if (!readRows("SELECT samp_id, bnd FROM " + qualifyTableName("SQPICK") + " WHERE interp_id=" + interp +
                          " AND well_id=" + id + " AND surface_id=" + item,
                      2, &rows))
            return;
        if (!rows.empty() && atSample(rows[0][0], &point.depth, &point.label)) {
            point.bnd = rows[0][1];
            found = true;
        }
        break;
    case 'T':
    case 'B': {
        const bool top = request.kind == 'T';
        std::string sql = "SELECT top_id, base_id, top_bnd, base_bnd FROM " + qualifyTableName("IGD") +
                          " WHERE well_id = " + id;
        sql += top ? " AND upp_zone=" + item
                   : " AND ((low_zone is null AND upp_zone=" + item + " ) OR low_zone=" + item + ")";
        sql += " AND interp_id=" + interp;
        if (!readRows(sql, 4, &rows))
            return;
        // The shallowest top, or the deepest base, of the zones of the term.
        float best = top ? 999999.0f : -999999.0f;
        for (const auto& row : rows) {
            int sampId = top || row[1] == 0 ? row[0] : row[1];
            float depth = 0;
            std::string label;
            if (!atSample(sampId, &depth, &label))
                continue;
            if (top ? depth < best : depth > best) {
                best = depth;
                point.depth = depth;
                point.label = label;
                point.bnd = top ? row[2] : row[3];
                found = true;
            }
        }
        break;
    }
    default: {
        std::string sql = "SELECT samp_id FROM " + qualifyTableName("EVENTS") + " WHERE interp_id=" + interp +
                          " AND ev_id=" + item;
        if (request.kind == 'F' || request.kind == 'L')
            sql += " AND ev_type=" + quoteChar(request.kind);
        sql += " AND well_id=" + id;
        if (!readRows(sql, 1, &rows))
            return;
        if (!rows.empty() && atSample(rows[0][0], &point.depth, &point.label))
            found = true;
        break;
    }
    }

    // A zone term that the well does not pick may lie inside a zone of one
    // sample whose terms span its age: the line then crosses at that sample.
    if (!found && (request.kind == 'T' || request.kind == 'B')) {
        int scheme = 0;
        float age = getIgdTermAge(request.itemId, request.kind, &scheme);
        if (age > 0.0001f && scheme > 0) {
            rows.clear();
            if (!readRows("SELECT top_id, top_bnd, upp_zone, low_zone FROM " + qualifyTableName("IGD") +
                              " WHERE well_id=" + id + " AND top_id=base_id " + " AND upp_zone > 0 AND sch_id=" +
                              longToText(scheme) + " AND interp_id=" + interp,
                          4, &rows))
                return;
            for (const auto& row : rows) {
                int ignored = 0;
                float upper = getIgdTermAge(row[2], 'T', &ignored);
                float lower = getIgdTermAge(row[3] > 0 ? row[3] : row[2], 'B', &ignored);
                if (upper < age && lower > age && atSample(row[0], &point.depth, &point.label)) {
                    point.bnd = row[1];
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
