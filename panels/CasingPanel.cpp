/*
 * Draws a well's casing items under a "Casing" header, and stores the column with its font size.
 * The constructor binds the well, and draw and registerKeys do nothing without one. Loading and
 * saving lean on the shared well item helpers, with the font size added after their fields.
 */
#include "panels/CasingPanel.h"

#include "chart/ChartLabels.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "model/IGDTypes.h"
#include "panels/WellColumnPainters.h"
#include "platform/zapp/zDisplay.h"

CasingPanel::CasingPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : WellItemsPanel(PANEL_CASING, IGD_CASING, "Casing", top, base, unitsLetter, newScale, py, 15.0f, 1)
{
    setWell(newWellId);
    height = depthRangeLength();
}

void CasingPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = boundWell();
    // This comes before the lock, so a panel out of view costs no drawing and shows no header
    // either.
    if (!well || panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, chartLabel("Casing"));
    drawCasingPanel(display, well, items(), dataArea(), plotBoundaryDepths, fontSize);
}

void CasingPanel::registerKeys(zDisplay* display)
{
    // The label and header height must match those in draw, so that the keys belong to the header
    // drawn.
    if (boundWell())
        registerPanelHeaderKeys(display, width, headerHeight, chartLabel("Casing"));
}

void CasingPanel::writeAttributes(std::string& text)
{
    StoredTextWriter out = writeOwnFields(text, "Casing");
    out.put(casingField::fontSize, fontSize);
}

std::unique_ptr<PanelBase> CasingPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    auto panel = readPanel<CasingPanel>(fields, context);
    // A text without a font size leaves the panel's default of 2.5.
    panel->fontSize = fields.get(casingField::fontSize, panel->fontSize);
    return panel;
}
