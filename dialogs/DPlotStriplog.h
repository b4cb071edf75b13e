#pragma once
// The biostratigraphy striplog's properties dialog (template 600): the well,
// range, scale, title and column width, the discipline, all or the chosen
// analysts (chosen through the analyst selection and remembered for the
// program run), the sample types, the marker and reworked colours, the
// abundance display and the options. OK checks the range and the scale.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColor.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class StriplogPanel;

struct StriplogValues : RangeSettings {
    StriplogValues();

    // A new panel: the chart's well, range and scale, 160 mm, the remembered
    // discipline, analyst mode and depth range, every other option as built.
    void defaults();
    void loadFromPanel(StriplogPanel& panel);
    // Analysts, colours by analyst, range, the data load, scale, width,
    // title, the options and the abundance display, in that order.
    void saveToPanel(StriplogPanel& panel) const;
    // 'M', 'N', 'P' or 'A' of the chosen discipline button.
    char disciplineLetter() const;
    // The range and scale check of OK; with "Selected", the remembered
    // analysts must all fit the stored text.
    std::optional<DialogRefusal> accept(const std::string& scaleFieldText, bool stored) const;
    // "Plot Markers only" on forces "Sort by Markers then FDO" on.
    void markersOnlyChanged();
    std::vector<zBinding> bindings();

    int discipline = 0;      // button id
    int analystsMode = 0;    // button id
    int abundance = 0;       // button id
    int colourByAnalyst = 1;
    int showCuttings = 1;
    int showSidewallCores = 1;
    int showCores = 1;
    int showDepthRange = 0;
    int plotFootnotes = 1;
    int plotOccurrenceComments = 1;
    int useTaxonCodes = 1;
    int useItalics = 1;
    int groupMarkersAndFdo = 1;
    int markersOnly = 0;
    int plotAnalyses = 1;
    zColor markerColour{255, 0, 0};
    zColor reworkedColour{0, 255, 0};
    // The swatches' backgrounds until a colour is picked.
    zColor markerSwatch{255, 0, 0};
    zColor reworkedSwatch{0, 255, 64};
    std::string markerText;
    std::string reworkedText;
};

class DPlotStriplog : public zFormDialog {
public:
    explicit DPlotStriplog(zWindow* parent);
    void loadFromPanel(StriplogPanel& panel);
    void saveToPanel(StriplogPanel& panel) { values.saveToPanel(panel); }
    int ok() override;
    int chooseWellButton();
    // The analyst selection for the chosen well and discipline; what it
    // chooses becomes the remembered list at once.
    int chooseAnalysts();

    StriplogValues values;

private:
    void showStates();
    void pickColour(zColor& colour, zColor& swatch, int swatchId);
    zBoundControls controls_;
};

zTemplateSpec striplogTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertStriplog(zWindow* parent, PanelDialogResult& result);
