#pragma once
// The dialog of one segment of a line of correlation (template 597): its two
// ends as depth (the panel's unit) and CSU value, its colour and its line
// thickness. It touches no panel: the canvas fills it, runs it and takes its
// values. "Next Segment" accepts too and asks to go on digitising.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColor.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

struct LocValues {
    float startDepth = 0.0f;
    float endDepth = 0.0f;
    float startCsu = 0.0f;
    float endCsu = 0.0f;
    float thickness = 0.0f;
    zColor colour{0, 0, 0};
    int nextSegment = 0;
    std::string swatch;   // the colour field holds no text

    std::vector<zBinding> bindings();
};

class DLOCattributes : public zFormDialog {
public:
    explicit DLOCattributes(zWindow* parent);
    // Stores the colour and shows it in the swatch.
    void setColour(zColor colour);
    void disableNextSegment();
    int ok() override;

    LocValues values;

private:
    int chooseColour();
    int nextSegment();
    zBoundControls controls_;
};

zTemplateSpec locAttributesTemplateSpec();

struct LocSegmentValues;
// Runs the dialog on a segment's values (without "Next Segment" unless
// offered); false when cancelled. The panels' line editing runs it.
bool runLocAttributes(zWindow* parent, LocSegmentValues& values, bool offerNext);
