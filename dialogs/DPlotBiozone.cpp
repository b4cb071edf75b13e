/*
 * Moves a biozone column's settings between its panel and the dialog, and keeps the list of
 * schemes in step. BiozoneValues is the working copy: loadFromPanel fills it, the Add and Delete
 * buttons change it at once, and the panel gets the result in saveToPanel. Row n of the list
 * stands for slot n of the scheme ids, which holds as long as the used slots stand together at the
 * front. The list box is bound to no field, so showSchemeRows has to follow a change of the rows.
 */
#include "dialogs/DPlotBiozone.h"

#include "dialogs/DSelectScheme.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "panels/BioZonePanel.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

const ZoneDialogKind biozoneDialog{IDD_BIOZONES, 4, 3, "", IDC_BIOZONES_HELP, 836};

void tell(zWindow* parent, const DialogRefusal& refusal)
{
    zMessage(parent, refusal.message, refusal.title, MB_OK | MB_ICONINFORMATION);
}

} // namespace

BiozoneValues::BiozoneValues() : ZoneDialogValues(biozoneDialog) {}

// zoneDefaults runs first, so that for a field both set, the biozone's own value wins.
void BiozoneValues::defaults()
{
    zoneDefaults();
    title.clear();
    schemes.fill(0);
    schemeRows.clear();
    schemeColumn = 0;
    abbreviations = 0;
    verticalText = 0;
    backgroundColours = 1;
    appendVersionName = 0;
    plotAnalyst = 1;
}

void BiozoneValues::loadFromPanel(BioZonePanel& panel)
{
    loadZonePanel(panel);
    schemes = panel.schemeIds;
    schemeRows.clear();
    for (int id : schemes) {
        if (id <= 0)
            continue;
        std::string name;
        // A scheme gone from the database keeps a row, so that rows and
        // slots stay together and it can be deleted.
        if (!getIgdSchemeName(id, name))
            name = "Scheme no. " + std::to_string(id) + " (no longer exists)";
        schemeRows.push_back(name);
    }
    // Column 0 is the scheme column and 1 to 3 are the levels; saveToPanel hands them back in the
    // same order.
    const auto columns = panel.getColumns();
    schemeColumn = columns[0];
    for (std::size_t k = 0; k < 3; ++k)
        levels[k] = columns[k + 1];
    plotAnalyst = panel.plotAnalyst;
    appendVersionName = panel.appendVersionName;
}

// Walks from the front and stops at the first match or the first 0, so the duplicate test relies
// on there being no gap among the used slots. With {4, 7, 0, 0, 0}, id 7 is refused at slot 1 and
// id 9 goes into slot 2.
std::optional<DialogRefusal> BiozoneValues::addScheme(int id, const std::string& name)
{
    for (int& slot : schemes) {
        if (slot == id)
            return DialogRefusal{"Selected Scheme already in list.", "Charts"};
        if (slot == 0) {
            slot = id;
            schemeRows.push_back(name);
            return std::nullopt;
        }
    }
    return DialogRefusal{"Scheme not added - max no. of schemes per panel reached.", "Charts"};
}

std::optional<DialogRefusal> BiozoneValues::deleteScheme(int row)
{
    if (row < 0 || row >= static_cast<int>(schemeRows.size()))
        return DialogRefusal{"No scheme selected", "Charts"};
    schemeRows.erase(schemeRows.begin() + row);
    auto i = static_cast<std::size_t>(row);
    schemes[i] = 0;
    // Each later id moves one slot forward and leaves 0 behind, which keeps the used slots
    // together for addScheme. Deleting row 1 of {4, 7, 9, 0, 0} gives {4, 0, 9, 0, 0}, then {4, 9,
    // 0, 0, 0}.
    for (std::size_t j = i; j + 1 < schemes.size(); ++j)
        if (schemes[j + 1] > 0) {
            schemes[j] = schemes[j + 1];
            schemes[j + 1] = 0;
        }
    return std::nullopt;
}

std::string BiozoneValues::panelTitle() const
{
    if (!title.empty())
        return title;
    std::string name;
    if (schemes[0] > 0 && getIgdSchemeName(schemes[0], name))
        return name;
    return std::string();
}

void BiozoneValues::saveToPanel(BioZonePanel& panel) const
{
    writeRange(panel);
    panel.setScale(scaleFor(panel));
    panel.setColumns(schemeColumn, levels[0], levels[1], levels[2]);
    panel.setPlotBoundaryValues(plotValues);
    panel.setColumnWidth(keptWhole(panel.getColumnWidth(), width));
    panel.setTitle(panelTitle().c_str());
    // New schemes or a new version go in before the well is set, and the well passes through 0 so
    // that setting the same well again is still a change of well. When neither differs, the detour
    // is left out.
    if (panel.schemeIds != schemes || panel.interpretationId != versionId) {
        panel.schemeIds = schemes;
        panel.interpretationId = versionId;
        panel.setWell(0);
    }
    panel.setWell(wellId);
    // The choice is kept for the whole chart too, not just for this panel.
    CH_SHOWDP = plotValues;
    panel.useAbbreviations = abbreviations;
    panel.verticalText = verticalText;
    panel.backgroundColours = backgroundColours;
    panel.plotAnalyst = plotAnalyst;
    panel.appendVersionName = appendVersionName;
    // Cleared first, so that a name from an earlier save does not stay when the option is off or
    // no version (0) is chosen.
    panel.versionName.clear();
    if (appendVersionName && versionId != 0)
        panel.versionName = Interp(versionId).descrip;
    panel.fontSize = fontSize;
}

std::vector<zBinding> BiozoneValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> table = zoneBindings();
    // No field is bound here: showSchemeRows fills the list and deleteSchemeButton asks it for its
    // selection.
    table.push_back(bindListBox(IDC_SCHEME_LIST, nullptr));
    table.push_back(bindControl(IDC_ADD_SCHEME, K::PushButton));
    table.push_back(bindControl(IDC_DELETE_SCHEME, K::PushButton));
    table.push_back(bindFlag(IDC_APPEND_VERSION_NAME, &appendVersionName));
    table.push_back(bindFlag(IDC_SCHEME_COLUMN, &schemeColumn));
    table.push_back(bindFlag(IDC_PLOT_ANALYST, &plotAnalyst));
    return table;
}

DPlotBiozone::DPlotBiozone(zWindow* parent) : ZonePanelDialog(parent, IDD_BIOZONES)
{
    values.defaults();
    setUp(values, values.bindings());
    if (auto* add = dynamic_cast<zPushButton*>(control(IDC_ADD_SCHEME)))
        add->setHandler([this] { return addSchemeButton(); });
    if (auto* del = dynamic_cast<zPushButton*>(control(IDC_DELETE_SCHEME)))
        del->setHandler([this] { return deleteSchemeButton(); });
}

void DPlotBiozone::showSchemeRows()
{
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SCHEME_LIST))) {
        list->clear();
        for (const std::string& row : values.schemeRows)
            list->add(row);
    }
}

void DPlotBiozone::loadFromPanel(BioZonePanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    showColumnBoxes();
    showSchemeRows();
}

int DPlotBiozone::addSchemeButton()
{
    // Brings the values up to date with the fields before the well and version are read from them.
    storeData();
    if (values.wellId == 0)
        tell(this, {"No Well selected", "Charts"});
    DSelectScheme picker(this);
    picker.fillForWell(values.wellId, values.versionId);
    int id = -1;
    std::string name;
    if (!picker.choose(id, name))
        return 0;
    if (auto refusal = values.addScheme(id, name))
        tell(this, *refusal);
    showSchemeRows();
    return 0;
}

int DPlotBiozone::deleteSchemeButton()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_SCHEME_LIST));
    // The selection index is used directly as the slot number, so the list must show the rows in
    // the order of schemeRows, unsorted. Without a list box, -1 leads to the same refusal as no
    // selection.
    if (auto refusal = values.deleteScheme(list ? list->selection() : -1)) {
        tell(this, *refusal);
        return 0;
    }
    showSchemeRows();
    return 0;
}

zTemplateSpec biozoneTemplateSpec()
{
    BiozoneValues values;
    return templateSpec(IDD_BIOZONES, values.bindings());
}

PanelBase* insertBiozones(zWindow* parent, PanelDialogResult& result)
{
    return insertZoneColumn<DPlotBiozone>(parent, result, [](const PanelDialogResult& r) {
        return new BioZonePanel(r.top, r.base, CH_UNITS, r.scale, r.wellId, CH_TMARGIN, 4);
    });
}
