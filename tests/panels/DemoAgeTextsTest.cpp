// "Demo wells in full" drawn by age, as Chart Properties sets "Absolute
// age": every age a well's columns write, and every age the chart's key
// names a zone's place by, is the age in Ma between the well's top and base
// ages, for the elevation well Ardcraig-1 as for the others; the seismic
// markers write theirs with "Ma", and a vertical scale in Ma on the
// elevation well labels the ages of its axis.
#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/ColumnFrame.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelFields.h"
#include "chart/PanelList.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SampLithPanel.h"
#include "panels/VertScalePanel.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/LargeDemo.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// The chart laid out by age, as Chart Properties leaves it.
void drawnByAge(PanelList& chart)
{
    toAgeMode(chart);
    chart.chartChanged(ChartChange::Settings);
    chart.computeExtents(chartWidth, chartHeight);
}

// Shows the whole chart.
class WholeChartDisplay : public RecordingDisplay {
public:
    zRect visibleArea() const override { return {-1000000, -1000000, 1000000, 1000000}; }
};

struct AgeRange {
    double top = 1e9, base = -1e9;
    bool holds(double age) const { return age >= top - 0.006 && age <= base + 0.006; }
    std::string text() const { return std::to_string(top) + " to " + std::to_string(base) + " Ma"; }
};

struct Ages {
    int written = 0;
    int elevation = 0;
    int markers = 0;
    int keyed = 0;
    int scaled = 0;
    int faults = 0;
    std::string told;
    void fault(const std::string& what)
    {
        if (++faults <= 8)
            told += "\n  " + what;
    }
};

// The kinds whose columns write ages by age: the depth key's axis, the
// boundaries of zones, sequences and interval comments, the events' depths.
bool writesBareAges(int type)
{
    switch (type) {
    case PANEL_DEPTH_KEY:
    case PANEL_CHRONOSTRATIGRAPHY:
    case PANEL_LITHOSTRATIGRAPHY:
    case PANEL_BIOZONE:
    case PANEL_SEQUENCE:
    case PANEL_EVENTS:
    case PANEL_INTERVAL_COMMENTS:
        return true;
    default:
        return false;
    }
}

void checkAges(PanelList& chart, Ages& ages)
{
    // Each well's ages from its columns' top to their base.
    std::map<int, AgeRange> ranges;
    std::map<std::string, int> named;
    for (PanelBase* panel : chart.panels()) {
        Well* well = panel->getWell() > 0 ? findWell(wellList, panel->getWell(), 0) : nullptr;
        if (!well || !panel->kind().hasDepthRange || panel->depthMode != 3)
            continue;
        const ColumnFrame frame(*well, panelColumnArea(*panel, panel->x, panel->getWidth()));
        AgeRange& r = ranges[well->well_id];
        r.top = std::min({r.top, frame.scaledTop / 10.0, frame.scaledBase / 10.0});
        r.base = std::max({r.base, frame.scaledTop / 10.0, frame.scaledBase / 10.0});
        named[well->name()] = well->well_id;
    }
    ASSERT_FALSE(ranges.empty());
    auto check = [&](int wellId, const std::string& where, double age) {
        ++ages.written;
        Well* well = findWell(wellList, wellId, 0);
        if (well && well->type == 'O')
            ++ages.elevation;
        const AgeRange& r = ranges[wellId];
        if (!r.holds(age))
            ages.fault(where + ": " + std::to_string(age) + " Ma outside " + r.text());
    };

    WholeChartDisplay whole;
    chart.paint(&whole);
    const std::regex bare("-?[0-9]+\\.[0-9]{2}");
    const std::regex marker("(-?[0-9]+\\.[0-9]{2}) Ma");
    const std::regex depth("-?[0-9]+\\.[0-9]{2}(m|')");
    for (PanelBase* panel : chart.panels()) {
        const int wellId = panel->getWell();
        if (!ranges.count(wellId))
            continue;
        auto* scale = panel->typeCode == PANEL_VERTICAL_SCALE ? static_cast<VertScalePanel*>(panel) : nullptr;
        const bool ageScale = scale && scale->scaleMode == VertScalePanel::AGE;
        const bool bareAges = writesBareAges(panel->typeCode), markers = panel->typeCode == PANEL_MARKERS;
        if (!bareAges && !markers && !ageScale)
            continue;
        RecordingDisplay d;
        panel->draw(&d, nullptr);
        const std::string where = "well " + std::to_string(wellId) + " panel " + std::to_string(panel->panelNumber) +
                                  " (" + panel->title + ")";
        std::smatch m;
        for (const std::string& text : d.texts()) {
            if (ageScale && text != scale->headerText()) {
                // Every label of a scale in Ma is an age.
                ++ages.scaled;
                if (std::regex_match(text, bare))
                    check(wellId, where + " '" + text + "'", std::stod(text));
                else
                    ages.fault(where + ": the label '" + text + "' is no age");
            } else if (bareAges && std::regex_match(text, bare)) {
                check(wellId, where + " '" + text + "'", std::stod(text));
            } else if (markers && std::regex_match(text, m, marker)) {
                ++ages.markers;
                check(wellId, where + " '" + text + "'", std::stod(m[1]));
            } else if (markers && std::regex_match(text, depth)) {
                ages.fault(where + ": the depth '" + text + "' where the axis is in Ma");
            }
        }
    }
    // The key names the place of a zone too thin for its number by its ages.
    const std::regex place(" (-?[0-9]+\\.[0-9]{2})-(-?[0-9]+\\.[0-9]{2}) Ma\\)$");
    for (const ChartKeyList::Entry& e : chartKeyList.entries())
        for (const auto& [name, wellId] : named) {
            const std::size_t at = e.text.rfind("(" + name + " ");
            std::smatch m;
            const std::string tail = at == std::string::npos ? std::string() : e.text.substr(at + name.size());
            if (!std::regex_search(tail, m, place))
                continue;
            ++ages.keyed;
            check(wellId, "key entry '" + e.text + "'", std::stod(m[1]));
            check(wellId, "key entry '" + e.text + "'", std::stod(m[2]));
        }
}

// The elevation well's sample lithology column of the stored chart stored
// as a vertical scale in Ma instead: the two kinds keep their well and depth
// mode in the same fields.
void storeAgeScaleOnTheElevationWell(int chartId)
{
    int elevationWell = 0;
    ASSERT_TRUE(forEachRow("SELECT i.well_id FROM WELL_IDENT i JOIN WELLS w ON w.well_code = i.well_code "
                           "WHERE w.well_name = 'Ardcraig-1' AND w.type = 'O'",
                           [&](const SqlQuery& q) { elevationWell = q.integer(1); }));
    ASSERT_GT(elevationWell, 0);
    int panelNo = -1;
    std::vector<std::string> fields;
    ASSERT_TRUE(forEachRow("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(chartId) +
                               " ORDER BY panel_no",
                           [&](const SqlQuery& q) {
                               const std::string text = q.exactText(2);
                               const PanelFields stored(text);
                               if (panelNo >= 0 || stored.get(commonField::type) != PANEL_SAMPLE_LITHOLOGY ||
                                   stored.get(sampLithField::well) != elevationWell)
                                   return;
                               panelNo = q.integer(1);
                               for (std::size_t at = 0, bar = 0; bar != std::string::npos; at = bar + 1) {
                                   bar = text.find('|', at);
                                   fields.push_back(text.substr(at, bar == std::string::npos ? bar : bar - at));
                               }
                           }));
    ASSERT_GE(panelNo, 0) << "the chart has a sample lithology column on Ardcraig-1";
    ASSERT_GT(fields.size(), std::size_t(vertScaleField::scaleMode.position));
    fields[std::size_t(commonField::type.position)] = std::to_string(PANEL_VERTICAL_SCALE);
    fields[std::size_t(commonField::title.position)] = "Age";
    fields[std::size_t(vertScaleField::scaleMode.position)] = std::to_string(VertScalePanel::AGE);
    std::string text;
    for (const std::string& field : fields)
        text += (text.empty() ? "" : "|") + field;
    ASSERT_TRUE(runStatement("UPDATE VXCHPANL SET attributes = '" + text + "' WHERE chart_id = " +
                             std::to_string(chartId) + " AND panel_no = " + std::to_string(panelNo)));
}

class DemoAgeTexts : public DefaultDemoChartTest {
protected:
    void TearDown() override
    {
        chartDocument = nullptr;
        clearLines();
        resetBackgroundBandSettings();
        DefaultDemoChartTest::TearDown();
    }
};

} // namespace

TEST_P(DemoAgeTexts, EveryAgeOfEveryWellIsItsAgeInMaBetweenItsTopAndBase)
{
    storeAgeScaleOnTheElevationWell(demoFullChart);
    PanelList chart;
    chartDocument = &chart;
    ASSERT_EQ(chart.loadChart(demoFullChart, nullptr), 1);
    drawnByAge(chart);
    Ages ages;
    checkAges(chart, ages);
    EXPECT_EQ(ages.faults, 0) << ages.written << " ages written:" << ages.told;
    EXPECT_GT(ages.elevation, 0) << "the elevation well writes its ages";
    EXPECT_GT(ages.markers, 0) << "the markers write their ages";
    EXPECT_GT(ages.keyed, 0) << "the key names zones by their ages";
    EXPECT_GT(ages.scaled, 0) << "the scale in Ma labels the elevation well's ages";
    EXPECT_TRUE(messages.texts().empty());
}

// The same on the large demo's 32-well basin chart, where the key names
// many zones by their place: run where VX_TEST_LARGE_DEMO names its SQLite
// file (vxdemo --size large --sqlite FILE).
TEST(LargeDemoAgeTextsDb, EveryAgeOfEveryWellOfTheBasinChartIsItsAgeInMa)
{
    if (LargeDemo::file().empty())
        GTEST_SKIP() << "VX_TEST_LARGE_DEMO names no large demo database";
    LargeDemo demo;
    ASSERT_TRUE(demo.opened());
    Ages ages;
    {
        PanelList chart;
        chartDocument = &chart;
        if (chart.loadChart(demoFullChart, nullptr) == 1) {
            drawnByAge(chart);
            checkAges(chart, ages);
        }
        chartDocument = nullptr;
        clearLines();
        resetBackgroundBandSettings();
    }
    EXPECT_EQ(ages.faults, 0) << ages.written << " ages written:" << ages.told;
    EXPECT_GT(ages.elevation, 0);
    EXPECT_GT(ages.markers, 0);
    EXPECT_GT(ages.keyed, 0) << "the key names zones by their ages";
    EXPECT_TRUE(demo.messages.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Db, DemoAgeTexts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
