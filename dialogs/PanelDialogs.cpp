// Every panel kind's properties dialog, one registration each: how the edit
// and insert commands run it.
#include "chart/PanelKind.h"
#include "dialogs/DDepthKeyDef.h"
#include "dialogs/PanelDialogs.h"
#include "model/ChartSettings.h"
#include "panels/DepthKeyPanel.h"

namespace {

PanelDialogResult editDepthKey(zWindow* parent, PanelBase& panel)
{
    PanelDialogResult result;
    auto& key = static_cast<DepthKeyPanel&>(panel);
    DDepthKeyDef dialog(parent);
    dialog.loadFromPanel(key);
    if (!dialog.run())
        return result;
    result.accepted = 1;
    result.chartRange = dialog.getPlotRange(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
    dialog.saveToPanel(key);
    return result;
}

PanelBase* insertDepthKey(zWindow* parent, PanelDialogResult& result)
{
    DDepthKeyDef dialog(parent);
    if (!dialog.run())
        return nullptr;
    result.accepted = 1;
    result.columnWidth = static_cast<float>(dialog.values.width);
    result.chartRange = dialog.getPlotRange(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
    const char choice = dialog.values.unitsChoice == IDC_CHART_UNITS ? 'C' : 'A';
    auto* panel = new DepthKeyPanel(dialog.values.title.c_str(), result.chartRange ? result.top : 0.0f,
                                    result.chartRange ? result.base : 0.0f, choice, result.scale, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

} // namespace

void registerPanelDialogs()
{
    registerPanelDialog(PANEL_DEPTH_KEY, editDepthKey, insertDepthKey, depthKeyTemplateSpec());
}

std::vector<zTemplateSpec> panelDialogTemplateSpecs()
{
    registerPanelKinds();
    registerPanelDialogs();
    std::vector<zTemplateSpec> specs;
    for (const PanelKind* kind : panelKinds())
        if (kind->edit)
            specs.push_back(kind->dialogTemplate);
    return specs;
}
