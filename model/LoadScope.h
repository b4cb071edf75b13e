#pragma once
// One load of a chart: its statements read in one read transaction that ends
// with the load, and the dictionary look-ups that every zone and panel repeats
// (IGD terms, lithology descriptions) go to the database once per id. Scopes
// nest; the look-ups are forgotten when the outermost ends, so that the next
// load sees what others changed meanwhile.
#include "db/Database.h"

#include <string>

class LoadScope {
public:
    LoadScope();
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    ReadTransaction reads_;
};

// An IGD_DICT row.
struct IgdTerm {
    std::string name;
    std::string abbreviation;
    int red = 0, green = 0, blue = 0;
};

// The term's row; false when there is none or the query failed (not said).
bool lookUpIgdTerm(int termId, IgdTerm& term);

// A LITHDESC row.
struct LithDescription {
    std::string description;
    std::string abbreviation;
};

enum class LookUp { Found, Missing, Failed };

// The lithology's row; a failed query is reported with its SQL text.
LookUp lookUpLithDescription(int lithId, LithDescription& row);
