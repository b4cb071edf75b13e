#pragma once
// What the event picker offers and the event line it makes. Entries are
// carried by their event id, so that two events that read alike stay two.
#include <string>
#include <vector>

class Cline;
class EVdict;
class EVdictList;

struct EventChoice {
    int evId = 0;
    std::string text;   // the display name with the taxon
};

// The dictionary's entries in the order of their texts (equal texts keep the
// dictionary's order).
std::vector<EventChoice> eventChoices(EVdictList& dictionary);
// Kind and label of a line of the event: a single event ('S') is blank-kind
// and labelled with its name; otherwise 'F' with the well-top prefix or 'L'
// with the well-base prefix, a blank after a prefix that lacks one.
void setEventLine(Cline& line, const EVdict& event, bool top);
