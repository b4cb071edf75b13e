// The basin's stratigraphy: the chronostratigraphic scale, the formations and
// members, two biozone schemes, the sequences with their surfaces, and the
// palaeoenvironment schemes.
#include "tools/DemoModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// u is the young end and l the old end of a unit, in millions of years, so u is smaller than l in
// each row of the table. The order of the rows decides the term ids, since buildStratigraphy hands
// them to addTerm first to last, before the terms of the other schemes.
struct ChronoRow {
    int hier;
    const char* name;
    const char* abr;
    double u, l;
    Rgb rgb;
};

// Hierarchy: 1 eon, 2 era, 3 period, 5 epoch, 6 sub-epoch, 7 age.
const ChronoRow chronoRows[] = {
    {1, "Phanerozoic", "Ph", 0.0, 538.8, {154, 217, 221}},
    {2, "Cenozoic", "Cz", 0.0, 66.0, {242, 249, 29}},
    {2, "Mesozoic", "Mz", 66.0, 251.9, {103, 197, 202}},
    {3, "Quaternary", "Q", 0.0, 2.58, {249, 249, 127}},
    {3, "Neogene", "N", 2.58, 23.03, {255, 230, 25}},
    {3, "Paleogene", "Pg", 23.03, 66.0, {253, 154, 82}},
    {3, "Cretaceous", "K", 66.0, 145.0, {127, 198, 78}},
    {5, "Holocene", "Hol", 0.0, 0.0117, {254, 242, 236}},
    {5, "Pleistocene", "Ple", 0.0117, 2.58, {255, 242, 174}},
    {5, "Pliocene", "Pli", 2.58, 5.333, {255, 255, 153}},
    {5, "Miocene", "Mio", 5.333, 23.03, {255, 255, 0}},
    {5, "Oligocene", "Oli", 23.03, 33.9, {253, 192, 122}},
    {5, "Eocene", "Eoc", 33.9, 56.0, {253, 180, 108}},
    {5, "Paleocene", "Pal", 56.0, 66.0, {253, 167, 95}},
    {5, "Late Cretaceous", "LK", 66.0, 100.5, {166, 216, 74}},
    {5, "Early Cretaceous", "EK", 100.5, 145.0, {140, 205, 87}},
    {6, "Late Miocene", "LMio", 5.333, 11.63, {255, 255, 115}},
    {6, "Middle Miocene", "MMio", 11.63, 15.98, {255, 255, 89}},
    {6, "Early Miocene", "EMio", 15.98, 23.03, {255, 255, 51}},
    {6, "Late Oligocene", "LOli", 23.03, 27.82, {254, 230, 170}},
    {6, "Early Oligocene", "EOli", 27.82, 33.9, {254, 217, 154}},
    {6, "Late Eocene", "LEoc", 33.9, 37.71, {253, 205, 161}},
    {6, "Middle Eocene", "MEoc", 37.71, 47.8, {252, 180, 130}},
    {6, "Early Eocene", "EEoc", 47.8, 56.0, {252, 167, 115}},
    {6, "Late Paleocene", "LPal", 56.0, 59.2, {253, 191, 111}},
    {6, "Middle Paleocene", "MPal", 59.2, 61.6, {254, 191, 101}},
    {6, "Early Paleocene", "EPal", 61.6, 66.0, {253, 180, 98}},
    {7, "Upper Pleistocene", "UPle", 0.0117, 0.129, {255, 242, 211}},
    {7, "Chibanian", "Chi", 0.129, 0.774, {255, 242, 199}},
    {7, "Calabrian", "Cal", 0.774, 1.80, {255, 242, 186}},
    {7, "Gelasian", "Gel", 1.80, 2.58, {255, 237, 179}},
    {7, "Piacenzian", "Pia", 2.58, 3.60, {255, 255, 191}},
    {7, "Zanclean", "Zan", 3.60, 5.333, {255, 255, 179}},
    {7, "Messinian", "Mes", 5.333, 7.246, {255, 255, 115}},
    {7, "Tortonian", "Tor", 7.246, 11.63, {255, 255, 102}},
    {7, "Serravallian", "Ser", 11.63, 13.82, {255, 255, 89}},
    {7, "Langhian", "Lan", 13.82, 15.98, {255, 255, 77}},
    {7, "Burdigalian", "Bur", 15.98, 20.44, {255, 255, 65}},
    {7, "Aquitanian", "Aqu", 20.44, 23.03, {255, 255, 51}},
    {7, "Chattian", "Cha", 23.03, 27.82, {254, 230, 170}},
    {7, "Rupelian", "Rup", 27.82, 33.9, {254, 217, 154}},
    {7, "Priabonian", "Pri", 33.9, 37.71, {253, 205, 161}},
    {7, "Bartonian", "Bar", 37.71, 41.2, {253, 192, 145}},
    {7, "Lutetian", "Lut", 41.2, 47.8, {252, 180, 130}},
    {7, "Ypresian", "Ypr", 47.8, 56.0, {252, 167, 115}},
    {7, "Thanetian", "Tha", 56.0, 59.2, {253, 191, 111}},
    {7, "Selandian", "Sel", 59.2, 61.6, {254, 191, 101}},
    {7, "Danian", "Dan", 61.6, 66.0, {253, 180, 98}},
    {7, "Maastrichtian", "Maa", 66.0, 72.1, {242, 250, 140}},
    {7, "Campanian", "Cmp", 72.1, 83.6, {230, 244, 127}},
    {7, "Santonian", "San", 83.6, 86.3, {217, 239, 116}},
    {7, "Coniacian", "Con", 86.3, 89.8, {204, 233, 104}},
    {7, "Turonian", "Tur", 89.8, 93.9, {191, 227, 93}},
    {7, "Cenomanian", "Cen", 93.9, 100.5, {179, 222, 83}},
    {7, "Albian", "Alb", 100.5, 113.0, {204, 234, 151}},
    {7, "Aptian", "Apt", 113.0, 121.4, {191, 228, 138}},
    {7, "Barremian", "Brm", 121.4, 125.77, {179, 223, 127}},
    {7, "Hauterivian", "Hau", 125.77, 132.6, {166, 217, 117}},
    {7, "Valanginian", "Val", 132.6, 139.8, {153, 211, 106}},
    {7, "Berriasian", "Ber", 139.8, 145.0, {140, 205, 96}},
};

struct GroupRow {
    const char* name;
    const char* abr;
    double u, l;
    Rgb rgb;
};

// The five groups join without a gap from 0 to 145 Ma. Formations refer to them by position, 0 for
// Tarran to 4 for Cromach, so inserting or moving a row here means renumbering the group of the
// formation rows.
const GroupRow groupRows[] = {
    {"Tarran Group", "TAR", 0.0, 23.03, {255, 236, 150}},
    {"Halgarth Group", "HAL", 23.03, 54.5, {200, 170, 120}},
    {"Kellas Group", "KEL", 54.5, 66.0, {150, 150, 110}},
    {"Chalk Group", "CHK", 66.0, 100.5, {190, 225, 150}},
    {"Cromach Group", "CRO", 100.5, 145.0, {140, 190, 160}},
};

// Formation rows: name, abr, group, ages, thickness at the basin centre, liths,
// bathymetry at top and base, setting, yields M N P A, description.
struct FormationRow {
    const char* name;
    const char* abr;
    // Position in groupRows counted from 0, not a term id; buildStratigraphy looks the id up. It
    // is used as an index without a check, so it must stay within 0 to 4. The ages of a formation
    // lie within those of its group: Fendle ends at 54.5 Ma, where Halgarth does.
    int group;
    double u, l, thickness;
    // Pairs of a lithology code and its share of the rock. The shares of each row add up to 1, as
    // in Skerra with 0.5 + 0.3 + 0.2; keep that when changing a row.
    std::vector<LithMix> liths;
    // bathyBase is one more than bathyTop in each row. The setting counts from 1, like the term
    // numbers writeStratigraphy gives the settings: Valtos, with its shoreface sandstones, has 3.
    int bathyTop, bathyBase, setting;
    std::array<double, 4> yield;
    const char* description;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its rows run from young to old, each starting at the age where the one before ends,
// from 0 to 145 Ma; a changed age has to be changed in both neighbours.
const std::vector<FormationRow>& formationRows()
{
    static const std::vector<FormationRow> rows = {
        {"Skerra Formation", "SKE", 0, 0.0, 2.58, 350, {{1001, 0.5}, {1014, 0.3}, {1003, 0.2}}, 3, 4, 4,
         {0.8, 0.7, 0.8, 0.15}, "soft grey claystones with thin fine sands"},
        {"Utsi Formation", "UTS", 0, 2.58, 11.63, 450, {{1001, 0.8}, {1003, 0.15}, {1015, 0.05}}, 4, 5, 4,
         {0.95, 0.9, 0.8, 0.1}, "monotonous claystones, rich in planktonic foraminifera"},
        {"Brennock Formation", "BRE", 0, 11.63, 23.03, 500, {{1001, 0.7}, {1004, 0.2}, {1003, 0.1}}, 5, 6, 5,
         {0.9, 0.85, 0.8, 0.1}, "glauconitic claystones and mudstones"},
        {"Morvane Formation", "MOR", 1, 23.03, 33.9, 300, {{1004, 0.7}, {1001, 0.2}, {1035, 0.1}}, 6, 7, 5,
         {0.6, 0.7, 0.85, 0.05}, "dark mudstones with agglutinated foraminifera"},
        {"Cair Formation", "CAI", 1, 33.9, 50.0, 450, {{1001, 0.8}, {1003, 0.1}, {1005, 0.1}}, 6, 7, 5,
         {0.7, 0.6, 0.9, 0.05}, "brown-grey claystones with turbidite sands"},
        {"Fendle Formation", "FEN", 1, 50.0, 54.5, 120, {{1060, 0.5}, {1001, 0.4}, {1002, 0.1}}, 5, 6, 5,
         {0.3, 0.2, 0.8, 0.02}, "laminated tuffaceous claystones with diatoms"},
        {"Orrin Formation", "ORR", 2, 54.5, 56.5, 60, {{1002, 0.7}, {1001, 0.2}, {1055, 0.1}}, 5, 6, 5,
         {0.2, 0.2, 0.9, 0.02}, "carbonaceous laminated shales"},
        {"Lachan Formation", "LAC", 2, 56.5, 61.6, 250, {{1002, 0.6}, {1001, 0.3}, {1003, 0.1}}, 6, 7, 6,
         {0.6, 0.5, 0.8, 0.05}, "grey-green shales with submarine fan sandstones"},
        {"Drummore Formation", "DRU", 2, 61.6, 66.0, 100, {{1005, 0.5}, {1035, 0.25}, {1021, 0.15}, {1001, 0.1}}, 5, 6, 5,
         {0.8, 0.9, 0.5, 0.1}, "marls and argillaceous limestones"},
        {"Torness Formation", "TOR", 3, 66.0, 72.1, 200, {{1030, 0.9}, {1035, 0.1}}, 5, 6, 4,
         {0.9, 0.95, 0.3, 0.3}, "white chalk"},
        {"Hallow Formation", "HLW", 3, 72.1, 89.8, 350, {{1030, 0.8}, {1042, 0.1}, {1035, 0.1}}, 5, 6, 4,
         {0.9, 0.95, 0.3, 0.4}, "chalk with flint bands"},
        {"Scarp Formation", "SCA", 3, 89.8, 100.5, 150, {{1035, 0.35}, {1025, 0.15}, {1069, 0.05}, {1030, 0.3}, {1005, 0.15}}, 4, 5, 4,
         {0.85, 0.9, 0.4, 0.4}, "marly chalk and limestone"},
        {"Rodel Formation", "ROD", 4, 100.5, 113.0, 150, {{1005, 0.6}, {1004, 0.4}}, 4, 5, 4,
         {0.7, 0.7, 0.7, 0.3}, "red and grey calcareous claystones"},
        {"Sollas Formation", "SOL", 4, 113.0, 125.77, 200, {{1001, 0.7}, {1002, 0.2}, {1020, 0.1}}, 4, 5, 4,
         {0.6, 0.5, 0.8, 0.3}, "dark claystones with limestone stringers"},
        {"Valtos Formation", "VAL", 4, 125.77, 145.0, 400, {{1014, 0.3}, {1007, 0.1}, {1013, 0.2}, {1002, 0.3}, {1045, 0.1}}, 3, 4,
         3, {0.4, 0.3, 0.8, 0.3}, "shoreface sandstones, shales and conglomerates"},
    };
    return rows;
}

struct MemberRow {
    const char* name;
    const char* abr;
    // Abbreviation of the formation the member belongs to, compared with Unit::abr once the
    // formations are built. The ages of a member lie within those of its formation: CSM, 42.0 to
    // 45.5 Ma, is inside CAI, 33.9 to 50.0 Ma.
    const char* formation;
    double u, l;
    std::vector<LithMix> liths;
    bool reservoir;
};

const MemberRow memberRows[] = {
    {"Brennock Sand Member", "BRS", "BRE", 15.0, 17.5, {{1013, 0.7}, {1014, 0.2}, {1001, 0.1}}, false},
    {"Cair Sandstone Member", "CSM", "CAI", 42.0, 45.5, {{1014, 0.5}, {1011, 0.1}, {1013, 0.3}, {1003, 0.1}}, false},
    {"Fendle Tuff Member", "FTM", "FEN", 52.5, 54.5, {{1060, 0.8}, {1001, 0.2}}, false},
    {"Lachan Sandstone Member", "LSM", "LAC", 58.0, 60.5, {{1013, 0.5}, {1012, 0.3}, {1014, 0.2}}, true},
};

// Zone boundaries (Ma) of the two biozone schemes, young to old; 145 closes.
const double foramBoundaries[] = {0.6,  1.8,  3.6,  5.333, 7.2,   9.5,  11.63, 13.8,  15.98, 18.0, 20.44, 23.03,
                                  27.82, 30.0, 33.9, 37.71, 41.2, 44.5, 47.8,  52.0,  56.0,  59.2, 61.6,  66.0,
                                  72.1, 78.0, 83.6, 89.8,  93.9,  100.5, 113.0, 125.77, 145.0};
// The values must rise from one to the next, because buildZoneScheme uses each as the base of one
// zone and the top of the following one. These 42 values give 42 zones, the 33 foraminiferal ones
// give 33.
const double nannoBoundaries[] = {0.27, 0.44, 1.6,  2.5,  3.8,  5.0,  6.8,  8.3,  10.5, 12.1, 14.9, 17.9, 19.0, 23.1,
                                  25.4, 29.6, 32.9, 34.4, 37.0, 40.4, 43.0, 47.0, 50.5, 54.0, 55.9, 57.5, 59.5, 61.5,
                                  63.5, 65.5, 66.0, 70.0, 75.0, 80.0, 86.0, 91.0, 95.0, 100.0, 110.0, 120.0, 130.0,
                                  145.0};

// The ten colours repeat, so neighbours differ but the eleventh item looks like the first. i must
// not be negative, as the remainder would then be a negative index.
Rgb pastel(int i)
{
    static const Rgb colours[] = {{255, 204, 204}, {255, 229, 204}, {255, 255, 204}, {229, 255, 204},
                                  {204, 255, 229}, {204, 255, 255}, {204, 229, 255}, {229, 204, 255},
                                  {255, 204, 255}, {240, 240, 240}};
    return colours[i % 10];
}

// Appends a term and returns its position in s.terms, which is one less than its id. Callers keep
// the position in their own lists and read the id from the term when a Unit or a table row needs
// it.
int addTerm(Stratigraphy& s, int schId, int igdType, int hier, const std::string& name, const std::string& abr,
            double u, double l, Rgb rgb)
{
    Term t;
    // Ids count from 1 in the order of the calls, across the schemes. Stratigraphy::term relies on
    // id - 1 being the position, so terms may not be removed or reordered afterwards.
    t.id = static_cast<int>(s.terms.size()) + 1;
    t.schId = schId;
    t.igdType = igdType;
    t.hier = hier;
    t.name = name;
    // At most five characters are kept. Longer abbreviations that differ only after the fifth
    // would become equal.
    t.abr = abr.substr(0, 5);
    t.uAge = u;
    t.lAge = l;
    t.rgb = rgb;
    s.terms.push_back(t);
    return static_cast<int>(s.terms.size()) - 1;
}

// which selects the slot in zoneTerms and boundaries, 0 for foraminifera and 1 for nannofossils;
// buildTaxonomy reads the boundaries by the same numbers. The super zones are appended first as a
// block, then the zones, with the two halves of a split zone directly after it.
void buildZoneScheme(Stratigraphy& s, int which, int schId, const double* bounds, std::size_t count,
                     const char* prefix, const char* shortPrefix)
{
    // Zones (hier 2) between successive boundaries, grouped into super zones
    // (hier 1) of four, every third zone split into sub zones (hier 3).
    double top = 0.0;
    std::vector<std::pair<double, double>> zones;
    for (std::size_t i = 0; i < count; ++i) {
        // The first zone starts at 0, the present day: the foraminiferal bounds 0.6, 1.8, 3.6 give
        // the zones 0 to 0.6, 0.6 to 1.8 and 1.8 to 3.6.
        zones.push_back({top, bounds[i]});
        top = bounds[i];
    }
    for (std::size_t z = 0; z < zones.size(); z += 4) {
        // The last super zone takes what is left. With 33 zones the ninth one starts at z = 32 and
        // holds that zone alone; without the minimum the index would run past the end.
        std::size_t last = std::min(z + 3, zones.size() - 1);
        // One letter for each super zone: 42 zones need A to K. More than 104 zones would go
        // beyond Z.
        char letter = static_cast<char>('A' + z / 4);
        std::string name = std::string(prefix) + "-" + letter;
        std::string abr = std::string(shortPrefix) + letter;
        Rgb colour = pastel(static_cast<int>(z / 4) + 5);
        s.zoneTerms[which].push_back(addTerm(s, schId, 4, 1, name, abr, zones[z].first, zones[last].second, colour));
    }
    for (std::size_t z = 0; z < zones.size(); ++z) {
        std::string num = std::to_string(z + 1);
        s.zoneTerms[which].push_back(addTerm(s, schId, 4, 2, std::string(prefix) + " " + num,
                                             std::string(shortPrefix) + num, zones[z].first, zones[z].second,
                                             pastel(static_cast<int>(z))));
        if (z % 3 == 1) {
            // Times 50, then divided by 100, gives the middle of the zone rounded to two decimals.
            // Zone 2 of the foraminifera, 0.6 to 1.8, gives 2.4 * 50 = 120 and so 1.2; its sub
            // zones are 2a, 0.6 to 1.2, and 2b, 1.2 to 1.8.
            double mid = std::round((zones[z].first + zones[z].second) * 50.0) / 100.0;
            s.zoneTerms[which].push_back(addTerm(s, schId, 4, 3, std::string(prefix) + " " + num + "a",
                                                 std::string(shortPrefix) + num + "a", zones[z].first, mid,
                                                 pastel(static_cast<int>(z) + 3)));
            s.zoneTerms[which].push_back(addTerm(s, schId, 4, 3, std::string(prefix) + " " + num + "b",
                                                 std::string(shortPrefix) + num + "b", mid, zones[z].second,
                                                 pastel(static_cast<int>(z) + 4)));
        }
    }
    // The last bound only closes the scheme at its old end and gets no marker, so it is left out.
    // The -1 means no marker taxon yet; buildTaxonomy fills it in, and it stays -1 where no genus
    // fits the age.
    for (std::size_t i = 0; i + 1 < count; ++i)
        s.boundaries[which].push_back({bounds[i], -1});
}

void buildSequences(Stratigraphy& s, DemoRandom& rnd)
{
    // Sequence boundaries every 2 to 5 Ma, each sequence with its transgressive
    // and maximum flooding surfaces; sub-sequences are the systems tracts.
    std::vector<double> sb;
    double age = 0.45;
    // Each age is rounded only as it is stored, while age itself keeps its full value. The list
    // ends at the last boundary before 140 Ma, so the sequences cover neither the time after 0.45
    // Ma nor the oldest few million years of the basin.
    while (age < 140.0) {
        sb.push_back(std::round(age * 100.0) / 100.0);
        age += rnd.uniform(2.0, 5.0);
    }
    int surfaceId = 1;
    auto surface = [&](double a, const std::string& name, int type) {
        s.surfaces.push_back({surfaceId++, a, name, type});
    };
    // Each pair of neighbouring boundaries encloses one sequence, so the last entry of sb serves
    // only as the base of the last sequence and gets no surface of its own.
    for (std::size_t i = 0; i + 1 < sb.size(); ++i) {
        double upper = sb[i], lower = sb[i + 1];
        // The two fractions come from separate ranges, below 0.45 and from 0.6 up, so the flooding
        // surface is younger than the transgressive one. A sequence from 0.45 to 3.45 Ma with
        // draws of 0.4 and 0.7 gives 1.65 and 2.55 Ma, hence tracts of 0.45 to 1.65, 1.65 to 2.55
        // and 2.55 to 3.45.
        double mfs = std::round((upper + (lower - upper) * rnd.uniform(0.3, 0.45)) * 100.0) / 100.0;
        double ts = std::round((upper + (lower - upper) * rnd.uniform(0.6, 0.8)) * 100.0) / 100.0;
        std::string n = std::to_string(i + 1);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", upper);
        surface(upper, "SB" + n + " " + buf + " Ma", 3);
        std::snprintf(buf, sizeof buf, "%.2f", mfs);
        surface(mfs, "MFS" + n + " " + buf + " Ma", 1);
        std::snprintf(buf, sizeof buf, "%.2f", ts);
        surface(ts, "TS" + n + " " + buf + " Ma", 2);
        Rgb seqColour = pastel(static_cast<int>(i));
        // The sequence goes in before its three tracts, which divide it from young to old without
        // a gap, as each starts at the age where the one above ends.
        s.sequenceTerms.push_back(addTerm(s, SequenceScheme, 10, 1, "Sequence CS" + n, "CS" + n, upper, lower,
                                          seqColour));
        s.sequenceTerms.push_back(
            addTerm(s, SequenceScheme, 10, 2, "CS" + n + " highstand", "H" + n, upper, mfs, {170, 190, 255}));
        s.sequenceTerms.push_back(
            addTerm(s, SequenceScheme, 10, 2, "CS" + n + " transgressive", "T" + n, mfs, ts, {170, 255, 170}));
        s.sequenceTerms.push_back(
            addTerm(s, SequenceScheme, 10, 2, "CS" + n + " lowstand", "L" + n, ts, lower, {255, 190, 170}));
    }
}

} // namespace

// id must be between 1 and the number of terms; there is no check, and 0 would wrap to a huge
// index.
const Term& Stratigraphy::term(int id) const { return terms[static_cast<std::size_t>(id - 1)]; }

// Has to run before buildTaxonomy, which takes the ages of the marker species from the zone
// boundaries made here. Inside, groups come before formations and formations before members,
// because each step looks up results of the one before.
void buildStratigraphy(DemoWorld& world)
{
    Stratigraphy& s = world.strat;
    DemoRandom rnd = world.random.fork(11);

    for (const auto& row : chronoRows)
        s.chronoTerms.push_back(addTerm(s, ChronoScheme, 3, row.hier, row.name, row.abr, row.u, row.l, row.rgb));

    for (const auto& g : groupRows)
        s.groupTerms.push_back(addTerm(s, LithoScheme, 2, 1, g.name, g.abr, g.u, g.l, g.rgb));
    int colour = 0;
    for (const auto& f : formationRows()) {
        Unit u;
        u.name = f.name;
        u.abr = f.abr;
        // groupTerms holds positions in s.terms, so two lookups are needed: from the row's group
        // number to the position, and from there to the term and its id.
        u.groupTerm = s.terms[static_cast<std::size_t>(s.groupTerms[static_cast<std::size_t>(f.group)])].id;
        u.uAge = f.u;
        u.lAge = f.l;
        u.thickness = f.thickness;
        u.liths = f.liths;
        u.bathyTop = f.bathyTop;
        u.bathyBase = f.bathyBase;
        u.setting = f.setting;
        u.yield = f.yield;
        u.description = f.description;
        // Fifteen formations share ten colours, so the last five repeat the first five.
        Rgb rgb = pastel(colour++);
        int term = addTerm(s, LithoScheme, 2, 2, u.name, u.abr, u.uAge, u.lAge, rgb);
        u.termId = s.terms[static_cast<std::size_t>(term)].id;
        s.formations.push_back(u);
    }
    for (const auto& m : memberRows) {
        Unit u;
        u.name = m.name;
        u.abr = m.abr;
        u.hier = 3;
        u.uAge = m.u;
        u.lAge = m.l;
        u.liths = m.liths;
        u.reservoir = m.reservoir;
        // Finds the parent by its abbreviation. A member whose abbreviation matches nothing would
        // fall to the first formation, so check the spelling when adding one.
        int f = 0;
        for (std::size_t i = 0; i < s.formations.size(); ++i)
            if (s.formations[i].abr == m.formation)
                f = static_cast<int>(i);
        // The reference stays valid through the addTerm call below, because that call extends
        // s.terms and not s.formations.
        const Unit& parent = s.formations[static_cast<std::size_t>(f)];
        u.bathyTop = parent.bathyTop;
        u.bathyBase = parent.bathyBase;
        // A member lies one setting further along the list than its formation, but not past 7, the
        // last setting written. CSM in Cair goes from 5 to 6, LSM in Lachan from 6 to 7.
        u.setting = parent.setting + 1 > 7 ? 7 : parent.setting + 1;
        u.yield = parent.yield;
        // The call inside the index appends the term before the element is read, so the subscript
        // finds the new entry.
        u.termId = s.terms[static_cast<std::size_t>(addTerm(s, LithoScheme, 2, 3, u.name, u.abr, u.uAge, u.lAge,
                                                             {255, 240, 120}))]
                       .id;
        s.members.push_back(u);
        // memberFormation runs parallel to members: entry i is the position of member i's
        // formation. Both must be extended together.
        s.memberFormation.push_back(f);
    }

    buildZoneScheme(s, 0, ForamZoneScheme, foramBoundaries, std::size(foramBoundaries), "CBF", "F");
    buildZoneScheme(s, 1, NannoZoneScheme, nannoBoundaries, std::size(nannoBoundaries), "CBN", "N");
    // The only user of rnd here. Its draws decide the number of sequences, so the surfaces and the
    // sequence terms change with the random stream while the other terms stay fixed.
    buildSequences(s, rnd);
}

namespace {

const char* const bathymetryTerms[] = {"Non-marine",     "Marginal marine", "Inner neritic",
                                       "Middle neritic", "Outer neritic",   "Upper bathyal",
                                       "Middle bathyal", "Lower bathyal",   "Abyssal"};
// Paired with the names above by position; the loop in writeStratigraphy runs over a fixed nine
// entries, so both arrays and that loop change together. The same holds for the settings below
// with seven.
const Rgb bathymetryColours[] = {{0, 160, 0},    {120, 200, 80},  {200, 230, 120}, {120, 220, 230}, {60, 180, 230},
                                 {30, 120, 220}, {20, 70, 190},   {10, 40, 140},   {0, 0, 90}};
const char* const settingTerms[] = {"Fluvial", "Deltaic",         "Shoreface",  "Shelf",
                                    "Slope",   "Basin floor fan", "Basin plain"};
const Rgb settingColours[] = {{190, 150, 90}, {230, 200, 110}, {250, 240, 150}, {150, 220, 200},
                              {110, 170, 220}, {240, 220, 60},  {90, 110, 200}};

} // namespace

// Needs the taxonomy as well as the stratigraphy, since the events of the composite standards come
// from taxa with an event id. The values given to add() must keep the order of the column list of
// their writer.
void writeStratigraphy(DemoWorld& world, DemoSql& sql)
{
    const Stratigraphy& s = world.strat;
    DemoDate created{2021, 9, 14};

    RowWriter schemes(sql, "IGD_SCH", "sch_id,name,igd_type,created,creator");
    schemes.add({sqlInt(ChronoScheme), sqlText("International Chronostratigraphic Chart 2020"), sqlInt(3),
                 sqlDate(created), sqlText("ADM")});
    schemes.add({sqlInt(LithoScheme), sqlText("Caldra Basin Lithostratigraphy"), sqlInt(2), sqlDate(created),
                 sqlText("ADM")});
    schemes.add({sqlInt(ForamZoneScheme), sqlText("Caldra Basin Foraminiferal Zonation"), sqlInt(4),
                 sqlDate(created), sqlText("JMH")});
    schemes.add({sqlInt(NannoZoneScheme), sqlText("Caldra Basin Nannofossil Zonation"), sqlInt(4),
                 sqlDate(created), sqlText("SLB")});
    schemes.add({sqlInt(SequenceScheme), sqlText("Caldra Basin Sequence Stratigraphy"), sqlInt(10),
                 sqlDate(created), sqlText("ADM")});
    schemes.flush();

    RowWriter dict(sql, "IGD_DICT", "igd_id,sch_id,igd_type,hier,name,abr,u_age,l_age,red,green,blue,created,creator");
    // Parents and children are not linked in these rows; the level is given by hier and the place
    // by the ages.
    for (const Term& t : s.terms)
        dict.add({sqlInt(t.id), sqlInt(t.schId), sqlInt(t.igdType), sqlInt(t.hier), sqlText(t.name), sqlText(t.abr),
                  sqlReal(t.uAge), sqlReal(t.lAge), sqlInt(t.rgb.r), sqlInt(t.rgb.g), sqlInt(t.rgb.b),
                  sqlDate(created), sqlText("ADM")});
    dict.flush();

    RowWriter surfaces(sql, "SURFACE", "surface_id,age,name,type,sch_id");
    for (const Surface& f : s.surfaces)
        surfaces.add({sqlInt(f.id), sqlReal(f.age), sqlText(f.name), sqlInt(f.type), sqlInt(SequenceScheme)});
    surfaces.flush();

    RowWriter envSchemes(sql, "ENV_SCH", "envsch_id,name");
    envSchemes.add({sqlInt(1), sqlText("Bathymetry")});
    envSchemes.add({sqlInt(2), sqlText("Depositional setting")});
    envSchemes.flush();
    RowWriter envTerms(sql, "ENVSCHMBR", "envsch_id,term_no,term,red,green,blue");
    // Bathymetry terms are numbered in tens, 10 to 90, while the settings below count 1 to 7.
    for (int i = 0; i < 9; ++i)
        envTerms.add({sqlInt(1), sqlInt((i + 1) * 10), sqlText(bathymetryTerms[i]), sqlInt(bathymetryColours[i].r),
                      sqlInt(bathymetryColours[i].g), sqlInt(bathymetryColours[i].b)});
    for (int i = 0; i < 7; ++i)
        envTerms.add({sqlInt(2), sqlInt(i + 1), sqlText(settingTerms[i]), sqlInt(settingColours[i].r),
                      sqlInt(settingColours[i].g), sqlInt(settingColours[i].b)});
    envTerms.flush();

    RowWriter interp(sql, "INTERP", "interp_id,descrip,creator,created");
    interp.add({sqlInt(0), sqlText("Default Version"), sqlText("ADM"), sqlDate({2019, 5, 2})});
    interp.add({sqlInt(1), sqlText("Regional review 2023"), sqlText("JMH"), sqlDate({2023, 2, 20})});
    interp.add({sqlInt(2), sqlText("Operator completion reports"), sqlText("DPW"), sqlDate({2016, 11, 7})});
    interp.flush();

    // Composite standards, in millions of years as the program reads them: the
    // basin standard and a descending Neogene standard; their events are the
    // tops and bases of the marker taxa.
    RowWriter stds(sql, "CMPSTD", "std_id,name,creator,created,minage,maxage,topcsu,basecsu,units");
    stds.add({sqlInt(1), sqlText("Caldra Basin Composite Standard"), sqlText("ADM"), sqlDate({2020, 3, 3}),
              sqlReal(0), sqlReal(145), sqlReal(0), sqlReal(145), sqlText("Ma")});
    // The ends are exchanged, 23.03 at the top and 0 at the base, which makes this standard
    // descending. The events themselves carry the same ages as in the first standard.
    stds.add({sqlInt(2), sqlText("Neogene Regional Standard"), sqlText("JMH"), sqlDate({2022, 6, 30}),
              sqlReal(23.03), sqlReal(0), sqlReal(23.03), sqlReal(0), sqlText("Ma")});
    stds.flush();
    RowWriter stdEvents(sql, "CMPSTDEV", "std_id,ev_id,ev_type,csu");
    for (const Taxon& t : world.taxonomy.taxa) {
        // Event id 0 means the taxon has no paired event and so no place in a standard.
        if (!t.topEvent)
            continue;
        // One event id yields two rows, F at the young end of the range and L at the old end. A
        // marker living from 5.333 to 9 Ma gives F 5.333 and L 9. Three decimals match the
        // rounding in TaxonFactory::add.
        stdEvents.add({sqlInt(1), sqlInt(t.topEvent), sqlChar('F'), sqlReal(t.lad, 3)});
        stdEvents.add({sqlInt(1), sqlInt(t.topEvent), sqlChar('L'), sqlReal(t.fad, 3)});
        // Only a taxon whose whole range is younger than 23.03 Ma enters the second standard; one
        // from 20 to 25 Ma is left out rather than cut.
        if (t.fad < 23.03) {
            stdEvents.add({sqlInt(2), sqlInt(t.topEvent), sqlChar('F'), sqlReal(t.lad, 3)});
            stdEvents.add({sqlInt(2), sqlInt(t.topEvent), sqlChar('L'), sqlReal(t.fad, 3)});
        }
    }
    stdEvents.flush();
}

} // namespace vxdemo
