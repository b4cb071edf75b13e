#pragma once
// The "Correlate Intervals" dialog (template 6068): which interval
// boundaries "Add all..." joins across the wells, and the look of the lines.
#include "chart/CorrelateIntervals.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

enum CorrIGDControl : int {
    IDD_CORRELATE_INTERVALS = 6068,
    IDC_CORR_VERSION = 282,
    IDC_CORR_DATA_TYPE = 120,
    IDC_CORR_MIN_LEVEL = 6073,
    IDC_CORR_MAX_LEVEL = 6074,
    IDC_CORR_SCHEME_CAPTION = 6064,
    IDC_CORR_SCHEME = 6072,
    IDC_CORR_PICK_SCHEME = 6005,
    IDC_CORR_SWATCH = 398,
    IDC_CORR_PICK_COLOUR = 399,
    IDC_CORR_PLOT_LABEL = 545,
    IDC_CORR_FONT_SIZE = 135,
    IDC_CORR_STYLE = 546,
    IDC_CORR_WIDTH = 547,
    IDC_CORR_PLOT_ENDS = 549,
    IDC_CORR_TOPS = 6070,
    IDC_CORR_BASES = 6071,
};

class DCorrIGD : public zFormDialog {
public:
    explicit DCorrIGD(zWindow* parent);
    int ok() override;

    // A new data type refills both level lists.
    void onDataTypeChange();
    void pickScheme();
    void pickColour();

    CorrelateIntervalsValues values;
    std::string versionText;

    static std::vector<zBinding> bindings(CorrelateIntervalsValues& values, std::string& version, std::string& swatch);

private:
    void showLevels();

    ItemList versions_{true};
    std::string swatch_;
    zBoundControls controls_;
};

zTemplateSpec correlateIntervalsTemplateSpec();
