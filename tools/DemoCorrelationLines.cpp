/*
 * Picks up to four correlation lines by age and stores them as rows of one chart. Candidates are
 * ranked or filtered by how many wells hold their age, and one too close to a line already chosen
 * is passed over, so earlier picks take precedence. Only after the choice are the lines sorted by
 * age and numbered.
 */
#include "tools/DemoCorrelationLines.h"

#include "db/Database.h"

#include <algorithm>
#include <cmath>

namespace vxdemo {

namespace {

// The id refers to a term, an event or a surface according to kind: 'T', 'F' or 'P'.
struct DemoLine {
    double age = 0;
    Rgb rgb;
    char datum = 'N';
    int style = 0;
    int id = 0;
    char kind = 'T';
    double width = 0.4;
};

// How many wells hold a point at the age.
int wellsWithAge(const DemoWorld& world, double age)
{
    int n = 0;
    double md = 0;
    // Both bounds are strict: a point exactly at the first sample or at total depth does not
    // count.
    for (const WellPlan& w : world.wells)
        n += w.mdOfAge(age, &md) && md > w.firstSample && md < w.td ? 1 : 0;
    return n;
}

} // namespace

void writeCorrelationLines(DemoWorld& world, DemoSql& sql, int chartId)
{
    const int all = static_cast<int>(world.wells.size());
    std::vector<DemoLine> lines;
    // Ages exactly 1.0 apart are still accepted as separate lines.
    auto near = [&lines](double age) {
        for (const DemoLine& l : lines)
            if (std::fabs(l.age - age) < 1.0)
                return true;
        return false;
    };

    // Two chronostratigraphic tops that most wells hold, broad units first,
    // the upper of them the datum the wells hang on.
    std::vector<const Term*> tops;
    for (int ti : world.strat.chronoTerms)
        if (world.strat.terms[static_cast<std::size_t>(ti)].hier >= 2)
            tops.push_back(&world.strat.terms[static_cast<std::size_t>(ti)]);
    auto held = [&world](double age) { return wellsWithAge(world, age); };
    // Most wells first, then the lower hier, then the younger top.
    std::stable_sort(tops.begin(), tops.end(), [&held](const Term* a, const Term* b) {
        const int na = held(a->uAge), nb = held(b->uAge);
        return na != nb ? na > nb : a->hier != b->hier ? a->hier < b->hier : a->uAge < b->uAge;
    });
    for (const Term* t : tops) {
        if (lines.size() == 2 || held(t->uAge) < 2 || near(t->uAge))
            continue;
        // The first accepted top becomes the datum, so at most one line carries 'Y'.
        const bool datum = lines.empty();
        lines.push_back({t->uAge, t->rgb, datum ? 'Y' : 'N', 0, t->id, 'T', datum ? 0.6 : 0.4});
    }

    // A marker's last appearance that most wells hold.
    const Taxon* marker = nullptr;
    for (const Taxon& taxon : world.taxonomy.taxa)
        if (taxon.marker && taxon.topEvent && !near(taxon.lad) && (!marker || held(taxon.lad) > held(marker->lad)))
            marker = &taxon;
    if (marker && held(marker->lad) >= 2)
        lines.push_back({marker->lad, {0, 110, 0}, 'N', 2, marker->topEvent, 'F', 0.3});

    // A sequence surface, one that some well lacks when there is one.
    const Surface* surface = nullptr;
    // Starts with the first usable surface and swaps it only while the chosen one is in all wells
    // and the new one is not. With five wells, surfaces held by 5, 3 and 2 give the one held by 3.
    for (const Surface& s : world.strat.surfaces) {
        const int n = held(s.age);
        if (n < 2 || near(s.age))
            continue;
        if (!surface || (n < all && held(surface->age) == all))
            surface = &s;
    }
    if (surface)
        lines.push_back({surface->age, {0, 0, 200}, 'N', 0, surface->id, 'P', 0.4});

    std::stable_sort(lines.begin(), lines.end(), [](const DemoLine& a, const DemoLine& b) { return a.age < b.age; });
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const DemoLine& l = lines[n];
        sql.run("INSERT INTO " + qualifyTableName("VXCHCLIN") +
                " (chart_id, line_no, red, green, blue, datum, style, id, interp_id, surface, width, plotends, label, "
                "font_size) VALUES(" +
                sqlInt(chartId) + ", " + sqlInt(static_cast<int>(n)) + ", " + sqlInt(l.rgb.r) + ", " +
                sqlInt(l.rgb.g) + ", " + sqlInt(l.rgb.b) + ", " + sqlChar(l.datum) + ", " + sqlInt(l.style) + ", " +
                sqlInt(l.id) + ", 0, " + sqlChar(l.kind) + ", " + sqlReal(l.width) + ", 1, 'Y', " + sqlReal(2.5) +
                ")");
    }
}

} // namespace vxdemo
