#pragma once
// One core-to-log depth shift of a well (a CORESHIFT row), and the shift of
// any depth interpolated between them.
#include <memory>
#include <vector>

struct CoreShift {
    double depth = 0;   // metres
    float shift = 0;    // metres
};

using CoreShiftList = std::vector<std::unique_ptr<CoreShift>>;

// The depth plus its shift: interpolated between the shifts above and below
// it, the nearest shift's above the first one or below the last; an empty list
// leaves the depth as it is. The list is in ascending depth.
double coreShiftAt(const CoreShiftList& shifts, double depth);
