#include "chart/SequencePicks.h"

#include "chart/ChartKeyList.h"
#include "chart/ClineDrawing.h"
#include "chart/ColourFunctions.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/ReservedColours.h"
#include "chart/ZoneDrawing.h"
#include "model/Sample.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"

#include <algorithm>
#include <memory>
#include <numeric>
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

constexpr float ageSize = 1.5f;
constexpr float markerSize = 2.0f;
// Texts stand this far in from the column's edges, and this far from their line.
constexpr float inset = 1.1f;
constexpr float lineGap = 0.2f;
constexpr float hair = 0.01f;

float pickLabelSize(const SequencePickOptions& o)
{
    return o.fontSize * 2 * (1.0f / 3);
}

// The decimals of a pick's depth, by its sample's type.
int pickMask(const SQPick& pick)
{
    return sampleTypeMask(pick.sample ? pick.sample->getType() : std::string());
}

std::string pickLabel(const SQPick& pick)
{
    std::string label = pick.qualifier != 0 ? std::string(1, pick.qualifier) : std::string();
    return label + (pick.inf.empty() ? pick.surface.name : pick.inf);
}

// How far a pick's boundary letter reaches about its line; its texts keep clear of it.
float letterReach(zDisplay* d, const SQPick& pick, const SequencePickOptions& o)
{
    return o.tractMode >= 0 ? boundaryLetterReach(d, pick.bnd, o.fontSize) : 0.0f;
}

// What a pick writes: its depth and age below its line, its name above it
// (as the text or as its number in the chart key), and where each stands.
struct PickTexts {
    bool values = false;
    bool name = false;
    std::string text;   // the name, or the names of the picks that share its number
    int names = 1;      // how many picks it names
    bool lineShown = true;              // not inside an age gap's blank
    float breakAt = 0.0f;               // the middle of a fault's break
    bool lettered = false;              // the boundary's letter at (letterX, letterY)
    float letterX = 0.0f, letterY = 0.0f;
    bool depth = false, age = false;    // at depthX and ageX, valuesY down
    float depthX = 0.0f, ageX = 0.0f, valuesY = 0.0f;
    std::string depthText, ageText;
    bool numbered = false;              // the name's number stands in its place
    float nameX = 0.0f, nameY = 0.0f;
    PageBox room;                       // where a number the key does not list writes the name shortened
    std::string keyText;                // its entry in the key: the name numbered or named by its depth
};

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

namespace {

// One pick's line at y, bending to it from trueY at the column's edges, and its texts.
void drawSequencePick(zDisplay* d, const ColumnArea& area, const SQPick& pick, const SequencePickOptions& o, float y,
                      float trueY, const PickTexts& texts)
{
    const float x = area.x, right = area.x + area.width;
    if (o.tractMode >= 0 && texts.lineShown)
        drawBoundaryLine(d, x, right, y, trueY, pick.bnd, o.tractMode == 0 ? black : surfaceColour(pick.surface.type),
                         texts.breakAt);
    if (texts.lettered)
        drawBoundaryLetter(d, pick.bnd, o.fontSize, texts.letterX, texts.letterY);
    if (texts.depth) {
        ScopedFont font(d, chartFontFace.c_str(), o.fontSize / 2, 400);
        drawText(d, texts.depthX, texts.valuesY, texts.depthText.c_str());
    }
    if (texts.age) {
        ScopedFont font(d, chartFontFace.c_str(), ageSize, 400);
        drawText(d, texts.ageX, texts.valuesY, texts.ageText.c_str());
    }
    if (texts.name) {
        const bool number = texts.numbered;
        ScopedFont font(d, chartFontFace.c_str(), number ? markerSize : pickLabelSize(o), 400);
        std::string text = number ? chartKeyList.mark(chartKeyList.addKey(texts.keyText, true, texts.names == 1)) : texts.text;
        float x = texts.nameX;
        if (number && text.empty()) {
            // A number the chart's key does not list would name nothing.
            const PageBox& room = texts.room;
            text = shortenedText(d, texts.keyText, room.right - room.left);
            float tw = 0, th = 0;
            getTextExtent(d, text.c_str(), tw, th);
            x = (room.left + room.right - tw) / 2;
        }
        drawText(d, x, texts.nameY, text.c_str());
    }
}

} // namespace

namespace {

// How the drawn picks (in list order) write their texts. Where the texts of
// near picks would stand on each other they are moved apart as the samples
// panel moves its rows, each pick's line bending to them between the
// column's edges; where the column cannot hold them apart, a pick whose
// texts would run into those above writes none, and its name joins the
// chart key's text of the nearest pick above that writes its own.
struct PickPlan {
    std::vector<std::size_t> drawn;   // indices into the placed picks
    std::vector<PickTexts> texts;
    std::vector<float> lines;         // page y of each one's texts
    std::vector<float> gaps;          // how far below the texts of the pick above each one's keep
};

PickPlan spreadPickTexts(zDisplay* d, Well& well, const std::vector<PlacedPick>& placed, bool lastReached,
                         const ColumnFrame& frame, const ColumnArea& area, const SequencePickOptions& o)
{
    PickPlan plan;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!pickDrawn(placed, i, lastReached, frame))
            continue;
        // Whether the depth and age are written is decided where they end up.
        PickTexts t;
        t.values = o.plotBoundaryValues || (o.plotAges && placed[i].pick->surface.age >= 0.0001f);
        t.name = pickLabelSize(o) < placed[i].y;
        t.text = pickLabel(*placed[i].pick);
        plan.drawn.push_back(i);
        plan.texts.push_back(t);
        plan.lines.push_back(placed[i].y);
    }
    const std::size_t n = plan.drawn.size();
    if (n < 2)
        return plan;
    // Down the page: an elevation well lists its picks from the deepest.
    std::vector<std::size_t> down(n);
    std::iota(down.begin(), down.end(), std::size_t(0));
    std::stable_sort(down.begin(), down.end(), [&](std::size_t a, std::size_t b) { return plan.lines[a] < plan.lines[b]; });
    const float valueReach = std::max(o.plotBoundaryValues ? boundaryLabelReach(d, o.fontSize / 2) : 0.0f,
                                      o.plotAges ? boundaryLabelReach(d, 1.5f) : 0.0f);
    const float x = area.x, right = area.x + area.width;
    auto nameReach = [&](const PickTexts& t) {
        if (!t.name)
            return 0.0f;
        return boundaryLabelReach(d, pickLabelSize(o), boundaryLabelWritten(d, pickLabelSize(o), x, right, t.text));
    };
    auto letter = [&](std::size_t k) { return letterReach(d, *placed[plan.drawn[down[k]]].pick, o); };
    std::vector<float> at(n), gaps(n, 0.0f);
    bool crowded = false;
    for (std::size_t k = 0; k < n; ++k) {
        at[k] = plan.lines[down[k]] - area.originY;
        if (k == 0)
            continue;
        gaps[k] = letter(k - 1) + (plan.texts[down[k - 1]].values ? valueReach : 0.0f) + letter(k) +
                  nameReach(plan.texts[down[k]]);
        crowded = crowded || at[k] - at[k - 1] < gaps[k];
    }
    plan.gaps.assign(n, 0.0f);
    for (std::size_t k = 0; k < n; ++k)
        plan.gaps[down[k]] = gaps[k];
    if (!crowded)
        return plan;
    // As rows are: texts that the passes leave crowded are set apart only
    // where none goes further from its pick than the passes took the farthest.
    const std::vector<float> own = at;
    spreadDepthLabels(int(n), &well, area.top, area.base, at.data(), area.depthMode, area.unit, area.scale,
                      gaps.data(), true);
    settleCrowdedRuns(at.data(), own.data(), gaps.data(), int(n), 0.0f, area.length, 0.001f);
    bool apart = true;
    for (std::size_t k = 1; k < n; ++k)
        apart = apart && at[k] - at[k - 1] >= gaps[k] - 0.001f;
    if (apart) {
        for (std::size_t k = 0; k < n; ++k)
            plan.lines[down[k]] = area.originY + at[k];
        return plan;
    }
    // No room for all: down the column each pick's texts go below those
    // above them, by no more than a name's height from where the spreading
    // left them; a pick whose texts would go further writes none, and its
    // name joins the key text of the last pick that writes its own. A name
    // may become its number: it is given the room of either.
    const float reachAbove =
        std::max(boundaryLabelReach(d, pickLabelSize(o), true), boundaryLabelReach(d, pickLabelSize(o), false));
    const float furthest = reachAbove;
    std::size_t writer = n;
    float clearBelow = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        PickTexts& t = plan.texts[down[k]];
        const float y = area.originY + at[k];
        const float line = std::max(y, clearBelow + letter(k) + (t.name ? reachAbove : 0.0f));
        if (writer == n || (line - y <= furthest && line <= area.originY + area.length)) {
            writer = k;
            plan.lines[down[k]] = line;
            clearBelow = line + letter(k) + (t.values ? valueReach : 0.0f);
            continue;
        }
        PickTexts& first = plan.texts[down[writer]];
        if (t.name) {
            first.text += ", " + t.text;
            first.names += t.names;
            first.name = true;
        }
        // Its line stays at its pick: its letter takes the room it finds there.
        t.values = t.name = false;
    }
    return plan;
}

// Where each pick's texts stand, placed in list order clear of each other
// and of the marks that lines of correlation write across the column: the
// letters first, centred on their lines or beside the middle; then each
// depth, age and name (or its number) at its place, else slid along its row
// to the nearest room. A depth or an age without room is left out; a name
// without room is named in the key by its pick's depth.
void placePickTexts(zDisplay* d, Well& well, const std::vector<PlacedPick>& placed, PickPlan& plan,
                    const ColumnArea& area, const PageIntervals& hiatuses, const SequencePickOptions& o)
{
    const float x = area.x, right = area.x + area.width, middle = (x + right) / 2;
    TakenRoom taken;
    for (const PageBox& m : correlationMarksIn(d, {x, area.originY, right, area.originY + area.length}))
        taken.take(m);
    // The key's entry that names a pick's name by its place.
    auto placedName = [&](const std::string& text, const PlacedPick& p) {
        return placedKeyText(text, well, area,
                             depthValueText(well.type, p.value, pickMask(*p.pick), area.unit, area.depthMode, {}));
    };
    // An age gap's blank shows nothing: a pick's texts bent into one stand
    // at the pick again, and a pick inside one is not drawn.
    auto inBlank = [&](float y) {
        return std::any_of(hiatuses.begin(), hiatuses.end(),
                           [&](const PageInterval& h) { return y > h.top + hair && y < h.bottom - hair; });
    };
    for (std::size_t k = 0; k < plan.drawn.size(); ++k) {
        if (!inBlank(plan.lines[k]))
            continue;
        const PlacedPick& p = placed[plan.drawn[k]];
        plan.lines[k] = p.y;
        if (!inBlank(plan.lines[k]))
            continue;
        // The key names it by its place.
        const bool named = plan.texts[k].name;
        const std::string text = plan.texts[k].text;
        plan.texts[k] = PickTexts{};
        if (named)
            plan.texts[k].keyText = placedName(text, p);
    }
    auto measure = [d](float size, const std::string& text, float& th) {
        ScopedFont font(d, chartFontFace.c_str(), size, 400);
        float tw = 0;
        getTextExtent(d, text.c_str(), tw, th);
        return tw;
    };
    // The first room along the row from top to top + th, from where it is
    // written to the nearest place beside what is taken in the row.
    auto slide = [&](float at, float top, float tw, float th, float& left) {
        std::vector<float> lefts;
        for (const PageBox& b : taken.boxes())
            if (b.bottom > top + hair && b.top < top + th - hair) {
                lefts.push_back(b.right + 0.1f);
                lefts.push_back(b.left - tw - 0.1f);
            }
        std::stable_sort(lefts.begin(), lefts.end(),
                         [&](float a, float b) { return std::fabs(a - at) < std::fabs(b - at); });
        lefts.insert(lefts.begin(), at);
        for (const float l : lefts) {
            const PageBox box = textBox(l, top, tw, th);
            if (l < x + inset - hair || l + tw > right - inset + hair || !taken.clear(box))
                continue;
            taken.take(box);
            left = l;
            return true;
        }
        return false;
    };
    for (std::size_t k = 0; k < plan.drawn.size(); ++k) {
        PickTexts& t = plan.texts[k];
        const SQPick& pick = *placed[plan.drawn[k]].pick;
        const float y = plan.lines[k];
        t.breakAt = middle;
        t.lineShown = !inBlank(y);
        const char* letter = o.tractMode >= 0 && t.lineShown ? boundaryLetterOf(pick.bnd) : nullptr;
        if (!letter)
            continue;
        float th = 0;
        float tw = 0;
        {
            ScopedFont font(d, chartFontFace.c_str(), o.fontSize, 700);
            getTextExtent(d, letter, tw, th);
        }
        for (const float left : {middle - tw / 2, x + inset, right - inset - tw}) {
            const PageBox box = textBox(left, y - th / 2, tw, th);
            if (box.left < x || box.right > right || !taken.clear(box))
                continue;
            taken.take(box);
            t.lettered = true;
            t.letterX = left;
            t.letterY = y - th / 2;
            t.breakAt = left + tw / 2;
            break;
        }
    }
    for (const PageInterval& h : hiatuses)
        taken.take({x, h.top, right, h.bottom});
    KeyNumbering numbering;
    for (std::size_t k = 0; k < plan.drawn.size(); ++k) {
        PickTexts& t = plan.texts[k];
        const PlacedPick& p = placed[plan.drawn[k]];
        const float y = plan.lines[k], letter = letterReach(d, *p.pick, o);
        float th = 0, valuesHeight = 0;
        t.valuesY = y + letter + lineGap;
        if (t.values && o.plotBoundaryValues) {
            t.depthText = depthValueText(well.type, p.value, pickMask(*p.pick), area.unit, area.depthMode, {});
            const float tw = measure(o.fontSize / 2, t.depthText, th);
            t.depth = tw < (right - inset) - (x + inset) && slide(x + inset, t.valuesY, tw, th, t.depthX);
            valuesHeight = t.depth ? th : 0.0f;
        }
        if (t.values && o.plotAges && p.pick->surface.age >= 0.0001f) {
            t.ageText = formatFloat(p.pick->surface.age, 2);
            const float tw = measure(ageSize, t.ageText, th);
            t.age = tw < (right - inset) - (x + inset) && slide(right - inset - tw, t.valuesY, tw, th, t.ageX);
            valuesHeight = std::max(valuesHeight, t.age ? th : 0.0f);
        }
        if (!t.name)
            continue;
        float nameHeight = 0;
        const float nameWidth = measure(pickLabelSize(o), t.text, nameHeight);
        float nameTop = y - letter - lineGap - nameHeight;
        // At the column's top a name has no room above its line: it stands
        // below it, under its depth and age.
        const bool below = nameTop < area.originY;
        if (below)
            nameTop = t.valuesY + valuesHeight + lineGap;
        if (!(nameWidth > (right - inset) - (x + inset)) &&
            slide(middle - nameWidth / 2, nameTop, nameWidth, nameHeight, t.nameX)) {
            t.nameY = nameTop;
            continue;
        }
        // Too wide for the column, or no room: its number, centred on where
        // its top would be, in room enough for the name shortened.
        const float numberWidth = measure(markerSize, "*" + std::to_string(numbering.numberOf(t.text)), th);
        float tw = numberWidth;
        {
            ScopedFont font(d, chartFontFace.c_str(), markerSize, 400);
            tw = std::max(tw, leastNamingWidth(d, t.text));
        }
        float left = 0.0f;
        const float numberTop = below ? nameTop : nameTop - th / 2;
        if (slide(middle - tw / 2, numberTop, tw, th, left)) {
            t.numbered = true;
            t.nameX = left + (tw - numberWidth) / 2;
            t.nameY = numberTop;
            t.room = textBox(left, t.nameY, tw, th);
            t.keyText = t.text;
            numbering.take(t.keyText);
            continue;
        }
        t.name = false;
        t.keyText = placedName(t.text, p);
        numbering.take(t.keyText);
    }
    // Once every number stands, each takes what room its row has beside it for its name.
    for (PickTexts& t : plan.texts)
        if (t.numbered) {
            float th = 0;
            t.room = taken.widen(t.room, measure(markerSize, t.text, th), x + inset, right - inset);
        }
}

// A pick writes its depth and age where they have room below its texts'
// line, down to the next pick's line or the column's foot, and its name
// where it has room above.
PickPlan planPicks(zDisplay* d, Well& well, const std::vector<PlacedPick>& placed, bool lastReached,
                   const ColumnFrame& frame, const ColumnArea& area, const SequencePickOptions& o)
{
    PickPlan plan = spreadPickTexts(d, well, placed, lastReached, frame, area, o);
    std::vector<std::size_t> down(plan.drawn.size());
    std::iota(down.begin(), down.end(), std::size_t(0));
    std::stable_sort(down.begin(), down.end(), [&](std::size_t a, std::size_t b) { return plan.lines[a] < plan.lines[b]; });
    for (std::size_t k = 0; k < down.size(); ++k) {
        PickTexts& t = plan.texts[down[k]];
        const float line = plan.lines[down[k]];
        // The next pick's letter reaches up from its line.
        const float below = k + 1 < down.size()
                                ? plan.lines[down[k + 1]] - letterReach(d, *placed[plan.drawn[down[k + 1]]].pick, o)
                                : area.originY + area.length;
        const float letter = letterReach(d, *placed[plan.drawn[down[k]]].pick, o);
        t.values = t.values && letter + o.fontSize / 2 < below - line;
        t.name = t.name && pickLabelSize(o) + letter < line;
    }
    placePickTexts(d, well, placed, plan, area, frame.hiatuses(), o);
    return plan;
}

} // namespace

struct SequencePickPlan {
    ColumnPlanStamp stamp;
    SequencePickOptions options;
    std::vector<PlacedPick> placed;
    PickPlan texts;

    bool holdsFor(zDisplay* d, const SQPickList* picks, const ColumnArea& area, const SequencePickOptions& o) const
    {
        return stamp == columnPlanStamp(d, picks, area) && options == o;
    }
};

namespace {

PickPlanHold planPickColumn(zDisplay* d, Well& well, SQPickList& picks, const ColumnFrame& frame,
                            const ColumnArea& area, const SequencePickOptions& o)
{
    auto plan = std::make_shared<SequencePickPlan>();
    plan->stamp = columnPlanStamp(d, &picks, area);
    plan->options = o;
    bool lastReached = false;
    plan->placed = placePicks(well, picks, frame, lastReached);
    plan->texts = planPicks(d, well, plan->placed, lastReached, frame, area, o);
    return plan;
}

} // namespace

void drawSequencePicks(zDisplay* d, Well* well, SQPickList* picks, const ColumnArea& area,
                       const SequencePickOptions& o, const PickPlanHold& registered)
{
    if (well == nullptr || picks == nullptr)
        return;
    const float x = area.x, right = area.x + area.width;
    const ColumnFrame frame(*well, area);
    const PickPlanHold planned = registered && registered->holdsFor(d, picks, area, o)
                                     ? registered
                                     : planPickColumn(d, *well, *picks, frame, area, o);
    const std::vector<PlacedPick>& placed = planned->placed;
    for (std::size_t i = 0; i + 1 < placed.size(); ++i)
        if (o.tractMode > 0) {
            fillTract(d, placed[i].pick->surface.type, placed[i + 1].pick->surface.type, x, right, placed[i].y,
                      placed[i + 1].y);
            drawLine(d, right, placed[i + 1].y, right, placed[i].y, DASH_SOLID);
        }
    // Age gaps blank the tract fills only: the picks are drawn over them.
    const PageIntervals hiatuses = frame.hiatuses();
    if (!hiatuses.empty() && o.tractMode != 0)
        blankIntervals(d, x, right, hiatuses, area.originY);
    const PickPlan& plan = planned->texts;
    for (std::size_t k = 0; k < plan.drawn.size(); ++k) {
        const PlacedPick& p = placed[plan.drawn[k]];
        drawSequencePick(d, area, *p.pick, o, plan.lines[k], p.y, plan.texts[k]);
    }
    if (!hiatuses.empty() && o.tractMode == 0)
        breakColumnEdges(d, x, right, hiatuses, area.originY);
}

const ColumnArea& plannedArea(const SequencePickPlan& plan)
{
    return plan.stamp.area;
}

std::vector<PlannedPickLine> plannedPickLines(const SequencePickPlan& plan)
{
    std::vector<PlannedPickLine> lines;
    const PickPlan& texts = plan.texts;
    for (std::size_t k = 0; k < texts.drawn.size(); ++k)
        lines.push_back({plan.placed[texts.drawn[k]].y, texts.lines[k], k < texts.gaps.size() ? texts.gaps[k] : 0.0f});
    std::sort(lines.begin(), lines.end(),
              [](const PlannedPickLine& a, const PlannedPickLine& b) { return a.pick < b.pick; });
    return lines;
}

PickPlanHold registerSequencePickKeys(zDisplay* d, Well* well, SQPickList* picks, const ColumnArea& area,
                                      const SequencePickOptions& o)
{
    if (well == nullptr || picks == nullptr)
        return {};
    const ColumnFrame frame(*well, area);
    PickPlanHold plan = planPickColumn(d, *well, *picks, frame, area, o);
    for (const PickTexts& t : plan->texts.texts)
        if (!t.keyText.empty())
            // Shortened, several picks' names would name only the first.
            chartKeyList.addKey(t.keyText, t.numbered, t.numbered && t.names == 1);
    return plan;
}
