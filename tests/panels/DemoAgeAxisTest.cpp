// "Demo correlation" set to age mode as the chart's properties set it: the
// age axis reads the dictionary's ages where the chronostratigraphy column
// draws the boundaries between periods.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/ChronoPanel.h"
#include "panels/DepthKeyPanel.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

class DemoAgeAxis : public DefaultDemoChartTest {};

// The ages its labels give the axis: the age at a height of the page (0.1 mm),
// between the two nearest labels.
class AgeAxis {
public:
    explicit AgeAxis(std::vector<std::pair<int, double>> labels) : labels_(std::move(labels))
    {
        std::sort(labels_.begin(), labels_.end());
    }
    std::size_t labels() const { return labels_.size(); }
    double at(int y) const
    {
        std::size_t i = 1;
        while (i + 1 < labels_.size() && labels_[i].first < y)
            ++i;
        const auto& [y0, a0] = labels_[i - 1];
        const auto& [y1, a1] = labels_[i];
        return a0 + (a1 - a0) * (y - y0) / double(y1 - y0);
    }

private:
    std::vector<std::pair<int, double>> labels_;
};

// The labels of the key's age column (its right-hand side): numbers with two
// decimals.
AgeAxis ageAxis(PanelBase& key)
{
    RecordingDisplay d;
    key.draw(&d, nullptr);
    std::vector<std::pair<int, double>> labels;
    const float right = 10.0f * (key.x + key.getWidth());
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Text)) {
        const zRect box = recordedTextBox(f);
        // The decimal sign is the user's.
        std::string text = f.text;
        std::replace(text.begin(), text.end(), ',', '.');
        const std::size_t point = text.find('.');
        if (point == std::string::npos || text.size() != point + 3 || box.right < right - 60)
            continue;
        double age = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
        if (error == std::errc() && end == text.data() + text.size())
            labels.push_back({(box.top + box.bottom) / 2, age});
    }
    return AgeAxis(labels);
}

// Where the column fills a colour: the top and bottom of its fills (0.1 mm).
std::optional<std::pair<int, int>> filled(const RecordingDisplay& d, zColor colour)
{
    std::optional<std::pair<int, int>> span;
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Polygon)) {
        if (!f.hasBrush || !(f.brush.color() == colour))
            continue;
        for (const zPoint& p : f.points) {
            if (!span)
                span = std::pair{p.y, p.y};
            span->first = std::min(span->first, p.y);
            span->second = std::max(span->second, p.y);
        }
    }
    return span;
}

} // namespace

TEST_P(DemoAgeAxis, TheFirstWellsAgeAxisReadsTheDictionaryAgesAtThePeriodBoundaries)
{
    struct Boundary {
        const char* name;
        zColor older;  // the colour of the older period in the dictionary
        double age;    // Ma
    };
    const Boundary boundaries[] = {
        {"Quaternary/Neogene", zColor(255, 230, 25), 2.58},
        {"Neogene/Paleogene", zColor(253, 154, 82), 23.03},
        {"Paleogene/Cretaceous", zColor(127, 198, 78), 66.0},
    };
    PanelList chart;
    ASSERT_EQ(chart.loadChart(demoCorrelationChart, nullptr), 1);
    CH_SCALET = 3;
    for (PanelBase* panel : chart.panels()) {
        panel->depthMode = 3;
        panel->setDepthRange(panel->topDepth, panel->baseDepth, panel->scale, panel->units);
    }
    chart.chartChanged(ChartChange::Layout);
    // The first well's key and chronostratigraphy column: a well drilled
    // through all three boundaries without a gap at any.
    PanelBase *key = nullptr, *chrono = nullptr;
    for (PanelBase* panel : chart.panels()) {
        if (!key && dynamic_cast<DepthKeyPanel*>(panel))
            key = panel;
        else if (key && !chrono && dynamic_cast<ChronoPanel*>(panel) && panel->getWell() == key->getWell())
            chrono = panel;
    }
    ASSERT_TRUE(key && chrono);
    const AgeAxis axis = ageAxis(*key);
    ASSERT_GE(axis.labels(), 2u);
    RecordingDisplay d;
    chrono->draw(&d, nullptr);
    for (const Boundary& b : boundaries) {
        SCOPED_TRACE(b.name);
        const auto older = filled(d, b.older);
        ASSERT_TRUE(older);
        // The pick stands at the sample nearest the boundary.
        EXPECT_NEAR(axis.at(older->first), b.age, 0.05 * b.age);
    }
}

INSTANTIATE_TEST_SUITE_P(Db, DemoAgeAxis, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
