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

// Whether an area of that size (mm of the chart) has room on the paper for
// its outline. A PDF page that shrinks the chart draws no line thinner than
// a tenth of the paper's millimetre, where readers would each draw a thinner
// one their own way: around an area under a millimetre on the paper the
// outline would take a fifth of the area or more, so many times the share
// the chart gives it, and stand for the area's colour. Such an area shows
// its fill alone on any page that shrinks the chart. Pages at true size or
// larger keep every outline, as the screen does.
bool outlineFits(const zDisplay* display, float width, float height);
