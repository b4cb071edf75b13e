// Every panel kind's properties dialog, one registration each: how the edit
// and insert commands run it. A kind's own insert code lives in its dialog's
// file.
#include "chart/PanelKind.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DBlankPanel.h"
#include "dialogs/DChartKey.h"
#include "dialogs/DDepthKeyDef.h"
#include "dialogs/DFFHeader.h"
#include "dialogs/DPlotChlog.h"
#include "dialogs/DHeaderPanel.h"
#include "dialogs/DPlotBiozone.h"
#include "dialogs/DPlotChrono.h"
#include "dialogs/DPlotCores.h"
#include "dialogs/DPlotIntCom.h"
#include "dialogs/DPlotILith.h"
#include "dialogs/DPlotLithoStrat.h"
#include "dialogs/DSampLith.h"
#include "dialogs/Dclines.h"
#include "dialogs/DPlotComments.h"
#include "dialogs/DPlotSamples.h"
#include "dialogs/DPlotSequence.h"
#include "dialogs/DPlotWellBlock.h"
#include "dialogs/DPlotSr.h"
#include "dialogs/DWLogPanel.h"
#include "dialogs/DConfigureTrace.h"
#include "dialogs/DLogFileViewers.h"
#include "dialogs/DPlotEvents.h"
#include "dialogs/DLOCattributes.h"
#include "dialogs/DPlotStriplog.h"
#include "dialogs/DPlotEnvironment.h"
#include "dialogs/DSelectScheme.h"
#include "dialogs/DTabbedTaxon.h"
#include "dialogs/DTaxonPicks.h"
#include "dialogs/DunplottedTaxa.h"
#include "dialogs/DVertScale.h"
#include "dialogs/DWellNamePanel.h"
#include "dialogs/DselInterp.h"
#include "dialogs/PanelDialogs.h"
#include "dialogs/PanelInsert.h"
#include "panels/BioZonePanel.h"
#include "panels/BlankPanel.h"
#include "panels/CasingPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/ChromalogPanel.h"
#include "panels/ChronoPanel.h"
#include "panels/CorePanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/IntcomPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/LithoStratPanel.h"
#include "panels/MarkerPanel.h"
#include "panels/SampLithPanel.h"
#include "panels/CommentPanel.h"
#include "panels/SamplesPanel.h"
#include "panels/SequencePanel.h"
#include "panels/SrPanel.h"
#include "panels/EventsLocEditor.h"
#include "panels/EventsPanel.h"
#include "panels/StriplogPanel.h"
#include "panels/EnvironmentPanel.h"
#include "panels/TitlePanel.h"
#include "panels/VertScalePanel.h"
#include "panels/WellNamePanel.h"

// Each call ties a panel kind to the functions that edit and insert it and to its dialog's
// template. The shared edit templates cast the PanelBase they are given to the named panel class
// with static_cast, without a check at run time. The panel class on a line must therefore be the
// one that the kind's panels really have; a wrong pairing still compiles and then reads the wrong
// object.
void registerPanelDialogs()
{
    registerPanelDialog(PANEL_DEPTH_KEY, editDepthKey, insertDepthKey, depthKeyTemplateSpec());
    // editPanel serves kinds without a well range: an accepted run sets just the accepted mark in
    // the result, so no range, scale or well is passed on to the chart.
    registerPanelDialog(PANEL_BLANK, editPanel<DBlankPanel, BlankPanel>, insertBlank, blankPanelTemplateSpec());
    registerPanelDialog(PANEL_CHART_KEY, editPanel<DChartKey, ChartKeyPanel>, insertChartKey, chartKeyTemplateSpec());
    registerPanelDialog(PANEL_HEADER, editPanel<DHeaderPanel, TitlePanel>, insertHeader, headerTemplateSpec());
    registerPanelDialog(PANEL_WELL_NAME, editPanel<DWellNamePanel, WellNamePanel>, insertWellNames,
                        wellNameTemplateSpec());
    // editZoneColumn runs the same steps as editPanel, but its accept step also sets chartRange
    // and fills top, base, scale and well id from the dialog's values. That step comes before
    // saveToPanel, so the result is taken from the dialog and not read back from the panel.
    registerPanelDialog(PANEL_CHRONOSTRATIGRAPHY, editZoneColumn<DPlotChrono, ChronoPanel>, insertChrono,
                        chronoTemplateSpec());
    registerPanelDialog(PANEL_LITHOSTRATIGRAPHY, editZoneColumn<DPlotLithoStrat, LithoStratPanel>, insertLithoStrat,
                        lithoStratTemplateSpec());
    registerPanelDialog(PANEL_BIOZONE, editZoneColumn<DPlotBiozone, BioZonePanel>, insertBiozones,
                        biozoneTemplateSpec());
    registerPanelDialog(PANEL_INTERPRETED_LITHOLOGY, editZoneColumn<DPlotILith, IntLithPanel>, insertIntLith,
                        intLithTemplateSpec());
    registerPanelDialog(PANEL_CORES, editZoneColumn<DPlotCores, CorePanel>, insertCores,
                        coresTemplateSpec());
    registerPanelDialog(PANEL_CASING, editZoneColumn<DPlotCasing, CasingPanel>,
                        insertCasing, casingTemplateSpec());
    registerPanelDialog(PANEL_MARKERS, editZoneColumn<DPlotMarkers, MarkerPanel>,
                        insertMarkers, markersTemplateSpec());
    registerPanelDialog(PANEL_VERTICAL_SCALE, editZoneColumn<DVertScale, VertScalePanel>, insertVertScale,
                        vertScaleTemplateSpec());
    registerPanelDialog(PANEL_SAMPLE_LITHOLOGY, editZoneColumn<DSampLith, SampLithPanel>, insertSampLith,
                        sampLithTemplateSpec());
    registerPanelDialog(PANEL_SAMPLE_AGE, editZoneColumn<DPlotSr, SrPanel>, insertSampleAge, srTemplateSpec());
    registerPanelDialog(PANEL_EVENTS, editZoneColumn<DPlotEvents, EventsPanel>, insertEvents, eventsTemplateSpec());
    // The runner is called with just the values and the offerNext flag, so the dialog it opens
    // gets no parent window. It is set here, beside the events kind, and is not part of that
    // kind's registration.
    setLocDialogRunner([](LocSegmentValues& values, bool offerNext) {
        return runLocAttributes(nullptr, values, offerNext);
    });
    registerPanelDialog(PANEL_PALAEOENVIRONMENT, editZoneColumn<DPlotEnvironment, EnvironmentPanel>,
                        insertEnvironment, environmentTemplateSpec());
    registerPanelDialog(PANEL_STRIPLOG, editZoneColumn<DPlotStriplog, StriplogPanel>, insertStriplog,
                        striplogTemplateSpec());
    registerPanelDialog(PANEL_INTERVAL_COMMENTS, editZoneColumn<DPlotIntCom, IntcomPanel>, insertIntervalComments,
                        intcomTemplateSpec());
    // Wireline logs, like the depth key and the taxon panel, bring an edit function of their own
    // in place of one of the shared templates.
    registerPanelDialog(PANEL_WIRELINE_LOG, editWirelineLogs, insertWirelineLogs, wirelineLogTemplateSpec());
    registerPanelDialog(PANEL_SEQUENCE, editZoneColumn<DPlotSequence, SequencePanel>, insertSequence,
                        sequenceTemplateSpec());
    // Hands over the function itself; nothing is computed at this point.
    setChartSurfaceSource(chartSequenceSurfaces);
    registerPanelDialog(PANEL_COMMENTS, editZoneColumn<DPlotComments, CommentPanel>, insertComments,
                        commentsTemplateSpec());
    registerPanelDialog(PANEL_SAMPLES, editZoneColumn<DPlotSamples, SamplesPanel>, insertSamples,
                        samplesTemplateSpec());
    registerPanelDialog(PANEL_CHROMALOG, editZoneColumn<DPlotChlog, ChromalogPanel>,
                        insertChromalog, chlogTemplateSpec());
    // The template is left empty because the taxon setup consists of several pages.
    // panelDialogTemplateSpecs takes those from taxonSetupTemplateSpecs.
    registerPanelDialog(PANEL_TAXON, editTaxonPanel, insertTaxonPanels, {});
}

// Gathers the templates in a fixed order: those of the registered kinds, then the taxon pages, the
// taxon pickers and the unplotted taxa forms, and last the single forms named one by one.
std::vector<zTemplateSpec> panelDialogTemplateSpecs()
{
    // The loop below reads what the registrations put into the kinds, so both must have run by
    // then. Calling them here means that a caller needs no setup of its own before asking for the
    // list.
    registerPanelKinds();
    registerPanelDialogs();
    std::vector<zTemplateSpec> forms;
    // A kind without an edit function has no dialog to offer, and a spec without a positive
    // resource id names no form; both are passed over.
    for (const PanelKind* kind : panelKinds())
        if (kind->edit && kind->dialogTemplate.resourceId > 0)
            forms.push_back(kind->dialogTemplate);
    for (const zTemplateSpec& page : taxonSetupTemplateSpecs())
        forms.push_back(page);
    for (const zTemplateSpec& pick : taxonPickTemplateSpecs())
        forms.push_back(pick);
    for (const zTemplateSpec& form : unplottedTaxaTemplateSpecs())
        forms.push_back(form);
    // These forms are no kind's registered template, so the loop above cannot find them. A new
    // form of this sort has to be added here by hand to be in the list.
    forms.push_back(freeFormatHeaderTemplateSpec());
    forms.push_back(versionPickerTemplateSpec());
    forms.push_back(schemePickerTemplateSpec());
    forms.push_back(configureTraceTemplateSpec());
    forms.push_back(fileBrowserTemplateSpec());
    forms.push_back(pickLogDefaultTemplateSpec());
    forms.push_back(locAttributesTemplateSpec());
    forms.push_back(wellBlockTemplateSpec());
    forms.push_back(analystPickTemplateSpec());
    return forms;
}
