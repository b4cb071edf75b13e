#pragma once
// A page of a printer whose fonts run wider or narrower than the recording
// display's (the screen's in the tests), by a share of its width: its own
// text measures. A whole page shows everything at the page's mapping.
#include "tests/support/RecordingDisplay.h"

class ScaledTextPage : public RecordingDisplay {
public:
    // Text `percent` of the screen's width; 100 measures as the screen does,
    // 0 measures with the fonts themselves, as a window does.
    explicit ScaledTextPage(int percent, bool whole = false)
        : RecordingDisplay(zDisplayPrinter), percent_(percent), whole_(whole)
    {
    }
    zDimension getTextDim(const char* text, int length) override
    {
        if (percent_ == 0)
            return zDisplay::getTextDim(text, length);
        zDimension d = RecordingDisplay::getTextDim(text, length);
        d.width = d.width * percent_ / 100;
        return d;
    }
    const void* textMeasuring() const override
    {
        // One measuring for each share: pages of one share measure alike.
        if (percent_ == 0)
            return zDisplay::textMeasuring();
        static const char shares[1000] = {};
        return percent_ == 100 ? RecordingDisplay::textMeasuring() : &shares[percent_ % 1000];
    }
    zRect visibleArea() const override
    {
        return whole_ ? zRect{-1000000, -1000000, 1000000, 1000000} : RecordingDisplay::visibleArea();
    }
    // The box a text it wrote takes on it (logical units).
    zRect textBox(const RecordedFigure& text) const
    {
        zRect box = recordedTextBox(text);
        if (percent_ == 0) {
            if (text.font.escapement == 900)
                box.top = box.bottom - text.measuredWidth;
            else
                box.right = box.left + text.measuredWidth;
            return box;
        }
        if (text.font.escapement == 900)
            box.top = box.bottom - (box.bottom - box.top) * percent_ / 100;
        else
            box.right = box.left + (box.right - box.left) * percent_ / 100;
        return box;
    }

protected:
    void renderText(int x, int y, const char* text, int length) override
    {
        RecordingDisplay::renderText(x, y, text, length);
        if (percent_ == 0)
            lastFigure().measuredWidth = getTextDim(text, length).width;
    }

private:
    int percent_;
    bool whole_;
};

// Fonts a quarter wider than the screen's.
class WideTextPage : public ScaledTextPage {
public:
    explicit WideTextPage(bool whole = false) : ScaledTextPage(125, whole) {}
};
