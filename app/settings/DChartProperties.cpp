/*
 * Edits the open chart's name, well, interval, scale, units, version and synonym schemes, and
 * applies them to its panels. ChartPropertiesValues is filled from the document and the chart
 * globals, the dialog edits that copy, and applyChartProperties later compares it with the globals
 * to find what changed. When stored panel values are affected, the panels are written out in
 * restated form and rebuilt from it, and a refusal there ends the work before any preference is
 * stored. The order of steps in applyChartProperties therefore matters.
 */
#include "app/settings/DChartProperties.h"

#include "app/charts/DSelectProject.h"
#include "app/settings/SettingsDialogs.h"
#include "chart/ChartAside.h"
#include "chart/ChartScales.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/StoredPanels.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/TextUtils.h"
#include "db/Transaction.h"
#include "model/ChartSettings.h"
#include "model/SettingsTables.h"
#include "model/Interpretation.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "model/Taxon.h"
#include "model/WellList.h"
#include "panels/DepthKeyPanel.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"

#include <optional>

namespace {


NamePicker& schemePicker()
{
    // Created at first use, so a picker can be set at any point of start-up. Until one is set it
    // is empty, and the dialog disables its scheme buttons.
    static NamePicker picker;
    return picker;
}

double convert(double value, int from, int to)
{
    // Units are given as the ids of their radio buttons. With only two of them, the target alone
    // tells the direction once they differ: 100 metres to IDC_FEET gives about 328.08.
    if (from == to)
        return value;
    return to == IDC_FEET ? value * feetPerMetre : value * metresPerFoot;
}

// Panels without a depth range of their own keep theirs: blank, header, well
// names, chart key.
bool keepsRange(const PanelBase& p) { return !p.kind().hasDepthRange; }

char otherLetter(char letter) { return letter == 'F' ? 'M' : 'F'; }

void storeInt(const char* key, int value)
{
    putUserPrefInt(currentUser.user_id, key, value);
    commitOrRollBack();
}

// What Apply changes of a panel's stored values, held while its stored form
// is written and then put back: the panels stay as they are until the chart
// made again from those forms takes their place.
class Restated {
public:
    explicit Restated(const std::vector<PanelBase*>& panels)
    {
        for (PanelBase* p : panels)
            kept_.push_back({p, p->wellId, p->topDepth, p->baseDepth, p->scale, p->units, p->depthMode, p->width});
    }
    ~Restated()
    {
        for (const Kept& k : kept_) {
            k.panel->wellId = k.wellId;
            k.panel->topDepth = k.top;
            k.panel->baseDepth = k.base;
            k.panel->scale = k.scale;
            k.panel->units = k.units;
            k.panel->depthMode = k.depthMode;
            k.panel->width = k.width;
        }
    }
    Restated(const Restated&) = delete;
    Restated& operator=(const Restated&) = delete;

    static void setRange(PanelBase& panel, float top, float base, float scale, char units)
    {
        panel.topDepth = top;
        panel.baseDepth = base;
        // The scale goes through the panel's own keptScale, while the other values are taken as
        // given.
        panel.scale = panel.keptScale(scale);
        panel.units = units;
    }

private:
    struct Kept {
        // The constructor fills these by position, so a field added here needs the same place
        // there, and a line in the destructor to be put back.
        PanelBase* panel;
        int wellId;
        float top, base, scale;
        char units;
        int depthMode;
        float width;
    };
    std::vector<Kept> kept_;
};

// Every panel's stored form with the well, interval, scale, scale type and
// units that the values apply; false when a text cannot be written (said).
bool restatedForms(const ChartPropertiesValues& v, PanelList& document, std::vector<storage::StoredPanel>& rows)
{
    const std::vector<PanelBase*> panels = document.panels();
    // Must be made before the first change below. Its destructor runs after storedForms has filled
    // the rows, so the panels get their old values back on success and on failure.
    Restated restated(panels);
    const char letter = v.unitsLetter();
    const bool unitsChanged = letter != CH_UNITS;
    const int scaleType = v.scaleType;
    const float scale = v.scale();
    // A new well alone skips this block, leaving each panel's range, scale and units untouched.
    if (v.applyInterval || v.applyScale || unitsChanged) {
        // The interval as the panels hold it: an elevation range negated.
        float top = v.top;
        float base = v.base;
        // An elevation range of 50 down to -200 becomes -50 to 200, so that top is again the
        // smaller number.
        if (top > base) {
            top = -top;
            base = -base;
        }
        const float metreFactor = letter == 'F' ? metresPerFootF : 1.0f;
        for (PanelBase* panel : panels) {
            if (keepsRange(*panel))
                continue;
            auto* key = dynamic_cast<DepthKeyPanel*>(panel);
            float panelTop = top;
            float panelBase = base;
            // Without a new interval each panel keeps its own range, converted only if the chart's
            // units change. The factor goes by the panel's own letter, because a key may stand in
            // the opposite unit: when the chart goes from metres to feet, such a key goes from
            // feet to metres.
            if (!v.applyInterval) {
                panelTop = panel->topDepth;
                panelBase = panel->baseDepth;
                if (unitsChanged) {
                    const float factor = panel->units == 'F' ? metresPerFootF : feetPerMetreF;
                    panelTop *= factor;
                    panelBase *= factor;
                }
            }
            if (v.applyScale) {
                // Called while depthMode still holds the old type, which is its first argument;
                // the assignment below must stay after it.
                if (key)
                    key->setDepthMode(panel->depthMode, scaleType);
                panel->depthMode = scaleType;
            }
            // A key whose choice is not 'C' gets the letter opposite to the chart's.
            const char panelLetter = key && key->getUnitsChoice() != 'C' ? otherLetter(letter) : letter;
            // Keys in the other unit take the interval converted into it.
            if (key && key->getUnitsChoice() == 'A' && v.applyInterval) {
                // Goes by way of metres: with the chart in feet and the interval 1000 to 2000, a
                // key in metres gets 304.8 to 609.6, as metreFactor is 0.3048 and toKey is 1.
                const float toKey = panelLetter == 'F' ? feetPerMetreF : 1.0f;
                panelTop = top * metreFactor * toKey;
                panelBase = base * metreFactor * toKey;
            }
            Restated::setRange(*panel, panelTop, panelBase, v.applyScale ? scale : panel->scale, panelLetter);
        }
    }
    // Stands outside the block above, so the well can be applied on its own. An id of 0 or less
    // means that no well is picked.
    if (v.applyWell && v.wellId > 0)
        for (PanelBase* panel : panels)
            if (panel->kind().hasWell)
                panel->wellId = v.wellId;
    return storage::storedForms(panels, "chart", rows);
}

} // namespace

void setSynonymSchemePicker(NamePicker picker) { schemePicker() = std::move(picker); }

void ChartPropertiesValues::open(const PanelList& document)
{
    document.getProjectAndName(project, chartName);
    wellId = CH_WELL;
    wellName = CH_WELL > 0 ? getWellName(CH_WELL) : std::string();
    // The flags start off, so the well, interval and scale shown here do not reach the panels
    // until the user ticks their boxes.
    applyWell = applyInterval = applyScale = 0;
    units = previousUnits = CH_UNITS == 'F' ? IDC_FEET : IDC_METRES;
    top = CH_TDEPTH;
    base = CH_BDEPTH;
    // given_ keeps each depth unrounded, with the units it was given in. These and units must be
    // set before show, which derives the field texts from them.
    given_[0] = top;
    given_[1] = base;
    givenUnits_[0] = givenUnits_[1] = units;
    show(0);
    show(1);
    scaleText = doubleToText(CH_SCALE);
    scaleType = CH_SCALET;
    interpretations.clear();
    loadInterpList(interpretations);
    interpretationId = INTERP_ID;
    // The list shows the chart's version, else its first entry.
    const int row = interpretations.indexOf(interpretationId);
    int shownId = -1;
    interpretations.getAt(row >= 0 ? row : 0, shownId, versionText);
    merge = CH_MSYN;
    scheme1Id = SYN_SCH;
    scheme2Id = ASYN_SCH;
    // Without a first scheme the second counts as none too, whatever ASYN_SCH holds.
    if (SYN_SCH == 0) {
        scheme1Id = scheme2Id = 0;
        scheme1Name.clear();
        scheme2Name.clear();
    } else {
        scheme1Name = scheme1Id > 1 ? synonymySchemeName(scheme1Id) : std::string("Default Scheme");
        scheme2Name = scheme2Id > 1 ? synonymySchemeName(scheme2Id) : std::string();
    }
}

void ChartPropertiesValues::show(int field)
{
    // Converts from the value as given, not from the rounded text, so clicking back and forth
    // between the units adds up no rounding error: 1000 metres shows as 3280.84 feet and still
    // returns as 1000.
    shown_[field] = formatFloat(convert(given_[field], givenUnits_[field], units), 2);
}

bool ChartPropertiesValues::unitsChanged(int button, std::string& topField, std::string& baseField)
{
    units = button;
    // A click on the button already chosen leaves the texts alone, typed ones included.
    if (button == previousUnits)
        return false;
    std::string* fields[2] = {&topField, &baseField};
    for (int f = 0; f < 2; ++f) {
        // A text the user typed is a value of the units it was typed in.
        if (*fields[f] != shown_[f]) {
            // With metres chosen, "500" is typed and feet is clicked: 500 is kept as metres, and
            // show then gives 1640.42. An untouched text skips this and keeps its unrounded value.
            given_[f] = leadingReal(*fields[f]);
            givenUnits_[f] = previousUnits;
        }
        show(f);
        *fields[f] = shown_[f];
    }
    previousUnits = button;
    return true;
}

void ChartPropertiesValues::takeDepths(const std::string& topField, const std::string& baseField)
{
    const std::string* fields[2] = {&topField, &baseField};
    double* depths[2] = {&top, &base};
    // An untouched field gives the unrounded depth: 1234.567 shown as 1234.57 stays 1234.567. A
    // changed text is read as a number in the units now chosen.
    for (int f = 0; f < 2; ++f)
        *depths[f] = *fields[f] == shown_[f] ? convert(given_[f], givenUnits_[f], units) : leadingReal(*fields[f]);
}

bool ChartPropertiesValues::schemeId(const std::string& name, int& id) const
{
    return synonymSchemeId(name, id);
}

std::vector<zBinding> ChartPropertiesValues::bindings()
{
    using K = zControlKind;
    // The bindings hold addresses of this object's members, so it must stay in place for as long
    // as they are used. Both radio buttons share units, which holds the id of the chosen one.
    return {
        bindEdit(IDC_CHART_PROJECT, &project, 25),
        bindControl(IDC_CHOOSE_PROJECT, K::PushButton),
        bindEdit(IDC_CHART_NAME, &chartName, 79),
        bindEdit(IDC_CHART_WELL, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindFlag(IDC_APPLY_WELL, &applyWell),
        bindRadio(IDC_METRES, &units),
        bindRadio(IDC_FEET, &units),
        bindNumber(IDC_CHART_TOP, &top, depthPicture),
        bindNumber(IDC_CHART_BASE, &base, depthPicture),
        bindFlag(IDC_APPLY_INTERVAL, &applyInterval),
        bindCombo(IDC_CHART_SCALE, &scaleText),
        bindCombo(IDC_SCALE_TYPE, &scaleTypeText),
        bindCombo(IDC_VERSION_NAME, &versionText),
        bindFlag(IDC_APPLY_SCALE, &applyScale),
        bindEdit(IDC_SCHEME1, &scheme1Name),
        bindControl(IDC_CHOOSE_SCHEME1, K::PushButton),
        bindFlag(IDC_MERGE_SYNONYMS, &merge),
        bindEdit(IDC_SCHEME2, &scheme2Name),
        bindControl(IDC_CHOOSE_SCHEME2, K::PushButton),
        bindControl(IDC_CHART_PROPERTIES_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec chartPropertiesTemplateSpec()
{
    ChartPropertiesValues values;
    return templateSpec(IDD_CHART_PROPERTIES, values.bindings());
}

bool remakesPanels(const ChartPropertiesValues& v)
{
    // No well picked (-1): the panels keep theirs. A scale type not applied
    // to the panels is not stored: the chart goes on in theirs, as it opens.
    return v.applyInterval || v.applyScale || v.unitsLetter() != CH_UNITS || (v.applyWell && v.wellId > 0) ||
           v.scaleType != CH_SCALET;
}

ChartPropertiesOutcome applyChartProperties(ChartPropertiesValues& v, PanelList& document, zWindow* parent)
{
    ChartPropertiesOutcome outcome;
    const char letter = v.unitsLetter();
    const bool unitsChanged = letter != CH_UNITS;
    // Worked out before the globals are written below: it compares with CH_UNITS and CH_SCALET,
    // which would already match afterwards.
    const bool panelsChange = remakesPanels(v);
    // What the panels store changes: they are made again from their stored
    // form, as the chart's next open makes them, so that nothing of the old
    // well or range stays in what they read. A read that fails leaves the
    // chart, its settings and its name as they were.
    std::vector<storage::StoredPanel> rows;
    std::optional<ChartAside> aside;
    if (panelsChange) {
        if (!restatedForms(v, document, rows)) {
            // Nothing has been changed at this point, so there is nothing to put back.
            outcome.refused = true;
            return outcome;
        }
        // Taken before the name and the globals change, so that what it keeps is the old state.
        aside.emplace(document, ChartAside::Keep::LinesInPlace);
    }

    std::string project, name;
    document.getProjectAndName(project, name);
    if (project != v.project || name != v.chartName) {
        document.setProjectAndName(v.project, v.chartName);
        document.setModified(1);
        outcome.renamed = true;
    }

    CH_UNITS = letter;
    bool scaleChanged = false;
    if (v.interpretationId != INTERP_ID) {
        outcome.changed = true;
        INTERP_ID = v.interpretationId;
        // Correlation copies exist for scale type 3, so a new version calls for deriving them
        // again only there.
        scaleChanged = v.scaleType == 3;
    }
    if (v.scaleType != CH_SCALET) {
        CH_SCALET = v.scaleType;
        scaleChanged = true;
    }
    if (panelsChange) {
        if (!document.rebuildPanels(rows, *aside)) {
            // The old name is back after a refused rebuild, so the rename noted above must not be
            // reported.
            outcome.renamed = false;
            outcome.refused = true;
            return outcome;
        }
        outcome.changed = true;
    }
    // Runs after the rebuild, so a refusal returns before any correlation is derived or removed.
    // Going from type 1 to 3 derives the copies, and going from 3 to 1 removes them.
    if (scaleChanged) {
        if (CH_SCALET == 3)
            deriveCorrelationCopies();
        else
            removeDerivedCorrelations();
    }

    // The settings from here on are also stored as user preferences, each with its own commit.
    // They wait until the rebuild has succeeded, because a refusal must store nothing.
    if (v.merge != CH_MSYN) {
        outcome.changed = true;
        CH_MSYN = v.merge;
        storeInt("CH_MSYN", CH_MSYN);
    }
    // Compared before the two blocks below copy the ids into the globals, after which no
    // difference would be left to see.
    const bool schemesChanged = v.scheme1Id != SYN_SCH || v.scheme2Id != ASYN_SCH;
    if (v.scheme1Id != SYN_SCH) {
        const int previous = SYN_SCH;
        SYN_SCH = v.scheme1Id;
        storeInt("SYN_SCH", SYN_SCH);
        bool taxonPanels = false;
        for (PanelBase* panel : document.panels())
            taxonPanels = taxonPanels || panel->kind().mergesSynonyms;
        // The warning needs a panel that merges synonyms, an earlier scheme and merging switched
        // on. CH_MSYN already has its new value here, so turning merging off in the same step
        // gives no warning.
        if (taxonPanels && previous != 0 && CH_MSYN)
            zMessage(parent,
                     "Warning : data may have been merged using previous synonym scheme. Save and reload chart to "
                     "ensure correct display",
                     "vxchart", MB_OK | MB_ICONINFORMATION);
    }
    if (v.scheme2Id != ASYN_SCH) {
        ASYN_SCH = v.scheme2Id;
        storeInt("ASYN_SCH", ASYN_SCH);
    }
    outcome.changed = outcome.changed || unitsChanged || scaleChanged || schemesChanged;
    if (outcome.changed)
        document.setModified(1);
    return outcome;
}

DChartProperties::DChartProperties(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    // With no chart open the values are read from an empty document, so open needs no null case.
    static PanelList noChart;
    values.open(chartDocument ? *chartDocument : noChart);
    controls_ = zBoundControls(this, values.bindings());
    auto* scales = static_cast<zComboBox*>(control(IDC_CHART_SCALE));
    fillScaleCombo(*scales);
    auto* types = static_cast<zComboBox*>(control(IDC_SCALE_TYPE));
    for (const std::string& text : loadStringList(IDL_SCALE_TYPES))
        types->add(text);
    static_cast<zPushButton*>(control(IDC_CHOOSE_PROJECT))->setHandler([this] { return selectProject(); });
    static_cast<zPushButton*>(control(IDC_CHOOSE_WELL))->setHandler([this] { return selectWell(); });
    static_cast<zPushButton*>(control(IDC_CHOOSE_SCHEME1))->setHandler([this] { return selectScheme(IDC_SCHEME1); });
    static_cast<zPushButton*>(control(IDC_CHOOSE_SCHEME2))->setHandler([this] { return selectScheme(IDC_SCHEME2); });
    bindHelpButton(this, IDC_CHART_PROPERTIES_HELP, chartPropertiesHelpTopic);
    for (int button : {IDC_METRES, IDC_FEET})
        if (zRadioGroup* group = controls_.group(button))
            group->button(button)->setNotifyClick([this, button] { return unitsClicked(button); });
    refreshData();
    // Selected by id: two versions may share a name.
    values.interpretations.fillComboBox(*static_cast<zComboBox*>(control(IDC_VERSION_NAME)), values.interpretationId);
    // Set after refreshData, since an untouched field must hold the very text that unitsChanged
    // and takeDepths compare with; any other format would make it count as typed.
    control(IDC_CHART_TOP)->setText(values.topText());
    control(IDC_CHART_BASE)->setText(values.baseText());
    // An entry's position in the string list is the scale type itself, and ok reads it back the
    // same way, so reordering the list would change the meaning of stored types.
    types->selection(values.scaleType);
    if (!values.schemesEnabled())
        for (int id : {IDC_SCHEME1, IDC_CHOOSE_SCHEME1, IDC_SCHEME2, IDC_CHOOSE_SCHEME2})
            control(id)->disable();
    if (!schemePicker())
        for (int id : {IDC_CHOOSE_SCHEME1, IDC_CHOOSE_SCHEME2})
            control(id)->disable();
    centreOnParent();
}

int DChartProperties::selectProject()
{
    std::string chosen;
    if (chooseProject(this, chosen))
        control(IDC_CHART_PROJECT)->setText(chosen);
    return 0;
}

int DChartProperties::selectWell()
{
    const int id = selectWellDialog(this);
    // A dialog left without a choice keeps the former well. The id picked here reaches the panels
    // only together with applyWell.
    if (id > 0) {
        values.wellId = id;
        values.wellName = getWellName(id);
        control(IDC_CHART_WELL)->setText(values.wellName);
    }
    return 0;
}

int DChartProperties::selectScheme(int field)
{
    std::string chosen;
    if (!schemePicker() || !schemePicker()(this, chosen))
        return 0;
    // A reference into the values, so a successful lookup puts the id straight in place; the name
    // and the field follow only then.
    int& id = field == IDC_SCHEME1 ? values.scheme1Id : values.scheme2Id;
    if (values.schemeId(chosen, id)) {
        (field == IDC_SCHEME1 ? values.scheme1Name : values.scheme2Name) = chosen;
        control(field)->setText(chosen);
    }
    return 0;
}

int DChartProperties::unitsClicked(int button)
{
    // The texts are needed, not the bound numbers, because comparing them with what was last shown
    // tells whether the user typed something.
    std::string top = control(IDC_CHART_TOP)->text();
    std::string base = control(IDC_CHART_BASE)->text();
    if (values.unitsChanged(button, top, base)) {
        control(IDC_CHART_TOP)->setText(top);
        control(IDC_CHART_BASE)->setText(base);
    }
    return 0;
}

int DChartProperties::ok()
{
    const std::string top = control(IDC_CHART_TOP)->text();
    const std::string base = control(IDC_CHART_BASE)->text();
    if (!storeOrRefuse(this))
        return 0;
    // Has to follow storeOrRefuse, which stores the bound fields: the numbers read from the
    // rounded texts are replaced here by the unrounded depths.
    values.takeDepths(top, base);
    // With no entry selected the scale type stays as it was.
    if (const int type = static_cast<zComboBox*>(control(IDC_SCALE_TYPE))->selection(); type >= 0)
        values.scaleType = type;
    int id = -1;
    values.interpretations.getComboSelection(*static_cast<zComboBox*>(control(IDC_VERSION_NAME)), id, nullptr);
    values.interpretationId = id;
    return 1;
}
