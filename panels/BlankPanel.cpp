/*
 * Draws coloured polygons across a spacer column, linking zones of the same term in the wells on
 * either side, and stores the panel's flag together with the chart-wide band settings. The chart
 * painter sets the neighbouring wells first; joinsBands then decides for both inkBounds and draw
 * whether there is anything to link. Both go through forEachBandPair, so the bounds cover the same
 * pairs that are drawn. The bands, their settings and the colour threshold are shared by the whole
 * chart, so reading one panel changes them for every other.
 */
#include "panels/BlankPanel.h"

#include "chart/BackgroundBands.h"
#include "chart/ColourFunctions.h"
#include "chart/DrawingSupport.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"
#include "platform/zapp/zPen.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int maxThreshold = 255;

int clampedThreshold(int value)
{
    return std::clamp(value, 0, maxThreshold);
}

// Each band of the left well with each band of the same term in the right
// well, in the order of the records.
template <class Join>
void forEachBandPair(int leftWell, int rightWell, Join join)
{
    std::vector<const BackgroundIGD*> left, right;
    for (const BackgroundIGD& band : backgroundBands) {
        // Two separate tests, since a well may stand on both sides; its bands then belong to both
        // lists.
        if (band.wellId == leftWell)
            left.push_back(&band);
        if (band.wellId == rightWell)
            right.push_back(&band);
    }
    // Every match counts, not just the first: two bands of a term on the left and one on the right
    // give two joins. The pointers refer into backgroundBands, so join must not add or remove
    // records there.
    for (const BackgroundIGD* a : left)
        for (const BackgroundIGD* b : right)
            if (b->upperTermId == a->upperTermId)
                join(*a, *b);
}

} // namespace

std::string blankPanelTitle(float width)
{
    return "Blank " + attributeFloatText(width) + "mm";
}

std::string backgroundSchemeText()
{
    std::string text;
    // Slots at 0 are skipped: ids 3, 0, 8 are stored as "3~8~".
    for (int id : backgroundBandSettings.schemeIds)
        if (id > 0)
            text += std::to_string(id) + "~";
    return text;
}

void readBackgroundSchemes(const std::string& field)
{
    if (field.find('~') == std::string::npos)
        return;
    int slot = 0;
    for (const std::string& piece : splitFields(field, "~")) {
        if (piece.empty())
            continue;
        const int id = leadingInt(piece);
        if (id <= 0)
            continue;
        if (slot >= BackgroundBandSettings::maxSchemes)
            break;
        // Only accepted ids use up a slot, so "0~5~" puts 5 in the first one. Ids past the last
        // slot are dropped.
        backgroundBandSettings.schemeIds[slot++] = id;
    }
}

BlankPanel::BlankPanel(float newWidth)
    : PanelBase(PANEL_BLANK, 0.0f, CH_TMARGIN, newWidth, CH_HHEIGHT, blankPanelTitle(newWidth).c_str())
{
    // The panel has no header, so no room is kept for one.
    headerHeight = 0.0f;
}

void BlankPanel::setNeighbourWells(int leftWell, int rightWell)
{
    leftWellId = leftWell;
    rightWellId = rightWell;
}

int BlankPanel::layoutOption(PanelLayoutOption option) const
{
    // Only the line label option is the panel's own; the rest are answered by the base class.
    return option == LAYOUT_LINE_LABELS ? allowLineLabels : PanelBase::layoutOption(option);
}

void BlankPanel::writeAttributes(std::string& text)
{
    const BackgroundBandSettings& s = backgroundBandSettings;
    PanelBase::writeAttributes(text);
    namespace f = blankField;
    StoredTextWriter out(text);
    out.put(f::lineLabels, allowLineLabels);
    out.put(f::bands, s.enabled);
    out.put(f::bandType, s.igdType);
    out.put(f::highestLevel, s.highestLevel);
    out.put(f::threshold, colourThreshold);
    out.put(f::spare, s.spare);
    out.put(f::schemes, backgroundSchemeText());
}

std::unique_ptr<PanelBase> BlankPanel::read(const PanelFields& fields, PanelReadContext&)
{
    BackgroundBandSettings& s = backgroundBandSettings;
    namespace f = blankField;
    auto panel = std::make_unique<BlankPanel>(fields.get(commonField::width));
    panel->allowLineLabels = fields.get(f::lineLabels, panel->allowLineLabels);
    // Each missing field falls back to the chart's present value, so a text with fewer fields
    // leaves those settings alone. The last panel read decides for the chart.
    s.enabled = fields.get(f::bands, s.enabled);
    s.igdType = fields.get(f::bandType, s.igdType);
    s.highestLevel = fields.get(f::highestLevel, s.highestLevel);
    // A threshold outside 0 to 255 would turn the band colours inside out.
    colourThreshold = clampedThreshold(fields.get(f::threshold, colourThreshold));
    s.spare = fields.get(f::spare, s.spare);
    readBackgroundSchemes(fields.get(f::schemes));
    return panel;
}

bool BlankPanel::joinsBands() const
{
    return backgroundBandSettings.enabled && leftWellId > 0 && rightWellId > 0;
}

void BlankPanel::inkBounds(zDisplay* display, float& left, float& top, float& right, float& bottom)
{
    PanelBase::inkBounds(display, left, top, right, bottom);
    // The neighbours' zones hang where their wells hang, often well below or
    // above the blank panel's own rectangle.
    if (!joinsBands())
        return;
    forEachBandPair(leftWellId, rightWellId, [&](const BackgroundIGD& a, const BackgroundIGD& b) {
        // Only the vertical bounds grow, because the polygons stay within the panel's width. All
        // four depths enter both limits, so the result holds whichever end of a band lies higher
        // on the page.
        top = std::min({top, a.topY, b.topY, a.bottomY, b.bottomY});
        bottom = std::max({bottom, a.topY, b.topY, a.bottomY, b.bottomY});
    });
}

void BlankPanel::draw(zDisplay* display, const zRect*)
{
    if (!joinsBands())
        return;
    // The polygons stop a little short of both sides of the panel, by 0.2 on screen and 0.3 on
    // other displays.
    const float inset = display->kind() == zDisplayScreen ? 0.2f : 0.3f;
    const float left = x + inset;
    const float right = x + width - inset;
    zRect area;
    const zRect* shown = shownArea(display, area);
    ScopedLock lock(display);
    // The null pen leaves the polygons without an outline, so only their fill shows.
    ScopedPen noOutline(display, new zPen(zColor(0, 0, 0), PS_NULL, 0));
    forEachBandPair(leftWellId, rightWellId, [&](const BackgroundIGD& a, const BackgroundIGD& b) {
        // The corners run round the shape, left top, right top, right bottom, left bottom, in step
        // with xs below. In another order the sides would cross.
        const float ys[] = {a.topY, b.topY, b.bottomY, a.bottomY};
        const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
        // The test takes the box round all four corners: bands at 10 to 20 and 40 to 60 are tested
        // as 10 to 60, so a steep join is kept when only its middle shows.
        if (!inkReaches(shown, left, *top, right, *bottom))
            return;
        // The left well's band gives the colour of the whole join.
        ScopedBrush fill(display, convertPixelColour(a.upperColour));
        const float xs[] = {left, right, right, left};
        drawPolygon(display, xs, ys, 4);
    });
}
