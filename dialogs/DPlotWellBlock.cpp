/*
 * Applies one well, depth range and scale to the selected panels of a chart in a single step.
 * editPanelGroup fills the dialog from the clicked panel, runs it, and on acceptance both fills
 * the result for the chart and writes to the panels. The record shows elevations as positive
 * numbers, while the panels hold them negated, so loading and saving each turn the sign.
 */
#include "dialogs/DPlotWellBlock.h"

#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "platform/zapp/zMessage.h"

void WellBlockValues::defaults()
{
    // Zero stands for no well, and a name is looked up only for a positive id.
    wellId = 0;
    top = CH_TDEPTH;
    base = CH_BDEPTH;
    scaleText = doubleToText(CH_SCALE);
    if (CH_WELL > 0) {
        wellId = CH_WELL;
        wellName = getWellName(wellId);
    }
}

void WellBlockValues::loadFromPanel(PanelBase& panel)
{
    // An elevation panel stored as -300 to -100 shows as 300 to 100. On saving, the top is then
    // greater than the base, which is how the sign is turned back.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    scaleText = doubleToText(panel.scale);
    // A clicked panel without a well leaves the chart's well from defaults() in place.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
}

void WellBlockValues::saveToPanels(const std::vector<PanelBase*>& panels) const
{
    const bool turned = top > base;
    const float newTop = turned ? -top : top;
    const float newBase = turned ? -base : base;
    const float newScale = dialogNumber(scaleText);
    for (PanelBase* panel : panels) {
        if (!panel->selected)
            continue;
        panel->setWell(wellId);
        // Each panel keeps its own units; only the range and scale are shared.
        panel->setDepthRange(newTop, newBase, newScale, panel->units);
    }
}

std::vector<zBinding> WellBlockValues::bindings()
{
    using K = zControlKind;
    return {
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_PANEL_GROUP_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DPlotWellBlock::DPlotWellBlock(zWindow* parent) : zFormDialog(parent, IDD_PANEL_GROUP)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellAndRefresh(*this, values); }, true);
    refreshData();
    centreOnParent();
}

void DPlotWellBlock::loadFromPanel(PanelBase& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotWellBlock::ok()
{
    auto text = [this](int id) {
        const zControl* c = control(id);
        return c ? c->text() : std::string();
    };
    // Checks the text as typed before storing it, so a refused form leaves the record unchanged.
    if (auto refusal = checkRangeA(text(IDC_TOP_DEPTH), text(IDC_BASE_DEPTH), text(IDC_SCALE), true)) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    storeData();
    return 1;
}

zTemplateSpec wellBlockTemplateSpec()
{
    WellBlockValues values;
    return templateSpec(IDD_PANEL_GROUP, values.bindings());
}

PanelDialogResult editPanelGroup(zWindow* parent, PanelBase& clicked, const std::vector<PanelBase*>& panels)
{
    PanelDialogResult result;
    DPlotWellBlock dialog(parent);
    dialog.loadFromPanel(clicked);
    // A cancelled run returns the result as first built and touches no panel.
    if (!dialog.run())
        return result;
    result.accepted = 1;
    result.chartRange = 1;
    dialog.values.chartDepths(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
    dialog.values.saveToPanels(panels);
    return result;
}
