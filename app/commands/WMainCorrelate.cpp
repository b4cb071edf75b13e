// The correlation-line commands of the main window: correlating the top or
// base of the interval picked in a zone panel, and the correlation lines dialog.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/Cline.h"
#include "chart/CorrelateZone.h"
#include "chart/HitRectangles.h"
#include "chart/PanelList.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/Dclines.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/Interpretation.h"
#include "panels/ZoneColumnPanel.h"

namespace {

// Chronostratigraphy, lithostratigraphy, sequence and biozone panels look
// their picks up in their own version; every other panel in the default one.
int panelVersion(PanelBase* panel)
{
    if (panel->typeCode < 6 || panel->typeCode > 9)
        return 0;
    auto* zones = dynamic_cast<ZoneColumnPanel*>(panel);
    return zones ? zones->interpretationId : 0;
}

} // namespace

void WMain::correlate(int top)
{
    PanelBase* panel = chartDocument ? chartDocument->selectedPanel() : nullptr;
    gfxObject* picked = hitObjects.findSelected();
    if (!panel || !picked)
        return;
    auto* zone = dynamic_cast<IGDZone*>(picked->item());
    if (!zone)
        return;
    const int version = panelVersion(panel);
    ZoneBoundary boundary;
    if (!zoneBoundaryToCorrelate(*zone, top != 0, version, boundary))
        return;
    DCorrelationLine dialog(this);
    fillZoneLineValues(boundary, dialog.values);
    dialog.values.versionText = version == 0 ? currentInterpretationName() : Interp(version).descrip;
    dialog.showValues();
    if (!dialog.run())
        return;
    addZoneLine(boundary, dialog.values);
    canvas_->invalidate();
    updateChartSize();
}

void WMain::correlationLinesDialog()
{
    // The dialog shows and edits the chart's own lines only.
    removeDerivedCorrelations();
    {
        Dclines dialog(this);
        dialog.run();
        if (dialog.modified && chartDocument) {
            chartDocument->chartChanged(ChartChange::Layout);
            chartDocument->setModified(1);
        }
    }
    if (CH_SCALET == 3)
        deriveCorrelationCopies();
    canvas_->invalidate();
    updateChartSize();
}

int WMain::correlationLines(zCommandEvt*)
{
    correlationLinesDialog();
    return 1;
}

int WMain::correlateTop(zCommandEvt*)
{
    correlate(1);
    return 1;
}

int WMain::correlateBase(zCommandEvt*)
{
    correlate(0);
    return 1;
}
