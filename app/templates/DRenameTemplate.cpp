/*
 * Binds an old and a new name to two fields and leaves the checking and storing of the result to
 * the caller. The caller sets the old name, runs the dialog and reads the new name after OK.
 */
#include "app/templates/DRenameTemplate.h"

#include "app/settings/SettingsDialogs.h"
#include "model/TemplateFile.h"

std::vector<zBinding> RenameTemplateValues::bindings()
{
    using K = zControlKind;
    return {
        bindReadOnly(IDC_RENAME_OLD, &oldName),
        bindEdit(IDC_RENAME_NEW, &newName, static_cast<int>(templateNameLimit) - 2),
        bindControl(IDC_RENAME_TEMPLATE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec renameTemplateTemplateSpec()
{
    RenameTemplateValues values;
    return templateSpec(IDD_RENAME_TEMPLATE, values.bindings());
}

DRenameTemplate::DRenameTemplate(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    controls_ = zBoundControls(this, values.bindings());
    bindHelpButton(this, IDC_RENAME_TEMPLATE_HELP, templateManagerHelpTopic);
    refreshData();
    centreOnParent();
}

void DRenameTemplate::setOldName(const std::string& name)
{
    // The new name starts as the old one, so the user edits it instead of typing it afresh.
    values.oldName = values.newName = name;
    refreshData();
}
