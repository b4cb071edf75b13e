#pragma once
// The Chart Scale Preferences dialog (template 599): the scales 1:n that the
// program offers, edited and stored in VXSCALES.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

enum ScalePrefControl : int {
    IDD_SCALE_PREFERENCES = 599,
    IDC_NEW_SCALE = 108,
    IDC_ADD_SCALE = 598,
    IDC_REMOVE_SCALE = 599,
    IDC_SCALE_LIST = 600,
};

struct ScalePrefValues {
    // The list as edited; the program's list takes it once it is stored.
    std::vector<int> scales;
    int newScale = 0;
    std::string selectedText;

    // Reads the program's list again from VXSCALES.
    void load();
    // Inserts the new scale before the first larger one; nothing for one that
    // is there already. The message when there is nothing to add.
    std::optional<std::string> addScale();
    std::optional<std::string> removeScale(int line);
    // Rewrites VXSCALES in one transaction; false (reported, rolled back)
    // when it could not, and then the program's list is as it was.
    bool save();
    std::vector<zBinding> bindings();
};

class DscalePref : public zFormDialog {
public:
    explicit DscalePref(zWindow* parent, int templateId = IDD_SCALE_PREFERENCES);
    int ok() override;

    void fillScaleList(bool reload);
    int addScale();
    int removeScale();
    int selectScale();

    ScalePrefValues values;

private:
    zListBox& list() const;

    zBoundControls controls_;
};

zTemplateSpec scalePreferencesTemplateSpec();
