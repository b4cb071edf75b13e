// The blank panel: the chart-wide band settings its stored text carries (the
// last one read wins, scheme slots filled in turn, a new chart starts afresh)
// and the bands it draws across the gap between two wells.
#include "chart/BackgroundBands.h"
#include "chart/ColourFunctions.h"
#include "drawing/DrawPrimitives.h"
#include "chart/PanelFields.h"
#include "panels/BlankPanel.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class BlankPanelTest : public ::testing::Test {
protected:
    std::vector<int> slots() const
    {
        return {std::begin(backgroundBandSettings.schemeIds), std::end(backgroundBandSettings.schemeIds)};
    }
    // The blank panel of a stored text, inserted into the test's chart.
    BlankPanel* load(const std::string& text)
    {
        if (!settings.document.createPanel(0, settings.document.count(), text, 1, 0, 0, "ADM"))
            return nullptr;
        return dynamic_cast<BlankPanel*>(settings.document.panels().back());
    }

    FurnitureSettings settings;
};

TEST_F(BlankPanelTest, SchemeFieldFillsTheSlotsInTurnAndKeepsTheRest)
{
    struct Case {
        const char* field;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"12~0~-3~~", {12, 91, 92, 93, 94}},   // only the id above 0
        {"12", {90, 91, 92, 93, 94}},          // no '~': nothing
        {"~5~6~7~", {5, 6, 7, 93, 94}},        // three ids into the first three slots
        {"1~2~3~4~5~6~", {1, 2, 3, 4, 5}},     // at most five
        {"", {90, 91, 92, 93, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        backgroundBandSettings = BackgroundBandSettings{};
        for (int i = 0; i < BackgroundBandSettings::maxSchemes; ++i)
            backgroundBandSettings.schemeIds[i] = 90 + i;
        readBackgroundSchemes(c.field);
        EXPECT_EQ(slots(), c.slots);
    }
}

TEST_F(BlankPanelTest, TheLastBlankReadSetsTheChartAndEveryBlankWritesIt)
{
    BlankPanel* first = load("2|70|0|0|12|70|0|0|-1|M|0|Blank 12mm|0|1|4|2|120|7|12~34~56~");
    BlankPanel* second = load("2|70|0|0|0.7|70|0|0|-1|M|0|Blank 0.7mm|1|0|3|1|0|0|9~");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->allowLineLabels, 0);
    EXPECT_EQ(second->allowLineLabels, 1);
    EXPECT_EQ(second->title, "Blank 0.7mm");
    EXPECT_EQ(backgroundBandSettings.enabled, 0);
    EXPECT_EQ(backgroundBandSettings.igdType, 3);
    EXPECT_EQ(colourThreshold, 0);
    EXPECT_EQ(slots(), (std::vector<int>{9, 34, 56, 0, 0}));

    std::string a, b;
    first->writeAttributes(a);
    second->writeAttributes(b);
    const PanelFields fa(a), fb(b);
    for (int n = 13; n <= 18; ++n)
        EXPECT_EQ(fa.text(n), fb.text(n)) << "field " << n;
    EXPECT_EQ(fa.text(18), "9~34~56~");
    EXPECT_EQ(fa.text(12), "0");
}

TEST_F(BlankPanelTest, ThresholdsOutsideTheRangeAreHeldToIt)
{
    ASSERT_NE(load("2|70|0|0|5|70|0|0|-1|M|0|Blank|1|1|3|1|300|0"), nullptr);
    EXPECT_EQ(colourThreshold, 255);
    ASSERT_NE(load("2|70|0|0|5|70|0|0|-1|M|0|Blank|1|1|3|1|-20|0"), nullptr);
    EXPECT_EQ(colourThreshold, 0);
}

TEST_F(BlankPanelTest, AnotherChartStartsWithTheSettingsOfAProgramStart)
{
    ASSERT_NE(load("2|70|0|0|5|70|0|0|-1|M|0|Blank|1|1|4|2|90|3|12~34~"), nullptr);
    resetBackgroundBandSettings();
    // The next chart's blank names one scheme: the old second slot is gone.
    ASSERT_NE(load("2|70|0|0|5|70|0|0|-1|M|0|Blank|1|1|4|2|90|3|77~"), nullptr);
    EXPECT_EQ(slots(), (std::vector<int>{77, 0, 0, 0, 0}));
    resetBackgroundBandSettings();
    EXPECT_EQ(backgroundBandSettings.enabled, 0);
    EXPECT_EQ(backgroundBandSettings.igdType, 3);
    EXPECT_EQ(backgroundBandSettings.highestLevel, 1);
    EXPECT_EQ(backgroundBandSettings.spare, 0);
    EXPECT_EQ(colourThreshold, 170);
}

class BlankBandsTest : public BlankPanelTest {
protected:
    void SetUp() override
    {
        backgroundBandSettings.enabled = 1;
        colourThreshold = 0;
        blank.x = 40.0f;
        blank.setNeighbourWells(1, 2);
        const zColor green(0, 160, 0), blue(0, 0, 200);
        // Well 1 has two zones of term 10 and one of term 11; well 2 one of each.
        backgroundBands = {
            {1, 100.0f, 120.0f, 10, 0, green, green, "A", ""},
            {1, 130.0f, 150.0f, 10, 0, green, green, "A", ""},
            {1, 150.0f, 170.0f, 11, 0, blue, blue, "B", ""},
            {2, 90.7f, 140.29f, 10, 0, green, green, "A", ""},
            {2, 140.29f, 180.0f, 11, 0, blue, blue, "B", ""},
            {3, 0.0f, 500.0f, 10, 0, green, green, "A", ""},
        };
    }

    BlankPanel blank{12.0f};
};

TEST_F(BlankBandsTest, MatchingTermsAreJoinedAcrossTheGap)
{
    RecordingDisplay display;
    blank.draw(&display, nullptr);
    const auto quads = display.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(quads.size(), 3u) << display.script();
    // The first of the two left zones of term 10, to the right zone of term 10.
    EXPECT_EQ(display.script().substr(0, 39), "P402,1000;517,906;517,1402;402,1200 P40");
    for (const RecordedFigure& q : quads) {
        EXPECT_EQ(q.pen.style(), PS_NULL) << "no outline";
        EXPECT_EQ(q.brush.color(), q.points[0].y == 1500 ? zColor(0, 0, 200) : zColor(0, 160, 0))
            << "the threshold 0 keeps the zone's colour";
    }
}

TEST_F(BlankBandsTest, NothingAtTheChartsEdgeOrWithTheBandsOff)
{
    struct Case {
        const char* what;
        int left, right, enabled;
    };
    for (const Case& c : {Case{"no column before it", 0, 2, 1}, Case{"no column after it", 1, 0, 1},
                          Case{"bands switched off", 1, 2, 0}}) {
        SCOPED_TRACE(c.what);
        backgroundBandSettings.enabled = c.enabled;
        blank.setNeighbourWells(c.left, c.right);
        RecordingDisplay display;
        blank.draw(&display, nullptr);
        EXPECT_TRUE(display.figures().empty()) << display.script();
    }
}

TEST_F(BlankBandsTest, PaperInsetsAreWiderAndTheThresholdLightens)
{
    colourThreshold = 170;
    RecordingDisplay printer(zDisplayPrinter);
    blank.draw(&printer, nullptr);
    const auto quads = printer.figuresOf(RecordedFigure::Polygon);
    ASSERT_FALSE(quads.empty());
    // 0.3 mm in from each edge instead of the screen's 0.2 mm.
    EXPECT_EQ(quads[0].points[0].x, toLogical(40.0f + 0.3f));
    EXPECT_EQ(quads[0].points[1].x, toLogical(52.0f - 0.3f));
    EXPECT_EQ(quads[0].brush.color(), convertPixelColour(zColor(0, 160, 0)));
    EXPECT_NE(quads[0].brush.color(), zColor(0, 160, 0));
}

TEST_F(BlankBandsTest, PictureShowsTheBands)
{
    colourThreshold = 170;
    auto picture = pictureDisplay(600, 2000);
    QtDisplayImage& image = *picture;
    blank.draw(&image, nullptr);
    keepPicture(image, "blank-bands");
    // Inside the first band, half way across the gap, the fill lies.
    const zColor inside = image.pixel(460, 1100);
    EXPECT_NE(inside, zColor(255, 255, 255));
    EXPECT_EQ(image.pixel(460, 500), zColor(255, 255, 255)) << "above the bands the page stays white";
}

} // namespace
