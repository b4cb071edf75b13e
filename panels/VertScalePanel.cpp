/*
 * Labels a column at even steps of one quantity, each placed where the chart's own axis has that
 * value. draw converts the panel's depth range into the scale's quantity, gets its steps there,
 * and maps each step back through the well to a page position. The well is kept as an id and
 * looked up in the cache at each use, so a well that is not there leaves only the header.
 * readForPaint has the well read the table for the current scale mode, and read rebuilds a panel
 * from the fields that writeAttributes stores.
 */
#include "panels/VertScalePanel.h"

#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/WellColumnSetup.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float defaultWidth = 30.0f;
constexpr float minorTick = 1.0f;
constexpr float majorTick = 2.0f;
constexpr float labelGap = 2.0f;
constexpr float labelBand = 5.0f;
// Slack for rounding, in the scale's own unit: a last label that comes out a hair below the base
// is still drawn, and a minor tick that falls on the next label is left out.
constexpr double overrun = 0.0001;

} // namespace

VertScalePanel::VertScalePanel(const char* title, float top, float base, char unitsLetter, float newScale, float py)
    : PanelBase(PANEL_VERTICAL_SCALE, 0.0f, py, defaultWidth, 0.0f, title)
{
    // Runs after the base constructor because the height is worked out here from the range, scale
    // and unit.
    startWellColumn(*this, top, base, unitsLetter, newScale);
}

void VertScalePanel::setWidth(float newWidth)
{
    width = newWidth;
}

float VertScalePanel::getWidth()
{
    return width;
}

void VertScalePanel::readForPaint()
{
    PanelBase::readForPaint();
    // The table depends on scaleMode, so a change of mode needs this to run again before the next
    // draw.
    if (Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr)
        well->readScaleTable(scaleMode);
}

void VertScalePanel::setWell(int newWellId)
{
    // A failed binding leaves the id at 0, so asking again for a well that was missing does look
    // it up again.
    if (newWellId == wellId)
        return;
    // Nothing is read: every draw converts through the well's tables.
    bindCachedWell(*this, newWellId);
}

int VertScalePanel::getWell()
{
    return wellId;
}

void VertScalePanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = vertScaleField;
    StoredTextWriter out(text);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::scaleMode, scaleMode);
}

std::unique_ptr<PanelBase> VertScalePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = vertScaleField;
    // A stored id that is absent or 0 leaves the context's own well to be bound below.
    if (context.useStored && fields.present(f::well) && fields.get(f::well) != 0)
        context.wellFrom(fields, f::well);
    auto panel = std::make_unique<VertScalePanel>(context.title.c_str(), context.top, context.base, context.units, context.scale,
                                     context.y);
    panel->setWell(context.wellId);
    panel->setWidth(fields.get(commonField::width));
    context.depthMode(fields, f::depthMode, *panel);
    // Charts without this field get two-way time. Another value is kept as it stands, and
    // headerText then shows the bare title for one it does not know.
    panel->scaleMode = fields.get(f::scaleMode, TWO_WAY_TIME);
    return panel;
}

std::string VertScalePanel::headerText() const
{
    switch (scaleMode) {
    case TRUE_VERTICAL_DEPTH:
        return title + (units == 'M' ? " (metres)" : " (feet)");
    case TWO_WAY_TIME:
        return title + " (mSec)";
    case AGE:
        return title + " (Ma)";
    default:
        return title;
    }
}

void VertScalePanel::draw(zDisplay* display, const zRect* visible)
{
    ScopedLock locked(display);
    // Drawn ahead of every early return, so an unbound panel still shows its title.
    drawPanelHeader(display, x, y, width, height, headerHeight, headerText());

    const bool feetPanel = units == 'F';
    // The well is asked in metres throughout; feet come back only for the steps and the labels.
    const float topMetres = feetToMetres(topDepth, units);
    const float baseMetres = feetToMetres(baseDepth, units);
    if (wellId == 0)
        return;
    zRect area;
    const zRect* shownBox = shownArea(display, visible, area);
    // The box is widened by the pen's reach, so a line on the panel's edge still counts as
    // visible.
    if (!inkReaches(shownBox, x - penReach, y - penReach, x + width + penReach, y + height + penReach))
        return;
    Well* well = findWell(wellList, wellId, 0);
    if (!well)
        return;

    // Milliseconds stay milliseconds in a feet chart; only depths turn to feet.
    const bool inFeet = feetPanel && scaleMode == TRUE_VERTICAL_DEPTH;
    // Ages are the chart's own axis by age; by depth the chart has none to label.
    const bool ages = scaleMode == AGE;
    if (ages && depthMode != 3)
        return;
    // The axis value at the top of the data area, in the chart's depth mode. pageY measures every
    // position from it.
    const float chartTop = well->scaleDepth(depthMode, topMetres, 'M', std::string(), 1);
    double topValue = ages ? chartTop : well->depthToScale(scaleMode, topMetres);
    double baseValue = ages ? well->scaleDepth(depthMode, baseMetres, 'M', std::string(), 1)
                            : well->depthToScale(scaleMode, baseMetres);
    if (inFeet) {
        topValue *= feetPerMetre;
        baseValue *= feetPerMetre;
    }
    float first = 0.0f, labelStep = 0.0f, minorStep = 0.0f;
    int decimals = 0;
    // The steps are chosen from the top value in the scale's quantity, not from the panel's depth.
    // The loops below count on both steps being positive, since only a growing value ends them.
    if (!computeDepthTicks(static_cast<float>(topValue), scale, ages ? 'M' : units, first, labelStep, minorStep,
                           decimals))
        return;

    ScopedFont font(display, chartFontFace.c_str(), 3.0f, 700);
    ScopedPen pen(display, zColor(0, 0, 0), 0.1f);
    display->setTextColor(zColor(0, 0, 0));
    if (depthMode == 2)
        return;

    const float right = x + width;
    const float dataTop = depthOriginY(y, headerHeight);
    const float dataBottom = y + height;
    // The way back from a scale value to the page: feet to metres if needed, then measured depth,
    // then the chart's depth mode, then the position. An age is already on the chart's axis and
    // skips the conversions. The hint is shared by the main loop, whose values only rise; the
    // ticks above the first label pass none.
    auto pageY = [&](double value, int* hint) {
        if (ages)
            return depthToChartY(y, headerHeight, chartTop, scale, 'M', static_cast<float>(value));
        const float scaled = static_cast<float>(inFeet ? value * metresPerFoot : value);
        const float measured = well->scaleToDepth(scaleMode, scaled, hint);
        const float shown = well->scaleDepth(depthMode, measured, 'M', std::string(), 1);
        return depthToChartY(y, headerHeight, chartTop, scale, 'M', shown);
    };
    // An age in Ma; a time as it is; depths of an elevation well as its elevations.
    auto labelText = [&](double value, int places) {
        if (ages)
            return formatFloat(value * 0.1, 2);
        // Elevation wells are placed at negated depths, so a value of -50 is labelled 50. Times
        // are not turned round.
        const bool negated = elevation && scaleMode != TWO_WAY_TIME;
        std::string text =
            formatDepth(static_cast<float>(negated ? -value : value), units == 'M' ? 'M' : 'F', places, false);
        trimLeft(text);
        // formatDepth ends its text with a depth unit's sign, which would be wrong on a time; the
        // header already names the unit.
        if (scaleMode == TWO_WAY_TIME)
            text.pop_back();
        return text;
    };
    // A conversion table that does not reach the panel's range must not put
    // ticks on the header or the panels below.
    auto tick = [&](float py, float length) {
        if (py >= dataTop && py <= dataBottom)
            drawLine(display, right - length, py, right, py, DASH_SOLID);
    };

    // Steps are counted, not summed, so that deep values keep their place.
    for (int k = 1;; ++k) {
        // Fills the stretch above the first label, going up. With the first label at 100, a minor
        // step of 20 and the top at 45, ticks fall at 80 and 60, and 40 ends the loop.
        const double value = static_cast<double>(first) - k * static_cast<double>(minorStep);
        if (value <= topValue)
            break;
        tick(pageY(value, nullptr), minorTick);
    }

    int hint = 0;
    bool seen = false;
    for (int i = 0;; ++i) {
        const double value = static_cast<double>(first) + i * static_cast<double>(labelStep);
        if (value > baseValue + overrun)
            break;
        const float ty = pageY(value, &hint);
        if (shownBox) {
            const bool shown = inkReaches(shownBox, x, ty - labelBand, right, ty + labelBand);
            // Positions run down the page, so once a label has been in view the first one out of
            // view ends the work. Labels before the visible part are passed through without
            // stopping.
            if (seen && !shown)
                break;
            seen = seen || shown;
        }
        if (ty >= dataTop && ty <= dataBottom) {
            tick(ty, majorTick);
            std::string label = labelText(value, decimals);
            float tw = 0.0f, th = 0.0f;
            getTextExtent(display, label.c_str(), tw, th);
            // Right-aligned, so that labels of different lengths all end the same distance from
            // the ticks.
            drawText(display, right - labelGap - tw, ty - th / 2.0f, label.c_str());
        }
        for (int k = 1;; ++k) {
            const double minor = value + k * static_cast<double>(minorStep);
            // With a label at 100, a label step of 100 and a minor step of 20, ticks fall at 120
            // to 180; 200 is left to the next label.
            if (minor >= value + labelStep - overrun || minor > baseValue)
                break;
            tick(pageY(minor, &hint), minorTick);
        }
    }
}

void VertScalePanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, headerText());
}
