// Where the panels of the chart document stand on the page: columns side by
// side from the left margin, the chart-wide bands (header, horizontal chart
// keys and well names) above or below them, and the columns of each well
// shifted so that the datum line lies level across the chart.
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"

#include <algorithm>
#include <utility>

namespace {

PanelLineSpan& lineSpan()
{
    static PanelLineSpan span;
    return span;
}

ChartExtentsSink& extentsSink()
{
    static ChartExtentsSink sink;
    return sink;
}

bool isBand(const PanelBase* panel)
{
    switch (panel->typeCode) {
    case PANEL_HEADER:
        return true;
    case PANEL_WELL_NAME:
    case PANEL_CHART_KEY:
        return !panelLayoutOption(panel, LAYOUT_VERTICAL);
    default:
        return false;
    }
}

bool isWellColumn(const PanelBase* panel)
{
    switch (panel->typeCode) {
    case PANEL_BLANK:
    case PANEL_WELL_NAME:
    case PANEL_HEADER:
    case PANEL_CHART_KEY:
        return false;
    default:
        return true;
    }
}

struct Span {
    float left = 0.0f;
    float right = 0.0f;
    float y = 0.0f;
    int style = 0;
    int split = 0;
    float innerLeft = 0.0f;
    float innerRight = 0.0f;
};

bool spanOf(PanelBase* panel, const Cline* line, int selection, Span& s)
{
    if (!lineSpan())
        return false;
    return lineSpan()(panel, line->itemId, line->kind, s.left, s.right, s.y, s.style, s.split, s.innerLeft,
                      s.innerRight, selection) != 0;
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
    void add(const Span& s, float pageY)
    {
        pointStyle_ = s.style;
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

PanelLineSpan setPanelLineSpan(PanelLineSpan span)
{
    return std::exchange(lineSpan(), std::move(span));
}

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
        if (panel->typeCode != PANEL_HEADER)
            continue;
        panel->x = leftMargin;
        if (panelLayoutOption(panel, LAYOUT_HEADER_AT_TOP)) {
            panel->y = topMargin;
            runningY = topMargin + panel->height;
        }
        break;
    }
    for (PanelBase* panel : list) {
        if (panel->typeCode != PANEL_CHART_KEY)
            continue;
        if (panelLayoutOption(panel, LAYOUT_VERTICAL)) {
            panel->y = runningY;
            continue;
        }
        panel->x = leftMargin;
        if (panelLayoutOption(panel, LAYOUT_PLOT_AT_TOP)) {
            panel->y = runningY;
            runningY += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (panel->typeCode != PANEL_WELL_NAME || panelLayoutOption(panel, LAYOUT_VERTICAL))
            continue;
        panel->x = leftMargin;
        if (panelLayoutOption(panel, LAYOUT_PLOT_AT_TOP)) {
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

    hangWellsOnDatum();

    float bottom = 0.0f;
    for (PanelBase* panel : list)
        if (panel->typeCode != PANEL_WELL_NAME && panel->typeCode != PANEL_HEADER &&
            panel->typeCode != PANEL_CHART_KEY)
            bottom = std::max(bottom, panel->y + panel->height);
    const float lowestColumnBottom = bottom;

    for (PanelBase* panel : list) {
        if (panel->typeCode == PANEL_WELL_NAME && !panelLayoutOption(panel, LAYOUT_VERTICAL)) {
            panel->x = leftMargin;
            panel->setWidth(rightEdge - leftMargin);
        }
    }
    for (PanelBase* panel : list) {
        if (panel->typeCode == PANEL_WELL_NAME && !panelLayoutOption(panel, LAYOUT_PLOT_AT_TOP)) {
            panel->y = bottom;
            bottom += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (panel->typeCode != PANEL_CHART_KEY)
            continue;
        if (panelLayoutOption(panel, LAYOUT_VERTICAL)) {
            panel->height = lowestColumnBottom - panel->y;
            continue;
        }
        panel->x = leftMargin;
        panel->setWidth(rightEdge - leftMargin);
        if (!panelLayoutOption(panel, LAYOUT_PLOT_AT_TOP)) {
            panel->y = bottom;
            bottom += panel->height;
        }
    }
    for (PanelBase* panel : list) {
        if (panel->typeCode != PANEL_HEADER)
            continue;
        panel->setWidth(rightEdge - leftMargin);
        if (!panelLayoutOption(panel, LAYOUT_HEADER_AT_TOP))
            panel->y = bottom;
    }

    modified_ = 1;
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
                if (panel->typeCode == PANEL_BLANK) {
                    points.blank(panelLayoutOption(panel, LAYOUT_LINE_LABELS));
                    continue;
                }
                if (!isWellColumn(panel))
                    continue;
                panel->setYOffset(0.0f);
                Span s;
                if (spanOf(panel, line, selection, s)) {
                    points.add(s, level(panel, s.y));
                } else if (secondary && spanOf(panel, secondary, selection, s)) {
                    level(panel, s.y);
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
            if (panel->typeCode == PANEL_BLANK) {
                points.blank(panelLayoutOption(panel, LAYOUT_LINE_LABELS));
                continue;
            }
            if (!isWellColumn(panel))
                continue;
            Span s;
            if (spanOf(panel, line, selection, s)) {
                points.add(s, s.y);
            } else {
                points.gap();
            }
        }
    }
}

int PanelList::insertPanel(PanelBase* panel)
{
    std::vector<PanelBase*> list = panels();
    if (panel->typeCode == PANEL_WELL_NAME || panel->typeCode == PANEL_HEADER || panel->typeCode == PANEL_CHART_KEY)
        for (PanelBase* other : list)
            if (other->typeCode == panel->typeCode)
                return 0;

    float chartWidth = 0.0f;
    float chartHeight = 0.0f;
    computeExtents(chartWidth, chartHeight);
    if (panel->typeCode == PANEL_WELL_NAME && !panelLayoutOption(panel, LAYOUT_VERTICAL)) {
        if (panelLayoutOption(panel, LAYOUT_PLOT_AT_TOP)) {
            for (PanelBase* other : list)
                other->y += panel->height;
            panel->y = CH_TMARGIN;
        } else {
            panel->y = chartHeight;
        }
        panel->x = CH_LMARGIN;
        panel->setWidth(chartWidth);
    }

    auto after = std::find_if(list.begin(), list.end(),
                              [panel](const PanelBase* other) { return other->panelNumber > panel->panelNumber; });
    if (after != list.end())
        insert(*after, panel);
    else
        push(panel);

    modified_ = 1;
    arrangePanels(CH_LMARGIN, CH_TMARGIN);
    computeExtents(chartWidth, chartHeight);
    if (extentsSink())
        extentsSink()(chartWidth, chartHeight);
    return 1;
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
