/*
 * Carries an interpreted lithology panel's settings between the panel, a plain value set and the
 * dialog's controls. The binding table ties each control to a member of the value set, so a load
 * fills the members first and then refreshes the controls, and a save reads the members alone. The
 * insert command runs the same dialog and supplies the function that builds the panel from the
 * accepted result.
 */
#include "dialogs/DPlotILith.h"

#include "chart/ChartScales.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/IntLithPanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"

namespace {

// saveToPanel compares titles with these two by exact text. After a change of wording here, panels
// titled with the old wording no longer follow the grain-size choice.
constexpr const char* plainTitle = "Lithology";
constexpr const char* grainTitle = "Lithology and Grain Size";
constexpr int helpTopic = 832;

} // namespace

void IntLithValues::defaults()
{
    defaultsFromChart();
    title = plainTitle;
    width = static_cast<int>(CH_LTHCOLW);
}

void IntLithValues::loadFromPanel(IntLithPanel& panel)
{
    fillFromPanel(panel);
    // The cast drops the fraction: a panel 25.6 wide shows as 25. For that reason the save passes
    // keptWhole both the panel's present width and the whole number from the dialog.
    width = static_cast<int>(panel.getLithWidth());
    asText = panel.getShowAsText();
    mainLithology = panel.showMainLithology;
    qualifiers = panel.showQualifiers;
    grainSize = panel.getShowGrainSize();
    basis = panel.coreDepths ? IDC_ILITH_CORE : IDC_ILITH_WIRELINE;
    kind = panel.carbonateScale ? IDC_ILITH_CARBONATE : IDC_ILITH_CLASTIC;
}

void IntLithValues::saveToPanel(IntLithPanel& panel) const
{
    panel.depthMode = CH_SCALET;
    // A range that runs downwards in value is taken as elevations, and both ends change sign:
    // -1000 to -2000 is stored as 1000 to 2000, and 50 to -100 as -50 to 100. Equal or rising ends
    // pass unchanged. The copies are needed because the method is const, so the dialog keeps the
    // numbers as typed.
    float newTop = top, newBase = base;
    if (newTop > newBase) {
        newTop = -newTop;
        newBase = -newBase;
    }
    panel.setTopDepth(newTop);
    panel.setBaseDepth(newBase);
    panel.setWell(wellId);
    panel.setScale(dialogNumber(scaleText));
    panel.setLithWidth(keptWhole(panel.getLithWidth(), width));
    panel.setShowAsText(asText);
    panel.showMainLithology = mainLithology;
    panel.showQualifiers = qualifiers;
    panel.setShowGrainSize(grainSize);
    panel.coreDepths = basis == IDC_ILITH_CORE ? 1 : 0;
    // With grain size ticked, "Lithology" is saved as "Lithology and Grain Size", and unticking
    // swaps it back; a title such as "Lithology, well 2" is left alone. Only this copy changes,
    // not the title member.
    std::string shown = title;
    if (grainSize && shown == plainTitle)
        shown = grainTitle;
    else if (!grainSize && shown == grainTitle)
        shown = plainTitle;
    panel.setTitle(shown.c_str());
    panel.carbonateScale = kind == IDC_ILITH_CARBONATE ? 1 : 0;
}

std::vector<zBinding> IntLithValues::bindings()
{
    using K = zControlKind;
    // The table holds the addresses of members, so this object must outlive the table and must not
    // be moved while it is in use. The two buttons of a radio pair share one int, which holds the
    // control id of the chosen button.
    return {
        bindEdit(IDC_PANEL_TITLE, &title, 80),
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindRadio(IDC_ILITH_CLASTIC, &kind),
        bindRadio(IDC_ILITH_CARBONATE, &kind),
        bindRadio(IDC_ILITH_WIRELINE, &basis),
        bindRadio(IDC_ILITH_CORE, &basis),
        bindFlag(IDC_ILITH_AS_TEXT, &asText),
        bindFlag(IDC_ILITH_MAIN, &mainLithology),
        bindFlag(IDC_ILITH_QUALIFIERS, &qualifiers),
        bindFlag(IDC_ILITH_GRAIN_SIZE, &grainSize),
        bindControl(IDC_ILITH_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DPlotILith::DPlotILith(zWindow* parent) : zFormDialog(parent, IDD_PLOT_ILITH)
{
    // The defaults go in before refreshData, which would otherwise show the members' initial
    // values.
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    bindHelpButton(*this, IDC_ILITH_HELP, helpTopic);
    refreshData();
    centreOnParent();
}

void DPlotILith::loadFromPanel(IntLithPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotILith::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

zTemplateSpec intLithTemplateSpec()
{
    IntLithValues values;
    return templateSpec(IDD_PLOT_ILITH, values.bindings());
}

// The next new lithology panel starts from the accepted lithology width; the
// chart's column width stays.
PanelBase* insertIntLith(zWindow* parent, PanelDialogResult& result)
{
    // The accepted width is put in CH_LTHCOLW before the panel is built. This must also come
    // before columnWidth is overwritten with -1 below, as the result is its only source here.
    PanelBase* panel = insertZoneColumn<DPlotILith>(parent, result, [](const PanelDialogResult& r) {
        CH_LTHCOLW = r.columnWidth;
        return new IntLithPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    if (panel) {
        result.columnWidth = -1.0f;
        storeNewPanelSettings({{"CH_LTHCOLW", CH_LTHCOLW}});
    }
    return panel;
}
