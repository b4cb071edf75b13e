#pragma once
// What the dialog tests share: the one application object the forms need,
// and a look at a form's controls as the user sees them.
#include "platform/zapp/zApp.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

inline zApp& dialogApplication()
{
    static int argc = 1;
    static char name[] = "vx_test_dialogs";
    static char* argv[] = {name, nullptr};
    static zApp* app = new zApp(argc, argv);
    return *app;
}

// The ids among `ids` whose controls are enabled.
inline std::vector<int> enabledControls(const zWindow& dialog, const std::vector<int>& ids)
{
    std::vector<int> out;
    for (int id : ids)
        if (const zControl* c = dialog.control(id); c && c->isEnabled())
            out.push_back(id);
    return out;
}

// The rows of a list or combo box.
inline std::vector<std::string> listRows(const zWindow& dialog, int id)
{
    std::vector<std::string> rows;
    if (const auto* list = dynamic_cast<const zListControl*>(dialog.control(id)))
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->textAt(i));
    return rows;
}
