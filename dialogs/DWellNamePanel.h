#pragma once
// The well name panel's properties dialog (template 556): a horizontal band
// (at the top or bottom, its height, border and font size) or a vertical list
// (its title and width), and names or codes.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class WellNamePanel;

inline constexpr int wellNameHelpTopic = 826;

// The dialog's settings and rules, without a screen.
struct WellNameValues {
    int orientation = IDC_NAMES_HORIZONTAL;
    int plotAtTop = 1;
    int drawBorder = 1;
    int height = 10;
    float fontSize = 4.0f;
    std::string title = "Well List";
    int width = 50;
    int calculate = 1;   // shown, never enabled, never written
    int useWellCode = 0;

    void loadFromPanel(WellNamePanel& panel);
    void saveToPanel(WellNamePanel& panel) const;
    // The controls an orientation enables and disables.
    static const std::vector<int>& enabledFor(int orientation);
    static const std::vector<int>& disabledFor(int orientation);
    std::vector<zBinding> bindings();
};

class DWellNamePanel : public zFormDialog {
public:
    explicit DWellNamePanel(zWindow* parent);

    void loadFromPanel(WellNamePanel& panel);
    void saveToPanel(WellNamePanel& panel);

    WellNameValues values;

private:
    void applyOrientation(int orientation);

    zBoundControls controls_;
};

zTemplateSpec wellNameTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertWellNames(zWindow* parent, PanelDialogResult& result);
