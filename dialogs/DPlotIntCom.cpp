/*
 * Edits an interval comments panel through a value set bound to the dialog's controls, with a
 * second dialog for picking the interpretation version. Panel settings are loaded into the values
 * and shown; button handlers change the values and refresh the controls; a save writes the values
 * to the panel and may correct the font size on the way. After an insert, the new panel's width
 * and font size become the settings for the next one.
 */
#include "dialogs/DPlotIntCom.h"

#include "chart/ChartScales.h"
#include "dialogs/DselInterp.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/StartupPreferences.h"
#include "panels/IntcomPanel.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr const char* defaultTitle = "Comments";
constexpr int versionFieldWidth = 25;
constexpr int titleWidth = 78;
constexpr float defaultFontSize = 2.0f;

// Id 0 stands for the default version, whose name comes from the current interpretation; another
// id is looked up through a temporary Interp.
std::string versionName(int id)
{
    return id != 0 ? Interp(id).descrip : currentInterpretationName();
}

} // namespace

void IntcomValues::defaults()
{
    defaultsFromChart();
    // Whole units only: a stored column width of 40.5 starts the dialog at 40.
    width = static_cast<int>(CH_COMCOL);
    fontSize = CH_COMFNT;
    title = defaultTitle;
    plotDepths = 0;
    versionId = 0;
    versionText = versionName(0);
}

void IntcomValues::loadFromPanel(IntcomPanel& panel)
{
    fillFromPanel(panel);
    fontSize = panel.fontSize;
    plotDepths = panel.getPlotBoundaryDepths();
    versionId = panel.getVersion();
    versionText = versionName(versionId);
}

void IntcomValues::saveToPanel(IntcomPanel& panel)
{
    writeRange(panel);
    // The new version is set first, then the well is dropped to 0, so that the setWell below is a
    // change of well even when the id is the same. Binding before the version is set would bind
    // the well under the old one.
    if (panel.getVersion() != versionId) {
        panel.setVersion(versionId);
        panel.setWell(0);
    }
    panel.setWell(wellId);
    // A size the panel holds already is kept; another outside the range gives the default.
    if (fontSize != panel.fontSize && (fontSize < 0.75f || fontSize > 7.0f))
        fontSize = defaultFontSize;
    // Typing 0.5 over a panel's 3.0 stores 2.0, while a panel that already holds 8.0 keeps it if
    // the field is untouched. The limits 0.75 and 7.0 themselves are accepted.
    panel.fontSize = fontSize;
    panel.setPlotBoundaryDepths(plotDepths);
}

// The default version changes only the id and its shown name, not the title. For a named one,
// "Comments" with version "Final" becomes "Comments (Final)", but "Final picks" stays, since the
// name is already there. The search is case-sensitive, and an empty name counts as found, so no
// empty brackets are added.
void IntcomValues::versionChosen(int id, const std::string& text, const std::string& typedTitle)
{
    versionText = text;
    versionId = id;
    if (id == 0)
        return;
    title = typedTitle;
    if (title.find(text) == std::string::npos)
        title += " (" + text + ")";
}

std::vector<zBinding> IntcomValues::bindings()
{
    using K = zControlKind;
    zBinding version = bindReadOnly(IDC_VERSION_NAME, &versionText);
    version.maxLength = versionFieldWidth;
    return frameBindings({
        version,
        bindControl(IDC_CHOOSE_VERSION, K::PushButton),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture),
        bindFlag(IDC_PLOT_BOUNDARY_VALUES, &plotDepths),
        bindControl(IDC_INTCOM_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    }, titleWidth);
}

DPlotIntCom::DPlotIntCom(zWindow* parent) : zFormDialog(parent, IDD_INTERVAL_COMMENTS)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    // The cast gives null if the control is absent or is no push button; the handler is then not
    // set.
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_VERSION)))
        b->setHandler([this] { return chooseVersionButton(); });
    bindHelpButton(*this, IDC_INTCOM_HELP, intcomHelpTopic);
    refreshData();
    centreOnParent();
}

void DPlotIntCom::loadFromPanel(IntcomPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

void DPlotIntCom::saveToPanel(IntcomPanel& panel)
{
    // The save can replace the font size in the values, so the controls are refreshed to show the
    // size really stored.
    values.saveToPanel(panel);
    refreshData();
}

int DPlotIntCom::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

int DPlotIntCom::chooseVersionButton()
{
    // Entries typed so far are stored before the picker opens; without this, the refreshData at
    // the end would overwrite them with older values. They stay stored if the picker is cancelled.
    storeData();
    DselInterp picker(this);
    picker.loadVersions(values.wellId, VERSION_INTERVAL_COMMENTS);
    if (!picker.run())
        return 0;
    const zControl* typed = control(IDC_PANEL_TITLE);
    values.versionChosen(picker.selectedId, picker.selectedText, typed ? typed->text() : values.title);
    refreshData();
    return 0;
}

zTemplateSpec intcomTemplateSpec()
{
    IntcomValues values;
    return templateSpec(IDD_INTERVAL_COMMENTS, values.bindings());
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
        // The cast holds because the function above builds nothing but an IntcomPanel. Width and
        // font size are read back from the panel itself, so the stored settings match what it
        // holds.
        auto* comments = static_cast<IntcomPanel*>(panel);
        CH_COMCOL = comments->getPanelWidth();
        CH_COMFNT = comments->fontSize;
        storeNewPanelSettings({{"CH_COMCOL", CH_COMCOL}, {"CH_COMFNT", CH_COMFNT}});
    }
    return panel;
}
