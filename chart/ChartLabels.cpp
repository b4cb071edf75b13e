#include "chart/ChartLabels.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"

std::string chartLabels[chartLabelCount];

namespace {

const char* const builtIn[chartLabelCount] = {
    "Scheme", "Samples ", "Chrono.", "Biozone", "Lstrat.", "Analyst", "Barren", "Micro.", "Nanno.", "Paly.",
    "Macro.", "Various", "Not to scale", "Section", "Well Name", "Operator", "Code", "Well Code", "Interval",
    "Scale", "Chart date", "Project", "Chart", "Chart Key", "Base Lithology", "Lithology Qualifiers",
    "Lithology Accessories", "Lithology Stringers", "IGD Boundary Key", "Sampling", "Correlation lines", "Cores",
    "Casing", "Spudded", "Completed", "Lat/Long", "Data Source", "Analyst(s)", "Palaeontological Observations",
};

} // namespace

const char* builtInChartLabel(int index)
{
    return index >= 0 && index < chartLabelCount ? builtIn[index] : "";
}

std::string chartLabel(const std::string& builtInText)
{
    for (int i = 0; i < chartLabelCount; ++i)
        if (builtInText == builtIn[i])
            return chartLabels[i].empty() ? builtInText : chartLabels[i];
    return builtInText;
}

void loadChartLabels(bool withOverrides)
{
    for (int i = 0; i < chartLabelCount; ++i)
        chartLabels[i] = builtIn[i];
    if (!withOverrides || !tableExists("CHLABELS"))
        return;
    std::string sql = "SELECT global, local FROM " + qualifyTableName("CHLABELS");
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // Texts come back without trailing blanks, so a label that ends in one
    // ("Samples ") is matched without it.
    std::string stored[chartLabelCount];
    for (int i = 0; i < chartLabelCount; ++i) {
        stored[i] = builtIn[i];
        trimRight(stored[i]);
    }
    std::string local[chartLabelCount];
    while (query.next()) {
        std::string global = query.text(1);
        std::string text = query.text(2);
        if (global == "chart_font") {
            chartFontFace = text;
            continue;
        }
        for (int i = 0; i < chartLabelCount; ++i)
            if (global == stored[i]) {
                local[i] = text;
                break;
            }
    }
    query.close();
    for (int i = 0; i < chartLabelCount; ++i)
        if (!local[i].empty())
            chartLabels[i] = local[i];
}
