// The program's own demo correlation chart, and its chart of every kind of
// column of every well, hung on their datum, read as a user reads them: every
// column of a hung well moves with the well, so that a zone top stands at its
// depth on the well's own depth key, in a metre well, a feet well and the
// elevation well, on a metric chart and a feet chart; the lines of
// correlation meet each well at the depth of its pick there; and they run
// across the blanks between wells that hold their items, labelled there.
#include "app/canvas/MainPane1.h"
#include "chart/Cline.h"
#include "chart/ClineAdding.h"
#include "chart/HitRectangles.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PageGeometry.h"
#include "db/DepthText.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class DemoChartHanging : public DemoWindowTest {
protected:
    DemoChartHanging() { demoSize = DemoSize::Default; }
    void TearDown() override
    {
        hitObjects.clear();
        CH_UNITS = units_;
        CH_CORECR = coreShift_;
        CH_OTHERCR = otherShift_;
        DemoWindowTest::TearDown();
    }

    // The well's columns in display order.
    static std::vector<PanelBase*> columnsOf(int wellId)
    {
        std::vector<PanelBase*> out;
        for (PanelBase* panel : chartDocument->panels())
            if (panel->kind().role == PanelRole::WellColumn && panel->wellId == wellId)
                out.push_back(panel);
        return out;
    }
    static Well* wellNamed(const std::string& name)
    {
        for (Well* well : wellList.wells())
            if (well->name() == name)
                return well;
        return nullptr;
    }

    char units_ = CH_UNITS;
    int coreShift_ = CH_CORECR;
    int otherShift_ = CH_OTHERCR;
};

// The depth key's axis as drawn: each label's value (signed as the panel
// holds it: elevations negated) with the page y of the major tick beside it.
std::vector<std::pair<float, float>> keyAxis(const RecordingDisplay& page, PanelBase& key)
{
    const int right = int(std::lround((key.x + key.getWidth()) * 10.0f));
    const int left = int(std::lround(key.x * 10.0f));
    std::vector<std::pair<float, float>> axis;
    bool tick = false;
    float tickY = 0.0f;
    for (const RecordedFigure& f : page.figures()) {
        if (f.kind == RecordedFigure::Move)
            continue;
        if (f.kind == RecordedFigure::Line && f.points.size() == 2 && f.points[0].y == f.points[1].y &&
            std::abs(f.points[1].x - right) <= 1 && std::abs(f.points[0].x - (right - 20)) <= 1) {
            tick = true;
            tickY = float(f.points[0].y) / 10.0f;
            continue;
        }
        if (tick && f.kind == RecordedFigure::Text && f.points[0].x >= left && f.points[0].x < right) {
            const float value = std::strtof(f.text.c_str(), nullptr);
            axis.emplace_back(key.elevation ? -value : value, tickY);
        }
        tick = false;
    }
    std::sort(axis.begin(), axis.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return axis;
}

// The page y at which the key puts a value, between its first and last labels.
float keyY(const std::vector<std::pair<float, float>>& axis, float value)
{
    const auto& [v1, y1] = axis.front();
    const auto& [v2, y2] = axis.back();
    return y1 + (value - v1) * (y2 - y1) / (v2 - v1);
}

} // namespace

TEST_P(DemoChartHanging, EveryColumnOfAHungWellMovesWithItAndTheLinesCrossTheBlanks)
{
    // The correlation chart, and the chart of every kind of column of every well.
    for (const std::string chartName : {"Demo correlation", "Demo wells in full"}) {
        SCOPED_TRACE(chartName);
        CH_UNITS = units_;
        const int opened = main->loadChart(chartNamed(chartName));
        std::string said;
        for (const std::string& text : boxes->texts())
            said += text + "\n";
        ASSERT_EQ(opened, 1) << said;
        CH_CORECR = CH_OTHERCR = 0;
        // Tern West-1 in metres, Kelpie-1 in feet, Ardcraig-1 an elevation well.
        const std::vector<std::string> wellNames{"Tern West-1", "Kelpie-1", "Ardcraig-1"};
        Well* feet = wellNamed("Kelpie-1");
        Well* elevation = wellNamed("Ardcraig-1");
        ASSERT_TRUE(wellNamed("Tern West-1") && feet && elevation);
        ASSERT_EQ(feet->units, 'F');
        ASSERT_EQ(elevation->type, 'O');
        const Cline* datum = chartDatum();
        ASSERT_NE(datum, nullptr);

        // The elevation well lacks the datum's item: it hangs on a secondary
        // datum, the top of its shallowest chronostratigraphic zone.
        int term = 0;
        for (PanelBase* panel : columnsOf(elevation->well_id)) {
            if (panel->typeCode != PANEL_CHRONOSTRATIGRAPHY)
                continue;
            panel->makeHitObjects();
            hitObjects.rewind();
            float shallowest = 1e9f;
            while (auto* hit = static_cast<gfxObject*>(hitObjects.next()))
                if (auto* zone = dynamic_cast<IGDZone*>(hit->item()); zone && zone->getUpperTermId() > 0 &&
                                                                       hit->y < shallowest && hit->height > 1.0f) {
                    shallowest = hit->y;
                    term = zone->getUpperTermId();
                }
        }
        ASSERT_GT(term, 0);
        auto* secondary = new Cline;
        secondary->kind = 'T';
        secondary->itemId = term;
        secondary->interpId = datum->interpId;
        secondary->datum = 'S';
        secondary->plotLabel = 'N';
        locateInEveryWell(*secondary, 3);
        insertLineByAge(secondary);
        // As a command that adds a line does: the layout hangs the wells on it.
        chartDocument->chartChanged(ChartChange::Layout);

        for (char chartUnits : {'M', 'F'}) {
            SCOPED_TRACE(std::string("chart in ") + chartUnits);
            if (chartUnits == 'F') {
                CH_UNITS = 'F';
                for (PanelBase* panel : chartDocument->panels())
                    if (panel->kind().hasDepthRange)
                        panel->setDepthRange(metresToFeet(panel->topDepth, 'F'), metresToFeet(panel->baseDepth, 'F'),
                                             panel->scale, 'F');
                chartDocument->chartChanged(ChartChange::Layout);
            }
            // In a metafile the whole chart is drawn (a printed page draws its tile).
            RecordingDisplay page(zDisplayMetafile);
            chartDocument->paint(&page);
            if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
                paintedChart()->save(std::string(keep) + "/demo-hung-" + std::to_string(chartNamed(chartName)) + "-" +
                                     chartUnits + ".png");

            for (const std::string& name : wellNames) {
                SCOPED_TRACE(name);
                Well* well = wellNamed(name);
                const std::vector<PanelBase*> columns = columnsOf(well->well_id);
                ASSERT_GE(columns.size(), 8u);
                // Hung: every column moved by the same offset, at one depth origin.
                EXPECT_GT(columns.front()->yOffset, 1.0f);
                for (PanelBase* panel : columns) {
                    SCOPED_TRACE(panel->title);
                    EXPECT_FLOAT_EQ(panel->yOffset, columns.front()->yOffset);
                    EXPECT_NEAR(panelDepthToY(*panel, 0.0f), panelDepthToY(*columns.front(), 0.0f), 0.001f);
                }
                ASSERT_EQ(columns.front()->typeCode, PANEL_DEPTH_KEY);
                const auto axis = keyAxis(page, *columns.front());
                ASSERT_GE(axis.size(), 5u);

                // Every zone top, casing shoe and seismic marker that its column
                // draws and picks stands at its depth on the key.
                const std::set<int> picked{PANEL_CHRONOSTRATIGRAPHY, PANEL_LITHOSTRATIGRAPHY, PANEL_BIOZONE,
                                           PANEL_CASING, PANEL_MARKERS};
                int tops = 0;
                for (PanelBase* panel : columns) {
                    if (!picked.count(panel->typeCode))
                        continue;
                    panel->makeHitObjects();
                    hitObjects.rewind();
                    while (auto* hit = static_cast<gfxObject*>(hitObjects.next())) {
                        const float top = hit->item()->getTop(well->type == 'O');
                        const float value = metresToFeet(top, chartUnits);
                        if (value <= std::min(panel->topDepth, panel->baseDepth) ||
                            value >= std::max(panel->topDepth, panel->baseDepth))
                            continue;
                        SCOPED_TRACE(panel->title + " at " + std::to_string(top));
                        EXPECT_NEAR(hit->y, keyY(axis, value), 0.25f);
                        ++tops;
                    }
                }
                EXPECT_GE(tops, 10);

                // Every line meets the well's columns at the depth of its pick
                // there, read on the well's key.
                PanelBase& key = *columns.front();
                int met = 0, lines = 0;
                for (const Cline* line : clineList) {
                    if (line->datum == 'S')
                        continue;
                    ++lines;
                    const ClinePoint* pick = nullptr;
                    for (const ClinePoint& p : well->clinePoints)
                        if (p.kind == line->kind && p.itemId == line->itemId)
                            pick = &p;
                    bool crosses = false;
                    for (std::size_t i = 0; i < line->x.size(); ++i) {
                        if (line->x[i] < key.x - 0.001f || line->x[i] > key.x + key.getWidth() + 0.001f)
                            continue;
                        ASSERT_NE(pick, nullptr) << line->label;
                        SCOPED_TRACE(line->label + " at " + std::to_string(pick->depth));
                        const float value = metresToFeet(well->type == 'O' ? -pick->depth : pick->depth, chartUnits);
                        EXPECT_NEAR(line->y[i], keyY(axis, value), 0.25f);
                        crosses = true;
                    }
                    met += crosses ? 1 : 0;
                }
                // Tern West-1 holds every line of the demo.
                if (name == "Tern West-1") {
                    EXPECT_EQ(met, lines);
                }
            }

            // The lines cross the blanks between wells that both hold their
            // items, joined and labelled there.
            int crossings = 0;
            bool datumCrossed = false;
            for (PanelBase* blank : chartDocument->panels()) {
                if (blank->typeCode != PANEL_BLANK)
                    continue;
                const float left = blank->x, right = blank->x + blank->getWidth();
                for (const Cline* line : clineList) {
                    if (line->datum == 'S')
                        continue;
                    std::size_t end = 0;
                    while (end < line->x.size() && std::fabs(line->x[end] - right) > 0.001f)
                        ++end;
                    if (end == 0 || end == line->x.size() || std::fabs(line->x[end - 1] - left) > 0.001f)
                        continue;
                    SCOPED_TRACE(line->label + " across the blank at " + std::to_string(left));
                    ++crossings;
                    datumCrossed = datumCrossed || line == datum;
                    EXPECT_EQ(line->join[end], 1);
                    EXPECT_EQ(line->labelHere[end], 1);
                    // Ink of the line's colour and its label inside the blank.
                    auto inside = [&](int px) { return px >= int(left * 10.0f) - 1 && px <= int(right * 10.0f) + 1; };
                    bool ink = false;
                    for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Line))
                        ink = ink || (f.hasPen && f.pen.color() == line->colour && f.points[0].x != f.points[1].x &&
                                      inside(f.points[0].x) && inside(f.points[1].x));
                    EXPECT_TRUE(ink);
                    bool labelled = false;
                    for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text))
                        labelled = labelled || (f.text == line->label && inside(f.points[0].x));
                    EXPECT_TRUE(labelled);
                }
            }
            // Harrow-1, Harrow-2 and Tern West-1 stand side by side and hold
            // every line of the demo.
            EXPECT_GE(crossings, 8);
            EXPECT_TRUE(datumCrossed);
        }
    }
}

VX_DB_SUITE(DemoChartHanging);
