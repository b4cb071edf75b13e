#include "app/Templates.h"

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
    list.push_back(wellSearchTemplateSpec());
    for (zTemplateSpec& spec : panelDialogTemplateSpecs())
        list.push_back(std::move(spec));
    return list;
    }();
    return specs;
}
