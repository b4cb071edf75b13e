#pragma once
// A well's events (EVENTS): dictionary events placed at samples of the well,
// per interpretation, and their list in depth order.
#include "model/OwningList.h"
#include "platform/rw/RWDate.h"

#include <string>

class EVdict;
class EVdictList;
class Sample;
class SampleIdIndex;

class EVt {
public:
    // Finds the sample in the well's list, or reads it and adds it to the list
    // (an event whose sample is gone from the database keeps none); finds the
    // dictionary entry in the list, or reads it and inserts it by name.
    EVt(int wellId, int interp_id, int ev_id, char kind, int sampId, SampleIdIndex& samples, EVdictList& dictionary);

    // The prefix of the kind ('F' well top, 'L' well base), a blank, the name.
    void formatName(std::string& out) const;
    // The depth (metres) of the event's sample; 0 without one.
    double depth() const;

    int interp_id;
    int ev_id;
    Sample* sample = nullptr;
    EVdict* dict = nullptr;
    char kind;   // 'F' top, 'L' base, other single
    char disc_id = 0;
    std::string analyst, qualifier, comments, source, company;
    RWDate modified;
};

// Events from the top of the well down; at one depth tops before bases
// (bases first when asked); optionally by name first. It does not delete them.
class EVtList : public TypedList<EVt> {
public:
    // Returns the number of events passed.
    int insertSorted(EVt* event, int basesFirst);
    // Orders the list again when the by-name flag changes.
    void resort(int orderedByName, int basesFirst);

    int orderedByName = 0;
};
