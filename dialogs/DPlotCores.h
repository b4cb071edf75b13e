#pragma once
// The properties dialogs of the cores (template 565), casing (566) and
// markers (587) columns: one family of range dialogs with the width and the
// "Plot depths on boundaries" option; cores and casing add a font size, the
// markers a title. None checks anything on OK.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

class PanelBase;
struct PanelDialogResult;
class CasingPanel;
class CorePanel;
class MarkerPanel;
class WellDataPanel;

// What tells the three dialogs apart.
struct WellDataDialogKind {
    int templateId;
    int helpButton;
    int helpTopic;
    float widthShare;        // a new panel's width: the chart's column width times this
    float columnWidthShare;  // the chart's column width after an insert: the width times this
    bool fontSize;           // offers the font size (cores, casing)
    bool title;              // offers the title and turns the range (markers)
    int plotDepthsShown;     // the "Plot depths on boundaries" box is shown
};

struct WellDataValues : RangeSettings {
    explicit WellDataValues(const WellDataDialogKind& kind) : kind(kind) {}

    // A new panel: the chart's well, range, scale and column width share.
    void defaults();
    // The panel's font size is passed where the kind has one.
    void loadFromPanel(WellDataPanel& panel, const float* panelFontSize);
    void saveToPanel(WellDataPanel& panel, float* panelFontSize) const;
    // The chart's column width that an accepted insert leaves.
    float columnWidthAfterInsert() const { return kind.columnWidthShare * static_cast<float>(width); }
    std::vector<zBinding> bindings();

    WellDataDialogKind kind;
    int plotDepths = 0;
};

// The form of one of the three: binds the values, runs the well and help
// buttons.
class WellDataDialog : public zFormDialog {
public:
    WellDataValues values;

protected:
    WellDataDialog(zWindow* parent, const WellDataDialogKind& kind);
    void loadValues(WellDataPanel& panel, const float* panelFontSize);

private:
    int chooseWellButton();

    zBoundControls controls_;
};

class DPlotCores : public WellDataDialog {
public:
    explicit DPlotCores(zWindow* parent);
    void loadFromPanel(CorePanel& panel);
    void saveToPanel(CorePanel& panel);
};

class DPlotCasing : public WellDataDialog {
public:
    explicit DPlotCasing(zWindow* parent);
    void loadFromPanel(CasingPanel& panel);
    void saveToPanel(CasingPanel& panel);
};

class DPlotMarkers : public WellDataDialog {
public:
    explicit DPlotMarkers(zWindow* parent);
    void loadFromPanel(MarkerPanel& panel);
    void saveToPanel(MarkerPanel& panel);
};

const WellDataDialogKind& coresDialogKind();
const WellDataDialogKind& casingDialogKind();
const WellDataDialogKind& markersDialogKind();

zTemplateSpec coresTemplateSpec();
zTemplateSpec casingTemplateSpec();
zTemplateSpec markersTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertCores(zWindow* parent, PanelDialogResult& result);
PanelBase* insertCasing(zWindow* parent, PanelDialogResult& result);
PanelBase* insertMarkers(zWindow* parent, PanelDialogResult& result);
