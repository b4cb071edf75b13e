/*
 * Ties each event to a sample and a dictionary entry, and keeps a well's events in order. The
 * constructor takes both from the lists it is given, reading and adding what is not there yet.
 * Sorting and naming then follow those pointers, so samples and entries must stay alive as long as
 * the events do.
 */
#include "model/Event.h"

#include "model/EventDictionary.h"
#include "model/Sample.h"
#include "model/SampleList.h"

#include <cctype>
#include <cmath>
#include <strings.h>

namespace {

std::string upperCopy(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string prefixed(const std::string& prefix, const std::string& name)
{
    std::string out = prefix;
    // A stored prefix cut to its full width may have lost its closing blank, so one is put back
    // here; an empty prefix gets none.
    if (!out.empty() && out.back() != ' ')
        out += ' ';
    return out + name;
}

} // namespace

EVt::EVt(int wellId, int interp, int evId, char eventKind, int sampId, SampleIdIndex& samples,
         EVdictList& dictionary)
    : interp_id(interp), ev_id(evId), kind(eventKind)
{
    sample = samples.find(sampId);
    if (!sample) {
        auto* read = new Sample(wellId, sampId);
        if (read->samp_id != 0) {
            // The sample goes into both the depth list and the id index; without the second, the
            // next event at it would read another copy.
            insertSampleByDepth(&samples.list(), read);
            samples.add(read);
            sample = read;
        } else {
            delete read;
        }
    }
    dict = dictionary.findOrLoad(evId);
}

double EVt::depth() const { return sample ? sample->getDepth('M') : 0.0; }

void EVt::formatName(std::string& out) const
{
    const std::string& name = dict ? dict->name : std::string();
    if (kind == 'F')
        out = prefixed(wellTopPrefix, name);
    else if (kind == 'L')
        out = prefixed(wellBasePrefix, name);
    else
        out = name;
}

int EVtList::insertSorted(EVt* event, int basesFirst)
{
    const std::string newName = orderedByName && event->dict ? upperCopy(event->dict->name) : std::string();
    const double newDepth = event->depth();
    int passed = 0;
    rewind();
    while (void* item = next()) {
        auto* e = static_cast<EVt*>(item);
        bool before = false;
        bool decided = false;
        if (orderedByName) {
            int c = newName.compare(e->dict ? upperCopy(e->dict->name) : std::string());
            if (c != 0) {
                before = c < 0;
                decided = true;
            }
        }
        if (!decided) {
            double d = e->depth();
            // Depths less than 0.0001 m apart count as equal: 1500.00004 against 1500 goes on to
            // the test by kind.
            if (std::fabs(newDepth - d) >= 0.0001) {
                before = newDepth < d;
            } else if (event->kind == 'F' || event->kind == 'L') {
                // 'F' sorts before 'L', which puts tops first. Equal kinds give false, so the new
                // event goes behind those already there.
                before = basesFirst ? e->kind < event->kind : event->kind < e->kind;
            } else {
                before = e->kind == (basesFirst ? 'F' : 'L');
            }
        }
        if (before) {
            insert(e, event);
            return passed;
        }
        ++passed;
    }
    push(event);
    return passed;
}

void EVtList::resort(int byName, int basesFirst)
{
    if ((byName != 0) == (orderedByName != 0))
        return;
    std::vector<EVt*> held;
    while (void* item = pop())
        held.insert(held.begin(), static_cast<EVt*>(item));
    // The flag has to change after the list is emptied and before the first insertion, because
    // insertSorted compares by it. Events go back in their old order, so ties keep it.
    orderedByName = byName;
    for (EVt* e : held)
        insertSorted(e, basesFirst);
}
