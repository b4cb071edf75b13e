// What the depth key draws: tick spacing and labels per unit and scale, the
// alternative unit in red, "Age" titles without the unit sign, the equally
// spaced mode, the one-time "no well" warning, the well's TD marker beside
// the labels, and the picture itself.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "model/ChartSettings.h"
#include "panels/DepthKeyPanel.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DepthKeyDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = CH_UNITS;
        CH_UNITS = 'M';
        takePendingMessage();
    }
    void TearDown() override
    {
        CH_UNITS = saved_;
        takePendingMessage();
    }

    static std::vector<std::string> texts(const RecordingDisplay& display, zColor* colour = nullptr)
    {
        std::vector<std::string> out;
        for (const RecordedFigure& f : display.figures())
            if (f.kind == RecordedFigure::Text) {
                out.push_back(f.text);
                if (colour)
                    *colour = f.textColor;
            }
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& text)
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    // Page y of the major ticks: lines 2 mm long ending at the right edge.
    static std::vector<int> majorTicks(const RecordingDisplay& display, const DepthKeyPanel& key)
    {
        std::vector<int> out;
        const int right = static_cast<int>((key.x + key.width) * 10.0f);
        for (const RecordedFigure& f : display.figures())
            if (f.kind == RecordedFigure::Line && f.points[1].x == right && f.points[0].x == right - 20 &&
                f.points[0].y == f.points[1].y)
                out.push_back(f.points[0].y);
        return out;
    }

private:
    char saved_;
};

TEST_F(DepthKeyDrawTest, TicksFollowTheScaleInEachUnit)
{
    struct Case {
        char units;
        float top, base;
        const char* firstLabels[2];
        int majorGap; // logical units between major ticks
    };
    const Case cases[] = {
        {'M', 2500.0f, 2600.0f, {"2520m", "2540m"}, 200},
        {'F', 8202.0f, 8502.0f, {"8250'", "8300'"}, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CH_UNITS = c.units;
        DepthKeyPanel key("Depth", c.top, c.base, 'C', 1000.0f, 10.0f);
        key.x = 20.0f;
        RecordingDisplay display;
        key.draw(&display, nullptr);
        const auto shown = texts(display);
        for (const char* label : c.firstLabels)
            EXPECT_TRUE(has(shown, label)) << label << " in " << display.script();
        const auto ticks = majorTicks(display, key);
        ASSERT_GE(ticks.size(), 3u);
        EXPECT_NEAR(ticks[1] - ticks[0], c.majorGap, 1);
    }
}

// A chart whose unit changes under its key (a template of the other unit
// inserted) gives the key that unit and its range's length in it when laid
// out, as a fresh open of the chart does; a paint then changes neither.
TEST_F(DepthKeyDrawTest, TheLayoutGivesTheKeyTheChartsUnitAndAPaintKeepsIt)
{
    registerPanelKinds();
    {
        PanelList chart;
        auto* key = new DepthKeyPanel("Depth", 2048.29f, 2090.7f, 'C', 1000.0f, 10.0f);
        chart.push(key);
        chart.chartChanged(ChartChange::Layout);
        const float metres = key->height;
        CH_UNITS = 'F';
        const DepthKeyPanel fresh("Depth", 2048.29f, 2090.7f, 'C', 1000.0f, 10.0f);
        ASSERT_NE(fresh.height, metres);
        chart.chartChanged(ChartChange::Layout);
        EXPECT_EQ(key->units, 'F');
        EXPECT_FLOAT_EQ(key->height, fresh.height);
        RecordingDisplay display;
        chart.paint(&display);
        EXPECT_EQ(key->units, 'F');
        EXPECT_FLOAT_EQ(key->height, fresh.height);
        EXPECT_TRUE(has(texts(display), "2050'")) << display.script();
    }
    clearPanelKinds();
}

TEST_F(DepthKeyDrawTest, AlternativeUnitsAreRedAndAgeTitlesDropTheUnitSign)
{
    DepthKeyPanel feet("Depth", 0.0f, 328.0f, 'A', 1000.0f, 10.0f);
    RecordingDisplay display;
    feet.draw(&display, nullptr);
    zColor colour;
    const auto shown = texts(display, &colour);
    EXPECT_TRUE(has(shown, "50'"));
    EXPECT_EQ(colour, zColor(255, 0, 0));

    DepthKeyPanel age("Age scale", 100.0f, 200.0f, 'C', 1000.0f, 10.0f);
    RecordingDisplay ageDisplay;
    age.draw(&ageDisplay, nullptr);
    EXPECT_TRUE(has(texts(ageDisplay), "120"));
    EXPECT_FALSE(has(texts(ageDisplay), "120m"));
}

TEST_F(DepthKeyDrawTest, EquallySpacedModeDrawsOnlyItsNotice)
{
    DepthKeyPanel key("Depth", 100.0f, 200.0f, 'C', 1000.0f, 10.0f);
    key.depthMode = 2;
    RecordingDisplay display;
    key.draw(&display, nullptr);
    const auto shown = texts(display);
    EXPECT_TRUE(has(shown, "Not to Scale"));
    EXPECT_FALSE(has(shown, "120m"));
}

TEST_F(DepthKeyDrawTest, TwoColumnKeyWithoutAWellWarnsOncePerRepaint)
{
    DepthKeyPanel first("Depth", 100.0f, 200.0f, 'C', 1000.0f, 10.0f);
    DepthKeyPanel second("Depth", 100.0f, 200.0f, 'C', 1000.0f, 10.0f);
    first.depthMode = second.depthMode = 1;
    RecordingDisplay display;
    first.draw(&display, nullptr);
    second.draw(&display, nullptr);
    EXPECT_EQ(takePendingMessage(), "Warning: no well specified in depth panel: edit panel properties to select a well");
    first.draw(&display, nullptr);
    EXPECT_EQ(takePendingMessage(), "") << "not again until a key with a well is drawn";
}

TEST_F(DepthKeyDrawTest, PictureShowsTicksAndLabels)
{
    ensureGuiApplication();
    DepthKeyPanel key("Depth", 2048.29f, 2090.7f, 'C', 1000.0f, 10.0f);
    key.x = 10.0f;
    QtDisplayImage image(450, 1300, 254);
    image.setMapMode(MM_ISOTROPIC);
    image.setWindowExt(1, 1);
    image.setViewportExt(1, 1);
    image.setBackMode(TRANSPARENT);
    key.draw(&image, nullptr);
    if (const char* folder = std::getenv("VX_RENDER_DIR"))
        image.save(std::string(folder) + "/depth-key.png");
    // Below the header the labels and ticks leave ink near the right edge.
    int dark = 0;
    for (int px = 250; px < 400; ++px)
        for (int py = 850; py < 1200; ++py)
            if (image.pixel(px, py) == zColor(0, 0, 0))
                ++dark;
    EXPECT_GT(dark, 200);
}

class DepthKeyMarkers : public FurnitureDbTest {};

TEST_P(DepthKeyMarkers, TerminalDepthBarStopsShortOfTheDeepestLabel)
{
    // The well ends on a labelled depth: the marker's bar must leave that label readable.
    struct Case {
        char units;
        double tdMetres;
        float top, base;   // in the key's unit
        const char* deepest;
    };
    const Case cases[] = {
        {'M', 2100.0, 1800.0f, 2100.0f, "2100m"},
        {'F', 640.08, 1800.0f, 2100.0f, "2100'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deepest);
        CH_UNITS = c.units;
        Well* well = findOrLoadWell(wells.ordinary);
        ASSERT_NE(well, nullptr);
        well->td = c.tdMetres;
        DepthKeyPanel key("Depth", c.top, c.base, 'C', 1000.0f, 10.0f);
        key.x = 20.0f;
        key.setWell(wells.ordinary);
        key.showTerminalDepth = 1;
        RecordingDisplay display;
        key.draw(&display, nullptr);
        const auto& figures = display.figures();
        const RecordedFigure* label = nullptr;
        const RecordedFigure* bar = nullptr;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            if (figures[i].kind == RecordedFigure::Text && figures[i].text == c.deepest)
                label = &figures[i];
            if (figures[i].kind == RecordedFigure::Text && figures[i].text == "TD" && i > 0 &&
                figures[i - 1].kind == RecordedFigure::Rectangle)
                bar = &figures[i - 1];
        }
        ASSERT_NE(label, nullptr) << display.script();
        ASSERT_NE(bar, nullptr) << display.script();
        // The bar is at the label's height, and ends before the label begins.
        EXPECT_LT(bar->points[0].y, label->points[0].y + 35);
        EXPECT_GT(bar->points[1].y, label->points[0].y);
        EXPECT_LE(bar->points[1].x, label->points[0].x) << display.script();
        wellList.deleteWells();
    }
}

INSTANTIATE_TEST_SUITE_P(Db, DepthKeyMarkers, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace

namespace {

// A depth key far down the axis: adding a minor step no longer changes a
// float there, so the ticks are counted, not walked; the visible area alone
// sets how much is drawn.
TEST(DepthKeyFarDown, TicksAreCountedOverTheVisibleArea)
{
    const char saved = CH_UNITS;
    CH_UNITS = 'M';
    for (float top : {1.0e9f, -1.0e9f - 100.0f, 99900.0f})
        for (float scale : {1000.0f, 5000.0f})
            for (int mode : {0, 1}) {
                SCOPED_TRACE(std::to_string(top) + " 1:" + std::to_string(scale) + " mode " + std::to_string(mode));
                DepthKeyPanel key("Depth", top, top + 500.0f, 'C', scale, 10.0f);
                key.setDepthMode(0, mode);
                key.x = 20.0f;
                const zRect visible{0, 0, 200, 150};
                RecordingDisplay display;
                key.draw(&display, &visible);
                EXPECT_LT(display.figures().size(), 2000u);
                EXPECT_GT(display.count(RecordedFigure::Line), 0);
            }
    takePendingMessage();
    CH_UNITS = saved;
}

} // namespace
