#pragma once
// A page of a printer whose fonts run a quarter wider than the recording
// display's (the screen's in the tests): its own text measures. A whole page
// shows everything at the page's mapping.
#include "tests/support/RecordingDisplay.h"

class WideTextPage : public RecordingDisplay {
public:
    explicit WideTextPage(bool whole = false) : RecordingDisplay(zDisplayPrinter), whole_(whole) {}
    zDimension getTextDim(const char* text, int length) override
    {
        zDimension d = RecordingDisplay::getTextDim(text, length);
        d.width = d.width * 5 / 4;
        return d;
    }
    const void* textMeasuring() const override
    {
        static const char wide = 0;
        return &wide;
    }
    zRect visibleArea() const override
    {
        return whole_ ? zRect{-1000000, -1000000, 1000000, 1000000} : RecordingDisplay::visibleArea();
    }

private:
    bool whole_;
};
