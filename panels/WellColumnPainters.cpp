/*
 * Paints cores, casing shoes and markers into a panel's data area, each painter on its own but
 * along one path. A ColumnFrame made from the well and the area decides what is in range and where
 * it falls on the page, and what remains is drawn with pens, brushes and fonts that last for a
 * scope. Casing and markers share itemsInRange; cores have a top and a base and may be shifted, so
 * they have their own loop. Depths travel in metres, negated for wells of type 'O' and turned back
 * for labels.
 */
#include "panels/WellColumnPainters.h"

#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/ZoneDrawing.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Well.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

const zColor black(0, 0, 0);
const zColor grey(128, 128, 128);

// One core's positions on the page, all held inside the panel's range. The true pair is where the
// core is drawn, after any shift; the uncorrected pair comes from the stored depths and equals the
// true pair when corrections are off.
struct CoreOnPage {
    const CoredInt* core;
    float trueTop, trueBase;
    float uncorrectedTop, uncorrectedBase;
};

// A depth in metres mapped and held inside the panel's range.
float clippedY(const ColumnFrame& frame, float depth)
{
    float v = frame.scaled(depth, std::string(), 1);
    // The limits are applied after mapping, in the chart's depth mode. In measured depth, a core
    // from 990 to 1010 in a panel that starts at 1000 is drawn from 1000.
    v = std::max(v, frame.scaledTop);
    v = std::min(v, frame.scaledBase);
    return frame.pageY(v);
}

// A label centred on cx with its top at y.
void drawCentredText(zDisplay* d, const std::string& text, float cx, float y)
{
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    drawText(d, cx - tw / 2, y, text.c_str());
}

// Depth labels of casing and markers: the depth in the panel's unit with two
// decimals and the unit's sign.
void drawCentredDepth(zDisplay* d, float depthMetres, char unit, float cx, float y)
{
    std::string text = formatDepth(metresToFeet(depthMetres, unit), unit, 2, false);
    trimLeft(text);
    drawCentredText(d, text, cx, y);
}

// A value on the age axis (ten times the age) as the age in Ma.
std::string ageText(float scaled)
{
    return formatFloat(double(scaled) * 0.1, 2) + " Ma";
}

// An elevation well's records are held as stored and drawn at their negated
// depths, where its panels hold their range; its labels show them as stored.
bool drawnNegated(const Well& well)
{
    return well.type == 'O';
}

// The item still belongs to its list, so this must not outlive the list.
struct ItemOnPage {
    const IGDBase* item;
    float depth;   // metres as drawn (negated for an elevation well)
    float y;
};

// Returns the items in the list's own order, which need not be page order. It moves the list's
// single cursor, so it must not be called inside another walk of the same list. The cast relies on
// the list holding IGDBase items; the painters then pick out their own type.
std::vector<ItemOnPage> itemsInRange(const ColumnFrame& frame, IGDList& list)
{
    std::vector<ItemOnPage> v;
    const float sign = drawnNegated(frame.well) ? -1.0f : 1.0f;
    list.rewind();
    while (auto* item = static_cast<IGDBase*>(list.next())) {
        const float depth = sign * item->depthValue();
        if (frame.holds(depth))
            v.push_back({item, depth, frame.pageY(frame.scaled(depth, std::string(), 1))});
    }
    return v;
}

} // namespace

void drawCorePanel(zDisplay* d, Well* well, const ColumnArea& area, int coreCorrections, float fontSize)
{
    if (well == nullptr || well->cores.empty())
        return;
    const float x = area.x, width = area.width, third = area.width / 3;
    const ColumnFrame frame(*well, area);
    const PageIntervals hiatuses = frame.hiatuses();
    ScopedFont font(d, chartFontFace.c_str(), fontSize, 400);

    const float sign = drawnNegated(*well) ? -1.0f : 1.0f;
    std::vector<CoreOnPage> kept;
    for (const auto& core : well->cores) {
        float top = core->top, base = core->base;
        // The shift works on stored depths, so it comes before the sign. The range test below uses
        // the shifted place: a core moved out of the panel is dropped even if its old place was
        // inside.
        if (coreCorrections) {
            top = well->shiftedDepth(top);
            base = well->shiftedDepth(base);
        }
        // For an elevation well a core stored from 120 to 100 is placed from -120 to -100, so its
        // top still comes first.
        top *= sign;
        base *= sign;
        if (!frame.overlaps(top, base))
            continue;
        kept.push_back({core.get(), clippedY(frame, top), clippedY(frame, base), clippedY(frame, sign * core->top),
                        clippedY(frame, sign * core->base)});
    }
    std::vector<float> boxTops, boxBases;
    for (const CoreOnPage& c : kept) {
        boxTops.push_back(c.trueTop);
        boxBases.push_back(c.trueBase);
    }
    // Changes the boxes in place so that thin cores get a drawable height. The true positions stay
    // in kept under the same index, and the brackets join the two.
    enforceMinZoneHeight(boxTops, boxBases);
    // Beneath the cores: a core box the age axis carries into a gap's band
    // stays in sight.
    if (!hiatuses.empty())
        blankIntervals(d, x, x + width, hiatuses, area.originY);

    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CoreOnPage& c = kept[i];
        const float boxTop = boxTops[i], boxBase = boxBases[i];
        // Each line leaves the left edge at the true depth, crosses the middle third at the box's
        // depth and returns to the true depth at the right edge. In a column 30 wide the bends are
        // at 10 and 20.
        for (auto [trueY, boxY] : {std::pair{c.trueTop, boxTop}, std::pair{c.trueBase, boxBase}}) {
            moveTo(d, x, trueY);
            lineTo(d, x + third, boxY, DASH_SOLID);
            lineTo(d, x + 2 * third, boxY, DASH_SOLID);
            lineTo(d, x + width, trueY, DASH_SOLID);
        }
        if (c.core->recovered == 'Y') {
            // Recovered: the outer thirds black, following the brackets.
            ScopedBrush brush(d, black);
            const float lx[4] = {x, x + third, x + third, x};
            const float rx[4] = {x + width, x + 2 * third, x + 2 * third, x + width};
            const float ys[4] = {c.trueTop, boxTop, boxBase, c.trueBase};
            drawPolygon(d, lx, ys, 4);
            drawPolygon(d, rx, ys, 4);
        } else {
            ScopedBrush brush(d, grey);
            drawRectangle(d, x, boxTop, x + width, boxBase);
        }
        if (!c.core->corenum.empty()) {
            float tw = 0, th = 0;
            getTextExtent(d, c.core->corenum.c_str(), tw, th);
            drawText(d, (2 * x + width) / 2 - tw / 2, (boxTop + boxBase) / 2 - th / 2, c.core->corenum.c_str());
        }
        if (!coreCorrections)
            continue;
        // Where the core lay before its shift: at the end it moved away from.
        float from = 0, to = 0;
        // Page positions grow downwards, so an old top above the new one means the core moved
        // down. A core moved from 100-110 to 104-114 on the page gets dashes from 100 to 104. When
        // neither end sticks out, because the core did not move or both places were cut to the
        // same limit, nothing is drawn.
        if (c.uncorrectedTop < c.trueTop) {
            from = c.uncorrectedTop;
            to = c.trueTop;
        } else if (c.uncorrectedBase > c.trueBase) {
            from = c.uncorrectedBase;
            to = c.trueBase;
        } else {
            continue;
        }
        ScopedPen pen(d, black, 0.25f);
        // Each outer third gets a dash along the old end and another along its inner side to the
        // new end, which leaves the middle free for the number.
        drawLine(d, x, from, x + third, from, DASH_SHORT);
        drawLine(d, x + third, from, x + third, to, DASH_SHORT);
        drawLine(d, x + width - third, from, x + width, from, DASH_SHORT);
        drawLine(d, x + width - third, from, x + width - third, to, DASH_SHORT);
    }
}

void drawCasingPanel(zDisplay* d, Well* well, IGDList* casings, const ColumnArea& area, int plotDepths,
                     float fontSize)
{
    if (well == nullptr || casings == nullptr || casings->count() == 0)
        return;
    // The symbol is at most 8 wide and shrinks with a narrower column. The other sizes follow from
    // it: at 8, the pipe's wall rises 16 above the shoe's depth.
    const float sw = std::min(area.width, 8.0f);
    const float cx = area.x + area.width / 2;
    const ColumnFrame frame(*well, area);
    ScopedBrush brush(d, black);
    for (const ItemOnPage& c : itemsInRange(frame, *casings)) {
        auto* casing = dynamic_cast<const Casing*>(c.item);
        if (casing == nullptr)
            continue;
        const float y = c.y;
        drawRectangle(d, cx - sw / 2, y - 1.0f, cx + sw / 2, y);
        drawRectangle(d, cx + sw / 2 - 1.0f, y - 2 * sw, cx + sw / 2, y);
        {
            // The inner scope ends the turned font before the depth is written across the column.
            ScopedFont upward(d, chartFontFace.c_str(), fontSize, 400, 90);
            drawText(d, cx - sw / 2, y - 1.5f, casing->getDiameter().c_str());
        }
        const float shoeX[3] = {cx - sw / 4, cx + sw / 2 - 0.5f, cx + sw / 2 - 0.5f};
        const float shoeY[3] = {y - 0.5f, y - 0.5f, y - sw};
        drawPolygon(d, shoeX, shoeY, 3);
        if (plotDepths) {
            ScopedFont across(d, chartFontFace.c_str(), fontSize, 400);
            // The label is the casing's stored depth in every depth mode, unlike the marker
            // column, which labels the mapped value.
            drawCentredDepth(d, drawnNegated(*well) ? -c.depth : c.depth, area.unit, cx, y + 0.5f);
        }
    }
    if (area.depthMode == 3)
        breakColumnEdges(d, area.x, area.x + area.width, frame.hiatuses(), area.originY);
}

void drawMarkerPanel(zDisplay* d, Well* well, IGDList* markers, const ColumnArea& area, int plotDepths)
{
    if (well == nullptr || markers == nullptr || markers->count() == 0)
        return;
    const float cx = area.x + area.width / 2;
    const ColumnFrame frame(*well, area);
    ScopedBrush brush(d, black);
    ScopedPen pen(d, black, 0.1f);
    float depthHeight = 0.0f;
    if (plotDepths) {
        ScopedFont small(d, chartFontFace.c_str(), 2.5f, 400);
        float tw = 0;
        // One digit's height stands for all depth texts. It is needed before the labels are spread
        // and stays 0 when no depths are plotted.
        getTextExtent(d, "0", tw, depthHeight);
    }
    struct Label {
        ItemOnPage item;
        float w, h;        // the name in the upward font
        bool across;       // the name fits across the column
        float above;       // what the name takes above its line
    };
    std::vector<Label> labels;
    for (const ItemOnPage& m : itemsInRange(frame, *markers)) {
        auto* marker = dynamic_cast<const Smark*>(m.item);
        if (marker == nullptr)
            continue;
        Label l{m, 0, 0, false, 0};
        {
            ScopedFont upward(d, chartFontFace.c_str(), 3.5f, 400, 90);
            getTextExtent(d, marker->getName().c_str(), l.w, l.h);
        }
        l.across = l.w < area.width;
        // The gap to the line plus the name's height or, turned upward, its length. In a column 20
        // wide, a name 15 long and 3 high goes across and takes 3.5; one 25 long goes upward and
        // takes 26.5.
        l.above = l.across ? 0.5f + l.h : 1.5f + l.w;
        labels.push_back(l);
    }
    // The gaps are worked out between neighbours, so the labels must be in page order first.
    // Markers at one position keep the list's order.
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.item.y < b.item.y; });
    // A name is not written over its neighbour's depth: labels too close are
    // moved apart, and the line bends to its label between the column's edges.
    const float below = plotDepths ? 0.5f + depthHeight : 0.0f;
    std::vector<float> at, gaps;
    for (const Label& l : labels) {
        // The room a label needs from the one before it: that one's depth text plus its own name.
        // With a depth text 2 high and a name that takes 3.5, this is 2.5 + 3.5 = 6. The first
        // label has no neighbour above.
        gaps.push_back(at.empty() ? 0.0f : below + l.above);
        at.push_back(l.item.y - area.originY);
    }
    // Moves the positions in place, measured from the data area's origin, which is added back when
    // drawing. Index i must keep meaning the same label in labels, at and gaps.
    spreadDepthLabels(int(at.size()), well, area.top, area.base, at.data(), area.depthMode, area.unit, area.scale,
                      gaps.data());
    // The two slopes together take at most half the column, so a level stretch is left for the
    // name: a column 6 wide bends over 1.5 at each side.
    const float bend = std::min(2.0f, area.width / 4);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        const float depthY = l.item.y;
        const float y = area.originY + at[i];
        if (std::fabs(y - depthY) < 0.05f) {
            drawLine(d, area.x, depthY, area.x + area.width, depthY, DASH_SOLID);
        } else {
            moveTo(d, area.x, depthY);
            lineTo(d, area.x + bend, y, DASH_SOLID);
            lineTo(d, area.x + area.width - bend, y, DASH_SOLID);
            lineTo(d, area.x + area.width, depthY, DASH_SOLID);
        }
        // The plain cast is enough because only items that passed the Smark test became labels.
        const std::string& name = static_cast<const Smark*>(l.item.item)->getName();
        if (l.across) {
            ScopedFont across(d, chartFontFace.c_str(), 3.5f, 400);
            drawText(d, cx - l.w / 2, y - 0.5f - l.h, name.c_str());
        } else {
            ScopedFont upward(d, chartFontFace.c_str(), 3.5f, 400, 90);
            // Turned text takes its height across the column, so it is centred by l.h and runs
            // upward from just above the line.
            drawText(d, cx - l.h / 2, y - 1.5f, name.c_str());
        }
        if (plotDepths) {
            ScopedFont small(d, chartFontFace.c_str(), 2.5f, 400);
            // The value shown is the one on the chart's own axis, so it changes with the depth
            // mode. It comes from the marker's depth, not from the moved label.
            const float shown = frame.scaled(l.item.depth, std::string(), 1);
            if (area.depthMode == 3)
                drawCentredText(d, ageText(shown), cx, y + 0.5f);
            else
                drawCentredDepth(d, drawnNegated(*well) ? -shown : shown, area.unit, cx, y + 0.5f);
        }
    }
}
