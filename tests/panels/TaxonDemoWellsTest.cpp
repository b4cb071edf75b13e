// Taxon panels over the program's demo wells, sampled every 10 m. The
// sampling column at 1:2500 to 1:20000 with clashing positions adjusted:
// every row stands inside the panel near its sample's depth, the connector
// runs from the true depth to the row, and the read-out names the sample
// under the pointer, on metre, feet and elevation wells (VX_RENDER_DIR keeps
// pictures). The coiling direction counts only names that mark it.
#include "chart/Cline.h"
#include "chart/PageGeometry.h"
#include "chart/PanelList.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartTaxa.h"
#include "model/Taxon.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/SampleRows.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's own demo: cuttings every 10 m.
class TaxonDemoWells : public DefaultDemoTest {
protected:
    ChartSettingsGuard settings;
    ScriptedMessages messages;
};

struct Row {
    float trueMm;   // below the data origin, from the sample's stored depth
    float rowMm;    // where the panel plots it
    std::string depthText;
};

// The well's sample analyses of the discipline that a panel shows, with their
// true page distance below the panel's top: depths in the panel's unit (an
// elevation well's negated, as its range), a foot being 0.3048 m of paper.
std::vector<Row> expectedRows(Well& well, char disc, float top, float scale)
{
    std::vector<Row> rows;
    const float paper = (well.units == 'F' ? 0.3048f : 1.0f) * 1000.0f / scale;
    for (Sample* s : well.samples.samples())
        for (const auto& d : s->details)
            if (d->disc == disc && (d->barren == 'Y' || !d->occurrences.empty())) {
                const float depth = static_cast<float>(s->getDepth(well.units));
                const float held = well.type == 'O' ? -depth : depth;
                rows.push_back({(held - top) * paper, 0.0f, s->formatDepthRange(well.type, well.units, 0, 0, 0, 0)});
            }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.trueMm < b.trueMm; });
    return rows;
}

std::vector<int> wellIds()
{
    std::vector<int> ids;
    EXPECT_TRUE(forEachRow("SELECT well_id FROM WELL_IDENT ORDER BY well_id",
                           [&](const SqlQuery& q) { ids.push_back(q.integer(1)); }));
    EXPECT_FALSE(ids.empty());
    return ids;
}

// Each demo well's disciplines of two or more analyses, with the range of
// their samples in the well's unit (an elevation well's negated).
template <typename Visit>
void forEachSampledDiscipline(Visit visit)
{
    for (int id : wellIds()) {
        ensureWellLoaded(id);
        Well* well = findWell(wellList, id, 1);
        ASSERT_NE(well, nullptr) << id;
        well->loadSamples(0);
        for (char disc : {'M', 'N', 'P', 'A'}) {
            well->LoadSampleDetails(disc, std::string());
            well->loadFss(disc, std::string(), 0);
            // The panel's range is the samples' own: the first at its top, the last at its base.
            std::vector<Row> probe = expectedRows(*well, disc, 0.0f, 1000.0f);
            if (probe.size() < 2)
                continue;
            const float paper = (well->units == 'F' ? 0.3048f : 1.0f);
            visit(*well, id, disc, probe.front().trueMm / paper, probe.back().trueMm / paper);
        }
    }
}

// The top and the foot of the panel, 150 mm of each, to be looked at.
void keepEnds(TaxonPanel& panel, const std::string& name)
{
    const float y = panel.y;
    const int width = static_cast<int>(10.0f * (panel.x + panel.getWidth() + 12.0f));
    const int height = static_cast<int>(10.0f * (panel.headerHeight + 160.0f));
    auto top = pictureDisplay(width, height);
    panel.draw(top.get(), nullptr);
    keepPicture(*top, name + "-top");
    panel.y = float(height) / 10.0f - 2.0f - panel.height;
    auto foot = pictureDisplay(width, height);
    panel.draw(foot.get(), nullptr);
    keepPicture(*foot, name + "-foot");
    panel.y = y;
}

} // namespace

TEST_P(TaxonDemoWells, EveryRowStandsInsideThePanelNearItsDepth)
{
    std::set<char> kinds;
    float worst = 0.0f;
    forEachSampledDiscipline([&](Well& well, int id, char disc, float top, float base) {
        kinds.insert(well.units == 'F' ? 'F' : well.type == 'O' ? 'O' : 'M');
        for (float scale : {2500.0f, 5000.0f, 10000.0f, 20000.0f}) {
            SCOPED_TRACE(well.name() + " " + disc + " 1:" + std::to_string(int(scale)));
            TaxonPanel panel(20.0f);
            panel.unitWidth = 3.5f;
            panel.x = 10.0f;
            taxaProperties defaults;
            ASSERT_EQ(defaults.adjustClashing, 1);
            // One column of totals: the sampling column is what is looked at.
            defaults.plotAs = 1;
            panel.setProperties(defaults);
            panel.setRangeAndWidth(30.0f, top, base, scale, well.units);
            panel.setWellDiscipline(id, disc);
            std::vector<Row> rows = expectedRows(well, disc, top, scale);
            const std::vector<float>& at = panel.samplePositions();
            ASSERT_EQ(at.size(), rows.size());
            const float length = panel.height - panel.headerHeight - 3.0f;
            std::vector<float> depths;
            for (std::size_t i = 0; i < rows.size() && i < at.size(); ++i) {
                rows[i].rowMm = at[i];
                depths.push_back(rows[i].trueMm);
            }
            worst = std::max(worst, expectRowsNearTheirDepths(depths, at, length, "rows"));
            // Rows are set apart where that keeps each near its depth, else
            // they stand as the relaxing passes left them.
            expectRowsSettledNearThePasses(depths, at, length, "rows");

            // The sampling column: a tick at each true depth and a
            // connector from it to the row.
            RecordingDisplay display;
            panel.draw(&display, nullptr);
            const float origin = depthOriginY(panel.y, panel.headerHeight);
            const float w = panel.getSamplingWidth() - 2.0f;
            expectConnectorsFromDepthsToRows(display, panel.x, w, origin, depths, at);

            // The read-out over each row names that row's sample.
            const float over = panel.x + panel.getSamplingWidth() + 1.0f;
            for (const Row& r : rows) {
                const std::string readout = panel.describeOccurrence(over, origin + r.rowMm);
                EXPECT_EQ(readout.rfind(" " + r.depthText + " (", 0), 0u) << r.depthText << " / " << readout;
            }
            if (std::getenv("VX_RENDER_DIR"))
                keepEnds(panel, "taxon-rows-" + std::to_string(id) + disc + "-" + std::to_string(int(scale)) +
                                    "-" + TestDatabase::kindName(GetParam()));
        }
    });
    EXPECT_EQ(kinds, (std::set<char>{'M', 'F', 'O'}));
    // Crowded cores fan out, set apart in full where the panel has room;
    // nothing is drawn far from its depth.
    EXPECT_LT(worst, 40.0f);
}

// In every depth mode and at every scale, no row of a demo well's panel is
// settled further from its depth than the relaxing passes took the farthest
// one, plus one 2.2 mm gap; rows set apart stand 2.2 mm apart.
TEST_P(TaxonDemoWells, SettledRowsStayNearTheirDepthsInEveryDepthMode)
{
    int panels = 0, settled = 0;
    forEachSampledDiscipline([&](Well& well, int id, char disc, float top, float base) {
        for (int mode : {0, 2, 3})
            for (float scale : {2500.0f, 5000.0f, 10000.0f, 20000.0f}) {
                SCOPED_TRACE(well.name() + " " + disc + " depth mode " + std::to_string(mode) + " 1:" +
                             std::to_string(int(scale)));
                // The same panel with clashing positions left alone gives each row's depth.
                auto rowsOf = [&](int adjust) {
                    TaxonPanel panel(20.0f);
                    panel.depthMode = mode;
                    taxaProperties p;
                    p.plotAs = 1;
                    p.adjustClashing = adjust;
                    panel.setProperties(p);
                    panel.setRangeAndWidth(30.0f, top, base, scale, well.units);
                    panel.setWellDiscipline(id, disc);
                    return std::pair{panel.samplePositions(), panel.height - panel.headerHeight - 3.0f};
                };
                const std::vector<float> depths = rowsOf(0).first;
                const auto [rows, length] = rowsOf(1);
                ++panels;
                std::vector<float> relaxed = depths;
                settled += !relaxedLabels(relaxed, length, 2.2f);
                expectRowsSettledNearThePasses(depths, rows, length, "rows");
            }
    });
    EXPECT_GT(panels, 100);
    // Some crowds outlast the passes.
    EXPECT_GT(settled, 0);
}

// "Demo range chart" with its taxon panels drawn as saw-teeth with an
// enhanced outline and as lines of values: each line or fill of a column
// joins a row to the one above it and stays between the two, also where
// both rows' values run past the column's full scale (the outline past ten
// times the values, the line past the full scale).
TEST_P(TaxonDemoWells, SawTeethStayBetweenTheRowsTheyJoin)
{
    int chartId = 0;
    ASSERT_TRUE(forEachRow("SELECT chart_id FROM VXCHARTS WHERE name = 'Demo range chart'",
                           [&](const SqlQuery& q) { chartId = q.integer(1); }));
    PanelList chart;
    ASSERT_EQ(chart.loadChart(chartId, nullptr), 1);
    int joined = 0, beyond = 0;
    for (PanelBase* panel : chart.panels()) {
        auto* taxa = dynamic_cast<TaxonPanel*>(panel);
        if (!taxa)
            continue;
        for (const int type : {4, 9}) {
            SCOPED_TRACE(taxa->title + ", plot type " + std::to_string(type));
            taxaProperties p = taxa->properties();
            p.plotType = type;
            p.sawtoothEnhanced = 1;
            taxa->setProperties(p);
            RecordingDisplay d;
            taxa->draw(&d, nullptr);
            if (std::getenv("VX_RENDER_DIR")) {
                const float x = std::exchange(taxa->x, 1.0f);
                keepEnds(*taxa, "range-chart-" + taxa->title + "-type-" + std::to_string(type));
                taxa->x = x;
            }
            const float origin = depthOriginY(taxa->y, taxa->headerHeight);
            // Each row in the order drawn is joined to the one before it.
            std::vector<int> rows;
            for (float at : taxa->samplePositions())
                rows.push_back(int(std::lround((origin + at) * 10.0f)));
            ASSERT_GT(rows.size(), 1u);
            const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
            const bool right = p.samplingColumn == 2 || p.samplingColumn == 3;
            const int columnsLeft = int(std::lround((taxa->x + (left ? taxa->getSamplingWidth() : 0.0f)) * 10.0f));
            const int columnsRight =
                int(std::lround((taxa->x + taxa->getWidth() - (right ? taxa->getSamplingWidth() : 0.0f)) * 10.0f));
            for (const RecordedFigure& f : d.figures()) {
                if ((f.kind != RecordedFigure::Line && f.kind != RecordedFigure::Polygon) || !f.hasPen ||
                    f.pen.color() != p.colour)
                    continue;
                const zRect box = figureBox(f);
                if (box.left < columnsLeft || box.right > columnsRight)
                    continue;
                bool between = false;
                for (std::size_t i = 0; i < rows.size() && !between; ++i) {
                    const int upper = std::min(rows[i], rows[i > 0 ? i - 1 : i]);
                    const int lower = std::max(rows[i], rows[i > 0 ? i - 1 : i]);
                    between = box.top >= upper - 1 && box.bottom <= lower + 1;
                }
                EXPECT_TRUE(between) << "a figure from " << box.top << " to " << box.bottom << " at x "
                                     << box.left << "-" << box.right;
                ++joined;
                beyond += f.kind == RecordedFigure::Line && box.left == box.right && box.bottom - box.top > 2;
            }
        }
    }
    clearLines();
    EXPECT_GT(joined, 1000);
    // Rows whose values both run past the edge are joined along it.
    EXPECT_GT(beyond, 0);
}

// The demo names no coiling form, but some of its epithets hold the letters
// of a marker ("index"): no demo sample may read as all dextral.
TEST_P(TaxonDemoWells, OnlyMarkedNamesCountAsCoiling)
{
    int holdingLetters = 0, coilingSamples = 0, allDextral = 0;
    for (int id : wellIds()) {
        ensureWellLoaded(id);
        Well* well = findWell(wellList, id, 1);
        ASSERT_NE(well, nullptr) << id;
        taxaProperties coiling;
        coiling.plotType = 10;
        coiling.calculation = 2;
        coiling.plotAs = 1;
        TaxonPanel panel(20.0f);
        panel.unitWidth = 3.5f;
        panel.setProperties(coiling);
        panel.setRangeAndWidth(30.0f, -10000.0f, 10000.0f, 5000.0f, well->units);
        panel.setWellDiscipline(id, 'M');
        for (Taxon* t : panel.plottedTaxa()) {
            std::string name = t->element(Taxon::Species) + " " + t->element(Taxon::Subspecies);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (name.find("dex") != std::string::npos || name.find("sin") != std::string::npos)
                ++holdingLetters;
        }
        for (Sample* s : well->samples.samples())
            for (const auto& d : s->details)
                if (panel.sampleAccepted(*s, d->disc, d->analyst)) {
                    float dextral = 0.0f;
                    const float total = panel.coilingTotals(*d, dextral);
                    coilingSamples += total > 0.0001f;
                    allDextral += total > 0.0001f && dextral >= total;
                }
    }
    ASSERT_GT(holdingLetters, 0);
    EXPECT_TRUE(coilingSamples == 0 || allDextral < coilingSamples)
        << allDextral << " of " << coilingSamples << " coiling samples all dextral";
}

VX_DB_SUITE(TaxonDemoWells);
