// The well cache: one Well per id, in name order, loaded once; the well
// search and the depth range offered to a panel.
#include "model/Well.h"
#include "model/WellList.h"
#include "tests/model/DepthFixture.h"

#include <gtest/gtest.h>

// Runs the well cache, the depth range question and the well search against database rows that
// each test inserts itself. The cache is the global wellList, shared by all the tests, so TearDown
// empties it. A test inserts rows first and then asks for the well, because what is loaded stays
// as it was at that moment. Dialog texts and answers go through messages_, and the well search
// through a replaceable runner.
class WellListTest : public DepthTest {
protected:
    void TearDown() override
    {
        // The tests reuse well id 1. A well left in the list would be handed to the next test in
        // place of one built from its own rows.
        wellList.deleteWells();
        DepthTest::TearDown();
    }

    // Keeps the order of the list and does not sort, so a test can check the order itself.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (Well* w : wellList.wells())
            out.push_back(w->name());
        return out;
    }
};

TEST_P(WellListTest, AWellAskedForTwiceIsOneObjectLoadedOnce)
{
    CH_CORECR = 1;
    addWell(1, "Cored");
    addSample(1, 1, 1500, "CO");
    addSample(1, 2, 1600, "CU");
    addPairs("CORESHIFT", "depth, shift", 1, {{1000, 2.0}, {2000, 4.0}});
    commit();
    Well* first = findOrLoadWell(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->samples.count(), 2);
    // Depth 1500 lies halfway between the shifts 2.0 at 1000 and 4.0 at 2000, which gives 3.0.
    EXPECT_FLOAT_EQ(first->samples.samples().at(0)->coreShift, 3.0f);
    // The database changes, but the cache neither reads it again nor shifts again.
    run("DELETE FROM SAMPLES");
    run("UPDATE CORESHIFT SET shift=10");
    Well* second = findOrLoadWell(1);
    ensureWellLoaded(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(findWell(wellList, 1, 0), first);
    EXPECT_EQ(wellList.count(), 1);
    EXPECT_EQ(first->samples.count(), 2);
    EXPECT_FLOAT_EQ(first->samples.samples().at(0)->coreShift, 3.0f);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(WellListTest, WellsAreHeldInByteOrderOfTheirNames)
{
    addWell(1, "B-2");
    addWell(2, "A-1");
    addWell(3, "a-3");
    addWell(4, "A-1");
    // Id 9 has no row, yet it still gets an entry. Its name comes first because '*' sorts before
    // the letters.
    for (int wellId : {1, 2, 3, 9, 4})
        ensureWellLoaded(wellId);
    // Upper case before lower case, equal names in arrival order, a well
    // without identity under its placeholder name.
    EXPECT_EQ(names(), std::vector<std::string>({"**Unnamed well ID=9", "A-1", "A-1", "B-2", "a-3"}));
    // The two A-1 wells can be told apart only by id: 2 was loaded before 4.
    EXPECT_EQ(wellList.wells().at(1)->well_id, 2);
    EXPECT_EQ(wellList.wells().at(2)->well_id, 4);
}

TEST_P(WellListTest, ClearingTheChartDeletesEveryWell)
{
    addWell(1, "Alpha");
    addWell(2, "Beta");
    addSample(1, 1, 1000, "CU");
    findOrLoadWell(1);
    findOrLoadWell(2);
    ASSERT_EQ(wellList.count(), 2);
    wellList.deleteWells();
    EXPECT_EQ(wellList.count(), 0);
    EXPECT_EQ(findWell(wellList, 1, 0), nullptr);
    // The next request builds the well again.
    Well* again = findOrLoadWell(1);
    EXPECT_EQ(again->samples.count(), 1);
    EXPECT_EQ(wellList.count(), 1);
}

TEST_P(WellListTest, FindWellCreatesOnlyWhenAsked)
{
    addWell(1, "Alpha");
    addSample(1, 1, 1000, "CU");
    // With 0 as the last argument the call is a pure lookup; with 1 it creates a missing well, but
    // without its samples.
    EXPECT_EQ(findWell(wellList, 1, 0), nullptr);
    Well* w = findWell(wellList, 1, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "Alpha");
    EXPECT_EQ(w->samplesLoaded, 0);
    // Loading completes the object already in the list, so pointers taken earlier stay valid.
    EXPECT_EQ(findOrLoadWell(1), w);
}

TEST_P(WellListTest, AWellMadeForAPanelLengthIsLoadedWholeWhenFirstAskedFor)
{
    // A panel's length makes the well with its header only; the cache then
    // gives it its samples, core shifts and correlation items, once.
    CH_CORECR = 1;
    addWell(1, "Cored", 'W', 25);
    addSample(1, 1, 1500, "CO");
    addPairs("CORESHIFT", "depth, shift", 1, {{1000, 2.0}, {2000, 4.0}});
    commit();
    ClinePoint seaLevel;
    seaLevel.kind = 'Y';
    setCorrelationRequests([&] { return std::vector<ClinePoint>{seaLevel}; });
    for (bool throughEnsure : {false, true}) {
        wellList.deleteWells();
        Well* w = findWell(wellList, 1, 1);
        ASSERT_EQ(w->samples.count(), 0);
        // Whichever call loads first decides about correlation items. ensureWellLoaded brings
        // samples and shifts but no items, and the findOrLoadWell after it does not add them. So
        // depth keeps its 0 in that pass, while the other pass finds the item at 25, the value
        // given to addWell.
        if (throughEnsure)
            ensureWellLoaded(1);
        EXPECT_EQ(findOrLoadWell(1), w);
        ASSERT_EQ(w->samples.count(), 1) << throughEnsure;
        EXPECT_FLOAT_EQ(w->samples.samples().at(0)->coreShift, 3.0f);
        float depth = 0;
        EXPECT_EQ(w->clinePointDepth(&depth, 0, 'Y', 0, 0, nullptr, nullptr), throughEnsure ? 0 : 1);
        EXPECT_FLOAT_EQ(depth, throughEnsure ? 0.0f : 25.0f);
        EXPECT_EQ(w->clinePoints.size(), throughEnsure ? 0u : 1u);
        findOrLoadWell(1);
        EXPECT_EQ(w->clinePoints.size(), throughEnsure ? 0u : 1u);   // loaded once
    }
    // The callback holds a reference to the local seaLevel, so it must be removed before the test
    // returns.
    setCorrelationRequests(nullptr);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(WellListTest, TheDepthRangeOfferedCoversTheSamples)
{
    struct Case {
        char type;
        char wellUnits;
        double td, kicko;
        std::vector<double> samples;
        char chartUnit;
        const char* question;
    };
    // With samples, a 'W' well gets a margin of 20 in chart units, added after conversion: 1050 m
    // is 3444.88 ft, giving 3424.88 to 3464.88. A shallow top goes to zero: 70 - 20 would be 50,
    // but 0.00 is offered. The 'O' well with samples gets no margin. Without samples the range
    // runs from kicko to td, negated for 'O'.
    const Case cases[] = {
        {'W', 'M', 0, 0, {1050, 1700, 2400}, 'M', "Set panel depth range to 1030.00 - 2420.00M"},
        {'W', 'M', 0, 0, {70, 400}, 'M', "Set panel depth range to 0.00 - 420.00M"},
        {'W', 'M', 0, 0, {1050}, 'F', "Set panel depth range to 3424.88 - 3464.88F"},
        // Elevations, as the dialogs show them for an elevation well: highest first.
        {'O', 'M', 0, 0, {120, 300}, 'M', "Set panel depth range to 300.00 - 120.00M"},
        {'W', 'M', 3000, 0, {}, 'M', "Set panel depth range to 0.00 - 3000.00M"},
        {'O', 'M', 900, 40, {}, 'M', "Set panel depth range to -40.00 - -900.00M"},
        // Header depths are metres whatever the well's unit letter; a feet
        // chart is offered feet.
        {'W', 'F', 1000, 0, {}, 'M', "Set panel depth range to 0.00 - 1000.00M"},
        {'W', 'F', 1000, 0, {}, 'F', "Set panel depth range to 0.00 - 3280.84F"},
        {'W', 'M', 1000, 0, {}, 'F', "Set panel depth range to 0.00 - 3280.84F"},
        {'O', 'F', 900, 25, {}, 'F', "Set panel depth range to -82.02 - -2952.76F"},
    };
    // Both ids keep rising across the cases, so each case gets a fresh well and no samples from an
    // earlier one.
    int wellId = 1, sampId = 1;
    for (const Case& c : cases) {
        addWell(wellId, "Well " + id(wellId), c.type, 0, 0, 0, 1, c.td, c.wellUnits, c.kicko);
        for (double d : c.samples)
            addSample(wellId, sampId++, d, "CU");
        CH_UNITS = c.chartUnit;
        messages_->clear();
        // The answer has to be queued before the call that asks the question.
        messages_->answer(IDYES);
        std::string top = "?", base = "?";
        EXPECT_TRUE(askWellDepthRange(nullptr, wellId, &top, &base));
        ASSERT_EQ(messages_->shown().size(), 1u);
        EXPECT_EQ(messages_->shown()[0].text, c.question);
        EXPECT_EQ(messages_->shown()[0].title, "VXChart");
        // The low four bits hold the button set; icon and other flags are left out of the
        // comparison.
        EXPECT_EQ(messages_->shown()[0].style & 0xF, MB_YESNO);
        // Rebuilds the question from the returned strings, so the caller must receive the very
        // figures the user agreed to.
        EXPECT_EQ(c.question, "Set panel depth range to " + top + " - " + base + c.chartUnit);
        ++wellId;
    }
    // No: nothing is written; no well: not a word.
    messages_->clear();
    messages_->answer(IDNO);
    std::string top = "keep", base = "keep";
    EXPECT_FALSE(askWellDepthRange(nullptr, 1, &top, &base));
    EXPECT_EQ(top, "keep");
    EXPECT_FALSE(askWellDepthRange(nullptr, 0, &top, &base));
    // The one message comes from the refused question; the call with id 0 added none.
    EXPECT_EQ(messages_->shown().size(), 1u);
}

TEST_P(WellListTest, TheWellSearchAnswersTheChosenWell)
{
    WellSearchRunner previous = setWellSearchRunner(nullptr);
    // Without a runner the search answers -1, the same as a cancelled one.
    EXPECT_EQ(selectWellDialog(nullptr), -1);
    struct {
        bool ok;
        int chosen;
        // A runner returning false makes its 12 irrelevant, while an accepted 0 is passed on as 0
        // and not taken for a cancel.
        int result;
    } cases[] = {{false, 12, -1}, {true, 0, 0}, {true, 42, 42}};
    for (auto c : cases) {
        setWellSearchRunner([c](zWindow*, int* chosen) {
            *chosen = c.chosen;
            return c.ok;
        });
        EXPECT_EQ(selectWellDialog(nullptr), c.result);
    }
    // The runner outlives this test, so the one found at the start is put back.
    setWellSearchRunner(previous);
}

VX_DB_SUITE(WellListTest);
