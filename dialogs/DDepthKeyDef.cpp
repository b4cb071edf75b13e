/*
 * Lets the user set up a depth key panel, either an existing one or a new one built after OK. The
 * settings start from the chart or are loaded from the panel, pass through the bound controls, and
 * are written back to the panel after an accepted run. Elevations appear in the dialog as values
 * that fall from top to base, but the panel keeps them negated with a flag, so loading and saving
 * must mirror each other. The depth texts on screen are converted when the units choice changes,
 * and the chart takes over a range only when it is in chart units.
 */
#include "dialogs/DDepthKeyDef.h"

#include "chart/ChartScales.h"
#include "chart/PanelFields.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "panels/DepthKeyPanel.h"
#include "platform/zapp/zMessage.h"

namespace {


char alternativeLetter()
{
    // A chart unit other than 'F' counts as metres here, so the alternative is then feet.
    return CH_UNITS == 'F' ? 'M' : 'F';
}

std::string chartUnitsLabel(bool capital)
{
    std::string text = CH_UNITS == 'M' ? "hart units (currently metres)" : "hart units (currently feet)";
    return (capital ? "C" : "c") + text;
}

// A depth text in one unit as a text in the other, two decimals.
std::string convertDepthText(const std::string& text, char from, char to)
{
    // At most one factor applies, because callers pass two different units: "100" from 'F' to 'M'
    // gives 30.48, and "100" from 'M' to 'F' gives 328.08. The result is rounded, so converting
    // there and back can lose digits beyond the second decimal.
    double value = dialogNumber(text);
    if (from == 'F')
        value *= metresPerFoot;
    if (to == 'F')
        value *= feetPerMetre;
    return formatFloat(value, 2);
}

} // namespace

void DepthKeyValues::defaults()
{
    defaultsFromChart();
    // Without a well the title stays empty, as neither of the two automatic titles can be chosen.
    title.clear();
    if (wellId > 0)
        title = isElevationWell(wellId) ? "Elevation" : "Depth";
    // Both fields must start equal: unitsChanged compares a click with rememberedChoice to decide
    // whether the texts need converting.
    unitsChoice = rememberedChoice = IDC_CHART_UNITS;
    showTerminalDepth = 1;
    showSeaBed = showSeaLevel = 0;
    ageLabel = "Age (Ma)";
    chartUnitsText = chartUnitsLabel(true);
}

void DepthKeyValues::loadFromPanel(DepthKeyPanel& panel)
{
    // Undoes the negation done by saveToPanel: an elevation key stored as -100 to 500 is shown as
    // 100 down to -500.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    width = static_cast<int>(panel.getColumnWidth());
    title = panel.title;
    chartUnitsText = chartUnitsLabel(false);
    unitsChoice = rememberedChoice = panel.getUnitsChoice() == 'C' ? IDC_CHART_UNITS : IDC_ALTERNATIVE_UNITS;
    scaleText = doubleToText(panel.scale);
    // A panel without a well leaves the well already held in these values as it is.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    showTerminalDepth = panel.showTerminalDepth;
    showSeaLevel = panel.showSeaLevel;
    showSeaBed = panel.showSeaBed;
    ageLabel = panel.ageLabel;
}

void DepthKeyValues::titleForWell(bool elevationWell)
{
    // Just the two automatic titles are swapped; a title the user has typed is kept.
    if (elevationWell && title == "Depth")
        title = "Elevation";
    else if (!elevationWell && title == "Elevation")
        title = "Depth";
}

bool DepthKeyValues::unitsChanged(int button, std::string& topText, std::string& baseText)
{
    // A second click on the chosen button must not convert the texts again. The check uses
    // rememberedChoice because unitsChoice is bound to the radio buttons and so can change without
    // the texts being converted.
    if (button == rememberedChoice)
        return false;
    const char chart = CH_UNITS == 'F' ? 'F' : 'M';
    const char other = alternativeLetter();
    const bool toChart = button == IDC_CHART_UNITS;
    topText = convertDepthText(topText, toChart ? other : chart, toChart ? chart : other);
    baseText = convertDepthText(baseText, toChart ? other : chart, toChart ? chart : other);
    rememberedChoice = button;
    return true;
}

int DepthKeyValues::getPlotRange(const std::string& topText, const std::string& baseText, double& plotTop,
                                 double& plotBase, double& plotScale) const
{
    // The scale is set even when 0 is returned; plotTop and plotBase are then left untouched, so
    // the caller must look at the result before using them.
    plotScale = leadingReal(scaleText);
    if (unitsChoice != IDC_CHART_UNITS)
        return 0;
    plotTop = leadingReal(topText);
    plotBase = leadingReal(baseText);
    // A range that falls is an elevation range and is negated to make it rise: 500 to -1000
    // becomes -500 to 1000. Equal depths are left alone.
    if (plotTop > plotBase) {
        plotTop = -plotTop;
        plotBase = -plotBase;
    }
    return 1;
}

void DepthKeyValues::saveToPanel(DepthKeyPanel& panel) const
{
    panel.depthMode = CH_SCALET;
    if (unitsChoice == IDC_CHART_UNITS) {
        panel.setUnitsChoice('C');
        panel.setUnits(CH_UNITS == 'F' ? 'F' : 'M');
    } else {
        panel.setUnitsChoice('A');
        panel.setUnits(alternativeLetter());
    }
    panel.setWell(wellId);
    panel.setTitle(title.c_str());
    // The order of the two depths alone decides whether the key shows elevations. The title
    // follows it, so "Depth" over a range of 100 to -500 is stored as "Elevation", with the depths
    // -100 and 500. These title changes must come after the plain setTitle above, which would
    // otherwise overwrite them.
    if (top > base) {
        panel.setTopDepth(-top);
        panel.setBaseDepth(-base);
        if (title == "Depth")
            panel.setTitle("Elevation");
        panel.elevation = 1;
    } else {
        panel.setTopDepth(top);
        panel.setBaseDepth(base);
        if (title == "Elevation")
            panel.setTitle("Depth");
        panel.elevation = 0;
    }
    panel.setScale(dialogNumber(scaleText));
    panel.setWidth(keptWhole(panel.getColumnWidth(), width));
    panel.showTerminalDepth = showTerminalDepth;
    panel.showSeaLevel = showSeaLevel;
    panel.showSeaBed = showSeaBed;
    panel.ageLabel = attributeSafeText(ageLabel);
}

std::vector<zBinding> DepthKeyValues::bindings()
{
    using K = zControlKind;
    // The bindings hold addresses of this object's members, so it must outlive the controls bound
    // to it. Both radio buttons share unitsChoice, which holds the id of the chosen one.
    return frameBindings({
        bindNumber(IDC_DEPTH_KEY_WIDTH, &width, "###"),
        bindRadio(IDC_CHART_UNITS, &unitsChoice),
        bindRadio(IDC_ALTERNATIVE_UNITS, &unitsChoice),
        bindFlag(IDC_SHOW_TERMINAL_DEPTH, &showTerminalDepth),
        bindFlag(IDC_SHOW_SEA_BED, &showSeaBed),
        bindFlag(IDC_SHOW_SEA_LEVEL, &showSeaLevel),
        bindEdit(IDC_AGE_LABEL, &ageLabel, 0, zColor(128, 255, 255)),
        bindControl(IDC_DEPTH_KEY_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
}

zTemplateSpec depthKeyTemplateSpec()
{
    DepthKeyValues values;
    return templateSpec(IDD_DEPTH_KEY, values.bindings());
}

DDepthKeyDef::DDepthKeyDef(zWindow* parent) : zFormDialog(parent, IDD_DEPTH_KEY)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    if (auto* scales = dynamic_cast<zComboBox*>(control(IDC_SCALE)))
        fillScaleCombo(*scales);
    bindHelpButton(*this, IDC_DEPTH_KEY_HELP, depthKeyHelpTopic);
    if (auto* well = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_WELL)))
        well->setHandler([this] { return chooseWellButton(); });
    for (int button : {IDC_CHART_UNITS, IDC_ALTERNATIVE_UNITS})
        if (zRadioGroup* group = controls_.group(button))
            if (zRadioButton* radio = group->button(button)) {
                radio->setText(button == IDC_CHART_UNITS ? values.chartUnitsText : "&Alternative units");
                radio->setNotifyClick([this, button] { return unitsClicked(button); });
            }
    refreshData();
    centreOnParent();
}

std::string DDepthKeyDef::fieldText(int id) const
{
    const zControl* c = control(id);
    return c ? c->text() : std::string();
}

void DDepthKeyDef::setFieldText(int id, const std::string& text)
{
    if (zControl* c = control(id))
        c->setText(text);
}

void DDepthKeyDef::loadFromPanel(DepthKeyPanel& panel)
{
    values.loadFromPanel(panel);
    // The button's label is not one of the bound values, so refreshData alone would leave the
    // constructor's text in place.
    if (zRadioGroup* group = controls_.group(IDC_CHART_UNITS))
        if (zRadioButton* radio = group->button(IDC_CHART_UNITS))
            radio->setText(values.chartUnitsText);
    refreshData();
}

int DDepthKeyDef::chooseWellButton()
{
    // What was typed so far is stored first; the refreshData below would otherwise replace it with
    // older values.
    storeData();
    if (!chooseWell(this, values))
        return 0;
    values.titleForWell(isElevationWell(values.wellId));
    refreshData();
    return 0;
}

int DDepthKeyDef::unitsClicked(int button)
{
    // Works on the texts on screen rather than on top and base, so depths typed but not yet stored
    // are converted too.
    std::string topText = fieldText(IDC_TOP_DEPTH);
    std::string baseText = fieldText(IDC_BASE_DEPTH);
    if (values.unitsChanged(button, topText, baseText)) {
        setFieldText(IDC_TOP_DEPTH, topText);
        setFieldText(IDC_BASE_DEPTH, baseText);
    }
    return 0;
}

int DDepthKeyDef::ok()
{
    const std::string topText = fieldText(IDC_TOP_DEPTH);
    const std::string baseText = fieldText(IDC_BASE_DEPTH);
    const bool stored = storeData();
    // The check gets the texts as they were typed, read before storeData, together with whether
    // storing succeeded. A refusal returns 0 after its message.
    if (auto refusal = checkRangeA(topText, baseText, fieldText(IDC_SCALE), stored)) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

int DDepthKeyDef::getPlotRange(double& top, double& base, double& scale)
{
    return values.getPlotRange(fieldText(IDC_TOP_DEPTH), fieldText(IDC_BASE_DEPTH), top, base, scale);
}

void DDepthKeyDef::saveToPanel(DepthKeyPanel& panel)
{
    values.saveToPanel(panel);
}

PanelDialogResult editDepthKey(zWindow* parent, PanelBase& panel)
{
    return editWith<DDepthKeyDef, DepthKeyPanel>(parent, panel, [](DDepthKeyDef& dialog, PanelDialogResult& result) {
        result.chartRange = dialog.getPlotRange(result.top, result.base, result.scale);
        result.wellId = dialog.values.wellId;
    });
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
    // In alternative units no chart range was filled in, so the panel is built with 0 to 0. The
    // saveToPanel call that follows gives it the real depths in either case. The caller receives
    // the new panel as a plain pointer and has to take care of it.
    auto* panel = new DepthKeyPanel(dialog.values.title.c_str(), result.chartRange ? result.top : 0.0f,
                                    result.chartRange ? result.base : 0.0f, choice, result.scale, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}
