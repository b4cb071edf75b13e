// The demo charts' furniture: the texts the demo stores are read by the
// factory into the panels they describe, are stored again unchanged, and make
// a chart with its header, well names, blanks and key in place.
#include "chart/BackgroundBands.h"
#include "chart/PanelFields.h"
#include "panels/BlankPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/TitlePanel.h"
#include "panels/WellNamePanel.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"
#include "tools/DemoFurniture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DemoFurnitureTest : public FurnitureDbTest {
protected:
    // A correlation chart: a depth key per well, a blank between two wells,
    // and the furniture around them.
    void buildCorrelationChart(const vxdemo::DemoFurniture& f, const std::vector<int>& ids)
    {
        int number = 0;
        auto add = [&](const std::string& text) {
            ASSERT_TRUE(document().createPanel(0, number++, text, 1, 0, 0, "ADM")) << text;
        };
        add(f.header);
        add(f.wellNames);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (i > 0)
                add(f.blank);
            add("1|70|0|0|25|500|1000|1200|2000|M|0|Depth|C|0|0|" + std::to_string(ids[i]) + "|1|Age (Ma)|0|0");
        }
        add(f.chartKey);
    }
};

TEST_P(DemoFurnitureTest, EveryTextIsReadAndStoredAgainUnchanged)
{
    const std::vector<int> ids = {wells.ordinary, wells.elevation, wells.feet};
    for (const auto& f : {vxdemo::demoFurniture(ids, "Caldra Basin correlation"),
                          vxdemo::demoFurniture({wells.ordinary}, "Harrow summary")}) {
        for (const std::string& text : {f.header, f.wellNames, f.chartKey, f.blank}) {
            SCOPED_TRACE(text);
            EXPECT_LE(text.size(), 255u);
            PanelList chart;
            ASSERT_TRUE(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"));
            std::string once, twice;
            chart.panels().back()->writeAttributes(once);
            PanelList again;
            ASSERT_TRUE(again.createPanel(0, 0, once, 1, 0, 0, "ADM"));
            again.panels().back()->writeAttributes(twice);
            EXPECT_EQ(once, twice);
            // The demo's own fields come back as it wrote them.
            const PanelFields stored(text), written(once);
            for (int n = 12; n < stored.count(); ++n)
                EXPECT_EQ(written.text(n), stored.text(n)) << "field " << n;
        }
    }
}

TEST_P(DemoFurnitureTest, CorrelationChartHasItsFurnitureInPlace)
{
    const std::vector<int> ids = {wells.ordinary, wells.elevation, wells.feet};
    buildCorrelationChart(vxdemo::demoFurniture(ids, "Caldra Basin correlation"), ids);
    std::vector<int> kinds;
    for (PanelBase* panel : document().panels())
        kinds.push_back(panel->typeCode);
    EXPECT_EQ(kinds, (std::vector<int>{12, 11, 1, 2, 1, 2, 1, 13}));
    const auto panels = document().panels();
    auto* header = dynamic_cast<TitlePanel*>(panels[0]);
    auto* names = dynamic_cast<WellNamePanel*>(panels[1]);
    auto* key = dynamic_cast<ChartKeyPanel*>(panels[7]);
    ASSERT_TRUE(header && names && key);
    EXPECT_EQ(header->getSingleWell(), 0);
    EXPECT_NE(header->getFreeFormatText().find("57\u00B0N"), std::string::npos);
    EXPECT_EQ(backgroundBandSettings.enabled, 1);
    // Bands across the chart: the header, then the names, the columns, the key.
    const float right = panels[6]->x + panels[6]->getWidth();
    EXPECT_FLOAT_EQ(header->getWidth(), right);
    EXPECT_FLOAT_EQ(names->y, header->y + header->height);
    EXPECT_FLOAT_EQ(panels[2]->y, names->y + names->height);
    EXPECT_GE(key->y, panels[2]->y + panels[2]->height);

    // The names band names every well once.
    RecordingDisplay display;
    names->draw(&display, nullptr);
    EXPECT_EQ(display.texts(),
              (std::vector<std::string>{"Fixture Deviated-1", "Fixture Section-1", "Fixture Vertical-1"}));
}

TEST_P(DemoFurnitureTest, PictureOfTheCorrelationChart)
{
    const std::vector<int> ids = {wells.ordinary, wells.elevation, wells.feet};
    buildCorrelationChart(vxdemo::demoFurniture(ids, "Caldra Basin correlation"), ids);
    // A title too long for its column puts a text key on the chart.
    std::string longTitle;
    for (int i = 0; i < 8; ++i)
        longTitle += "Measured depth below the rotary table ";
    document().panels()[4]->setTitle(longTitle.c_str());
    float width = 0, height = 0;
    document().computeExtents(width, height);
    auto picture = pictureDisplay(int(width * 10) + 20, int(height * 10) + 20);
    QtDisplayImage& image = *picture;
    // In the painter's order: columns and header, well names, then the key.
    for (int pass = 0; pass < 3; ++pass)
        for (PanelBase* panel : document().panels()) {
            const int code = panel->typeCode;
            const int order = code == PANEL_WELL_NAME ? 1 : code == PANEL_CHART_KEY ? 2 : 0;
            if (order == pass)
                panel->draw(&image, nullptr);
        }
    keepPicture(image, "demo-furniture");
    EXPECT_FALSE(chartKeyList.entries().empty());
    EXPECT_GT(pixelsOf(image, zColor(0, 0, 0), 0, 0, 600, 400), 1000) << "the header's texts";
}

INSTANTIATE_TEST_SUITE_P(Db, DemoFurnitureTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
