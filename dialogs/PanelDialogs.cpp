// Every panel kind's properties dialog, one registration each: how the edit
// and insert commands run it.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DBlankPanel.h"
#include "dialogs/DChartKey.h"
#include "dialogs/DDepthKeyDef.h"
#include "dialogs/DFFHeader.h"
#include "dialogs/DPlotChlog.h"
#include "dialogs/DHeaderPanel.h"
#include "dialogs/DPlotBiozone.h"
#include "dialogs/DPlotChrono.h"
#include "dialogs/DPlotCores.h"
#include "dialogs/DPlotIntCom.h"
#include "dialogs/DPlotILith.h"
#include "dialogs/DPlotLithoStrat.h"
#include "dialogs/DSampLith.h"
#include "dialogs/DPlotSr.h"
#include "dialogs/DSelectScheme.h"
#include "dialogs/DVertScale.h"
#include "dialogs/DWellNamePanel.h"
#include "dialogs/DselInterp.h"
#include "dialogs/PanelDialogs.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/BioZonePanel.h"
#include "panels/BlankPanel.h"
#include "panels/CasingPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/ChromalogPanel.h"
#include "panels/ChronoPanel.h"
#include "panels/CorePanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/IntcomPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/LithoStratPanel.h"
#include "panels/MarkerPanel.h"
#include "panels/SampLithPanel.h"
#include "panels/SrPanel.h"
#include "panels/TitlePanel.h"
#include "panels/VertScalePanel.h"
#include "panels/WellNamePanel.h"

#include <initializer_list>
#include <utility>

namespace {

PanelDialogResult editDepthKey(zWindow* parent, PanelBase& panel)
{
    PanelDialogResult result;
    auto& key = static_cast<DepthKeyPanel&>(panel);
    DDepthKeyDef dialog(parent);
    dialog.loadFromPanel(key);
    if (!dialog.run())
        return result;
    result.accepted = 1;
    result.chartRange = dialog.getPlotRange(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
    dialog.saveToPanel(key);
    return result;
}

PanelBase* insertDepthKey(zWindow* parent, PanelDialogResult& result)
{
    DDepthKeyDef dialog(parent);
    if (!dialog.run())
        return nullptr;
    result.accepted = 1;
    result.columnWidth = static_cast<float>(dialog.values.width);
    result.chartRange = dialog.getPlotRange(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
    const char choice = dialog.values.unitsChoice == IDC_CHART_UNITS ? 'C' : 'A';
    auto* panel = new DepthKeyPanel(dialog.values.title.c_str(), result.chartRange ? result.top : 0.0f,
                                    result.chartRange ? result.base : 0.0f, choice, result.scale, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

// The dialogs of the kinds without a well range: edit runs the dialog on the
// panel; insert makes the kind's panel from an accepted run.
template <class Dialog, class Panel>
PanelDialogResult editPanel(zWindow* parent, PanelBase& panel)
{
    PanelDialogResult result;
    auto& own = static_cast<Panel&>(panel);
    Dialog dialog(parent);
    dialog.loadFromPanel(own);
    if (!dialog.run())
        return result;
    result.accepted = 1;
    dialog.saveToPanel(own);
    return result;
}

// Keeps the settings for the next new panel in the user's preferences; a
// failure is said and keeps nothing.
void storeNewPanelSettings(std::initializer_list<std::pair<const char*, float>> settings)
{
    for (const auto& [key, value] : settings)
        if (!putUserPrefFloat(currentUser.user_id, key, value)) {
            rollbackTransaction();
            reportDbError(getDbErrorText());
            return;
        }
    if (!commitTransaction()) {
        rollbackTransaction();
        reportDbError(getDbErrorText());
    }
}

template <class Dialog, class MakePanel>
PanelBase* insertPanel(zWindow* parent, PanelDialogResult& result, MakePanel make)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    result.accepted = 1;
    auto* panel = make(dialog.values);
    dialog.saveToPanel(*panel);
    return panel;
}

// The zone columns' dialogs: the chart takes the dialog's range, scale, well
// and column width.
template <typename Dialog>
void zoneResult(Dialog& dialog, PanelDialogResult& result)
{
    result.accepted = 1;
    result.chartRange = 1;
    dialog.values.chartDepths(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
}

template <typename Dialog, typename Panel>
PanelDialogResult editZoneColumn(zWindow* parent, PanelBase& panel)
{
    PanelDialogResult result;
    auto& column = static_cast<Panel&>(panel);
    Dialog dialog(parent);
    dialog.loadFromPanel(column);
    if (!dialog.run())
        return result;
    zoneResult(dialog, result);
    dialog.saveToPanel(column);
    return result;
}

template <typename Dialog, typename Make>
PanelBase* insertZoneColumn(zWindow* parent, PanelDialogResult& result, Make make)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    result.columnWidth = static_cast<float>(dialog.values.width);
    auto* panel = make(result);
    dialog.saveToPanel(*panel);
    return panel;
}

PanelBase* insertBlank(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DBlankPanel>(parent, result, [](const BlankPanelValues& values) {
        // The width of the next blank panel's dialog.
        CH_BLANK = values.width;
        storeNewPanelSettings({{"CH_BLANK", CH_BLANK}});
        return new BlankPanel(values.width);
    });
}

PanelBase* insertChartKey(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DChartKey>(parent, result, [](const ChartKeyValues& values) {
        return new ChartKeyPanel(1, 1, 1, static_cast<float>(values.height));
    });
}

PanelBase* insertHeader(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DHeaderPanel>(parent, result, [](const HeaderValues& values) {
        return new TitlePanel(1, 1, static_cast<float>(values.height));
    });
}

PanelBase* insertWellNames(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DWellNamePanel>(parent, result, [](const WellNameValues& values) {
        return new WellNamePanel(values.orientation == IDC_NAMES_VERTICAL ? 1 : 0, values.plotAtTop,
                                 values.drawBorder, static_cast<float>(values.height));
    });
}

PanelBase* insertChrono(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotChrono>(parent, result, [](const PanelDialogResult& r) {
        return new ChronoPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}

PanelBase* insertLithoStrat(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotLithoStrat>(parent, result, [](const PanelDialogResult& r) {
        return new LithoStratPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}

PanelBase* insertBiozones(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotBiozone>(parent, result, [](const PanelDialogResult& r) {
        return new BioZonePanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN, 4);
    });
}

// The next new lithology panel starts from the accepted lithology width; the
// chart's column width stays.
PanelBase* insertIntLith(zWindow* parent, PanelDialogResult& result)
{
    PanelBase* panel = insertZoneColumn<DPlotILith>(parent, result, [](const PanelDialogResult& r) {
        CH_LTHCOLW = r.columnWidth;
        return new IntLithPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    if (panel) {
        result.columnWidth = -1.0f;
        storeNewPanelSettings({{"CH_LTHCOLW", CH_LTHCOLW}});
    }
    return panel;
}

// The cores, casing and markers columns: made with the chart's new range,
// and the chart's column width follows the accepted width.
template <typename Dialog, typename Panel>
PanelBase* insertWellData(zWindow* parent, PanelDialogResult& result)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    result.columnWidth = dialog.values.columnWidthAfterInsert();
    auto* panel = new Panel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

PanelBase* insertVertScale(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DVertScale>(parent, result, [](const PanelDialogResult& r) {
        return new VertScalePanel("", r.top, r.base, 'M', r.scale, CH_TMARGIN);
    });
}

// The chart takes the dialog's range, scale and well; the panel is made in metres.
PanelBase* insertSampLith(zWindow* parent, PanelDialogResult& result)
{
    DSampLith dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    auto* panel = new SampLithPanel(result.top, result.base, 'M', result.scale, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

PanelBase* insertSampleAge(zWindow* parent, PanelDialogResult& result)
{
    PanelBase* panel = insertZoneColumn<DPlotSr>(parent, result, [](const PanelDialogResult& r) {
        return new SrPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    // The chart's column width is a third of the panel's, in whole millimetres.
    if (panel)
        result.columnWidth = static_cast<float>(static_cast<int>(result.columnWidth) / 3);
    return panel;
}

// The next new comments panel starts from the accepted width and font size.
PanelBase* insertIntervalComments(zWindow* parent, PanelDialogResult& result)
{
    PanelBase* panel = insertZoneColumn<DPlotIntCom>(parent, result, [](const PanelDialogResult& r) {
        return new IntcomPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
    if (panel) {
        // The chart's column width stays: the comments keep their own.
        result.columnWidth = -1.0f;
        auto* comments = static_cast<IntcomPanel*>(panel);
        CH_COMCOL = comments->getPanelWidth();
        CH_COMFNT = comments->fontSize;
        storeNewPanelSettings({{"CH_COMCOL", CH_COMCOL}, {"CH_COMFNT", CH_COMFNT}});
    }
    return panel;
}

// The chart takes the dialog's range, scale and well; its column width stays.
PanelBase* insertChromalog(zWindow* parent, PanelDialogResult& result)
{
    DPlotChlog dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    auto* panel = new ChromalogPanel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

} // namespace

void registerPanelDialogs()
{
    registerPanelDialog(PANEL_DEPTH_KEY, editDepthKey, insertDepthKey, depthKeyTemplateSpec());
    registerPanelDialog(PANEL_BLANK, editPanel<DBlankPanel, BlankPanel>, insertBlank, blankPanelTemplateSpec());
    registerPanelDialog(PANEL_CHART_KEY, editPanel<DChartKey, ChartKeyPanel>, insertChartKey, chartKeyTemplateSpec());
    registerPanelDialog(PANEL_HEADER, editPanel<DHeaderPanel, TitlePanel>, insertHeader, headerTemplateSpec());
    registerPanelDialog(PANEL_WELL_NAME, editPanel<DWellNamePanel, WellNamePanel>, insertWellNames,
                        wellNameTemplateSpec());
    registerPanelDialog(PANEL_CHRONOSTRATIGRAPHY, editZoneColumn<DPlotChrono, ChronoPanel>, insertChrono,
                        chronoTemplateSpec());
    registerPanelDialog(PANEL_LITHOSTRATIGRAPHY, editZoneColumn<DPlotLithoStrat, LithoStratPanel>, insertLithoStrat,
                        lithoStratTemplateSpec());
    registerPanelDialog(PANEL_BIOZONE, editZoneColumn<DPlotBiozone, BioZonePanel>, insertBiozones,
                        biozoneTemplateSpec());
    registerPanelDialog(PANEL_INTERPRETED_LITHOLOGY, editZoneColumn<DPlotILith, IntLithPanel>, insertIntLith,
                        intLithTemplateSpec());
    registerPanelDialog(PANEL_CORES, editZoneColumn<DPlotCores, CorePanel>, insertWellData<DPlotCores, CorePanel>,
                        coresTemplateSpec());
    registerPanelDialog(PANEL_CASING, editZoneColumn<DPlotCasing, CasingPanel>,
                        insertWellData<DPlotCasing, CasingPanel>, casingTemplateSpec());
    registerPanelDialog(PANEL_MARKERS, editZoneColumn<DPlotMarkers, MarkerPanel>,
                        insertWellData<DPlotMarkers, MarkerPanel>, markersTemplateSpec());
    registerPanelDialog(PANEL_VERTICAL_SCALE, editZoneColumn<DVertScale, VertScalePanel>, insertVertScale,
                        vertScaleTemplateSpec());
    registerPanelDialog(PANEL_SAMPLE_LITHOLOGY, editZoneColumn<DSampLith, SampLithPanel>, insertSampLith,
                        sampLithTemplateSpec());
    registerPanelDialog(PANEL_SAMPLE_AGE, editZoneColumn<DPlotSr, SrPanel>, insertSampleAge, srTemplateSpec());
    registerPanelDialog(PANEL_INTERVAL_COMMENTS, editZoneColumn<DPlotIntCom, IntcomPanel>, insertIntervalComments,
                        intcomTemplateSpec());
    registerPanelDialog(PANEL_CHROMALOG, editZoneColumn<DPlotChlog, ChromalogPanel>,
                        insertChromalog, chlogTemplateSpec());
}

std::vector<zTemplateSpec> panelDialogTemplateSpecs()
{
    registerPanelKinds();
    registerPanelDialogs();
    std::vector<zTemplateSpec> forms;
    for (const PanelKind* kind : panelKinds())
        if (kind->edit)
            forms.push_back(kind->dialogTemplate);
    forms.push_back(freeFormatHeaderTemplateSpec());
    forms.push_back(versionPickerTemplateSpec());
    forms.push_back(schemePickerTemplateSpec());
    return forms;
}
