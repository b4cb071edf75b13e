#pragma once
// The relaxing passes of the label spreading alone, as they move labels, to
// compare a spreading with: false when the 401st pass still moved one.
#include <algorithm>
#include <cstddef>
#include <vector>

// Label i keeps gaps[i] from label i - 1 (labels of several texts); the
// same passes.
inline bool relaxedLabels(std::vector<float>& p, float highest, const std::vector<float>& gaps)
{
    if (p.size() < 2)
        return true;
    const std::size_t last = p.size() - 1;
    std::vector<float> push(p.size());
    for (int pass = 0; pass < 401; ++pass) {
        bool moved = false;
        auto shortfall = [&](std::size_t i) {
            const float gap = p[i] - p[i - 1];
            const float s = gap < gaps[i] ? gaps[i] - gap : 0.0f;
            moved = moved || s > 0.0001f;
            return s;
        };
        push[0] = -shortfall(1);
        push[last] = shortfall(last);
        for (std::size_t i = 1; i < last; ++i)
            push[i] = shortfall(i) - shortfall(i + 1);
        for (std::size_t i = 0; i <= last; ++i)
            p[i] += 0.45f * push[i];
        p[0] = std::max(p[0], 0.0f);
        p[last] = std::min(p[last], highest);
        if (!moved)
            return true;
    }
    return false;
}

inline bool relaxedLabels(std::vector<float>& p, float highest, float least)
{
    return relaxedLabels(p, highest, std::vector<float>(p.size(), least));
}
