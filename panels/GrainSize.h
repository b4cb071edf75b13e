#pragma once
// The grain-size profile of an interpreted lithology column: one lithology
// width spans five decades of grain size on a logarithmic axis (0.001 mm at
// the axis origin to 100 mm at its end), the sizes a sketch records, the
// read-out's decimals, and how a sketched stretch replaces the old points.
#include <string>
#include <vector>

// The x of a grain size (mm) on the axis that starts at `origin`; a size of 0
// or less lies at the origin.
float grainSizeAxisX(float origin, float lithWidth, float size);
// The grain size under x.
float grainSizeAt(float x, float origin, float lithWidth);
// Decimals of the read-out: 1 - n for a negative n = log10(size) cut toward
// zero, 1 for n = 0, none above.
int grainSizeDecimals(float size);
// The size as recorded: rounded to two decimals more than the read-out shows.
float recordedGrainSize(float size);
// " Size: " and the size with the read-out's decimals.
std::string grainSizeReadout(float size);

// The class boundaries (mm) and the class labels (one more) of the clastic or
// the carbonate (Dunham) scale.
const std::vector<float>& grainSizeBoundaries(int carbonate);
const std::vector<const char*>& grainSizeLabels(int carbonate);

// A profile of parallel depth and size lists, depths ascending (metres).
struct GrainProfile {
    std::vector<float> depths;
    std::vector<float> sizes;
};

// The sketched points replace every point from their shallowest to their
// deepest depth (both included); they go in, in the order sketched, before
// the first remaining point deeper than the shallowest, or at the end.
// Nothing changes for an empty sketch.
void mergeGrainSizeSketch(GrainProfile& profile, const GrainProfile& sketch);
