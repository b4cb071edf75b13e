#pragma once
// The template manager (template 576): the user's own templates (a Super
// user's: everyone's) to rename, share, unshare and delete, and to export to
// and import from template files.
#include "model/TemplateLists.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

enum TemplateManagerControl : int {
    IDD_TEMPLATE_MANAGER = 576,
    IDC_MANAGER_LIST = 203,
    IDC_MANAGER_RENAME = 470,
    IDC_MANAGER_PUBLIC = 471,
    IDC_MANAGER_PRIVATE = 472,
    IDC_MANAGER_DELETE = 473,
    IDC_MANAGER_EXPORT = 474,
    IDC_MANAGER_IMPORT = 475,
    IDC_MANAGER_HELP = 476,
};

// Both file dialogs of the export and the import.
inline constexpr const char* templateFileCaption = "Open Template File";
inline constexpr const char* templateFileFilter = "All types (*.*)|*.*|Template files (*.dex)|*.DEX";

struct TemplateManagerValues {
    std::string user;          // the current user's abbreviation
    bool superUser = false;
    std::vector<ListedTemplate> listed;
    int rememberedId = -1;
    int selected = -1;
    std::string selectedText;

    static std::string joinEntry(const std::string& publicText, const std::string& owner, const std::string& name);
    static void splitEntry(const std::string& entry, std::string& publicText, std::string& owner,
                           std::string& name);
    std::string entryText(std::size_t index) const;

    // Reads the list again and selects `selectId`, else the remembered
    // template, else the first; -2 selects nothing. False after a reported
    // failure, the list as it was.
    bool fillList(int selectId = -1);
    // The operations on the selected template, each ending with the list
    // read again; false when nothing was changed (not selected, not the
    // user's, refused with a message, No, or a reported failure rolled back).
    bool rename(zWindow* parent, const std::string& newName);
    bool makePublic(zWindow* parent, bool shared);
    bool deleteTemplate(zWindow* parent);

    std::vector<zBinding> bindings();

private:
    const ListedTemplate* chosen() const;
    // Still there and the user's to change (a Super user's: anyone's).
    bool mayChange(int templateId);
    bool finish(bool done, int selectId);
};

class DMngTemplates : public zFormDialog {
public:
    explicit DMngTemplates(zWindow* parent, int resourceId = IDD_TEMPLATE_MANAGER);

    void fillList();
    int rename();
    int makePublic();
    int makePrivate();
    int deleteTemplate();
    int exportTemplate();
    int importTemplate();

    TemplateManagerValues values;

private:
    void showList();
    void takeSelection();

    zBoundControls controls_;
};

zTemplateSpec templateManagerTemplateSpec();
