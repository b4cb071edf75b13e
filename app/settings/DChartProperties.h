#pragma once
// The Chart Properties dialog (template 561): the open chart's project and
// name, default well, units, depth interval, scale, scale type, age table
// version and synonym schemes, with the "Apply to chart" choices. The dialog
// only collects them; applyChartProperties gives them to the chart.
#include "db/TextUtils.h"
#include "dialogs/PanelDialog.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <functional>
#include <string>
#include <vector>

class PanelList;

enum ChartPropertiesControl : int {
    IDD_CHART_PROPERTIES = 561,
    IDC_CHART_PROJECT = 282,
    IDC_CHOOSE_PROJECT = 283,
    IDC_CHART_NAME = 284,
    IDC_CHART_WELL = 226,
    IDC_APPLY_WELL = 285,
    IDC_METRES = 286,
    IDC_FEET = 287,
    IDC_CHART_TOP = 288,
    IDC_CHART_BASE = 289,
    IDC_APPLY_INTERVAL = 290,
    IDC_CHART_SCALE = 291,
    IDC_SCALE_TYPE = 292,
    IDC_APPLY_SCALE = 293,
    IDC_SCHEME1 = 294,
    IDC_CHOOSE_SCHEME1 = 295,
    IDC_MERGE_SYNONYMS = 296,
    IDC_SCHEME2 = 297,
    IDC_CHOOSE_SCHEME2 = 298,
    IDC_CHART_PROPERTIES_HELP = 299,
    IDL_SCALE_TYPES = 531,
};
constexpr int chartPropertiesHelpTopic = 820;

// The synonym scheme picker belongs to the taxon dialogs, which register it;
// it answers the chosen name, false on Cancel. Without one the schemes' "..."
// buttons are grayed.
using NamePicker = std::function<bool(zWindow* parent, std::string& chosen)>;
void setSynonymSchemePicker(NamePicker picker);

struct ChartPropertiesValues {
    std::string project;
    std::string chartName;
    std::string wellName;
    int wellId = -1;
    int applyWell = 0;
    int units = IDC_METRES;
    int previousUnits = IDC_METRES;
    double top = 0.0;
    double base = 0.0;
    int applyInterval = 0;
    std::string scaleText;
    std::string scaleTypeText;
    int scaleType = 0;
    std::string versionText;
    int interpretationId = -1;
    int applyScale = 0;
    std::string scheme1Name;
    int scheme1Id = 0;
    int merge = 0;
    std::string scheme2Name;
    int scheme2Id = 0;
    ItemList interpretations{false};

    // The open chart's settings.
    void open(const PanelList& document);
    bool schemesEnabled() const { return scheme1Id != 0 || scheme2Id != 0; }
    // The depth texts as the fields show them.
    const std::string& topText() const { return shown_[0]; }
    const std::string& baseText() const { return shown_[1]; }
    // A units button clicked with the fields' texts: both depths in the other
    // unit, two decimals, from the values last typed or opened (never from
    // the rounded texts, so that going back gives them exactly again).
    bool unitsChanged(int button, std::string& topField, std::string& baseField);
    // The depths at OK: a field as shown keeps its exact value.
    void takeDepths(const std::string& topField, const std::string& baseField);
    // The id of a chosen synonym scheme (1 for one without a SYNSCH row, such
    // as "Default Scheme"); false (reported) when it cannot be looked up.
    bool schemeId(const std::string& name, int& id) const;
    char unitsLetter() const { return units == IDC_FEET ? 'F' : 'M'; }
    double scale() const { return leadingReal(scaleText); }
    std::vector<zBinding> bindings();

private:
    void show(int field);

    // The depths as last typed or opened, and the unit they were given in.
    double given_[2] = {0.0, 0.0};
    int givenUnits_[2] = {IDC_METRES, IDC_METRES};
    std::string shown_[2];
};

// What the command did to the chart beyond the settings.
struct ChartPropertiesOutcome {
    bool renamed = false;     // the window title shows the new name
    // What the chart draws changed: the caller tells the chart, which lays
    // itself out again.
    bool changed = false;
    // A read of the panels made again failed (said): nothing was applied.
    bool refused = false;
};

// Whether the values change what the panels store (their well, interval,
// scale, scale type or units) or the chart's scale type, which the panels'
// own give at an open: the panels are then made again from their stored
// form, and data edits not saved go with the panels that held them.
bool remakesPanels(const ChartPropertiesValues& values);

// Gives an accepted dialog's values to the chart and its panels, and stores
// the synonymy settings (the chart depths and the change notice are the
// caller's).
ChartPropertiesOutcome applyChartProperties(ChartPropertiesValues& values, PanelList& document, zWindow* parent);

class DChartProperties : public zFormDialog {
public:
    explicit DChartProperties(zWindow* parent, int templateId = IDD_CHART_PROPERTIES);
    int ok() override;

    int selectProject();
    int selectWell();
    int selectScheme(int field);
    int unitsClicked(int button);

    ChartPropertiesValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec chartPropertiesTemplateSpec();
