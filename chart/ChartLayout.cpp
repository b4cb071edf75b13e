// Where the panels of the chart document stand on the page: columns side by
// side from the left margin, the chart-wide bands (header, horizontal chart
// keys and well names) above or below them, and the columns of each well
// shifted so that the datum line lies level across the chart.
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/ClineDrawing.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "drawing/InklessDisplay.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float sameValue = 0.0001f;

ChartExtentsSink& extentsSink()
{
    static ChartExtentsSink sink;
    return sink;
}

PanelRole role(const PanelBase* panel)
{
    return panel->kind().role;
}

bool vertical(const PanelBase* panel)
{
    return panel->layoutOption(LAYOUT_VERTICAL) != 0;
}

bool plotAtTop(const PanelBase* panel)
{
    return panel->layoutOption(LAYOUT_PLOT_AT_TOP) != 0;
}

bool isBand(const PanelBase* panel)
{
    switch (role(panel)) {
    case PanelRole::Header:
        return true;
    case PanelRole::WellNames:
    case PanelRole::ChartKey:
        return !vertical(panel);
    default:
        return false;
    }
}

bool isWellColumn(const PanelBase* panel)
{
    return role(panel) == PanelRole::WellColumn;
}

// Which wells stand on either side of each blank panel, which stands as tall
// as the well to its right, so that the chart's foot is found from the heights
// the columns have now; and whether the columns share one scale and one range
// (the header says so).
void noteColumns(const std::vector<PanelBase*>& list)
{
    scaleDiffers = 0;
    rangeDiffers = 0;
    float referenceScale = -1.0f, referenceTop = -1.0f, referenceBase = -1.0f;
    PanelBase* pendingBlank = nullptr;
    int leftWell = 0;
    int lastWell = 0;
    for (PanelBase* panel : list) {
        if (role(panel) == PanelRole::Spacer) {
            leftWell = lastWell;
            panel->setNeighbourWells(leftWell, 0);
            pendingBlank = panel;
            continue;
        }
        if (!isWellColumn(panel))
            continue;
        if (referenceScale < 0.0f) {
            referenceScale = panel->scale;
            referenceTop = panel->topDepth;
            referenceBase = panel->baseDepth;
        } else {
            if (std::fabs(referenceScale - panel->scale) > sameValue)
                scaleDiffers = 1;
            if (std::fabs(referenceTop - panel->topDepth) > sameValue ||
                std::fabs(referenceBase - panel->baseDepth) > sameValue)
                rangeDiffers = 1;
        }
        if (pendingBlank) {
            pendingBlank->setNeighbourWells(leftWell, panel->getWell());
            pendingBlank->height = panel->height;
            pendingBlank = nullptr;
        }
        lastWell = panel->getWell();
    }
}

// What the layout measures texts on: it draws nothing, and measures as every
// display of the program does.
class MeasuringDisplay : public InklessDisplay {
public:
    MeasuringDisplay() : InklessDisplay(zDisplayScreen) {}
};

bool spanOf(PanelBase* panel, const Cline* line, int selection, LineSpan& s)
{
    return panel->panelLineSpan(line->itemId, line->kind, s, selection) != 0;
}

// Which of the two positions of a depth at an age gap the line takes.
int selectionFlag(const Cline* line)
{
    return CH_SPCLINE ? (line->origin == 'A') : (line->kind == 'B');
}

// Builds a line's points through one panel that has its item, all at page y.
class PointBuilder {
public:
    explicit PointBuilder(Cline* line) : line_(line) { line_->clearPoints(); }

    void blank(int allowsLabels) { afterBlank_ = allowsLabels; }
    void gap() { join_ = 0; }
    void add(const LineSpan& s, float pageY)
    {
        pointStyle_ = s.pointStyle;
        if (s.left - previousLeft_ > 0.0001f || (s.left == 0.0f && previousLeft_ == 0.0f)) {
            point(s.left, pageY, join_);
            join_ = 1;
        }
        if (s.split) {
            point(s.innerLeft, pageY, 1);
            point(s.innerRight, pageY, -1);
        }
        previousLeft_ = s.left;
        point(s.right, pageY, join_);
    }

private:
    void point(float px, float py, int join)
    {
        line_->addPoint(px, py, join, pointStyle_, afterBlank_);
        afterBlank_ = 0;
    }

    Cline* line_;
    int pointStyle_ = 0;
    float previousLeft_ = 0.0f;
    int join_ = 1;
    int afterBlank_ = 0;
};

} // namespace

ChartExtentsSink setChartExtentsSink(ChartExtentsSink sink)
{
    return std::exchange(extentsSink(), std::move(sink));
}

void PanelList::arrangePanels(float leftMargin, float topMargin)
{
    if (CH_BORDER) {
        leftMargin += chartBorderGap;
        topMargin += chartBorderGap;
    }
    std::vector<PanelBase*> list = panels();
    float runningX = leftMargin;
    float runningY = topMargin;

    for (PanelBase* panel : list) {
        if (role(panel) != PanelRole::Header)
            continue;
        panel->x = leftMargin;
        if (panel->layoutOption(LAYOUT_HEADER_AT_TOP)) {
            panel->y = topMargin;
            runningY = topMargin + panel->height;
        }
        break;
    }
    for (PanelBase* panel : list) {
        if (role(panel) != PanelRole::ChartKey)
            continue;
        if (vertical(panel)) {
            panel->y = runningY;
            continue;
        }
        panel->x = leftMargin;
        if (plotAtTop(panel)) {
            panel->y = runningY;
            runningY += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (role(panel) != PanelRole::WellNames || vertical(panel))
            continue;
        panel->x = leftMargin;
        if (plotAtTop(panel)) {
            panel->y = runningY;
            runningY += panel->height;
        }
    }

    float rightEdge = 0.0f;
    int number = 0;
    for (PanelBase* panel : list) {
        panel->panelNumber = number++;
        if (isBand(panel))
            continue;
        panel->setYOffset(0.0f);
        panel->y = runningY;
        panel->x = runningX;
        runningX += panel->getWidth();
        rightEdge = std::max(rightEdge, runningX);
    }

    // The bands span the columns; over no columns a band keeps its width, so
    // that the chart can be stored and read back with it.
    auto spanColumns = [&](PanelBase* panel) {
        if (rightEdge > leftMargin)
            panel->setWidth(rightEdge - leftMargin);
    };
    for (PanelBase* panel : list)
        panel->fitToPanels(list);
    hangWellsOnDatum();
    noteColumns(list);

    float bottom = 0.0f;
    for (PanelBase* panel : list)
        if (role(panel) != PanelRole::WellNames && role(panel) != PanelRole::Header &&
            role(panel) != PanelRole::ChartKey)
            bottom = std::max(bottom, panel->y + panel->height);
    const float lowestColumnBottom = bottom;

    for (PanelBase* panel : list) {
        if (role(panel) == PanelRole::WellNames && !vertical(panel)) {
            panel->x = leftMargin;
            spanColumns(panel);
        }
    }
    for (PanelBase* panel : list) {
        if (role(panel) == PanelRole::WellNames && !plotAtTop(panel)) {
            panel->y = bottom;
            bottom += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (role(panel) != PanelRole::ChartKey)
            continue;
        if (vertical(panel)) {
            panel->height = lowestColumnBottom - panel->y;
            continue;
        }
        panel->x = leftMargin;
        spanColumns(panel);
        if (!plotAtTop(panel)) {
            panel->y = bottom;
            bottom += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (role(panel) != PanelRole::Header)
            continue;
        spanColumns(panel);
        if (!panel->layoutOption(LAYOUT_HEADER_AT_TOP))
            panel->y = bottom;
    }

    state_.modified = 1;
}

void PanelList::hangWellsOnDatum()
{
    std::vector<PanelBase*> list = panels();
    Cline* datum = nullptr;
    Cline* secondary = nullptr;
    for (Cline* line : clineList) {
        line->datumLevel = 0.0f;
        if (line->datum == 'Y' && !datum)
            datum = line;
        if (line->datum == 'S' && !secondary)
            secondary = line;
    }
    // Without a datum line no column stays shifted from an earlier hanging.
    if (!datum)
        for (PanelBase* panel : list)
            if (isWellColumn(panel))
                panel->setYOffset(0.0f);

    bool raised = true;
    while (raised) {
        raised = false;
        for (Cline* line : clineList) {
            if (line->datum != 'Y')
                continue;
            const int selection = selectionFlag(line);
            // The page y at which the panel's item lies after levelling.
            auto level = [&](PanelBase* panel, float itemY) {
                if (itemY > line->datumLevel) {
                    line->datumLevel = itemY;
                    raised = true;
                    return itemY;
                }
                panel->setYOffset(line->datumLevel - itemY);
                return line->datumLevel;
            };
            PointBuilder points(line);
            for (PanelBase* panel : list) {
                if (role(panel) == PanelRole::Spacer) {
                    points.blank(panel->layoutOption(LAYOUT_LINE_LABELS));
                    continue;
                }
                if (!isWellColumn(panel))
                    continue;
                panel->setYOffset(0.0f);
                LineSpan s;
                if (spanOf(panel, line, selection, s)) {
                    points.add(s, level(panel, s.pageY));
                } else if (secondary && spanOf(panel, secondary, selection, s)) {
                    level(panel, s.pageY);
                } else {
                    points.gap();
                }
            }
        }
    }

    for (Cline* line : clineList) {
        if (line->datum == 'Y')
            continue;
        const int selection = selectionFlag(line);
        PointBuilder points(line);
        for (PanelBase* panel : list) {
            if (role(panel) == PanelRole::Spacer) {
                points.blank(panel->layoutOption(LAYOUT_LINE_LABELS));
                continue;
            }
            if (!isWellColumn(panel))
                continue;
            LineSpan s;
            if (spanOf(panel, line, selection, s)) {
                points.add(s, s.pageY);
            } else {
                points.gap();
            }
        }
    }
    // The labels stand where the points put them, for every paint to read.
    MeasuringDisplay measuring;
    placeCorrelationLabels(&measuring);
}

int PanelList::insertPanel(PanelBase* panel)
{
    std::vector<PanelBase*> list = panels();
    if (panel->kind().onePerChart)
        for (PanelBase* other : list)
            if (other->typeCode == panel->typeCode)
                return 0;

    float chartWidth = 0.0f;
    float chartHeight = 0.0f;
    computeExtents(chartWidth, chartHeight);
    if (role(panel) == PanelRole::WellNames && !vertical(panel)) {
        if (plotAtTop(panel)) {
            for (PanelBase* other : list)
                other->y += panel->height;
            panel->y = CH_TMARGIN;
        } else {
            panel->y = chartHeight;
        }
        panel->x = CH_LMARGIN;
        // Over no columns the band keeps its width (the layout does the same).
        if (std::any_of(list.begin(), list.end(), [](const PanelBase* other) { return !isBand(other); }))
            panel->setWidth(chartWidth);
    }

    auto after = std::find_if(list.begin(), list.end(),
                              [panel](const PanelBase* other) { return other->panelNumber > panel->panelNumber; });
    if (after != list.end())
        insert(*after, panel);
    else
        push(panel);

    state_.modified = 1;
    if (!layoutHeld_)
        chartChanged(ChartChange::Layout);
    return 1;
}

void PanelList::chartChanged(ChartChange what)
{
    keysRegistered_ = false;
    makeDepthMappings(panels());
    if (what == ChartChange::Settings)
        for (PanelBase* panel : panels()) {
            // Its length as an open gives it: the interpretation or the
            // corrections may map its range afresh.
            panel->setHeaderHeight(panel->headerHeight);
            panel->chartSettingsChanged();
        }
    if (what == ChartChange::Drawing)
        settle();
    else
        layOutAndReport();
}

void PanelList::layOutAndReport()
{
    arrangePanels(CH_LMARGIN, CH_TMARGIN);
    prepareAndReport();
}

void PanelList::settle()
{
    // What a panel draws may have moved a line's item in its well.
    hangWellsOnDatum();
    noteColumns(panels());
    prepareAndReport();
}

void PanelList::prepareAndReport()
{
    // Where they finally stand: the rows a panel lays out stand there.
    MeasuringDisplay measuring;
    for (PanelBase* panel : panels())
        panel->prepareDrawing(&measuring);
    float chartWidth = 0.0f;
    float chartHeight = 0.0f;
    computeExtents(chartWidth, chartHeight);
    footnoteStacks_.clear();
    footnoteStacks_.push_back(stackFootnotes(&measuring, chartWidth, chartHeight));
    if (extentsSink())
        extentsSink()(chartWidth, chartHeight);
}

PanelList::FootnoteStack PanelList::stackFootnotes(zDisplay* measuring, float chartWidth, float chartHeight)
{
    FootnoteStack stack;
    stack.measuring = measuring->textMeasuring();
    stack.chartWidth = chartWidth;
    stack.chartHeight = chartHeight;
    for (PanelBase* panel : panels()) {
        if (!panel->hasFootnotes())
            continue;
        const float height =
            panel->layOutFootnotes(measuring, CH_LMARGIN, chartHeight + stack.height, chartWidth - CH_LMARGIN);
        if (height <= 0.0f)
            continue;
        stack.blocks.push_back({panel, stack.height, height});
        stack.height += height;
    }
    return stack;
}

const PanelList::FootnoteStack& PanelList::footnotesFor(zDisplay* display)
{
    static const FootnoteStack none;
    // Nothing is stacked before the first layout.
    if (footnoteStacks_.empty())
        return none;
    const void* measuring = display->textMeasuring();
    for (const FootnoteStack& stack : footnoteStacks_)
        if (stack.measuring == measuring && stack.chartWidth == ::chartWidth && stack.chartHeight == ::chartHeight)
            return stack;
    // Text measured otherwise wraps the rows otherwise: the blocks, and what
    // follows them, take the heights this display gives them.
    footnoteStacks_.push_back(stackFootnotes(display, ::chartWidth, ::chartHeight));
    return footnoteStacks_.back();
}

float PanelList::stackedFootnoteHeight() const
{
    return footnoteStacks_.empty() ? 0.0f : footnoteStacks_.front().height;
}

float PanelList::footnoteHeight(zDisplay* display)
{
    return footnotesFor(display).height;
}

int PanelList::insertIndex()
{
    int index = count();
    for (PanelBase* panel : panels())
        if (panel->selected)
            index = panel->panelNumber;
    return index;
}

void PanelList::renumber()
{
    int number = 0;
    for (PanelBase* panel : panels())
        panel->panelNumber = number++;
}
