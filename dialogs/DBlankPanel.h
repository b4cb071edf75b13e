#pragma once
// The blank panel's properties dialog (template 543): the panel's width and
// whether correlation lines may carry labels across it, and the settings that
// all blank panels of the chart share: background colours on or off, the
// data type and level they come from, how much lighter they are drawn, and up
// to five biozone schemes.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class BlankPanel;

inline constexpr int blankPanelHelpTopic = 828;

// The dialog's settings and rules, without a screen.
struct BlankPanelValues {
    static constexpr int slots = 5;

    float width = 5.0f;
    int allowLineLabels = 1;
    int drawBackgrounds = 0;
    std::string dataType;      // the data type list's entry
    std::string maxLevel;      // the max level list's entry
    int threshold = 170;
    int schemeIds[slots] = {0, 0, 0, 0, 0};
    // One entry per filled slot, in slot order (the list's rows).
    std::vector<std::string> schemeEntries;

    // Opening values: the default blank width and the shared settings.
    void defaults();
    void loadFromPanel(BlankPanel& panel);
    // The data types offered, in list order.
    static std::vector<std::string> dataTypes();
    // The level names of a data type's entry, from level 1.
    static std::vector<std::string> levelNames(const std::string& dataType);
    // A new data type chosen: its first level.
    void dataTypeChanged(const std::string& entry);
    // The chosen scheme into the first empty slot; the message when it is
    // refused (already listed, no slot free).
    std::optional<std::string> addScheme(int schemeId, const std::string& name);
    // Empties the slot of the list row and moves the later ones up; the
    // message when no row is selected.
    std::optional<std::string> removeScheme(int row);
    void saveToPanel(BlankPanel& panel) const;
    std::vector<zBinding> bindings();

private:
    void listSchemes();
};

class DBlankPanel : public zFormDialog {
public:
    explicit DBlankPanel(zWindow* parent);

    void loadFromPanel(BlankPanel& panel);
    void saveToPanel(BlankPanel& panel);

    BlankPanelValues values;

private:
    void fillLevels();
    void fillSchemes();
    void enableBackgroundControls(bool on);
    void enableSchemeControls(bool on);
    int drawClicked();
    int dataTypeChosen();
    int addClicked();
    int removeClicked();

    zBoundControls controls_;
};

zTemplateSpec blankPanelTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertBlank(zWindow* parent, PanelDialogResult& result);
