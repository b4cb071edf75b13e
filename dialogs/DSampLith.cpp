/*
 * Edits a sample lithology panel through a record bound to the form, and makes new panels from it.
 * The record adds a bar height to the shared range settings and relies on shared helpers for the
 * rest. An existing panel is loaded into the record and saved back, while a new one is built from
 * the result and then given the same save.
 */
#include "dialogs/DSampLith.h"

#include "dialogs/DVertScale.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/SampLithPanel.h"
#include "platform/zapp/zControls.h"

void SampLithValues::defaults()
{
    defaultsFromChart();
    title = "Sample lithology";
    width = static_cast<int>(CH_LTHCOLW);
    lithologyHeight = 3;
}

void SampLithValues::loadFromPanel(SampLithPanel& panel)
{
    fillFromPanel(panel);
    // The form edits whole numbers, so 3.7 shows as 3.
    lithologyHeight = static_cast<int>(panel.lithologyHeight);
}

void SampLithValues::saveToPanel(SampLithPanel& panel) const
{
    saveScaleRange(*this, panel);
    // keptWhole is given the panel's present height as well as the edited one, so read the panel
    // before overwriting it.
    panel.lithologyHeight = keptWhole(panel.lithologyHeight, lithologyHeight);
}

std::vector<zBinding> SampLithValues::bindings()
{
    using K = zControlKind;
    return frameBindings({
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_SLITH_HEIGHT, &lithologyHeight, widthPicture),
        bindControl(IDC_SLITH_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
}

DSampLith::DSampLith(zWindow* parent) : zFormDialog(parent, IDD_SAMPLE_LITHOLOGY)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    bindHelpButton(*this, IDC_SLITH_HELP, sampLithHelpTopic);
    refreshData();
    centreOnParent();
}

void DSampLith::loadFromPanel(SampLithPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DSampLith::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

zTemplateSpec sampLithTemplateSpec()
{
    SampLithValues values;
    return templateSpec(IDD_SAMPLE_LITHOLOGY, values.bindings());
}

// The chart takes the dialog's range, scale and well; the panel is made in metres.
PanelBase* insertSampLith(zWindow* parent, PanelDialogResult& result)
{
    DSampLith dialog(parent);
    if (!dialog.run())
        return nullptr;
    // Has to come before the constructor below, which takes its range and scale from the result.
    zoneResult(dialog, result);
    auto* panel = new SampLithPanel(result.top, result.base, 'M', result.scale, CH_TMARGIN);
    // Supplies what the constructor is not given, such as the bar height. The caller receives the
    // new panel as a plain pointer.
    dialog.saveToPanel(*panel);
    return panel;
}
