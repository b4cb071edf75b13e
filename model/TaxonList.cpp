/*
 * Keeps lists of taxa in order and attaches to their taxa the ones that synonymy schemes prefer.
 * compareTaxa decides the order both for addSorted, which finds the place of one new taxon, and
 * for sort, which copies the pointers out, orders them and writes them back through assign. These
 * walks share the list's one cursor. applySynonymy has to come before a sort by preferred taxa and
 * before applySecondSynonymy, which starts from its answer.
 */
#include "model/TaxonList.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/Taxon.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace {

int caseBlind(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

int compareElements(Taxon& a, Taxon& b, std::initializer_list<int> elements)
{
    for (int p : elements)
        if (int c = caseBlind(a.element(p), b.element(p)))
            return c;
    return 0;
}

// The preferred taxon of the first scheme for one taxon and scheme, or null.
std::unique_ptr<Taxon> preferredOf(int specId, int schemeId)
{
    // With schemeId 0 the query can match rows of several schemes, and only the first row fetched
    // counts. No row, a pref of 0 and a failed read all give null.
    std::string sql = "SELECT pref FROM " + qualifyTableName("SYNONYMY") + " WHERE spec_id=" + longToText(specId);
    if (schemeId != 0)
        sql += " AND sch_id=" + intToText(schemeId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return nullptr;
    }
    int pref = query.next() ? query.integer(1) : 0;
    query.close();
    if (pref == 0)
        return nullptr;
    auto taxon = std::make_unique<Taxon>(pref);
    return taxon->readFailed() ? nullptr : std::move(taxon);
}

} // namespace

int compareTaxa(Taxon& a, Taxon& b, int mode, bool categoryCaseBlind)
{
    switch (mode) {
    case 1:
        return compareElements(a, b, {Taxon::Genus, Taxon::Species, Taxon::Subspecies});
    case 3:
        return compareElements(a, b, {Taxon::Species, Taxon::Genus});
    case 4: {
        int ca = a.sipmCode(1), cb = b.sipmCode(1);
        return ca < cb ? -1 : ca > cb ? 1 : 0;
    }
    default: {
        const std::string& x = a.category();
        const std::string& y = b.category();
        // With categoryCaseBlind, "Fora" and "FORA" go on to the genus; without it the exact
        // comparison already separates them.
        if (!(categoryCaseBlind && caseBlind(x, y) == 0))
            if (int c = x.compare(y))
                return c;
        return compareElements(a, b, {Taxon::Genus, Taxon::Species, Taxon::Subspecies});
    }
    }
}

std::vector<Taxon*> TaxonList::taxa()
{
    std::vector<Taxon*> out;
    rewind();
    while (void* item = next())
        out.push_back(static_cast<Taxon*>(item));
    return out;
}

void TaxonList::assign(const std::vector<Taxon*>& list)
{
    while (pop() != nullptr) {
    }
    for (Taxon* t : list)
        push(t);
    rewind();
}

void TaxonList::clearSortCache()
{
    wellId = 0;
    lastSortKey = 0;
    inSitu = 0;
    discipline = 0;
    cache_ = SortCache{};
}

void addReadTaxon(TaxonList& list, int specId)
{
    auto taxon = std::make_unique<Taxon>(specId);
    // With unique 0 addSorted takes the taxon in every case, so the released pointer is not lost.
    if (!taxon->readFailed())
        list.addSorted(taxon.release(), 0);
}

int TaxonList::addSorted(Taxon* taxon, int unique)
{
    if (sortMode == 0)
        sortMode = 1;
    // A code-ordered list takes new taxa by the category keys.
    int mode = sortMode == 4 ? 0 : sortMode;
    int walked = 0;
    rewind();
    while (void* item = next()) {
        Taxon* t = static_cast<Taxon*>(item);
        ++walked;
        if (unique && t->id() == taxon->id())
            return -1;
        // The strict comparison puts a taxon behind those equal to it. In a list of three, a place
        // before the second returns 2 and a place at the end returns 3.
        if (compareTaxa(*taxon, *t, mode, true) < 0) {
            insert(t, taxon);
            return walked;
        }
    }
    push(taxon);
    return walked;
}

void TaxonList::sort(int mode, int useSynonymy)
{
    sortMode = mode;
    std::vector<Taxon*> list = taxa();
    auto key = [useSynonymy](Taxon* t) -> Taxon& {
        return (useSynonymy >= 0 && t->preferredTaxon()) ? *t->preferredTaxon() : *t;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](Taxon* a, Taxon* b) { return compareTaxa(key(a), key(b), mode) < 0; });
    // A comparison that cannot order the taxa leaves them as they came out.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (compareTaxa(key(list[i]), key(list[i - 1]), mode) < 0) {
            reportDbError("100000 iterations");
            break;
        }
    assign(list);
}

void TaxonList::applySynonymy(int schemeId, int force)
{
    // With scheme 3 applied, an unforced call for 0 or 3 returns here, while one for 2 looks
    // everything up again.
    if (synonymyScheme != 0 && !force && (schemeId == 0 || schemeId == synonymyScheme))
        return;
    std::vector<Taxon*> list = taxa();
    for (Taxon* t : list) {
        t->setPreferredTaxon(nullptr);
        if (t->id() != 0)
            t->setPreferredTaxon(preferredOf(t->id(), schemeId));
    }
    // An empty list leaves the scheme unset, so that a call after the list is filled still does
    // the lookups.
    if (!list.empty())
        synonymyScheme = schemeId != 0 ? schemeId : 1;
}

void TaxonList::applySecondSynonymy(int schemeId, int force)
{
    if (secondSynonymyScheme != 0 && !force && (schemeId == 0 || schemeId == secondSynonymyScheme))
        return;
    std::vector<Taxon*> list = taxa();
    for (Taxon* t : list) {
        t->setSecondPreferredTaxon(nullptr);
        // If the first scheme prefers B to A, the second scheme is asked about B and its answer is
        // attached to A.
        Taxon* base = t->preferredTaxon() ? t->preferredTaxon() : t;
        if (base->id() != 0)
            t->setSecondPreferredTaxon(preferredOf(base->id(), schemeId));
    }
    if (!list.empty())
        secondSynonymyScheme = schemeId != 0 ? schemeId : 1;
}
