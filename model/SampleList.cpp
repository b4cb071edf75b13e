/*
 * Walks depth-ordered lists of samples to find neighbours, the highest or lowest occurrence of a
 * taxon, and samples by id. The list walks share the list's single cursor, so each begins with a
 * rewind, and a walk nested in another on the same list would disturb it. A lookup by id scans the
 * list, while the index sorts pairs of id and pointer once and then searches them by halving.
 */
#include "model/SampleList.h"

#include "model/Sample.h"

#include <algorithm>

// Copies the pointers out first, so that callers can loop without holding the list's cursor; the
// samples themselves are not copied.
std::vector<Sample*> SampleList::samples()
{
    std::vector<Sample*> out;
    rewind();
    while (void* item = next())
        out.push_back(static_cast<Sample*>(item));
    return out;
}

// Relies on the cursor standing just past the match, so one more step yields the neighbour.
Sample* SampleList::sampleAfter(Sample* sample)
{
    rewind();
    while (void* item = next())
        if (item == sample)
            return static_cast<Sample*>(next());
    return nullptr;
}

// Null means either that the sample is first or that it is not in the list.
Sample* SampleList::sampleBefore(Sample* sample)
{
    Sample* previous = nullptr;
    rewind();
    while (void* item = next()) {
        if (item == sample)
            return previous;
        previous = static_cast<Sample*>(item);
    }
    return nullptr;
}

// Keeps two running bests in one pass: samples passing the inSitu test, and those passing only
// with the fallback flag. Any in-situ hit beats every fallback hit: in mode 1, in situ at 1500 m
// wins over a fallback at 1200 m. The call also writes the extreme flags of the chosen sample's
// occurrences.
Sample* SampleList::findExtremeOccurrence(int taxonId, int mode, int inSitu, int typeMask, char disc, int fallback,
                                          int window, float top, float base, int analystSwitch,
                                          const std::string& analyst)
{
    // Mode 1 seeks the smallest depth and so starts high; other modes seek the largest and start
    // low.
    const double start = mode == 1 ? 99999.0 : -99999.0;
    Sample* inSituSample = nullptr;
    Sample* fallbackSample = nullptr;
    double inSituDepth = start, fallbackDepth = start;
    bool inSituFound = false;
    auto better = [mode](double depth, double running) { return mode == 1 ? depth < running : depth > running; };
    const std::string key = analystSwitch ? analyst : std::string();
    for (Sample* s : samples()) {
        double depth = s->getDepth('M', 0, 1);
        // The 0.01 m margin absorbs rounding: with top 100, a depth of 99.995 still counts.
        if (window && !(top - 0.01 < depth && depth < base + 0.01))
            continue;
        if (analystSwitch && !s->hasAnalyst(analyst))
            continue;
        if (!(s->getTypeMask() & typeMask))
            continue;
        if (s->hasOccurrence(taxonId, mode, inSitu, disc, key, 0)) {
            inSituFound = true;
            if (better(depth, inSituDepth)) {
                inSituDepth = depth;
                inSituSample = s;
            }
        } else if (s->hasOccurrence(taxonId, mode, fallback, disc, key, 0)) {
            if (better(depth, fallbackDepth)) {
                fallbackDepth = depth;
                fallbackSample = s;
            }
        }
    }
    Sample* result = inSituFound ? inSituSample : fallbackSample;
    if (result) {
        for (auto& d : result->details) {
            if (d->disc != disc)
                continue;
            for (auto& o : d->occurrences) {
                if (o.spec_id != taxonId)
                    continue;
                // With inSitu set, a reworked record stays unmarked as highest and a caved one as
                // lowest, though the sample may have been chosen through the fallback.
                if (mode >= 3)
                    o.extreme = 0;
                else if ((mode == 1 && (!inSitu || o.status != 'R')) || (mode == 2 && (!inSitu || o.caved != 'C')))
                    o.extreme = 1;
            }
        }
    }
    return result;
}

bool SampleList::hasOccurrenceInRange(int taxonId, char disc, const std::string& analyst, float top, float base)
{
    for (Sample* s : samples()) {
        double depth = s->getDepth('M', 0, 1);
        if (depth < top - 0.01 || depth > base + 0.01)
            continue;
        if (!analyst.empty() && !s->hasAnalyst(analyst))
            continue;
        if (s->hasOccurrence(taxonId, 3, 0, disc, std::string(), 0))
            return true;
    }
    return false;
}

// Stops at the first strictly deeper sample, so one of equal depth lands after those already held.
// The list must already be in order of depth without core shift.
void insertSampleByDepth(GList* list, Sample* sample, char)
{
    double depth = sample->getDepth('M');
    list->rewind();
    while (void* item = list->next()) {
        if (static_cast<Sample*>(item)->getDepth('M') > depth) {
            list->insert(item, sample);
            return;
        }
    }
    list->push(sample);
}

Sample* findSampleById(GList* list, int sampId)
{
    list->rewind();
    while (void* item = list->next())
        if (static_cast<Sample*>(item)->samp_id == sampId)
            return static_cast<Sample*>(item);
    return nullptr;
}

double sampleDepthById(GList* list, int wellId, int sampId, char unit, int, int addShift)
{
    Sample* s = findSampleById(list, sampId);
    if (!s) {
        // A sample read here joins the list, so the next lookup finds it there; only a failed read
        // is deleted.
        s = new Sample(wellId, sampId);
        if (s->samp_id == 0) {
            delete s;
            return 0.0;
        }
        insertSampleByDepth(list, s);
    }
    return s->getDepth(unit, 0, addShift);
}

std::string sampleTypeById(GList* list, int sampId)
{
    Sample* s = findSampleById(list, sampId);
    return s ? s->getType() : std::string();
}

void SampleIdIndex::build()
{
    built_ = true;
    list_.rewind();
    while (void* item = list_.next())
        byId_.emplace_back(static_cast<Sample*>(item)->samp_id, static_cast<Sample*>(item));
    // The stable sort keeps list order among equal ids, so find returns the first, as
    // findSampleById does.
    std::stable_sort(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Sample* SampleIdIndex::find(int sampId)
{
    if (!built_)
        build();
    auto it = std::lower_bound(byId_.begin(), byId_.end(), sampId,
                               [](const auto& entry, int id) { return entry.first < id; });
    return it != byId_.end() && it->first == sampId ? it->second : nullptr;
}

// Needed for samples that join the list after the index is built, since build runs only once.
// Inserting at the upper bound keeps the order that the search in find depends on.
void SampleIdIndex::add(Sample* sample)
{
    if (!built_)
        build();
    auto it = std::upper_bound(byId_.begin(), byId_.end(), sample->samp_id,
                               [](int id, const auto& entry) { return id < entry.first; });
    byId_.insert(it, {sample->samp_id, sample});
}
