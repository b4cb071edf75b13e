#pragma once
// The interval comments panel's properties dialog (template 6021): the
// frame's well, range and scale, the title and width, the interpretation
// version chosen through the version picker, the font size and the "Plot
// depths/ages on boundaries" option. No OK check.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class IntcomPanel;

inline constexpr int intcomHelpTopic = 838;

struct IntcomValues : RangeSettings {
    // A new panel: the chart's well, range and scale, the comment column's
    // width and font size, "Comments", the default version.
    void defaults();
    void loadFromPanel(IntcomPanel& panel);
    // A font size out of 0.75 to 7.0 mm becomes 2.0, here and in the panel.
    void saveToPanel(IntcomPanel& panel);
    // A version chosen in the picker: a named version not yet in the typed
    // title is appended to it in brackets.
    void versionChosen(int id, const std::string& text, const std::string& typedTitle);
    std::vector<zBinding> bindings();

    int versionId = 0;
    std::string versionText;
    int plotDepths = 0;
};

class DPlotIntCom : public zFormDialog {
public:
    explicit DPlotIntCom(zWindow* parent);
    void loadFromPanel(IntcomPanel& panel);
    void saveToPanel(IntcomPanel& panel);
    int chooseWellButton();
    int chooseVersionButton();

    IntcomValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec intcomTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertIntervalComments(zWindow* parent, PanelDialogResult& result);
