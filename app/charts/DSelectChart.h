#pragma once
// The Open Chart dialog: the user's own charts or the public ones, narrowed by
// project, chart name and well name and by single-well, multi-well or all
// charts, listed in a read-only table from which the user picks one.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class SelectChartMngCharts;
struct ChartSearch;

inline constexpr int openChartHelpTopic = 811;
inline constexpr int chartTableColumns = 10;

struct OpenChartValues {
    std::string project;
    std::string name;
    std::string wellName;
    int visibility = 0;  // IDC_OPEN_PRIVATE or IDC_OPEN_PUBLIC
    int wellMode = 0;    // IDC_OPEN_SINGLE_WELL, IDC_OPEN_MULTI_WELL or IDC_OPEN_ALL_CHARTS
    int byDate = 0;      // newest modification first

    // One listed chart: its id and the ten texts of its row.
    struct Row {
        int chartId = 0;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    bool searched = false;
    int chosenChartId = -1;

    // Opening: "%" filters but the open chart's project with "%" after it,
    // public when the user's default is, the well mode and order of the
    // user's last choice.
    void fill();
    // Blank: every filter "%".
    void blank();
    // The query of the current choices (filters upper-cased, texts quoted).
    std::string query() const;
    // Lists the charts; a list, or a name in its rows, that cannot be read
    // is said once and lists none. The Public choice becomes the user's
    // default when it differs.
    bool search();
    // OK on a row (0-based; -1 none): before a search or without a row nothing
    // is chosen (0); else the row's chart is chosen, the well mode and order
    // are kept as preferences, and 1.
    int choose(int row);
    // 0 single well, 1 multi-well, 2 all.
    int wellModeNumber() const;
    std::vector<zBinding> bindings();
    ChartSearch filters() const;
};

class DSelectChart : public zFormDialog {
public:
    explicit DSelectChart(zWindow* parent);

    int selectedChartId() const { return values.chosenChartId; }
    int ok() override;
    SelectChartMngCharts* table() const { return table_; }

    OpenChartValues values;

private:
    int queryCharts();
    int blankFilters();
    int chooseProjectButton();
    int wellModeChanged(int button);
    void showRows();

    zBoundControls controls_;
    SelectChartMngCharts* table_ = nullptr;
    int tableRows_ = 0;
};

zTemplateSpec openChartTemplateSpec();
