#pragma once
// The sequence panel's properties dialog (template 564): the zone dialog's
// well, version, range, scale and title, the unit and pick column widths,
// which of the units, sub-units and picks columns show, and how units and
// tracts are filled. OK refuses only a form it cannot read.
#include "dialogs/ZonePanelDialog.h"

class PanelBase;
struct PanelDialogResult;
class SequencePanel;

struct SequenceValues : ZoneDialogValues {
    SequenceValues();

    // A new panel: the chart's well, range, scale and column width, a 15 mm
    // picks column, units and picks shown in colour, no sub-units, no ages.
    void defaults();
    void loadFromPanel(SequencePanel& panel);
    // A changed version reloads the panel's data; ages are loaded only when shown.
    void saveToPanel(SequencePanel& panel) const;
    std::vector<zBinding> bindings();

    int pickWidth = 15;
    int fillButton = IDC_SEQ_USE_COLOUR;
    int plotUnits = 1;
    int plotSubUnits = 0;
    int plotPicks = 1;
    int plotPickAges = 0;
};

class DPlotSequence : public ZonePanelDialog {
public:
    explicit DPlotSequence(zWindow* parent);

    void loadFromPanel(SequencePanel& panel);
    int ok() override;
    void saveToPanel(SequencePanel& panel) { values.saveToPanel(panel); }

    SequenceValues values;
};

zTemplateSpec sequenceTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertSequence(zWindow* parent, PanelDialogResult& result);
