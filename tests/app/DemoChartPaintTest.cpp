// The demo's stored charts of every well opened through the main window's own
// load: each is laid out, titled and drawn on the canvas, and painted into a
// PDF whose text holds every panel's title and the depth labels of its keys.
// And every stored chart opened as the benchmarks open it stands as the
// window opens it.
#include "app/canvas/MainPane1.h"
#include "bench/BenchDatabase.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/chart/ChartPdf.h"
#include "tests/support/DrawnInk.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DemoChartPaint : public DemoWindowTest {};

class DemoChartsOpened : public DemoWindowTest {
protected:
    DemoChartsOpened() { demoSize = DemoSize::Default; }
};

// A recording of the whole chart, whatever its size.
class WholeChart : public RecordingDisplay {
public:
    zRect visibleArea() const override { return {-1000000, -1000000, 1000000, 1000000}; }
};

// The open chart's size and what a paint of all of it draws.
struct Opened {
    std::string size;
    std::multiset<std::string> figures;
};

Opened opened(PanelList& chart)
{
    Opened o;
    o.size = std::to_string(chartWidth) + " x " + std::to_string(chartHeight) + " mm, " +
             std::to_string(chart.stackedFootnoteHeight()) + " mm of footnotes";
    WholeChart whole;
    chart.paint(&whole);
    o.figures = inkIn(whole, whole.visibleArea());
    return o;
}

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

// Each stored chart of the demo, opened as the benchmarks open it (a
// document of its own, the session as the window started it), has the size
// and draws every figure the chart opened with File > Open chart does.
TEST_P(DemoChartsOpened, TheBenchmarksOpenEachChartAsTheMainWindowDoes)
{
    std::vector<int> charts;
    ASSERT_TRUE(forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
                           [&](const SqlQuery& q) { charts.push_back(q.integer(1)); }));
    ASSERT_FALSE(charts.empty());
    PanelList* window = chartDocument;
    for (int id : charts) {
        SCOPED_TRACE("chart " + std::to_string(id));
        Opened asBenchmark;
        {
            PanelList bench;
            ASSERT_TRUE(openAsTheProgram(bench, id));
            asBenchmark = opened(bench);
            bench.clear();
        }
        // The window's chart and what was read for either goes: each open
        // reads afresh.
        chartDocument = window;
        main->command(IDM_NEW_CHART);
        openChart(id);
        ASSERT_EQ(chartDocument->chartId(), id);
        const Opened asWindow = opened(*chartDocument);
        EXPECT_EQ(asBenchmark.size, asWindow.size);
        std::vector<std::string> differ;
        std::set_symmetric_difference(asBenchmark.figures.begin(), asBenchmark.figures.end(),
                                      asWindow.figures.begin(), asWindow.figures.end(),
                                      std::back_inserter(differ));
        EXPECT_TRUE(differ.empty()) << differ.size() << " figures differ, first " << differ.front();
        EXPECT_FALSE(asWindow.figures.empty());
        main->command(IDM_NEW_CHART);
    }
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
}

VX_DB_SUITE(DemoChartPaint);
VX_DB_SUITE(DemoChartsOpened);
