/*
 * Draws a well's cored intervals in a column under a header, and stores and restores the column's
 * font size. Binding a well loads its cores but keeps just the id, and painting looks the well up
 * again through it. reload() works by unbinding the well and binding it again.
 */
#include "panels/CorePanel.h"

#include "chart/ChartLabels.h"
#include "drawing/DrawingScope.h"
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/WellColumnPainters.h"
#include "platform/zapp/zDisplay.h"

CorePanel::CorePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : WellDataPanel(PANEL_CORES, "Cores", top, base, unitsLetter, newScale, py, 15.0f, 1)
{
    setWell(newWellId);
    height = depthRangeLength();
}

void CorePanel::setWell(int newWellId)
{
    // Binding the same id again loads nothing, which is why reload() has to pass through 0 first.
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    if (well)
        well->loadCores(1);
    // The id is kept even when no well was found for it; elevation is then 0.
    wellId = newWellId;
    elevation = well && well->type == 'O' ? 1 : 0;
}

void CorePanel::reload()
{
    const int previous = wellId;
    setWell(0);
    setWell(previous);
}

void CorePanel::makeHitObjects()
{
    hitObjects.clear();
}

void CorePanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, chartLabel("Cores"));
    // The well is looked up at every paint: the cache may have dropped it.
    if (Well* well = boundWell(); well && !well->cores.empty())
        drawCorePanel(display, well, dataArea(), CH_CORECR, fontSize);
}

void CorePanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, chartLabel("Cores"));
}

void CorePanel::writeAttributes(std::string& text)
{
    StoredTextWriter out = writeOwnFields(text, "Core");
    out.put(coreField::fontSize, fontSize);
}

std::unique_ptr<PanelBase> CorePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    auto panel = readPanel<CorePanel>(fields, context);
    // A stored panel without a font size keeps the value the new panel already has, 2.5 by
    // default.
    panel->fontSize = fields.get(coreField::fontSize, panel->fontSize);
    return panel;
}
