// The canvas in data mode on an interpreted lithology panel, driven by mouse
// events: intervals dragged out on the snap grid (a drag shorter than a step
// adds nothing), a press on the header that does nothing, a drag clamped at
// the neighbouring intervals, an interval refused without a lithology, the
// grain-size sketch, and lithologies dropped from the palette as qualifiers.
#include "app/canvas/DLithTools.h"
#include "app/canvas/MainPane1.h"
#include "platform/zapp/zTestDriver.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/DepthText.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/IntLithEditor.h"
#include "panels/LithPalette.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/CanvasMouse.h"
#include "tests/panels/IntLithFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
        registerPanelKinds();   // the column's editing comes with its kind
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
        chartCanvas = canvas;   // the palette window talks to the program's canvas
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

    // A lithology panel, by default of well 1, 2000 to 2200 m at 1:1000 (one
    // metre a millimetre).
    IntLithPanel* addPanel(int grainSize = 0, int well = 1, char units = 'M', float top = 2000.0f,
                           float base = 2200.0f)
    {
        auto* panel = new IntLithPanel(top, base, units, 1000.0f, well, 0.0f);
        panel->x = 10.0f;
        panel->setLithWidth(20.0f);
        panel->setShowGrainSize(grainSize);
        chartDocument->push(panel);
        chartDocument->computeExtents(chartWidth, chartHeight);
        canvas->invalidate();
        canvas->paintNow();
        return panel;
    }

    // The pressed panel's editor: a drag under way, a grain-size sketch.
    bool dragging() const { return canvas->editor() && canvas->editor()->dragging(); }
    bool sketching() const
    {
        auto* editor = dynamic_cast<IntLithEditor*>(canvas->editor());
        return editor && editor->sketching();
    }

    // Mouse events at chart points (mm), through the canvas's own mapping.
    void press(float x, float y, int button = 1) const { mouse.press(x, y, button); }
    void move(float x, float y) const { mouse.move(x, y); }
    void release(float x, float y, int button = 1) const { mouse.release(x, y, button); }
    void drag(PanelBase* panel, float x, float fromDepth, float toDepth)
    {
        press(x, panelDepthToY(*panel, fromDepth));
        move(x, panelDepthToY(*panel, (fromDepth + toDepth) / 2));
        move(x, panelDepthToY(*panel, toDepth));
        release(x, panelDepthToY(*panel, toDepth));
    }

    std::unique_ptr<zAppFrame> frame;
    MainPane1* canvas = nullptr;
    CanvasMouse mouse{canvas};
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
    EXPECT_FALSE(dragging());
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
    EXPECT_FALSE(dragging());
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
    EXPECT_TRUE(sketching());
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
        EXPECT_EQ(canvas->dropText(r.text, r.x, r.dropY), r.added);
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

TEST_P(CanvasDataMode, EditsOnEveryKindOfWellAreStoredAsChosenAndDrawn)
{
    using S = Stored;
    struct Row {
        const char* name;
        int well;
        char units;
        float top, base;              // the panel's range (panel unit)
        float picked;                 // inside the stored interval
        int pickedLith;
        float from, to;               // a drag in a gap, snapped toward 0
        std::string snappedRow;       // stored: the snapped ends in metres, exactly
        float clampFrom, clampTo;     // an unsnapped drag into the stored interval
        std::string clampEnd;         // the stored end it stops at, as stored
        float sketchFrom, sketchTo;   // a grain-size sketch (panel unit)
        std::vector<std::string> keptPoints;   // stored points the sketch leaves
    };
    const Row table[] = {
        {"metres beyond 2048", 1, 'M', 2000, 2200, 2120, 1002, 2011.5f, 2032.0f, "2010|2030|1001", 2040.3f, 2090,
         "2048.29", 2170, 2190, {"2060|0.29", "2120|0.0052"}},
        {"feet", 3, 'F', 1900, 2400, 2100, 1002, 1911.5f, 1932.0f, "582.168|588.264|1001", 1960.3f, 2100, "609.6", 2350, 2380,
         {"650.29|0.7"}},
        // Shown as negated elevations; stored as the well's elevations. From
        // -1000 at 1:1000, -300 read back from the page is -299.99994.
        {"elevation well", 2, 'M', -1000, -100, -275, 1001, -381.5f, -362.0f, "380|360|1001", -330.3f, -280, "300",
         -240, -220, {"120|0.29", "275|0.7"}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel* panel = addPanel(1, r.well, r.units, r.top, r.base);
        const int stored0 = panel->intervalList()->count();

        // A press on the stored interval picks it: no drag.
        CH_SNAPPNG = 4;   // 5 in the panel's unit; a pixel is about 0.3 m
        press(20.0f, panelDepthToY(*panel, r.picked));
        EXPECT_FALSE(dragging());
        ASSERT_NE(hitObjects.findSelected(), nullptr);
        EXPECT_EQ(static_cast<IntLithZone*>(hitObjects.findSelected()->item())->getLithId(), r.pickedLith);
        release(20.0f, panelDepthToY(*panel, r.picked));

        // A drag stores the palette's lithology between the snapped depths.
        palette->selectLith(1001);
        drag(panel, 20.0f, r.from, r.to);
        palette->selectLith(1002);
        CH_SNAPPNG = 0;
        drag(panel, 20.0f, r.clampFrom, r.clampTo);
        ASSERT_EQ(panel->intervalList()->count(), stored0 + 2);

        // The sketch in the profile's width.
        const float xg = panel->grainAxisX();
        press(xg + 5.0f, panelDepthToY(*panel, r.sketchFrom));
        ASSERT_TRUE(sketching());
        move(xg + 6.0f, panelDepthToY(*panel, (r.sketchFrom + r.sketchTo) / 2));
        move(xg + 7.0f, panelDepthToY(*panel, r.sketchTo));
        release(xg + 7.0f, panelDepthToY(*panel, r.sketchTo));

        // Fill background: the gaps within the range only.
        palette->selectLith(1002);
        panel->fillBackground(int(palette->selectedLithId()));
        const float rangeTop = feetToMetres(r.top, r.units), rangeBase = feetToMetres(r.base, r.units);
        panel->intervalList()->rewind();
        while (IGDBase* zone = panel->intervalList()->next()) {
            EXPECT_GE(zone->getTop(), rangeTop - 0.001f) << zone->getTop();
            EXPECT_LE(zone->getBase(), rangeBase + 0.001f) << zone->getBase();
            EXPECT_LT(zone->getTop(), zone->getBase());
        }
        EXPECT_TRUE(messages.texts().empty());

        ASSERT_TRUE(panel->saveEdits());

        // Read back from the stored rows.
        wellList.deleteWells();
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        IntLithPanel reopened(r.top, r.base, r.units, 1000.0f, r.well, 0.0f);
        EXPECT_EQ(intervals(reopened.intervalList()), intervals(panel->intervalList()));
        const auto rows = stored(S::Intervals, r.well);
        EXPECT_NE(std::find(rows.begin(), rows.end(), r.snappedRow), rows.end()) << ::testing::PrintToString(rows);
        bool clamped = false;
        for (const std::string& row : rows) {
            const std::string top = row.substr(0, row.find('|'));
            const std::string base = row.substr(top.size() + 1, row.rfind('|') - top.size() - 1);
            // The clamped drag ends exactly on the stored interval, and does not overlap it.
            clamped = clamped || (top != r.clampEnd && base == r.clampEnd);
        }
        EXPECT_TRUE(clamped) << "no interval ending at " << r.clampEnd;
        // Profile points in the well's own sign: the sketch's beside the ones it left.
        const auto points = stored(S::Profile, r.well);
        for (const std::string& kept : r.keptPoints)
            EXPECT_NE(std::find(points.begin(), points.end(), kept), points.end()) << kept;
        EXPECT_GT(points.size(), r.keptPoints.size());
        for (const std::string& point : points)
            EXPECT_GT(std::stod(point), 0.0) << point;
        EXPECT_EQ(reopened.grain.depths, panel->grain.depths);

        hitObjects.clear();
        chartDocument->clear();
    }
}

} // namespace

namespace {

TEST_P(CanvasDataMode, ADragStoresTheLithologyThePaletteShows)
{
    lithPalette = nullptr;
    lithPatList.setLoaded(1);
    CH_SNAPPNG = 2;   // 1 m
    IntLithPanel* panel = addPanel();
    openLithTools(frame.get());
    DLithTools* window = lithToolsWindow();
    ASSERT_NE(window, nullptr);
    zWindow* shown = window->control(IDC_LITH_DESCRIPTION);
    ASSERT_NE(shown, nullptr);
    auto lastAdded = [&] {
        for (const std::string& row : intervals(panel->intervalList(), 0))
            if (row.rfind("2010|", 0) == 0 || row.rfind("2030|", 0) == 0)
                return row;
        return std::string();
    };

    // The sandstone chosen, then the shale interval picked on the chart: the
    // palette shows the shale, and the next interval is shale.
    EXPECT_TRUE(window->pressSwatch(2.0f, 2.0f, true));
    EXPECT_EQ(shown->text(), "Sandstone");
    press(20.0f, panelDepthToY(*panel, 2120.0f));
    release(20.0f, panelDepthToY(*panel, 2120.0f));
    EXPECT_EQ(shown->text(), "Shale");
    hitObjects.clear();
    drag(panel, 20.0f, 2010.5f, 2020.5f);
    EXPECT_EQ(lastAdded(), "2010|2020|1002");

    // Stringers shown: a drag goes back to the main lithologies, and says which.
    window->model().setLithotype(LITHOTYPE_STRINGERS);
    EXPECT_EQ(shown->text(), "Coal stringer");
    drag(panel, 20.0f, 2030.5f, 2040.5f);
    EXPECT_EQ(shown->text(), "Sandstone");
    EXPECT_NE(std::find(intervals(panel->intervalList(), 0).begin(), intervals(panel->intervalList(), 0).end(),
                        "2030|2040|1001"),
              intervals(panel->intervalList(), 0).end());
    window->shutdown();
    lithPalette = nullptr;
}

TEST_P(CanvasDataMode, ADragLeavesNoGuideLineBehind)
{
    CH_SNAPPNG = 2;
    auto* neighbour = new IntLithPanel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 0.0f);
    neighbour->x = 40.0f;
    neighbour->setLithWidth(20.0f);
    chartDocument->push(neighbour);
    IntLithPanel* panel = addPanel();
    // A strip down the neighbouring column, across the drag's depths (no interval there).
    auto strip = [&] {
        zApp::processEvents();
        std::vector<zColor> seen;
        for (float depth = 2008.0f; depth <= 2032.0f; depth += 0.3f) {
            const zPoint p = canvas->display()->lpToDp({500, int(std::lround(panelDepthToY(*panel, depth) * 10))});
            seen.push_back(zWindowPixel(canvas, p.x, p.y));
        }
        return seen;
    };
    const auto before = strip();
    press(20.0f, panelDepthToY(*panel, 2010.5f));
    move(20.0f, panelDepthToY(*panel, 2020.0f));
    move(20.0f, panelDepthToY(*panel, 2030.5f));
    EXPECT_NE(strip(), before) << "the guide line shows while dragging";
    release(20.0f, panelDepthToY(*panel, 2030.5f));
    EXPECT_EQ(strip(), before);
    ASSERT_EQ(intervals(panel->intervalList(), 0)[0], "2010|2030|1002");

    // A drag that adds nothing leaves nothing either.
    press(20.0f, panelDepthToY(*panel, 2005.5f));
    move(20.0f, panelDepthToY(*panel, 2008.5f));
    move(20.0f, panelDepthToY(*panel, 2005.7f));
    release(20.0f, panelDepthToY(*panel, 2005.7f));
    EXPECT_EQ(strip(), before);
}

TEST_P(CanvasDataMode, ThePaletteScrollsToEverySwatch)
{
    lithPalette = nullptr;
    canvas->dataMode = 0;   // a press on a swatch then starts no drag
    lithPatList.setLoaded(1);
    for (long id = 5000; id < 5060; ++id) {
        auto* pattern = new LithPatBase(id);
        pattern->kind = 'N';
        pattern->descr = "Rock " + std::to_string(id);
        lithPatList.append(pattern);
    }
    openLithTools(frame.get());
    DLithTools* window = lithToolsWindow();
    ASSERT_NE(window, nullptr);
    LithToolsLToolsPane* pane = window->pane();
    pane->invalidate();
    zApp::processEvents();
    ASSERT_EQ(window->model().swatches().size(), 62u);
    const int columns = pane->columns();
    const float shownHeight = float(pane->clientSize().height) * 0.3f;
    ASSERT_GT(window->model().gridHeight(columns), shownHeight) << "the swatches do not all fit";
    EXPECT_GT(pane->scrollMax(zOrientation::Vertical), 0);
    for (zOrientation o : {zOrientation::Horizontal, zOrientation::Vertical}) {
        EXPECT_EQ(pane->scroller()->lineMove(o), 60);
        EXPECT_EQ(pane->scroller()->pageMove(o), 240);
    }

    // Scrolled to the end, the last swatch shows, and a click on it selects it.
    pane->setScrollPos(zOrientation::Vertical, pane->scrollMax(zOrientation::Vertical));
    zApp::processEvents();
    float x = 0.0f, y = 0.0f;
    LithPalette::swatchOrigin(61, columns, pane->xOffset(), pane->yOffset(), x, y);
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y + LithPalette::cellHeight, shownHeight + 0.01f);
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        zSaveWindowImage(window, std::string(keep) + "/lithology-palette-scrolled.png");
    zMouseEvt click{int((x + 3.0f) / 0.3f), int((y + 3.0f) / 0.3f), 1, 0};
    pane->mouseButtonDown(&click);
    EXPECT_EQ(window->model().selectedLithId(), 5059);
    EXPECT_EQ(window->control(IDC_LITH_DESCRIPTION)->text(), "Rock 5059");
    window->shutdown();
    lithPalette = nullptr;
}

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
