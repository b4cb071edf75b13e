#pragma once
// Where a sampling column plots its rows against where its samples lie, both
// in mm below the panel's data origin, in depth order. Spreading clashing
// rows keeps every row inside the data area and moves it no farther than the
// run of rows it was spread into is long: its neighbours on either side that
// stand closer than the 2.2 mm label gap.
#include "tests/chart/RelaxedLabels.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

inline float spreadRunLength(const std::vector<float>& rows, std::size_t i)
{
    const float gap = 2.2f + 0.01f;
    std::size_t first = i, last = i;
    while (first > 0 && rows[first] - rows[first - 1] < gap)
        --first;
    while (last + 1 < rows.size() && rows[last + 1] - rows[last] < gap)
        ++last;
    return rows[last] - rows[first];
}

// The largest distance of a row from its depth.
inline float expectRowsNearTheirDepths(const std::vector<float>& depths, const std::vector<float>& rows,
                                       float length, const std::string& what)
{
    EXPECT_EQ(rows.size(), depths.size()) << what;
    float worst = 0.0f;
    for (std::size_t i = 0; i < rows.size() && i < depths.size(); ++i) {
        EXPECT_GE(rows[i], -0.01f) << what << ": row " << i << " above the data area";
        EXPECT_LE(rows[i], length + 0.01f) << what << ": row " << i << " below the data area";
        if (i > 0) {
            EXPECT_GE(rows[i], rows[i - 1]) << what << ": rows out of depth order at " << i;
        }
        const float off = std::fabs(rows[i] - depths[i]);
        EXPECT_LE(off, spreadRunLength(rows, i) + 0.01f) << what << ": row " << i << " at " << rows[i]
                                                          << " mm for a depth at " << depths[i] << " mm";
        worst = std::fmax(worst, off);
    }
    return worst;
}

// Rows the relaxing passes leave crowded are set 2.2 mm apart only where
// none goes further from its depth than the passes took the farthest, plus
// one gap; else they stand as the passes left them. The largest distance of
// a row from its depth beyond that of the passes' farthest.
inline float expectRowsSettledNearThePasses(const std::vector<float>& depths, const std::vector<float>& rows,
                                            float length, const std::string& what)
{
    EXPECT_EQ(rows.size(), depths.size()) << what;
    if (rows.size() != depths.size())
        return 0.0f;
    std::vector<float> relaxed = depths;
    relaxedLabels(relaxed, length, 2.2f);
    float passes = 0.0f, beyond = 0.0f;
    bool asThePasses = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        passes = std::fmax(passes, std::fabs(relaxed[i] - depths[i]));
        asThePasses = asThePasses && std::fabs(rows[i] - relaxed[i]) < 0.01f;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float off = std::fabs(rows[i] - depths[i]);
        EXPECT_LE(off, passes + 2.2f + 0.01f) << what << ": row " << i << " at " << rows[i] << " mm for a depth at "
                                              << depths[i] << " mm; the passes moved one " << passes << " mm";
        beyond = std::fmax(beyond, off - passes);
        if (i > 0 && !asThePasses) {
            EXPECT_GE(rows[i] - rows[i - 1], 2.2f - 1e-3f) << what << ": settled row " << i;
        }
    }
    return beyond;
}

// A sampling column at xs with a marker area w wide draws, for each row, a
// connector from its depth's tick to the row (page y of the data origin given).
inline void expectConnectorsFromDepthsToRows(const RecordingDisplay& display, float xs, float w, float origin,
                                             const std::vector<float>& depths, const std::vector<float>& rows)
{
    const int tickEnd = int(std::lround(10.0f * (xs + w / 16.0f)));
    const int connectorEnd = int(std::lround(10.0f * (xs + w / 8.0f)));
    std::vector<std::pair<int, int>> connectors;
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Line))
        if (std::abs(f.points[0].x - tickEnd) <= 1 && std::abs(f.points[1].x - connectorEnd) <= 1)
            connectors.emplace_back(f.points[0].y, f.points[1].y);
    std::sort(connectors.begin(), connectors.end());
    ASSERT_EQ(connectors.size(), rows.size());
    ASSERT_EQ(depths.size(), rows.size());
    // Logical units are tenths of a millimetre, cut rather than rounded.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(connectors[i].first, 10.0f * (origin + depths[i]), 1.5f) << "depth of row " << i;
        EXPECT_NEAR(connectors[i].second, 10.0f * (origin + rows[i]), 1.5f) << "row " << i;
    }
}
