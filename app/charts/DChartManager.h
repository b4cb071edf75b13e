#pragma once
// The chart manager: the stored charts the user may see (the user's own and
// every public one), listed by project, chart name and well name, and the
// user's own renamed, shared, unshared or deleted. A change of another user's
// chart is refused before anything is asked.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class SelectChartMngCharts;
struct ChartSearch;

inline constexpr int chartManagerHelpTopic = 818;
inline constexpr int chartManagerColumns = 6;

struct ChartManagerValues {
    std::string project = "%";
    std::string name = "%";
    std::string wellName = "%";
    int multiWell = 0;

    struct Row {
        int chartId = 0;
        std::vector<std::string> cells;  // Public, Project, Well, Name, Interval, Scale
    };
    std::vector<Row> rows;

    // Opening: "%" filters; multi-well when the user's open dialog last was.
    void fill();
    void blank();
    std::string query() const;
    // Lists the charts; a query that cannot be run is reported and lists none.
    bool search();

    // The actions on the listed chart of a row (0-based); a row that is not
    // listed does nothing. Each first checks that the user owns the chart
    // (`owner` parents the boxes). True when the database changed.
    enum Action { Rename, MakePublic, MakePrivate, Delete };
    bool ownsChart(zWindow* owner, int row, Action action) const;
    bool rename(zWindow* owner, int row, const std::string& newProject, const std::string& newName);
    // Asks first ("Confirm ..."), as the buttons do.
    bool setPublic(zWindow* owner, int row, bool isPublic);
    bool remove(zWindow* owner, int row);

    std::vector<zBinding> bindings();
    ChartSearch filters() const;

private:
    bool validRow(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
};

class DChartManager : public zFormDialog {
public:
    explicit DChartManager(zWindow* parent);

    SelectChartMngCharts* table() const { return table_; }
    // The row of the table's active cell, 1-based; -1 when there is none.
    int selectedRow() const;
    ChartManagerValues values;

    int search();
    int renameChart();
    int makePublic();
    int makePrivate();
    int deleteChart();

private:
    int blankFilters();
    int chooseProjectButton();
    void showRows();
    void showRow(int row);

    zBoundControls controls_;
    SelectChartMngCharts* table_ = nullptr;
};

zTemplateSpec chartManagerTemplateSpec();
