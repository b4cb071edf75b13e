#pragma once
// The demo basin in memory: its stratigraphy and age scale, the taxonomy with
// the age range of every taxon, the lithologies, the users and the plan of
// every well. Wells are generated and written one at a time from this model.
#include "model/Discs.h"
#include "tools/DemoBuilder.h"
#include "tools/DemoRandom.h"
#include "tools/DemoSql.h"

#include <array>
#include <string>
#include <vector>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

constexpr char demoDisciplines[4] = {'M', 'N', 'P', 'A'};

// ---------------------------------------------------------------- stratigraphy

// IGD schemes of the demo.
enum DemoScheme : int {
    ChronoScheme = 1,
    LithoScheme = 2,
    ForamZoneScheme = 3,
    NannoZoneScheme = 4,
    SequenceScheme = 5,
};

// An IGD dictionary term.
struct Term {
    int id = 0;
    int schId = 0;
    int igdType = 0;
    int hier = 0;
    std::string name, abr;
    double uAge = 0, lAge = 0;   // younger and older end, Ma
    Rgb rgb;
};

struct LithMix {
    int lithId;
    double weight;
};

// A lithostratigraphic unit: a formation, or a member inside one.
struct Unit {
    std::string name, abr;
    int groupTerm = 0;            // IGD_DICT id of its group (formations)
    int termId = 0;               // IGD_DICT id of the unit itself
    int hier = 2;                 // 2 formation, 3 member
    double uAge = 0, lAge = 0;
    double thickness = 0;         // metres at the basin centre (formations)
    std::vector<LithMix> liths;
    int bathyTop = 4, bathyBase = 4;   // terms of the bathymetry scheme
    int setting = 4;                   // term of the depositional setting scheme
    std::array<double, 4> yield{};     // fossil yield per discipline, 0 to 1
    bool reservoir = false;
    std::string description;
};

struct Surface {
    int id = 0;
    double age = 0;
    std::string name;
    int type = 3;   // 1 maximum flooding, 2 transgressive, 3 sequence boundary
};

// A zone boundary of a biozone scheme and the marker taxon whose top defines it.
struct ZoneBoundary {
    double age = 0;
    int markerTaxon = -1;   // index into taxa
};

struct Stratigraphy {
    std::vector<Term> terms;                   // every IGD_DICT term
    std::vector<int> chronoTerms;              // indexes into terms
    std::vector<Unit> formations;
    std::vector<Unit> members;                 // each inside one formation
    std::vector<int> memberFormation;
    std::vector<int> groupTerms;               // indexes into terms
    std::array<std::vector<int>, 2> zoneTerms;           // foram, nanno: indexes into terms
    std::array<std::vector<ZoneBoundary>, 2> boundaries; // zone (hier 2) boundaries, young to old
    std::vector<int> sequenceTerms;            // indexes into terms
    std::vector<Surface> surfaces;             // young to old
    const Term& term(int id) const;
};

// ---------------------------------------------------------------- taxonomy

struct Category {
    std::string mnem, name;
    char disc;
    Rgb rgb;
};

struct Genus {
    int id = 0;
    std::string name, cat;
    char disc = 'M';
    double youngest = 0, oldest = 0;   // the ages the genus lived in
};

struct Taxon {
    int id = 0;
    int genus = 0;   // index into genera
    std::string q1, species, q2, q3, subSpecies, q4, author;
    int year = 0;
    std::string alphaCode;
    char disc = 'M';
    double lad = 0, fad = 0;   // last and first appearance, Ma (lad < fad)
    double presence = 0.5;     // chance to be found in a productive sample within its range
    double abundance = 3;      // mean count where found
    double peak = 0;           // age of its acme
    int fraction = 1;          // 0 coarse, 1 medium, 2 fine
    bool marker = false;
    bool longRanging = false;
    int senior = -1;           // a junior synonym: index of the preferred taxon
    int junior = -1;           // the index of its junior synonym
    int topEvent = 0, singleEvent = 0;   // EVENTDIC ids
    std::string name;          // genus and species, for texts
};

struct TaxonGroup {
    int id = 0;
    std::string name, abr;
    std::vector<int> taxa;   // indexes
    Rgb rgb;
};

struct Taxonomy {
    std::vector<Category> categories;
    std::vector<Genus> genera;
    std::vector<Taxon> taxa;
    std::array<std::vector<int>, 4> byDiscipline;
    std::vector<TaxonGroup> groups;
};

// ---------------------------------------------------------------- lithology

struct Lithology {
    int id = 0;
    std::string descr, abr;
    char cmp = 'N';
    double grainSize = 0;
    Rgb rgb;
    double cellW = 4, cellH = 4;
    std::vector<std::string> lines;   // pattern definition lines
    double gr = 80, dt = 120, rhob = 2.3, rt = 2, nphi = 0.3;   // log response
};

const Lithology& lithology(int id);
const std::vector<Lithology>& lithologies();

// ---------------------------------------------------------------- users

struct DemoUser {
    int id;
    std::string abr, name;
    char disc;
    int priv;
    Rgb rgb;
};

const std::vector<DemoUser>& demoUsers();
const DemoUser& userFor(char disc, int which = 0);

// ---------------------------------------------------------------- wells

// One formation as found in a well: ages and true vertical depths.
struct Segment {
    int unit = 0;
    double uAge = 0, lAge = 0;
    double topTvd = 0, baseTvd = 0;
};

struct WellPlan {
    int id = 0;
    std::string code, name, operatorName, country, field, county, ocs, descrip, geoDatum;
    char type = 'W';    // 'O': elevation well
    char units = 'M';   // unit of its header values
    double lat = 0, lon = 0;
    int gridX = 0, gridY = 0;
    double td = 0;      // total depth, measured, metres
    double sb = 0, sl = 0, rte = 0;
    double elevation = 0;   // elevation of depth 0 (elevation wells)
    int datum = 1;
    DemoDate spud, comp;
    bool deviated = false;
    double kickoff = 0, build = 0, maxAngle = 0;   // degrees per 30 m, degrees
    bool twt = false;
    double firstSample = 0, cuttingsStep = 10;
    std::vector<Segment> segments;
    int cores = 0;

    double tvd(double md) const;
    double mdAtTvd(double tvd) const;
    double tdTvd() const { return tvd(td); }
    // Age at a measured depth; the segment index through seg.
    double ageAt(double md, int* seg = nullptr) const;
    // Measured depth of an age; false when the age is missing in the well
    // (a hiatus, or beyond its section), with md set to where it would lie.
    bool mdOfAge(double age, double* md) const;
    // The value stored in the depth columns: elevations for elevation wells.
    double stored(double md) const { return type == 'O' ? elevation - md : md; }
};

struct DemoWorld {
    DemoOptions options;
    DemoRandom random;
    Stratigraphy strat;
    Taxonomy taxonomy;
    std::vector<WellPlan> wells;
    int nextSample = 1, nextAnalysis = 1, nextCurve = 1, nextEvent = 1;
    DemoSummary summary;
    std::vector<std::string> files;

    explicit DemoWorld(const DemoOptions& o) : options(o), random(o.seed) {}
    double sizeFactor(double fixture, double normal, double large) const;
};

// One bed of the interpreted lithology column (measured depths).
struct Bed {
    double top = 0, base = 0;
    int lith = 1001;
    bool hydrocarbon = false;
};

// Builders of the model (in memory).
void buildStratigraphy(DemoWorld& world);
void buildTaxonomy(DemoWorld& world);
void planWells(DemoWorld& world);

// Writers.
void writeSettings(DemoWorld& world, DemoSql& sql);
void writeLithologyCatalogue(DemoWorld& world, DemoSql& sql);
void writeStratigraphy(DemoWorld& world, DemoSql& sql);
void writeTaxonomy(DemoWorld& world, DemoSql& sql);
void writeWell(DemoWorld& world, DemoSql& sql, const WellPlan& well);
// The stored charts and templates, after the wells.
void writeCharts(DemoWorld& world, DemoSql& sql);
// The wireline curves of a well: log tables, and LAS and delimited files when
// the options name a folder. Density and sonic start at the second run.
// The name of a well's log files in the log folder, without extension.
std::string demoLogFileStem(const std::string& code);
// The line of a well's LAS file that starts its data section ("~A").
int demoLasDataLine();
void writeLogs(DemoWorld& world, DemoSql& sql, const WellPlan& well, const std::vector<Bed>& beds,
               double secondRunMd);

} // namespace vxdemo
