/*
 * Turns a dialog's binding table into live controls. The zBoundControls constructor walks the rows
 * once, sends those that are not radio buttons through makeControl, and builds the radio groups
 * afterwards from the ids it gathered. setButtonHandlers looks its buttons up in the dialog, so it
 * has to run after they exist; templateSpec reads the same table without touching a window.
 */
#include "platform/zapp/zBinding.h"

#include <map>

namespace {

zControl* makeControl(zWindow* dialog, const zBinding& b)
{
    // get_if gives null unless the row holds that alternative, so a row without a member, or with
    // a type its kind doesn't take, yields a control bound to null.
    auto text = std::get_if<std::string*>(&b.member);
    auto real = std::get_if<float*>(&b.member);
    auto exact = std::get_if<double*>(&b.member);
    auto whole = std::get_if<int*>(&b.member);
    switch (b.kind) {
    case zControlKind::EditLine: {
        auto* e = new zEditLine(dialog, b.id, text ? *text : nullptr, b.maxLength);
        e->setReadOnly(b.readOnly);
        e->setUpperCase(b.upperCase);
        return e;
    }
    case zControlKind::NumericEdit: {
        zPictureEdit* e = nullptr;
        if (whole)
            e = new zIntEdit(dialog, b.id, *whole, b.picture);
        else if (exact)
            e = new zFloatEdit(dialog, b.id, *exact, b.picture);
        else
            e = new zFloatEdit(dialog, b.id, real ? *real : nullptr, b.picture);
        e->setReadOnly(b.readOnly);
        return e;
    }
    case zControlKind::ComboBox:
        return new zComboBox(dialog, b.id, text ? *text : nullptr);
    case zControlKind::ListBox:
        return new zListBox(dialog, b.id, text ? *text : nullptr);
    case zControlKind::CheckBox:
        return new zCheckBox(dialog, b.id, whole ? *whole : nullptr);
    case zControlKind::PushButton:
        // The form's own OK and Cancel keep the protocol they were bound with.
        if (auto* existing = dynamic_cast<zPushButton*>(dialog->control(b.id)))
            return existing;
        return new zPushButton(dialog, b.id);
    case zControlKind::GroupBox:
        return new zGroupBox(dialog, b.id);
    case zControlKind::StaticText:
        return new zStaticText(dialog, b.id);

    default:
        return nullptr;
    }
}

} // namespace

zBoundControls::zBoundControls(zWindow* dialog, const std::vector<zBinding>& table)
{
    // The map sorts by address, so `order` keeps the sequence in which members first appear. Rows
    // 101 and 102 on one int, 110 on a second and 103 on the first give the groups {101, 102, 103}
    // and {110}.
    std::map<int*, std::vector<int>> radios;
    std::vector<int*> order;
    for (const zBinding& b : table) {
        if (b.kind == zControlKind::RadioButton) {
            // Radio rows without an int member share the null key and so form one group.
            int* member = std::holds_alternative<int*>(b.member) ? std::get<int*>(b.member) : nullptr;
            if (!radios.count(member))
                order.push_back(member);
            radios[member].push_back(b.id);
            continue;
        }
        zControl* control = makeControl(dialog, b);
        if (control && b.background)
            control->setBackgroundColor(*b.background);
    }
    for (int* member : order)
        groups_.push_back(new zRadioGroup(dialog, member, radios[member]));
}

zRadioGroup* zBoundControls::group(int buttonId) const
{
    for (zRadioGroup* g : groups_)
        if (g->button(buttonId))
            return g;
    return nullptr;
}

void setButtonHandlers(zWindow* dialog, const std::vector<std::pair<int, zNotifyHandler>>& handlers)
{
    // Ids without a push button are skipped: the cast gives null for a missing control as for one
    // of another kind.
    for (const auto& [id, handler] : handlers)
        if (auto* button = dynamic_cast<zPushButton*>(dialog->control(id)))
            button->setHandler(handler);
}

zTemplateSpec templateSpec(int resourceId, const std::vector<zBinding>& table)
{
    zTemplateSpec form{resourceId, {}};
    for (const zBinding& b : table)
        form.controls.push_back({b.id, b.kind});
    return form;
}
