/*
 * Loads the lithology patterns when they are first needed, with a wait form showing progress.
 * loadPatternsForKeys() decides whether a chart needs them and calls loadLithologyPatterns(),
 * which does nothing once the list is loaded.
 */
#include "app/startup/LithologyLoading.h"

#include "app/startup/DWaitForm.h"
#include "app/canvas/MainPane1.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/LithologyTables.h"
#include "model/StartupPreferences.h"
#include "lithology/LithPatList.h"

void loadLithologyPatterns()
{
    if (lithPatList.isLoaded())
        return;
    DWaitForm wait(nullptr);
    wait.progress("Loading lithology. Please wait...", 0);
    const int count = storedPatternCount();
    lithPatList.loadAll([&wait, count](int added) {
        // Guards the division when no patterns are counted. With a count of 120, 30 added gives
        // 3000 / 120 = 25 percent.
        if (count > 0)
            wait.progress("Loading lithology. Please wait...", added * 100 / count);
    });
    // A list that could not be read whole is read again when next needed.
    if (lithPatList.isLoaded()) {
        // Measuring needs the canvas's display, so it is skipped while there is no canvas.
        if (chartCanvas)
            lithPatList.measureLabels(chartCanvas->display());
        lithPatList.loadScheme(CH_LITHSCH);
    }
    wait.shutdown();
}

bool loadPatternsForKeys(PanelList& document, bool paletteOpen)
{
    // An open palette is reason enough; otherwise one chart key panel with lithology keys turned
    // on suffices.
    bool whole = paletteOpen;
    for (PanelBase* panel : document.panels())
        whole = whole || (panel->kind().role == PanelRole::ChartKey && panel->layoutOption(LAYOUT_LITHOLOGY_KEYS));
    if (!whole || lithPatList.isLoaded())
        return false;
    loadLithologyPatterns();
    return true;
}
