#pragma once
// Where a correlation line of the chart crosses a well: the item it joins
// (zone term, event, surface, sea level or sea bed) and the depth found for it.
// A request to locate an item is a point with the item, interpretation and
// kind set.
#include <string>

struct ClinePoint {
    int itemId = 0;
    int interpId = 0;
    char kind = 'T';
    float depth = 0;      // metres
    std::string label;    // sample type code of the sample found; empty for sea level and sea bed
    int bnd = 3;          // boundary type of the pick
};
