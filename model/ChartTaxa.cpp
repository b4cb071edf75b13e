/*
 * Owns the taxa of the open chart and lets them be set aside, put back or dropped with the other
 * chart caches. The list holds plain pointers, so each step here decides who deletes them: the
 * live list, or the Kept entry they moved to.
 */
#include "model/ChartTaxa.h"

#include "model/ChartCaches.h"
#include "model/Taxon.h"
#include "model/Well.h"

TaxonList chartTaxa;

namespace {

void deleteAll(const std::vector<Taxon*>& taxa)
{
    for (Taxon* t : taxa)
        delete t;
}

// The list with the orders and synonymies applied to it: a chart opened
// anew reads its taxa and applies its schemes afresh.
class ChartTaxaCache : public ChartCache {
public:
    void setAside() override
    {
        kept_.push_back({chartTaxa.taxa(), chartTaxa.sortMode, chartTaxa.synonymyScheme,
                         chartTaxa.secondSynonymyScheme});
        // Only the pointers leave the live list; the taxa now belong to the entry just pushed and
        // must not be deleted here.
        empty();
    }
    void putBack() override
    {
        // The taxa read since the last setAside go first, as nothing else would delete them once
        // assign replaces the list. There must be an entry in kept_, so each call needs an earlier
        // setAside.
        deleteAll(chartTaxa.taxa());
        empty();
        const Kept kept = kept_.back();
        kept_.pop_back();
        chartTaxa.assign(kept.taxa);
        chartTaxa.sortMode = kept.sortMode;
        chartTaxa.synonymyScheme = kept.synonymyScheme;
        chartTaxa.secondSynonymyScheme = kept.secondSynonymyScheme;
    }
    void drop() override
    {
        deleteAll(kept_.back().taxa);
        kept_.pop_back();
    }

private:
    struct Kept {
        std::vector<Taxon*> taxa;
        int sortMode, synonymyScheme, secondSynonymyScheme;
    };
    static void empty()
    {
        chartTaxa.assign({});
        chartTaxa.clearSortCache();
        chartTaxa.sortMode = 0;
        chartTaxa.synonymyScheme = 0;
        chartTaxa.secondSynonymyScheme = 0;
    }
    std::vector<Kept> kept_;
} chartTaxaCache;

} // namespace

void addChartTaxa(Well& well, char discipline)
{
    well.collectSampleTaxa(discipline, chartTaxa);
}

void releaseChartTaxa()
{
    // The pointers are copied out so that the list is already empty when the taxa are deleted. The
    // sort mode and synonymy schemes stay as they are, unlike in setAside.
    std::vector<Taxon*> taxa = chartTaxa.taxa();
    chartTaxa.assign({});
    chartTaxa.clearSortCache();
    deleteAll(taxa);
}
