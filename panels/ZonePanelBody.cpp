#include "panels/ZonePanelBody.h"

#include "chart/BackgroundBands.h"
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
#include <utility>

namespace {

constexpr std::size_t labelWidth = 80;
constexpr std::size_t separatorWidth = 14;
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
    return records;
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

void drawZonePanel(zDisplay* d, Well* well, IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& options)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0)
        return;
    const float x = area.x, right = area.x + area.width;
    const ColumnFrame frame(*well, area);
    const PageIntervals hiatuses = frame.hiatuses();
    const std::vector<ZoneDrawRecord> records = zoneRecords(*well, *zones, frame, area, options);
    if (records.empty())
        return;
    std::vector<ZoneEnds> ends;
    for (const ZoneDrawRecord& r : records)
        ends.push_back({r.shownTop, r.shownBottom, r.topType, r.baseType, r.topAtHiatus});
    drawZoneGaps(d, x, area.originY, area.width, area.length, ends, hiatuses, zoneGapBrush);

    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZoneDrawRecord& r = records[i];
        const float shownHeight = r.shownBottom - r.shownTop;
        const bool values = options.plotBoundaryValues && shownHeight > 6.0f;
        if (options.backgroundColours)
            fillZone(d, r, x, right);
        if (r.topType != -1)
            drawZoneBoundary(d, x, right, r.shownTop, r.trueTop, r.topType, options.fontSize, black);
        if (values)
            drawDepthValueLabel(d, well->type, 1, x, right, r.shownTop, r.topValue, r.topPrecision, area.unit,
                                area.depthMode, std::string(), options.fontSize / 2);
        if (r.baseType != -1)
            drawZoneBoundary(d, x, right, r.shownBottom, r.trueBottom, r.baseType, options.fontSize, black);
        // A base that touches the next zone's top is written once, as that top.
        if (values && (i + 1 == records.size() || records[i + 1].scaledTop > r.scaledBase + 0.0001f))
            drawDepthValueLabel(d, well->type, 2, x, right, r.shownBottom, r.baseValue, r.basePrecision, area.unit,
                                area.depthMode, std::string(), options.fontSize / 2);
        drawZoneLabel(d, x, r.shownTop, area.width, r.shownBottom, r.upperLabel, r.lowerLabel, r.separator, hiatuses,
                      options.verticalText, options.fontSize);
    }

    if (hiatuses.empty())
        return;
    if (options.backgroundColours)
        blankIntervals(d, x, right, hiatuses, area.originY);
    else
        breakColumnEdges(d, x, right, hiatuses, area.originY);
}

void registerZoneKeys(zDisplay* d, Well* well, IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& options)
{
    if (well == nullptr || zones == nullptr || zones->count() == 0)
        return;
    const ColumnFrame frame(*well, area);
    const PageIntervals hiatuses = frame.hiatuses();
    for (const ZoneDrawRecord& r : zoneRecords(*well, *zones, frame, area, options))
        registerZoneLabel(d, r.shownTop, area.width, r.shownBottom, r.upperLabel, r.lowerLabel, r.separator, hiatuses,
                          options.verticalText, options.fontSize);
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
