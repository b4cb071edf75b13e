#pragma once
// One load of a chart: its statements read in one read transaction that ends
// with the load, and the dictionary look-ups that every zone and panel repeats
// (IGD terms, lithology descriptions) go to the database once per id. Scopes
// nest; the look-ups are forgotten when the outermost ends, so that the next
// load sees what others changed meanwhile.
#include "db/Database.h"

#include <string>
#include <vector>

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
    int hier = 0;
    int sch_id = 0;
    double u_age = 0, l_age = 0;
};

// The term's row; false when there is none or the query failed, which is
// reported with its SQL text when asked.
bool lookUpIgdTerm(int termId, IgdTerm& term, bool reportFailure = false);

// During a load: reads the terms in one query, for lookUpIgdTerm to answer
// from; outside a load it does nothing.
void prefetchIgdTerms(const std::vector<int>& termIds);

// The number of the load under way (scopes nested in it share it); 0 when
// none is: what a load reads for later in the same load is kept with it.
long currentLoad();

// A LITHDESC row.
struct LithDescription {
    std::string description;
    std::string abbreviation;
};

enum class LookUp { Found, Missing, Failed };

// The lithology's row; a failed query is reported with its SQL text.
LookUp lookUpLithDescription(int lithId, LithDescription& row);
