#pragma once
// The white blanks of age gaps in a recorded drawing, and what they cover.
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

struct RecordedBlank {
    std::size_t index;   // in drawing order
    int top, bottom;     // logical units
};

// White filled rectangles drawn with a white pen: the blanks of age gaps.
inline std::vector<RecordedBlank> recordedBlanks(const RecordingDisplay& d)
{
    const zColor white(255, 255, 255);
    std::vector<RecordedBlank> blanks;
    const std::vector<RecordedFigure>& figures = d.figures();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const RecordedFigure& f = figures[i];
        if (f.kind == RecordedFigure::Rectangle && f.hasBrush && f.brush.color() == white && f.hasPen &&
            f.pen.color() == white)
            blanks.push_back({i, std::min(f.points[0].y, f.points[1].y), std::max(f.points[0].y, f.points[1].y)});
    }
    return blanks;
}

// Expects no figure that `isData` picks to be covered by a blank drawn after
// it; returns how many of them reach into a blank's band or touch its edges,
// so that a test can show that its fixture puts data there at all.
inline int expectDataAboveBlanks(const RecordingDisplay& d, const std::function<bool(const RecordedFigure&)>& isData)
{
    const std::vector<RecordedBlank> blanks = recordedBlanks(d);
    const std::vector<RecordedFigure>& figures = d.figures();
    int inBands = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const RecordedFigure& f = figures[i];
        if (!isData(f) || f.points.empty())
            continue;
        int top = f.points[0].y, bottom = top;
        for (const zPoint& p : f.points) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        bool inBand = false;
        for (const RecordedBlank& b : blanks)
            if (top <= b.bottom && bottom >= b.top) {   // the blank's white outline reaches its edges
                inBand = true;
                EXPECT_LT(b.index, i) << "a blank drawn over data at y " << top << " to " << bottom << "\n"
                                      << d.script();
            }
        inBands += inBand ? 1 : 0;
    }
    return inBands;
}

// Texts, and lines level across a column that are not white: what picks and
// boundaries draw.
inline bool isTextOrLevelLine(const RecordedFigure& f)
{
    return f.kind == RecordedFigure::Text || (f.kind == RecordedFigure::Line && f.pen.color() != zColor(255, 255, 255) &&
                                              f.points[0].y == f.points[1].y);
}
