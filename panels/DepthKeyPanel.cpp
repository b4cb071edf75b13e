/*
 * Draws the depth key of a chart: a scale of ticks and labels along the right edge, for two-column
 * modes a second set of ticks at the left edge for drilled depths, and bars marking the well's
 * terminal depth, sea level and sea bed. The right-hand scale steps evenly through values on the
 * axis of the depth mode, while the left one steps through drilled depths and sends them through
 * the well's mapping to find their place. Both share one conversion to page positions, so they
 * line up. The unit is the chart's own or the other one, by the panel's units choice, and depths
 * are turned into metres before they are mapped. Reading a stored panel converts the depth range
 * to that unit before the panel is built.
 */
#include "panels/DepthKeyPanel.h"

#include "chart/DrawingSupport.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PendingMessage.h"
#include "chart/PanelKind.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/WellColumnSetup.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zGeometry.h"
#include "platform/zapp/zPen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float keyHeaderHeight = 70.0f;

constexpr float minorTick = 1.0f;
constexpr float majorTick = 2.0f;
constexpr float labelGap = 2.0f;
// Slack for float rounding: it lets a tick that falls on the base still count, and it is the least
// difference that makes a gap between two positions or a terminal depth worth marking.
constexpr float overrun = 0.0001f;

char otherUnits(char units)
{
    return units == 'M' ? 'F' : 'M';
}

std::string trimmed(std::string text)
{
    // Leading blanks alone are removed; a text of nothing but blanks becomes empty.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A well's depth (metres) to a value in the unit: through the mapping of the
// mode when there is a well, else as it is. `fromBelow` takes the second
// position of a depth at an age gap.
float mapped(Well* well, int mode, float metres, char unit, bool fromBelow = false)
{
    // The factor for feet is applied to the mapped value whatever the mode, so in mode 3 ages are
    // scaled by it too; draw() divides it out again when it writes the age labels.
    float value = well ? well->scaleDepth(mode, metres, 'M', std::string(), fromBelow ? 0 : 1) : metres;
    return unit == 'F' ? value * feetPerMetreF : value;
}

// The "no well" warning of two-column keys is given once until a
// two-column key with a well is drawn.
bool& noWellWarned()
{
    // One flag serves the depth keys of the whole program, not one panel.
    static bool warned = false;
    return warned;
}

// Ticks are counted in whole steps from the first label: a float step added
// to a large depth can leave it unchanged, and the walk would never end.
int wholeSteps(double steps)
{
    // Written as a negated comparison so that NaN also ends here. The -1 makes the tick loops,
    // which count up from 0, run not at all.
    if (!(steps > -1.0e7))
        return -1;
    // The cap comes before the cast because converting a double too large for an int is undefined.
    // Rounding is downwards: 3.7 gives 3 and -0.2 gives -1.
    return static_cast<int>(std::floor(std::min(steps, 1.0e7)));
}

// The value of step n from the first label.
float stepValue(float first, float step, int n)
{
    // Multiplying from the first label, in double, keeps rounding errors from adding up down a
    // long key.
    return static_cast<float>(static_cast<double>(first) + static_cast<double>(n) * step);
}

// Minor ticks strictly between two label ticks.
int minorsBetween(float major, float minor)
{
    // A major step of 10 with a minor step of 2 gives ceil(4.99995) - 1 = 4 ticks, at 2, 4, 6 and
    // 8. Taking off the slack first keeps a quotient rounded just above 5 from putting a fifth
    // tick on the next label. The caller must make sure that minor is above 0.
    return std::clamp(wholeSteps(std::ceil((major - overrun) / static_cast<double>(minor))) - 1, 0, 100);
}

// The text colour of one drawing, restored at its end.
class TextColour {
public:
    TextColour(zDisplay* display, zColor colour) : display_(display), previous_(display->textColor())
    {
        display_->setTextColor(colour);
    }
    ~TextColour() { display_->setTextColor(previous_); }

private:
    zDisplay* display_;
    zColor previous_;
};

} // namespace

DepthKeyPanel::DepthKeyPanel(const char* title, float top, float base, char choice, float newScale, float py)
    : PanelBase(PANEL_DEPTH_KEY, 0.0f, py, defaultWidth, 0.0f, title)
{
    // The choice is set first because shownUnits() below reads it.
    setUnitsChoice(choice);
    headerHeight = keyHeaderHeight;
    topDepth = top;
    baseDepth = base;
    scale = newScale;
    units = shownUnits();
    wellId = 0;
    recomputeHeight();
}

char DepthKeyPanel::shownUnits() const
{
    // 'A' shows the unit the chart does not use; another choice follows the chart.
    return unitsChoice == 'A' ? otherUnits(CH_UNITS) : CH_UNITS;
}

void DepthKeyPanel::setWidth(float newWidth)
{
    // Takes the width of one column, while getWidth() returns the whole: in a two-column mode,
    // setting 15 makes the panel 30 wide. To hand a width back unchanged, take it from
    // getColumnWidth().
    width = twoColumns(depthMode) ? 2.0f * newWidth : newWidth;
}

float DepthKeyPanel::getWidth()
{
    return width;
}

float DepthKeyPanel::getColumnWidth() const
{
    return twoColumns(depthMode) ? width / 2.0f : width;
}

void DepthKeyPanel::setDepthMode(int oldMode, int newMode)
{
    // The width is adjusted by comparing the two modes passed in, not the mode the panel held, so
    // oldMode must be the mode the present width was made for. A column keeps its width: 15
    // becomes 30 on going to two columns and 15 again on going back.
    depthMode = newMode;
    if (!twoColumns(oldMode) && twoColumns(newMode))
        width *= 2.0f;
    else if (twoColumns(oldMode) && !twoColumns(newMode))
        width /= 2.0f;
}

void DepthKeyPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    bindCachedWell(*this, newWellId);
}

int DepthKeyPanel::getWell()
{
    return wellId;
}

void DepthKeyPanel::reload()
{
    // The header is read again just for a panel that has a well and shows its terminal depth.
    if (wellId <= 0 || !showTerminalDepth)
        return;
    if (Well* well = findWell(wellList, wellId, 0))
        well->loadHeader();
}

void DepthKeyPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = depthKeyField;
    StoredTextWriter out(text);
    // The choice is stored rather than the unit, so a key showing the other unit still does so
    // when the chart's unit has changed.
    out.put(f::unitsChoice, unitsChoice == 'A' ? "A" : "C");
    out.put(f::elevation, elevation ? 1 : 0);
    out.put(f::depthMode, depthMode);
    out.put(f::well, wellId);
    out.put(f::terminalDepth, showTerminalDepth);
    out.put(f::ageLabel, ageLabel);
    out.put(f::seaLevel, showSeaLevel);
    out.put(f::seaBed, showSeaBed);
}

std::unique_ptr<PanelBase> DepthKeyPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = depthKeyField;
    const char choice = fields.get(f::unitsChoice) == "A" ? 'A' : 'C';
    float top = context.top;
    float base = context.base;
    // The context's depths are in its own units, but a key with choice 'A' needs them in the unit
    // it will show. They go through metres, and on to feet when the chart uses metres: a top of
    // 1000 m becomes about 3281 ft.
    if (choice == 'A') {
        top = feetToMetres(top, context.units);
        base = feetToMetres(base, context.units);
        if (CH_UNITS == 'M') {
            top = metresToFeet(top, 'F');
            base = metresToFeet(base, 'F');
        }
    }
    // A stored well of 0, or none stored, unbinds the panel instead of leaving it the context's
    // well. Without useStored the context's well stands. The change is made in the context itself,
    // so the caller sees it too.
    if (context.useStored && fields.present(f::well) && fields.get(f::well) != 0)
        context.wellFrom(fields, f::well);
    else if (context.useStored)
        context.wellId = 0;

    auto panel = std::make_unique<DepthKeyPanel>(context.title.c_str(), top, base, choice, context.scale, context.y);
    panel->setWell(context.wellId);
    panel->elevation = fields.get(f::elevation, 0) ? 1 : 0;
    panel->setWidth(fields.get(commonField::width));
    context.depthMode(fields, f::depthMode, *panel);
    panel->setUnits(choice == 'A' ? otherUnits(CH_UNITS) : context.units);
    panel->showTerminalDepth = fields.get(f::terminalDepth, 0);
    // Without a stored label the panel's own default stays.
    if (fields.present(f::ageLabel))
        panel->ageLabel = fields.get(f::ageLabel);
    panel->showSeaLevel = fields.get(f::seaLevel, 0);
    panel->showSeaBed = fields.get(f::seaBed, 0);
    return panel;
}


void DepthKeyPanel::fitToPanels(const std::vector<PanelBase*>&)
{
    // The other panels play no part here; the key just falls in line with the chart's unit, from
    // which the unit set in read() can differ.
    if (units != shownUnits())
        setUnits(shownUnits());
}

void DepthKeyPanel::draw(zDisplay* display, const zRect* visible)
{
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);

    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    // The panel's range is in drilled depth and in its own unit. The mapped ends computed from it
    // bound the right-hand scale, while the left-hand ticks are bounded by topDepth and baseDepth
    // themselves.
    const float topMetres = feetToMetres(topDepth, units);
    const float baseMetres = feetToMetres(baseDepth, units);
    const float displayTop = mapped(well, depthMode, topMetres, units);
    const float displayBase = mapped(well, depthMode, baseMetres, units);
    const float right = x + width;
    // Takes a value on the mapped axis, in the panel's unit. A drilled depth must go through
    // mapped() first.
    auto pageY = [&](float value) { return depthToChartY(y, headerHeight, displayTop, scale, units, value); };

    // Column headings.
    if (depthMode == 1 || depthMode == 3) {
        ScopedFont heading(display, chartFontFace.c_str(), 2.0f, 400, 90);
        drawText(display, right - 3.0f, y + headerHeight - 0.5f, depthMode == 1 ? "TVD" : ageLabel.c_str());
        drawText(display, x + 0.5f, y + headerHeight - 0.5f, "Drilled/Logged");
    } else if (depthMode == 2) {
        ScopedFont big(display, chartFontFace.c_str(), 5.0f, 400, 90);
        float tw = 0.0f, th = 0.0f;
        getTextExtent(display, "Not to Scale", tw, th);
        // The text runs up the page, so its height counts across the column and its width along
        // it: half of each is taken off or added to centre it in the body below the header.
        drawText(display, x + width / 2.0f - th / 2.0f, y + headerHeight + (height - headerHeight) / 2.0f + tw / 2.0f,
                 "Not to Scale");
    }

    const zColor ink = unitsChoice == 'A' ? zColor(255, 0, 0) : zColor(0, 0, 0);
    ScopedPen pen(display, ink, 0.1f);
    ScopedFont labels(display, chartFontFace.c_str(), 3.0f, 700);
    TextColour textColour(display, ink);
    float leftLimit = x;
    // The well markers' bars end where the deepest right-hand label begins,
    // or 3 mm past the edge without one.
    float rightLimit = right + 3.0f;
    // With "Age" in the title, the label loses the last character of its formatted depth.
    const bool ageLabels = title.find("Age") != std::string::npos;
    // A tick is drawn, with its label centred on it, where that ink reaches
    // the area shown.
    zRect area;
    const zRect* shown = shownArea(display, visible, area);
    float digitWidth = 0.0f, labelHeight = 0.0f;
    getTextExtent(display, "0", digitWidth, labelHeight);
    // A label reaches half its height above and below its tick, so a tick just outside the area
    // shown may still have ink inside it.
    const float reach = labelHeight / 2.0f + penReach;
    auto reaches = [&](float ty) { return inkReaches(shown, x - penReach, ty - reach, right + penReach, ty + reach); };

    if (depthMode != 2 && scale > 0.0f) {
        float first = 0, major = 0, minor = 0;
        int decimals = 0;
        // Mapped ages carry the factor for feet, so steps that are round in feet would give uneven
        // ages. The steps are therefore chosen as for metres and then scaled: a mapped 250 is held
        // as about 820.2, and its label divides that back to 250 and by 10, giving "25.00".
        if (depthMode == 3 && units == 'F') {
            computeDepthTicks(displayTop / feetPerMetreF, scale, 'M', first, major, minor, decimals);
            first *= feetPerMetreF;
            major *= feetPerMetreF;
            minor *= feetPerMetreF;
        } else {
            computeDepthTicks(displayTop, scale, units, first, major, minor, decimals);
        }
        // Steps of 0 or less would divide by zero or never advance below.
        if (major > 0.0f && minor > 0.0f) {
            const int minors = minorsBetween(major, minor);
            // Fills the stretch above the first label, walking upwards. With the first label at
            // 100, a minor step of 10 and a top of 75, it draws 90 and 80 and stops at 70. A tick
            // exactly on the top is left out.
            for (int j = 1; j <= minors + 1; ++j) {
                const float d = stepValue(first, -minor, j);
                if (d <= displayTop)
                    break;
                if (reaches(pageY(d)))
                    drawLine(display, right - minorTick, pageY(d), right, pageY(d), DASH_SOLID);
            }
            auto label = [&](float tick) {
                if (depthMode == 3)
                    return formatFloat(feetToMetres(static_cast<double>(tick), units) / 10.0, 2);
                // On an elevation scale, values grow upwards while the axis still runs down, so
                // the label takes the opposite sign.
                std::string text = trimmed(formatDepth(elevation ? -tick : tick, units, decimals, false));
                if (ageLabels && !text.empty())
                    text.pop_back();
                return text;
            };
            // Ticks above the visible area are passed over, not walked: a
            // repaint costs the same however long the key is.
            const double mmPerMajor = static_cast<double>(pageY(first + major)) - pageY(first);
            int firstTick = 0;
            // The visible top is in tenths of a millimetre. With it at 1000, a reach of 2 mm, the
            // first label at 20 mm and 10 mm between labels, (100 - 2 - 20) / 10 = 7.8 gives 7,
            // less 1 is 6. Starting one label early brings in the minor ticks that follow a label
            // lying above the area.
            if (shown && mmPerMajor > 0.0)
                firstTick =
                    std::max(0, wholeSteps((shown->top / 10.0 - reach - pageY(first)) / mmPerMajor) - 1);
            // From a first label at 100 with steps of 50 and a base of 300, this gives 4, so 300
            // itself is labelled. A base well above the first label gives -1 and no labels.
            const int lastTick = wholeSteps((static_cast<double>(displayBase) + overrun - first) / major);
            for (int i = firstTick; i <= lastTick; ++i) {
                const float tick = stepValue(first, major, i);
                const float ty = pageY(tick);
                // Later ticks lie further down the page, so none of them can reach the area
                // either.
                if (shown && toLogical(ty - reach) > shown->bottom)
                    break;
                if (reaches(ty)) {
                    drawLine(display, right - majorTick, ty, right, ty, DASH_SOLID);
                    const std::string text = label(tick);
                    float tw = 0.0f, th = 0.0f;
                    getTextExtent(display, text.c_str(), tw, th);
                    // The label ends 2 mm from the edge, just where the major tick begins.
                    drawText(display, right - labelGap - tw, ty - th / 2.0f, text.c_str());
                }
                for (int j = 1; j <= minors; ++j) {
                    const float m = stepValue(tick, minor, j);
                    // After the last label the minor ticks carry on as far as the base.
                    if (m > displayBase)
                        break;
                    if (reaches(pageY(m)))
                        drawLine(display, right - minorTick, pageY(m), right, pageY(m), DASH_SOLID);
                }
            }
            // The markers' bars stop at the deepest label of the whole key,
            // whichever labels this paint writes.
            if (lastTick >= 0) {
                float tw = 0.0f, th = 0.0f;
                getTextExtent(display, label(stepValue(first, major, lastTick)).c_str(), tw, th);
                rightLimit = right - labelGap - tw;
            }
        }
    }

    const bool twoColumn = twoColumns(depthMode);
    // The right-hand scale has been drawn by now; without a well just the drilled column and the
    // marks are missing.
    if (twoColumn && !well) {
        if (!noWellWarned())
            setPendingMessage("Warning: no well specified in depth panel: edit panel properties to select a well");
        noWellWarned() = true;
    } else {
        if (twoColumn)
            noWellWarned() = false;
        if (twoColumn && scale > 0.0f) {
            float first = 0, major = 0, minor = 0;
            int decimals = 0;
            float leftScale = scale;
            // In mode 3 the panel's scale belongs to ages, so the drilled column derives its own
            // from the metres it covers and the millimetres it has: 2000 m over a 400 mm body
            // gives 5000, that is 1:5000.
            if (depthMode == 3 && height - headerHeight > 0.0f)
                leftScale = (baseMetres - topMetres) * 1000.0f / (height - headerHeight);
            // Steps are chosen from the drilled top, so these ticks stand at round drilled depths
            // and are spaced unevenly wherever the mapping stretches or squeezes the well.
            computeDepthTicks(topDepth, leftScale, units, first, major, minor, decimals);
            // Both positions of a drilled depth: from above and, at a gap, from below.
            auto positions = [&](float depth, float& above, float& below) {
                const float metres = feetToMetres(depth, units);
                above = pageY(mapped(well, depthMode, metres, units));
                below = pageY(mapped(well, depthMode, metres, units, true));
                return std::fabs(below - above) > overrun;
            };
            // At an age gap one drilled depth has two places on the page, and a tick is drawn at
            // both.
            auto minorAt = [&](float depth) {
                float above = 0, below = 0;
                const bool gap = positions(depth, above, below);
                if (reaches(above))
                    drawLine(display, x, above, x + minorTick, above, DASH_SOLID);
                if (gap && reaches(below))
                    drawLine(display, x, below, x + minorTick, below, DASH_SOLID);
            };
            // A range of no length makes the derived scale 0, for which no ticks are drawn.
            if (major > 0.0f && minor > 0.0f && std::fabs(leftScale) > 0.0f) {
                const int minors = minorsBetween(major, minor);
                for (int j = 1; j <= minors + 1; ++j) {
                    const float d = stepValue(first, -minor, j);
                    if (d <= topDepth)
                        break;
                    minorAt(d);
                }
                float lastLabelY = -1e9f;
                const int lastTick = wholeSteps((static_cast<double>(baseDepth) + overrun - first) / major);
                for (int i = 0; i <= lastTick; ++i) {
                    const float tick = stepValue(first, major, i);
                    float above = 0, below = 0;
                    const bool gap = positions(tick, above, below);
                    const std::string label = trimmed(formatDepth(elevation ? -tick : tick, units, 3, true));
                    float tw = 0.0f, th = 0.0f;
                    getTextExtent(display, label.c_str(), tw, th);
                    for (float ty : {above, below}) {
                        if (ty == below && !gap)
                            break;
                        // Which labels stand is decided down the whole key,
                        // so that a window writes those the whole key does.
                        const bool written = lastLabelY + th < ty;
                        if (written) {
                            lastLabelY = ty;
                            leftLimit = x + labelGap + tw;
                        }
                        if (!reaches(ty))
                            continue;
                        drawLine(display, x, ty, x + majorTick, ty, DASH_SOLID);
                        if (written)
                            drawText(display, x + labelGap, ty - th / 2.0f, label.c_str());
                    }
                    for (int j = 1; j <= minors; ++j) {
                        const float m = stepValue(tick, minor, j);
                        if (m > baseDepth)
                            break;
                        minorAt(m);
                    }
                }
            }
        }

        if (well) {
            struct Mark {
                bool shown;
                const char* name;
                double metres;
            };
            // A terminal depth of 0 counts as none, whereas a sea level of 0 is still marked.
            // Wells of type 'O' get no sea bed mark.
            const Mark marks[] = {
                {showTerminalDepth && well->td > overrun, "TD", well->td},
                {showSeaLevel != 0, "SL", well->sl},
                {showSeaBed != 0 && well->type != 'O', "SB", well->sb},
            };
            zBrush* black = createBrush(zColor(0, 0, 0));
            ScopedBrush blackFill(display, black);
            for (const Mark& mark : marks) {
                if (!mark.shown)
                    continue;
                const float metres = static_cast<float>(elevation ? -mark.metres : mark.metres);
                const float my = pageY(mapped(well, depthMode, metres, units));
                // Marks that fall in the header or below the panel's base are dropped whole.
                if (my < y + headerHeight || my > y + height)
                    continue;
                fillRectangle(display, leftLimit, my - 0.3f, rightLimit, my + 0.3f, black);
                float tw = 0.0f, th = 0.0f;
                getTextExtent(display, mark.name, tw, th);
                // The name stands above the bar and the value below it, and each is left out when
                // it is wider than the bar. The value also needs room above the panel's base, so a
                // mark close to the base may carry its name alone.
                if (tw <= rightLimit - leftLimit)
                    drawText(display, leftLimit, my - th - 0.6f, mark.name);
                // The mark is held in metres for the mapping and turned into feet here just for
                // its text.
                std::string value = formatFloatTrimmed(units == 'F' ? metres * feetPerMetreF : metres, 2);
                getTextExtent(display, value.c_str(), tw, th);
                if (tw <= rightLimit - leftLimit && my + 0.6f + th < y + height)
                    drawText(display, leftLimit, my + 0.6f, value.c_str());
            }
        }
    }
}

void DepthKeyPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, title);
}
