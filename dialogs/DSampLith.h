#pragma once
// The sample lithology panel's properties dialog (template 602): the frame's
// well, range and scale, the title and width, and the height of the bar of a
// sample without thickness. No OK check.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

class PanelBase;
struct PanelDialogResult;
class SampLithPanel;

inline constexpr int sampLithHelpTopic = 885;

struct SampLithValues : RangeSettings {
    // A new panel: the chart's well, range and scale, the lithology column
    // width, "Sample lithology", bars of 3 mm.
    void defaults();
    void loadFromPanel(SampLithPanel& panel);
    void saveToPanel(SampLithPanel& panel) const;
    std::vector<zBinding> bindings();

    int lithologyHeight = 3;
};

class DSampLith : public zFormDialog {
public:
    explicit DSampLith(zWindow* parent);
    void loadFromPanel(SampLithPanel& panel);
    void saveToPanel(SampLithPanel& panel) { values.saveToPanel(panel); }
    int chooseWellButton();
    int ok() override { return 1; }

    SampLithValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec sampLithTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertSampLith(zWindow* parent, PanelDialogResult& result);
