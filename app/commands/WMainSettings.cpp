// The main window's settings commands: page margins, fit to page, the
// preference dialogs, the colour editors, labels, scales and chart properties.
#include "app/window/WMain.h"

#include "app/settings/DChartProperties.h"
#include "app/canvas/DLithTools.h"
#include "app/settings/DMargins.h"
#include "app/settings/DPreferences.h"
#include "app/settings/DcolourMisc.h"
#include "app/settings/DedColour.h"
#include "app/settings/DlabelPref.h"
#include "app/settings/DscalePref.h"
#include "app/canvas/MainPane1.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"

namespace {

// The chart told how far the command changed it, its size taken and the
// canvas repainted.
void chartChanged(MainPane1* canvas, ChartChange what)
{
    if (chartDocument) {
        chartDocument->chartChanged(what);
        chartDocument->computeExtents(chartWidth, chartHeight);
    }
    if (canvas) {
        canvas->updateScrollLimits();
        canvas->invalidate();
    }
}

// The Super user commands tell anyone else why nothing opens.
bool superUser(zWindow* owner, const char* refusal)
{
    if (currentUser.isSuperUser())
        return true;
    zMessage(owner, refusal, "Charts", MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

int WMain::pageMargins(zCommandEvt*)
{
    DMargins dialog(this);
    if (dialog.run()) {
        dialog.values.apply();
        chartChanged(canvas_, ChartChange::Layout);
    }
    return 1;
}

int WMain::fitToPage(zCommandEvt*)
{
    CH_FITPAGE = CH_FITPAGE ? 0 : 1;
    putUserPrefInt(currentUser.user_id, "CH_FITPAGE", CH_FITPAGE);
    commitOrRollBack();
    menu()->checkItem(636, CH_FITPAGE != 0);
    return 1;
}

int WMain::chartPreferences(zCommandEvt*)
{
    const int header = static_cast<int>(CH_PANELHD);
    const int coreCorrections = CH_CORECR;
    const int cuttingCorrections = CH_OTHERCR;
    const int duplicateLines = CH_SPCLINE;
    const int lithologyScheme = CH_LITHSCH;

    std::string logFolder;
    {
        DPreferences dialog(this);
        // Cancel leaves the chart as it is drawn and stored.
        if (!dialog.run())
            return 1;
        logFolder = dialog.values.logFolder;
    }
    if (coreCorrections != CH_CORECR || cuttingCorrections != CH_OTHERCR)
        for (Well* well : wellList.wells()) {
            if (CH_CORECR || CH_OTHERCR)
                well->applyCoreShifts(CH_CORECR, CH_OTHERCR);
            else
                well->resetSampleShifts();
        }
    // Laying the chart out marks it modified: only a header height that
    // changed changes what a save would store.
    const int wasModified = chartDocument ? chartDocument->isModified() : 0;
    bool headersChanged = false;
    if (chartDocument)
        for (PanelBase* panel : chartDocument->panels()) {
            // A panel that is all header (a blank) keeps the height it was given.
            if (panel->kind().heightRule != HeightRule::HeaderIsHeight && panel->headerHeight != CH_PANELHD) {
                const float before = panel->headerHeight;
                panel->setHeaderHeight(CH_PANELHD);
                headersChanged = headersChanged || panel->headerHeight != before;
            }
        }
    if (static_cast<int>(CH_PANELHD) != header) {
        putUserPrefFloat(currentUser.user_id, "CH_HHEIGHT", CH_HHEIGHT);
        commitOrRollBack();
    }
    if (lithologyScheme != CH_LITHSCH && lithPatList.isLoaded()) {
        lithPatList.loadScheme(CH_LITHSCH);
        if (DLithTools* palette = lithToolsWindow())
            palette->refreshControls();
    }
    if (logFolder != CH_WNLDIR || userPrefNotStored(currentUser.user_id, "CH_WNLDIR")) {
        CH_WNLDIR = logFolderText(logFolder);
        putUserPrefText(currentUser.user_id, "CH_WNLDIR", "CH_UXLDIR", CH_WNLDIR);
        commitOrRollBack();
    }
    if (duplicateLines != CH_SPCLINE) {
        removeDerivedCorrelations();
        if (CH_SCALET == 3)
            deriveCorrelationCopies();
    }
    // Shifted samples move the taxa's samples and the events: every panel
    // takes the preferences afresh.
    chartChanged(canvas_, ChartChange::Settings);
    if (chartDocument && !headersChanged)
        chartDocument->setModified(wasModified);
    return 1;
}

int WMain::groupColours(zCommandEvt*)
{
    DedColour dialog(this);
    if (dialog.loaded()) {
        dialog.run();
        chartChanged(canvas_, ChartChange::Drawing);
    }
    return 1;
}

int WMain::miscColours(zCommandEvt*)
{
    if (!superUser(this, "You need the Super user privilege to edit colours"))
        return 1;
    DcolourMisc dialog(this);
    dialog.run();
    chartChanged(canvas_, ChartChange::Drawing);
    return 1;
}

int WMain::labelPreferences(zCommandEvt*)
{
    if (!superUser(this, "You need the Super user privilege to change fonts and labels"))
        return 1;
    DlabelPref dialog(this);
    if (!dialog.run())
        return 1;
    chartFontFace = dialog.values.fontFace;
    // The font and the labels are the program's, not the chart's: a save
    // would store nothing new.
    const int wasModified = chartDocument ? chartDocument->isModified() : 0;
    chartChanged(canvas_, ChartChange::Settings);
    if (chartDocument)
        chartDocument->setModified(wasModified);
    return 1;
}

int WMain::scalePreferences(zCommandEvt*)
{
    if (!superUser(this, "You need the Super user privilege to edit scales"))
        return 1;
    DscalePref dialog(this);
    dialog.run();
    return 1;
}

int WMain::chartProperties(zCommandEvt*)
{
    DChartProperties dialog(this);
    if (!dialog.run() || !chartDocument)
        return 1;
    ChartPropertiesValues& values = dialog.values;
    // The panels made again leave no data edits: the user saves them first or keeps the chart as it is.
    if (remakesPanels(values)) {
        if (confirmDataModified())
            return 1;
        // What data mode picked belongs to the panels about to be replaced.
        dropHitRectangles();
    }
    const ChartPropertiesOutcome outcome = applyChartProperties(values, *chartDocument, this);
    if (outcome.refused)
        return 1;
    CH_SCALE = values.scale();
    setChartDepths(values.top, values.base, CH_SCALE, values.wellId);
    if (outcome.renamed)
        updateTitle();
    if (outcome.changed) {
        zWaitCursor wait;
        chartChanged(canvas_, ChartChange::Settings);
    }
    return 1;
}
