#pragma once
// Save as template (template 551): the open chart's panels stored as a chart
// template under a name, public or private, over a template of the user's
// or as a new one.
#include "model/TemplateLists.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <functional>
#include <string>
#include <vector>

class PanelList;

enum SaveTemplateControl : int {
    IDD_SAVE_TEMPLATE = 551,
    IDC_SAVE_TEMPLATE_GROUP = 6060,
    IDC_SAVE_TEMPLATE_NAME = 196,
    IDC_SAVE_TEMPLATE_BROWSE = 153,
    IDC_PRIVATE_TEMPLATE = 197,
    IDC_PUBLIC_TEMPLATE = 198,
    IDC_SAVE_TEMPLATE_LIST = 199,
    IDC_SAVE_TEMPLATE_HELP = 200,
};
inline constexpr int saveTemplateHelpTopic = 815;
inline constexpr int templateNameEditLimit = 79;

// The store of the chart document: 1 stored, -1 the owner has another
// template of the name, 0 failed (its message shown).
using TemplateStore =
    std::function<int(int templateId, const std::string& owner, int publicFlag, const std::string& name)>;

struct SaveTemplateValues {
    std::string name;
    std::string selectedText;
    int publicChoice = IDC_PUBLIC_TEMPLATE;
    std::string keptName;   // the chart's template when the dialog opened
    int keptId = -1;
    std::vector<ListedTemplate> listed;
    int selected = -1;

    void open(const PanelList& chart);
    bool browse(const std::string& user);
    // A list entry chosen: its name becomes the name.
    void select(int index);
    // The template OK stores over (its id) or -2 for a new one, after the
    // overwrite question where one is asked; 0 when the user did not answer
    // Yes, or when its owner could not be read (said).
    int target(zWindow* parent, const std::string& user);
    // OK: 1 closes the dialog (stored, or failed with the store's message),
    // 0 keeps it open.
    int ok(zWindow* parent, const std::string& user, const TemplateStore& store);
    std::vector<zBinding> bindings();
};

class DTemplate : public zFormDialog {
public:
    explicit DTemplate(zWindow* parent, int resourceId = IDD_SAVE_TEMPLATE);

    int browse();
    int selectionChanged();
    int ok() override;

    SaveTemplateValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec saveTemplateTemplateSpec();
