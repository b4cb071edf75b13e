/*
 * Shows one group reference from a template file next to a list of group names, for the user to
 * pick the one to use instead. The caller runs setup before the dialog and reads chosenName from
 * values after OK.
 */
#include "app/templates/DselImpGroup.h"

#include "app/settings/SettingsDialogs.h"
#include "model/Lookups.h"

std::vector<zBinding> ImportGroupValues::bindings()
{
    using K = zControlKind;
    // Held in a variable so that readOnly can be set before the binding joins the others.
    zBinding id = bindNumber(IDC_IMPORT_GROUP_ID, &fileGroupId, "#####", readOnlyField);
    id.readOnly = true;
    return {
        bindReadOnly(IDC_IMPORT_GROUP_KIND, &kind),
        bindReadOnly(IDC_IMPORT_GROUP_TITLE, &title),
        id,
        bindListBox(IDC_IMPORT_GROUP_LIST, &chosenName),
        bindControl(IDC_IMPORT_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec importGroupTemplateSpec()
{
    ImportGroupValues values;
    return templateSpec(IDD_IMPORT_GROUP, values.bindings());
}

DselImpGroup::DselImpGroup(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    controls_ = zBoundControls(this, values.bindings());
    bindHelpButton(this, IDC_IMPORT_HELP, templateImportHelpTopic);
    refreshData();
}

void DselImpGroup::setup(const std::string& kind, const std::string& title, int fileGroupId)
{
    values.kind = kind;
    values.title = title;
    values.fileGroupId = fileGroupId;
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_IMPORT_GROUP_LIST))) {
        // Cleared first, so calling setup again does not list the names twice.
        list->clear();
        for (const std::string& name : getTxGroupNames(true))
            list->add(name);
    }
    // The constructor showed empty values; this brings the kind, title and id just set to the
    // screen.
    refreshData();
}
