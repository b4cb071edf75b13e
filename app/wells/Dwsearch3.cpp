/*
 * Runs a well search from four criteria and hands the chosen well's id to the caller.
 * WellSearchValues holds the criteria and rows and does the query, while Dwsearch3 moves them
 * between the controls and the table. A search stores the edits, queries, refreshes the edits and
 * refills the table; OK then takes the well of the active row. Table row r shows rows[r], and the
 * choice and the highlight both depend on that match.
 */
#include "app/wells/Dwsearch3.h"

#include "app/startup/AppMain.h"
#include "app/settings/SettingsDialogs.h"
#include "db/SqlText.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zTable.h"

namespace {

constexpr zColor highlight{0, 255, 255};
constexpr zColor plain{255, 255, 255};
constexpr int resultColumns = 4;

} // namespace

void WellSearchValues::fromRemembered(const std::string& remembered)
{
    std::vector<std::string> fields = splitFields(remembered, "|");
    // Missing criteria are padded with "%" and surplus parts are cut off, so the four reads below
    // stay in range. Two parts, A and B, give name A, code B, and "%" for field and country.
    fields.resize(4, "%");
    name = fields[0];
    code = fields[1];
    field = fields[2];
    country = fields[3];
}

std::string WellSearchValues::remembered() const
{
    std::string text;
    // The order must match fromRemembered: field comes before country here, whereas the query
    // takes country before field.
    for (const std::string& criterion : {name, code, field, country})
        text += upperAsSql(criterion) + "|";
    return text;
}

std::string WellSearchValues::query() const { return wellSearchSql({name, code, country, field}); }

bool WellSearchValues::search(std::optional<WellSearchNotice>& notice)
{
    notice.reset();
    // The members themselves are changed, so the dialog's refresh after the search shows the
    // upper-cased text in the edits.
    for (std::string* criterion : {&code, &name, &country, &field})
        *criterion = upperAsSql(*criterion);
    // Stored before the query runs, so criteria whose query fails are remembered too.
    WSEARCH = remembered();
    if (!findWells({name, code, country, field}, wellSearchRowLimit, rows, overrun))
        return false;
    // An overrun only adds a notice: the function still returns true and the dialog lists the rows
    // it has. The 500 in the text repeats wellSearchRowLimit and has to change with it.
    if (overrun)
        notice = WellSearchNotice{"Too many wells found (>500). Please refine the search criteria.", "Data Overrun"};
    else if (rows.empty())
        notice = WellSearchNotice{"No wells have been found which match the search criteria.", "No Wells Found"};
    return true;
}

void WellSearchValues::blank()
{
    name = country = code = field = "%";
}

std::vector<zBinding> WellSearchValues::bindings()
{
    using K = zControlKind;
    return {
        bindEdit(IDC_SEARCH_NAME, &name, 26),
        bindEdit(IDC_SEARCH_COUNTRY, &country, 10),
        bindEdit(IDC_SEARCH_CODE, &code, 26),
        bindEdit(IDC_SEARCH_FIELD, &field, 10),
        bindControl(IDC_SEARCH_RESULTS, K::Table),
        bindControl(IDC_SEARCH_OK, K::PushButton),
        bindControl(IDC_SEARCH_RUN, K::PushButton),
        bindControl(IDC_SEARCH_BLANK, K::PushButton),
        bindControl(IDC_SEARCH_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec wellSearchTemplateSpec()
{
    WellSearchValues values;
    return templateSpec(IDD_WELL_SEARCH, values.bindings());
}

Dwsearch3::Dwsearch3(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    // Must come before the refresh below, which puts these criteria into the edits, so a new
    // dialog opens with those of the last search.
    values.fromRemembered(WSEARCH);
    controls_ = zBoundControls(this, values.bindings());
    results_ = new zTable(this, IDC_SEARCH_RESULTS);
    results_->setSize(wellSearchRowLimit, resultColumns);
    results_->setColumnLabels({"Name", "Code", "Country", "Field"});
    for (int c = 0; c < resultColumns; ++c) {
        results_->setColumnWidth(c, 150);
        results_->setColumnEditable(c, false);
        results_->setColumnFont(c, zControlFont{"MS Sans Serif", 80, defaultFontWeight()});
    }
    results_->setResizable(false);
    results_->setNotifyClick([this](int row, int column) { return mouseButtonDown(row, column); });
    results_->setNotifyDoubleClick([this](int, int) {
        pressOk();
        return 1;
    });
    setButtonHandlers(this, {{IDC_SEARCH_OK,
                              [this] {
                                  pressOk();
                                  return 0;
                              }},
                             {IDC_SEARCH_RUN, [this] { return search(); }},
                             {IDC_SEARCH_BLANK, [this] { return blank(); }}});
    bindHelpButton(this, IDC_SEARCH_HELP, wellSearchHelpTopic);
    refreshData();
    centreOnScreen();
}

int Dwsearch3::search()
{
    storeData();
    std::optional<WellSearchNotice> notice;
    // On failure the table, the rows and any earlier choice stay as they were, and they still
    // match each other.
    if (!values.search(notice))
        return 1;
    refreshData();
    showRows();
    if (notice)
        zMessage(this, notice->text, notice->title, MB_OK | MB_ICONINFORMATION);
    // An id taken from the previous rows must not outlive them; ok() sets it again.
    chosenId_ = 0;
    chosenCode_.clear();
    return 1;
}

void Dwsearch3::showRows()
{
    const int count = static_cast<int>(values.rows.size());
    // Emptied, then as many rows as wells (the full table when none was found).
    results_->setSize(0, resultColumns);
    results_->setSize(count ? count : wellSearchRowLimit, resultColumns);
    for (int r = 0; r < count; ++r) {
        const WellSearchRow& row = values.rows[static_cast<std::size_t>(r)];
        const std::string cells[] = {row.name, row.code, row.country, row.field};
        for (int c = 0; c < resultColumns; ++c)
            results_->setCellText(r, c, cells[c]);
    }
    // The old highlight belonged to rows that are gone. Keeping its number would make the next
    // click repaint an unrelated row, or one beyond the new table.
    highlighted_ = -1;
    // With results the first row becomes active, so OK can take it without a click; with none, no
    // cell is active.
    results_->setActiveCell(count ? 0 : -1, count ? 0 : -1);
    results_->paintNow();
}

int Dwsearch3::blank()
{
    // Only the criteria are reset. The rows and the table stay, so OK can still choose from the
    // last results, and WSEARCH keeps its text until the next search.
    values.blank();
    refreshData();
    if (zControl* nameEdit = control(IDC_SEARCH_NAME))
        nameEdit->setFocus();
    chosenId_ = 0;
    return 1;
}

int Dwsearch3::ok()
{
    const int row = results_->activeRow();
    // After a search without results the table has 500 blank rows, so an active row need not have
    // a well behind it. Returning 0 here leaves the choice untouched.
    if (values.rows.empty() || row < 0 || row >= static_cast<int>(values.rows.size()))
        return 0;
    chosenId_ = values.rows[static_cast<std::size_t>(row)].wellId;
    chosenCode_ = values.rows[static_cast<std::size_t>(row)].code;
    return 1;
}

int Dwsearch3::mouseButtonDown(int, int)
{
    const int row = results_->activeRow();
    for (int c = 0; c < resultColumns; ++c) {
        // The old row is cleared before the new one is coloured, so pressing the same row again
        // leaves it highlighted. Going from row 2 to row 5 turns 2 plain and 5 coloured.
        if (highlighted_ >= 0)
            results_->setCellBackground(highlighted_, c, plain);
        if (row >= 0)
            results_->setCellBackground(row, c, highlight);
    }
    highlighted_ = row;
    results_->paintNow();
    return 1;
}

void registerWellSearch()
{
    setWellSearchRunner([](zWindow* parent, int* chosenWellId) {
        Dwsearch3 dialog(parent);
        const bool completed = dialog.run() == 1;
        // Written even when the run did not complete; the id is 0 until ok() has taken a row.
        if (chosenWellId)
            *chosenWellId = dialog.chosenWellId();
        return completed;
    });
}
