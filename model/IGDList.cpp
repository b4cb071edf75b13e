/*
 * Fills a well's list of interpreted intervals from the database, keeps it sorted by depth, and
 * writes interval lithology and its qualifiers back. The first constructor picks a loader by type,
 * and the loaders hand each record to insertSorted, which finds its place and may refuse it. The
 * second constructor derives a list of scheme spans from several zone lists. Walks, insertions and
 * removals share the list's one cursor, so none of them may run inside another walk of the same
 * list. Insertions set modified_, which the constructors clear after filling and
 * lithologyStatements reads to decide whether anything needs writing.
 */
#include "model/IGDList.h"

#include "db/Database.h"
#include "db/DepthText.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "db/TextUtils.h"
#include "model/EnvScheme.h"
#include "model/IGDBase.h"
#include "model/IGDTypes.h"
#include "model/LoadScope.h"
#include "model/Lookups.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/igd_sch.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Besides switching on the overlap test, these types reverse the order in which insertSorted puts
// records that share a top. Sequences are left out, so their intervals may overlap.
bool isOverlapCheckedType(int type)
{
    return type == IGD_LITHOSTRAT || type == IGD_CHRONOSTRAT || type == IGD_BIOZONE;
}

// removeZonesWithMissingSamples casts the records of these types to IGDZone without a check, so a
// type may be added here only if its lists hold nothing else.
bool isRemovableZoneType(int type)
{
    return type == IGD_LITHOSTRAT || type == IGD_CHRONOSTRAT || type == IGD_SEQUENCE ||
           isDisciplineBiozoneType(type);
}

// A depth held as float, written with the digits that float holds, so that a
// stored 1234.56 goes back as 1234.56 and not as the float's binary expansion.
std::string floatSqlText(float value)
{
    // Widening the float directly would give 1234.56005859375 for 1234.56. to_chars writes the
    // shortest digits that identify the float, "1234.56", and reading those back as a double gives
    // doubleToText the short value.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = 0.0;
    std::from_chars(buf, r.ptr, shortest);
    return doubleToText(shortest);
}

std::string depthText(float depth, char units)
{
    std::string text = formatDepth(depth, units, 2, false);
    trimLeft(text);
    return text;
}

int defaultBoundary(int stored) { return stored == 0 ? BND_CONFIDENT : stored; }

// Names the intervals (one "\n<kind>: <name>" line each) that were left out or
// removed because a sample of theirs is gone; nothing when there are none.
void reportMissingSamples(Well* well, const std::string& lines)
{
    if (!lines.empty())
        reportDbError("Warning: interval(s) with missing sample(s) were removed, for well :" + well->name() + lines +
                      "\nCheck and fix data using IGD");
}

} // namespace

IGDList::IGDList(int igdType, int lowestLevel, int highestLevel, Well* well, char units, int envSchemeId,
                 int interpId, const int* schemeIds, int schemeCount)
    : igdType_(igdType), units_(units), envSchemeId_(envSchemeId), interpId_(interpId)
{
    // Without a well nothing is loaded and the list stays empty.
    if (!well)
        return;
    wellId_ = well->well_id;
    // Must be set before the loaders run: they use it to negate depths and to skip the test for
    // inverted zones.
    elevationWell_ = well->type == 'O';
    switch (igdType) {
    case IGD_LITHOSTRAT:
    case IGD_CHRONOSTRAT:
    case IGD_BIOZONE:
    case IGD_SEQUENCE:
        loadZones(well, lowestLevel, highestLevel, schemeIds, schemeCount);
        break;
    case IGD_INTERVAL_LITHOLOGY:
        loadIntervalLithology();
        break;
    case IGD_LITHOLOGY_QUALIFIERS:
        loadQualifiers();
        break;
    case IGD_ENVIRONMENT:
        loadEnvironments(well);
        break;
    case IGD_CASING:
    case IGD_SEISMIC_MARKER:
        loadCasingOrMarkers();
        break;
    default:
        break;
    }
    // Each insertion during loading has set modified_; clearing it here keeps a freshly loaded
    // list from being written back unchanged.
    modified_ = 0;
}

// Puts a record in its sorted place and takes it over. On false the list is unchanged and the
// record still belongs to the caller, which has to delete it; that can happen only with
// checkOverlap set and an overlap-checked type.
bool IGDList::insertSorted(IGDBase* n, int checkOverlap)
{
    // A record is refused when the top or base of an existing one falls within it. An enclosing
    // record must therefore reach past the new one at both ends: beside an existing 100-200, a new
    // 120-150 is accepted, but 100-150 is refused because the tops coincide. A new 200-250 only
    // touches and is accepted.
    if (checkOverlap && isOverlapCheckedType(igdType_)) {
        rewind();
        while (IGDBase* e = next()) {
            // Touching is no overlap; a record that encloses the new one is
            // no reason to refuse it.
            if ((n->getTop() <= e->getTop() && e->getTop() < n->getBase()) ||
                (n->getTop() < e->getBase() && e->getBase() <= n->getBase()))
                return false;
        }
    }

    auto* nZone = dynamic_cast<IGDZone*>(n);
    // Stays null when no existing record has to follow the new one, as in an empty list.
    IGDBase* before = nullptr;
    rewind();
    while (IGDBase* e = next()) {
        // Tops closer than this count as equal, and the bases then decide the order.
        if (std::fabs(n->getTop() - e->getTop()) < 0.0001f) {
            bool shorterFirst = isOverlapCheckedType(igdType_);
            // Sequences put the shorter interval first only within one hierarchy level; between
            // levels the longer one comes first, so that an enclosing sequence precedes those that
            // start with it.
            if (igdType_ == IGD_SEQUENCE) {
                auto* eZone = dynamic_cast<IGDZone*>(e);
                shorterFirst = nZone && eZone && eZone->getHierarchy() == nZone->getHierarchy();
            }
            // With longer first, a new 100-150 goes after an existing 100-200, and a record with
            // the same top and base goes before the existing one. Rows of equal depths, such as
            // qualifiers at one depth, thus end up in the reverse of their query order. With
            // shorter first, equal records keep the order of insertion.
            if (shorterFirst ? e->getBase() > n->getBase() : e->getBase() <= n->getBase()) {
                before = e;
                break;
            }
        } else if (n->getTop() < e->getTop()) {
            before = e;
            break;
        }
    }
    insert(before, n);
    ++count_;
    modified_ = 1;
    return true;
}

// Finds the record by its address, not by its contents, and returns false when the list does not
// hold it. The walk also leaves the cursor on the record, which is what removeCurrent() acts on.
bool IGDList::removeRecord(IGDBase* record)
{
    rewind();
    while (IGDBase* item = next()) {
        if (item != record)
            continue;
        removeCurrent();
        --count_;
        modified_ = 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- loading

namespace {

// An IGD row of a zone, as loadZones reads it.
struct ZoneRow {
    int type = 0;
    int topId = 0, baseId = 0, schemeId = 0;
    // NULL is kept apart from 0 because loadZones filters rows in memory and has to drop a NULL
    // level or scheme just as an SQL comparison does.
    bool schemeNull = true, hierNull = true;
    char upperQualifier = 0, lowerQualifier = 0;
    std::string upperInfo, lowerInfo;
    int topBoundary = 0, baseBoundary = 0, hier = 0;
    int upperTerm = 0, lowerTerm = 0;
    std::string separator, modified, modifier;
};

// readZoneRows and zoneRowOrder address these columns by place, counted from 1, so inserting or
// moving a column here means renumbering both.
const char* const zoneRowColumns = "igd_type, top_id, base_id, sch_id, q_uzone, q_lzone, upp_inf, low_inf, top_bnd, "
                                   "base_bnd, hier, upp_zone, low_zone, sep, modified, modifier";
// After the level every column read (by place: hier, then top_id ... modifier),
// so that rows that tie on the level come in one defined order, the same
// whether a list reads its own or a load reads the well's at once.
const char* const zoneRowOrder = " 11 DESC,2,3,4,12,13,9,10,5,6,7,8,14,15,16";

// Appends to rows as it reads, so after a failure rows may hold part of the result; the callers
// discard it then.
bool readZoneRows(const std::string& sql, std::vector<ZoneRow>& rows)
{
    return forEachRow(sql, [&](const SqlQuery& query) {
        ZoneRow r;
        // One flag serves both nullable columns, so it has to be copied into the row before the
        // next numberOrNull call overwrites it.
        int isNull = 0;
        r.type = query.integer(1);
        r.topId = query.integer(2);
        r.baseId = query.integer(3);
        r.schemeId = static_cast<int>(query.numberOrNull(4, &isNull));
        r.schemeNull = isNull != 0;
        r.upperQualifier = query.character(5);
        r.lowerQualifier = query.character(6);
        r.upperInfo = query.text(7);
        r.lowerInfo = query.text(8);
        r.topBoundary = query.integer(9);
        r.baseBoundary = query.integer(10);
        r.hier = static_cast<int>(query.numberOrNull(11, &isNull));
        r.hierNull = isNull != 0;
        r.upperTerm = query.integer(12);
        r.lowerTerm = query.integer(13);
        r.separator = query.text(14);
        r.modified = query.text(15);
        r.modifier = query.text(16);
        rows.push_back(std::move(r));
    });
}

// The zone rows of each well and interpretation that the current load read,
// of every zone type, in zoneRowOrder within each type.
LoadKept<std::map<std::pair<int, int>, std::vector<ZoneRow>>> zoneRowsRead;

// The load's rows of the well and interpretation (read once per load), or
// null outside a load or when they cannot be read.
const std::vector<ZoneRow>* loadZoneRows(int wellId, int interpId)
{
    // Outside a load there is nowhere to keep the rows, and loadZones falls back on a query of its
    // own.
    auto* read = zoneRowsRead.get();
    if (!read)
        return nullptr;
    const auto key = std::make_pair(wellId, interpId);
    auto it = read->find(key);
    if (it != read->end())
        return &it->second;
    std::vector<ZoneRow> rows;
    // One query covers the four zone types that loadZones handles. Sorting by type first leaves
    // the rows of each type in zoneRowOrder, so picking out one type gives the same sequence as a
    // query for that type alone. A failed read is not stored, so the next list tries again.
    if (!readZoneRows(std::string("SELECT ") + zoneRowColumns + " FROM " + qualifyTableName("IGD") +
                          " WHERE well_id=" + longToText(wellId) + " AND interp_id=" + longToText(interpId) +
                          " AND igd_type IN (" + intToText(IGD_LITHOSTRAT) + "," + intToText(IGD_CHRONOSTRAT) +
                          "," + intToText(IGD_BIOZONE) + "," + intToText(IGD_SEQUENCE) + ") ORDER BY 1," +
                          zoneRowOrder,
                      rows))
        return nullptr;
    // The pointer stays valid while rows of other wells are added, because a std::map does not
    // move its elements.
    return &read->emplace(key, std::move(rows)).first->second;
}

} // namespace

// Turns rows into zones in row order, and for overlap-checked types that order decides which zones
// survive, since insertSorted refuses a later zone that overlaps an earlier one.
void IGDList::loadZones(Well* well, int lowestLevel, int highestLevel, const int* schemeIds, int schemeCount)
{
    // The schemes asked, as the query names them: the first, then up to the first 0.
    std::vector<int> schemes;
    if (igdType_ == IGD_BIOZONE && schemeIds && schemeCount > 0)
        for (int i = 0; i < schemeCount; ++i) {
            // The first entry is taken even when it is 0: {5, 0, 7} asks for scheme 5 alone, {0,
            // 7} for schemes 0 and 7.
            if (i > 0 && schemeIds[i] == 0)
                break;
            schemes.push_back(schemeIds[i]);
        }
    std::vector<ZoneRow> rows;
    if (const std::vector<ZoneRow>* read = loadZoneRows(wellId_, interpId_)) {
        // This condition mirrors the WHERE clause of the query below. The two have to change
        // together, or a list would differ depending on whether it is built inside a load.
        for (const ZoneRow& r : *read)
            if (r.type == igdType_ && !r.hierNull && r.hier >= lowestLevel && r.hier <= highestLevel &&
                (schemes.empty() ||
                 (!r.schemeNull && std::find(schemes.begin(), schemes.end(), r.schemeId) != schemes.end())))
                rows.push_back(r);
    } else {
        std::string sql = std::string("SELECT ") + zoneRowColumns + " FROM " + qualifyTableName("IGD") +
                          " WHERE well_id=" + longToText(wellId_) + " AND igd_type=" + intToText(igdType_) +
                          " AND hier >=" + intToText(lowestLevel) + " AND hier <=" + intToText(highestLevel) +
                          " AND interp_id=" + longToText(interpId_);
        if (!schemes.empty()) {
            sql += " AND (";
            for (std::size_t i = 0; i < schemes.size(); ++i)
                sql += (i > 0 ? " OR " : "") + std::string(" sch_id=") + longToText(schemes[i]);
            sql += " )";
        }
        // The same order as the shared read, so that the same zones win where some overlap.
        sql += std::string(" ORDER BY") + zoneRowOrder;
        if (!readZoneRows(sql, rows))
            return;
    }

    SampleList* samples = &well->samples;
    // Saves a search through the sample list for both ends of each zone.
    SampleIdIndex index(*samples);
    // A sample that the list lacks is read and inserted by sampleDepthById.
    auto sampleDepth = [&](int id) -> float {
        if (Sample* s = index.find(id))
            return static_cast<float>(s->getDepth(units_, 0, 0));
        // This call may extend the sample list behind the index, so the sample is looked up again
        // and indexed. Otherwise the check further down would take it for a missing one.
        double depth = sampleDepthById(samples, wellId_, id, units_, well->type, 0);
        if (Sample* s = findSampleById(samples, id))
            index.add(s);
        return static_cast<float>(depth);
    };
    // Looks only in the index, so it has to run after sampleDepth has had the chance to add the
    // sample. An unknown sample gives an empty type.
    auto sampleType = [&](int id) {
        Sample* s = index.find(id);
        return s ? s->getType() : std::string();
    };
    std::string inverted, missing;
    for (const ZoneRow& r : rows) {
        const int topId = r.topId;
        const int baseId = r.baseId;
        float top = sampleDepth(topId);
        float base = sampleDepth(baseId);
        auto* zone = new IGDZone(igdType_, top, base, r.upperQualifier, r.upperInfo, r.lowerQualifier, r.lowerInfo);
        zone->setTopSampleId(topId);
        zone->setBaseSampleId(baseId);
        zone->setTopSampleType(sampleType(topId));
        zone->setBaseSampleType(sampleType(baseId));
        zone->setSchemeId(r.schemeNull ? 0 : r.schemeId);
        zone->setTopBoundaryType(defaultBoundary(r.topBoundary));
        zone->setBaseBoundaryType(defaultBoundary(r.baseBoundary));
        zone->setHierarchy(r.hierNull ? 0 : r.hier);
        const int upper = r.upperTerm;
        const int lower = r.lowerTerm;
        // Ids below 1 all become -1, so a stored 0 and a negative id read the same.
        zone->setUpperTermId(upper < 1 ? -1 : upper);
        zone->setLowerTermId(lower < 1 ? -1 : lower);
        // An empty stored separator is not passed on, which leaves the zone with the one it was
        // constructed with.
        if (!r.separator.empty())
            zone->setSeparator(r.separator);
        zone->setModified(parseDate(r.modified));
        zone->setModifier(r.modifier);
        // A zone that reaches a sample that is gone (depth 0 at that end), or
        // whose top sample lies below its base sample, would hide the zones it
        // overlaps: it is left out before ordering, and named. (Elevation
        // wells run upwards.)
        if (!index.find(topId) || !index.find(baseId)) {
            // The label has to be taken before the zone is deleted.
            missing += "\nZone: " + zone->getUpperLabel(0);
            delete zone;
            continue;
        }
        // A zone whose top equals its base passes, and the margin absorbs rounding of the float
        // depths.
        if (!elevationWell_ && top > base + 0.0001f) {
            inverted += "\nZone: " + zone->getUpperLabel(0);
            delete zone;
            continue;
        }
        // Rows come with the highest hier first, so the finer zones win. Once 100-150 at level 3
        // is in, 150-300 at level 2 only touches it and is kept, while 100-300 at level 1 is
        // refused and freed here.
        if (!insertSorted(zone, 1))
            delete zone;
    }
    // Names are collected over the whole loop so that the user gets one message per load, not one
    // per zone.
    reportMissingSamples(well, missing);
    if (!inverted.empty())
        reportDbError("Warning: interval(s) with the top below the base were left out, for well :" + well->name() +
                      inverted + "\nCheck and fix data using IGD");
}

void IGDList::loadIntervalLithology()
{
    // The join leaves out intervals whose lith_id has no row in LITHDESC.
    std::string sql = "SELECT S.top_depth, S.base_depth, L.descr, L.abr, S.lith_id FROM " +
                      qualifyTableName("VXILITH") + " S," + qualifyTableName("LITHDESC") +
                      " L WHERE S.well_id=" + longToText(wellId_) + " AND L.lith_id = S.lith_id" +
                      " ORDER BY S.top_depth, S.base_depth, S.lith_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        float top = metresToFeet(static_cast<float>(query.number(1)), units_);
        float base = metresToFeet(static_cast<float>(query.number(2)), units_);
        // Negating makes depths grow downwards as in other wells: elevations 50 to 20 become -50
        // to -20. Sorting and the top-below-base test in refuseBadIntervals then work unchanged,
        // and lithologyStatements turns the sign back.
        if (elevationWell_) {
            top = -top;
            base = -base;
        }
        insertSorted(new IntLithZone(top, base, query.integer(5), query.text(3),
                                     query.text(4)),
                     0);
    }
}

void IGDList::loadQualifiers()
{
    std::string sql = "SELECT top_depth, type, alignment, plotpos, lith_id, txt FROM " +
                      qualifyTableName("VXQLITH") + " WHERE well_id=" + longToText(wellId_) +
                      " ORDER BY top_depth, plotpos, lith_id, type, alignment, txt";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        float top = metresToFeet(static_cast<float>(query.number(1)), units_);
        if (elevationWell_)
            top = -top;
        char type = query.character(2);
        char alignment = query.character(3);
        float plotPosition = static_cast<float>(query.number(4));
        int lithId = query.integer(5);
        std::string storedText = query.text(6);
        std::string text = storedText;
        std::string abbreviation = " ";
        // Type 'Z' shows the text of its own row. The others show the description of their
        // lith_id, or keep the row's text with an empty abbreviation when there is no description.
        if (type != 'Z') {
            abbreviation.clear();
            LithDescription row;
            switch (lookUpLithDescription(lithId, row)) {
            case LookUp::Failed:
                return;
            case LookUp::Found:
                text = row.description;
                abbreviation = row.abbreviation;
                break;
            case LookUp::Missing:
                break;
            }
        }
        // A qualifier marks a point, so its top serves as its base too.
        auto* q = new LithQualifier(top, top, type, plotPosition, lithId, text, abbreviation);
        q->setAlignment(alignment);
        // Kept beside the displayed text so that saving writes back the row's own txt and not the
        // description looked up for it.
        q->setStoredText(storedText);
        insertSorted(q, 0);
    }
}

// Unlike loadZones, this keeps intervals whose samples are gone; removeZonesWithMissingSamples
// takes them out when it is called.
void IGDList::loadEnvironments(Well* well)
{
    // The terms are named from the chart's schemes: none are loaded without them.
    EnvSchemeList* schemes = environmentSchemes();
    if (!schemes)
        return;
    std::string sql = "SELECT top_id, base_id, up, ud, lp, ld,modified,modifier,qual, envsch_id FROM " +
                      qualifyTableName("IGD_ENV") + " WHERE well_id=" + longToText(wellId_);
    // Interpretation 0 also covers rows without one. Comparing with 0 alone would miss them, since
    // a comparison with NULL is never true in SQL.
    if (interpId_ != 0)
        sql += " AND interp_id=" + longToText(interpId_);
    else
        sql += " AND (interp_id is NULL OR interp_id=0)";
    // A scheme id of 0 or less asks for the intervals of all schemes.
    if (envSchemeId_ > 0)
        sql += " AND envsch_id =" + longToText(envSchemeId_);
    sql += " ORDER BY top_id, base_id, up, ud, lp, ld, qual, envsch_id, modified, modifier";

    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    SampleList* samples = &well->samples;
    while (query.next()) {
        int topId = query.integer(1);
        int baseId = query.integer(2);
        float top = sampleDepthById(samples, wellId_, topId, units_, well->type, 0);
        float base = sampleDepthById(samples, wellId_, baseId, units_, well->type, 0);
        int up = query.integer(3), ud = query.integer(4);
        int lp = query.integer(5), ld = query.integer(6);
        // Missing corners repeat the given ones: up alone fills all four.
        while (up == 0 || ud == 0 || lp == 0 || ld == 0) {
            // With up 4 and the rest 0, the first pass sets lp and ud to 4 and the second copies
            // ud into ld. With up 4 and ud 6, one pass gives lp 4 and ld 6. If all four are 0, up
            // becomes 1 at the end of the first pass and two more passes spread it, so the loop
            // always ends.
            if (ld == 0)
                ld = ud;
            if (lp == 0)
                lp = up;
            if (ud == 0)
                ud = up;
            if (up == 0)
                up = 1;
        }
        RWDate modified = parseDate(query.text(7));
        std::string modifier = query.text(8);
        int qualifier = query.integer(9);
        int schemeId = query.integer(10);

        auto* env = new Environment(top, base, up, ud, lp, ld, qualifier, schemeId);
        env->setTopSampleId(topId);
        env->setBaseSampleId(baseId);
        env_scheme* scheme = schemes->find(schemeId);
        if (!scheme)
            scheme = schemes->find(1);
        // Without the interval's scheme or scheme 1 the corners have no names.
        if (scheme) {
            // Corner numbers start at 1 and termName counts from 0. This is why zero corners have
            // to be filled in above: a 0 would ask for term -1.
            env->setUpName(scheme->termName(up - 1));
            env->setUdName(scheme->termName(ud - 1));
            env->setLpName(scheme->termName(lp - 1));
            env->setLdName(scheme->termName(ld - 1));
            // Qualifier 0 means that none is given, so no name is looked up.
            if (qualifier != 0)
                env->setQualifierName(scheme->termName(qualifier - 1));
        }
        env->setModified(modified);
        env->setModifier(modifier);
        insertSorted(env, 0);
    }
}

void IGDList::loadCasingOrMarkers()
{
    std::string wellCode = getWellCode(wellId_);
    bool casing = igdType_ == IGD_CASING;
    // Both queries give a depth and then a value read as text, which lets one loop serve casings
    // and markers.
    std::string sql = casing ? "SELECT depth, diam FROM " + qualifyTableName("CASING")
                             : "SELECT depth, name FROM " + qualifyTableName("WELLSMARK");
    sql += " WHERE well_id=" + longToText(wellId_) + (casing ? " ORDER BY depth, diam" : " ORDER BY depth, name");
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        float depth = metresToFeet(static_cast<float>(query.number(1)), units_);
        std::string text = query.text(2);
        if (casing)
            insertSorted(new Casing(wellCode, depth, text), 0);
        else
            insertSorted(new Smark(wellCode, depth, text), 0);
    }
}

// ---------------------------------------------------------------- scheme spans

IGDList::IGDList(IGDList* const* lists, int listCount) : igdType_(IGD_BIOZONE)
{
    // Remembers the name of each scheme, so that igd_sch is constructed once per scheme and not
    // once per zone.
    std::map<int, std::string> schemeNames;
    for (int i = 0; i < listCount; ++i) {
        IGDList* list = lists[i];
        if (!list)
            continue;
        // The well is taken from the first list that has one; the others are not compared with it.
        if (wellId_ == 0)
            wellId_ = list->getWellId();
        list->rewind();
        // The walk ends at the end of the list, or at the first record that is not a zone.
        while (auto* z = dynamic_cast<IGDZone*>(list->next())) {
            bool covered = false;
            // This walks the spans built so far, while the outer loop walks the source list; the
            // two have separate cursors.
            rewind();
            while (IGDBase* s = next()) {
                // A zone adds nothing when a single span already contains it, whatever the scheme
                // of that span. Earlier lists therefore take precedence over later ones.
                if (s->getTop() <= z->getTop() && s->getBase() >= z->getBase()) {
                    covered = true;
                    break;
                }
            }
            if (covered)
                continue;
            auto known = schemeNames.find(z->getSchemeId());
            if (known == schemeNames.end()) {
                igd_sch scheme(z->getSchemeId(), false);
                known = schemeNames.emplace(z->getSchemeId(), scheme.getName()).first;
            }
            // The span carries the scheme's name where an ordinary zone has its upper info.
            auto* span = new IGDZone(IGD_BIOZONE, z->getTop(), z->getBase(), 0, known->second, 0, "");
            span->setTopSampleId(z->getTopSampleId());
            span->setBaseSampleId(z->getBaseSampleId());
            span->setTopSampleType(z->getTopSampleType());
            span->setBaseSampleType(z->getBaseSampleType());
            span->setTopBoundaryType(BND_CONFIDENT);
            span->setBaseBoundaryType(BND_CONFIDENT);
            span->setSchemeId(z->getSchemeId());
            // Without the overlap check the insertion cannot be refused, so spans of different
            // schemes may overlap partly and nothing has to be freed here.
            insertSorted(span, 0);
        }
    }

    // Neighbouring spans of one scheme become one.
    bool merged = true;
    // Neighbours are records next to each other in list order, whether or not they touch: 100-120
    // and 300-350 of one scheme become 100-350. Each merge removes one record and starts the walk
    // again, so a run of several spans collapses step by step and the loop ends.
    while (merged) {
        merged = false;
        rewind();
        IGDZone* previous = nullptr;
        while (auto* z = static_cast<IGDZone*>(next())) {
            if (previous && previous->getSchemeId() == z->getSchemeId()) {
                // Depth, sample type and sample id move together, so that the base still refers to
                // one sample.
                previous->setBase(z->getBase());
                previous->setBaseSampleType(z->getBaseSampleType());
                previous->setBaseSampleId(z->getBaseSampleId());
                removeCurrent();
                --count_;
                merged = true;
                break;
            }
            previous = z;
        }
    }
    modified_ = 0;
}

// ---------------------------------------------------------------- missing samples

void IGDList::removeZonesWithMissingSamples(Well* well)
{
    if (!well)
        return;
    std::string removed;
    bool zones = isRemovableZoneType(igdType_);
    if (zones || igdType_ == IGD_ENVIRONMENT) {
        // Only samples already in the well's list count here; nothing is fetched from the database
        // as in loadZones.
        SampleIdIndex index(well->samples);
        rewind();
        while (IGDBase* record = next()) {
            int topId = 0, baseId = 0;
            std::string line;
            if (zones) {
                auto* zone = static_cast<IGDZone*>(record);
                topId = zone->getTopSampleId();
                baseId = zone->getBaseSampleId();
                line = "\nZone: " + zone->getUpperLabel(0);
            } else {
                auto* env = static_cast<Environment*>(record);
                topId = env->getTopSampleId();
                baseId = env->getBaseSampleId();
                line = "\nPalaeoenvironment: " + env->getUpName();
            }
            // Both ends must have their sample; losing one is enough to drop the interval.
            if (index.find(topId) && index.find(baseId))
                continue;
            removed += line;
            removeCurrent();
            --count_;
        }
    }
    reportMissingSamples(well, removed);
}

// ---------------------------------------------------------------- saving

bool IGDList::refuseBadIntervals()
{
    // Returns true when it refuses, after naming the first bad interval to the user. The test uses
    // the depths as held, already negated for an elevation well, and lets an interval of zero
    // thickness pass.
    rewind();
    while (IGDBase* record = next()) {
        if (record->getTop() <= record->getBase())
            continue;
        zMessage(nullptr,
                 "The interpreted lithology was not saved: the interval " + depthText(record->getTop(), units_) +
                     " to " + depthText(record->getBase(), units_) + " (" + record->label() +
                     ") has its top below its base.\nCorrect or delete that interval, then save again.",
                 "Vantorix Error", MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return false;
}

// Collects the SQL without running it. True with no statements means there is nothing to write;
// false means that a bad interval was reported and the save must stop.
bool IGDList::lithologyStatements(char unitLetter, std::vector<std::string>& statements)
{
    char units = units_;
    bool modified = modified_ != 0;
    // A unit letter other than the list's own counts as a change even if no record was edited, and
    // it replaces units_ in the conversion to metres.
    if (unitLetter != 0 && unitLetter != units_) {
        modified = true;
        units = unitLetter;
    }
    if (!modified)
        return true;
    if (igdType_ != IGD_INTERVAL_LITHOLOGY && igdType_ != IGD_LITHOLOGY_QUALIFIERS)
        return true;
    if (igdType_ == IGD_INTERVAL_LITHOLOGY && refuseBadIntervals())
        return false;

    bool lithology = igdType_ == IGD_INTERVAL_LITHOLOGY;
    std::string table = qualifyTableName(lithology ? "VXILITH" : "VXQLITH");
    std::string id = longToText(wellId_);
    // The stored rows of the well are replaced as a whole, so the DELETE has to come before the
    // inserts. A modified list without records yields the DELETE alone, which clears the table for
    // this well.
    statements.push_back("DELETE FROM " + table + " WHERE well_id=" + id);
    rewind();
    while (auto* record = static_cast<IGDBase*>(next())) {
        // Held negated for an elevation well; stored in the sign of its samples.
        if (lithology) {
            auto* zone = static_cast<IntLithZone*>(record);
            statements.push_back("INSERT INTO " + table + " (well_id, top_depth, base_depth, lith_id) VALUES(" + id +
                                 ", " + floatSqlText(feetToMetres(zone->getTop(elevationWell_), units)) + ", " +
                                 floatSqlText(feetToMetres(zone->getBase(elevationWell_), units)) + ", " +
                                 intToText(zone->getLithId()) + ")");
        } else {
            auto* q = static_cast<LithQualifier*>(record);
            statements.push_back(
                "INSERT INTO " + table + " (well_id, top_depth, lith_id, type, alignment, plotpos, txt) VALUES(" + id +
                ", " + floatSqlText(feetToMetres(q->getTop(elevationWell_), units)) + ", " +
                intToText(q->getLithId()) + "," + quoteChar(q->getType()) + "," + quoteChar(q->getAlignment()) +
                "," + floatSqlText(q->getPlotPosition()) + "," +
                quoteText(q->getType() == 'Z' ? q->getText() : q->getStoredText()) + ")");
        }
    }
    return true;
}

bool IGDList::saveLithology(char unitLetter)
{
    std::vector<std::string> statements;
    if (!lithologyStatements(unitLetter, statements))
        return false;
    if (statements.empty())
        return true;
    // The DELETE and the inserts succeed or fail together: without the rollback, a failing insert
    // would leave the well with its old rows gone and only part of the new ones.
    for (const std::string& sql : statements)
        if (!runStatement(sql)) {
            rollbackTransaction();
            return false;
        }
    if (!commitWork())
        return false;
    // Cleared only after the commit, so that a failed save can be tried again. units_ is left as
    // it was, so a differing unit letter causes another write next time.
    modified_ = 0;
    return true;
}
