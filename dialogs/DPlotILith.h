#pragma once
// The interpreted lithology panel's properties dialog (template 550): the
// well, range, scale and title, the lithology column width, and what the
// column shows (lithologies as text, the main lithology, the symbols, the
// grain-size profile with its scale) and the depths the intervals were picked
// on. The title follows the grain-size choice while it is one of the two
// default titles. No OK check.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

class PanelBase;
struct PanelDialogResult;
class IntLithPanel;

struct IntLithValues : RangeSettings {
    // A new panel: the chart's well, range and scale, the lithology column
    // width of the chart, "Lithology", main lithology and symbols shown.
    void defaults();
    void loadFromPanel(IntLithPanel& panel);
    void saveToPanel(IntLithPanel& panel) const;
    std::vector<zBinding> bindings();

    int kind = IDC_ILITH_CLASTIC;
    int basis = IDC_ILITH_WIRELINE;
    int asText = 0;
    int mainLithology = 1;
    int qualifiers = 1;
    int grainSize = 0;
};

class DPlotILith : public zFormDialog {
public:
    explicit DPlotILith(zWindow* parent);
    void loadFromPanel(IntLithPanel& panel);
    void saveToPanel(IntLithPanel& panel) { values.saveToPanel(panel); }
    int chooseWellButton();

    IntLithValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec intLithTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertIntLith(zWindow* parent, PanelDialogResult& result);
