/*
 * Carries the settings of an events column between form and panel, and keeps the form's event list
 * and graph options consistent. The version and standard are chosen in combo boxes but held as
 * ids: showLists selects the entries by id, and ok() reads the ids back from the selection.
 * Choosing a standard queries its CSU range and works out a scale for the graph from it. The list
 * and graph boxes are linked so that clearing the list turns the graph on, and ok() refuses a form
 * that plots neither. The version last saved is shared through INTERP_ID and offered for the next
 * new column.
 */
#include "dialogs/DPlotEvents.h"

#include "chart/ChartScales.h"
#include "db/SqlQuery.h"
#include "db/Database.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "panels/EventsPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"

#include <cmath>

namespace {

constexpr const char* defaultTitle = "Events";
constexpr const char* csuPicture = "-#####.00";
constexpr int helpTopic = 870;
// The standard's range spread over 150 mm.
constexpr double perGraphMm = 0.006666666666666667;

// Null if the control is missing or is not a combo box, so callers test the result.
zComboBox* comboOf(zWindow& dialog, int id)
{
    return dynamic_cast<zComboBox*>(dialog.control(id));
}

} // namespace

EventsValues::EventsValues()
{
    title = defaultTitle;
}

void EventsValues::defaults()
{
    defaultsFromChart();
    title = defaultTitle;
    width = static_cast<int>(EventsPanel::defaultColumnWidth);
    fontSize = 2.5f;
    csuMinimum = 0.0f;
    csuMaximum = 500.0f;
    csuPerMm = 5.0f;
    plotGraph = filterEvents = 0;
    plotList = showDepths = indicatorLines = highlight = plotLocs = errorBars = eventNames = 1;
    // Must precede loadVersions, which keeps this id only if the well's list contains it; the well
    // itself comes from defaultsFromChart above.
    versionId = INTERP_ID;
    loadVersions();
    standards.loadFromTable("CMPSTD", "STD_ID", "NAME");
    standardId = standards.idAt(0);
    loadEventPrefixes();
}

// Lists interpretation 0 and, when a well is set, those that have events in that well. If the
// current version is not among them, the first in the list takes its place, so this has to run
// again whenever the well changes.
void EventsValues::loadVersions()
{
    std::string condition = " interp_id = 0 ";
    if (wellId != 0)
        condition += " OR interp_id IN (SELECT DISTINCT interp_id from " + qualifyTableName("EVENTS") +
                     " where well_id=" + longToText(wellId) + ")";
    versions.loadFromTable("INTERP", "INTERP_ID", "DESCRIP", condition);
    if (versions.indexOf(versionId) < 0)
        versionId = versions.idAt(0);
}

void EventsValues::loadFromPanel(EventsPanel& panel)
{
    fillFromPanel(panel);
    width = static_cast<int>(panel.getPanelWidth());
    versionId = panel.versionId;
    standardId = panel.standardId;
    fontSize = panel.fontSize;
    showDepths = panel.showDepths;
    plotGraph = panel.plotGraph;
    csuMinimum = panel.csuMinimum;
    csuMaximum = panel.csuMaximum;
    csuPerMm = panel.csuPerMm;
    indicatorLines = panel.indicatorLines;
    filterEvents = panel.getFilterEvents();
    highlight = panel.highlightInStandard;
    plotLocs = panel.plotLocs;
    errorBars = panel.errorBars;
    eventNames = panel.plotEventNames;
    plotList = panel.plotList;
}

void EventsValues::saveToPanel(EventsPanel& panel) const
{
    panel.depthMode = CH_SCALET;
    // Top above base marks a range to be held negated: 100 to -300 is stored as -100 to 300.
    const bool turned = top > base;
    panel.setTopDepth(turned ? -top : top);
    panel.setBaseDepth(turned ? -base : base);
    // The shared setting follows each save, so defaults() of the next dialog starts from this
    // version.
    INTERP_ID = versionId;
    // The well is taken off before the version changes, so that setWell(wellId) below counts as a
    // new well even when the well is the same.
    if (panel.versionId != versionId) {
        panel.setWell(0);
        panel.versionId = versionId;
    }
    panel.standardId = standardId;
    panel.setWell(wellId);
    panel.setScale(dialogNumber(scaleText));
    panel.csuMinimum = csuMinimum;
    panel.csuMaximum = csuMaximum;
    panel.csuPerMm = csuPerMm;
    panel.plotGraph = plotGraph;
    panel.plotEventNames = eventNames;
    panel.plotList = plotList;
    panel.setEventColumnWidth(keptWhole(panel.getPanelWidth(), width));
    panel.setTitle(title.c_str());
    panel.fontSize = fontSize;
    panel.showDepths = showDepths;
    panel.indicatorLines = indicatorLines;
    panel.errorBars = errorBars;
    panel.plotLocs = plotLocs;
    panel.highlightInStandard = highlight;
    panel.setFilterEvents(filterEvents);
}

// A failed query is reported and leaves the range and scale alone. A standard without a row keeps
// the range already in the form, and the scale is worked out from that.
void EventsValues::standardChosen(int id)
{
    standardId = id;
    SqlQuery query("SELECT topcsu, basecsu FROM " + qualifyTableName("CMPSTD") + " WHERE std_id=" + longToText(id));
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        // Columns count from 1 in the order of the SELECT, so topcsu becomes the minimum and
        // basecsu the maximum.
        csuMinimum = static_cast<float>(query.number(1));
        csuMaximum = static_cast<float>(query.number(2));
    }
    // A range of 0 to 500 gives about 3.33 CSU per mm, which fills 150 mm. The absolute value
    // keeps the scale positive when the top is larger than the base.
    csuPerMm = static_cast<float>(std::fabs(double(csuMaximum) - double(csuMinimum)) * perGraphMm);
}

// Expects both flags to match the boxes already. It returns true only when it had to turn the
// graph on, which tells the caller to tick that box as well.
bool EventsValues::listCleared()
{
    if (plotList || plotGraph)
        return false;
    plotGraph = 1;
    return true;
}

// Clearing the graph box does not turn the list on, so both can be off until this check stops the
// OK.
std::optional<DialogRefusal> EventsValues::check() const
{
    if (!plotGraph && !plotList)
        return DialogRefusal{"You must plot the event list or the graph, or both", "Events"};
    return std::nullopt;
}

// The controls that matter only to the graph. The graph box itself is left out, since disabling it
// would leave no way to turn the graph on again.
const std::vector<int>& EventsValues::graphControls()
{
    static const std::vector<int> ids = {IDC_EVENTS_STANDARD,       IDC_EVENTS_CSU_MIN, IDC_EVENTS_CSU_MAX,
                                         IDC_EVENTS_CSU_PER_MM,     IDC_EVENTS_INDICATOR_LINES,
                                         IDC_EVENTS_FILTER,         IDC_EVENTS_HIGHLIGHT, IDC_EVENTS_PLOT_LOCS,
                                         IDC_EVENTS_ERROR_BARS,     IDC_EVENTS_NAMES};
    return ids;
}

std::vector<zBinding> EventsValues::bindings()
{
    using K = zControlKind;
    // The two combos are bound to text only; the ids that saveToPanel writes are read from the
    // selections in ok().
    return frameBindings({
        bindCombo(IDC_EVENTS_VERSION, &versionText),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture),
        bindFlag(IDC_EVENTS_PLOT_GRAPH, &plotGraph),
        bindFlag(IDC_EVENTS_PLOT_LIST, &plotList),
        bindFlag(IDC_EVENTS_SHOW_DEPTHS, &showDepths),
        bindCombo(IDC_EVENTS_STANDARD, &standardText),
        bindNumber(IDC_EVENTS_CSU_MIN, &csuMinimum, csuPicture),
        bindNumber(IDC_EVENTS_CSU_MAX, &csuMaximum, csuPicture),
        bindNumber(IDC_EVENTS_CSU_PER_MM, &csuPerMm, csuPicture),
        bindFlag(IDC_EVENTS_INDICATOR_LINES, &indicatorLines),
        bindFlag(IDC_EVENTS_FILTER, &filterEvents),
        bindFlag(IDC_EVENTS_HIGHLIGHT, &highlight),
        bindFlag(IDC_EVENTS_PLOT_LOCS, &plotLocs),
        bindFlag(IDC_EVENTS_ERROR_BARS, &errorBars),
        bindFlag(IDC_EVENTS_NAMES, &eventNames),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_EVENTS_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
}

DPlotEvents::DPlotEvents(zWindow* parent) : zFormDialog(parent, IDD_PLOT_EVENTS)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    if (auto* scales = comboOf(*this, IDC_SCALE))
        fillScaleCombo(*scales);
    refuseScaleOfZero(*this);
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_WELL)))
        b->setHandler([this] { return chooseWellButton(); });
    if (auto* graph = dynamic_cast<zCheckBox*>(control(IDC_EVENTS_PLOT_GRAPH)))
        graph->setNotifyClick([this] { return graphClicked(); });
    if (auto* list = dynamic_cast<zCheckBox*>(control(IDC_EVENTS_PLOT_LIST)))
        list->setNotifyClick([this] { return listClicked(); });
    bindHelpButton(*this, IDC_EVENTS_HELP, helpTopic);
    showLists();
    refreshData();
    // refreshData writes the bound combo texts, which are not derived from the ids, so the lists
    // are shown again to select the entries by id. Loading a panel and choosing a well keep the
    // same order.
    showLists();
    // Attached after the first filling, so that setting up the form cannot count as the user
    // choosing a standard.
    if (auto* standard = comboOf(*this, IDC_EVENTS_STANDARD))
        standard->setNotifySelChange([this] { return standardSelected(); });
    enableGraph();
    centreOnParent();
}

void DPlotEvents::showLists()
{
    // Filling a box can report a selection. While this flag is set standardSelected returns at
    // once; otherwise showing a loaded panel could replace its own CSU range with the standard's.
    fillingLists_ = true;
    if (auto* box = comboOf(*this, IDC_EVENTS_VERSION))
        values.versions.fillComboBox(*box, values.versionId);
    if (auto* box = comboOf(*this, IDC_EVENTS_STANDARD))
        values.standards.fillComboBox(*box, values.standardId);
    fillingLists_ = false;
}

void DPlotEvents::enableGraph()
{
    const std::vector<int>& graph = EventsValues::graphControls();
    // The first list is enabled and the second disabled, so one of them is always empty.
    enableControls(*this, values.plotGraph ? graph : std::vector<int>(), values.plotGraph ? std::vector<int>() : graph);
}

void DPlotEvents::loadFromPanel(EventsPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showLists();
    enableGraph();
}

int DPlotEvents::graphClicked()
{
    // Only this box is read, so the rest of the form stays as typed and unstored.
    if (auto* graph = dynamic_cast<zCheckBox*>(control(IDC_EVENTS_PLOT_GRAPH)))
        values.plotGraph = graph->isChecked() ? 1 : 0;
    enableGraph();
    return 0;
}

int DPlotEvents::listClicked()
{
    auto* list = dynamic_cast<zCheckBox*>(control(IDC_EVENTS_PLOT_LIST));
    auto* graph = dynamic_cast<zCheckBox*>(control(IDC_EVENTS_PLOT_GRAPH));
    if (!list || !graph)
        return 0;
    // Both flags are read from the boxes because the values may lag behind the form, and
    // listCleared decides on the pair.
    values.plotList = list->isChecked() ? 1 : 0;
    values.plotGraph = graph->isChecked() ? 1 : 0;
    if (values.listCleared()) {
        graph->check(true);
        enableGraph();
    }
    return 0;
}

int DPlotEvents::standardSelected()
{
    const zComboBox* box = comboOf(*this, IDC_EVENTS_STANDARD);
    int id = -1;
    if (fillingLists_ || !box || !values.standards.getComboSelection(*box, id, nullptr))
        return 0;
    // Stored before the query, since storing afterwards would put the old CSU numbers from the
    // form over the standard's.
    storeData();
    values.standardChosen(id);
    // Only the three changed fields are redrawn; a full refresh would rewrite the combo texts too
    // and call for showLists.
    for (int field : {IDC_EVENTS_CSU_MIN, IDC_EVENTS_CSU_MAX, IDC_EVENTS_CSU_PER_MM})
        if (zControl* c = control(field))
            c->refresh();
    return 0;
}

int DPlotEvents::ok()
{
    // The check reads the boxes as they stand; the kit stores them again after.
    storeData();
    // storeData brings in the combo texts but not the ids, so each id is taken from its box's
    // selection.
    if (const zComboBox* box = comboOf(*this, IDC_EVENTS_VERSION))
        values.versions.getComboSelection(*box, values.versionId, nullptr);
    if (const zComboBox* box = comboOf(*this, IDC_EVENTS_STANDARD))
        values.standards.getComboSelection(*box, values.standardId, nullptr);
    if (auto refusal = values.check()) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

int DPlotEvents::chooseWellButton()
{
    storeData();
    if (chooseWell(this, values)) {
        // The versions on offer depend on the well, so the list is rebuilt before showLists
        // selects from it.
        values.loadVersions();
        refreshData();
        showLists();
    }
    return 0;
}

zTemplateSpec eventsTemplateSpec()
{
    EventsValues values;
    return templateSpec(IDD_PLOT_EVENTS, values.bindings());
}

PanelBase* insertEvents(zWindow* parent, PanelDialogResult& result)
{
    // The lambda only constructs the panel, from the range, scale and well in result. The column
    // width is set after the call, and also when no panel was made, so it overrides whatever the
    // shared insert left there.
    PanelBase* panel = insertZoneColumn<DPlotEvents>(parent, result, [](const PanelDialogResult& r) {
        return new EventsPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    // The chart's column width is not the list's.
    result.columnWidth = -1.0f;
    return panel;
}
