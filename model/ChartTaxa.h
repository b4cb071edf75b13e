#pragma once
// The taxa of the open chart: every binding of a taxon panel to a well and a
// discipline adds that well's taxa of the discipline, without repeats and in
// name order. The list owns them; panels' plotted lists point into it, so it
// only grows while a chart is open. Each open starts it empty: the chart it
// replaces takes its taxa aside with it.
#include "model/TaxonList.h"

extern TaxonList chartTaxa;

// Adds the taxa that occur in the well's samples for the discipline.
class Well;
void addChartTaxa(Well& well, char discipline);
// Deletes every taxon (the chart is closed: no panel points into it).
void releaseChartTaxa();
