// Every panel kind's properties dialog, one registration each: how the edit
// and insert commands run it.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DBlankPanel.h"
#include "dialogs/DChartKey.h"
#include "dialogs/DDepthKeyDef.h"
#include "dialogs/DFFHeader.h"
#include "dialogs/DHeaderPanel.h"
#include "dialogs/DWellNamePanel.h"
#include "dialogs/PanelDialogs.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/BlankPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/TitlePanel.h"
#include "panels/WellNamePanel.h"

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

// The dialogs of the kinds without a well range: edit runs the dialog on the
// panel; insert makes the kind's panel from an accepted run.
template <class Dialog, class Panel>
PanelDialogResult editPanel(zWindow* parent, PanelBase& panel)
{
    PanelDialogResult result;
    auto& own = static_cast<Panel&>(panel);
    Dialog dialog(parent);
    dialog.loadFromPanel(own);
    if (!dialog.run())
        return result;
    result.accepted = 1;
    dialog.saveToPanel(own);
    return result;
}

template <class Dialog, class MakePanel>
PanelBase* insertPanel(zWindow* parent, PanelDialogResult& result, MakePanel make)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    result.accepted = 1;
    auto* panel = make(dialog.values);
    dialog.saveToPanel(*panel);
    return panel;
}

PanelBase* insertBlank(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DBlankPanel>(parent, result, [](const BlankPanelValues& values) {
        // The width of the next blank panel's dialog.
        CH_BLANK = values.width;
        if (!putUserPrefFloat(currentUser.user_id, "CH_BLANK", CH_BLANK) || !commitTransaction()) {
            rollbackTransaction();
            reportDbError(getDbErrorText());
        }
        return new BlankPanel(values.width);
    });
}

PanelBase* insertChartKey(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DChartKey>(parent, result, [](const ChartKeyValues& values) {
        return new ChartKeyPanel(1, 1, 1, static_cast<float>(values.height));
    });
}

PanelBase* insertHeader(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DHeaderPanel>(parent, result, [](const HeaderValues& values) {
        return new TitlePanel(1, 1, static_cast<float>(values.height));
    });
}

PanelBase* insertWellNames(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DWellNamePanel>(parent, result, [](const WellNameValues& values) {
        return new WellNamePanel(values.orientation == IDC_NAMES_VERTICAL ? 1 : 0, values.plotAtTop,
                                 values.drawBorder, static_cast<float>(values.height));
    });
}

} // namespace

void registerPanelDialogs()
{
    registerPanelDialog(PANEL_DEPTH_KEY, editDepthKey, insertDepthKey, depthKeyTemplateSpec());
    registerPanelDialog(PANEL_BLANK, editPanel<DBlankPanel, BlankPanel>, insertBlank, blankPanelTemplateSpec());
    registerPanelDialog(PANEL_CHART_KEY, editPanel<DChartKey, ChartKeyPanel>, insertChartKey, chartKeyTemplateSpec());
    registerPanelDialog(PANEL_HEADER, editPanel<DHeaderPanel, TitlePanel>, insertHeader, headerTemplateSpec());
    registerPanelDialog(PANEL_WELL_NAME, editPanel<DWellNamePanel, WellNamePanel>, insertWellNames,
                        wellNameTemplateSpec());
}

std::vector<zTemplateSpec> panelDialogTemplateSpecs()
{
    registerPanelKinds();
    registerPanelDialogs();
    std::vector<zTemplateSpec> specs;
    for (const PanelKind* kind : panelKinds())
        if (kind->edit)
            specs.push_back(kind->dialogTemplate);
    specs.push_back(freeFormatHeaderTemplateSpec());
    return specs;
}
