#pragma once
// The bold letters of boundaries (types beyond the usual three) against the
// other texts of a column: none may be written over another text.
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <vector>

// The number of bold letters among the texts.
inline int expectLettersOverNoText(const std::vector<RecordedFigure>& texts)
{
    int letters = 0;
    for (const RecordedFigure& letter : texts) {
        if (letter.font.weight < 700)
            continue;
        ++letters;
        for (const RecordedFigure& other : texts)
            if (&other != &letter && other.font.weight < 700)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(letter), recordedTextBox(other)))
                    << letter.text << " at " << letter.points[0].y << " over " << other.text << " at "
                    << other.points[0].y;
    }
    return letters;
}
