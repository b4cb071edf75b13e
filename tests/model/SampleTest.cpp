/*
 * Checks how a well's samples, details and occurrences are read from the database and then
 * searched, scaled, ordered and written as text. The fixture adds occurrences to the shared well,
 * and most tests load it through loadWell, which reads samples, then details, then occurrences of
 * one discipline. The tests then look at the objects held by the Well, mostly by sample id. Some
 * go on to change the database, a global setting or the loaded list, so the order of steps inside
 * a test matters. Samples 1 to 6 and their depths come from ModelTest::buildWell.
 */
#include "db/Database.h"
#include "db/Login.h"
#include "model/AnalystHeader.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"
#include "model/Well.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The occurrences are spread so that the topmost or deepest record of a taxon is sometimes
// reworked or caved. A search that ignored those marks would then name another sample than one
// that heeds them.
class SampleTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // The last three arguments are medium, coarse and fine, in that order: this row has medium
        // 3, coarse 4 and fine 1.
        addOccurrence(2, 1, 101, "R", "P", "", "N", "N", "3", "4", "1");
        // The lower-case y is deliberate input: after loading, the caved mark is expected to be C.
        addOccurrence(2, 1, 102, "I", "?", "", "y", "N", "2");
        addOccurrence(3, 1, 101, "I", "P", "", "N", "N", "5", "10", "0");
        // Zero specimens with code C, so the total has to come from the abundance scheme.
        addOccurrence(3, 1, 103, "I", "P", "C", "N", "N", "0");
        addOccurrence(1, 1, 102, "I", "P", "", "N", "N", "4");
        addOccurrence(1, 1, 104, "I", "P", "", "N", "Y", "1");
        addOccurrence(1, 2, 101, "I", "P", "", "N", "N", "7");
        addOccurrence(4, 1, 103, "I", "P", "", "C", "N", "2");
        // This row belongs to analysis 3 of discipline P and must stay out of a load for M.
        addOccurrence(2, 3, 104, "I", "P", "", "N", "N", "1");
        commit();
    }

    // The order of the calls matters. Details are attached to samples and occurrences to details,
    // so each step needs the one before it. Only the given discipline is read; another can be
    // added later by calling the last two steps again.
    std::unique_ptr<Well> loadWell(char disc = 'M')
    {
        auto well = std::make_unique<Well>(1);
        well->loadSamples(0);
        well->LoadSampleDetails(disc, "");
        well->loadFss(disc, "", 0);
        return well;
    }
    // Keeps the list's own order, so comparing the result also checks the sorting.
    static std::vector<int> ids(SampleList& list)
    {
        std::vector<int> out;
        for (Sample* s : list.samples())
            out.push_back(s->samp_id);
        return out;
    }
    static Sample* sample(Well& w, int id) { return findSampleById(&w.samples, id); }
    // Looks in discipline M only and returns null when the detail or the taxon is missing. The
    // pointer leads into the detail's own container, so it must not be kept once the occurrences
    // are reloaded or the well is gone.
    static Fssabnd* occurrence(Sample* s, const std::string& analyst, int specId)
    {
        Sample::Smpdtl* d = s->findDetail('M', analyst);
        if (!d)
            return nullptr;
        for (auto& o : d->occurrences)
            if (o.spec_id == specId)
                return &o;
        return nullptr;
    }
};

TEST_P(SampleTest, AWellsSamplesComeInDepthOrderWithTheirDetails)
{
    auto well = loadWell();
    // By base depth the order is 1010, 1100, 1210, 1210, 1310, 1400. Samples 1 and 6 tie at 1210,
    // and 1 comes first.
    EXPECT_EQ(ids(well->samples), (std::vector<int>{2, 3, 1, 6, 4, 5}));

    // A missing top or base takes the value of the other: sample 3 becomes 1100 to 1100 and sample
    // 6 becomes 1210 to 1210. The stored type xx of sample 6 is read as CU. The masks are separate
    // bits, while the groups may be shared, as CO and LOG both give 2.
    struct Case { int id; double top, base, depth; const char* type; int mask, group; };
    for (const Case& c : std::vector<Case>{{2, 1000, 1010, 1010, "CU", 1, 0},
                                           {3, 1100, 1100, 1100, "SC", 2, 1},
                                           {6, 1210, 1210, 1210, "CU", 1, 0},
                                           {4, 1300, 1310, 1310, "CO", 4, 2},
                                           {5, 1400, 1400, 1400, "LOG", 16, 2}}) {
        Sample* s = sample(*well, c.id);
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_DOUBLE_EQ(s->top_depth, c.top) << c.id;
        EXPECT_DOUBLE_EQ(s->base_depth, c.base) << c.id;
        EXPECT_DOUBLE_EQ(s->getDepth('M'), c.depth) << c.id;
        EXPECT_EQ(s->getType(), c.type) << c.id;
        EXPECT_EQ(s->getTypeMask(), c.mask) << c.id;
        EXPECT_EQ(s->getTypeGroup(), c.group) << c.id;
    }
    EXPECT_EQ(sample(*well, 5)->getLabel(), "GR");

    Sample* s1 = sample(*well, 1);
    // The base, 1210 m, divided by 0.3048 gives 3969.82 ft.
    EXPECT_NEAR(s1->getDepth('F'), 3969.82, 0.005);
    // The setting is read when the depth is asked for, so a sample already loaded switches from
    // its base, 1210, to its top, 1200. It is put back at once because the checks that follow
    // share it.
    sampleTops = true;
    EXPECT_DOUBLE_EQ(s1->getDepth('M'), 1200.0);
    sampleTops = false;

    Sample::Smpdtl* d = sample(*well, 2)->findDetail('M', "ADM");
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->weight, 20.0f);
    EXPECT_FLOAT_EQ(d->coarse, 0.5f);
    EXPECT_FLOAT_EQ(d->fine, 2.0f);
    EXPECT_EQ(d->notes, "washed");
    EXPECT_EQ(d->proximal, 2);
    EXPECT_EQ(d->distal, 5);
    EXPECT_EQ(d->red, 255);
    EXPECT_EQ(d->abnsch_id, 1);
    EXPECT_EQ(d->fromDatabase, 1);
    // Sample 1 has details of both ADM and MX/2; an empty analyst picks ADM.
    EXPECT_EQ(sample(*well, 1)->findDetail('M', "")->analyst, "ADM");
    EXPECT_NE(sample(*well, 1)->findDetail('M', "MX/2"), nullptr);
    EXPECT_EQ(sample(*well, 1)->findDetail('P', ""), nullptr);
    EXPECT_TRUE(sample(*well, 6)->testBarren('M'));
    EXPECT_FALSE(sample(*well, 1)->testBarren('M'));
    EXPECT_EQ(sample(*well, 5)->hasDetails[0], 0);
    EXPECT_EQ(sample(*well, 2)->hasDetails[0], 1);
    // The start value of -1 is not a stored one, so an output left untouched would fail the
    // checks.
    int proximal = -1, distal = -1;
    sample(*well, 2)->getEnvironmentRange(proximal, distal);
    EXPECT_EQ(proximal, 2);
    EXPECT_EQ(distal, 5);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(SampleTest, OccurrencesKeepTheirMarksAndCounts)
{
    auto well = loadWell();
    Fssabnd* reworked = occurrence(sample(*well, 2), "ADM", 101);
    Fssabnd* caved = occurrence(sample(*well, 2), "ADM", 102);
    Fssabnd* coded = occurrence(sample(*well, 3), "ADM", 103);
    Fssabnd* marker = occurrence(sample(*well, 1), "ADM", 104);
    // Stops here if a record is missing, since the lines below dereference all four pointers.
    ASSERT_TRUE(reworked && caved && coded && marker);
    EXPECT_EQ(reworked->status, 'R');
    EXPECT_EQ(reworked->ident_type, 'P');
    EXPECT_EQ(caved->status, 'I');
    EXPECT_EQ(caved->ident_type, '?');
    // The stored y arrives as C, and the stored N of the next record as a blank.
    EXPECT_EQ(caved->caved, 'C');
    EXPECT_EQ(reworked->caved, ' ');
    EXPECT_EQ(marker->marker, 1);
    EXPECT_EQ(reworked->marker, 0);
    // addOccurrence names neither a fragment nor an age column, so C and A are what a record holds
    // when its row was given no value.
    EXPECT_EQ(reworked->fragment, 'C');
    EXPECT_EQ(reworked->age, 'A');
    EXPECT_EQ(coded->abund, "C");
    // Medium, coarse and fine are all zero here, so the 5 is the minimum of Common, the entry for
    // code C in scheme 1.
    EXPECT_EQ(coded->getTotalCount(1), 5);
    EXPECT_EQ(occurrence(sample(*well, 1), "MX/2", 101)->medium, 7);
    // An empty analyst counts across analyses: two records of ADM and one of MX/2 make 3.
    EXPECT_EQ(sample(*well, 1)->countOccurrences('M', ""), 3);
    EXPECT_EQ(sample(*well, 1)->countOccurrences('M', "ADM"), 2);
    EXPECT_EQ(sample(*well, 1)->noOccurrences[0], 0);
    EXPECT_EQ(sample(*well, 6)->noOccurrences[0], 1);
    // Nothing of another discipline was read.
    EXPECT_EQ(sample(*well, 2)->findDetail('P', ""), nullptr);
    // Reads a second discipline into the same well, which shows that the missing P detail above
    // was due to the load and not to the data.
    well->LoadSampleDetails('P', "");
    well->loadFss('P', "", 0);
    EXPECT_EQ(sample(*well, 2)->findDetail('P', "JP")->occurrences.size(), 1u);
}

TEST_P(SampleTest, CountsAreScaledBySplitsAndWeights)
{
    auto well = loadWell();
    Sample* s2 = sample(*well, 2);
    Sample::Smpdtl* d = s2->findDetail('M', "ADM");
    Fssabnd* o = occurrence(s2, "ADM", 101);   // coarse 4, medium 3, fine 1; splits 0.5, 0, 2
    // Coarse 4 times 0.5 is 2, medium 3 stays 3 because a split of 0 means no scaling, and fine 1
    // times 2 is 2, so the result is 7. The total on the next line ignores the splits: 4 + 3 + 1 =
    // 8.
    EXPECT_EQ(o->getCount(1, d->coarse, d->medium, d->fine), 4 / 2 + 3 + 1 * 2);
    EXPECT_EQ(o->getTotalCount(1), 8);

    // A count is multiplied by the standard weight over the sample's weight: 30 times 10 / 20
    // gives 15. With apply at 0, a weight of 0 or no detail at all, the count comes back
    // unchanged.
    struct Case { int sampId; int apply; float standard, count, want; };
    for (const Case& c : std::vector<Case>{{2, 1, 10.0f, 30.0f, 15.0f},
                                           {2, 0, 10.0f, 30.0f, 30.0f},
                                           {3, 1, 10.0f, 30.0f, 30.0f},    // no weight
                                           {5, 1, 10.0f, 30.0f, 30.0f}})   // no detail
        EXPECT_FLOAT_EQ(sample(*well, c.sampId)->scaleCount('M', "", c.apply, c.standard, c.count), c.want)
            << c.sampId;

    // Only the value 0 turns a flag off. An empty value and a missing key both leave the flag at
    // 1.
    run("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'MFSPLIT', '0')");
    run("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'PFSPLIT', '')");
    commit();
    loadSplitFactorSettings();
    EXPECT_EQ(disciplineSplitFlags[0], 0);
    EXPECT_EQ(disciplineSplitFlags[1], 1);   // no key
    EXPECT_EQ(disciplineSplitFlags[2], 1);   // an empty value
    // The same call gave 15 above. The well was not reloaded, so the flag is looked up when the
    // count is scaled.
    EXPECT_FLOAT_EQ(s2->scaleCount('M', "", 1, 10.0f, 30.0f), 30.0f);
}

TEST_P(SampleTest, SearchesFindTheHighestAndLowestOccurrences)
{
    auto well = loadWell();
    // The range end found is marked on its occurrences.
    well->samples.findExtremeOccurrence(101, 1, 1, allSampleTypes, 'M', 0, 0, 0, 0, 0, "");
    // The reworked record in sample 2 is shallower but is passed over, so the mark falls on the
    // record in sample 3.
    EXPECT_EQ(occurrence(sample(*well, 3), "ADM", 101)->extreme, 1);
    EXPECT_EQ(occurrence(sample(*well, 2), "ADM", 101)->extreme, 0);

    // Mode 1 looks for the highest occurrence and mode 2 for the lowest. The depths top and base
    // limit the search only when window is not 0, and the analyst only when analystSwitch is not
    // 0.
    struct Case {
        int taxon, mode, inSitu, mask, window;
        float top, base;
        int analystSwitch;
        const char* analyst;
        int want;   // sample id, 0 none
    };
    // Taxon 101 occurs at 1010 (reworked), 1100 and 1210, the last one only in MX/2. Taxon 102
    // occurs at 1010 (caved) and 1210, and taxon 103 at 1100 and 1310 (caved). The wanted ids
    // follow from these depths.
    const std::vector<Case> cases = {
        {101, 1, 1, allSampleTypes, 0, 0, 0, 0, "", 3},            // the reworked record at 1010 is passed over
        {101, 1, 0, allSampleTypes, 0, 0, 0, 0, "", 2},
        {101, 2, 1, allSampleTypes, 0, 0, 0, 0, "", 1},
        {102, 1, 1, allSampleTypes, 0, 0, 0, 0, "", 2},            // caved does not matter for a top
        {102, 2, 1, allSampleTypes, 0, 0, 0, 0, "", 1},
        {103, 2, 1, allSampleTypes, 0, 0, 0, 0, "", 3},            // the caved record at 1310 is passed over
        {103, 2, 0, allSampleTypes, 0, 0, 0, 0, "", 4},
        {101, 1, 1, allSampleTypes, 1, 1000, 1050, 0, "", 2},      // only reworked above 1050: taken all the same
        {101, 2, 1, allSampleTypes, 1, 1000, 1150, 0, "", 3},      // between 1000 and 1150
        {101, 1, 1, allSampleTypes, 1, 1150, 2000, 0, "", 1},      // below 1150
        {101, 1, 1, allSampleTypes, 1, 1300, 2000, 0, "", 0},
        {101, 1, 0, allSampleTypes, 0, 0, 0, 1, "MX/2", 1},
        {101, 1, 0, 2, 0, 0, 0, 0, "", 3},                         // sidewall cores only
        {104, 3, 0, allSampleTypes, 0, 0, 0, 0, "", 1},
        {999, 1, 0, allSampleTypes, 0, 0, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        // The sixth argument is the inverse of inSitu here. All cases run on one loaded well, so
        // marks left by an earlier search must not change a later result.
        Sample* s = well->samples.findExtremeOccurrence(c.taxon, c.mode, c.inSitu, c.mask, 'M', !c.inSitu, c.window,
                                                        c.top, c.base, c.analystSwitch, c.analyst);
        // No match comes back as null and is compared as id 0, which no sample of the well has.
        EXPECT_EQ(s ? s->samp_id : 0, c.want) << c.taxon << " mode " << c.mode << " window " << c.top << "-" << c.base;
    }
    // Taxon 103 lies at 1100 and in 1300-1310. The first range meets the deeper sample, and the
    // second falls into the gap between the two.
    EXPECT_TRUE(well->samples.hasOccurrenceInRange(103, 'M', "", 1290, 1310));
    EXPECT_FALSE(well->samples.hasOccurrenceInRange(103, 'M', "", 1120, 1290));
    EXPECT_TRUE(well->samples.hasOccurrenceInRange(101, 'M', "MX/2", 1200, 1220));
    // Taxon 101 does occur between 1000 and 1150, but only in records of ADM, so the analyst must
    // be honoured.
    EXPECT_FALSE(well->samples.hasOccurrenceInRange(101, 'M', "MX/2", 1000, 1150));
    EXPECT_TRUE(sample(*well, 2)->hasOccurrence(101, 1, 0, 'M', "", 1));
    EXPECT_FALSE(sample(*well, 3)->hasOccurrence(101, 1, 0, 'M', "", 1));
}

TEST_P(SampleTest, ListLookupsAndInsertionByDepth)
{
    auto well = loadWell();
    SampleList& list = well->samples;
    EXPECT_EQ(list.sampleAfter(sample(*well, 3))->samp_id, 1);
    EXPECT_EQ(list.sampleBefore(sample(*well, 3))->samp_id, 2);
    // The ends of the list have no neighbour and give null.
    EXPECT_EQ(list.sampleBefore(sample(*well, 2)), nullptr);
    EXPECT_EQ(list.sampleAfter(sample(*well, 5)), nullptr);
    EXPECT_EQ(sampleTypeById(&list, 4), "CO");
    EXPECT_EQ(sampleTypeById(&list, 77), "");

    // A sample at a depth two samples share goes after both.
    auto* tie = new Sample(1, 70, 1205, "CU", 0, 0, 1210, 0, 0);
    // The new sample has top 1205 and base 1210. By top depth it would fall between sample 1
    // (1200) and sample 6 (1210); its place after both shows that the base decides while
    // sampleTops is off. The test never deletes it, since the list holds it from here on.
    insertSampleByDepth(&list, tie);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 1, 6, 70, 4, 5}));

    // A sample missing from the list is read and put in its place.
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (8, 1, 1140, 1150, 'SC')");
    commit();
    // Sample 8 was inserted after the load, so the look-up has to fetch it. Its base of 1150 puts
    // it between 1100 and 1210.
    EXPECT_DOUBLE_EQ(sampleDepthById(&list, 1, 8, 'M'), 1150.0);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 8, 1, 6, 70, 4, 5}));
    // An id that is not in the database gives depth 0 and adds nothing. The count stays at the six
    // loaded samples plus 70 and 8.
    EXPECT_DOUBLE_EQ(sampleDepthById(&list, 1, 99, 'M'), 0.0);
    EXPECT_EQ(list.count(), 8);

    // This constructor reads the sample by well and id. When there is no row the object still
    // exists, and samp_id 0 is how a caller can tell.
    Sample gone(1, 99);
    EXPECT_EQ(gone.samp_id, 0);
    EXPECT_EQ(gone.saved, 0);
    Sample read(1, 5);
    EXPECT_EQ(read.getLabel(), "GR");
    EXPECT_EQ(read.getType(), "LOG");
    EXPECT_DOUBLE_EQ(read.getDepth('M'), 1400.0);
}

TEST_P(SampleTest, DepthTexts)
{
    auto well = loadWell();
    struct Case { int id; char wellType, unit; int shortForm, range, label; const char* want; };
    // The short form writes CU without decimals, SC with one and CO or LOG with two. Only LOG then
    // keeps its type, in lower case. A label value of -1 leaves the choice to the form: GR is left
    // out of the short text and included in the long one. Well type O puts a minus before each
    // depth, which explains the double dash.
    const std::vector<Case> cases = {
        {1, 'W', 'M', 1, 1, -1, "1200-1210"},
        {1, 'W', 'M', 1, 0, -1, "1210"},
        {1, 'W', 'M', 0, 0, 0, "1210.00m CU"},
        {1, 'W', 'M', 0, 1, -1, " 1200.00-1210.00m CU"},
        {1, 'W', 'F', 0, 0, -1, "3969.82' CU"},
        {1, 'O', 'M', 1, 1, -1, "-1200--1210"},
        {3, 'W', 'M', 1, 1, -1, "1100.0"},
        {4, 'W', 'M', 1, 1, -1, "1300.00-1310.00"},
        {5, 'W', 'M', 1, 1, -1, "1400.00 log"},
        {5, 'W', 'M', 1, 1, 1, "1400.00 log GR"},
        {5, 'W', 'M', 0, 1, -1, "1400.00m LOG GR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sample(*well, c.id)->formatDepthRange(c.wellType, c.unit, c.shortForm, c.range, 0, 0, c.label), c.want)
            << c.id << " " << c.shortForm << c.range << c.label;

    Sample sc(1, 0, 1203.46, "SC", 0, 0, 1203.46, 0, 0);
    EXPECT_EQ(sc.formatDepthRange('W', 'M', 1, 1, 0, 0), "1203.5");
    // Both depths end in .5 and both go up, to 1200 and 1211. Rounding halves to the even number
    // would give 1210 for the second, so the test guards against that.
    Sample cu(1, 0, 1199.5, "CU", 0, 0, 1210.5, 0, 0);
    EXPECT_EQ(cu.formatDepthRange('W', 'M', 1, 1, 0, 0), "1200-1211");
    sampleTops = true;
    EXPECT_EQ(sample(*well, 1)->formatDepthRange('W', 'M', 1, 0, 0, 0), "1200");
    sampleTops = false;

    // Top and base are both shown when they differ. Samples 3 and 5 have equal ends after loading
    // and show one depth; 1400 m is 4593.18 ft.
    EXPECT_EQ(sample(*well, 1)->getTopDepthText('M', 0), "1200.00-1210.00m");
    EXPECT_EQ(sample(*well, 3)->getTopDepthText('M', 0), "1100.00m");
    EXPECT_EQ(sample(*well, 5)->getTopDepthText('F', 0), "4593.18'");
}

TEST_P(SampleTest, AnalysesOfAWellAndASample)
{
    auto well = loadWell();
    AnalystHeader h;
    h.loadById(1, 2);
    EXPECT_EQ(h.analyst, "MX");
    EXPECT_EQ(h.disc, 'M');
    EXPECT_EQ(h.analy_no, 2);
    EXPECT_EQ(h.abnsch_id, 1);
    AnalystHeader jp;
    jp.loadByAnalyst(1, "JP");
    EXPECT_EQ(jp.disc, 'P');
    AnalystHeader none;
    // An analysis that does not exist leaves the analyst empty and the start date at today.
    none.loadById(1, 77);
    EXPECT_EQ(none.analyst, "");
    EXPECT_TRUE(none.date_from == RWDate::today());

    // The old entry must be gone afterwards: the call replaces the list instead of adding to it.
    // The results are sorted before comparing, so the test does not depend on their order.
    std::vector<std::string> keys = {"stale"};
    loadSampleAnalysts(*sample(*well, 1), 'M', keys);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"ADM", "MX/2"}));
    // Discipline 0 stands for every discipline. JP is found although loadWell read only M.
    loadSampleAnalysts(*sample(*well, 2), 0, keys);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"ADM", "JP"}));

    std::string query;
    buildAnalystQuery(query, 1, 'M');
    EXPECT_EQ(rows(query, 2), (std::vector<std::string>{"ADM|1", "MX|2"}));
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(SampleTest, BadOccurrenceRowsAreLeftOutAndSaidOnce)
{
    // A sample that is gone, a sample the well gains late, a sample without a
    // detail of the analysis, a taxon that is not in the database, counts
    // that are NULL or negative, and a detail whose analysis is gone.
    addOccurrence(99, 1, 101);
    // A second row for the same missing sample, as there are two for sample 5 below. Each pair
    // must give one message, not two.
    addOccurrence(99, 1, 102);
    addOccurrence(5, 1, 101);
    addOccurrence(5, 1, 103);
    addOccurrence(6, 1, 999);
    addOccurrence(4, 1, 101, "I", "P", "", "N", "N", "NULL");
    addOccurrence(4, 1, 102, "I", "P", "R", "N", "N", "-5", "-1", "2");
    run("INSERT INTO SMPDTL (samp_id, well_id, analy_id) VALUES (3, 1, 9)");
    addOccurrence(3, 9, 104);
    commit();

    auto well = std::make_unique<Well>(1);
    well->loadSamples(0);
    // Inserted between loadSamples and loadFss, so the occurrence reader meets a sample that the
    // loaded list does not hold.
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (7, 1, 1500, 1510, 'CU')");
    addOccurrence(7, 1, 101);
    commit();
    well->LoadSampleDetails('M', "");
    well->loadFss('M', "", 0);

    std::vector<std::string> texts = shownTexts();
    // A mismatch stops the test, because the checks below index the three texts. The unknown
    // taxon, the odd counts and the row of analysis 9 give no message.
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Warning: cannot add taxonocc records to null analyst for sample: 1400.00m LOG GR");
    // The two blanks are right: the long depth range begins with a blank of its own.
    EXPECT_EQ(texts[1], "Occurrence record found with no sample details at:  1500.00-1510.00m CU");
    EXPECT_EQ(texts[2], "sample id not in database in well.loadFss");

    EXPECT_EQ(ids(well->samples), (std::vector<int>{2, 3, 1, 6, 4, 5, 7}));
    EXPECT_EQ(sample(*well, 5)->countOccurrences('M', ""), 0);
    // Sample 7 has no detail row in the database. The load made one for ADM, not barren, to hold
    // the occurrence.
    EXPECT_EQ(sample(*well, 7)->findDetail('M', "ADM")->barren, 'N');
    EXPECT_EQ(sample(*well, 7)->countOccurrences('M', ""), 1);
    EXPECT_EQ(sample(*well, 3)->countOccurrences('M', ""), 2);   // nothing of analysis 9
    EXPECT_EQ(sample(*well, 4)->countOccurrences('M', ""), 3);
    Fssabnd* nullCount = occurrence(sample(*well, 4), "ADM", 101);
    Fssabnd* negative = occurrence(sample(*well, 4), "ADM", 102);
    EXPECT_EQ(nullCount->medium, 0);
    EXPECT_EQ(nullCount->getTotalCount(1), 0);
    EXPECT_EQ(negative->medium, 0);
    EXPECT_EQ(negative->coarse, 0);
    // The negative medium and coarse counts become 0 and the fine count of 2 remains, so the total
    // is 2.
    EXPECT_EQ(negative->getTotalCount(1), 2);
    EXPECT_EQ(sample(*well, 2)->countOccurrences('M', ""), 2);

    TaxonList taxa;
    well->collectSampleTaxa('M', taxa);
    std::vector<std::string> names;
    // The taxa in the list are deleted here after their names are taken, so collecting them leaves
    // their release to the caller.
    for (Taxon* t : taxa.taxa()) {
        names.push_back(t->displayName());
        delete t;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "*** No taxon in database for id: 999 ***"), names.end());
}

TEST_P(SampleTest, IntervalLithologyReplacesTheIntervalsOfItsSamples)
{
    // One interval shares only the top of the new one, the next only its base, and the third
    // neither. Saving 7 to 9 must remove the first two and keep 3 to 4.
    run("INSERT INTO VXLITHO (top_id, base_id, lithcode) VALUES (7, 1, 1)");
    run("INSERT INTO VXLITHO (top_id, base_id, lithcode) VALUES (2, 9, 1)");
    run("INSERT INTO VXLITHO (top_id, base_id, lithcode) VALUES (3, 4, 1)");
    commit();
    Sample top(1, 7, 100, "CU", 0, 0, 110, 0, 0), base(1, 9, 200, "CU", 0, 0, 210, 0, 0);
    Litho(&top, &base, 5).save();
    std::vector<std::string> held = rows("SELECT top_id, base_id, lithcode FROM VXLITHO", 3);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<std::string>{"3|4|1", "7|9|5"}));
    // With no base sample the interval is found by its top alone. It replaces 7 to 9, so the table
    // still has two rows.
    Litho(&top, nullptr, 6).save();
    EXPECT_EQ(rows("SELECT count(*) FROM VXLITHO", 1), std::vector<std::string>{"2"});
}

VX_DB_SUITE(SampleTest);
