// The cores, casing and markers columns: their stored texts, what they load
// and draw for metre, feet and elevation wells, their hit rectangles, and a
// picture of each on the demo wells.
#include "chart/ChartLabels.h"
#include "chart/HitRectangles.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/CasingPanel.h"
#include "panels/CorePanel.h"
#include "panels/MarkerPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/StoredPanels.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what the cores, casing and markers columns store, load, draw and offer for picking, first
// on three small hand-written wells and then on the demo's wells. A typical test builds a panel
// for a well id, puts it at a fixed place or writes and rereads it, and draws it on a recording
// display; the recorded texts and figures are then compared, with positions in tenths of a
// millimetre. Wells are found through the global wellList and picks through the global hitObjects,
// so what one test leaves there would reach the next unless TearDown empties it.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Well 1 "Alpha 1" in metres, well 2 "Brae 1" an elevation well (its depths
// stored as elevations), well 3 "Carn 1" with nothing of the three.
class WellDataPanels : public ::testing::TestWithParam<DbKind> {
protected:
    // The order matters: the tables must exist before the rows go in, and the rows before the
    // wells are loaded from them. If an ASSERT fails here, GoogleTest skips the test body but
    // still runs TearDown.
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        registerPanelKinds();
        // Label 31 is the text of the cores header, which MissingDataDrawsLittleOrNothing
        // overwrites. Setting the labels afresh for each test keeps the results independent of the
        // order in which tests run.
        chartLabels[31] = builtInChartLabel(31);
        chartLabels[32] = builtInChartLabel(32);
    }
    // The hit list and the well cache are global and outlive the panels of a test, so they are
    // emptied by hand. The rollback comes while the database object still exists; db.reset() has
    // to stay last.
    void TearDown() override
    {
        clearPanelKinds();
        hitObjects.clear();
        wellList.deleteWells();
        rollbackTransaction();
        db.reset();
    }

    PanelBase* reread(PanelBase& panel) { return stored.reread(panel); }
    static void place(PanelBase& panel) { StoredPanels::place(panel); }

    // The values are picked for the checks below. Top Chalk is inserted before the shallower BCU,
    // so finding BCU first shows that markers come in depth order. Well 2's core has a top of 320
    // and a base of 311 because elevations shrink downwards. The shoe at 2300 lies outside the
    // ranges drawn, but still counts in the list.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1'), (3, 'C1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('B1', 'Brae 1', 'O', 'M', 1), ('C1', 'Carn 1', 'W', 'F', 1)",
        "INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES "
        "(1, 2040.7, 2060.29, '1', 'Y'), (1, 2090, 2120, '2', 'N'), (2, 320, 311, '1', 'Y')",
        "INSERT INTO CASING (well_id, depth, diam) VALUES (1, 2000, '13 3/8\"'), (1, 2048.29, '9 5/8\"'), "
        "(1, 2100, '7\"'), (1, 2300, '5\"'), (2, 320, '20\"')",
        "INSERT INTO WELLSMARK (well_id, depth, name) VALUES (1, 2070.7, 'Top Chalk'), (1, 2010.29, 'BCU'), "
        "(2, 120.5, 'Base Tertiary')",
    };

    ChartSettingsGuard settings;
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
    StoredPanels stored;
};

TEST_P(WellDataPanels, StoredTextsComeBackWithTheKindsOwnRules)
{
    CorePanel cores(2000, 2100, 'M', 1000, 1, 20);
    // The width is stored as a whole number, cut and not rounded: 12.7 is written as 12 and comes
    // back as 12.0, where rounding would give 13.
    cores.setPanelWidth(12.7f);
    cores.setPlotBoundaryDepths(0);
    cores.fontSize = 0.7f;
    cores.depthMode = 2;
    cores.setTitle("My cores");
    CasingPanel casing(2000, 2100, 'F', 500, 1, 20);
    casing.fontSize = 3.29f;
    MarkerPanel markers(-400, 0, 'M', 2000, 2, 20);
    markers.setTitle("Seismic");
    markers.setPlotBoundaryDepths(1);

    std::string text;
    cores.writeAttributes(text);
    // Compared from the title on, so the common fields before it are not pinned here. The tail
    // shows the cut width 12, the plot-depths option 0, the depth mode 2 and the font size with
    // two decimals. Without the title in the text, find returns npos and substr throws, which also
    // fails the test.
    EXPECT_EQ(text.substr(text.find("My cores")), "My cores|12|0|1|2|0.70");

    auto* coresBack = dynamic_cast<CorePanel*>(reread(cores));
    ASSERT_NE(coresBack, nullptr);
    EXPECT_EQ(coresBack->title, "Cores") << "a stored title is not read";
    EXPECT_FLOAT_EQ(coresBack->getPanelWidth(), 12.0f);
    EXPECT_FLOAT_EQ(coresBack->getWidth(), 12.0f);
    EXPECT_EQ(coresBack->getPlotBoundaryDepths(), 0);
    EXPECT_FLOAT_EQ(coresBack->fontSize, 0.7f);
    EXPECT_EQ(coresBack->depthMode, 2);
    EXPECT_EQ(coresBack->getWell(), 1);
    EXPECT_EQ(coresBack->headerHeight, 70.0f);

    auto* casingBack = dynamic_cast<CasingPanel*>(reread(casing));
    ASSERT_NE(casingBack, nullptr);
    EXPECT_EQ(casingBack->units, 'F');
    EXPECT_FLOAT_EQ(casingBack->fontSize, 3.29f);
    EXPECT_EQ(casingBack->getPlotBoundaryDepths(), 1);
    ASSERT_NE(casingBack->items(), nullptr);
    // The list holds the well's four shoes whatever the panel's range: 2000 to 2100 ft is roughly
    // 610 to 640 m, and none of them lies there. The range matters only when drawing.
    EXPECT_EQ(casingBack->items()->count(), 4);

    auto* markersBack = dynamic_cast<MarkerPanel*>(reread(markers));
    ASSERT_NE(markersBack, nullptr);
    // Markers differ from cores here: their stored title is read back.
    EXPECT_EQ(markersBack->title, "Seismic");
    EXPECT_FLOAT_EQ(markersBack->getPanelWidth(), 10.0f);
    EXPECT_FLOAT_EQ(markersBack->topDepth, -400.0f);
    EXPECT_EQ(markersBack->elevation, 1) << "bound to an elevation well";
    EXPECT_EQ(markersBack->items()->count(), 1);

    // A stored text without the optional fields keeps the constructor's values.
    PanelList chart;
    // This text stops two fields earlier than the one written above: depth mode and font size are
    // absent, so they must come from the constructor as 0 and 2.5.
    ASSERT_EQ(chart.createPanel(0, 0, "16|70|0|0|15|170|0|100|1000|M|0|Cores|15|1|1", 1, 0, 0, "ADM"), 1);
    auto* shortCores = dynamic_cast<CorePanel*>(chart.panels().back());
    ASSERT_NE(shortCores, nullptr);
    EXPECT_FLOAT_EQ(shortCores->fontSize, 2.5f);
    EXPECT_EQ(shortCores->depthMode, 0);
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry, so it is not called on an empty list.
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}

// Writing a panel with well id 0 raises one message that names the kind of panel, but it does not
// stop the writing: the text must still contain the zero fields.
TEST_P(WellDataPanels, APanelWithoutAWellIsNamedWhenWritten)
{
    struct Case {
        std::unique_ptr<PanelBase> panel;
        const char* message;
    };
    // A plain array can be filled from these temporaries by moving; a vector built from an
    // initializer list would have to copy the unique_ptr, which does not compile.
    Case cases[] = {{std::make_unique<CorePanel>(0, 100, 'M', 1000, 0, 0), "WELL_ID = 0 in Core"},
                    {std::make_unique<CasingPanel>(0, 100, 'M', 1000, 0, 0), "WELL_ID = 0 in Casing"},
                    {std::make_unique<MarkerPanel>(0, 100, 'M', 1000, 0, 0), "WELL_ID = 0 in Markers"}};
    for (Case& c : cases) {
        // Cleared in each round, because the comparison below expects the list to hold exactly
        // this panel's message.
        messages.clear();
        std::string text;
        c.panel->writeAttributes(text);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
        EXPECT_NE(text.find("|0|0"), std::string::npos) << "written on: " << text;
    }
}

TEST_P(WellDataPanels, CasingAndMarkersAtTheEndsOfTheRangeAndBeyond2048)
{
    // 1:1000: a metre a millimetre; the data start 71.5 mm below the top.
    CasingPanel casing(2000, 2100, 'M', 1000, 1, 0);
    place(casing);
    RecordingDisplay d;
    casing.draw(&d, nullptr);
    const std::vector<std::string> texts = d.texts();
    for (const char* depth : {"2000.00m", "2048.29m", "2100.00m"})
        EXPECT_TRUE(contains(texts, depth)) << depth << " in " << d.script();
    EXPECT_FALSE(contains(texts, "2300.00m")) << "below the range";
    EXPECT_TRUE(contains(texts, "Casing"));
    // The shoe's bar ends at the depth: 71.5 + 48.29 mm.
    const std::vector<RecordedFigure> bars = d.figuresOf(RecordedFigure::Rectangle);
    // Each shoe gives two rectangles, so the three shoes in range make six, in depth order. Index
    // 2 is therefore the first rectangle of the second shoe, the one at 2048.29 m.
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_EQ(bars[2].points[1].y, 1197);

    // The range runs exactly from one marker to the other, so both would vanish if either end were
    // treated as exclusive. Top Chalk lies 60.41 m below BCU, which at 1:1000 is 60.41 mm: 71.5 +
    // 60.41 = 131.91 mm, recorded as 1319.
    MarkerPanel markers(2010.29f, 2070.7f, 'M', 1000, 1, 0);
    place(markers);
    markers.setPlotBoundaryDepths(1);
    RecordingDisplay m;
    markers.draw(&m, nullptr);
    const std::vector<RecordedFigure> lines = m.figuresOf(RecordedFigure::Line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0].y, 715) << "BCU at the panel's top, 2010.29 m";
    EXPECT_EQ(lines[1].points[0].y, 1319) << "Top Chalk at its base, 2070.7 m";
    EXPECT_TRUE(contains(m.texts(), "2070.70m"));
    // The header follows the body.
    EXPECT_EQ(m.texts().back(), "Markers");
}

TEST_P(WellDataPanels, AFeetPanelDrawsAndLabelsInFeet)
{
    // 2048.29 m is 6720.11 ft; a feet panel from 6600 ft at 1:1000.
    CasingPanel casing(6600, 6900, 'F', 1000, 1, 0);
    place(casing);
    RecordingDisplay d;
    // Shoes are stored in metres and converted for the label: 2048.29 / 0.3048 = 6720.11. The one
    // at 2300 m is about 7546 ft and falls below the panel's base at 6900, which leaves two shoes
    // and so four rectangles.
    casing.draw(&d, nullptr);
    EXPECT_TRUE(contains(d.texts(), "6720.11'")) << d.script();
    EXPECT_TRUE(contains(d.texts(), "6889.76'")) << "2100 m";
    EXPECT_FALSE(contains(d.texts(), "6561.68'")) << "2000 m lies above the panel";
    const std::vector<RecordedFigure> bars = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(bars.size(), 4u);
    // (2048.29 - 6600 × 0.3048) m below the data's top.
    EXPECT_EQ(bars[0].points[1].y, static_cast<int>((71.5f + (2048.29f - 6600 * 0.3048f)) * 10.0f + 0.5f));
}

TEST_P(WellDataPanels, AnElevationWellsRecordsStandInItsNegatedRange)
{
    // Brae 1 stores elevations; its panels hold the negated range.
    for (PanelBase* panel : std::initializer_list<PanelBase*>{new CorePanel(-400, 0, 'M', 1000, 2, 0),
                                                             new CasingPanel(-400, 0, 'M', 1000, 2, 0),
                                                             new MarkerPanel(-400, 0, 'M', 1000, 2, 0)}) {
        // The list holds raw pointers; each panel gets its owner as the first step of its round
        // and is freed when that round ends.
        std::unique_ptr<PanelBase> owned(panel);
        place(*panel);
        if (auto* markers = dynamic_cast<MarkerPanel*>(panel))
            markers->setPlotBoundaryDepths(1);
        RecordingDisplay d;
        panel->draw(&d, nullptr);
        const std::vector<std::string> texts = d.texts();
        if (panel->typeCode == PANEL_CORES) {
            // Core 1 from elevation 320 to 311: 80 to 89 mm below the data's top.
            const std::vector<RecordedFigure> black = d.figuresOf(RecordedFigure::Polygon);
            ASSERT_EQ(black.size(), 2u) << d.script();
            // Elevation 320 stands at -320 in the range, 80 m below its top of -400: 71.5 + 80 =
            // 151.5 mm, hence 1515. The base at 311 lies 9 mm lower, at 1605.
            EXPECT_EQ(black[0].points[0].y, 1515);
            EXPECT_EQ(black[0].points[3].y, 1605);
        } else if (panel->typeCode == PANEL_CASING) {
            // The position uses the negated value, but the label shows the stored one, without a
            // minus sign.
            EXPECT_TRUE(contains(texts, "320.00m")) << d.script();
            EXPECT_EQ(d.figuresOf(RecordedFigure::Rectangle)[0].points[1].y, 1515);
        } else {
            EXPECT_TRUE(contains(texts, "Base Tertiary"));
            EXPECT_TRUE(contains(texts, "120.50m")) << "labelled as stored: " << d.script();
            // -120.5 lies 279.5 m below -400, and 71.5 + 279.5 = 351 mm.
            EXPECT_EQ(d.figuresOf(RecordedFigure::Line)[0].points[0].y, 3510);
        }
    }
}

TEST_P(WellDataPanels, ACoreFromAboveThePanelStartsAtTheDataTop)
{
    // Core 1 from 2040.7 m, the panel from 2050.7 m; core 2 cut at the base.
    CorePanel cores(2050.7f, 2100.29f, 'M', 1000, 1, 0);
    place(cores);
    RecordingDisplay d;
    cores.draw(&d, nullptr);
    const std::vector<RecordedFigure> black = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(black.size(), 2u) << d.script();
    // Unclipped, the core's top would lie 10 mm above the data, at 615 and inside the header. 715
    // shows that it is cut at the first line of the data.
    EXPECT_EQ(black[0].points[0].y, 715);
    // The whole list is compared, order included: cores draw their header before the core numbers,
    // whereas markers draw theirs last. Both cores keep their number although each is cut by an
    // end of the range.
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Cores", "1", "2"}));
    // The plot-depths option is kept but draws nothing of its own.
    cores.setPlotBoundaryDepths(0);
    RecordingDisplay without;
    cores.draw(&without, nullptr);
    EXPECT_EQ(without.script(), d.script());
}

TEST_P(WellDataPanels, MissingDataDrawsLittleOrNothing)
{
    // A well without cores: the header and an empty column.
    CorePanel cores(0, 100, 'M', 1000, 3, 0);
    RecordingDisplay c;
    cores.draw(&c, nullptr);
    EXPECT_EQ(c.texts(), std::vector<std::string>{"Cores"});
    EXPECT_EQ(c.count(RecordedFigure::Polygon) + c.count(RecordedFigure::Rectangle), 0);
    // A renamed label renames every cores header.
    chartLabels[31] = "Carottes";
    RecordingDisplay renamed;
    // The same panel object is drawn again, so the header text must be looked up at each draw and
    // not kept from construction.
    cores.draw(&renamed, nullptr);
    EXPECT_EQ(renamed.texts(), std::vector<std::string>{"Carottes"});

    // A well the database does not hold: an empty list.
    CasingPanel unknown(0, 100, 'M', 1000, 99, 0);
    EXPECT_EQ(unknown.getWell(), 99);
    ASSERT_NE(unknown.items(), nullptr);
    EXPECT_EQ(unknown.items()->count(), 0);
    // A well the cache no longer holds: nothing at all for casing and markers.
    CasingPanel casing(2000, 2100, 'M', 1000, 1, 0);
    MarkerPanel markers(2000, 2100, 'M', 1000, 1, 0);
    // The panels are built while the well is cached and lose it afterwards. Drawing must then stop
    // before the header, since not even a frame may be recorded.
    wellList.deleteWells();
    RecordingDisplay nothing;
    casing.draw(&nothing, nullptr);
    markers.draw(&nothing, nullptr);
    EXPECT_TRUE(nothing.figures().empty()) << nothing.script();
}

TEST_P(WellDataPanels, ReloadReadsTheRowsAgain)
{
    CorePanel cores(2000, 2100, 'M', 1000, 1, 0);
    CasingPanel casing(2000, 2100, 'M', 1000, 1, 0);
    // Added behind the panels' backs, after their lists were read. The casing list stays at 4,
    // even through setWell with the same id, until reload brings it to 5.
    db->exec("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES (1, 2070, 2080, '3', 'Y')");
    db->exec("INSERT INTO CASING (well_id, depth, diam) VALUES (1, 2050, '8\"')");
    EXPECT_EQ(casing.items()->count(), 4);
    casing.setWell(1);
    EXPECT_EQ(casing.items()->count(), 4) << "the same well keeps its list";
    casing.reload();
    cores.reload();
    EXPECT_EQ(casing.items()->count(), 5);
    // Cores are kept in the cached Well and not in a list of the panel, so the result of reload is
    // looked up there: two original rows plus the new one.
    EXPECT_EQ(findWell(wellList, 1, 0)->cores.size(), 3u);
    // Rereading data is not an edit of the chart, so the panels must not count as modified.
    EXPECT_EQ(casing.isModified(), 0);
    EXPECT_EQ(cores.isModified(), 0);
}

TEST_P(WellDataPanels, ItemsAreHitWhereTheyAreDrawn)
{
    MarkerPanel markers(2000, 2100, 'M', 1000, 1, 0);
    place(markers);
    markers.makeHitObjects();
    ASSERT_EQ(hitObjects.count(), 2);
    RecordingDisplay d;
    markers.draw(&d, nullptr);
    const std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    // BCU (2010.29 m) first, at its line.
    gfxObject* first = findHitObjectAt(10.0f + 5.0f, lines[0].points[0].y / 10.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<Smark*>(first->item())->getName(), "BCU");
    EXPECT_EQ(markers.itemListAt(15.0f), markers.items());
    EXPECT_EQ(markers.itemListAt(25.0f), nullptr);
    float left = 0, right = 0;
    markers.columnExtent(12.0f, left, right);
    EXPECT_EQ(left, 10.0f);
    EXPECT_EQ(right, 20.0f);

    // An elevation well's marker where its column draws it.
    MarkerPanel raised(-400, 0, 'M', 1000, 2, 0);
    place(raised);
    raised.makeHitObjects();
    RecordingDisplay e;
    raised.draw(&e, nullptr);
    // One object and not three: makeHitObjects replaces what the previous panel left in the list.
    // For cores below, that leaves it empty.
    ASSERT_EQ(hitObjects.count(), 1);
    gfxObject* tertiary = findHitObjectAt(15.0f, e.figuresOf(RecordedFigure::Line)[0].points[0].y / 10.0f);
    ASSERT_NE(tertiary, nullptr);
    EXPECT_EQ(static_cast<Smark*>(tertiary->item())->getName(), "Base Tertiary");

    CorePanel cores(2000, 2100, 'M', 1000, 1, 0);
    cores.makeHitObjects();
    EXPECT_EQ(hitObjects.count(), 0) << "cores offer nothing to pick";
}

VX_DB_SUITE(WellDataPanels);

// ---------------------------------------------------------------- the demo

class WellDataPicturesDb : public ::testing::TestWithParam<DbKind> {
protected:
    // The demo database is shared by the suite's tests and released once after the last, so
    // TearDown only rolls back and does not close it.
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }
    void SetUp() override { registerPanelKinds(); }
    void TearDown() override
    {
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
    }
    ChartSettingsGuard settings;
    ScriptedMessages messages;
};

// Every demo well shows its cores, casing and markers as the demo's chart of
// every kind stores them: the metre well, the elevation well and the feet
// well.
TEST_P(WellDataPicturesDb, EachDemoWellShowsItsCoresCasingAndMarkers)
{
    DemoFixture& fixture = DemoFixture::shared(GetParam());
    ASSERT_TRUE(fixture.built());
    fixture.use();
    // The demo's administrator, whose log folder holds the demo's log files.
    currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
    PanelList demo;
    ASSERT_EQ(demo.loadChart(demoFullChart, nullptr), 1);
    std::vector<PanelBase*> wellData;
    for (PanelBase* panel : demo.panels())
        if (panel->typeCode == PANEL_CORES || panel->typeCode == PANEL_CASING || panel->typeCode == PANEL_MARKERS)
            wellData.push_back(panel);
    ASSERT_EQ(wellData.size(), 9u);
    // Steps by three because the chart holds the three columns of a well next to each other; the
    // first of each group supplies the well id and the height for the picture.
    for (std::size_t i = 0; i < wellData.size(); i += 3) {
        const int wellId = wellData[i]->getWell();
        Well* well = findWell(wellList, wellId, 0);
        ASSERT_NE(well, nullptr);
        // The three columns side by side.
        const float height = wellData[i]->height;
        // A pixel is a tenth of a millimetre. The 20 extra pixels are the 1 mm offset above the
        // columns and as much below.
        const int pictureHeight = static_cast<int>(height * 10.0f) + 20;
        auto image = pictureDisplay(560, pictureHeight);
        float x = 1.0f;
        for (std::size_t k = i; k < i + 3; ++k) {
            PanelBase* panel = wellData[k];
            panel->x = x;
            panel->y = 1.0f;
            x += panel->getWidth() + 2.0f;
            RecordingDisplay d;
            panel->draw(&d, nullptr);
            // Something besides the header in every column of every well.
            EXPECT_GT(d.figures().size(), 8u) << panel->title << " of well " << wellId << ": " << d.script();
            panel->draw(image.get(), nullptr);
        }
        keepPicture(*image, "well-data-" + std::to_string(wellId) + "-" + TestDatabase::kindName(GetParam()));
        // Black ink below the headers: the shoes, the cores and the marker lines.
        EXPECT_GT(pixelsOf(*image, zColor(0, 0, 0), 0, 740, 540, pictureHeight), 500) << "well " << wellId;
    }
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}

VX_DB_SUITE(WellDataPicturesDb);
