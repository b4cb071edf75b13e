#pragma once
// The chronostratigraphy column's properties dialog (template 546): the zone
// dialog with eight level columns, a title that follows the chosen version,
// and the range and scale checked on OK.
#include "dialogs/ZonePanelDialog.h"

#include <optional>

class PanelBase;
struct PanelDialogResult;
class ChronoPanel;

struct ChronoValues : ZoneDialogValues {
    ChronoValues();
    void defaults() { zoneDefaults(); }
    void loadFromPanel(ChronoPanel& panel);
    // The OK check on the scale field's text; on success the chart keeps the
    // "Plot depths/ages" choice.
    std::optional<DialogRefusal> accept(const std::string& scaleFieldText, bool stored) const;
    void saveToPanel(ChronoPanel& panel) const;
    std::vector<zBinding> bindings() { return zoneBindings(); }
};

class DPlotChrono : public ZonePanelDialog {
public:
    explicit DPlotChrono(zWindow* parent);

    void loadFromPanel(ChronoPanel& panel);
    int ok() override;
    void saveToPanel(ChronoPanel& panel) { values.saveToPanel(panel); }

    ChronoValues values;
};

zTemplateSpec chronoTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertChrono(zWindow* parent, PanelDialogResult& result);
