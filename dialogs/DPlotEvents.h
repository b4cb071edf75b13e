#pragma once
// The events panel's properties dialog (template 595): well, title, range and
// scale, the interpretation version (the default version and those holding
// events of the well), the event list column's width and font, and the graph:
// the composite standard, its CSU scaling and what the graph shows. The graph
// controls answer only while the graph is ticked. No range check: OK only
// refuses a panel that would show nothing.
#include "dialogs/PanelDialog.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <vector>

class EventsPanel;
class PanelBase;
struct PanelDialogResult;

struct EventsValues : RangeSettings {
    EventsValues();

    // A new panel: the chart's well, range and scale, "Events", an 80 mm list
    // in 2.5 mm letters with depths, no graph, 0 to 500 CSU at 5 a
    // millimetre, the first standard by name and the chart's version.
    void defaults();
    // The default version and every version that holds events of the well.
    void loadVersions();
    void loadFromPanel(EventsPanel& panel);
    // In the panel's own order: depth mode, range, version (the chart's
    // from now on; a new one rebinds the well), standard, well, scale, the
    // graph's scaling and switches, column width, title, the rest, filter.
    void saveToPanel(EventsPanel& panel) const;
    // A standard chosen: its CSU range becomes the graph's, spread over
    // 150 mm. A failing query is reported and changes nothing.
    void standardChosen(int standardId);
    // "Plot event list" cleared while the graph is off: the graph goes on.
    // True when it did.
    bool listCleared();
    std::optional<DialogRefusal> check() const;
    std::vector<zBinding> bindings();
    static const std::vector<int>& graphControls();

    int versionId = 0;
    int standardId = 0;
    std::string versionText;
    std::string standardText;
    float csuMinimum = 0.0f;
    float csuMaximum = 500.0f;
    float csuPerMm = 5.0f;
    int plotGraph = 0;
    int plotList = 1;
    int showDepths = 1;
    int indicatorLines = 1;
    int filterEvents = 0;
    int highlight = 1;
    int plotLocs = 1;
    int errorBars = 1;
    int eventNames = 1;
    ItemList versions{true};
    ItemList standards{true};
};

class DPlotEvents : public zFormDialog {
public:
    explicit DPlotEvents(zWindow* parent);
    void loadFromPanel(EventsPanel& panel);
    void saveToPanel(EventsPanel& panel) { values.saveToPanel(panel); }
    int ok() override;

    EventsValues values;

private:
    int chooseWellButton();
    int graphClicked();
    int listClicked();
    int standardSelected();
    void showLists();
    void enableGraph();
    zBoundControls controls_;
    // Filling the standard list selects the panel's standard: no user's choice.
    bool fillingLists_ = false;
};

zTemplateSpec eventsTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertEvents(zWindow* parent, PanelDialogResult& result);
