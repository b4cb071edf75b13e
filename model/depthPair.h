#pragma once
// One entry of a depth mapping, and the list a well keeps its mappings in:
// the vertical-scale mapping of a chart and the depth to two-way-time table.
#include <cstddef>
#include <string>
#include <vector>

struct depthPair {
    float from = 0;   // depth, metres
    float to = 0;     // the mapped value
    float to2 = 0;    // the value taken for an exact hit when asked (a depth at an age gap has two)
    std::string label;   // sample type code, or "LOG"
};

// The pairs in the order they were built. The well's mappings are built in
// ascending `from`, a table read from the database need not be, so the
// searches below answer for any order while staying binary searches over the
// ascending stretches.
class DepthPairList {
public:
    void clear();
    void append(depthPair pair);
    void prepend(depthPair pair);

    std::size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    const depthPair& operator[](std::size_t i) const { return pairs_[i]; }
    std::vector<depthPair>::const_iterator begin() const { return pairs_.begin(); }
    std::vector<depthPair>::const_iterator end() const { return pairs_.end(); }

    // The position of the first pair in list order whose `from` is greater
    // than d; size() when there is none.
    std::size_t firstDeeper(double d) const;
    // The first pair in list order, among positions 0 to last, whose `from`
    // lies within (not at) `tolerance` of d and, when a label is given, whose
    // label equals it; null when there is none. Quickest when `last` is the
    // first pair deeper than d.
    const depthPair* firstNear(double d, double tolerance, std::size_t last, const std::string* label) const;
    // `from` and `to` of every pair, packed for searching.
    const double* fromValues() const;
    const double* toValues() const;
    // Whether `from`, and `to`, never fall along the list.
    bool ascendingFrom() const;
    bool ascendingTo() const;

private:
    void index() const;

    std::vector<depthPair> pairs_;
    // Worked out on the first search after a change.
    mutable bool indexed_ = false;
    mutable bool ascendingTo_ = true;
    mutable std::vector<double> from_;         // `from` of each pair, packed for the searches
    mutable std::vector<double> to_;
    mutable std::vector<double> reach_;        // running maximum of `from`
    mutable std::vector<std::size_t> runs_;    // where each ascending stretch of `from` starts
    // Equal slices of the depth range, each with the first pair that reaches
    // past its top: a search starts at its slice and steps a pair or two.
    mutable double sliceTop_ = 0, slicesPerMetre_ = 0;
    mutable std::vector<std::size_t> slices_;
};
