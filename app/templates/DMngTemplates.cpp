/*
 * Runs the template list and the work done on one chosen template. TemplateManagerValues holds the
 * rows read from the database and the selected row; its changing methods check the owner, call the
 * store and end in finish, which rolls back a failure and reads the list again. DMngTemplates
 * copies the list box's row into values before an action and refills the box from values. Box and
 * vector must keep the same order, because the row number serves as the index. Export and import
 * go through file dialogs that share one remembered folder.
 */
#include "app/templates/DMngTemplates.h"

#include "app/settings/SettingsDialogs.h"
#include "app/charts/TypedNames.h"
#include "app/templates/DRenameTemplate.h"
#include "app/templates/DselImpGroup.h"
#include "app/templates/DselImpSet.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/TextUtils.h"
#include "db/Transaction.h"
#include "model/StartupPreferences.h"
#include "model/TemplateExchange.h"
#include "platform/win/Files.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMessage.h"

namespace {

constexpr const char* folderKey = "WINTPLF";
constexpr const char* unixFolderKey = "UNXTPLF";

std::string upper(std::string text)
{
    strToUpper(text);
    return text;
}

// An empty text counts as blank too, since the search finds no other character in it.
bool blankOnly(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The selection dialogs answer the import's questions.
class DialogChooser : public TemplateReferenceChooser {
public:
    explicit DialogChooser(zWindow* parent) : parent_(parent) {}
    std::optional<std::string> chooseGroup(const std::string& kind, const std::string& title, int fileId) override
    {
        DselImpGroup dialog(parent_);
        dialog.setup(kind, title, fileId);
        // Leaving the dialog without OK gives nullopt rather than an empty name, so the import can
        // tell a refusal from a choice.
        if (!dialog.run())
            return std::nullopt;
        return dialog.values.chosenName;
    }
    std::optional<std::string> chooseGroupSet(const std::string& kind, const std::string& title) override
    {
        DselImpSet dialog(parent_);
        dialog.setup(kind, title);
        if (!dialog.run())
            return std::nullopt;
        return dialog.values.chosenName;
    }

private:
    // Not owned. The window has to outlive the chooser, which importTemplate ensures by keeping it
    // on the stack for one import.
    zWindow* parent_;
};

std::string lastFolder()
{
    std::string path;
    getUserPrefText(currentUser.user_id, folderKey, unixFolderKey, path);
    // The preference holds the whole path of the last file, while the file dialogs want the folder
    // to start in.
    stripFileName(path);
    return path;
}

void rememberFile(const std::string& path)
{
    putUserPrefText(currentUser.user_id, folderKey, unixFolderKey, path);
    // Committed at once, so that a later rollback, such as the one in finish, cannot take the new
    // path back.
    commitTransaction();
}

} // namespace

std::string TemplateManagerValues::joinEntry(const std::string& publicText, const std::string& owner,
                                             const std::string& name)
{
    return publicText + "\t" + owner + "\t" + name;
}

// Undoes joinEntry by the first two tabs. For "yes\tABC\tLogs" they are at 3 and 7, giving "yes",
// "ABC" and "Logs"; a further tab would stay in the name. With one tab the owner takes the rest of
// the text, because substr cuts the huge count down to what is there, and the name is empty. With
// no tab the whole text is publicText.
void TemplateManagerValues::splitEntry(const std::string& entry, std::string& publicText, std::string& owner,
                                       std::string& name)
{
    const std::size_t first = entry.find('\t');
    const std::size_t second = first == std::string::npos ? std::string::npos : entry.find('\t', first + 1);
    publicText = entry.substr(0, first);
    owner = first == std::string::npos ? std::string() : entry.substr(first + 1, second - first - 1);
    name = second == std::string::npos ? std::string() : entry.substr(second + 1);
}

std::string TemplateManagerValues::entryText(std::size_t index) const
{
    const ListedTemplate& t = listed[index];
    // The space after "no" makes both words three characters long. The index is not checked here
    // and must be below listed.size().
    return joinEntry(t.global == 'Y' ? "yes" : "no ", t.owner, t.name);
}

bool TemplateManagerValues::fillList(int selectId)
{
    if (!listOwnedTemplates(user, superUser, listed))
        return false;
    // Changed only after a successful read, so a failure leaves the old selection in place.
    selected = -1;
    if (selectId == -2 || listed.empty())
        return true;
    selected = 0;
    // The wanted id is sought through the whole list before the remembered one. With ids 7, 9, 4,
    // selectId 4 and rememberedId 9, row 2 is selected; were 4 gone, row 1 would be, and with
    // neither present row 0 stays. Negative ids are skipped, so the default -1 goes straight to
    // the remembered template.
    for (int want : {selectId, rememberedId})
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (want >= 0 && listed[i].id == want) {
                selected = static_cast<int>(i);
                return true;
            }
    return true;
}

// The pointer leads into listed and is no longer valid once fillList has read the list again, so
// callers copy the id and leave the pointer alone after finish. Null means that no row is
// selected.
const ListedTemplate* TemplateManagerValues::chosen() const
{
    return selected >= 0 && selected < static_cast<int>(listed.size()) ? &listed[static_cast<std::size_t>(selected)]
                                                                        : nullptr;
}

// Asks the database for the owner instead of using the listed one, because the list may be out of
// date by the time a button is pressed. A failed read or a template that is gone refuses even a
// Super user. Letter case is ignored, so "abc" owns what "ABC" stored.
bool TemplateManagerValues::mayChange(int templateId)
{
    std::string owner;
    bool found = false;
    if (!templateOwner(templateId, owner, found) || !found)
        return false;
    return superUser || upper(owner) == upper(user);
}

// Common end of the changing operations. The rollback comes before the list is read, so the rows
// show the state without the failed change. The result is that of the operation, whatever the list
// read gives, and nothing is committed here.
bool TemplateManagerValues::finish(bool done, int selectId)
{
    if (!done)
        rollbackTransaction();
    fillList(selectId);
    return done;
}

bool TemplateManagerValues::rename(zWindow* parent, const std::string& newName)
{
    const ListedTemplate* t = chosen();
    if (!t)
        return false;
    const int id = t->id;
    if (blankOnly(newName)) {
        zMessage(parent, "A template needs a name. Please respecify.", "Rename Template", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!typedNameFits(parent, "template name", newName, templateNameFieldLimit, "Rename Template"))
        return false;
    if (!mayChange(id))
        return finish(false, id);
    // A name the owner has for another template, in any letter case, is refused as the save refuses it.
    bool duplicate = false;
    // The names compared are those of the template's owner, not of the user: a Super user renaming
    // a template of ABC is held to ABC's names.
    if (!otherTemplateNamed(id, t->owner, newName, duplicate))
        return finish(false, id);
    if (duplicate) {
        reportDbError("A template of this name already exists. Specify a different name.");
        return false;
    }
    return finish(renameStoredTemplate(id, newName), id);
}

bool TemplateManagerValues::makePublic(zWindow* parent, bool shared)
{
    const ListedTemplate* t = chosen();
    if (!t)
        return false;
    const int id = t->id;
    zMessage question(parent,
                      shared ? "Confirm granting public access to this template?"
                             : "Confirm revoking public access to this template?",
                      shared ? "Public Template" : "Private Template", MB_YESNO | MB_ICONQUESTION);
    if (!question.isYes())
        return false;
    if (!mayChange(id))
        return finish(false, id);
    const bool done = setStoredTemplatePublic(id, shared);
    // Later calls of fillList without an id, such as the one after an import, come back to this
    // template. It must be set before finish, which already reads the list.
    if (done)
        rememberedId = id;
    return finish(done, id);
}

bool TemplateManagerValues::deleteTemplate(zWindow* parent)
{
    const ListedTemplate* t = chosen();
    if (!t)
        return false;
    const int id = t->id;
    zMessage question(parent, "Confirm deletion of this template?", "Delete Template", MB_YESNO | MB_ICONQUESTION);
    if (!question.isYes())
        return false;
    if (!mayChange(id))
        return finish(false, -2);
    const bool done = deleteStoredTemplate(id, logTemplateTraces);
    // After a deletion nothing is selected, so pressing Delete again does not hit a neighbouring
    // template; the user has to pick a row first. After a failure the template is selected again.
    return finish(done, done ? -2 : id);
}

// The list box binding takes the address of selectedText, so this object has to stay in place
// while the controls use it. The operations go by the row in selected, not by this text.
std::vector<zBinding> TemplateManagerValues::bindings()
{
    using K = zControlKind;
    return {
        bindListBox(IDC_MANAGER_LIST, &selectedText),
        bindControl(IDC_MANAGER_RENAME, K::PushButton),
        bindControl(IDC_MANAGER_PUBLIC, K::PushButton),
        bindControl(IDC_MANAGER_PRIVATE, K::PushButton),
        bindControl(IDC_MANAGER_DELETE, K::PushButton),
        bindControl(IDC_MANAGER_EXPORT, K::PushButton),
        bindControl(IDC_MANAGER_IMPORT, K::PushButton),
        bindControl(IDC_MANAGER_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec templateManagerTemplateSpec()
{
    // Made only to supply the bindings; no list is read and no window is needed.
    TemplateManagerValues values;
    return templateSpec(IDD_TEMPLATE_MANAGER, values.bindings());
}

DMngTemplates::DMngTemplates(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    // The user and the Super user flag decide which templates are listed, so they are set before
    // fillList runs below.
    values.user = currentUser.abbreviation;
    values.superUser = currentUser.isSuperUser();
    controls_ = zBoundControls(this, values.bindings());
    setButtonHandlers(this, {{IDC_MANAGER_RENAME, [this] { return rename(); }},
                             {IDC_MANAGER_PUBLIC, [this] { return makePublic(); }},
                             {IDC_MANAGER_PRIVATE, [this] { return makePrivate(); }},
                             {IDC_MANAGER_DELETE, [this] { return deleteTemplate(); }},
                             {IDC_MANAGER_EXPORT, [this] { return exportTemplate(); }},
                             {IDC_MANAGER_IMPORT, [this] { return importTemplate(); }}});
    bindHelpButton(this, IDC_MANAGER_HELP, templateManagerHelpTopic);
    fillList();
    centreOnParent();
}

void DMngTemplates::showList()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_MANAGER_LIST));
    if (!list)
        return;
    list->clear();
    for (std::size_t i = 0; i < values.listed.size(); ++i)
        list->add(values.entryText(i));
    // Comes after the rows are added, since the index refers to them; it is -1 when nothing is
    // selected.
    list->selection(values.selected);
}

void DMngTemplates::takeSelection()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_MANAGER_LIST));
    values.selected = list ? list->selection() : -1;
}

void DMngTemplates::fillList()
{
    takeSelection();
    // A successful read replaces the selection just taken; after a failed one the taken row stays
    // valid for the unchanged list.
    values.fillList();
    showList();
}

int DMngTemplates::rename()
{
    takeSelection();
    // Without a row, -1 turned into an index would lie far outside listed.
    if (values.selected < 0)
        return 1;
    DRenameTemplate dialog(this);
    dialog.setOldName(values.listed[static_cast<std::size_t>(values.selected)].name);
    if (dialog.run()) {
        std::string name;
        dialog.getNewName(name);
        values.rename(this, name);
        // Done after a refusal as well, because finish may have read the list again and the box
        // has to match it.
        showList();
    }
    return 1;
}

int DMngTemplates::makePublic()
{
    takeSelection();
    if (values.makePublic(this, true))
        showList();
    return 1;
}

int DMngTemplates::makePrivate()
{
    takeSelection();
    if (values.makePublic(this, false))
        showList();
    return 1;
}

int DMngTemplates::deleteTemplate()
{
    takeSelection();
    values.deleteTemplate(this);
    showList();
    return 1;
}

int DMngTemplates::exportTemplate()
{
    takeSelection();
    if (values.selected < 0)
        return 1;
    TemplateFileSection section;
    // Read before a file is asked for, so a template that cannot be read does not make the user
    // choose a path for nothing.
    if (!readStoredTemplate(values.listed[static_cast<std::size_t>(values.selected)].id, section))
        return 1;
    std::string path;
    if (!saveFileDialog(this, templateFileCaption, lastFolder(), templateFileFilter, path, ""))
        return 1;
    // The folder is kept even if the writing below fails.
    rememberFile(path);
    std::string error;
    if (!writeTemplateFileAt(path, section, &error))
        zMessage(this, error, "Vxchart", MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

int DMngTemplates::importTemplate()
{
    takeSelection();
    std::string path;
    if (!openFileDialog(this, templateFileCaption, lastFolder(), templateFileFilter, path))
        return 1;
    rememberFile(path);
    DialogChooser chooser(this);
    TemplateImportOutcome outcome = importTemplateFile(this, path, values.user, chooser);
    // The list is read again whatever the outcome, and before the warning, so the user sees the
    // current templates behind the message.
    values.fillList();
    showList();
    if (outcome.groupSetReset)
        zMessage(this,
                 "Warning: some imported panels contained references to group sets, which have been reset, and will "
                 "need to be set up again.",
                 "Vxchart", MB_OK | MB_ICONINFORMATION);
    return 1;
}
