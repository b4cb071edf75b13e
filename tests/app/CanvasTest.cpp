// The chart canvas: its mapping from screen pixels to chart millimetres at two
// zooms, its scroll ranges and preferred size, the paint on the screen, a
// printer and a metafile, the drawing-suspended notice, a message raised
// while the chart paints, shown once after the paint, and the key registered
// only when the chart changes.
#include "app/canvas/MainPane1.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/AppTestSupport.h"
#include "tests/chart/ChartPdf.h"
#include "tests/chart/SavedPageSettings.h"
#include "tests/chart/TitledPanel.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const zColor black(0, 0, 0), white(255, 255, 255);

// Counts how often a paint asked it for its key texts.
class KeyedPanel : public TitledPanel {
public:
    using TitledPanel::TitledPanel;
    // Only counts; it does not call the base class, so the keyed panel adds no key texts of its
    // own.
    void registerKeys(zDisplay*) override { ++registrations; }
    int registrations = 0;
};

// The chart, its width and height, the page margins and the pattern detail are globals that
// outlive a test, so set-up gives them known values and tear-down empties or resets what the tests
// leave in them.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        programApplication();
        boxes = std::make_unique<ScriptedMessages>();  // after the application, which installs its own
        // Created by whichever test comes first and kept for the later ones; tear-down clears its
        // panels but does not delete it.
        if (!chartDocument)
            chartDocument = new PanelList;
        // With no border or margins, a panel placed at 30 mm has its edge at pixel 100 at zoom 1,
        // which the pixel checks count on.
        CH_BORDER = 0;
        CH_LMARGIN = 0.0f;
        CH_TMARGIN = 0.0f;
        frame = std::make_unique<zAppFrame>(nullptr, "Canvas");
        canvas = new MainPane1(frame.get(), 0);
        frame->setClient(canvas);
        canvas->setBackgroundColor(white);
        frame->setGeometry({0, 0, 640, 480});
        frame->show();
        zApp::processEvents();
    }
    void TearDown() override
    {
        chartDocument->clear();
        frame.reset();
        boxes.reset();
        // Throws away a message that a paint left waiting, which otherwise could show up in the
        // next test's boxes.
        takePendingMessage();
        // The zoom cases can leave this at 0, and later tests expect the detailed patterns.
        patternDetail = 1;
    }

    // Refreshes the global chart size but not the scroll ranges: a test that scrolls must call
    // updateScrollLimits itself. The returned pointer is for counters and hooks, and is not to be
    // used after the chart is cleared.
    TitledPanel* add(float x, float y, float w, float h, const char* title)
    {
        auto* panel = new TitledPanel(x, y, w, h, title);
        chartDocument->push(panel);
        chartDocument->computeExtents(chartWidth, chartHeight);
        return panel;
    }
    // What the canvas shows, in millimetres: its width and height.
    void visibleMm(float& w, float& h)
    {
        // Maps both corners of the visible pixels to logical tenths of a millimetre, so the result
        // shrinks and grows with the zoom: 100 pixels are 30 mm at zoom 1 and 75 mm at zoom 2.5.
        zDisplay* d = canvas->display();
        zRect shown = d->visibleArea();
        zPoint a = d->dpToLp({shown.left, shown.top}), b = d->dpToLp({shown.right, shown.bottom});
        w = (b.x - a.x) * 0.1f;
        h = (b.y - a.y) * 0.1f;
    }
    void repaint()
    {
        // The paint runs inside this call, before the event loop turns. Tests use that to tell
        // what happens during a paint from what follows in processEvents.
        canvas->invalidate();
        canvas->paintNow();
    }

    SavedPageSettings saved;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<zAppFrame> frame;
    MainPane1* canvas = nullptr;
};

} // namespace

TEST_F(Canvas, DeviceToChartAtTwoZooms)
{
    // Far larger than the window at both zooms, so that scroll positions 40 and 7 lie inside the
    // ranges.
    add(0, 0, 2000, 1500, "Wide");
    canvas->updateScrollLimits();
    struct Case {
        float zoom;
        int scrollX, scrollY;
        zPoint device;
        float x, y;
    };
    // The expected point is pixels times 0.3 mm times the zoom, plus the scroll position in
    // millimetres: 100 * 0.3 + 40 = 70 across and 50 * 0.3 + 7 = 22 down. A zoom below 1 enlarges,
    // so at 1 / 1.3 it takes 130 pixels to cover the same 30 mm.
    const Case cases[] = {
        {1.0f, 0, 0, {0, 0}, 0, 0},
        {1.0f, 0, 0, {100, 50}, 30.0f, 15.0f},          // 0.3 mm a pixel
        {1.0f, 40, 7, {100, 50}, 70.0f, 22.0f},         // scrolled 40 and 7 mm
        {1.0f / 1.3f, 0, 0, {130, 65}, 30.0f, 15.0f},   // zoomed in: 0.3 / 1.3 mm a pixel
        {1.0f / 1.3f, 40, 7, {130, 65}, 70.0f, 22.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.device.x));
        canvas->setZoom(c.zoom);
        canvas->setScrollPos(zOrientation::Horizontal, c.scrollX);
        canvas->setScrollPos(zOrientation::Vertical, c.scrollY);
        repaint();
        float x = 0, y = 0;
        canvas->deviceToChart(c.device, x, y);
        // The tolerance is just over one pixel at zoom 1, which leaves room for rounding to whole
        // pixels and logical units.
        EXPECT_NEAR(x, c.x, 0.31f);
        EXPECT_NEAR(y, c.y, 0.31f);
    }
}

TEST_F(Canvas, ScrollRangesFollowTheChartAndTheVisibleArea)
{
    float vw = 0, vh = 0;
    visibleMm(vw, vh);
    ASSERT_GT(vw, 100.0f);
    struct Case {
        const char* name;
        float width, height;
        int horizontalMax, verticalMax;
    };
    // A chart that fits has the range 0. Otherwise the maximum is the whole millimetres that stick
    // out plus 2, so the fraction at the far edge can still be reached: 100.4 gives 102 and 0.7
    // gives 2.
    const Case cases[] = {
        {"narrower and lower than the window", vw - 10.0f, vh - 10.0f, 0, 0},
        {"100.4 mm wider", vw + 100.4f, vh - 1.0f, 102, 0},
        {"0.7 mm taller", vw, vh + 0.7f, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sizes are set directly, with no panels in the chart, because the ranges depend on
        // these globals and the visible area alone.
        chartWidth = c.width;
        chartHeight = c.height;
        canvas->updateScrollLimits();
        EXPECT_EQ(canvas->scrollMax(zOrientation::Horizontal), c.horizontalMax);
        EXPECT_EQ(canvas->scrollMax(zOrientation::Vertical), c.verticalMax);
        EXPECT_EQ(canvas->scrollPos(zOrientation::Horizontal), 0);
    }

    // A window origin beyond a chart that shrank goes back to 0.
    chartWidth = vw + 300.0f;
    canvas->updateScrollLimits();
    canvas->setScrollPos(zOrientation::Horizontal, 250);
    repaint();
    // The window origin is in tenths of a millimetre, so position 250 becomes 2500.
    EXPECT_EQ(canvas->display()->windowOrg().x, 2500);
    chartWidth = vw + 5.0f;
    // The next step needs the old position 250 to lie beyond the shrunken chart; a window showing
    // 245 mm or more would make the case meaningless.
    ASSERT_LT(chartWidth, 250.0f);
    canvas->updateScrollLimits();
    EXPECT_EQ(canvas->scrollMax(zOrientation::Horizontal), 7);
    // The position returns to the start and is not merely cut back to the new maximum of 7.
    EXPECT_EQ(canvas->scrollPos(zOrientation::Horizontal), 0);
    // ... while one inside it stays.
    chartWidth = vw + 300.0f;
    canvas->updateScrollLimits();
    canvas->setScrollPos(zOrientation::Horizontal, 50);
    repaint();
    chartWidth = vw + 100.0f;
    // The maximum falls from 302 to 102, and 50 is still within it.
    canvas->updateScrollLimits();
    EXPECT_EQ(canvas->scrollPos(zOrientation::Horizontal), 50);
}

TEST_F(Canvas, ScrollBarsShowTheVisibleShareAndMoveAWindowOrALine)
{
    frame->setGeometry({0, 0, 1920, 1080});
    zApp::processEvents();
    // Enlarged, normal and reduced: the page and line steps must follow the visible millimetres,
    // not a fixed distance.
    for (float zoom : {1.0f, 0.29f, 2.5f}) {
        SCOPED_TRACE(zoom);
        canvas->setZoom(zoom);
        zApp::processEvents();
        float vw = 0, vh = 0;
        // Measured again for each zoom, since the chart is sized as a multiple of what the window
        // shows now.
        visibleMm(vw, vh);
        // Nine windows wide and tall: 11 % of the chart shows.
        chartWidth = 9.0f * vw;
        chartHeight = 9.0f * vh;
        canvas->updateScrollLimits();
        zApp::processEvents();
        for (bool vertical : {false, true}) {
            SCOPED_TRACE(vertical ? "vertical" : "horizontal");
            const zOrientation o = vertical ? zOrientation::Vertical : zOrientation::Horizontal;
            const float seen = vertical ? vh : vw;
            EXPECT_NEAR(zScrollThumbShare(canvas, vertical), 1.0 / 9.0, 0.01);
            canvas->setScrollPos(o, 0);
            // The last two arguments choose a page or a line, then forward or back. The three
            // clicks go a page on, a line on and a page back, so only the line step should remain.
            zSimulateScrollClick(canvas, vertical, true, true);
            const int page = canvas->scrollPos(o);
            // A page is a little less than the window, at least nine tenths of it, so a strip of
            // the old view stays visible for orientation.
            EXPECT_LT(page, seen);
            EXPECT_GE(page, 0.9f * seen);
            zSimulateScrollClick(canvas, vertical, false, true);
            const int line = canvas->scrollPos(o) - page;
            // Positions are whole millimetres, so when enlarged a line step must not round down to
            // 0 and leave the arrow dead.
            EXPECT_GE(line, 1);
            EXPECT_LE(line, 0.1f * seen);
            zSimulateScrollClick(canvas, vertical, true, false);
            EXPECT_EQ(canvas->scrollPos(o), line);
        }
    }
}

TEST_F(Canvas, PreferredSizeAndPatternDetailFollowTheZoom)
{
    struct Case {
        float width, height, zoom;
        zDimension size;
        int detail;
    };
    // Each side is 10 * mm / zoom, cut to a whole number, plus 1: 1000 / 1.3 = 769.2 gives 770. If
    // either side of the chart is zero or negative, both become 1, as for -5 by 10. Pattern detail
    // stays on up to and including zoom 3 and goes off just above it.
    const Case cases[] = {
        {100, 50, 1.0f, {1001, 501}, 1},
        {100, 50, 1.3f, {770, 385}, 1},
        {100, 50, 3.0f, {334, 167}, 1},
        {100, 50, 3.0001f, {334, 167}, 0},
        {0, 0, 1.0f, {1, 1}, 1},
        {-5, 10, 1.0f, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        chartWidth = c.width;
        chartHeight = c.height;
        canvas->setZoom(c.zoom);
        zDimension size;
        canvas->getPreferredSize(size);
        EXPECT_EQ(size, c.size) << c.width << " at " << c.zoom;
        EXPECT_EQ(patternDetail, c.detail) << c.zoom;
    }
}

TEST_F(Canvas, ScreenShowsThePanelsWhereTheScrollPositionPutsThem)
{
    add(30, 15, 60, 200, "First");
    add(90, 15, 60, 200, "Second");
    // Ends at 360 mm, while a 640 pixel window shows about 192 mm, so there is something to scroll
    // to.
    add(300, 15, 60, 200, "Far right");
    canvas->updateScrollLimits();
    zApp::processEvents();  // the scroll bars take their place
    ASSERT_GT(canvas->scrollMax(zOrientation::Horizontal), 30);
    ASSERT_GT(canvas->scrollMax(zOrientation::Vertical), 0);
    repaint();
    // Images are written only when this variable names a folder; the checks do not depend on them.
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(canvas, std::string(keep) + "/canvas.png");
    // An upright line of the chart at a pixel column (within one pixel).
    auto lineAt = [this](int x) {
        // Row 150 is 45 mm down when unscrolled, well inside the panels, which start at 15 mm. The
        // test for a negative column matters for lineAt(0), which would otherwise read outside the
        // window.
        for (int dx : {-1, 0, 1})
            if (x + dx >= 0 && zWindowPixel(canvas, x + dx, 150) == black)
                return true;
        return false;
    };
    // At zoom 1 a pixel is 0.3 mm: the panels' edges at 30, 90 and 150 mm.
    EXPECT_TRUE(lineAt(100));
    EXPECT_TRUE(lineAt(300));
    EXPECT_TRUE(lineAt(500));
    // Pixel 200 is 60 mm, the middle of the first panel, which shows that lineAt does not find
    // black everywhere.
    EXPECT_FALSE(lineAt(200));

    // Scrolled 30 mm to the right, the first edge stands at the canvas's left.
    canvas->setScrollPos(zOrientation::Horizontal, 30);
    // No invalidate here: changing the scroll position must itself cause the repaint. The 30 mm
    // shift moves every edge 100 pixels left, so those at 100 and 300 are now at 0 and 200.
    zApp::processEvents();
    canvas->paintNow();
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(canvas, std::string(keep) + "/canvas-scrolled.png");
    EXPECT_TRUE(lineAt(0));
    EXPECT_TRUE(lineAt(200));
    EXPECT_FALSE(lineAt(100));
}

TEST_F(Canvas, PrinterAndMetafileDrawTheWholeChart)
{
    add(6, 6, 50, 120, "Left column");
    add(56, 6, 50, 120, "Right column");
    // The process number keeps test runs going on at the same time from writing to the same file.
    fs::path pdf = fs::temp_directory_path() / ("vx-canvas-" + std::to_string(::getpid()) + ".pdf");
    canvas->setScrollPos(zOrientation::Horizontal, 30);  // no effect on paper
    ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) {
        // While a display is pushed, draw paints on it instead of the window; each push needs its
        // pop, or later paints would go to the wrong display.
        canvas->pushDisplay(page);
        canvas->draw(nullptr);
        canvas->popDisplay();
        EXPECT_EQ(page->windowOrg(), (zPoint{0, 0}));
    }));
    std::string text = pdfText(pdf.string());
    fs::remove(pdf);
    EXPECT_NE(text.find("Left column"), std::string::npos) << text;
    EXPECT_NE(text.find("Right column"), std::string::npos) << text;

    zMetafileDisplay metafile;
    // Window extents can be set freely only in a scalable mapping mode such as this one; the fixed
    // modes ignore them.
    metafile.setMapMode(MM_ISOTROPIC);
    canvas->pushDisplay(&metafile);
    canvas->draw(nullptr);
    canvas->popDisplay();
    EXPECT_EQ(metafile.windowOrg(), (zPoint{0, 0}));
    // The extents are in tenths of a millimetre, with half a millimetre added beyond the chart's
    // size.
    EXPECT_EQ(metafile.windowExt(), (zDimension{int(10 * chartWidth + 5), int(10 * chartHeight + 5)}));
    EXPECT_EQ(canvas->currentDisplay(), canvas->display());
}

// A title of a script no character set of the metafile holds (Armenian,
// Georgian) loses characters there alone: the export says so once, after
// the paint, naming the panels; the screen and the sets that hold the
// characters (Greek, Hebrew) say nothing.
TEST_F(Canvas, AMetafileSaysOnceWhichPanelsLostCharacters)
{
    add(10, 10, 40, 100, "Zone Ա 0.7");
    add(60, 10, 40, 100, "Zone α עברית");
    add(110, 10, 40, 100, "Zone ა");
    add(160, 10, 40, 100, "Zone Ա 0.7");
    // The second pass shows that the notice comes once for each export, not once for the whole
    // run.
    for (int pass = 0; pass < 2; ++pass) {
        zMetafileDisplay metafile;
        metafile.setMapMode(MM_ISOTROPIC);
        canvas->pushDisplay(&metafile);
        canvas->draw(nullptr);
        canvas->popDisplay();
        // One character in each of three panels is lost, yet the message names two titles: panels
        // with the same title are listed once.
        EXPECT_EQ(metafile.unwrittenCharacters(), 3);
        EXPECT_EQ(boxes->shown().size(), std::size_t(pass)) << "shown inside the paint";
        zApp::processEvents();
        ASSERT_EQ(boxes->texts().size(), std::size_t(pass + 1));
        EXPECT_EQ(boxes->texts().back(), "The metafile has no character set for some characters of the 'Zone Ա 0.7' "
                                         "and 'Zone ა' panels: they are written as \"?\".");
    }
    // The same panels painted on the screen must add no third message.
    repaint();
    zApp::processEvents();
    EXPECT_EQ(boxes->texts().size(), 2u);
}

TEST_F(Canvas, DrawingSuspendedShowsOnlyTheNoticeOnTheScreen)
{
    TitledPanel* panel = add(10, 10, 40, 100, "Column");
    drawingSuspended = 1;
    RecordingDisplay screen;
    canvas->pushDisplay(&screen);
    canvas->draw(nullptr);
    canvas->popDisplay();
    EXPECT_EQ(panel->draws, 0);
    // Fatal on failure, because the lines below index both figures.
    ASSERT_EQ(screen.figures().size(), 2u);
    const RecordedFigure& first = screen.figures()[0];
    const RecordedFigure& second = screen.figures()[1];
    EXPECT_EQ(first.text, "Drawing suspended.");
    EXPECT_EQ(first.points[0], (zPoint{10, 10}));
    EXPECT_EQ(first.font.height, 100);
    EXPECT_EQ(first.font.weight, 700);
    EXPECT_EQ(first.font.faceName, "Arial");
    EXPECT_EQ(second.text, "(Press Redraw button again to reactivate chart drawing)");
    // The first line starts at 10 and is 100 high, so the second begins right beneath it at 110,
    // all in tenths of a millimetre.
    EXPECT_EQ(second.points[0], (zPoint{10, 110}));
    EXPECT_EQ(second.font.height, 80);

    // Printing still draws the chart.
    RecordingDisplay printer(zDisplayPrinter);
    canvas->pushDisplay(&printer);
    canvas->draw(nullptr);
    canvas->popDisplay();
    EXPECT_EQ(panel->draws, 1);

    // Redraw clears the flag: the chart comes back at the next paint.
    drawingSuspended = 0;
    repaint();
    EXPECT_EQ(panel->draws, 2);
}

TEST_F(Canvas, MessageRaisedWhilePaintingIsShownOnceAfterThePaint)
{
    // Static so that the draw hook can use them without capturing anything; they keep their values
    // between runs and are therefore set again below.
    static ScriptedMessages* seen = nullptr;
    static std::size_t shownDuringPaint = 0;
    seen = boxes.get();
    shownDuringPaint = 0;
    TitledPanel* panel = add(10, 10, 40, 100, "Taxa");
    panel->onDraw = [] {
        // Adds up the boxes already shown each time the panel draws, so the sum stays 0 only if
        // none appeared before or between draws.
        shownDuringPaint += seen->shown().size();
        setPendingMessage("No abundance scheme for well Wildcat Seven");
    };
    repaint();
    EXPECT_EQ(panel->draws, 1);
    EXPECT_TRUE(boxes->shown().empty()) << "shown inside the paint";
    // The paint only stores the message; the event loop shows it, so no box opens in the middle of
    // drawing.
    zApp::processEvents();
    ASSERT_EQ(boxes->texts(), std::vector<std::string>{"No abundance scheme for well Wildcat Seven"});
    EXPECT_EQ(boxes->shown()[0].title, "Vantorix Error");
    EXPECT_EQ(shownDuringPaint, 0u);
    // Showing the message also removes it from the store, so the next paint cannot show it again.
    EXPECT_EQ(takePendingMessage(), "");

    // A paint that raises nothing shows nothing more.
    panel->onDraw = nullptr;
    repaint();
    zApp::processEvents();
    EXPECT_EQ(panel->draws, 2);
    EXPECT_EQ(boxes->shown().size(), 1u);
}

TEST_F(Canvas, AResizeAScrollOrARepaintRegistersTheKeyNoMoreAChangeDoes)
{
    // Tall enough that scroll position 2100 is in range even in the 700 pixel high window, which
    // shows about 210 mm.
    auto* panel = new KeyedPanel(30, 15, 60, 2400, "Keyed");
    chartDocument->push(panel);
    chartDocument->chartChanged(ChartChange::Drawing);
    chartDocument->computeExtents(chartWidth, chartHeight);
    canvas->updateScrollLimits();
    repaint();
    // The first paint after the change registers once; the steps below are measured against this
    // count.
    ASSERT_EQ(panel->registrations, 1);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"resized", [this] { frame->setGeometry({0, 0, 800, 700}); }},
        {"resized again", [this] { frame->setGeometry({0, 0, 500, 300}); }},
        {"scrolled", [this] { canvas->setScrollPos(zOrientation::Vertical, 2100); }},
        {"repainted", [this] { canvas->invalidate(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Proves that each step really painted; without it, an unchanged registration count could
        // just mean that nothing was drawn.
        const int draws = panel->draws;
        step.act();
        zApp::processEvents();
        canvas->paintNow();
        EXPECT_GT(panel->draws, draws) << "painted";
        EXPECT_EQ(panel->registrations, 1);
    }
    // The same repaint as in the steps above, but after a reported change, now registers the key a
    // second time.
    chartDocument->chartChanged(ChartChange::Drawing);
    repaint();
    EXPECT_EQ(panel->registrations, 2);
}
