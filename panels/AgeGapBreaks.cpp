/*
 * Works out where something drawn along a column is interrupted by gaps on the same axis. gapBreak
 * gives one stretch its stop, restart and share, insideGap tests a single place, and outsideGaps
 * cuts a stretch into the pieces left over. The functions keep no state and accept the gaps in any
 * order. A gap no longer than onEdge has no effect in any of them.
 */
#include "panels/AgeGapBreaks.h"

#include <algorithm>
#include <cmath>

namespace {

// Places this near a gap's edge stand on it: a value read at the gap's depth
// maps to its top or foot, give or take the float's rounding.
constexpr float onEdge = 0.001f;

bool open(const PageInterval& g) { return g.bottom - g.top > onEdge; }

} // namespace

std::optional<GapBreak> gapBreak(const PageIntervals& gaps, float a, float b)
{
    const float low = std::min(a, b), high = std::max(a, b);
    std::optional<PageInterval> first, last;
    for (const PageInterval& g : gaps) {
        // Merely touching a gap's edge is no crossing: a stretch from 10 to 20 ignores a gap from
        // 20 to 25.
        if (!open(g) || !(g.top < high - onEdge && g.bottom > low + onEdge))
            continue;
        if (!first || g.top < first->top)
            first = g;
        if (!last || g.bottom > last->bottom)
            last = g;
    }
    if (!first)
        return std::nullopt;
    const bool down = a <= b;
    GapBreak result;
    // The limits keep an end that already lies in a gap where it is. From 10 to 50 over gaps 20 to
    // 25 and 30 to 40, stop is 20, restart 40 and share 10 / (10 + 10) = 0.5.
    result.stop = down ? std::max(a, first->top) : std::min(a, last->bottom);
    result.restart = down ? std::min(b, last->bottom) : std::max(b, first->top);
    const float before = std::fabs(result.stop - a), after = std::fabs(b - result.restart);
    // A stretch wholly within gaps has nothing outside them to divide by, so it takes one half.
    result.share = before + after > 0.0f ? before / (before + after) : 0.5f;
    return result;
}

bool insideGap(const PageIntervals& gaps, float at)
{
    return std::any_of(gaps.begin(), gaps.end(),
                       [at](const PageInterval& g) { return at > g.top + onEdge && at < g.bottom - onEdge; });
}

PageIntervals outsideGaps(const PageIntervals& gaps, float top, float bottom)
{
    PageIntervals pieces{{std::min(top, bottom), std::max(top, bottom)}};
    for (const PageInterval& g : gaps) {
        if (!open(g))
            continue;
        PageIntervals cut;
        // Each gap cuts what earlier gaps left, so overlapping gaps work too: 0 to 100 cut by 20
        // to 30 gives 0 to 20 and 30 to 100. A piece wholly covered vanishes, and the result may
        // be empty.
        for (const PageInterval& p : pieces) {
            if (g.bottom <= p.top || g.top >= p.bottom) {
                cut.push_back(p);
                continue;
            }
            if (g.top > p.top)
                cut.push_back({p.top, g.top});
            if (g.bottom < p.bottom)
                cut.push_back({g.bottom, p.bottom});
        }
        pieces = std::move(cut);
    }
    return pieces;
}
