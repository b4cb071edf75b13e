#pragma once
// The stored texts of taxon distribution panels for the demo charts: the
// foraminiferal diversity on every well of the correlation chart, and the
// panels of the single-well range chart, each written through the kind's own
// settings record and field declarations.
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

// The number of foraminiferal species of each sample as a filled sawtooth,
// 12 mm wide, so that the correlation chart stays about as wide as it was.
std::string demoDiversityText(int wellId, const DemoColumnRange& range);

// The range chart's panels: ranges, presence, semi-quantitative symbols,
// percentage histograms and a filled sawtooth, each of one category; totals
// and diversity of the discipline; thin histograms of a category against the
// discipline's total.
std::vector<std::string> demoRangeChartTexts(int wellId, const DemoColumnRange& range);
