// The chart key panel: the numbered texts of the chart key list in columns,
// "more..." where they run out of room (never a taller key), no text keys
// after a section that ran out, the sections' titles from the chart labels,
// at most fifteen abundance schemes, and what a short stored text means.
#include "chart/ChartKeyList.h"
#include "chart/ChartLabels.h"
#include "drawing/DrawPrimitives.h"
#include "chart/PanelFields.h"
#include "model/AbundanceScheme.h"
#include "panels/ChartKeyPanel.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class ChartKeyPanelTest : public ::testing::Test {
protected:
    void TearDown() override { setAbundanceSchemeSource(nullptr); }

    // A key at (10, 20) with only the text keys on.
    static std::unique_ptr<ChartKeyPanel> textKey(int vertical, float width, float height)
    {
        auto key = std::make_unique<ChartKeyPanel>(vertical, 1, 1, height);
        key->x = 10.0f;
        key->y = 20.0f;
        key->width = width;
        key->setTextKey(1);
        return key;
    }
    static std::vector<std::string> texts(const RecordingDisplay& display) { return display.texts(); }
    static bool has(const std::vector<std::string>& list, const std::string& text)
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    static void registerTexts(int count)
    {
        for (int i = 1; i <= count; ++i)
            chartKeyList.addKey("Footnote " + std::to_string(i) + ": 0.29 per cent");
    }

    FurnitureSettings settings;
};

TEST_F(ChartKeyPanelTest, TextKeysInRegistrationOrder)
{
    chartKeyList.addKey("Maastrichtian");
    chartKeyList.addKey("Campanian - Santonian");
    chartKeyList.addKey("Maastrichtian");
    chartKeyList.addKey("Lower Cretaceous undifferentiated");
    auto key = textKey(0, 200.0f, 30.0f);
    RecordingDisplay display;
    key->draw(&display, nullptr);
    EXPECT_EQ(texts(display), (std::vector<std::string>{"Text Keys", "*1", "Maastrichtian", "*2",
                                                        "Campanian - Santonian", "*3",
                                                        "Lower Cretaceous undifferentiated"}));
    // Rows one line (2.5 mm) apart from the top of the band.
    const auto figures = display.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(figures[0].points[0], (zPoint{110, 200}));
    EXPECT_EQ(figures[1].points[0], (zPoint{110, 225}));
    EXPECT_EQ(figures[2].points[0], (zPoint{150, 225}));
    EXPECT_EQ(figures[5].points[0], (zPoint{110, 275}));
}

TEST_F(ChartKeyPanelTest, NoListNoHeading)
{
    auto key = textKey(0, 200.0f, 30.0f);
    RecordingDisplay display;
    key->draw(&display, nullptr);
    EXPECT_TRUE(texts(display).empty());
}

TEST_F(ChartKeyPanelTest, TextsPastTheLastColumnEndInMore)
{
    struct Case {
        int vertical;
        float width, height;
        int shown;   // entries that fit
    };
    // Horizontal: 60 mm hold one 48 mm column of 30 mm: the heading and 11 rows.
    // Vertical: the column starts below the 70 mm header.
    for (const Case& c : {Case{0, 60.0f, 30.0f, 11}, Case{1, 60.0f, 100.0f, 11}, Case{0, 110.0f, 30.0f, 22}}) {
        SCOPED_TRACE(c.width + c.vertical);
        chartKeyList.clear();
        registerTexts(40);
        auto key = textKey(c.vertical, c.width, c.height);
        RecordingDisplay display;
        key->draw(&display, nullptr);
        const auto shown = texts(display);
        EXPECT_TRUE(has(shown, "*" + std::to_string(c.shown))) << display.script();
        EXPECT_FALSE(has(shown, "*" + std::to_string(c.shown + 1)));
        ASSERT_TRUE(has(shown, "more..."));
        const float right = 10.0f + c.width, bottom = 20.0f + c.height;
        for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Text))
            if (f.text == "more...")
                EXPECT_EQ(f.points[0], (zPoint{toLogical(right - 8.0f), toLogical(bottom - 3.0f)}));
        EXPECT_FLOAT_EQ(key->height, c.height) << "the key does not grow";
    }
}

// A key with room for fewer texts than it is given lists first those that
// nothing else on the chart shows (a zone too thin for its number, a title),
// then, as room allows, those whose place writes them shortened without it,
// each under its own number; the key list then lists just those.
TEST_F(ChartKeyPanelTest, TheRoomGoesFirstToTextsNothingElseShows)
{
    // One 48 mm column of 30 mm: the heading and 11 rows.
    for (int i = 1; i <= 12; ++i)
        chartKeyList.addKey("Zone \xc3\x98stby " + std::to_string(i), true, true);
    chartKeyList.addKey("CS38 transgressive (Ardcraig-1 545-545 m)", false);
    chartKeyList.addKey("Header title 9.6666 m", true, false);
    chartKeyList.addKey("Zone \xc3\x98stby 3", false, false);   // also where it cannot be shortened
    auto key = textKey(0, 60.0f, 30.0f);
    RecordingDisplay measuring;
    const std::vector<int> listed = key->keyEntriesListed(&measuring);
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14}));
    chartKeyList.setListed(listed);
    RecordingDisplay display;
    key->draw(&display, nullptr);
    const auto shown = texts(display);
    for (const char* text : {"*13", "CS38 transgressive (Ardcraig-1 545-545 m)", "*14", "Header title 9.6666 m", "*3",
                             "*9", "more..."})
        EXPECT_TRUE(has(shown, text)) << text << "\n" << display.script();
    for (const char* text : {"*10", "*12", "Zone \xc3\x98stby 10"})
        EXPECT_FALSE(has(shown, text)) << text;
    EXPECT_TRUE(chartKeyList.lists(14));
    EXPECT_FALSE(chartKeyList.lists(10));
    EXPECT_TRUE(chartKeyList.lists(3));
}

TEST_F(ChartKeyPanelTest, NoTextKeysAfterASectionThatRanOut)
{
    registerTexts(2);
    // The boundary types need more than a 10 mm band holds.
    auto key = textKey(0, 60.0f, 10.0f);
    key->setBoundaryKey(1);
    RecordingDisplay display;
    key->draw(&display, nullptr);
    const auto shown = texts(display);
    EXPECT_TRUE(has(shown, "more..."));
    EXPECT_FALSE(has(shown, "Text Keys")) << display.script();
}

TEST_F(ChartKeyPanelTest, SectionTitlesFollowTheChartLabels)
{
    chartLabels[29] = "Probenahme";   // "Sampling"
    auto key = textKey(0, 400.0f, 60.0f);
    key->setBoundaryKey(1);
    key->samplingKey = 1;
    key->taxonOccurrenceKey = 1;
    key->correlationLinesKey = 1;
    RecordingDisplay display;
    key->draw(&display, nullptr);
    const auto shown = texts(display);
    for (const char* title : {"IGD Boundary Key", "Probenahme", "Taxon Occurrence", "Correlation lines"})
        EXPECT_TRUE(has(shown, title)) << title << " in " << display.script();
    EXPECT_FALSE(has(shown, "Sampling"));

    chartLabels[23] = "Legende";   // "Chart Key"
    EXPECT_EQ(ChartKeyPanel(0, 1, 1, 30.0f).title, "Legende");
}

TEST_F(ChartKeyPanelTest, ShortStoredTextsAndTheStoredFields)
{
    ASSERT_TRUE(settings.document.createPanel(
        0, 0, "13|70|0|0|583.5|25|0|0|-1|M|0|Key|0|25|0|1|1|1|0|0|0|1", 1, 0, 0, "ADM"));
    auto* key = dynamic_cast<ChartKeyPanel*>(settings.document.panels().back());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getDrawBorder(), 1);
    EXPECT_EQ(key->samplingKey + key->correlationLinesKey + key->taxonOccurrenceKey, 0);
    EXPECT_FLOAT_EQ(key->height, 25.0f);
    EXPECT_EQ(key->title, "Key");
    EXPECT_EQ(key->getAbundanceKey(), 1);

    // A vertical key takes the stored width; the layout its height.
    EXPECT_FALSE(settings.document.createPanel(
        0, 1, "13|70|0|0|60.7|400|0|0|-1|M|0||1|400|1|1|0|1|1|1|1|1|0|0|1|0", 1, 0, 0, "ADM"));
    EXPECT_EQ(settings.document.count(), 1) << "one chart key per chart";
    PanelReadContext context;
    std::unique_ptr<PanelBase> read(
        ChartKeyPanel::read(PanelFields("13|70|0|0|60.7|400|0|0|-1|M|0||1|400|1|1|0|1|1|1|1|1|0|0|1|0"), context));
    auto* readKey = dynamic_cast<ChartKeyPanel*>(read.get());
    ASSERT_NE(readKey, nullptr);
    EXPECT_FLOAT_EQ(readKey->getWidth(), 60.7f);
    EXPECT_EQ(readKey->title, "") << "the stored title, also an empty one";
    EXPECT_EQ(readKey->getDrawBorder(), 0);
    EXPECT_EQ(readKey->correlationLinesKey, 1);
    std::string text;
    readKey->writeAttributes(text);
    const PanelFields fields(text);
    EXPECT_EQ(fields.count(), 26);
    EXPECT_EQ(fields.text(13), "400");
}

class ChartKeyAbundanceTest : public FurnitureDbTest {
protected:
    void TearDown() override
    {
        setAbundanceSchemeSource(nullptr);
        FurnitureDbTest::TearDown();
    }
};

TEST_P(ChartKeyAbundanceTest, AtMostFifteenSchemesOnceEach)
{
    // Two taxon panels whose schemes overlap: twenty distinct ids in all,
    // each a copy of the demo's "Presence" scheme under its own id.
    const Abns* presence = findAbundanceScheme(3);
    ASSERT_NE(presence, nullptr);
    ASSERT_EQ(presence->name(), "Presence");
    int asked = 0;
    setAbundanceSchemeSource([&](PanelBase& panel) {
        ++asked;
        std::vector<std::unique_ptr<Abns>> schemes;
        const int first = panel.panelNumber == 0 ? 1 : 6;
        for (int id = first; id < first + 15; ++id) {
            schemes.push_back(std::make_unique<Abns>(*presence));
            schemes.back()->scheme_id = id;
        }
        return schemes;
    });
    for (int n = 0; n < 2; ++n) {
        auto* taxa = new PanelBase(PANEL_TAXON, 0, 0, 30, 100, "Foraminifera");
        taxa->panelNumber = n;
        document().push(taxa);
    }
    ChartKeyPanel key(0, 1, 1, 400.0f);
    key.width = 2000.0f;
    key.setAbundanceKey(1);
    RecordingDisplay display;
    key.draw(&display, nullptr);
    const auto shown = display.texts();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Presence"), 15) << display.script();

    // A chart without taxon panels has no abundance section.
    while (document().pop()) {
    }
    RecordingDisplay none;
    key.draw(&none, nullptr);
    EXPECT_TRUE(none.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Db, ChartKeyAbundanceTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

TEST_F(ChartKeyPanelTest, PictureOfAKey)
{
    registerTexts(14);
    auto key = textKey(0, 150.0f, 30.0f);
    key->x = 2.0f;
    key->y = 2.0f;
    key->setBoundaryKey(1);
    auto picture = pictureDisplay(1600, 350);
    QtDisplayImage& image = *picture;
    key->draw(&image, nullptr);
    keepPicture(image, "chart-key");
    EXPECT_GT(pixelsOf(image, zColor(0, 0, 0), 0, 20, 1600, 320), 2000);
}

} // namespace
