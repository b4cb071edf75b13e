// The demo's range chart opened through the main window: its taxon panels
// show the richest well's fossils, with the pop-up text over an occurrence,
// and print to a PDF in which every plotted taxon's name can be read.
#include "app/canvas/MainPane1.h"
#include "chart/PageGeometry.h"
#include "chart/PanelEditor.h"
#include "chart/PanelList.h"
#include "model/Taxon.h"
#include "model/Well.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/chart/ChartPdf.h"
#include "tests/panels/SampleRows.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens the demo's range chart in the main window and compares what its taxon panels compute with
// what the user gets to see. The chart is loaded by its name, after which the panels are picked
// out of chartDocument. Their sample positions, plotted taxa and occurrence texts then serve as
// the measure for the status line, the PDF text and the drawing calls caught by a
// RecordingDisplay. One fixture keeps the demo size it inherits, the other asks for the default
// one. With VX_KEEP_IMAGES set, the pictures are also saved in that folder.
class TaxonRangeChart : public DemoWindowTest {};

// The program's own demo, sampled every 10 m.
class TaxonRangeChartDemo : public DemoWindowTest {
protected:
    // Set in the constructor because GoogleTest calls SetUp() only afterwards. The base
    // constructor has already run by then, so the choice can affect later steps only.
    TaxonRangeChartDemo() { demoSize = DemoSize::Default; }
};

// Text taken from a PDF may break a name or space it differently, so names are compared with all
// white space removed. The unsigned char matters: std::isspace is undefined for negative values,
// which bytes above 127 would be where char is signed.
std::string withoutBlanks(std::string text)
{
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

// Keeps the order of the document's panels, which the use of front() relies on. The pointers are
// borrowed from the document and are of use only while this chart stays loaded.
std::vector<TaxonPanel*> chartTaxonPanels()
{
    std::vector<TaxonPanel*> taxa;
    for (PanelBase* panel : chartDocument->panels())
        if (auto* t = dynamic_cast<TaxonPanel*>(panel))
            taxa.push_back(t);
    return taxa;
}

} // namespace

TEST_P(TaxonRangeChart, OpensPrintsEveryNameAndDescribesAnOccurrence)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_GT(id, 0);
    EXPECT_EQ(main->loadChart(id), 1);
    const std::vector<TaxonPanel*> taxa = chartTaxonPanels();
    ASSERT_EQ(taxa.size(), 8u);
    std::set<int> plotTypes;
    for (TaxonPanel* t : taxa) {
        EXPECT_GT(t->sampleCount(), 0) << t->title;
        plotTypes.insert(t->properties().plotType);
    }
    // Eight panels but six different plot types, so the set is compared and not a list.
    EXPECT_EQ(plotTypes, (std::set<int>{1, 3, 4, 5, 6, 7}));

    zApp::processEvents();
    main->canvas()->invalidate();
    main->canvas()->paintNow();
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(main->canvas(), std::string(keep) + "/range-chart.png");

    // The pop-up text over the first plotted occurrence of the range panel.
    TaxonPanel& ranges = *taxa.front();
    ASSERT_FALSE(ranges.plottedTaxa().empty());
    const float left = ranges.x + ranges.getSamplingWidth() + 1.0f;
    std::string popUp;
    // Tries the rows from the top until a text contains "Abund", as not every sample need have an
    // occurrence at this spot. A row's height on the chart is the panel's top plus the header, a
    // margin of 1.5 and the row's own offset.
    for (std::size_t i = 0; i < ranges.samplePositions().size() && popUp.find("Abund") == std::string::npos; ++i)
        popUp = ranges.describeOccurrence(left, ranges.y + ranges.headerHeight + 1.5f + ranges.samplePositions()[i]);
    EXPECT_NE(popUp.find(ranges.plottedTaxa().front()->displayName()), std::string::npos) << popUp;

    // In data mode the status line shows it whole while the pointer moves
    // over the panel, and the tool bar's read-out the depth.
    MainPane1* canvas = main->canvas();
    canvas->dataMode = 1;
    // Turns a chart position into a mouse event. Logical units are tenths of a chart unit, so
    // 12.34 becomes 123 before the display converts it to pixels.
    auto at = [&](float x, float y) {
        zPoint p = canvas->display()->lpToDp({int(std::lround(x * 10)), int(std::lround(y * 10))});
        return zMouseEvt{p.x, p.y, 1, 0};
    };
    const float sampleY = ranges.y + ranges.headerHeight + 1.5f + ranges.samplePositions().front();
    zMouseEvt press = at(left, sampleY);
    canvas->mouseButtonDown(&press);
    canvas->mouseButtonUp(&press);
    zMouseEvt over = at(left, sampleY);
    over.button = 0;
    canvas->mouseMove(&over);
    float x = 0.0f, y = 0.0f;
    // The pixel is converted back because rounding has moved the point slightly. The expected text
    // and depth must come from the place the canvas really saw, not from left and sampleY.
    canvas->deviceToChart({over.x, over.y}, x, y);
    EXPECT_EQ(main->statusLine()->shownText(), ranges.describeOccurrence(x, y));
    EXPECT_FALSE(main->statusLine()->shownText().empty());
    EXPECT_EQ(canvas->dataEdit.readout, depthReadout(ranges, snapAsShown(panelYToDepth(ranges, y))));
    // Off the panel's data area the description goes.
    zMouseEvt header = at(left, ranges.y + 5.0f);
    header.button = 0;
    canvas->mouseMove(&header);
    EXPECT_EQ(main->statusLine()->shownText(), "");
    canvas->dataMode = 0;

    // The process id keeps test processes running side by side from writing to the same file.
    fs::path pdf = fs::temp_directory_path() / ("vx-range-chart-" + std::to_string(::getpid()) + ".pdf");
    // The canvas draws on the display pushed last, so the page is put on top for one drawing and
    // taken off again before the writer is done with it.
    ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) {
        main->canvas()->pushDisplay(page);
        main->canvas()->draw(nullptr);
        main->canvas()->popDisplay();
    }));
    const std::string text = withoutBlanks(pdfText(pdf.string()));
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(pdf, std::string(keep) + "/range-chart.pdf", fs::copy_options::overwrite_existing);
    fs::remove(pdf);
    // Column widths run parallel to the plotted taxa. A taxon whose column has practically no
    // width is left out, as its name is not expected on the page.
    for (TaxonPanel* t : taxa)
        for (std::size_t i = 0; i < t->plottedTaxa().size(); ++i)
            if (t->columnWidths()[i] > 0.0001f) {
                const std::string name = withoutBlanks(t->plottedTaxa()[i]->displayName());
                EXPECT_NE(text.find(name), std::string::npos) << t->title << ": " << name;
            }
}

// Harrow-2 at 1:5000, samples 2 mm apart: each taxon panel keeps its rows
// inside itself near their depths, draws each connector from the true depth
// to its row, and the read-out names the sample under the pointer.
TEST_P(TaxonRangeChartDemo, SamplesStandNearTheirDepths)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_GT(id, 0);
    ASSERT_EQ(main->loadChart(id), 1);
    const std::vector<TaxonPanel*> taxa = chartTaxonPanels();
    ASSERT_FALSE(taxa.empty());
    std::size_t samplingColumns = 0;
    for (TaxonPanel* t : taxa) {
        SCOPED_TRACE(t->title);
        Well* well = t->boundWell();
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(well->name(), "Harrow-2");
        EXPECT_FLOAT_EQ(t->scale, 5000.0f);
        // The depths worked out below assume measured depth on a linear scale, so any other mode
        // ends the test here.
        ASSERT_EQ(t->depthMode, 0);
        ASSERT_EQ(t->properties().adjustClashing, 1);
        // Where the panel's samples lie: measured depth on a linear scale.
        const float paper = (t->units == 'F' ? 0.3048f : 1.0f) * 1000.0f / t->scale;
        // Pairs of paper offset and sample. In metres at 1:5000 the factor is 1000 / 5000 = 0.2,
        // so samples 10 m apart lie 2 mm apart. A sample enters once for each accepted detail and
        // may thus appear several times.
        std::vector<std::pair<float, const Sample*>> samples;
        for (Sample* s : well->samples.samples())
            for (const auto& d : s->details)
                if (t->sampleAccepted(*s, d->disc, d->analyst))
                    samples.emplace_back((t->sampleDepth(*s) - t->topDepth) * paper, s);
        // The sort is stable so that samples at the same depth keep their order; further down,
        // entry i is taken to be the sample of row i.
        std::stable_sort(samples.begin(), samples.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<float> depths;
        for (const auto& [depth, sample] : samples)
            depths.push_back(depth);
        ASSERT_GT(depths.size(), 100u);
        const std::vector<float>& rows = t->samplePositions();
        // The rows have the panel's height less its header and 1.5 at either end; the same 1.5 is
        // part of origin below.
        const float length = t->height - t->headerHeight - 3.0f;
        EXPECT_LT(expectRowsNearTheirDepths(depths, rows, length, t->title), 30.0f);

        RecordingDisplay display;
        t->draw(&display, nullptr);
        const float origin = t->y + t->headerHeight + 1.5f;
        // The connectors do not use the whole sampling column: 2.0 is taken off when barren
        // samples are marked and 8.5 when not all analysts are shown, so with both it is 10.5
        // narrower.
        const float w = t->getSamplingWidth() - (t->properties().markBarren ? 2.0f : 0.0f) -
                        (t->properties().allAnalysts ? 0.0f : 8.5f);
        const int side = t->properties().samplingColumn;
        std::vector<float> columns;
        // The value 1 puts the sampling column on the left, 2 on the right and 3 on both sides.
        // With any other value there are no connectors to check.
        if (side == 1 || side == 3)
            columns.push_back(t->x);
        if (side == 2 || side == 3)
            columns.push_back(t->x + t->getWidth() - t->getSamplingWidth());
        for (float xs : columns) {
            expectConnectorsFromDepthsToRows(display, xs, w, origin, depths, rows);
            ++samplingColumns;
        }

        // The read-out over each row names that row's sample.
        const float left = t->x + t->getSamplingWidth() + 1.0f;
        for (std::size_t i = 0; i < rows.size() && i < samples.size(); ++i) {
            const std::string want = " " +
                                     samples[i].second->formatDepthRange(well->type, t->units, 0,
                                                                         t->properties().showTopBaseRange, 0, 0) +
                                     " (";
            const std::string readout = t->describeOccurrence(left, origin + rows[i]);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. What follows the bracket is left open.
            EXPECT_EQ(readout.rfind(want, 0), 0u) << want << " / " << readout;
        }
    }
    // Guards against an empty success: if no panel had a sampling column, the connector check
    // would never have run.
    EXPECT_GT(samplingColumns, 0u);

    zApp::processEvents();
    main->canvas()->invalidate();
    main->canvas()->paintNow();
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(main->canvas(), std::string(keep) + "/demo-range-chart.png");
    if (const char* keep = std::getenv("VX_KEEP_IMAGES")) {
        // Closer: 60 mm of the top, the middle and the foot at 8 pixels a millimetre.
        for (int at : {0, 330, 700}) {
            QtDisplayImage image(1200, 800);
            image.setMapMode(MM_ISOTROPIC);
            image.setWindowExt(10, 10);
            image.setViewportExt(8, 8);
            // The origin is in tenths of a millimetre, so 330 becomes 3300. Ten such units take
            // eight pixels.
            image.setWindowOrg(0, at * 10);
            image.setBackMode(TRANSPARENT);
            chartDocument->paint(&image);
            image.save(std::string(keep) + "/demo-range-chart-" + std::to_string(at) + ".png");
        }
    }
}

VX_DB_SUITE(TaxonRangeChart);
VX_DB_SUITE(TaxonRangeChartDemo);
