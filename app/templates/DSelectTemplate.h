#pragma once
// Open template (template 552): the user picks a stored template and the well,
// depth range, scale and unit it is to be drawn with. The open template and
// insert template commands read the choice after OK.
#include "model/TemplateLists.h"
#include "model/WellList.h"
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

enum OpenTemplateControl : int {
    IDD_OPEN_TEMPLATE = 552,
    IDC_TEMPLATE_FEET = 201,
    IDC_TEMPLATE_METRES = 202,
    IDC_TEMPLATE_LIST = 203,
    IDC_OPEN_TEMPLATE_HELP = 204,
};
inline constexpr int openTemplateHelpTopic = 812;

struct TemplateSelection {
    int templateId = 0;
    int wellId = 0;
    double top = 0.0;
    double base = 0.0;
    double scale = 0.0;
    char units = 'M';
};

struct OpenTemplateValues : RangeSettings {
    int unitsChoice = IDC_TEMPLATE_METRES;
    std::string selectedText;
    int chosenId = 0;
    std::vector<ListedTemplate> listed;

    // The chart's defaults: its scale, unit, well (a real one only) and
    // depths (turned for an elevation well).
    void open();
    bool loadList(const std::string& user);
    // The list entry: owner, a tab, name.
    std::string entryText(std::size_t index) const;
    // OK with the list's selected row: 1 closes, 0 stays open (silently, or
    // with the refusal to show).
    int ok(int selectedRow, std::optional<DialogRefusal>& refusal);
    TemplateSelection selection() const;
    std::vector<zBinding> bindings();
};

class DSelectTemplate : public zFormDialog {
public:
    explicit DSelectTemplate(zWindow* parent, int resourceId = IDD_OPEN_TEMPLATE);
    ~DSelectTemplate() override;

    int chooseWell();
    int ok() override;
    int listDoubleClicked();
    void getSelection(int& templateId, int& wellId, double& top, double& base, double& scale, char& units) const;

    OpenTemplateValues values;

private:
    zBoundControls controls_;
    // The well read for its depth range: the dialog's, not the open chart's,
    // which a template that is then refused leaves as it was.
    WellList wells_;
};

zTemplateSpec openTemplateTemplateSpec();
