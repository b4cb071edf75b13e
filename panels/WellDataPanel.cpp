/*
 * Holds what columns bound to one well have in common: the width, the well id, the plotting choice
 * and their stored fields. Item columns add a list of the well's records, owned by the panel and
 * replaced whenever the well changes. The hit objects are built with pointers to the list's items,
 * so makeHitObjects has to run again after setWell or reload before they are used.
 */
#include "panels/WellDataPanel.h"

#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zGeometry.h"

namespace {

constexpr float wellDataHeaderHeight = 70.0f;

} // namespace

WellDataPanel::WellDataPanel(int typeCode, const char* title, float top, float base, char unitsLetter,
                             float newScale, float py, float defaultWidth, int plotDepths)
    : PanelBase(typeCode, 0.0f, py, defaultWidth, 0.0f, title), panelWidth(defaultWidth),
      plotBoundaryDepths(plotDepths)
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = wellDataHeaderHeight;
    depthMode = 0;
    wellId = 0;
    zonePanel = 1;
}

void WellDataPanel::setPanelWidth(float newWidth)
{
    // Both widths must stay equal: the drawing area uses panelWidth, while itemListAt tests
    // against width.
    panelWidth = newWidth;
    width = newWidth;
}

void WellDataPanel::columnExtent(float, float& left, float& right)
{
    left = x;
    right = x + panelWidth;
}

Well* WellDataPanel::boundWell() const
{
    // Looked up at each call, so no pointer is kept to a well that may leave the cache.
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

ColumnArea WellDataPanel::dataArea() const
{
    return panelColumnArea(*this, x, panelWidth);
}

StoredTextWriter WellDataPanel::writeOwnFields(std::string& text, const char* className)
{
    namespace f = wellDataField;
    // An unbound panel is reported but still written, with well 0.
    if (wellId == 0)
        reportDbError(std::string("WELL_ID = 0 in ") + className);
    PanelBase::writeAttributes(text);
    StoredTextWriter out(text);
    out.put(f::width, panelWidth);
    out.put(f::boundaryDepths, plotBoundaryDepths);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    // The writer is handed back so that a derived panel can put its own fields after these.
    return out;
}

void WellDataPanel::readOwnFields(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = wellDataField;
    setPanelWidth(fields.get(f::width));
    setPlotBoundaryDepths(fields.get(f::boundaryDepths));
    context.depthMode(fields, f::depthMode, *this);
}

int WellDataPanel::wellToRead(const PanelFields& fields, PanelReadContext& context)
{
    if (context.useStored)
        return context.wellFrom(fields, wellDataField::well);
    // A well that comes from the context is loaded first, so that setWell can find it in the
    // cache.
    if (context.wellId > 0)
        ensureWellLoaded(context.wellId);
    return context.wellId;
}

// ---------------------------------------------------------------- items

WellItemsPanel::WellItemsPanel(int typeCode, int igdType, const char* title, float top, float base,
                               char unitsLetter, float newScale, float py, float defaultWidth, int plotDepths)
    : WellDataPanel(typeCode, title, top, base, unitsLetter, newScale, py, defaultWidth, plotDepths),
      igdType_(igdType)
{
}

WellItemsPanel::~WellItemsPanel() = default;

// Lends the list without giving it up. Both edges count as inside; null means the point is outside
// or no well is set.
IGDList* WellItemsPanel::itemListAt(float px)
{
    const float d = px - x;
    return d >= 0.0f && d <= width ? items_.get() : nullptr;
}

void WellItemsPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    items_.reset();
    // Unlike bindCachedWell, this keeps the id even when the cache lacks the well, so it is not
    // lost when the panel is stored.
    wellId = newWellId;
    elevation = well && well->type == 'O' ? 1 : 0;
    // A well missing from the cache leaves the list empty.
    if (wellId != 0)
        items_ = std::make_unique<IGDList>(igdType_, 1, 1, well, 'M', 0, 0);
}

void WellItemsPanel::reload()
{
    const int previous = wellId;
    // setWell ignores the id it already has, so the panel goes through 0 to drop the list and
    // build it anew.
    setWell(0);
    setWell(previous);
}

int WellItemsPanel::isModified()
{
    return items_ && items_->isModified() ? 1 : 0;
}

void WellItemsPanel::makeHitObjects()
{
    hitObjects.clear();
    if (!items_)
        return;
    const Well* well = boundWell();
    const int negate = well && well->type == 'O';
    items_->rewind();
    while (auto* item = static_cast<IGDBase*>(items_->next())) {
        // Drawn where the column draws it: an elevation well's items negated.
        float depth = metresToFeet(item->getTop(negate), units);
        // An item that starts above the range is held at its top, not placed over the header: with
        // the panel starting at 1000, an item from 990 is put at 1000.
        if (depth < topDepth)
            depth = topDepth;
        const float itemY = depthToChartY(y, headerHeight, topDepth, scale, units, depth);
        hitObjects.addSorted(new gfxObject(x, itemY, panelWidth, 0.0f, item));
    }
}
