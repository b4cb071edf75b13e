/*
 * Builds the sorted choices of an event picker from the dictionary, and writes a chosen event into
 * a correlation line as its item id, kind and label.
 */
#include "chart/ClineEvents.h"

#include "chart/Cline.h"
#include "model/EventDictionary.h"

#include <algorithm>

std::vector<EventChoice> eventChoices(EVdictList& dictionary)
{
    std::vector<EventChoice> choices;
    // The dictionary keeps its own read position, which this walk moves, so it must start from the
    // front.
    dictionary.rewind();
    while (auto* entry = static_cast<EVdict*>(dictionary.next())) {
        EventChoice c;
        c.evId = entry->ev_id;
        entry->getDisplayName(c.text);
        choices.push_back(c);
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const EventChoice& a, const EventChoice& b) { return a.text < b.text; });
    return choices;
}

void setEventLine(Cline& line, const EVdict& event, bool top)
{
    std::string name;
    event.getPlainName("", name);
    line.itemId = event.ev_id;
    if (event.ev_type == 'S') {
        // Returning here leaves top without effect on a single event.
        line.kind = ' ';
        line.label = name;
        return;
    }
    line.kind = top ? 'F' : 'L';
    std::string prefix = top ? wellTopPrefix : wellBasePrefix;
    if (!prefix.empty() && prefix.back() != ' ')
        prefix += ' ';
    line.label = prefix + name;
}
