// The chart commands that reach a chart: New, Open Chart, Save and Save As.
// A question about unsaved changes offers Yes, No and Cancel; Cancel leaves
// the chart as it was, and so does a Yes whose save is refused or cancelled.
#include "app/window/WMain.h"

#include "app/charts/DSaveChart.h"
#include "app/charts/DSelectChart.h"
#include "app/canvas/MainPane1.h"
#include "app/startup/DWaitForm.h"
#include "platform/zapp/zApp.h"
#include "chart/BackgroundBands.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zMessage.h"

bool WMain::offerToSave(const std::string& caption)
{
    if (!chartDocument->isModified())
        return true;
    zMessage question(this, "Save changes to this chart?", caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (question.isCancel())
        return false;
    // A Yes whose save did not store the chart keeps it open, changes and all.
    return !question.isYes() || saveChart();
}

bool WMain::runSaveDialog()
{
    DSaveChart dialog(this);
    if (!dialog.run())
        return false;
    updateTitle();
    return true;
}

bool WMain::saveChart()
{
    if (chartDocument->chartId() < 0)
        return runSaveDialog();
    std::string project, name;
    chartDocument->getProjectAndName(project, name);
    const std::string owner = currentUser.abbreviation;
    int publicFlag = chartDocument->isPublic();
    int chartId = chartDocument->chartId();
    // One failure of the save is said once, by the statement that met it.
    RefusedOnFailure save;

    // A rename, a change of access or a deletion made elsewhere since the
    // chart was opened is not undone without asking.
    std::string storedProject, storedName;
    int storedPublic = 0;
    PanelList::StoredState state;
    {
        FailureSaysAlso notStored("The chart is not stored.");
        state = chartDocument->storedState(storedProject, storedName, storedPublic);
    }
    switch (state) {
    case PanelList::StoredState::Same:
        break;
    case PanelList::StoredState::ReadFailed:
        if (!save.said())
            zMessage(this, "Database problem saving the chart", "Save Chart", MB_OK | MB_ICONEXCLAMATION);
        return false;
    case PanelList::StoredState::Deleted:
        if (!zMessage(this, "This chart has been deleted from the database since it was opened. Save it again?",
                      "Save Chart", MB_YESNO | MB_ICONQUESTION)
                 .isYes())
            return false;
        // Stored as a new chart: its old id may belong to another chart by now.
        chartId = -2;
        break;
    case PanelList::StoredState::Changed: {
        zMessage question(this,
                          "This chart has been changed in the database since it was opened: it is now \"" +
                              storedName + "\" in project \"" + storedProject + "\", " +
                              (storedPublic ? "public" : "private") +
                              ".\nKeep that name and access? (No saves the chart as \"" + name +
                              "\" in project \"" + project + "\", " + (publicFlag ? "public" : "private") + ".)",
                          "Save Chart", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (question.isCancel())
            return false;
        if (question.isYes()) {
            project = storedProject;
            name = storedName;
            publicFlag = storedPublic;
        }
        break;
    }
    }

    int result = 0;
    {
        zWaitCursor busy;
        result = chartDocument->saveChart(chartId, publicFlag, owner, project, name);
    }
    const int stored = answerChartSave(this, result, save, [&](int overChartId) {
        return chartDocument->saveChart(overChartId, publicFlag, owner, project, name);
    });
    updateTitle();
    return stored == 1;
}

int WMain::saveChart(zCommandEvt*)
{
    saveChart();
    return 1;
}

int WMain::saveChartAs(zCommandEvt*)
{
    runSaveDialog();
    return 1;
}

int WMain::newChart(zCommandEvt*)
{
    if (confirmDataModified() || !offerToSave("New Chart"))
        return 1;
    dropHitRectangles();
    chartDocument->clear();
    chartDocument->reset();
    resetBackgroundBandSettings();
    updateTitle();
    chartDocument->chartChanged(ChartChange::Layout);
    canvas_->showTopLeft();
    updateChartSize();
    clearChart();
    // What was read for the chart goes with it: a new one reads afresh.
    chartCaches::dropAll();
    chartDocument->setModified(0);
    return 1;
}

int WMain::openChart(zCommandEvt*)
{
    if (confirmDataModified() || !offerToSave("Open Chart"))
        return 1;
    // The dialog's reads and writes and the chart's load are one piece of
    // work: a database that fails them all is said once (a search the user
    // runs in the dialog says its own).
    OneFailureMessage once;
    DSelectChart dialog(this);
    // A database that is gone, as its first read said, lists nothing: no
    // dialog is shown for it.
    if (!isConnected() || !dialog.run())
        return 1;
    // The dialog's place is painted again and the wait form shows before
    // anything is read, while the open chart is still whole.
    DWaitForm wait(nullptr);
    wait.progress(loadingChartMessage, 0);
    zApp::showWindowsNow();
    // The open chart's lines, wells and groups go only when the chosen chart
    // is read: a chart that cannot be read leaves the open one whole.
    if (!loadChart(dialog.selectedChartId(), wait))
        return 1;
    setChartDepths(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL);
    return 1;
}
