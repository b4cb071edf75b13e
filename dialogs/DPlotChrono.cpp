/*
 * Carries a chronostratigraphy column's settings from panel to dialog and back, on top of the
 * shared zone dialog. On OK the fields are stored, then checked by ChronoValues::accept; a refusal
 * is shown and the dialog stays. Only saveToPanel changes the panel.
 */
#include "dialogs/DPlotChrono.h"

#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/ChronoPanel.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

namespace {

const ZoneDialogKind chronoDialog{IDD_CHRONOSTRATIGRAPHY, 3, 8, "Chronostratigraphy", IDC_CHRONOSTRATIGRAPHY_HELP, 833};

} // namespace

ChronoValues::ChronoValues() : ZoneDialogValues(chronoDialog) {}

void ChronoValues::loadFromPanel(ChronoPanel& panel)
{
    loadZonePanel(panel);
}

// Although const, it writes the chart-wide CH_SHOWDP, and only once the check has passed, so a
// refused OK leaves the chart's choice as it was.
std::optional<DialogRefusal> ChronoValues::accept(const std::string& scaleFieldText, bool stored) const
{
    auto refusal = checkRangeB(top, base, scaleFieldText, stored);
    if (!refusal)
        CH_SHOWDP = plotValues;
    return refusal;
}

void ChronoValues::saveToPanel(ChronoPanel& panel) const
{
    writeRange(panel);
    panel.setColumns(levelFlags());
    // The version is set before the well. Passing through well 0 makes the next setWell a change
    // even for the same well.
    if (panel.interpretationId != versionId) {
        panel.interpretationId = versionId;
        panel.setWell(0);
    }
    panel.setWell(wellId);
    panel.setScale(scaleFor(panel));
    panel.setPlotBoundaryValues(plotValues);
    panel.setColumnWidth(keptWhole(panel.getColumnWidth(), width));
    panel.setTitle(title.c_str());
    writeOptions(panel);
}

DPlotChrono::DPlotChrono(zWindow* parent) : ZonePanelDialog(parent, IDD_CHRONOSTRATIGRAPHY)
{
    values.defaults();
    setUp(values, values.bindings(), true);
}

void DPlotChrono::loadFromPanel(ChronoPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showColumnBoxes();
}

int DPlotChrono::ok()
{
    // Must come before accept, which reads top and base from the values; whether the storing
    // worked is passed on to the check.
    const bool stored = storeData();
    if (auto refusal = values.accept(fieldText(IDC_SCALE), stored)) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

zTemplateSpec chronoTemplateSpec()
{
    ChronoValues values;
    return templateSpec(IDD_CHRONOSTRATIGRAPHY, values.bindings());
}

PanelBase* insertChrono(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotChrono>(parent, result, [](const PanelDialogResult& r) {
        return new ChronoPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}
