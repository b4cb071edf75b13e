/*
 * Each dialog value lives in ImportSetValues, and its bindings tie the members to the controls.
 * The constructor binds before it refreshes. The owner then calls setup, which fills the texts and
 * the list and refreshes again.
 */
#include "app/templates/DselImpSet.h"

#include "app/settings/SettingsDialogs.h"
#include "model/Lookups.h"

std::vector<zBinding> ImportSetValues::bindings()
{
    using K = zControlKind;
    return {
        bindReadOnly(IDC_IMPORT_SET_KIND, &kind),
        bindReadOnly(IDC_IMPORT_SET_TITLE, &title),
        bindListBox(IDC_IMPORT_SET_LIST, &chosenName),
        bindControl(IDC_IMPORT_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec importSetTemplateSpec()
{
    ImportSetValues values;
    return templateSpec(IDD_IMPORT_SET, values.bindings());
}

DselImpSet::DselImpSet(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    controls_ = zBoundControls(this, values.bindings());
    bindHelpButton(this, IDC_IMPORT_HELP, templateImportHelpTopic);
    refreshData();
}

void DselImpSet::setup(const std::string& kind, const std::string& title)
{
    values.kind = kind;
    values.title = title;
    // The list is emptied first, so a repeated setup does not add the names twice. Without a list
    // box of that id the cast gives null and only the texts are set.
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_IMPORT_SET_LIST))) {
        list->clear();
        for (const std::string& name : getGroupSetNames(true))
            list->add(name);
    }
    refreshData();
}
