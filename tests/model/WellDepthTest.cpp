// The vertical-scale mappings of a well (TVD, equally spaced samples, age),
// the TVD and two-way-time tables, and core shifts.
#include "model/Well.h"
#include "tests/model/DepthFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MapCase {
    float depth;
    char unit;
    const char* type;
    int useTo;
    float expected;
};

void expectMapping(Well& w, int mode, const std::vector<MapCase>& cases)
{
    for (const MapCase& c : cases)
        EXPECT_NEAR(w.scaleDepth(mode, c.depth, c.unit, c.type, c.useTo), c.expected, 0.005)
            << "mode " << mode << ", depth " << c.depth << c.unit << ", type '" << c.type << "', useTo " << c.useTo;
}

std::vector<std::string> sampleOrder(Well& w)
{
    std::vector<std::string> ids;
    for (Sample* s : w.samples.samples())
        ids.push_back(std::to_string(s->samp_id));
    return ids;
}

} // namespace

class WellDepthTest : public DepthTest {};

TEST_P(WellDepthTest, TvdModeMapsThroughTheTableAndExtendsItsLastInterval)
{
    addWell(1, "Deviated");
    addTvd(1, {{0, 0}, {1000, 990}, {2000, 1900}});
    Well w(1);
    w.setScaleMode(1, 0, 0, 0, 0);
    ASSERT_EQ(w.scaleMapping.size(), 3u);
    expectMapping(w, 1,
                  {
                      {1500, 'M', "", 0, 1445},
                      {2500, 'M', "", 0, 2355},          // the last interval extended
                      {3280.84f, 'F', "", 0, 3248.03f},  // 1000 m
                      {500, 'M', "", 0, 495},
                      {1000.005f, 'M', "", 0, 990},      // within 0.01 m of a pair: its value
                      {0.00005f, 'M', "", 0, 0},
                  });
    // A panel in measured depth, and a mapping never built, leave depths alone.
    EXPECT_FLOAT_EQ(w.scaleDepth(0, 1500, 'M', "", 0), 1500);
    Well unbuilt(1);
    EXPECT_FLOAT_EQ(unbuilt.scaleDepth(1, 1500, 'M', "", 0), 1500);
    // The table behind the mapping.
    EXPECT_FLOAT_EQ(w.depthToScale(1, 1500), 1445);
    EXPECT_FLOAT_EQ(w.scaleToDepth(1, 1445, nullptr), 1500);
    float md = 0, tvd = 0;
    w.tvd->getPair(1, &md, &tvd, 'F');
    EXPECT_NEAR(md, 3280.84, 0.01);
    EXPECT_NEAR(tvd, 3248.03, 0.01);
    w.tvd->getPair(3, &md, &tvd, 'M');
    EXPECT_EQ(md, 0);
    EXPECT_EQ(tvd, 0);
}

TEST_P(WellDepthTest, DepthsOutsideTheTvdTable)
{
    addWell(1, "Deviated");
    addTvd(1, {{100, 100}, {1000, 950}, {2000, 1800}});
    Well w(1);
    w.setScaleMode(1, 0, 0, 0, 0);
    // The mapping runs from the origin above the table and extends it below.
    expectMapping(w, 1, {{50, 'M', "", 0, 50}, {2500, 'M', "", 0, 2225}, {-30, 'M', "", 0, -30}});
    // The table itself is proportional above its first pair and holds its last value below.
    struct {
        float md, tvd;
    } table[] = {{50, 50}, {100, 100}, {550, 525}, {2000, 1800}, {2500, 1800}};
    for (auto c : table) {
        EXPECT_FLOAT_EQ(w.tvd->mdToTvd(c.md), c.tvd) << c.md;
        EXPECT_FLOAT_EQ(w.tvd->tvdToMd(c.tvd), c.md == 2500 ? 2000 : c.md) << c.tvd;
    }
    // A well without rows: no mapping, nothing moves.
    addWell(2, "Vertical");
    Well v(2);
    v.setScaleMode(1, 0, 0, 0, 0);
    EXPECT_TRUE(v.scaleMapping.empty());
    EXPECT_FLOAT_EQ(v.scaleDepth(1, 1234, 'M', "", 0), 1234);
    EXPECT_FLOAT_EQ(v.depthToScale(1, 1234), 1234);
}

TEST_P(WellDepthTest, ANonMonotonicTvdTableGivesTheTablesAnswers)
{
    addWell(1, "Bad survey");
    // The true vertical depth falls back between 1000 and 1100 m, and repeats at 2100 m.
    addTvd(1, {{0, 0}, {1000, 1000}, {1100, 950}, {2000, 1800}, {2100, 1800}});
    Well w(1);
    w.setScaleMode(1, 0, 0, 0, 0);
    expectMapping(w, 1, {{1050, 'M', "", 0, 975}, {1550, 'M', "", 0, 1375}});
    // Back to measured depth: the last pair at or above 975 (950 at 1100 m) and
    // the first from the second on at or below it (1000 at 1000 m).
    EXPECT_FLOAT_EQ(w.scaleToDepth(1, 975, nullptr), 1050);
    EXPECT_FLOAT_EQ(w.scaleToDepth(1, 500, nullptr), 500);
    // Two pairs at one true vertical depth: no division by zero.
    float md = w.scaleToDepth(1, 1800, nullptr);
    EXPECT_TRUE(std::isfinite(md));
    EXPECT_FLOAT_EQ(md, 2100);
    EXPECT_FLOAT_EQ(w.depthToScale(1, 2050), 1800);
}

TEST_P(WellDepthTest, WithoutTheTvdTableDepthsStayAndTheUserIsToldOnce)
{
    addWell(1, "Deviated");
    commit();
    run("DROP TABLE WELLTVD");
    Well w(1);
    w.setScaleMode(1, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(w.scaleDepth(1, 1500, 'M', "", 0), 1500);
    EXPECT_FLOAT_EQ(w.depthToScale(1, 1500), 1500);
    EXPECT_FLOAT_EQ(w.scaleToDepth(1, 1500, nullptr), 1500);
    EXPECT_FLOAT_EQ(w.depthToScale(1, 1600), 1600);
    EXPECT_EQ(shownTexts(), std::vector<std::string>({"Attempt to load TVD when table does not exist"}));
}

TEST_P(WellDepthTest, EquallySpacedSamplesCountTenPerSample)
{
    addWell(1, "Spaced");
    addSample(1, 1, 1000, "CU");
    addSample(1, 2, 1010, "SC");
    addSample(1, 3, 1050, "CU");
    Well w(1);
    w.setScaleMode(2, 0, 0, 0, 0);
    expectMapping(w, 2,
                  {
                      {1000, 'M', "", 0, 10},
                      {1010, 'M', "", 0, 20},
                      {1050, 'M', "", 0, 30},
                      {1030, 'M', "", 0, 25},
                      {500, 'M', "", 0, 5},       // from the origin
                      {1060, 'M', "", 0, 32.5f},  // the last interval's slope extended
                      {1010.009f, 'M', "", 0, 20},
                      {3280.84f, 'F', "", 0, 10 / 0.3048f},
                  });
}

TEST_P(WellDepthTest, ATypeTextPicksTheSampleOfItsTypeAtOneDepth)
{
    addWell(1, "Spaced");
    addSample(1, 1, 1000, "CU");
    addSample(1, 2, 1010, "SC");
    addSample(1, 3, 1010, "CU");
    addSample(1, 4, 1050, "CU");
    Well w(1);
    w.setScaleMode(2, 0, 0, 0, 0);
    expectMapping(w, 2,
                  {
                      {1010, 'M', "", 0, 20},
                      {1010.005f, 'M', "SC", 0, 20},
                      {1010.005f, 'M', "CU", 0, 30},
                      // No pair of the type there: along the line to the next pair.
                      {1010, 'M', "CO", 0, 30},
                      {1030, 'M', "CU", 0, 35},
                  });
}

TEST_P(WellDepthTest, EquallySpacedSamplesOfADiscipline)
{
    buildWell();
    Well w(1);
    w.loadSamples(0);
    w.LoadSampleDetails('P', "");
    // Only sample 2 (1010 m) has a palynology detail.
    w.setScaleMode(2, 'P', 0, 0, 0);
    ASSERT_EQ(w.scaleMapping.size(), 1u);
    EXPECT_FLOAT_EQ(w.scaleMapping[0].from, 1010);
    EXPECT_EQ(w.scaleDiscipline, 'P');
    // A second discipline on the same mapping spaces every sample.
    w.LoadSampleDetails('M', "");
    w.setScaleMode(2, 'M', 0, 0, 0);
    EXPECT_EQ(w.scaleMapping.size(), 6u);
    EXPECT_EQ(w.scaleDiscipline, 'P');
}

TEST_P(WellDepthTest, AnElevationWellCountsUpToZero)
{
    addWell(1, "Onshore", 'O');
    addSample(1, 1, 300, "CU");
    addSample(1, 2, 200, "CU");
    addSample(1, 3, 120, "CU");
    Well w(1);
    w.setScaleMode(2, 0, 0, 0, 0);
    ASSERT_EQ(w.scaleMapping.size(), 3u);
    EXPECT_FLOAT_EQ(w.scaleMapping[0].to, -20);
    EXPECT_FLOAT_EQ(w.scaleMapping[2].to, 0);
    EXPECT_FLOAT_EQ(w.scaleDepth(2, 150, 'M', "", 0), -16.25f);
}

TEST_P(WellDepthTest, AgeMappingFromLinesOfCorrelationWithAGap)
{
    addWell(1, "Aged");
    addLoc(1);
    // A hiatus at 1500 m: ages 20 above it and 30 below (the csu values are ages).
    addNode(1, 0, 1000, 10, 0);
    addNode(1, 0, 1500, 20, 0);
    addNode(1, 0, 1500, 30, 4);
    addNode(1, 0, 2000, 40, 0);
    addNode(1, 1, 1000, 99, 0);   // another interpretation
    addNode(1, 1, 2000, 99, 0);
    addSample(1, 1, 1200, "CU");
    addSample(1, 2, 2200, "SC");
    addSrAge(1, 1, 0, 15, 15);
    addSrAge(1, 2, 0, 45, 50);
    Well w(1);
    w.setScaleMode(3, 0, 0, 0, 0);
    ASSERT_EQ(w.locs.size(), 4u);
    EXPECT_EQ(w.locs[0]->std_id, 7);
    EXPECT_EQ(w.locs[0]->red, 200);
    EXPECT_FLOAT_EQ(w.locs[0]->lineWidth, 0.75f);
    EXPECT_FLOAT_EQ(w.locs[0]->depth1, 2000);   // the deeper end first
    expectMapping(w, 3,
                  {
                      {500, 'M', "", 0, 50},
                      {1250, 'M', "", 0, 150},
                      {1500, 'M', "", 0, 300},   // at the gap: the value below it
                      {1500, 'M', "", 1, 200},   // or above it
                      {1750, 'M', "", 0, 300},
                      // The strontium age at 1200 m lies after the lines in the
                      // mapping, past where the walk down it stops.
                      {1200, 'M', "CU", 0, 140},
                      {2200, 'M', "SC", 0, 500},
                      {2200, 'M', "SC", 1, 450},
                      {2100, 'M', "", 0, 420},
                  });
    std::vector<float> first, second;
    ASSERT_EQ(w.getAgeGaps(first, second, 0), 1);
    EXPECT_FLOAT_EQ(first[0], 20);
    EXPECT_FLOAT_EQ(second[0], 30);

    // Another interpretation is another mapping.
    w.setScaleMode(3, 0, 0, 0, 1);
    EXPECT_EQ(w.scaleVersion, 1);
    EXPECT_FLOAT_EQ(w.scaleDepth(3, 1500, 'M', "", 0), 990);
}

TEST_P(WellDepthTest, WithoutLinesOfCorrelationTheGapsComeFromStrontiumAges)
{
    addWell(1, "Aged");
    addSample(1, 1, 1200, "SC");
    addSample(1, 2, 1300, "SC");
    addSample(1, 3, 1400, "CO");
    addSrAge(1, 1, 0, 15, 15);
    addSrAge(1, 2, 0, 18, 25);
    addSrAge(1, 3, 0, 30, 0);
    Well w(1);
    w.loadSamples(0);
    std::vector<float> first, second;
    ASSERT_EQ(w.getAgeGaps(first, second, 0), 1);
    EXPECT_FLOAT_EQ(first[0], 18);
    EXPECT_FLOAT_EQ(second[0], 25);
    EXPECT_EQ(w.getAgeGaps(first, second, 1), 0);
    EXPECT_TRUE(first.empty());
}

TEST_P(WellDepthTest, AMappingIsBuiltOnceForItsModeAndInterpretation)
{
    addWell(1, "Spaced");
    addSample(1, 1, 1000, "CU");
    addSample(1, 2, 1100, "CU");
    Well w(1);
    w.setScaleMode(2, 0, 0, 0, 0);
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (3, 1, 1050, 1050, 'CU')");
    w.loadSamples(1);
    w.setScaleMode(2, 0, 0, 0, 0);
    EXPECT_EQ(w.scaleMapping.size(), 2u);
    w.setScaleMode(0, 0, 0, 0, 0);   // a measured-depth panel leaves it
    EXPECT_EQ(w.scaleMode, 2);
    w.setScaleMode(2, 0, 0, 0, 4);   // another interpretation rebuilds
    EXPECT_EQ(w.scaleMapping.size(), 3u);
}

TEST_P(WellDepthTest, TwoWayTimeBothWays)
{
    addWell(1, "Seismic");
    addPairs("WELLTWT", "ddepth, twt", 1, {{100, 150}, {1000, 900}, {2000, 1500}});
    Well w(1);
    struct {
        float depth, time;
    } toTime[] = {{550, 525}, {1000, 900}, {50, 108.3333f}, {2500, 1500}};
    for (auto c : toTime)
        EXPECT_NEAR(w.depthToScale(4, c.depth), c.time, 0.001) << c.depth;
    struct {
        float time, depth;
    } toDepth[] = {{525, 550}, {900, 1000}, {100, 40}, {1600, 2000}, {1200, 1500}};
    for (auto c : toDepth)
        EXPECT_NEAR(w.scaleToDepth(4, c.time, nullptr), c.depth, 0.001) << c.time;
    // A walk down the times carries its position in the hint.
    int hint = 0;
    EXPECT_NEAR(w.scaleToDepth(4, 200, &hint), 160, 0.001);
    EXPECT_EQ(hint, 0);
    EXPECT_NEAR(w.scaleToDepth(4, 1200, &hint), 1500, 0.001);
    EXPECT_EQ(hint, 1);
    // Other kinds return the value.
    EXPECT_FLOAT_EQ(w.depthToScale(2, 1234), 1234);
    EXPECT_FLOAT_EQ(w.scaleToDepth(3, 1234, nullptr), 1234);
    // A well without times: 0.
    addWell(2, "Unshot");
    Well none(2);
    EXPECT_FLOAT_EQ(none.depthToScale(4, 1000), 0);
    EXPECT_FLOAT_EQ(none.scaleToDepth(4, 1000, nullptr), 0);
}

TEST_P(WellDepthTest, CoreShiftsInterpolateBetweenTheirDepths)
{
    addWell(1, "Cored");
    addPairs("CORESHIFT", "depth, shift", 1, {{1000, 2.0}, {2000, 4.0}});
    run("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES (1, 1000, 1018, '1.0', 'Y')");
    run("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES (1, 1500, 1510, '12.0', 'N')");
    Well w(1);
    w.loadCores(0);
    ASSERT_EQ(w.cores.size(), 2u);
    EXPECT_EQ(w.cores[0]->corenum, "1");
    EXPECT_EQ(w.cores[1]->corenum, "12");
    EXPECT_EQ(w.cores[0]->recovered, 'Y');
    EXPECT_EQ(w.coresLoaded, 1);
    struct {
        double depth, shifted;
    } cases[] = {{500, 502}, {1000, 1002}, {1500, 1503}, {1250, 1252.5}, {2000, 2004}, {2600, 2604}};
    for (auto c : cases) {
        EXPECT_DOUBLE_EQ(coreShiftAt(w.coreShifts, c.depth), c.shifted) << c.depth;
        EXPECT_FLOAT_EQ(w.shiftedDepth(static_cast<float>(c.depth)), static_cast<float>(c.shifted)) << c.depth;
    }
    EXPECT_DOUBLE_EQ(coreShiftAt({}, 1234.5), 1234.5);
    // Read once: rows added later count only on a reload.
    addPairs("CORESHIFT", "depth, shift", 1, {{3000, 9.0}});
    w.loadCores(0);
    EXPECT_EQ(w.coreShifts.size(), 2u);
    w.loadCores(1);
    EXPECT_EQ(w.coreShifts.size(), 3u);
}

TEST_P(WellDepthTest, CoreShiftsMoveTheSamplesTheOptionsNameOnce)
{
    addWell(1, "Cored");
    addPairs("CORESHIFT", "depth, shift", 1, {{1000, 2.0}, {2000, 4.0}});
    addSample(1, 1, 1500, "CO");
    addSample(1, 2, 1500.5, "SC");
    addSample(1, 3, 1501, "CU");
    addSample(1, 4, 1502, "LOG");
    addSample(1, 5, 1503.5, "OC");
    Well w(1);
    w.loadSamples(0);
    ASSERT_EQ(sampleOrder(w), std::vector<std::string>({"1", "2", "3", "4", "5"}));
    struct {
        int core, other;
        float shifts[5];
        std::vector<std::string> order;
    } cases[] = {
        {1, 0, {3.0f, 0, 0, 0, 0}, {"2", "3", "4", "1", "5"}},
        {0, 1, {3.0f, 0, 3.002f, 0, 3.007f}, {"2", "4", "1", "3", "5"}},
        {1, 1, {3.0f, 0, 3.002f, 0, 3.007f}, {"2", "4", "1", "3", "5"}},
        {0, 0, {0, 0, 0, 0, 0}, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        // Applied twice: the second replaces the first, never adds to it.
        for (int times = 0; times < 2; ++times)
            w.applyCoreShifts(c.core, c.other);
        std::vector<Sample*> byId(5);
        for (Sample* s : w.samples.samples())
            byId[static_cast<std::size_t>(s->samp_id - 1)] = s;
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(byId[static_cast<std::size_t>(i)]->coreShift, c.shifts[i], 0.0001)
                << "sample " << i + 1 << ", options " << c.core << c.other;
        EXPECT_EQ(sampleOrder(w), c.order) << "options " << c.core << c.other;
    }
    w.resetSampleShifts();
    EXPECT_EQ(sampleOrder(w), std::vector<std::string>({"1", "2", "3", "4", "5"}));
}

TEST_P(WellDepthTest, AnElevationWellTakesNoCoreShifts)
{
    addWell(1, "Onshore", 'O');
    addPairs("CORESHIFT", "depth, shift", 1, {{100, 2.0}});
    addSample(1, 1, 150, "CO");
    Well w(1);
    w.loadSamples(0);
    w.applyCoreShifts(1, 1);
    EXPECT_EQ(w.samples.samples().at(0)->coreShift, 0.0f);
    EXPECT_FLOAT_EQ(w.shiftedDepth(150), 150);
}

VX_DB_SUITE(WellDepthTest);
