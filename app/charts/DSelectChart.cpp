/*
 * Lists stored charts by filter and remembers the one the user picks. A search copies the controls
 * into OpenChartValues, which reads the charts into rows, and the dialog then fills the table from
 * them. Rows and table share one 0-based index, so OK can turn the table's active row into a chart
 * id. A successful search saves the public default, while a choice saves the well mode and order;
 * fill() starts from all three at the next opening.
 */
#include "app/charts/DSelectChart.h"

#include "app/startup/AppMain.h"
#include "app/charts/DSelectProject.h"
#include "app/charts/SelectChartMngCharts.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/SqlText.h"
#include "model/ChartCatalogue.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "platform/rw/RWDate.h"
#include "resources/ResourceIds.h"

#include <cstdio>

namespace {

constexpr int initialTableRows = 100;

std::string dateCell(const std::string& stored)
{
    RWDate date = parseDate(stored);
    // Text that does not parse as a date gives an empty cell.
    return date.isValid() ? date.asString("%d-%b-%Y") : std::string();
}

std::string userCell(int userId)
{
    return userId > 0 ? getUserAbbreviation(userId) : std::string();
}

std::string scaleCell(double scale)
{
    char text[64];
    // Rounded to a whole number: 500.4 shows as "1:500".
    std::snprintf(text, sizeof text, "1:%0.0f", scale);
    return text;
}

// The ten texts of a listed chart's row.
std::vector<std::string> rowCells(const ListedChart& chart, bool singleWell)
{
    // A single-well search shows the chart's own well text as it is. In the other modes empty text
    // marks a multi-well chart, and any other chart has its well name looked up by id.
    std::string well = chart.well;
    if (!singleWell)
        well = well.empty() ? "(multi well)" : getWellName(chart.wellId);
    return {
        chart.global == 'Y' ? "yes" : "no",
        chart.project,
        well,
        chart.name,
        formatDepth(float(chart.top), chart.units, 2, false) + " - " +
            formatDepth(float(chart.base), chart.units, 2, false),
        scaleCell(chart.scale),
        dateCell(chart.created),
        userCell(chart.creator),
        dateCell(chart.modified),
        userCell(chart.modifier),
    };
}

} // namespace

int OpenChartValues::wellModeNumber() const
{
    // Any other value, such as the initial 0, counts as single well.
    return wellMode == IDC_OPEN_MULTI_WELL ? 1 : wellMode == IDC_OPEN_ALL_CHARTS ? 2 : 0;
}

void OpenChartValues::fill()
{
    std::string chartName;
    chartDocument->getProjectAndName(project, chartName);
    // "NORTH" becomes "NORTH%", which also matches longer projects that begin so; an empty project
    // leaves "%", which matches any.
    project += "%";
    name = wellName = "%";
    visibility = CH_DEFPUB ? IDC_OPEN_PUBLIC : IDC_OPEN_PRIVATE;
    int mode = 0;
    getUserPrefIntTo(currentUser.user_id, "VXCHMW", mode);
    wellMode = mode == 1 ? IDC_OPEN_MULTI_WELL : mode == 2 ? IDC_OPEN_ALL_CHARTS : IDC_OPEN_SINGLE_WELL;
    int order = 0;
    // byDate keeps its value when no preference is returned.
    if (getUserPrefInt(currentUser.user_id, "VXCHOID", order))
        byDate = order != 0;
}

void OpenChartValues::blank() { project = name = wellName = "%"; }

ChartSearch OpenChartValues::filters() const { return {project, name, wellName, currentUser.abbreviation}; }

std::string OpenChartValues::query() const
{
    return openableChartsSql(filters(), visibility == IDC_OPEN_PRIVATE, wellModeNumber(), byDate != 0);
}

bool OpenChartValues::search()
{
    // Cleared first, so that after a failed search choose() finds no row to accept, even if
    // searched is still true from an earlier one.
    rows.clear();
    // Each search is the user's own step: its failure, of the list or of a
    // name in a row, is said once, and a list read in part is not shown.
    RefusedOnFailure reads(OneFailureMessage::StepOfItsOwn);
    {
        zWaitCursor busy;
        const bool single = wellModeNumber() == 0;
        // Rows gather here and reach the member only when everything was read. reads.failed() is
        // asked after the loop, because names are looked up while each row is built.
        std::vector<Row> found;
        if (!forEachOpenableChart(filters(), visibility == IDC_OPEN_PRIVATE, wellModeNumber(), byDate != 0,
                                  [&](const ListedChart& chart) {
                                      found.push_back({chart.chartId, rowCells(chart, single)});
                                  }) ||
            reads.failed())
            return false;
        rows = std::move(found);
        searched = true;
    }
    // Only a successful search gets here, so a failed one leaves the default alone.
    const int publicChosen = visibility == IDC_OPEN_PUBLIC ? 1 : 0;
    if (publicChosen != CH_DEFPUB) {
        CH_DEFPUB = publicChosen;
        putUserPrefInt(currentUser.user_id, "CH_DEFPUB", publicChosen);
        commitWork();
    }
    return true;
}

int OpenChartValues::choose(int row)
{
    // The table starts with 100 empty rows, so an active row need not stand for a listed chart.
    if (!searched || row < 0 || row >= static_cast<int>(rows.size()))
        return 0;
    chosenChartId = rows[static_cast<std::size_t>(row)].chartId;
    putUserPrefInt(currentUser.user_id, "VXCHMW", wellModeNumber());
    putUserPrefInt(currentUser.user_id, "VXCHOID", byDate ? 1 : 0);
    commitWork();
    return 1;
}

std::vector<zBinding> OpenChartValues::bindings()
{
    using K = zControlKind;
    return {
        bindUpperEdit(IDC_OPEN_PROJECT, &project, 25),
        bindControl(IDC_OPEN_CHOOSE_PROJECT, K::PushButton),
        bindEdit(IDC_OPEN_NAME, &name, 79),
        bindEdit(IDC_OPEN_WELL_NAME, &wellName, 25),
        bindRadio(IDC_OPEN_PRIVATE, &visibility),
        bindRadio(IDC_OPEN_PUBLIC, &visibility),
        bindRadio(IDC_OPEN_SINGLE_WELL, &wellMode),
        bindRadio(IDC_OPEN_MULTI_WELL, &wellMode),
        bindRadio(IDC_OPEN_ALL_CHARTS, &wellMode),
        bindFlag(IDC_OPEN_BY_DATE, &byDate),
        bindControl(IDC_CHART_TABLE, K::Table),
        bindControl(IDC_OPEN_BLANK, K::PushButton),
        bindControl(IDC_OPEN_HELP, K::PushButton),
        bindControl(IDC_CHART_SEARCH, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec openChartTemplateSpec()
{
    OpenChartValues values;
    return templateSpec(IDD_OPEN_CHART, values.bindings());
}

DSelectChart::DSelectChart(zWindow* parent) : zFormDialog(parent, IDD_OPEN_CHART)
{
    values.fill();
    // Kept because the radio groups are looked up in it below.
    controls_ = zBoundControls(this, values.bindings());
    table_ = new SelectChartMngCharts(this, IDC_CHART_TABLE, IDL_CHART_TABLE_HEADINGS,
                                      {{50}, {50}, {100}, {220}, {112}, {60}, {70}, {30}, {70}, {30}},
                                      initialTableRows);
    tableRows_ = initialTableRows;
    // The clicked position is ignored; ok() asks the table for its active row.
    table_->setNotifyDoubleClick([this](int, int) {
        pressOk();
        return 0;
    });
    auto button = [this](int id, int (DSelectChart::*handler)()) {
        if (auto* b = dynamic_cast<zPushButton*>(control(id)))
            b->setHandler([this, handler] { return (this->*handler)(); });
    };
    button(IDC_CHART_SEARCH, &DSelectChart::queryCharts);
    button(IDC_OPEN_BLANK, &DSelectChart::blankFilters);
    button(IDC_OPEN_CHOOSE_PROJECT, &DSelectChart::chooseProjectButton);
    bindHelpButton(this, IDC_OPEN_HELP, openChartHelpTopic);
    for (int mode : {IDC_OPEN_SINGLE_WELL, IDC_OPEN_MULTI_WELL, IDC_OPEN_ALL_CHARTS})
        if (zRadioGroup* group = controls_.group(mode))
            if (zRadioButton* radio = group->button(mode))
                radio->setNotifyClick([this, mode] { return wellModeChanged(mode); });
    refreshData();
    // Sets the well name field for the remembered mode without waiting for a click.
    wellModeChanged(values.wellMode);
    if (zControl* name = control(IDC_OPEN_NAME))
        name->setFocus();
    centreOnParent();
}

int DSelectChart::wellModeChanged(int button)
{
    if (zControl* well = control(IDC_OPEN_WELL_NAME))
        well->enable(button == IDC_OPEN_SINGLE_WELL);
    return 0;
}

int DSelectChart::blankFilters()
{
    // blank() resets only the three filter texts. Without storing first, refreshData would undo
    // radio buttons and the order flag changed on screen.
    storeData();
    values.blank();
    refreshData();
    return 0;
}

int DSelectChart::chooseProjectButton()
{
    // The chosen project goes to the control only; queryCharts picks it up through storeData.
    std::string project;
    if (chooseProject(this, project))
        if (zControl* field = control(IDC_OPEN_PROJECT))
            field->setText(project);
    return 0;
}

int DSelectChart::queryCharts()
{
    storeData();
    // A failed search has emptied the rows, so the table is emptied to match.
    if (values.search())
        showRows();
    else
        table_->setSize(0, chartTableColumns);
    return 0;
}

void DSelectChart::showRows()
{
    const int count = static_cast<int>(values.rows.size());
    table_->setSize(count, chartTableColumns);
    for (int r = 0; r < count; ++r) {
        const auto& cells = values.rows[static_cast<std::size_t>(r)].cells;
        for (int c = 0; c < chartTableColumns && c < static_cast<int>(cells.size()); ++c)
            table_->setCellText(r, c, cells[static_cast<std::size_t>(c)]);
    }
    table_->setActiveCell(count > 0 ? 0 : -1, count > 0 ? 0 : -1);
    // tableRows_ is the largest size so far. From 100, a list of 250 sets the attributes again and
    // raises it to 250; a later list of 180 leaves them as they are.
    if (count > tableRows_)
        table_->setCellAttributes();
    tableRows_ = std::max(tableRows_, count);
    table_->invalidate();
}

int DSelectChart::ok()
{
    // Stored first, so the well mode and order that choose() saves are those on screen now, which
    // may differ from the ones searched with.
    storeData();
    return values.choose(table_->activeRow());
}
