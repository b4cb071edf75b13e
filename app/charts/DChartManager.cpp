/*
 * Finds the charts that match a project, name and well filter, shows them in a table, and renames,
 * publishes, makes private or deletes the selected one for its owner. ChartManagerValues holds the
 * filters and the result rows and does the checks and storage calls; DChartManager passes button
 * presses to it and copies rows to the table. The two share a row index, so row r of the table
 * must stay row r of the results. An operation changes the stored chart first, then the row in
 * memory, and only then the table.
 */
#include "app/charts/DChartManager.h"

#include "app/startup/AppMain.h"
#include "app/charts/DRenameChart.h"
#include "app/charts/TypedNames.h"
#include "app/charts/DSelectProject.h"
#include "app/charts/SelectChartMngCharts.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "model/ChartCatalogue.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

#include <cstdio>

namespace {

constexpr int initialTableRows = 300;

// Rounds to a whole number: 1000.4 gives "1:1000".
std::string scaleCell(double scale)
{
    char text[64];
    std::snprintf(text, sizeof text, "1:%0.0f", scale);
    return text;
}

const char* refusal(ChartManagerValues::Action action)
{
    switch (action) {
    case ChartManagerValues::Rename: return "Cannot rename this chart because you are not the owner.";
    case ChartManagerValues::MakePublic: return "Cannot make this chart public because you are not the owner.";
    case ChartManagerValues::MakePrivate: return "Cannot make this chart private because you are not the owner.";
    case ChartManagerValues::Delete: break;
    }
    // Delete leaves the switch to arrive here, so every action value gets a text.
    return "Cannot delete this chart because you are not the owner.";
}

bool confirmed(zWindow* owner, const char* text, const char* caption)
{
    return zMessage(owner, text, caption, MB_YESNO | MB_ICONQUESTION).isYes();
}

} // namespace

void ChartManagerValues::fill()
{
    blank();
    int mode = 0;
    getUserPrefIntTo(currentUser.user_id, "VXCHMW", mode);
    // Any nonzero preference becomes 1, the form the flag control is bound to.
    multiWell = mode != 0 ? 1 : 0;
}

// In SQL LIKE, % matches any text. The multi-well choice is left as it is.
void ChartManagerValues::blank() { project = name = wellName = "%"; }

ChartSearch ChartManagerValues::filters() const { return {project, name, wellName, currentUser.abbreviation}; }

std::string ChartManagerValues::query() const { return managedChartsSql(filters(), multiWell != 0); }

bool ChartManagerValues::search()
{
    // The old rows go before the query runs, so a failed search can't leave them behind. Whatever
    // charts the call did deliver are still listed, and the result only tells whether it ran.
    rows.clear();
    zWaitCursor busy;
    std::vector<ListedChart> charts;
    const bool ran = listManagedCharts(filters(), multiWell != 0, charts);
    for (const ListedChart& c : charts)
        rows.push_back({c.chartId,
                        {c.global == 'Y' ? "yes" : "no", c.project, multiWell ? "(multi well)" : c.well, c.name,
                         formatDepth(float(c.top), c.units, 2, false) + " - " +
                             formatDepth(float(c.base), c.units, 2, false),
                         scaleCell(c.scale)}});
    return ran;
}

// Indexes the rows without a range check, so callers must check the row first. A refusal is shown
// here, and callers just return.
bool ChartManagerValues::ownsChart(zWindow* owner, int row, Action action) const
{
    if (ownsStoredChart(rows[std::size_t(row)].chartId, currentUser.abbreviation))
        return true;
    zMessage(owner, refusal(action), "Chart Owner", MB_OK | MB_ICONSTOP);
    return false;
}

bool ChartManagerValues::rename(zWindow* owner, int row, const std::string& newProject, const std::string& newName)
{
    // The order matters: the row check guards the indexing in ownsChart, and the typed names are
    // checked before the stored owner is looked up.
    if (!validRow(row) || !typedNameFits(owner, "project", newProject, projectFieldLimit, "Rename Chart") ||
        !typedNameFits(owner, "chart name", newName, chartNameFieldLimit, "Rename Chart") ||
        !ownsChart(owner, row, Rename))
        return false;
    Row& chart = rows[std::size_t(row)];
    bool duplicate = false;
    // The return value and the flag are separate answers: false abandons the rename without the
    // duplicate message, while the flag tells whether another chart has the name.
    if (!otherChartNamed(chart.chartId, newProject, newName, duplicate))
        return false;
    if (duplicate) {
        zMessage(owner, "Cannot rename this chart. Another chart \nhas the same project/name.", "Duplicate Chart",
                 MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!renameStoredChart(chart.chartId, currentUser.abbreviation, newProject, newName))
        return false;
    // Cells 1 and 3 are the project and chart name in the order search() fills them; a change of
    // column order there must be made here too.
    chart.cells[1] = newProject;
    chart.cells[3] = newName;
    return true;
}

// Serves both directions. Ownership is settled before the question, so a user who may not make the
// change isn't asked to confirm it.
bool ChartManagerValues::setPublic(zWindow* owner, int row, bool isPublic)
{
    if (!validRow(row) || !ownsChart(owner, row, isPublic ? MakePublic : MakePrivate))
        return false;
    if (!confirmed(owner,
                   isPublic ? "Confirm granting public access to this chart?"
                            : "Confirm revoking public access to this chart?",
                   isPublic ? "Public Chart" : "Private Chart"))
        return false;
    Row& chart = rows[std::size_t(row)];
    if (!setStoredChartPublic(chart.chartId, currentUser.abbreviation, isPublic))
        return false;
    chart.cells[0] = isPublic ? "yes" : "no";
    return true;
}

bool ChartManagerValues::remove(zWindow* owner, int row)
{
    if (!validRow(row) || !ownsChart(owner, row, Delete))
        return false;
    if (!confirmed(owner, "Confirm deletion of this chart?", "Delete Chart"))
        return false;
    if (!deleteStoredChart(rows[std::size_t(row)].chartId, currentUser.abbreviation))
        return false;
    // Later rows move up by one: with row 2 gone, the old row 3 is row 2. Row numbers taken
    // earlier are stale, which is why the dialog then redraws the whole table.
    rows.erase(rows.begin() + row);
    return true;
}

// The bindings hold addresses of this object's members, so the object must stay in place for as
// long as they are used.
std::vector<zBinding> ChartManagerValues::bindings()
{
    using K = zControlKind;
    return {
        bindUpperEdit(IDC_CHARTS_PROJECT, &project, 25),
        bindControl(IDC_CHARTS_CHOOSE_PROJECT, K::PushButton),
        bindEdit(IDC_CHARTS_NAME, &name, 25),
        bindEdit(IDC_CHARTS_WELL_NAME, &wellName, 30),
        bindFlag(IDC_CHARTS_MULTI_WELL, &multiWell),
        bindControl(IDC_CHARTS_BLANK, K::PushButton),
        bindControl(IDC_CHART_SEARCH, K::PushButton),
        bindControl(IDC_CHARTS_RENAME, K::PushButton),
        bindControl(IDC_CHARTS_PUBLIC, K::PushButton),
        bindControl(IDC_CHARTS_PRIVATE, K::PushButton),
        bindControl(IDC_CHARTS_DELETE, K::PushButton),
        bindControl(IDC_CHARTS_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
        bindControl(IDC_CHART_TABLE, K::Table),
    };
}

zTemplateSpec chartManagerTemplateSpec()
{
    // A temporary object supplies the bindings, so the template and the live dialog share one list
    // of controls.
    ChartManagerValues values;
    return templateSpec(IDD_CHART_MANAGER, values.bindings());
}

DChartManager::DChartManager(zWindow* parent) : zFormDialog(parent, IDD_CHART_MANAGER)
{
    // The values are filled before the controls are bound, and refreshData() below then shows
    // them.
    values.fill();
    controls_ = zBoundControls(this, values.bindings());
    table_ = new SelectChartMngCharts(this, IDC_CHART_TABLE, IDL_MANAGER_TABLE_HEADINGS,
                                      {{50}, {50}, {100}, {100}, {100}, {100}}, initialTableRows);
    auto button = [this](int id, int (DChartManager::*handler)()) {
        // A control that is absent or not a push button gets no handler.
        if (auto* b = dynamic_cast<zPushButton*>(control(id)))
            b->setHandler([this, handler] { return (this->*handler)(); });
    };
    button(IDC_CHART_SEARCH, &DChartManager::search);
    button(IDC_CHARTS_BLANK, &DChartManager::blankFilters);
    button(IDC_CHARTS_CHOOSE_PROJECT, &DChartManager::chooseProjectButton);
    button(IDC_CHARTS_RENAME, &DChartManager::renameChart);
    button(IDC_CHARTS_PUBLIC, &DChartManager::makePublic);
    button(IDC_CHARTS_PRIVATE, &DChartManager::makePrivate);
    button(IDC_CHARTS_DELETE, &DChartManager::deleteChart);
    bindHelpButton(this, IDC_CHARTS_HELP, chartManagerHelpTopic);
    refreshData();
    centreOnParent();
}

// Counts from 1, with -1 for no selection. Callers subtract 1 to get an index: table row 0 gives 1
// and then 0, no selection gives -1 and then -2, still negative.
int DChartManager::selectedRow() const
{
    const int row = table_->activeRow();
    return row < 0 ? -1 : row + 1;
}

int DChartManager::blankFilters()
{
    // Takes in the multi-well choice first; blank() doesn't touch it, and refreshData() would
    // otherwise put back its earlier state.
    storeData();
    values.blank();
    refreshData();
    return 0;
}

int DChartManager::chooseProjectButton()
{
    std::string project;
    if (chooseProject(this, project))
        if (zControl* field = control(IDC_CHARTS_PROJECT))
            field->setText(project);
    return 0;
}

int DChartManager::search()
{
    // The query reads the members, not the controls, so the typed filters must be stored first.
    storeData();
    values.search();
    showRows();
    return 0;
}

// The row counts from 0 and must exist in the results, since it isn't checked here.
void DChartManager::showRow(int row)
{
    const auto& cells = values.rows[std::size_t(row)].cells;
    for (int c = 0; c < chartManagerColumns; ++c)
        table_->setCellText(row, c, cells[std::size_t(c)]);
}

void DChartManager::showRows()
{
    const int count = static_cast<int>(values.rows.size());
    // The table is sized to the results before cells are written; no results leave it with zero
    // rows.
    table_->setSize(count, chartManagerColumns);
    for (int r = 0; r < count; ++r)
        showRow(r);
    table_->setCellAttributes();
    table_->invalidate();
}

int DChartManager::renameChart()
{
    const int row = selectedRow() - 1;
    // Ownership is tested before the dialog opens, so that nobody types names for a chart they
    // can't rename. The range test must come first because ownsChart() indexes the rows.
    // values.rename() repeats both tests before it stores anything.
    if (row < 0 || row >= static_cast<int>(values.rows.size()) ||
        !values.ownsChart(this, row, ChartManagerValues::Rename))
        return 0;
    const auto& cells = values.rows[std::size_t(row)].cells;
    DRenameChart dialog(this);
    dialog.setNames(cells[1], cells[3]);
    if (dialog.run()) {
        std::string project, name;
        dialog.newNames(project, name);
        if (values.rename(this, row, project, name))
            showRow(row);
    }
    return 0;
}

int DChartManager::makePublic()
{
    const int row = selectedRow() - 1;
    // No selection arrives as a negative row, which setPublic() is left to check. The row is
    // redrawn only after a stored change.
    if (values.setPublic(this, row, true))
        showRow(row);
    return 0;
}

int DChartManager::makePrivate()
{
    const int row = selectedRow() - 1;
    if (values.setPublic(this, row, false))
        showRow(row);
    return 0;
}

int DChartManager::deleteChart()
{
    if (values.remove(this, selectedRow() - 1))
        showRows();
    return 0;
}
