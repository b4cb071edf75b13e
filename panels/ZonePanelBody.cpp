#include "panels/ZonePanelBody.h"

#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "chart/ClineDrawing.h"
#include "drawing/DrawPrimitives.h"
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
// Key numbers, and labels shortened in their room.
constexpr float numberSize = 2.0f;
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

// What no zone drawn after it covers, nor an age gap's blank: where a
// zone's lines and texts show. Overlapping zones (an era over its periods)
// are drawn in order, each stretch of the column the last one's.
constexpr float hair = 0.01f;

bool inside(float y, const PageInterval& stretch)
{
    return y > stretch.top + hair && y < stretch.bottom - hair;
}

// What a zone drawn later takes from those before it: a zone grown about
// its middle to its least height (one of no thickness among them) only what
// it truly covers, so that its neighbours keep their own pieces.
PageInterval coverOf(const ZoneDrawRecord& r)
{
    const bool grown = !r.setApart && r.shownBottom - r.shownTop > r.trueBottom - r.trueTop + hair;
    return grown ? PageInterval{r.trueTop, r.trueBottom} : PageInterval{r.shownTop, r.shownBottom};
}

PageIntervals shownPieces(const std::vector<ZoneDrawRecord>& records, std::size_t i, const PageIntervals& hiatuses,
                          const ColumnArea& area)
{
    // A zone grown to its least height at the column's top or foot reaches out of it.
    PageIntervals pieces{{std::max(records[i].shownTop, area.originY),
                          std::min(records[i].shownBottom, area.originY + area.length)}};
    if (!(pieces.front().bottom > pieces.front().top + hair))
        return {};
    auto cut = [&](const PageInterval& c) {
        PageIntervals left;
        for (const PageInterval& p : pieces) {
            if (!(c.top < p.bottom - hair && c.bottom > p.top + hair)) {
                left.push_back(p);
                continue;
            }
            if (c.top > p.top + hair)
                left.push_back({p.top, c.top});
            if (c.bottom < p.bottom - hair)
                left.push_back({c.bottom, p.bottom});
        }
        pieces = std::move(left);
    };
    for (std::size_t j = i + 1; j < records.size(); ++j)
        cut(coverOf(records[j]));
    for (const PageInterval& h : hiatuses)
        cut(h);
    return pieces;
}

// A boundary's line shows unless it lies inside a blank or a zone drawn after it.
bool lineShown(const std::vector<ZoneDrawRecord>& records, std::size_t i, float y, const PageIntervals& hiatuses)
{
    for (const PageInterval& h : hiatuses)
        if (inside(y, h))
            return false;
    for (std::size_t j = i + 1; j < records.size(); ++j)
        if (inside(y, coverOf(records[j])))
            return false;
    return true;
}

bool within(const PageBox& box, const PageInterval& piece, float x, float right)
{
    return box.top >= piece.top - hair && box.bottom <= piece.bottom + hair && box.left >= x - hair &&
           box.right <= right + hair;
}

// A boundary's line and its bold letter: centred on the line, else beside
// the middle at the column's left or right where that covers no text. Where
// the same letter of a touching zone stands already, that one serves.
struct LinePlan {
    bool drawn = false;
    float breakAt = 0.0f;        // the middle of a fault's break
    bool lettered = false;       // its letter written at (letterX, letterY)
    float letterX = 0.0f, letterY = 0.0f;
};

// A depth written on a boundary, its top left at (x, y).
struct ValuePlan {
    bool written = false;
    float x = 0.0f, y = 0.0f;
    std::string text;
};

struct LabelPiece {
    float top, bottom, size;
};

// How a zone's label shows: written in its pieces, or its number where it
// covers no text (where the chart's key does not list it, the label
// shortened to the number's room), or without room for a number an entry
// of the key that names the zone by its depths.
struct ZoneLabelPlan {
    std::vector<LabelPiece> pieces;
    bool numbered = false;
    float numberX = 0.0f, numberY = 0.0f;
    PageBox room;
    std::string keyText;
};

struct ZoneTexts {
    LinePlan top, base;
    ValuePlan topValue, baseValue;
    ZoneLabelPlan label;
};

float textWidth(zDisplay* d, float size, int weight, const std::string& text, float* height = nullptr)
{
    ScopedFont font(d, chartFontFace.c_str(), size, weight);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    if (height)
        *height = th;
    return tw;
}

class ColumnPlanner {
public:
    ColumnPlanner(zDisplay* d, Well& well, const std::vector<ZoneDrawRecord>& records, const PageIntervals& hiatuses,
                  const ColumnArea& area, const ZoneColumnOptions& options)
        : d_(d), well_(well), records_(records), hiatuses_(hiatuses), area_(area), options_(options),
          x_(area.x), right_(area.x + area.width), texts_(records.size())
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            pieces_.push_back(shownPieces(records, i, hiatuses, area));
    }

    std::vector<ZoneTexts> plan()
    {
        // The marks of the lines of correlation that cross the column stand first.
        for (const PageBox& m : correlationMarksIn(d_, {x_, area_.originY, right_, area_.originY + area_.length}))
            taken_.take(m);
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const ZoneDrawRecord& r = records_[i];
            if (r.topType != -1)
                texts_[i].top = placeLine(i, r.shownTop, r.topType);
            if (r.baseType != -1)
                texts_[i].base = placeLine(i, r.shownBottom, r.baseType);
        }
        for (std::size_t i = 0; i < records_.size(); ++i)
            placeValues(i);
        for (std::size_t i = 0; i < records_.size(); ++i)
            placeLabel(i);
        KeyNumbering numbering;
        for (std::size_t i = 0; i < records_.size(); ++i)
            placeNumber(i, numbering);
        // Once every number stands, each takes what room its row has beside it for its label.
        for (ZoneTexts& t : texts_)
            if (t.label.numbered)
                t.label.room = taken_.widen(t.label.room, textWidth(d_, numberSize, 400, t.label.keyText),
                                            x_ + labelInset, right_ - labelInset);
        return std::move(texts_);
    }

private:
    struct PlacedLetter {
        int type;
        float y, x, middle;
    };

    LinePlan placeLine(std::size_t i, float y, int type)
    {
        LinePlan line;
        line.breakAt = (x_ + right_) / 2;
        line.drawn = lineShown(records_, i, y, hiatuses_);
        const char* letter = boundaryLetterOf(type);
        if (!line.drawn || !letter)
            return line;
        for (const PlacedLetter& p : letters_)
            if (p.type == type && std::fabs(p.y - y) < hair) {
                line.breakAt = p.middle;
                return line;
            }
        float th = 0;
        const float tw = textWidth(d_, options_.fontSize, 700, letter, &th);
        for (const float left : {line.breakAt - tw / 2, x_ + labelInset, right_ - labelInset - tw}) {
            const PageBox box = textBox(left, y - th / 2, tw, th);
            if (box.left < x_ || box.right > right_ || !taken_.clear(box))
                continue;
            taken_.take(box);
            line = {true, left + tw / 2, true, left, y - th / 2};
            letters_.push_back({type, y, left, line.breakAt});
            return line;
        }
        return line;
    }

    // Its depths, below its top line and above its base line, each clear of
    // its line's letter: at the side they are written on, else the other.
    void placeValues(std::size_t i)
    {
        const ZoneDrawRecord& r = records_[i];
        if (!options_.plotBoundaryValues || !(r.shownBottom - r.shownTop > 6.0f))
            return;
        const float size = options_.fontSize / 2;
        auto place = [&](ValuePlan& value, float value_, int mask, float lineY, bool below, bool lineDrawn) {
            if (!lineDrawn)
                return;
            value.text = depthValueText(well_.type, value_, mask, area_.unit, area_.depthMode, std::string());
            float th = 0;
            const float tw = textWidth(d_, size, 400, value.text, &th);
            if (!(tw < (right_ - labelInset) - (x_ + labelInset)))
                return;
            const float y = below ? lineY + 0.2f : lineY - th - 0.2f;
            const float first = below ? x_ + labelInset : right_ - labelInset - tw;
            const float second = below ? right_ - labelInset - tw : x_ + labelInset;
            for (const float left : {first, second}) {
                const PageBox box = textBox(left, y, tw, th);
                if (!shownIn(i, box) || !taken_.clear(box))
                    continue;
                taken_.take(box);
                value.written = true;
                value.x = left;
                value.y = y;
                return;
            }
        };
        ZoneTexts& t = texts_[i];
        const bool topLine = r.topType == -1 || t.top.drawn;
        place(t.topValue, r.topValue, r.topPrecision, r.shownTop + boundaryLetterReach(d_, r.topType, options_.fontSize),
              true, topLine);
        // A base that touches the next zone's top is written once, as that top.
        const bool baseWritten = i + 1 == records_.size() || records_[i + 1].scaledTop > r.scaledBase + 0.0001f;
        if (baseWritten)
            place(t.baseValue, r.baseValue, r.basePrecision,
                  r.shownBottom - boundaryLetterReach(d_, r.baseType, options_.fontSize), false,
                  r.baseType == -1 || t.base.drawn);
    }

    bool shownIn(std::size_t i, const PageBox& box) const
    {
        return std::any_of(pieces_[i].begin(), pieces_[i].end(),
                           [&](const PageInterval& p) { return within(box, p, x_, right_); });
    }

    // The stretches of a piece between the texts taken in it, longest first.
    std::vector<PageInterval> freeStretches(const PageInterval& piece) const
    {
        std::vector<PageInterval> taken;
        for (const PageBox& b : taken_.boxes())
            if (b.bottom > piece.top && b.top < piece.bottom && b.right > x_ && b.left < right_)
                taken.push_back({b.top, b.bottom});
        std::sort(taken.begin(), taken.end(), [](const PageInterval& a, const PageInterval& b) { return a.top < b.top; });
        std::vector<PageInterval> stretches;
        float from = piece.top;
        for (const PageInterval& t : taken) {
            if (t.top > from)
                stretches.push_back({from, std::min(t.top, piece.bottom)});
            from = std::max(from, t.bottom);
        }
        if (piece.bottom > from)
            stretches.push_back({from, piece.bottom});
        std::stable_sort(stretches.begin(), stretches.end(), [](const PageInterval& a, const PageInterval& b) {
            return a.bottom - a.top > b.bottom - b.top;
        });
        return stretches;
    }

    // The label in the first of its three sizes that some piece shows clear
    // of the texts placed: in the whole piece, else in the longest stretch
    // between them that holds it; in every piece that does.
    void placeLabel(std::size_t i)
    {
        const ZoneDrawRecord& r = records_[i];
        ZoneLabelPlan& plan = texts_[i].label;
        std::vector<PageBox> lines;
        for (const float size : {options_.fontSize, options_.fontSize - 0.5f, options_.fontSize - 1.0f}) {
            if (!(size > 0.0f))
                continue;
            for (const PageInterval& piece : pieces_[i]) {
                std::vector<PageInterval> rooms{piece};
                const std::vector<PageInterval> stretches = freeStretches(piece);
                rooms.insert(rooms.end(), stretches.begin(), stretches.end());
                for (const PageInterval& room : rooms) {
                    // A single line across is written however low its room: it must stay in its zone.
                    if (!wrappedTextBoxes(d_, size, x_, room.top, area_.width, room.bottom, r.upperLabel,
                                          r.lowerLabel, r.separator, options_.verticalText, lines) ||
                        !std::all_of(lines.begin(), lines.end(), [&](const PageBox& b) {
                            return within(b, piece, x_, right_) && taken_.clear(b);
                        }))
                        continue;
                    for (const PageBox& b : lines)
                        taken_.take(b);
                    plan.pieces.push_back({room.top, room.bottom, size});
                    break;
                }
            }
            if (!plan.pieces.empty())
                return;
        }
    }

    // A zone whose label is not written: its number centred in its longest
    // piece, else beside it at the column's left or right, else just clear
    // of the nearest texts above or below, always inside the zone.
    void placeNumber(std::size_t i, KeyNumbering& numbering)
    {
        const ZoneDrawRecord& r = records_[i];
        ZoneLabelPlan& plan = texts_[i].label;
        if (!plan.pieces.empty())
            return;
        const std::string text = zoneLabelKeyText(r.upperLabel, r.lowerLabel, r.separator);
        // No room for its number (none where zones drawn after it cover it
        // all): the key names the zone by where it stands.
        auto placed = [&] {
            plan.keyText = placedKeyText(
                text, well_, area_,
                depthValueText(well_.type, r.topValue, r.topPrecision, area_.unit, area_.depthMode, {}) + "-" +
                    depthValueText(well_.type, r.baseValue, r.basePrecision, area_.unit, area_.depthMode, {}));
            numbering.take(plan.keyText);
        };
        if (pieces_[i].empty())
            return placed();
        std::vector<PageInterval> pieces = pieces_[i];
        std::stable_sort(pieces.begin(), pieces.end(), [](const PageInterval& a, const PageInterval& b) {
            return a.bottom - a.top > b.bottom - b.top;
        });
        constexpr float apart = 0.1f;
        float th = 0;
        const float numberWidth = textWidth(d_, numberSize, 400, "*" + std::to_string(numbering.numberOf(text)), &th);
        float tw = numberWidth;
        {
            ScopedFont font(d_, chartFontFace.c_str(), numberSize, 400);
            tw = std::max(tw, leastNamingWidth(d_, text));
        }
        for (const PageInterval& piece : pieces) {
            const float centred = (piece.top + piece.bottom) / 2 - th / 2;
            std::vector<float> tops{piece.top + apart, piece.bottom - th - apart};
            for (const PageBox& b : taken_.boxes())
                if (b.bottom > piece.top && b.top < piece.bottom) {
                    tops.push_back(b.bottom + apart);
                    tops.push_back(b.top - th - apart);
                }
            std::stable_sort(tops.begin(), tops.end(),
                             [&](float a, float b) { return std::fabs(a - centred) < std::fabs(b - centred); });
            tops.insert(tops.begin(), centred);
            for (const float top : tops)
                for (const float left : {x_ + (area_.width - tw) / 2, x_ + labelInset, right_ - labelInset - tw}) {
                    const PageBox box = textBox(left, top, tw, th);
                    if (!within(box, piece, x_, right_) || !taken_.clear(box))
                        continue;
                    taken_.take(box);
                    plan.numbered = true;
                    plan.numberX = left + (tw - numberWidth) / 2;
                    plan.numberY = top;
                    plan.room = box;
                    plan.keyText = text;
                    numbering.take(text);
                    return;
                }
        }
        placed();
    }

    zDisplay* d_;
    Well& well_;
    const std::vector<ZoneDrawRecord>& records_;
    const PageIntervals& hiatuses_;
    const ColumnArea& area_;
    const ZoneColumnOptions& options_;
    const float x_, right_;
    std::vector<PageIntervals> pieces_;
    std::vector<ZoneTexts> texts_;
    std::vector<PlacedLetter> letters_;
    TakenRoom taken_;
};

} // namespace

struct ZoneColumnPlan {
    ColumnPlanStamp stamp;
    ZoneColumnOptions options;
    PageIntervals hiatuses;
    std::vector<ZoneDrawRecord> records;
    std::vector<ZoneTexts> texts;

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
    plan->texts = ColumnPlanner(d, well, plan->records, plan->hiatuses, area, options).plan();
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

    // Fills, then what age gaps blank, then every line and every text over
    // them: zones set apart and thin zones reach into their neighbours.
    if (options.backgroundColours) {
        for (const ZoneDrawRecord& r : records)
            fillZone(d, r, x, right);
        if (!hiatuses.empty())
            blankIntervals(d, x, right, hiatuses, area.originY);
    }
    const std::vector<ZoneTexts>& texts = planned->texts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZoneDrawRecord& r = records[i];
        if (r.topType != -1 && texts[i].top.drawn)
            drawBoundaryLine(d, x, right, r.shownTop, r.trueTop, r.topType, black, texts[i].top.breakAt);
        if (r.baseType != -1 && texts[i].base.drawn)
            drawBoundaryLine(d, x, right, r.shownBottom, r.trueBottom, r.baseType, black, texts[i].base.breakAt);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZoneDrawRecord& r = records[i];
        const ZoneTexts& t = texts[i];
        for (const ValuePlan* value : {&t.topValue, &t.baseValue})
            if (value->written) {
                ScopedFont font(d, chartFontFace.c_str(), options.fontSize / 2, 400);
                drawText(d, value->x, value->y, value->text.c_str());
            }
        for (const LabelPiece& piece : t.label.pieces)
            drawWrappedText(d, piece.size, x, piece.top, area.width, piece.bottom, r.upperLabel, r.lowerLabel,
                            r.separator, options.verticalText, 4);
        if (t.label.numbered) {
            const std::string marker = chartKeyList.mark(chartKeyList.addKey(t.label.keyText, true, true));
            ScopedFont font(d, chartFontFace.c_str(), numberSize, 400);
            if (!marker.empty()) {
                drawText(d, t.label.numberX, t.label.numberY, marker.c_str());
            } else {
                const PageBox& room = t.label.room;
                const std::string shortened = shortenedText(d, t.label.keyText, room.right - room.left);
                float tw = 0, th = 0;
                getTextExtent(d, shortened.c_str(), tw, th);
                drawText(d, (room.left + room.right - tw) / 2, room.top, shortened.c_str());
            }
        }
        if (t.top.lettered)
            drawBoundaryLetter(d, r.topType, options.fontSize, t.top.letterX, t.top.letterY);
        if (t.base.lettered)
            drawBoundaryLetter(d, r.baseType, options.fontSize, t.base.letterX, t.base.letterY);
    }

    if (!hiatuses.empty() && !options.backgroundColours)
        breakColumnEdges(d, x, right, hiatuses, area.originY);
}

ZonePlanHold registerZoneKeys(zDisplay* d, Well* well, IGDList* zones, const ColumnArea& area,
                              const ZoneColumnOptions& options)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0)
        return {};
    ZonePlanHold planned = planColumn(d, *well, *zones, area, options);
    for (const ZoneTexts& t : planned->texts)
        if (!t.label.keyText.empty())
            chartKeyList.addKey(t.label.keyText, t.label.numbered, t.label.numbered);
    return planned;
}

std::vector<ShownZone> shownZones(const ZoneColumnPlan& plan)
{
    std::vector<ShownZone> zones;
    for (std::size_t i = 0; i < plan.records.size(); ++i) {
        const ZoneLabelPlan& label = plan.texts[i].label;
        const ZoneDrawRecord& r = plan.records[i];
        zones.push_back(
            {r.shownTop, r.shownBottom, label.keyText, label.numbered, r.upperLabel, r.lowerLabel, r.separator});
    }
    return zones;
}

const ColumnArea& plannedArea(const ZoneColumnPlan& plan)
{
    return plan.stamp.area;
}

IGDList* plannedZones(const ZoneColumnPlan& plan)
{
    // The column's own list, which the plan only notes.
    return static_cast<IGDList*>(const_cast<void*>(plan.stamp.data));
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
