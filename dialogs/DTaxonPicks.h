#pragma once
// The taxon set-up's small pick dialogs: a taxon group, a category line or a
// group set (template 582), and the colour group set (template 603), whose
// last row "<clear selection>" stands for none. And the synonymy scheme
// (template 580) that the chart properties pick.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

inline constexpr const char* clearSelectionText = "<clear selection>";

// What the group pick lists: 1 taxon groups, 2 category lines, 3 group sets.
struct GroupPickValues {
    std::string caption;   // empty: the template's
    std::vector<std::string> rows;
    std::string chosen;

    void fill(int kind);
};

class Dgroups : public zFormDialog {
public:
    explicit Dgroups(zWindow* parent, int templateId = 582);
    void fill(int kind);

    GroupPickValues values;

private:
    int accept();
};

class DGroupSet : public zFormDialog {
public:
    explicit DGroupSet(zWindow* parent, int templateId = 603);
    // The group-set names (read again) and "<clear selection>".
    void fill();

    std::vector<std::string> rows;
    std::string chosen;
};

inline constexpr const char* defaultSchemeText = "Default Scheme";

// "Default Scheme" and the SYNSCH names, in the order of a sorted list box;
// false (reported) when the schemes cannot be read.
struct SchemePickValues {
    std::vector<std::string> rows;
    std::string chosen;

    bool fill();
};

class DsynSch : public zFormDialog {
public:
    explicit DsynSch(zWindow* parent, int templateId = 580);
    bool listed() const { return listed_; }

    SchemePickValues values;

private:
    bool listed_ = false;
};

// Runs a pick dialog and gives the chosen text; false when it was cancelled.
bool pickGroup(zWindow* parent, int kind, std::string& chosen);
bool pickColourGroupSet(zWindow* parent, std::string& chosen);
// Nothing chosen counts as cancelled; a scheme list that cannot be read too.
bool pickSynonymScheme(zWindow* parent, std::string& chosen);

std::vector<zTemplateSpec> taxonPickTemplateSpecs();
