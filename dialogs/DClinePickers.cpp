/*
 * Runs the two pickers that tell a new correlation line what to join. Each constructor binds the
 * controls, loads the version combo and makes a double click press OK. The event list is filled at
 * construction, whereas surfaces arrive one by one through addSurface(). ok() turns the selected
 * rows into ids, which the caller reads from the public fields after the run.
 */
#include "dialogs/DClinePickers.h"

#include "model/ChartSettings.h"
#include "model/EventDictionary.h"

namespace {

// A double click on the list is OK.
void okOnDoubleClick(zFormDialog& dialog, int listId)
{
    if (auto* list = dynamic_cast<zListBox*>(dialog.control(listId)))
        list->setNotifyDoubleClick([&dialog] {
            dialog.pressOk();
            return 0;
        });
}

std::vector<zBinding> eventBindings(std::string* text, int* type, std::string* version)
{
    using K = zControlKind;
    // Both radio buttons share one int, which holds the control id of the chosen button:
    // IDC_EVENT_TOP or IDC_EVENT_BASE.
    return {bindListBox(IDC_EVENT_CHOICES, text),     bindRadio(IDC_EVENT_TOP, type),
            bindRadio(IDC_EVENT_BASE, type),          bindCombo(IDC_PICKER_VERSION, version),
            bindControl(IDC_OK, K::PushButton),       bindControl(IDC_CANCEL, K::PushButton)};
}

std::vector<zBinding> surfaceBindings(std::string* text, std::string* version)
{
    using K = zControlKind;
    return {bindListBox(IDC_SURFACE_CHOICES, text), bindCombo(IDC_PICKER_VERSION, version),
            bindControl(IDC_OK, K::PushButton), bindControl(IDC_CANCEL, K::PushButton)};
}

} // namespace

void fillVersionCombo(zWindow& dialog, int comboId, ItemList& versions)
{
    versions.loadFromTable("INTERP", "INTERP_ID", "DESCRIP");
    if (auto* combo = dynamic_cast<zComboBox*>(dialog.control(comboId)))
        versions.fillComboBox(*combo, INTERP_ID);
}

int chosenVersion(zWindow& dialog, int comboId, ItemList& versions)
{
    int id = -1;
    auto* combo = dynamic_cast<zComboBox*>(dialog.control(comboId));
    // A failed lookup resets the id, so callers see -1 whatever the lookup left in it.
    if (!combo || !versions.getComboSelection(*combo, id, nullptr))
        id = -1;
    return id;
}

DselectEvent::DselectEvent(zWindow* parent) : zFormDialog(parent, IDD_SELECT_EVENT)
{
    controls_ = zBoundControls(this, bindings());
    // Rows are added in the order of choices_, because ok() uses the selected row as an index into
    // it. Sorting or filtering the list alone would return the wrong event.
    choices_ = eventChoices(eventDictionary);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_EVENT_CHOICES)))
        for (const EventChoice& choice : choices_)
            list->add(choice.text);
    fillVersionCombo(*this, IDC_PICKER_VERSION, versions_);
    okOnDoubleClick(*this, IDC_EVENT_CHOICES);
    // Shows the initial eventType, so that a button is already marked when the dialog opens.
    if (zRadioGroup* group = controls_.group(IDC_EVENT_TOP))
        group->refresh();
    centreOnParent();
}

std::vector<zBinding> DselectEvent::bindings()
{
    return eventBindings(&eventText, &eventType, &versionText);
}

int DselectEvent::ok()
{
    versionId = chosenVersion(*this, IDC_PICKER_VERSION, versions_);
    eventId = 0;
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_EVENT_CHOICES))) {
        const int row = list->selection();
        // With no row selected eventId stays 0, yet ok() still returns 1, so the caller has to
        // test for 0.
        if (row >= 0 && static_cast<std::size_t>(row) < choices_.size())
            eventId = choices_[static_cast<std::size_t>(row)].evId;
    }
    return 1;
}

DselectSurface::DselectSurface(zWindow* parent) : zFormDialog(parent, IDD_SELECT_SURFACE)
{
    controls_ = zBoundControls(this, bindings());
    fillVersionCombo(*this, IDC_PICKER_VERSION, versions_);
    okOnDoubleClick(*this, IDC_SURFACE_CHOICES);
    centreOnParent();
}

std::vector<zBinding> DselectSurface::bindings()
{
    return surfaceBindings(&surfaceText, &versionText);
}

void DselectSurface::addSurface(int id, const std::string& name)
{
    // A surface already offered keeps its first name; a second call with the same id changes
    // nothing.
    if (surfaces_.indexOf(id) >= 0)
        return;
    surfaces_.add(id, name);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SURFACE_CHOICES)))
        surfaces_.fillListBox(*list, -1);
}

int DselectSurface::ok()
{
    surfaceId = -1;
    // As with the version, a failed lookup gives -1 and the dialog is still accepted.
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SURFACE_CHOICES)))
        if (!surfaces_.getListBoxSelection(*list, surfaceId, nullptr))
            surfaceId = -1;
    versionId = chosenVersion(*this, IDC_PICKER_VERSION, versions_);
    return 1;
}

zTemplateSpec eventPickerTemplateSpec()
{
    std::string text, version;
    int type = 0;
    return templateSpec(IDD_SELECT_EVENT, eventBindings(&text, &type, &version));
}

zTemplateSpec surfacePickerTemplateSpec()
{
    std::string text, version;
    return templateSpec(IDD_SELECT_SURFACE, surfaceBindings(&text, &version));
}
