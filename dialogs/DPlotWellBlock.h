#pragma once
// "Panel Group Properties" (template 604): one well, depth range and scale
// for every selected panel at once, opened instead of a panel's own dialog
// while panels are selected by well. OK refuses equal depths and a scale
// below 1.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

class PanelBase;
struct PanelDialogResult;

struct WellBlockValues : RangeSettings {
    // The chart's range and scale as they stand, and its current well.
    void defaults();
    // The clicked panel's range (turned back for an elevation panel), scale and well.
    void loadFromPanel(PanelBase& panel);
    // Each selected panel takes the well, then the range and scale through
    // its kind's own setter (furniture keeps its own); the others are left alone.
    void saveToPanels(const std::vector<PanelBase*>& panels) const;
    std::vector<zBinding> bindings();
};

class DPlotWellBlock : public zFormDialog {
public:
    explicit DPlotWellBlock(zWindow* parent);
    void loadFromPanel(PanelBase& panel);
    int ok() override;

    WellBlockValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec wellBlockTemplateSpec();

// Runs the dialog filled from the clicked panel; an accepted run is applied
// to the selected panels and gives the chart's new range, scale and well.
PanelDialogResult editPanelGroup(zWindow* parent, PanelBase& clicked, const std::vector<PanelBase*>& panels);
