#pragma once
// The neighbour search shared by the depth tables (TVD, two-way time): binary
// over a column that never falls, a plain walk over one that does (a bad
// survey), with the same answer either way.
#include <cstddef>

struct Bracket {
    std::size_t lo;
    std::size_t hi;
};

// The first of n ascending keys that is greater than x; n when none is. No
// branch depends on the keys, so random probes cost no mispredictions.
template <class Key>
std::size_t firstGreater(std::size_t n, const Key& key, double x)
{
    if (n == 0)
        return 0;
    std::size_t base = 0, len = n;
    while (len > 1) {
        std::size_t half = len / 2;
        base += half * static_cast<std::size_t>(static_cast<double>(key(base + half - 1)) <= x);
        len -= half;
    }
    return base + static_cast<std::size_t>(static_cast<double>(key(base)) <= x);
}

// Over n >= 1 ascending keys, given `after` (firstGreater of x): the first
// index from `start` on whose key is at least x; the last index when none.
template <class Key>
std::size_t firstAtLeastFrom(std::size_t n, const Key& key, double x, std::size_t after, std::size_t start)
{
    // Keys before `after` are at most x: those at least x are the ones equal to it.
    std::size_t first = after;
    while (first > 0 && static_cast<double>(key(first - 1)) >= x)
        --first;
    if (first < start)
        first = start;
    return first < n ? first : n - 1;
}

// Over n >= 1 keys: lo is the last index whose key is at most x (0 when none);
// hi is the first index from `start` on whose key is at least x (the last index
// when none).
template <class Key>
Bracket bracketKeys(std::size_t n, const Key& key, double x, bool ascending, std::size_t start = 1)
{
    Bracket b{0, n - 1};
    if (ascending) {
        std::size_t after = firstGreater(n, key, x);
        b.lo = after > 0 ? after - 1 : 0;
        b.hi = firstAtLeastFrom(n, key, x, after, start);
        return b;
    }
    for (std::size_t i = n; i-- > 0;)
        if (static_cast<double>(key(i)) <= x) {
            b.lo = i;
            break;
        }
    for (std::size_t i = start; i < n; ++i)
        if (static_cast<double>(key(i)) >= x) {
            b.hi = i;
            break;
        }
    return b;
}

// The straight line through two points at x; two points at one x give the
// first one's value.
inline double interpolateLinear(double x, double k0, double v0, double k1, double v1)
{
    if (k1 == k0)
        return v0;
    return v0 + (x - k0) * (v1 - v0) / (k1 - k0);
}
