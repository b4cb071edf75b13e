#include "model/depthPair.h"

#include "model/TableSearch.h"

#include <algorithm>
#include <cmath>

void DepthPairList::clear()
{
    pairs_.clear();
    indexed_ = false;
}

void DepthPairList::append(depthPair pair)
{
    pairs_.push_back(std::move(pair));
    indexed_ = false;
}

void DepthPairList::prepend(depthPair pair)
{
    pairs_.insert(pairs_.begin(), std::move(pair));
    indexed_ = false;
}

void DepthPairList::index() const
{
    if (indexed_)
        return;
    const std::size_t n = pairs_.size();
    from_.resize(n);
    to_.resize(n);
    reach_.resize(n);
    runs_.clear();
    slices_.clear();
    ascendingTo_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        const depthPair& p = pairs_[i];
        from_[i] = p.from;
        to_[i] = p.to;
        // A NaN would break the order the searches rely on: it starts a stretch of its own.
        if (i == 0 || !(p.from >= pairs_[i - 1].from))
            runs_.push_back(i);
        reach_[i] = i == 0 ? from_[i] : std::max(reach_[i - 1], from_[i]);
        if (i > 0 && !(p.to >= pairs_[i - 1].to))
            ascendingTo_ = false;
    }
    if (n > 1 && std::isfinite(reach_[0]) && std::isfinite(reach_[n - 1]) && reach_[n - 1] > reach_[0]) {
        sliceTop_ = reach_[0];
        slicesPerMetre_ = static_cast<double>(n) / (reach_[n - 1] - reach_[0]);
        slices_.resize(n + 1);
        const double* reach = reach_.data();
        for (std::size_t k = 0; k <= n; ++k)
            slices_[k] = firstGreater(n, [reach](std::size_t i) { return reach[i]; },
                                      sliceTop_ + static_cast<double>(k) / slicesPerMetre_);
    }
    indexed_ = true;
}

std::size_t DepthPairList::firstDeeper(double d) const
{
    index();
    // The running maximum never falls, and the first pair deeper than d is
    // where it first passes d.
    const std::size_t n = reach_.size();
    const double* reach = reach_.data();
    if (slices_.empty() || !(d >= reach[0]))
        return firstGreater(n, [reach](std::size_t i) { return reach[i]; }, d);
    if (d >= reach[n - 1])
        return n;
    double slice = (d - sliceTop_) * slicesPerMetre_;
    std::size_t i = slices_[std::min(static_cast<std::size_t>(slice), n)];
    // The slice's start is close; rounding may put it a pair off either way.
    while (i > 0 && reach[i - 1] > d)
        --i;
    while (i < n && reach[i] <= d)
        ++i;
    return i;
}

const depthPair* DepthPairList::firstNear(double d, double tolerance, std::size_t last, const std::string* label) const
{
    index();
    if (pairs_.empty())
        return nullptr;
    last = std::min(last, pairs_.size() - 1);
    const double low = d - tolerance;
    const double high = d + tolerance;
    const double* from = from_.data();
    auto near = [&](std::size_t i) { return std::fabs(from[i] - d) < tolerance && (!label || pairs_[i].label == *label); };
    if (runs_.size() == 1) {
        // In depth order the pairs near d are the ones just above `last`.
        std::size_t first = last + 1;
        while (first > 0 && from[first - 1] > low)
            --first;
        for (std::size_t i = first; i <= last && from[i] < high; ++i)
            if (near(i))
                return &pairs_[i];
        return nullptr;
    }
    for (std::size_t r = 0; r < runs_.size() && runs_[r] <= last; ++r) {
        const std::size_t start = runs_[r];
        const std::size_t stop = std::min(r + 1 < runs_.size() ? runs_[r + 1] : pairs_.size(), last + 1);
        // A stretch that lies wholly above or below the window holds no pair near d.
        if (!(from[start] < high) || !(from[stop - 1] > low))
            continue;
        std::size_t i = start + firstGreater(stop - start, [from, start](std::size_t k) { return from[start + k]; }, low);
        for (; i < stop && from[i] < high; ++i)
            if (near(i))
                return &pairs_[i];
    }
    return nullptr;
}

bool DepthPairList::ascendingTo() const
{
    index();
    return ascendingTo_;
}

bool DepthPairList::ascendingFrom() const
{
    index();
    return runs_.size() <= 1;
}

const double* DepthPairList::fromValues() const
{
    index();
    return from_.data();
}

const double* DepthPairList::toValues() const
{
    index();
    return to_.data();
}
