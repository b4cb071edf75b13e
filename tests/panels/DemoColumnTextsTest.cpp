// The zone columns, sequence units, sub-units and picks of the demo's charts,
// at their stored scale and at 1:500 to 1:20000 (in age mode at four of
// them), with the boundaries as stored and with every boundary made one of
// each type that carries a bold letter: no text a column writes stands on
// another (nor on a "?" that an uncertain line of correlation writes across
// it), no key number stands outside the zone it names, every zone the key
// numbers has its number drawn in it, and in age mode nothing of a column
// stands inside an age gap's blank.
#include "chart/ChartKeyList.h"
#include "chart/Cline.h"
#include "chart/ClineDrawing.h"
#include "chart/ColumnFrame.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/SequencePicks.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SequencePanel.h"
#include "panels/ZoneColumnPanel.h"
#include "panels/ZonePanelBody.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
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
    ColumnArea area;
    std::string name;
    Well* well;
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
                    columns.push_back({plan.get(), plannedArea(*plan), panel->title + " of well " + well, w});
        } else if (auto* sequence = dynamic_cast<SequencePanel*>(panel)) {
            if (sequence->unitPlan())
                columns.push_back(
                    {sequence->unitPlan().get(), plannedArea(*sequence->unitPlan()), "units of well " + well, w});
            if (sequence->subUnitPlan())
                columns.push_back(
                    {sequence->subUnitPlan().get(), plannedArea(*sequence->subUnitPlan()), "sub-units of well " + well, w});
            if (sequence->pickPlan())
                columns.push_back({nullptr, plannedArea(*sequence->pickPlan()), "picks of well " + well, w});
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
    for (const PlannedColumn& column : plannedColumns(chart)) {
        const std::string in = where + column.name + ": ";
        const ColumnFigures mine = figuresIn(all, column.area);
        const std::vector<const RecordedFigure*>& texts = mine.texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            letters += texts[i]->font.weight >= 700;
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (boxesOverlap(recordedTextBox(*texts[i]), recordedTextBox(*texts[j])))
                    faults.add("texts over each other", in + at(*texts[i]) + " and " + at(*texts[j]));
        }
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
        if (!column.zones)
            continue;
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

TEST_P(DemoColumnTexts, NoTextOfAColumnStandsOnAnotherAndEveryNumberStandsInItsZone)
{
    Faults faults;
    int numbers = 0, letters = 0, blanks = 0;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        for (const bool ageMode : {false, true}) {
            PanelList chart;
            ASSERT_EQ(chart.loadChart(id, nullptr), 1);
            chartDocument = &chart;
            if (ageMode) {
                // As Chart Properties sets "Absolute age".
                CH_SCALET = 3;
                deriveCorrelationCopies();
                for (PanelBase* panel : chart.panels())
                    if (panel->kind().hasDepthRange)
                        panel->depthMode = 3;
            }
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
                for (const float scale : {0.0f, 500.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f, 20000.0f}) {
                    // In age mode the stored scale and three others.
                    if (ageMode && (scale == 500.0f || scale == 2500.0f || scale == 10000.0f))
                        continue;
                    for (PanelBase* panel : chart.panels())
                        if (panel->kind().hasDepthRange)
                            panel->setDepthRange(panel->topDepth, panel->baseDepth, scale > 0 ? scale : stored[panel],
                                                 panel->units);
                    chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
                    checkColumns(chart,
                                 "chart " + std::to_string(id) + (ageMode ? " in age mode" : "") + ", type " +
                                     std::to_string(type) + ", 1:" + std::to_string(int(scale)) + ": ",
                                 ageMode, faults, numbers, letters, blanks);
                }
            }
            chartDocument = nullptr;
            clearLines();
            CH_SCALET = 0;
        }
    }
    EXPECT_TRUE(faults.counts.empty()) << faults.say();
    EXPECT_GT(numbers, 0);
    EXPECT_GT(letters, 0);
    EXPECT_GT(blanks, 0) << "the demo's wells have gaps in age";
}

INSTANTIATE_TEST_SUITE_P(Db, DemoColumnTexts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
