/*
 * Converts grain sizes to page x and back, rounds and formats them, supplies the class tables, and
 * splices a sketched stretch into a profile. The two axis functions are inverses for positive
 * sizes and widths, so a change to the five decades or to the 0.001 mm start must be made in both.
 */
#include "panels/GrainSize.h"

#include "db/TextUtils.h"

#include <algorithm>
#include <cmath>

float grainSizeAxisX(float origin, float lithWidth, float size)
{
    // The logarithm has no finite value here. Positive sizes are not clamped: 1 mm lies 0.6 widths
    // along, 0.0001 mm 0.2 widths left of the origin.
    if (size <= 0.0f)
        return origin;
    return origin + (std::log10(size) + 3.0f) * lithWidth * 0.2f;
}

float grainSizeAt(float x, float origin, float lithWidth)
{
    if (lithWidth <= 0.0f)
        return 0.0f;
    return std::pow(10.0f, (x - origin) / lithWidth * 5.0f - 3.0f);
}

int grainSizeDecimals(float size)
{
    if (size <= 0.0f)
        return 1;
    // 0.0052 gives -2.28, cut to -2, so three decimals; 0.25 and 2 both cut to 0 and get one; 25
    // cuts to 1 and gets none.
    const int n = static_cast<int>(std::trunc(std::log10(size)));
    if (n < 0)
        return 1 - n;
    return n == 0 ? 1 : 0;
}

float recordedGrainSize(float size)
{
    // The read-out's decimals plus two: a fine sand of 0.0052 mm keeps 0.00520,
    // never a size rounded away to 0.
    const double factor = std::pow(10.0, grainSizeDecimals(size) + 2);
    return static_cast<float>(std::round(double(size) * factor) / factor);
}

std::string grainSizeReadout(float size)
{
    return " Size: " + formatFloat(size, grainSizeDecimals(size));
}

const std::vector<float>& grainSizeBoundaries(int carbonate)
{
    static const std::vector<float> clastic = {0.0039f, 0.0625f, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 64.0f};
    static const std::vector<float> dunham = {0.025f, 0.2f, 0.8f, 3.2f, 10.0f, 32.0f};
    return carbonate ? dunham : clastic;
}

const std::vector<const char*>& grainSizeLabels(int carbonate)
{
    static const std::vector<const char*> clastic = {"Clay",    "Silt",    "VF snd", "F snd", "M snd.",
                                                     "C snd.",  "VC snd.", "Gran.",  "Peb.",  "Cobb."};
    static const std::vector<const char*> dunham = {"Mdstn.",  "Wckstn.", "Pckstn.", "Pckstn. (lean)",
                                                    "Grnstn.", "Ftlstn.", "Rdstn."};
    return carbonate ? dunham : clastic;
}

void mergeGrainSizeSketch(GrainProfile& profile, const GrainProfile& sketch)
{
    const std::size_t n = std::min(sketch.depths.size(), sketch.sizes.size());
    if (n == 0)
        return;
    const auto [low, high] = std::minmax_element(sketch.depths.begin(), sketch.depths.begin() + long(n));
    const float shallowest = *low, deepest = *high;
    GrainProfile kept;
    // Profile depths 10, 20, 30, 40 and a sketch from 15 to 30 leave 10 and 40, and the sketch
    // goes in at index 1.
    for (std::size_t i = 0; i < profile.depths.size() && i < profile.sizes.size(); ++i) {
        if (profile.depths[i] >= shallowest && profile.depths[i] <= deepest)
            continue;
        kept.depths.push_back(profile.depths[i]);
        kept.sizes.push_back(profile.sizes[i]);
    }
    std::size_t at = 0;
    while (at < kept.depths.size() && !(kept.depths[at] > shallowest))
        ++at;
    // The insert does not sort, so the profile stays ascending only if the sketch ascends.
    kept.depths.insert(kept.depths.begin() + long(at), sketch.depths.begin(), sketch.depths.begin() + long(n));
    kept.sizes.insert(kept.sizes.begin() + long(at), sketch.sizes.begin(), sketch.sizes.begin() + long(n));
    profile = std::move(kept);
}
