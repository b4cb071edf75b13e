// The canvas in data mode on an interpreted lithology panel, driven by mouse
// events: intervals dragged out on the snap grid (a drag shorter than a step
// adds nothing), a press on the header that does nothing, a drag clamped at
// the neighbouring intervals, an interval refused without a lithology, the
// grain-size sketch, and lithologies dropped from the palette as qualifiers.
#include "app/DLithTools.h"
#include "app/MainPane1.h"
#include "platform/zapp/zTestDriver.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/LithPalette.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/panels/IntLithFixture.h"

#include <algorithm>
#include <cmath>

namespace {

const zColor white(255, 255, 255);

// The application installs its own message service: it comes before the
// fixture's scripted one.
struct ApplicationFirst {
    ApplicationFirst() { programApplication(); }
};

class CanvasDataMode : private ApplicationFirst, public IntLithFixture {
protected:
    void SetUp() override
    {
        programApplication();
        IntLithFixture::SetUp();
        messages.clear();
        if (!chartDocument)
            chartDocument = new PanelList;
        saved_ = {CH_SNAPPNG, CH_LMARGIN, CH_TMARGIN, CH_BORDER};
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
        canvas->dataMode = 1;
        palette = std::make_unique<LithPalette>();
        lithPalette = palette.get();
        palette->selectLith(1002);
    }
    void TearDown() override
    {
        lithPalette = nullptr;
        hitObjects.clear();
        chartDocument->clear();
        frame.reset();
        takePendingMessage();
        CH_SNAPPNG = saved_.snap;
        CH_LMARGIN = saved_.left;
        CH_TMARGIN = saved_.top;
        CH_BORDER = saved_.border;
        IntLithFixture::TearDown();
    }

    // A lithology panel of well 1, 2000 to 2200 m at 1:1000 (one metre a millimetre).
    IntLithPanel* addPanel(int grainSize = 0)
    {
        auto* panel = new IntLithPanel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 0.0f);
        panel->x = 10.0f;
        panel->setLithWidth(20.0f);
        panel->setShowGrainSize(grainSize);
        chartDocument->push(panel);
        chartDocument->computeExtents(chartWidth, chartHeight);
        canvas->invalidate();
        canvas->paintNow();
        return panel;
    }

    // Mouse events at chart points (mm), through the canvas's own mapping.
    zMouseEvt at(float x, float y, int button = 0)
    {
        zPoint p = canvas->display()->lpToDp({int(std::lround(x * 10)), int(std::lround(y * 10))});
        return zMouseEvt{p.x, p.y, button, 0};
    }
    void press(float x, float y, int button = 1)
    {
        zMouseEvt e = at(x, y, button);
        canvas->mouseButtonDown(&e);
    }
    void move(float x, float y)
    {
        zMouseEvt e = at(x, y);
        canvas->mouseMove(&e);
    }
    void release(float x, float y, int button = 1)
    {
        zMouseEvt e = at(x, y, button);
        canvas->mouseButtonUp(&e);
    }
    void drag(PanelBase* panel, float x, float fromDepth, float toDepth)
    {
        press(x, panelDepthToY(*panel, fromDepth));
        move(x, panelDepthToY(*panel, (fromDepth + toDepth) / 2));
        move(x, panelDepthToY(*panel, toDepth));
        release(x, panelDepthToY(*panel, toDepth));
    }

    std::unique_ptr<zAppFrame> frame;
    MainPane1* canvas = nullptr;
    std::unique_ptr<LithPalette> palette;

private:
    struct {
        int snap;
        float left, top;
        int border;
    } saved_;
};

TEST_P(CanvasDataMode, IntervalsFollowTheSnapGrid)
{
    CH_SNAPPNG = 4;   // 5 m
    IntLithPanel* panel = addPanel();
    const auto before = intervals(panel->intervalList(), 2);

    // 2010 to 2013.9 snaps to 2010 both ends: no drag at all.
    drag(panel, 20.0f, 2010.1f, 2013.9f);
    EXPECT_EQ(intervals(panel->intervalList(), 2), before);
    EXPECT_EQ(panel->isModified(), 0);

    drag(panel, 20.0f, 2010.1f, 2015.2f);
    auto after = before;
    after.insert(after.begin(), "2010.00|2015.00|1002");
    EXPECT_EQ(intervals(panel->intervalList(), 2), after);
    EXPECT_EQ(panel->isModified(), 1);
    EXPECT_NE(canvas->dataEdit.readout.find(" - "), std::string::npos);
    EXPECT_TRUE(messages.texts().empty());

    // A step of 0.5 m: a drag of one step is an interval too.
    CH_SNAPPNG = 1;
    drag(panel, 20.0f, 2030.1f, 2030.7f);
    EXPECT_EQ(intervals(panel->intervalList(), 2)[1], "2030.00|2030.50|1002");
}

TEST_P(CanvasDataMode, AHeaderPressAndAMissingLithologyAddNothing)
{
    CH_SNAPPNG = 0;
    IntLithPanel* panel = addPanel();
    const auto before = intervals(panel->intervalList(), 2);
    press(20.0f, 30.0f);   // the header
    EXPECT_EQ(canvas->dataEdit.dragging, 0);
    move(20.0f, panelDepthToY(*panel, 2020.0f));
    release(20.0f, panelDepthToY(*panel, 2020.0f));
    EXPECT_EQ(intervals(panel->intervalList(), 2), before);

    // No palette and none to open: told, nothing added.
    lithPalette = nullptr;
    openLithPalette = nullptr;
    drag(panel, 20.0f, 2010.0f, 2030.0f);
    EXPECT_EQ(intervals(panel->intervalList(), 2), before);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Select a lithology in the Lithology Palette first."});
    EXPECT_EQ(panel->isModified(), 0);
}

TEST_P(CanvasDataMode, ADragStopsAtTheNeighbouringIntervals)
{
    CH_SNAPPNG = 0;
    IntLithPanel* panel = addPanel();
    // From the gap above the sandstone down into it: the base stays at its top.
    drag(panel, 20.0f, 2030.0f, 2090.0f);
    const auto got = intervals(panel->intervalList(), 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].substr(got[0].find('|')), "|2048.3|1002");
    // From the gap below the shale upwards into it: the top stays at its base.
    drag(panel, 20.0f, 2170.0f, 2120.0f);
    const auto again = intervals(panel->intervalList(), 1);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(intervals(panel->intervalList(), 0)[3], "2150|2170|1002");

    // A press on an interval picks it and shows it in the palette: no drag.
    press(20.0f, panelDepthToY(*panel, 2120.0f));
    EXPECT_EQ(canvas->dataEdit.dragging, 0);
    gfxObject* picked = hitObjects.findSelected();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(static_cast<IntLithZone*>(picked->item())->getLithId(), 1002);
    EXPECT_NE(palette->topText.find("2100.70"), std::string::npos);
    EXPECT_NE(palette->baseText.find("2150.00"), std::string::npos);
    release(20.0f, panelDepthToY(*panel, 2120.0f));
    EXPECT_EQ(intervals(panel->intervalList(), 1).size(), 4u);
}

TEST_P(CanvasDataMode, AGrainSizeSketchReplacesThePointsItCovers)
{
    IntLithPanel* panel = addPanel(1);
    // The second width holds the profile; a press there sketches.
    const float xg = panel->grainAxisX();
    const float y1 = panelDepthToY(*panel, 2050.0f), y2 = panelDepthToY(*panel, 2070.0f);
    press(xg + 5.0f, y1);
    EXPECT_EQ(canvas->dataEdit.grainSizeMode, 1);
    move(xg + 6.0f, y1 + 5.0f);
    move(xg + 7.0f, y1 - 3.0f);  // upwards: not recorded
    move(xg + 8.0f, y2);
    release(xg + 8.0f, y2);
    ASSERT_EQ(panel->grain.depths.size(), 3u);   // 2060 is replaced; 2120 stays
    EXPECT_NEAR(panel->grain.depths[0], 2055.0f, 0.5f);
    EXPECT_NEAR(panel->grain.depths[1], 2070.0f, 0.5f);
    EXPECT_FLOAT_EQ(panel->grain.depths[2], 2120.0f);
    EXPECT_NEAR(panel->grain.sizes[1], grainSizeAt(xg + 8.0f, xg, 20.0f), 0.01f);
    EXPECT_EQ(panel->grainSizeModified, 1);
    EXPECT_NE(canvas->dataEdit.readout.find(" Size: "), std::string::npos);
}

TEST_P(CanvasDataMode, DroppedLithologiesBecomeQualifiers)
{
    CH_SNAPPNG = 2;   // 1 m
    IntLithPanel* panel = addPanel();
    // A right press selects the panel and offers its menu, closed here unchosen.
    int menusShown = 0;
    setPopupDriver([&menusShown](zPopupMenu&, int, int) {
        ++menusShown;
        return 0;
    });
    press(20.0f, panelDepthToY(*panel, 2020.0f), 2);
    setPopupDriver(nullptr);
    EXPECT_EQ(menusShown, 1);
    ASSERT_EQ(chartDocument->selectedPanel(), panel);
    palette->setSizeChoice(6);   // Right - 75%
    const float y = panelDepthToY(*panel, 2080.4f);
    struct Row {
        const char* text;
        float x;
        float dropY;
        int added;
        const char* stored;   // the qualifier at 2080 m, or nothing
    };
    const Row table[] = {
        {"3001", 15.0f, y, 1, "2080|A|L|25|3001|PYR"},
        {"4001", 12.0f, y, 1, "2080|S|R|75|4001|Coal stringer"},
        {"2001", 30.0f, y, 1, "2080|Q|L|100|2001|Glauconitic"},
        {"2001", 10.0f, y, 1, "2080|Q|L|0|2001|Glauconitic"},
        {"1001", 15.0f, y, 0, nullptr},              // a main lithology
        {"Pyrite", 15.0f, y, 0, nullptr},            // not a number
        {"", 15.0f, y, 0, nullptr},
        {"9999", 15.0f, y, 0, nullptr},              // no pattern
        {"3001", 30.5f, y, 0, nullptr},              // right of the column
        {"3001", 15.0f, 40.0f, 0, nullptr},          // on the header
    };
    for (const Row& r : table) {
        SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(int(r.x)));
        IGDList* list = panel->qualifierList();
        const int before = list->count();
        EXPECT_EQ(canvas->dropLithology(r.text, r.x, r.dropY), r.added);
        ASSERT_EQ(list->count(), before + r.added);
        if (!r.stored)
            continue;
        bool found = false;
        for (const std::string& q : qualifiers(list))
            found = found || q == r.stored;
        EXPECT_TRUE(found) << r.stored;
        // Taken out again, so that each row finds only its own.
        list->rewind();
        while (IGDBase* item = list->next())
            if (qualifiers(list).size() && static_cast<LithQualifier*>(item)->getTop() > 2079.0f &&
                static_cast<LithQualifier*>(item)->getTop() < 2081.0f) {
                panel->deleteItem(item);
                break;
            }
    }
    // Through the canvas's drop: a point of the screen.
    zPoint p = canvas->display()->lpToDp({150, int(std::lround(y * 10))});
    canvas->drop(p.x, p.y, "3001");
    EXPECT_EQ(panel->qualifierList()->isModified(), 1);
    EXPECT_TRUE(messages.texts().empty());
}

} // namespace

namespace {

TEST_P(CanvasDataMode, ThePaletteWindowSelectsAndReassigns)
{
    lithPalette = nullptr;
    EXPECT_TRUE(checkTemplate(lithToolsTemplateSpec()).empty());
    lithPatList.setLoaded(1);
    IntLithPanel* panel = addPanel();
    openLithTools(frame.get());
    DLithTools* window = lithToolsWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(lithPalette, &window->model());
    EXPECT_EQ(window->model().swatches(), (std::vector<long>{1001, 1002}));

    // Accessories: one swatch; a press below it selects nothing.
    window->model().setLithotype(LITHOTYPE_ACCESSORIES);
    EXPECT_EQ(window->model().swatches(), std::vector<long>{3001});
    EXPECT_FALSE(window->pressSwatch(2.0f, 9.0f, false));
    EXPECT_EQ(window->model().selectedLithId(), 3001);
    // Stringers shown as "Right - 75%".
    window->model().setLithotype(LITHOTYPE_STRINGERS);
    window->model().showStringer(2080.0f, 'R', 75.0f, 'M');
    EXPECT_EQ(window->model().sizeChoice(), 6);
    char side = 0;
    float percent = 0;
    window->model().getColumnSide(side, percent);
    EXPECT_EQ(side, 'R');
    EXPECT_EQ(percent, 75.0f);

    // A picked interval takes the main lithology clicked in the palette.
    window->model().setLithotype(LITHOTYPE_MAIN);
    press(20.0f, panelDepthToY(*panel, 2120.0f));   // the shale
    release(20.0f, panelDepthToY(*panel, 2120.0f));
    ASSERT_NE(hitObjects.findSelected(), nullptr);
    EXPECT_TRUE(window->pressSwatch(2.0f, 2.0f, true));   // the sandstone
    EXPECT_EQ(static_cast<IntLithZone*>(hitObjects.findSelected()->item())->getLithId(), 1001);
    EXPECT_EQ(panel->intervalList()->isModified(), 1);
    window->shutdown();
    lithPalette = nullptr;
}

} // namespace

VX_DB_SUITE(CanvasDataMode);
