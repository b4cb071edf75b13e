/*
 * Plots the isotope ages of a well's samples against depth and keeps the panel's binding to its
 * well. setWell loads the ages onto the samples of the cached well, and draw looks the well up
 * again by its id, so the panel holds no pointer to it. Loading follows a change of id: reload and
 * setAgeVersions therefore pass through id 0 to have the same well loaded again. In a paint the
 * axis and the ages share the scale range and direction through ageOffset, which turns an age into
 * a place across the panel.
 */
#include "panels/SrPanel.h"

#include "chart/ColumnFrame.h"
#include "drawing/DrawingScope.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float srHeaderHeight = 70.0f;
constexpr float dotDiameter = 1.5f;
constexpr float crossLength = 1.9f;
constexpr float barTick = 0.2f;
// Serves two ends: the tolerance of comparisons, and the limit at or below which an age or an
// error counts as absent.
constexpr float tiny = 0.0001f;
constexpr const char* defaultVersionName = "Default Version";

const zColor black(0, 0, 0);
const zColor blue(0, 0, 255);
const zColor red(255, 0, 0);

struct AgeTick {
    double age;
    bool major;   // on a whole power of ten: twice as long
};

// The ticks of the age axis: a tenth of the power of ten that five times the
// range gives, from the minimum truncated to that power. Ticks below the
// minimum would fall outside the panel and are left out.
std::vector<AgeTick> ageTicks(double minimum, double maximum)
{
    std::vector<AgeTick> ticks;
    // Written as a negated comparison so that a NaN bound is caught too. The empty list also keeps
    // drawAxis from calling ageOffset with a range of zero.
    if (!(maximum > minimum) || !std::isfinite(minimum) || !std::isfinite(maximum))
        return ticks;
    // For 15 to 25 the range times five is 50, whose logarithm 1.7 is cut to 1, so the power is 10
    // and the step 1. The ticks run from 16 to 24 and the one at 20 is major. The maximum itself
    // gets no tick.
    const double power = std::pow(10.0, std::trunc(std::log10((maximum - minimum) * 5.0)));
    const double step = 0.1 * power;
    const double first = std::trunc(minimum * power) / power + step;
    // Each tick from the first by multiplication: a running sum would miss
    // the powers of ten (ten steps of 0.1 fall short of 1).
    const double skipped = std::max(0.0, std::ceil((minimum - first) / step - 1e-9));
    // Starting at the first index not below the minimum keeps the limit of 1000 for ticks that are
    // stored. The small amount taken off in skipped keeps a rounding error from passing over a
    // tick that lies on the minimum.
    for (double i = skipped; ticks.size() < 1000; i += 1.0) {
        const double age = first + i * step;
        if (!(age < maximum))
            break;
        if (age < minimum)
            continue;
        const double rest = std::fmod(std::fabs(age), power);
        // A multiple of the power may come out slightly low, as 19.9999999 for 20, and its
        // remainder then lies just under the power instead of near zero, so both ends are tested.
        ticks.push_back({age, rest < tiny || power - rest < tiny});
    }
    return ticks;
}

void drawDot(zDisplay* display, float cx, float cy, bool logSample)
{
    const float r = dotDiameter / 2.0f;
    drawEllipse(display, cx - r, cy - r, cx + r, cy + r);
    if (!logSample)
        return;
    ScopedPen cross(display, red, 0.3f);
    const float h = crossLength / 2.0f;
    drawLine(display, cx - h, cy, cx + h, cy, DASH_SOLID);
    drawLine(display, cx, cy - h, cx, cy + h, DASH_SOLID);
}

} // namespace

SrPanel::SrPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_SAMPLE_AGE, 0.0f, py, 40.0f, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = srHeaderHeight;
    depthMode = 0;
    // Zero means unbound. It must be set before the call of setWell below, which compares the new
    // id with it.
    wellId = 0;
    recomputeHeight();
    setPanelWidth(40.0f);
    setTitle("Sample Age");
    zonePanel = 1;
    setWell(newWellId);
}

void SrPanel::setPanelWidth(float newWidth)
{
    panelWidth = newWidth;
    width = newWidth;
}

void SrPanel::setScaleRange(float minimum, float maximum)
{
    scaleMinimum = minimum;
    scaleMaximum = maximum;
}

float SrPanel::ageOffset(float age) const
{
    // On a scale of 0 to 500 and a width of 40, age 125 lies at 10 mm, or at 30 mm when the axis
    // runs right to left. The range must not be zero. Ages outside it give places outside the
    // panel.
    const float offset = (age - scaleMinimum) / (scaleMaximum - scaleMinimum) * panelWidth;
    return rightToLeft ? panelWidth - offset : offset;
}

// ---------------------------------------------------------------- binding

void SrPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    // The id is kept even when the cache has no such well, so it is still written out; draw leaves
    // at once while the well is missing.
    wellId = newWellId;
    // Two equal versions are held as one: a version2 of 0 means that there is nothing to compare,
    // and the table is not loaded twice.
    if (version1 == version2)
        version2 = 0;
    if (!well)
        return;
    elevation = well->type == 'O' ? 1 : 0;
    // For the first version 0 is loaded like any other number, while for the second it means none.
    loadSampleSrAges(*well, version1);
    if (version2 != 0)
        loadSampleSrAges(*well, version2);
}

int SrPanel::getWell()
{
    return wellId;
}

void SrPanel::reload()
{
    const int previous = wellId;
    setWell(0);
    setWell(previous);
}

void SrPanel::setAgeVersions(int first, int second)
{
    if (first == version1 && second == version2)
        return;
    const int previous = wellId;
    // Unbinding comes before the change of versions; the last setWell then sees a different id and
    // loads the new ones. A panel without a well just keeps them for its next binding.
    setWell(0);
    version1 = first;
    version2 = second;
    version1Name = version2Name = defaultVersionName;
    if (first != 0)
        version1Name = Interp(first).descrip;
    if (second != 0)
        version2Name = Interp(second).descrip;
    setWell(previous);
}

// ---------------------------------------------------------------- stored text

void SrPanel::writeAttributes(std::string& text)
{
    // The error is reported, but the text is written all the same, with 0 as its well.
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in Sr Panel");
    PanelBase::writeAttributes(text);
    namespace f = sampleAgeField;
    StoredTextWriter out(text);
    out.put(f::width, panelWidth);
    out.put(f::well, wellId);
    out.put(f::ageMinimum, scaleMinimum);
    out.put(f::ageMaximum, scaleMaximum);
    out.put(f::depthMode, depthMode);
    out.put(f::rightToLeft, rightToLeft);
    out.put(f::logSamples, showLogSamples);
    out.put(f::joinPoints, joinPoints);
    out.put(f::grid, backgroundGrid);
    out.put(f::version1, version1);
    out.put(f::version2, version2);
}

std::unique_ptr<PanelBase> SrPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = sampleAgeField;
    const int well = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<SrPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setPanelWidth(fields.get(f::width));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    context.depthMode(fields, f::depthMode, *panel, false);
    panel->setScaleRange(fields.get(f::ageMinimum), fields.get(f::ageMaximum));
    panel->rightToLeft = fields.get(f::rightToLeft, panel->rightToLeft);
    panel->showLogSamples = fields.get(f::logSamples, panel->showLogSamples);
    panel->joinPoints = fields.get(f::joinPoints, panel->joinPoints);
    panel->backgroundGrid = fields.get(f::grid, panel->backgroundGrid);
    // The constructor has already bound the well with version 0; this binds it again when other
    // versions are stored. A text without the field stays at version 0.
    if (fields.present(f::version1))
        panel->setAgeVersions(fields.get(f::version1), fields.get(f::version2));
    return panel;
}

// ---------------------------------------------------------------- drawing

void SrPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well || panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawAxis(display);

    const ColumnArea area = panelColumnArea(*this, x, panelWidth);
    if (version2 != 0 && version2 != version1) {
        // The second version goes first, so that where dots coincide the black one stays on top.
        plotAges(display, *well, area, version2, blue);
        drawLegend(display);
    }
    plotAges(display, *well, area, version1, black);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
}

void SrPanel::registerKeys(zDisplay* display)
{
    if (wellId > 0 && findWell(wellList, wellId, 0))
        registerPanelHeaderKeys(display, width, headerHeight, title);
}

void SrPanel::drawAxis(zDisplay* display) const
{
    const float bottom = y + headerHeight;
    {
        ScopedFont font(display, chartFontFace.c_str(), 2.0f, 400, 90);
        const float left = rightToLeft ? scaleMaximum : scaleMinimum;
        const float right = rightToLeft ? scaleMinimum : scaleMaximum;
        drawText(display, x, bottom - 1.5f, formatFloat(left, 3).c_str());
        drawText(display, x + panelWidth - 2.0f, bottom - 1.5f, formatFloat(right, 3).c_str());
    }
    for (const AgeTick& tick : ageTicks(scaleMinimum, scaleMaximum)) {
        const float tx = x + ageOffset(static_cast<float>(tick.age));
        drawLine(display, tx, bottom, tx, bottom - (tick.major ? 2.0f : 1.0f), DASH_SOLID);
        if (backgroundGrid) {
            ScopedPen grid(display, logColour, 0.1f);
            drawLine(display, tx, bottom, tx, y + height, DASH_SOLID);
        }
    }
}

void SrPanel::drawLegend(zDisplay* display) const
{
    ScopedFont font(display, chartFontFace.c_str(), 2.5f, 400, 90);
    const float ly = y + headerHeight - 3.0f;
    const float r = dotDiameter / 2.0f;
    auto entry = [&](float cx, zColor colour, const std::string& name) {
        ScopedPen pen(display, colour, 0.1f);
        ScopedBrush brush(display, colour);
        drawEllipse(display, cx - r, ly - r, cx + r, ly + r);
        float tw = 0.0f, th = 0.0f;
        getTextExtent(display, name.c_str(), tw, th);
        // The font is turned by 90 degrees, so the text's height lies across the page and half of
        // it centres the name over its dot.
        drawText(display, cx - th / 2.0f, ly - 3.0f, name.c_str());
    };
    entry(x + 0.25f * panelWidth, blue, version2Name);
    entry(x + 0.75f * panelWidth, black, version1Name);
}

float SrPanel::sampleDepth(const Sample& sample, const Well& well) const
{
    const float depth = static_cast<float>(sample.getDepth(units, 0, CH_CORECR || CH_OTHERCR ? 1 : 0));
    return well.type == 'O' ? -depth : depth;
}

void SrPanel::plotAges(zDisplay* display, Well& well, const ColumnArea& area, int version, zColor colour) const
{
    // No axis, no places: a range that is not one plots nothing.
    if (!(scaleMaximum > scaleMinimum))
        return;
    const ColumnFrame frame(well, area);
    ScopedPen pen(display, colour, 0.1f);
    ScopedBrush brush(display, colour);
    bool hasPrevious = false;
    float previousX = 0.0f, previousY = 0.0f;
    // Each dot is joined to the one drawn before it in the same call, so the two versions share no
    // line, and a sample left out is bridged by the line between its neighbours.
    auto dot = [&](float age, float py, bool logSample) {
        const float px = x + ageOffset(age);
        drawDot(display, px, py, logSample);
        if (joinPoints && hasPrevious)
            drawLine(display, previousX, previousY, px, py, DASH_SOLID);
        hasPrevious = true;
        previousX = px;
        previousY = py;
    };
    // An age of zero counts as none even when the scale starts at 0.
    auto inScale = [&](float age) { return age > tiny && age >= scaleMinimum && age <= scaleMaximum; };

    for (Sample* sample : well.samples.samples()) {
        const SrAge& age = *sample->getSrAge(version);
        const bool logSample = sample->getType() == "LOG";
        if (!inScale(age.age) || (logSample && !showLogSamples))
            continue;
        const float depth = sampleDepth(*sample, well);
        // Half a unit of tolerance lets samples at the very edges of the range through.
        if (depth < topDepth - 0.5f || depth > baseDepth + 0.5f)
            continue;
        const float py = frame.pageY(frame.scaled(feetToMetres(depth, units), sample->getType(), 1));
        dot(age.age, py, logSample);

        // The error bar, kept inside the panel; on a right-to-left axis
        // the plus end lies left of the minus end.
        float plusEnd = ageOffset(age.ageplus > tiny ? age.age + age.ageplus : age.age);
        // On a scale of 0 to 500, 40 mm wide and right to left, age 100 with an error of 10 each
        // way has its plus end at 31.2 mm and its minus end at 32.8 mm. An absent error leaves its
        // end on the age itself, and with both absent no bar is drawn.
        float minusEnd = ageOffset(age.ageminus > tiny ? age.age - age.ageminus : age.age);
        plusEnd = std::clamp(plusEnd, 0.0f, panelWidth);
        minusEnd = std::clamp(minusEnd, 0.0f, panelWidth);
        if (std::fabs(plusEnd - minusEnd) > tiny) {
            drawLine(display, x + minusEnd, py, x + plusEnd, py, DASH_SOLID);
            for (float end : {minusEnd, plusEnd})
                drawLine(display, x + end, py - barTick, x + end, py + barTick, DASH_SOLID);
        }

        // This follows the first dot, so with joined points the line runs level from the age to
        // the age below and goes on from there to the next sample.
        if (std::fabs(age.age_below - age.age) > tiny && inScale(age.age_below))
            dot(age.age_below, py, logSample);
    }
}
