// The main window's data-mode commands on an interpreted lithology panel:
// switching to data mode, the lithology palette, deleting the picked item or
// the grain-size profile, and filling the background. Saving is savePanelData.
#include "app/DLithTools.h"
#include "app/MainPane1.h"
#include "app/WMain.h"
#include "chart/HitRectangles.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/IntLithPanel.h"
#include "panels/LithPalette.h"
#include "platform/zapp/zMessage.h"

namespace {

// Null stands for no chart, no selected panel or a panel of another kind, and the commands below
// treat all three as nothing to do. The static_cast is valid because the type code is tested
// first.
IntLithPanel* selectedLithology()
{
    PanelBase* panel = chartDocument ? chartDocument->selectedPanel() : nullptr;
    return panel && panel->typeCode == PANEL_INTERPRETED_LITHOLOGY ? static_cast<IntLithPanel*>(panel) : nullptr;
}

// The canvas opens the palette on the first interval it draws.
const bool paletteHooked = [] {
    // The hook is installed while the program's static objects are initialised; the bool exists
    // just to make that happen. The canvas is looked up when the hook is called, so it need not
    // exist yet at installation.
    openLithPalette = [] { openLithTools(chartCanvas ? chartCanvas->parent() : nullptr); };
    return true;
}();

} // namespace

void WMain::openLithologyPalette()
{
    openLithTools(this);
}

int WMain::lithologyPalette(zCommandEvt*)
{
    // With the palette already open the command ends here, without the notice below.
    if (lithPalette)
        return 1;
    openLithologyPalette();
    zMessage(this,
             std::string("This utility is now superceded by new lithology tools in the Standard Chart in Kerrowin\n"
                         "For more information see ") +
                 VXCHART_LITHOLOGY_HELP_ADDRESS,
             "Vantorix Lithology", MB_OK | MB_ICONINFORMATION);
    return 1;
}

int WMain::deleteGrainSizeProfile(zCommandEvt*)
{
    IntLithPanel* lith = selectedLithology();
    if (!lith)
        return 1;
    // A picked item takes precedence over the whole profile and goes without a question. Its item
    // pointer is fetched before the picks are cleared, and the picks are made again after the
    // deletion so that they match what is left.
    if (gfxObject* picked = hitObjects.findSelected()) {
        IGDBase* item = picked->item();
        hitObjects.drawSelection(canvas_->display());
        hitObjects.clear();
        if (item)
            lith->deleteItem(item);
        lith->makeHitObjects();
    } else if (lith->getShowGrainSize()) {
        zMessage question(this, "Delete grain size profile?", "Vxchart", MB_YESNO | MB_ICONQUESTION);
        if (!question.isYes())
            return 1;
        lith->deleteGrainSizeProfile();
    } else {
        return 1;
    }
    canvas_->invalidate();
    return 1;
}

int WMain::fillBackgroundLithology(zCommandEvt*)
{
    IntLithPanel* lith = selectedLithology();
    if (!lith)
        return 1;
    if (!lithPalette)
        openLithologyPalette();
    zMessage question(this, "Fill background lithology with currently selected pattern?", "Lithology",
                      MB_YESNO | MB_ICONQUESTION);
    if (!question.isYes())
        return 1;
    // Read after the answer, with the palette tested again in case none was opened. The value -1
    // makes a missing palette and a missing choice end in the same message.
    const long lithId = lithPalette ? lithPalette->selectedLithId() : -1;
    if (lithId < 0) {
        zMessage(this, "Select a lithology in the Lithology Palette first.", "VXChart", MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    if (lith->fillBackground(int(lithId)) > 0)
        canvas_->invalidate();
    return 1;
}
