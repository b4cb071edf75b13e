#pragma once
// The samples panel's properties dialog (template 594): the well, range,
// scale, title and width, the disciplines whose samples show and the display
// options. A new panel starts from the program-wide samples defaults, and
// every accepted run leaves its options there for the next one.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

class PanelBase;
struct PanelDialogResult;
class SamplesPanel;

struct SamplesValues : RangeSettings {
    SamplesValues();

    // A new panel: the chart's well, range and scale, 30 mm, "Samples", and
    // the options of the samples defaults.
    void defaults();
    // The panel's settings; its analyst flag is neither read nor written.
    void loadFromPanel(SamplesPanel& panel);
    // An accepted run: no discipline turns the barren flag off; the options
    // become the samples defaults.
    void accept();
    // Changed disciplines unbind the well so that the next binding loads them.
    void saveToPanel(SamplesPanel& panel) const;
    std::vector<zBinding> bindings();

    int typeButton = IDC_SMP_SYMBOLS;
    int micro = 0, nanno = 0, paly = 0, macro = 0;
    int plotKey = 0;
    int plotDepth = 1;
    int plotLabel = 0;
    int plotUnshiftedDepth = 0;
    int plotAnalyst = 0;
    int plotBarren = 0;
    int showTopBaseRange = 0;
    int adjustClashes = 0;
    int useSampleColours = 0;
};

class DPlotSamples : public zFormDialog {
public:
    explicit DPlotSamples(zWindow* parent);
    void loadFromPanel(SamplesPanel& panel);
    void saveToPanel(SamplesPanel& panel) { values.saveToPanel(panel); }
    int ok() override;

    SamplesValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec samplesTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertSamples(zWindow* parent, PanelDialogResult& result);
