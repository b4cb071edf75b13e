/*
 * Declares a form dialog that is filled through setOldName before it runs and read through
 * getNewName afterwards.
 */
#pragma once
// Rename template (template 572): the old name shown, the new one typed.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

enum RenameTemplateControl : int {
    IDD_RENAME_TEMPLATE = 572,
    IDC_RENAME_OLD = 351,
    IDC_RENAME_NEW = 352,
    IDC_RENAME_TEMPLATE_HELP = 353,
};
// Shared with the template manager, whose Help button opens the same topic.
inline constexpr int templateManagerHelpTopic = 819;

struct RenameTemplateValues {
    std::string oldName;
    std::string newName;
    std::vector<zBinding> bindings();
};

class DRenameTemplate : public zFormDialog {
public:
    explicit DRenameTemplate(zWindow* parent, int resourceId = IDD_RENAME_TEMPLATE);
    // Both fields show the name.
    void setOldName(const std::string& name);
    // Hands over the name as it stands in values, neither trimmed nor checked for blanks.
    void getNewName(std::string& name) const { name = values.newName; }

    RenameTemplateValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec renameTemplateTemplateSpec();
