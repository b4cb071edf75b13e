#pragma once
// The taxon set-up notebook "Taxon Distribution Panel": five pages (Data,
// Grouping, Style, Options, Taxa) whose OK checks the choices, sets the
// chart's range, scale and well, and makes one panel, one per category or one
// per group of a set, or changes the edited panel.
#include "chart/PanelKind.h"
#include "dialogs/TaxonSetupValues.h"
#include "platform/zapp/zNotebookDialog.h"

#include <array>
#include <functional>
#include <vector>

class PanelBase;
class TaxonPanel;

class DTabbedTaxon : public zNotebookDialog {
public:
    explicit DTabbedTaxon(zWindow* parent);

    void loadFromPanel(TaxonPanel& panel);
    // Style, Options, Taxa, then Data (which binds the well) and Grouping
    // (which rebuilds the plotted taxa).
    void saveToPanel(TaxonPanel& panel);
    int ok() override;
    void onHelp() override;

    // Shows the page values and their enabling in the controls.
    void showPages();

    TaxonDataValues data;
    TaxonGroupingValues grouping;
    TaxonStyleValues style;
    TaxonOptionsValues options;
    TaxonTaxaValues taxa;

    // What the last OK did for the chart.
    PanelDialogResult result;
    std::vector<TaxonPanel*> created;

private:
    void makeNewPanels();
    TaxonPanel* newPanel();
    void place(TaxonPanel* panel);
    void bindNotifications();
    void bindPickButtons();
    // The button runs the pick; a pick that took something shows the pages again.
    void onButton(zWindow* page, int button, std::function<bool()> pick);
    void showNames();

    std::array<zDialogPage*, 5> pages_{};
    std::array<zBoundControls, 5> controls_{};
    int editing_ = 0;
    TaxonPanel* panel_ = nullptr;
    // Filling the controls tells no handler.
    bool showing_ = false;
};

std::vector<zTemplateSpec> taxonSetupTemplateSpecs();

PanelDialogResult editTaxonPanel(zWindow* parent, PanelBase& panel);
PanelBase* insertTaxonPanels(zWindow* parent, PanelDialogResult& result);
