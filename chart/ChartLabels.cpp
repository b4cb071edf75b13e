/*
 * Keeps the words that charts draw: built-in texts, with the local texts of CHLABELS laid over
 * them by readChartLabels. The labels in force are filled by readForChart, which the ChartKept
 * object is given, or by loadChartLabels. Both write the array that chartLabels refers to, and
 * both may change chartFontFace.
 */
#include "chart/ChartLabels.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"

#include <algorithm>
#include <iterator>

namespace {

// The position is the label's index. There must be chartLabelCount entries: a missing one would
// compile as a null pointer, which std::string cannot take.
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

bool readChartLabels(std::string (&texts)[chartLabelCount], std::optional<std::string>& font)
{
    for (int i = 0; i < chartLabelCount; ++i)
        texts[i] = builtIn[i];
    font.reset();
    if (!tableExists("CHLABELS"))
        return true;
    // Texts come back without trailing blanks, so a label that ends in one
    // ("Samples ") is matched without it.
    std::string stored[chartLabelCount];
    for (int i = 0; i < chartLabelCount; ++i) {
        stored[i] = builtIn[i];
        trimRight(stored[i]);
    }
    // Rows are gathered here and applied only after the whole read succeeded, so a failure leaves
    // the built-in texts and no font. Of several rows for one label the last counts.
    std::string local[chartLabelCount];
    std::optional<std::string> storedFont;
    if (!forEachRow("SELECT global, local FROM " + qualifyTableName("CHLABELS"), [&](const SqlQuery& query) {
            std::string global = query.text(1);
            std::string text = query.text(2);
            if (global == "chart_font") {
                storedFont = text;
                return;
            }
            for (int i = 0; i < chartLabelCount; ++i)
                if (global == stored[i]) {
                    local[i] = text;
                    break;
                }
        }))
        return false;
    for (int i = 0; i < chartLabelCount; ++i)
        if (!local[i].empty())
            texts[i] = local[i];
    font = storedFont;
    return true;
}

namespace {

struct Labels {
    std::string texts[chartLabelCount];
    bool read = false;
};

bool readForChart(Labels& labels)
{
    if (labels.read)
        return true;
    // Read into locals first, so that a failed read leaves the labels as they were.
    std::string texts[chartLabelCount];
    std::optional<std::string> font;
    if (!readChartLabels(texts, font))
        return false;
    std::copy(std::begin(texts), std::end(texts), std::begin(labels.texts));
    // Without a chart_font row the default face comes back, so an earlier chart's font does not
    // carry over.
    chartFontFace = font.value_or(ChartSettings{}.chartFontFace);
    labels.read = true;
    return true;
}

ChartKept<Labels> labels(readForChart);

} // namespace

// Must stay below labels, as the statics of one source file are initialised in order.
std::string (&chartLabels)[chartLabelCount] = labels->texts;

void loadChartLabels(bool withOverrides)
{
    std::optional<std::string> font;
    if (!withOverrides) {
        for (int i = 0; i < chartLabelCount; ++i)
            chartLabels[i] = builtIn[i];
        return;
    }
    // A failed read needs no branch, as it leaves built-in texts and no font. Without a font
    // chartFontFace stays as it is, unlike in readForChart.
    readChartLabels(chartLabels, font);
    if (font)
        chartFontFace = *font;
}
