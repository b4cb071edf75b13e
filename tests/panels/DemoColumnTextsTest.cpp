// The zone columns, sequence units, sub-units and picks of the demo's charts,
// at their stored scale and at 1:500 to 1:20000 (in age mode at four of
// them), with the boundaries as stored and with every boundary made one of
// each type that carries a bold letter: no text a column writes stands on
// another, nor on one of a column beside it in its panel, nor on a "?" that
// an uncertain line of correlation writes across it; no key number stands
// outside the zone it names, every zone the key numbers has its number drawn
// in it, and in age mode nothing of a column stands inside an age gap's
// blank. The names of events lists and of lines of correlation between two
// columns stand on each other only where their room cannot hold them.
#include "chart/CategoryColours.h"
#include "chart/ChartKeyList.h"
#include "chart/Cline.h"
#include "chart/ChartPainting.h"
#include "chart/ClineDrawing.h"
#include "chart/ZoneDrawing.h"
#include "chart/ColumnFrame.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/SequencePicks.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/BlankPanel.h"
#include "panels/EventsPanel.h"
#include "panels/EventsLayout.h"
#include "panels/SequencePanel.h"
#include "panels/ZoneColumnPanel.h"
#include "panels/ZonePanelBody.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/chart/RelaxedLabels.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/panels/AgeMode.h"
#include "tests/panels/LargeDemo.h"
#include "tests/panels/NamedTexts.h"
#include "tests/panels/WholeChart.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/WideTextPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DemoColumnTexts : public DefaultDemoChartTest {
protected:
    void TearDown() override
    {
        chartDocument = nullptr;
        clearLines();
        DefaultDemoChartTest::TearDown();
    }
};

// One drawn column: its zones' plan (none for a picks column) and its place.
struct PlannedColumn {
    const ZoneColumnPlan* zones;
    const SequencePickPlan* picks;
    ColumnArea area;
    std::string name;
    Well* well;
    const PanelBase* panel;
};

std::vector<PlannedColumn> plannedColumns(PanelList& chart)
{
    std::vector<PlannedColumn> columns;
    for (PanelBase* panel : chart.panels()) {
        const std::string well = std::to_string(panel->getWell());
        Well* w = findWell(wellList, panel->getWell(), 0);
        if (auto* zones = dynamic_cast<ZoneColumnPanel*>(panel)) {
            for (const auto& plan : zones->keyPlans())
                if (plan)
                    columns.push_back(
                        {plan.get(), nullptr, plannedArea(*plan), panel->title + " of well " + well, w, panel});
        } else if (auto* sequence = dynamic_cast<SequencePanel*>(panel)) {
            if (sequence->unitPlan())
                columns.push_back({sequence->unitPlan().get(), nullptr, plannedArea(*sequence->unitPlan()),
                                   "units of well " + well, w, panel});
            if (sequence->subUnitPlan())
                columns.push_back({sequence->subUnitPlan().get(), nullptr, plannedArea(*sequence->subUnitPlan()),
                                   "sub-units of well " + well, w, panel});
            if (sequence->pickPlan())
                columns.push_back({nullptr, sequence->pickPlan().get(), plannedArea(*sequence->pickPlan()),
                                   "picks of well " + well, w, panel});
        }
    }
    return columns;
}

void everyBoundaryOf(IGDList* list, int type)
{
    if (!list)
        return;
    list->rewind();
    while (auto* zone = dynamic_cast<IGDZone*>(static_cast<IGDBase*>(list->next()))) {
        zone->setTopBoundaryType(type);
        zone->setBaseBoundaryType(type);
    }
}

void everyBoundaryOf(PanelBase* panel, int type)
{
    if (auto* zones = dynamic_cast<ZoneColumnPanel*>(panel))
        for (int k = 0; k < zones->levelColumnCount(); ++k)
            everyBoundaryOf(zones->levelList(k), type);
    if (auto* sequence = dynamic_cast<SequencePanel*>(panel)) {
        everyBoundaryOf(sequence->unitList(), type);
        everyBoundaryOf(sequence->subUnitList(), type);
        sequence->picks().rewind();
        while (SQPick* pick = sequence->picks().next())
            pick->bnd = type;
    }
}

// The chart the sweep shows: put away when the sweep of it ends, however
// it ends, with the colours its open read.
struct ShownChart {
    explicit ShownChart(PanelList& chart) { chartDocument = &chart; }
    ~ShownChart()
    {
        chartDocument = nullptr;
        clearLines();
        CH_SCALET = 0;
        forgetCategoryColours();
    }
    ShownChart(const ShownChart&) = delete;
    ShownChart& operator=(const ShownChart&) = delete;
};

bool columnPanel(PanelBase* panel)
{
    return dynamic_cast<ZoneColumnPanel*>(panel) || dynamic_cast<SequencePanel*>(panel);
}

// What went wrong, counted, with the first few of each kind told.
struct Faults {
    std::map<std::string, int> counts;
    std::map<std::string, std::vector<std::string>> told;
    void add(const std::string& kind, const std::string& what)
    {
        if (++counts[kind] <= 5)
            told[kind].push_back(what);
    }
    std::string say() const
    {
        std::ostringstream out;
        for (const auto& [kind, n] : counts) {
            out << kind << ": " << n << "\n";
            for (const std::string& t : told.at(kind))
                out << "    " << t << "\n";
        }
        return out.str();
    }
};

std::string at(const RecordedFigure& f)
{
    return "'" + f.text + "' at " + std::to_string(f.points[0].x / 10.0) + "," + std::to_string(f.points[0].y / 10.0);
}

// The texts (not the marks of the lines of correlation) and the lines level
// across a column (not the lines of correlation) of a paint; those of one
// column by their middles.
struct ColumnFigures {
    std::vector<const RecordedFigure*> texts, lines;
};

ColumnFigures columnFigures(const RecordingDisplay& page)
{
    ColumnFigures all;
    for (const RecordedFigure& f : page.figures()) {
        if (f.drawMode == R2_MASKPEN || f.points.empty())
            continue;
        if (f.kind == RecordedFigure::Text)
            all.texts.push_back(&f);
        else if (f.kind == RecordedFigure::Line && f.points[0].y == f.points[1].y)
            all.lines.push_back(&f);
    }
    return all;
}

ColumnFigures figuresIn(const ColumnFigures& all, const ColumnArea& a)
{
    ColumnFigures in;
    for (const RecordedFigure* f : all.texts) {
        const zRect box = recordedTextBox(*f);
        const float cx = (box.left + box.right) / 20.0f, cy = (box.top + box.bottom) / 20.0f;
        if (cx >= a.x && cx < a.x + a.width && cy >= a.originY && cy < a.originY + a.length)
            in.texts.push_back(f);
    }
    for (const RecordedFigure* f : all.lines)
        if (f->points[0].x >= int(a.x * 10) && f->points[1].x <= int((a.x + a.width) * 10) + 1)
            in.lines.push_back(f);
    return in;
}

// A screen that shows the whole chart: its lines of correlation are drawn
// in the screen's coarse waves, which a recording holds in far fewer figures.
class WholeScreen : public RecordingDisplay {
public:
    bool paintedArea(zRect&) const override { return false; }
};

// Paints the columns of the chart (and its lines of correlation) as a paint
// of the whole chart does, and checks every column's texts.
void checkColumns(PanelList& chart, const std::string& where, bool ageMode, Faults& faults, int& numbers,
                  int& letters, int& blanks)
{
    WholeScreen page;
    chart.hangWellsOnDatum();
    chartKeyList.clear();
    for (PanelBase* panel : chart.panels())
        if (columnPanel(panel))
            panel->registerKeys(&page);
    chartKeyList.close();
    for (PanelBase* panel : chart.panels())
        if (columnPanel(panel))
            panel->draw(&page, nullptr);
    drawCorrelationLines(&page);
    std::map<int, std::string> entries;
    for (const ChartKeyList::Entry& e : chartKeyList.entries())
        entries[e.number] = e.text;
    const std::vector<RecordedBlank> whites = recordedBlanks(page);
    const std::regex number("\\*([0-9]+)");
    std::smatch m;
    auto numberText = [&](const RecordedFigure& f) -> std::string {
        return std::regex_match(f.text, m, number) ? entries[std::stoi(m[1])] : std::string();
    };
    const ColumnFigures all = columnFigures(page);
    // A panel's columns stand side by side: a bold letter centred on its
    // line may reach into the next column, where it must cover nothing.
    std::map<const PanelBase*, std::vector<std::vector<const RecordedFigure*>>> besides;
    for (const PlannedColumn& column : plannedColumns(chart)) {
        const std::string in = where + column.name + ": ";
        const ColumnFigures mine = figuresIn(all, column.area);
        const std::vector<const RecordedFigure*>& texts = mine.texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            letters += texts[i]->font.weight >= 700;
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (boxesOverlap(recordedTextBox(*texts[i]), recordedTextBox(*texts[j])))
                    faults.add("texts over each other", in + at(*texts[i]) + " and " + at(*texts[j]));
            for (const std::vector<const RecordedFigure*>& next : besides[column.panel])
                for (const RecordedFigure* f : next)
                    if (boxesOverlap(recordedTextBox(*texts[i]), recordedTextBox(*f)))
                        faults.add("texts over a neighbouring column's", in + at(*texts[i]) + " and " + at(*f));
        }
        besides[column.panel].push_back(texts);
        if (ageMode) {
            // Nothing of the column inside an age gap's blank: no text (a
            // letter on a line at its edge aside) and no line.
            const PageIntervals gaps = ColumnFrame(*column.well, column.area).hiatuses();
            blanks += int(gaps.size());
            for (const PageInterval& g : gaps) {
                const int top = int(g.top * 10) + 1, bottom = int(g.bottom * 10) - 1;
                for (const RecordedFigure* f : texts) {
                    const zRect box = recordedTextBox(*f);
                    const int middle = (box.top + box.bottom) / 2;
                    if (f->font.weight >= 700 ? middle > top && middle < bottom : box.bottom > top && box.top < bottom)
                        faults.add("texts in a blank", in + at(*f) + " in " + std::to_string(g.top) + "-" +
                                                           std::to_string(g.bottom));
                }
                // The waves of a boundary at the blank's edge reach half a millimetre into it.
                for (const RecordedFigure* f : mine.lines) {
                    const int y = f->points[0].y;
                    const std::size_t index = std::size_t(f - page.figures().data());
                    const bool covered = std::any_of(whites.begin(), whites.end(), [&](const RecordedBlank& w) {
                        return w.index > index && w.top <= y && w.bottom >= y;
                    });
                    if (y > top + 5 && y < bottom - 5 && !covered && f->pen.color() != zColor(255, 255, 255))
                        faults.add("lines in a blank", in + "at " + std::to_string(y / 10.0));
                }
            }
        }
        if (column.picks) {
            // As rows: no pick's texts further from it than the passes alone
            // move the farthest of the column, plus the tallest gap.
            const std::vector<PlannedPickLine> lines = plannedPickLines(*column.picks);
            std::vector<float> relaxed, gaps;
            float tallest = 0.0f;
            for (const PlannedPickLine& l : lines) {
                relaxed.push_back(l.pick - column.area.originY);
                gaps.push_back(l.gap);
                tallest = std::max(tallest, l.gap);
            }
            const std::vector<float> before = relaxed;
            relaxedLabels(relaxed, column.area.length, gaps);
            float farthest = 0.0f;
            for (std::size_t k = 0; k < relaxed.size(); ++k)
                farthest = std::max(farthest, std::fabs(relaxed[k] - before[k]));
            for (const PlannedPickLine& l : lines)
                if (std::fabs(l.line - l.pick) > farthest + tallest + 0.01f)
                    faults.add("texts far from their picks", in + "pick at " + std::to_string(l.pick) +
                                                                 ", texts at " + std::to_string(l.line) + ", bound " +
                                                                 std::to_string(farthest + tallest));
            continue;
        }
        const std::vector<ShownZone> zones = shownZones(*column.zones);
        auto holds = [](const ShownZone& z, const zRect& box) {
            return box.top >= int(z.top * 10) - 1 && box.bottom <= int(z.bottom * 10) + 1;
        };
        for (const RecordedFigure* f : texts) {
            const std::string named = numberText(*f);
            if (named.empty())
                continue;
            ++numbers;
            const bool inside = std::any_of(zones.begin(), zones.end(), [&](const ShownZone& z) {
                return z.numbered && z.keyText == named && holds(z, recordedTextBox(*f));
            });
            if (!inside)
                faults.add("numbers outside their zones", in + at(*f) + " for '" + named + "'");
        }
        for (const ShownZone& z : zones) {
            if (!z.numbered)
                continue;
            const bool drawn = std::any_of(texts.begin(), texts.end(), [&](const RecordedFigure* f) {
                return numberText(*f) == z.keyText && holds(z, recordedTextBox(*f));
            });
            if (!drawn)
                faults.add("zones without their number", in + "'" + z.keyText + "' from " + std::to_string(z.top) +
                                                             " to " + std::to_string(z.bottom));
        }
    }
}

} // namespace

namespace {

struct Swept {
    Faults faults;
    int numbers = 0, letters = 0, blanks = 0;
};

// The charts in depth and in age mode at each scale (0: the stored one),
// with the boundaries as stored and of each lettered type, each laid out
// and checked: told where it is and whether by age.
using SweptCheck = std::function<void(PanelList& chart, const std::string& where, bool ageMode, bool asStored)>;

void forEachSweptChart(const std::vector<int>& ids, const std::vector<float>& depthScales,
                       const std::vector<float>& ageScales, const SweptCheck& check)
{
    for (int id : ids) {
        for (const bool ageMode : {false, true}) {
            PanelList chart;
            ASSERT_EQ(chart.loadChart(id, nullptr), 1);
            ShownChart shown(chart);
            if (ageMode)
                toAgeMode(chart);
            std::map<PanelBase*, float> stored;
            for (PanelBase* panel : chart.panels())
                stored[panel] = panel->scale;
            for (const int type : {0, 5, 6, 7, 8, 9, 12}) {
                if (type != 0)
                    for (PanelBase* panel : chart.panels()) {
                        everyBoundaryOf(panel, type);
                        // Lines of inherited style take the types of the boundaries they join.
                        if (Well* well = findWell(wellList, panel->getWell(), 0))
                            for (ClinePoint& p : well->clinePoints)
                                p.bnd = type;
                    }
                for (const float scale : ageMode ? ageScales : depthScales) {
                    for (PanelBase* panel : chart.panels())
                        if (panel->kind().hasDepthRange)
                            panel->setDepthRange(panel->topDepth, panel->baseDepth, scale > 0 ? scale : stored[panel],
                                                 panel->units);
                    chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
                    check(chart,
                          "chart " + std::to_string(id) + (ageMode ? " in age mode" : "") + ", type " +
                              std::to_string(type) + ", 1:" + std::to_string(int(scale)) + ": ",
                          ageMode, type == 0 && scale == 0);
                }
            }
        }
    }
}

void sweepCharts(const std::vector<int>& ids, const std::vector<float>& depthScales,
                 const std::vector<float>& ageScales, Swept& swept)
{
    forEachSweptChart(ids, depthScales, ageScales, [&](PanelList& chart, const std::string& where, bool ageMode, bool) {
        checkColumns(chart, where, ageMode, swept.faults, swept.numbers, swept.letters, swept.blanks);
    });
}

} // namespace

TEST_P(DemoColumnTexts, NoTextOfAColumnStandsOnAnotherAndEveryNumberStandsInItsZone)
{
    // In age mode at four of the scales.
    Swept swept;
    sweepCharts({demoCorrelationChart, 2, 3, demoFullChart},
                {0.0f, 500.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f, 20000.0f}, {0.0f, 1000.0f, 5000.0f, 20000.0f},
                swept);
    EXPECT_TRUE(swept.faults.counts.empty()) << swept.faults.say();
    EXPECT_GT(swept.numbers, 0);
    EXPECT_GT(swept.letters, 0);
    EXPECT_GT(swept.blanks, 0) << "the demo's wells have gaps in age";
}


namespace {

// The corners of a written text, turned by its font's angle (logical units).
std::vector<std::pair<float, float>> textCorners(const RecordedFigure& f, int percent = 100)
{
    // As the recording display measures: whole units, scaled as its page's text is.
    const int height = std::abs(f.font.height), advance = f.font.width > 0 ? f.font.width : height / 2;
    int characters = 0;
    for (unsigned char c : f.text)
        characters += (c & 0xC0) != 0x80;
    const float h = float(height),
                w = percent == 0 ? float(f.measuredWidth) : float(characters * advance * percent / 100);
    const double turn = f.font.escapement / 10.0 * 3.14159265358979 / 180.0;
    const float ux = float(std::cos(turn)), uy = float(-std::sin(turn));   // along the text
    const float vx = -uy, vy = ux;                                           // down its letters
    const float x = float(f.points[0].x), y = float(f.points[0].y);
    return {{x, y}, {x + w * ux, y + w * uy}, {x + w * ux + h * vx, y + w * uy + h * vy}, {x + h * vx, y + h * vy}};
}

// Two turned texts share more than a logical unit across (no axis parts them).
bool cornersOverlap(const std::vector<std::pair<float, float>>& a, const std::vector<std::pair<float, float>>& b)
{
    for (const auto* shape : {&a, &b})
        for (std::size_t i = 0; i < shape->size(); ++i) {
            const auto [x1, y1] = (*shape)[i];
            const auto [x2, y2] = (*shape)[(i + 1) % shape->size()];
            const float nx = y1 - y2, ny = x2 - x1, length = std::hypot(nx, ny);
            if (!(length > 0.0f))
                continue;
            auto span = [&](const std::vector<std::pair<float, float>>& s) {
                float lo = 1e30f, hi = -1e30f;
                for (const auto& [x, y] : s) {
                    const float d = (x * nx + y * ny) / length;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (std::min(ahi, bhi) - std::max(alo, blo) <= 1.0f)
                return false;
        }
    return true;
}

struct NamesSeen {
    int lineNames = 0, eventColumns = 0, crowdedRuns = 0;
};

void checkNamesInAgeMode(const std::vector<int>& ids, NamesSeen& seen)
{
    int& lineNames = seen.lineNames;
    int& eventColumns = seen.eventColumns;
    int& crowdedRuns = seen.crowdedRuns;
    for (int id : ids) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        ShownChart shown(chart);
        toAgeMode(chart);
        chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
        chart.computeExtents(chartWidth, chartHeight);
        WholeScreen page;
        chart.paint(&page);
        std::vector<const RecordedFigure*> names;
        for (const RecordedFigure& f : page.figures())
            if (f.kind == RecordedFigure::Text && f.drawMode == R2_MASKPEN && f.font.weight >= 700)
                names.push_back(&f);
        lineNames += int(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(cornersOverlap(textCorners(*names[i]), textCorners(*names[j])))
                    << at(*names[i]) << " and " << at(*names[j]);
        for (PanelBase* panel : chart.panels()) {
            auto* events = dynamic_cast<EventsPanel*>(panel);
            if (!events)
                continue;
            const std::vector<EventLabel>& labels = events->labels();
            const float f = events->fontSize;
            // From the panel's top depth to its base, as the events are laid out.
            Well* well = findWell(wellList, panel->getWell(), 0);
            if (!well)
                continue;
            const ColumnArea area = panelColumnArea(*panel, panel->x, panel->width);
            const ColumnFrame frame(*well, area);
            const float length = frame.pageY(frame.scaledBase) - area.originY;
            auto foot = [&](std::size_t i) { return labels[i].y + float(labels[i].lines) * f; };
            float need = 0.0f;
            for (const EventLabel& l : labels)
                need += float(l.lines) * f;
            if (need > length) {
                // A column too short for all its names: no run of names on
                // each other has room between its neighbours that no other
                // name takes.
                auto onEachOther = [&](std::size_t i) { return labels[i].y < foot(i - 1) - 0.05f; };
                for (std::size_t a = 0; a + 1 < labels.size();) {
                    std::size_t b = a;
                    while (b + 1 < labels.size() && onEachOther(b + 1))
                        ++b;
                    if (b == a) {
                        ++a;
                        continue;
                    }
                    ++crowdedRuns;
                    const float from = a > 0 ? foot(a - 1) : 0.0f, to = b + 1 < labels.size() ? labels[b + 1].y : length;
                    float run = 0.0f;
                    for (std::size_t i = a; i <= b; ++i)
                        run += float(labels[i].lines) * f;
                    bool taken = false;
                    for (std::size_t i = 0; i < labels.size(); ++i)
                        taken = taken || ((i + 1 < a || i > b + 1) && labels[i].y < to && foot(i) > from);
                    EXPECT_FALSE(run <= to - from && !taken)
                        << "events of well " << panel->getWell() << ": " << labels[a].text << " to " << labels[b].text
                        << " on each other, with " << to - from << " mm between " << from << " and " << to;
                    a = b + 1;
                }
                continue;
            }
            ++eventColumns;
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_GE(labels[i].y - labels[i - 1].y, float(labels[i - 1].lines) * f - 0.05f)
                    << "events of well " << panel->getWell() << ": " << labels[i - 1].text << " and " << labels[i].text;
        }
    }
}

} // namespace

// In age mode the lines of correlation draw near each other where their
// ages are near: each writes its name between two columns only where it
// covers no name written there, sliding along its own line to find room.
// Every events column that holds all its names writes them apart, and one
// that cannot leaves no names on each other where their neighbours leave
// them room; and no name there is written over another.
TEST_P(DemoColumnTexts, InAgeModeNamesOfLinesAndEventsStandApartWhereTheirColumnHasRoom)
{
    NamesSeen seen;
    checkNamesInAgeMode({demoCorrelationChart, demoFullChart}, seen);
    EXPECT_GT(seen.lineNames, 0);
    EXPECT_GT(seen.eventColumns, 0);
    EXPECT_GT(seen.crowdedRuns, 0) << "the full demo's events columns are too short for their names in age mode";
}


// The large demo open, and the charts it holds.
class LargeDemoColumnTextsDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (LargeDemo::file().empty())
            GTEST_SKIP() << "VX_TEST_LARGE_DEMO names no large demo database";
        demo_ = std::make_unique<LargeDemo>();
        ASSERT_TRUE(demo_->opened());
        ASSERT_TRUE(forEachRow("SELECT chart_id FROM " + qualifyTableName("VXCHARTS") + " ORDER BY chart_id",
                               [&](const SqlQuery& q) { ids.push_back(q.integer(1)); }));
        ASSERT_FALSE(ids.empty());
    }
    std::vector<int> ids;

private:
    std::unique_ptr<LargeDemo> demo_;
};

namespace {

// A name as drawn: its shape and its box (logical units); the pieces of one
// line that a highlight writes side by side are one name.
struct DrawnName {
    std::vector<std::pair<float, float>> corners;
    zRect box;
    std::string text;
};

std::vector<DrawnName> drawnNames(const std::vector<const RecordedFigure*>& texts, int percent)
{
    std::vector<DrawnName> names;
    for (const RecordedFigure* f : texts) {
        std::vector<std::pair<float, float>> corners = textCorners(*f, percent);
        zRect box{int(1e9), int(1e9), int(-1e9), int(-1e9)};
        for (const auto& [x, y] : corners) {
            box.left = std::min(box.left, int(std::lround(x)));
            box.top = std::min(box.top, int(std::lround(y)));
            box.right = std::max(box.right, int(std::lround(x)));
            box.bottom = std::max(box.bottom, int(std::lround(y)));
        }
        if (f->font.escapement == 0 && !names.empty()) {
            DrawnName& last = names.back();
            if (last.box.top == box.top && last.box.bottom == box.bottom && std::abs(last.box.right - box.left) <= 1) {
                last.box.right = box.right;
                last.corners = {{float(last.box.left), float(box.top)}, {float(box.right), float(box.top)},
                                {float(box.right), float(box.bottom)}, {float(last.box.left), float(box.bottom)}};
                last.text += f->text;
                continue;
            }
        }
        names.push_back({std::move(corners), box, f->text});
    }
    return names;
}

// Names that stand on each other (each crowd of them) although the free
// height between the names above and below them in their lane (or the
// column's ends, from top to bottom) holds them stacked. Gives how many
// crowds there are in all.
int crowdsWithRoom(const std::vector<const RecordedFigure*>& texts, int percent, int top, int bottom,
                   const std::string& where, Faults& faults)
{
    const std::vector<DrawnName> names = drawnNames(texts, percent);
    const std::size_t n = names.size();
    std::vector<std::size_t> crowd(n);
    std::iota(crowd.begin(), crowd.end(), std::size_t{0});
    std::function<std::size_t(std::size_t)> find = [&](std::size_t i) {
        return crowd[i] == i ? i : crowd[i] = find(crowd[i]);
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (boxesOverlap(names[i].box, names[j].box) && cornersOverlap(names[i].corners, names[j].corners))
                crowd[find(i)] = find(j);
    std::map<std::size_t, std::vector<std::size_t>> crowds;
    for (std::size_t i = 0; i < n; ++i)
        crowds[find(i)].push_back(i);
    int count = 0;
    for (const auto& [root, members] : crowds) {
        if (members.size() < 2)
            continue;
        ++count;
        zRect span = names[members[0]].box;
        int need = 0;
        for (std::size_t i : members) {
            const zRect& b = names[i].box;
            span = {std::min(span.left, b.left), std::min(span.top, b.top), std::max(span.right, b.right),
                    std::max(span.bottom, b.bottom)};
            need += b.bottom - b.top;
        }
        int from = top, to = bottom;
        for (std::size_t i = 0; i < n; ++i) {
            const zRect& b = names[i].box;
            if (find(i) == root || std::min(b.right, span.right) - std::max(b.left, span.left) <= 1)
                continue;
            if (b.top + b.bottom < span.top + span.bottom)
                from = std::max(from, b.bottom);
            else
                to = std::min(to, b.top);
        }
        if (need + 1 < to - from) {
            std::string said;
            for (std::size_t i : members)
                said += "'" + names[i].text + "' at " + std::to_string(names[i].box.top / 10.0) + " ";
            faults.add("names on each other with room", where + said + "in " + std::to_string((to - from) / 10.0) +
                                                            " mm for " + std::to_string(need / 10.0) + " mm");
        }
    }
    return count;
}

// What the checks of the names found, and how many they saw.
struct NamesChecked {
    Faults faults;
    int eventTexts = 0, lineNames = 0, crowds = 0;
};

// In every events and blank panel of the painted chart, no two names stand
// on each other where the free height between their neighbours holds them.
void checkPanelNames(PanelList& chart, const ScaledTextPage& page, int percent, const std::string& where,
                     NamesChecked& checked)
{
    for (PanelBase* panel : chart.panels()) {
        const ColumnArea area = panelColumnArea(*panel, panel->x, panel->width);
        float left = panel->x, top = area.originY, bottom = area.originY + area.length;
        const bool lineNames = dynamic_cast<BlankPanel*>(panel) != nullptr;
        std::string name = "blank at " + std::to_string(panel->x);
        if (auto* events = dynamic_cast<EventsPanel*>(panel)) {
            Well* well = findWell(wellList, panel->getWell(), 0);
            if (!well)
                continue;
            // The list, to the foot its names are laid out to.
            const ColumnFrame frame(*well, area);
            left += events->graphWidth();
            bottom = frame.pageY(frame.scaledBase);
            name = "events of well " + std::to_string(panel->getWell());
        } else if (!lineNames) {
            continue;
        }
        // A list's texts start in it (a long name runs on past it); a line's
        // name is centred between the columns it joins.
        std::vector<const RecordedFigure*> texts;
        for (const RecordedFigure& f : page.figures()) {
            if (f.kind != RecordedFigure::Text || f.points.empty() || (f.drawMode == R2_MASKPEN) != lineNames ||
                (lineNames && f.font.weight < 700))
                continue;
            const zRect box = recordedTextBox(f);
            const float x = lineNames ? (box.left + box.right) / 20.0f : f.points[0].x / 10.0f;
            const float y = (box.top + box.bottom) / 20.0f;
            if (x >= left && x < panel->x + panel->width && y >= top && y < bottom)
                texts.push_back(&f);
        }
        (lineNames ? checked.lineNames : checked.eventTexts) += int(texts.size());
        checked.crowds += crowdsWithRoom(texts, percent, int(std::lround(top * 10)), int(std::lround(bottom * 10)),
                                         where + name + ": ", checked.faults);
    }
}

// The charts by depth and by age with the boundaries as stored, at each
// scale (0: the stored one), each painted whole on a page whose text runs as
// wide as the screen's and on one measuring with the fonts themselves (share
// 0), and at the stored scale also on pages whose text runs the given shares.
void checkCrowdedNames(const std::vector<int>& ids, const std::vector<float>& depthScales,
                       const std::vector<float>& ageScales, const std::vector<int>& percents, NamesChecked& checked)
{
    for (int id : ids)
        for (const bool ageMode : {false, true})
            for (const float scale : ageMode ? ageScales : depthScales)
                for (const int percent : scale > 0 ? std::vector<int>{100, 0} : percents) {
                    PanelList chart;
                    ASSERT_EQ(chart.loadChart(id, nullptr), 1);
                    ShownChart shown(chart);
                    if (ageMode)
                        toAgeMode(chart);
                    if (scale > 0)
                        for (PanelBase* panel : chart.panels())
                            if (panel->kind().hasDepthRange)
                                panel->setDepthRange(panel->topDepth, panel->baseDepth, scale, panel->units);
                    chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
                    chart.computeExtents(chartWidth, chartHeight);
                    ScaledTextPage page(percent, true);
                    chart.paint(&page);
                    checkPanelNames(chart, page, percent,
                                    "chart " + std::to_string(id) + (ageMode ? " by age" : " by depth") + ", 1:" +
                                        std::to_string(int(scale)) + ", text at " + std::to_string(percent) + "%, ",
                                    checked);
                }
}

} // namespace

// Names of an events list (and its depths or ages) and names of lines of
// correlation between two columns are written apart wherever the free height
// between their neighbours holds them, by depth and by age, at the stored
// scale and 1:500 to 1:20000, on the screen, measured by the fonts as a
// window measures them, and (as stored) on printers whose text runs narrower
// or wider; a crowd that no room holds shares it.
TEST_P(DemoColumnTexts, NoTwoNamesOfAnEventsOrBlankPanelStandOnEachOtherWhereTheirRoomHoldsThem)
{
    NamesChecked checked;
    checkCrowdedNames({demoCorrelationChart, 2, 3, demoFullChart},
                      {0.0f, 500.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f, 20000.0f}, {0.0f, 1000.0f, 5000.0f, 20000.0f},
                      {100, 80, 125, 0}, checked);
    EXPECT_TRUE(checked.faults.counts.empty()) << checked.faults.say();
    EXPECT_GT(checked.eventTexts, 0);
    EXPECT_GT(checked.lineNames, 0);
    EXPECT_GT(checked.crowds, 0) << "the demo's events columns are too short for their names by age";
}

// The same over every chart of the large demo (its 32-well basin chart
// among them), too slow to build and paint in every run: run where
// VX_TEST_LARGE_DEMO names its SQLite file (vxdemo --size large --sqlite FILE).
TEST_F(LargeDemoColumnTextsDb, NoTextOfAColumnStandsOnAnotherAndEveryNumberStandsInItsZone)
{
    // Its 32-well charts take long to paint: at three scales besides the stored one.
    Swept swept;
    sweepCharts(ids, {0.0f, 500.0f, 5000.0f, 20000.0f}, {0.0f, 5000.0f}, swept);
    NamesSeen seen;
    checkNamesInAgeMode(ids, seen);
    NamesChecked checked;
    // Its names at the stored scale only: each paint of the basin chart takes long.
    checkCrowdedNames(ids, {0.0f}, {0.0f}, {100}, checked);
    EXPECT_TRUE(swept.faults.counts.empty()) << swept.faults.say();
    EXPECT_TRUE(checked.faults.counts.empty()) << checked.faults.say();
    EXPECT_GT(checked.eventTexts, 0);
    EXPECT_GT(swept.numbers, 0);
    EXPECT_GT(swept.letters, 0);
    EXPECT_GT(seen.eventColumns, 0);
    EXPECT_GT(seen.crowdedRuns, 0);
}

namespace {

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Whether the texts written in a zone name it: its label whole (across,
// upward or wrapped over lines: every word of it among theirs), or one of
// them its number that the key lists against it, or it shortened with the mark.
bool zoneNamed(const std::vector<const RecordedFigure*>& texts, const ShownZone& z)
{
    const std::string name = zoneLabelKeyText(z.upperLabel, z.lowerLabel, z.separator);
    const std::string upward = zoneLabelKeyText(z.lowerLabel, z.upperLabel, z.separator);
    if (std::any_of(texts.begin(), texts.end(), [&](const RecordedFigure* f) { return namesText(f->text, name); }))
        return true;
    for (const std::string& label : {name, upward}) {
        std::multiset<std::string> written;
        for (const RecordedFigure* f : texts)
            for (const std::string& w : wordsOf(f->text))
                written.insert(w);
        bool all = !wordsOf(label).empty();
        for (const std::string& w : wordsOf(label)) {
            const auto it = written.find(w);
            all = all && it != written.end();
            if (it != written.end())
                written.erase(it);
        }
        if (all)
            return true;
    }
    return false;
}

std::vector<std::string> namesIn(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(", ", from)) != std::string::npos; from = at + 2)
        names.push_back(text.substr(from, at - from));
    names.push_back(text.substr(from));
    return names;
}

// Whether a text of a picks column names the pick: as a name, or among the
// names of near picks that one pick writes for them all (whole, by its
// listed number, or before the mark of its shortening).
bool pickNamed(const std::string& written, const std::string& name)
{
    if (namesText(written, name))
        return true;
    auto among = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (written.size() > 1 && written[0] == '*') {
        const int number = std::atoi(written.c_str() + 1);
        return chartKeyList.lists(number) && among(namesIn(chartKeyList.entries()[std::size_t(number - 1)].text));
    }
    if (shortened(written)) {
        // The names before the mark of the key's text it shortens, the last whole.
        const std::string head = written.substr(0, written.size() - std::string(shortenedMark).size());
        for (const ChartKeyList::Entry& e : chartKeyList.entries()) {
            if (e.text.compare(0, head.size(), head) != 0)
                continue;
            std::size_t from = 0;
            for (const std::string& n : namesIn(e.text)) {
                if (n == name && from + n.size() <= head.size())
                    return true;
                from += n.size() + 2;
            }
        }
        return false;
    }
    return among(namesIn(written));
}

// The entry of the chart's key that names what has no room for its number
// by its place on the well ("names (well depths)"), or the numbered entry
// of near picks whose names one of them writes for all; null for none.
const ChartKeyList::Entry* keyEntryOf(const std::string& name, const Well& well, bool pick)
{
    for (const ChartKeyList::Entry& e : chartKeyList.entries()) {
        const std::size_t at = e.text.find(" (" + well.name() + " ");
        const std::string names = at == std::string::npos ? e.text : e.text.substr(0, at);
        if (at != std::string::npos && (names == name || (pick && pickNamed(names, name))))
            return &e;
        const std::vector<std::string> near = namesIn(e.text);
        if (pick && at == std::string::npos && near.size() > 1 && near.front() != name && pickNamed(e.text, name))
            return &e;
    }
    return nullptr;
}

// What a sweep of the names found: its faults, the zones and picks it saw,
// the texts it saw shortened, and the zones and picks named only by an
// entry beyond what the key has room for.
struct Named {
    Faults faults;
    int zones = 0, picks = 0, shortened = 0, beyondKey = 0;
};

// A window showing no more than the corner of the chart's header.
class KeysOnly : public RecordingDisplay {
public:
    bool paintedArea(zRect& logical) const override
    {
        const int left = int(CH_LMARGIN * 10) + 10, top = int(CH_TMARGIN * 10) + 10;
        logical = {left, top, left + 10, top + 10};
        return true;
    }
};

// Paints the whole chart as a window does (its key listing what it has room
// for) and checks that every zone, sub-unit and pick of the rows its columns
// read is named on it: written, by a number the key lists, shortened, or by
// an entry the key lists. What has no room for a text in its column and
// only an entry beyond what the key has room for is a fault on the chart as
// stored (the key's room going first to what nothing else names), and
// counted apart at other scales and boundary types.
void checkNamed(PanelList& chart, const std::string& where, bool asStored, Named& named)
{
    chart.holdKeys(false);
    chart.computeExtents(chartWidth, chartHeight);
    // A paint of the chart's top corner has every panel register its key
    // entries, the key listing what it has room for, as a paint of all
    // does; the columns then draw as they do in it.
    KeysOnly keys;
    chart.paint(&keys);
    WholeScreen page;
    for (PanelBase* panel : chart.panels())
        if (columnPanel(panel))
            panel->draw(&page, nullptr);
    drawCorrelationLines(&page);
    const ColumnFigures all = columnFigures(page);
    auto byKey = [&](const std::string& name, const Well& well, bool pick, const std::string& what) {
        const ChartKeyList::Entry* entry = keyEntryOf(name, well, pick);
        if (entry && chartKeyList.lists(entry->number))
            return;
        if (entry && asStored)
            named.faults.add(pick ? "picks of the chart as stored beyond the key" : "zones of the chart as stored beyond the key", what);
        else if (entry)
            ++named.beyondKey;
        else
            named.faults.add(pick ? "picks not named" : "zones not named", what);
    };
    for (const PlannedColumn& column : plannedColumns(chart)) {
        const std::string in = where + column.name + ": ";
        const std::vector<const RecordedFigure*> texts = figuresIn(all, column.area).texts;
        named.shortened +=
            int(std::count_if(texts.begin(), texts.end(), [](const RecordedFigure* f) { return shortened(f->text); }));
        const ColumnFrame frame(*column.well, column.area);
        const bool elevation = column.well->type == 'O';
        if (column.zones) {
            IGDList* rows = plannedZones(*column.zones);
            int held = 0;
            rows->rewind();
            while (auto* row = static_cast<IGDBase*>(rows->next()))
                held += frame.overlaps(row->getTop(elevation), row->getBase(elevation));
            const std::vector<ShownZone> shown = shownZones(*column.zones);
            if (held != int(shown.size()))
                named.faults.add("rows not drawn", in + std::to_string(held) + " rows in range, " +
                                                 std::to_string(shown.size()) + " zones drawn");
            for (const ShownZone& z : shown) {
                ++named.zones;
                std::vector<const RecordedFigure*> inside;
                for (const RecordedFigure* f : texts) {
                    const zRect box = recordedTextBox(*f);
                    const float middle = (box.top + box.bottom) / 20.0f;
                    if (middle > z.top - 0.2f && middle < z.bottom + 0.2f)
                        inside.push_back(f);
                }
                const std::string name = zoneLabelKeyText(z.upperLabel, z.lowerLabel, z.separator);
                if (!zoneNamed(inside, z))
                    byKey(name, *column.well, false,
                          in + "'" + name + "' from " + std::to_string(z.top) + " to " + std::to_string(z.bottom));
            }
            continue;
        }
        auto* sequence = dynamic_cast<const SequencePanel*>(column.panel);
        sequence->picks().rewind();
        while (SQPick* pick = sequence->picks().next()) {
            if (!pick->sample)
                continue;
            const float depth = float(pick->sample->getDepth('M')) * (elevation ? -1.0f : 1.0f);
            // A pick at the range's ends only bounds the tract beside it.
            if (!(depth > std::min(frame.topMetres, frame.baseMetres) &&
                  depth < std::max(frame.topMetres, frame.baseMetres)))
                continue;
            ++named.picks;
            const std::string name = (pick->qualifier != 0 ? std::string(1, pick->qualifier) : std::string()) +
                                     (pick->inf.empty() ? pick->surface.name : pick->inf);
            if (std::none_of(texts.begin(), texts.end(),
                             [&](const RecordedFigure* f) { return pickNamed(f->text, name); }))
                byKey(name, *column.well, true, in + "'" + name + "' at " + std::to_string(depth) + " m");
        }
    }
}

void sweepNames(const std::vector<int>& ids, const std::vector<float>& depthScales,
                const std::vector<float>& ageScales, Named& named)
{
    forEachSweptChart(ids, depthScales, ageScales,
                      [&](PanelList& chart, const std::string& where, bool, bool asStored) {
                          checkNamed(chart, where, asStored, named);
                      });
}

} // namespace

// Every zone, sequence unit, sub-unit and pick of the rows the columns read
// is named on the chart, whether its chart's key has room for its number or
// not (the range chart has no key): by its label, by a number the key lists
// against it, or by its label shortened with the mark; one with no room for
// any text in its column by the key's entry of its place. A sub-unit beside
// one of no thickness keeps its own name. On the charts as stored, by depth
// and by age, the key has room for every such entry; elsewhere those whose
// entry the key has no room for are told in the test's record.
TEST_P(DemoColumnTexts, EveryZoneSubUnitAndPickIsNamedOnTheChart)
{
    Named named;
    sweepNames({demoCorrelationChart, demoRangeChart, 3, demoFullChart}, {0.0f, 500.0f, 5000.0f, 20000.0f}, {0.0f},
               named);
    EXPECT_TRUE(named.faults.counts.empty()) << named.faults.say();
    EXPECT_GT(named.zones, 0);
    EXPECT_GT(named.picks, 0);
    EXPECT_GT(named.shortened, 0) << "the correlation chart's key has no room for all its entries";
    RecordProperty("NamedBeyondTheKeysRoom", named.beyondKey);
}

TEST_F(LargeDemoColumnTextsDb, EveryZoneSubUnitAndPickIsNamedOnTheChart)
{
    Named named;
    sweepNames(ids, {0.0f, 500.0f, 5000.0f, 20000.0f}, {0.0f}, named);
    EXPECT_TRUE(named.faults.counts.empty()) << named.faults.say();
    EXPECT_GT(named.zones, 0);
    EXPECT_GT(named.picks, 0);
    RecordProperty("NamedBeyondTheKeysRoom", named.beyondKey);
}

INSTANTIATE_TEST_SUITE_P(Db, DemoColumnTexts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
