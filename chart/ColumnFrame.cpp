/*
 * Maps depths of one panel column to page positions and tells whether a panel's ink falls outside
 * the visible area. panelColumnArea() gathers the panel's range and place into a ColumnArea, and a
 * ColumnFrame built from it maps both ends of the range through the well's vertical scale. A depth
 * then takes two steps: scaled() puts it on the mapped axis, and pageY() turns its distance from
 * the mapped top into millimetres below the column's origin.
 */
#include "chart/ColumnFrame.h"

#include "chart/ChartKeyList.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "db/DepthText.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>

namespace {

bool inkOutside(const zRect* visible, float left, float top, float right, float bottom)
{
    if (!visible)
        return false;
    // inkReaches() compares in logical units, tenths of a millimetre, so the whole millimetres are
    // multiplied by 10 first: 12 becomes 120.
    const zRect area{visible->left * 10, visible->top * 10, visible->right * 10, visible->bottom * 10};
    return !inkReaches(&area, left, top, right, bottom);
}

} // namespace

bool panelOutside(const PanelBase& p, const zRect* visible)
{
    return inkOutside(visible, p.x - penReach, p.y - penReach, p.x + p.width + penReach, p.y + p.height + penReach);
}

bool panelOutside(PanelBase& panel, zDisplay* display, const zRect* visible)
{
    if (!visible)
        return false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    panel.inkBounds(display, left, top, right, bottom);
    return inkOutside(visible, left, top, right, bottom);
}

ColumnArea panelColumnArea(const PanelBase& panel, float left, float width)
{
    ColumnArea area;
    area.top = panel.topDepth;
    area.base = panel.baseDepth;
    area.scale = panel.scale;
    area.unit = panel.units;
    area.depthMode = panel.depthMode;
    area.x = left;
    area.originY = depthOriginY(panel.y, panel.headerHeight);
    area.width = width;
    area.length = panel.height - panel.headerHeight - 3.0f;
    return area;
}

ColumnPlanStamp columnPlanStamp(zDisplay* display, const void* data, const ColumnArea& area)
{
    // The parts are compared by value or address, so data changed in place under the same address
    // leaves this stamp equal.
    return {chartKeyList.generation(), display->textMeasuring(), data, area};
}

ColumnFrame::ColumnFrame(Well& w, const ColumnArea& a)
    : well(w), area(a), topMetres(feetToMetres(a.top, a.unit)), baseMetres(feetToMetres(a.base, a.unit))
{
    // The ends are mapped in metres with an empty sample type, so that pageY() can subtract
    // scaledTop from what scaled() returns.
    scaledTop = well.scaleDepth(area.depthMode, topMetres, 'M', std::string(), 1);
    scaledBase = well.scaleDepth(area.depthMode, baseMetres, 'M', std::string(), 1);
}

float ColumnFrame::scaled(float depthMetres, const std::string& sampleType, int useTo) const
{
    return well.scaleDepth(area.depthMode, depthMetres, 'M', sampleType, useTo);
}

float ColumnFrame::pageY(float scaledValue) const
{
    return area.originY + depthSpanToChartMm(scaledValue - scaledTop, area.scale, 'M');
}

PageIntervals ColumnFrame::ageGaps() const
{
    PageIntervals gaps;
    if (area.depthMode != 3)
        return gaps;
    std::vector<float> first, second;
    well.getAgeGaps(first, second, INTERP_ID);
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        // The mapped age axis counts in tenths of a Ma, hence the factor 10; a gap given as 12.5
        // and 10 is kept as 100 to 125.
        const float a = first[i] * 10.0f, b = second[i] * 10.0f;
        gaps.push_back({std::min(a, b), std::max(a, b)});
    }
    std::sort(gaps.begin(), gaps.end(), [](const PageInterval& p, const PageInterval& q) { return p.top < q.top; });
    return gaps;
}

PageIntervals ColumnFrame::hiatuses() const
{
    PageIntervals gaps = ageGaps();
    for (PageInterval& g : gaps) {
        // The limits are put in order again, since the mapping to the page may turn them round.
        const float a = pageY(g.top), b = pageY(g.bottom);
        g = {std::min(a, b), std::max(a, b)};
    }
    return gaps;
}

bool ColumnFrame::holds(float depthMetres) const
{
    return isBetween(depthMetres, topMetres, baseMetres) != 0;
}

bool ColumnFrame::overlaps(float topM, float baseM) const
{
    return intervalsOverlap(topM, baseM, topMetres, baseMetres) != 0;
}

float coreShiftedDepth(Well& well, float depth, const std::string& type)
{
    // A "CO" sample is shifted under either option, but just once.
    if ((CH_CORECR && type == "CO") || (CH_OTHERCR && type != "SC" && type != "LOG"))
        return well.shiftedDepth(depth);
    return depth;
}

std::string placedKeyText(const std::string& text, const Well& well, const ColumnArea& area, const std::string& depths)
{
    // Age mode decides before the unit does. For example, "Top A" at 1200 in well W1 gives "Top A
    // (W1 1200 m)".
    const char* unit = area.depthMode == 3 ? " Ma" : area.unit == 'F' ? " ft" : " m";
    return text + " (" + well.name() + " " + depths + unit + ")";
}
