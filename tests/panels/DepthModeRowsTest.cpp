// Taxon and samples panels over the demo builder's fixture wells (a deviated
// well in metres, an elevation well, a well in feet) in every depth mode at
// 1:2500 to 1:20000: every row stands inside its panel, in depth order, near
// the place its sample's depth maps to, and no age gap's blank covers a row's
// data. Where a depth maps to is read from
// the stored rows: the depth itself, the TVD table, the samples' order, the
// nodes of the line of correlation (VX_RENDER_DIR keeps pictures).
#include "chart/PageGeometry.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/ChartSettings.h"
#include "model/ChartTaxa.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SamplesPanel.h"
#include "panels/TaxonPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/SampleRows.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class DepthModeRows : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        ASSERT_TRUE(demo.built());
        demo.use();
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearPanelKinds();
        wellList.deleteWells();
        releaseChartTaxa();
        rollbackTransaction();
    }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    ChartSettingsGuard settings;
    ScriptedMessages messages;
};

// A line through stored points (depth as the panels hold it, value). Two
// points at one depth are a gap: the line reaches it at the smaller value and
// leaves it at the larger; a sample standing at a point takes the value below it.
class StoredLine {
public:
    void add(double depth, double value) { points_.emplace_back(depth, value); }
    bool empty() const { return points_.empty(); }

    double at(double d)
    {
        std::sort(points_.begin(), points_.end());
        std::size_t below = 0;
        while (below < points_.size() && points_[below].first <= d + 0.01)
            ++below;
        below = std::clamp<std::size_t>(below, 1, points_.size() - 1);
        const auto [d0, v0] = points_[below - 1];
        const auto [d1, v1] = points_[below];
        return v0 + (v1 - v0) * (d - d0) / (d1 - d0);
    }

private:
    std::vector<std::pair<double, double>> points_;
};

struct PanelRows {
    std::vector<Sample*> samples;  // down the panel
    std::vector<float> ticks;      // mm below the data origin: where each sample's depth maps to
    std::vector<float> rows;       // mm below the data origin: where its row stands
    std::vector<std::pair<float, float>> blanks;   // blanked across the data, mm below the data origin
    std::vector<float> hidden;     // mm below the data origin: rows whose data a blank drawn after it covers
    int inBlanks = 0;              // rows that stand in a blanked band
    int drawn = 0;                 // figures of data drawn
};

// What each sample's depth maps to, from the stored rows.
class StoredMapping {
public:
    // The panels of the well show the one discipline.
    StoredMapping(Well& well, int mode, char disc) : well_(well), mode_(mode), disc_(disc)
    {
        const std::string id = longToText(well.well_id);
        if (mode == 1)
            forEachRow("SELECT ddepth, tvdepth FROM WELLTVD WHERE well_id=" + id,
                       [&](const SqlQuery& q) { line_.add(q.number(1), q.number(2)); });
        if (mode == 3)
            forEachRow("SELECT depth, csu FROM LOCNODE WHERE interp_id=0 AND well_id=" + id, [&](const SqlQuery& q) {
                const double depth = held(q.number(1)), value = 10.0 * q.number(2);
                line_.add(depth, value);
                // A second node at one depth with another age: a gap of the age axis.
                auto& ages = nodes_.emplace(depth, std::make_pair(value, value)).first->second;
                ages = {std::min(ages.first, value), std::max(ages.second, value)};
            });
    }
    // The ages (x 10) that the well has no record of, each from the younger to the older.
    std::vector<std::pair<double, double>> gaps() const
    {
        std::vector<std::pair<double, double>> out;
        for (const auto& [depth, ages] : nodes_)
            if (ages.second - ages.first > 0.001)
                out.push_back(ages);
        return out;
    }
    double held(double stored) const { return well_.type == 'O' ? -stored : stored; }
    double depthOf(const Sample& s) const { return held(s.getDepth('M')); }

    double of(const Sample& sample)
    {
        if (mode_ == 2) {
            // Ten apart down the samples of the discipline.
            std::vector<const Sample*> spaced;
            for (Sample* s : well_.samples.samples())
                if (s->findDetail(disc_, ""))
                    spaced.push_back(s);
            std::stable_sort(spaced.begin(), spaced.end(),
                             [&](const Sample* a, const Sample* b) { return depthOf(*a) < depthOf(*b); });
            return 10.0 * double(std::find(spaced.begin(), spaced.end(), &sample) - spaced.begin());
        }
        if (mode_ == 0 || line_.empty())
            return depthOf(sample);
        return line_.at(depthOf(sample));
    }

private:
    Well& well_;
    int mode_;
    char disc_;
    StoredLine line_;
    std::map<double, std::pair<double, double>> nodes_;
};

struct Range {
    float top, base;
    char units;
};

// The well's whole section, as a demo chart shows it: an ordinary well from
// its datum, an elevation well from its elevation, both past the deepest sample.
Range sectionOf(Well& well)
{
    double deepest = -1.0e9;
    for (Sample* s : well.samples.samples())
        deepest = std::max(deepest, well.type == 'O' ? -s->getDepth(well.units) : s->getDepth(well.units));
    if (well.type == 'O')
        return {static_cast<float>(-well.kicko), static_cast<float>(deepest + 20.0), well.units};
    return {0.0f, static_cast<float>(deepest + 20.0), well.units};
}

// The ticks stand where the samples' depths map to, inside the data area;
// the rows stand inside it in depth order, each near its tick.
void expectRowsAtTheirMappedDepths(const PanelRows& got, StoredMapping& mapping, float scale, float length,
                                   const std::string& what)
{
    ASSERT_EQ(got.ticks.size(), got.samples.size()) << what;
    ASSERT_EQ(got.rows.size(), got.samples.size()) << what;
    ASSERT_GE(got.samples.size(), 2u) << what;
    const double mmPerUnit = 1000.0 / scale;
    const double first = mapping.of(*got.samples.front());
    for (std::size_t i = 0; i < got.samples.size(); ++i) {
        const Sample& s = *got.samples[i];
        const std::string sample = what + ": sample at " + std::to_string(mapping.depthOf(s)) + " m";
        EXPECT_NEAR(got.ticks[i], got.ticks.front() + (mapping.of(s) - first) * mmPerUnit, 0.2) << sample;
        EXPECT_GE(got.ticks[i], -0.1f) << sample << " above the panel";
        EXPECT_LE(got.ticks[i], length + 0.1f) << sample << " below the panel";
        EXPECT_GE(got.rows[i], -0.01f) << sample << ": row above the panel";
        EXPECT_LE(got.rows[i], length + 0.01f) << sample << ": row below the panel";
        if (i > 0) {
            EXPECT_GE(got.rows[i], got.rows[i - 1]) << sample << ": row out of depth order";
        }
        // Ticks are drawn to a tenth of a millimetre.
        EXPECT_LE(std::fabs(got.rows[i] - got.ticks[i]), spreadRunLength(got.rows, i) + 0.15f)
            << sample << ": row at " << got.rows[i] << " mm, its tick at " << got.ticks[i] << " mm";
        for (const auto& [top, bottom] : got.blanks)
            EXPECT_FALSE(got.ticks[i] > top + 0.1f && got.ticks[i] < bottom - 0.1f)
                << sample << ": blanked in the age gap from " << top << " to " << bottom << " mm";
    }
}

// The taxon panel blanks each age gap of the well's line of correlation, and
// only those. True when the well has any.
bool expectAgeGapsBlanked(const PanelRows& got, StoredMapping& mapping, float scale, const std::string& what)
{
    const double mmPerUnit = 1000.0 / scale;
    const double first = mapping.of(*got.samples.front());
    std::vector<std::pair<double, double>> gaps = mapping.gaps();
    EXPECT_EQ(got.blanks.size(), gaps.size()) << what;
    for (std::size_t i = 0; i < gaps.size() && i < got.blanks.size(); ++i) {
        EXPECT_NEAR(got.blanks[i].first, got.ticks.front() + (gaps[i].first - first) * mmPerUnit, 0.2) << what;
        EXPECT_NEAR(got.blanks[i].second, got.ticks.front() + (gaps[i].second - first) * mmPerUnit, 0.2) << what;
    }
    return !gaps.empty();
}

// The samples a panel shows, down the panel.
template <typename Shown>
std::vector<Sample*> shownSamples(Well& well, Shown shown)
{
    std::vector<Sample*> out;
    for (Sample* s : well.samples.samples())
        if (shown(*s))
            out.push_back(s);
    const double sign = well.type == 'O' ? -1.0 : 1.0;
    std::stable_sort(out.begin(), out.end(),
                     [&](Sample* a, Sample* b) { return sign * a->getDepth('M') < sign * b->getDepth('M'); });
    return out;
}

// The taxon panel's analyses of the discipline: a row each, the tick of its
// depth read from the connector drawn from it to the row.
PanelRows taxonRows(TaxonPanel& panel, Well& well, char disc)
{
    PanelRows out;
    for (Sample* s : shownSamples(well, [&](const Sample& s) { return s.findDetail(disc, "") != nullptr; }))
        for (const auto& d : s->details)
            if (d->disc == disc && panel.sampleAccepted(*s, disc, d->analyst))
                out.samples.push_back(s);
    RecordingDisplay display;
    panel.draw(&display, nullptr);
    const float origin = depthOriginY(panel.y, panel.headerHeight);
    const float w = panel.getSamplingWidth() - 2.0f;
    const int tickEnd = int(std::lround(10.0f * (panel.x + w / 16.0f)));
    const int rowEnd = int(std::lround(10.0f * (panel.x + w / 8.0f)));
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Line))
        if (std::abs(f.points[0].x - tickEnd) <= 1 && std::abs(f.points[1].x - rowEnd) <= 1)
            out.ticks.push_back(float(f.points[0].y) / 10.0f - origin);
    std::sort(out.ticks.begin(), out.ticks.end());
    const int dataLeft = int(std::lround(10.0f * (panel.x + panel.getSamplingWidth())));
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Rectangle))
        if (f.hasBrush && f.brush.color() == zColor(255, 255, 255) && std::abs(f.points[0].x - dataLeft) <= 1)
            out.blanks.emplace_back(float(f.points[0].y) / 10.0f - origin, float(f.points[1].y) / 10.0f - origin);
    std::sort(out.blanks.begin(), out.blanks.end());
    out.rows = panel.samplePositions();
    // The data drawn across the taxon columns, and the blanks drawn after it.
    const int dataRight = int(std::lround(10.0f * (panel.x + panel.getWidth())));
    const std::vector<RecordedFigure>& figures = display.figures();
    std::vector<zRect> laterBlanks;
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        if (f->kind != RecordedFigure::Rectangle && f->kind != RecordedFigure::Polygon)
            continue;
        if (!f->hasBrush)
            continue;
        zRect box{f->points[0].x, f->points[0].y, f->points[0].x, f->points[0].y};
        for (zPoint p : f->points)
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
        if (f->brush.color() == zColor(255, 255, 255)) {
            if (std::abs(box.left - dataLeft) <= 1)
                laterBlanks.push_back(box);
            continue;
        }
        if (box.left < dataLeft - 1 || box.right > dataRight + 1)
            continue;
        ++out.drawn;
        const bool covered = std::any_of(laterBlanks.begin(), laterBlanks.end(), [&](const zRect& b) {
            return box.top >= b.top && box.bottom <= b.bottom && box.left >= b.left && box.right <= b.right;
        });
        if (covered)
            out.hidden.push_back(float(box.top + box.bottom) / 20.0f - origin);
    }
    for (float row : out.rows)
        for (const auto& [top, bottom] : out.blanks)
            out.inBlanks += row > top + 0.1f && row < bottom - 0.1f ? 1 : 0;
    return out;
}

PanelRows sampleRows(SamplesPanel& panel, Well& well)
{
    PanelRows out;
    out.samples = shownSamples(well, [&](const Sample& s) { return panel.acceptsSample(s); });
    panel.buildSampleTable();
    out.ticks = panel.tickPositions();
    out.rows = panel.rowPositions();
    return out;
}

// A taxon panel of the well's analyses of the discipline over the range,
// single taxa or totals, as its dialog makes it.
std::unique_ptr<TaxonPanel> taxonPanel(int wellId, char disc, const Range& range, float scale, int mode, int plotAs)
{
    auto panel = std::make_unique<TaxonPanel>(20.0f);
    panel->unitWidth = 3.5f;
    panel->x = 10.0f;
    taxaProperties p;
    p.plotAs = plotAs;
    panel->setProperties(p);
    panel->depthMode = mode;
    panel->setRangeAndWidth(30.0f, range.top, range.base, scale, range.units);
    panel->setWellDiscipline(wellId, disc);
    return panel;
}

std::vector<int> wellIds()
{
    std::vector<int> ids;
    EXPECT_TRUE(forEachRow("SELECT well_id FROM WELL_IDENT ORDER BY well_id",
                           [&](const SqlQuery& q) { ids.push_back(q.integer(1)); }));
    return ids;
}

// The discipline with the most analysed samples.
char richestDiscipline(Well& well)
{
    std::map<char, int> counts;
    for (char disc : {'M', 'N', 'P', 'A'}) {
        well.LoadSampleDetails(disc, std::string());
        well.loadFss(disc, std::string(), 0);
        for (Sample* s : well.samples.samples())
            counts[disc] += s->findDetail(disc, "") ? 1 : 0;
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

TEST_P(DepthModeRows, EveryRowStandsInsideItsPanelInDepthOrderNearItsMappedDepth)
{
    std::set<char> kinds, ageGaps;
    int rowsInGaps = 0;
    for (int id : wellIds()) {
        for (int mode : {0, 1, 2, 3}) {
            for (float scale : {2500.0f, 5000.0f, 10000.0f, 20000.0f}) {
                // Each case builds the well's mapping afresh, as a chart opened in the mode does.
                wellList.deleteWells();
                ensureWellLoaded(id);
                Well* well = findWell(wellList, id, 0);
                ASSERT_NE(well, nullptr) << id;
                const char disc = richestDiscipline(*well);
                const Range range = sectionOf(*well);
                kinds.insert(well->units == 'F' ? 'F' : well->type == 'O' ? 'O' : 'M');
                // As a stored chart or Chart Properties sets it.
                CH_SCALET = mode;
                const std::string what = well->name() + " mode " + std::to_string(mode) + " 1:" +
                                         std::to_string(int(scale)) + " " + TestDatabase::kindName(GetParam());
                SCOPED_TRACE(what);

                const std::unique_ptr<TaxonPanel> totals = taxonPanel(id, disc, range, scale, mode, 1);
                TaxonPanel& taxon = *totals;
                // The well's mapping as the chart makes it for its panels.
                makeDepthMappings({&taxon});
                StoredMapping taxonMapping(*well, mode, disc);
                const PanelRows t = taxonRows(taxon, *well, disc);
                expectRowsAtTheirMappedDepths(t, taxonMapping, scale, taxon.height - taxon.headerHeight - 3.0f,
                                              "taxon panel");
                if (mode == 3 && expectAgeGapsBlanked(t, taxonMapping, scale, "taxon panel"))
                    ageGaps.insert(well->type);
                // Rows the spreading moved into an age gap's band keep their
                // data, in a column of totals and in columns of single taxa.
                auto expectNoDataBlanked = [&](const PanelRows& rows, const std::string& panel) {
                    for (float hidden : rows.hidden)
                        ADD_FAILURE() << panel << ": the data of the row at " << hidden << " mm is blanked";
                    rowsInGaps += rows.inBlanks;
                };
                expectNoDataBlanked(t, "totals");
                if (mode == 3) {
                    const std::unique_ptr<TaxonPanel> single = taxonPanel(id, disc, range, scale, mode, 0);
                    TaxonPanel& columns = *single;
                    const PanelRows c = taxonRows(columns, *well, disc);
                    EXPECT_GT(c.drawn, 0);
                    expectNoDataBlanked(c, "single taxa");
                    if (std::getenv("VX_RENDER_DIR") && scale == 20000.0f) {
                        const int width = int(10.0f * (columns.x + columns.getWidth() + 12.0f));
                        auto picture = pictureDisplay(width, int(10.0f * (columns.height + 10.0f)));
                        columns.draw(picture.get(), nullptr);
                        keepPicture(*picture, "age-gaps-" + std::to_string(id) + "-" + TestDatabase::kindName(GetParam()));
                    }
                }

                SamplesPanel samples(range.top, range.base, range.units, scale, id, 0.0f);
                samples.x = 10.0f;
                samples.depthMode = mode;
                samples.adjustClashes = 1;
                (disc == 'M'   ? samples.micro
                 : disc == 'N' ? samples.nanno
                 : disc == 'P' ? samples.paly
                               : samples.macro) = 1;
                samples.setWell(id);
                samples.setDepthRange(range.top, range.base, scale, range.units);
                makeDepthMappings({&taxon, &samples});
                StoredMapping sampleMapping(*well, mode, disc);
                const PanelRows s = sampleRows(samples, *well);
                expectRowsAtTheirMappedDepths(s, sampleMapping, scale, samples.height - samples.headerHeight - 3.0f,
                                              "samples panel");

                if (std::getenv("VX_RENDER_DIR") && scale == 5000.0f) {
                    const int width = int(10.0f * (taxon.x + taxon.getWidth() + 12.0f));
                    auto picture = pictureDisplay(width, int(10.0f * (taxon.height + 10.0f)));
                    taxon.draw(picture.get(), nullptr);
                    keepPicture(*picture, "depth-mode-" + std::to_string(mode) + "-" + std::to_string(id) + "-" +
                                              TestDatabase::kindName(GetParam()));
                }
                if (HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<char>{'M', 'F', 'O'}));
    // The elevation well's line of correlation has an age gap, and rows
    // spread into its band.
    EXPECT_EQ(ageGaps, std::set<char>{'O'});
    EXPECT_GT(rowsInGaps, 0);
}

// Equally spaced, a well whose panels show two disciplines spaces all its
// samples, one whose panels show one spaces that discipline's: whichever
// panel the chart lays out first, and whatever is painted before. Each panel
// stands its rows where the mapping the chart made puts them.
TEST_P(DepthModeRows, AWellSpacedByItsPanelsDisciplinesWhateverTheirOrderAndPaints)
{
    CH_SCALET = 2;
    int wellsOfTwo = 0;
    for (int id : wellIds()) {
        // The well's disciplines with analysed samples, and how many samples each has.
        ensureWellLoaded(id);
        std::map<char, std::size_t> analysed;
        std::size_t samples = 0;
        {
            Well& well = *findWell(wellList, id, 0);
            for (char disc : {'M', 'N', 'P', 'A'}) {
                well.LoadSampleDetails(disc, std::string());
                for (Sample* s : well.samples.samples())
                    analysed[disc] += s->findDetail(disc, "") ? 1 : 0;
            }
            samples = well.samples.samples().size();
        }
        std::erase_if(analysed, [](const auto& d) { return d.second < 2; });
        if (analysed.size() < 2)
            continue;
        ++wellsOfTwo;
        const char first = analysed.begin()->first, second = std::next(analysed.begin())->first;
        const std::string what = "well " + std::to_string(id) + " " + first + second;
        SCOPED_TRACE(what);

        struct Made {
            std::size_t pairs = 0;
            std::vector<float> rows, heights;
        };
        // The panels of the disciplines made in that order, the chart's
        // mapping made, and the first discipline's panel as it then stands.
        auto made = [&](const std::string& order, bool paintFirst) {
            wellList.deleteWells();
            ensureWellLoaded(id);
            Well& well = *findWell(wellList, id, 0);
            const Range range = sectionOf(well);
            std::map<char, std::unique_ptr<TaxonPanel>> byDisc;
            std::vector<PanelBase*> panels;
            for (char disc : order) {
                byDisc[disc] = taxonPanel(id, disc, range, 5000.0f, 2, 1);
                panels.push_back(byDisc[disc].get());
                if (paintFirst) {
                    RecordingDisplay display;
                    byDisc[disc]->draw(&display, nullptr);
                }
            }
            makeDepthMappings(panels);
            const unsigned long version = well.mappingVersion;
            for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
                RecordingDisplay display;
                (*panel)->draw(&display, nullptr);
            }
            EXPECT_EQ(well.mappingVersion, version) << order << ": a paint made the mapping again";
            Made m;
            m.pairs = well.scaleMapping.size();
            m.rows = byDisc[first]->samplePositions();
            for (PanelBase* panel : panels)
                m.heights.push_back(panel->height);
            return m;
        };
        const Made both = made({first, second}, false);
        EXPECT_EQ(both.pairs, samples) << "two disciplines space every sample";
        EXPECT_EQ(both.heights.front(), both.heights.back()) << "one well, one range, one length";
        for (const bool paintFirst : {false, true}) {
            const Made other = made({second, first}, paintFirst);
            EXPECT_EQ(other.pairs, both.pairs) << paintFirst;
            EXPECT_EQ(other.rows, both.rows) << paintFirst;
            EXPECT_EQ(other.heights, std::vector<float>(both.heights.rbegin(), both.heights.rend())) << paintFirst;
        }
        // One discipline: its own samples only.
        const Made alone = made({first}, true);
        EXPECT_EQ(alone.pairs, analysed[first]);
        if (analysed[first] < samples) {
            EXPECT_NE(alone.rows, both.rows);
        }
    }
    EXPECT_GT(wellsOfTwo, 0) << "no well with two disciplines";
}

VX_DB_SUITE(DepthModeRows);
