// The vertical-scale mappings of a well (TVD, equally spaced samples, age),
// the TVD and two-way-time tables, and core shifts.
#include "model/Well.h"
#include "tests/model/DepthFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

struct SectionWell;
struct Dated;

} // namespace

class WellDepthTest : public DepthTest {
protected:
    // Well 1 as the section well, an "SC" sample with an age of
    // interpretation 0 at each depth, stored in another order than down the well.
    void storeDatedSection(const SectionWell& sw, const std::vector<Dated>& ages);
};

TEST_P(WellDepthTest, TvdModeMapsThroughTheTableAndExtendsItsLastInterval)
{
    addWell(1, "Deviated");
    addTvd(1, {{0, 0}, {1000, 990}, {2000, 1900}});
    Well w(1);
    w.setScaleMode({1, "", 0, 0, 0});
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
    w.setScaleMode({1, "", 0, 0, 0});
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
    v.setScaleMode({1, "", 0, 0, 0});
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
    w.setScaleMode({1, "", 0, 0, 0});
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
    w.setScaleMode({1, "", 0, 0, 0});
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
    w.setScaleMode({2, "", 0, 0, 0});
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
    w.setScaleMode({2, "", 0, 0, 0});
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

// The equally spaced axis counts the samples of the one discipline the
// well's panels show, and every sample where they show several: whatever the
// order the letters come in, and whatever was counted before.
TEST_P(WellDepthTest, EquallySpacedSamplesCountTheDisciplinesOfAllTheWellsPanels)
{
    buildWell();
    auto pairsOf = [](Well& w) {
        std::vector<std::pair<float, float>> pairs;
        for (std::size_t i = 0; i < w.scaleMapping.size(); ++i)
            pairs.emplace_back(w.scaleMapping[i].from, w.scaleMapping[i].to);
        return pairs;
    };
    auto loaded = [](Well& w) {
        w.loadSamples(0);
        w.LoadSampleDetails('P', "");
        w.LoadSampleDetails('M', "");
    };
    Well w(1);
    loaded(w);
    std::size_t micro = 0;
    for (Sample* s : w.samples.samples())
        micro += s->findDetail('M', {}) ? 1 : 0;
    ASSERT_GT(micro, 1u);
    ASSERT_LT(micro, w.samples.samples().size());
    // Only sample 2 (1010 m) has a palynology detail.
    EXPECT_TRUE(w.setScaleMode({2, "P", 0, 0, 0}));
    ASSERT_EQ(w.scaleMapping.size(), 1u);
    EXPECT_FLOAT_EQ(w.scaleMapping[0].from, 1010);
    EXPECT_TRUE(w.setScaleMode({2, "M", 0, 0, 0}));
    EXPECT_EQ(w.scaleMapping.size(), micro);
    EXPECT_TRUE(w.setScaleMode({2, "PM", 0, 0, 0}));
    const auto every = pairsOf(w);
    EXPECT_EQ(every.size(), 6u);
    // The same panels named in another order, or one twice: the same axis, not built again.
    for (const char* letters : {"MP", "PMP"})
        EXPECT_FALSE(w.setScaleMode({2, letters, 0, 0, 0})) << letters;
    // Built afresh in a well that counted the other discipline first.
    for (const char* first : {"P", "M", ""}) {
        Well v(1);
        loaded(v);
        v.setScaleMode({2, first, 0, 0, 0});
        v.setScaleMode({2, "MP", 0, 0, 0});
        EXPECT_EQ(pairsOf(v), every) << "after '" << first << "'";
    }
    // Back to one discipline: its samples only, whatever was counted before.
    w.setScaleMode({2, "P", 0, 0, 0});
    EXPECT_EQ(w.scaleMapping.size(), 1u);
}

TEST_P(WellDepthTest, AnElevationWellCountsDownItsElevationsAsThePanelsHoldThem)
{
    addWell(1, "Onshore", 'O');
    addSample(1, 1, 300, "CU");
    addSample(1, 2, 200, "CU");
    addSample(1, 3, 120, "CU");
    Well w(1);
    w.setScaleMode({2, "", 0, 0, 0});
    // Negated, the highest sample first.
    expectMapping(w, 2,
                  {
                      {-300, 'M', "CU", 1, 10},
                      {-200, 'M', "", 1, 20},
                      {-120, 'M', "CU", 1, 30},
                      {-150, 'M', "", 1, 26.25f},
                      {-310, 'M', "", 1, 9},      // above the first sample along the first interval
                      {-100, 'M', "", 1, 32.5f},  // below the last along the last
                      {0, 'M', "", 1, 45},        // sea level is no origin here
                      {-150 / 0.3048f, 'F', "", 1, 26.25f / 0.3048f},
                  });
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
    w.setScaleMode({3, "", 0, 0, 0});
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
                      {1750, 'M', "", 0, 350},   // on from the value below the gap
                      // The line holds where it runs: the strontium age at 1200 m counts for nothing.
                      {1200, 'M', "CU", 0, 140},
                      {2200, 'M', "SC", 0, 500},
                      {2200, 'M', "SC", 1, 450},
                      {2100, 'M', "", 0, 425},   // from the line's end to the age below it
                  });
    std::vector<float> first, second;
    ASSERT_EQ(w.getAgeGaps(first, second, 0), 1);
    EXPECT_FLOAT_EQ(first[0], 20);
    EXPECT_FLOAT_EQ(second[0], 30);

    // Another interpretation is another mapping.
    w.setScaleMode({3, "", 0, 0, 1});
    EXPECT_EQ(w.scaleVersion, 1);
    EXPECT_FLOAT_EQ(w.scaleDepth(3, 1500, 'M', "", 0), 990);
}

TEST_P(WellDepthTest, WithoutLinesOfCorrelationStrontiumAgesMapInDepthOrder)
{
    addWell(1, "Dated");
    // 1300 m dates younger than 1200 m, and 1500 m younger than the age below 1400 m.
    const std::vector<std::tuple<int, double, const char*, double, double>> dated = {
        {1, 1200, "SC", 15, 15}, {2, 1300, "SC", 14.8, 14.8}, {3, 1400, "CO", 18, 25},
        {4, 1500, "SC", 24.29, 24.29}, {5, 2600.7, "SC", 30, 0}};
    for (auto [sample, depth, type, age, below] : dated) {
        addSample(1, sample, depth, type);
        addSrAge(1, sample, 0, age, below);
    }
    Well w(1);
    w.setScaleMode({3, "", 0, 0, 0});
    expectMapping(w, 3,
                  {
                      {1200, 'M', "SC", 1, 150},
                      {1300, 'M', "SC", 1, 165},   // along the line past the younger date
                      {1400, 'M', "CO", 1, 180},
                      {1400, 'M', "CO", 0, 250},
                      {1500, 'M', "SC", 1, 250 + 50 * 100 / 1200.7f},
                      {2600.7f, 'M', "SC", 1, 300},
                      {600, 'M', "", 1, 75},       // from the origin
                  });
}

namespace {

// A number as the program writes it, whatever the locale: with the digits
// given, or as short as it reads back.
std::string cNumber(double value, int digits = -1)
{
    char text[40];
    const auto end = digits < 0 ? std::to_chars(text, text + sizeof text, value)
                                : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, end.ptr);
}

std::string cNumber(float value)
{
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// One section in three wells: measured in metres, the same looked up in feet,
// and an elevation well 1465 m high (its depths stored as elevations).
struct SectionWell {
    const char* name;
    char type;
    char unit;
    double stored(double depth) const { return type == 'O' ? 1465.0 - depth : depth; }
    // The depth as a panel of the well holds it, in the unit.
    float held(double depth) const
    {
        const double d = type == 'O' ? depth - 1465.0 : depth;
        return static_cast<float>(unit == 'F' ? d / 0.3048 : d);
    }
};

struct Dated {
    double depth;   // metres below the datum
    double age, below;
};

} // namespace

void WellDepthTest::storeDatedSection(const SectionWell& sw, const std::vector<Dated>& ages)
{
    for (const char* table : {"WELLS", "WELL_IDENT", "SAMPLES", "VXSSR"})
        run(std::string("DELETE FROM ") + table);
    addWell(1, sw.name, sw.type, 0, 0, 0, 1, 0, sw.unit);
    int id = 0;
    for (auto it = ages.rbegin(); it != ages.rend(); ++it) {
        addSample(1, ++id, sw.stored(it->depth), "SC");
        addSrAge(1, id, 0, it->age, it->below);
    }
}

// Ages that would take the age mapping back up: the fewest are left out, so
// the longest run down the well that never grows younger stays; of equally
// long runs, the one that reads shallower at the first place they differ.
// The left-out ages are named with the sample's depth text in the well's unit.
TEST_P(WellDepthTest, TheFewestStrontiumAgesAreLeftOut)
{
    struct Case {
        const char* name;
        std::vector<Dated> ages;
        std::vector<double> leftOut;   // depths
    };
    const std::vector<Case> cases = {
        // Reworked material 5 Ma too old: keeping the first age down the
        // hole dropped the three good ages under it.
        {"one too old",
         {{2880.5, 20.1, 0}, {2905.7, 20.7, 0}, {2931.29, 26.3, 0}, {2960, 21.29, 0}, {2987.3, 22.0, 0},
          {3010, 23.7, 0}, {3048.7, 27.0, 0}},
         {2931.29}},
        {"the first too old", {{2100, 30.7, 0}, {2200, 20, 0}, {2300, 20.29, 0}, {2400, 21, 0}}, {2100}},
        {"too old below its age gap",
         {{2100, 20, 0}, {2200, 21, 26}, {2300, 22.7, 0}, {2400, 23, 0}, {2500, 27, 0}},
         {2200}},
        // Two runs of three: the one holding the shallower 22.
        {"a tie", {{2100, 20, 0}, {2200, 22, 0}, {2300, 21, 0}, {2400, 23, 0}}, {2300}},
        {"a tie of one", {{2100, 25, 0}, {2200, 20, 0}}, {2200}},
        {"equal ages stay", {{2100, 20.7, 0}, {2200, 20.7, 0}, {2300, 20.29, 0}}, {2300}},
        {"in order", {{2100, 20, 0}, {2200, 20.29, 24}, {2300, 24, 0}}, {}},
    };
    for (const SectionWell& sw : {SectionWell{"Metres", 'W', 'M'}, SectionWell{"Feet", 'W', 'F'},
                                  SectionWell{"Onshore", 'O', 'M'}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sw.name) + ", " + c.name);
            storeDatedSection(sw, c.ages);
            Well w(1);
            w.setScaleMode({3, "", 0, 0, 0});
            std::vector<std::string> expected;
            for (double depth : c.leftOut)
                for (const Dated& d : c.ages)
                    if (d.depth == depth) {
                        // As the well's depths read: an elevation negated.
                        const double shown =
                            (sw.type == 'O' ? -1 : 1) * sw.stored(depth) / (sw.unit == 'F' ? 0.3048 : 1);
                        expected.push_back(cNumber(shown, 2) + (sw.unit == 'F' ? "'" : "m") + " SC " +
                                           cNumber(d.age));
                    }
            std::vector<std::string> named;
            for (const Well::LeftOutAge& left : w.leftOutAges) {
                named.push_back(left.depth + " " + cNumber(std::round(left.age * 1000.0f) / 1000.0f));
            }
            EXPECT_EQ(named, expected);
            // A kept age maps to itself; the mapping never runs back up.
            float previous = -1.0e30f;
            for (const Dated& d : c.ages) {
                const float at = static_cast<float>(sw.type == 'O' ? -sw.stored(d.depth) : d.depth);
                const float v = w.scaleDepth(3, at, 'M', "SC", 1);
                const bool left = std::find(c.leftOut.begin(), c.leftOut.end(), d.depth) != c.leftOut.end();
                if (!left)
                    EXPECT_NEAR(v, d.age * 10, 0.005) << d.depth;
                else
                    EXPECT_NE(v, static_cast<float>(d.age * 10)) << d.depth;
                EXPECT_GE(v, previous) << d.depth;
                previous = w.scaleDepth(3, at, 'M', "SC", 0);
            }
        }
    }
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

// Without a line of correlation, the age gaps are those of the kept age
// scale: an age the scale leaves out, an age below that is no older, and an
// age below an undated sample make none, so no blank stands across the rows
// of other samples. The same whether the scale was built first or not.
TEST_P(WellDepthTest, OnlyTheKeptStrontiumAgesMakeAgeGaps)
{
    struct Case {
        const char* name;
        std::vector<Dated> ages;
        std::vector<std::pair<float, float>> gaps;
    };
    const std::vector<Case> cases = {
        // Reworked 28-31 Ma material among 20-23 Ma samples.
        {"a left-out age",
         {{2100, 20, 0}, {2200, 21, 0}, {2300, 28.7, 31}, {2400, 22.7, 0}, {2500, 23, 0}},
         {}},
        {"a kept gap above a left-out one",
         {{2100, 20, 0}, {2200, 20.29, 24}, {2300, 29.6666, 31}, {2400, 24.7, 0}, {2500, 25, 0}},
         {{20.29f, 24.0f}}},
        {"two kept gaps",
         {{2100, 20, 0}, {2200, 20.29, 24}, {2300, 24.7, 0}, {2400, 25, 29.6666}, {2500, 30, 0}},
         {{20.29f, 24.0f}, {25.0f, 29.6666f}}},
        {"an age below younger than the age", {{2100, 20, 0}, {2200, 21, 19.7}, {2300, 22, 0}}, {}},
        {"an undated sample's age below", {{2100, 20, 0}, {2200, 0, 25}, {2300, 26, 0}}, {}},
    };
    for (const SectionWell& sw : {SectionWell{"Metres", 'W', 'M'}, SectionWell{"Feet", 'W', 'F'},
                                  SectionWell{"Onshore", 'O', 'M'}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sw.name) + ", " + c.name);
            storeDatedSection(sw, c.ages);
            auto gapsOf = [](Well& w) {
                std::vector<float> first, second;
                const int n = w.getAgeGaps(first, second, 0);
                EXPECT_EQ(n, static_cast<int>(first.size()));
                std::vector<std::pair<float, float>> gaps;
                for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
                    gaps.emplace_back(first[i], second[i]);
                std::sort(gaps.begin(), gaps.end());
                return gaps;
            };
            auto expectGaps = [&c](const std::vector<std::pair<float, float>>& got, const char* how) {
                ASSERT_EQ(got.size(), c.gaps.size()) << how;
                for (std::size_t i = 0; i < got.size(); ++i) {
                    EXPECT_FLOAT_EQ(got[i].first, c.gaps[i].first) << how;
                    EXPECT_FLOAT_EQ(got[i].second, c.gaps[i].second) << how;
                }
            };
            Well scaled(1);
            scaled.setScaleMode({3, "", 0, 0, 0});
            expectGaps(gapsOf(scaled), "with the age scale");
            // Every kept gap is one of the scale: its depth maps to both ages.
            for (const Dated& d : c.ages)
                for (const auto& gap : c.gaps)
                    if (static_cast<float>(d.age) == gap.first) {
                        const float at = static_cast<float>(sw.type == 'O' ? -sw.stored(d.depth) : d.depth);
                        EXPECT_NEAR(scaled.scaleDepth(3, at, 'M', "SC", 1), gap.first * 10, 0.005);
                        EXPECT_NEAR(scaled.scaleDepth(3, at, 'M', "SC", 0), gap.second * 10, 0.005);
                    }
            Well unscaled(1);
            unscaled.loadSamples(0);
            expectGaps(gapsOf(unscaled), "without a scale");
            scaled.setScaleMode({3, "", 0, 0, 1});
            expectGaps(gapsOf(scaled), "with the scale of another interpretation");
        }
    }
}

TEST_P(WellDepthTest, AMappingIsBuiltOnceForItsModeAndInterpretation)
{
    addWell(1, "Spaced");
    addSample(1, 1, 1000, "CU");
    addSample(1, 2, 1100, "CU");
    Well w(1);
    w.setScaleMode({2, "", 0, 0, 0});
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (3, 1, 1050, 1050, 'CU')");
    w.loadSamples(1);
    w.setScaleMode({2, "", 0, 0, 0});
    EXPECT_EQ(w.scaleMapping.size(), 2u);
    w.setScaleMode({0, "", 0, 0, 0});   // a measured-depth panel leaves it
    EXPECT_EQ(w.scaleMode, 2);
    w.setScaleMode({2, "", 0, 0, 4});   // another interpretation rebuilds
    EXPECT_EQ(w.scaleMapping.size(), 3u);
}


TEST_P(WellDepthTest, EveryModeMapsDepthsDownTheWellInOrder)
{
    // Lines of correlation in composite standard units (ten times the age):
    // a hiatus at 1070 m, the line ending at 3200 m where the deepest samples
    // stand. Strontium ages (in Ma) of samples inside the line's span, and of
    // one below it that would take the mapping back up.
    const std::vector<std::tuple<double, double, int>> nodes = {
        {118, 0, 0}, {500, 25.8, 0}, {1070, 116.3, 0}, {1070, 120.3, 4}, {3200, 810.49, 0}};
    const std::vector<std::tuple<double, const char*, double>> samples = {
        {200, "CU", 0},    {501.5, "SC", 24.13}, {1060, "CU", 0},   {1070, "SC", 0},  {1080.7, "CU", 0},
        {2048.29, "CO", 121.9}, {3100, "CU", 0}, {3199.9, "SC", 0}, {3200, "CU", 0}, {3200, "SC", 139.9},
        {3300, "SC", 90}};
    // The line at the samples: its age x 10 from above at a node.
    auto onTheLine = [](double d) {
        if (d <= 500)
            return 258.0 * (d - 118) / (500 - 118);
        if (d <= 1070)
            return 258.0 + (1163.0 - 258.0) * (d - 500) / (1070 - 500);
        return 1203.0 + (8104.9 - 1203.0) * (d - 1070) / (3200 - 1070);
    };
    for (const SectionWell& sw : {SectionWell{"Metres", 'W', 'M'}, SectionWell{"Feet", 'W', 'F'},
                                  SectionWell{"Onshore", 'O', 'M'}}) {
        SCOPED_TRACE(sw.name);
        run("DELETE FROM WELLS");
        run("DELETE FROM WELL_IDENT");
        run("DELETE FROM SAMPLES");
        run("DELETE FROM LOC");
        run("DELETE FROM LOCNODE");
        run("DELETE FROM VXSSR");
        addWell(1, sw.name, sw.type);
        addLoc(1);
        for (auto [depth, csu, bnd] : nodes)
            addNode(1, 0, sw.stored(depth), csu, bnd);
        int id = 0;
        for (auto [depth, type, age] : samples) {
            addSample(1, ++id, sw.stored(depth), type);
            if (age > 0)
                addSrAge(1, id, 0, age, age);
        }
        for (int mode : {2, 3}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            Well w(1);
            w.setScaleMode({mode, "", 0, 0, 0});
            // Down the well, through every sample's depth and a step either side.
            std::vector<double> depths;
            for (double d = 0.0; d <= 3400.0; d += 0.7)
                depths.push_back(d);
            for (auto [depth, type, age] : samples)
                for (double e : {-0.1, 0.0, 0.1})
                    depths.push_back(depth + e);
            std::sort(depths.begin(), depths.end());
            for (const char* type : {"", "CU", "SC", "CO"}) {
                float previous = -1.0e30f;
                double previousDepth = 0.0;
                for (double d : depths) {
                    const float v = w.scaleDepth(mode, sw.held(d), sw.unit, type, 1);
                    ASSERT_GE(v, previous) << "type '" << type << "' at " << d << " m after " << previousDepth << " m";
                    previous = v;
                    previousDepth = d;
                }
            }
            const double perUnit = sw.unit == 'F' ? 1.0 / 0.3048 : 1.0;
            if (mode == 3) {
                for (double d : {200.0, 501.5, 1060.0, 2048.29, 3199.9, 3200.0})
                    EXPECT_NEAR(w.scaleDepth(3, sw.held(d), sw.unit, "CU", 1), onTheLine(d) * perUnit, 0.05 * perUnit)
                        << d << " m";
                // The age gap: reached at the younger age, left at the older.
                EXPECT_NEAR(w.scaleDepth(3, sw.held(1070), sw.unit, "", 1), 1163.0 * perUnit, 0.01 * perUnit);
                EXPECT_NEAR(w.scaleDepth(3, sw.held(1070), sw.unit, "", 0), 1203.0 * perUnit, 0.01 * perUnit);
                EXPECT_NEAR(w.scaleDepth(3, sw.held(1080.7), sw.unit, "CU", 1), onTheLine(1080.7) * perUnit,
                            0.05 * perUnit);
                // Past the line's end it runs on, with no strontium age to take it back.
                EXPECT_NEAR(w.scaleDepth(3, sw.held(3300), sw.unit, "SC", 1), onTheLine(3300) * perUnit,
                            0.05 * perUnit);
            } else {
                // Ten apart down the well.
                EXPECT_NEAR(w.scaleDepth(2, sw.held(200), sw.unit, "CU", 1), 10 * perUnit, 0.01);
                EXPECT_NEAR(w.scaleDepth(2, sw.held(2048.29), sw.unit, "CO", 1), 60 * perUnit, 0.01);
                EXPECT_NEAR(w.scaleDepth(2, sw.held(3300), sw.unit, "SC", 1), 110 * perUnit, 0.01);
            }
        }
    }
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
