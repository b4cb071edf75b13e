#pragma once
// Select template group set (template 605): as the group dialog, for a group
// set reference of an imported taxon panel.
#include "app/templates/DselImpGroup.h"

enum ImportSetControl : int {
    IDD_IMPORT_SET = 605,
    IDC_IMPORT_SET_KIND = 620,
    IDC_IMPORT_SET_TITLE = 621,
    IDC_IMPORT_SET_LIST = 622,
};

struct ImportSetValues {
    std::string kind;
    std::string title;
    std::string chosenName;
    std::vector<zBinding> bindings();
};

class DselImpSet : public zFormDialog {
public:
    explicit DselImpSet(zWindow* parent, int resourceId = IDD_IMPORT_SET);
    // Shows the reference and lists every group set of the database.
    void setup(const std::string& kind, const std::string& title);

    ImportSetValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec importSetTemplateSpec();
