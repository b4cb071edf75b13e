// How a well's depths become a chart's vertical axis: the scale mappings,
// the TVD and two-way-time tables, cores and core shifts, and the lines of
// correlation that the age mapping and its gaps come from.
#include "model/Well.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/DepthText.h"
#include "db/SqlText.h"
#include "model/TableSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {


bool isGap(const LOC& segment) { return std::fabs(segment.depth1 - segment.depth2) < 0.0001f; }

// Depths as the panels hold them: an elevation well's elevations negated.
float heldDepth(const Well& well, double stored)
{
    return static_cast<float>(well.type == 'O' ? -stored : stored);
}

bool shallowerPair(const depthPair& a, const depthPair& b) { return a.from < b.from; }

// Of ages in depth order, the longest run that never grows younger down the
// well after `reached`: each kept pair's age is at least the age below the
// kept pair above it. Of equally long runs the one whose ages stand
// shallower is kept: compared from the top, at the first pair where two runs
// differ, the run holding the shallower one. One outlier then costs itself
// only, where keeping the first age down the hole dropped all below it.
std::vector<bool> longestOlderRun(const std::vector<depthPair>& pairs, float reached)
{
    const std::size_t n = pairs.size();
    // Ranks of the ages, oldest first, so that "at least this old" is a prefix.
    std::vector<float> ages;
    ages.reserve(n);
    for (const depthPair& p : pairs)
        ages.push_back(p.to);
    std::sort(ages.begin(), ages.end(), std::greater<float>());
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    auto olderCount = [&ages](float age) {   // the ranks of ages >= age
        return static_cast<std::size_t>(std::upper_bound(ages.begin(), ages.end(), age, std::greater<float>()) -
                                        ages.begin());
    };
    // runFrom[i]: the longest run starting at pair i, found from the bottom up
    // with a prefix maximum over the ranks of the pairs below.
    std::vector<int> best(ages.size() + 1, 0);
    std::vector<int> runFrom(n, 0);
    for (std::size_t i = n; i-- > 0;) {
        int longest = 0;
        for (std::size_t k = olderCount(pairs[i].to2); k > 0; k -= k & (~k + 1))
            longest = std::max(longest, best[k]);
        runFrom[i] = longest + 1;
        for (std::size_t k = olderCount(pairs[i].to); k <= ages.size(); k += k & (~k + 1))
            best[k] = std::max(best[k], runFrom[i]);
    }
    int left = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (pairs[i].to >= reached)
            left = std::max(left, runFrom[i]);
    std::vector<bool> kept(n, false);
    for (std::size_t i = 0; i < n && left > 0; ++i)
        if (pairs[i].to >= reached && runFrom[i] == left) {
            kept[i] = true;
            reached = pairs[i].to2;
            --left;
        }
    return kept;
}

// The samples dated for the interpretation (their ages loaded) below
// `lineBase`, in depth order as pairs of the age mapping, and which of them
// the age scale keeps after `reached`.
struct StrontiumScale {
    std::vector<depthPair> pairs;
    std::vector<Sample*> samples;
    std::vector<bool> kept;
};

StrontiumScale strontiumScale(Well& well, int interpretation, int addShift, float lineBase, float reached)
{
    std::vector<std::pair<depthPair, Sample*>> dated;
    for (Sample* s : well.samples.samples()) {
        const SrAge* age = s->getSrAge(interpretation);
        const float from = heldDepth(well, s->getDepth('M', 0, addShift));
        if (std::fabs(age->age) <= 0.0001f || from <= lineBase)
            continue;
        const float to = age->age * 10.0f;
        const float older = age->age_below * 10.0f;
        dated.push_back({{from, to, std::max(to, older > 0.01f ? older : to), s->getType()}, s});
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return shallowerPair(a.first, b.first); });
    StrontiumScale scale;
    scale.pairs.reserve(dated.size());
    scale.samples.reserve(dated.size());
    for (auto& [pair, sample] : dated) {
        scale.pairs.push_back(std::move(pair));
        scale.samples.push_back(sample);
    }
    scale.kept = longestOlderRun(scale.pairs, reached);
    return scale;
}

// The gaps (age, age below, in Ma) of the scale, in sample order: only a
// kept age that steps to an older one below it makes one. A left-out age
// has no place on the scale, and its gap would blank rows of other samples.
std::vector<std::pair<float, float>> strontiumGaps(Well& well, const StrontiumScale& scale, int interpretation)
{
    std::unordered_set<const Sample*> atGap;
    for (std::size_t i = 0; i < scale.pairs.size(); ++i)
        if (scale.kept[i] && scale.pairs[i].to2 - scale.pairs[i].to > 0.001f)
            atGap.insert(scale.samples[i]);
    std::vector<std::pair<float, float>> gaps;
    for (Sample* s : well.samples.samples())
        if (atGap.count(s)) {
            const SrAge* age = s->getSrAge(interpretation);
            gaps.emplace_back(age->age, age->age_below);
        }
    return gaps;
}

// The pairs of a line of correlation in depth order, one for each depth: at
// an age gap the line reaches the depth at the younger age and leaves it at
// the older.
std::vector<depthPair> joinAtGaps(std::vector<depthPair> line)
{
    std::stable_sort(line.begin(), line.end(), shallowerPair);
    std::vector<depthPair> joined;
    for (const depthPair& pair : line) {
        if (joined.empty() || std::fabs(pair.from - joined.back().from) >= 0.0001f) {
            joined.push_back(pair);
            continue;
        }
        depthPair& at = joined.back();
        const float younger = std::min({at.to, at.to2, pair.to, pair.to2});
        const float older = std::max({at.to, at.to2, pair.to, pair.to2});
        at.to = younger;
        at.to2 = older;
    }
    return joined;
}

// The pair nearest to the first (inwards from the top) or to the last
// (inwards from the base) that lies at another depth; null when there is none.
const depthPair* nearestAtAnotherDepth(const DepthPairList& pairs, bool fromTop)
{
    const std::size_t n = pairs.size();
    const float endDepth = pairs[fromTop ? 0 : n - 1].from;
    for (std::size_t k = 1; k < n; ++k) {
        const depthPair& p = pairs[fromTop ? k : n - 1 - k];
        if (p.from != endDepth)
            return &p;
    }
    return nullptr;
}

} // namespace

// One query rather than one per sample.
void loadSampleSrAges(Well& well, int interpretation)
{
    std::unordered_map<int, SrAge> rows;
    std::string sql = "SELECT samp_id, ratio, age, age_below, ageplus, ageminus FROM " + qualifyTableName("VXSSR") +
                      " WHERE well_id=" + longToText(well.well_id) + " AND interp_id=" + longToText(interpretation);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
    } else {
        while (query.next()) {
            SrAge a;
            a.interp_id = interpretation;
            a.ratio = static_cast<float>(query.number(2));
            a.age = static_cast<float>(query.number(3));
            a.age_below = static_cast<float>(query.number(4));
            a.ageplus = static_cast<float>(query.number(5));
            a.ageminus = static_cast<float>(query.number(6));
            rows.emplace(query.integer(1), a);   // the first row of a sample counts
        }
    }
    for (Sample* s : well.samples.samples()) {
        auto& ages = s->srAges;
        ages.erase(std::remove_if(ages.begin(), ages.end(),
                                  [interpretation](const auto& a) { return a->interp_id == interpretation; }),
                   ages.end());
        auto age = std::make_unique<SrAge>();
        age->interp_id = interpretation;
        auto it = rows.find(s->samp_id);
        if (it != rows.end())
            *age = it->second;
        ages.push_back(std::move(age));
    }
}

namespace {

// The well's TVD table, read on first use; false (reported once) when the
// database has no TVD table.
bool ensureTvdTable(Well& well)
{
    if (well.tvd)
        return true;
    if (well.tvdMissingReported)
        return false;
    if (!tableExists("WELLTVD")) {
        reportDbError("Attempt to load TVD when table does not exist");
        well.tvdMissingReported = true;
        return false;
    }
    auto table = std::make_unique<TVDepth>(6000);
    // A table that could not be read is read again when next asked for.
    if (!table->load(well.well_id))
        return false;
    well.tvd = std::move(table);
    return true;
}

bool takesCoreShift(const std::string& type, int coreOption, int otherOption)
{
    return (type == "CO" && coreOption) || (type != "SC" && type != "LOG" && otherOption);
}

} // namespace

// ---------------------------------------------------------------- scale mapping

bool Well::setScaleMode(const ScaleKey& requested)
{
    if (requested.mode == 0)
        return false;
    ScaleKey key = requested;
    // Only the equally spaced samples are counted by discipline.
    if (key.mode == 2) {
        std::sort(key.disciplines.begin(), key.disciplines.end());
        key.disciplines.erase(std::unique(key.disciplines.begin(), key.disciplines.end()), key.disciplines.end());
        key.disciplines.erase(std::remove(key.disciplines.begin(), key.disciplines.end(), '\0'),
                              key.disciplines.end());
    } else {
        key.disciplines.clear();
    }
    if (scaleMode == key.mode && key == scaleKey)
        return false;
    const int mode = key.mode;
    const int interpretation = key.interpretation;
    // Panels of two disciplines share the one axis: it then spaces all samples.
    const char disc = key.disciplines.size() == 1 ? key.disciplines[0] : 0;
    scaleKey = key;
    scaleMapping.clear();
    leftOutAges.clear();
    scaleAgeGaps.clear();
    mappingVersion = nextWellVersion();
    scaleMode = mode;
    // Only the age mapping depends on the interpretation, but recording it for
    // every mode keeps the other mappings from being rebuilt on every call.
    scaleVersion = interpretation;
    const int addShift = key.coreOption || key.otherOption;

    if (mode == 1) {
        if (!tableExists("WELLTVD")) {
            reportDbError("Attempt to load TVD when table does not exist");
            tvdMissingReported = true;
            return true;
        }
        tvd = std::make_unique<TVDepth>(20000);
        // A table that could not be read is read again at the next layout.
        if (!tvd->load(well_id)) {
            tvd.reset();
            scaleMode = -1;
            return true;
        }
        for (int i = 0; i < tvd->count(); ++i) {
            float md = 0, tv = 0;
            tvd->getPair(i, &md, &tv, 'M');
            scaleMapping.append({md, tv, tv, {}});
        }
    } else if (mode == 2) {
        loadSamples(0);
        std::vector<depthPair> spaced;
        for (Sample* s : samples.samples())
            if (disc == 0 || s->findDetail(disc, {}))
                spaced.push_back({heldDepth(*this, s->getDepth('M', 0, addShift)), 0, 0, s->getType()});
        // Counted down the panel, which an elevation well's samples, held
        // highest last, run against.
        std::stable_sort(spaced.begin(), spaced.end(), shallowerPair);
        float counter = 0.0f;
        for (depthPair& pair : spaced) {
            counter += 10.0f;
            pair.to = pair.to2 = counter;
            scaleMapping.append(std::move(pair));
        }
    } else if (mode == 3) {
        loadLoc();
        std::vector<depthPair> line;
        bool previousGap = false;
        for (const auto& seg : locs) {
            if (seg->interp_id != interpretation)
                continue;
            const bool gap = isGap(*seg);
            if (!previousGap) {
                float first = seg->csu1 * 10.0f;
                float other = gap ? seg->csu2 * 10.0f : first;
                line.push_back({heldDepth(*this, seg->depth1), first, other > 0.01f ? other : first, "LOG"});
            }
            if (!gap)
                line.push_back({heldDepth(*this, seg->depth2), seg->csu2 * 10.0f, seg->csu2 * 10.0f, "LOG"});
            previousGap = gap;
        }
        for (depthPair& pair : joinAtGaps(std::move(line)))
            scaleMapping.append(std::move(pair));
        // The line of correlation holds where it runs. Strontium ages carry
        // the mapping on below it (or make it, without a line) while the age
        // never grows younger down the panel: the fewest ages that would turn
        // it back are left out, and their depths map along the line past them.
        const bool hasLine = !scaleMapping.empty();
        const float lineBase =
            hasLine ? scaleMapping[scaleMapping.size() - 1].from : -std::numeric_limits<float>::infinity();
        const float reached =
            hasLine ? scaleMapping[scaleMapping.size() - 1].to2 : -std::numeric_limits<float>::infinity();
        loadSamples(0);
        loadSampleSrAges(*this, interpretation);
        const StrontiumScale dated = strontiumScale(*this, interpretation, addShift, lineBase, reached);
        for (std::size_t i = 0; i < dated.pairs.size(); ++i) {
            if (dated.kept[i])
                scaleMapping.append(depthPair(dated.pairs[i]));
            else
                leftOutAges.push_back({dated.samples[i]->formatDepthRange(type, units == 'F' ? 'F' : 'M', 0, 1, 0, 0),
                                       dated.samples[i]->getSrAge(interpretation)->age});
        }
        scaleAgeGaps = strontiumGaps(*this, dated, interpretation);
    }
    return true;
}

float Well::scaleDepth(int panelMode, float depth, char unit, const std::string& typeText, int useTo)
{
    if (panelMode == 0 || scaleMode < 1 || scaleMapping.empty())
        return depth;
    const double d = feetToMetres(static_cast<double>(depth), unit);
    const std::size_t n = scaleMapping.size();
    // A mapping that starts below the datum runs from the origin above its first pair.
    const bool fromOrigin = scaleMapping[0].from > 0.0f;
    if (fromOrigin && std::fabs(d) < 0.0001)
        return 0.0f;
    auto inUnit = [unit](double v) { return static_cast<float>(unit == 'F' ? v / metresPerFoot : v); };
    const bool typeTest = !typeText.empty() && (scaleMode == 2 || scaleMode == 3);
    // The pairs a walk down the list would pass: up to the first one deeper than d.
    const std::size_t deeper = scaleMapping.firstDeeper(d);
    if (const depthPair* hit = scaleMapping.firstNear(d, 0.01, deeper < n ? deeper : n - 1,
                                                     typeTest ? &typeText : nullptr))
        return inUnit(useTo ? hit->to : hit->to2);
    if (deeper > 0 && deeper < n) {
        const depthPair& above = scaleMapping[deeper - 1];
        const depthPair& below = scaleMapping[deeper];
        return inUnit(interpolateLinear(d, above.from, above.to2, below.from, below.to));
    }
    if (deeper == 0 && fromOrigin)
        return inUnit(interpolateLinear(d, 0.0, 0.0, scaleMapping[0].from, scaleMapping[0].to));
    // Beyond the ends the interval next to the end pair goes on, from the
    // value on the outer side of that pair.
    const bool top = deeper == 0;
    const depthPair& end = scaleMapping[top ? 0 : n - 1];
    const double endValue = top ? end.to : end.to2;
    double slope = 1.0;
    if (const depthPair* next = nearestAtAnotherDepth(scaleMapping, top)) {
        slope = top ? (next->to - end.to2) / (next->from - end.from) : (end.to - next->to2) / (end.from - next->from);
    } else if (!top && fromOrigin) {
        slope = end.to / end.from;
    }
    return inUnit(endValue + slope * (d - end.from));
}

// ---------------------------------------------------------------- TVD and two-way time

float Well::depthToScale(int kind, float depth)
{
    if (kind == 1)
        return ensureTvdTable(*this) ? tvd->mdToTvd(depth) : depth;
    if (kind != 4)
        return depth;
    if (!twtLoaded)
        loadTwt();
    const std::size_t n = twt.size();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return twt[0].to;
    const double* from = twt.fromValues();
    const double* to = twt.toValues();
    Bracket b = bracketKeys(n, [from](std::size_t i) { return from[i]; }, depth, twt.ascendingFrom());
    if (b.lo == b.hi)
        return static_cast<float>(to[b.lo]);
    return static_cast<float>(interpolateLinear(depth, from[b.lo], to[b.lo], from[b.hi], to[b.hi]));
}

float Well::scaleToDepth(int kind, float value, int* hint)
{
    if (kind == 1)
        return ensureTvdTable(*this) ? tvd->tvdToMd(value) : value;
    if (kind != 4)
        return value;
    if (!twtLoaded)
        loadTwt();
    const std::size_t n = twt.size();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return twt[0].from;
    const double t = value;
    const double* from = twt.fromValues();
    const double* to = twt.toValues();
    auto time = [to](std::size_t i) { return to[i]; };
    const bool ascending = twt.ascendingTo();

    // From the hint on, lo becomes each pair whose time is at most t, up to the first later one.
    std::size_t lo = hint && *hint > 0 ? std::min(static_cast<std::size_t>(*hint), n - 1) : 0;
    std::size_t after = n;
    if (ascending) {
        after = firstGreater(n, time, t);
        if (after > lo)
            lo = after - 1;
    } else {
        for (std::size_t j = lo; j < n && time(j) <= t; ++j)
            lo = j;
    }
    if (hint)
        *hint = static_cast<int>(lo);

    std::size_t hi = n - 1;
    if (ascending) {
        hi = firstAtLeastFrom(n, time, t, after, lo != 0 ? lo : 1);
    } else if (lo != 0) {
        hi = bracketKeys(n, time, t, false, lo).hi;
    } else {
        // The first of the trailing pairs whose times are all at least t.
        std::size_t k = n;
        while (k > 1 && time(k - 1) >= t)
            --k;
        if (k < n)
            hi = k;
    }
    if (lo == hi)
        return static_cast<float>(from[lo]);
    return static_cast<float>(interpolateLinear(t, to[lo], from[lo], to[hi], from[hi]));
}

bool Well::loadTwt()
{
    twt.clear();
    std::string sql = "SELECT ddepth,twt FROM " + qualifyTableName("WELLTWT") + " WHERE well_id=" + longToText(well_id) +
                      " ORDER BY ddepth";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    while (query.next()) {
        float d = static_cast<float>(query.number(1));
        float t = static_cast<float>(query.number(2));
        twt.append({d, t, t, {}});
    }
    query.close();
    // Times cut short are not kept: the next use reads them again.
    if (query.fetchFailed()) {
        query.reportFailure();
        twt.clear();
        return false;
    }
    twtLoaded = 1;
    return true;
}

void Well::readScaleTable(int kind)
{
    if (kind == 1)
        ensureTvdTable(*this);
    else if (kind == 4 && !twtLoaded)
        loadTwt();
}

// ---------------------------------------------------------------- cores and core shifts

void Well::loadCores(int reload)
{
    if (coresLoaded && !reload)
        return;
    cores.clear();
    coreShifts.clear();
    std::string sql = "SELECT top_depth, base_depth, corenum, recovered  FROM " + qualifyTableName("CORES") +
                      " WHERE well_id=" + longToText(well_id) + " ORDER BY top_depth, base_depth, corenum, recovered";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next())
        cores.push_back(std::make_unique<CoredInt>(static_cast<float>(query.number(1)),
                                                   static_cast<float>(query.number(2)),
                                                   query.text(3), query.character(4)));
    query.close();

    sql = "SELECT depth, shift  FROM " + qualifyTableName("CORESHIFT") + " WHERE well_id=" + longToText(well_id) +
          " ORDER BY depth, shift";
    SqlQuery shifts(sql);
    if (shifts.failed()) {
        shifts.reportFailure();
        return;
    }
    while (shifts.next()) {
        auto shift = std::make_unique<CoreShift>();
        shift->depth = shifts.number(1);
        shift->shift = static_cast<float>(shifts.number(2));
        coreShifts.push_back(std::move(shift));
    }
    coresLoaded = 1;
}

double coreShiftAt(const CoreShiftList& shifts, double depth)
{
    if (shifts.empty())
        return depth;
    std::size_t lower = 0;
    std::size_t i = 1;
    while (i < shifts.size() && shifts[i]->depth <= depth)
        lower = i++;
    const CoreShift& lo = *shifts[lower];
    if (i >= shifts.size() || depth < lo.depth)
        return depth + lo.shift;
    const CoreShift& hi = *shifts[i];
    return depth + interpolateLinear(depth, lo.depth, lo.shift, hi.depth, hi.shift);
}

float Well::shiftedDepth(float depth)
{
    if (type == 'O')
        return depth;
    loadCores(0);
    return static_cast<float>(coreShiftAt(coreShifts, depth));
}

void Well::applyCoreShifts(int coreOption, int otherOption)
{
    if (type == 'O')
        return;
    resetSampleShifts();
    loadCores(0);
    if (coreShifts.empty())
        return;
    for (Sample* s : samples.samples()) {
        if (!takesCoreShift(s->getType(), coreOption, otherOption))
            continue;
        double d = s->getDepth('M');
        s->setCoreShift(static_cast<float>(coreShiftAt(coreShifts, d) - d));
    }
    resortSamples(coreOption || otherOption);
    samplesChanged();
}

void Well::resetSampleShifts()
{
    for (Sample* s : samples.samples()) {
        s->coreShift = 0;
        s->shifted = 0;
    }
    resortSamples(0);
    samplesChanged();
}

void Well::resortSamples(int addShift)
{
    if (type == 'O')
        return;
    // Equal depths keep the order a load gives them (by depth as stored, then
    // as read), whatever shifts came and went before: the samples are drawn
    // in the same order as after a fresh open.
    std::vector<Sample*> list = samples.samples();
    auto before = [addShift](const Sample* a, const Sample* b) {
        return std::make_tuple(a->getDepth('M', 0, addShift), a->getDepth('M'), a->samp_id) <
               std::make_tuple(b->getDepth('M', 0, addShift), b->getDepth('M'), b->samp_id);
    };
    if (std::is_sorted(list.begin(), list.end(), before))
        return;
    std::stable_sort(list.begin(), list.end(), before);
    while (samples.pop())
        ;
    for (Sample* s : list)
        samples.push(s);
    samplesChanged();
}

// ---------------------------------------------------------------- lines of correlation

void Well::loadLoc()
{
    locs.clear();
    std::string sql = "SELECT interp_id, std_id, red, green, blue, linewidth FROM " + qualifyTableName("LOC") +
                      " WHERE well_id=" + longToText(well_id) +
                      " ORDER BY interp_id, std_id, red, green, blue, linewidth";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    LOC style;
    bool found = query.next();
    if (found) {
        style.std_id = query.integer(2);
        style.red = static_cast<unsigned char>(query.integer(3));
        style.green = static_cast<unsigned char>(query.integer(4));
        style.blue = static_cast<unsigned char>(query.integer(5));
        style.lineWidth = static_cast<float>(query.number(6));
    }
    query.close();
    if (!found)
        return;

    sql = "SELECT interp_id, depth, csu, bnd FROM " + qualifyTableName("LOCNODE") + " WHERE well_id=" +
          longToText(well_id) + " ORDER BY interp_id, depth DESC, bnd, csu DESC";
    SqlQuery nodes(sql);
    if (nodes.failed()) {
        nodes.reportFailure();
        return;
    }
    bool havePrevious = false;
    int previousInterp = 0;
    float previousDepth = 0, previousCsu = 0;
    while (nodes.next()) {
        int interp = nodes.integer(1);
        float depth = static_cast<float>(nodes.number(2));
        float csu = static_cast<float>(nodes.number(3));
        int bnd = nodes.integer(4);
        if (havePrevious && interp == previousInterp) {
            auto seg = std::make_unique<LOC>(style);
            seg->interp_id = interp;
            seg->depth1 = previousDepth;
            seg->csu1 = previousCsu;
            seg->depth2 = depth;
            seg->csu2 = csu;
            seg->bnd = bnd;
            seg->orderEnds();
            locs.push_back(std::move(seg));
        }
        havePrevious = true;
        previousInterp = interp;
        previousDepth = depth;
        previousCsu = csu;
    }
}

int Well::getAgeGaps(std::vector<float>& first, std::vector<float>& second, int interpretation)
{
    first.clear();
    second.clear();
    if (!locs.empty()) {
        // The gaps of the interpretation's own line; two nodes of one age at
        // one depth leave none.
        for (const auto& seg : locs)
            if (seg->interp_id == interpretation && isGap(*seg) && std::fabs(seg->csu1 - seg->csu2) > 0.0001f) {
                first.push_back(seg->csu1);
                second.push_back(seg->csu2);
            }
        // Filled from the last slot backwards: the reverse of the list's order.
        std::reverse(first.begin(), first.end());
        std::reverse(second.begin(), second.end());
        return static_cast<int>(first.size());
    }
    // The kept scale's gaps; without the interpretation's age scale built,
    // those of the scale the samples' own depths give.
    std::vector<std::pair<float, float>> gaps;
    if (scaleMode == 3 && scaleVersion == interpretation) {
        gaps = scaleAgeGaps;
    } else {
        loadSampleSrAges(*this, interpretation);
        const float none = -std::numeric_limits<float>::infinity();
        gaps = strontiumGaps(*this, strontiumScale(*this, interpretation, 0, none, none), interpretation);
    }
    for (const auto& [age, below] : gaps) {
        first.push_back(age);
        second.push_back(below);
    }
    return static_cast<int>(first.size());
}

void Well::editLoc()
{
    reportDbError("Sorry - currently not implemented here: use Depth/Age chart in Kerrowin to edit LOC.");
}
