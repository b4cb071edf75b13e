#pragma once
// A fill's pattern drawn at the paper's own scale (see zDisplay::patternScale):
// within the scope a millimetre is one of the paper's, measured from an
// anchor point that stays where the chart puts it. Where the display keeps
// the chart's scale for patterns (screens, metafiles, a page at true size)
// nothing changes. The clip region in force stays where it was on the device.
#include "platform/zapp/zDisplay.h"

class ScopedPaperScale {
public:
    ScopedPaperScale(zDisplay* display, float anchorX, float anchorY);
    ~ScopedPaperScale();
    ScopedPaperScale(const ScopedPaperScale&) = delete;
    ScopedPaperScale& operator=(const ScopedPaperScale&) = delete;

    // A point of the chart, in millimetres, as the scope measures it.
    float x(float chartX) const { return anchorX_ + (chartX - anchorX_) * ratioX_; }
    float y(float chartY) const { return anchorY_ + (chartY - anchorY_) * ratioY_; }

private:
    zDisplay* display_;
    bool active_ = false;
    zDisplay::Mapping kept_{};
    float anchorX_ = 0, anchorY_ = 0, ratioX_ = 1, ratioY_ = 1;
};

// How many times larger than its true size the display shows the chart where
// it keeps the paper's scale for patterns: below 1 on a page that shrinks the
// chart, above 1 on one that enlarges it, else 1.
double paperMagnification(const zDisplay* display);
