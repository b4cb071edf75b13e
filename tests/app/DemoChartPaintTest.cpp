// The demo's stored charts of every well opened through the main window's own
// load: each is laid out, titled and drawn on the canvas, and painted into a
// PDF whose text holds every panel's title and the depth labels of its keys.
#include "app/canvas/MainPane1.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/chart/ChartPdf.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DemoChartPaint : public DemoWindowTest {};

} // namespace

// The correlation chart and the chart of every kind of column of every well.
TEST_P(DemoChartPaint, StoredChartOpensAndPaintsItsPanels)
{
    for (const std::string name : {"Demo correlation", "Demo wells in full"}) {
        SCOPED_TRACE(name);
        const int id = chartNamed(name);
        ASSERT_GT(id, 0);
        EXPECT_EQ(main->loadChart(id), 1);
        EXPECT_EQ(main->text(), "Vantorix Welldeck - " + name);
        std::set<std::string> titles;
        // The well columns show their titles; the furniture shows its own texts.
        for (PanelBase* panel : chartDocument->panels())
            if (panel->kind().hasDepthRange)
                addShownTitles(panel, titles);
        ASSERT_FALSE(titles.empty());
        EXPECT_GT(chartWidth, 0.0f);

        // On the screen: the page carries ink where the first panel stands.
        zApp::processEvents();
        main->canvas()->invalidate();
        main->canvas()->paintNow();
        const std::string kept = name == "Demo correlation" ? "demo-chart" : "demo-full-chart";
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(main->canvas(), std::string(keep) + "/" + kept + ".png");
        PanelBase* first = chartDocument->panels().front();
        const int px = int(first->x / 0.3f), py = int((first->y + first->headerHeight + 20.0f) / 0.3f);
        bool ink = false;
        for (int dx = 0; dx < int(first->getWidth() / 0.3f) && !ink; ++dx)
            ink = !(zWindowPixel(main->canvas(), px + dx, py) == zColor(255, 255, 255));
        EXPECT_TRUE(ink);

        // Into a PDF: the titles and the depth labels are text.
        fs::path pdf = fs::temp_directory_path() / ("vx-demo-chart-" + std::to_string(::getpid()) + ".pdf");
        ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) {
            main->canvas()->pushDisplay(page);
            main->canvas()->draw(nullptr);
            main->canvas()->popDisplay();
        }));
        const std::string text = pdfText(pdf.string());
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            fs::copy_file(pdf, std::string(keep) + "/" + kept + ".pdf", fs::copy_options::overwrite_existing);
        fs::remove(pdf);
        for (const std::string& title : titles)
            EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
        // The keys label their depths every 200 m at the charts' 1:10000, a
        // label of whole metres each (the casing and markers write theirs
        // with decimals): 200 to 1200 m in the deepest well.
        std::set<std::string> labels;
        const std::regex label("(?:^|[^0-9.])([0-9]+)m\\b");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it)
            labels.insert((*it)[1]);
        EXPECT_GE(labels.size(), 6u) << text;
        for (const std::string& depth : labels)
            EXPECT_EQ(std::stoi(depth) % 200, 0) << depth;
    }
}

VX_DB_SUITE(DemoChartPaint);
