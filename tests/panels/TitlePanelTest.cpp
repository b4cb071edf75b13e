// The chart header: its rows for one well (labels by well kind, interval and
// scale texts, dates, position), the free-format style, the bold centre fit,
// what it stores and reads back (each text into its own field, nothing that
// could shift a field), and that drawing loads no well.
#include "chart/ChartLabels.h"
#include "drawing/DrawPrimitives.h"
#include "chart/PanelFields.h"
#include "model/Well.h"
#include "panels/DepthKeyPanel.h"
#include "panels/Logo.h"
#include "panels/TitlePanel.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Draws chart headers on a recording display and compares the texts and their places, then takes
// headers through their stored form and back. One group of tests builds a panel with header(),
// changes its settings, draws it and looks texts up with at() or has(). The other sends a stored()
// line through load(), so the chart itself creates the panel, and reads the getters or writes the
// attributes out again. Both rest on shared chart settings and a shared well cache, which SetUp
// and the tests set before they draw.
class TitlePanelTest : public FurnitureDbTest {
protected:
    // The base fixture is set up first, so the range, scale and datum switch given here stand
    // whatever it leaves behind. A test that needs others overwrites them before it draws, since
    // the interval and scale texts come from these settings and not from the panel.
    void SetUp() override
    {
        FurnitureDbTest::SetUp();
        CH_TDEPTH = 1500.0f;
        CH_BDEPTH = 1560.0f;
        CH_SCALE = 2500.0f;
        geodeticDatumColumn = true;
    }

    // A single-well header 300 mm wide at (10, 20), every well row shown.
    std::unique_ptr<TitlePanel> header(int wellId)
    {
        // The third argument is the height, 40 mm, so the header covers x 10 to 310 and y 20 to
        // 60. The expected places in the tests are worked out from these edges at ten logical
        // units a millimetre.
        auto panel = std::make_unique<TitlePanel>(1, 1, 40.0f);
        panel->x = 10.0f;
        panel->y = 20.0f;
        panel->width = 300.0f;
        panel->setShowOperator(1);
        panel->setShowWellCode(1);
        panel->setWell(wellId);
        return panel;
    }
    static std::vector<std::string> drawnTexts(TitlePanel& panel, RecordingDisplay& display)
    {
        panel.draw(&display, nullptr);
        return display.texts();
    }
    // Where a text was drawn (logical units), if it was.
    static std::optional<zPoint> at(const RecordingDisplay& display, const std::string& text)
    {
        // The whole string must match, and the first match wins, so a text drawn twice is reported
        // at its earlier place.
        for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Text))
            if (f.text == text)
                return f.points[0];
        return std::nullopt;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The header of a stored text, the only panel of the test's chart.
    TitlePanel* load(const std::string& text, int useStored = 1)
    {
        // The chart is emptied first so that the new panel is certain to be the last one below. A
        // panel from an earlier load is then no longer in the chart, which is why callers replace
        // their pointer with each new result.
        while (document().pop()) {
        }
        if (!document().createPanel(0, document().count(), text, useStored, 0, 0, "ADM"))
            return nullptr;
        // A stored text that makes some other type of panel gives null here, as a refused text
        // does above, so callers assert the pointer before using it.
        return dynamic_cast<TitlePanel*>(document().panels().back());
    }
    // Counted from 0, the fixed part fills fields 0 to 14, so rest begins at field 15 with the
    // author, then the title and the subtitle. With six values in rest, the well number lands in
    // field 21.
    std::string stored(int wellId, const std::string& rest) const
    {
        return "12|0|0|0|583.5|40|0|0|-1|M|0|Chart Header|1|40|1|" + rest + "|" + std::to_string(wellId);
    }
};

TEST_P(TitlePanelTest, WellRowsFollowTheKindOfWell)
{
    struct Case {
        int well;
        const char *name, *code, *interval;
    };
    // The chart range is the same 1500 to 1560 for both wells. The elevation well shows it with
    // its sign turned, and its name and code rows take other labels.
    const Case cases[] = {
        {wells.ordinary, "Well Name : Fixture Deviated-1", "Well Code", ": 1500.00m - 1560.00m"},
        {wells.elevation, "Section : Fixture Section-1", "Code", ": -1500.00m - -1560.00m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = header(c.well);
        panel->setHeaderTitle("Harrow correlation");
        panel->setSubTitle("Ages from biozones");
        panel->setAuthor("J. Smith");
        RecordingDisplay display;
        const auto texts = drawnTexts(*panel, display);
        // Labels start 5 mm inside the left edge: 10 + 5 = 15 mm, or 150 units. From the operator
        // at 300 down to the date at 500 the rows are 50 units, or 5 mm, apart, with values at 300
        // and the right-hand texts at 700.
        EXPECT_EQ(at(display, c.name), (zPoint{150, 230})) << display.script();
        EXPECT_EQ(at(display, "Operator"), (zPoint{150, 300}));
        EXPECT_EQ(at(display, c.code), (zPoint{150, 350}));
        EXPECT_EQ(at(display, "Interval"), (zPoint{150, 400}));
        EXPECT_EQ(at(display, c.interval), (zPoint{300, 400}));
        EXPECT_EQ(at(display, "Harrow correlation"), (zPoint{700, 400}));
        EXPECT_EQ(at(display, ": 1:2500"), (zPoint{300, 450}));
        EXPECT_EQ(at(display, "Ages from biozones"), (zPoint{700, 450}));
        EXPECT_EQ(at(display, "Chart date"), (zPoint{150, 500}));
        EXPECT_EQ(at(display, "J. Smith"), (zPoint{700, 500}));
        EXPECT_FALSE(has(texts, "Spudded")) << "dates off";
    }
}

TEST_P(TitlePanelTest, IntervalAndScaleTexts)
{
    struct Case {
        char units;
        float top, base, scale;
        int type;
        const char *interval, *scaleText;
    };
    // Short ranges keep two decimals and long ones are rounded to whole units: 60 m gives
    // 1500.00m, while 2000 m gives 1500m and 0.7 in a 499.3 ft range becomes 1'. Scale type 3
    // divides by 1000, so 2500 reads 2.5 Ma. Type 2 ignores the number altogether.
    const Case cases[] = {
        {'M', 1500.0f, 1560.0f, 2500.0f, 0, ": 1500.00m - 1560.00m", ": 1:2500"},
        {'M', 1500.0f, 3500.0f, 1000.29f, 0, ": 1500m - 3500m", ": 1:1000.29"},
        {'F', 2048.29f, 2048.7f, 2500.0f, 3, ": 2048.29' - 2048.70'", ": 10mm:2.5 Ma"},
        {'F', 0.7f, 500.0f, 500.0f, 2, ": 1' - 500'", ": Not to scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        CH_UNITS = c.units;
        CH_TDEPTH = c.top;
        CH_BDEPTH = c.base;
        CH_SCALE = c.scale;
        CH_SCALET = c.type;
        auto panel = header(wells.ordinary);
        RecordingDisplay display;
        const auto texts = drawnTexts(*panel, display);
        EXPECT_TRUE(has(texts, c.interval)) << display.script();
        EXPECT_TRUE(has(texts, c.scaleText)) << display.script();
    }
}

TEST_P(TitlePanelTest, ColumnsOfDifferentRangesOrScalesShowVarious)
{
    // Each call adds one more column and none is taken away, so every step below is judged
    // together with the columns before it. The header itself is not put into the chart; it reads
    // the columns there when it draws.
    auto column = [&](float top, float base, float scale) {
        auto* key = new DepthKeyPanel("Depth", top, base, 'C', scale, 0.0f);
        document().push(key);
    };
    column(1000.0f, 2000.0f, 1000.0f);
    // As a float, 1000.00005 becomes about 1000.00006, a real difference from 1000 that is still
    // below the tolerance. An exact comparison would show "Various" here.
    column(1000.00005f, 2000.0f, 1000.00005f);   // within 0.0001: the same
    auto panel = header(wells.ordinary);
    RecordingDisplay same;
    EXPECT_FALSE(has(drawnTexts(*panel, same), "Various"));

    // The base differs by 48.29 but the scale agrees with the earlier columns, so just the
    // interval value changes. Its place at y 400 tells it from the scale value one row lower.
    column(1000.0f, 2048.29f, 1000.0f);
    RecordingDisplay ranges;
    auto texts = drawnTexts(*panel, ranges);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Various"), 1) << ranges.script();
    EXPECT_EQ(at(ranges, "Various"), (zPoint{300, 400}));

    // The scale now differs as well. The range still differs because of the column before, hence
    // two.
    column(1000.0f, 2000.0f, 500.0f);
    RecordingDisplay both;
    texts = drawnTexts(*panel, both);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Various"), 2);
}

TEST_P(TitlePanelTest, DatesAndPositionRows)
{
    auto panel = header(wells.ordinary);
    panel->showSpudCompletion = 1;
    panel->showLatLong = 1;
    RecordingDisplay display;
    drawnTexts(*panel, display);
    // The dates share the rows of the operator (300) and the well code (350), in the right-hand
    // columns. They therefore push nothing down.
    EXPECT_EQ(at(display, "Spudded"), (zPoint{700, 300})) << display.script();
    EXPECT_EQ(at(display, ": 11 August 2015"), (zPoint{880, 300}));
    EXPECT_EQ(at(display, "Completed"), (zPoint{700, 350}));
    EXPECT_EQ(at(display, ": 30 September 2015"), (zPoint{880, 350}));
    // The position takes a row of its own at 400, so the interval moves from 400 to 450.
    EXPECT_EQ(at(display, ": 57\u00B048' 0.00\"N   1\u00B054' 0.00\"E  (Datum : ED50 )"), (zPoint{300, 400}));
    EXPECT_EQ(at(display, "Interval"), (zPoint{150, 450}));

    // Operator off: the spud date takes the first columns of its row.
    panel->setShowOperator(0);
    RecordingDisplay alone;
    drawnTexts(*panel, alone);
    EXPECT_EQ(at(alone, "Spudded"), (zPoint{150, 300})) << alone.script();
    EXPECT_EQ(at(alone, ": 11 August 2015"), (zPoint{300, 300}));
    EXPECT_FALSE(at(alone, "Operator"));
    // Without the column the datum is not shown.
    geodeticDatumColumn = false;
    // The 0 looks the well up without loading it, and the result is used unchecked, so the well
    // must already be in the cache at this point.
    EXPECT_EQ(latLongText(*findWell(wellList, wells.ordinary, 0)), ": 57\u00B048' 0.00\"N   1\u00B054' 0.00\"E ");
}

TEST_P(TitlePanelTest, BoldCentreNameOnlyWhereItFits)
{
    struct Case {
        float width;
        bool drawn;
    };
    // The name is 180 mm wide. At width 600 it starts at 10 + 300 - 90 = 220 mm, clear of the
    // title that begins at 70 mm. At width 300 it would start at 10 + 150 - 90 = 70 mm, right on
    // top of that title, and is left out.
    for (const Case& c : {Case{600.0f, true}, Case{300.0f, false}}) {
        SCOPED_TRACE(c.width);
        auto panel = header(wells.ordinary);
        panel->width = c.width;
        panel->boldCentre = 1;
        panel->centreSize = 20.0f;
        panel->setHeaderTitle("A title of some forty characters long...");
        RecordingDisplay display;
        drawnTexts(*panel, display);
        const auto name = at(display, "Fixture Deviated-1");
        EXPECT_EQ(name.has_value(), c.drawn) << display.script();
        // 18 characters of 20 mm: 180 mm wide, 20 mm high, centred.
        if (name) {
            EXPECT_EQ(*name, (zPoint{toLogical(10.0f + 300.0f - 90.0f), toLogical(20.0f + 20.0f - 10.0f)}));
        }
    }
}

TEST_P(TitlePanelTest, FreeFormatLinesThenTheDateRow)
{
    auto panel = header(wells.ordinary);
    panel->setSingleWell(0);
    // Each line break starts a new row from the header's top edge at 200, 50 units apart. The date
    // row stands at 400, two steps below the third line.
    panel->setFreeFormatText("Harrow field\r\nCorrelation of 57\u00B0N wells\r\nPanel 0.7");
    panel->boldCentre = 1;
    panel->setCentreTitle("HARROW");
    panel->setAuthor("J. Smith");
    RecordingDisplay display;
    const auto texts = drawnTexts(*panel, display);
    EXPECT_EQ(at(display, "Harrow field"), (zPoint{150, 200})) << display.script();
    EXPECT_EQ(at(display, "Correlation of 57\u00B0N wells"), (zPoint{150, 250}));
    EXPECT_EQ(at(display, "Panel 0.7"), (zPoint{150, 300}));
    EXPECT_EQ(at(display, "Chart date"), (zPoint{150, 400}));
    EXPECT_TRUE(at(display, "HARROW")) << "the centre title needs no room";
    EXPECT_FALSE(has(texts, "Operator"));
}

TEST_P(TitlePanelTest, EnclosureTextOnTheRightRisesForTheProject)
{
    auto panel = header(wells.ordinary);
    panel->setEnclosureText("Encl. 3");
    struct Case {
        int bold, project;
        float raise;
        float height;   // of the text's font
    };
    for (const Case& c : {Case{0, 0, 0.0f, 3.0f}, Case{0, 1, 3.5f, 3.0f}, Case{1, 1, 6.0f, 5.0f}}) {
        panel->plotBold = c.bold;
        panel->showProject = c.project;
        RecordingDisplay display;
        drawnTexts(*panel, display);
        // The recording display counts a character as half its height wide, and the text has
        // seven. At height 3 that is 10.5 mm, so x is 310 - 10.5 - 3 = 296.5 mm and y is 60 - 3 -
        // 1 = 56 mm, before any raise for the project.
        const float textWidth = 7 * c.height / 2;
        EXPECT_EQ(at(display, "Encl. 3"),
                  (zPoint{toLogical(310.0f - textWidth - 3.0f), toLogical(60.0f - c.height - 1.0f - c.raise)}))
            << display.script();
    }
    panel->plotOnRight = 0;
    panel->plotBold = 0;
    RecordingDisplay left;
    drawnTexts(*panel, left);
    // On the left the text takes the row under the date, 500 + 50. The project is still switched
    // on from the last case and does not raise it here.
    EXPECT_EQ(at(left, "Encl. 3"), (zPoint{150, 550}));
}

TEST_P(TitlePanelTest, DrawingLoadsNoWell)
{
    // The chart's current well is not in the cache: no well rows, the date
    // row at the top, and the cache as it was.
    CH_WELL = wells.feet;
    // Well 0 stands for no well of its own, so the header falls back on the chart's current well.
    // The cache is counted after the header is built, so that the comparison below covers the
    // drawing alone.
    auto panel = header(0);
    const std::size_t cached = wellList.wells().size();
    RecordingDisplay display;
    const auto texts = drawnTexts(*panel, display);
    EXPECT_FALSE(has(texts, "Interval"));
    EXPECT_EQ(at(display, "Chart date"), (zPoint{150, 200}));
    EXPECT_EQ(wellList.wells().size(), cached);
    // Once in the cache, the current well is shown.
    findWell(wellList, wells.feet, 1);
    RecordingDisplay shown;
    EXPECT_TRUE(has(drawnTexts(*panel, shown), "Well Name : Fixture Vertical-1"));
}

TEST_P(TitlePanelTest, EachTextGoesBackIntoItsOwnField)
{
    TitlePanel* panel = load(stored(wells.ordinary, "J. Smith|Harrow correlation|Ages from biozones|1|1|1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAuthor(), "J. Smith");
    EXPECT_EQ(panel->getHeaderTitle(), "Harrow correlation");
    EXPECT_EQ(panel->getSubTitle(), "Ages from biozones");
    EXPECT_EQ(panel->getWell(), wells.ordinary);
    EXPECT_FLOAT_EQ(panel->height, 40.0f);
    // Saved and loaded twice over, the texts stay where they were.
    std::string text;
    // The text is replaced and not added to, so the same string serves for each round. Two rounds
    // are made because a field that moves by one place on each save would show more plainly the
    // second time.
    panel->writeAttributes(text);
    panel = load(text);
    ASSERT_NE(panel, nullptr);
    panel->writeAttributes(text);
    panel = load(text);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAuthor(), "J. Smith");
    EXPECT_EQ(panel->getHeaderTitle(), "Harrow correlation");

    // An empty text is stored as "^^^^", a single blank as itself.
    panel->setAuthor("");
    panel->setHeaderTitle(" ");
    panel->setSubTitle("");
    panel->writeAttributes(text);
    // The raw fields are read as well as the getters, since a getter returning an empty text
    // cannot show how that text was stored. An empty author must still hold field 15, or the title
    // would be read in its place.
    const PanelFields fields(text);
    EXPECT_EQ(fields.text(15), "^^^^");
    EXPECT_EQ(fields.text(16), " ");
    EXPECT_EQ(fields.text(17), "^^^^");
    panel = load(text);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAuthor(), "");
    EXPECT_EQ(panel->getHeaderTitle(), " ");
}

TEST_P(TitlePanelTest, ShortTextsTakeTheDefaultsAndOnlySingleWellHeadersAWell)
{
    // This text has 22 fields where a full one has 33, so everything past the well number must
    // come from defaults.
    TitlePanel* single = load(stored(wells.ordinary, "^^^^|^^^^|^^^^|1|1|0"));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->showProject, 1);
    EXPECT_EQ(single->plotOnRight, 1);
    EXPECT_FLOAT_EQ(single->centreSize, 20.0f);
    // The flags are 0 or 1, so a sum of 0 means that each one is off.
    EXPECT_EQ(single->boldCentre + single->showSpudCompletion + single->showLatLong + single->plotBold +
                  single->showDescription,
              0);
    EXPECT_EQ(single->getEnclosureText(), "");
    EXPECT_EQ(single->getWell(), wells.ordinary);

    // The one difference from the text above is field 19, now 0, which makes the header
    // free-format. The well number is still in the text and must be ignored.
    TitlePanel* free = load(stored(wells.ordinary, "^^^^|^^^^|^^^^|1|0|0"));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getWell(), 0) << "a free-format header gets no well";

    // A template binds the chart's current well instead of the stored one.
    CH_WELL = wells.elevation;
    TitlePanel* fromTemplate = load(stored(wells.ordinary, "^^^^|^^^^|^^^^|1|1|0"), 0);
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_EQ(fromTemplate->getWell(), wells.elevation);
}

TEST_P(TitlePanelTest, TypedTextsCannotShiftTheStoredFields)
{
    auto panel = header(wells.ordinary);
    panel->setAuthor("Smith | Jones");
    panel->setHeaderTitle(std::string(100, 'T'));
    // The accented letter is one character but two bytes in UTF-8. The limit of 79 therefore
    // leaves it and 78 others, where a count by bytes would leave 77.
    panel->setSubTitle("\u00E9" + std::string(120, 's'));
    panel->setEnclosureText("Encl.|3");
    panel->setCentreTitle(std::string(60, 'C'));
    panel->setFreeFormatText("one|two\nthree\rfour");
    EXPECT_EQ(panel->getAuthor(), "Smith / Jones");
    EXPECT_EQ(panel->getHeaderTitle(), std::string(79, 'T'));
    EXPECT_EQ(panel->getSubTitle(), "\u00E9" + std::string(78, 's')) << "cut by characters";
    EXPECT_EQ(panel->getEnclosureText(), "Encl./3");
    EXPECT_EQ(panel->getCentreTitle(), std::string(50, 'C'));
    // A lone \n and a lone \r each become \r\n, and the bar becomes a slash.
    EXPECT_EQ(panel->getFreeFormatText(), "one/two\r\nthree\r\nfour") << "line breaks as the template files keep them";
    std::string text;
    panel->writeAttributes(text);
    // The bar separates the stored fields. Left as typed, the three bars in the author, enclosure
    // and free-format texts would raise the count from 33 to 36.
    EXPECT_EQ(PanelFields(text).count(), 33);
}

TEST_P(TitlePanelTest, ReloadReadsTheLogoFileAgain)
{
    TempFolder folder;
    setLogoFolder(folder.path());
    // The stream is a temporary, closed at the end of the statement, so the lines are on disk
    // before the panel reads them. Writing again replaces the file.
    auto write = [&](const char* lines) { std::ofstream(folder.file("logo.dat")) << lines; };
    write("TOPRIGHTINSET 60, 3\nLINE 0, 0, 10, 0\n");
    auto panel = header(wells.ordinary);
    // The inset line counts as an entry too: one LINE gives 2, and two give 3 after the reload.
    ASSERT_EQ(panel->logo()->lines().size(), 2u);
    write("TOPRIGHTINSET 60, 3\nLINE 0, 0, 10, 0\nLINE 0, 5, 10, 5\n");
    EXPECT_EQ(panel->logo()->lines().size(), 2u) << "read once, not on every repaint";
    panel->reload();
    EXPECT_EQ(panel->logo()->lines().size(), 3u);
    // The logo stands at the header's top right corner.
    RecordingDisplay display;
    panel->draw(&display, nullptr);
    const auto lines = display.figuresOf(RecordedFigure::Line);
    ASSERT_GE(lines.size(), 2u);
    // The logo's two lines are the last lines drawn, so the second from the end is the one from 0,
    // 0. It starts 60 mm left of the right edge and 3 mm below the top, at 2500, 230.
    EXPECT_EQ(lines[lines.size() - 2].points[0], (zPoint{toLogical(310.0f - 60.0f), toLogical(20.0f + 3.0f)}));
    // The logo folder outlives the test, so it is set back before the temporary folder goes out of
    // use.
    setLogoFolder(".");
}

TEST_P(TitlePanelTest, PictureOfAHeader)
{
    auto panel = header(wells.ordinary);
    panel->x = 5.0f;
    panel->y = 5.0f;
    panel->width = 410.0f;
    panel->height = 40.0f;
    panel->showSpudCompletion = 1;
    panel->showLatLong = 1;
    panel->boldCentre = 1;
    panel->centreSize = 12.0f;
    panel->setHeaderTitle("Harrow correlation");
    panel->setSubTitle("Ages from biozones");
    panel->setAuthor("J. Smith");
    panel->setEnclosureText("Enclosure 3");
    panel->showDescription = 1;
    // The picture holds the 410 by 40 mm header with a 5 mm margin all round, at ten pixels a
    // millimetre.
    auto picture = pictureDisplay(4200, 500);
    QtDisplayImage& image = *picture;
    panel->draw(&image, nullptr);
    keepPicture(image, "header");
    // The well's name in large bold letters in the middle of the header.
    EXPECT_GT(pixelsOf(image, zColor(0, 0, 0), 1600, 200, 2600, 300), 2000);
}

// Every test above runs once for each kind of database. The kind's name ends the test's name, so
// it must be distinct and made of characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(Db, TitlePanelTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
