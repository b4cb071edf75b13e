#include "app/WMain.h"

#include "app/AppMain.h"
#include "app/MainPane1.h"
#include "app/tbMainMainTools.h"
#include "platform/zapp/zHelp.h"

const std::vector<WMain::Command>& WMain::commandTable()
{
    static const std::vector<Command> table = {
        {634, "pageMargins", nullptr},
        {635, "plot", nullptr},
        {636, "fitToPage", nullptr},
        {638, "chartPreferences", nullptr},
        {639, "groupColours", nullptr},
        {640, "miscColours", nullptr},
        {641, "labelPreferences", nullptr},
        {642, "scalePreferences", nullptr},
        {643, "exitApp", &WMain::exitApp},
        {645, "newChart", nullptr},
        {646, "openChart", nullptr},
        {647, "openTemplate", &WMain::openTemplate},
        {648, "saveChart", nullptr},
        {650, "saveChartAs", nullptr},
        {651, "saveTemplateAs", &WMain::saveTemplateAs},
        {652, "exportMetafile", nullptr},
        {653, "manageCharts", nullptr},
        {654, "manageTemplates", &WMain::manageTemplates},
        {655, "chartProperties", nullptr},
        {656, "redraw", nullptr},
        {659, "insertDepthScale", nullptr},
        {660, "insertVerticalScale", nullptr},
        {661, "insertHeader", nullptr},
        {662, "insertWellNames", nullptr},
        {663, "insertChartKey", nullptr},
        {664, "insertBlank", nullptr},
        {665, "insertBiostratigraphy", nullptr},
        {666, "insertStriplog", nullptr},
        {667, "insertSamples", nullptr},
        {6043, "insertLithology", nullptr},
        {6027, "insertLithostratigraphy", nullptr},
        {6029, "insertChronostratigraphy", nullptr},
        {6030, "insertSequences", nullptr},
        {6031, "insertBiozones", nullptr},
        {6032, "insertPalaeoenvironments", nullptr},
        {6044, "insertBiostratComments", nullptr},
        {6033, "insertIntervalComments", nullptr},
        {6045, "insertEvents", nullptr},
        {677, "insertWirelineLogs", nullptr},
        {678, "insertCores", nullptr},
        {679, "insertCasing", nullptr},
        {680, "insertMarkers", nullptr},
        {681, "insertSampleAge", nullptr},
        {682, "insertSampleLithology", nullptr},
        {6081, "insertChromalog", nullptr},
        {683, "insertTemplate", &WMain::insertTemplate},
        {684, "deletePanels", nullptr},
        {685, "panelProperties", nullptr},
        {686, "refreshPanels", nullptr},
        {687, "dataMode", nullptr},
        {688, "selectByWellOrPanel", nullptr},
        {689, "shiftLeft", nullptr},
        {690, "shiftRight", nullptr},
        {692, "zoomIn", &WMain::zoomIn},
        {693, "zoomOut", &WMain::zoomOut},
        {6034, "lithologyPalette", nullptr},
        {695, "unplottedTaxa", nullptr},
        {696, "deleteEmptyBioPanels", nullptr},
        {697, "correlationLines", nullptr},
        {698, "hideCorrelationLines", nullptr},
        {6063, "refreshGroups", &WMain::refreshGroups},
        {700, "helpContents", &WMain::helpContents},
        {701, "helpThisDialog", &WMain::helpThisDialog},
        {702, "about", nullptr},
    };
    return table;
}

int WMain::exitApp(zCommandEvt*)
{
    close();
    return 1;
}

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
    if (zHelp* help = helpObject())
        help->showTopic(803L);
    return 1;
}
