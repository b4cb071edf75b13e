#pragma once
// Select template group (template 593): while a template file is imported,
// the user names the taxon group of this database that a taxon panel's
// reference from the file stands for. OK gives the chosen name (empty when
// none was chosen); Ignore leaves the reference out.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

enum ImportGroupControl : int {
    IDD_IMPORT_GROUP = 593,
    IDC_IMPORT_GROUP_KIND = 559,
    IDC_IMPORT_GROUP_TITLE = 560,
    IDC_IMPORT_GROUP_ID = 6076,
    IDC_IMPORT_GROUP_LIST = 495,
    IDC_IMPORT_HELP = 496,
};
inline constexpr int templateImportHelpTopic = 819;

struct ImportGroupValues {
    std::string kind;
    std::string title;
    int fileGroupId = 0;
    std::string chosenName;
    std::vector<zBinding> bindings();
};

class DselImpGroup : public zFormDialog {
public:
    explicit DselImpGroup(zWindow* parent, int resourceId = IDD_IMPORT_GROUP);
    // Shows the reference and lists every taxon group of the database.
    void setup(const std::string& kind, const std::string& title, int fileGroupId);

    ImportGroupValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec importGroupTemplateSpec();
