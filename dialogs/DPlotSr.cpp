/*
 * Carries a sample age panel's settings between the panel, a plain record of values and the form.
 * SrValues holds what the form edits; the dialog binds its controls to those fields, then
 * refreshes the screen after the record changes. The two version boxes work differently: their
 * selected rows, looked up in the record's version list, give the ids, so ok() reads the rows back
 * before anything is saved. List, box rows and ids therefore have to stay in step.
 */
#include "dialogs/DPlotSr.h"

#include "chart/ChartScales.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "panels/SrPanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr const char* defaultTitle = "Sample Age";
constexpr const char* noneSelected = "[None Selected]";
constexpr const char* agePicture = "####.###";
constexpr int helpTopic = 862;

// Null when the control is missing or is not a combo box, so callers test the result before using
// it.
zComboBox* comboOf(zWindow& dialog, int id)
{
    return dynamic_cast<zComboBox*>(dialog.control(id));
}

} // namespace

SrValues::SrValues()
{
    title = defaultTitle;
}

void SrValues::defaults()
{
    defaultsFromChart(3.0f);
    title = defaultTitle;
    scaleMinimum = 0.0f;
    scaleMaximum = 50.0f;
    rightToLeft = showLogSamples = joinPoints = backgroundGrid = 1;
    // The placeholder goes in before the loaded versions and so takes row 0, the row showVersions
    // falls back to. Clearing first keeps a second call from listing it twice.
    versions.clear();
    versions.add(-1, noneSelected);
    loadInterpList(versions);
    version1Id = INTERP_ID;
    // No second version is 0 in the record but -1 in the list, so lookups have to convert between
    // the two.
    version2Id = 0;
    showVersions();
}

// Needs the version list that defaults() fills, because showVersions looks the panel's two ids up
// in it.
void SrValues::loadFromPanel(SrPanel& panel)
{
    fillFromPanel(panel);
    // The cast drops a fraction: 45.5 shows as 45. On saving, keptWhole gets the panel's present
    // width together with this whole number.
    width = static_cast<int>(panel.getPanelWidth());
    scaleMinimum = panel.getScaleMinimum();
    scaleMaximum = panel.getScaleMaximum();
    rightToLeft = panel.rightToLeft;
    showLogSamples = panel.showLogSamples;
    joinPoints = panel.joinPoints;
    backgroundGrid = panel.backgroundGrid;
    version1Id = panel.getVersion1();
    version2Id = panel.getVersion2();
    showVersions();
}

void SrValues::saveToPanel(SrPanel& panel) const
{
    writeRange(panel);
    panel.setWell(wellId);
    panel.setAgeVersions(version1Id, version2Id);
    panel.setPanelWidth(keptWhole(panel.getPanelWidth(), width));
    panel.setScaleRange(scaleMinimum, scaleMaximum);
    panel.rightToLeft = rightToLeft;
    panel.showLogSamples = showLogSamples;
    panel.joinPoints = joinPoints;
    panel.backgroundGrid = backgroundGrid;
}

void SrValues::takeVersions(int firstRow, int secondRow)
{
    version1Id = firstRow >= 0 ? versions.idAt(firstRow) : -1;
    version2Id = secondRow >= 0 ? versions.idAt(secondRow) : -1;
    // The placeholder row and no row at all both arrive here as -1 and are stored as 0. The first
    // version has no such step and stays -1.
    if (version2Id == -1)
        version2Id = 0;
}

void SrValues::showVersions()
{
    int id = 0;
    const int first = versions.indexOf(version1Id);
    // The fallback to row 0 changes only the text; version1Id keeps the unlisted id.
    versions.getAt(first >= 0 ? first : 0, id, version1Text);
    versions.getAt(versions.indexOf(version2Id == 0 ? -1 : version2Id), id, version2Text);
}

std::vector<zBinding> SrValues::bindings()
{
    using K = zControlKind;
    return frameBindings({
        bindCombo(IDC_VERSION_NAME, &version1Text),
        bindCombo(IDC_SR_VERSION2, &version2Text),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_SR_SCALE_MIN, &scaleMinimum, agePicture),
        bindNumber(IDC_SR_SCALE_MAX, &scaleMaximum, agePicture),
        bindFlag(IDC_SR_RIGHT_TO_LEFT, &rightToLeft),
        bindFlag(IDC_SR_LOG_SAMPLES, &showLogSamples),
        bindFlag(IDC_SR_JOIN_POINTS, &joinPoints),
        bindFlag(IDC_SR_GRID, &backgroundGrid),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_SR_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
}

DPlotSr::DPlotSr(zWindow* parent) : zFormDialog(parent, IDD_PLOT_SR)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    if (auto* scales = comboOf(*this, IDC_SCALE))
        fillScaleCombo(*scales);
    refuseScaleOfZero(*this);
    // Both boxes are filled from the same list, so a row number means the same version in box and
    // list; showVersionRows and ok() depend on that.
    for (int id : {IDC_VERSION_NAME, IDC_SR_VERSION2})
        if (auto* box = comboOf(*this, id))
            values.versions.fillComboBox(*box, -1);
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_WELL)))
        b->setHandler([this] { return chooseWellButton(); });
    bindHelpButton(*this, IDC_SR_HELP, helpTopic);
    refreshData();
    showVersionRows();
    centreOnParent();
}

void DPlotSr::showVersionRows()
{
    if (auto* first = comboOf(*this, IDC_VERSION_NAME))
        first->selection(values.versions.indexOf(values.version1Id) >= 0 ? values.versions.indexOf(values.version1Id)
                                                                          : 0);
    if (auto* second = comboOf(*this, IDC_SR_VERSION2))
        second->selection(values.versions.indexOf(values.version2Id == 0 ? -1 : values.version2Id));
}

void DPlotSr::loadFromPanel(SrPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showVersionRows();
}

int DPlotSr::ok()
{
    const zComboBox* first = comboOf(*this, IDC_VERSION_NAME);
    const zComboBox* second = comboOf(*this, IDC_SR_VERSION2);
    values.takeVersions(first ? first->selection() : -1, second ? second->selection() : -1);
    return 1;
}

int DPlotSr::chooseWellButton()
{
    // Stores the form first, so that fields already edited survive the refresh after a well is
    // chosen.
    storeData();
    if (chooseWell(this, values))
        refreshData();
    showVersionRows();
    return 0;
}

zTemplateSpec srTemplateSpec()
{
    // A temporary record is enough to list the controls; defaults() is not called, so no versions
    // are loaded.
    SrValues values;
    return templateSpec(IDD_PLOT_SR, values.bindings());
}

// Without an accepted run the panel is null and result.columnWidth stays as it was. Otherwise the
// cast and the whole-number division both drop fractions, so a width of 100 gives 33.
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
