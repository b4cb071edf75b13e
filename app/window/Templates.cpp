/*
 * Gathers the specs of the program's dialog templates into one list. A few are written out here,
 * and the others come from functions beside their dialogs, so control ids and kinds are kept with
 * the code that binds them. A new dialog has to be added here, or its group's function must return
 * it, to appear in the list.
 */
#include "app/window/Templates.h"

#include "app/window/DAbout.h"
#include "app/charts/DChartManager.h"
#include "app/canvas/DLithTools.h"
#include "app/charts/DRenameChart.h"
#include "app/charts/DSaveChart.h"
#include "app/charts/DSelectChart.h"
#include "app/charts/DSelectProject.h"
#include "app/startup/DWaitForm.h"
#include "app/printing/PrintJob.h"
#include "app/templates/DMngTemplates.h"
#include "app/templates/DRenameTemplate.h"
#include "app/templates/DSelectTemplate.h"
#include "app/templates/DTemplate.h"
#include "app/templates/DselImpGroup.h"
#include "app/templates/DselImpSet.h"
#include "app/wells/Dwsearch3.h"
#include "app/settings/SettingsDialogs.h"
#include "dialogs/CorrelationDialogs.h"
#include "dialogs/PanelDialogs.h"
#include "resources/ResourceIds.h"

const std::vector<zTemplateSpec>& programTemplateSpecs()
{
    using K = zControlKind;
    // The lambda runs once, on the first call, and later calls return the same list. The reference
    // stays valid until the program's static objects are destroyed, so callers need no copy.
    static const std::vector<zTemplateSpec> forms = [] {
    std::vector<zTemplateSpec> list = {
        // The main window's client area: the place of the canvas.
        {IDD_MAIN_CLIENT, {{IDC_CANVAS, K::Pane}}},
        // The tool bar's fields.
        {IDD_MAIN_TOOLS,
         {{IDC_SELECTION_LABEL, K::StaticText},
          {IDC_READOUT_FIELD, K::StaticText},
          {IDC_WELL_FIELD, K::StaticText},
          {IDC_DEPTH_FIELD, K::StaticText},
          {IDC_SIZE_FIELD, K::StaticText},
          {IDC_DISPLAY_SCALE, K::NumericEdit}}},
        waitFormTemplateSpec(),
        saveChartTemplateSpec(),
        openChartTemplateSpec(),
        renameChartTemplateSpec(),
        selectProjectTemplateSpec(),
        printProgressTemplateSpec(),
        chartManagerTemplateSpec(),
        aboutTemplateSpec(),
    };
    // The well search and the template dialogs.
    for (zTemplateSpec (*form)() : {wellSearchTemplateSpec, saveTemplateTemplateSpec, openTemplateTemplateSpec,
                                    templateManagerTemplateSpec, renameTemplateTemplateSpec, importGroupTemplateSpec,
                                    importSetTemplateSpec, lithToolsTemplateSpec})
        list.push_back(form());
    // The group functions return several specs at once. Each spec is moved into the list, which
    // spares copying its controls, and the source elements are not used again.
    for (zTemplateSpec& form : panelDialogTemplateSpecs())
        list.push_back(std::move(form));
    for (zTemplateSpec& form : correlationDialogTemplateSpecs())
        list.push_back(std::move(form));
    for (zTemplateSpec& form : settingsDialogTemplates())
        list.push_back(std::move(form));
    return list;
    }();
    return forms;
}
