// The demo's range chart as stored, with the preferred-name row on and with
// lower headers, painted on screen, on paper and into a metafile: every text
// of a taxon panel's header but its title stands in the header below the
// title strip, every taxon
// column its panels plot is named in each of its name rows, inside that row
// (by the name, by its number where the chart's key lists it, or by the name
// shortened to the row with its mark) over none of the notes above the
// columns, and the note naming the abundance schemes is shown. The large
// demo's range chart too where VX_TEST_LARGE_DEMO names its SQLite file.
#include "chart/ChartPainting.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/TaxonPanel.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/LargeDemo.h"
#include "tests/panels/NamedTexts.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/WholeChart.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TaxonRangeChartTexts : public DefaultDemoChartTest {};

struct Variant {
    const char* name;
    bool preferredNames;
    float headerHeight;   // 0: as stored
};

// The chart open as the document, put away however the test ends.
struct OpenChart {
    explicit OpenChart(PanelList& chart) { chartDocument = &chart; }
    ~OpenChart() { chartDocument = nullptr; }
    OpenChart(const OpenChart&) = delete;
    OpenChart& operator=(const OpenChart&) = delete;
};

struct Seen {
    int columns = 0, shortened = 0, schemeNotes = 0;
};

// The header of every taxon panel of the chart, every name row of every
// plotted column, and the note of a panel of abundance symbols.
void expectEveryColumnNamed(PanelList& chart, const RecordingDisplay& page, const std::string& where, Seen& seen)
{
    for (PanelBase* panel : chart.panels()) {
        auto* t = dynamic_cast<TaxonPanel*>(panel);
        if (!t)
            continue;
        const taxaProperties& p = t->properties();
        // Every text of the header but the title stands in it, below the title strip.
        const zRect header{toLogical(t->x), toLogical(t->y + 4.0f), toLogical(t->x + t->getWidth()),
                           toLogical(t->y + t->headerHeight)};
        for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text)) {
            const zRect box = recordedTextBox(f);
            // Not the data area's, which its clip keeps out of the header.
            if (f.font.weight > 400 || f.points[0].x < header.left || f.points[0].x >= header.right ||
                f.points[0].y < toLogical(t->y) || f.points[0].y > header.bottom ||
                (f.clipped && f.clip.top >= header.bottom - 1))
                continue;
            EXPECT_TRUE(box.left >= header.left - 1 && box.right <= header.right + 1 && box.top >= header.top - 1 &&
                        box.bottom <= header.bottom + 1)
                << where << t->title << ": '" << f.text << "' outside its header";
        }
        if (p.plotAs != 0 || !(t->getTaxaWidth() > 0.0001f))
            continue;
        const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
        const float columnsLeft = t->x + (left ? t->getSamplingWidth() : 0.0f);
        const float categoryBand = p.showCategory ? 11.0f : 0.0f, keyBand = p.alphabeticKey ? 8.0f : 0.0f;
        int rows = p.nameAsRecorded + p.preferredName + p.preferredName2 + p.alphabeticKey;
        rows = rows == 0 ? 1 : rows;
        const float rowHeight = (t->headerHeight - categoryBand - keyBand - 4.0f) / float(rows);
        const float firstLower = t->y + t->headerHeight - categoryBand - keyBand;

        if (p.plotType == 1) {
            // The first note, over the columns: the schemes of its symbols.
            const std::string note = "Semi-quantitative, (" + t->usedSymbolsText() + ")";
            bool shown = false;
            for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text))
                if (f.font.escapement == 0 && std::abs(f.points[0].x - toLogical(columnsLeft + 0.5f)) <= 1 &&
                    std::abs(f.points[0].y - toLogical(t->y + 4.5f)) <= 1) {
                    shown = namesText(f.text, note) && recordedTextBox(f).right <= toLogical(columnsLeft + t->getTaxaWidth()) + 1;
                    EXPECT_TRUE(shown) << where << t->title << ": the note '" << f.text << "' for '" << note << "'";
                }
            EXPECT_TRUE(shown) << where << t->title << ": no note '" << note << "'";
            seen.schemeNotes += shown;
        }

        // The notes over the columns, which no name may cover.
        std::vector<zRect> notes;
        for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text))
            if (f.font.escapement == 0 && std::abs(f.font.height) == 20 && f.points[0].x >= toLogical(columnsLeft) &&
                f.points[0].x < toLogical(columnsLeft + t->getTaxaWidth()) && f.points[0].y >= toLogical(t->y) &&
                f.points[0].y < toLogical(t->y + t->headerHeight))
                notes.push_back(recordedTextBox(f));

        float cx = columnsLeft;
        for (std::size_t i = 0; i < t->plottedTaxa().size() && i < t->columnWidths().size(); ++i) {
            const float w = t->columnWidths()[i];
            if (!(w > 0.0001f))
                continue;
            Taxon* taxon = t->plottedTaxa()[i];
            const float c = p.plotType == 11 && w > t->unitWidth ? cx + w * 0.5f - t->unitWidth * 0.5f : cx;
            cx += w;
            ++seen.columns;
            // What each row names, from the bottom up.
            std::vector<std::string> expected;
            if (p.nameAsRecorded)
                expected.push_back(plainName(*taxon));
            if (p.preferredName) {
                Taxon* preferred = taxon->preferredTaxon();
                expected.push_back(preferred ? plainName(*preferred) : p.nameAsRecorded ? " - " : plainName(*taxon));
            }
            if (p.preferredName2 && taxon->secondPreferredTaxon())
                expected.push_back(plainName(*taxon->secondPreferredTaxon()));
            for (std::size_t row = 0; row < expected.size(); ++row) {
                const int lower = toLogical(firstLower - float(row) * rowHeight);
                const int upper = toLogical(firstLower - float(row + 1) * rowHeight);
                // The pieces written upward in the column's strip, starting in the row.
                std::string written;
                bool inside = true;
                for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text)) {
                    if (f.font.escapement != 900)
                        continue;
                    const zRect box = recordedTextBox(f);
                    const int middle = (box.left + box.right) / 2;
                    if (middle < toLogical(c) - 1 || middle > toLogical(c + t->unitWidth) + 1 || box.bottom > lower + 1 ||
                        box.bottom <= upper)
                        continue;
                    written += f.text;
                    inside = inside && box.top >= upper - 1 &&
                             std::none_of(notes.begin(), notes.end(), [&](const zRect& n) { return boxesOverlap(n, box); });
                }
                const std::string what = where + t->title + ", column " + std::to_string(i + 1) + ", row " +
                                         std::to_string(row + 1) + ": '" + written + "' for '" + expected[row] + "'";
                EXPECT_TRUE(namesText(written, expected[row])) << what;
                EXPECT_TRUE(inside) << what << " reaches out of its row or over a note";
                seen.shortened += shortened(written);
            }
        }
    }
}

// The headers and 20 mm below them, 8 pixels a millimetre, kept to be looked at.
void keepHeaders(PanelList& chart, const std::string& name)
{
    if (!std::getenv("VX_RENDER_DIR"))
        return;
    float bottom = 0.0f;
    for (PanelBase* panel : chart.panels())
        bottom = std::max(bottom, panel->y + panel->headerHeight + 20.0f);
    ensureGuiApplication();
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '-');
    // In pieces 200 mm wide.
    for (int left = 0; left < int(chartWidth); left += 200) {
        QtDisplayImage image(1600, int(bottom * 8.0f));
        image.setMapMode(MM_ISOTROPIC);
        image.setWindowExt(10, 10);
        image.setViewportExt(8, 8);
        image.setWindowOrg(left * 10, 0);
        image.setBackMode(TRANSPARENT);
        chart.paint(&image);
        keepPicture(image, file + "-" + std::to_string(left));
    }
}

// The range chart in each variant on each kind of display.
void expectRangeChartNamed(int chartId, Seen& seen)
{
    const Variant variants[] = {{"as stored", false, 0.0f},
                                {"with preferred names", true, 0.0f},
                                {"with 40 mm headers", false, 40.0f},
                                {"with 20 mm headers", false, 20.0f},
                                {"with preferred names in 40 mm headers", true, 40.0f}};
    for (const Variant& v : variants)
        for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile}) {
            PanelList chart;
            ASSERT_EQ(chart.loadChart(chartId, nullptr), 1);
            OpenChart open(chart);
            for (PanelBase* panel : chart.panels()) {
                if (v.headerHeight > 0.0f && panel->kind().heightRule != HeightRule::HeaderIsHeight)
                    panel->setHeaderHeight(v.headerHeight);
                if (auto* t = dynamic_cast<TaxonPanel*>(panel); t && v.preferredNames) {
                    t->properties().preferredName = 1;
                    t->applySynonymSchemes();
                }
            }
            chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
            chart.computeExtents(chartWidth, chartHeight);
            WholeChart page(kind);
            chart.paint(&page);
            if (kind == zDisplayScreen)
                keepHeaders(chart, std::string("range-chart-") + v.name);
            expectEveryColumnNamed(chart, page, std::string(v.name) + " on display kind " + std::to_string(kind) + ": ",
                                   seen);
        }
}

} // namespace

TEST_P(TaxonRangeChartTexts, EveryColumnIsNamedInEveryRowAndTheSchemesNoteIsShown)
{
    Seen seen;
    expectRangeChartNamed(demoRangeChart, seen);
    EXPECT_GT(seen.columns, 0);
    EXPECT_GT(seen.shortened, 0) << "no name of the range chart needed shortening";
    EXPECT_GT(seen.schemeNotes, 0);
}

// The same on the large demo.
TEST(LargeDemoTaxonRangeChartTextsDb, EveryColumnIsNamedInEveryRowAndTheSchemesNoteIsShown)
{
    if (LargeDemo::file().empty())
        GTEST_SKIP() << "VX_TEST_LARGE_DEMO names no large demo database";
    LargeDemo demo;
    ASSERT_TRUE(demo.opened());
    Seen seen;
    expectRangeChartNamed(demoRangeChart, seen);
    EXPECT_GT(seen.columns, 0);
    EXPECT_GT(seen.schemeNotes, 0);
}

INSTANTIATE_TEST_SUITE_P(Db, TaxonRangeChartTexts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
