/*
 * Reads a well's surface picks and turns pairs of them into sequence zones. loadSurfacePicks ties
 * each row to a sample of the well, reading samples the well lacks, and keeps the picks by depth.
 * The IGDList constructor then compares the ages of the picked surfaces with the upper and lower
 * ages of the scheme's terms, so the picks must be loaded before it runs. Surface rows come
 * through one shared cache, since many picks can name the same surface.
 */
#include "model/Surface.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/LoadScope.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/igd_sch.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The surfaces a load has read, for every well's picks of them.
LoadCache<Surface> surfaces;

} // namespace

Surface::Surface(int surfaceId)
{
    // The row is read into a separate object and copied only when found, so a missing or failed
    // read leaves the defaults, age 0 among them.
    Surface row;
    if (surfaces.getRow(
            surfaceId, row,
            [surfaceId] {
                return "SELECT age, name, type, sch_id FROM " + qualifyTableName("SURFACE") +
                       " WHERE surface_id=" + longToText(surfaceId);
            },
            [](const SqlQuery& query) { query.reportFailure(); },
            [surfaceId](const SqlQuery& query, Surface& read) {
                read.surface_id = surfaceId;
                read.age = static_cast<float>(query.number(1));
                read.name = query.text(2);
                read.type = query.integer(3);
                read.sch_id = query.integer(4);
            }) == LookUp::Found)
        *this = row;
}

SQPick::SQPick(int surfaceId, int sampId, const std::string& inf, int bnd, char qualifier)
    : surface_id(surfaceId), samp_id(sampId), inf(inf), bnd(bnd), qualifier(qualifier)
{
}

namespace {

// The sort key of the pick list and the source of zone depths; a pick without a sample counts as
// depth 0.
float pickDepth(const SQPick* pick) { return pick->sample ? static_cast<float>(pick->sample->getDepth('M', 0, 0)) : 0.0f; }

} // namespace

void loadSurfacePicks(SQPickList& list, Well* well, int interpId)
{
    if (!well)
        return;
    std::string sql = "SELECT samp_id, surface_id, inf, bnd, qualifier FROM " + qualifyTableName("SQPICK") +
                      " WHERE well_id=" + longToText(well->well_id) + " AND interp_id=" + longToText(interpId) +
                      " ORDER BY samp_id, surface_id, bnd, inf, qualifier";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // Cleared only once the statement has run, so a statement that fails leaves the earlier picks
    // in place.
    list.clear();
    struct Row {
        int sampId, surfaceId, bnd;
        std::string inf;
        char qualifier;
    };
    std::vector<Row> rows;
    // The select lists inf before bnd while Row holds bnd first, hence column 4 ahead of column 3.
    while (query.next())
        rows.push_back(Row{query.integer(1), query.integer(2), query.integer(4), query.text(3), query.character(5)});
    // Reading the samples below runs statements of its own.
    query.close();

    SampleIdIndex index(well->samples);
    for (const Row& row : rows) {
        Sample* sample = index.find(row.sampId);
        if (!sample) {
            auto read = std::make_unique<Sample>(well->well_id, row.sampId);
            // A pick stands at a sample: one whose sample is gone is left out
            // rather than giving the well a sample at depth 0.
            if (read->samp_id == 0)
                continue;
            // The well takes ownership here. The index must learn of the sample as well, or a
            // later pick with the same id would read it again and add a second copy to the well.
            sample = read.release();
            well->addSample(sample);
            index.add(sample);
        }
        auto* pick = new SQPick(row.surfaceId, row.sampId, row.inf, row.bnd, row.qualifier);
        // The sample has to be set before insertByKey, because pickDepth reads it; without it the
        // pick would sort at depth 0.
        pick->sample = sample;
        pick->surface = Surface(row.surfaceId);
        list.insertByKey(pick, pickDepth);
    }
}

// ---------------------------------------------------------------- sequence zones

IGDList::IGDList(SQPickList& picks, Well* well, int interpId, int level) : igdType_(IGD_SEQUENCE), interpId_(interpId)
{
    if (!well)
        return;
    wellId_ = well->well_id;

    // Walking the list moves its single cursor, so the nested loops below run over a copy of the
    // pointers. The list still owns the picks.
    std::vector<SQPick*> all;
    picks.rewind();
    while (SQPick* p = picks.next())
        all.push_back(p);

    std::unique_ptr<igd_sch> scheme;
    for (SQPick* p : all) {
        // Age 0 or less means no usable age, which also covers a surface that was not found.
        if (p->surface.age <= 0.0f)
            continue;
        // The scheme is kept from one pick to the next and read again only when the scheme id
        // changes.
        if (!scheme || scheme->getSchemeId() != p->surface.sch_id)
            scheme = std::make_unique<igd_sch>(p->surface.sch_id, true);
        const igdDictList& terms = level > 0 ? scheme->levelList(level) : scheme->termsByAge();
        for (const igdDict* t : terms) {
            // A term begins at this pick when its upper age agrees with the surface's age to
            // within 0.0001. For a term from age 10 to 12, a pick of age 10 at 1500 m and one of
            // age 12 at 1620 m give a zone from 1500 to 1620 m.
            if (t->getUpperAge() <= 0.0f || std::fabs(t->getUpperAge() - p->surface.age) >= 0.0001f)
                continue;
            if (t->getLowerAge() <= 0.0f)
                continue;
            SQPick* q = nullptr;
            // The first pick that matches the lower age becomes the base, the shallowest one when
            // the surface was picked more than once. Two picks of the upper surface give two zones
            // that share this base.
            for (SQPick* c : all) {
                if (c->surface.age > 0.0f && c->surface.sch_id == p->surface.sch_id &&
                    std::fabs(c->surface.age - t->getLowerAge()) < 0.0001f) {
                    q = c;
                    break;
                }
            }
            if (!q)
                continue;
            auto* zone = new IGDZone(IGD_SEQUENCE, pickDepth(p), pickDepth(q), 0, t->getName(), 0, "");
            zone->setTopSampleId(p->samp_id);
            zone->setBaseSampleId(q->samp_id);
            if (p->sample)
                zone->setTopSampleType(p->sample->getType());
            if (q->sample)
                zone->setBaseSampleType(q->sample->getType());
            zone->setTopBoundaryType(p->bnd);
            zone->setBaseBoundaryType(q->bnd);
            zone->setSchemeId(scheme->getSchemeId());
            zone->setHierarchy(t->getHierarchy());
            zone->setUpperTermId(t->getTermId());
            zone->setLowerTermId(-1);
            insertSorted(zone, 0);
        }
    }
    // Zones derived from picks are not edits, so the list starts out unmodified despite the
    // insertions.
    modified_ = 0;
}
