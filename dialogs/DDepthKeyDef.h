#pragma once
// The depth key's properties dialog (template 542): the frame's range dialog
// plus the units choice (the chart's unit or the other one), the title that
// turns between "Depth" and "Elevation", the well marks and the age label.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class DepthKeyPanel;

inline constexpr int depthKeyHelpTopic = 829;

// The dialog's settings and rules, without a screen.
struct DepthKeyValues : RangeSettings {
    int unitsChoice = IDC_CHART_UNITS;
    int rememberedChoice = IDC_CHART_UNITS;
    int showTerminalDepth = 1;
    int showSeaBed = 0;
    int showSeaLevel = 0;
    std::string ageLabel = "Age (Ma)";
    std::string chartUnitsText;

    // A new panel's defaults from the chart.
    void defaults();
    void loadFromPanel(DepthKeyPanel& panel);
    // The title after a well was chosen: "Depth" and "Elevation" follow the well.
    void titleForWell(bool elevationWell);
    // A click on a units button: the two depth texts converted between the
    // chart's unit and the other one; false when nothing changes.
    bool unitsChanged(int button, std::string& topText, std::string& baseText);
    // Range and scale for the chart settings: 1 when they are to be stored.
    int getPlotRange(const std::string& topText, const std::string& baseText, double& plotTop, double& plotBase,
                     double& plotScale) const;
    void saveToPanel(DepthKeyPanel& panel) const;
    // The table of the template's controls bound to these values.
    std::vector<zBinding> bindings();
};

class DDepthKeyDef : public zFormDialog {
public:
    explicit DDepthKeyDef(zWindow* parent);

    void loadFromPanel(DepthKeyPanel& panel);
    int ok() override;
    int getPlotRange(double& top, double& base, double& scale);
    void saveToPanel(DepthKeyPanel& panel);

    DepthKeyValues values;

private:
    int chooseWellButton();
    int unitsClicked(int button);
    std::string fieldText(int id) const;
    void setFieldText(int id, const std::string& text);

    zBoundControls controls_;
};

// The template check's view of the dialog.
zTemplateSpec depthKeyTemplateSpec();

// The edit and insert commands: the chart's new range and well from an accepted
// run, and for insert the new panel, else none.
PanelDialogResult editDepthKey(zWindow* parent, PanelBase& panel);
PanelBase* insertDepthKey(zWindow* parent, PanelDialogResult& result);
