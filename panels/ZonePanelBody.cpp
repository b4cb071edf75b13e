#include "panels/ZonePanelBody.h"

#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/ReservedColours.h"
#include "chart/ZoneDrawing.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Sample.h"
#include "model/TextLimit.h"
#include "model/Well.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <utility>

namespace {

constexpr std::size_t labelWidth = 80;
constexpr std::size_t separatorWidth = 14;
// Texts stand this far in from a column's edges.
constexpr float labelInset = 1.1f;
const zColor black(0, 0, 0);
const zColor white(255, 255, 255);

// Fills a zone in its terms' colours: one colour over the whole zone, or the
// upper term's above the diagonal from top right to bottom left and the
// lower term's below it. White stands for no colour.
void fillZone(zDisplay* d, const ZoneDrawRecord& r, float x, float right)
{
    zColor upper = r.upperColour, lower = r.lowerColour;
    if (upper == white && lower != white)
        upper = lower;
    if (lower == white && upper != white)
        lower = upper;
    auto fill = [&](zColor colour, std::initializer_list<float> xs, std::initializer_list<float> ys) {
        ScopedBrush brush(d, colour);
        ScopedPen pen(d, colour, 0.2f);
        drawPolygon(d, std::data(xs), std::data(ys), int(xs.size()));
    };
    if (upper == lower) {
        if (upper == white)
            return;
        fill(upper, {x, x + 1, right - 1, right, right, right - 1, x + 1, x},
             {r.trueTop, r.shownTop, r.shownTop, r.trueTop, r.trueBottom, r.shownBottom, r.shownBottom, r.trueBottom});
        drawLine(d, x, r.trueTop, x, r.trueBottom, DASH_SOLID);
        drawLine(d, right, r.trueTop, right, r.trueBottom, DASH_SOLID);
        return;
    }
    if (upper != white) {
        fill(upper, {x, x + 1, right - 1, x + 1, x}, {r.trueTop, r.shownTop, r.shownTop, r.shownBottom, r.trueBottom});
        drawLine(d, x, r.trueTop, x, r.trueBottom, DASH_SOLID);
    }
    if (lower != white) {
        fill(lower, {right - 1, right, right, right - 1, x + 1},
             {r.shownTop, r.trueTop, r.trueBottom, r.shownBottom, r.shownBottom});
        drawLine(d, right, r.trueTop, right, r.trueBottom, DASH_SOLID);
    }
}

bool bandedZone(IGDBase* item, IGDZone* zone, const ZoneColumnOptions& options)
{
    const BackgroundBandSettings& s = backgroundBandSettings;
    if (!s.enabled || zone == nullptr || item->getType() != s.igdType || options.version != INTERP_ID)
        return false;
    if (zone->getUpperTermName(nullptr) <= 0 || zone->getHierarchy() > s.highestLevel)
        return false;
    return item->getType() != IGD_BIOZONE || s.hasScheme(zone->getSchemeId());
}

// Zones in a row too thin for each to grow about its middle (sub-units a
// metre apart at 1:10000) would stack their labels: where the column has
// room, their boundaries are set apart as little as lets each stand 4 mm
// high, each bending to its place at the column's edges. Zones that
// overlap are left as they are.
void spreadThinZones(std::vector<ZoneDrawRecord>& records, const ColumnArea& area)
{
    constexpr float hair = 0.001f;
    if (std::none_of(records.begin(), records.end(), [](const ZoneDrawRecord& r) {
            return r.shownBottom - r.shownTop < minimumZoneHeight - hair;
        }))
        return;
    // A zone of no height at the top of another (two picks of one sample) goes first.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return records[a].trueTop < records[b].trueTop ||
               (records[a].trueTop == records[b].trueTop && records[a].trueBottom < records[b].trueBottom);
    });
    std::vector<float> edges, gaps;
    std::vector<std::size_t> topEdge(records.size());
    const ZoneDrawRecord* previous = nullptr;
    for (std::size_t i : order) {
        const ZoneDrawRecord& r = records[i];
        if (previous && r.trueTop < previous->trueBottom - hair)
            return;
        if (!previous || r.trueTop > previous->trueBottom + hair) {
            edges.push_back(r.trueTop);
            gaps.push_back(0.0f);
        }
        topEdge[i] = edges.size() - 1;
        edges.push_back(r.trueBottom);
        gaps.push_back(minimumZoneHeight);
        previous = &r;
    }
    if (!settleSpacing(edges.data(), int(edges.size()), gaps.data(), area.originY, area.originY + area.length))
        return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].shownTop = edges[topEdge[i]];
        records[i].shownBottom = edges[topEdge[i] + 1];
        records[i].setApart = true;
    }
}

std::vector<ZoneDrawRecord> zoneRecords(Well& well, IGDList& zones, const ColumnFrame& frame, const ColumnArea& area,
                                        const ZoneColumnOptions& options)
{
    std::vector<ZoneDrawRecord> records;
    zones.rewind();
    while (auto* item = static_cast<IGDBase*>(zones.next())) {
        auto* zone = dynamic_cast<IGDZone*>(item);
        // An elevation well's zones are held as stored and drawn negated.
        float top = item->getTop(well.type == 'O'), base = item->getBase(well.type == 'O');
        int topType = item->topBoundaryType(), baseType = item->baseBoundaryType();
        std::string topSample = zone ? zone->getTopSampleType() : std::string();
        std::string baseSample = zone ? zone->getBaseSampleType() : std::string();
        top = coreShiftedDepth(well, top, topSample);
        base = coreShiftedDepth(well, base, baseSample);
        if (base < top) {
            // An elevation well's zones run upwards.
            std::swap(top, base);
            std::swap(topType, baseType);
            std::swap(topSample, baseSample);
        }
        if (!frame.overlaps(top, base))
            continue;

        ZoneDrawRecord r;
        r.scaledTop = frame.scaled(top, topSample, 0);
        const float topAsTo = frame.scaled(top, topSample, 1);
        r.topAtHiatus = std::fabs(r.scaledTop - topAsTo) > 0.0001f;
        r.scaledBase = frame.scaled(base, baseSample, 1);
        if (r.topAtHiatus && r.scaledBase == topAsTo)
            r.scaledTop = r.scaledBase;
        const bool mapped = area.depthMode == 1 || area.depthMode == 3;
        r.topValue = mapped ? r.scaledTop : top;
        r.baseValue = mapped ? r.scaledBase : base;
        r.topPrecision = sampleTypeMask(topSample);
        r.basePrecision = sampleTypeMask(baseSample);
        r.topType = topType;
        r.baseType = baseType;
        if (r.scaledTop < frame.scaledTop) {
            r.topType = -1;
            r.scaledTop = frame.scaledTop;
        }
        if (r.scaledBase > frame.scaledBase) {
            r.baseType = -1;
            r.scaledBase = frame.scaledBase;
        }
        r.trueTop = r.shownTop = frame.pageY(r.scaledTop);
        r.trueBottom = r.shownBottom = frame.pageY(r.scaledBase);

        r.upperColour = r.lowerColour = white;
        if (item->getType() == IGD_LITHOLOGY || zone == nullptr) {
            r.upperLabel = limitText(item->label(), labelWidth);
        } else {
            r.upperLabel = limitText((zone->getUpperQualifier() == 'Y' ? "?" : "") + zone->getUpperLabel(options.abbreviate),
                                     labelWidth);
            r.lowerLabel = limitText((zone->getLowerQualifier() == 'Y' ? "?" : "") + zone->getLowerLabel(options.abbreviate),
                                     labelWidth);
            r.separator = limitText(zone->getSeparator(1), separatorWidth);
            r.upperColour = zone->getUpperColour();
            r.lowerColour = zone->getLowerColour();
        }
        if (bandedZone(item, zone, options)) {
            r.banded = true;
            r.upperTermId = zone->getUpperTermName(nullptr);
            r.lowerTermId = zone->getLowerTermName(nullptr);
        }
        records.push_back(std::move(r));
    }
    if (records.empty())
        return records;

    sortZoneRecords(records);
    enforceMinZoneHeight(records, &ZoneDrawRecord::shownTop, &ZoneDrawRecord::shownBottom);
    spreadThinZones(records, area);
    return records;
}

// The depths of a zone's boundaries are written inside it, below its top and
// above its base where that is not the next zone's top.
bool boundaryValuesShown(const ZoneDrawRecord& r, const ZoneColumnOptions& options)
{
    return options.plotBoundaryValues && r.shownBottom - r.shownTop > 6.0f;
}

bool baseValueShown(const std::vector<ZoneDrawRecord>& records, std::size_t i, const ZoneColumnOptions& options)
{
    return boundaryValuesShown(records[i], options) &&
           (i + 1 == records.size() || records[i + 1].scaledTop > records[i].scaledBase + 0.0001f);
}

// Where each zone's label goes: clear of the depths written in the zone.
PageInterval labelRoom(zDisplay* d, const std::vector<ZoneDrawRecord>& records, std::size_t i, float width,
                       const PageIntervals& hiatuses, const ZoneColumnOptions& options)
{
    const ZoneDrawRecord& r = records[i];
    const float reach = boundaryValuesShown(r, options) ? boundaryLabelReach(d, options.fontSize / 2) : 0.0f;
    return zoneLabelRoom(d, r.shownTop, width, r.shownBottom, r.upperLabel, r.lowerLabel, r.separator, hiatuses,
                         options.verticalText, options.fontSize,
                         boundaryLetterReach(d, r.topType, options.fontSize) + reach,
                         boundaryLetterReach(d, r.baseType, options.fontSize) +
                             (baseValueShown(records, i, options) ? reach : 0.0f));
}

// A boundary's bold letter as the column draws it, centred on its line.
struct LetterBox {
    float left, top, right, bottom;
    float line;
};

std::vector<LetterBox> boundaryLetters(zDisplay* d, const std::vector<ZoneDrawRecord>& records, float x, float width,
                                       float fontSize)
{
    std::vector<LetterBox> boxes;
    auto add = [&](int type, float y) {
        const float reach = boundaryLetterReach(d, type, fontSize), w = boundaryLetterWidth(d, type, fontSize);
        if (reach > 0.0f)
            boxes.push_back({x + (width - w) / 2, y - reach, x + (width + w) / 2, y + reach, y});
    };
    for (const ZoneDrawRecord& r : records) {
        if (r.topType != -1)
            add(r.topType, r.shownTop);
        if (r.baseType != -1)
            add(r.baseType, r.shownBottom);
    }
    return boxes;
}

// Where the letter of a boundary other than the zone's own ends stands in
// its room (zones that overlap, or grown over a neighbour), the label takes
// the longest stretch of the room between such letters.
PageInterval clearOfLetters(const PageInterval& room, const ZoneDrawRecord& r, const std::vector<LetterBox>& letters)
{
    constexpr float same = 0.001f;
    std::vector<PageInterval> taken;
    for (const LetterBox& l : letters)
        if (std::fabs(l.line - r.shownTop) > same && std::fabs(l.line - r.shownBottom) > same &&
            l.bottom > room.top && l.top < room.bottom)
            taken.push_back({l.top, l.bottom});
    if (taken.empty())
        return room;
    std::sort(taken.begin(), taken.end(), [](const PageInterval& a, const PageInterval& b) { return a.top < b.top; });
    PageInterval best{room.top, room.top};
    float from = room.top;
    auto offer = [&](float to) {
        if (to - from > best.bottom - best.top)
            best = {from, to};
    };
    for (const PageInterval& t : taken) {
        offer(std::min(t.top, room.bottom));
        from = std::max(from, t.bottom);
    }
    offer(room.bottom);
    return best;
}

// A label written in its room stands on no boundary's letter: one line too
// high for a thin zone would reach over the letters at its ends.
bool clearOfLetters(zDisplay* d, const PageInterval& room, float width, const ZoneDrawRecord& r,
                    const PageIntervals& hiatuses, const std::vector<LetterBox>& letters,
                    const ZoneColumnOptions& options)
{
    if (letters.empty())
        return true;
    PageInterval extent{};
    if (!zoneLabelExtent(d, room.top, width, room.bottom, r.upperLabel, r.lowerLabel, r.separator, hiatuses,
                         options.verticalText, options.fontSize, extent))
        return true;
    return std::none_of(letters.begin(), letters.end(),
                        [&](const LetterBox& l) { return extent.top < l.bottom && extent.bottom > l.top; });
}

// How each zone's label shows: written in its room, or its number; the
// numbers of zones too thin to stand apart (more than the column holds at
// 4 mm each) share one, at the first of them, whose key text names them all.
struct ZoneLabelPlan {
    PageInterval room;
    bool written = false;
    bool numbered = false;   // draws the number of keyText
    std::string keyText;
};

std::vector<ZoneLabelPlan> planZoneLabels(zDisplay* d, const std::vector<ZoneDrawRecord>& records, float width,
                                          const PageIntervals& hiatuses, const std::vector<LetterBox>& letters,
                                          const ZoneColumnOptions& options)
{
    std::vector<ZoneLabelPlan> plans(records.size());
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZoneDrawRecord& r = records[i];
        ZoneLabelPlan& plan = plans[i];
        plan.room = clearOfLetters(labelRoom(d, records, i, width, hiatuses, options), r, letters);
        plan.written = zoneLabelWritten(d, plan.room.top, width, plan.room.bottom, r.upperLabel, r.lowerLabel,
                                        r.separator, hiatuses, options.verticalText, options.fontSize) &&
                       clearOfLetters(d, plan.room, width, r, hiatuses, letters, options);
        if (plan.written)
            continue;
        plan.numbered = true;
        plan.keyText = zoneLabelKeyText(r.upperLabel, r.lowerLabel, r.separator);
        numbers.push_back(i);
    }
    if (numbers.size() < 2)
        return plans;
    auto middle = [&](std::size_t i) { return (plans[i].room.top + plans[i].room.bottom) / 2; };
    std::stable_sort(numbers.begin(), numbers.end(), [&](std::size_t a, std::size_t b) { return middle(a) < middle(b); });
    const float height = footnoteMarkerHeight(d);
    std::size_t first = numbers.front();
    for (std::size_t k = 1; k < numbers.size(); ++k) {
        const std::size_t i = numbers[k];
        if (middle(i) - middle(first) >= height + 0.1f) {
            first = i;
            continue;
        }
        plans[i].numbered = false;
        plans[first].keyText += ", " + plans[i].keyText;
    }
    return plans;
}

// A zone's key number, centred in its room; where that leaves it on a
// boundary's letter, beside the letter at the column's left or right, else
// just clear of the letters nearest, above or below.
void drawZoneNumber(zDisplay* d, const PageInterval& room, float x, float width, int number,
                    const std::vector<LetterBox>& letters)
{
    ScopedFont font(d, chartFontFace.c_str(), 2.0f, 400);
    float tw = 0, th = 0;
    getTextExtent(d, ("*" + std::to_string(number)).c_str(), tw, th);
    constexpr float apart = 0.1f;
    const float centred = (room.top + room.bottom) / 2 - th / 2;
    std::vector<float> tops{centred};
    for (const LetterBox& l : letters) {
        tops.push_back(l.bottom + apart);
        tops.push_back(l.top - th - apart);
    }
    std::stable_sort(tops.begin() + 1, tops.end(),
                     [&](float a, float b) { return std::fabs(a - centred) < std::fabs(b - centred); });
    const float lefts[] = {x + (width - tw) / 2, x + labelInset, x + width - labelInset - tw};
    auto clear = [&](float left, float top) {
        return std::none_of(letters.begin(), letters.end(), [&](const LetterBox& l) {
            return left < l.right && left + tw > l.left && top < l.bottom && top + th > l.top;
        });
    };
    for (const float top : tops)
        for (const float left : lefts)
            if (clear(left, top)) {
                drawFootnoteMarker(d, left, top, tw, top + th, number);
                return;
            }
    drawFootnoteMarker(d, x, room.top, width, room.bottom, number);
}

} // namespace

struct ZoneColumnPlan {
    ColumnPlanStamp stamp;
    ZoneColumnOptions options;
    PageIntervals hiatuses;
    std::vector<ZoneDrawRecord> records;
    std::vector<LetterBox> letters;
    std::vector<ZoneLabelPlan> labels;

    bool holdsFor(zDisplay* d, const IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& o) const
    {
        return stamp == columnPlanStamp(d, zones, area) && options == o;
    }
};

namespace {

ZonePlanHold planColumn(zDisplay* d, Well& well, IGDList& zones, const ColumnArea& area,
                        const ZoneColumnOptions& options)
{
    auto plan = std::make_shared<ZoneColumnPlan>();
    plan->stamp = columnPlanStamp(d, &zones, area);
    plan->options = options;
    const ColumnFrame frame(well, area);
    plan->hiatuses = frame.hiatuses();
    plan->records = zoneRecords(well, zones, frame, area, options);
    plan->letters = boundaryLetters(d, plan->records, area.x, area.width, options.fontSize);
    plan->labels = planZoneLabels(d, plan->records, area.width, plan->hiatuses, plan->letters, options);
    return plan;
}

} // namespace

void sortZoneRecords(std::vector<ZoneDrawRecord>& records)
{
    const auto shallower = [](const ZoneDrawRecord& a, const ZoneDrawRecord& b) { return a.scaledTop < b.scaledTop; };
    // Zones come in depth order nearly always; moving their texts costs.
    if (std::is_sorted(records.begin(), records.end(), shallower))
        return;
    std::stable_sort(records.begin(), records.end(), shallower);
}

void drawZonePanel(zDisplay* d, Well* well, IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& options,
                   const ZonePlanHold& registered)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0)
        return;
    const float x = area.x, right = area.x + area.width;
    const ZonePlanHold planned =
        registered && registered->holdsFor(d, zones, area, options) ? registered : planColumn(d, *well, *zones, area, options);
    const PageIntervals& hiatuses = planned->hiatuses;
    const std::vector<ZoneDrawRecord>& records = planned->records;
    if (records.empty())
        return;
    std::vector<ZoneEnds> ends;
    for (const ZoneDrawRecord& r : records)
        ends.push_back({r.shownTop, r.shownBottom, r.topType, r.baseType, r.topAtHiatus});
    drawZoneGaps(d, x, area.originY, area.width, area.length, ends, hiatuses, zoneGapBrush());
    const std::vector<ZoneLabelPlan>& plans = planned->labels;

    // Thin zones and zones set apart reach into their neighbours: every fill
    // goes first and every label last, over every line.
    const bool labelsLast = std::any_of(records.begin(), records.end(), [](const ZoneDrawRecord& r) {
        return r.setApart || r.shownBottom - r.shownTop < minimumZoneHeight - 0.001f;
    });
    // Age gaps blank the fills only: boundaries, values and names stay whole.
    const bool blanked = options.backgroundColours && !hiatuses.empty();
    const bool fillsFirst = labelsLast || blanked;
    if (fillsFirst && options.backgroundColours)
        for (const ZoneDrawRecord& r : records)
            fillZone(d, r, x, right);
    if (blanked)
        blankIntervals(d, x, right, hiatuses, area.originY);
    auto label = [&](std::size_t i) {
        const ZoneDrawRecord& r = records[i];
        const ZoneLabelPlan& plan = plans[i];
        if (plan.written)
            drawZoneLabel(d, x, plan.room.top, area.width, plan.room.bottom, r.upperLabel, r.lowerLabel, r.separator,
                          hiatuses, options.verticalText, options.fontSize);
        else if (plan.numbered)
            drawZoneNumber(d, plan.room, x, area.width, chartKeyList.addKey(plan.keyText), planned->letters);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZoneDrawRecord& r = records[i];
        const bool values = boundaryValuesShown(r, options);
        if (options.backgroundColours && !fillsFirst)
            fillZone(d, r, x, right);
        if (r.topType != -1)
            drawZoneBoundary(d, x, right, r.shownTop, r.trueTop, r.topType, options.fontSize, black);
        // Depths stand clear of a boundary's letter.
        if (values)
            drawDepthValueLabel(d, well->type, 1, x, right,
                                r.shownTop + boundaryLetterReach(d, r.topType, options.fontSize), r.topValue,
                                r.topPrecision, area.unit, area.depthMode, std::string(), options.fontSize / 2);
        if (r.baseType != -1)
            drawZoneBoundary(d, x, right, r.shownBottom, r.trueBottom, r.baseType, options.fontSize, black);
        // A base that touches the next zone's top is written once, as that top.
        if (baseValueShown(records, i, options))
            drawDepthValueLabel(d, well->type, 2, x, right,
                                r.shownBottom - boundaryLetterReach(d, r.baseType, options.fontSize), r.baseValue,
                                r.basePrecision, area.unit, area.depthMode, std::string(), options.fontSize / 2);
        if (!labelsLast)
            label(i);
    }
    if (labelsLast)
        for (std::size_t i = 0; i < records.size(); ++i)
            label(i);

    if (!hiatuses.empty() && !options.backgroundColours)
        breakColumnEdges(d, x, right, hiatuses, area.originY);
}

ZonePlanHold registerZoneKeys(zDisplay* d, Well* well, IGDList* zones, const ColumnArea& area,
                              const ZoneColumnOptions& options)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0)
        return {};
    ZonePlanHold planned = planColumn(d, *well, *zones, area, options);
    for (const ZoneLabelPlan& plan : planned->labels)
        if (plan.numbered)
            chartKeyList.addKey(plan.keyText);
    return planned;
}

void addZoneBands(Well* well, IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& options)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0 || !backgroundBandSettings.enabled)
        return;
    // Every paint asks every column; most hold no banded zone at all.
    bool anyBanded = false;
    zones->rewind();
    while (auto* item = static_cast<IGDBase*>(zones->next()))
        if (bandedZone(item, dynamic_cast<IGDZone*>(item), options)) {
            anyBanded = true;
            break;
        }
    if (!anyBanded)
        return;
    const ColumnFrame frame(*well, area);
    for (const ZoneDrawRecord& r : zoneRecords(*well, *zones, frame, area, options))
        if (r.banded)
            backgroundBands.push_back({well->well_id, r.trueTop, r.trueBottom, r.upperTermId, r.lowerTermId,
                                       r.upperColour, r.lowerColour, r.upperLabel, r.lowerLabel});
}
