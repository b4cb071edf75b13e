// The main window's data-mode commands: the lithology palette, and the
// commands of a panel's data-mode menu, which the panel's editor runs.
// Saving is savePanelData.
#include "app/canvas/DLithTools.h"
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "panels/LithPalette.h"
#include "platform/zapp/zMessage.h"

namespace {

// The canvas opens the palette on the first interval it draws.
const bool paletteHooked = [] {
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

int WMain::editPanelData(zCommandEvt* e)
{
    if (e)
        canvas_->editorCommand(e->id);
    return 1;
}
