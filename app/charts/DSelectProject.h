#pragma once
// The Select Chart Project dialog: the distinct projects of every stored
// chart, whoever owns it; the chosen one goes into the caller's project field.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

struct SelectProjectValues {
    std::string selected;

    // The projects, trailing blanks removed, in the database's order; the
    // failure of the query is reported and gives an empty list.
    static std::vector<std::string> storedProjects();
    std::vector<zBinding> bindings();
};

class DSelectProject : public zFormDialog {
public:
    explicit DSelectProject(zWindow* parent);

    // The selected project after a completed run ("" with nothing selected).
    const std::string& project() const { return values.selected; }

    SelectProjectValues values;

private:
    int listDoubleClick();
};

zTemplateSpec selectProjectTemplateSpec();

// Runs the dialog over `parent`; a completed run puts the chosen project into
// `project` and gives true.
bool chooseProject(zWindow* parent, std::string& project);
