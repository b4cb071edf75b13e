/*
 * Loads, paints and stores side-by-side columns of a well's zones. Binding a well builds the
 * column map, then one zone list per mapped level range, and reads the zones' terms before
 * anything is painted. Painting, key registration, background bands, hit rectangles and clicks all
 * take their columns from drawnColumns, so they agree on order and position. Key registration
 * leaves one plan per drawn column, which draw later picks up by position. Kinds add a scheme
 * column or further checks through virtual hooks.
 */
#include "panels/ZoneColumnPanel.h"

#include "chart/ChartLabels.h"
#include "chart/ColumnFrame.h"
#include "drawing/DrawingScope.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/ZoneDrawing.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDColMap.h"
#include "model/IGDList.h"
#include "model/Interpretation.h"
#include "model/LoadScope.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/WellColumnSetup.h"
#include "panels/ZonePanelBody.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int schemeLabel = 0;
// The strip at the top of the header that holds the panel's title.
constexpr float titleStrip = 4.0f;

std::set<std::string>& reportedMissing()
{
    static std::set<std::string> texts;
    return texts;
}

// Gives the chart's own label, or the built-in one when that is empty. The built-in text sits in
// one shared static string that the next such call overwrites, so copy the result before asking
// for another label.
const std::string& chartLabel(int index)
{
    static std::string builtIn;
    if (!chartLabels[index].empty())
        return chartLabels[index];
    builtIn = builtInChartLabel(index);
    return builtIn;
}

// Walks the zones of a list (the list's cursor is used).
template <typename Visit>
void eachZone(IGDList& list, Visit visit)
{
    // There is one cursor per list, so a visitor must not walk the same list again, or the outer
    // walk loses its place.
    list.rewind();
    while (auto* item = static_cast<IGDBase*>(list.next()))
        if (auto* zone = dynamic_cast<IGDZone*>(item))
            visit(*zone);
}

// The dictionary terms among the ids that IGD_DICT still holds.
std::set<int> existingTerms(const std::set<int>& ids)
{
    std::set<int> found;
    // An empty set would produce "IN ()", which is not valid SQL. Ids 3 and 8 produce "IN (3,8)".
    if (ids.empty())
        return found;
    std::string sql = "SELECT igd_id FROM " + qualifyTableName("IGD_DICT") + " WHERE igd_id IN (";
    bool first = true;
    for (int id : ids) {
        sql += (first ? "" : ",") + intToText(id);
        first = false;
    }
    sql += ")";
    // When the query fails, all ids count as existing, so a database error does not turn into a
    // warning about every term.
    if (!forEachRow(sql, [&found](const SqlQuery& row) { found.insert(row.integer(1)); }))
        return ids;   // nothing is known to be missing
    return found;
}

} // namespace

void reportMissingOnce(const std::string& text)
{
    // The insert succeeds only the first time a text is seen, so the whole text is the key: a
    // different panel title or well name in it makes a new report.
    if (reportedMissing().insert(text).second)
        reportDbError(text);
}

void forgetReportedMissing()
{
    reportedMissing().clear();
}

// Starts with every level column switched on and no well bound. The width stays at the base value
// of 30 until a column setter or setWell works it out from the shown columns.
ZoneColumnPanel::ZoneColumnPanel(const ZoneColumnKind& kind, float top, float base, char unitsLetter, float newScale,
                                 float py)
    : PanelBase(kind.typeCode, 0.0f, py, 30.0f, 0.0f, ""), levelShown(static_cast<std::size_t>(kind.levelColumns), 1),
      levelLists(static_cast<std::size_t>(kind.levelColumns)), kind_(kind)
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    depthMode = 0;
    wellId = 0;
    headerHeight = 70.0f;
    // Takes no arguments and works from the panel's own depth range and scale, so it has to follow
    // those assignments.
    recomputeHeight();
    zonePanel = 1;
}

// Defined here rather than in the header, where IGDList and IGDColMap are only declared; the
// owning pointers need the complete types to delete them.
ZoneColumnPanel::~ZoneColumnPanel() = default;

// ---------------------------------------------------------------- settings

void ZoneColumnPanel::setColumnWidth(float newWidth)
{
    columnWidth = newWidth;
    updateWidth();
}

int ZoneColumnPanel::shownColumnCount() const
{
    int shown = schemeColumnShown() ? 1 : 0;
    for (int flag : levelShown)
        shown += flag ? 1 : 0;
    return shown;
}

void ZoneColumnPanel::updateWidth()
{
    // The scheme column counts as well: with it and two level columns shown at 15 each, the panel
    // is 45 wide.
    width = static_cast<float>(shownColumnCount()) * columnWidth;
}

void ZoneColumnPanel::switchOffUnmappedColumns()
{
    if (!columnMap)
        return;
    // The map's rows belong to the first level columns, so a map of 2 rows clears flags 2 and 3 of
    // four. A negative count is raised to 0 before the conversion to unsigned. Without a map the
    // flags stay as requested, and setWell applies this cut once the map exists.
    for (std::size_t k = static_cast<std::size_t>(std::max(columnMap->count(), 0)); k < levelShown.size(); ++k)
        levelShown[k] = 0;
}

void ZoneColumnPanel::setLevelColumns(const std::vector<int>& flags)
{
    for (std::size_t k = 0; k < levelShown.size(); ++k)
        levelShown[k] = k < flags.size() && flags[k] ? 1 : 0;
    switchOffUnmappedColumns();
    // A shown scheme column already counts, so the first level column is forced on only when
    // nothing at all would be left. This relies on the kind having at least one level column.
    if (shownColumnCount() == 0)
        levelShown[0] = 1;
    updateWidth();
}

IGDList* ZoneColumnPanel::levelList(int index) const
{
    // Also null for a valid index whose column has no row in the map, since setWell fills only the
    // mapped ones.
    return index >= 0 && index < kind_.levelColumns ? levelLists[static_cast<std::size_t>(index)].get() : nullptr;
}

// ---------------------------------------------------------------- binding

const int* ZoneColumnPanel::schemeFilter(int& count) const
{
    count = 0;
    return nullptr;
}

void ZoneColumnPanel::dropData()
{
    // The plans go first and levelsDropped runs while the lists still exist, so a kind can let go
    // of whatever it derived from them before they are destroyed.
    plans_.clear();
    levelsDropped();
    for (auto& list : levelLists)
        list.reset();
    columnMap.reset();
}

void ZoneColumnPanel::setWell(int newWellId)
{
    // Binding the same well again does nothing, so a change to interpretationId after binding
    // takes effect only through reload.
    if (newWellId == wellId)
        return;
    dropData();
    Well* well = bindCachedWell(*this, newWellId);
    if (!well)
        return;
    columnMap = std::make_unique<IGDColMap>(wellId, interpretationId, kind_.igdType);

    int schemeCount = 0;
    const int* schemes = schemeFilter(schemeCount);
    const int rows = std::min(columnMap->count(), kind_.levelColumns);
    // Level ranges follow on without overlap: each list starts one above the previous row's
    // maximum. Maxima of 2 and 5 give levels 1 to 2 and 3 to 5.
    int from = 1;
    for (int k = 0; k < rows; ++k) {
        auto list = std::make_unique<IGDList>(kind_.igdType, from, columnMap->maxLevel(k), well, 'M', 0,
                                              interpretationId, schemes, schemeCount);
        from = columnMap->maxLevel(k) + 1;
        // Comes before the terms are read, so that nothing is fetched for zones that are taken
        // out.
        list->removeZonesWithMissingSamples(well);
        readZoneTerms(*list);
        levelLists[static_cast<std::size_t>(k)] = std::move(list);
    }
    switchOffUnmappedColumns();
    // A panel without columns could never be seen nor stored again.
    if (shownColumnCount() == 0)
        levelShown[0] = 1;
    // The kind's hook runs before the width is computed and before missing data is named, so both
    // see what it has set up.
    levelsLoaded();
    updateWidth();
    nameMissingData(*well);
}

int ZoneColumnPanel::getWell()
{
    return wellId;
}

void ZoneColumnPanel::reload()
{
    const int previous = wellId;
    // Unbinding first is what forces the reload, because setWell returns at once for the id it
    // already has. The id is saved beforehand, since this call replaces it. With no well bound,
    // both calls do nothing.
    setWell(0);
    setWell(previous);
}

int ZoneColumnPanel::isModified()
{
    if (IGDList* spans = schemeColumn(); spans && spans->isModified())
        return 1;
    for (const auto& list : levelLists)
        if (list && list->isModified())
            return 1;
    return 0;
}

// Works in two passes: the first gathers the term ids for one prefetch, the second asks each zone
// for its colours and labels. The getters' results are thrown away; they are called only for the
// reading they cause.
void readZoneTerms(IGDList& list)
{
    // During a load the list's terms are read together.
    std::vector<int> terms;
    eachZone(list, [&](IGDZone& zone) {
        for (int id : {zone.getUpperTermId(), zone.getLowerTermId()})
            if (id != 0)
                terms.push_back(id);
    });
    prefetchIgdTerms(terms);
    eachZone(list, [](IGDZone& zone) {
        zone.getUpperColour();
        zone.getLowerColour();
        zone.getUpperLabel(1);
        zone.getLowerLabel(1);
    });
}

void ZoneColumnPanel::missingData(std::vector<std::string>& lines) const
{
    // A version record that comes back with id 0 was not found. Version 0 means none was chosen
    // and is not reported.
    if (interpretationId != 0 && Interp(interpretationId).interp_id == 0)
        lines.push_back("Version (no. " + std::to_string(interpretationId) + ")");
}

// Gathers the positive term ids of all lists first, so that a single query can tell which still
// exist, then walks the zones again to name the ones that do not.
void ZoneColumnPanel::nameMissingData(Well& well)
{
    std::vector<std::string> lines;
    missingData(lines);

    std::set<int> terms;
    for (const auto& list : levelLists)
        if (list)
            eachZone(*list, [&](IGDZone& zone) {
                for (int id : {zone.getUpperTermId(), zone.getLowerTermId()})
                    if (id > 0)
                        terms.insert(id);
            });
    const std::set<int> found = existingTerms(terms);
    std::set<int> named;
    for (const auto& list : levelLists)
        if (list)
            eachZone(*list, [&](IGDZone& zone) {
                // The named set limits each missing term to one line: a term used by ten zones is
                // listed once, with the label of the first zone that uses it.
                for (int id : {zone.getUpperTermId(), zone.getLowerTermId()})
                    if (id > 0 && !found.count(id) && named.insert(id).second)
                        lines.push_back("Zone: " + zone.getUpperLabel(0) + " (dictionary term no. " +
                                        std::to_string(id) + ")");
            });
    if (lines.empty())
        return;
    std::string text = "Warning: panel '" + title + "' shows data that no longer exists, for well :" + well.name();
    for (const std::string& line : lines)
        text += "\n" + line;
    reportMissingOnce(text + "\nCheck and fix data using IGD");
}

// ---------------------------------------------------------------- columns

std::vector<ZoneColumnPanel::DrawnColumn> ZoneColumnPanel::drawnColumns() const
{
    std::vector<DrawnColumn> columns;
    if (schemeColumnShown())
        columns.push_back({schemeColumn(), chartLabel(schemeLabel)});
    for (int k = 0; k < kind_.levelColumns; ++k) {
        IGDList* list = levelLists[static_cast<std::size_t>(k)].get();
        // A level column that is switched on but has no list is skipped and takes no place, so the
        // columns after it move left. The result can therefore be shorter than shownColumnCount,
        // and a position in it is not a level index.
        if (!levelShown[static_cast<std::size_t>(k)] || !list)
            continue;
        std::string heading;
        if (columnMap && k < columnMap->count())
            heading = columnMap->title(k);
        columns.push_back({list, heading});
    }
    return columns;
}

IGDList* ZoneColumnPanel::itemListAt(float px)
{
    const float d = px - x;
    // Rejecting negative distances and a zero column width here keeps the division and the
    // conversion to unsigned below valid.
    if (d < 0.0f || d > width || columnWidth <= 0.0f)
        return nullptr;
    // The column drawn under x, so that a click answers the zones it shows.
    const auto c = static_cast<std::size_t>(d / columnWidth);
    const std::vector<DrawnColumn> columns = drawnColumns();
    return c < columns.size() ? columns[c].list : nullptr;
}

void ZoneColumnPanel::columnExtent(float px, float& left, float& right)
{
    // Truncates to whole columns: with x = 100 and width 15, px = 120 gives 115 to 130. The result
    // is not limited to the panel, so the caller decides whether px lies inside it.
    const float k = columnWidth > 0.0f ? std::trunc((px - x) / columnWidth) : 0.0f;
    left = x + k * columnWidth;
    right = left + columnWidth;
}

// ---------------------------------------------------------------- data mode

void ZoneColumnPanel::makeHitObjects()
{
    // Cleared before the well is looked up, so a panel without a cached well ends up with no hits
    // instead of old ones.
    hitObjects.clear();
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return;
    // The limits are converted to metres because the zone depths are placed on the page with unit
    // 'M' below.
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    float cx = x;
    for (const DrawnColumn& column : drawnColumns()) {
        if (column.list)
            eachZone(*column.list, [&](IGDZone& zone) {
                const int negate = well->type == 'O';
                float top = coreShiftedDepth(*well, zone.getTop(negate), zone.getTopSampleType());
                float base = coreShiftedDepth(*well, zone.getBase(negate), zone.getBaseSampleType());
                if (kind_.clampsHits) {
                    // The limits are ordered first because std::clamp needs the lower one first.
                    // In a range of 1000 to 2000, a zone from 900 to 1200 is cut to 1000 to 1200,
                    // and one wholly outside collapses to zero height at the nearer limit.
                    top = std::clamp(top, std::min(topM, baseM), std::max(topM, baseM));
                    base = std::clamp(base, std::min(topM, baseM), std::max(topM, baseM));
                }
                const float y1 = depthToChartY(y, headerHeight, topM, scale, 'M', top);
                const float y2 = depthToChartY(y, headerHeight, topM, scale, 'M', base);
                // The hit is given the address of a zone that belongs to this panel's list, so
                // hits have to be made again after the lists are reloaded.
                auto* hit = new gfxObject(cx, y1, columnWidth, y2 - y1, &zone);
                if (kind_.clampsHits)
                    hit->setName(zone.getUpperLabel(useAbbreviations));
                hitObjects.addSorted(hit);
            });
        // Advances even when the column has no list, as an empty scheme column may, so later hits
        // stay under the columns as painted.
        cx += columnWidth;
    }
}

// ---------------------------------------------------------------- drawing

Well* ZoneColumnPanel::shownWell() const
{
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

void ZoneColumnPanel::forEachColumn(
    const std::function<void(const DrawnColumn&, const ColumnArea&, const ZoneColumnOptions&)>& visit) const
{
    ColumnArea area = panelColumnArea(*this, x, columnWidth);
    const ZoneColumnOptions levels{plotBoundaryValues, useAbbreviations, verticalText, backgroundColours, fontSize,
                                   interpretationId};
    // The scheme column ignores the panel's switches: no boundary values, no abbreviations, text
    // always vertical and no background colour. It shares only the font size and interpretation.
    const ZoneColumnOptions schemes{0, 0, 1, 0, fontSize, interpretationId};
    const std::vector<DrawnColumn> columns = drawnColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // drawnColumns puts the scheme column first when it is shown, so position 0 is enough to
        // recognise it.
        visit(columns[i], area, i == 0 && schemeColumnShown() ? schemes : levels);
        area.x += columnWidth;
    }
}

void ZoneColumnPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawPanelHeaderColumns(display, x, y, width, height, headerHeight, shownColumnCount(), std::string(), headerText(),
                           chartLabel(kind_.headerLabel), 0);
    Well* well = shownWell();
    std::size_t index = 0;
    forEachColumn([&](const DrawnColumn& column, const ColumnArea& area, const ZoneColumnOptions& options) {
        const std::size_t at = index++;
        // Plans are matched by position with the columns of the last key registration. Where none
        // exists, as before the first registration, null is passed instead.
        drawZonePanel(display, well, column.list, area, options, at < plans_.size() ? plans_[at] : nullptr);
        if (!column.title.empty())
            drawHeaderTitle(display, area.x, y + titleStrip, columnWidth, headerHeight - titleStrip, column.title, 1);
    });
}

void ZoneColumnPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderColumnsKeys(display, width, headerHeight, std::string(), headerText(),
                                   chartLabel(kind_.headerLabel), 0);
    Well* well = shownWell();
    // Rebuilt from scratch in drawing order. Register again after the shown columns change,
    // because draw pairs plans and columns by index alone.
    plans_.clear();
    forEachColumn([&](const DrawnColumn& column, const ColumnArea& area, const ZoneColumnOptions& options) {
        plans_.push_back(registerZoneKeys(display, well, column.list, area, options));
    });
}

void ZoneColumnPanel::addBackgroundBands()
{
    Well* well = shownWell();
    forEachColumn([&](const DrawnColumn& column, const ColumnArea& area, const ZoneColumnOptions& options) {
        addZoneBands(well, column.list, area, options);
    });
}

// ---------------------------------------------------------------- correlation lines

int ZoneColumnPanel::panelLineSpan(int itemId, char lineKind, LineSpan& span, int selection)
{
    // A refusal by the base class stands; the inner edges are added only to a span it has
    // accepted, and only while CH_IGDCLI is set.
    if (!PanelBase::panelLineSpan(itemId, lineKind, span, selection))
        return 0;
    if (CH_IGDCLI) {
        span.split = 1;
        innerXRange(span.innerLeft, span.innerRight);
    }
    return 1;
}

// ---------------------------------------------------------------- attributes

StoredTextWriter ZoneColumnPanel::writeCommonStart(std::string& text)
{
    // The missing well is reported but does not stop the writing, so the stored text stays
    // complete.
    if (wellId == 0)
        reportDbError(std::string("WELL_ID = 0 in ") + kind_.className);
    PanelBase::writeAttributes(text);
    StoredTextWriter out(text);
    out.put(zoneColumnField::width, columnWidth);
    return out;
}

void writeZoneSettings(StoredTextWriter& out, const ZoneSettingFields& at, const ZoneSettings& values)
{
    out.put(at.boundaryValues, values.boundaryValues);
    out.put(at.well, values.well);
    // The spare place is written too, so that the run keeps its seven consecutive places and the
    // interpretation stays three after the start.
    out.put(at.spare, 0);
    out.put(at.interpretation, values.interpretation);
    out.put(at.depthMode, values.depthMode);
    out.put(at.abbreviations, values.abbreviations);
    out.put(at.verticalText, values.verticalText);
}

void ZoneColumnPanel::writeSettings(StoredTextWriter& out, const ZoneSettingFields& at) const
{
    writeZoneSettings(out, at,
                      {plotBoundaryValues, wellId, interpretationId, depthMode, useAbbreviations, verticalText});
}

int ZoneColumnPanel::wellToRead(const PanelFields& fields, PanelReadContext& context, const IntField& well)
{
    // The stored id also replaces the one in the context, so whatever reads the context afterwards
    // sees the same well.
    if (context.useStored)
        context.wellId = fields.get(well);
    if (context.wellId > 0)
        ensureWellLoaded(context.wellId);
    return context.wellId;
}
