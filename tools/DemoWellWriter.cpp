// One well of the demo: header, trajectory, samples, lithology, analyses with
// their occurrences, events, interpreted zones, palaeoenvironments, comments,
// line of correlation, strontium ages and logs.
#include "tools/DemoModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// One sample of the well, in measured depth. Cuttings have topMd one cuttings step above md, while
// sidewall, core and log samples have the two equal. Age, formation and member are derived from md
// by locate(), so md has to be set first and must not change afterwards without locating again.
struct Smp {
    int id = 0;
    double md = 0;       // representative depth (the base)
    double topMd = 0;
    // Makes writeSamples() store a NULL top depth instead of topMd. buildSamples() sets it at
    // random for about half of the sidewall cores.
    bool topNull = false;
    std::string type;    // CU SC CO OC LOG
    std::string label;
    double age = 0;
    int formation = 0;
    // Index into the members of the stratigraphy, or -1 where the sample's age falls in no member
    // of its formation.
    int member = -1;
};

// A zone end: the sample and its boundary type.
struct Pick {
    int sample = 0;   // index into samples
    // Boundary code stored with the zone: 3 is the ordinary one, 2 a probable boundary, 4 an
    // unconformity and 6 the faulted contact in writeLithostratigraphy().
    int bnd = 3;
    // Cleared when a biozone boundary comes from the age model instead of a marker taxon; the zone
    // row then gets Y as its qualifier on that side.
    bool observed = true;
};

// One analyst's study of a set of samples in one discipline. The sample indexes must be in depth
// order, because the header takes its depth range from the first and the last of them. The analyst
// is borrowed, so the user record has to outlive the analysis.
struct Analysis {
    int id = 0;
    char disc = 'M';
    int number = 1;
    const DemoUser* analyst = nullptr;
    int scheme = 1;
    // Makes occurrences go out under the id of the junior name where the taxon has one.
    bool oldNames = false;
    Rgb colour;
    std::vector<int> samples;   // indexes
    DemoDate from, to;
    std::string comments;
};

// Where a taxon was found, kept per taxon for the events and the biozone boundaries. An index of
// -1 means not found; top and base may be the same sample when the taxon occurs once.
struct Seen {
    int top = -1, base = -1;   // sample indexes, shallowest and deepest in situ
    int acme = -1, acmeCount = 0;
};

// Changes the first byte only and returns an empty string as it is. The cast to unsigned char is
// needed because toupper is undefined for negative char values.
std::string upperFirst(std::string s)
{
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// Writes the rows of one well. The early steps build samples, cores, beds and analyses in memory,
// and later steps read them back to write zones, events and comments that agree with one another.
// Samples are referred to by their index in samples_, so that list must not be reordered or
// shortened once buildSamples() has run. The object serves for one call of write(), since the
// steps append to its lists.
class WellWriter {
public:
    // The well's random stream is forked with a key made from its id, 1003 for well 3, so wells
    // with different ids use different keys. The stratigraphy and taxonomy are references into the
    // world, which must outlive the writer.
    WellWriter(DemoWorld& world, DemoSql& sql, const WellPlan& w)
        : world_(world), sql_(sql), w_(w), strat_(world.strat), tx_(world.taxonomy),
          rnd_(world.random.fork(1000 + static_cast<std::uint64_t>(w.id)))
    {
    }

    void write()
    {
        // The order matters twice. Later steps read what earlier ones stored: buildSamples() needs
        // the cores, writeLithology() the beds, and events, biozones and comments need what
        // writeAnalyses() collected. Many steps also draw from the same random stream, so moving,
        // adding or removing a draw changes the data of the steps after it.
        writeHeader();
        planCores();
        buildSamples();
        writeSamples();
        buildBeds();
        writeLithology();
        writeCasingAndMarkers();
        writeAnalyses();
        writeEvents();
        writeChronostratigraphy();
        writeLithostratigraphy();
        writeBiozones();
        writeSequences();
        writeColumnMaps();
        writeEnvironments();
        writeComments();
        writeLineOfCorrelation();
        writeStrontiumAges();
        // Needs the beds from buildBeds() and the depth that writeCasingAndMarkers() stored, so it
        // cannot move ahead of either.
        writeLogs(world_, sql_, w_, beds_, secondRunMd_);
        sql_.commit();
    }

private:
    DemoWorld& world_;
    DemoSql& sql_;
    const WellPlan& w_;
    const Stratigraphy& strat_;
    const Taxonomy& tx_;
    DemoRandom rnd_;

    // A planned core with its measured depths. The number is text because it is stored as text,
    // and the shift is the value written for the core's top.
    struct Core {
        double top, base;
        std::string number;
        char recovered;
        double shift;
    };
    std::vector<Core> cores_;
    std::vector<Smp> samples_;
    std::vector<int> reference_;   // CU and SC samples by depth
    std::vector<Bed> beds_;
    std::vector<Analysis> analyses_;
    // One entry per taxon, under the same index as in the taxonomy; sized and filled by
    // writeAnalyses().
    std::vector<Seen> seen_;
    // Filled by buildSamples() wherever two neighbouring segments leave an age gap, and read by
    // nearUnconformity().
    std::vector<double> unconformities_;   // measured depths
    std::map<int, std::vector<int>> taxaAtSample_;   // in-situ taxa by sample index (for comments)
    // Depth of the second casing shoe, handed on to the log step. It stays 0 until
    // writeCasingAndMarkers() has run.
    double secondRunMd_ = 0;

    // ------------------------------------------------------------ helpers

    std::string depth(double md) const { return sqlReal(w_.stored(md), 3); }
    DemoDate analysisDate(int days) const { return w_.comp.addDays(days); }

    const Unit& formationOf(const Smp& s) const { return strat_.formations[static_cast<std::size_t>(s.formation)]; }

    // Fills age, formation and member from the depth. The age model also reports which segment the
    // depth falls in, and that segment's unit is the formation.
    void locate(Smp& s) const
    {
        int seg = 0;
        s.age = w_.ageAt(s.md, &seg);
        s.formation = w_.segments[static_cast<std::size_t>(seg)].unit;
        s.member = -1;
        // Both age limits count as inside, so a sample exactly on the boundary between two members
        // goes to the one later in the list, which overwrites the earlier match.
        for (std::size_t m = 0; m < strat_.members.size(); ++m)
            if (strat_.memberFormation[m] == s.formation && s.age >= strat_.members[m].uAge &&
                s.age <= strat_.members[m].lAge)
                s.member = static_cast<int>(m);
    }

    // Index of the cuttings or sidewall sample closest to a depth. Depths outside the sampled
    // section give the first or last reference sample. The list must not be empty, because its
    // ends are read without a check.
    int nearestReference(double md) const
    {
        auto it = std::lower_bound(reference_.begin(), reference_.end(), md,
                                   [&](int i, double d) { return samples_[static_cast<std::size_t>(i)].md < d; });
        if (it == reference_.end())
            return reference_.back();
        if (it == reference_.begin())
            return *it;
        // The binary search found the first sample at or below the depth, so the candidates are
        // that one and the one above. A tie goes to the shallower: between samples at 100 and 103
        // m, a depth of 101.5 m gives the one at 100.
        int after = *it, before = *(it - 1);
        return md - samples_[static_cast<std::size_t>(before)].md <= samples_[static_cast<std::size_t>(after)].md - md
                   ? before
                   : after;
    }

    const Smp& sample(int i) const { return samples_[static_cast<std::size_t>(i)]; }
    int firstReference() const { return reference_.front(); }
    int lastReference() const { return reference_.back(); }

    // Tells whether a depth lies within the tolerance, in metres and inclusive, of a recorded
    // unconformity. It needs buildSamples() to have run.
    bool nearUnconformity(double md, double tolerance) const
    {
        for (double u : unconformities_)
            if (std::fabs(u - md) <= tolerance)
                return true;
        return false;
    }

    // The zone end for an age, from the age model.
    Pick pickForAge(double age) const
    {
        // Ages outside the sampled section are held at its first or last sample. A zone lying
        // wholly outside thus gets the same sample at both ends, and addZone() drops it.
        if (age <= sample(firstReference()).age)
            return {firstReference(), 3, true};
        if (age >= sample(lastReference()).age)
            return {lastReference(), 3, true};
        double md = 0;
        // An age that is missing from the well, lost in a hiatus, still gets the sample nearest to
        // the depth the model returns, but with the unconformity code 4. The same code is given
        // within half a metre of a recorded unconformity.
        bool present = w_.mdOfAge(age, &md);
        int s = nearestReference(md);
        if (!present || nearUnconformity(md, 0.5))
            return {s, 4, true};
        // Some boundaries are less certain than others, the same in every version.
        int h = static_cast<int>(std::fmod(age * 1000.0, 17.0));
        // The code comes from the age itself and not from a random draw, which is what keeps it
        // equal between versions. Age 16.0 gives 16000 mod 17 = 3 and code 2, age 9.0 gives 7 and
        // code 1, and age 10.0 gives 4 and the ordinary code 3.
        return {s, h == 3 ? 2 : (h == 7 ? 1 : 3), true};
    }

    // ------------------------------------------------------------ header

    void writeHeader()
    {
        RowWriter ident(sql_, "WELL_IDENT", "well_id,well_code,descrip");
        ident.add({sqlInt(w_.id), sqlText(w_.code), sqlText(w_.descrip)});
        ident.flush();

        // Header depths are metres, as all well data, whatever the unit letter.
        bool elevation = w_.type == 'O';
        double td = elevation ? w_.stored(w_.td) : w_.td;
        // For a well of type O the kick-off column holds the elevation instead, and its total
        // depth goes through the same conversion as the other stored depths.
        double kicko = elevation ? w_.elevation : w_.kickoff;
        // One list serves both header tables, so its order must match the column lists of WELLS
        // and WELLS_MASTER alike. A new column has to be added in all three places at the same
        // position.
        std::vector<std::string> values = {
            sqlText(w_.code),  sqlText(w_.name), sqlText(w_.operatorName), sqlText(w_.country), sqlText(w_.field),
            sqlText(w_.county), sqlText(w_.ocs), sqlInt(w_.gridX), sqlInt(w_.gridY), sqlReal(w_.lat, 5),
            sqlReal(w_.lon, 5), sqlReal(td, 2), sqlReal(w_.sl, 2), sqlReal(w_.sb, 2), sqlReal(w_.rte, 2),
            sqlReal(kicko, 2), sqlChar(w_.type), sqlChar(w_.units), sqlInt(w_.datum), sqlDate(w_.spud),
            sqlDate(w_.comp), sqlText(w_.geoDatum)};
        RowWriter wells(sql_, "WELLS",
                        "well_code,well_name,operator,country,field,county,ocs,grid_x,grid_y,lat_dec,long_dec,td,sl,"
                        "sb,rte,kicko,type,units,datum,spud_date,comp_date,geoDatum");
        wells.add(values);
        wells.flush();
        RowWriter master(sql_, "WELLS_MASTER",
                         "well_code,WELL_NAME,OPERATOR,COUNTRY,FIELD,COUNTY,OCS,GRID_X,GRID_Y,LAT_DEC,LONG_DEC,TD,SL,"
                         "SB,RTE,KICKO,TYPE,UNITS,DATUM,SPUD_DATE,COMP_DATE,GEODATUM");
        master.add(values);
        master.flush();

        if (w_.deviated) {
            RowWriter tvd(sql_, "WELLTVD", "well_id,ddepth,tvdepth");
            // The loop stops short of total depth and the last row is written apart, so total
            // depth is present exactly once. With 100 m the rows are 0, 30, 60, 90 and 100; with
            // 90 m they are 0, 30, 60 and 90.
            for (double md = 0; md < w_.td; md += 30.0)
                tvd.add({sqlInt(w_.id), sqlReal(md, 2), sqlReal(w_.tvd(md), 2)});
            tvd.add({sqlInt(w_.id), sqlReal(w_.td, 2), sqlReal(w_.tvd(w_.td), 2)});
            tvd.flush();
        }
        if (w_.twt) {
            // Water at 1500 m/s, then a velocity that grows with depth.
            RowWriter twt(sql_, "WELLTWT", "well_id,ddepth,twt");
            // Two-way time in milliseconds, summed from the surface down. It carries over from row
            // to row, so each step adds only the interval since the last depth.
            double time = 0, last = 0;
            for (double md = 0; md <= w_.td + 0.01; md += 25.0) {
                double z0 = w_.tvd(last), z1 = w_.tvd(md);
                // Sums over vertical depth in slices of one metre, the last one cut to what
                // remains. The factor 2000 is two ways times 1000 ms: 100 m of water adds 2000 *
                // 100 / 1500 = 133.3 ms.
                for (double z = z0; z < z1; z += 1.0) {
                    double v = z < w_.sb ? 1500.0 : 1650.0 + 0.65 * (z - w_.sb);
                    time += 2000.0 * std::min(1.0, z1 - z) / v;
                }
                last = md;
                // The time through the water is still summed above the sea bed, but rows begin at
                // the first step at or below it.
                if (md >= w_.sb)
                    twt.add({sqlInt(w_.id), sqlReal(md, 2), sqlReal(time, 2)});
            }
            twt.flush();
        }
        ++world_.summary.wells;
    }

    // ------------------------------------------------------------ samples

    void planCores()
    {
        // Cores in a reservoir member, or else in the deepest formations reached.
        std::vector<double> tops;
        // Reservoir members are listed first so that they get the cores before the other members
        // are tried.
        std::vector<const Unit*> members;
        for (const Unit& m : strat_.members)
            if (m.reservoir)
                members.push_back(&m);
        for (const Unit& m : strat_.members)
            if (!m.reservoir)
                members.push_back(&m);
        for (std::size_t m = 0; m < members.size() && static_cast<int>(tops.size()) < w_.cores; ++m) {
            double md = 0;
            // The target lies 0.3 in age below the member's top. The 30 m margin above total depth
            // leaves room for the longest core of 27 m, and the 50 m margin keeps cores clear of
            // the first sample.
            if (w_.mdOfAge(members[m]->uAge + 0.3, &md) && md + 30 < w_.td && md > w_.firstSample + 50)
                tops.push_back(std::round(md));
        }
        // Places the cores still lacking at 85, 70, 55 percent and so on of the total depth: in a
        // well of 2000 m the first goes to 1700 m and the next to 1400 m.
        for (double f = 0.85; static_cast<int>(tops.size()) < w_.cores; f -= 0.15)
            tops.push_back(std::round(w_.td * f));
        // Sorted before numbering, so that core numbers increase downwards whichever rule placed
        // the cores.
        std::sort(tops.begin(), tops.end());
        int number = 1;
        for (double top : tops) {
            // Fixture data has cores of 9 m and draws nothing here; the other sizes get two or
            // three lengths of 9 m.
            double length = world_.options.size == DemoSize::Fixture ? 9.0 : rnd_.range(2, 3) * 9.0;
            Core c;
            c.top = top;
            c.base = top + length;
            // The second core carries its number in decimal form. Code that builds labels from the
            // number has to cope with it, as buildSamples() does by taking the first character.
            c.number = number == 2 ? "2.0" : std::to_string(number);
            // The draw comes before the test for the first core, so it is spent on every core,
            // although the first one is marked as recovered whatever the draw gives.
            c.recovered = rnd_.chance(0.8) || number == 1 ? 'Y' : 'N';
            c.shift = std::round(rnd_.uniform(0.8, 3.5) * 10.0) / 10.0;
            cores_.push_back(c);
            ++number;
        }
    }

    // Appends a sample and places it in the stratigraphy. Ids come from a counter in the world
    // that runs on across wells, so two wells do not share a sample id.
    void addSample(double md, double topMd, const std::string& type, const std::string& label, bool topNull = false)
    {
        Smp s;
        s.id = world_.nextSample++;
        s.md = md;
        s.topMd = topMd;
        s.topNull = topNull;
        s.type = type;
        s.label = label;
        locate(s);
        samples_.push_back(s);
    }

    // Samples are appended kind by kind: cuttings, sidewall cores, core samples, log picks, junk.
    // The list is therefore not in depth order as a whole, and code that needs depth order must
    // use reference_ or an analysis's own sorted list.
    void buildSamples()
    {
        double step = w_.cuttingsStep;
        // The small tolerance keeps a last sample that falls on total depth despite rounding in
        // the running sum. Depths are rounded to centimetres, and the top of a cuttings interval
        // is held at 0 or deeper.
        for (double md = w_.firstSample; md <= w_.td + 1e-6; md += step)
            addSample(std::round(md * 100) / 100, std::max(0.0, std::round((md - step) * 100) / 100), "CU", "");
        // Sidewall cores low in the well, about one per 45 m.
        int swc = 1;
        // Starts at 35 percent of total depth, or 30 m below the first sample if that is deeper,
        // and stops 5 m above the bottom. Depths are rounded to half a metre.
        for (double md = std::max(w_.firstSample + 30, w_.td * 0.35); md < w_.td - 5; md += rnd_.uniform(30, 60)) {
            double d = std::round(md * 2) / 2;
            addSample(d, d, "SC", "SWC " + std::to_string(swc++), rnd_.chance(0.5));
        }
        // A recovered core gives one sample per metre, taken at the half metres. A 9 m core
        // numbered 1 gives C1-1 at 0.5 m below its top through C1-9 at 8.5 m. A core that was not
        // recovered keeps its row in CORES but yields no samples.
        for (const Core& c : cores_)
            if (c.recovered == 'Y')
                for (double md = c.top + 0.5; md < c.base; md += 1.0)
                    addSample(md, md, "CO", "C" + c.number.substr(0, 1) + "-" + std::to_string(int(md - c.top) + 1));
        // Log picks at the formation and member boundaries.
        for (std::size_t i = 1; i < w_.segments.size(); ++i) {
            // The loop starts at the second segment because the top of the first is no contact
            // between two formations. The picks are rounded to 0.1 m, which logPick() allows for
            // when it looks them up.
            double md = w_.mdAtTvd(w_.segments[i].topTvd);
            if (md > w_.firstSample && md < w_.td)
                addSample(std::round(md * 10) / 10, std::round(md * 10) / 10, "LOG", "Log pick");
            // Segments that follow without a break share the boundary age, so an unconformity
            // shows as a gap: a base at 23.0 over a top at 28.1. The tiny tolerance stops rounding
            // in equal ages from counting as one.
            if (w_.segments[i - 1].lAge < w_.segments[i].uAge - 1e-9)
                unconformities_.push_back(md);
        }
        for (const Unit& m : strat_.members)
            for (double age : {m.uAge, m.lAge}) {
                // Member boundaries absent from this well, or outside the sampled depths, get no
                // pick. One that coincides with a formation boundary adds a second pick at that
                // depth, and logPick() then uses the earlier of the two.
                double md = 0;
                if (w_.mdOfAge(age, &md) && md > w_.firstSample && md < w_.td)
                    addSample(std::round(md * 10) / 10, std::round(md * 10) / 10, "LOG", "Log pick");
            }
        // Junk basket samples at the bottom of two bit runs.
        addSample(std::round(w_.td * 0.6), std::round(w_.td * 0.6) - 1, "OC", "JB-1");
        // These OC samples go to the SAMPLES table only; neither the analyses nor the reference
        // list take them up.
        addSample(std::round(w_.td - 2), std::round(w_.td - 3), "OC", "JB-2");

        // Log picks, core and junk samples stay out of the reference list, so zone ends taken from
        // the age model always rest on cuttings or sidewall cores.
        for (std::size_t i = 0; i < samples_.size(); ++i)
            if (samples_[i].type == "CU" || samples_[i].type == "SC")
                reference_.push_back(static_cast<int>(i));
        std::sort(reference_.begin(), reference_.end(), [&](int a, int b) {
            return samples_[static_cast<std::size_t>(a)].md < samples_[static_cast<std::size_t>(b)].md;
        });
        world_.summary.samples += static_cast<long>(samples_.size());
    }

    void writeSamples()
    {
        RowWriter rows(sql_, "SAMPLES",
                       "samp_id,well_id,top_depth,base_depth,type,created,modified,creator,modifier,label");
        DemoDate created = w_.comp.addDays(3);
        for (const Smp& s : samples_) {
            // Sidewall cores and log picks show a later edit by a second user, 30 days after
            // creation; the other kinds keep their creation date and creator.
            bool late = s.type == "SC" || s.type == "LOG";
            rows.add({sqlInt(s.id), sqlInt(w_.id), s.topNull ? sqlNull : depth(s.topMd), depth(s.md), sqlText(s.type),
                      sqlDate(created), sqlDate(late ? created.addDays(30) : created), sqlText("ADM"),
                      sqlText(late ? "JMH" : "ADM"), sqlText(s.label)});
        }
        rows.flush();

        RowWriter cores(sql_, "CORES", "well_id,top_depth,base_depth,corenum,recovered");
        RowWriter shifts(sql_, "CORESHIFT", "well_id,depth,shift");
        for (const Core& c : cores_) {
            cores.add({sqlInt(w_.id), depth(c.top), depth(c.base), sqlText(c.number), sqlChar(c.recovered)});
            // Each core of a well not of type O gets two shift points, with 0.4 m more at the
            // base. A shift of 1.3 m at the top becomes 1.7 m at the base, so the correction
            // varies along the core.
            if (w_.type != 'O') {
                shifts.add({sqlInt(w_.id), depth(c.top), sqlReal(c.shift, 2)});
                shifts.add({sqlInt(w_.id), depth(c.base), sqlReal(c.shift + 0.4, 2)});
            }
        }
        cores.flush();
        shifts.flush();
    }

    // ------------------------------------------------------------ lithology

    int pickLith(const std::vector<LithMix>& mix)
    {
        // The weighted draw returns a position, which is valid in the mix because the weights are
        // copied in the same order. The mix must not be empty.
        std::vector<double> weights;
        for (const auto& m : mix)
            weights.push_back(m.weight);
        return mix[static_cast<std::size_t>(rnd_.weighted(weights))].lithId;
    }

    // Fills the well with beds that touch each other, from the surface in a type O well or the sea
    // bed in others, down to total depth. Each bed starts at the base of the one before, and the
    // last is cut at total depth, which bedAt() relies on.
    void buildBeds()
    {
        double md = w_.type == 'O' ? 0.0 : w_.sb;
        double scale = world_.options.size == DemoSize::Fixture ? 2.0 : 1.0;
        while (md < w_.td) {
            Smp probe;
            // The unit is looked up 0.1 m below the bed's top. Bed bases are rounded to 0.1 m and
            // may sit up to 0.05 m above the true contact, so a probe at the top itself could
            // still find the unit above.
            probe.md = md + 0.1;
            locate(probe);
            const Unit& unit = probe.member >= 0 ? strat_.members[static_cast<std::size_t>(probe.member)]
                                                 : strat_.formations[static_cast<std::size_t>(probe.formation)];
            // Thickness is 3 to 25 m in steps of half a metre, and doubled for fixture data to
            // give fewer beds.
            double thickness = std::round(rnd_.uniform(3, 25) * scale * 2) / 2;
            double base = std::min(md + thickness, w_.td);
            // Beds end at formation boundaries.
            for (const Segment& s : w_.segments) {
                // Base shrinks as the loop goes on, so the shallowest contact inside the bed wins.
                // A bed from 100 to 120 m with a contact at 112.34 m ends at 112.3 m. Contacts
                // within half a metre of the top are ignored, which keeps the next bed from being
                // cut to a sliver and the outer loop moving down.
                double b = w_.mdAtTvd(s.topTvd);
                if (b > md + 0.5 && b < base)
                    base = std::round(b * 10) / 10;
            }
            Bed bed;
            bed.top = md;
            bed.base = base;
            bed.lith = pickLith(unit.liths);
            // Only the coarser lithologies of a reservoir unit in this one field are flagged. The
            // flag travels with the beds to the log step.
            bed.hydrocarbon = unit.reservoir && lithology(bed.lith).grainSize >= 3 && w_.field == "Harrow";
            beds_.push_back(bed);
            md = base;
        }
    }

    // Returns the first bed whose base is below the depth, so a depth exactly on a contact belongs
    // to the bed underneath. Depths beyond the last base give the last bed. The list must have
    // been built, as an empty one has no last bed.
    const Bed& bedAt(double md) const
    {
        for (const Bed& b : beds_)
            if (md < b.base)
                return b;
        return beds_.back();
    }

    void writeLithology()
    {
        RowWriter ilith(sql_, "VXILITH", "well_id,top_depth,base_depth,lith_id");
        RowWriter gs(sql_, "VXGS", "well_id,depth,grain_size");
        // Bed limits and grain size go to separate tables; the grain size is a single point at the
        // middle of the bed.
        for (const Bed& b : beds_) {
            ilith.add({sqlInt(w_.id), depth(b.top), depth(b.base), sqlInt(b.lith)});
            gs.add({sqlInt(w_.id), depth((b.top + b.base) / 2), sqlReal(lithology(b.lith).grainSize, 2)});
        }
        ilith.flush();
        gs.flush();

        // Qualifiers, accessories, stringers and free texts along the column.
        RowWriter qlith(sql_, "VXQLITH", "well_id,top_depth,type,alignment,plotpos,lith_id,txt");
        static const int qualifiers[] = {2000, 2001, 2003, 2004, 2005, 2006, 2008, 2009};
        static const int accessories[] = {3000, 3003, 3004, 3005, 3011, 3013, 3014, 3016, 3018, 3019, 3021, 3033, 3041};
        static const int stringers[] = {4001, 4002, 4003, 4004, 4005};
        static const char* const texts[] = {"Gas peak", "Oil shows", "Tuff bands", "Loss of returns", "Cement"};
        static const char align[] = {'L', 'C', 'R'};
        double step = world_.options.size == DemoSize::Fixture ? 80.0 : 40.0;
        // Entries are spaced at random between half and one and a half steps, so 20 to 60 m apart,
        // or 40 to 120 m in fixture data.
        for (double md = w_.firstSample + 15; md < w_.td; md += rnd_.uniform(step * 0.5, step * 1.5)) {
            double r = rnd_.uniform();
            char type;
            int lith;
            std::string text;
            // One draw decides the kind: 40 percent qualifiers, 35 percent accessories, 18 percent
            // stringers and 7 percent free texts. Only a free text has words of its own, and it
            // carries lithology 0.
            if (r < 0.4) {
                type = 'Q';
                lith = qualifiers[rnd_.next() % std::size(qualifiers)];
            } else if (r < 0.75) {
                type = 'A';
                lith = accessories[rnd_.next() % std::size(accessories)];
            } else if (r < 0.93) {
                type = 'S';
                lith = stringers[rnd_.next() % std::size(stringers)];
            } else {
                type = 'Z';
                lith = 0;
                text = texts[rnd_.next() % std::size(texts)];
            }
            char a = type == 'Q' ? 'L' : align[rnd_.next() % 3];
            qlith.add({sqlInt(w_.id), depth(std::round(md)), sqlChar(type), sqlChar(a),
                       sqlReal(std::round(rnd_.uniform(10, 90))), sqlInt(lith), sqlText(text)});
        }
        qlith.flush();

        // Cuttings lithology percentages: the bed at the sample and its neighbours.
        RowWriter slith(sql_, "VXSLITH", "well_id,samp_id,lith_id,percnt");
        int n = 0;
        for (const Smp& s : samples_) {
            // The counter advances only for cuttings, because the type test comes first and skips
            // the rest. Percentages are thus written for the first, third, fifth cutting and so
            // on, whatever other samples lie in the list.
            if (s.type != "CU" || (n++ % 2))
                continue;
            // The main lithology is read just above the sample's base and the second just below
            // its top. The offset of 0.01 m keeps a depth on a bed contact from falling into the
            // bed outside the interval.
            int main = bedAt(s.md - 0.01).lith;
            int other = bedAt(std::max(0.0, s.topMd) + 0.01).lith;
            const Unit& unit = formationOf(s);
            int pick = rnd_.range(0, static_cast<int>(unit.liths.size()) - 1);
            int third = unit.liths[static_cast<std::size_t>(pick)].lithId;
            // Shares come in tens and add up to 100. If the first is 60, the second is 10 to 40;
            // with 30 the third gets the last 10, and with 40 there is no third.
            int p1 = 10 * rnd_.range(5, 8);
            int p2 = 10 * rnd_.range(1, (100 - p1) / 10);
            int p3 = 100 - p1 - p2;
            // Collecting the shares by lithology merges equal ones, so a sample has a single row
            // per lithology and the total stays 100. With 60 and 30 in the same bed lithology, one
            // row of 90 results.
            std::map<int, int> pct;
            pct[main] += p1;
            pct[other] += p2;
            if (p3 > 0)
                pct[third] += p3;
            for (const auto& [lith, p] : pct)
                slith.add({sqlInt(w_.id), sqlInt(s.id), sqlInt(lith), sqlInt(p)});
        }
        slith.flush();
    }

    void writeCasingAndMarkers()
    {
        RowWriter casing(sql_, "CASING", "well_id,depth,diam");
        struct Shoe {
            double md;
            const char* diam;
        };
        std::vector<Shoe> shoes;
        if (w_.type == 'O')
            shoes = {{30, "20\""}, {std::round(w_.td * 0.3), "13 3/8\""}, {std::round(w_.td * 0.75), "9 5/8\""}};
        else {
            // Deeper wells get more strings. At a total depth of 2200 m the shoes are 60 m below
            // the sea bed, then at 450, 924 and 1600 m; the liner appears only beyond 2500 m.
            shoes = {{w_.sb + 60, "30\""}, {std::round(std::min(450.0, w_.td * 0.4)), "20\""}};
            if (w_.td > 1500)
                shoes.push_back({std::round(w_.td * 0.42), "13 3/8\""});
            if (w_.td > 2000)
                shoes.push_back({std::round(w_.td - 600), "9 5/8\""});
            if (w_.td > 2500)
                shoes.push_back({std::round(w_.td - 15), "7\" liner"});
        }
        for (const Shoe& s : shoes)
            casing.add({sqlInt(w_.id), depth(s.md), sqlText(s.diam)});
        casing.flush();
        // Taken from the second shoe, which both kinds of well have: 450 m in a 2200 m well. The
        // log step uses it, so the order of the first two shoes matters beyond this table.
        secondRunMd_ = shoes.size() > 1 ? shoes[1].md : w_.firstSample;

        RowWriter marks(sql_, "WELLSMARK", "well_id,depth,name");
        for (std::size_t i = 1; i < w_.segments.size(); ++i) {
            const Unit& f = strat_.formations[static_cast<std::size_t>(w_.segments[i].unit)];
            double md = w_.mdAtTvd(w_.segments[i].topTvd);
            if (md >= w_.td)
                continue;
            // Keeps the first word of the formation name. For a name without a space, find returns
            // npos and substr takes the whole name.
            std::string name = "Top " + f.name.substr(0, f.name.find(' '));
            if (w_.segments[i - 1].lAge < w_.segments[i].uAge - 1e-9)
                name = "Unconformity";
            // The marker is placed up to 4 m off the formation top, so markers and log picks do
            // not coincide exactly. The name is cut to 20 characters.
            marks.add({sqlInt(w_.id), depth(md + rnd_.uniform(-4, 4)), sqlText(name.substr(0, 20))});
        }
        marks.flush();
    }

    // ------------------------------------------------------------ analyses

    void planAnalyses()
    {
        bool large = world_.options.size == DemoSize::Large;
        // Numbers, dates and signs a new analysis. The id comes from a counter in the world shared
        // by the wells. The first analysis of a discipline starts 30 days after completion, the
        // second after 40, and either ends 60 days later.
        auto make = [&](char disc, int number, const DemoUser& user, int scheme) {
            Analysis a;
            a.id = world_.nextAnalysis++;
            a.disc = disc;
            a.number = number;
            a.analyst = &user;
            a.scheme = scheme;
            a.oldNames = user.abr == "RKT";
            a.from = analysisDate(20 + 10 * number);
            a.to = a.from.addDays(60);
            return a;
        };
        // Indexes of the samples by kind, from which the four disciplines make their choices. Log
        // picks and junk samples are left out, so they are not analysed.
        std::vector<int> cuttings, swc, core;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const Smp& s = samples_[i];
            if (s.type == "CU")
                cuttings.push_back(static_cast<int>(i));
            else if (s.type == "SC")
                swc.push_back(static_cast<int>(i));
            else if (s.type == "CO")
                core.push_back(static_cast<int>(i));
        }
        // Micropalaeontology: every cutting and sidewall core; the cores as a
        // second analysis of the same analyst in the first well.
        Analysis m = make('M', 1, userFor('M', w_.id % 2), 1);
        m.samples = cuttings;
        m.samples.insert(m.samples.end(), swc.begin(), swc.end());
        if (w_.id == 1 && !core.empty()) {
            // The number 2 has consequences later on: its occurrences do not count for first and
            // last finds, and it gets no comments, because those steps look at number 1 only.
            Analysis m2 = make('M', 2, *m.analyst, 1);
            m2.samples = core;
            m2.colour = {255, 128, 0};
            m2.comments = "Core samples, picked at 125 microns";
            analyses_.push_back(m);
            analyses_.push_back(m2);
        } else {
            m.samples.insert(m.samples.end(), core.begin(), core.end());
            analyses_.push_back(m);
        }
        analyses_.front().comments = "Cuttings and sidewall cores, 63 micron residues";

        Analysis n = make('N', 1, userFor('N'), 2);
        // Outside the large size, nannofossils take the even cuttings and palynology the odd ones,
        // so the two disciplines alternate down the hole. The large size gives both of them every
        // cutting.
        for (std::size_t k = 0; k < cuttings.size(); ++k)
            if (large || k % 2 == 0)
                n.samples.push_back(cuttings[k]);
        n.samples.insert(n.samples.end(), swc.begin(), swc.end());
        n.comments = "Smear slides, light microscope";
        analyses_.push_back(n);

        Analysis p = make('P', 1, userFor('P', (w_.id + 1) % 2), 1);
        for (std::size_t k = 0; k < cuttings.size(); ++k)
            if (large || k % 2 == 1)
                p.samples.push_back(cuttings[k]);
        p.samples.insert(p.samples.end(), swc.begin(), swc.end());
        p.samples.insert(p.samples.end(), core.begin(), core.end());
        p.comments = "Kerogen slides, 10 micron sieved";
        analyses_.push_back(p);

        Analysis a = make('A', 1, userFor('A'), 3);
        a.samples = core;
        // Macrofossils take the core samples and every third sidewall core, beginning with the
        // first.
        for (std::size_t k = 0; k < swc.size(); k += 3)
            a.samples.push_back(swc[k]);
        a.comments = "Macrofossils from core slabs";
        if (a.samples.empty())
            a.samples = swc;
        analyses_.push_back(a);

        // The lists were joined kind by kind, so they need sorting by depth here. The header reads
        // its depth range from the ends, and writeComments() pairs a sample with one further down
        // the list.
        for (auto& an : analyses_)
            std::sort(an.samples.begin(), an.samples.end(), [&](int x, int y) { return sample(x).md < sample(y).md; });
    }

    // Water depth class of a sample, interpolated by age between the values at the top and base of
    // its formation. With 3 at the top and 5 at the base, a sample halfway gets 4, or 3 in a type
    // O well. The upper limit of 8 leaves room for the value plus one that writeAnalyses() stores
    // beside it. The minimum of 0.001 prevents a division by zero in a formation without duration.
    int bathymetryAt(const Smp& s) const
    {
        const Unit& u = formationOf(s);
        double f = (s.age - u.uAge) / std::max(0.001, u.lAge - u.uAge);
        int b = static_cast<int>(std::lround(u.bathyTop + (u.bathyBase - u.bathyTop) * std::clamp(f, 0.0, 1.0)));
        if (w_.type == 'O')
            --b;
        return std::clamp(b, 1, 8);
    }

    // Turns a count into the letter of the discipline's abundance scheme: 45 nannofossils give A,
    // 12 give C and 1 gives R. Micropalaeontology and palynology get an empty code, because they
    // store the counts themselves.
    std::string abundanceCode(char disc, int count) const
    {
        if (disc == 'N')
            return count >= 100 ? "D" : count >= 30 ? "A" : count >= 10 ? "C" : count >= 2 ? "F" : "R";
        if (disc == 'A')
            return count >= 5 ? "C" : "+";
        return "";
    }

    // Writes the analyses, their samples and the taxa found in them. On the way it records where
    // each taxon was seen, and events, biozone boundaries and comments are built on that record,
    // so those steps follow what is in the occurrence table.
    void writeAnalyses()
    {
        planAnalyses();
        seen_.assign(tx_.taxa.size(), Seen{});

        RowWriter headers(sql_, "ANALY_HDR",
                          "analy_id,well_id,analyst,disc_id,analy_no,date_from,date_to,depth_from,depth_to,comments,"
                          "envsch_id,abnsch_id,red,green,blue");
        for (const Analysis& a : analyses_) {
            // An analysis without samples gets no header, and the test also protects the calls to
            // front() and back() below.
            if (a.samples.empty())
                continue;
            headers.add({sqlInt(a.id), sqlInt(w_.id), sqlInt(a.analyst->id), sqlChar(a.disc), sqlInt(a.number),
                         sqlDate(a.from), sqlDate(a.to), depth(sample(a.samples.front()).md),
                         depth(sample(a.samples.back()).md), sqlText(a.comments), sqlInt(1), sqlInt(a.scheme),
                         sqlInt(a.colour.r), sqlInt(a.colour.g), sqlInt(a.colour.b)});
        }
        headers.flush();

        RowWriter details(sql_, "SMPDTL",
                          "samp_id,well_id,analy_id,picker,source,barren,modified,modifier,weight,coarse,medium,fine,"
                          "notes,proximal,distal");
        RowWriter occ(sql_, "TAXONOCC",
                      "samp_id,well_id,analy_id,spec_id,status,ident_type,abund,caved,marker,medium,coarse,fine,"
                      "preserv,colour");
        // Same table as the writer above, with a comments column in place of preservation and
        // colour. The first twelve columns must stay the same in both lists, since one row is
        // built for either.
        RowWriter noted(sql_, "TAXONOCC",
                        "samp_id,well_id,analy_id,spec_id,status,ident_type,abund,caved,marker,medium,coarse,fine,"
                        "comments");
        static const char* const notes[] = {"Strong caving", "Poor preservation", "Pyritised fauna",
                                            "Mud additives present", "Low residue"};
        static const char* const remarks[] = {"single specimen", "broken", "pyritised", "juvenile", "recrystallised"};
        double density = world_.sizeFactor(1.0, 1.0, 1.15);

        for (const Analysis& a : analyses_) {
            int d = disciplineIndex(a.disc);
            const std::vector<int>& pool = tx_.byDiscipline[static_cast<std::size_t>(d)];
            for (int si : a.samples) {
                const Smp& s = sample(si);
                const Unit& unit = formationOf(s);
                double yield = unit.yield[static_cast<std::size_t>(d)];
                if (s.type != "CU")
                    yield = std::min(1.0, yield * 1.15);
                // Poor yield makes barren samples likelier: a yield of 1 gives 2 percent, 0.5
                // gives 12 percent and 0 gives 42 percent.
                bool barren = rnd_.chance(0.02 + 0.4 * (1 - yield) * (1 - yield));
                int bathy = bathymetryAt(s);
                std::string source = s.type == "CU" ? "CUT" : s.type == "SC" ? "SWC" : "CORE";
                // Grams: picked residues for micropalaeontology, processed rock for palynology.
                std::string weight = sqlNull;
                if (a.disc == 'M')
                    weight = sqlReal(s.type == "CU" ? rnd_.uniform(20, 60) : rnd_.uniform(5, 15), 1);
                else if (a.disc == 'P')
                    weight = sqlReal(rnd_.uniform(10, 30), 1);
                std::string note = rnd_.chance(0.04) ? sqlText(notes[rnd_.next() % 5]) : sqlNull;
                bool split = a.disc == 'M';
                // The detail row is written before the barren test, so a barren sample is still on
                // record as examined and only lacks occurrences. The last two values are the water
                // depth class and the next one up.
                details.add({sqlInt(s.id), sqlInt(w_.id), sqlInt(a.id),
                             sqlText(a.disc == 'M' ? "LAB1" : a.analyst->abr), sqlText(source),
                             sqlChar(barren ? 'Y' : 'N'), sqlDate(a.from.addDays(si % 50)), sqlText(a.analyst->abr),
                             weight, split ? sqlReal(1) : sqlNull, split ? sqlReal(0.5) : sqlNull,
                             split ? sqlReal(0.25) : sqlNull, note,
                             sqlInt(bathy), sqlInt(bathy + 1)});
                if (barren)
                    continue;

                std::string preserv = a.disc == 'M' ? std::string(1, "GMP"[rnd_.range(0, 2)]) : "";
                double tvd = w_.tvd(s.md);
                std::string colour = a.disc != 'P' ? "" : tvd < 1500 ? "pale yellow" : tvd < 2500 ? "yellow" : "orange";

                auto add = [&](int ti, int count, char status, char caved) {
                    const Taxon& t = tx_.taxa[static_cast<std::size_t>(ti)];
                    // An analyst who uses old names records the junior name's id where there is
                    // one. The record of finds further down still uses the index of the taxon
                    // itself, so both names lead to the same events.
                    int specId = (a.oldNames && t.junior >= 0) ? tx_.taxa[static_cast<std::size_t>(t.junior)].id : t.id;
                    char ident = rnd_.chance(0.05) ? '?' : 'P';
                    int coarse = 0, medium = 0, fine = 0;
                    std::string abund = abundanceCode(a.disc, count);
                    bool counts = a.disc == 'M' || a.disc == 'P';
                    if (a.disc == 'M') {
                        (t.fraction == 0 ? coarse : t.fraction == 1 ? medium : fine) = count;
                        // Sometimes a third of the specimens moves to another size fraction, with
                        // the total unchanged. Ten in the medium fraction become 7 medium and 3
                        // fine; specimens of the fine fraction pass their share to medium. Counts
                        // up to 3 are left whole.
                        if (count > 3 && rnd_.chance(0.3)) {
                            int share = count / 3;
                            (t.fraction == 2 ? medium : fine) += share;
                            (t.fraction == 0 ? coarse : t.fraction == 1 ? medium : fine) -= share;
                        }
                    } else if (a.disc == 'P') {
                        // Palynology has no size fractions, so its whole count goes into the
                        // medium column.
                        medium = count;
                    }
                    std::vector<std::string> row = {
                        sqlInt(s.id), sqlInt(w_.id), sqlInt(a.id), sqlInt(specId), sqlChar(status), sqlChar(ident),
                        sqlText(abund), sqlChar(caved), sqlChar(t.marker ? 'Y' : 'N'),
                        counts ? sqlInt(medium) : sqlNull, counts ? sqlInt(coarse) : sqlNull,
                        counts ? sqlInt(fine) : sqlNull};
                    // About one occurrence in a hundred carries a remark and goes through the
                    // second writer. A reworked one gets the fixed text, because the random
                    // remarks do not explain its age.
                    if (rnd_.chance(0.01)) {
                        row.push_back(sqlText(status == 'R' ? "reworked from older strata" : remarks[rnd_.next() % 5]));
                        noted.add(row);
                    } else {
                        row.push_back(sqlText(preserv));
                        row.push_back(sqlText(colour));
                        occ.add(row);
                    }
                    ++world_.summary.occurrences;
                    // Only finds that are in situ, not caved, surely identified and from a first
                    // analysis count. Without this test caved specimens would push bases too deep,
                    // and the events and zones would follow them.
                    if (status == 'I' && caved == 'N' && ident == 'P' && a.number == 1) {
                        Seen& seen = seen_[static_cast<std::size_t>(ti)];
                        if (seen.top < 0 || s.md < sample(seen.top).md)
                            seen.top = si;
                        if (seen.base < 0 || s.md > sample(seen.base).md)
                            seen.base = si;
                        // The strict comparison keeps the first sample that reached the highest
                        // count, so a later equal count does not move the acme.
                        if (count > seen.acmeCount) {
                            seen.acmeCount = count;
                            seen.acme = si;
                        }
                        taxaAtSample_[si].push_back(ti);
                    }
                };

                // In situ: every taxon within its range may be found.
                for (int ti : pool) {
                    const Taxon& t = tx_.taxa[static_cast<std::size_t>(ti)];
                    // Ages grow downwards, so lad is the young limit of the range and fad the old
                    // one. Taxa with a senior name are passed over; their names appear only
                    // through the old-names choice above.
                    if (t.senior >= 0 || s.age < t.lad || s.age > t.fad)
                        continue;
                    double edge = std::min(s.age - t.lad, t.fad - s.age);
                    // Finds thin out towards the ends of a range. A marker starts at 0.7 and is
                    // back to full strength 0.3 from the end, other taxa start at 0.35 and need
                    // 0.975, so marker tops fall closer to their true age.
                    double taper = t.marker ? std::min(1.0, 0.7 + edge) : std::min(1.0, 0.35 + edge / 1.5);
                    // With a presence of 0.6, a yield of 0.5, and taper and density at 1, the
                    // chance is 0.6 * 0.65 = 0.39. The cap leaves a chance of a miss for even the
                    // commonest taxon.
                    double p = std::min(0.97, t.presence * (0.3 + 0.7 * yield) * taper * density);
                    if (!rnd_.chance(p))
                        continue;
                    double acme = std::fabs(s.age - t.peak) < (t.fad - t.lad) * 0.1 ? 3.0 : 1.0;
                    // The logarithm turns an even draw into an exponential one, which gives many
                    // small counts and a few large ones. A draw of 0.5 with abundance 10 and yield
                    // 0.8 gives 1 + int(0.693 * 8) = 6. Close to the taxon's peak age the scale is
                    // tripled. The leading 1 ensures that a find has at least one specimen.
                    int count = 1 + static_cast<int>(-std::log(1.0 - rnd_.uniform()) * t.abundance * yield * acme);
                    // Nannofossil counts are tripled, so an in-situ find has at least 3 and its
                    // code is F or higher; R is left to caved and reworked specimens.
                    if (a.disc == 'N')
                        count *= 3;
                    add(ti, count, 'I', 'N');
                }
                // Caved taxa from younger strata in cuttings.
                if (s.type == "CU" && a.disc != 'A' && rnd_.chance(0.35)) {
                    // Candidates are taxa whose old limit lies between the age of the sample and
                    // the age 250 m higher, or at the first sample if that is nearer. They cannot
                    // be in place here but do occur a little way up the hole.
                    double above = w_.ageAt(std::max(w_.firstSample, s.md - 250.0));
                    std::vector<int> young;
                    for (int ti : pool) {
                        const Taxon& t = tx_.taxa[static_cast<std::size_t>(ti)];
                        if (t.senior < 0 && t.fad < s.age - 0.05 && t.fad > above)
                            young.push_back(ti);
                    }
                    for (int k = rnd_.range(1, 3); k > 0 && !young.empty(); --k)
                        add(rnd_.pick(young), rnd_.range(1, 2), 'I', 'Y');
                }
                // Reworked older taxa.
                if (rnd_.chance(0.12)) {
                    // Looks for a taxon that died out more than 3 before the sample's time. After
                    // twelve misses the sample goes without, which ends the search in old strata
                    // where no such taxon exists.
                    for (int tries = 0; tries < 12; ++tries) {
                        int ti = rnd_.pick(pool);
                        const Taxon& t = tx_.taxa[static_cast<std::size_t>(ti)];
                        if (t.senior < 0 && t.lad > s.age + 3.0) {
                            add(ti, 1, 'R', 'N');
                            break;
                        }
                    }
                }
            }
        }
        details.flush();
        occ.flush();
        noted.flush();
    }

    // ------------------------------------------------------------ events

    const Analysis* mainAnalysis(char disc) const
    {
        // Returns the first analysis of a discipline, or null if there is none, and callers then
        // fall back to a default analyst. The pointer leads into analyses_, so it must not be kept
        // across a change to that list.
        for (const Analysis& a : analyses_)
            if (a.disc == disc && a.number == 1)
                return &a;
        return nullptr;
    }

    void writeEvents()
    {
        RowWriter events(sql_, "EVENTS",
                         "well_id,interp_id,ev_id,samp_id,ev_type,disc_id,analyst,qualifier,comments,source,company,"
                         "modified");
        static const char* const remarks[] = {"Top picked on sidewall core", "Consistent occurrence from here",
                                              "Rare, possibly caved above", "Acme interval", "Picked on first common"};
        auto source = [&](int si) {
            const std::string& type = sample(si).type;
            return sqlText(type == "CU" ? "Cuttings" : type == "SC" ? "SWC" : "Core");
        };
        // The step draws from a fork with a key of its own. The other keys in this class are 40
        // and 41 for the biozones, 50, 60 and 70, and a new step should take an unused one.
        DemoRandom r = rnd_.fork(7);
        for (int interp = 0; interp <= 1; ++interp) {
            DemoDate modified = interp == 0 ? w_.comp.addDays(120) : DemoDate{2023, 2, 20};
            for (std::size_t ti = 0; ti < tx_.taxa.size(); ++ti) {
                const Taxon& t = tx_.taxa[ti];
                const Seen& seen = seen_[ti];
                if (seen.top < 0)
                    continue;
                const Analysis* a = mainAnalysis(t.disc);
                int analyst = a ? a->analyst->id : 1;
                // A pair of events marks the range: F on the shallowest sample and L on the
                // deepest. Taxa without an event number are skipped, and the peak below is handled
                // separately.
                if (t.topEvent) {
                    int top = seen.top, base = seen.base;
                    if (interp == 1 && r.chance(0.2)) {
                        // The review moved some tops to the next sample below.
                        auto it = std::find(reference_.begin(), reference_.end(), top);
                        // The move needs a next sample that is no deeper than the base, so F
                        // cannot end up below L. A top found in a core sample is not in the
                        // reference list and stays where it is.
                        if (it != reference_.end() && it + 1 != reference_.end() &&
                            sample(*(it + 1)).md <= sample(base).md)
                            top = *(it + 1);
                    }
                    std::string comment = r.chance(0.15) ? remarks[r.next() % 5] : "";
                    events.add({sqlInt(w_.id), sqlInt(interp), sqlInt(t.topEvent), sqlInt(sample(top).id),
                                sqlChar('F'), sqlChar(t.disc), sqlInt(analyst),
                                sqlText(r.chance(0.1) ? "?" : ""), sqlText(comment), source(top),
                                sqlText("Caldra Biostrat Ltd"), sqlDate(modified)});
                    events.add({sqlInt(w_.id), sqlInt(interp), sqlInt(t.topEvent), sqlInt(sample(base).id),
                                sqlChar('L'), sqlChar(t.disc), sqlInt(analyst), sqlNull, sqlNull, source(base),
                                sqlText("Caldra Biostrat Ltd"), sqlDate(modified)});
                }
                if (t.singleEvent && seen.acme >= 0)
                    events.add({sqlInt(w_.id), sqlInt(interp), sqlInt(t.singleEvent), sqlInt(sample(seen.acme).id),
                                sqlChar('S'), sqlChar(t.disc), sqlInt(analyst), sqlText("acme"),
                                sqlText("Peak abundance of " + t.name), source(seen.acme),
                                sqlText("Caldra Biostrat Ltd"), sqlDate(modified)});
            }
        }
        // The operator's completion report lists the tops of the marker taxa
        // it correlates on, where the biostratigrapher picked them.
        for (std::size_t ti = 0; ti < tx_.taxa.size(); ++ti) {
            // Goes back to the recorded finds and not to the events above, so these tops match
            // version 0 and not those moved in version 1.
            const Taxon& t = tx_.taxa[ti];
            const int top = seen_[ti].top;
            if (!t.marker || !t.topEvent || top < 0)
                continue;
            const Analysis* a = mainAnalysis(t.disc);
            events.add({sqlInt(w_.id), sqlInt(2), sqlInt(t.topEvent), sqlInt(sample(top).id), sqlChar('F'),
                        sqlChar(t.disc), sqlInt(a ? a->analyst->id : 1), sqlText(""), sqlText(""), source(top),
                        sqlText(w_.operatorName), sqlDate(w_.comp.addDays(60))});
        }
        events.flush();
    }

    // ------------------------------------------------------------ zones

    struct ZoneRow {
        // The zone writers fill this struct by position in brace lists, so the order of its fields
        // must not change without changing those lists. The types in use are 2 for
        // lithostratigraphy, 3 for chronostratigraphy, 4 for biozones and 10 for sequences.
        int type, interp, hier, sch;
        Pick top, base;
        std::string upper, lower, sep;
        int upperTerm = 0, lowerTerm = 0;
        char qUpper = 'N', qLower = 'N';
        std::string modifier;
    };

    void addZone(RowWriter& rows, const ZoneRow& z)
    {
        // The test compares depths and not indexes, because samples_ is not in depth order and two
        // samples may share a depth. Callers lean on it: they pass collapsed zones freely and
        // expect them to vanish here.
        if (sample(z.top.sample).md >= sample(z.base.sample).md)
            return;   // no thickness in this well (a hiatus, or above or below the section)
        DemoDate modified = z.interp == 0 ? w_.comp.addDays(150) : z.interp == 1 ? DemoDate{2023, 2, 20}
                                                                                 : DemoDate{2016, 11, 7};
        rows.add({sqlInt(w_.id), sqlInt(z.type), sqlInt(z.interp), sqlInt(z.hier), sqlInt(z.sch),
                  sqlInt(sample(z.top.sample).id), sqlInt(sample(z.base.sample).id), sqlChar(z.qUpper),
                  sqlChar(z.qLower), sqlText(z.upper), sqlText(z.lower), sqlInt(z.top.bnd), sqlInt(z.base.bnd),
                  z.upperTerm ? sqlInt(z.upperTerm) : sqlNull, z.lowerTerm ? sqlInt(z.lowerTerm) : sqlNull,
                  sqlText(z.sep), sqlDate(modified), sqlText(z.modifier)});
    }

    RowWriter zoneWriter()
    {
        // The columns here and the values in addZone() belong together and must keep the same
        // order. The caller has to flush the writer when its zones are done.
        return RowWriter(sql_, "IGD",
                         "well_id,igd_type,interp_id,hier,sch_id,top_id,base_id,q_uzone,q_lzone,upp_inf,low_inf,"
                         "top_bnd,base_bnd,upp_zone,low_zone,sep,modified,modifier");
    }

    void writeChronostratigraphy()
    {
        RowWriter rows = zoneWriter();
        std::vector<int> versions = {0, 1};
        if (w_.id == 1 || w_.id == 3)
            versions.push_back(2);
        for (int interp : versions) {
            for (int ti : strat_.chronoTerms) {
                const Term& t = strat_.terms[static_cast<std::size_t>(ti)];
                // The topmost level is left out, and the third version holds levels 3 and 5 only,
                // which makes it coarser than the other two.
                if (t.hier < 2 || (interp == 2 && t.hier != 3 && t.hier != 5))
                    continue;
                ZoneRow z{3, interp, t.hier, ChronoScheme, pickForAge(t.uAge), pickForAge(t.lAge), t.name, "", "",
                          t.id, 0, 'N', 'N', interp == 2 ? "DPW" : "ADM"};
                // The second version turns some ordinary tops into probable ones. The choice
                // depends on the age alone: 7.0 gives 70, which divides by 7, while 7.2 gives 72
                // and stays as it is.
                if (interp == 1 && z.top.bnd == 3 && static_cast<int>(t.uAge * 10) % 7 == 0)
                    z.top.bnd = 2;
                addZone(rows, z);
            }
        }
        rows.flush();
    }

    // The log pick at a depth, or the first or last sample outside the section.
    Pick logPick(double md, int bnd) const
    {
        // Outside the reference samples the zone end is held at the first or last of them, as in
        // pickForAge(), but the boundary code of the caller is kept.
        if (md <= sample(firstReference()).md)
            return {firstReference(), bnd, true};
        if (md >= sample(lastReference()).md)
            return {lastReference(), bnd, true};
        int best = firstReference();
        double gap = 1e9;
        for (std::size_t i = 0; i < samples_.size(); ++i)
            if (samples_[i].type == "LOG" && std::fabs(samples_[i].md - md) < gap) {
                gap = std::fabs(samples_[i].md - md);
                best = static_cast<int>(i);
            }
        // Picks were rounded to 0.1 m, so a true one lies within about 0.05 m and passes the limit
        // of 0.2 m. If the nearest pick is further away, the closest cuttings or sidewall sample
        // serves instead.
        return {gap < 0.2 ? best : nearestReference(md), bnd, true};
    }

    void writeLithostratigraphy()
    {
        RowWriter rows = zoneWriter();
        std::vector<int> versions = {0, 1};
        if (w_.id == 1 || w_.id == 3)
            versions.push_back(2);
        for (int interp : versions) {
            std::string modifier = interp == 2 ? "DPW" : "ADM";
            // Each group keeps the top of the first formation that belongs to it and the base of
            // the last. This works because the segments are visited from top to bottom, so a later
            // base simply replaces the earlier one.
            std::map<int, std::pair<Pick, Pick>> groups;   // group term id: top, base
            for (std::size_t i = 0; i < w_.segments.size(); ++i) {
                const Segment& s = w_.segments[i];
                const Unit& f = strat_.formations[static_cast<std::size_t>(s.unit)];
                double top = w_.mdAtTvd(s.topTvd), base = w_.mdAtTvd(s.baseTvd);
                // Segments run downwards, so the first one that starts at or below total depth
                // ends the loop.
                if (top >= w_.td)
                    break;
                // An age gap to the segment above or below makes the contact unconformable. Both
                // neighbours apply the same test to the shared contact, so its code is 4 on either
                // side.
                bool unconformable = i > 0 && w_.segments[i - 1].lAge < s.uAge - 1e-9;
                bool lowerUnconformable = i + 1 < w_.segments.size() && s.lAge < w_.segments[i + 1].uAge - 1e-9;
                int topBnd = unconformable ? 4 : 3;
                if (w_.id == 3 && f.abr == "FEN")
                    topBnd = 6;   // faulted contact in Tern West
                Pick tp = logPick(top, topBnd), bp = logPick(base, lowerUnconformable ? 4 : 3);
                addZone(rows, {2, interp, 2, LithoScheme, tp, bp, f.name, "", "", f.termId, 0, 'N', 'N', modifier});
                auto g = groups.find(f.groupTerm);
                if (g == groups.end())
                    groups[f.groupTerm] = {tp, bp};
                else
                    g->second.second = bp;
                // The third version stops at formations and groups; members are left out.
                if (interp == 2)
                    continue;
                for (std::size_t m = 0; m < strat_.members.size(); ++m) {
                    const Unit& mem = strat_.members[m];
                    if (strat_.memberFormation[m] != s.unit)
                        continue;
                    // Clips the member to the part of the formation present here. If nothing
                    // remains, or one of the two ages has no depth in this well, the member is
                    // skipped.
                    double u = std::max(mem.uAge, s.uAge), l = std::min(mem.lAge, s.lAge);
                    double mt = 0, mb = 0;
                    if (u >= l || !w_.mdOfAge(u, &mt) || !w_.mdOfAge(l, &mb))
                        continue;
                    addZone(rows, {2, interp, 3, LithoScheme, logPick(mt, 3), logPick(mb, 3), mem.name, "", "",
                                   mem.termId, 0, 'N', 'N', modifier});
                }
            }
            for (const auto& [term, ends] : groups)
                addZone(rows, {2, interp, 1, LithoScheme, ends.first, ends.second, strat_.term(term).name, "", "",
                               term, 0, 'N', 'N', modifier});
        }
        rows.flush();
    }

    void writeBiozones()
    {
        RowWriter rows = zoneWriter();
        for (int which = 0; which < 2; ++which) {
            int sch = which == 0 ? ForamZoneScheme : NannoZoneScheme;
            const auto& bounds = strat_.boundaries[static_cast<std::size_t>(which)];
            std::vector<int> zones, supers, subs;
            for (int ti : strat_.zoneTerms[static_cast<std::size_t>(which)]) {
                // Terms are split by level: 1 above the zones, 2 the zones themselves, 3 their
                // subdivisions. The order within a level is kept, and the index arithmetic below
                // depends on it.
                int hier = strat_.terms[static_cast<std::size_t>(ti)].hier;
                (hier == 1 ? supers : hier == 2 ? zones : subs).push_back(ti);
            }
            const Analysis* a = mainAnalysis(which == 0 ? 'M' : 'N');
            std::string modifier = a ? a->analyst->abr : "ADM";

            // Zone boundaries: the top of the marker where it was found, else
            // the age model's depth (probable); never above the one before.
            std::vector<Pick> picks;
            std::vector<bool> merged;
            DemoRandom r = rnd_.fork(static_cast<std::uint64_t>(40 + which));
            for (const ZoneBoundary& b : bounds) {
                Pick p;
                int top = b.markerTaxon >= 0 ? seen_[static_cast<std::size_t>(b.markerTaxon)].top : -1;
                // A marker counts only if its top was found within 2.0 of the boundary's age. A
                // top further off, for instance because the taxon was missed in the samples nearer
                // the boundary, would put the zone in the wrong place.
                bool found = top >= 0 && std::fabs(sample(top).age - b.age) < 2.0;
                if (found) {
                    p = {top, 3, true};
                } else {
                    p = pickForAge(b.age);
                    p.observed = false;
                    // An ordinary code is lowered to probable, while a code that pickForAge()
                    // chose for an unconformity is kept.
                    if (p.bnd == 3)
                        p.bnd = 2;
                }
                // Boundaries come from separate finds and could cross. Moving a crossing one down
                // to its predecessor keeps the order; the zone between them then has no thickness
                // and addZone() leaves it out.
                if (!picks.empty() && sample(p.sample).md < sample(picks.back().sample).md)
                    p.sample = picks.back().sample;
                picks.push_back(p);
                // Only a boundary that was not found can be merged, and only then is a random
                // number drawn.
                merged.push_back(!found && r.chance(0.4));
            }
            Pick first{firstReference(), 3, true}, last{lastReference(), 3, true};
            auto zoneTop = [&](std::size_t z) { return z == 0 ? first : picks[z - 1]; };
            auto zoneBase = [&](std::size_t z) { return z >= picks.size() ? last : picks[z]; };

            for (int interp = 0; interp <= 1; ++interp) {
                std::vector<Pick> ends = picks;
                if (interp == 1)
                    for (std::size_t k = 0; k < ends.size(); ++k) {
                        auto it = std::find(reference_.begin(), reference_.end(), ends[k].sample);
                        // In the second version some boundaries move down by one reference sample.
                        // The test against the next boundary keeps the order, and since that one
                        // can itself only move further down, its later turn does no harm.
                        if (it != reference_.end() && it + 1 != reference_.end() && r.chance(0.15)) {
                            int next = *(it + 1);
                            if (k + 1 == ends.size() || sample(next).md <= sample(ends[k + 1].sample).md)
                                ends[k].sample = next;
                        }
                    }
                // Boundary k separates zone k from zone k + 1, so three boundaries make four
                // zones: the first begins at the first reference sample and the last ends at the
                // last one. Both lambdas read the boundaries of the current version.
                auto top = [&](std::size_t z) { return z == 0 ? first : ends[z - 1]; };
                auto base = [&](std::size_t z) { return z >= ends.size() ? last : ends[z]; };
                (void)zoneTop;
                (void)zoneBase;
                for (std::size_t z = 0; z < zones.size(); ++z) {
                    const Term& t = strat_.terms[static_cast<std::size_t>(zones[z])];
                    ZoneRow row{4, interp, 2, sch, top(z), base(z), t.name, "", "", t.id, 0, 'N', 'N', modifier};
                    row.qUpper = top(z).observed ? 'N' : 'Y';
                    row.qLower = base(z).observed ? 'N' : 'Y';
                    // An unfound boundary in the default version: one zone over both terms.
                    if (interp == 0 && z < merged.size() && merged[z] && z + 1 < zones.size()) {
                        const Term& next = strat_.terms[static_cast<std::size_t>(zones[z + 1])];
                        // If boundary 2 is merged, zones 2 and 3 become one row from the top of
                        // zone 2 to the base of zone 3, with both names and a dash between them.
                        // The extra increment then skips zone 3, which would otherwise be written
                        // again. The last zone has no successor and is not merged.
                        row.base = base(z + 1);
                        row.lower = next.name;
                        row.lowerTerm = next.id;
                        row.sep = "-";
                        row.qLower = row.base.observed ? 'N' : 'Y';
                        addZone(rows, row);
                        ++z;
                        continue;
                    }
                    addZone(rows, row);
                }
                for (std::size_t k = 0; k < supers.size(); ++k) {
                    const Term& t = strat_.terms[static_cast<std::size_t>(supers[k])];
                    // Each higher unit spans four zones by position: unit 1 covers zones 4 to 7.
                    // The last is cut at the final zone, so the count of zones need not be a
                    // multiple of four, but there must be at least one.
                    addZone(rows, {4, interp, 1, sch, top(k * 4), base(std::min(k * 4 + 3, zones.size() - 1)), t.name,
                                   "", "", t.id, 0, 'N', 'N', modifier});
                }
                for (std::size_t k = 0; k + 1 < subs.size(); k += 2) {
                    const Term& ta = strat_.terms[static_cast<std::size_t>(subs[k])];
                    const Term& tb = strat_.terms[static_cast<std::size_t>(subs[k + 1])];
                    // The zone the pair divides: the one whose ages enclose them.
                    std::size_t z = 0;
                    // Zones are in order of age, so the first whose top is not younger than that
                    // of the upper subzone is the one that starts with it.
                    while (z < zones.size() && strat_.terms[static_cast<std::size_t>(zones[z])].uAge < ta.uAge - 1e-9)
                        ++z;
                    if (z >= zones.size())
                        continue;
                    Pick zt = top(z), zb = base(z);
                    Pick mid = pickForAge(ta.lAge);
                    // The dividing sample must lie strictly inside the zone. Otherwise one half
                    // would have no thickness, and the pair is left out altogether.
                    if (sample(mid.sample).md <= sample(zt.sample).md || sample(mid.sample).md >= sample(zb.sample).md)
                        continue;
                    mid.bnd = 2;
                    // The shared boundary comes from the age model alone, so it is qualified on
                    // both sides: at the base of the upper half and at the top of the lower.
                    addZone(rows, {4, interp, 3, sch, zt, mid, ta.name, "", "", ta.id, 0, 'N', 'Y', modifier});
                    addZone(rows, {4, interp, 3, sch, mid, zb, tb.name, "", "", tb.id, 0, 'Y', 'N', modifier});
                }
            }
        }
        rows.flush();
    }

    void writeSequences()
    {
        RowWriter picks(sql_, "SQPICK", "well_id,interp_id,samp_id,surface_id,inf,bnd,qualifier");
        RowWriter rows = zoneWriter();
        DemoRandom r = rnd_.fork(50);
        double topAge = sample(firstReference()).age, baseAge = sample(lastReference()).age;
        for (int interp = 0; interp <= 1; ++interp) {
            std::map<int, Pick> picked;   // surface id
            for (const Surface& s : strat_.surfaces) {
                // Surfaces beyond the sampled ages are skipped here because pickForAge() would
                // place them on the first or last sample as if they had been picked there.
                if (s.age <= topAge || s.age >= baseAge)
                    continue;
                double md = 0;
                if (!w_.mdOfAge(s.age, &md))
                    continue;   // eroded or not deposited here
                Pick p = pickForAge(s.age);
                if (s.type == 2)
                    p.bnd = 2;
                if (interp == 1 && s.type == 1 && r.chance(0.3)) {
                    // The reviewed version lifts some type 1 surfaces by one sample. pickForAge()
                    // returns reference samples only, so the search succeeds, and the test keeps
                    // the first one from moving off the list.
                    auto it = std::find(reference_.begin(), reference_.end(), p.sample);
                    if (it != reference_.begin())
                        p.sample = *(it - 1);
                }
                picked[s.id] = p;
                char qualifier = r.chance(0.1) ? '?' : 0;
                picks.add({sqlInt(w_.id), sqlInt(interp), sqlInt(sample(p.sample).id), sqlInt(s.id),
                           sqlText(r.chance(0.7) ? s.name.substr(0, s.name.find(' ')) : ""), sqlInt(p.bnd),
                           sqlChar(qualifier)});
            }
            // Sequences and systems tracts where both bounding surfaces are picked.
            for (int ti : strat_.sequenceTerms) {
                const Term& t = strat_.terms[static_cast<std::size_t>(ti)];
                const Pick* upper = nullptr;
                const Pick* lower = nullptr;
                for (const Surface& s : strat_.surfaces) {
                    auto it = picked.find(s.id);
                    if (it == picked.end())
                        continue;
                    // Terms and surfaces have no common id and are matched by age. The tolerance
                    // allows for rounding, so a surface whose age is edited must have the ages of
                    // its terms edited with it.
                    if (std::fabs(s.age - t.uAge) < 0.0001)
                        upper = &it->second;
                    if (std::fabs(s.age - t.lAge) < 0.0001)
                        lower = &it->second;
                }
                if (upper && lower)
                    addZone(rows, {10, interp, t.hier, SequenceScheme, *upper, *lower, t.name, "", "", t.id, 0, 'N',
                                   'N', "ADM"});
            }
        }
        picks.flush();
        rows.flush();
    }

    void writeColumnMaps()
    {
        RowWriter maps(sql_, "IGD_COLMAP", "well_id,interp_id,igd_type,col,title,maxhier");
        // Wells with an odd id get column maps for both versions and the others none, apart from
        // the extra set for well 1 below.
        if (w_.id % 2 == 1)
            for (int interp = 0; interp <= 1; ++interp) {
                maps.add({sqlInt(w_.id), sqlInt(interp), sqlInt(3), sqlInt(1), sqlText("Era"), sqlInt(2)});
                maps.add({sqlInt(w_.id), sqlInt(interp), sqlInt(3), sqlInt(2), sqlText("Period"), sqlInt(4)});
                maps.add({sqlInt(w_.id), sqlInt(interp), sqlInt(3), sqlInt(3), sqlText("Epoch"), sqlInt(6)});
                maps.add({sqlInt(w_.id), sqlInt(interp), sqlInt(3), sqlInt(4), sqlText("Age"), sqlInt(8)});
            }
        if (w_.id == 1) {
            maps.add({sqlInt(1), sqlInt(0), sqlInt(2), sqlInt(1), sqlText("Group"), sqlInt(1)});
            maps.add({sqlInt(1), sqlInt(0), sqlInt(2), sqlInt(2), sqlText("Formation"), sqlInt(2)});
            maps.add({sqlInt(1), sqlInt(0), sqlInt(2), sqlInt(3), sqlText("Member"), sqlInt(3)});
        }
        maps.flush();
    }

    // ------------------------------------------------------------ environments, comments

    void writeEnvironments()
    {
        RowWriter env(sql_, "IGD_ENV", "well_id,interp_id,envsch_id,top_id,base_id,up,ud,lp,ld,qual,modified,modifier");
        int shift = w_.type == 'O' ? -1 : 0;
        for (int interp = 0; interp <= 1; ++interp) {
            for (std::size_t i = 0; i < w_.segments.size(); ++i) {
                const Segment& s = w_.segments[i];
                const Unit& f = strat_.formations[static_cast<std::size_t>(s.unit)];
                double top = w_.mdAtTvd(s.topTvd), base = w_.mdAtTvd(s.baseTvd);
                if (top >= w_.td)
                    break;
                Pick tp = logPick(top, 3), bp = logPick(base, 3);
                // A formation squeezed onto a single sample, or one above or below the section,
                // has no thickness and gets no environment.
                if (sample(tp.sample).md >= sample(bp.sample).md)
                    continue;
                auto clampTerm = [](int t) { return std::clamp(t, 1, 9); };
                // Each end of the interval is a range from one class to the next. A formation of
                // class 4 at its top gives 4 to 5, or 3 to 4 in a type O well; at class 9 the
                // clamp leaves 9 to 9.
                int up = clampTerm(f.bathyTop + shift), lp = clampTerm(f.bathyBase + shift);
                int ud = clampTerm(up + 1), ld = clampTerm(lp + 1);
                // The review widens the range by one class in every third segment, beginning with
                // the first, and leaves the others as they were.
                if (interp == 1 && i % 3 == 0) {
                    ud = clampTerm(ud + 1);
                    ld = clampTerm(ld + 1);
                }
                DemoDate modified = interp == 0 ? w_.comp.addDays(160) : DemoDate{2023, 2, 21};
                std::string who = interp == 0 ? "JMH" : "RKT";
                // Bathymetry as a range at top and base; the setting as one term.
                env.add({sqlInt(w_.id), sqlInt(interp), sqlInt(1), sqlInt(sample(tp.sample).id),
                         sqlInt(sample(bp.sample).id), sqlInt(up), sqlInt(ud), sqlInt(lp), sqlInt(ld), sqlInt(0),
                         sqlDate(modified), sqlText(who)});
                env.add({sqlInt(w_.id), sqlInt(interp), sqlInt(2), sqlInt(sample(tp.sample).id),
                         sqlInt(sample(bp.sample).id), sqlInt(std::clamp(f.setting + shift, 1, 7)), sqlInt(0),
                         sqlInt(0), sqlInt(0), sqlInt(0), sqlDate(modified), sqlText(who)});
            }
        }
        env.flush();
    }

    // Makes a comment that names a taxon really recorded at the sample. The record holds only good
    // in-situ finds, so a caved or reworked taxon is not named. With no find in this discipline,
    // the text for a poor sample is used.
    std::string commentFor(char disc, int si, DemoRandom& r) const
    {
        std::string name;
        auto it = taxaAtSample_.find(si);
        if (it != taxaAtSample_.end())
            for (int ti : it->second)
                if (tx_.taxa[static_cast<std::size_t>(ti)].disc == disc) {
                    name = tx_.taxa[static_cast<std::size_t>(ti)].name;
                    // Each match replaces the one before and has an even chance of being kept, so
                    // the name is not always the first in the list.
                    if (r.chance(0.5))
                        break;
                }
        const Unit& f = formationOf(sample(si));
        switch (disc) {
        case 'M':
            return name.empty() ? "Sparse, poorly preserved foraminiferal assemblage; caved planktonics common."
                   : r.chance(0.5)
                       ? "Diverse assemblage with common " + name + "; benthic fauna of outer shelf to bathyal aspect."
                       : "Assemblage dominated by " + name + "; " + f.description + ".";
        case 'N':
            return name.empty() ? "Nannofossils rare and etched; no age-diagnostic taxa."
                                : "Moderately preserved nannoflora; age based on " + name + ".";
        case 'P':
            return name.empty() ? "Palynomorphs dominated by bisaccate pollen; marine influence reduced."
                                : "Rich dinocyst assemblage with " + name + "; terrestrial input moderate.";
        default:
            return name.empty() ? "Shell debris only." : "Macrofauna: " + name + " with shell debris.";
        }
    }

    void writeComments()
    {
        RowWriter bio(sql_, "BCMMNTS", "well_id,usamp_id,lsamp_id,analyst,disc_id,interp_id,comments");
        DemoRandom r = rnd_.fork(60);
        int every = world_.options.size == DemoSize::Fixture ? 8 : 15;
        for (const Analysis& a : analyses_) {
            if (a.number != 1)
                continue;
            // The step is drawn anew on each pass, giving a comment every 8 to 13 samples in
            // fixture data and every 15 to 20 in the other sizes.
            for (std::size_t k = 0; k < a.samples.size(); k += static_cast<std::size_t>(every + r.range(0, 5))) {
                int usamp = a.samples[k];
                std::string lsamp = sqlNull;
                // Some comments cover an interval that ends 2 to 4 samples further down. The check
                // on k + 4 keeps the largest step inside the list; near the bottom a comment stays
                // on its one sample.
                if (r.chance(0.4) && k + 4 < a.samples.size())
                    lsamp = sqlInt(sample(a.samples[k + static_cast<std::size_t>(r.range(2, 4))]).id);
                std::string text = commentFor(a.disc, usamp, r);
                bio.add({sqlInt(w_.id), sqlInt(sample(usamp).id), lsamp, sqlInt(a.analyst->id), sqlChar(a.disc),
                         sqlInt(0), sqlText(text)});
                if (r.chance(0.2))
                    bio.add({sqlInt(w_.id), sqlInt(sample(usamp).id), lsamp, sqlInt(a.analyst->id), sqlChar(a.disc),
                             sqlInt(1), sqlText("Reviewed 2023: " + text)});
            }
        }
        bio.flush();

        RowWriter interval(sql_, "INTCMMNTS", "well_id,interp_id,top_depth,base_depth,comments");
        for (int interp = 0; interp <= 1; ++interp)
            for (std::size_t i = 0; i < w_.segments.size(); ++i) {
                const Segment& s = w_.segments[i];
                const Unit& f = strat_.formations[static_cast<std::size_t>(s.unit)];
                // The interval is cut to the sampled part of the well, and a formation that lies
                // wholly outside it gets no comment.
                double top = std::max(w_.firstSample, w_.mdAtTvd(s.topTvd));
                double base = std::min(w_.td, w_.mdAtTvd(s.baseTvd));
                if (top >= base)
                    continue;
                std::string text = f.name + ": " + upperFirst(f.description) + ".";
                // The same age-gap test as for the zones, looking at the segment above, so the
                // text agrees with the unconformity codes written there.
                if (i > 0 && w_.segments[i - 1].lAge < s.uAge - 1e-9)
                    text += " Unconformably overlain by the " +
                            strat_.formations[static_cast<std::size_t>(w_.segments[i - 1].unit)].name + ".";
                if (interp == 1)
                    text += " Boundaries revised against the logs (2023).";
                interval.add({sqlInt(w_.id), sqlInt(interp), depth(top), depth(base), sqlText(text)});
            }
        interval.flush();
    }

    void writeLineOfCorrelation()
    {
        RowWriter loc(sql_, "LOC", "well_id,interp_id,std_id,red,green,blue,linewidth");
        loc.add({sqlInt(w_.id), sqlInt(0), sqlInt(1), sqlInt(220), sqlInt(0), sqlInt(0), sqlReal(0.5)});
        loc.flush();
        RowWriter nodes(sql_, "LOCNODE", "well_id,interp_id,depth,csu,bnd");
        for (int interp = 0; interp <= 1; ++interp) {
            bool gapAbove = false;
            for (std::size_t i = 0; i < w_.segments.size(); ++i) {
                const Segment& s = w_.segments[i];
                double top = w_.mdAtTvd(s.topTvd), base = w_.mdAtTvd(s.baseTvd);
                if (top >= w_.td)
                    break;
                // The second version is the same line with its ages raised by 0.4, which leaves
                // the two distinguishable at the same depths.
                double shift = interp == 1 ? 0.4 : 0.0;
                // A node per formation top and base; across a hiatus two nodes
                // at one depth make the age gap.
                nodes.add({sqlInt(w_.id), sqlInt(interp), depth(top), sqlReal(s.uAge + shift),
                           sqlInt(gapAbove ? 4 : 0)});
                // The segment that reaches past total depth is cut there. Its last node takes the
                // age at total depth, not the formation's base age, and the line ends.
                if (base > w_.td) {
                    base = w_.td;
                    nodes.add({sqlInt(w_.id), sqlInt(interp), depth(base), sqlReal(w_.ageAt(base) + shift),
                               sqlInt(1)});
                    break;
                }
                nodes.add({sqlInt(w_.id), sqlInt(interp), depth(base), sqlReal(s.lAge + shift),
                           sqlInt(interp == 1 && i % 2 ? 2 : 0)});
                // Remembered for the next pass, where it gives the top node code 4. With a base at
                // 23.0 and the next top at 28.1, the two nodes share a depth and the line jumps by
                // 5.1.
                gapAbove = i + 1 < w_.segments.size() && s.lAge < w_.segments[i + 1].uAge - 1e-9;
            }
        }
        nodes.flush();
    }

    void writeStrontiumAges()
    {
        // Strontium isotope ages of sidewall and core samples younger than 35 Ma
        // offshore; the elevation well's older section is dated to 80 Ma.
        static const double curve[][2] = {{0, 0.709175}, {5, 0.70902},  {10, 0.70890}, {15, 0.70878},
                                          {20, 0.70848}, {25, 0.70814}, {30, 0.70790}, {35, 0.70776},
                                          {50, 0.70777}, {65, 0.70785}, {80, 0.70750}};
        // Index of the last point, 10 for the eleven pairs. The search below reads point k + 1, so
        // k has to stay below it.
        constexpr int last = static_cast<int>(std::size(curve)) - 1;
        const double oldest = w_.type == 'O' ? 80.0 : 35.0;
        RowWriter ssr(sql_, "VXSSR", "well_id,samp_id,interp_id,ratio,age,age_below,ageplus,ageminus");
        DemoRandom r = rnd_.fork(70);
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const Smp& s = samples_[i];
            // The draw comes last in the condition, so it is spent only on sidewall and core
            // samples young enough to be dated; about half of those are used.
            if ((s.type != "SC" && s.type != "CO") || s.age >= oldest || !r.chance(0.5))
                continue;
            double ratio = curve[last][1];
            for (int k = 0; k < last; ++k)
                if (s.age <= curve[k + 1][0]) {
                    // Interpolates in a straight line between two points of the curve. Age 12 lies
                    // 0.4 of the way from 10 to 15, which gives 0.70890 - 0.00012 * 0.4 =
                    // 0.708852. The points must be in order of age.
                    double f = (s.age - curve[k][0]) / (curve[k + 1][0] - curve[k][0]);
                    ratio = curve[k][1] + (curve[k + 1][1] - curve[k][1]) * f;
                    break;
                }
            // The ratio follows the sample's true age, while the reported age gets a random error
            // with a spread of 0.2. The floor of 0.01 keeps very young samples from getting a
            // negative age.
            double age = std::max(0.01, s.age + r.normal() * 0.2);
            double below = age;
            // Next to an unconformity a second age is given, taken from the age model one cuttings
            // step deeper. Elsewhere the two ages are equal.
            if (nearUnconformity(s.md, w_.cuttingsStep)) {
                double md = s.md + w_.cuttingsStep;
                below = w_.ageAt(md);
            }
            ssr.add({sqlInt(w_.id), sqlInt(s.id), sqlInt(0), sqlReal(ratio, 6), sqlReal(age, 3), sqlReal(below, 3),
                     sqlReal(r.uniform(0.2, 0.8), 2), sqlReal(r.uniform(0.2, 0.8), 2)});
            // The review re-dated a share of them against a newer seawater curve.
            if (r.chance(0.3))
                ssr.add({sqlInt(w_.id), sqlInt(s.id), sqlInt(1), sqlReal(ratio, 6), sqlReal(age * 1.02, 3),
                         sqlReal(below * 1.02, 3), sqlReal(r.uniform(0.1, 0.5), 2), sqlReal(r.uniform(0.1, 0.5), 2)});
        }
        ssr.flush();
    }
};

} // namespace

void writeWell(DemoWorld& world, DemoSql& sql, const WellPlan& well)
{
    // A new writer is made for each well, because its sample, bed and analysis lists start empty
    // and are only ever added to.
    WellWriter(world, sql, well).write();
}

} // namespace vxdemo
