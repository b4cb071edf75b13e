// What the sample lithology column draws: each sample's shares as a bar of
// rectangles across the column, at the sample's depths in metres, feet and
// as elevations, following on from the bar above so that bars never overlap;
// a point sample's bar of the set height; shares over or under 100 %; and
// the picture with the patterns.
#include "drawing/DrawPrimitives.h"
#include "chart/PageGeometry.h"
#include "db/SqlQuery.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "panels/SampLithPanel.h"
#include "lithology/LithPatList.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double feetPerMetre = 3.280839895013123;

struct StoredSample {
    double top = 0, base = 0;            // metres, as stored
    std::vector<std::pair<long, int>> shares; // lith_id, percent, in lith_id order
};

std::map<int, StoredSample> storedSamples(int wellId)
{
    std::map<int, StoredSample> out;
    const std::string well = std::to_string(wellId);
    forEachRow("SELECT samp_id, top_depth, base_depth FROM SAMPLES WHERE well_id = " + well,
               [&](const SqlQuery& q) { out[q.integer(1)] = {q.number(2), q.number(3), {}}; });
    forEachRow("SELECT samp_id, lith_id, percnt FROM VXSLITH WHERE well_id = " + well + " ORDER BY samp_id, lith_id",
               [&](const SqlQuery& q) { out[q.integer(1)].shares.emplace_back(q.integer(2), q.integer(3)); });
    return out;
}

class SampLithTest : public FurnitureDbTest {
protected:
    void SetUp() override
    {
        FurnitureDbTest::SetUp();
        coreOption_ = CH_CORECR;
        otherOption_ = CH_OTHERCR;
        CH_CORECR = CH_OTHERCR = 0;
    }
    void TearDown() override
    {
        CH_CORECR = coreOption_;
        CH_OTHERCR = otherOption_;
        lithPatList.clear();
        FurnitureDbTest::TearDown();
    }

    SampLithPanel& make(int wellId, float top, float base, char units, float scale)
    {
        ensureWellLoaded(wellId);
        panel_ = std::make_unique<SampLithPanel>(top, base, units, scale, 10.0f);
        panel_->x = 20.0f;
        panel_->setWell(wellId);
        return *panel_;
    }

    std::unique_ptr<SampLithPanel> panel_;

private:
    int coreOption_ = 0, otherOption_ = 0;
};

TEST_P(SampLithTest, BarsStandAtTheirSamplesDepths)
{
    struct Case {
        const char* name;
        int wellId;
        char units;
        float top, base;
        double sign;
    };
    const Case cases[] = {
        {"metres", wells.ordinary, 'M', 100.7f, 1250.29f, 1.0},
        {"feet", wells.feet, 'F', 656.29f, 3280.7f, 1.0},
        {"elevations", wells.elevation, 'M', -1400.29f, -565.7f, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampLithPanel& panel = make(c.wellId, c.top, c.base, c.units, 1000.0f);
        EXPECT_EQ(panel.elevation, c.sign < 0 ? 1 : 0);
        const auto stored = storedSamples(c.wellId);
        const double inUnit = c.units == 'F' ? feetPerMetre : 1.0;
        const double mmPerUnit = (c.units == 'F' ? 0.3048 : 1.0) * 1000.0 / 1000.0;
        const double originY = 10.0 + 70.0 + 1.5;
        auto pageY = [&](double metres) { return originY + (c.sign * metres * inUnit - c.top) * mmPerUnit; };

        // Every sample with shares inside the range has its bar, and only those.
        std::vector<int> expected;
        for (const auto& [id, s] : stored) {
            const double top = c.sign * s.top * inUnit, base = c.sign * s.base * inUnit;
            if (!s.shares.empty() && base + 0.5 > c.top && top - 0.5 < c.base)
                expected.push_back(id);
        }
        ASSERT_GE(expected.size(), 5u) << "the demo well has described samples in the range";
        const auto bars = panel.bars();
        std::vector<int> shown;
        for (const SampleLithBar& bar : bars)
            if (shown.empty() || shown.back() != bar.sampleId)
                shown.push_back(bar.sampleId);
        std::vector<int> sortedShown = shown;
        std::sort(sortedShown.begin(), sortedShown.end());
        EXPECT_EQ(sortedShown, expected);

        float previousLower = 0.0f;
        std::size_t at = 0;
        for (int id : shown) {
            const StoredSample& s = stored.at(id);
            float left = panel.x;
            for (const auto& [lith, percent] : s.shares) {
                ASSERT_LT(at, bars.size());
                const SampleLithBar& bar = bars[at++];
                EXPECT_EQ(bar.lithId, lith);
                EXPECT_FLOAT_EQ(bar.left, left);
                EXPECT_NEAR(bar.right - bar.left, percent * 0.3, 1e-4);
                left = bar.right;
                const double top = pageY(s.top), base = pageY(s.base);
                EXPECT_NEAR(bar.upper, std::max({top, double(previousLower), originY}), 1e-3) << id;
                EXPECT_NEAR(bar.lower, std::max(base, double(previousLower)), 1e-3) << id;
            }
            previousLower = bars[at - 1].lower;
        }
        EXPECT_EQ(at, bars.size());

        // A sample that no other described sample overlaps shows its whole interval.
        int whole = 0;
        for (const SampleLithBar& bar : bars) {
            const StoredSample& s = stored.at(bar.sampleId);
            const double top = std::min(pageY(s.top), pageY(s.base)), base = std::max(pageY(s.top), pageY(s.base));
            const bool alone = std::none_of(expected.begin(), expected.end(), [&](int other) {
                const StoredSample& o = stored.at(other);
                const double oTop = std::min(pageY(o.top), pageY(o.base));
                const double oBase = std::max(pageY(o.top), pageY(o.base));
                return other != bar.sampleId && oTop < base - 1e-3 && oBase > top + 1e-3;
            });
            if (alone && top >= originY) {
                EXPECT_NEAR(bar.lower - bar.upper, base - top, 1e-3) << bar.sampleId;
                ++whole;
            }
        }
        EXPECT_GE(whole, 3);
    }
}

TEST_P(SampLithTest, PointSamplesOverlapsAndSharesOffAHundred)
{
    // Samples of our own far below the well's, beyond 2048 m.
    SampLithPanel& panel = make(wells.ordinary, 5000.29f, 5100.7f, 'M', 1000.0f);
    panel.lithologyHeight = 3.0f;
    Well* well = findWell(wellList, wells.ordinary, 0);
    ASSERT_NE(well, nullptr);
    struct Own {
        int id;
        double top, base;
        std::vector<std::pair<long, int>> shares;
    };
    const Own own[] = {
        {900001, 4999.0, 5000.0, {{1001, 100}}},              // base 0.29 above the top: held at the origin
        {900002, 5010.7, 5020.29, {{1001, 60}, {2001, 40}}}, // fills the width
        {900003, 5019.29, 5025.7, {{1002, 70}, {3001, 50}}}, // overlaps the one above; 120 %
        {900004, 5030.7, 5030.7, {{4001, 50}}},              // a point sample
        {900005, 5040.0, 5041.0, {{1001, 30}}},              // leaves the right side empty
    };
    for (const Own& o : own) {
        auto* sample = new Sample(wells.ordinary, o.id, o.top, "CU", 0, 0, o.base, 0, 0);
        for (const auto& [lith, percent] : o.shares) {
            Slith share;
            share.samp_id = o.id;
            share.lith_id = lith;
            share.percnt = percent;
            sample->lithology.push_back(share);
        }
        well->addSample(sample);
    }
    const float origin = 10.0f + 70.0f + 1.5f;
    auto y = [&](double depth) { return static_cast<float>(origin + (depth - 5000.29)); };
    const auto bars = panel.bars();
    ASSERT_EQ(bars.size(), 7u);
    // Above the range: its upper edge at the origin, its lower edge where it lies.
    EXPECT_FLOAT_EQ(bars[0].upper, origin);
    EXPECT_NEAR(bars[0].lower, y(5000.0), 1e-3);
    EXPECT_FLOAT_EQ(bars[1].right, 38.0f);
    EXPECT_FLOAT_EQ(bars[2].right, 50.0f) << "100 % fills the width exactly";
    // The overlapping sample starts at the bottom of the bar above and runs past the right edge.
    EXPECT_FLOAT_EQ(bars[3].upper, bars[2].lower);
    EXPECT_NEAR(bars[3].upper, y(5020.29), 1e-3);
    EXPECT_NEAR(bars[4].right, 56.0f, 1e-4);
    // A point sample: a bar of the set height centred on its depth.
    EXPECT_NEAR(bars[5].upper, y(5030.7) - 1.5f, 1e-3);
    EXPECT_NEAR(bars[5].lower, y(5030.7) + 1.5f, 1e-3);
    EXPECT_NEAR(bars[6].right, 29.0f, 1e-4);

    // Either core correction moves each bar by its sample's shift.
    for (Sample* sample : well->samples.samples())
        if (sample->samp_id == 900005)
            sample->coreShift = 2.7f;
    CH_OTHERCR = 1;
    const auto shifted = panel.bars();
    ASSERT_EQ(shifted.size(), bars.size());
    EXPECT_NEAR(shifted[6].upper, bars[6].upper + 2.7f, 1e-3);
    EXPECT_FLOAT_EQ(shifted[5].upper, bars[5].upper);
    CH_OTHERCR = 0;

    // The drawing: the header, then each rectangle's outline.
    RecordingDisplay display;
    panel.draw(&display, nullptr);
    int outlines = 0;
    for (const SampleLithBar& bar : bars)
        for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Line))
            if (f.points[0] == zPoint{toLogical(bar.left), toLogical(bar.upper)} &&
                f.points[1] == zPoint{toLogical(bar.right), toLogical(bar.upper)}) {
                ++outlines;
                break;
            }
    EXPECT_EQ(outlines, 7);
}

TEST_P(SampLithTest, BarsAreFramedOnEveryPageAsOnTheScreen)
{
    // The demo well's bars on a screen and a tile, and on printed pages that
    // shrink the chart 5 and 40 times: a bar under a millimetre on the paper,
    // high or wide, keeps its frame as on the screen at that scale, so that
    // parts of like colours stay told apart and a pale one does not vanish.
    SampLithPanel& panel = make(wells.ordinary, 100.7f, 1250.29f, 'M', 1000.0f);
    const auto bars = panel.bars();
    auto framed = [&](const RecordingDisplay& d, const SampleLithBar& bar) {
        for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
            if (f.points[0] == zPoint{toLogical(bar.left), toLogical(bar.upper)} &&
                f.points[1] == zPoint{toLogical(bar.right), toLogical(bar.upper)})
                return true;
        return false;
    };
    struct Case {
        const char* what;
        int kind;
        int window;   // logical units across the 210 mm device
        double shrink;
    };
    int thin = 0, thick = 0;
    for (const Case& c : {Case{"screen", zDisplayScreen, 84000, 1}, Case{"tile", zDisplayPrinter, 2110, 1},
                          Case{"page shrinking the chart 5 times", zDisplayPrinter, 10500, 5},
                          Case{"page shrinking it 40 times", zDisplayPrinter, 84000, 40}}) {
        SCOPED_TRACE(c.what);
        RecordingDisplay d(c.kind);
        showAcross(d, c.window);
        panel.draw(&d, nullptr);
        int checked = 0;
        for (const SampleLithBar& bar : bars) {
            if (bar.lower * 10 > c.window * 297 / 210)
                continue;   // beyond the tile
            const bool room = std::min(bar.lower - bar.upper, bar.right - bar.left) / c.shrink >= 1.0;
            if (c.shrink > 1)
                (room ? thick : thin) += 1;
            ++checked;
            EXPECT_TRUE(framed(d, bar)) << bar.sampleId << " " << bar.upper << "-" << bar.lower;
        }
        EXPECT_GT(checked, 3);
    }
    EXPECT_GT(thick, 0);
    EXPECT_GT(thin, 0);
}

TEST_P(SampLithTest, WithoutAWellOnlyTheHeader)
{
    SampLithPanel panel(100.0f, 500.0f, 'M', 1000.0f, 10.0f);
    panel.setWell(987654);
    EXPECT_EQ(panel.getWell(), 0) << "not in the well cache";
    RecordingDisplay display;
    panel.draw(&display, nullptr);
    EXPECT_EQ(display.texts(), std::vector<std::string>{"Sample lithology"});
    EXPECT_TRUE(panel.bars().empty());
}

TEST_P(SampLithTest, PictureShowsPatternedBars)
{
    SampLithPanel& panel = make(wells.ordinary, 100.7f, 600.29f, 'M', 1000.0f);
    panel.x = 5.0f;
    std::vector<long> ids;
    for (const SampleLithBar& bar : panel.bars())
        ids.push_back(bar.lithId);
    lithPatList.loadIds(ids);
    auto image = pictureDisplay(400, 6100);
    panel.draw(image.get(), nullptr);
    keepPicture(*image, "sample-lithology");
    // Below the header the bars leave ink across the column.
    const int white = pixelsOf(*image, zColor(255, 255, 255), 60, 900, 340, 6000);
    EXPECT_LT(white, 280 * 5100 * 9 / 10);
}

VX_DB_SUITE(SampLithTest);

} // namespace
