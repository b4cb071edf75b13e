#pragma once
// The sample age panel's properties dialog (template 590): the well, range,
// scale and title, the two age table versions chosen from every
// interpretation version, the panel width, the ends of the age axis and what
// the panel shows. No OK check of its own.
#include "dialogs/PanelDialog.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

class PanelBase;
struct PanelDialogResult;
class SrPanel;

struct SrValues : RangeSettings {
    SrValues();

    // A new panel: the chart's well, range and scale, three chart column
    // widths, "Sample Age", ages 0 to 50 with every option on, the chart's
    // version against none. Lists the versions.
    void defaults();
    void loadFromPanel(SrPanel& panel);
    // In the panel's own order: range, well, versions, scale, width, title,
    // age axis, options.
    void saveToPanel(SrPanel& panel) const;
    // The versions of the chosen rows of the two boxes (-1 none chosen): the
    // first is -1 without a choice, the second 0.
    void takeVersions(int firstRow, int secondRow);
    // The boxes' texts for the version ids: the first version's row (the
    // first row when it is not listed), the second's or "[None Selected]".
    void showVersions();
    std::vector<zBinding> bindings();

    float scaleMinimum = 0.0f;
    float scaleMaximum = 50.0f;
    int rightToLeft = 1;
    int showLogSamples = 1;
    int joinPoints = 1;
    int backgroundGrid = 1;
    int version1Id = 0;
    int version2Id = 0;
    std::string version1Text;
    std::string version2Text;
    // "[None Selected]" (-1), then every version in id order.
    ItemList versions{false};
};

class DPlotSr : public zFormDialog {
public:
    explicit DPlotSr(zWindow* parent);
    void loadFromPanel(SrPanel& panel);
    void saveToPanel(SrPanel& panel) { values.saveToPanel(panel); }
    int ok() override;
    int chooseWellButton();

    SrValues values;

private:
    void showVersionRows();
    zBoundControls controls_;
};

zTemplateSpec srTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertSampleAge(zWindow* parent, PanelDialogResult& result);
