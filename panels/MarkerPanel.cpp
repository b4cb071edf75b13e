/*
 * Shows the seismic markers of one well as a chart column. The base class supplies the bound well
 * and the items, and shared painters draw the body first and then the header. Without a bound
 * well, neither drawing nor key registration does anything.
 */
#include "panels/MarkerPanel.h"

#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "model/IGDTypes.h"
#include "panels/WellColumnPainters.h"
#include "platform/zapp/zDisplay.h"

MarkerPanel::MarkerPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : WellItemsPanel(PANEL_MARKERS, IGD_SEISMIC_MARKER, "Markers", top, base, unitsLetter, newScale, py, 10.0f, 0)
{
    setWell(newWellId);
    // The column is as tall as its depth range, so the constructor arguments fix both.
    height = depthRangeLength();
}

void MarkerPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = boundWell();
    if (!well || panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawMarkerPanel(display, well, items(), dataArea(), plotBoundaryDepths);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
}

void MarkerPanel::registerKeys(zDisplay* display)
{
    if (boundWell())
        registerPanelHeaderKeys(display, width, headerHeight, title);
}

void MarkerPanel::writeAttributes(std::string& text)
{
    writeOwnFields(text, "Markers");
}

std::unique_ptr<PanelBase> MarkerPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    auto panel = readPanel<MarkerPanel>(fields, context);
    // A title held by the context replaces the panel's own; an empty one leaves it alone.
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    return panel;
}
