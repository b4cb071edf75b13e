// The well name panel: one label per run of columns of a well, between
// bracket arms where there is room; names or codes; a vertical list of the
// panels' titles and wells whose height the layout gives it; no well loaded
// while it draws.
#include "drawing/DrawPrimitives.h"
#include "chart/PanelFields.h"
#include "model/Well.h"
#include "panels/DepthKeyPanel.h"
#include "panels/WellNamePanel.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zTextMeasurer.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks where the well name panel puts its labels, bracket arms and list lines. Tests append
// depth key columns to the fixture's chart with column(), then add the band, whose width and runs
// follow from the columns already there, and draw it on a recording display. Expected positions
// are worked out from the column widths and a fixed 2 mm per bold character. Inserted panels
// belong to the chart, and the well cache is shared with the drawing code, so whether a well is
// loaded decides whether it gets a label.
class WellNamePanelTest : public FurnitureDbTest {
protected:
    // A column of the well (0: none), width mm, at the end of the chart.
    PanelBase* column(int wellId, float width, const char* title = "Depth")
    {
        // Drawing does not load wells, so a column's well has to be in the cache beforehand. Id 0
        // stands for no well and loads nothing.
        if (wellId > 0)
            ensureWellLoaded(wellId);
        auto* key = new DepthKeyPanel(title, 1000.0f, 1100.0f, 'C', 1000.0f, 0.0f);
        key->setWell(wellId);
        key->setWidth(width);
        // The count before the insertion is the next free index, which puts the panel at the end
        // of the chart.
        key->panelNumber = document().count();
        document().insertPanel(key);
        return key;
    }
    WellNamePanel* band()
    {
        auto* names = new WellNamePanel(0, 1, 1, 10.0f);
        names->panelNumber = document().count();
        document().insertPanel(names);
        return names;
    }
    static std::vector<RecordedFigure> texts(const RecordingDisplay& display)
    {
        return display.figuresOf(RecordedFigure::Text);
    }
    // Lines of the bracket arms: horizontal at the label line's middle.
    static int arms(const RecordingDisplay& display, int middle)
    {
        // A label with room has one arm on either side, so each such label adds two to the count.
        int n = 0;
        for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Line))
            if (f.points[0].y == middle && f.points[1].y == middle)
                ++n;
        return n;
    }
};

TEST_P(WellNamePanelTest, OneLabelPerRunOfAWellsColumns)
{
    for (int i = 0; i < 3; ++i)
        column(wells.ordinary, 30.0f);
    column(wells.elevation, 20.7f);
    column(wells.elevation, 20.0f);
    WellNamePanel* names = band();
    ASSERT_FLOAT_EQ(names->getWidth(), 130.7f) << "the band spans the columns";
    RecordingDisplay display;
    names->draw(&display, nullptr);
    const auto labels = texts(display);
    ASSERT_EQ(labels.size(), 2u) << display.script();
    // 4 mm bold: 18 characters of 2 mm, centred on the three columns 0 to 90.
    EXPECT_EQ(labels[0].text, "Fixture Deviated-1");
    EXPECT_EQ(labels[0].points[0], (zPoint{toLogical(45.0f - 18.0f), toLogical(names->y + 3.0f)}));
    EXPECT_EQ(labels[1].text, "Fixture Section-1");
    // The second run spans 90 to 130.7 mm, with its middle at 110.35. Its 17 characters take 34
    // mm, so the text starts 17 mm to the left, at 93.35.
    EXPECT_EQ(labels[1].points[0].x, toLogical((90.0f + 130.7f) / 2.0f - 17.0f));
    // The text starts 3 mm below the panel's top and is 4 mm high, so its middle, where the arms
    // lie, is at 5 mm.
    EXPECT_EQ(arms(display, toLogical(names->y + 5.0f)), 4) << "both labels between arms";
    // Each arm ends in a 1.5 mm tick down at the run's edge, 1 mm inside it.
    int ticks = 0;
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Line))
        if (f.points[0].x == f.points[1].x && f.points[1].y - f.points[0].y == 15)
            ++ticks;
    EXPECT_EQ(ticks, 4);
}

TEST_P(WellNamePanelTest, NarrowRunsHaveNoArmsAndCodesReplaceNames)
{
    column(wells.ordinary, 50.0f);
    column(wells.elevation, 20.0f);   // 17 characters of 2 mm need 38 mm for arms
    WellNamePanel* names = band();
    names->setUseWellCode(1);
    RecordingDisplay display;
    names->draw(&display, nullptr);
    const auto labels = texts(display);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "FX/1-1");
    EXPECT_EQ(labels[1].text, "FX/2-1") << "the last run shows its code too";
    // A six-character code takes 12 mm. With the 4 mm that arms need on top of the text (38 less
    // 34), 16 mm are enough, and the narrow run has 20.
    EXPECT_EQ(arms(display, toLogical(names->y + 5.0f)), 4) << "codes are short: both runs have room";
    names->setUseWellCode(0);
    RecordingDisplay named;
    names->draw(&named, nullptr);
    // The 18-character name needs 36 + 4 = 40 mm and fits the 50 mm run; the other needs 38 and
    // has only 20.
    EXPECT_EQ(arms(named, toLogical(names->y + 5.0f)), 2) << "only the wide run has arms";
}

TEST_P(WellNamePanelTest, ColumnsWithoutAWellSplitARun)
{
    column(wells.ordinary, 50.0f);
    column(0, 10.0f);
    column(wells.ordinary, 50.0f);
    WellNamePanel* names = band();
    RecordingDisplay display;
    names->draw(&display, nullptr);
    const auto labels = texts(display);
    // The columns on both sides belong to the same well, yet the one between them ends the run, so
    // the name appears twice and not once across all three.
    ASSERT_EQ(labels.size(), 2u) << display.script();
    EXPECT_EQ(labels[0].text, labels[1].text);
}

TEST_P(WellNamePanelTest, AWellMissingFromTheCacheIsNotLoadedWhileDrawing)
{
    column(wells.ordinary, 50.0f);
    // A column that names a well the cache does not hold.
    PanelBase* other = column(0, 50.0f);
    // The field is set directly on a column made without a well, because column() would have
    // loaded the well first. The check that follows confirms it is still absent.
    other->wellId = wells.feet;
    ASSERT_EQ(findWell(wellList, wells.feet, 0), nullptr);
    WellNamePanel* names = band();
    RecordingDisplay display;
    names->draw(&display, nullptr);
    EXPECT_EQ(texts(display).size(), 1u) << display.script();
    EXPECT_EQ(findWell(wellList, wells.feet, 0), nullptr);
}

TEST_P(WellNamePanelTest, VerticalListTakesItsHeightAtLayoutAndNamesNoFurniture)
{
    column(wells.ordinary, 30.0f, "Chronostratigraphy of the well");
    column(wells.ordinary, 30.0f, "Depth");
    column(0, 10.0f);
    column(wells.elevation, 30.0f, "Lithology");
    column(wells.feet, 30.0f, "Depth (ft)");
    auto* list = new WellNamePanel(1, 1, 1, 10.0f);
    list->panelNumber = document().count();
    document().insertPanel(list);
    auto* second = new WellNamePanel(0, 1, 1, 10.0f);
    EXPECT_EQ(document().insertPanel(second), 0) << "one per chart";
    // A refused panel is not taken over by the chart, so the test still owns it and has to delete
    // it.
    delete second;

    // Four panels with wells: six lines and the header.
    std::unique_ptr<vxFont> font(createFont(chartFontFace.c_str(), 0.0f, 3.0f, 400, 0, 0));
    const float line = 0.1f * float(textMeasurer()->textDim(font.get(), "Well Name Test", 14).height);
    EXPECT_FLOAT_EQ(list->height, 6 * line + list->headerHeight);
    const float before = list->height;
    RecordingDisplay display;
    list->draw(&display, nullptr);
    EXPECT_FLOAT_EQ(list->height, before) << "drawing leaves the height alone";
    std::vector<std::string> lines;
    // List lines start 1 mm inside the panel's left edge; filtering by that x leaves out texts
    // placed elsewhere, such as a header.
    for (const RecordedFigure& f : texts(display))
        if (f.points[0].x == toLogical(list->x + 1.0f))
            lines.push_back(f.text);
    // Titles fill a field of 20 characters, cut or padded with blanks. The first two literals have
    // no comma between them and form a single line: the title cut after "Chronostratigraphy o",
    // directly followed by the well name. The column without a well is not listed.
    EXPECT_EQ(lines, (std::vector<std::string>{"Chronostratigraphy o" "Fixture Deviated-1",
                                               "Depth               Fixture Deviated-1",
                                               "Lithology           Fixture Section-1",
                                               "Depth (ft)          Fixture Vertical-1"}));
    EXPECT_EQ(texts(display)[0].points[0].y, toLogical(list->y + list->headerHeight + 3.0f));
}

TEST_P(WellNamePanelTest, StoredTextsComeBackFortyWide)
{
    ASSERT_TRUE(document().createPanel(0, 0, "11|70|0|0|120.7|12.29|0|0|-1|M|0|My list|1|0|12|0", 1, 0, 0, "ADM"));
    auto* names = dynamic_cast<WellNamePanel*>(document().panels().back());
    ASSERT_NE(names, nullptr);
    // The stored width of 120.7 is ignored in favour of 40.
    EXPECT_FLOAT_EQ(names->getWidth(), 40.0f);
    // The title its dialog gave it comes back, as a vertical list shows it.
    EXPECT_EQ(names->title, "My list");
    EXPECT_EQ(names->getVertical(), 1);
    EXPECT_EQ(names->getUseWellCode(), 0);
    EXPECT_FLOAT_EQ(names->fontSize, 4.0f);
    std::string text;
    names->writeAttributes(text);
    // The stored text ends after sixteen fields, before the font size, so the panel keeps 4.0;
    // writing it again adds the field.
    EXPECT_EQ(PanelFields(text).text(17), "4.0");
}

TEST_P(WellNamePanelTest, PictureOfTheBand)
{
    for (int i = 0; i < 3; ++i)
        column(wells.ordinary, 30.0f);
    column(wells.elevation, 40.0f);
    column(wells.elevation, 40.0f);
    WellNamePanel* names = band();
    auto picture = pictureDisplay(1800, 150);
    QtDisplayImage& image = *picture;
    names->draw(&image, nullptr);
    keepPicture(image, "well-names");
    const int line = toLogical(names->y + 5.0f);
    // Counts what is not white in a single row of 1800 pixels by subtracting the white ones.
    EXPECT_GT(1800 - pixelsOf(image, zColor(255, 255, 255), 0, line, 1800, line + 1), 300)
        << "arms and letters along the label line";
}

INSTANTIATE_TEST_SUITE_P(Db, WellNamePanelTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
