/*
 * Draws interpreted lithologies and their qualifier symbols in a column, and enters what they need
 * in the chart key. Items of the list are filtered and converted to metres by forEachInFrame, then
 * placed on the page by placeLithologies or forEachShownQualifier. Drawing and key registration
 * share these steps, so both work from the same items and the same heights. Patterns are reached
 * through keyedPattern, which marks them for the key or asks for those not yet loaded.
 * loadPatternsFor can fetch a list's patterns in one go beforehand.
 */
#include "panels/LithologyColumn.h"

#include "chart/ChartKeyList.h"
#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "drawing/DrawingScope.h"
#include "chart/ReservedColours.h"
#include "chart/ZoneDrawing.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const zColor black(0, 0, 0);
// A lithology's name is written in the first of these sizes it fits, else it goes to the key.
constexpr float lithologyLabelSizes[] = {3.0f, 2.0f};
// Used for both drawing and key registration; if the two differed, a label could get a footnote
// without a key entry from registration.
constexpr int lithologyLabelLines = 4;

// An item's ends in metres, with the core shifts when the depths are core based.
void coreBasedEnds(Well& well, const IGDBase& item, int coreBased, float& top, float& base)
{
    top = item.getTop();
    base = item.getBase();
    // The shift needs both the chart's core correction setting and a core based column.
    if (CH_CORECR && coreBased) {
        top = well.shiftedDepth(top);
        base = well.shiftedDepth(base);
    }
}

// Each item of the kind that stands in the column, with its ends in metres.
template <class Item, class Visit>
void forEachInFrame(Well& well, IGDList& list, const ColumnFrame& frame, int coreBased, Visit visit)
{
    // The walk uses the list's own cursor, so a visitor must not rewind or step through the same
    // list.
    list.rewind();
    while (auto* item = static_cast<IGDBase*>(list.next()))
        if (auto* it = dynamic_cast<Item*>(item)) {
            float top = 0, base = 0;
            coreBasedEnds(well, *it, coreBased, top, base);
            if (frame.overlaps(top, base))
                visit(*it, top, base);
        }
}

// The ends in shown may be moved to give a text zone its minimum height; trueTop and trueBottom
// keep the page positions from before that, and drawZoneBoundary gets both.
struct Lithology {
    IntLithZone* zone;
    ZoneEnds shown;
    float trueTop, trueBottom;
};

// The column's lithologies on the page, in list order; shown as text, each
// at least the minimum zone height.
std::vector<Lithology> placeLithologies(Well& well, IGDList& list, const ColumnFrame& frame,
                                        const LithologyColumnOptions& options)
{
    std::vector<Lithology> taken;
    forEachInFrame<IntLithZone>(well, list, frame, options.coreBased, [&](IntLithZone& zone, float top, float base) {
        float scaledTop = frame.scaled(top, std::string(), 1), scaledBase = frame.scaled(base, std::string(), 0);
        int topType = zone.topBoundaryType(), baseType = zone.baseBoundaryType();
        // An end cut off at the frame gets type -1, which keeps the text form from drawing a
        // boundary line where the zone really continues.
        if (scaledTop < frame.scaledTop) {
            topType = -1;
            scaledTop = frame.scaledTop;
        }
        if (scaledBase > frame.scaledBase) {
            baseType = -1;
            scaledBase = frame.scaledBase;
        }
        const float yTop = frame.pageY(scaledTop), yBottom = frame.pageY(scaledBase);
        taken.push_back({&zone, {yTop, yBottom, topType, baseType, 0}, yTop, yBottom});
    });
    // Beds drawn as patterns keep their true thickness; the minimum height serves the labels only.
    if (!options.asText || taken.empty())
        return taken;
    std::vector<float> tops, bottoms;
    for (const Lithology& l : taken) {
        tops.push_back(l.shown.top);
        bottoms.push_back(l.shown.bottom);
    }
    // Adjusts both vectors in place; their indexes match those of taken, so the results can be
    // copied straight back.
    enforceMinZoneHeight(tops, bottoms);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        taken[i].shown.top = tops[i];
        taken[i].shown.bottom = bottoms[i];
    }
    return taken;
}

// The lithology's pattern, which the chart key then lists; a pattern not
// loaded yet is asked for.
LithPatBase* keyedPattern(long lithId)
{
    // A null result means the pattern was only requested, and callers then draw nothing for it. A
    // pattern the key does not admit is still returned and drawn, but stays unmarked; one already
    // marked skips the admission test.
    LithPatBase* pattern = lithPatList.find(lithId);
    if (pattern == nullptr) {
        lithPatList.request(lithId);
        return nullptr;
    }
    if (!pattern->used && chartKeyList.admits("lithology " + std::to_string(lithId) + " " + pattern->descr))
        pattern->setUsed(1);
    return pattern;
}

// The qualifiers drawn as symbols that stand in the column, each with the
// page y of its top.
template <class Shown>
void forEachShownQualifier(Well& well, IGDList& list, const ColumnFrame& frame, int coreBased, Shown shown)
{
    forEachInFrame<LithQualifier>(well, list, frame, coreBased, [&](LithQualifier& q, float top, float) {
        const char type = q.getType();
        // Qualifiers of other types are passed over, both in drawing and in the key.
        if (type == 'S' || type == 'Q' || type == 'A')
            shown(q, frame.pageY(frame.scaled(top, std::string(), 1)));
    });
}

} // namespace

void fillLithologyPolygon(zDisplay* d, long lithId, const float* x, const float* y, int count, int outlined,
                          int backgroundOnly)
{
    LithPatBase* pattern = keyedPattern(lithId);
    if (pattern == nullptr)
        return;
    pattern->fillPolygon(d, x, y, count, CH_MONOLTH, outlined, backgroundOnly);
}

void fillLithologyRect(zDisplay* d, long lithId, float x, float y, float width, float height, int backgroundOnly)
{
    const float xs[4] = {x, x + width, x + width, x};
    const float ys[4] = {y, y, y + height, y + height};
    // Drawn without an outline; a caller that wants a frame draws it itself.
    fillLithologyPolygon(d, lithId, xs, ys, 4, 0, backgroundOnly);
}

void loadPatternsFor(IGDList* list)
{
    if (list == nullptr)
        return;
    // Gathers the distinct positive ids for a single load: items with ids 12, 12, 0 and 7 ask for
    // 12 and 7.
    std::vector<long> ids;
    list->rewind();
    while (auto* item = static_cast<IGDBase*>(list->next())) {
        long id = 0;
        if (auto* zone = dynamic_cast<IntLithZone*>(item))
            id = zone->getLithId();
        else if (auto* q = dynamic_cast<LithQualifier*>(item))
            id = q->getLithId();
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    lithPatList.loadIds(ids);
}

void blankLithologyGaps(zDisplay* d, Well* well, IGDList* list, const ColumnArea& area,
                        const LithologyColumnOptions& options)
{
    if (well == nullptr || list == nullptr || list->count() == 0)
        return;
    const PageIntervals hiatuses = ColumnFrame(*well, area).hiatuses();
    const float right = area.x + area.width;
    // In grain-size form the blanking covers twice the column width, as profiles can reach past
    // the right edge: a column from 10 to 30 is blanked out to 50.
    if (!hiatuses.empty())
        blankIntervals(d, area.x, options.grainSize ? right + area.width : right, hiatuses, area.originY);
}

void drawIntLithPanel(zDisplay* d, const zRect* repaintArea, Well* well, IGDList* list, const ColumnArea& area,
                      const LithologyColumnOptions& options)
{
    const float x = area.x, right = area.x + area.width;
    if (well == nullptr || list == nullptr || list->count() == 0)
        return;
    const ColumnFrame frame(*well, area);
    const PageIntervals hiatuses = frame.hiatuses();
    zRect shownBox;
    const zRect* shown = shownArea(d, repaintArea, shownBox);

    std::vector<Lithology> taken = placeLithologies(*well, *list, frame, options);
    if (options.asText && !taken.empty()) {
        std::vector<ZoneEnds> ends;
        for (const Lithology& l : taken)
            ends.push_back(l.shown);
        // Painted before the labels and boundary lines, so that these end up on top.
        drawZoneGaps(d, x, area.originY, area.width, area.length, ends, hiatuses, zoneGapBrush());
    }

    for (const Lithology& l : taken) {
        const ZoneEnds& s = l.shown;
        const std::string label = l.zone->label();
        if (options.asText) {
            bool written = false;
            // Sizes are tried from large to small, and the short circuit stops further drawing
            // once one has been written, so a label never appears twice.
            for (float size : lithologyLabelSizes)
                written = written || drawWrappedText(d, size, x, s.top, area.width, s.bottom, label, std::string(),
                                                     std::string(), 0, lithologyLabelLines);
            // Neither size fitted, so the label goes to the key and its number stands in the box.
            if (!written)
                drawFootnoteMarker(d, x, s.top, area.width, s.bottom, chartKeyList.addKey(label));
            if (s.topType != -1)
                drawZoneBoundary(d, x, right, s.top, l.trueTop, s.topType, 4.0f, black);
            if (s.baseType != -1)
                drawZoneBoundary(d, x, right, s.bottom, l.trueBottom, s.baseType, 4.0f, black);
            continue;
        }
        std::vector<float> xs, ys;
        if (!options.grainSize) {
            xs = {x, right, right, x};
            ys = {s.top, s.top, s.bottom, s.bottom};
        } else {
            // The profile is used directly as page coordinates and taken to run from top to base.
            // The outline starts below its last point, goes along the base to the left edge, up
            // and along the top to its first point, and then down the profile back to the start.
            // Without profile points, the six corners reduce to the plain column rectangle.
            const std::vector<float>& gx = l.zone->profileX();
            const std::vector<float>& gy = l.zone->profileY();
            const std::size_t n = std::min(gx.size(), gy.size());
            xs = {n ? gx[n - 1] : right, right, x, x, right, n ? gx[0] : right};
            ys = {s.bottom, s.bottom, s.bottom, s.top, s.top, s.top};
            xs.insert(xs.end(), gx.begin(), gx.begin() + long(n));
            ys.insert(ys.end(), gy.begin(), gy.begin() + long(n));
        }
        // A bed reaches as far as its fill, out to its grain-size profile.
        const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
        const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
        // Beds that cannot touch the repainted area are skipped before their pattern is looked up,
        // so a partial repaint does not mark every pattern for the key; registerIntLithKeys covers
        // the whole column. The margin of penReach allows for the width of the outline.
        if (!inkReaches(shown, *left - penReach, *top - penReach, *right + penReach, *bottom + penReach))
            continue;
        // Without pattern detail, only the background of the pattern is asked for.
        fillLithologyPolygon(d, l.zone->getLithId(), xs.data(), ys.data(), int(xs.size()), 1, patternDetail ? 0 : 1);
    }
}

// For x = 10, width 40 and 25 percent the box is 10 wide and starts at 10 for 'L', 40 for 'R' and
// 25 for 'C'. Other alignments start one box width in, here at 20.
StringerBox stringerBox(float x, float width, char alignment, float percent)
{
    const float boxWidth = 0.01f * percent * width;
    switch (alignment) {
    case 'L':
        return {x, boxWidth};
    case 'R':
        return {x + width - boxWidth, boxWidth};
    case 'C':
        return {x + (width - boxWidth) * 0.5f, boxWidth};
    default:
        return {x + boxWidth, boxWidth};
    }
}

void drawIntLithSymbols(zDisplay* d, Well* well, IGDList* list, const ColumnArea& area, int coreBased)
{
    if (well == nullptr || list == nullptr || list->count() == 0)
        return;
    const float x = area.x, right = area.x + area.width;
    const ColumnFrame frame(*well, area);
    d->setBackMode(TRANSPARENT);
    ScopedFont font(d, chartFontFace.c_str(), 2.0f, 700);
    forEachShownQualifier(*well, *list, frame, coreBased, [&](LithQualifier& q, float y) {
        const char type = q.getType();
        LithPatBase* pattern = keyedPattern(q.getLithId());
        if (pattern == nullptr)
            return;
        // The plot position is a percentage of the column width. For qualifiers other than
        // stringers it gives the centre of the symbol; for a stringer, below, the same value gives
        // the length of its box.
        const float at = x + 0.01f * q.getPlotPosition() * area.width;
        const float h = pattern->cellHeight;
        if (type == 'S') {
            const StringerBox box = stringerBox(x, area.width, q.getAlignment(), q.getPlotPosition());
            pattern->drawFramedSwatch(d, box.left, y, box.width, CH_MONOLTH, 0);
            ScopedPen pen(d, black, 0.0f);
            // The frame is centred on the qualifier's depth, half the pattern's cell height above
            // and below.
            drawFrame(d, box.left, y - h / 2, box.left + box.width, y + h / 2, DASH_SOLID);
        } else {
            const float left = at - pattern->cellWidth / 2;
            // Trims the symbol at the column's right edge: in a column from 0 to 40, a 10 wide
            // cell at 95 percent is centred on 38, starts at 33 and keeps a width of 7.
            const float width = std::min(pattern->cellWidth, right - left);
            fillLithologyRect(d, q.getLithId(), left, y - h / 2, width, h, 0);
        }
    });
}

void registerIntLithKeys(zDisplay* d, Well* well, IGDList* list, const ColumnArea& area,
                         const LithologyColumnOptions& options)
{
    if (well == nullptr || list == nullptr || list->count() == 0)
        return;
    const ColumnFrame frame(*well, area);
    // Takes no repaint area, so the key covers all lithologies in the frame whatever part of the
    // chart is being repainted.
    for (const Lithology& l : placeLithologies(*well, *list, frame, options)) {
        if (!options.asText) {
            keyedPattern(l.zone->getLithId());
            continue;
        }
        // Repeats the drawing's test with the same sizes, line limit and adjusted heights, but
        // without writing, so the labels entered are those that will need a footnote.
        bool fits = false;
        for (float size : lithologyLabelSizes)
            fits = fits || wrappedTextFits(d, size, l.shown.top, area.width, l.shown.bottom, l.zone->label(),
                                           lithologyLabelLines);
        if (!fits)
            chartKeyList.addKey(l.zone->label());
    }
}

void registerIntLithSymbolKeys(Well* well, IGDList* list, const ColumnArea& area, int coreBased)
{
    if (well == nullptr || list == nullptr || list->count() == 0)
        return;
    const ColumnFrame frame(*well, area);
    // Looking up the pattern is enough, since keyedPattern marks it for the key as a side effect;
    // a pattern not yet loaded is requested and not marked in this pass.
    forEachShownQualifier(*well, *list, frame, coreBased,
                          [](LithQualifier& q, float) { keyedPattern(q.getLithId()); });
}

// Gives code outside access to the same marking for a single lithology, without drawing anything.
void registerLithologyKey(long lithId)
{
    keyedPattern(lithId);
}
