/*
 * Keeps three depth-column forms on one body of code, with a constant kind per column deciding
 * which fields appear and how widths are shared out. The dialog constructor fills the values with
 * defaults and binds the controls to them; loadValues then replaces them with an existing panel's
 * settings, and saveToPanel writes the accepted ones back. Values pass between form and struct
 * through storeData and refreshData, so a button that changes a value stores the form first and
 * refreshes it after. An insert runs the same form, builds a panel from its result and saves the
 * form into that panel.
 */
#include "dialogs/DPlotCores.h"

#include "chart/ChartScales.h"
#include "db/Database.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "panels/CasingPanel.h"
#include "panels/CorePanel.h"
#include "panels/MarkerPanel.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr float newFontSize = 2.5f;

} // namespace

// The two width shares undo each other: with a chart column width of 20 the form offers 10, and
// accepting 10 leaves the chart at 20 again. Changing one share without the other would make the
// chart's width drift with each insert.
const WellDataDialogKind& coresDialogKind()
{
    static const WellDataDialogKind kind{IDD_CORES, IDC_CORES_HELP, 840, 0.5f, 2.0f, true, false, 0};
    return kind;
}

// Both shares are 1, so the accepted width becomes the chart's column width unchanged.
const WellDataDialogKind& casingDialogKind()
{
    static const WellDataDialogKind kind{IDD_CASING, IDC_CASING_HELP, 841, 1.0f, 1.0f, true, false, 1};
    return kind;
}

const WellDataDialogKind& markersDialogKind()
{
    static const WellDataDialogKind kind{IDD_MARKERS, IDC_MARKERS_HELP, 860, 0.5f, 2.0f, false, true, 1};
    return kind;
}

// ---------------------------------------------------------------- values

void WellDataValues::defaults()
{
    defaultsFromChart(kind.widthShare);
    // The box starts ticked where it is shown and at 0 where it is hidden, as in the cores form.
    plotDepths = kind.plotDepthsShown;
    title = kind.title ? "Markers" : "";
    fontSize = newFontSize;
}

void WellDataValues::loadFromPanel(WellDataPanel& panel, const float* panelFontSize)
{
    // An elevation panel holds its depths negated, so the form shows them turned back: held as
    // -100 to 300, they read 100 to -300. For the markers that top above base is what makes
    // saveToPanel turn them again.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    // The form holds whole widths, so 12.7 shows as 12; saveToPanel hands keptWhole both the
    // panel's own width and this one.
    width = static_cast<int>(panel.getPanelWidth());
    scaleText = doubleToText(panel.scale);
    plotDepths = panel.getPlotBoundaryDepths();
    if (kind.title)
        title = panel.title;
    // A panel without a well leaves the well already in the values, which in a fresh dialog is the
    // chart's.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    if (panelFontSize)
        fontSize = *panelFontSize;
}

void WellDataValues::saveToPanel(WellDataPanel& panel, float* panelFontSize) const
{
    panel.depthMode = CH_SCALET;
    // The markers hold a range typed upside down negated; the cores and
    // casing keep it as typed, but an elevation well's range is held negated
    // as every column of the well holds it.
    const bool turn = kind.title ? top > base : isElevationWell(wellId);
    // For markers, 100 to -300 is stored as -100 to 300, while 100 to 300 stays as typed. For
    // cores and casing the order of the two depths plays no part, only the well.
    panel.setTopDepth(turn ? -top : top);
    panel.setBaseDepth(turn ? -base : base);
    panel.setWell(wellId);
    panel.setScale(dialogNumber(scaleText));
    panel.setPlotBoundaryDepths(plotDepths);
    panel.setPanelWidth(keptWhole(panel.getPanelWidth(), width));
    if (kind.title)
        panel.setTitle(title.c_str());
    if (panelFontSize)
        *panelFontSize = fontSize;
}

std::vector<zBinding> WellDataValues::bindings()
{
    using K = zControlKind;
    // The bindings carry the addresses of this object's fields, so the object must stay in place
    // while bound controls use them.
    std::vector<zBinding> table = {
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindControl(IDC_COLUMNS_GROUP, K::GroupBox),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindFlag(IDC_PLOT_BOUNDARY_VALUES, &plotDepths),
        bindControl(kind.helpButton, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
    if (kind.title)
        table.push_back(bindEdit(IDC_PANEL_TITLE, &title, 80));
    if (kind.fontSize)
        table.push_back(bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture));
    return table;
}

// ---------------------------------------------------------------- forms

WellDataDialog::WellDataDialog(zWindow* parent, const WellDataDialogKind& kind)
    : zFormDialog(parent, kind.templateId), values(kind)
{
    values.defaults();
    // The controls are bound once the defaults are in place, and the scale list is filled before
    // refreshData shows the values.
    controls_ = zBoundControls(this, values.bindings());
    if (auto* scales = dynamic_cast<zComboBox*>(control(IDC_SCALE)))
        fillScaleCombo(*scales);
    refuseScaleOfZero(*this);
    if (auto* well = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_WELL)))
        well->setHandler([this] { return chooseWellButton(); });
    bindHelpButton(*this, kind.helpButton, kind.helpTopic);
    if (zControl* plotDepths = control(IDC_PLOT_BOUNDARY_VALUES)) {
        if (kind.plotDepthsShown)
            plotDepths->enable(true);
        else
            plotDepths->hide();
    }
    refreshData();
    centreOnParent();
}

// The constructor has already shown the defaults, so the form must be refreshed once the panel's
// values replace them.
void WellDataDialog::loadValues(WellDataPanel& panel, const float* panelFontSize)
{
    values.loadFromPanel(panel, panelFontSize);
    refreshData();
}

int WellDataDialog::chooseWellButton()
{
    // Stored first, or the refresh after a chosen well would overwrite what the user has typed in
    // the other fields.
    storeData();
    if (chooseWell(this, values))
        refreshData();
    return 0;
}

DPlotCores::DPlotCores(zWindow* parent) : WellDataDialog(parent, coresDialogKind()) {}

void DPlotCores::loadFromPanel(CorePanel& panel)
{
    loadValues(panel, &panel.fontSize);
}

void DPlotCores::saveToPanel(CorePanel& panel)
{
    values.saveToPanel(panel, &panel.fontSize);
}

DPlotCasing::DPlotCasing(zWindow* parent) : WellDataDialog(parent, casingDialogKind()) {}

void DPlotCasing::loadFromPanel(CasingPanel& panel)
{
    loadValues(panel, &panel.fontSize);
}

void DPlotCasing::saveToPanel(CasingPanel& panel)
{
    values.saveToPanel(panel, &panel.fontSize);
}

DPlotMarkers::DPlotMarkers(zWindow* parent) : WellDataDialog(parent, markersDialogKind()) {}

void DPlotMarkers::loadFromPanel(MarkerPanel& panel)
{
    // The markers kind has no font size, and the null pointer makes loading and saving pass over
    // it.
    loadValues(panel, nullptr);
}

void DPlotMarkers::saveToPanel(MarkerPanel& panel)
{
    values.saveToPanel(panel, nullptr);
}

namespace {

// The values are needed only for their bindings here, so defaults() is not run.
zTemplateSpec specOf(const WellDataDialogKind& kind)
{
    WellDataValues values(kind);
    return templateSpec(kind.templateId, values.bindings());
}

} // namespace

zTemplateSpec coresTemplateSpec()
{
    return specOf(coresDialogKind());
}

zTemplateSpec casingTemplateSpec()
{
    return specOf(casingDialogKind());
}

zTemplateSpec markersTemplateSpec()
{
    return specOf(markersDialogKind());
}

namespace {

// The cores, casing and markers columns: made with the chart's new range,
// and the chart's column width follows the accepted width.
template <typename Dialog, typename Panel>
PanelBase* insertWellData(zWindow* parent, PanelDialogResult& result)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    // zoneResult must come first, because the panel is constructed from the range, scale and well
    // it puts into result.
    zoneResult(dialog, result);
    result.columnWidth = dialog.values.columnWidthAfterInsert();
    auto* panel = new Panel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    // The constructor gets no width, title, font size or boundary option; those reach the panel
    // only here. The caller takes over the new panel.
    dialog.saveToPanel(*panel);
    return panel;
}

} // namespace

PanelBase* insertCores(zWindow* parent, PanelDialogResult& result)
{
    return insertWellData<DPlotCores, CorePanel>(parent, result);
}

PanelBase* insertCasing(zWindow* parent, PanelDialogResult& result)
{
    return insertWellData<DPlotCasing, CasingPanel>(parent, result);
}

PanelBase* insertMarkers(zWindow* parent, PanelDialogResult& result)
{
    return insertWellData<DPlotMarkers, MarkerPanel>(parent, result);
}
