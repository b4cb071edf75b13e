#pragma once
// A composite standard (CMPSTD, CMPSTDEV): dictionary events ordered on a
// composite standard scale.
#include "platform/rw/RWDate.h"

#include <memory>
#include <string>
#include <vector>

class EVdict;
class EVdictList;

class compStdEvt {
public:
    compStdEvt(int ev_id, char kind, float csu, EVdictList& dictionary);
    // The standard's prefix of the kind, a blank, the name.
    void formatName(std::string& out) const;

    int ev_id;
    char kind;   // 'F' top, 'L' base
    float csu;
    EVdict* dict = nullptr;
    int foundInWell = 0;   // a well shown against the standard holds the event
};

class compStd {
public:
    // Reads the standard and its events; a failing query is reported and
    // leaves the standard without (some of) its data: readFailed says so.
    compStd(int std_id, EVdictList& dictionary);
    void loadEvents(EVdictList& dictionary);
    bool readFailed() const { return readFailed_; }

    int std_id = 0;
    std::string name;
    std::string creator;
    RWDate created = RWDate::today();
    float minage = 0, maxage = 0, topcsu = 0, basecsu = 0;
    std::string units = "CSU";
    int descending = 0;
    std::vector<std::unique_ptr<compStdEvt>> events;

private:
    bool readFailed_ = false;
};
