#pragma once
// Chart Preferences as a user fills it in: every setting it binds, taken
// from the dialog's own bindings.
#include "app/settings/DPreferences.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// The control's text as the dialog shows it, for each setting it binds:
// "on"/"off" for a check box, the item's place for a list.
inline std::map<int, std::string> shownSettings(zFormDialog& form)
{
    std::map<int, std::string> shown;
    for (const zBinding& binding : PreferenceValues{}.bindings()) {
        zControl* control = form.control(binding.id);
        if (binding.kind == zControlKind::CheckBox)
            shown[binding.id] = static_cast<zCheckBox*>(control)->isChecked() ? "on" : "off";
        else if (binding.kind == zControlKind::ComboBox)
            shown[binding.id] = std::to_string(static_cast<zComboBox*>(control)->selection());
        else if (binding.kind == zControlKind::NumericEdit || binding.kind == zControlKind::EditLine)
            shown[binding.id] = control->text();
    }
    return shown;
}

// Each setting set as `shown` gives it (shownSettings' form).
inline void showSettings(zFormDialog& form, const std::map<int, std::string>& shown)
{
    for (const auto& [id, text] : shown) {
        zControl* control = form.control(id);
        if (auto* box = dynamic_cast<zCheckBox*>(control))
            box->check(text == "on");
        else if (auto* list = dynamic_cast<zComboBox*>(control))
            list->selection(std::atoi(text.c_str()));
        else
            control->setText(text);
    }
}

// Every setting changed as a user changes them: each check box turned over,
// each list at its next item, each number raised by 1.7 (whole ones by 2),
// the folder typed anew.
inline void changeEverySetting(zFormDialog& form)
{
    for (const zBinding& binding : PreferenceValues{}.bindings()) {
        zControl* control = form.control(binding.id);
        switch (binding.kind) {
        case zControlKind::CheckBox: {
            auto* box = static_cast<zCheckBox*>(control);
            box->check(!box->isChecked());
            break;
        }
        case zControlKind::ComboBox: {
            auto* list = static_cast<zComboBox*>(control);
            if (list->count() > 1)
                list->selection((list->selection() + 1) % list->count());
            break;
        }
        case zControlKind::NumericEdit: {
            const bool tenths = binding.picture.find('.') != std::string::npos;
            const double raised = std::atof(control->text().c_str()) + (tenths ? 1.7 : 2.0);
            char text[32];
            std::snprintf(text, sizeof text, tenths ? "%.1f" : "%.0f", raised);
            control->setText(text);
            break;
        }
        case zControlKind::EditLine:
            control->setText("/data/Sørvest logs/");
            break;
        default:
            break;
        }
    }
}

inline void changeEverySettingAndOk(zFormDialog& form)
{
    changeEverySetting(form);
    form.pressOk();
}
