// The chromalog panel on the demo wells: each interval of its file painted
// across the panel where the well puts its depths (beyond 2048 m, in feet, on
// an elevation well, cut at the panel's range), the header naming the file,
// the complaint of a missing well, the file read again on reload, the stored
// text read back with its path, and the picture itself.
#include "drawing/DrawPrimitives.h"
#include "chart/PanelFields.h"
#include "panels/ChromalogPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"
#include "db/SqlQuery.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One filled rectangle of the panel's body, in tenths of a millimetre down the page.
struct Painted {
    int upper, lower;   // logical y
    zColor colour;
};

// Draws the whole panel and picks the interval rectangles out of the recorded figures. They come
// back in the order they were painted, so a later entry lies over an earlier one.
std::vector<Painted> paintedBy(ChromalogPanel& panel, RecordingDisplay& display)
{
    panel.draw(&display, nullptr);
    std::vector<Painted> out;
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Rectangle)) {
        // The intervals span the panel; the header's frames are the others.
        if (!f.hasBrush || f.points[0].x != toLogical(panel.x) || f.points[1].x != toLogical(panel.x + panel.width))
            continue;
        // A rectangle that starts above the foot of the header belongs to the header, even if it
        // spans the panel's width.
        if (f.points[0].y < toLogical(panel.y + panel.headerHeight))
            continue;
        // These checks are EXPECT and not ASSERT because an ASSERT returns without a value, which
        // a function returning a vector does not allow.
        EXPECT_TRUE(f.hasPen);
        EXPECT_EQ(f.pen.color(), f.brush.color()) << "outlined in its own colour";
        out.push_back({f.points[0].y, f.points[1].y, f.brush.color()});
    }
    return out;
}

// Works out on its own where a depth should lie, for comparison with what the panel drew. It is
// linear in depth, so it does not hold for a panel in age mode.
int pageY(const ChromalogPanel& panel, double depthInUnit)
{
    const double metres = panel.units == 'F' ? 0.3048 : 1.0;
    // The first depth lies 1.5 mm below the header. At 1:1000 from 2048.29 m, 2100.7 m is 52.41 m
    // deeper and so 52.41 mm further down. At 1:2000 from 6720.7 ft, 6800.29 ft is 79.59 ft or
    // 24.26 m deeper, which gives 12.13 mm.
    return toLogical(static_cast<float>(panel.y + panel.headerHeight + 1.5 +
                                        (depthInUnit - panel.topDepth) * metres * 1000.0 / panel.scale));
}

class ChromalogPanelTest : public FurnitureDbTest {
protected:
    // Builds the panel under test and reads its file. Each call destroys the panel of the call
    // before, so a reference from an earlier call must not be used any more.
    ChromalogPanel& make(int wellId, float top, float base, char units, float scale, const std::string& file)
    {
        ensureWellLoaded(wellId);
        panel_ = std::make_unique<ChromalogPanel>(top, base, units, scale, wellId, 10.0f);
        panel_->x = 20.0f;
        // Reading comes after construction because the file's depths are taken in the panel's
        // unit. A file that cannot be read raises its message here, before any drawing.
        panel_->readDataFile(file);
        return *panel_;
    }

    // Writing to a name already used replaces the file's content, which the reload test relies on.
    // The stream closes within the statement, so the file is complete when the path is returned.
    std::string writeFile(const std::string& name, const std::string& text) const
    {
        const std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    std::unique_ptr<ChromalogPanel> panel_;
    ScriptedMessages messages_;
    TempFolder folder_;
};

} // namespace

TEST_P(ChromalogPanelTest, IntervalsArePaintedWhereTheWellPutsThem)
{
    struct Case {
        const char* name;
        // A pointer to member, since the table names a well by its role and the id is looked up in
        // the fixture's wells when the case runs.
        int FixtureWells::*well;
        char units;
        float top, base, scale;
        std::string file;
        // Expected rectangles: depths in the panel's unit, as drawn.
        std::vector<std::pair<double, double>> drawn;
        // Matched with the rectangles above by index, so both lists need the same length and the
        // order of painting.
        std::vector<zColor> colours;
    };
    // In the first case six lines give five rectangles: 2000 to 2050.7 starts at the range's top
    // 2048.29, 2300.29 to 2500 ends at its base 2400.7, 2500 to 2600 lies outside and draws
    // nothing, and 0.7 to 9999 fills the whole range. In the elevation case 200.7 becomes -200.7,
    // and 300 becomes -300, which is cut to -250.29.
    const Case cases[] = {
        {"beyond 2048 m, cut at the range, one outside, a later one over",
         &FixtureWells::ordinary, 'M', 2048.29f, 2400.7f, 1000.0f,
         "Top,Base,R,G,B\n2100.7,2200.29,255,0,0\n2000,2050.7,0,128,255\n2300.29,2500,10,20,30\n"
         "2500,2600,1,1,1\n0.7,9999,7,7,7\n2150.29,2150.7,0,255,0\n",
         {{2100.7, 2200.29}, {2048.29, 2050.7}, {2300.29, 2400.7}, {2048.29, 2400.7}, {2150.29, 2150.7}},
         {{255, 0, 0}, {0, 128, 255}, {10, 20, 30}, {7, 7, 7}, {0, 255, 0}}},
        {"0.7 and 0.29 at a large scale", &FixtureWells::ordinary, 'M', 0.29f, 2.7f, 50.0f,
         "h\n0.29,0.7,9,9,9\n0.7,2.29,\"300\",\"-1\",\"256\"\n",
         {{0.29, 0.7}, {0.7, 2.29}}, {{9, 9, 9}, {44, 255, 0}}},
        {"a feet well in feet", &FixtureWells::feet, 'F', 6720.7f, 8000.29f, 2000.0f,
         "h\n6800.29,7000.7,100,0,0\n7900,9000,0,100,0\n",
         {{6800.29, 7000.7}, {7900, 8000.29}}, {{100, 0, 0}, {0, 100, 0}}},
        // The file holds elevations, as the well does; the panel holds them negated.
        {"an elevation well", &FixtureWells::elevation, 'M', -250.29f, -0.7f, 1000.0f,
         "h\n200.7,100.29,0,0,200\n300,240.7,0,200,0\n",
         {{-200.7, -100.29}, {-250.29, -240.7}}, {{0, 0, 200}, {0, 200, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the name "draw.chl". That works because the panel takes the intervals
        // into memory here, before the next case overwrites the file.
        ChromalogPanel& panel = make(wells.*(c.well), c.top, c.base, c.units, c.scale,
                                     writeFile("draw.chl", c.file));
        RecordingDisplay display;
        const std::vector<Painted> painted = paintedBy(panel, display);
        ASSERT_EQ(painted.size(), c.drawn.size());
        for (std::size_t i = 0; i < painted.size(); ++i) {
            // One unit, a tenth of a millimetre, is allowed for rounding, as the panel and the
            // helper may add up their floats in a different order.
            EXPECT_NEAR(painted[i].upper, pageY(panel, c.drawn[i].first), 1) << i;
            EXPECT_NEAR(painted[i].lower, pageY(panel, c.drawn[i].second), 1) << i;
            EXPECT_EQ(painted[i].colour, c.colours[i]) << i;
        }
        const std::vector<std::string> texts = display.texts();
        // The whole text must equal the bare file name, so a header showing the full path would
        // fail.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "draw.chl"), texts.end()) << "the header names the file";
    }
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_P(ChromalogPanelTest, AMissingWellOrFileLeavesTheHeader)
{
    const std::string file = writeFile("well.chl", "h\n100,200,1,2,3\n");
    ChromalogPanel& panel = make(wells.ordinary, 0.0f, 1000.0f, 'M', 1000.0f, file);
    panel.wellId = 99999;   // as when the cache has dropped the well
    RecordingDisplay display;
    // The file was read without trouble, so the intervals are there; without the well they cannot
    // be placed and none is painted.
    EXPECT_TRUE(paintedBy(panel, display).empty());
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Check well in chromalog panel"});
    EXPECT_FALSE(display.texts().empty()) << "the header is drawn first";

    messages_.clear();
    ChromalogPanel& missing = make(wells.ordinary, 0.0f, 1000.0f, 'M', 1000.0f, "/no/such/file.chl");
    EXPECT_TRUE(missing.intervals().empty());
    // The message comes from reading the file while the panel was made, as nothing has been drawn
    // yet. It is cleared next to show that drawing an empty panel does not repeat it.
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Unable to open Chromalog data file : \r\n\r\n/no/such/file.chl"});
    messages_.clear();
    RecordingDisplay again;
    EXPECT_TRUE(paintedBy(missing, again).empty());
    EXPECT_TRUE(messages_.texts().empty());

    // Outside the visible area nothing is drawn.
    RecordingDisplay outside;
    const zRect far{1000, 1000, 1100, 1100};
    // The second argument is the visible area; the other tests pass null and get the whole panel.
    // Here even the header is left out.
    missing.draw(&outside, &far);
    EXPECT_TRUE(outside.figures().empty());
}

TEST_P(ChromalogPanelTest, ReloadReadsTheFileAgainAndARepaintDoesNot)
{
    const std::string file = writeFile("reload.chl", "h\n100,200,1,2,3\n");
    ChromalogPanel& panel = make(wells.ordinary, 0.0f, 1000.0f, 'M', 1000.0f, file);
    ASSERT_EQ(panel.intervals().size(), 1u);
    // The file changes behind the panel's back. The draw that follows must still paint one
    // interval, which shows that painting uses the list in memory and not the file.
    writeFile("reload.chl", "h\n100,200,1,2,3\n300,400.7,4,5,6\n");
    RecordingDisplay display;
    EXPECT_EQ(paintedBy(panel, display).size(), 1u);
    panel.reload();
    ASSERT_EQ(panel.intervals().size(), 2u);
    EXPECT_FLOAT_EQ(panel.intervals()[1].base, 400.7f);
    // The reload replaces the intervals but leaves the panel on its well.
    EXPECT_EQ(panel.getWell(), wells.ordinary);
}

TEST_P(ChromalogPanelTest, TheStoredTextKeepsWellModeAndPath)
{
    // The bar in the file name is also the separator of the stored fields. The path can hold it
    // only because it is the last field and runs to the end of the text.
    const std::string file = writeFile("a|b 0.29.chl", "h\n2048.29,2100.7,1,2,3\n");
    // Counted from 0, the kind 27 is field 0, the width 12.7 field 4 and the unit field 9. The
    // title follows as field 11, then the well as 12, the depth mode as 13 and the path from 14
    // on.
    const std::string common = "27|70|0|0|12.7|500|-250.29|-0.7|500|M|0|";
    const std::string text = common + "Gas 0.29|" + std::to_string(wells.elevation) + "|1|" + file;
    ASSERT_EQ(document().createPanel(0, 0, text, 1, 0, 0, "ADM"), 1) << text;
    auto* panel = dynamic_cast<ChromalogPanel*>(document().panels().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->dataFile(), file) << "a bar in the path does not cut it";
    // The interval at 2048.29 lies far outside the panel's range of -250.29 to -0.7 and is still
    // held: reading keeps all intervals, and the range cuts only when drawing.
    EXPECT_EQ(panel->intervals().size(), 1u);
    EXPECT_EQ(panel->elevation, 1);
    EXPECT_EQ(panel->depthMode, 1);
    EXPECT_FLOAT_EQ(panel->getWidth(), 12.7f);
    EXPECT_EQ(panel->title, "Gas 0.29");
    std::string written;
    panel->writeAttributes(written);
    const PanelFields fields(written);
    EXPECT_EQ(fields.integer(12), wells.elevation);
    EXPECT_EQ(fields.integer(13), 1);
    // Compares the tail of the text instead of a field, because splitting at the bars would cut
    // this path in two.
    EXPECT_EQ(written.substr(written.size() - file.size()), file);

    // An empty stored title keeps the kind's own.
    const std::string untitled = common + "|" + std::to_string(wells.elevation) + "|0|";
    // The stored text ends with an empty path, so no file is read. The panel is added behind the
    // first one, which is why the last in the list is looked at.
    ASSERT_EQ(document().createPanel(0, 0, untitled, 1, 0, 0, "ADM"), 1);
    EXPECT_EQ(document().panels().back()->title, "Chromalog");
    EXPECT_TRUE(messages_.texts().empty()) << "no file chosen is no failure";
}

TEST_P(ChromalogPanelTest, ThePictureShowsTheColours)
{
    const std::string file = writeFile("picture.chl", "h\n2100.7,2200.29,255,0,0\n2200.29,2300,0,0,255\n"
                                                      "2250,2260.7,0,200,0\n");
    ChromalogPanel& panel = make(wells.ordinary, 2048.29f, 2400.7f, 'M', 1000.0f, file);
    panel.x = 1.0f;
    panel.y = 1.0f;
    // Ten pixels a millimetre, with a margin of 1 mm on every side. A pixel row is then the same
    // number as a logical y, so the helper's results serve directly as rows.
    const int width = 220, height = static_cast<int>(10.0f * (panel.height + 2.0f));
    auto image = pictureDisplay(width, height);
    panel.draw(image.get(), nullptr);
    keepPicture(*image, "chromalog-" + TestDatabase::kindName(GetParam()));
    const int left = 20, right = 200;
    // Takes three pixels off at each end, so that outlines and rounding at the edge of a band do
    // not disturb the exact counts below.
    const auto rows = [&](double top, double base) {
        return std::pair{pageY(panel, top) + 3, pageY(panel, base) - 3};
    };
    const auto [redTop, redBase] = rows(2100.7, 2200.29);
    // The count must equal the area of the rectangle, so a single pixel of another colour fails
    // the test.
    EXPECT_EQ(pixelsOf(*image, zColor(255, 0, 0), left, redTop, right, redBase), (right - left) * (redBase - redTop));
    const auto [greenTop, greenBase] = rows(2250, 2260.7);
    EXPECT_EQ(pixelsOf(*image, zColor(0, 200, 0), left, greenTop, right, greenBase),
              (right - left) * (greenBase - greenTop))
        << "the later interval paints over the earlier";
    // Blue reaches down to 2300, but green covers it from 2250, so only the part above the green
    // band is counted.
    const auto [blueTop, blueBase] = rows(2200.29, 2250);
    EXPECT_EQ(pixelsOf(*image, zColor(0, 0, 255), left, blueTop, right, blueBase), (right - left) * (blueBase - blueTop));
    const auto [whiteTop, whiteBase] = rows(2300, 2400.7);
    EXPECT_EQ(pixelsOf(*image, zColor(255, 255, 255), left, whiteTop, right, whiteBase),
              (right - left) * (whiteBase - whiteTop))
        << "nothing below the last interval";
}

VX_DB_SUITE(ChromalogPanelTest);

// The chromalog column of the demo's chart of every kind, read from its
// stored text: its file is there and paints the well's column.
class DemoChromalogPicture : public FurnitureDbTest {};

TEST_P(DemoChromalogPicture, TheDemoWellShowsItsFile)
{
    ScriptedMessages messages;
    std::vector<std::string> texts;
    ASSERT_TRUE(forEachRow("SELECT attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(demoFullChart) +
                               " ORDER BY panel_no",
                           [&](const SqlQuery& q) {
                               // A column is read once.
                               const std::string text = q.text(1);
                               // Searching backwards from position 0 can match only at the start,
                               // so this asks whether the text begins with kind 27. The bar keeps
                               // out longer numbers such as 270.
                               if (text.rfind("27|", 0) == 0)
                                   texts.push_back(text);
                           }));
    ASSERT_EQ(texts.size(), 1u);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        PanelList chart;
        ASSERT_EQ(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"), 1);
        auto* panel = dynamic_cast<ChromalogPanel*>(chart.panels().front());
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(panel->intervals().size(), 5u);
        panel->x = 1.0f;
        panel->y = 1.0f;
        const int width = 220, height = static_cast<int>(10.0f * (panel->height + 2.0f));
        auto image = pictureDisplay(width, height);
        panel->draw(image.get(), nullptr);
        keepPicture(*image, "demo-chromalog-" + std::to_string(panel->getWell()) + "-" +
                                TestDatabase::kindName(GetParam()));
        // Starts 20 pixels under the header, clear of its frame and of the 1.5 mm before the first
        // depth.
        const int below = toLogical(panel->y + panel->headerHeight) + 20;
        // The area is 180 pixels wide, from 20 to 200, and ends 40 above the foot of the image.
        // Taking away the white pixels leaves the painted ones whatever their colours, so the test
        // need not know the colours in the demo file.
        const int painted = (width - 40) * (height - 40 - below) -
                            pixelsOf(*image, zColor(255, 255, 255), 20, below, width - 20, height - 40);
        EXPECT_GT(painted, (width - 40) * (height - 40 - below) / 2) << "most of the column is coloured";
    }
    EXPECT_TRUE(messages.texts().empty());
}

VX_DB_SUITE(DemoChromalogPicture);

// A well of its own, on a fresh database, with an age gap at 1050 m (10 to
// 20 Ma) on its line of correlation.
class ChromalogAgeGapDb : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // Two nodes at 1050 m carry the ages 10 and 20, and that makes the gap. The nodes at 900 m
        // (5 Ma) and 1400 m (30 Ma) give the slopes above and below it.
        for (const char* sql :
             {"INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
              "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
              "INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1)",
              "INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 900, 5, 0), "
              "(1, 0, 1050, 10, 0), (1, 0, 1050, 20, 4), (1, 0, 1400, 30, 0)"})
            run(sql);
        // The well is loaded only after its rows are in the database, since loading reads them
        // from there.
        ensureWellLoaded(1);
    }
    void TearDown() override
    {
        // The list of wells is shared beyond this fixture, so well 1 is dropped before the
        // database goes; a later test could otherwise find it still loaded.
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
    ChartSettingsGuard settings;
    TempFolder folder;
};

// In age mode a band across the gap stops at its top and starts again at
// its foot; the bands beside it are drawn as they lie, the gap stays white.
TEST_P(ChromalogAgeGapDb, ABandAcrossAnAgeGapStopsAtItsTopAndStartsAgainAtItsFoot)
{
    const std::string file = folder.file("gap.chl");
    std::ofstream(file, std::ios::binary) << "h\n1000,1100,255,0,0\n1100,1200,0,0,255\n1040,1049.7,0,200,0\n";
    ChromalogPanel panel(900.0f, 1400.0f, 'M', 1000.0f, 1, 0.0f);
    panel.x = 20.0f;
    panel.depthMode = 3;
    panel.readDataFile(file);
    mapAsItsChart(panel);
    RecordingDisplay display;
    const std::vector<Painted> painted = paintedBy(panel, display);
    // 5 Ma at 900 m on y 71.5, a Ma 10 mm: the gap from y 121.5 to 221.5;
    // 1000 m at 104.8, 1049.7 m at 121.4, 1100 m at 235.7, 1200 m at 264.3.
    const zColor white(255, 255, 255), red(255, 0, 0), blue(0, 0, 255), green(0, 200, 0);
    // Above the gap 150 m take 5 Ma or 50 mm, so 1000 m lies 33.3 mm below 71.5. Below it 350 m
    // take 10 Ma or 100 mm, so 1100 m lies 14.3 mm below 221.5. The red band crosses 1050 m and
    // becomes two rectangles, which makes five figures from three lines. The white of the gap
    // comes first and the bands follow in file order.
    const std::vector<std::tuple<int, int, zColor>> expected = {
        {1215, 2215, white}, {1048, 1215, red}, {2215, 2357, red}, {2357, 2643, blue}, {1182, 1214, green}};
    ASSERT_EQ(painted.size(), expected.size()) << display.script();
    for (std::size_t i = 0; i < painted.size(); ++i) {
        EXPECT_NEAR(painted[i].upper, std::get<0>(expected[i]), 1) << i;
        EXPECT_NEAR(painted[i].lower, std::get<1>(expected[i]), 1) << i;
        EXPECT_EQ(painted[i].colour, std::get<2>(expected[i])) << i;
    }
}

VX_DB_SUITE(ChromalogAgeGapDb);
