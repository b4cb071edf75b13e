#pragma once
// The palaeoenvironment panel's properties dialog (template 581): the well,
// range, scale and title, the interpretation version, the scheme (remembered
// for the next new panel of the run), the column options, the sample marks
// and the TRV curve file with the unit of its depths. No OK check of its own.
#include "dialogs/PanelDialog.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class EnvironmentPanel;
class PanelBase;
struct PanelDialogResult;

struct EnvironmentValues : RangeSettings {
    EnvironmentValues();

    // A new panel: the chart's well and range, the environment column width
    // setting, the scheme chosen at the last OK (else the first entry), the
    // current version, the curve's unit from the chart's.
    void defaults();
    void loadFromPanel(EnvironmentPanel& panel);
    void saveToPanel(EnvironmentPanel& panel) const;
    // The id of the scheme text's entry; -1 for "(no scheme)" or none.
    int schemeId();
    // A version chosen: its text goes into the title unless it is there.
    void takeVersion(int id, const std::string& text);
    // A TRV file chosen: its path, and its folder remembered as the user's;
    // a file the chart cannot keep is refused, and the user told.
    void takeChosenFile(const std::string& path);
    std::vector<zBinding> bindings();

    int versionId = 0;
    std::string versionText;
    std::string schemeText;
    int usedColumnsOnly = 0;
    int singleColumnOnly = 0;
    int plotIntervals = 1;
    int plotSamples = 0;
    float sampleLineWidth = 1.0f;
    int curveOn = 0;
    std::string curveFile;
    int curveUnits = 0;   // button id
    // "(no scheme)" and every scheme, in byte order of their names.
    ItemList schemes{true};
};

// The scheme chosen at the last OK of the run; 0 before any.
int rememberedEnvironmentScheme();

class DPlotEnvironment : public zFormDialog {
public:
    explicit DPlotEnvironment(zWindow* parent);
    void loadFromPanel(EnvironmentPanel& panel);
    void saveToPanel(EnvironmentPanel& panel) { values.saveToPanel(panel); }
    int ok() override;
    int chooseWellButton();
    int chooseVersion();
    int chooseFile();

    EnvironmentValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec environmentTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertEnvironment(zWindow* parent, PanelDialogResult& result);
