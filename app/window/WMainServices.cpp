// The main window's services that the commands, the canvas and the dialogs
// call after nearly every change of the chart: loading a chart or a template
// under the wait form, keeping the chart's size, the tool bar and the insert
// items in step with the chart, the design and data modes, and releasing the
// data of a chart that is closed.
#include "app/window/WMain.h"

#include "app/startup/DWaitForm.h"
#include "app/startup/LithologyLoading.h"
#include "app/canvas/DLithTools.h"
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/WellList.h"
#include "lithology/LithPatList.h"
#include "panels/LithPalette.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

namespace {

constexpr const char* unkeptEditsNote =
    "The lines of correlation edited on this chart are not saved here and are lost when it closes:\n"
    "use Depth/Age chart in Kerrowin to edit LOC.";

} // namespace

int WMain::loadChart(int chartId)
{
    DWaitForm wait(nullptr);
    wait.progress(loadingChartMessage, 0);
    return loadChart(chartId, wait);
}

int WMain::loadChart(int chartId, DWaitForm& wait)
{
    dropHitRectangles();
    int loaded = 0;
    {
        // One read transaction up to the paint, which may show messages.
        LoadScope load;
        loaded = chartDocument->loadChart(chartId, &wait);
        // A refused chart left the open one as it was, laid out as it was.
        if (loaded)
            canvas_->showTopLeft();
        updateTitle();
        // The size before the paint, so that the border and the scroll ranges
        // are the new chart's; the patterns its keys show are loaded before it.
        updateChartSize();
    }
    canvas_->invalidate();
    canvas_->paintNow();
    wait.shutdown();
    return loaded;
}

int WMain::loadTemplate(int templateId, int insertAt)
{
    DWaitForm wait(nullptr);
    wait.progress("Loading template. Please wait...", 0);
    int loaded = 0;
    {
        zWaitCursor busy;
        dropHitRectangles();
        loaded = chartDocument->loadTemplate(templateId, insertAt, &wait);
        // A template that replaced the chart's panels is a chart opened.
        if (loaded && insertAt == -1)
            canvas_->showTopLeft();
        if (loaded)
            chartDocument->chartChanged(ChartChange::Layout);
        canvas_->invalidate();
        updateChartSize();
    }
    wait.shutdown();
    return loaded;
}

void WMain::updateChartSize()
{
    // Panels put into a chart that no open read for (a new one) draw what
    // an open reads, read before they paint.
    if (!chartDocument->panels().empty()) {
        OneFailureMessage once;
        chartCaches::readForOpen();
    }
    chartDocument->computeExtents(chartWidth, chartHeight);
    toolbar_->showChartSize(chartWidth, chartHeight);
    canvas_->updateScrollLimits();
    updateInsertMenus();
    loadPatternsForKeys();
}

void WMain::loadPatternsForKeys()
{
    // An open palette offers what the database holds now, as the keys show it.
    if (!::loadPatternsForKeys(*chartDocument, lithPalette != nullptr))
        return;
    if (DLithTools* palette = lithPalette ? lithToolsWindow() : nullptr)
        palette->refreshControls();
}

void WMain::updateInsertMenus()
{
    for (const Command& c : commandTable())
        if (c.handler == &WMain::insertPanel && menu()->hasItem(c.id)) {
            if (insertOffered(c.id))
                enableMenuItem(c.id);
            else
                disableMenuItem(c.id);
        }
}

void WMain::enterDataMode()
{
    canvas_->dataMode = 1;
    canvas_->setCursor(zCursor::Cross);
    showDataModeText(true);
    menu()->checkItem(IDM_DATA_MODE);
    if (const auto& clear = chartPaintServices().clearHitObjects)
        clear();
    canvas_->clearLocHandles();
}

void WMain::enterDesignMode()
{
    canvas_->dataMode = 0;
    canvas_->lineEditState = 0;
    canvas_->setCursor(zCursor::Arrow);
    showDataModeText(false);
    // The selected item's inverted frame, drawn once more, goes.
    const ChartPaintServices& services = chartPaintServices();
    if (services.hitObjectsPresent && services.hitObjectsPresent() && services.drawHitSelection)
        services.drawHitSelection(canvas_->display());
    if (services.clearHitObjects)
        services.clearHitObjects();
    canvas_->clearLocHandles();
    menu()->uncheckItem(IDM_DATA_MODE);
}

void WMain::savePanelData()
{
    zWaitCursor busy;
    dropHitRectangles();
    if (PanelBase* panel = chartDocument->selectedPanel())
        panel->saveEdits();
}

int WMain::confirmDataModified()
{
    if (chartDocument->anyDataModified()) {
        zMessage question(this,
                          "The data within one or more of the panels\nin this chart has been modified.\n\n"
                          "Do you wish to save these data?",
                          "Data Modified", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (question.isCancel())
            return 1;
        if (question.isYes()) {
            zWaitCursor busy;
            // A save that failed has said why: the chart and its edits stay.
            if (!chartDocument->saveModifiedData())
                return 1;
        }
    }
    // Offering to save what no save keeps would only end in a refusal.
    if (chartDocument->anyUnkeptEdits())
        zMessage(this, unkeptEditsNote, "Data Modified", MB_OK | MB_ICONINFORMATION);
    return 0;
}

void WMain::clearChart()
{
    dropHitRectangles();
    clearLines();
    wellList.deleteWells();
    while (auto* group = static_cast<Txgroup*>(groupList.pop()))
        delete group;
    lithPatList.clearUsed();
}

void WMain::wellDepthPair(int wellId, double top, double base, double& outTop, double& outBase)
{
    outTop = top;
    outBase = base;
    // Only a real well: asking the cache for -1 would make a placeholder well.
    if (wellId > 0 && wellTypeCharacter(wellId) == 'O') {
        outTop = -top;
        outBase = -base;
    }
}
