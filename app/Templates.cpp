/*
 * Collects the control templates of the program's windows and dialogs in one list. A few are
 * written out here, and the rest come from functions that live with their dialogs, so a form and
 * the controls its code binds are described in one place. The list is built on the first call and
 * shared from then on.
 */
#include "app/Templates.h"

#include "app/DAbout.h"
#include "app/DChartManager.h"
#include "app/DLithTools.h"
#include "app/DRenameChart.h"
#include "app/DSaveChart.h"
#include "app/DSelectChart.h"
#include "app/DSelectProject.h"
#include "app/DWaitForm.h"
#include "app/PrintJob.h"
#include "app/DMngTemplates.h"
#include "app/DRenameTemplate.h"
#include "app/DSelectTemplate.h"
#include "app/DTemplate.h"
#include "app/DselImpGroup.h"
#include "app/DselImpSet.h"
#include "app/Dwsearch3.h"
#include "app/SettingsDialogs.h"
#include "dialogs/CorrelationDialogs.h"
#include "dialogs/PanelDialogs.h"
#include "resources/ResourceIds.h"

const std::vector<zTemplateSpec>& programTemplateSpecs()
{
    using K = zControlKind;
    // A local static is initialised once, when control first gets here, so the functions called
    // below do not run during program start-up. Callers get a constant reference that stays valid
    // until the program ends.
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
    for (zTemplateSpec& form : panelDialogTemplateSpecs())
        list.push_back(std::move(form));
    for (zTemplateSpec& form : correlationDialogTemplateSpecs())
        list.push_back(std::move(form));
    // The function returns its vector by value, and the range-for keeps that temporary alive for
    // the whole loop. Its forms can therefore be moved out instead of copied.
    for (zTemplateSpec& form : settingsDialogTemplateSpecs())
        list.push_back(std::move(form));
    return list;
    }();
    return forms;
}
