// Every panel kind of the program, one registration each. A new kind adds its
// line here; the chart layer, the factory and the commands find it through the
// registry.
#include "chart/PanelKind.h"
#include "chart/ZoneEditor.h"
#include "panels/BlankPanel.h"
#include "panels/CasingPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/ChromalogPanel.h"
#include "panels/CorePanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/IntcomPanel.h"
#include "panels/MarkerPanel.h"
#include "panels/TitlePanel.h"
#include "panels/WellNamePanel.h"
#include "panels/BioZonePanel.h"
#include "panels/ChronoPanel.h"
#include "panels/LithoStratPanel.h"
#include "panels/IntLithEditor.h"
#include "panels/IntLithPanel.h"
#include "panels/SampLithPanel.h"
#include "panels/VertScalePanel.h"
#include "panels/SrPanel.h"
#include "panels/LogPanel.h"
#include "panels/EventsEditor.h"
#include "panels/EventsPanel.h"
#include "panels/SequencePanel.h"
#include "panels/SamplesPanel.h"
#include "panels/CommentPanel.h"
#include "panels/EnvironmentPanel.h"
#include "panels/StriplogPanel.h"
#include "panels/TaxonPanel.h"
#include "resources/ResourceIds.h"

namespace {

using ReadFunction = std::unique_ptr<PanelBase> (*)(const PanelFields&, PanelReadContext&);

// Fills in what every kind needs. Fields not set here keep the defaults of PanelKind, and the
// callers change them on the returned copy.
PanelKind kind(int code, const char* name, ReadFunction read,
               std::vector<int> insertCommands)
{
    PanelKind k;
    k.typeCode = code;
    k.name = name;
    k.read = read;
    k.insertCommands = std::move(insertCommands);
    return k;
}

// A kind of the chart's furniture: no depth range of its own, placed by its role.
PanelKind furniture(int code, const char* name, ReadFunction read,
                    std::vector<int> insertCommands, PanelRole role, HeightRule heightRule, bool onePerChart)
{
    PanelKind k = kind(code, name, read, std::move(insertCommands));
    k.role = role;
    k.heightRule = heightRule;
    k.onePerChart = onePerChart;
    // A kind allowed once per chart also gets its grayed flag from the same argument. A kind that
    // needs the two to differ must change the flag after this call, as the chart key does.
    k.grayedWhileHeld = onePerChart;
    k.hasDepthRange = false;
    return k;
}

// Zone columns are picked in data mode; they keep no deletion (they write no
// zone back). The interval columns offer their pop-up menu there.
PanelKind zoneKind(int code, const char* name, ReadFunction read, std::vector<int> insertCommands, int menuId = 0)
{
    PanelKind k = kind(code, name, read, std::move(insertCommands));
    // Marks the kind as a zone column, whatever menu it has. The menu id decides the rest: the
    // default 0 gives an editor with no menu and no delete command, and no part in locating
    // correlations.
    k.zonePanel = true;
    // Only the interval menu brings a delete command, the one for the grain size profile; any
    // other menu id gives 0.
    const int deleteId = menuId == IDR_INTERVAL_POPUP ? IDM_INTERVAL_DELETE_GRAIN_SIZE_PROFILE : 0;
    // Both ids are captured by value because the lambda is kept in the kind and runs long after
    // this function's arguments are gone. Each call makes a new editor bound to the panel passed
    // in.
    k.editor = [menuId, deleteId](PanelBase& panel) { return std::make_unique<ZoneEditor>(panel, menuId, deleteId); };
    // The interval columns carry the zones the correlation lines join.
    k.locatesCorrelations = menuId == IDR_INTERVAL_POPUP;
    return k;
}

} // namespace

// Builds each kind as a local value, adjusts what the helper's defaults do not cover, then
// registers it. Adjustments stand before the registerPanelKind call so that the registry is given
// the finished kind. The helper chosen matters: kind leaves the defaults, furniture takes away the
// depth range and sets the role, and zoneKind adds an editor.
void registerPanelKinds()
{
    // Two command ids lead to this kind, one from each insert menu; the other kinds built in this
    // function are given a pair in the same way.
    PanelKind depthKey =
        kind(PANEL_DEPTH_KEY, "Depth key", &DepthKeyPanel::read, {IDM_INSERT_DEPTH_SCALE, IDM_POPUP_INSERT_DEPTH_SCALE});
    // The width comes from the panel class, so a change there reaches the registry without an edit
    // here.
    depthKey.defaultWidth = DepthKeyPanel::defaultWidth;
    registerPanelKind(depthKey);
    PanelKind blank = furniture(PANEL_BLANK, "Blank", &BlankPanel::read, {IDM_INSERT_BLANK, IDM_POPUP_INSERT_BLANK},
                                PanelRole::Spacer, HeightRule::HeaderIsHeight, false);
    // The furniture helper does not touch hasWell, so a kind that belongs to no well must clear it
    // itself.
    blank.hasWell = false;
    registerPanelKind(blank);
    PanelKind wellNames = furniture(PANEL_WELL_NAME, "Well names", &WellNamePanel::read,
                                    {IDM_INSERT_WELL_NAMES, IDM_POPUP_INSERT_WELL_NAMES}, PanelRole::WellNames,
                                    HeightRule::Keeps, true);
    wellNames.hasWell = false;
    registerPanelKind(wellNames);
    // Unlike the other three furniture kinds, the header leaves hasWell at its default.
    registerPanelKind(furniture(PANEL_HEADER, "Header", &TitlePanel::read, {IDM_INSERT_HEADER, IDM_POPUP_INSERT_HEADER},
                                PanelRole::Header, HeightRule::Ignores, true));
    // Offered while the chart has its key: the chart refuses the second.
    PanelKind chartKey = furniture(PANEL_CHART_KEY, "Chart key", &ChartKeyPanel::read,
                                   {IDM_INSERT_CHART_KEY, IDM_POPUP_INSERT_CHART_KEY}, PanelRole::ChartKey,
                                   HeightRule::KeepsWhenHorizontal, true);
    // Undoes what furniture derived from onePerChart: the limit of one per chart stays, but the
    // command is not grayed.
    chartKey.grayedWhileHeld = false;
    chartKey.hasWell = false;
    registerPanelKind(chartKey);
    // Passing the interval menu does three things in zoneKind: it gives the editor its pop-up
    // menu, enables the grain size delete command and makes the column locate correlations. The
    // lithostratigraphy and biozone columns below rely on the same argument.
    registerPanelKind(zoneKind(PANEL_CHRONOSTRATIGRAPHY, "Chronostratigraphy", &ChronoPanel::read,
                               {IDM_INSERT_CHRONOSTRATIGRAPHY, IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY}, IDR_INTERVAL_POPUP));
    registerPanelKind(zoneKind(PANEL_LITHOSTRATIGRAPHY, "Lithostratigraphy", &LithoStratPanel::read,
                               {IDM_INSERT_LITHOSTRATIGRAPHY, IDM_POPUP_INSERT_LITHOSTRATIGRAPHY}, IDR_INTERVAL_POPUP));
    registerPanelKind(zoneKind(PANEL_BIOZONE, "Biozones", &BioZonePanel::read,
                               {IDM_INSERT_BIOZONES, IDM_POPUP_INSERT_BIOZONES}, IDR_INTERVAL_POPUP));
    // No menu is passed, so this column does not locate correlations. The general zone editor that
    // zoneKind installs is replaced below.
    PanelKind lithology = zoneKind(PANEL_INTERPRETED_LITHOLOGY, "Interpreted lithology", &IntLithPanel::read,
                                   {IDM_INSERT_LITHOLOGY, IDM_POPUP_INSERT_LITHOLOGY});
    // Set here because zoneKind leaves it at its default; this is the only kind in this function
    // that turns it on.
    lithology.deletesItems = true;
    lithology.editor = [](PanelBase& panel) -> std::unique_ptr<PanelEditor> {
        // A panel of another class makes the cast null, and the function then returns no editor,
        // so whoever calls it must be ready for a null result.
        auto* lith = dynamic_cast<IntLithPanel*>(&panel);
        return lith ? std::make_unique<IntLithEditor>(*lith) : nullptr;
    };
    registerPanelKind(lithology);
    // Cores, casing and markers take the plain zone setup: the general editor with neither menu
    // nor delete command.
    registerPanelKind(zoneKind(PANEL_CORES, "Cores", &CorePanel::read, {IDM_INSERT_CORES, IDM_POPUP_INSERT_CORES}));
    registerPanelKind(zoneKind(PANEL_CASING, "Casing", &CasingPanel::read,
                               {IDM_INSERT_CASING, IDM_POPUP_INSERT_CASING}));
    registerPanelKind(zoneKind(PANEL_MARKERS, "Markers", &MarkerPanel::read,
                               {IDM_INSERT_MARKERS, IDM_POPUP_INSERT_MARKERS}));
    // Built with kind and not zoneKind, so it is not marked as a zone column and no editor is set
    // here. The same holds for the other registrations below that call kind directly.
    registerPanelKind(kind(PANEL_VERTICAL_SCALE, "Vertical scale", &VertScalePanel::read,
                           {IDM_INSERT_VERTICAL_SCALE, IDM_POPUP_INSERT_VERTICAL_SCALE}));
    registerPanelKind(kind(PANEL_SAMPLE_LITHOLOGY, "Sample lithology", &SampLithPanel::read,
                           {IDM_INSERT_SAMPLE_LITHOLOGY, IDM_POPUP_INSERT_SAMPLE_LITHOLOGY}));
    registerPanelKind(kind(PANEL_SAMPLE_AGE, "Sample age", &SrPanel::read,
                           {IDM_INSERT_SAMPLE_AGE, IDM_POPUP_INSERT_SAMPLE_AGE}));
    PanelKind events = zoneKind(PANEL_EVENTS, "Events", &EventsPanel::read, {IDM_INSERT_EVENTS, IDM_POPUP_INSERT_EVENTS});
    // Replaces the general zone editor. The cast is unchecked, so the panel passed in has to be an
    // EventsPanel.
    events.editor = [](PanelBase& panel) -> std::unique_ptr<PanelEditor> {
        return std::make_unique<EventsEditor>(static_cast<EventsPanel&>(panel));
    };
    // Without the interval menu zoneKind sets this to false, so it has to be turned on after that
    // call.
    events.locatesCorrelations = true;
    registerPanelKind(events);
    registerPanelKind(zoneKind(PANEL_PALAEOENVIRONMENT, "Palaeoenvironment", &EnvironmentPanel::read,
                               {IDM_INSERT_PALAEOENVIRONMENTS, IDM_POPUP_INSERT_PALAEOENVIRONMENTS}));
    registerPanelKind(kind(PANEL_STRIPLOG, "Biostratigraphy striplog", &StriplogPanel::read,
                           {IDM_INSERT_STRIPLOG, IDM_POPUP_INSERT_STRIPLOG}));
    registerPanelKind(kind(PANEL_INTERVAL_COMMENTS, "Interval comments", &IntcomPanel::read,
                           {IDM_INSERT_INTERVAL_COMMENTS, IDM_POPUP_INSERT_INTERVAL_COMMENTS}));
    PanelKind logs = kind(PANEL_WIRELINE_LOG, "Wireline logs", &LogPanel::read,
                          {IDM_INSERT_WIRELINE_LOGS, IDM_POPUP_INSERT_WIRELINE_LOGS});
    // Like the depth key, this kind takes its starting width from its panel class.
    logs.defaultWidth = LogPanel::defaultWidth;
    registerPanelKind(logs);
    registerPanelKind(kind(PANEL_COMMENTS, "Biostratigraphic comments", &CommentPanel::read,
                           {IDM_INSERT_BIOSTRAT_COMMENTS, IDM_POPUP_INSERT_BIOSTRAT_COMMENTS}));
    registerPanelKind(kind(PANEL_SAMPLES, "Samples", &SamplesPanel::read,
                           {IDM_INSERT_SAMPLES, IDM_POPUP_INSERT_SAMPLES}));
    PanelKind sequence =
        zoneKind(PANEL_SEQUENCE, "Sequence", &SequencePanel::read, {IDM_INSERT_SEQUENCES, IDM_POPUP_INSERT_SEQUENCES});
    // Turned on by hand as for the events, but here the general zone editor stays in place.
    sequence.locatesCorrelations = true;
    registerPanelKind(sequence);
    registerPanelKind(zoneKind(PANEL_CHROMALOG, "Chromalog", &ChromalogPanel::read,
                               {IDM_INSERT_CHROMALOG, IDM_POPUP_INSERT_CHROMALOG}));
    // The taxon kind is set up by its own function, so changes to it are not made in this list.
    registerTaxonPanelKind();
}
