#pragma once
// The Page Margins dialog (template 544): the left and top margin of the
// chart on the page, whole millimetres.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

enum MarginsControl : int {
    IDD_PAGE_MARGINS = 544,
    IDC_LEFT_MARGIN = 126,
    IDC_TOP_MARGIN = 127,
    IDC_MARGINS_HELP = 128,
};
constexpr int marginsHelpTopic = 805;

struct MarginValues {
    int left = 0;
    int top = 0;

    // The margins in force, cut to whole millimetres.
    void open();
    // The margins in force and stored for the user, committed.
    void apply() const;
    std::vector<zBinding> bindings();
};

class DMargins : public zFormDialog {
public:
    explicit DMargins(zWindow* parent, int templateId = IDD_PAGE_MARGINS);

    MarginValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec marginsTemplateSpec();
