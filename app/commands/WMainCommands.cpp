/*
 * Ties the main window's command ids to the WMain methods that carry them out, and holds the small
 * zoom and help handlers. commandTable gives each id a text name and a member pointer; the
 * handlers named there share one signature, taking a zCommandEvt*, and the work of most of them is
 * defined beside the subject they belong to. The zoom handlers read the canvas's zoom, change it
 * and then tell the toolbar, so the canvas holds the value from which the next step starts. The
 * handlers here ignore their event and return 1 even when they had nothing to do.
 */
#include "app/window/WMain.h"

#include "app/startup/AppMain.h"
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "platform/zapp/zHelp.h"
#include "resources/ResourceIds.h"

// Returns the one table by reference, so callers share it and cannot change it. Two rows hold a
// null handler, so a caller must test the pointer before calling through it.
const std::vector<WMain::Command>& WMain::commandTable()
{
    // Built on the first call and kept until the program ends. The insert rows that share
    // insertPanel differ only by id: for IDM_INSERT_CORES, insertPanel looks the panel kind up
    // from the event's id and runs that kind's dialog, so a new row there also needs a kind that
    // answers to its id. saveChart is overloaded; the handler field's type picks the version that
    // takes an event.
    static const std::vector<Command> table = {
        {IDM_PAGE_MARGINS, "pageMargins", &WMain::pageMargins},
        {IDM_PLOT, "plot", &WMain::plot},
        {IDM_FIT_TO_PAGE, "fitToPage", &WMain::fitToPage},
        {IDM_CHART_PREFERENCES, "chartPreferences", &WMain::chartPreferences},
        {IDM_GROUP_COLOURS, "groupColours", &WMain::groupColours},
        {IDM_MISC_COLOURS, "miscColours", &WMain::miscColours},
        {IDM_LABEL_PREFERENCES, "labelPreferences", &WMain::labelPreferences},
        {IDM_SCALE_PREFERENCES, "scalePreferences", &WMain::scalePreferences},
        {IDM_EXIT_APP, "exitApp", &WMain::exitApp},
        {IDM_NEW_CHART, "newChart", &WMain::newChart},
        {IDM_OPEN_CHART, "openChart", &WMain::openChart},
        {IDM_OPEN_TEMPLATE, "openTemplate", &WMain::openTemplate},
        {IDM_SAVE_CHART, "saveChart", &WMain::saveChart},
        {IDM_SAVE_CHART_AS, "saveChartAs", &WMain::saveChartAs},
        {IDM_SAVE_TEMPLATE_AS, "saveTemplateAs", &WMain::saveTemplateAs},
        {IDM_EXPORT_METAFILE, "exportMetafile", &WMain::exportMetafile},
        {IDM_MANAGE_CHARTS, "manageCharts", &WMain::manageCharts},
        {IDM_MANAGE_TEMPLATES, "manageTemplates", &WMain::manageTemplates},
        {IDM_CHART_PROPERTIES, "chartProperties", &WMain::chartProperties},
        {IDM_REDRAW, "redraw", &WMain::redraw},
        {IDM_INSERT_DEPTH_SCALE, "insertDepthScale", &WMain::insertPanel},
        {IDM_INSERT_VERTICAL_SCALE, "insertVerticalScale", &WMain::insertPanel},
        {IDM_INSERT_HEADER, "insertHeader", &WMain::insertPanel},
        {IDM_INSERT_WELL_NAMES, "insertWellNames", &WMain::insertPanel},
        {IDM_INSERT_CHART_KEY, "insertChartKey", &WMain::insertPanel},
        {IDM_INSERT_BLANK, "insertBlank", &WMain::insertPanel},
        {IDM_INSERT_BIOSTRATIGRAPHY, "insertBiostratigraphy", &WMain::insertPanel},
        {IDM_INSERT_STRIPLOG, "insertStriplog", &WMain::insertPanel},
        {IDM_INSERT_SAMPLES, "insertSamples", &WMain::insertPanel},
        {IDM_INSERT_LITHOLOGY, "insertLithology", &WMain::insertPanel},
        {IDM_INSERT_LITHOSTRATIGRAPHY, "insertLithostratigraphy", &WMain::insertPanel},
        {IDM_INSERT_CHRONOSTRATIGRAPHY, "insertChronostratigraphy", &WMain::insertPanel},
        {IDM_INSERT_SEQUENCES, "insertSequences", &WMain::insertPanel},
        {IDM_INSERT_BIOZONES, "insertBiozones", &WMain::insertPanel},
        {IDM_INSERT_PALAEOENVIRONMENTS, "insertPalaeoenvironments", &WMain::insertPanel},
        {IDM_INSERT_BIOSTRAT_COMMENTS, "insertBiostratComments", &WMain::insertPanel},
        {IDM_INSERT_INTERVAL_COMMENTS, "insertIntervalComments", &WMain::insertPanel},
        {IDM_INSERT_EVENTS, "insertEvents", &WMain::insertPanel},
        {IDM_INSERT_WIRELINE_LOGS, "insertWirelineLogs", &WMain::insertPanel},
        {IDM_INSERT_CORES, "insertCores", &WMain::insertPanel},
        {IDM_INSERT_CASING, "insertCasing", &WMain::insertPanel},
        {IDM_INSERT_MARKERS, "insertMarkers", &WMain::insertPanel},
        {IDM_INSERT_SAMPLE_AGE, "insertSampleAge", &WMain::insertPanel},
        {IDM_INSERT_SAMPLE_LITHOLOGY, "insertSampleLithology", &WMain::insertPanel},
        {IDM_INSERT_CHROMALOG, "insertChromalog", &WMain::insertPanel},
        {IDM_INSERT_TEMPLATE, "insertTemplate", &WMain::insertTemplate},
        {IDM_DELETE_PANELS, "deletePanels", &WMain::deletePanels},
        {IDM_PANEL_PROPERTIES, "panelProperties", &WMain::panelProperties},
        {IDM_REFRESH_PANELS, "refreshPanels", &WMain::refreshPanels},
        {IDM_DATA_MODE, "dataMode", &WMain::dataMode},
        {IDM_SELECT_BY_WELL_OR_PANEL, "selectByWellOrPanel", &WMain::selectByWellOrPanel},
        {IDM_SHIFT_LEFT, "shiftLeft", &WMain::shiftLeft},
        {IDM_SHIFT_RIGHT, "shiftRight", &WMain::shiftRight},
        {IDM_ZOOM_IN, "zoomIn", &WMain::zoomIn},
        {IDM_ZOOM_OUT, "zoomOut", &WMain::zoomOut},
        {IDM_LITHOLOGY_PALETTE, "lithologyPalette", &WMain::lithologyPalette},
        {IDM_UNPLOTTED_TAXA, "unplottedTaxa", nullptr},
        {IDM_DELETE_EMPTY_BIO_PANELS, "deleteEmptyBioPanels", nullptr},
        {IDM_CORRELATION_LINES, "correlationLines", &WMain::correlationLines},
        {IDM_HIDE_CORRELATION_LINES, "hideCorrelationLines", &WMain::hideCorrelationLinesCommand},
        {IDM_REFRESH_GROUPS, "refreshGroups", &WMain::refreshGroups},
        {IDM_HELP_CONTENTS, "helpContents", &WMain::helpContents},
        {IDM_HELP_THIS_DIALOG, "helpThisDialog", &WMain::helpThisDialog},
        {IDM_ABOUT, "about", &WMain::about},
    };
    return table;
}

// The zoom value runs against magnification: zooming in divides it by zoomStep. If the step were
// 2, a zoom of 1 would become 0.5 and the toolbar would be given 2.
int WMain::zoomIn(zCommandEvt*)
{
    float factor = canvas_->zoom() / zoomStep;
    canvas_->setZoom(factor);
    // The toolbar takes the display scale, the reciprocal of the canvas's zoom, so both must be
    // set together or they disagree.
    toolbar_->setDisplayScale(1.0f / factor);
    return 1;
}

// The inverse of zoomIn: with a step of 2, a zoom of 0.5 goes back to 1 and the toolbar is given
// 1.
int WMain::zoomOut(zCommandEvt*)
{
    float factor = canvas_->zoom() * zoomStep;
    canvas_->setZoom(factor);
    toolbar_->setDisplayScale(1.0f / factor);
    return 1;
}

// Accepts the command and changes nothing in the chart or on the canvas.
int WMain::refreshGroups(zCommandEvt*) { return 1; }

int WMain::helpContents(zCommandEvt*)
{
    // Without a help object the command passes silently.
    if (zHelp* help = helpObject())
        help->showTopic(std::string("chart.htm"));
    return 1;
}

int WMain::helpThisDialog(zCommandEvt*)
{
    // The topic is a fixed number, whatever window is open. The long argument selects a different
    // showTopic from the one helpContents calls with a page name.
    if (zHelp* help = helpObject())
        help->showTopic(803L);
    return 1;
}
