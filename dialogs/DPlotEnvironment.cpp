/*
 * Carries the settings of an environment column between its form, its panel and the stored
 * preferences. The form holds the scheme as text, and the list of schemes built by defaults()
 * turns that text into an id and back, so defaults() has to run before a panel is loaded or a
 * scheme is looked up. Saving takes the well off the panel when the version or scheme changes and
 * then sets it again. An accepted form leaves its scheme in a variable of the running program,
 * which the next defaults() reads, and an insert also stores a changed column width.
 */
#include "dialogs/DPlotEnvironment.h"

#include "chart/LogFilePath.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DselInterp.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/EnvScheme.h"
#include "model/IGDTypes.h"
#include "model/Interpretation.h"
#include "model/StartupPreferences.h"
#include "panels/EnvironmentPanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFileDialog.h"

namespace {

constexpr const char* defaultTitle = "Palaeoenvironment";
constexpr const char* noScheme = "(no scheme)";
constexpr const char* folderKey = "CH_WTRVDIR";
constexpr const char* unixFolderKey = "CH_UTRVDIR";
constexpr int helpTopic = 837;
// One limit for the edit field and for the file check, so typed and chosen paths are held to the
// same length.
constexpr int pathLength = 128;
constexpr int versionLength = 25;

// 0: no OK yet in this run.
int rememberedScheme = 0;

} // namespace

int rememberedEnvironmentScheme()
{
    return rememberedScheme;
}

EnvironmentValues::EnvironmentValues()
{
    title = defaultTitle;
    // The field holds the id of a radio button, not the 'F' or 'M' the panel keeps; loading and
    // saving translate between them.
    curveUnits = IDC_ENV_METRES;
}

void EnvironmentValues::defaults()
{
    defaultsFromChart();
    // Set after defaultsFromChart because this column takes its width from a setting of its own; a
    // fraction is dropped.
    width = static_cast<int>(CH_ENVCOLW);
    title = defaultTitle;
    // Version 0 stands for the current interpretation, so its name is shown here and when a panel
    // with version 0 is loaded.
    versionId = 0;
    versionText = currentInterpretationName();
    curveUnits = CH_UNITS == 'F' ? IDC_ENV_FEET : IDC_ENV_METRES;
    // Cleared so that a second call does not list every scheme twice.
    schemes.clear();
    schemes.add(-1, noScheme);
    if (EnvSchemeList* all = environmentSchemes()) {
        // next() walks the shared list by its own position, so an earlier walk must be rewound.
        all->rewind();
        while (env_scheme* s = all->next())
            schemes.add(s->envsch_id(), s->getName());
    }
    int id = 0;
    // A remembered scheme that is no longer listed gives row -1 and falls back to row 0, the first
    // in name order. A remembered -1 finds the "(no scheme)" entry.
    const int row = rememberedScheme != 0 ? schemes.indexOf(rememberedScheme) : -1;
    schemes.getAt(row >= 0 ? row : 0, id, schemeText);
}

int EnvironmentValues::schemeId()
{
    // "(no scheme)" yields -1 from the list itself, and text that matches no entry yields 0, so
    // both come out as -1.
    const int id = schemes.findByName(schemeText);
    return id != 0 ? id : -1;
}

void EnvironmentValues::loadFromPanel(EnvironmentPanel& panel)
{
    fillFromPanel(panel);
    width = static_cast<int>(panel.getPanelWidth());
    usedColumnsOnly = panel.getPlotUsedColumnsOnly();
    int id = 0;
    // Any panel id below 1 is looked up as -1, the "(no scheme)" entry. An id the list lacks
    // leaves schemeText as it was.
    const int row = schemes.indexOf(panel.getSchemeId() < 1 ? -1 : panel.getSchemeId());
    if (row >= 0)
        schemes.getAt(row, id, schemeText);
    versionId = panel.versionId;
    versionText = versionId != 0 ? Interp(versionId).descrip : currentInterpretationName();
    singleColumnOnly = panel.singleColumnOnly;
    curveOn = panel.curveOn;
    curveFile = panel.getCurveFile();
    curveUnits = panel.curveUnits == 'F' ? IDC_ENV_FEET : IDC_ENV_METRES;
    plotSamples = panel.getPlotSamples();
    plotIntervals = panel.plotIntervals;
    sampleLineWidth = panel.sampleLineWidth;
}

void EnvironmentValues::saveToPanel(EnvironmentPanel& panel) const
{
    panel.depthMode = CH_SCALET;
    // A range with the top above the base is held negated: 100 to -300 becomes -100 to 300, which
    // again runs from the smaller to the larger number.
    const bool turned = top > base;
    panel.setTopDepth(turned ? -top : top);
    panel.setBaseDepth(turned ? -base : base);
    // Taking the well off first makes the setWell(wellId) below a change of well, even if the
    // panel was already on that well.
    if (panel.versionId != versionId) {
        panel.versionId = versionId;
        panel.setWell(0);
    }
    // schemeId() is not declared const, hence the cast.
    const int scheme = const_cast<EnvironmentValues*>(this)->schemeId();
    if (scheme != panel.getSchemeId()) {
        panel.setWell(0);
        panel.setScheme(scheme);
    }
    panel.setWell(wellId);
    panel.setScale(dialogNumber(scaleText));
    panel.setPlotUsedColumnsOnly(usedColumnsOnly);
    panel.singleColumnOnly = singleColumnOnly;
    panel.setColumnWidth(keptWhole(panel.getPanelWidth(), width));
    panel.setTitle(title.c_str());
    panel.curveOn = curveOn;
    panel.curveUnits = curveUnits == IDC_ENV_FEET ? 'F' : 'M';
    panel.readCurveFile(curveFile);
    panel.setPlotSamples(plotSamples);
    panel.plotIntervals = plotIntervals;
    panel.sampleLineWidth = sampleLineWidth;
}

void EnvironmentValues::takeVersion(int id, const std::string& text)
{
    versionId = id;
    versionText = text;
    // With version text "Rev 2" the default title becomes "Palaeoenvironment (Rev 2)", and
    // choosing it again adds nothing. Version 0 is never added.
    if (id != 0 && title.find(text) == std::string::npos)
        title += " (" + text + ")";
}

void EnvironmentValues::takeChosenFile(const std::string& path)
{
    // A refused file leaves both the earlier path and the remembered folder unchanged.
    if (!acceptChosenDataFile(path, pathLength))
        return;
    curveFile = path;
    // Only the Windows key of the pair is kept.
    storeChosenFolder(folderKey, path);
}

std::vector<zBinding> EnvironmentValues::bindings()
{
    using K = zControlKind;
    zBinding version = bindReadOnly(IDC_VERSION_NAME, &versionText);
    version.maxLength = versionLength;
    // The two unit buttons share curveUnits, which takes the id of the pressed one.
    return frameBindings({
        version,
        bindControl(IDC_CHOOSE_VERSION, K::PushButton),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindCombo(IDC_ENV_SCHEME, &schemeText),
        bindFlag(IDC_ENV_USED_COLUMNS, &usedColumnsOnly),
        bindFlag(IDC_ENV_SINGLE_COLUMN, &singleColumnOnly),
        bindFlag(IDC_ENV_PLOT_INTERVALS, &plotIntervals),
        bindFlag(IDC_ENV_PLOT_SAMPLES, &plotSamples),
        bindNumber(IDC_ENV_LINE_WIDTH, &sampleLineWidth, "#.#"),
        bindFlag(IDC_ENV_CURVE, &curveOn),
        bindEdit(IDC_ENV_CURVE_FILE, &curveFile, pathLength),
        bindControl(IDC_ENV_CHOOSE_FILE, K::PushButton),
        bindRadio(IDC_ENV_METRES, &curveUnits),
        bindRadio(IDC_ENV_FEET, &curveUnits),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_ENV_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
}

DPlotEnvironment::DPlotEnvironment(zWindow* parent) : zFormDialog(parent, IDD_PLOT_ENVIRONMENT)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    // The list comes from defaults(), and the box is filled before refreshData shows the bound
    // scheme text.
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_ENV_SCHEME)))
        values.schemes.fillComboBox(*box, values.schemeId());
    setButtonHandlers(this, {{IDC_CHOOSE_VERSION, [this] { return chooseVersion(); }},
                             {IDC_ENV_CHOOSE_FILE, [this] { return chooseFile(); }}});
    bindHelpButton(*this, IDC_ENV_HELP, helpTopic);
    refreshData();
    centreOnParent();
}

void DPlotEnvironment::loadFromPanel(EnvironmentPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotEnvironment::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

int DPlotEnvironment::chooseVersion()
{
    // takeVersion adds to the title as it stands in the form, so a title just typed must be stored
    // first; the refresh would otherwise wipe it.
    storeData();
    DselInterp picker(this);
    picker.loadVersions(values.wellId, IGD_ENVIRONMENT);
    if (picker.run()) {
        values.takeVersion(picker.selectedId, picker.selectedText);
        refreshData();
    }
    return 0;
}

int DPlotEnvironment::chooseFile()
{
    OnePreferenceMessage step(OnePreferenceMessage::StepOfItsOwn);
    storeData();
    std::string folder;
    // With no stored folder, or an empty one, browsing starts at the root of drive C.
    if (!getUserPrefText(currentUser.user_id, folderKey, unixFolderKey, folder) || folder.empty())
        folder = "C:\\";
    std::string path;
    if (openFileDialog(this, "Select TRV File", folder, "All types (*.*)|*.*|TRV files (*.OUT)|*.out", path)) {
        values.takeChosenFile(path);
        refreshData();
    }
    return 0;
}

int DPlotEnvironment::ok()
{
    if (!storeData())
        return 1;   // the kit's own handling of a field it cannot take
    // No curve file is acceptable, but a path typed by hand has to pass the same check as one
    // chosen from the file dialog.
    if (!values.curveFile.empty() && !acceptChosenDataFile(values.curveFile, pathLength))
        return 0;
    // Set only once the form is accepted. Editing an existing panel comes through here too, so its
    // scheme becomes the one offered for the next new panel.
    rememberedScheme = values.schemeId();
    return 1;
}

zTemplateSpec environmentTemplateSpec()
{
    EnvironmentValues values;
    return templateSpec(IDD_PLOT_ENVIRONMENT, values.bindings());
}

PanelBase* insertEnvironment(zWindow* parent, PanelDialogResult& result)
{
    DPlotEnvironment dialog(parent);
    if (!dialog.run())
        return nullptr;
    // Fills result from the form, which the constructor call below reads.
    zoneResult(dialog, result);
    auto* panel = new EnvironmentPanel(result.top, result.base, CH_UNITS, result.scale, result.wellId,
                                       dialog.values.schemeId(), CH_TMARGIN);
    dialog.saveToPanel(*panel);
    const float width = static_cast<float>(dialog.values.width);
    // An unchanged width writes nothing. With a setting of 30, accepting 35 changes it for the
    // running program and stores it, so the next new column opens at 35.
    if (width != CH_ENVCOLW) {
        CH_ENVCOLW = width;
        storeNewPanelSettings({{"CH_ENVCOLW", width}});
    }
    return panel;
}
