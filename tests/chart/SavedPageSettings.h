/*
 * The constructor copies the global page settings and view switches and the destructor writes them
 * back, so a test that declares one before changing them leaves them as they were, even when it
 * returns early.
 */
#pragma once
// The page settings and view switches that painting tests change, put back
// when the object goes.
#include "chart/BackgroundBands.h"
#include "chart/ChartPainting.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"

class SavedPageSettings {
public:
    SavedPageSettings()
        : border_(CH_BORDER), left_(CH_LMARGIN), top_(CH_TMARGIN), width_(chartWidth), height_(chartHeight),
          hide_(hideCorrelationLines), backgrounds_(backgroundBandSettings.enabled), suspended_(drawingSuspended)
    {
    }
    ~SavedPageSettings()
    {
        CH_BORDER = border_;
        CH_LMARGIN = left_;
        CH_TMARGIN = top_;
        chartWidth = width_;
        chartHeight = height_;
        hideCorrelationLines = hide_;
        backgroundBandSettings.enabled = backgrounds_;
        drawingSuspended = suspended_;
    }
    // A copy would write the same old values back a second time, perhaps over changes made in
    // between.
    SavedPageSettings(const SavedPageSettings&) = delete;
    SavedPageSettings& operator=(const SavedPageSettings&) = delete;

private:
    int border_;
    float left_, top_, width_, height_;
    int hide_, backgrounds_, suspended_;
};
