// Every text a chart writes stands inside it on whatever display it is
// drawn: the striplog's footnotes below the chart on printers whose text
// runs narrower or wider than the screen's, printed in tiles and fitted to
// one page, and the comments of a well inside their panel however many
// crowd it.
#include "chart/BackgroundBands.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/CommentPanel.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/LargeDemo.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/WideTextPage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The chart the displays draw, put away however the test ends.
struct DrawnChart {
    explicit DrawnChart(PanelList& chart) : kept_(chartDocument) { chartDocument = &chart; }
    ~DrawnChart()
    {
        chartDocument = kept_;
        clearLines();
        resetBackgroundBandSettings();
    }
    DrawnChart(const DrawnChart&) = delete;
    DrawnChart& operator=(const DrawnChart&) = delete;

private:
    PanelList* kept_;
};

void mapPage(RecordingDisplay& page, bool fit, int index)
{
    const PageWindow w = chartPrintWindow(&page, fit, index);
    page.setMapMode(MM_ISOTROPIC);
    page.setWindowOrg(w.originX, w.originY);
    page.setWindowExt(w.extentX, w.extentY);
    page.setViewportExt(page.sizeDevice().width, -page.sizeDevice().height);
}

zRect shownLogical(const RecordingDisplay& display)
{
    zRect area;
    display.paintedArea(area);
    return area;
}

bool within(const zRect& box, const zRect& area)
{
    return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}

std::string placed(const RecordedFigure& t)
{
    return "'" + t.text + "' at " + std::to_string(t.points[0].x) + "," + std::to_string(t.points[0].y);
}

// What went wrong, with the first few told.
struct Faults {
    int count = 0;
    std::string told;
    void add(const std::string& what)
    {
        if (++count <= 6)
            told += "\n  " + what;
    }
};

// The chart printed as File > Plot prints it on a printer whose text is
// `percent` of the screen's width, on A4: the tiles of a job and the page
// fitted. Every text the whole chart writes on that printer is written on
// every tile it reaches, and reaches one; the fitted page writes each
// inside itself.
int checkPrinted(PanelList& chart, int percent, Faults& faults)
{
    chart.holdKeys(true);
    ScaledTextPage whole(percent, true);
    mapPage(whole, false, 0);
    chart.paint(&whole);
    const std::vector<RecordedFigure> written = whole.figuresOf(RecordedFigure::Text);

    const int tiles = chartPrintTiles(&whole, false).pages();
    struct Tile {
        zRect area;
        std::set<std::string> texts;
    };
    std::vector<Tile> shown;
    for (int index = 0; index < tiles; ++index) {
        ScaledTextPage page(percent);
        mapPage(page, false, index);
        chart.paint(&page);
        Tile tile{shownLogical(page), {}};
        for (const RecordedFigure& t : page.figuresOf(RecordedFigure::Text))
            tile.texts.insert(placed(t));
        shown.push_back(std::move(tile));
    }
    ScaledTextPage fitted(percent);
    mapPage(fitted, true, 0);
    chart.paint(&fitted);
    chart.holdKeys(false);

    const std::string printer = std::to_string(percent) + " % text: ";
    for (const RecordedFigure& t : written) {
        const zRect box = whole.textBox(t);
        bool reached = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (meets(box, shown[i].area)) {
                reached = true;
                if (!shown[i].texts.count(placed(t)))
                    faults.add(printer + placed(t) + " not on tile " + std::to_string(i + 1));
            }
        if (!reached)
            faults.add(printer + placed(t) + " on no tile of " + std::to_string(tiles));
    }
    const zRect page = shownLogical(fitted);
    std::multiset<std::string> onPage;
    for (const RecordedFigure& t : fitted.figuresOf(RecordedFigure::Text)) {
        onPage.insert(placed(t));
        if (!within(fitted.textBox(t), page))
            faults.add(printer + placed(t) + " outside the fitted page");
    }
    for (const RecordedFigure& t : written)
        if (!onPage.count(placed(t)))
            faults.add(printer + placed(t) + " not on the fitted page");
    return int(written.size());
}

// The striplog's footnotes, as the printer lays them out, are what reaches
// furthest down: the checks above meet them.
float footnotesOn(PanelList& chart, int percent)
{
    ScaledTextPage page(percent);
    return chart.footnoteHeight(&page);
}

// Every text a comments panel writes in its column stands between its
// header and its foot.
void checkComments(CommentPanel& panel, Faults& faults, int& written)
{
    RecordingDisplay d;
    panel.draw(&d, nullptr);
    const zRect column{0, int(10 * (panel.y + panel.headerHeight)), 0, int(10 * (panel.y + panel.height))};
    for (const RecordedFigure& t : d.figuresOf(RecordedFigure::Text)) {
        // The header writes its title in bold.
        if (t.font.weight != 400)
            continue;
        ++written;
        const zRect box = recordedTextBox(t);
        if (box.top < column.top || box.bottom > column.bottom)
            faults.add("well " + std::to_string(panel.getWell()) + " at 1:" + std::to_string(int(panel.scale)) +
                       ": " + placed(t) + " outside " + std::to_string(column.top) + ".." +
                       std::to_string(column.bottom));
    }
}

class TextsInsideTheChart : public DefaultDemoChartTest {};

} // namespace

// "Demo striplog" opened on the screen and printed on printers whose text
// runs 80 %, 100 % and 125 % as wide as the screen's: its footnotes take
// the height the printer's text gives them, and the job prints as many
// pages as hold them.
TEST_P(TextsInsideTheChart, EveryTextOfTheStriplogIsOnSomePageOfEveryPrinter)
{
    PanelList chart;
    DrawnChart drawn(chart);
    ASSERT_TRUE(openedOnScreen(chart, 3));
    std::map<int, float> footnotes;
    for (const int percent : {80, 100, 125}) {
        Faults faults;
        EXPECT_GT(checkPrinted(chart, percent, faults), 100);
        EXPECT_EQ(faults.count, 0) << faults.told;
        footnotes[percent] = footnotesOn(chart, percent);
    }
    // Wider text wraps the footnotes' rows into more lines.
    EXPECT_LT(footnotes[80], footnotes[100]);
    EXPECT_LT(footnotes[100], footnotes[125]);
    EXPECT_TRUE(messages.texts().empty());
}

// The comments of the elevation well Ardcraig-1, in "Demo wells in full"
// as stored and shortened to a few centimetres at smaller scales (a
// column far too short for its comments): each stands in the column.
TEST_P(TextsInsideTheChart, AnElevationWellsCommentsStayInsideTheirPanel)
{
    PanelList chart;
    DrawnChart drawn(chart);
    ASSERT_TRUE(openedOnScreen(chart, demoFullChart));
    Faults faults;
    int written = 0, shortened = 0;
    for (PanelBase* panel : chart.panels()) {
        auto* comments = dynamic_cast<CommentPanel*>(panel);
        if (!comments)
            continue;
        checkComments(*comments, faults, written);
        Well* well = findWell(wellList, comments->getWell(), 0);
        ASSERT_NE(well, nullptr);
        if (well->type != 'O')
            continue;
        for (const float scale : {20000.0f, 50000.0f, 97000.0f}) {
            CommentPanel short_(comments->topDepth, comments->baseDepth, comments->units, scale, comments->getWell(),
                                comments->y);
            short_.x = comments->x;
            short_.setWidth(comments->getWidth());
            short_.setDisciplines(1, 1, 1, 1);
            short_.setPlotEvents(1);
            short_.showSamples = 1;
            short_.showAnalyst = 1;
            checkComments(short_, faults, written);
            ++shortened;
        }
    }
    EXPECT_EQ(shortened, 3) << "the demo's elevation well has a comments panel";
    EXPECT_GT(written, 100);
    EXPECT_EQ(faults.count, 0) << faults.told;
}

// The large demo's striplog on the three printers, and the comments of
// every well of its 32-well basin chart: run where VX_TEST_LARGE_DEMO names
// its SQLite file (vxdemo --size large --sqlite FILE).
TEST(LargeDemoTextsInsideTheChartDb, TheStriplogOnEveryPrinterAndTheBasinChartsComments)
{
    if (LargeDemo::file().empty())
        GTEST_SKIP() << "VX_TEST_LARGE_DEMO names no large demo database";
    LargeDemo demo;
    ASSERT_TRUE(demo.opened());
    auto chartNamed = [](const std::string& name) {
        int id = -1;
        forEachRow("SELECT chart_id FROM " + qualifyTableName("VXCHARTS") + " WHERE name = " + quoteText(name),
                   [&](const SqlQuery& q) { id = q.integer(1); });
        return id;
    };
    {
        PanelList chart;
        DrawnChart drawn(chart);
        ASSERT_TRUE(openedOnScreen(chart, chartNamed("Demo striplog")));
        for (const int percent : {80, 100, 125}) {
            Faults faults;
            EXPECT_GT(checkPrinted(chart, percent, faults), 1000);
            EXPECT_EQ(faults.count, 0) << faults.told;
        }
    }
    wellList.deleteWells();
    {
        PanelList chart;
        DrawnChart drawn(chart);
        ASSERT_TRUE(openedOnScreen(chart, chartNamed("Demo wells in full")));
        Faults faults;
        int written = 0;
        for (PanelBase* panel : chart.panels())
            if (auto* comments = dynamic_cast<CommentPanel*>(panel))
                checkComments(*comments, faults, written);
        EXPECT_GT(written, 1000);
        EXPECT_EQ(faults.count, 0) << faults.told;
    }
    EXPECT_TRUE(demo.messages.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Db, TextsInsideTheChart, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
