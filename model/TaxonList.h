#pragma once
// A list of taxa in name order, code order or (through Well::sortTaxa) depth
// order. It does not own its taxa: the code that made them deletes them.
#include "model/OwningList.h"

#include <string>
#include <vector>

class Taxon;

class TaxonList : public TypedList<Taxon> {
public:
    TaxonList() = default;
    TaxonList(const TaxonList&) = delete;
    TaxonList& operator=(const TaxonList&) = delete;

    // Puts the taxon before the first taxon that sorts after it in the list's
    // name order (mode 1 when none is set). With unique set, a taxon whose id is
    // met before its place is not added: -1. Otherwise the number of taxa
    // walked up to the place, the one it was put before included.
    int addSorted(Taxon* taxon, int unique);
    // Orders the list: mode 1 genus, species, subspecies; 3 species, genus; 4
    // the code of code set 1; any other category, genus, species, subspecies.
    // useSynonymy >= 0 compares preferred taxa where a taxon has one. Equal
    // taxa keep their order.
    void sort(int mode, int useSynonymy);
    // Gives every taxon its preferred taxon in the scheme (0: any scheme).
    void applySynonymy(int schemeId, int force);
    // The same for the second scheme, applied on top of the first.
    void applySecondSynonymy(int schemeId, int force);

    // The taxa in list order (walks the list, so it moves the cursor).
    std::vector<Taxon*> taxa();
    // Replaces the list's contents by the taxa in the given order.
    void assign(const std::vector<Taxon*>& taxa);
    // Forgets the request for which the list was last ordered by depth.
    void clearSortCache();

    int sortMode = 0;
    int synonymyScheme = 0;
    int secondSynonymyScheme = 0;
    // The request for which the list was last ordered by depth (Well::sortTaxa).
    int wellId = 0;
    int lastSortKey = 0;
    int inSitu = 0;
    char discipline = 0;

private:
    friend class Well;
    // What else a depth order depends on, and its answer, so that a repeated
    // request answers as the first one did.
    struct SortCache {
        bool valid = false;
        int windowSwitch = 0;
        float top = 0, base = 0;
        int analystSwitch = 0;
        std::string analyst;
        unsigned long dataVersion = 0;
        std::vector<Taxon*> order;
        int result = 0;
    } cache_;
};

// Reads the taxon of a species id and adds it in name order; a taxon whose
// read failed (reported) is not added, so that a later read can find it.
void addReadTaxon(TaxonList& list, int specId);

// Compares two taxa in a sort mode (<0, 0, >0); categories that differ only in
// case count as equal when categoryCaseBlind is set.
int compareTaxa(Taxon& a, Taxon& b, int mode, bool categoryCaseBlind = false);
