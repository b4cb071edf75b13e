/*
 * Edits a well name panel's settings through a plain values object that the dialog's controls are
 * bound to. Loading copies the panel into the values, sets which controls are enabled and then
 * refreshes the dialog; saving copies the values back. The orientation, held as the ID of the
 * chosen radio button, decides which controls are open. Inserting builds a new panel from the same
 * values.
 */
#include "dialogs/DWellNamePanel.h"

#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "panels/WellNamePanel.h"

const std::vector<int>& WellNameValues::enabledFor(int orientation)
{
    // Static because callers get a reference that must outlive the call. Any orientation other
    // than IDC_NAMES_VERTICAL gets this list.
    static const std::vector<int> horizontal = {IDC_BAND_HEIGHT, IDC_FONT_SIZE, IDC_PLOT_AT_TOP, IDC_DRAW_BORDER};
    static const std::vector<int> vertical = {IDC_BAND_TITLE, IDC_PANEL_WIDTH};
    return orientation == IDC_NAMES_VERTICAL ? vertical : horizontal;
}

const std::vector<int>& WellNameValues::disabledFor(int orientation)
{
    // Disabling the other orientation's list means a control in neither list, such as
    // IDC_USE_WELL_CODE, keeps its state when the orientation changes.
    return enabledFor(orientation == IDC_NAMES_VERTICAL ? IDC_NAMES_HORIZONTAL : IDC_NAMES_VERTICAL);
}

void WellNameValues::loadFromPanel(WellNamePanel& panel)
{
    // The cast drops any fraction, so 12.7 shows as 12; saveToPanel therefore gives keptWhole the
    // panel's current value as well as the edited one.
    width = static_cast<int>(panel.getWidth());
    title = panel.title;
    orientation = panel.getVertical() ? IDC_NAMES_VERTICAL : IDC_NAMES_HORIZONTAL;
    height = static_cast<int>(panel.height);
    drawBorder = panel.getDrawBorder();
    plotAtTop = panel.getPlotAtTop();
    useWellCode = panel.getUseWellCode();
    fontSize = panel.fontSize;
}

void WellNameValues::saveToPanel(WellNamePanel& panel) const
{
    panel.height = keptWhole(panel.height, height);
    panel.setWidth(keptWhole(panel.getWidth(), width));
    panel.setTitle(title.c_str());
    panel.setVertical(orientation == IDC_NAMES_VERTICAL ? 1 : 0);
    panel.setDrawBorder(drawBorder);
    panel.setPlotAtTop(plotAtTop);
    panel.setUseWellCode(useWellCode);
    panel.fontSize = fontSize;
}

std::vector<zBinding> WellNameValues::bindings()
{
    using K = zControlKind;
    // The bindings point into this object, so it must stay in place while controls use them.
    return {
        bindRadio(IDC_NAMES_HORIZONTAL, &orientation),
        bindRadio(IDC_NAMES_VERTICAL, &orientation),
        bindFlag(IDC_PLOT_AT_TOP, &plotAtTop),
        bindFlag(IDC_DRAW_BORDER, &drawBorder),
        bindNumber(IDC_BAND_HEIGHT, &height, widthPicture),
        bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture),
        bindEdit(IDC_BAND_TITLE, &title),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindFlag(IDC_CALCULATE, &calculate),
        bindFlag(IDC_USE_WELL_CODE, &useWellCode),
        bindControl(IDC_WELL_NAME_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec wellNameTemplateSpec()
{
    WellNameValues values;
    return templateSpec(IDD_WELL_NAME_PANEL, values.bindings());
}

DWellNamePanel::DWellNamePanel(zWindow* parent) : zFormDialog(parent, IDD_WELL_NAME_PANEL)
{
    // Must precede notifyRadioClicks, which works on these controls.
    controls_ = zBoundControls(this, values.bindings());
    notifyRadioClicks(controls_, {IDC_NAMES_HORIZONTAL, IDC_NAMES_VERTICAL},
                      [this](int button) { applyOrientation(button); });
    bindHelpButton(*this, IDC_WELL_NAME_HELP, wellNameHelpTopic);
    if (zControl* calculate = control(IDC_CALCULATE))
        calculate->disable();
    refreshData();
    centreOnParent();
}

void DWellNamePanel::applyOrientation(int orientation)
{
    enableControls(*this, WellNameValues::enabledFor(orientation), WellNameValues::disabledFor(orientation));
}

void DWellNamePanel::loadFromPanel(WellNamePanel& panel)
{
    values.loadFromPanel(panel);
    // Has to run before the font size is enabled below, because the vertical orientation disables
    // it. A later click on the vertical button disables it again.
    applyOrientation(values.orientation);
    // Editing a vertical list leaves the font size open.
    if (zControl* size = control(IDC_FONT_SIZE))
        size->enable(true);
    refreshData();
}

void DWellNamePanel::saveToPanel(WellNamePanel& panel)
{
    values.saveToPanel(panel);
}

PanelBase* insertWellNames(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DWellNamePanel>(parent, result, [](const WellNameValues& values) {
        return new WellNamePanel(values.orientation == IDC_NAMES_VERTICAL ? 1 : 0, values.plotAtTop,
                                 values.drawBorder, static_cast<float>(values.height));
    });
}
