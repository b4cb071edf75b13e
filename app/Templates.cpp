#include "app/Templates.h"

#include "app/DMngTemplates.h"
#include "app/DRenameTemplate.h"
#include "app/DSelectTemplate.h"
#include "app/DTemplate.h"
#include "app/DselImpGroup.h"
#include "app/DselImpSet.h"
#include "app/Dwsearch3.h"
#include "dialogs/PanelDialogs.h"

const std::vector<zTemplateSpec>& programTemplateSpecs()
{
    using K = zControlKind;
    static const std::vector<zTemplateSpec> specs = [] {
    std::vector<zTemplateSpec> list = {
        // The main window's client area: the place of the canvas.
        {612, {{100, K::Pane}}},
        // The tool bar's fields.
        {613,
         {{102, K::StaticText},
          {911, K::StaticText},
          {801, K::StaticText},
          {802, K::StaticText},
          {803, K::StaticText},
          {101, K::NumericEdit}}},
    };
    // The well search and the template dialogs.
    for (zTemplateSpec (*spec)() : {wellSearchTemplateSpec, saveTemplateTemplateSpec, openTemplateTemplateSpec,
                                    templateManagerTemplateSpec, renameTemplateTemplateSpec, importGroupTemplateSpec,
                                    importSetTemplateSpec})
        list.push_back(spec());
    for (zTemplateSpec& spec : panelDialogTemplateSpecs())
        list.push_back(std::move(spec));
    return list;
    }();
    return specs;
}
