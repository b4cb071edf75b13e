#pragma once
// The chart key's properties dialog (template 555): a horizontal band (at the
// top or bottom, with its height and border) or a vertical column (with its
// title and width), and which sections the key shows. OK refuses a vertical
// key narrower than 60 mm.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class ChartKeyPanel;

inline constexpr int chartKeyHelpTopic = 827;

// The dialog's settings and rules, without a screen.
struct ChartKeyValues {
    static constexpr int minimumVerticalWidth = 60;
    static constexpr int widestVertical = 120;

    int layout = IDC_KEY_HORIZONTAL;
    int plotAtTop = 1;
    int drawBorder = 1;
    int height = 30;
    std::string title;
    int width = 60;
    int baseLithology = 0;
    int qualifiers = 0;
    int accessories = 0;
    int stringers = 0;
    int correlationLines = 0;
    int unplacedText = 1;
    int boundaries = 0;
    int abundances = 0;
    int sampling = 0;
    int taxonOccurrences = 0;
    int accepted = 0;
    int layoutToWrite = IDC_KEY_HORIZONTAL;

    // A new key's defaults (the title is the chart label of "Chart Key").
    void defaults();
    void loadFromPanel(ChartKeyPanel& panel);
    // A click on a layout button: a vertical key is at most 120 mm wide.
    void layoutChanged(int button);
    // OK: the width as typed against the chosen layout; nothing when accepted.
    std::optional<DialogRefusal> check(const std::string& widthText, int chosenLayout);
    void saveToPanel(ChartKeyPanel& panel) const;
    // The controls a layout enables and disables.
    static const std::vector<int>& enabledFor(int layout);
    static const std::vector<int>& disabledFor(int layout);
    std::vector<zBinding> bindings();
};

class DChartKey : public zFormDialog {
public:
    explicit DChartKey(zWindow* parent);

    void loadFromPanel(ChartKeyPanel& panel);
    int ok() override;
    void saveToPanel(ChartKeyPanel& panel);

    ChartKeyValues values;

private:
    void applyLayout(int layout);
    void layoutClicked(int button);
    int checkedLayout() const;

    zBoundControls controls_;
};

zTemplateSpec chartKeyTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertChartKey(zWindow* parent, PanelDialogResult& result);
