/*
 * Edits the settings of a comments column, among them its version, its analysts and what it shows,
 * and creates such a column for the insert command. CommentValues is the working copy: the pickers
 * for version and analysts change it, and saveToPanel passes it to the panel, forcing a change of
 * well only when the version or the analysts differ. Depths are turned in sign on the way in and
 * out for panels shown by elevation. After an insert, the width and font size become the chart's
 * settings for the next new column.
 */
#include "dialogs/DPlotComments.h"

#include "dialogs/DAnalystPick.h"

#include "db/Database.h"
#include "dialogs/DselInterp.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "panels/CommentPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>

namespace {

constexpr const char* defaultTitle = "Comments";
constexpr int helpTopic = 838;
constexpr int commentsVersionKind = 19;

} // namespace

CommentValues::CommentValues()
{
    title = defaultTitle;
}

void CommentValues::defaults()
{
    defaultsFromChart();
    versionId = 0;
    versionText = currentInterpretationName();
    width = static_cast<int>(CH_COMCOL);
    fontSize = CH_COMFNT;
    title = defaultTitle;
    macro = micro = nanno = paly = events = useColours = showSamples = showDepthRanges = 0;
    showTicks = showAnalyst = 1;
    analystsButton = IDC_COM_ALL_ANALYSTS;
    selectedAnalysts.clear();
}

void CommentValues::loadFromPanel(CommentPanel& panel)
{
    // In elevation the panel's depths have the opposite sign of what the dialog shows: a topDepth
    // of -50 appears as 50. saveToPanel turns them back.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    width = static_cast<int>(panel.getWidth());
    useColours = panel.getUseColours();
    fontSize = panel.fontSize;
    showSamples = panel.showSamples;
    showTicks = panel.showTicks;
    showAnalyst = panel.showAnalyst;
    scaleText = doubleToText(panel.scale);
    panel.getDisciplines(macro, micro, nanno, paly);
    title = panel.title;
    events = panel.getPlotEvents();
    // A panel without a well leaves the dialog's present well and its name in place.
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    versionId = panel.interpretationId;
    // Version 0 has no record of its own to look up, so the name of the current interpretation is
    // shown instead.
    versionText = versionId == 0 ? currentInterpretationName() : Interp(versionId).descrip;
    showDepthRanges = panel.showDepthRanges;
    analystsButton = panel.allAnalysts ? IDC_COM_ALL_ANALYSTS : IDC_COM_SELECTED_ANALYSTS;
    selectedAnalysts.clear();
    if (!panel.allAnalysts)
        selectedAnalysts = panel.analysts;
}

void CommentValues::saveToPanel(CommentPanel& panel)
{
    bool analystsChanged = false;
    // The analysts count as changed when the panel showed all before, when the number differs, or
    // when a chosen name is missing from the panel's list. Order does not matter: {A, B} against
    // {B, A} is no change. The comparison relies on lists without repeats.
    if (analystsButton == IDC_COM_SELECTED_ANALYSTS) {
        analystsChanged = panel.allAnalysts || panel.analysts.size() != selectedAnalysts.size() ||
                          std::ranges::any_of(selectedAnalysts, [&](const std::string& a) {
                              return std::ranges::find(panel.analysts, a) == panel.analysts.end();
                          });
        panel.allAnalysts = 0;
        panel.analysts = selectedAnalysts;
    } else {
        analystsChanged = !panel.allAnalysts;
        panel.allAnalysts = 1;
    }
    panel.depthMode = CH_SCALET;
    // A top greater than the base means elevations, which fall downwards. Top 50 and base -300 are
    // stored as -50 and 300, so that the panel's depths increase downwards; top 100 and base 400
    // stay as they are.
    const bool turned = top > base;
    panel.setTopDepth(turned ? -top : top);
    panel.setBaseDepth(turned ? -base : base);
    // The analysts and the version are in place before the well is set. Going through well 0 makes
    // the setWell below a change even when the well is the same.
    if (panel.interpretationId != versionId || analystsChanged) {
        panel.interpretationId = versionId;
        panel.setWell(0);
    }
    panel.setWell(wellId);
    panel.setTitle(title.c_str());
    panel.setScale(dialogNumber(scaleText));
    panel.setDisciplines(macro, micro, nanno, paly);
    // Asked after setWell, so it is the new well that decides; without one the events choice is
    // not passed on.
    if (panel.getWell() > 0)
        panel.setPlotEvents(events);
    panel.setWidth(keptWhole(panel.getWidth(), width));
    // A size the panel holds already is kept; another outside the range gives the default.
    if (fontSize != panel.fontSize && (fontSize < 0.75f || fontSize > 7.0f))
        fontSize = 2.0f;
    // The corrected size stays in the dialog's values as well. With a panel at 8.0, an untouched
    // 8.0 is kept, while a typed 9.0 becomes 2.0 in both places.
    panel.fontSize = fontSize;
    panel.setUseColours(useColours);
    panel.showSamples = showSamples;
    panel.showTicks = showTicks;
    panel.showAnalyst = showAnalyst;
    panel.showDepthRanges = showDepthRanges;
}

// "Comments" with version "Draft" becomes "Comments (Draft)"; choosing "Draft" again adds nothing,
// as the title already contains it. An empty version text is found in any title and adds nothing
// either.
void CommentValues::titleForVersion()
{
    if (versionId != 0 && title.find(versionText) == std::string::npos)
        title += " (" + versionText + ")";
}

std::vector<zBinding> CommentValues::bindings()
{
    using K = zControlKind;
    zBinding version = bindReadOnly(IDC_VERSION_NAME, &versionText);
    version.maxLength = 25;
    return frameBindings(
        {
            version,
            bindControl(IDC_CHOOSE_VERSION, K::PushButton),
            bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
            bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture),
            bindControl(IDC_COM_ANALYSTS_GROUP, K::GroupBox),
            bindRadio(IDC_COM_ALL_ANALYSTS, &analystsButton),
            bindRadio(IDC_COM_SELECTED_ANALYSTS, &analystsButton),
            bindControl(IDC_COM_CHOOSE_ANALYSTS, K::PushButton),
            bindControl(IDC_COM_INCLUDE_GROUP, K::GroupBox),
            bindFlag(IDC_COM_MACRO, &macro),
            bindFlag(IDC_COM_PALY, &paly),
            bindFlag(IDC_COM_MICRO, &micro),
            bindFlag(IDC_COM_NANNO, &nanno),
            bindFlag(IDC_COM_EVENTS, &events),
            bindFlag(IDC_COM_COLOURS, &useColours),
            bindFlag(IDC_COM_SAMPLES, &showSamples),
            bindFlag(IDC_COM_TICKS, &showTicks),
            bindFlag(IDC_COM_SHOW_ANALYST, &showAnalyst),
            bindFlag(IDC_COM_DEPTH_RANGES, &showDepthRanges),
            bindControl(IDC_OK, K::PushButton),
            bindControl(IDC_COM_HELP, K::PushButton),
            bindControl(IDC_CANCEL, K::PushButton),
        },
        150, IDC_COM_TITLE);
}

DPlotComments::DPlotComments(zWindow* parent) : zFormDialog(parent, IDD_COMMENTS)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellAndRefresh(*this, values); });
    bindHelpButton(*this, IDC_COM_HELP, helpTopic);
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_VERSION)))
        b->setHandler([this] { return chooseVersionButton(); });
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_COM_CHOOSE_ANALYSTS)))
        b->setHandler([this] { return chooseAnalystsButton(); });
    // The click is written to the values at once, without waiting for storeData, because
    // enableAnalystButton reads the button from there.
    notifyRadioClicks(controls_, {IDC_COM_ALL_ANALYSTS, IDC_COM_SELECTED_ANALYSTS}, [this](int button) {
        values.analystsButton = button;
        enableAnalystButton();
    });
    refreshData();
    enableAnalystButton();
    centreOnParent();
}

void DPlotComments::enableAnalystButton()
{
    if (zControl* button = control(IDC_COM_CHOOSE_ANALYSTS))
        button->enable(values.analystsButton == IDC_COM_SELECTED_ANALYSTS);
}

void DPlotComments::loadFromPanel(CommentPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    enableAnalystButton();
}

int DPlotComments::ok()
{
    storeData();
    return 1;
}

int DPlotComments::chooseVersionButton()
{
    // Takes in the typed title before titleForVersion extends it, and the other fields before
    // refreshData writes them all again.
    storeData();
    DselInterp picker(this);
    picker.loadVersions(values.wellId, commentsVersionKind);
    if (!picker.run())
        return 0;
    values.versionText = picker.selectedText;
    values.versionId = picker.selectedId;
    // Needs the new versionText and versionId, so it follows both.
    values.titleForVersion();
    refreshData();
    return 0;
}

int DPlotComments::chooseAnalystsButton()
{
    if (values.wellId == 0) {
        zMessage(this, "No well selected", "Vantorix", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    Danalysts picker(this);
    // The picker starts from the present choice, and a cancelled run leaves that choice alone. The
    // list is bound to no field, so nothing has to be refreshed afterwards.
    picker.selection = values.selectedAnalysts;
    {
        // The block ends the wait cursor before the picker runs, so it shows only while the list
        // is being filled.
        zWaitCursor wait;
        picker.fillFromComments(values.wellId);
    }
    if (picker.run())
        values.selectedAnalysts = picker.selection;
    return 0;
}

zTemplateSpec commentsTemplateSpec()
{
    CommentValues values;
    return templateSpec(IDD_COMMENTS, values.bindings());
}

PanelBase* insertComments(zWindow* parent, PanelDialogResult& result)
{
    DPlotComments dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    auto* panel = new CommentPanel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    // Must come before the two settings below: saveToPanel may replace a font size out of range,
    // and it is the corrected one that should be kept.
    dialog.saveToPanel(*panel);
    CH_COMCOL = static_cast<float>(dialog.values.width);
    CH_COMFNT = dialog.values.fontSize;
    // CommentValues::defaults reads both settings, so a column inserted with width 60 makes the
    // next new one start at 60.
    storeNewPanelSettings({{"CH_COMCOL", CH_COMCOL}, {"CH_COMFNT", CH_COMFNT}});
    return panel;
}
