#pragma once
// The 39 words and captions that charts draw, each with a built-in English
// text that a site may replace in CHLABELS; the same table names the chart
// font ('chart_font' row). The chart font itself is chartFontFace
// (model/ChartSettings.h).
#include <string>

constexpr int chartLabelCount = 39;

// The labels in force, index 0 to 38.
extern std::string chartLabels[chartLabelCount];

// The built-in text of a label ("" outside 0..38).
const char* builtInChartLabel(int index);
// The label in force whose built-in text is the given one (that text itself
// before the labels are loaded, or when no label has it).
std::string chartLabel(const std::string& builtInText);

// Sets the built-in texts; with `withOverrides` and when CHLABELS exists,
// applies its local texts (an empty one changes nothing) and its chart font.
void loadChartLabels(bool withOverrides);
