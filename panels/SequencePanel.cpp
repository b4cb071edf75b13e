/*
 * Draws up to three columns side by side for a well: units, sub-units and the surface picks they
 * are built from. Binding loads the picks for the current interpretation and derives both zone
 * lists from them, so a change of interpretation has to be followed by reload(). Key registration
 * leaves plans that painting hands to the drawing functions, and dropping the data clears those
 * plans with it. Drawing, keys and background bands take their column edges from columns(), while
 * the hit rectangles step across the page by themselves.
 */
#include "panels/SequencePanel.h"

#include "chart/ColumnFrame.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/SequencePicks.h"
#include "chart/ZoneDrawing.h"
#include "panels/ZonePanelBody.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Sample.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/ZoneColumnPanel.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>

namespace {

const zColor black(0, 0, 0);

} // namespace

SequencePanel::SequencePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_SEQUENCE, 0.0f, py, 30.0f, 0.0f, ""), surfacePicks(std::make_unique<SQPickList>())
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    // Has to differ from the new id when setWell() runs at the end, or that call would return
    // without loading.
    wellId = 0;
    headerHeight = 70.0f;
    depthMode = 0;
    recomputeHeight();
    setColumnWidths(10.0f, 15.0f);
    setTitle("Sequence");
    zonePanel = 1;
    setWell(newWellId);
}

SequencePanel::~SequencePanel() = default;

void SequencePanel::setColumnWidths(float zoneWidth, float pickWidth)
{
    zoneColumnWidth = zoneWidth;
    picksColumnWidth = pickWidth;
    // The flags are read at the time of the call, so this has to be called again after one of them
    // changes. Widths of 10 and 15 with sub-units hidden give 10 + 15 = 25.
    width = (plotUnits ? zoneWidth : 0.0f) + (plotSubUnits ? zoneWidth : 0.0f) + (plotPicks ? pickWidth : 0.0f);
}

void SequencePanel::setPlotPickAges(int flag)
{
    // The ages are fetched when the option is switched on, before the flag is set; switching it
    // off needs no data.
    if (flag)
        if (Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr)
            loadSampleSrAges(*well, interpretationId);
    plotPickAges = flag;
}

// ---------------------------------------------------------------- binding

void SequencePanel::dropData()
{
    // The plans point into the data.
    unitPlan_ = subUnitPlan_ = nullptr;
    pickPlan_ = nullptr;
    unitZones.reset();
    subUnitZones.reset();
    // Emptied but not destroyed, so the pick list exists even without a well, whereas the zone
    // lists are null then and have to be tested.
    surfacePicks->clear();
}

void SequencePanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    dropData();
    // The id is kept even when the well was not found. Another setWell() with it then returns at
    // once; reload() is the way to try the lookup again.
    wellId = newWellId;
    if (!well)
        return;
    elevation = well->type == 'O' ? 1 : 0;
    // The picks have to be in before the zone lists, which are built from them: level 1 for the
    // units and level 2 for the sub-units.
    loadSurfacePicks(*surfacePicks, well, interpretationId);
    unitZones = std::make_unique<IGDList>(*surfacePicks, well, interpretationId, 1);
    subUnitZones = std::make_unique<IGDList>(*surfacePicks, well, interpretationId, 2);
    for (IGDList* list : {unitZones.get(), subUnitZones.get()}) {
        // Zones whose samples are missing go first, so that terms are read just for those that
        // stay.
        list->removeZonesWithMissingSamples(well);
        readZoneTerms(*list);
    }
}

int SequencePanel::getWell()
{
    return wellId;
}

void SequencePanel::reload()
{
    // Goes through 0 because setWell() ignores the id it already has. The zone lists are destroyed
    // and built anew, so changes held in them alone do not survive.
    const int previous = wellId;
    setWell(0);
    setWell(previous);
}

int SequencePanel::isModified()
{
    return unitZones ? unitZones->isModified() : 0;
}

IGDList* SequencePanel::itemListAt(float)
{
    return nullptr;
}

void SequencePanel::columnExtent(float, float& left, float& right)
{
    left = x;
    right = x + 2 * zoneColumnWidth + picksColumnWidth;
}

// ---------------------------------------------------------------- drawing

SequencePanel::Columns SequencePanel::columns() const
{
    // An entry left empty means the column is not drawn; callers test for presence, so an edge at
    // 0 still counts. With widths of 10 and 15 and everything shown, the edges are x, x + 10 and x
    // + 20. makeHitObjects() repeats these steps and has to be changed along with them.
    Columns c;
    float cx = x;
    if (plotUnits && unitZones) {
        c.units = cx;
        cx += zoneColumnWidth;
    }
    if (plotSubUnits) {
        if (subUnitZones)
            c.subUnits = cx;
        cx += zoneColumnWidth;
    }
    if (plotPicks)
        c.picks = cx;
    return c;
}

ZoneColumnOptions SequencePanel::zoneOptions() const
{
    // "Use Neither" fills no unit either.
    return {plotBoundaryValues, useAbbreviations, verticalText, pickFill > 0 ? 1 : 0, fontSize, interpretationId};
}

SequencePickOptions SequencePanel::pickOptions() const
{
    return {plotBoundaryValues, pickFill, fontSize, plotPickAges};
}

Well* SequencePanel::shownWell() const
{
    // Looked up at each use; the panel keeps the id and no pointer to the well.
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

void SequencePanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    // The title is left empty here because it is drawn below in the upper part of the header
    // alone.
    drawPanelHeader(display, x, y, width, height, headerHeight, std::string());
    // The lower part of the header is kept for the column captions. With a multiplier of 1 and a
    // header of 70, the title gets 40 and the captions 30.
    const float titleHeight = headerHeight - 30.0f * CHRTTIMUL;
    {
        ScopedPen pen(display, black, outlineWidth());
        drawLine(display, x, y + titleHeight, x + width, y + titleHeight, DASH_SOLID);
    }
    drawHeaderTitle(display, x, y, width, titleHeight, title, 0);

    Well* well = shownWell();
    auto caption = [&](float left, float columnWidth, const char* text) {
        drawHeaderTitle(display, left, y + titleHeight, columnWidth, headerHeight - titleHeight, text, 1);
    };
    // Runs from under the title to the foot of the panel, through the captions. The units column
    // calls for none, as its left edge is the panel's own.
    auto separator = [&](float at) {
        ScopedPen pen(display, black, outlineWidth());
        drawLine(display, at, y + titleHeight, at, y + height, DASH_SOLID);
    };
    const Columns c = columns();
    const ZoneColumnOptions zones = zoneOptions();
    // The plan is null until registerKeys() has run for the present data.
    if (c.units) {
        drawZonePanel(display, well, unitZones.get(), panelColumnArea(*this, *c.units, zoneColumnWidth), zones,
                      unitPlan_);
        caption(*c.units, zoneColumnWidth, "Units");
    }
    if (c.subUnits) {
        separator(*c.subUnits);
        drawZonePanel(display, well, subUnitZones.get(), panelColumnArea(*this, *c.subUnits, zoneColumnWidth), zones,
                      subUnitPlan_);
        caption(*c.subUnits, zoneColumnWidth, "Sub-Units");
    }
    if (c.picks) {
        if (plotPickAges) {
            ScopedFont font(display, chartFontFace.c_str(), 1.5f, 400, 90);
            drawText(display, *c.picks + picksColumnWidth - 2.0f, y + headerHeight, "Age (Ma)");
        }
        separator(*c.picks);
        drawSequencePicks(display, well, surfacePicks.get(), panelColumnArea(*this, *c.picks, picksColumnWidth),
                          pickOptions(), pickPlan_);
        caption(*c.picks, picksColumnWidth, "Picks");
    }
}

void SequencePanel::registerKeys(zDisplay* display)
{
    Well* well = shownWell();
    const Columns c = columns();
    // Cleared first, so that a column hidden since the last call does not keep an old plan.
    unitPlan_ = subUnitPlan_ = nullptr;
    pickPlan_ = nullptr;
    // The plan is made for the area and options of this moment, the same expressions that draw()
    // passes along with it.
    if (c.units)
        unitPlan_ = registerZoneKeys(display, well, unitZones.get(),
                                     panelColumnArea(*this, *c.units, zoneColumnWidth), zoneOptions());
    if (c.subUnits)
        subUnitPlan_ = registerZoneKeys(display, well, subUnitZones.get(),
                                        panelColumnArea(*this, *c.subUnits, zoneColumnWidth), zoneOptions());
    if (c.picks)
        pickPlan_ = registerSequencePickKeys(display, well, surfacePicks.get(),
                                             panelColumnArea(*this, *c.picks, picksColumnWidth), pickOptions());
}

// Zones alone give bands; the picks column adds none.
void SequencePanel::addBackgroundBands()
{
    Well* well = shownWell();
    const Columns c = columns();
    if (c.units)
        addZoneBands(well, unitZones.get(), panelColumnArea(*this, *c.units, zoneColumnWidth), zoneOptions());
    if (c.subUnits)
        addZoneBands(well, subUnitZones.get(), panelColumnArea(*this, *c.subUnits, zoneColumnWidth), zoneOptions());
}

// ---------------------------------------------------------------- data mode

void SequencePanel::makeHitObjects()
{
    hitObjects.clear();
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return;
    // Everything below is in metres, which is why pageY passes 'M' and not the panel's units.
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    // std::clamp needs its lower bound first, so the two ends are put in order.
    const float low = std::min(topM, baseM), high = std::max(topM, baseM);
    auto pageY = [&](float depth) { return depthToChartY(y, headerHeight, topM, scale, 'M', depth); };
    auto zoneRectangles = [&](IGDList& list, float cx) {
        list.rewind();
        while (auto* item = static_cast<IGDBase*>(list.next())) {
            // The list is walked through its base type, and items that are not zones get no
            // rectangle.
            auto* zone = dynamic_cast<IGDZone*>(item);
            if (!zone)
                continue;
            // Zones are cut to the range: with 1000 to 1200 shown, one from 950 to 1100 gets a
            // rectangle from 1000 to 1100, and one wholly above shrinks to zero height at the top.
            const int negate = well->type == 'O';
            const float top =
                std::clamp(coreShiftedDepth(*well, zone->getTop(negate), zone->getTopSampleType()), low, high);
            const float base =
                std::clamp(coreShiftedDepth(*well, zone->getBase(negate), zone->getBaseSampleType()), low, high);
            // The rectangle is given a pointer to a zone owned by the list, so the hit objects
            // have to be made again once the lists are dropped.
            auto* hit = new gfxObject(cx, pageY(top), zoneColumnWidth, pageY(base) - pageY(top), zone);
            hit->setName(zone->getUpperLabel(0));
            hitObjects.addSorted(hit);
        }
    };
    float cx = x;
    if (plotUnits && unitZones) {
        zoneRectangles(*unitZones, cx);
        cx += zoneColumnWidth;
    }
    if (plotSubUnits) {
        if (subUnitZones)
            zoneRectangles(*subUnitZones, cx);
        cx += zoneColumnWidth;
    }
    if (!plotPicks)
        return;
    surfacePicks->rewind();
    while (SQPick* pick = surfacePicks->next()) {
        // Without a sample there is no depth to place the pick at.
        if (!pick->sample)
            continue;
        const std::string type = pick->sample->getType();
        float depth = static_cast<float>(pick->sample->getDepth('M'));
        // Held at the top of the range: a pick at 990 with the top at 1000 is placed at 1000. The
        // depth is negated for an 'O' well before the core shift, as the range is.
        depth = std::max(coreShiftedDepth(*well, well->type == 'O' ? -depth : depth, type), topM);
        // Unlike a zone, a pick passes no object, so its name is what identifies the rectangle.
        auto* hit = new gfxObject(cx, pageY(depth), picksColumnWidth, 30.0f, nullptr);
        hit->setName(pick->inf);
        hitObjects.addSorted(hit);
    }
}

// ---------------------------------------------------------------- stored text

void SequencePanel::writeAttributes(std::string& text)
{
    // Reports the missing well but goes on, so the text still comes out whole.
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in SequencePanel");
    PanelBase::writeAttributes(text);
    namespace f = sequenceField;
    StoredTextWriter out(text);
    out.put(f::unitWidth, zoneColumnWidth);
    out.put(f::boundaryValues, plotBoundaryValues);
    out.put(f::well, wellId);
    // Written as 0, and read() does not ask for it.
    out.put(f::unused, 0);
    out.put(f::version, interpretationId);
    out.put(f::depthMode, depthMode);
    out.put(f::abbreviations, useAbbreviations);
    out.put(f::verticalText, verticalText);
    out.put(f::pickWidth, picksColumnWidth);
    out.put(f::plotPicks, plotPicks);
    out.put(f::pickFill, pickFill);
    out.put(f::pickAges, plotPickAges);
    out.put(f::fontSize, fontSize);
    out.put(f::plotUnits, plotUnits);
    out.put(f::plotSubUnits, plotSubUnits);
}

std::unique_ptr<PanelBase> SequencePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = sequenceField;
    const int well = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<SequencePanel>(context.top, context.base, context.units, context.scale, well, context.y);
    // Also settles the fallback further down: a text without the field gets no picks column.
    panel->plotPicks = 0;
    const float zoneWidth = fields.get(f::unitWidth, panel->zoneColumnWidth);
    panel->setColumnWidths(zoneWidth, zoneWidth);
    panel->setPlotBoundaryValues(fields.get(f::boundaryValues, panel->plotBoundaryValues));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    panel->interpretationId = fields.get(f::version, panel->interpretationId);
    // The constructor bound the well before the stored interpretation was known, so picks and
    // zones are loaded again for it.
    if (panel->interpretationId != 0)
        panel->reload();
    context.depthMode(fields, f::depthMode, *panel);
    panel->useAbbreviations = fields.get(f::abbreviations, panel->useAbbreviations);
    panel->verticalText = fields.get(f::verticalText, panel->verticalText);
    panel->plotPicks = fields.get(f::plotPicks, panel->plotPicks);
    const float pickWidth = fields.get(f::pickWidth);
    panel->pickFill = fields.get(f::pickFill, panel->pickFill);
    panel->plotPickAges = fields.get(f::pickAges, panel->plotPickAges);
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    panel->plotUnits = fields.get(f::plotUnits, panel->plotUnits);
    panel->plotSubUnits = fields.get(f::plotSubUnits, panel->plotSubUnits);
    // Repeated because the width is a sum over the plot flags, which were not all read at the
    // first call.
    panel->setColumnWidths(zoneWidth, pickWidth);
    return panel;
}

std::vector<std::pair<int, std::string>> chartSequenceSurfaces()
{
    std::vector<std::pair<int, std::string>> surfaces;
    if (!chartDocument)
        return surfaces;
    for (PanelBase* panel : chartDocument->panels()) {
        auto* sequence = dynamic_cast<SequencePanel*>(panel);
        if (!sequence)
            continue;
        SQPickList& picks = sequence->picks();
        // The list keeps its own reading position, so a walk starts with a rewind and must not be
        // nested in another over the same list.
        picks.rewind();
        // Nothing is filtered: a surface picked twice, or shown by two panels, appears twice in
        // the result, in panel order and then pick order.
        while (SQPick* pick = picks.next())
            surfaces.emplace_back(pick->surface_id, pick->surface.name);
    }
    return surfaces;
}
