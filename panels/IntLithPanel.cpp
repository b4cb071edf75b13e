/*
 * Binds one well, holds its lithology intervals, qualifiers and grain-size points in memory,
 * paints them as a chart column and writes edits back in one transaction. Data comes in through
 * setWell, which replaces both lists and reads the profile; the edit methods then change memory
 * and raise modified flags until saveData stores the changes. Both lists are null while no well is
 * bound, so the methods test them before use. Painting has a fixed order, because drawGrainSize
 * leaves page points in the intervals before the column itself is drawn.
 */
#include "panels/IntLithPanel.h"

#include "chart/CategoryColours.h"
#include "chart/ColumnFrame.h"
#include "drawing/DrawingScope.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "panels/LithologyColumn.h"
#include "panels/WellColumnSetup.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr float lithHeaderHeight = 70.0f;
constexpr float scaleTick = 4.0f;

// A profile value as SQL text: the digits the float holds, nothing more.
std::string profileSqlText(float value)
{
    // Widening the float directly would expose its binary tail: 0.1f becomes 0.10000000149 as a
    // double. Writing the shortest digits that identify the float, "0.1", and reading those back
    // as a double gives doubleToText the value 0.1 instead. The shortest form of a float fits
    // easily in 32 characters.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = 0.0;
    std::from_chars(buf, r.ptr, shortest);
    return doubleToText(shortest);
}

} // namespace

IntLithPanel::IntLithPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_INTERPRETED_LITHOLOGY, 0.0f, py, 15.0f, 0.0f, "Lithology")
{
    zonePanel = 1;
    headerHeight = lithHeaderHeight;
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    depthMode = 0;
    // Must be 0 before setWell, which compares it with the new id. A panel built with id 0
    // therefore returns there at once and keeps null lists.
    wellId = 0;
    grain.depths.reserve(64);
    grain.sizes.reserve(64);
    setWell(newWellId);
    // setWell returns before its own height calculation when the id is 0 or the well is not found,
    // so the height is worked out here for those panels too.
    recomputeHeight();
}

IntLithPanel::~IntLithPanel() = default;

IGDList* IntLithPanel::itemListAt(float)
{
    return intervals.get();
}

void IntLithPanel::setLithWidth(float newWidth)
{
    lithWidth = newWidth;
    width = newWidth;
    // The profile gets a strip as wide as the column: a lithology width of 15 makes a panel 30
    // wide. setShowGrainSize applies the same rule, so the two setters can be called in either
    // order.
    if (showGrainSize)
        width = 2.0f * newWidth;
}

void IntLithPanel::setShowGrainSize(int flag)
{
    showGrainSize = flag;
    width = flag ? 2.0f * lithWidth : lithWidth;
}

float IntLithPanel::grainAxisX() const
{
    // With x at 10 and a lithology width of 15 the axis starts at 25, or at 10 once both the
    // column and the symbols are switched off.
    return showMainLithology || showQualifiers ? x + lithWidth : x;
}

void IntLithPanel::setWell(int newWellId)
{
    // Binding the same well again keeps the lists and their unsaved edits. A caller that wants
    // fresh data has to pass through another id first, as reload does.
    if (newWellId == wellId)
        return;
    // Dropped before the new well is looked up, so a failed lookup leaves null lists rather than
    // the previous well's records.
    intervals.reset();
    qualifiers.reset();
    Well* well = bindCachedWell(*this, newWellId);
    if (!well)
        return;
    intervals = std::make_unique<IGDList>(IGD_INTERVAL_LITHOLOGY, 0, 0, well, 'M', 0, 0);
    qualifiers = std::make_unique<IGDList>(IGD_LITHOLOGY_QUALIFIERS, 0, 0, well, 'M', 0, 0);
    // Patterns are loaded here, never while the panel paints.
    loadPatternsFor(intervals.get());
    loadPatternsFor(qualifiers.get());
    loadGrainSize();
    recomputeHeight();
}

int IntLithPanel::getWell()
{
    return wellId;
}

void IntLithPanel::loadGrainSize()
{
    if (wellId == 0)
        return;
    grain.depths.clear();
    grain.sizes.clear();
    if (!tableExists("VXGS"))
        return;
    // Sorting by size within a depth gives points that share a depth a repeatable order from one
    // load to the next.
    const std::string sql = "SELECT depth, grain_size FROM " + qualifyTableName("VXGS") +
                            " WHERE well_id=" + longToText(wellId) + " ORDER BY depth, grain_size";
    forEachRow(sql, [this](const SqlQuery& row) {
        grain.depths.push_back(static_cast<float>(row.number(1)));
        grain.sizes.push_back(static_cast<float>(row.number(2)));
    });
    // Held negated for an elevation well, as its range is, shallowest first.
    if (elevation) {
        // Negating turns the ascending order round: stored 100, 200 becomes -100, -200, and
        // reversing gives -200, -100, ascending again. Both vectors are reversed together because
        // a depth and its size are paired by index. drawGrainSize relies on the ascending order.
        for (float& d : grain.depths)
            d = -d;
        std::reverse(grain.depths.begin(), grain.depths.end());
        std::reverse(grain.sizes.begin(), grain.sizes.end());
    }
}

std::vector<std::string> IntLithPanel::grainSizeStatements() const
{
    if (wellId == 0 || !tableExists("VXGS"))
        return {};
    const std::string table = qualifyTableName("VXGS");
    const std::string id = longToText(wellId);
    // The DELETE comes first, so the rows inserted after it are the whole stored profile. With an
    // empty profile it stands alone, which is how a deleted profile disappears from the table.
    std::vector<std::string> statements = {"DELETE FROM " + table + " WHERE well_id=" + id};
    // Stops at the shorter vector, so a depth without a size is not written. An elevation well's
    // depths get their stored sign back: -200 in memory goes out as 200.
    for (std::size_t i = 0; i < grain.depths.size() && i < grain.sizes.size(); ++i)
        statements.push_back("INSERT INTO " + table + " (well_id,depth,grain_size) VALUES (" + id + "," +
                             profileSqlText(elevation ? -grain.depths[i] : grain.depths[i]) + "," +
                             profileSqlText(grain.sizes[i]) + ")");
    return statements;
}

bool IntLithPanel::saveGrainSize()
{
    // All or nothing: a failure half way takes back the DELETE and the
    // INSERTs before it, and the profile stays modified.
    const std::vector<std::string> statements = grainSizeStatements();
    // An empty list of statements, as without a well or the table, skips the write and still
    // counts as success.
    if (!statements.empty() && !writeAllOrNothing(statements))
        return false;
    grainSizeModified = 0;
    return true;
}

int IntLithPanel::isModified()
{
    if (intervals && intervals->isModified())
        return 1;
    if (qualifiers && qualifiers->isModified())
        return 1;
    return grainSizeModified;
}

bool IntLithPanel::saveData()
{
    // One transaction: the intervals, the qualifiers and the profile are
    // stored together or not at all, and stay modified when not.
    std::vector<std::string> statements;
    // Statements are gathered from the modified lists before this method writes anything, so a
    // list that cannot supply its own ends the save with the modified flags still set.
    for (IGDList* list : {intervals.get(), qualifiers.get()})
        if (list && list->isModified() && !list->lithologyStatements(0, statements))
            return false;
    if (grainSizeModified) {
        const std::vector<std::string> profile = grainSizeStatements();
        statements.insert(statements.end(), profile.begin(), profile.end());
    }
    if (!statements.empty() && !writeAllOrNothing(statements))
        return false;
    // Flags are cleared after the write has succeeded, so a failed one leaves the edits marked for
    // another try.
    for (IGDList* list : {intervals.get(), qualifiers.get()})
        if (list)
            list->setModified(0);
    grainSizeModified = 0;
    return true;
}

bool IntLithPanel::saveEdits()
{
    return saveData();
}

void IntLithPanel::reload()
{
    // Unsaved edits in either list take precedence over fresh data: the reload is then skipped
    // altogether.
    if (intervals && qualifiers && (intervals->isModified() || qualifiers->isModified()))
        return;
    const int id = wellId;
    const int profileEdits = grainSizeModified;
    // setWell ignores the id it already holds, so the well is released first to force a real load.
    setWell(0);
    setWell(id);
    grainSizeModified = profileEdits;
}

void IntLithPanel::writeAttributes(std::string& text)
{
    // The missing well is reported, but the attributes are still written, with 0 as the well.
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in LithPanel");
    PanelBase::writeAttributes(text);
    namespace f = intLithField;
    StoredTextWriter out(text);
    out.put(f::lithWidth, lithWidth);
    out.put(f::showAsText, showAsText);
    out.put(f::spare, spareFlag);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::grainSize, showGrainSize);
    out.put(f::coreDepths, coreDepths);
    out.put(f::qualifiers, showQualifiers);
    out.put(f::carbonateScale, carbonateScale);
}

std::unique_ptr<PanelBase> IntLithPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = intLithField;
    // The id in the stored text replaces the caller's when the stored one is wanted; otherwise the
    // panel is built for the well the context already names.
    if (context.useStored)
        context.wellId = fields.get(f::well);
    // The constructor binds the well straight away, so the well has to be loaded before the panel
    // is made.
    if (context.wellId > 0)
        ensureWellLoaded(context.wellId);
    auto panel = std::make_unique<IntLithPanel>(context.top, context.base, context.units, context.scale, context.wellId, context.y);
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    // The stored width is that of the lithology column alone; setShowGrainSize below doubles the
    // panel when the profile is on. showMainLithology is not among these fields, so a panel read
    // from text starts with its column shown.
    panel->setLithWidth(fields.get(f::lithWidth));
    panel->setShowAsText(fields.get(f::showAsText));
    panel->setSpareFlag(fields.get(f::spare));
    context.depthMode(fields, f::depthMode, *panel);
    panel->setShowGrainSize(fields.get(f::grainSize, 0));
    panel->coreDepths = fields.get(f::coreDepths, 0);
    panel->showQualifiers = fields.get(f::qualifiers, 1);
    panel->carbonateScale = fields.get(f::carbonateScale, 0);
    return panel;
}

// ---------------------------------------------------------------- edits

int IntLithPanel::fillBackground(int lithId)
{
    if (!intervals)
        return 0;
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    // An unknown lithology still fills the gaps: its id is kept, and the description and
    // abbreviation stay empty.
    LithPatBase* pattern = lithPatList.find(lithId);
    const std::string description = pattern ? pattern->descr : std::string();
    const std::string abbreviation = pattern ? pattern->abr : std::string();
    // The depth down to which the column is known to be covered. For a panel from 0 with intervals
    // 10-20 and 30-40, the first pass adds 0-10 and moves this to 20, the second adds 20-30 and
    // moves it to 40, and the third finds no gap and ends with two added. Nothing follows 40,
    // because a gap is recognised by the interval below it.
    float running = topM;
    int added = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        intervals->rewind();
        while (IGDBase* zone = intervals->next()) {
            if (running > baseM)
                return added;
            // The tolerance keeps intervals that touch, but differ by float rounding, from getting
            // a sliver between them.
            if (zone->getTop() > running + 0.0001f) {
                const float gapTop = running;
                running = zone->getBase();
                intervals->insertSorted(new IntLithZone(gapTop, zone->getTop(), lithId, description, abbreviation), 0);
                ++added;
                // The insertion changes the list being walked, so the walk starts again from the
                // top. The covered depth is kept, which stops the same gap from being filled
                // twice.
                restart = true;
                break;
            }
            // The larger value is kept so that a nested interval cannot pull the covered depth
            // back up: after 0-50, an interval 10-20 leaves it at 50.
            running = std::max(running, zone->getBase());
        }
    }
    if (added)
        makeHitObjects();
    return added;
}

bool IntLithPanel::deleteItem(IGDBase* item)
{
    for (IGDList* list : {intervals.get(), qualifiers.get()})
        if (list && list->removeRecord(item))
            return true;
    return false;
}

void IntLithPanel::deleteGrainSizeProfile()
{
    grain.depths.clear();
    grain.sizes.clear();
    // Set even if the profile was empty already; the next save then sends the DELETE that clears
    // the stored rows.
    grainSizeModified = 1;
    if (intervals) {
        intervals->rewind();
        // The intervals carry page points from the last drawing, which would outlive the profile
        // until the next drawGrainSize.
        while (auto* zone = static_cast<IntLithZone*>(intervals->next())) {
            zone->profileX().clear();
            zone->profileY().clear();
        }
    }
}

void IntLithPanel::mergeGrainSize(const GrainProfile& sketch)
{
    mergeGrainSizeSketch(grain, sketch);
    grainSizeModified = 1;
}

// ---------------------------------------------------------------- hit rectangles

void IntLithPanel::makeHitObjects()
{
    // Rebuilt from nothing, since each rectangle carries a pointer to its item and a place that
    // depends on the current scale and width.
    hitObjects.clear();
    const float topM = feetToMetres(topDepth, units);
    auto pageY = [&](float depth) { return depthToChartY(y, headerHeight, topM, scale, 'M', depth); };
    if (qualifiers) {
        qualifiers->rewind();
        while (auto* q = static_cast<LithQualifier*>(qualifiers->next())) {
            float yTop = pageY(q->getTop());
            float h = pageY(q->getBase()) - yTop;
            // The plot position is a percentage of the lithology width: 50 in a column 15 wide
            // gives 7.5, so with x at 10 the symbol stands at 17.5.
            float w = q->getPlotPosition() * 0.01f * lithWidth;
            float left = x + w;
            LithPatBase* pattern = lithPatList.find(q->getLithId());
            const float cw = pattern ? pattern->cellWidth : 0.0f;
            const float ch = pattern ? pattern->cellHeight : 0.0f;
            // A stringer takes its horizontal extent from its alignment and position, and its
            // height from the pattern cell, centred on the top depth.
            if (q->getType() == 'S') {
                const StringerBox box = stringerBox(x, lithWidth, q->getAlignment(), q->getPlotPosition());
                left = box.left;
                w = box.width;
                h = ch;
                yTop -= 0.5f * ch;
            } else if (q->getType() == 'Q' || q->getType() == 'A') {
                // These symbols are one pattern cell in size, centred on their point: a cell 4
                // wide at 17.5 spans 15.5 to 19.5. Without a loaded pattern the cell counts as 0
                // by 0.
                w = cw;
                h = ch;
                yTop -= 0.5f * ch;
                left -= 0.5f * cw;
            }
            hitObjects.addSorted(new gfxObject(left, yTop, w, h, q));
        }
    }
    if (intervals) {
        intervals->rewind();
        while (IGDBase* zone = intervals->next()) {
            const float yTop = pageY(zone->getTop());
            hitObjects.addSorted(new gfxObject(x, yTop, lithWidth, pageY(zone->getBase()) - yTop, zone));
        }
    }
}

// ---------------------------------------------------------------- drawing

ColumnArea IntLithPanel::columnArea() const
{
    return panelColumnArea(*this, x, lithWidth);
}

void IntLithPanel::drawGrainSize(zDisplay* display, Well& well)
{
    const ColumnArea area = columnArea();
    const ColumnFrame frame(well, area);
    // Ordered by value, so the range test below works whichever end the frame calls the top.
    const float topM = std::min(frame.topMetres, frame.baseMetres);
    const float baseM = std::max(frame.topMetres, frame.baseMetres);
    const float xg = grainAxisX();

    if (intervals) {
        intervals->rewind();
        while (auto* zone = static_cast<IntLithZone*>(intervals->next())) {
            // The points are page positions of one drawing, so old ones are cleared or they would
            // pile up with each repaint.
            zone->profileX().clear();
            zone->profileY().clear();
        }
    }
    auto mappedY = [&](float depth) {
        float d = depth;
        // The core shift needs both the panel's own flag and the chart-wide setting.
        if (coreDepths && CH_CORECR)
            d = well.shiftedDepth(d);
        return frame.pageY(frame.scaled(d, std::string(), 1));
    };

    // The profile line, and each point into the interval that holds it.
    std::vector<IntLithZone*> zones;
    if (intervals) {
        intervals->rewind();
        while (auto* zone = static_cast<IntLithZone*>(intervals->next()))
            zones.push_back(zone);
    }
    // Points and intervals both run down the well, so this index moves forward and one pass serves
    // the whole profile. It depends on both being sorted by depth.
    std::size_t cursor = 0;
    bool started = false;
    for (std::size_t i = 0; i < grain.depths.size() && i < grain.sizes.size(); ++i) {
        const float d = grain.depths[i];
        // Points exactly on the panel's ends are left out, and the negated test also rejects a
        // depth that is not a number.
        if (!(d > topM && d < baseM))
            continue;
        const float py = mappedY(d);
        const float px = grainSizeAxisX(xg, lithWidth, grain.sizes[i]);
        if (!started)
            moveTo(display, px, py);
        else
            lineTo(display, px, py, DASH_SOLID);
        started = true;
        // A point on a shared boundary goes to the upper interval: with 10-20 and 20-30, depth 20
        // does not move past the first. A point in a gap is still part of the line but belongs to
        // no interval.
        while (cursor < zones.size() && zones[cursor]->getBase() < d)
            ++cursor;
        if (cursor < zones.size() && zones[cursor]->getTop() <= d && zones[cursor]->getBase() >= d) {
            zones[cursor]->profileY().push_back(py);
            zones[cursor]->profileX().push_back(px);
        }
    }

    // The scale: a tick and the class label left of each boundary, and a line down the panel.
    const float dataTop = y + headerHeight;
    const float bottom = y + height;
    const std::vector<float>& bounds = grainSizeBoundaries(carbonateScale);
    const std::vector<const char*>& labels = grainSizeLabels(carbonateScale);
    ScopedFont font(display, chartFontFace.c_str(), 2.0f, 400, 90);
    std::vector<float> axis = {xg};
    for (float b : bounds)
        axis.push_back(grainSizeAxisX(xg, lithWidth, b));
    for (std::size_t i = 0; i < axis.size(); ++i) {
        drawLine(display, axis[i], dataTop, axis[i], dataTop - scaleTick, DASH_SOLID);
        // There may be fewer labels than axis lines, since the axis has one more entry than the
        // boundaries.
        if (i < labels.size())
            drawText(display, axis[i] - 1.0f, dataTop - 0.5f - scaleTick, labels[i]);
        ScopedPen line(display, getCategoryColour("**LOG"), 0.1f);
        drawLine(display, axis[i], dataTop, axis[i], bottom, DASH_SOLID);
    }

    // Intervals without profile points take their lithology's grain size.
    if (!intervals || !showMainLithology)
        return;
    for (IntLithZone* zone : zones) {
        if (!zone->profileY().empty() || zone->getLithId() <= 0)
            continue;
        LithPatBase* pattern = lithPatList.find(zone->getLithId());
        if (!pattern) {
            // The pattern is requested rather than loaded during painting, so this interval goes
            // without a profile in the current drawing.
            lithPatList.request(zone->getLithId());
            continue;
        }
        if (pattern->grainSize <= 0.0f)
            continue;
        const float px = grainSizeAxisX(xg, lithWidth, pattern->grainSize);
        // Two points at the same size, one at each end, give the interval a straight vertical
        // edge.
        zone->profileY().push_back(mappedY(zone->getBase()));
        zone->profileX().push_back(px);
        zone->profileY().push_back(mappedY(zone->getTop()));
        zone->profileX().push_back(px);
    }
}

std::string IntLithPanel::shownTitle() const
{
    return showGrainSize && lithWidth < 26.0f ? "       " + title : title;
}

LithologyColumnOptions IntLithPanel::lithologyOptions() const
{
    // Gap blanking, drawing and key registration take their options from here, so they treat the
    // column alike.
    LithologyColumnOptions options;
    options.asText = showAsText;
    options.grainSize = showGrainSize;
    options.coreBased = coreDepths;
    return options;
}

void IntLithPanel::registerKeys(zDisplay* display)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return;
    // Registration has no test against the visible area, so the key does not depend on which part
    // of the chart is being painted.
    registerPanelHeaderKeys(display, width, headerHeight, shownTitle());
    if (intervals && showMainLithology)
        registerIntLithKeys(display, well, intervals.get(), columnArea(), lithologyOptions());
    if (qualifiers && showQualifiers)
        registerIntLithSymbolKeys(well, qualifiers.get(), columnArea(), coreDepths);
}

void IntLithPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return;
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, shownTitle());

    const ColumnArea area = columnArea();
    // Gaps are blanked before the profile is drawn, so the blanking cannot cover its line.
    if (intervals && showMainLithology)
        blankLithologyGaps(display, well, intervals.get(), area, lithologyOptions());
    // Has to precede drawIntLithPanel: it clears and refills the profile points held in the
    // intervals that call receives.
    if (showGrainSize)
        drawGrainSize(display, *well);
    if (intervals && showMainLithology)
        drawIntLithPanel(display, visible, well, intervals.get(), area, lithologyOptions());
    if (qualifiers && showQualifiers)
        drawIntLithSymbols(display, well, qualifiers.get(), area, coreDepths);
    // On a printer a white strip 2 units wide covers whatever ran past the panel's right edge.
    if (display->kind() == zDisplayPrinter) {
        ScopedPen pen(display, zColor(255, 255, 255), 0.0f);
        ScopedBrush brush(display, zColor(255, 255, 255));
        drawRectangle(display, x + width, area.originY, x + width + 2.0f, y + height);
    }
}
