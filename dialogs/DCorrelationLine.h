#pragma once
// The "Correlation Line Attributes" dialog (template 591): the look of one
// correlation line, its label and version shown, and the datum choice. Every
// command that makes or edits a single line fills its values and reads them
// back after OK.
#include "chart/ClineAttributes.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

enum CorrelationLineControl : int {
    IDD_CORRELATION_LINE = 591,
    IDC_CLINE_LABEL = 196,
    IDC_CLINE_VERSION = 133,
    IDC_CLINE_NUMBER = 542,
    IDC_CLINE_SWATCH = 398,
    IDC_CLINE_PICK_COLOUR = 399,
    IDC_CLINE_PRIMARY_DATUM = 543,
    IDC_CLINE_SECONDARY_DATUM = 544,
    IDC_CLINE_PLOT_LABEL = 545,
    IDC_CLINE_FONT_SIZE = 135,
    IDC_CLINE_STYLE = 546,
    IDC_CLINE_WIDTH = 547,
    IDC_CLINE_PLOT_ENDS = 549,
    IDC_CLINE_HELP = 496,
};
constexpr int correlationLineHelpTopic = 867;

class DCorrelationLine : public zFormDialog {
public:
    explicit DCorrelationLine(zWindow* parent);

    // The controls show the values (after the caller filled them).
    void showValues();
    void setColour(zColor colour);
    void pickColour();
    // A click on a datum box: its tick clears the other box.
    int datumClicked(int boxId);

    CorrelationLineValues values;

    static std::vector<zBinding> bindings(CorrelationLineValues& values, std::string& swatch);

private:
    std::string swatch_;
    zBoundControls controls_;
};

zTemplateSpec correlationLineTemplateSpec();

// The swatch edit shows the colour as its background (shared with the
// Correlate Intervals dialog).
void paintColourSwatch(zWindow& dialog, int swatchId, zColor colour);
// The colour chooser on the colour; true and the colour changed when one was chosen.
bool chooseColour(zWindow* parent, zColor& colour);
