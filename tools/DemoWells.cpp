// The wells of the basin: headers, trajectories and the age model of each
// (which formations it penetrates, how thick, and where the hiatuses are).
#include "tools/DemoModel.h"

#include <algorithm>
#include <cmath>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

constexpr double pi = 3.14159265358979323846;

// Rows are initialised by position, so a field added, removed or moved here must be matched in
// both tables and in the row that planWells composes.
struct WellRow {
    const char* code;
    const char* name;
    const char* operatorName;
    const char* field;
    const char* county;
    const char* ocs;
    char type;
    char units;
    double lat, lon;
    int gridX, gridY;
    double td, sb, rte, elevation;
    DemoDate spud, comp;
    bool deviated;
    // Measured depth where the hole starts to bend. It has no effect unless deviated is set, so
    // vertical wells simply hold 0.
    double kickoff;
    bool twt;
    int cores;
    double factor;
    double startAge;                  // age at the top of the section
    // Matched exactly against the formation's abr.
    std::vector<std::string> missing; // formations not deposited or eroded
    int datum;
    const char* geoDatum;
};

const std::vector<WellRow>& defaultWells()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<WellRow> rows = {
        {"CB/12-1", "Harrow-1", "Northwind Energy", "Harrow", "", "12/1", 'W', 'M', 57.8124, 1.9342, 423100, 6407800,
         3200, 120, 25, 0, {2014, 3, 2}, {2014, 5, 19}, false, 0, false, 2, 1.0, 0.0, {}, 1, "ED50"},
        {"CB/12-2", "Harrow-2", "Northwind Energy", "Harrow", "", "12/1", 'W', 'M', 57.8391, 1.9710, 425300, 6410700,
         3500, 118, 25, 0, {2015, 8, 11}, {2015, 11, 2}, true, 850, false, 1, 1.05, 0.0, {}, 3, "ED50"},
        {"CB/13-4", "Tern West-1", "Caldra Petroleum", "Tern West", "", "13/4", 'W', 'M', 57.6517, 2.2785, 441600,
         6389900, 2600, 95, 24, 0, {2009, 6, 20}, {2009, 8, 14}, false, 0, true, 1, 0.85, 0.0, {"MOR"}, 1, "WGS84"},
        {"AC-1", "Ardcraig-1", "Brightwater Exploration", "Ardcraig", "Ardmorshire", "", 'O', 'M', 57.2155, -3.8850,
         268400, 6344500, 1200, 0, 7, 1465, {2018, 4, 3}, {2018, 6, 28}, false, 0, false, 1, 0.6, 40.0,
         {"DRU", "TOR"}, 1, "OSGB36"},
        {"CB/7-2", "Kelpie-1", "Northwind Energy", "Kelpie", "", "7/2", 'W', 'F', 58.1130, 1.6022, 404400, 6441100,
         1050, 110, 25, 0, {2011, 9, 9}, {2011, 10, 1}, false, 0, false, 0, 1.2, 0.0, {}, 1, "ED50"},
    };
    return rows;
}

const std::vector<WellRow>& fixtureWells()
{
    static const std::vector<WellRow> rows = {
        {"FX/1-1", "Fixture Deviated-1", "Northwind Energy", "Harrow", "", "12/1", 'W', 'M', 57.8, 1.9, 423000,
         6407000, 1300, 118, 25, 0, {2015, 8, 11}, {2015, 9, 30}, true, 400, false, 1, 1.0, 0.0, {}, 3, "ED50"},
        {"FX/2-1", "Fixture Section-1", "Brightwater Exploration", "Ardcraig", "Ardmorshire", "", 'O', 'M', 57.2,
         -3.9, 268000, 6344000, 900, 0, 7, 1465, {2018, 4, 3}, {2018, 5, 20}, false, 0, false, 1, 0.6, 40.0,
         {"DRU", "TOR"}, 1, "OSGB36"},
        {"FX/3-1", "Fixture Vertical-1", "Caldra Petroleum", "Tern West", "", "13/4", 'W', 'F', 57.6, 2.3, 441000,
         6389000, 1100, 95, 24, 0, {2009, 6, 20}, {2009, 7, 28}, false, 0, true, 1, 0.85, 0.0, {"MOR"}, 1, "WGS84"},
    };
    return rows;
}

const char* const extraFields[] = {"Corran", "Dalmore", "Eskin", "Fennick", "Glenlair", "Holm", "Inchard",
                                   "Kilbride", "Lochar", "Mossan", "Naver", "Orrach", "Pabay", "Rona"};

// Copies a row into a plan but leaves the segments, firstSample and cuttingsStep for planWells to
// fill in.
WellPlan fromRow(const WellRow& r, int id)
{
    WellPlan w;
    w.id = id;
    w.code = r.code;
    w.name = r.name;
    w.operatorName = r.operatorName;
    w.country = "United Kingdom";
    w.field = r.field;
    w.county = r.county;
    w.ocs = r.ocs;
    w.type = r.type;
    w.units = r.units;
    w.lat = r.lat;
    w.lon = r.lon;
    w.gridX = r.gridX;
    w.gridY = r.gridY;
    w.td = r.td;
    w.sb = r.sb;
    w.rte = r.rte;
    w.elevation = r.elevation;
    w.spud = r.spud;
    w.comp = r.comp;
    w.deviated = r.deviated;
    w.kickoff = r.kickoff;
    // Degrees gained per 30 units of measured depth, up to maxAngle. Vertical wells carry the
    // values too, but tvd ignores them.
    w.build = 2.5;
    w.maxAngle = 35;
    w.twt = r.twt;
    w.cores = r.cores;
    w.datum = r.datum;
    w.geoDatum = r.geoDatum;
    w.descrip = std::string(r.type == 'O' ? "Onshore stratigraphic well" : "Offshore exploration well") + ", " +
                r.operatorName;
    return w;
}

// Stacks the formations downwards in list order, each top resting on the base before it. A missing
// formation therefore leaves a gap in age but none in depth, which is how mdOfAge recognises a
// hiatus. A random thickness is drawn only for formations that are kept, so changing the skip
// rules shifts the later draws.
void buildSegments(const Stratigraphy& strat, WellPlan& w, double factor, double startAge,
                   const std::vector<std::string>& missing, DemoRandom& rnd)
{
    double top = w.type == 'O' ? 0.0 : w.sb;
    for (std::size_t i = 0; i < strat.formations.size(); ++i) {
        const Unit& f = strat.formations[i];
        // Entirely younger than the section. Dropping equality as well keeps the age span of a
        // clipped segment above zero.
        if (f.lAge <= startAge)
            continue;
        if (std::find(missing.begin(), missing.end(), f.abr) != missing.end())
            continue;
        double u = std::max(f.uAge, startAge);
        // A formation cut by startAge keeps only its older share: with ages 30 to 50 and a start
        // of 40, (50 - 40) / (50 - 30) leaves half the thickness.
        double thickness = f.thickness * factor * rnd.uniform(0.85, 1.15) * (f.lAge - u) / (f.lAge - f.uAge);
        Segment s;
        s.unit = static_cast<int>(i);
        s.uAge = u;
        s.lAge = f.lAge;
        s.topTvd = top;
        s.baseTvd = top + std::round(thickness * 10.0) / 10.0;
        top = s.baseTvd;
        w.segments.push_back(s);
    }
}

} // namespace

double WellPlan::tvd(double md) const
{
    if (!deviated || md <= kickoff)
        return md;
    double radius = 30.0 / (build * pi / 180.0);
    double maxTheta = maxAngle * pi / 180.0;
    double buildLength = radius * maxTheta;
    double s = md - kickoff;
    if (s <= buildLength)
        return kickoff + radius * std::sin(s / radius);
    return kickoff + radius * std::sin(maxTheta) + (s - buildLength) * std::cos(maxTheta);
}

// Inverts tvd by bisection, which works because vertical depth keeps increasing along the hole at
// the angles used here.
double WellPlan::mdAtTvd(double target) const
{
    if (!deviated || target <= kickoff)
        return target;
    // The upper bound must lie beyond the answer. At 35 degrees each vertical unit costs at most
    // about 1.22 measured, so doubling is ample; a much steeper maxAngle would need a wider
    // bracket.
    double lo = kickoff, hi = kickoff + (target - kickoff) * 2.0 + 10.0;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (tvd(mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Interpolates linearly in vertical depth within a segment. Needs at least one segment; seg may be
// null.
double WellPlan::ageAt(double md, int* seg) const
{
    double z = tvd(md);
    const Segment& first = segments.front();
    if (z <= first.topTvd) {
        if (seg)
            *seg = 0;
        return first.uAge;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        // A depth exactly on a boundary belongs to the upper segment. Below the last base the last
        // segment is extrapolated, so the age can exceed its lAge.
        if (z <= s.baseTvd || i + 1 == segments.size()) {
            if (seg)
                *seg = static_cast<int>(i);
            double span = s.baseTvd - s.topTvd;
            double f = span > 0 ? (z - s.topTvd) / span : 0;
            return s.uAge + (s.lAge - s.uAge) * f;
        }
    }
    return segments.back().lAge;
}

// Returns true only when rock of that age is present, but sets md in every case, so callers must
// check the result before treating the depth as a real occurrence. Needs at least one segment.
bool WellPlan::mdOfAge(double age, double* md) const
{
    const Segment& first = segments.front();
    if (age < first.uAge) {
        *md = mdAtTvd(first.topTvd);
        return false;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        if (age >= s.uAge && age <= s.lAge) {
            double f = (age - s.uAge) / (s.lAge - s.uAge);
            *md = mdAtTvd(s.topTvd + (s.baseTvd - s.topTvd) * f);
            return true;
        }
        // The age falls in a hiatus: report the surface where the two segments meet.
        if (i + 1 < segments.size() && age > s.lAge && age < segments[i + 1].uAge) {
            *md = mdAtTvd(s.baseTvd);
            return false;
        }
    }
    *md = mdAtTvd(segments.back().baseTvd) + 1000.0;
    return false;
}

double DemoWorld::sizeFactor(double fixture, double normal, double large) const
{
    switch (options.size) {
    case DemoSize::Fixture:
        return fixture;
    case DemoSize::Large:
        return large;
    default:
        return normal;
    }
}

// Segments must exist before the closing loop, which stretches the last one and sets the sampling.
// All draws come from one forked generator, so the order of wells and draws determines the result.
void planWells(DemoWorld& world)
{
    DemoRandom rnd = world.random.fork(31);
    const auto& rows = world.options.size == DemoSize::Fixture ? fixtureWells() : defaultWells();
    for (const auto& r : rows) {
        WellPlan w = fromRow(r, static_cast<int>(world.wells.size()) + 1);
        buildSegments(world.strat, w, r.factor, r.startAge, r.missing, rnd);
        world.wells.push_back(w);
    }
    if (world.options.size == DemoSize::Large) {
        // Tops the list up to 32. Blocks start at 14, clear of those in the default table, with
        // three wells each: k = 4 gives CB/15-2.
        for (int k = 0; world.wells.size() < 32; ++k) {
            int id = static_cast<int>(world.wells.size()) + 1;
            const char* field = extraFields[static_cast<std::size_t>(k) % std::size(extraFields)];
            int block = 14 + k / 3;
            int number = k % 3 + 1;
            // Braced initialisers are evaluated left to right, which fixes the order of the random
            // draws. Days stay within 1 to 27, valid in every month. The empty texts, zero grid
            // values and completion date are replaced below.
            WellRow r{"", "", k % 3 == 0 ? "Caldra Petroleum" : "Northwind Energy", field, "", "", 'W', 'M',
                      57.5 + rnd.uniform(0, 0.8), 1.2 + rnd.uniform(0, 1.6), 0, 0,
                      std::round(rnd.uniform(2500, 3500)), std::round(rnd.uniform(80, 150)), 25, 0,
                      {2000 + k % 20, 1 + k % 12, 1 + k % 27}, {2000 + k % 20, 1 + k % 12, 1 + k % 27},
                      k % 5 == 4, std::round(rnd.uniform(600, 1200)), k % 4 == 1, 1 + k % 2,
                      rnd.uniform(0.75, 1.25), 0.0, {}, 1, "ED50"};
            std::vector<std::string> missing;
            if (rnd.chance(0.3))
                missing.push_back("MOR");
            if (rnd.chance(0.2))
                missing.push_back("DRU");
            WellPlan w = fromRow(r, id);
            // Set on the plan because a row holds bare pointers, which would not keep these
            // temporary strings alive.
            w.code = "CB/" + std::to_string(block) + "-" + std::to_string(number);
            w.name = std::string(field) + "-" + std::to_string(number);
            w.ocs = std::to_string(block) + "/" + std::to_string(number);
            w.gridX = 380000 + static_cast<int>((w.lon - 1.2) * 60000);
            w.gridY = 6360000 + static_cast<int>((w.lat - 57.5) * 111000);
            w.comp = w.spud.addDays(40 + k % 50);
            buildSegments(world.strat, w, r.factor, 0.0, missing, rnd);
            world.wells.push_back(w);
        }
    }
    for (auto& w : world.wells) {
        // The deepest formation reaches below total depth.
        Segment& last = w.segments.back();
        double need = w.tdTvd() + 60.0;
        // Only the base moves; the ages stay, so the same time span is spread over more rock.
        if (last.baseTvd < need)
            last.baseTvd = std::round(need);
        // Rounded up to a multiple of 10: a sb of 118 gives 198, hence 200.
        w.firstSample = w.type == 'O' ? 10.0 : std::ceil((w.sb + 80.0) / 10.0) * 10.0;
        switch (world.options.size) {
        case DemoSize::Fixture:
            w.cuttingsStep = 20;
            break;
        case DemoSize::Large:
            // Rounded down to a half unit, never below 0.5: 3000 of hole gives 2.05, hence a step
            // of 2.
            w.cuttingsStep = std::max(0.5, std::floor((w.td - w.firstSample) / 1460.0 * 2.0) / 2.0);
            break;
        default:
            w.cuttingsStep = 10;
        }
    }
}

} // namespace vxdemo
