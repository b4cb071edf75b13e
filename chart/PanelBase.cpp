/*
 * Gives every panel its shared state and the default behaviour that the kinds override. The depth
 * range, scale, units and header height feed depthRangeLength, and the setters store their value
 * first and then take the height from it, as far as the kind allows. The kind is looked up from
 * typeCode and decides whether a depth range is accepted and how a header change affects the
 * height. Attributes are written from the same members and completed by field position when a
 * stored text lacks some. Selection frames are drawn by inversion, so showing and removing one is
 * the same drawing done twice.
 */
#include "chart/PanelBase.h"

#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/StoredPanels.h"

#include "drawing/DrawPrimitives.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zPushed.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t titleLimit = 255;
constexpr float frameGap = 2.0f;

} // namespace

int PanelBase::layoutOption(PanelLayoutOption option) const
{
    return option == LAYOUT_PLOT_AT_TOP || option == LAYOUT_HEADER_AT_TOP ? 1 : 0;
}

int PanelBase::panelLineSpan(int itemId, char lineKind, LineSpan& span, int selection)
{
    // Everything from here on is reckoned in metres, whatever the panel's own units, so the
    // panel's range is converted before it is mapped and compared with the item.
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return 0;
    span.left = x;
    span.right = x + width;
    span.split = 0;
    span.innerLeft = span.innerRight = 0.0f;
    float depth = 0.0f;
    int style = 0;
    std::string sampleType;
    if (!well->clinePointDepth(&depth, itemId, lineKind, CH_CORECR, CH_OTHERCR, &style, &sampleType))
        return 0;
    // An elevation well's samples hold elevations; its panels hold them
    // negated, as they draw them.
    if (well->type == 'O' && lineKind != 'Y' && lineKind != 'Z')
        depth = -depth;
    // Only a LOG pick leaves the choice at an age gap to the caller. For any other sample type the
    // line kind decides: 'B' passes 1 to scaleDepth, the rest pass 0.
    int fromAbove = selection;
    if (sampleType != "LOG")
        fromAbove = lineKind == 'B' ? 1 : 0;
    const float at = well->scaleDepth(depthMode, depth, 'M', sampleType, fromAbove);
    const float top = well->scaleDepth(depthMode, feetToMetres(topDepth, units), 'M', std::string(), 1);
    const float bottom = well->scaleDepth(depthMode, feetToMetres(baseDepth, units), 'M', std::string(), 1);
    // An item exactly on the top or bottom of the range still counts as inside.
    if (at < top)
        return 0;
    // A sea-level line runs on below a panel that ends above it.
    if (at > bottom && lineKind != 'Y')
        return 0;
    // Item and top are both mapped depths, so their difference is a length on the panel's mapped
    // scale. For a sea-level line below the range this y lies past the panel's bottom and is not
    // clamped.
    span.pageY = depthOriginY(y, headerHeight) + depthSpanToChartMm(at - top, scale, 'M');
    span.pointStyle = style;
    return 1;
}

void PanelBase::setNeighbourWells(int, int) {}

void PanelBase::inkBounds(zDisplay*, float& left, float& top, float& right, float& bottom)
{
    left = x - penReach;
    top = y - penReach;
    right = x + getWidth() + penReach;
    bottom = y + height + penReach;
}

float PanelBase::layOutFootnotes(zDisplay*, float, float, float)
{
    return 0.0f;
}

float PanelBase::drawFootnotes(zDisplay*, float, float, float, const zRect*)
{
    return 0.0f;
}
void PanelBase::fitToPanels(const std::vector<PanelBase*>&) {}
void PanelBase::prepareDrawing(zDisplay*) {}

const PanelKind& PanelBase::kind() const
{
    // Static, so that the reference handed out for an unregistered type code stays valid after the
    // call.
    static const PanelKind column{};
    const PanelKind* registered = findPanelKind(typeCode);
    return registered ? *registered : column;
}

PanelBase::PanelBase(int typeCode, float x, float y, float width, float height, const char* title)
    : x(x), y(y), width(width), height(height), typeCode(typeCode)
{
    // Takes the title through the setter, so that its limit holds from the start. The height stays
    // as given: the scale is still -1, and no length can be worked out before a depth range is
    // set.
    setTitle(title);
}

IGDList* PanelBase::itemListAt(float)
{
    return nullptr;
}

void PanelBase::setWidth(float newWidth)
{
    width = newWidth;
}

float PanelBase::getWidth()
{
    return width;
}

void PanelBase::setWell(int)
{
    // Ignores the id it is given. With -1 the panel's length is the plain one, since only ids
    // above 0 go through a well's mapping.
    wellId = -1;
}

int PanelBase::getWell()
{
    return -1;
}

void PanelBase::draw(zDisplay*, const zRect*) {}

void PanelBase::registerKeys(zDisplay*) {}

std::vector<int> PanelBase::keyEntriesListed(zDisplay*)
{
    return {};
}

void PanelBase::readForPaint() {}

void PanelBase::depthMappingChanged()
{
    // Sets the unchanged header height again so that the kind's height rule decides whether the
    // length is recomputed; assigning depthRangeLength directly would stretch the kinds that keep
    // their height.
    setHeaderHeight(headerHeight);
}

void PanelBase::addBackgroundBands() {}

void PanelBase::chartSettingsChanged() {}

// The kinds whose items can be picked fill the hit-rectangle list; the canvas
// asks only those (isZonePanel), so the base leaves the list alone.
void PanelBase::makeHitObjects() {}

void PanelBase::columnExtent(float, float& left, float& right)
{
    left = x;
    right = x + width;
}

int PanelBase::isModified()
{
    return 0;
}

bool PanelBase::saveEdits() { return true; }

void PanelBase::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    // A kind without a depth range drops all four values, not only the height.
    if (!kind().hasDepthRange)
        return;
    topDepth = top;
    baseDepth = base;
    scale = keptScale(newScale);
    units = unitsLetter;
    // Comes last because depthRangeLength reads the four members set above.
    height = depthRangeLength();
}

void PanelBase::setTopDepth(float depth)
{
    topDepth = depth;
    height = depthRangeLength();
}

void PanelBase::setBaseDepth(float depth)
{
    baseDepth = depth;
    height = depthRangeLength();
}

void PanelBase::setScale(float newScale)
{
    scale = keptScale(newScale);
    height = depthRangeLength();
}

void PanelBase::setUnits(char unitsLetter)
{
    units = unitsLetter;
    height = depthRangeLength();
}

void PanelBase::writeAttributes(std::string& text)
{
    writeCommonFields(text, {typeCode, headerHeight, x, y, width, height, topDepth, baseDepth, scale, units, yOffset,
                             title});
}

bool PanelBase::completeCommonFields(PanelFields& fields, float defaultWidth)
{
    const std::pair<int, std::string> defaults[] = {
        {commonField::header.position, doubleToText(CH_PANELHD)},
        {commonField::x.position, "0"},
        {commonField::y.position, "0"},
        {commonField::width.position, doubleToText(defaultWidth)},
        {commonField::height.position, "0"},
        {commonField::top.position, doubleToText(CH_TDEPTH)},
        {commonField::base.position, doubleToText(CH_BDEPTH)},
        {commonField::scale.position, doubleToText(CH_SCALE)},
        {commonField::units.position, std::string(1, CH_UNITS)},
        {commonField::yOffset.position, "0"},
        {commonField::title.position, ""},
    };
    bool completed = false;
    for (const auto& [n, value] : defaults) {
        // Only the title may be stored empty.
        bool missing = !fields.present(n) || (n != commonField::title.position && fields.text(n).empty());
        // A width that is no number, or beyond any number a stored text
        // holds, is as good as none. A band is stored as wide as its chart,
        // and a column as wide as its dialog takes, so neither is bounded by
        // one page.
        double stored = 0.0;
        // The number is read first, as its value may be compared with the limit only when the
        // reading succeeded.
        if (n == commonField::width.position && !missing &&
            (!leadingRealChecked(fields.text(n), stored) || stored > PanelFields::numberLimit))
            missing = true;
        if (missing) {
            fields.fill(n, value);
            completed = true;
        }
    }
    return completed;
}

bool PanelBase::saveTraceAttributes(int, int, int)
{
    // A kind without rows of its own must answer true, because false stops the save.
    return true;
}

std::vector<storage::StoredTrace> PanelBase::traceRows()
{
    return {};
}

void PanelBase::reload() {}

void PanelBase::setHeaderHeight(float newHeight)
{
    const HeightRule rule = kind().heightRule;
    // Returns before the header height is stored, so such a kind keeps its old one. For the other
    // rules the new value must be stored before the switch, since depthRangeLength reads it.
    if (rule == HeightRule::Ignores)
        return;
    headerHeight = newHeight;
    switch (rule) {
    case HeightRule::HeaderIsHeight:
        height = newHeight;
        break;
    case HeightRule::Keeps:
        break;
    case HeightRule::KeepsWhenHorizontal:
        // The base layoutOption answers 0 here, so only a kind that overrides it and lies vertical
        // follows its depth range.
        if (layoutOption(LAYOUT_VERTICAL))
            height = depthRangeLength();
        break;
    default:
        height = depthRangeLength();
        break;
    }
}

void PanelBase::setTitle(const char* text)
{
    // A null text gives an empty title.
    title = attributeSafeText(text ? text : "", titleLimit);
}

float PanelBase::setYOffset(float offset)
{
    // y already contains the old offset, which is taken out first so that repeated calls do not
    // add up: y 110 with offset 10 becomes 125 for a new offset of 25.
    y = y - yOffset + offset;
    yOffset = offset;
    return yOffset;
}

void PanelBase::getRect(zRect& rect) const
{
    // Truncated toward zero; a value no page holds stays a defined int.
    auto whole = [](float mm) { return std::isfinite(mm) ? static_cast<int>(std::clamp(mm, -1.0e9f, 1.0e9f)) : 0; };
    rect.left = whole(x);
    rect.top = whole(y);
    // The edge is truncated after the addition, so the whole-number width can differ from the
    // truncated one: x 10.6 and width 20.6 give 10 to 31.
    rect.right = whole(x + width);
    rect.bottom = whole(y + height);
}

// An answer of 1 says only that the point is in the panel; depth may still be the 0 set at the
// start. The conversion is the one in panelYToDepth and has to stay in step with it. With y 10, a
// 20 mm header and 1:1000 in metres, the data starts at 31.5, so a point at 81.5 lies 50 m below
// topDepth.
int PanelBase::yToDepth(float px, float py, float& depth) const
{
    depth = 0.0f;
    if (px < x || px > x + width || py < y || py > y + height)
        return 0;
    if (scale < 0.0f)
        return 1;
    float dataTop = y + headerHeight + 1.5f;
    if (py < dataTop)
        return 1;
    float d = (py - dataTop) * scale * 0.001f;
    if (units == 'F')
        d *= feetPerMetreF;
    depth = d + topDepth;
    return 1;
}

void PanelBase::toggleSelectFrame(zDisplay* display)
{
    drawFrame(display, true);
}

void PanelBase::toggleMarkFrame(zDisplay* display)
{
    drawFrame(display, false);
}

void PanelBase::drawFrame(zDisplay* display, bool select)
{
    // R2_NOT inverts the pixels under the pen, so a second pass over the same lines restores them.
    // That holds only while position, width and height are unchanged between the two passes, so a
    // frame has to be removed before its panel is moved or resized.
    display->setDrawMode(R2_NOT);
    float left = x - frameGap;
    float top = y - frameGap;
    float right = x + getWidth() + frameGap;
    float bottom = y + height + frameGap;
    ScopedLock lock(display);
    {
        zPushedPen pen(display, createPen(select ? zColor(255, 0, 0) : zColor(0, 0, 255), PS_SOLID, 0.0f, 0));
        ::moveTo(display, left, top);
        ::lineTo(display, right, top, DASH_LONG);
        ::lineTo(display, right, bottom, DASH_LONG);
        ::lineTo(display, left, bottom, DASH_LONG);
        ::lineTo(display, left, top, DASH_LONG);
    }
    display->setDrawMode(R2_COPYPEN);
    // Set from the call and not from what is on the screen, so toggleSelectFrame and
    // toggleMarkFrame have to alternate: selecting twice would wipe the frame and leave the panel
    // selected.
    selected = select ? 1 : 0;
}

void PanelBase::erase(zDisplay* display)
{
    std::unique_ptr<zBrush> brush(createBrush(zColor(255, 255, 255)));
    ScopedLock lock(display);
    {
        zPushedPen pen(display, new zPen(zColor(0, 0, 0), PS_NULL, 0));
        // Covers the panel's stored rectangle only; a selection frame lies 2 mm outside it and is
        // not wiped here.
        fillRectangle(display, x, y, x + width, y + height, brush.get());
    }
}

void PanelBase::innerXRange(float& left, float& right) const
{
    left = x + 0.5f;
    right = x + width - 0.5f;
}

float PanelBase::depthRangeLength() const
{
    // The height is a stored copy of this result. A change to the header height, range, scale,
    // units, well, depth mode or the well's mapping leaves it stale until it is taken again.
    return panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, wellId, depthMode);
}
