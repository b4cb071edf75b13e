/*
 * Edits a samples panel through a value set bound to the dialog's controls, and keeps the display
 * options in program-wide defaults. Those defaults fill a new dialog, a panel's own settings can
 * then replace them, and an accepted OK writes the options back. OK must store the controls before
 * the defaults are updated, and saving to the panel is a separate later step that uses the same
 * values.
 */
#include "dialogs/DPlotSamples.h"

#include "chart/ChartScales.h"
#include "chart/panelDefaults.h"
#include "db/Database.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "panels/SamplesPanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr const char* defaultTitle = "Samples";
constexpr int helpTopic = 877;

// Loading comes first because the pointer is then followed without a null test. The result is a
// reference to the shared object, so a write through it changes the defaults for the whole
// program.
samplesProperties& samplesDefaults()
{
    panelDefaults.loadSamplesDefaults();
    return *panelDefaults.samples;
}

} // namespace

// The title is set here as well as in defaults() because the template function builds a value set
// without calling defaults().
SamplesValues::SamplesValues()
{
    title = defaultTitle;
}

void SamplesValues::defaults()
{
    defaultsFromChart();
    title = defaultTitle;
    // The width is fixed and does not come from the samples defaults, which accept() does not give
    // a width either.
    width = 30;
    const samplesProperties& d = samplesDefaults();
    typeButton = d.sampleTypeSymbols ? IDC_SMP_SYMBOLS : IDC_SMP_TEXT;
    plotDepth = d.plotDepth;
    plotUnshiftedDepth = d.plotUnshiftedDepth;
    showTopBaseRange = d.showTopBaseRange;
    plotBarren = d.plotBarren;
    plotLabel = d.plotLabel;
    plotAnalyst = 0;
    micro = d.micropalaeontology;
    nanno = d.nannopalaeontology;
    paly = d.palynology;
    macro = d.macropalaeontology;
    plotKey = d.plotKey;
    adjustClashes = d.adjustClashing;
    useSampleColours = d.useSampleColours;
}

void SamplesValues::loadFromPanel(SamplesPanel& panel)
{
    // A panel in elevation mode holds its range with the opposite sign to the one shown: a stored
    // top of -150 appears as 150.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    width = static_cast<int>(panel.getPanelWidth());
    scaleText = doubleToText(panel.scale);
    // A panel without a well leaves the well already in the values, which is the chart's after the
    // dialog's constructor.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    title = panel.title;
    micro = panel.micro;
    macro = panel.macro;
    nanno = panel.nanno;
    paly = panel.paly;
    plotDepth = panel.plotDepth;
    plotUnshiftedDepth = panel.plotUnshiftedDepth;
    showTopBaseRange = panel.showTopBaseRange;
    plotKey = panel.plotKey;
    plotLabel = panel.plotLabel;
    plotBarren = panel.plotBarren;
    typeButton = panel.typeSymbols ? IDC_SMP_SYMBOLS : IDC_SMP_TEXT;
    adjustClashes = panel.adjustClashes;
    useSampleColours = panel.useSampleColours;
}

void SamplesValues::accept()
{
    samplesProperties& d = samplesDefaults();
    d.sampleTypeSymbols = typeButton == IDC_SMP_SYMBOLS ? 1 : 0;
    // With all four disciplines off, the barren flag is cleared before it is copied below, so the
    // defaults and a later save to the panel both get 0. With just one discipline on, the flag
    // stays as ticked.
    if (!micro && !nanno && !paly && !macro)
        plotBarren = 0;
    d.plotDepth = plotDepth;
    d.plotUnshiftedDepth = plotUnshiftedDepth;
    d.showTopBaseRange = showTopBaseRange;
    d.plotKey = plotKey;
    d.plotLabel = plotLabel;
    d.plotBarren = plotBarren;
    d.adjustClashing = adjustClashes;
    d.useSampleColours = useSampleColours;
    d.micropalaeontology = micro;
    d.nannopalaeontology = nanno;
    d.palynology = paly;
    d.macropalaeontology = macro;
}

void SamplesValues::saveToPanel(SamplesPanel& panel) const
{
    writeRange(panel);
    panel.setPanelWidth(keptWhole(panel.getPanelWidth(), width));
    // The comparison must come before the four assignments below; after them it could find no
    // difference. If a panel shows micro alone and nanno is ticked as well, the well is unbound
    // and then bound again with both flags already in place. With the same disciplines, setWell is
    // called once, with the chosen well.
    const bool changed =
        panel.micro != micro || panel.nanno != nanno || panel.paly != paly || panel.macro != macro;
    panel.micro = micro;
    panel.nanno = nanno;
    panel.paly = paly;
    panel.macro = macro;
    if (changed)
        panel.setWell(0);
    panel.setWell(wellId);
    panel.plotDepth = plotDepth;
    panel.plotUnshiftedDepth = plotUnshiftedDepth;
    panel.showTopBaseRange = showTopBaseRange;
    panel.plotKey = plotKey;
    panel.plotLabel = plotLabel;
    panel.plotBarren = plotBarren;
    panel.typeSymbols = typeButton == IDC_SMP_SYMBOLS ? 1 : 0;
    panel.adjustClashes = adjustClashes;
    // Done on every save, without testing whether an option changed, and after the clash option
    // has its new value.
    panel.markPositionsDirty();
    panel.useSampleColours = useSampleColours;
}

std::vector<zBinding> SamplesValues::bindings()
{
    using K = zControlKind;
    // The well-name binding must be the first row that frameBindings returns: the code below
    // replaces front(), and another order would lose a different control.
    std::vector<zBinding> table = frameBindings({
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindControl(IDC_SMP_DISCIPLINE_GROUP, K::GroupBox),
        bindFlag(IDC_SMP_MICRO, &micro),
        bindFlag(IDC_SMP_NANNO, &nanno),
        bindFlag(IDC_SMP_PALY, &paly),
        bindFlag(IDC_SMP_MACRO, &macro),
        bindFlag(IDC_SMP_KEY, &plotKey),
        bindControl(IDC_SMP_COLUMN_GROUP, K::GroupBox),
        bindFlag(IDC_SMP_DEPTH, &plotDepth),
        bindFlag(IDC_SMP_LABEL, &plotLabel),
        bindFlag(IDC_SMP_UNSHIFTED, &plotUnshiftedDepth),
        bindFlag(IDC_SMP_ANALYST, &plotAnalyst),
        bindFlag(IDC_SMP_BARREN, &plotBarren),
        bindFlag(IDC_SMP_TOP_BASE, &showTopBaseRange),
        bindFlag(IDC_SMP_ADJUST, &adjustClashes),
        bindFlag(IDC_SMP_COLOURS, &useSampleColours),
        bindRadio(IDC_SMP_SYMBOLS, &typeButton),
        bindRadio(IDC_SMP_TEXT, &typeButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_SMP_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
    // This form shows the well's name in a field of its own.
    table.front() = bindReadOnly(IDC_SMP_WELL_NAME, &wellName);
    return table;
}

DPlotSamples::DPlotSamples(zWindow* parent) : zFormDialog(parent, IDD_SAMPLES)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellAndRefresh(*this, values); });
    bindHelpButton(*this, IDC_SMP_HELP, helpTopic);
    // The analyst box keeps its row in the binding table, so it is part of the template, but it is
    // hidden here and its flag reaches neither the panel nor the defaults.
    if (zControl* analyst = control(IDC_SMP_ANALYST))
        analyst->hide();
    refreshData();
    centreOnParent();
}

void DPlotSamples::loadFromPanel(SamplesPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotSamples::ok()
{
    storeData();
    // This can clear the barren flag, so it has to run before the values are saved to a panel.
    values.accept();
    return 1;
}

zTemplateSpec samplesTemplateSpec()
{
    SamplesValues values;
    return templateSpec(IDD_SAMPLES, values.bindings());
}

PanelBase* insertSamples(zWindow* parent, PanelDialogResult& result)
{
    // Unlike the lithology and comments inserts, columnWidth is set to -1 below even when no panel
    // was made.
    PanelBase* panel = insertZoneColumn<DPlotSamples>(parent, result, [](const PanelDialogResult& r) {
        return new SamplesPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    // The chart's column width stays as it was.
    result.columnWidth = -1.0f;
    return panel;
}
