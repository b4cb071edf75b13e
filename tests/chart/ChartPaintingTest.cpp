// Painting the whole chart: the order of the kinds, what counts as visible,
// the key texts and bands of the panels out of sight,
// the values the header reads back, the blank panels' neighbours, the header's
// project annotation, selection frames on the screen only, the correlation
// lines and the border round the chart and its stacked footnotes.
#include "chart/ChartKeyList.h"
#include "chart/ChartLabels.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "drawing/DrawPrimitives.h"
#include "chart/DrawingSupport.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "tests/chart/LayoutKinds.h"
#include "tests/chart/SavedPageSettings.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> paintLog;
// Where each panel's footnotes were asked for: x, y and width, mm.
struct FootnotePlace {
    std::string panel;
    float x, y, width;
    bool operator==(const FootnotePlace&) const = default;
};
std::vector<FootnotePlace> footnotePlaces;
// The visible area each panel's footnotes were given.
std::vector<zRect> footnoteAreas;
// How often a panel registered its key texts.
int registrations = 0;

std::string showRect(const zRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A panel that notes each draw (its title, and the visible area it was given)
// and writes its title on the display.
class PaintPanel : public PanelBase {
public:
    PaintPanel(int type, float x, float y, float w, float h, const char* title, int well = 0)
        : PanelBase(type, x, y, w, h, title), well(well)
    {
    }
    int getWell() override { return well; }
    // A panel that draws has its title as a key text; one that gives a band, a band of its well.
    void registerKeys(zDisplay*) override
    {
        ++registrations;
        if (typeCode != PANEL_CHART_KEY && typeCode != PANEL_BLANK)
            chartKeyList.addKey(title);
    }
    void addBackgroundBands() override
    {
        if (!givesBand)
            return;
        BackgroundIGD band;
        band.wellId = well;
        backgroundBands.push_back(band);
    }
    void draw(zDisplay* display, const zRect* visible) override
    {
        paintLog.push_back(title + (visible ? " in " + showRect(*visible) : ""));
        // Columns register a key text; the chart key tells how many it finds.
        if (typeCode == PANEL_CHART_KEY)
            paintLog.back() += " sees " + std::to_string(chartKeyList.entries().size()) + " keys";
        else
            chartKeyList.addKey(title);
        if (!unregistered.empty())
            drawText(display, x, y + 5.0f, ("*" + std::to_string(chartKeyList.addKey(unregistered))).c_str());
        drawText(display, x, y, title.c_str());
    }
    int layoutOption(PanelLayoutOption option) const override
    {
        if (option == LAYOUT_SHOW_PROJECT)
            return showProject;
        return PanelBase::layoutOption(option);
    }
    void setNeighbourWells(int l, int r) override
    {
        left = l;
        right = r;
    }
    // Every column has correlation item 41 at 30 mm below its top, so the
    // lines of that item cross the chart.
    int panelLineSpan(int itemId, char, LineSpan& span, int) override
    {
        if (itemId != 41)
            return 0;
        span.left = x;
        span.right = x + getWidth();
        span.pageY = y + 30.0f;
        return 1;
    }
    float layOutFootnotes(zDisplay*, float, float, float) override { return footnotes; }
    float drawFootnotes(zDisplay*, float fx, float fy, float fw, const zRect* visible) override
    {
        if (footnotes > 0.0f) {
            footnotePlaces.push_back({title, fx, fy, fw});
            footnoteAreas.push_back(visible ? *visible : zRect{});
        }
        return footnotes;
    }
    bool hasFootnotes() const override { return footnotes > 0.0f; }

    int well;
    int showProject = 0;
    int left = -1, right = -1;
    float footnotes = 0.0f;
    bool givesBand = false;
    // A key text the panel draws without registering it.
    std::string unregistered;
};

class ChartPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        CH_BORDER = 0;
        CH_LMARGIN = 0.0f;
        CH_TMARGIN = 0.0f;
        chartWidth = 200.0f;
        chartHeight = 150.0f;
        hideCorrelationLines = 0;
        backgroundBandSettings.enabled = 0;
        registerLayoutKinds();
        loadChartLabels(false);
        clearLines();
        paintLog.clear();
        footnotePlaces.clear();
        footnoteAreas.clear();
        ChartPaintServices& s = chartPaintServices();
        s.hitObjectsPresent = [this] { return hitObjects; };
        s.drawHitSelection = [](zDisplay*) { paintLog.push_back("hit selection"); };
    }
    void TearDown() override
    {
        chartPaintServices() = ChartPaintServices{};
        clearLines();
        clearPanelKinds();
    }

    PaintPanel* add(int type, float x, float y, float w, float h, const char* title, int well = 0)
    {
        auto* panel = new PaintPanel(type, x, y, w, h, title, well);
        chart.push(panel);
        return panel;
    }
    void addLine(int item)
    {
        auto* line = new Cline;
        line->itemId = item;
        insertLineAt(line, static_cast<int>(clineList.count()));
    }
    // The panels' draws, without the other entries of the log.
    std::vector<std::string> draws() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : paintLog)
            if (entry != "hit selection")
                out.push_back(entry);
        return out;
    }

    SavedPageSettings saved;
    PanelList chart;
    bool hitObjects = false;
};

constexpr int kColumn = PANEL_DEPTH_KEY;

int countInverted(const RecordingDisplay& d)
{
    int n = 0;
    for (const RecordedFigure& f : d.figures())
        if (f.drawMode == R2_NOT)
            ++n;
    return n;
}

int countMasked(const RecordingDisplay& d)
{
    int n = 0;
    for (const RecordedFigure& f : d.figures())
        if (f.drawMode == R2_MASKPEN)
            ++n;
    return n;
}

// Every inverted figure lies on the frame 2 mm round the panel at (10, 10), 20 x 50 mm.
bool invertedOnlyRoundTheSelectedPanel(const RecordingDisplay& d)
{
    for (const RecordedFigure& f : d.figures())
        if (f.drawMode == R2_NOT)
            for (const zPoint& p : f.points)
                if (p.x != 80 && p.x != 320 && p.y != 80 && p.y != 620)
                    return false;
    return true;
}

} // namespace

TEST_F(ChartPainting, KindsPaintInTheirFixedOrder)
{
    backgroundBandSettings.enabled = 1;
    backgroundBands.push_back(BackgroundIGD{});
    add(PANEL_CHART_KEY, 0, 120, 100, 20, "Key");
    add(kColumn, 0, 20, 30, 90, "Column A", 5);
    add(PANEL_WELL_NAME, 0, 10, 100, 10, "Names");
    add(PANEL_BLANK, 30, 20, 10, 90, "Blank");
    add(kColumn, 40, 20, 30, 90, "Column B", 7);
    add(PANEL_HEADER, 0, 0, 100, 10, "Header");
    addLine(41);
    chart.chartChanged(ChartChange::Layout);
    chartKeyList.addKey("left over from another paint");
    RecordingDisplay display;
    chart.paint(&display);
    const std::string all = "0,0,210,297";
    // The key sees what the two columns and the header registered, and
    // nothing from before; the list stays for the paints after this one.
    EXPECT_TRUE(backgroundBands.empty()) << "emptied before the panels draw";
    EXPECT_EQ(paintLog, (std::vector<std::string>{"Column A in " + all, "Column B in " + all,
                                                  "Header in " + all, "Names", "Key sees 4 keys", "Blank in " + all}));
    // The line is drawn over the panels, masking what it crosses.
    const auto& figures = display.figures();
    auto firstMasked = std::find_if(figures.begin(), figures.end(),
                                    [](const RecordedFigure& f) { return f.drawMode == R2_MASKPEN; });
    ASSERT_NE(firstMasked, figures.end());
    auto lastText = std::find_if(figures.rbegin(), figures.rend(),
                                 [](const RecordedFigure& f) { return f.kind == RecordedFigure::Text; });
    EXPECT_LT(lastText.base() - figures.begin(), firstMasked - figures.begin() + 1);
    EXPECT_EQ(chartKeyList.entries().size(), 4u);
    EXPECT_EQ(display.drawMode(), R2_COPYPEN);

    // Without the background switch the blank panel draws nothing and the
    // bands are left alone.
    backgroundBandSettings.enabled = 0;
    backgroundBands.push_back(BackgroundIGD{});
    paintLog.clear();
    chart.paint(&display);
    EXPECT_EQ(draws(), (std::vector<std::string>{"Column A in " + all, "Column B in " + all, "Header in " + all,
                                                 "Names", "Key sees 4 keys"}));
    EXPECT_EQ(backgroundBands.size(), 1u);
    backgroundBands.clear();
}

TEST_F(ChartPainting, OnlyPanelsWhoseInkReachesTheShownAreaDraw)
{
    struct Case {
        const char* title;
        float x, y, w, h;
        bool drawn;
    };
    // The screen shows (100, 50) to (310, 347) mm: a window origin of 100,
    // 50 mm, a pixel a tenth of a millimetre. A panel's ink is its rectangle
    // and half a millimetre of pen round it; the edge pixels count.
    const Case cases[] = {
        {"pen ends two pixels left of the area", 50, 100, 49.3f, 10, false},
        {"frame on the area's left edge", 50, 100, 50, 10, true},
        {"right edge 100.5", 60, 100, 40.5f, 10, true},
        {"pen ends two pixels above the area", 150, 10, 10, 38.9f, false},
        {"bottom on the area's top", 150, 10, 10, 40, true},
        {"frame on the area's right edge", 310, 100, 10, 10, true},
        {"pen starts two pixels right of the area", 310.7f, 100, 10, 10, false},
        {"pen starts two pixels below the area", 150, 347.7f, 10, 10, false},
        {"inside", 200, 200, 10, 10, true},
    };
    for (const Case& c : cases)
        add(kColumn, c.x, c.y, c.w, c.h, c.title);
    RecordingDisplay screen;
    screen.setWindowOrg(1000, 500);
    EXPECT_EQ(displayAreaMm(&screen), (zRect{100, 50, 310, 347}));
    chart.paint(&screen);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.drawn)
            expected.push_back(std::string(c.title) + " in 100,50,310,347");
    EXPECT_EQ(draws(), expected);

    // A printed page shows its tile, as the screen shows its window; a
    // metafile holds the whole chart.
    chartWidth = 400.0f;
    chartHeight = 400.0f;
    RecordingDisplay printer(zDisplayPrinter);
    printer.setWindowOrg(1000, 500);
    paintLog.clear();
    chart.paint(&printer);
    EXPECT_EQ(draws(), expected);
    RecordingDisplay metafile(zDisplayMetafile);
    metafile.setWindowOrg(1000, 500);
    paintLog.clear();
    chart.paint(&metafile);
    EXPECT_EQ(draws().size(), std::size(cases));
}

// A window that shows only the chart key lists the texts of the columns it
// does not show, and the blank panels get the bands of every column.
TEST_F(ChartPainting, PanelsOutOfSightStillNumberTheirKeyTextsAndGiveTheirBands)
{
    backgroundBandSettings.enabled = 1;
    add(kColumn, 0, 20, 30, 90, "Column A", 5)->givesBand = true;
    add(PANEL_BLANK, 30, 20, 10, 90, "Blank");
    add(kColumn, 40, 20, 30, 90, "Column B", 7)->givesBand = true;
    add(PANEL_CHART_KEY, 0, 120, 100, 20, "Key");
    RecordingDisplay screen;
    screen.setWindowOrg(0, 1150);
    chart.paint(&screen);
    EXPECT_EQ(draws(), (std::vector<std::string>{"Key sees 2 keys"}));
    std::vector<int> wells;
    for (const BackgroundIGD& band : backgroundBands)
        wells.push_back(band.wellId);
    EXPECT_EQ(wells, (std::vector<int>{5, 7}));
    backgroundBands.clear();
}

// The key is what the panels registered: a text a drawing asks for that its
// panel did not register joins no key and takes no number; it is noted.
TEST_F(ChartPainting, ADrawingAddsNothingToTheKeyItsPanelDidNotRegister)
{
    add(kColumn, 0, 20, 30, 90, "Column A", 5)->unregistered = "Maastrichtian";
    add(PANEL_CHART_KEY, 0, 120, 100, 20, "Key");
    chartKeyList.takeLateEntries();
    RecordingDisplay screen;
    chart.paint(&screen);
    EXPECT_EQ(draws(), (std::vector<std::string>{"Column A in 0,0,210,297", "Key sees 1 keys"}));
    EXPECT_EQ(chartKeyList.takeLateEntries(), std::vector<std::string>{"Maastrichtian"});
    const std::vector<std::string> texts = screen.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "*0"), 1);
}

// The pages of one print job share the key that the first page to draw
// registered; a page that draws nothing registers nothing, and once the job
// ends each paint registers afresh.
TEST_F(ChartPainting, ThePagesOfAJobRegisterTheKeyOnce)
{
    add(kColumn, 0, 20, 30, 90, "Column A", 5);
    add(kColumn, 40, 20, 30, 90, "Column B", 7);
    add(PANEL_CHART_KEY, 0, 120, 100, 20, "Key");
    registrations = 0;
    chart.holdKeys(true);
    RecordingDisplay below(zDisplayPrinter);
    below.setWindowOrg(0, 1420);
    chart.paint(&below);
    EXPECT_EQ(registrations, 0);
    RecordingDisplay top(zDisplayPrinter);
    top.setWindowOrg(0, 0);
    chart.paint(&top);
    EXPECT_EQ(registrations, 3);
    paintLog.clear();
    RecordingDisplay key(zDisplayPrinter);
    key.setWindowOrg(0, 1150);
    chart.paint(&key);
    EXPECT_EQ(registrations, 3);
    EXPECT_EQ(draws(), std::vector<std::string>{"Key sees 2 keys"});
    chart.holdKeys(false);
    EXPECT_TRUE(chartKeyList.entries().empty());
    paintLog.clear();
    chart.paint(&key);
    EXPECT_EQ(registrations, 6);
    EXPECT_EQ(draws(), std::vector<std::string>{"Key sees 2 keys"});
}

// Scrolling repaints keep the key the first paint registered; a panel added,
// edited, moved or removed registers it again at the next paint, and the key
// and the footnotes stacked under the chart show the change.
TEST_F(ChartPainting, PaintsKeepTheKeyUntilThePanelsChange)
{
    registerLayoutKinds();
    auto column = [](const char* title, int well, float footnotes) {
        auto* panel = new PaintPanel(kColumn, 0, 0, 30, 90, title, well);
        panel->footnotes = footnotes;
        return panel;
    };
    chart.insertPanel(column("Column A", 5, 0.0f));
    PaintPanel* b = column("Column B", 7, 7.5f);
    chart.insertPanel(b);
    chart.insertPanel(new PaintPanel(PANEL_CHART_KEY, 0, 0, 100, 20, "Key"));
    chart.renumber();
    chart.setModified(0);
    auto keyTexts = [] {
        std::vector<std::string> texts;
        for (const ChartKeyList::Entry& e : chartKeyList.entries())
            texts.push_back(e.text);
        return texts;
    };
    auto scroll = [&](int top) {
        RecordingDisplay screen;
        screen.setWindowOrg(0, top);
        chart.paint(&screen);
        return screen.figures().size();
    };
    registrations = 0;
    EXPECT_GT(scroll(0), 0u);
    const int perRegistration = registrations;
    EXPECT_EQ(perRegistration, 3);
    EXPECT_EQ(scroll(30000), 0u);
    EXPECT_GT(scroll(500), 0u);
    EXPECT_GT(scroll(0), 0u);
    EXPECT_EQ(registrations, perRegistration);
    EXPECT_EQ(keyTexts(), (std::vector<std::string>{"Column A", "Column B"}));
    EXPECT_FLOAT_EQ(chart.stackedFootnoteHeight(), 7.5f);

    // Takes the panel out of the chart; the caller owns it then.
    auto take = [&](PanelBase* panel) {
        chart.rewind();
        while (PanelBase* p = chart.next())
            if (p == panel)
                return chart.takeCurrent();
        return std::unique_ptr<PanelBase>();
    };
    PaintPanel* c = column("Column C, 2048.7 m", 9, 0.29f);
    struct Change {
        const char* name;
        std::function<void()> apply;
        std::vector<std::string> key;
        float footnotes;
    };
    const Change changes[] = {
        {"a panel added",
         [&] {
             c->panelNumber = 0;
             chart.insertPanel(c);
         },
         {"Column A", "Column C, 2048.7 m", "Column B"}, 7.79f},
        {"a panel edited",
         [&] {
             b->title = "Colonne B, Über";
             b->footnotes = 9.6666f;
             chart.chartChanged(ChartChange::Drawing);
         },
         {"Column A", "Column C, 2048.7 m", "Colonne B, Über"}, 9.9566f},
        {"a panel moved to the front",
         [&] {
             std::unique_ptr<PanelBase> moved = take(b);
             moved->panelNumber = -1;
             chart.insertPanel(moved.release());
         },
         {"Colonne B, Über", "Column A", "Column C, 2048.7 m"}, 9.9566f},
        {"a panel removed",
         [&] {
             take(c).reset();
             chart.renumber();
             chart.chartChanged(ChartChange::Layout);
         },
         {"Colonne B, Über", "Column A"}, 9.6666f},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        registrations = 0;
        EXPECT_EQ(scroll(30000), 0u);
        EXPECT_GT(scroll(0), 0u);
        EXPECT_GT(scroll(0), 0u);
        EXPECT_EQ(registrations, int(change.key.size()) + 1) << "registered once again";
        EXPECT_EQ(keyTexts(), change.key);
        EXPECT_NEAR(chart.stackedFootnoteHeight(), change.footnotes, 1e-4f);
    }
}

// A window below everything draws nothing: no panel, no blank with its bands,
// no correlation line, whatever the chart holds.
TEST_F(ChartPainting, AWindowThatShowsNothingOfTheChartDrawsNothing)
{
    backgroundBandSettings.enabled = 1;
    add(kColumn, 0, 20, 30, 90, "Column A", 5)->givesBand = true;
    add(PANEL_BLANK, 30, 20, 10, 90, "Blank");
    add(kColumn, 40, 20, 30, 90, "Column B", 7)->givesBand = true;
    add(PANEL_CHART_KEY, 0, 120, 100, 20, "Key");
    addLine(41);
    chart.chartChanged(ChartChange::Layout);
    for (int kind : {zDisplayScreen, zDisplayPrinter}) {
        paintLog.clear();
        RecordingDisplay window(kind);
        window.setWindowOrg(0, 1420);
        chart.paint(&window);
        EXPECT_TRUE(draws().empty()) << kind;
        EXPECT_EQ(window.count(RecordedFigure::Line), 0) << kind;
        EXPECT_EQ(window.count(RecordedFigure::Text), 0) << kind;
        EXPECT_EQ(window.count(RecordedFigure::Polygon), 0) << kind;
        // The same chart in sight draws its line across the columns.
        RecordingDisplay top(kind);
        chart.paint(&top);
        EXPECT_GT(top.count(RecordedFigure::Line), 0) << kind;
    }
    backgroundBands.clear();
}

// The layout notes them for the header; a paint leaves them as it found them.
TEST_F(ChartPainting, TheLayoutNotesWhetherScaleAndRangeDifferAcrossTheColumns)
{
    struct Column {
        int type;
        float scale, top, base;
    };
    struct Case {
        const char* name;
        std::vector<Column> columns;
        int scaleDiffers, rangeDiffers;
    };
    const Case cases[] = {
        {"one scale and range", {{kColumn, 1000, 0, 2500.5f}, {kColumn, 1000, 0, 2500.5f}}, 0, 0},
        {"scales within 0.0001", {{kColumn, 250, 0, 100}, {kColumn, 250.00005f, 0, 100}}, 0, 0},
        {"1:1000 and 1:1001", {{kColumn, 1000, 0, 100}, {kColumn, 1001, 0, 100}}, 1, 0},
        {"another top", {{kColumn, 1000, 0, 100}, {kColumn, 1000, 0.29f, 100}}, 0, 1},
        {"another base", {{kColumn, 1000, 2048.5f, 3000}, {kColumn, 1000, 2048.5f, 3000.7f}}, 0, 1},
        {"an unset first scale leaves the next as reference", {{kColumn, -1, 0, 9}, {kColumn, 500, 0, 100},
                                                               {kColumn, 500, 0, 100}}, 0, 0},
        {"... which the third then differs from", {{kColumn, -1, 0, 9}, {kColumn, 500, 0, 100},
                                                   {kColumn, 600, 0, 100}}, 1, 0},
        {"bands and blanks do not count", {{kColumn, 500, 0, 100}, {PANEL_BLANK, 1, 5, 6},
                                           {PANEL_HEADER, 2, 7, 8}, {kColumn, 500, 0, 100}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        float x = 0;
        for (const Column& col : c.columns) {
            PaintPanel* p = add(col.type, x, 0, 10, 10, "c");
            p->scale = col.scale;
            p->topDepth = col.top;
            p->baseDepth = col.base;
            x += 10;
        }
        scaleDiffers = rangeDiffers = -1;
        chart.chartChanged(ChartChange::Layout);
        EXPECT_EQ(scaleDiffers, c.scaleDiffers);
        EXPECT_EQ(rangeDiffers, c.rangeDiffers);
        scaleDiffers = rangeDiffers = -1;
        RecordingDisplay display;
        chart.paint(&display);
        EXPECT_EQ(scaleDiffers, -1);
        EXPECT_EQ(rangeDiffers, -1);
    }
}

// The layout gives them; a paint changes neither.
TEST_F(ChartPainting, TheLayoutGivesBlankPanelsTheirNeighbourWellsAndTheRightColumnsHeight)
{
    add(kColumn, 0, 0, 20, 100, "Well five", 5);
    PaintPanel* between = add(PANEL_BLANK, 20, 0, 10, 50, "between");
    add(PANEL_HEADER, 0, 0, 10, 10, "header");
    PaintPanel* seven = add(kColumn, 30, 0, 20, 120.5f, "Well seven", 7);
    PaintPanel* last = add(PANEL_BLANK, 50, 0, 10, 33, "last");
    chart.chartChanged(ChartChange::Layout);
    EXPECT_EQ(between->left, 5);
    EXPECT_EQ(between->right, 7);
    EXPECT_FLOAT_EQ(between->height, 120.5f);
    EXPECT_EQ(last->left, 7);
    EXPECT_EQ(last->right, 0);
    EXPECT_FLOAT_EQ(last->height, 33.0f);

    seven->height = 80.7f;
    between->left = between->right = -1;
    RecordingDisplay display;
    chart.paint(&display);
    EXPECT_EQ(between->left, -1);
    EXPECT_FLOAT_EQ(between->height, 120.5f);
}

TEST_F(ChartPainting, HeaderWiderThan90mmShowsTheProjectAndChartName)
{
    struct Case {
        const char* name;
        float width;
        int showProject;
        const char* project;
        const char* chartName;
        bool annotated;
    };
    const Case cases[] = {
        {"90 mm wide", 90.0f, 1, "NORTH", "Chart A", false},
        {"90.1 mm wide", 90.1f, 1, "NORTH", "Chart A", true},
        {"option off", 120.0f, 0, "NORTH", "Chart A", false},
        {"no project, a name", 120.0f, 1, "", "Chart A", true},
        {"neither", 120.0f, 1, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        PaintPanel* header = add(PANEL_HEADER, 10, 0, c.width, 30, "Header");
        header->showProject = c.showProject;
        chart.setProjectAndName(c.project, c.chartName);
        RecordingDisplay display;
        chart.paint(&display);
        std::vector<std::string> texts;
        std::vector<zPoint> at;
        for (const RecordedFigure& f : display.figures())
            if (f.kind == RecordedFigure::Text && f.text != "Header") {
                texts.push_back(f.text);
                at.push_back(f.points[0]);
                EXPECT_EQ(f.font.height, 15);  // 1.5 mm
                EXPECT_EQ(f.font.faceName, chartFontFace);
            }
        if (!c.annotated) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts, (std::vector<std::string>{"Project", "Chart", std::string(" : ") + c.project,
                                                   std::string(" : ") + c.chartName}));
        // The recording display's characters are 7 units (0.7 mm) wide in this font.
        float w = 0.7f * float(std::max(std::string(c.project).size(), std::string(c.chartName).size()));
        float p = 0.7f * 7;
        float tx = 10 + c.width - (w + p) - 1.0f, ty = 30 - 4.0f;
        EXPECT_EQ(at[0], (zPoint{toLogical(tx), toLogical(ty)}));
        EXPECT_EQ(at[1], (zPoint{toLogical(tx), toLogical(ty + 2.0f)}));
        EXPECT_EQ(at[2], (zPoint{toLogical(tx + p), toLogical(ty)}));
        EXPECT_EQ(at[3], (zPoint{toLogical(tx + p), toLogical(ty + 2.0f)}));
    }
}

TEST_F(ChartPainting, SelectionFramesOnTheScreenOnlyAndLinesUnlessHidden)
{
    CH_LMARGIN = 10.0f;
    CH_TMARGIN = 10.0f;
    PaintPanel* selected = add(kColumn, 10, 10, 20, 50, "Selected");
    selected->selected = 1;
    add(kColumn, 30, 10, 20, 50, "Plain");
    addLine(41);
    chart.chartChanged(ChartChange::Layout);
    hitObjects = true;

    RecordingDisplay screen;
    chart.paint(&screen);
    const int frame = countInverted(screen);
    EXPECT_GT(frame, 4);  // dashed
    EXPECT_TRUE(invertedOnlyRoundTheSelectedPanel(screen));
    EXPECT_EQ(selected->selected, 1);
    EXPECT_EQ(std::count(paintLog.begin(), paintLog.end(), "hit selection"), 1);
    EXPECT_GT(countMasked(screen), 0);

    // Hidden correlation lines: no line, the selection still.
    hideCorrelationLines = 1;
    paintLog.clear();
    screen.clear();
    chart.paint(&screen);
    EXPECT_EQ(countInverted(screen), frame);
    EXPECT_EQ(countMasked(screen), 0);
    EXPECT_EQ(std::count(paintLog.begin(), paintLog.end(), "hit selection"), 1);

    // A printed page or a metafile shows no frame.
    for (int kind : {zDisplayPrinter, zDisplayMetafile}) {
        paintLog.clear();
        RecordingDisplay paper(kind);
        chart.paint(&paper);
        EXPECT_EQ(countInverted(paper), 0) << kind;
        EXPECT_EQ(std::count(paintLog.begin(), paintLog.end(), "hit selection"), 0) << kind;
        EXPECT_EQ(selected->selected, 1);
    }
}

// A metafile holds the whole chart: the strip-log footnotes stacked under it
// lie inside what it shows, as they do on a printed page.
TEST_F(ChartPainting, AMetafileShowsTheFootnotesStackedUnderTheChart)
{
    add(kColumn, 11, 11, 30, 100, "Strip one")->footnotes = 7.5f;
    add(kColumn, 41, 11, 30, 100, "Strip two")->footnotes = 10.0f;
    chart.chartChanged(ChartChange::Layout);
    PanelList* open = chartDocument;
    chartDocument = &chart;
    RecordingDisplay screen;
    chart.paint(&screen);
    footnoteAreas.clear();
    RecordingDisplay metafile(zDisplayMetafile);
    chart.paint(&metafile);
    chartDocument = open;
    ASSERT_EQ(footnoteAreas.size(), 2u);
    for (const zRect& area : footnoteAreas)
        EXPECT_GE(area.bottom, 167) << showRect(area);
}

TEST_F(ChartPainting, BorderEnclosesTheChartAndItsStackedFootnotes)
{
    CH_BORDER = 1;
    CH_LMARGIN = 5.0f;
    CH_TMARGIN = 5.0f;
    add(kColumn, 11, 11, 30, 100, "Strip one")->footnotes = 7.5f;
    add(kColumn, 41, 11, 30, 100, "Strip two")->footnotes = 10.0f;
    chart.chartChanged(ChartChange::Layout);
    EXPECT_FLOAT_EQ(chart.stackedFootnoteHeight(), 17.5f);
    RecordingDisplay display;
    chart.paint(&display);
    EXPECT_FLOAT_EQ(chart.stackedFootnoteHeight(), 17.5f);
    EXPECT_EQ(footnotePlaces, (std::vector<FootnotePlace>{{"Strip one", 5.0f, 150.0f, 195.0f},
                                                          {"Strip two", 5.0f, 157.5f, 195.0f}}));
    std::vector<std::pair<zPoint, zPoint>> lines;
    for (const RecordedFigure& f : display.figures())
        if (f.kind == RecordedFigure::Line && f.hasPen && f.pen.width() == 4) {
            lines.push_back({f.points[0], f.points[1]});
            EXPECT_EQ(f.pen.color(), zColor(0, 0, 0));
        }
    using L = std::pair<zPoint, zPoint>;
    EXPECT_EQ(lines, (std::vector<L>{L{{50, 50}, {2000, 50}}, L{{2000, 50}, {2000, 1675}},
                                     L{{2000, 1675}, {50, 1675}}, L{{50, 1675}, {50, 50}}}));

    // The screen shows an empty area of the page: no border.
    RecordingDisplay away;
    away.setWindowOrg(30000, 30000);
    chart.paint(&away);
    EXPECT_TRUE(away.figures().empty());
}
