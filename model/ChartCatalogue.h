#pragma once
// The stored charts as the chart dialogs see them: listed by project, chart
// name and well name, and renamed, shared, unshared or deleted by their owner.
#include <functional>
#include <string>
#include <vector>

// What the user typed to narrow a list ("%" matches everything; texts are
// upper-cased here) and whose charts the user's own are.
struct ChartSearch {
    std::string project = "%";
    std::string name = "%";
    std::string wellName = "%";
    std::string user;  // the user's abbreviation
};

// One listed chart as stored. `well` is the well's name where the list joins
// the wells; else it is the well id as text ("" for a multi-well chart), and
// `wellId` that id.
struct ListedChart {
    int chartId = 0;
    char global = 'N';
    std::string project;
    std::string well;
    int wellId = 0;
    std::string name;
    char units = 'M';
    double top = 0;
    double base = 0;
    double scale = 0;
    std::string created;
    int creator = 0;
    std::string modified;
    int modifier = 0;
};

// The chart manager's list: the single-well charts of the user and the
// public ones with their well names, or the multi-well ones.
std::string managedChartsSql(const ChartSearch& search, bool multiWell);
// False after the failure was reported (the list then empty).
bool listManagedCharts(const ChartSearch& search, bool multiWell, std::vector<ListedChart>& charts);

// The Open Chart list: the user's own charts or the public ones; well mode 0
// single well, 1 multi-well, 2 all; newest modification first when byDate.
std::string openableChartsSql(const ChartSearch& search, bool ownOnly, int wellMode, bool byDate);
// Hands each chart to the reader while the list is still open. False after the
// statement and the driver's text were reported, in one box, when the
// statement could not run or its rows stopped short.
bool forEachOpenableChart(const ChartSearch& search, bool ownOnly, int wellMode, bool byDate,
                          const std::function<void(const ListedChart&)>& read);

// Every project that has a stored chart, trailing blanks removed, in order;
// a failure is reported and lists none.
std::vector<std::string> storedChartProjects();

// Whether the chart is stored and `user` owns it (letter case and trailing
// blanks aside).
bool ownsStoredChart(int chartId, const std::string& user);
// The stored chart's project and name; false when it is not found or the
// read failed (reported).
bool storedChartNames(int chartId, std::string& project, std::string& name);
// Whether a chart other than this one has the project and name in any letter
// case; false after a reported failure.
bool otherChartNamed(int chartId, const std::string& project, const std::string& name, bool& taken);

// The changes, each committed whole or rolled back with the failure reported,
// and made only while `user` still owns the chart.
bool renameStoredChart(int chartId, const std::string& user, const std::string& project, const std::string& name);
bool setStoredChartPublic(int chartId, const std::string& user, bool isPublic);
// The chart with its panels, log traces and lines of correlation.
bool deleteStoredChart(int chartId, const std::string& user);
