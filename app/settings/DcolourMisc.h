#pragma once
// The miscellaneous colours dialog (template 583): the fourteen special
// colours that panels use besides the category and group colours, and the
// fill style of interval sample gaps, stored in CATCOL.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColor.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zPane.h"

#include <string>
#include <vector>

enum MiscColourControl : int {
    IDD_MISC_COLOURS = 583,
    IDC_GAP_FILL_STYLE = 339,
    IDC_FIRST_MISC_SWATCH = 497,
    IDC_FIRST_MISC_PICK = 511,
    IDL_GAP_FILL_STYLES = 536,
};
constexpr int miscColourCount = 14;

// The dialog's rows, top to bottom: the CATCOL key of each.
extern const char* const miscColourKeys[miscColourCount];

struct MiscColourValues {
    zColor colours[miscColourCount];
    // The item of the fill style list; -1 for a stored style that no item has.
    int fillItem = 2;
    int storedFillBlue = 0;
    std::string fillStyleText;

    // The colours as the program holds them, and the fill style of '*IGDG'.
    void open();
    // OK: stores every colour and the fill style, sets the program-wide
    // colours and commits.
    void apply();
    std::vector<zBinding> bindings();
};

// '*IGDG' blue to list item and back: 254 the program's own vertical lines,
// 255 solid, 0 to 5 the hatches; -1 for a blue that no item has.
int gapFillItemForBlue(int blue);
int gapFillBlueForItem(int item);

// A swatch: a pane whose background is the colour shown, repainted whole.
class colourMiscPane : public zPane {
public:
    colourMiscPane(zWindow* parent, int paneId, zColor colour);
    void setColour(zColor colour);
    int size(zSizeEvt* e) override;
};

class DcolourMisc : public zFormDialog {
public:
    explicit DcolourMisc(zWindow* parent, int templateId = IDD_MISC_COLOURS);
    int ok() override;

    MiscColourValues values;
    colourMiscPane* swatch(int row) const { return swatches_[row]; }

private:
    int pick(int row);

    zBoundControls controls_;
    colourMiscPane* swatches_[miscColourCount] = {};
};

zTemplateSpec miscColoursTemplateSpec();
