/*
 * Edits a striplog panel's settings through a record bound to the form, and keeps some choices for
 * the next striplog. StriplogValues starts from the chart and the shared taxon defaults, or from
 * an existing panel, and writes back to a panel on saving. The list of chosen analysts is not in
 * the record: the picker, the OK check and the save all use the shared defaults. Radio groups are
 * held as button ids and turned into letters or small numbers at the panel's edge. Clicks that
 * enable or disable other controls update the record first, then call showStates.
 */
#include "dialogs/DPlotStriplog.h"

#include "chart/panelDefaults.h"
#include "db/Login.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "panels/StriplogPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zWindow.h"

namespace {

constexpr int helpTopic = 882;
constexpr float defaultColumnWidth = 160.0f;

// One table serves both directions, letter to button and button to letter, and also supplies the
// radio bindings, so the three cannot drift apart.
struct DisciplineButton {
    char letter;
    int button;
};
constexpr DisciplineButton disciplineButtons[] = {
    {'M', IDC_STRIP_MICRO}, {'N', IDC_STRIP_NANNO}, {'P', IDC_STRIP_PALY}, {'A', IDC_STRIP_MACRO}};

// The caller picks the result for an unlisted letter: defaults() falls back to the micro button,
// loadFromPanel to the button already chosen.
int buttonFor(char letter, int otherwise)
{
    for (const DisciplineButton& d : disciplineButtons)
        if (d.letter == letter)
            return d.button;
    return otherwise;
}

// The load comes before the pointer is dereferenced. The reference is to the shared record, so
// assigning through it changes what later dialogs start from.
taxaProperties& taxonDefaults()
{
    panelDefaults.loadTaxonDefaults();
    return *panelDefaults.taxon;
}

} // namespace

// Gives each radio group a real button id even in a record that never runs defaults(), such as the
// one in striplogTemplateSpec.
StriplogValues::StriplogValues()
{
    width = static_cast<int>(defaultColumnWidth);
    discipline = IDC_STRIP_MICRO;
    analystsMode = IDC_STRIP_ALL_ANALYSTS;
    abundance = IDC_STRIP_AS_RECORDED;
}

void StriplogValues::defaults()
{
    defaultsFromChart();
    width = static_cast<int>(defaultColumnWidth);
    taxaProperties& remembered = taxonDefaults();
    // A zero letter means none is remembered, and the user's own discipline is tried instead. With
    // 0 remembered and 'P' for the user, the result is IDC_STRIP_PALY.
    char letter = panelDefaults.discipline;
    if (letter == 0)
        letter = currentUser.discipline;
    discipline = buttonFor(letter, IDC_STRIP_MICRO);
    analystsMode = remembered.allAnalysts ? IDC_STRIP_ALL_ANALYSTS : IDC_STRIP_SELECTED_ANALYSTS;
    showDepthRange = remembered.showTopBaseRange;
}

char StriplogValues::disciplineLetter() const
{
    for (const DisciplineButton& d : disciplineButtons)
        if (d.button == discipline)
            return d.letter;
    // Agrees with the constructor and defaults(), which also fall back to the micro button.
    return 'M';
}

void StriplogValues::loadFromPanel(StriplogPanel& panel)
{
    fillFromPanel(panel);
    width = static_cast<int>(panel.getWidth());
    discipline = buttonFor(panel.getDiscipline(), discipline);
    showCuttings = panel.showCuttings;
    showSidewallCores = panel.showSidewallCores;
    showCores = panel.showCores;
    plotFootnotes = panel.plotFootnotes;
    useTaxonCodes = panel.useTaxonCodes;
    groupMarkersAndFdo = panel.groupMarkersAndFdo;
    colourByAnalyst = panel.colourByAnalyst;
    useItalics = panel.useItalics;
    markersOnly = panel.markersOnly;
    showDepthRange = panel.showDepthRange;
    plotOccurrenceComments = panel.plotOccurrenceComments;
    plotAnalyses = panel.plotAnalyses;
    // Values other than 1 and 2 show as recorded, and saveToPanel writes that choice as 0, so a
    // stored 7 would come back as 0.
    abundance = panel.abundanceDisplay == 1   ? IDC_STRIP_QUANTITATIVE
                : panel.abundanceDisplay == 2 ? IDC_STRIP_SEMI_QUANTITATIVE
                                              : IDC_STRIP_AS_RECORDED;
    // The swatch is set along with the colour, so it shows the panel's colour and not the record's
    // initial one.
    reworkedColour = reworkedSwatch = panel.reworkedColour;
    markerColour = markerSwatch = panel.markerColour;
    analystsMode = panel.allAnalysts ? IDC_STRIP_ALL_ANALYSTS : IDC_STRIP_SELECTED_ANALYSTS;
}

void StriplogValues::saveToPanel(StriplogPanel& panel) const
{
    // The analyst choice, depth mode and range are set before loadData, which is passed only the
    // well and the letter; keep that order.
    if (analystsMode == IDC_STRIP_SELECTED_ANALYSTS) {
        panel.allAnalysts = 0;
        panel.analysts = taxonDefaults().analysts;
    } else {
        // Only the flag changes here; the panel's own analyst list is left as it was.
        panel.allAnalysts = 1;
    }
    panel.colourByAnalyst = colourByAnalyst;
    panel.depthMode = CH_SCALET;
    // A top greater than the base marks a range given as elevations, which the panel holds
    // negated: 300 to 100 is stored as -300 to -100, so the stored top is still the smaller
    // number.
    const bool turned = top > base;
    panel.setTopDepth(turned ? -top : top);
    panel.setBaseDepth(turned ? -base : base);
    panel.loadData(wellId, disciplineLetter());
    panel.setScale(dialogNumber(scaleText));
    panel.setColumnWidth(keptWhole(panel.getWidth(), width));
    panel.setTitle(title.c_str());
    panel.showCuttings = showCuttings;
    panel.showSidewallCores = showSidewallCores;
    panel.showCores = showCores;
    panel.plotFootnotes = plotFootnotes;
    panel.useTaxonCodes = useTaxonCodes;
    panel.markersOnly = markersOnly;
    panel.showDepthRange = showDepthRange;
    // Besides changing the panel, saving remembers this option, and defaults() reads it for the
    // next new striplog.
    taxonDefaults().showTopBaseRange = showDepthRange;
    // Keeps the rule that markers only implies grouping, even if the record reaches this point
    // with markersOnly 1 and groupMarkersAndFdo 0.
    panel.groupMarkersAndFdo = markersOnly ? 1 : groupMarkersAndFdo;
    panel.useItalics = useItalics;
    panel.markerColour = markerColour;
    panel.reworkedColour = reworkedColour;
    panel.plotOccurrenceComments = plotOccurrenceComments;
    panel.plotAnalyses = plotAnalyses;
    panel.abundanceDisplay = abundance == IDC_STRIP_QUANTITATIVE        ? 1
                             : abundance == IDC_STRIP_SEMI_QUANTITATIVE ? 2
                                                                        : 0;
}

// Gives the first refusal found, or nothing when OK may go ahead. With all analysts chosen the
// remembered list is not examined, so a long one does not block OK.
std::optional<DialogRefusal> StriplogValues::accept(const std::string& scaleFieldText, bool stored) const
{
    if (auto refusal = checkRangeB(top, base, scaleFieldText, stored))
        return refusal;
    // The remembered list may come from a dialog that keeps more analysts
    // than a striplog's stored text holds: refused rather than cut.
    if (analystsMode == IDC_STRIP_SELECTED_ANALYSTS) {
        const std::vector<std::string>& chosen = taxonDefaults().analysts;
        return analystBudgetRefusal(striplogAnalystsKept(chosen), chosen.size());
    }
    return std::nullopt;
}

// Works one way: switching markersOnly off leaves grouping on, because the earlier setting is not
// kept.
void StriplogValues::markersOnlyChanged()
{
    if (markersOnly)
        groupMarkersAndFdo = 1;
}

std::vector<zBinding> StriplogValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> own = {
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindFlag(IDC_STRIP_USE_COLOURS, &colourByAnalyst),
        bindFlag(IDC_STRIP_CUTTINGS, &showCuttings),
        bindFlag(IDC_STRIP_SIDEWALL_CORES, &showSidewallCores),
        bindFlag(IDC_STRIP_CORES, &showCores),
        bindFlag(IDC_STRIP_DEPTH_RANGE, &showDepthRange),
        bindReadOnly(IDC_STRIP_MARKER_SWATCH, &markerText),
        bindControl(IDC_STRIP_MARKER_COLOUR, K::PushButton),
        bindReadOnly(IDC_STRIP_REWORKED_SWATCH, &reworkedText),
        bindControl(IDC_STRIP_REWORKED_COLOUR, K::PushButton),
        bindFlag(IDC_STRIP_FOOTNOTES, &plotFootnotes),
        bindFlag(IDC_STRIP_OCC_COMMENTS, &plotOccurrenceComments),
        bindFlag(IDC_STRIP_TAXON_CODES, &useTaxonCodes),
        bindFlag(IDC_STRIP_ITALICS, &useItalics),
        bindFlag(IDC_STRIP_GROUP_MARKERS, &groupMarkersAndFdo),
        bindFlag(IDC_STRIP_MARKERS_ONLY, &markersOnly),
        bindFlag(IDC_STRIP_ANALYSES_HEADER, &plotAnalyses),
        bindControl(IDC_STRIP_CHOOSE_ANALYSTS, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_STRIP_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
    // The buttons of a group share one field, which holds the chosen button's id. The modes
    // compared elsewhere are therefore control ids, not 0, 1 or 2.
    for (const DisciplineButton& d : disciplineButtons)
        own.push_back(bindRadio(d.button, &discipline));
    for (int id : {IDC_STRIP_ALL_ANALYSTS, IDC_STRIP_SELECTED_ANALYSTS})
        own.push_back(bindRadio(id, &analystsMode));
    for (int id : {IDC_STRIP_AS_RECORDED, IDC_STRIP_QUANTITATIVE, IDC_STRIP_SEMI_QUANTITATIVE})
        own.push_back(bindRadio(id, &abundance));
    return frameBindings(own);
}

DPlotStriplog::DPlotStriplog(zWindow* parent) : zFormDialog(parent, IDD_PLOT_STRIPLOG)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); }, true);
    setButtonHandlers(this, {{IDC_STRIP_CHOOSE_ANALYSTS, [this] { return chooseAnalysts(); }},
                             {IDC_STRIP_MARKER_COLOUR,
                              [this] {
                                  pickColour(values.markerColour, values.markerSwatch, IDC_STRIP_MARKER_SWATCH);
                                  return 0;
                              }},
                             {IDC_STRIP_REWORKED_COLOUR, [this] {
                                  pickColour(values.reworkedColour, values.reworkedSwatch,
                                             IDC_STRIP_REWORKED_SWATCH);
                                  return 0;
                              }}});
    if (auto* markers = dynamic_cast<zCheckBox*>(control(IDC_STRIP_MARKERS_ONLY)))
        markers->setNotifyClick([this] {
            // The static_cast relies on the dynamic_cast above: this handler is attached only when
            // the control is a zCheckBox.
            values.markersOnly = static_cast<zCheckBox*>(control(IDC_STRIP_MARKERS_ONLY))->isChecked() ? 1 : 0;
            // Ticks the control, not the record's field, which catches up when the form is next
            // stored.
            if (auto* group = dynamic_cast<zCheckBox*>(control(IDC_STRIP_GROUP_MARKERS))) {
                if (values.markersOnly)
                    group->check(true);
            }
            showStates();
            return 0;
        });
    // The clicked id goes into the record at once because showStates reads it from there, not from
    // the buttons.
    notifyRadioClicks(controls_, {IDC_STRIP_ALL_ANALYSTS, IDC_STRIP_SELECTED_ANALYSTS}, [this](int button) {
        values.analystsMode = button;
        showStates();
    });
    bindHelpButton(*this, IDC_STRIP_HELP, helpTopic);
    // The refresh shows the bound values; showStates then adds what the bindings do not carry, the
    // swatch colours and which controls are enabled.
    refreshData();
    showStates();
    centreOnParent();
}

// Reads only the record, so update values before calling it. The first list given to
// enableControls is switched on, the second off.
void DPlotStriplog::showStates()
{
    paintColourSwatch(*this, IDC_STRIP_MARKER_SWATCH, values.markerSwatch);
    paintColourSwatch(*this, IDC_STRIP_REWORKED_SWATCH, values.reworkedSwatch);
    if (values.markersOnly)
        enableControls(*this, {}, {IDC_STRIP_GROUP_MARKERS});
    else
        enableControls(*this, {IDC_STRIP_GROUP_MARKERS}, {});
    if (values.analystsMode == IDC_STRIP_SELECTED_ANALYSTS)
        enableControls(*this, {IDC_STRIP_CHOOSE_ANALYSTS}, {});
    else
        enableControls(*this, {}, {IDC_STRIP_CHOOSE_ANALYSTS});
}

void DPlotStriplog::loadFromPanel(StriplogPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showStates();
}

// Both colours are references into values, so a pick is in the record before OK is pressed;
// without a pick neither changes.
void DPlotStriplog::pickColour(zColor& colour, zColor& swatch, int swatchId)
{
    if (chooseColour(this, colour)) {
        swatch = colour;
        paintColourSwatch(*this, swatchId, swatch);
    }
}

int DPlotStriplog::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

int DPlotStriplog::chooseAnalysts()
{
    // The picker is filled for one well and discipline, so without a well there is nothing to
    // offer.
    if (values.wellId <= 0) {
        zMessage(this, "No well selected", "Vantorix", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Stores the form first, so disciplineLetter() below answers for the button chosen now.
    storeData();
    Danalysts picker(this);
    picker.selection = taxonDefaults().analysts;
    // The picker is given the same fitting rule that accept() applies, so both judge a list alike.
    picker.values.kept = [](const std::vector<std::string>& chosen) { return striplogAnalystsKept(chosen); };
    {
        // The inner block ends the wait cursor's life before the picker opens.
        zWaitCursor wait;
        picker.fillForWellDiscipline(values.wellId, values.disciplineLetter());
    }
    // Cancelling the striplog dialog later does not undo this, as the list is already in the
    // shared defaults.
    if (picker.run())
        taxonDefaults().analysts = picker.selection;
    return 0;
}

int DPlotStriplog::ok()
{
    // A failed store is not refused here; the result goes to accept(), so the user gets one
    // message for range, scale and unreadable fields. The scale is passed as typed.
    const bool stored = storeData();
    const zControl* scale = control(IDC_SCALE);
    if (auto refusal = values.accept(scale ? scale->text() : std::string(), stored)) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

zTemplateSpec striplogTemplateSpec()
{
    StriplogValues values;
    return templateSpec(IDD_PLOT_STRIPLOG, values.bindings());
}

PanelBase* insertStriplog(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotStriplog>(parent, result, [](const PanelDialogResult& r) {
        return new StriplogPanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN);
    });
}
