#pragma once
// A dialog's controls declared once, as a table: the id, the kind, the member
// it is bound to, the picture of a numeric edit, the text limit and the
// background. The dialog binds its controls from the table, and the test of
// the templates checks the same table against the template.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct zBinding {
    int id = 0;
    zControlKind kind = zControlKind::StaticText;
    // Radio buttons that share one int member form one group holding the
    // chosen button's id.
    std::variant<std::monostate, std::string*, float*, double*, int*> member;
    std::string picture;        // numeric edits
    int maxLength = 0;          // edit lines; 0 no limit
    std::optional<zColor> background;
    bool readOnly = false;
    bool upperCase = false;     // edit lines whose typed letters become capitals
};

// Background colours of the dialogs' fields.
inline constexpr zColor editableField{0, 255, 255};
inline constexpr zColor readOnlyField{255, 255, 0};

// The rows of a table, one maker per kind.
inline zBinding bindEdit(int id, std::string* member, int maxLength = 0, zColor background = editableField)
{
    zBinding b;
    b.id = id;
    b.kind = zControlKind::EditLine;
    b.member = member;
    b.maxLength = maxLength;
    b.background = background;
    return b;
}
inline zBinding bindUpperEdit(int id, std::string* member, int maxLength)
{
    zBinding b = bindEdit(id, member, maxLength);
    b.upperCase = true;
    return b;
}
inline zBinding bindReadOnly(int id, std::string* member)
{
    zBinding b = bindEdit(id, member, 0, readOnlyField);
    b.readOnly = true;
    return b;
}
template <typename Number>
zBinding bindNumber(int id, Number* member, const char* picture, zColor background = editableField)
{
    zBinding b;
    b.id = id;
    b.kind = zControlKind::NumericEdit;
    b.member = member;
    b.picture = picture;
    b.background = background;
    return b;
}
inline zBinding bindCombo(int id, std::string* member, zColor background = editableField)
{
    zBinding b;
    b.id = id;
    b.kind = zControlKind::ComboBox;
    b.member = member;
    b.background = background;
    return b;
}
// A list box whose member takes the chosen row's text (null: not bound).
inline zBinding bindListBox(int id, std::string* member, zColor background = editableField)
{
    zBinding b;
    b.id = id;
    b.kind = zControlKind::ListBox;
    if (member)
        b.member = member;
    b.background = background;
    return b;
}
inline zBinding bindFlag(int id, int* member, zControlKind kind = zControlKind::CheckBox)
{
    zBinding b;
    b.id = id;
    b.kind = kind;
    b.member = member;
    return b;
}
// One button of the radio group whose member holds the chosen button's id.
inline zBinding bindRadio(int id, int* group)
{
    return bindFlag(id, group, zControlKind::RadioButton);
}
inline zBinding bindControl(int id, zControlKind kind)
{
    zBinding b;
    b.id = id;
    b.kind = kind;
    return b;
}

// Makes the table's controls and radio groups in the dialog, which owns,
// refreshes and stores them all. Tables, progress bars and panes are left to
// the dialog, which makes them itself.
class zBoundControls {
public:
    zBoundControls() = default;
    zBoundControls(zWindow* dialog, const std::vector<zBinding>& table);

    zRadioGroup* group(int buttonId) const;

private:
    std::vector<zRadioGroup*> groups_;
};

// The handlers of the dialog's push buttons, by id.
void setButtonHandlers(zWindow* dialog, const std::vector<std::pair<int, zNotifyHandler>>& handlers);

// The template check's view of a table.
zTemplateSpec templateSpec(int resourceId, const std::vector<zBinding>& table);
