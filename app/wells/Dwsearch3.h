#pragma once
// The well search (template 606): the user finds a well by name, code, country
// and field and chooses it from the results. The criteria of the last search
// stay for the run in WSEARCH ("name|code|field|country|", upper-cased).
#include "model/WellSearch.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class zTable;

enum WellSearchControl : int {
    IDD_WELL_SEARCH = 606,
    IDC_SEARCH_NAME = 623,
    IDC_SEARCH_COUNTRY = 624,
    IDC_SEARCH_CODE = 625,
    IDC_SEARCH_FIELD = 626,
    IDC_SEARCH_RESULTS = 627,
    IDC_SEARCH_OK = 628,
    IDC_SEARCH_RUN = 629,
    IDC_SEARCH_BLANK = 630,
    IDC_SEARCH_HELP = 631,
};
inline constexpr int wellSearchHelpTopic = 1007;
// The table lists at most this many wells.
inline constexpr int wellSearchRowLimit = 500;

// A message the dialog shows: its text and the box's title.
struct WellSearchNotice {
    std::string text;
    std::string title;
};

// The criteria and the results of the last search, without a screen.
struct WellSearchValues {
    std::string name = "%";
    std::string country = "%";
    std::string code = "%";
    std::string field = "%";
    std::vector<WellSearchRow> rows;
    bool overrun = false;   // more wells matched than the table lists

    // The criteria from a remembered text; a missing one is "%".
    void fromRemembered(const std::string& remembered);
    std::string remembered() const;
    // The query of the criteria as they stand.
    std::string query() const;
    // Upper-cases the criteria, remembers them in WSEARCH and runs the query.
    // False after a reported failure, the rows left as they were; otherwise
    // the message to show, if any.
    bool search(std::optional<WellSearchNotice>& notice);
    void blank();
    std::vector<zBinding> bindings();
};

class Dwsearch3 : public zFormDialog {
public:
    explicit Dwsearch3(zWindow* parent, int resourceId = IDD_WELL_SEARCH);

    int search();
    int blank();
    int ok() override;

    // The well chosen by OK (0 after a search or Blank).
    int chosenWellId() const { return chosenId_; }
    const std::string& chosenWellCode() const { return chosenCode_; }
    zTable* results() const { return results_; }
    // A left press in the results, after the table made its cell active:
    // the pressed row is highlighted.
    int mouseButtonDown(int row, int column);

    WellSearchValues values;

private:
    void showRows();

    zBoundControls controls_;
    zTable* results_ = nullptr;
    int highlighted_ = -1;
    int chosenId_ = 0;
    std::string chosenCode_;
};

zTemplateSpec wellSearchTemplateSpec();

// Makes the dialog the program's well chooser (selectWellDialog).
void registerWellSearch();
