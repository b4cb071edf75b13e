// The demo's range chart opened through the main window: its taxon panels
// show the richest well's fossils, with the pop-up text over an occurrence,
// and print to a PDF in which every plotted taxon's name can be read.
#include "app/canvas/MainPane1.h"
#include "chart/PageGeometry.h"
#include "chart/PanelEditor.h"
#include "chart/PanelList.h"
#include "model/Taxon.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/chart/ChartPdf.h"

#include <cstdlib>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TaxonRangeChart : public DemoWindowTest {};

std::string withoutBlanks(std::string text)
{
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

} // namespace

TEST_P(TaxonRangeChart, OpensPrintsEveryNameAndDescribesAnOccurrence)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_GT(id, 0);
    EXPECT_EQ(main->loadChart(id), 1);
    std::vector<TaxonPanel*> taxa;
    for (PanelBase* panel : chartDocument->panels())
        if (auto* t = dynamic_cast<TaxonPanel*>(panel))
            taxa.push_back(t);
    ASSERT_EQ(taxa.size(), 8u);
    std::set<int> plotTypes;
    for (TaxonPanel* t : taxa) {
        EXPECT_GT(t->sampleCount(), 0) << t->title;
        plotTypes.insert(t->properties().plotType);
    }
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
    for (std::size_t i = 0; i < ranges.samplePositions().size() && popUp.find("Abund") == std::string::npos; ++i)
        popUp = ranges.describeOccurrence(left, ranges.y + ranges.headerHeight + 1.5f + ranges.samplePositions()[i]);
    EXPECT_NE(popUp.find(ranges.plottedTaxa().front()->displayName()), std::string::npos) << popUp;

    // In data mode the status line shows it whole while the pointer moves
    // over the panel, and the tool bar's read-out the depth.
    MainPane1* canvas = main->canvas();
    canvas->dataMode = 1;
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

    fs::path pdf = fs::temp_directory_path() / ("vx-range-chart-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) {
        main->canvas()->pushDisplay(page);
        main->canvas()->draw(nullptr);
        main->canvas()->popDisplay();
    }));
    const std::string text = withoutBlanks(pdfText(pdf.string()));
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(pdf, std::string(keep) + "/range-chart.pdf", fs::copy_options::overwrite_existing);
    fs::remove(pdf);
    for (TaxonPanel* t : taxa)
        for (std::size_t i = 0; i < t->plottedTaxa().size(); ++i)
            if (t->columnWidths()[i] > 0.0001f) {
                const std::string name = withoutBlanks(t->plottedTaxa()[i]->displayName());
                EXPECT_NE(text.find(name), std::string::npos) << t->title << ": " << name;
            }
}

VX_DB_SUITE(TaxonRangeChart);
