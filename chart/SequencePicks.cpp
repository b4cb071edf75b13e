#include "chart/SequencePicks.h"

#include "chart/ColourFunctions.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/ReservedColours.h"
#include "chart/ZoneDrawing.h"
#include "model/Sample.h"
#include "model/Surface.h"
#include "model/Well.h"

#include <string>
#include <vector>

namespace {

const zColor black(0, 0, 0);

zColor surfaceColour(int surfaceType)
{
    return surfaceType == 1   ? tractColours[highstandTract]
           : surfaceType == 2 ? tractColours[transgressiveTract]
                              : tractColours[lowstandTract];
}

// The systems tract between an upper pick (surface type U) and the next one
// below it (L): a band or a wedge reaching the left edge at a type 1 pick and
// the middle at the others; the lowstand band is the right half.
void fillTract(zDisplay* d, int upper, int lower, float x, float right, float yUpper, float yLower)
{
    struct Shape {
        int upper, lower, tract;
        bool lowerAtMiddle, upperAtMiddle;
    };
    static const Shape shapes[] = {
        {3, 1, highstandTract, false, true},     {1, 1, highstandTract, false, false},
        {1, 2, transgressiveTract, true, false}, {1, 3, transgressiveTract, true, false},
        {3, 2, transgressiveTract, true, true},  {2, 3, lowstandTract, true, true},
        {3, 3, lowstandTract, true, true},
    };
    for (const Shape& s : shapes) {
        if (s.upper != upper || s.lower != lower)
            continue;
        const float mid = (x + right) / 2;
        const float lowerX = s.lowerAtMiddle ? mid : x, upperX = s.upperAtMiddle ? mid : x;
        // Drawn from the lower edge up, the lowstand band from the upper edge down.
        const bool downwards = s.tract == lowstandTract;
        const float y1 = downwards ? yUpper : yLower, y2 = downwards ? yLower : yUpper;
        const float xs[4] = {downwards ? upperX : lowerX, right, right, downwards ? lowerX : upperX};
        const float ys[4] = {y1, y1, y2, y2};
        const zColor colour = lightenColour(tractColours[s.tract]);
        ScopedBrush brush(d, colour);
        ScopedPen pen(d, colour, 0.2f);
        drawPolygon(d, xs, ys, 4);
        return;
    }
}

float pickLabelSize(const SequencePickOptions& o)
{
    return o.fontSize * 2 * (1.0f / 3);
}

std::string pickLabel(const SQPick& pick)
{
    std::string label = pick.qualifier != 0 ? std::string(1, pick.qualifier) : std::string();
    return label + (pick.inf.empty() ? pick.surface.name : pick.inf);
}

struct PlacedPick {
    SQPick* pick;
    float depth;
    float value;
    float y;
};

// The picks with a sample in list order, down to the first that reaches the
// panel's base (then lastReached).
std::vector<PlacedPick> placePicks(Well& well, SQPickList& picks, const ColumnFrame& frame, bool& lastReached)
{
    std::vector<PlacedPick> placed;
    lastReached = false;
    picks.rewind();
    while (auto* pick = static_cast<SQPick*>(picks.next())) {
        if (pick->sample == nullptr)
            continue;
        const std::string type = pick->sample->getType();
        // An elevation well's range is held negated; so are its picks.
        const float depth = float(pick->sample->getDepth('M'));
        PlacedPick here{pick, coreShiftedDepth(well, well.type == 'O' ? -depth : depth, type), 0, 0};
        here.value = frame.scaled(here.depth, type, 0);
        if (here.value > frame.scaledBase) {
            here.value = frame.scaledBase;
            lastReached = true;
        }
        if (here.value < frame.scaledTop)
            here.value = frame.scaledTop;
        here.y = frame.pageY(here.value);
        placed.push_back(here);
        if (lastReached)
            break;
    }
    return placed;
}

// The picks drawn with their labels: all but one that reached the base; a
// pick above the panel's top only starts the tract below it.
bool pickDrawn(const std::vector<PlacedPick>& placed, std::size_t i, bool lastReached, const ColumnFrame& frame)
{
    return !(lastReached && i + 1 == placed.size()) && !(placed[i].depth < frame.topMetres);
}

} // namespace

void drawSequencePick(zDisplay* d, Well& well, const ColumnArea& area, SQPick& pick, const SequencePickOptions& o,
                      float y, float yBelow, float yAbove, float value)
{
    const float x = area.x, right = area.x + area.width;
    if (o.tractMode >= 0)
        drawZoneBoundary(d, x, right, y, y, pick.bnd, o.fontSize,
                         o.tractMode == 0 ? black : surfaceColour(pick.surface.type));
    if (o.fontSize / 2 < yBelow - y) {
        if (o.plotBoundaryValues)
            drawDepthValueLabel(d, well.type, 1, x, right, y, value,
                                sampleTypeMask(pick.sample ? pick.sample->getType() : std::string()), area.unit,
                                area.depthMode, std::string(), o.fontSize / 2);
        if (o.plotAges)
            drawAgeLabel(d, 1, x, right, y, pick.surface.age);
    }
    if (pickLabelSize(o) < y - yAbove)
        drawBoundaryLabel(d, pickLabelSize(o), 2, x, right, y, pickLabel(pick));
}

void drawSequencePicks(zDisplay* d, Well* well, SQPickList* picks, const ColumnArea& area,
                       const SequencePickOptions& o)
{
    if (well == nullptr || picks == nullptr)
        return;
    const float x = area.x, right = area.x + area.width;
    const ColumnFrame frame(*well, area);

    bool lastReached = false;
    const std::vector<PlacedPick> placed = placePicks(*well, *picks, frame, lastReached);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const float yBelow = i + 1 < placed.size() ? placed[i + 1].y : area.originY + area.length;
        if (i + 1 < placed.size() && o.tractMode > 0) {
            fillTract(d, placed[i].pick->surface.type, placed[i + 1].pick->surface.type, x, right, placed[i].y,
                      yBelow);
            drawLine(d, right, yBelow, right, placed[i].y, DASH_SOLID);
        }
        if (pickDrawn(placed, i, lastReached, frame))
            drawSequencePick(d, *well, area, *placed[i].pick, o, placed[i].y, yBelow, 0.0f, placed[i].value);
    }

    const PageIntervals hiatuses = frame.hiatuses();
    if (hiatuses.empty())
        return;
    if (o.tractMode != 0)
        blankIntervals(d, x, right, hiatuses, area.originY);
    else
        breakColumnEdges(d, x, right, hiatuses, area.originY);
}

void registerSequencePickKeys(zDisplay* d, Well* well, SQPickList* picks, const ColumnArea& area,
                              const SequencePickOptions& o)
{
    if (well == nullptr || picks == nullptr)
        return;
    const ColumnFrame frame(*well, area);
    bool lastReached = false;
    const std::vector<PlacedPick> placed = placePicks(*well, *picks, frame, lastReached);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (pickDrawn(placed, i, lastReached, frame) && pickLabelSize(o) < placed[i].y)
            labels.push_back(pickLabel(*placed[i].pick));
    registerBoundaryLabels(d, pickLabelSize(o), area.x, area.x + area.width, labels);
}
