/*
 * Settles which stored template a save goes to and hands the saving to a store function.
 * SaveTemplateValues remembers the chart's own template, and target weighs it against the typed
 * name, the selected row and the owner to give an id, -2 for a new template or 0 to stop.
 * DTemplate supplies the controls and the chart document's store. The list stays empty until
 * Browse is pressed, so target can also ask the database for an owner.
 */
#include "app/templates/DTemplate.h"

#include "app/settings/SettingsDialogs.h"
#include "app/charts/TypedNames.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "platform/zapp/zMessage.h"

namespace {

bool sameOwner(std::string a, std::string b)
{
    strToUpper(a);
    strToUpper(b);
    return a == b;
}

} // namespace

void SaveTemplateValues::open(const PanelList& chart)
{
    keptName = chart.getTemplateName();
    keptId = chart.templateId();
    name = keptName;
    publicChoice = IDC_PUBLIC_TEMPLATE;
    listed.clear();
    selected = -1;
}

bool SaveTemplateValues::browse(const std::string& user)
{
    // The old row number would point at a different template in the new list.
    selected = -1;
    return listVisibleTemplates(user, listed);
}

void SaveTemplateValues::select(int index)
{
    selected = index >= 0 && index < static_cast<int>(listed.size()) ? index : -1;
    if (selected >= 0)
        name = listed[static_cast<std::size_t>(selected)].name;
}

// Suppose the chart came from template 12, "Logs", owned by ABC. With the name unchanged and no
// row selected, ABC gets 12 without a question, and anyone else gets -2. The name "Logs2" gives
// -2, unless the selected row is "Logs2" with id 30: then Yes leads to 30 if the user owns it,
// else to -2.
int SaveTemplateValues::target(zWindow* parent, const std::string& user)
{
    int id = keptId < 0 ? -2 : keptId;
    const ListedTemplate* chosen = selected >= 0 ? &listed[static_cast<std::size_t>(selected)] : nullptr;
    // A row counts only while the name still equals it; once the user edits the name after
    // selecting, the row is ignored.
    if (chosen && chosen->name == name) {
        zMessage question(parent, "Ok to overwrite existing template?", "Overwrite Template",
                          MB_YESNOCANCEL | MB_ICONQUESTION);
        if (!question.isYes())
            return 0;
        id = chosen->id;
    } else if (name != keptName) {
        id = -2;
    }
    if (id < 0)
        return id;
    // Only the owner overwrites a template; anyone else stores a new one.
    std::string owner;
    bool known = false;
    for (const ListedTemplate& t : listed)
        if (t.id == id) {
            owner = t.owner;
            known = true;
        }
    if (!known) {
        // Who may overwrite it is not known: nothing is stored, as by any
        // failure of the save.
        FailureSaysAlso notStored("The template is not stored.");
        if (!templateOwner(id, owner, known))
            return 0;
    }
    // A template that no longer exists is not known here, so the save makes a new one.
    return known && sameOwner(owner, user) ? id : -2;
}

int SaveTemplateValues::ok(zWindow* parent, const std::string& user, const TemplateStore& store)
{
    // Checked before target, so the user is not asked about overwriting with a name that is then
    // refused.
    if (!typedNameFits(parent, "template name", name, templateNameFieldLimit, "Save Template"))
        return 0;
    const int id = target(parent, user);
    if (id == 0)
        return 0;
    const int result = store(id, user, publicChoice == IDC_PUBLIC_TEMPLATE ? 1 : 0, name);
    if (result == -1) {
        reportDbError("A template of this name already exists. Specify a different name.");
        return 0;
    }
    return 1;
}

std::vector<zBinding> SaveTemplateValues::bindings()
{
    using K = zControlKind;
    return {
        bindControl(IDC_SAVE_TEMPLATE_GROUP, K::GroupBox),
        bindEdit(IDC_SAVE_TEMPLATE_NAME, &name, templateNameEditLimit),
        bindControl(IDC_SAVE_TEMPLATE_BROWSE, K::PushButton),
        bindRadio(IDC_PRIVATE_TEMPLATE, &publicChoice),
        bindRadio(IDC_PUBLIC_TEMPLATE, &publicChoice),
        bindListBox(IDC_SAVE_TEMPLATE_LIST, &selectedText),
        bindControl(IDC_SAVE_TEMPLATE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec saveTemplateTemplateSpec()
{
    SaveTemplateValues values;
    return templateSpec(IDD_SAVE_TEMPLATE, values.bindings());
}

DTemplate::DTemplate(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    // The dialog needs an open chart, as chartDocument is dereferenced here. The name is set
    // before refreshData shows it.
    values.open(*chartDocument);
    controls_ = zBoundControls(this, values.bindings());
    setButtonHandlers(this, {{IDC_SAVE_TEMPLATE_BROWSE, [this] { return browse(); }}});
    bindHelpButton(this, IDC_SAVE_TEMPLATE_HELP, saveTemplateHelpTopic);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SAVE_TEMPLATE_LIST)))
        list->setNotifySelChange([this] { return selectionChanged(); });
    if (auto* browseButton = control(IDC_SAVE_TEMPLATE_BROWSE))
        browseButton->setFont(zControlFont{"MS Sans Serif", 80, 400});
    refreshData();
    centreOnParent();
}

int DTemplate::browse()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_SAVE_TEMPLATE_LIST));
    values.browse(currentUser.abbreviation);
    if (list) {
        list->clear();
        for (const ListedTemplate& t : values.listed)
            list->add(t.name);
    }
    return 1;
}

int DTemplate::selectionChanged()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_SAVE_TEMPLATE_LIST));
    if (!list || list->selection() < 0)
        return 0;
    values.select(list->selection());
    // Only the name field is set. refreshData would also write back the stored public or private
    // choice and lose one the user has just made.
    if (zControl* edit = control(IDC_SAVE_TEMPLATE_NAME))
        edit->setText(values.name);
    return 1;
}

int DTemplate::ok()
{
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SAVE_TEMPLATE_LIST)))
        values.selected = list->selection();
    storeData();
    return values.ok(this, currentUser.abbreviation,
                     [](int id, const std::string& owner, int publicFlag, const std::string& name) {
                         return chartDocument->saveTemplate(id, owner, publicFlag, name);
                     });
}
