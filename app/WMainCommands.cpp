/*
 * Ties the main window's menu ids to names and member functions in one static table, and carries
 * out the commands that need little beyond the window's own canvas, toolbar and help object. The
 * handlers share one signature, so a command can be run through the member pointer in its row; a
 * row may also hold nullptr, which means there is no operation to run. The zoom handlers change
 * the canvas first and then give the toolbar the matching scale. The handlers here answer 1 even
 * when they found nothing to do, as when there is no help object.
 */
#include "app/WMain.h"

#include "app/AppMain.h"
#include "app/MainPane1.h"
#include "app/tbMainMainTools.h"
#include "platform/zapp/zHelp.h"
#include "resources/ResourceIds.h"

// The table is built on the first call and the same vector is handed out by reference from then
// on, so its rows stay valid until exit. Code that runs a row has to test the handler for nullptr
// first, since calling through a null member pointer is undefined.
const std::vector<WMain::Command>& WMain::commandTable()
{
    static const std::vector<Command> table = {
        {IDM_PAGE_MARGINS, "pageMargins", &WMain::pageMargins},
        {IDM_PLOT, "plot", nullptr},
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
        {IDM_EXPORT_METAFILE, "exportMetafile", nullptr},
        {IDM_MANAGE_CHARTS, "manageCharts", nullptr},
        {IDM_MANAGE_TEMPLATES, "manageTemplates", &WMain::manageTemplates},
        {IDM_CHART_PROPERTIES, "chartProperties", &WMain::chartProperties},
        {IDM_REDRAW, "redraw", nullptr},
        {IDM_INSERT_DEPTH_SCALE, "insertDepthScale", nullptr},
        {IDM_INSERT_VERTICAL_SCALE, "insertVerticalScale", nullptr},
        {IDM_INSERT_HEADER, "insertHeader", nullptr},
        {IDM_INSERT_WELL_NAMES, "insertWellNames", nullptr},
        {IDM_INSERT_CHART_KEY, "insertChartKey", nullptr},
        {IDM_INSERT_BLANK, "insertBlank", nullptr},
        {IDM_INSERT_BIOSTRATIGRAPHY, "insertBiostratigraphy", nullptr},
        {IDM_INSERT_STRIPLOG, "insertStriplog", nullptr},
        {IDM_INSERT_SAMPLES, "insertSamples", nullptr},
        {IDM_INSERT_LITHOLOGY, "insertLithology", nullptr},
        {IDM_INSERT_LITHOSTRATIGRAPHY, "insertLithostratigraphy", nullptr},
        {IDM_INSERT_CHRONOSTRATIGRAPHY, "insertChronostratigraphy", nullptr},
        {IDM_INSERT_SEQUENCES, "insertSequences", nullptr},
        {IDM_INSERT_BIOZONES, "insertBiozones", nullptr},
        {IDM_INSERT_PALAEOENVIRONMENTS, "insertPalaeoenvironments", nullptr},
        {IDM_INSERT_BIOSTRAT_COMMENTS, "insertBiostratComments", nullptr},
        {IDM_INSERT_INTERVAL_COMMENTS, "insertIntervalComments", nullptr},
        {IDM_INSERT_EVENTS, "insertEvents", nullptr},
        {IDM_INSERT_WIRELINE_LOGS, "insertWirelineLogs", nullptr},
        {IDM_INSERT_CORES, "insertCores", nullptr},
        {IDM_INSERT_CASING, "insertCasing", nullptr},
        {IDM_INSERT_MARKERS, "insertMarkers", nullptr},
        {IDM_INSERT_SAMPLE_AGE, "insertSampleAge", nullptr},
        {IDM_INSERT_SAMPLE_LITHOLOGY, "insertSampleLithology", nullptr},
        {IDM_INSERT_CHROMALOG, "insertChromalog", nullptr},
        {IDM_INSERT_TEMPLATE, "insertTemplate", &WMain::insertTemplate},
        {IDM_DELETE_PANELS, "deletePanels", nullptr},
        {IDM_PANEL_PROPERTIES, "panelProperties", nullptr},
        {IDM_REFRESH_PANELS, "refreshPanels", nullptr},
        {IDM_DATA_MODE, "dataMode", &WMain::dataMode},
        {IDM_SELECT_BY_WELL_OR_PANEL, "selectByWellOrPanel", nullptr},
        {IDM_SHIFT_LEFT, "shiftLeft", nullptr},
        {IDM_SHIFT_RIGHT, "shiftRight", nullptr},
        {IDM_ZOOM_IN, "zoomIn", &WMain::zoomIn},
        {IDM_ZOOM_OUT, "zoomOut", &WMain::zoomOut},
        {IDM_LITHOLOGY_PALETTE, "lithologyPalette", &WMain::lithologyPalette},
        {IDM_UNPLOTTED_TAXA, "unplottedTaxa", nullptr},
        {IDM_DELETE_EMPTY_BIO_PANELS, "deleteEmptyBioPanels", nullptr},
        {IDM_CORRELATION_LINES, "correlationLines", nullptr},
        {IDM_HIDE_CORRELATION_LINES, "hideCorrelationLines", nullptr},
        {IDM_REFRESH_GROUPS, "refreshGroups", &WMain::refreshGroups},
        {IDM_HELP_CONTENTS, "helpContents", &WMain::helpContents},
        {IDM_HELP_THIS_DIALOG, "helpThisDialog", &WMain::helpThisDialog},
        {IDM_ABOUT, "about", nullptr},
    };
    return table;
}

int WMain::exitApp(zCommandEvt*)
{
    close();
    return 1;
}

// The canvas zoom runs opposite to the display scale: a smaller value shows the chart larger,
// which is why zooming in divides. With a step of 2, a zoom of 1 becomes 0.5 and the toolbar is
// given 1 / 0.5 = 2.
int WMain::zoomIn(zCommandEvt*)
{
    float factor = canvas_->zoom() / zoomStep;
    canvas_->setZoom(factor);
    toolbar_->setDisplayScale(1.0f / factor);
    return 1;
}

int WMain::zoomOut(zCommandEvt*)
{
    float factor = canvas_->zoom() * zoomStep;
    canvas_->setZoom(factor);
    // The toolbar gets the reciprocal of the value just computed, not one read back from the
    // canvas, so the two agree as long as setZoom takes the factor unchanged.
    toolbar_->setDisplayScale(1.0f / factor);
    return 1;
}

int WMain::refreshGroups(zCommandEvt*) { return 1; }

int WMain::helpContents(zCommandEvt*)
{
    if (zHelp* help = helpObject())
        help->showTopic(std::string("chart.htm"));
    return 1;
}

int WMain::helpThisDialog(zCommandEvt*)
{
    // The number goes in as a long, where helpContents passes a page name as a string; the
    // argument's type decides which form of showTopic runs.
    if (zHelp* help = helpObject())
        help->showTopic(803L);
    return 1;
}
