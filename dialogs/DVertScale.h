#pragma once
// The vertical scale panel's properties dialog (template 601): the frame's
// well, range and scale, the title and width, and what the scale shows, true
// vertical depth or two-way time. The title follows the type when it changes.
// No OK check.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

struct PanelDialogResult;
class PanelBase;
class VertScalePanel;

// Depth mode, the chart's unit, well, title, range (held negated with the
// elevation flag when typed top above base), scale and width into the panel.
void saveScaleRange(const RangeSettings& settings, PanelBase& panel);

inline constexpr int vertScaleHelpTopic = 884;

struct VertScaleValues : RangeSettings {
    // A new panel: the chart's well, range, scale and column width, "TVD".
    void defaults();
    void loadFromPanel(VertScalePanel& panel);
    // A type button chosen: the title becomes the type's.
    void typeChanged(int button);
    void saveToPanel(VertScalePanel& panel) const;
    std::vector<zBinding> bindings();

    int type = IDC_VSCALE_TVD;
};

class DVertScale : public zFormDialog {
public:
    explicit DVertScale(zWindow* parent);
    void loadFromPanel(VertScalePanel& panel);
    void saveToPanel(VertScalePanel& panel) { values.saveToPanel(panel); }
    int chooseWellButton();
    int ok() override { return 1; }

    VertScaleValues values;

private:
    void typeClicked(int button);

    zBoundControls controls_;
};

zTemplateSpec vertScaleTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertVertScale(zWindow* parent, PanelDialogResult& result);
