#pragma once
// The "Select Version" pick list (template 589): the interpretation versions
// that hold data of one kind for one well, the default version marked and
// chosen first. It reads the database and changes nothing.
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <memory>
#include <string>

// The kind codes of the data the dialogs ask about.
enum VersionKind : int {
    VERSION_LITHOSTRAT = 2,
    VERSION_CHRONOSTRAT = 3,
    VERSION_BIOZONE = 4,
    VERSION_ENVIRONMENT = 5,
    VERSION_SEQUENCE = 10,
    VERSION_BIOSTRAT_COMMENTS = 19,
    VERSION_INTERVAL_COMMENTS = 24,
};

// The statement that lists the versions of a well's data of the kind.
std::string versionListSql(int wellId, int kind);
// Appends the versions in the database's order; the default version's entry
// reads as the program names it. A failure is reported and adds nothing.
void loadVersionList(ItemList& list, int wellId, int kind);

class DselInterp : public zFormDialog {
public:
    explicit DselInterp(zWindow* parent);

    // Fills the list for the well and kind, the default version chosen.
    void loadVersions(int wellId, int kind);
    int ok() override;

    std::string selectedText;
    int selectedId = 0;

    std::vector<zBinding> bindings();

private:
    std::unique_ptr<ItemList> versions_;
    zBoundControls controls_;
};

zTemplateSpec versionPickerTemplateSpec();
