#include "model/ChartTaxa.h"

#include "model/Taxon.h"
#include "model/Well.h"

TaxonList chartTaxa;

void addChartTaxa(Well& well, char discipline)
{
    well.collectSampleTaxa(discipline, chartTaxa);
}

void releaseChartTaxa()
{
    std::vector<Taxon*> taxa = chartTaxa.taxa();
    chartTaxa.assign({});
    chartTaxa.clearSortCache();
    for (Taxon* t : taxa)
        delete t;
}
