/*
 * Offers lists of names in small modal dialogs and hands the chosen text back through three pick
 * functions. Each function builds a dialog with its rows, runs it and copies the chosen text to
 * the caller after OK, so a cancelled pick leaves the caller's string as it was. The rows are read
 * anew for each dialog, and the binding tables are shared between the dialogs and their template
 * descriptions.
 */
#include "dialogs/DTaxonPicks.h"

#include "dialogs/PanelDialog.h"
#include "model/Lookups.h"
#include "model/SettingsTables.h"
#include "platform/zapp/zControls.h"

#include <algorithm>
#include <strings.h>

namespace {

enum : int { groupCombo = 495, groupOk = 481, groupHelp = 496, setList = 619, schemeList = 483 };
constexpr int helpTopic = 830;

std::vector<zBinding> groupBindings(std::string* chosen)
{
    zBinding combo = bindCombo(groupCombo, chosen);
    combo.maxLength = 256;
    return {combo, bindControl(groupOk, zControlKind::PushButton), bindControl(groupHelp, zControlKind::PushButton),
            bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

std::vector<zBinding> setBindings(std::string* chosen)
{
    return {bindListBox(setList, chosen), bindControl(IDC_OK, zControlKind::PushButton),
            bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

std::vector<zBinding> schemeBindings(std::string* chosen)
{
    return {bindListBox(schemeList, chosen), bindControl(IDC_OK, zControlKind::PushButton),
            bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

// As a sorted list box shows its rows: blind to case.
void sortAsAListBox(std::vector<std::string>& rows)
{
    // Rows that differ in case alone compare equal, and the stable sort keeps them in the order
    // they came: "beta", "Alpha", "ALPHA" become "Alpha", "ALPHA", "beta".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
}

void fillRows(zWindow& dialog, int id, const std::vector<std::string>& rows)
{
    if (auto* list = dynamic_cast<zListControl*>(dialog.control(id))) {
        list->clear();
        for (const std::string& row : rows)
            list->add(row);
    }
}

} // namespace

void GroupPickValues::fill(int kind)
{
    switch (kind) {
    case 2:
        rows = getCategoryList(true);
        caption = "Category to filter from discipline";
        break;
    case 3:
        rows = getGroupSetNames(true);
        caption = "Group set for % calculation";
        break;
    // Kind 1 and other numbers end here and set no caption, so Dgroups::fill leaves the window's
    // title alone.
    default: rows = getTxGroupNames(true); break;
    }
}

Dgroups::Dgroups(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    zBoundControls(this, groupBindings(&values.chosen));
    setButtonHandlers(this, {{groupOk, [this] { return accept(); }}});
    if (auto* combo = dynamic_cast<zListControl*>(control(groupCombo)))
        combo->setNotifyDoubleClick([this] { return accept(); });
    bindHelpButton(*this, groupHelp, helpTopic);
    centreOnParent();
}

void Dgroups::fill(int kind)
{
    values.fill(kind);
    if (!values.caption.empty())
        setText(values.caption);
    fillRows(*this, groupCombo, values.rows);
    // Nothing chosen until the user chooses: OK then gives an empty field,
    // which is how a filter group is taken off.
    if (auto* combo = dynamic_cast<zListControl*>(control(groupCombo)))
        combo->selection(-1);
}

// If the store fails, the text is emptied and the dialog still ends as accepted, so pickGroup
// overwrites the caller's string with an empty one.
int Dgroups::accept()
{
    if (!storeData())
        values.chosen.clear();
    endDialog(true);
    return 0;
}

DGroupSet::DGroupSet(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    zBoundControls(this, setBindings(&chosen));
    if (auto* list = dynamic_cast<zListControl*>(control(setList)))
        list->setNotifyDoubleClick([this] {
            pressOk();
            return 0;
        });
    centreOnParent();
}

void DGroupSet::fill()
{
    rows = getGroupSetNames(true);
    rows.push_back(clearSelectionText);
    // Sorting places "<clear selection>" by its first character: after names that begin with a
    // digit and before those that begin with a letter.
    sortAsAListBox(rows);
    fillRows(*this, setList, rows);
}

bool SchemePickValues::fill()
{
    std::vector<std::string> names;
    const bool read = synonymSchemeNames(names);
    // The default row is there even when the names could not be read; the returned flag, not an
    // empty list, tells of the failure.
    rows = {defaultSchemeText};
    rows.insert(rows.end(), names.begin(), names.end());
    sortAsAListBox(rows);
    return read;
}

DsynSch::DsynSch(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    zBoundControls(this, schemeBindings(&values.chosen));
    if (auto* list = dynamic_cast<zListControl*>(control(schemeList)))
        list->setNotifyDoubleClick([this] {
            pressOk();
            return 0;
        });
    listed_ = values.fill();
    fillRows(*this, schemeList, values.rows);
    centreOnParent();
}

bool pickSynonymScheme(zWindow* parent, std::string& chosen)
{
    DsynSch dialog(parent);
    // The tests run in this order so that a failed reading, already known from the constructor,
    // keeps the dialog from opening.
    if (!dialog.listed() || !dialog.run() || dialog.values.chosen.empty())
        return false;
    chosen = dialog.values.chosen;
    return true;
}

bool pickGroup(zWindow* parent, int kind, std::string& chosen)
{
    Dgroups dialog(parent);
    dialog.fill(kind);
    if (!dialog.run())
        return false;
    chosen = dialog.values.chosen;
    return true;
}

bool pickColourGroupSet(zWindow* parent, std::string& chosen)
{
    DGroupSet dialog(parent);
    dialog.fill();
    if (!dialog.run())
        return false;
    // The marker row becomes an empty string here, so callers need not know its text to see that
    // no set is wanted.
    chosen = dialog.chosen == clearSelectionText ? std::string() : dialog.chosen;
    return true;
}

std::vector<zTemplateSpec> taxonPickTemplateSpecs()
{
    std::string text;
    return {templateSpec(582, groupBindings(&text)), templateSpec(603, setBindings(&text)),
            templateSpec(580, schemeBindings(&text))};
}
