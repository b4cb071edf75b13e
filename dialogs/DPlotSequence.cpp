/*
 * Adapts the shared zone dialog to the sequence panel, which has a second column for picks and its
 * own switches for picks, units and sub-units. The base classes supply the frame, version and
 * scale handling; the code here adds the pick settings and translates between the panel's fill
 * number and the three radio buttons. Values pass from panel to value set to controls on a load,
 * and back on OK and save.
 */
#include "dialogs/DPlotSequence.h"

#include "db/Database.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "panels/SequencePanel.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

namespace {

// No level columns: the units and sub-units are the panel's own.
const ZoneDialogKind sequenceDialog{IDD_SEQUENCE, 10, 0, "Sequence", IDC_SEQ_HELP, 835};

int fillOfButton(int button)
{
    return button == IDC_SEQ_USE_COLOUR ? 1 : button == IDC_SEQ_USE_LINES ? 0 : -1;
}

// A fill other than 0 or 1 selects "neither", so a panel holding 7 would be saved as -1.
int buttonOfFill(int fill)
{
    return fill == 1 ? IDC_SEQ_USE_COLOUR : fill == 0 ? IDC_SEQ_USE_LINES : IDC_SEQ_USE_NEITHER;
}

} // namespace

SequenceValues::SequenceValues() : ZoneDialogValues(sequenceDialog)
{
    // Set here too, so that the title is there when a value set is built without defaults(), as
    // the template function does.
    title = sequenceDialog.kindTitle;
}

void SequenceValues::defaults()
{
    zoneDefaults();
    pickWidth = 15;
    abbreviations = 0;
    verticalText = 1;
    plotPickAges = 0;
    fillButton = IDC_SEQ_USE_COLOUR;
    plotPicks = 1;
    plotUnits = 1;
    plotSubUnits = 0;
    fontSize = 3.0f;
}

void SequenceValues::loadFromPanel(SequencePanel& panel)
{
    // Elevation panels store the range with its sign turned, so a stored 200 is shown as -200.
    // Both ends are turned alike.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    // Both widths lose their fraction here, 12.7 becoming 12. The save therefore passes each one
    // to keptWhole with the panel's own width.
    width = static_cast<int>(panel.getZoneColumnWidth());
    pickWidth = static_cast<int>(panel.getPicksColumnWidth());
    scaleText = doubleToText(panel.scale);
    plotValues = panel.getPlotBoundaryValues();
    // Without a well in the panel, the well id and name in the values stay as they were.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    title = panel.title;
    abbreviations = panel.useAbbreviations;
    verticalText = panel.verticalText;
    plotPicks = panel.plotPicks;
    plotUnits = panel.plotUnits;
    plotSubUnits = panel.plotSubUnits;
    plotPickAges = panel.getPlotPickAges();
    fillButton = buttonOfFill(panel.pickFill);
    fontSize = panel.fontSize;
    versionId = panel.interpretationId;
    // Needs versionId from the line above; called earlier, it would work from the previous
    // version.
    showVersion();
}

void SequenceValues::saveToPanel(SequencePanel& panel) const
{
    writeRange(panel);
    // The well is unbound only when the version differs, unlike the lithostratigraphy column,
    // which does so on every save. The new id must be in place before the setWell below binds the
    // well again.
    if (panel.interpretationId != versionId) {
        panel.interpretationId = versionId;
        panel.setWell(0);
    }
    panel.setWell(wellId);
    panel.setScale(scaleFor(panel));
    panel.setPlotBoundaryValues(plotValues);
    panel.plotPicks = plotPicks;
    panel.plotUnits = plotUnits;
    panel.plotSubUnits = plotSubUnits;
    panel.setColumnWidths(keptWhole(panel.getZoneColumnWidth(), width),
                          keptWhole(panel.getPicksColumnWidth(), pickWidth));
    panel.setTitle(title.c_str());
    panel.useAbbreviations = abbreviations;
    panel.verticalText = verticalText;
    panel.fontSize = fontSize;
    // The boundary-value choice is also written to the chart-wide setting, not just to this panel.
    CH_SHOWDP = plotValues;
    panel.pickFill = fillOfButton(fillButton);
    panel.setPlotPickAges(plotPickAges);
}

std::vector<zBinding> SequenceValues::bindings()
{
    using K = zControlKind;
    // The table starts from the frame and version rows only, as this dialog has no level columns
    // to bind. The three fill buttons added below share one int holding the chosen button's id,
    // which fillOfButton turns into the panel's number on a save.
    std::vector<zBinding> table = frameAndVersionBindings();
    table.insert(table.end(), {
        bindNumber(IDC_SEQ_PICK_WIDTH, &pickWidth, widthPicture),
        bindRadio(IDC_SEQ_USE_COLOUR, &fillButton),
        bindRadio(IDC_SEQ_USE_LINES, &fillButton),
        bindRadio(IDC_SEQ_USE_NEITHER, &fillButton),
        bindFlag(IDC_SEQ_PLOT_UNITS, &plotUnits),
        bindFlag(IDC_SEQ_PLOT_SUB_UNITS, &plotSubUnits),
        bindFlag(IDC_SEQ_VERTICAL_TEXT, &verticalText),
        bindFlag(IDC_SEQ_PLOT_PICKS, &plotPicks),
        bindFlag(IDC_SEQ_PICK_AGES, &plotPickAges),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_SEQ_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
    return table;
}

DPlotSequence::DPlotSequence(zWindow* parent) : ZonePanelDialog(parent, IDD_SEQUENCE)
{
    values.defaults();
    setUp(values, values.bindings());
}

void DPlotSequence::loadFromPanel(SequencePanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotSequence::ok()
{
    // If the controls cannot be stored, the form error is reported and 0 refuses the OK, so the
    // user can correct the entry.
    if (!storeData()) {
        zFormError(this);
        return 0;
    }
    return 1;
}

zTemplateSpec sequenceTemplateSpec()
{
    SequenceValues values;
    return templateSpec(IDD_SEQUENCE, values.bindings());
}

PanelBase* insertSequence(zWindow* parent, PanelDialogResult& result)
{
    // The accepted columnWidth stays in the result here, whereas the lithology, comments and
    // samples inserts replace it with -1.
    return insertZoneColumn<DPlotSequence>(parent, result, [](const PanelDialogResult& r) {
        return new SequencePanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}
