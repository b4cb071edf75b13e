/*
 * Moves the settings of a vertical scale between a form, a plain value object and a panel. The
 * form starts from the chart's defaults or from an existing panel; its controls are bound to the
 * value object, and saving writes that object into the panel through saveScaleRange and then sets
 * the scale mode. The signs of the depth range are turned round on the way when the top is the
 * larger number.
 */
#include "dialogs/DVertScale.h"

#include "chart/ChartScales.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "panels/VertScalePanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr const char* depthTitle = "TVD";
constexpr const char* timeTitle = "TWT";

} // namespace

void VertScaleValues::defaults()
{
    defaultsFromChart();
    title = depthTitle;
    type = IDC_VSCALE_TVD;
}

void VertScaleValues::loadFromPanel(VertScalePanel& panel)
{
    fillFromPanel(panel);
    // A panel in any mode other than two-way time opens as true vertical depth.
    type = panel.scaleMode == VertScalePanel::TWO_WAY_TIME ? IDC_VSCALE_TWT : IDC_VSCALE_TVD;
}

// The title is set on each type change, so one the user had typed is replaced.
void VertScaleValues::typeChanged(int button)
{
    type = button;
    title = button == IDC_VSCALE_TWT ? timeTitle : depthTitle;
}

void saveScaleRange(const RangeSettings& settings, PanelBase& panel)
{
    panel.depthMode = CH_SCALET;
    panel.setUnits(CH_UNITS);
    panel.setWell(settings.wellId);
    panel.setTitle(settings.title.c_str());
    // Top 500 and base -1000 are held as -500 and 1000 with elevation 1, so the stored top does
    // not exceed the stored base; top 100 and base 300 go in unchanged with elevation 0.
    const bool turned = settings.top > settings.base;
    panel.setTopDepth(turned ? -settings.top : settings.top);
    panel.setBaseDepth(turned ? -settings.base : settings.base);
    panel.elevation = turned ? 1 : 0;
    panel.setScale(dialogNumber(settings.scaleText));
    panel.setWidth(keptWhole(panel.getWidth(), settings.width));
}

void VertScaleValues::saveToPanel(VertScalePanel& panel) const
{
    saveScaleRange(*this, panel);
    panel.scaleMode = type == IDC_VSCALE_TWT ? VertScalePanel::TWO_WAY_TIME : VertScalePanel::TRUE_VERTICAL_DEPTH;
}

std::vector<zBinding> VertScaleValues::bindings()
{
    using K = zControlKind;
    return {
        bindEdit(IDC_PANEL_TITLE, &title, 25),
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindNumber(IDC_VSCALE_WIDTH, &width, "###"),
        bindRadio(IDC_VSCALE_TVD, &type),
        bindRadio(IDC_VSCALE_TWT, &type),
        bindControl(IDC_VSCALE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DVertScale::DVertScale(zWindow* parent) : zFormDialog(parent, IDD_VERT_SCALE)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    notifyRadioClicks(controls_, {IDC_VSCALE_TVD, IDC_VSCALE_TWT}, [this](int button) { typeClicked(button); });
    bindHelpButton(*this, IDC_VSCALE_HELP, vertScaleHelpTopic);
    refreshData();
    centreOnParent();
}

void DVertScale::loadFromPanel(VertScalePanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DVertScale::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

void DVertScale::typeClicked(int button)
{
    values.typeChanged(button);
    // Writing this one control, not refreshing the form, keeps what was typed in other fields and
    // not yet stored.
    if (zControl* title = control(IDC_PANEL_TITLE))
        title->setText(values.title);
}

zTemplateSpec vertScaleTemplateSpec()
{
    VertScaleValues values;
    return templateSpec(IDD_VERT_SCALE, values.bindings());
}

PanelBase* insertVertScale(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DVertScale>(parent, result, [](const PanelDialogResult& r) {
        return new VertScalePanel("", r.top, r.base, 'M', r.scale, CH_TMARGIN);
    });
}
