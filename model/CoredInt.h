#pragma once
// One cored interval of a well (a CORES row).
#include <string>

struct CoredInt {
    CoredInt() = default;
    // A core number longer than 2 characters loses a trailing ".0" ("12.0" is core 12).
    CoredInt(float top, float base, std::string number, char recovered)
        : top(top), base(base), corenum(std::move(number)), recovered(recovered)
    {
        if (corenum.size() > 2 && corenum.compare(corenum.size() - 2, 2, ".0") == 0)
            corenum.resize(corenum.size() - 2);
    }

    float top = 0;    // metres
    float base = 0;   // metres
    std::string corenum;
    char recovered = 0;   // 'Y' the core came up
};
