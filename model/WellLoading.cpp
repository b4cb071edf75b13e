// Filling a well with the data that panels draw: samples, sample details,
// occurrences, the taxa that occur, and events.
#include "model/Well.h"

#include "db/DepthText.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/Discs.h"
#include "model/EventDictionary.h"
#include "model/LoadScope.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// Both the discipline and the analyst key must match, so a sample studied by two analysts of one
// discipline keeps their details apart. The pointer returned is still owned by the sample, and
// null means that it has no such detail.
Sample::Smpdtl* exactDetail(Sample* s, char disc, const std::string& key)
{
    for (auto& d : s->details)
        if (d->disc == disc && d->analyst == key)
            return d.get();
    return nullptr;
}

// A SAMPLES row.
struct SampleRow {
    // One row as read, copied out of the query so that the statement is finished before any Sample
    // is built or changed.
    int id = 0;
    double top = 0, base = 0;
    // These flags keep a NULL depth apart from a real 0, which the number alone cannot show. They
    // are handed on to the sample together with the depths.
    int topNull = 0, baseNull = 0;
    std::string type;
    int gridX = 0, gridY = 0;
    RWDate created, modified;
    std::string creator, modifier, label;
};
LoadCache<std::vector<SampleRow>> sampleRows;

} // namespace

unsigned long nextWellVersion()
{
    // The count starts at 0 and is raised before it is returned: the first caller gets 1, the next
    // 2, so 0 is free to mean that no version was taken yet.
    static unsigned long last = 0;
    return ++last;
}

// Looks for this very object, not for an equal samp_id, and only unlinks it: callers go on using
// the pointer and insert it again at its new depth. It does not call samplesChanged(); that is
// left to the caller, which may move several samples first.
bool Well::removeSample(Sample* sample)
{
    samples.rewind();
    while (void* item = samples.next())
        if (item == sample) {
            samples.removeCurrent();
            return true;
        }
    return false;
}

void Well::addSample(Sample* sample)
{
    // A sample whose id the well already holds is not added, and nothing is reported. Samples with
    // id 0 skip this check, so more than one of them can be held.
    if (sample->samp_id != 0 && findSampleById(&samples, sample->samp_id))
        return;
    insertSampleByDepth(&samples, sample);
    samplesChanged();
}

// Merges the SAMPLES rows into the list. A sample already held is updated in place, so pointers to
// it stay good; an unknown id gets a new Sample. Held samples that no row names are left as they
// are, also on a reload.
void Well::loadSamples(int reload)
{
    if (samplesLoaded && !reload)
        return;
    // Read once a load: every panel and temporary well of the load that
    // (re)reads the samples gets the same rows in the same transaction.
    std::vector<SampleRow> rows;
    // A local copy lets the lambda capture a plain number instead of the Well itself.
    const int wellId = well_id;
    if (sampleRows.get(well_id, rows, [wellId](std::vector<SampleRow>& read) {
            SqlQuery query("SELECT samp_id, top_depth, base_depth, type, grid_x, grid_y, created, modified, "
                           "creator, modifier,label FROM " +
                           qualifyTableName("SAMPLES") + " WHERE well_id=" + longToText(wellId) + " ORDER BY samp_id");
            if (query.failed()) {
                query.reportFailure(false, "Error selecting sample list\n");
                return LookUp::Failed;
            }
            while (query.next()) {
                SampleRow row;
                row.id = query.integer(1);
                row.top = query.numberOrNull(2, &row.topNull);
                row.base = query.numberOrNull(3, &row.baseNull);
                row.type = query.text(4);
                row.gridX = query.integer(5);
                row.gridY = query.integer(6);
                row.created = parseDate(query.text(7));
                row.modified = parseDate(query.text(8));
                row.creator = query.text(9);
                row.modifier = query.text(10);
                row.label = query.text(11);
                read.push_back(std::move(row));
            }
            // A read that broke off halfway counts as failed as a whole. The caller then returns
            // before it touches the list and samplesLoaded stays as it was, so half a well is not
            // merged.
            if (query.fetchFailed()) {
                query.close();
                query.reportFailure(false, "Error selecting sample list\n");
                return LookUp::Failed;
            }
            return LookUp::Found;
        }) == LookUp::Failed)
        return;
    SampleIdIndex index(samples);
    // Into an empty list every sample goes by depth, equal depths in the order
    // read: one stable sort does the same as inserting one by one.
    const bool fresh = samples.count() == 0;
    // New samples of a fresh read wait here until the loop ends. They are in the index already but
    // not in the list.
    std::vector<Sample*> added;
    for (const SampleRow& row : rows) {
        const int id = row.id;
        const int topNull = row.topNull, baseNull = row.baseNull;
        const double top = row.top, base = row.base;
        const std::string& typeText = row.type;
        const std::string& label = row.label;

        // Only values that differ are set. The depths are compared exactly, and each NULL flag
        // travels with its depth.
        if (Sample* s = index.find(id)) {
            bool moved = false;
            if (s->top_depth != top) {
                s->setTopDepth(top, 'M', topNull);
                moved = true;
            }
            if (s->base_depth != base) {
                s->setBaseDepth(base, 'M', baseNull);
                moved = true;
            }
            if (moved)
                s->fillMissingDepth();
            // The row holds the type as text while the sample answers with a code, so the text is
            // converted before the two are compared.
            if (s->getType() != sampleTypeCode(typeText))
                s->setType(typeText);
            if (s->getLabel() != label)
                s->setLabel(label);
            // The list is ordered by depth, so a sample whose depth changed has to be taken out
            // and inserted again. One that is not in the list yet, because it still waits in
            // `added`, makes removeSample() return false and is not inserted here, which would put
            // it in twice.
            if (moved && removeSample(s))
                insertSampleByDepth(&samples, s);
            continue;
        }
        auto* s = new Sample(well_id, id, top, typeText, row.gridX, row.gridY, base, topNull, baseNull);
        if (!label.empty())
            s->setLabel(label);
        s->setCreated(row.created, row.creator, 0);
        s->setModified(row.modified, row.modifier);
        // The sample has just come from the database, so it is marked as saved.
        s->saved = 1;
        index.add(s);
        if (fresh)
            added.push_back(s);
        else
            insertSampleByDepth(&samples, s);
    }
    if (fresh) {
        // The rows come in samp_id order and the sort is stable: samples 7 and 9, both at 1200 m,
        // stay 7 before 9. An unstable sort could swap them from one load to the next.
        std::stable_sort(added.begin(), added.end(),
                         [](Sample* a, Sample* b) { return a->getDepth('M') < b->getDepth('M'); });
        for (Sample* s : added)
            samples.push(s);
    } else {
        // Samples read again go back in the order the shifts in force give
        // them, as after a fresh read.
        const std::vector<Sample*> held = samples.samples();
        // One shifted sample is enough to have the whole list ordered by shifted depths.
        resortSamples(std::any_of(held.begin(), held.end(), [](const Sample* s) { return s->shifted != 0; }));
    }
    samplesLoaded = 1;
    samplesChanged();
}

// Reads the details of one discipline and hangs each on its sample. With an analyst key given,
// rows of other analysts are read and passed over. It needs loadSamples() first, since a detail
// has nowhere to go without its sample.
void Well::LoadSampleDetails(char disc, const std::string& analyst)
{
    if (!samplesLoaded) {
        reportDbError("Attempt to load sample details before samples");
        return;
    }
    // The loaded flags are kept per discipline, not per analyst.
    const int slotIndex = disciplineIndex(disc);
    if (detailsLoaded[slotIndex])
        return;
    std::string sql = "SELECT s.samp_id,u.abr,h.analy_no,s.picker,s.source,s.barren,s.modified,s.modifier,s.weight,"
                      "s.coarse,s.medium,s.fine,s.notes,s.proximal,s.distal,h.red,h.green,h.blue,h.abnsch_id FROM " +
                      qualifyTableName("SMPDTL") + " s," + qualifyTableName("ANALY_HDR") + " h," +
                      qualifyTableName("USERDEF") + " u WHERE s.well_id=" + longToText(well_id) +
                      " AND h.disc_id=" + quoteChar(disc) +
                      " AND h.analyst=u.user_id AND s.analy_id=h.analy_id AND s.well_id=h.well_id"
                      " ORDER BY 1,s.analy_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error selecting sample details list\n");
        return;
    }
    SampleIdIndex index(samples);
    // Remembers the ids already reported: three detail rows of an unknown sample 12 give one
    // message, not three.
    std::set<int> unmatched;
    while (query.next()) {
        int id = query.integer(1);
        // One analyst's details are told by their key, not in the query: an
        // abbreviation may hold a '/' or end in blanks, which the read drops.
        std::string key = analystKey(query.text(2), query.integer(3));
        if (!analyst.empty() && key != analyst)
            continue;
        Sample* s = index.find(id);
        if (!s) {
            if (unmatched.insert(id).second)
                reportDbError("Unmatched sample details for sample: " + std::to_string(id));
            continue;
        }
        std::string picker = query.text(4);
        std::string source = query.text(5);
        char barren = query.character(6);
        RWDate modified = parseDate(query.text(7));
        std::string modifier = query.text(8);
        Sample::Smpdtl* d = s->addDetail(disc, key, picker, source, barren, modified, modifier);
        // Set when a detail is stored, so a discipline that yields no matching row is asked for
        // again at the next call.
        detailsLoaded[slotIndex] = 1;
        d->weight = static_cast<float>(query.number(9));
        d->coarse = static_cast<float>(query.number(10));
        d->medium = static_cast<float>(query.number(11));
        d->fine = static_cast<float>(query.number(12));
        // Longer notes are cut to the width the sample keeps.
        d->notes = query.text(13).substr(0, Sample::notesWidth);
        d->proximal = query.integer(14);
        d->distal = query.integer(15);
        d->red = query.integer(16);
        d->green = query.integer(17);
        d->blue = query.integer(18);
        d->abnsch_id = query.integer(19);
    }
    query.close();
    if (query.fetchFailed()) {
        // After a broken read the flag is taken back, so that the next call queries again. Details
        // stored up to then stay on their samples, which is why samplesChanged() follows in this
        // case too.
        detailsLoaded[slotIndex] = 0;
        query.reportFailure(false, "Error selecting sample details list\n");
    }
    samplesChanged();
}

// Reads the occurrences of one discipline, sample by sample. It leans on the query's order: all
// rows of a sample come together, and within them all rows of a taxon. Rows are gathered in
// `pending` and handed to their details when the sample changes. With reload set the query runs
// again, but details already marked complete keep what they have.
void Well::loadFss(char disc, const std::string& analyst, int reload)
{
    const int slotIndex = disciplineIndex(disc);
    if (occurrencesLoaded[slotIndex] && !reload)
        return;
    // Columns are named through their table: USERDEF may have a COLOUR column too.
    std::string sql = "SELECT t.samp_id,u.abr,h.analy_no,t.spec_id,t.status,t.ident_type,t.abund,t.caved,t.marker,"
                      "t.medium,t.coarse,t.fine,t.preserv,t.colour,t.comments FROM " +
                      qualifyTableName("TAXONOCC") + " t," + qualifyTableName("ANALY_HDR") + " h," +
                      qualifyTableName("USERDEF") + " u WHERE t.well_id=" + longToText(well_id) +
                      " AND t.well_id=h.well_id AND h.disc_id=" + quoteChar(disc) + " AND h.analy_id=t.analy_id ";
    sql += " AND u.user_id=h.analyst ORDER BY t.samp_id, t.spec_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error selecting fss list\n");
        return;
    }
    SampleIdIndex index(samples);
    std::set<int> missing;
    bool reportedNoDetail = false;
    Sample* current = nullptr;
    std::vector<Sample::Smpdtl*> filled;   // details of the current sample that received rows
    // The current sample's rows wait here, so that each detail takes its
    // occurrences in one block of the size they need.
    std::vector<std::pair<Sample::Smpdtl*, Fssabnd>> pending;
    // Finishes the current sample: sorts its waiting rows, moves them into their details, marks
    // those details complete and empties both lists. It does nothing when no rows wait, so the
    // call before the first sample is harmless.
    auto markComplete = [&filled, &pending]() {
        // A taxon recorded twice by one analysis comes in the database's own
        // order; every value breaks the tie, so each database shows the same.
        // The rows of a taxon are next to each other, and sorted where they
        // stand: each analysis takes its own in that order.
        auto values = [](const Fssabnd& o) {
            // The tuple refers to the occurrence's own members, so comparing two occurrences
            // copies no text.
            return std::tie(o.status, o.ident_type, o.abund, o.medium, o.coarse, o.fine, o.caved, o.marker,
                            o.preserv, o.colour, o.comments);
        };
        // Walks over runs of equal spec_id. For taxa 4, 4, 7 the first run has two rows and is
        // sorted, the second has one and is left. The pairs are sorted whole, so each occurrence
        // keeps its detail.
        for (auto run = pending.begin(); run != pending.end();) {
            auto end = std::find_if(run, pending.end(),
                                    [&run](const auto& p) { return p.second.spec_id != run->second.spec_id; });
            if (end - run > 1)
                std::sort(run, end,
                          [&values](const auto& a, const auto& b) { return values(a.second) < values(b.second); });
            run = end;
        }
        // With five rows waiting, three for one analysis and two for another, the first pass
        // counts 3 and moves those three, the second counts 2. The rows of one detail keep their
        // sorted order.
        for (auto* d : filled) {
            std::size_t count = 0;
            for (auto& [into, occurrence] : pending)
                count += into == d;
            d->occurrences.reserve(d->occurrences.size() + count);
            for (auto& [into, occurrence] : pending)
                if (into == d)
                    d->occurrences.push_back(std::move(occurrence));
            d->occurrencesComplete = 1;
        }
        filled.clear();
        pending.clear();
    };

    while (query.next()) {
        int sampId = query.integer(1);
        std::string key = analystKey(query.text(2), query.integer(3));
        if (!analyst.empty() && key != analyst)
            continue;
        // Rows of one sample follow each other, so the index is asked only when the id changes.
        Sample* s = (current && current->samp_id == sampId) ? current : index.find(sampId);
        if (!s) {
            // An id that was not found before is skipped quietly, without a further read or
            // message.
            if (missing.count(sampId))
                continue;
            // The occurrence names a sample that the well does not hold, so it is read on its own.
            // The smart pointer frees it again if the id turns out not to exist, which shows as a
            // samp_id of 0.
            auto read = std::make_unique<Sample>(well_id, sampId);
            if (read->samp_id == 0) {
                missing.insert(sampId);
                reportDbError("sample id not in database in well.loadFss");
                continue;
            }
            read->loadDetails(disc, key);
            // Occurrences need a detail to hang on. If the sample has none for this analysis, an
            // empty one is made and the gap is reported, so that the rows are still kept.
            if (!exactDetail(read.get(), disc, key)) {
                read->addDetail(disc, key, std::string(), std::string(), 'N', RWDate(), std::string());
                reportDbError("Occurrence record found with no sample details at: " +
                              read->formatDepthRange(type, 'M', 0, 1, 0, 0));
            }
            // From here on the well's list holds the sample. It goes into the index as well, or a
            // later row with the same id would read it a second time.
            s = read.release();
            addSample(s);
            index.add(s);
        }
        // The waiting rows belong to the previous sample and must be placed before `current` moves
        // on.
        if (s != current) {
            markComplete();
            current = s;
        }
        Sample::Smpdtl* d = exactDetail(s, disc, key);
        if (!d) {
            // An occurrence of an analysis that the sample has no detail for
            // cannot be placed: it is left out, and said once.
            if (!reportedNoDetail) {
                reportedNoDetail = true;
                reportDbError("Warning: cannot add taxonocc records to null analyst for sample: " +
                              s->formatDepthRange(type, 'M', 0, 1, 0, 0));
            }
            continue;
        }
        // This detail got its occurrences in an earlier load; taking the row again would double
        // them.
        if (d->occurrencesComplete)
            continue;
        // A count cannot be negative; NULL reads as 0.
        int medium = std::max(0, query.integer(10));
        int coarse = std::max(0, query.integer(11));
        int fine = std::max(0, query.integer(12));
        // The reference points into `pending` and is good only until the next emplace_back, which
        // may move the elements. The remaining values are therefore filled in at once.
        Fssabnd& occurrence =
            pending.emplace_back(d, Fssabnd(sampId, query.integer(4), query.character(5), query.character(6),
                                            query.text(7), medium, query.character(8),
                                            query.character(9) == 'Y' ? 1 : 0, 'C', 'A'))
                .second;
        occurrence.setCounts(coarse, fine);
        occurrence.preserv = query.text(13);
        occurrence.colour = query.text(14);
        occurrence.comments = query.text(15);
        s->noOccurrences[slotIndex] = 0;
        // Each detail is listed once. Listed twice, it would be given its occurrences a second
        // time after they had been moved out.
        if (std::find(filled.begin(), filled.end(), d) == filled.end())
            filled.push_back(d);
    }
    // No change of sample follows the last one, so its rows are placed here.
    markComplete();
    query.close();
    if (query.fetchFailed()) {
        query.reportFailure(false, "Error selecting fss list\n");
        samplesChanged();
        return;
    }
    // Reached only when every row was fetched; after a failed read the flag is not set here.
    occurrencesLoaded[slotIndex] = 1;
    samplesChanged();
}

// Replaces the lithology shares of all samples. They are cleared first, since the rows are
// appended and a second call would otherwise double them.
void Well::loadSampleLithology()
{
    for (Sample* s : samples.samples())
        s->lithology.clear();
    std::string sql = "SELECT s.samp_id, l.descr, l.abr, s.lith_id, s.percnt FROM " + qualifyTableName("VXSLITH") +
                      " s, " + qualifyTableName("LITHDESC") + " l WHERE s.well_id=" + longToText(well_id) +
                      " AND s.lith_id=l.lith_id ORDER BY s.samp_id, s.lith_id, s.percnt";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    SampleIdIndex index(samples);
    Sample* current = nullptr;
    while (query.next()) {
        Slith share;
        share.samp_id = query.integer(1);
        if (!current || current->samp_id != share.samp_id)
            current = index.find(share.samp_id);
        // Rows of samples the well does not hold are never shown.
        if (!current)
            continue;
        share.description = query.text(2);
        share.abbreviation = query.text(3);
        share.lith_id = query.integer(4);
        share.percnt = query.integer(5);
        current->lithology.push_back(std::move(share));
    }
    query.close();
    // Samples without a row are marked too: an empty lithology then means that there is none, not
    // that it was not read.
    for (Sample* s : samples.samples())
        s->lithologyLoaded = 1;
}

// The flags cover the whole discipline, so they are cleared even when one analyst's details are
// removed. A later loadFss() then queries the discipline again and skips the details that are
// still complete.
void Well::unloadDiscipline(char disc, const std::string& analyst)
{
    for (Sample* s : samples.samples())
        s->removeDetails(disc, analyst);
    detailsLoaded[disciplineIndex(disc)] = 0;
    occurrencesLoaded[disciplineIndex(disc)] = 0;
    samplesChanged();
}

// Adds to the list each taxon that occurs in the samples and is not in it yet; disc 0 takes every
// discipline. With 4 in the list and occurrences of 4, 9 and 9, only 9 is added, and once.
void Well::collectSampleTaxa(char disc, TaxonList& list)
{
    std::unordered_set<int> held;
    for (Taxon* t : list.taxa())
        held.insert(t->id());
    for (Sample* s : samples.samples())
        for (auto& d : s->details) {
            if (disc != 0 && d->disc != disc)
                continue;
            for (auto& o : d->occurrences)
                if (held.insert(o.spec_id).second)
                    addReadTaxon(list, o.spec_id);
        }
}

// Orders the list by where its taxa occur in this well and returns how many leading taxa were
// found there. Key 1 sorts by depth ascending, key 2 descending; keys 3 and 4 search like 1 and 2
// but leave the order alone, and key 5 does no search.
int Well::sortTaxa(TaxonList& list, int key, char disc, int inSitu, int window, float top, float base, char unit,
                   int analystSwitch, const std::string& analyst)
{
    // The window is compared in metres, both in the search and in the cache, so feet are converted
    // first: 1000 ft becomes about 304.8 m.
    if (unit == 'F') {
        top *= metresPerFootF;
        base *= metresPerFootF;
    }
    auto& cache = list.cache_;
    // The last result holds only if every input is the same. The window's limits and the analyst
    // count only when their switch is on, and the order is compared too, because the list may have
    // been rearranged elsewhere since.
    if (cache.valid && list.lastSortKey == key && list.wellId == well_id && list.inSitu == inSitu &&
        list.discipline == disc && cache.windowSwitch == window && (!window || (cache.top == top && cache.base == base)) &&
        cache.analystSwitch == analystSwitch && (!analystSwitch || cache.analyst == analyst) &&
        cache.dataVersion == dataVersion && cache.order == list.taxa())
        return cache.result;

    list.lastSortKey = key;
    list.wellId = well_id;
    list.inSitu = inSitu;
    list.discipline = disc;
    // The list's own order comes first, so that taxa at the same depth keep it through the stable
    // sorts below.
    list.sort(list.sortMode != 0 ? list.sortMode : 1, -1);

    std::vector<Taxon*> taxa = list.taxa();
    int result = static_cast<int>(taxa.size());
    const int mode = key == 3 ? 1 : key == 4 ? 2 : key;
    if (key != 5 && taxa.size() >= 2) {
        std::vector<std::pair<double, Taxon*>> depths;
        depths.reserve(taxa.size());
        for (Taxon* t : taxa) {
            Sample* s = samples.findExtremeOccurrence(t->id(), mode, inSitu, allSampleTypes, disc, !inSitu, window,
                                                      top, base, analystSwitch, analyst);
            // A taxon without an occurrence gets a depth beyond any real one, on the side that
            // sorts last: 99999 for key 1, -99999 for key 2.
            depths.emplace_back(s ? s->getDepth('M', 0, 1) : (key == 1 ? 99999.0 : -99999.0), t);
        }
        // The searches mark range ends on the occurrences: orders computed
        // before now may rest on other marks.
        samplesChanged();
        if (key == 1)
            std::stable_sort(depths.begin(), depths.end(), [](auto& a, auto& b) { return a.first < b.first; });
        else if (key == 2)
            std::stable_sort(depths.begin(), depths.end(), [](auto& a, auto& b) { return a.first > b.first; });
        // Counts up to the first taxon that was not found. With key 1, depths 1200, 1350 and 99999
        // give 2.
        result = 0;
        for (auto& [depth, taxon] : depths) {
            if (key == 1 ? !(depth < 99998.0) : !(depth >= -99998.0))
                break;
            ++result;
        }
        for (std::size_t i = 0; i < taxa.size(); ++i)
            taxa[i] = depths[i].second;
        list.assign(taxa);
    }
    cache.valid = true;
    cache.windowSwitch = window;
    cache.top = top;
    cache.base = base;
    cache.analystSwitch = analystSwitch;
    cache.analyst = analyst;
    // Taken after the samplesChanged() above. A version noted before it could differ at the next
    // call and make the cache useless.
    cache.dataVersion = dataVersion;
    cache.order = list.taxa();
    cache.result = result;
    return result;
}

// Moves occurrences recorded under a junior name to related taxa of the list. An empty analyst
// means every analyst of the discipline; otherwise only samples with a detail of that analyst are
// touched.
void Well::mergeSynonyms(char disc, const std::string& analyst, TaxonList& list)
{
    std::vector<Taxon*> taxa = list.taxa();
    std::vector<Taxon*> juniors;
    for (Taxon* t : taxa)
        if (t->preferredTaxon())
            juniors.push_back(t);
    std::vector<Sample*> held = samples.samples();
    for (Taxon* s : juniors) {
        int senior = s->preferredTaxon()->id();
        for (Taxon* t : taxa) {
            // A target is the preferred taxon itself or another taxon with the same preferred one.
            // The junior's own id is passed over, as replacing it by itself would do nothing.
            bool match = t->id() == senior || (t->preferredTaxon() && t->preferredTaxon()->id() == senior);
            if (!match || t->id() == s->id())
                continue;
            for (Sample* sample : held) {
                if (analyst.empty()) {
                    sample->replaceTaxon(disc, s->id(), t->id());
                    continue;
                }
                for (auto& d : sample->details)
                    if (d->disc == disc && d->analyst == analyst)
                        sample->replaceTaxon(disc, analyst, s->id(), t->id());
            }
        }
    }
    samplesChanged();
}

// Brings depths and types of the held samples up to date with the database. Rows of samples the
// well does not hold are ignored, so nothing is added here.
void Well::refreshSampleDepths()
{
    std::string sql = "SELECT samp_id,top_depth,base_depth,type FROM " + qualifyTableName("samples") +
                      " WHERE well_id = " + longToText(well_id);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    SampleIdIndex index(samples);
    std::vector<Sample*> moved;
    while (query.next()) {
        Sample* s = index.find(query.integer(1));
        if (!s)
            continue;
        int topNull = 0, baseNull = 0;
        double top = query.numberOrNull(2, &topNull);
        double base = query.numberOrNull(3, &baseNull);
        std::string code = sampleTypeCode(query.text(4));
        // Differences below 0.0001 m are taken for rounding: 1500.00005 against 1500 does not
        // count as moved. A changed type alone is enough to go on.
        if (std::fabs(top - s->top_depth) < 0.0001 && std::fabs(base - s->base_depth) < 0.0001 &&
            code == s->getType())
            continue;
        s->top_depth = top;
        s->topNull = topNull;
        s->base_depth = base;
        s->baseNull = baseNull;
        s->setType(code);
        s->fillMissingDepth();
        moved.push_back(s);
    }
    query.close();
    // The list is rearranged after the reading is over, and only for the samples that changed.
    for (Sample* s : moved)
        if (removeSample(s))
            insertSampleByDepth(&samples, s);
    samplesChanged();
}

// Replaces all events held by those of one interpretation. The result of readEvents() is not
// passed on; a failure has been reported there.
void Well::loadEvents(int interpretation, EVdictList& dictionary, int orderByName, int basesFirst)
{
    readEvents(interpretation, dictionary, orderByName, basesFirst, true);
}

// Adds one interpretation's events beside those of others. Its own are removed first, so a
// repeated call does not double them, and -1 keeps the order the list has.
bool Well::addVersionEvents(int interpretation, EVdictList& dictionary)
{
    removeVersionEvents(interpretation);
    return readEvents(interpretation, dictionary, -1, 0, false);
}

void Well::removeVersionEvents(int interpretation)
{
    events.rewind();
    while (void* item = events.next()) {
        auto* e = static_cast<EVt*>(item);
        if (e->interp_id == interpretation) {
            // Unlinking does not free the event, so it is deleted separately, and only after the
            // list has let go of it.
            events.removeCurrent();
            delete e;
        }
    }
}

bool Well::readEvents(int interpretation, EVdictList& dictionary, int orderByName, int basesFirst, bool replace)
{
    std::string sql = "SELECT ev_id, ev_type, samp_id ,disc_id,analyst,qualifier,comments,source,company,modified "
                      "FROM " +
                      qualifyTableName("EVENTS") + " WHERE well_id = " + longToText(well_id) +
                      " AND interp_id=" + longToText(interpretation) + " ORDER BY samp_id, ev_id, ev_type, analyst";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    // This comes after the check of the query, so a query that fails at once leaves the old events
    // in place.
    if (replace) {
        // The list holds the events of one interpretation: whatever it held goes.
        while (EVt* e = events.pop())
            delete e;
    }
    if (orderByName >= 0)
        events.resort(orderByName, basesFirst);
    // The events are built with the sample index and may bring samples into the well. The count
    // before and after tells whether samplesChanged() is needed.
    const int before = samples.count();
    SampleIdIndex index(samples);
    while (query.next()) {
        int evId = query.integer(1);
        char kind = query.character(2);
        int sampId = query.integer(3);
        auto* e = new EVt(well_id, interpretation, evId, kind, sampId, index, dictionary);
        e->disc_id = query.character(4);
        e->analyst = query.text(5);
        e->qualifier = query.text(6);
        e->comments = query.text(7);
        e->source = query.text(8);
        e->company = query.text(9);
        e->modified = parseDate(query.text(10));
        events.insertSorted(e, basesFirst);
    }
    query.close();
    // Events fetched before the failure stay in the list; false tells the caller that they may not
    // be all.
    if (query.fetchFailed()) {
        query.reportFailure();
        samplesChanged();
        return false;
    }
    if (samples.count() != before)
        samplesChanged();
    return true;
}

// Removes and deletes the first event with this id, whatever its interpretation, and stops there.
// An unknown id changes nothing.
void Well::removeEvent(int evId)
{
    events.rewind();
    while (void* item = events.next()) {
        auto* e = static_cast<EVt*>(item);
        if (e->ev_id == evId) {
            events.removeCurrent();
            delete e;
            return;
        }
    }
}
