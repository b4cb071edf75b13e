#pragma once
// The lithostratigraphy column's properties dialog (template 549): the zone
// dialog with four level columns and a title that follows the chosen
// version; OK checks nothing, and every OK makes the panel read its zones again.
#include "dialogs/ZonePanelDialog.h"

class PanelBase;
struct PanelDialogResult;
class LithoStratPanel;

struct LithoStratValues : ZoneDialogValues {
    LithoStratValues();
    void defaults() { zoneDefaults(); }
    void loadFromPanel(LithoStratPanel& panel);
    void saveToPanel(LithoStratPanel& panel) const;
    std::vector<zBinding> bindings() { return zoneBindings(); }
};

class DPlotLithoStrat : public ZonePanelDialog {
public:
    explicit DPlotLithoStrat(zWindow* parent);

    void loadFromPanel(LithoStratPanel& panel);
    void saveToPanel(LithoStratPanel& panel) { values.saveToPanel(panel); }

    LithoStratValues values;
};

zTemplateSpec lithoStratTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertLithoStrat(zWindow* parent, PanelDialogResult& result);
