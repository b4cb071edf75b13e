#pragma once
// The stored texts of taxon distribution panels for the demo charts: a range
// chart of the foraminiferal markers on every well of the correlation chart,
// and the panels of the single-well range chart, each written through the
// kind's own settings record and field declarations.
#include "chart/taxaProperties.h"
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

// One taxon panel of a well (0: the chart's well, for templates).
struct DemoTaxonPanel {
    std::string title;
    char discipline = 'M';
    char grouping = 'D';
    int groupId = 0;
    std::string category;
    taxaProperties settings;
};
std::string demoTaxonText(int wellId, const DemoColumnRange& range, const DemoTaxonPanel& panel);

// The foraminiferal markers (group 13) as stratigraphic ranges.
std::string demoMarkerRangeText(int wellId, const DemoColumnRange& range);

// The range chart's panels: ranges, presence, semi-quantitative symbols,
// percentage histograms, a filled sawtooth, totals and diversity, and one
// grouped by category.
std::vector<std::string> demoRangeChartTexts(int wellId, const DemoColumnRange& range);
