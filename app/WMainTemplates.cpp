// The main window's template commands and the services they use.
#include "app/DMngTemplates.h"
#include "app/DSelectTemplate.h"
#include "app/DTemplate.h"
#include "app/MainPane1.h"
#include "app/WMain.h"
#include "app/tbMainMainTools.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"

namespace {

constexpr int saveChartCommand = 648;
constexpr int insertHeaderCommand = 661;
constexpr int insertWellNamesCommand = 662;

} // namespace

// Both questions come before anything on the chart is replaced, so a cancel there or in the dialog
// leaves the chart in place. Panel data saved at the first question stays saved even if a later
// step is cancelled.
int WMain::openTemplate(zCommandEvt*)
{
    if (confirmDataModified())
        return 1;
    if (chartDocument->isModified()) {
        zMessage question(this, "Save changes to this chart?", "Open Chart", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (question.isCancel())
            return 1;
        // Without a save command to run, Yes keeps the chart rather than lose it.
        if (question.isYes() && menu()->command(saveChartCommand) < 0)
            return 1;
    }
    DSelectTemplate dialog(this);
    if (!dialog.run())
        return 1;
    const TemplateSelection choice = dialog.values.selection();
    CH_WELL = choice.wellId;
    CH_SCALE = choice.scale;
    CH_UNITS = choice.units;
    // This empties the well list, so it has to come before wellDepthPair, which may load the
    // chosen well.
    clearChart();
    float top = 0.0f, base = 0.0f;
    wellDepthPair(choice.wellId, choice.top, choice.base, top, base);
    setChartDepths(top, base, choice.scale, choice.wellId);
    loadTemplate(choice.templateId, -1);
    std::string project, name;
    // The project is read before the reset and put back after it, so the new chart stays in the
    // same project. The name read along with it is not put back.
    chartDocument->getProjectAndName(project, name);
    chartDocument->reset();
    chartDocument->setProjectAndName(project, "");
    updateTitle(project, "");
    if (CH_SCALET == 3)
        deriveCorrelationCopies();
    chartDocument->setModified(1);
    return 1;
}

int WMain::saveTemplateAs(zCommandEvt*)
{
    DTemplate dialog(this);
    dialog.run();
    return 1;
}

int WMain::manageTemplates(zCommandEvt*)
{
    DMngTemplates dialog(this);
    dialog.run();
    return 1;
}

// Unlike openTemplate, this keeps the panels already on the chart and asks nothing about unsaved
// work. The chosen well, scale, units and depths still become those of the whole chart, not just
// of the inserted panels.
int WMain::insertTemplate(zCommandEvt*)
{
    DSelectTemplate dialog(this);
    dialog.setText("Insert Template");
    if (!dialog.run())
        return 1;
    const int insertAt = chartDocument->insertIndex();
    const TemplateSelection choice = dialog.values.selection();
    CH_WELL = choice.wellId;
    CH_SCALE = choice.scale;
    CH_UNITS = choice.units;
    float top = 0.0f, base = 0.0f;
    wellDepthPair(choice.wellId, choice.top, choice.base, top, base);
    setChartDepths(top, base, choice.scale, choice.wellId);
    loadTemplate(choice.templateId, insertAt);
    chartDocument->setModified(1);
    return 1;
}

// The panels are arranged before updateChartSize, which measures the chart from their layout. An
// insertAt of -1 is what openTemplate passes when there is no position to insert at.
void WMain::loadTemplate(int templateId, int insertAt)
{
    zWaitCursor wait;
    chartDocument->loadTemplate(templateId, insertAt, nullptr);
    chartDocument->arrangePanels(CH_LMARGIN, CH_TMARGIN);
    canvas_->invalidate();
    updateChartSize();
}

// Depths for a well of type 'O' change sign: 1200 to 1500 comes out as -1200 to -1500. For other
// types, or a well that can't be found, they are passed on as entered.
void WMain::wellDepthPair(int wellId, float top, float base, float& outTop, float& outBase)
{
    outTop = top;
    outBase = base;
    // Only a real well: asking the cache for -1 would make a placeholder well.
    if (wellId <= 0)
        return;
    if (const Well* well = findOrLoadWell(wellId); well && well->type == 'O') {
        outTop = -top;
        outBase = -base;
    }
}

// Returns 1 when the caller must stop and 0 when it may go on. Answering No also gives 0, and the
// changes are then left unsaved.
int WMain::confirmDataModified()
{
    if (!chartDocument->anyDataModified())
        return 0;
    zMessage question(this,
                      "The data within one or more of the panels\nin this chart has been modified.\n\nDo you wish to "
                      "save these data?",
                      "Data Modified", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (question.isCancel())
        return 1;
    if (question.isYes()) {
        zWaitCursor wait;
        chartDocument->saveModifiedData();
    }
    return 0;
}

// Popping hands each group over to this loop, which deletes it; the null from an empty list ends
// the loop.
void WMain::clearChart()
{
    clearLines();
    wellList.deleteWells();
    while (auto* group = static_cast<Txgroup*>(groupList.pop()))
        delete group;
}

void WMain::updateChartSize()
{
    chartDocument->computeExtents(chartWidth, chartHeight);
    toolbar_->showChartSize(chartWidth, chartHeight);
    canvas_->updateScrollLimits();
    bool header = false, wellNames = false;
    for (PanelBase* panel : chartDocument->panels()) {
        header = header || panel->typeCode == 12;
        wellNames = wellNames || panel->typeCode == 11;
    }
    // A header or well-names item is disabled while such a panel is on the chart. It is enabled
    // again only if the menu has it bound, so an item without an operation isn't switched on. With
    // a panel of type 12 and none of type 11, item 661 is disabled and 662 enabled if bound.
    for (auto [id, present] : {std::pair{insertHeaderCommand, header}, {insertWellNamesCommand, wellNames}}) {
        if (present)
            disableMenuItem(id);
        else if (menu()->isBound(id))
            enableMenuItem(id);
    }
}
