#pragma once
// The 39 words and captions that charts draw, each with a built-in English
// text that a site may replace in CHLABELS; the same table names the chart
// font ('chart_font' row). The chart font itself is chartFontFace
// (model/ChartSettings.h). They are rows the chart draws: every open reads
// them again, and they go aside and come back with the chart.
#include <optional>
#include <string>

constexpr int chartLabelCount = 39;

// The labels in force, index 0 to 38 (empty ones until a chart read them).
extern std::string (&chartLabels)[chartLabelCount];

// The built-in text of a label ("" outside 0..38).
const char* builtInChartLabel(int index);
// The label in force whose built-in text is the given one (that text itself
// before the labels are loaded, or when no label has it).
std::string chartLabel(const std::string& builtInText);

// The built-in texts with CHLABELS's local texts over them (an empty one
// changes nothing) and its chart font, when the table exists; false when it
// could not be read (said), the texts then built-in.
bool readChartLabels(std::string (&texts)[chartLabelCount], std::optional<std::string>& font);
// Sets the built-in texts; with `withOverrides` applies what readChartLabels
// reads, its chart font too.
void loadChartLabels(bool withOverrides);
