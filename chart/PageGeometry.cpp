/*
 * Converts between depths and page millimetres, and works out panel lengths, snapped depths,
 * clicked intervals and axis ticks. Depths go to the page from depthSpanToChartMm through
 * depthToChartY to panelDepthToY; panelYToDepth undoes that path, and findIntervalAtDepth starts
 * from it. These conversions are linear; a well's depth mapping enters only through
 * panelLengthForDepthRange, which is why makeDepthMappings tells panels to measure themselves
 * again after a mapping changed. Unit tests here ask only for 'F', so any other letter counts as
 * metres.
 */
#include "chart/PageGeometry.h"

#include "chart/PanelBase.h"
#include "db/DepthText.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {


// A depth of a list in the panel's unit: a list holds metres or feet
// whatever unit the panel shows.
float inPanelUnits(float depth, char listUnits, char panelUnits)
{
    if ((listUnits == 'F') == (panelUnits == 'F'))
        return depth;
    // Goes through metres, so one expression serves both directions; the early return spares equal
    // units the rounding of a double conversion.
    return metresToFeet(feetToMetres(depth, listUnits), panelUnits);
}

} // namespace

float depthSpanToChartMm(float span, float scale, char units)
{
    if (units == 'F')
        span *= metresPerFootF;
    return span * 1000.0f / scale;
}

float depthOriginY(float pageY, float headerHeight) { return pageY + headerHeight + 1.5f; }

float depthToChartY(float pageY, float headerHeight, float topDepth, float scale, char units, float depth)
{
    return depthOriginY(pageY, headerHeight) + depthSpanToChartMm(depth - topDepth, scale, units);
}

float panelDepthToY(const PanelBase& p, float depth)
{
    return depthToChartY(p.y, p.headerHeight, p.topDepth, p.scale, p.units, depth);
}

float panelYToDepth(const PanelBase& p, float pageY)
{
    // The inverse of panelDepthToY. At 1:1000, a point 100 mm below the data origin lies 100 m
    // under topDepth; in a feet panel those metres become about 328 ft before topDepth, itself in
    // feet, is added.
    float depth = (pageY - depthOriginY(p.y, p.headerHeight)) * p.scale * 0.001f;
    if (p.units == 'F')
        depth *= feetPerMetreF;
    return depth + p.topDepth;
}

float panelLengthForDepthRange(float headerHeight, float topDepth, float baseDepth, float scale, char units,
                               int wellId, int depthMode)
{
    if (wellId > 0) {
        Well* well = findWell(wellList, wellId, 1);
        if (well) {
            topDepth = well->scaleDepth(depthMode, topDepth, units, std::string(), 1);
            baseDepth = well->scaleDepth(depthMode, baseDepth, units, std::string(), 1);
        }
    }
    // The 3 mm are the 1.5 mm that depthOriginY leaves above the data and as much again below it.
    // With a 20 mm header, 1000 to 1500 m at 1:1000 gives 20 + 3 + 500 = 523 mm. The absolute
    // value keeps the length positive whichever mapped depth is larger.
    return headerHeight + 3.0f + depthSpanToChartMm(std::fabs(baseDepth - topDepth), scale, units);
}

void makeDepthMappings(const std::vector<PanelBase*>& panels)
{
    std::map<int, std::string> disciplines;
    for (PanelBase* panel : panels) {
        // The field its length is mapped by.
        const int id = panel->wellId;
        if (id <= 0)
            continue;
        // The entry is made even when no panel of the well has a spaced discipline, so the well
        // still gets its mapping, with no letters.
        std::string& letters = disciplines[id];
        if (const char letter = panel->spacedDiscipline(); letter && letters.find(letter) == std::string::npos)
            letters += letter;
    }
    std::set<int> madeAfresh;
    // Runs after all panels were gathered, because one mapping serves every panel of a well and
    // needs the full set of letters. Only wells whose setScaleMode answers true have their panels
    // told.
    for (const auto& [id, letters] : disciplines)
        if (Well* well = findWell(wellList, id, 0);
            well && well->setScaleMode({CH_SCALET, letters, CH_CORECR, CH_OTHERCR, INTERP_ID}))
            madeAfresh.insert(id);
    if (madeAfresh.empty())
        return;
    for (PanelBase* panel : panels)
        if (madeAfresh.count(panel->wellId))
            panel->depthMappingChanged();
}

int isBetween(float value, float a, float b)
{
    // Both ends count as inside, and a and b may come in either order.
    return std::fmin(a, b) <= value && value <= std::fmax(a, b) ? 1 : 0;
}

int intervalsOverlap(float top1, float base1, float top2, float base2)
{
    if (isBetween(top1, top2, base2) || isBetween(base1, top2, base2))
        return 1;
    // Catches the first interval enclosing the second, where neither of its ends lies inside: 10
    // to 40 against 20 to 30. Intervals that merely touch, such as 10 to 20 and 20 to 30, already
    // overlap by the test above.
    return top1 <= top2 && base1 >= base2 ? 1 : 0;
}

int nearlyEqual(double a, double b) { return std::fabs(a - b) < 0.00001 ? 1 : 0; }

float snapToGrid(float depth)
{
    if (CH_SNAPPNG == 0)
        return depth;
    float step = snapStepForIndex(CH_SNAPPNG);
    // With a step of 5, 63.5 becomes 60 and -63.5 becomes -60.
    return std::trunc(depth / step) * step;
}

float depthAsShown(float depth)
{
    return static_cast<float>(std::round(static_cast<double>(depth) * 100.0) / 100.0);
}

float snapAsShown(float depth)
{
    return snapToGrid(depthAsShown(depth));
}

void findIntervalAtDepth(PanelBase& panel, float px, float py, float& top, float& base, float& left, float& right)
{
    top = panel.topDepth;
    base = panel.baseDepth;
    panel.columnExtent(px, left, right);
    IGDList* list = panel.itemListAt(px);
    if (list) {
        float depth = panelYToDepth(panel, py);
        list->rewind();
        // Relies on the zones coming in order of depth. Each zone ending above the click raises
        // the gap's top to its base, and the first zone starting below closes the gap and ends the
        // walk. With zones 10 to 20 and 40 to 60, a click at 30 gives 20 to 40; a click on a
        // boundary shared by two zones takes the earlier one.
        while (IGDBase* zone = list->next()) {
            float zoneTop = inPanelUnits(zone->getTop(), list->getUnits(), panel.units);
            float zoneBase = inPanelUnits(zone->getBase(), list->getUnits(), panel.units);
            if (isBetween(depth, zoneTop, zoneBase)) {
                top = zoneTop;
                base = zoneBase;
                break;
            }
            if (zoneBase < depth)
                top = zoneBase;
            if (zoneTop > depth) {
                base = zoneTop;
                break;
            }
        }
    }
    if (top < panel.topDepth)
        top = panel.topDepth;
    if (base > panel.baseDepth)
        base = panel.baseDepth;
}

bool computeDepthTicks(float startDepth, float scale, char units, float& firstLabel, float& labelStep,
                       float& minorStep, int& decimals)
{
    if (units == 'F')
        scale *= feetPerMetreF;
    // Written as a negated comparison so that a NaN scale is refused too.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        // Steps of 0 would never reach the base: no ticks at all.
        firstLabel = std::numeric_limits<float>::infinity();
        labelStep = minorStep = 0.0f;
        decimals = 0;
        return false;
    }
    // At 1:1000 in metres p is 10, so the candidate steps 10, 20, 25 and 50 m fall 10, 20, 25 and
    // 50 mm apart; 20 m wins, with minor steps of 5 m. A start at 105 then gets its first label at
    // 120, and a start at 100 keeps 100.
    float p = std::pow(10.0f, std::trunc(std::log10(scale)) - 2.0f);
    const float factors[4] = {1.0f, 2.0f, 2.5f, 5.0f};
    const float minors[4] = {0.2f, 0.5f, 0.5f, 1.0f};
    int best = 0;
    float bestGap = 0;
    for (int i = 0; i < 4; ++i) {
        float gap = std::fabs(factors[i] * p * 1000.0f / scale - 20.0f);
        if (i == 0 || gap < bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    labelStep = factors[best] * p;
    minorStep = minors[best] * p;
    // In double: from 2048 on a float cannot hold the start less 0.0001, and a
    // start on a label step would lose its label.
    firstLabel = static_cast<float>((std::trunc((static_cast<double>(startDepth) - 0.0001) / labelStep) + 1.0) *
                                    labelStep);
    decimals = labelStep < 1.0f ? static_cast<int>(std::fabs(std::log10(labelStep) - 1.0f)) : 0;
    // A step of 2.5 times the power of ten needs one more decimal than its size suggests: 2.5 gets
    // 1 and 0.25 gets 2, while 25 needs none.
    if (labelStep / p == 2.5f && labelStep < 10.0f)
        ++decimals;
    return true;
}
