/*
 * Checks how a Well builds its picture of samples, details and occurrences from the database, and
 * what sorting and synonym merging then do with it. SetUp writes the rows, commits them and runs
 * the three loaders in the order they depend on: samples, then details, then occurrences. The
 * tests collect taxa from the loaded well into a list, or change rows behind its back and check
 * whether the well notices. Changed details or occurrences reach memory after unloadDiscipline and
 * a fresh load, while changed depths come in through loadSamples(1) or refreshSampleDepths.
 */
#include "model/Taxon.h"
#include "model/TaxonList.h"
#include "model/Well.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

class WellLoadingTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // By the depths in the sort test, sample 2 lies at 1010, 3 at 1100, 1 at 1210 and 4 at
        // 1310. The R keeps 101 from counting as in situ in sample 2, so its in situ top is 1100.
        // The C in sample 4 marks 103 as caved there, so its in situ base is 1100, not 1310.
        addOccurrence(2, 1, 101, "R");
        addOccurrence(2, 1, 102, "I", "P", "", "y");
        addOccurrence(3, 1, 101, "I", "P", "", "N", "N", "5");
        addOccurrence(3, 1, 103);
        addOccurrence(1, 1, 102);
        addOccurrence(1, 1, 104);
        addOccurrence(1, 2, 101);
        addOccurrence(4, 1, 103, "I", "P", "", "C");
        commit();
        well_ = std::make_unique<Well>(1);
        well_->loadSamples(0);
        well_->LoadSampleDetails('M', "");
        well_->loadFss('M', "", 0);
    }
    void TearDown() override
    {
        // The list holds raw pointers, and the fixture deletes them here, both the collected taxa
        // and those a test adds with new.
        for (Taxon* t : taxa_.taxa())
            delete t;
        // Left to the member's destructor, the well would outlive the base fixture's teardown.
        well_.reset();
        ModelTest::TearDown();
    }
    static std::vector<int> ids(TaxonList& list)
    {
        std::vector<int> out;
        for (Taxon* t : list.taxa())
            out.push_back(t->id());
        return out;
    }
    static std::vector<int> ids(SampleList& list)
    {
        std::vector<int> out;
        for (Sample* s : list.samples())
            out.push_back(s->samp_id);
        return out;
    }
    // Adds up medium over the details of the sample. A zero can mean no record or records that add
    // up to zero, so absence is tested with occurs. The sample must be loaded, as the result of
    // the lookup is used unchecked.
    int countOf(int sampId, int specId)
    {
        Sample* s = findSampleById(&well_->samples, sampId);
        int n = 0;
        for (auto& d : s->details)
            for (auto& o : d->occurrences)
                if (o.spec_id == specId)
                    n += o.medium;
        return n;
    }
    bool occurs(int sampId, int specId)
    {
        for (auto& d : findSampleById(&well_->samples, sampId)->details)
            for (auto& o : d->occurrences)
                if (o.spec_id == specId)
                    return true;
        return false;
    }

    std::unique_ptr<Well> well_;
    TaxonList taxa_;
};

TEST_P(WellLoadingTest, TaxaOfTheWellInEachSortOrder)
{
    well_->collectSampleTaxa('M', taxa_);
    taxa_.addSorted(new Taxon(105), 1);   // a taxon without occurrences
    EXPECT_EQ(ids(taxa_), (std::vector<int>{102, 104, 101, 105, 103}));
    // Collecting again adds no duplicates and keeps 105: four taxa with occurrences plus that one.
    well_->collectSampleTaxa('M', taxa_);
    EXPECT_EQ(taxa_.count(), 5);

    struct Case { int key; int inSitu; std::vector<int> order; int result; };
    const std::vector<Case> cases = {
        {1, 1, {102, 101, 103, 104, 105}, 4},   // tops: 1010, 1100, 1100, 1210, none
        {2, 1, {102, 104, 101, 103, 105}, 4},   // bases: 1210, 1210, 1210, 1100, none
        {2, 0, {103, 102, 104, 101, 105}, 4},   // the caved record at 1310 counts
        {5, 1, {102, 104, 101, 105, 103}, 5},
        {3, 1, {102, 104, 101, 105, 103}, 3},
    };
    // The cases share one list, so each sort starts from the order the previous one left. Equal
    // depths still come out in a fixed order: for key 2 in situ, 102, 104 and 101 share the base
    // 1210 and stand as they did after collecting.
    for (const Case& c : cases) {
        int result = well_->sortTaxa(taxa_, c.key, 'M', c.inSitu, 0, 0, 0, 'M', 0, "");
        EXPECT_EQ(ids(taxa_), c.order) << "key " << c.key << " in situ " << c.inSitu;
        EXPECT_EQ(result, c.result) << "key " << c.key;
    }
}

TEST_P(WellLoadingTest, ARepeatedSortAnswersAsTheFirst)
{
    well_->collectSampleTaxa('M', taxa_);
    taxa_.addSorted(new Taxon(105), 1);
    int first = well_->sortTaxa(taxa_, 1, 'M', 1, 0, 0, 0, 'M', 0, "");
    std::vector<int> order = ids(taxa_);
    EXPECT_EQ(well_->sortTaxa(taxa_, 1, 'M', 1, 0, 0, 0, 'M', 0, ""), first);
    EXPECT_EQ(ids(taxa_), order);

    // Another depth window is another question (feet are turned into metres).
    int windowed = well_->sortTaxa(taxa_, 1, 'M', 1, 1, 1000 / 0.3048f, 1150 / 0.3048f, 'F', 0, "");
    // The window is 1000 to 1150 m. The tops at 1010, 1100 and 1100 fall inside it and are
    // counted; 104 at 1210 does not, and goes behind them with 105.
    EXPECT_EQ(windowed, 3);
    EXPECT_EQ(ids(taxa_), (std::vector<int>{102, 101, 103, 104, 105}));
    EXPECT_EQ(well_->sortTaxa(taxa_, 1, 'M', 1, 1, 1000, 1150, 'M', 0, ""), 3);

    // A list put in another order, or data loaded since, is ordered again.
    taxa_.sort(3, -1);
    EXPECT_EQ(well_->sortTaxa(taxa_, 1, 'M', 1, 0, 0, 0, 'M', 0, ""), first);
    EXPECT_EQ(ids(taxa_), order);
    run("UPDATE TAXONOCC SET status='R' WHERE samp_id=3 AND spec_id=101");
    commit();
    // Without the unload, LoadSampleDetails would take the discipline as loaded and keep the old
    // status.
    well_->unloadDiscipline('M', "");
    well_->LoadSampleDetails('M', "");
    well_->loadFss('M', "", 0);
    // The count stays the same because 101 still has an in situ record in sample 1.
    EXPECT_EQ(well_->sortTaxa(taxa_, 1, 'M', 1, 0, 0, 0, 'M', 0, ""), first);
    EXPECT_EQ(ids(taxa_), (std::vector<int>{102, 103, 104, 101, 105}));   // 101 now first in situ at 1210
}

TEST_P(WellLoadingTest, SynonymsAreMergedIntoTheirSeniors)
{
    addOccurrence(3, 1, 105, "I", "P", "", "N", "N", "2");
    addOccurrence(4, 1, 105, "I", "P", "", "N", "N", "1");
    commit();
    // SetUp loaded the well before these two records existed, so it has to be loaded again before
    // the taxa are collected.
    well_->unloadDiscipline('M', "");
    well_->LoadSampleDetails('M', "");
    well_->loadFss('M', "", 0);
    well_->collectSampleTaxa('M', taxa_);
    taxa_.applySynonymy(1, 0);
    well_->mergeSynonyms('M', "", taxa_);
    // The 5 of species 101 and the 2 of its synonym 105 become one count of 7.
    EXPECT_EQ(countOf(3, 101), 7);
    EXPECT_FALSE(occurs(3, 105));
    // Sample 4 had no record of 101, so the one of 105 passes to it with its count of 1.
    EXPECT_EQ(countOf(4, 101), 1);
    EXPECT_FALSE(occurs(4, 105));
    EXPECT_EQ(countOf(2, 101), 1);
}

TEST_P(WellLoadingTest, LoadersRunOncePerDiscipline)
{
    Well fresh(1);
    fresh.LoadSampleDetails('M', "");
    // The early call reports and leaves the discipline unmarked, so the same call works once the
    // samples are there.
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Attempt to load sample details before samples"});
    fresh.loadSamples(0);

    // Once details were found, a second call reads nothing until the discipline is unloaded.
    fresh.LoadSampleDetails('M', "");
    EXPECT_EQ(fresh.detailsLoaded[0], 1);
    run("UPDATE SMPDTL SET weight=99 WHERE samp_id=2 AND analy_id=1");
    commit();
    fresh.LoadSampleDetails('M', "");
    EXPECT_FLOAT_EQ(findSampleById(&fresh.samples, 2)->findDetail('M', "ADM")->weight, 20.0f);
    fresh.loadFss('M', "", 0);
    fresh.loadFss('M', "", 1);   // a reload adds nothing to complete details
    // Species 102 and 104 from the first analysis and 101 from the second.
    EXPECT_EQ(findSampleById(&fresh.samples, 1)->countOccurrences('M', ""), 3);
    fresh.unloadDiscipline('M', "");
    EXPECT_EQ(fresh.occurrencesLoaded[0], 0);
    EXPECT_EQ(findSampleById(&fresh.samples, 1)->countOccurrences('M', ""), 0);
    fresh.LoadSampleDetails('M', "");
    EXPECT_FLOAT_EQ(findSampleById(&fresh.samples, 2)->findDetail('M', "ADM")->weight, 99.0f);

    // A discipline without details is asked again each time.
    fresh.LoadSampleDetails('A', "");
    EXPECT_EQ(fresh.detailsLoaded[3], 0);

    // One analyst's details and occurrences.
    Well one(1);
    one.loadSamples(0);
    one.LoadSampleDetails('M', "MX/2");
    one.loadFss('M', "MX/2", 0);
    // The analyst limits details and occurrences, not samples: the six stay listed, even sample 2,
    // which gets no detail.
    EXPECT_EQ(ids(one.samples), (std::vector<int>{2, 3, 1, 6, 4, 5}));
    EXPECT_EQ(findSampleById(&one.samples, 2)->findDetail('M', ""), nullptr);
    EXPECT_EQ(findSampleById(&one.samples, 1)->countOccurrences('M', ""), 1);
    EXPECT_EQ(shownTexts().size(), 1u);
}

TEST_P(WellLoadingTest, SampleDepthsAreReadAgain)
{
    // A changed label alone leaves a sample where it is; a changed depth moves it.
    run("UPDATE SAMPLES SET label='re-cut' WHERE samp_id=3");
    run("UPDATE SAMPLES SET base_depth=1250 WHERE samp_id=2");
    commit();
    well_->loadSamples(1);
    EXPECT_EQ(ids(well_->samples), (std::vector<int>{3, 1, 6, 2, 4, 5}));
    EXPECT_EQ(findSampleById(&well_->samples, 3)->getLabel(), "re-cut");
    // Sample 2 moved from 1010 to 1250, between 6 and 4, and kept the occurrences already loaded
    // for it.
    EXPECT_EQ(findSampleById(&well_->samples, 2)->countOccurrences('M', ""), 2);

    run("UPDATE SAMPLES SET top_depth=1500, base_depth=1505, type='sc' WHERE samp_id=3");
    commit();
    well_->refreshSampleDepths();
    EXPECT_EQ(ids(well_->samples), (std::vector<int>{1, 6, 2, 4, 5, 3}));
    EXPECT_EQ(findSampleById(&well_->samples, 3)->getType(), "SC");

    auto* again = new Sample(1, 4, 0, "CU", 0, 0, 0, 0, 0);
    well_->addSample(again);
    // The well already lists this sample, so it does not take the new object, and the test still
    // has to delete it.
    EXPECT_EQ(well_->samples.count(), 6);
    delete again;
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(WellLoadingTest);
