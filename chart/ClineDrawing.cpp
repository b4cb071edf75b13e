// How a correlation line is drawn from the points the hanging gave it:
// straight, dashed or wavy segments by style, each half of an Inherited
// segment in the style of the pick at its end, tags at the ends of gaps and
// the label along a segment after a blank panel.
#include "chart/ClineDrawing.h"

#include "chart/Cline.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"
#include "platform/zapp/zPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float tagLength = 5.0f;
constexpr float questionFontHeight = 2.0f;
constexpr double pi = 3.14159265358979323846;

int dashOfStyle(int style)
{
    switch (style) {
    case 1:
        return DASH_SHORT;
    case 2:
        return DASH_LONG;
    default:
        return DASH_SOLID;
    }
}

// The line's pen (and for style 5 the font of the "?" marks) for one scope.
class StyleScope {
public:
    StyleScope(const Cline& line, zDisplay* display, int style)
        : font_(display, style == 5 ? createFont(chartFontFace.c_str(), 0.0f, questionFontHeight, 400, 0, 0) : nullptr),
          pen_(display, createPen(line.colour, 0, line.width, 0)), dash_(dashOfStyle(style))
    {
    }
    int dash() const { return dash_; }

private:
    ScopedFont font_;   // popped after the pen
    ScopedPen pen_;
    int dash_;
};

// One half of an Inherited segment, from the current point.
void drawHalf(const Cline& line, zDisplay* display, float x1, float y1, float x2, float y2, int style)
{
    StyleScope scope(line, display, style);
    if (style <= 3)
        lineTo(display, x2, y2, scope.dash());
    else
        drawWavyLine(display, x1, y1, x2, y2, style == 5);
}

// How far a segment's ink can reach beyond the box of its two points, mm:
// the pen, the waves and their "?" marks, the tags of a gap and the label
// lifted above the segment.
float inkReach(const Cline& line)
{
    return line.width + tagLength + 2.0f * questionFontHeight + 3.0f * line.fontSize + 1.0f;
}

// Whether the box of the points, widened by the reach, meets the area.
bool reaches(const zRect* shown, float reach, float x1, float y1, float x2, float y2)
{
    return inkReaches(shown, std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                      std::max(y1, y2) + reach);
}

// The segments of a line met so far, in logical units: a line that reaches a
// well twice gets the same segment twice, which is drawn once. Looked up,
// not searched, so that a long line costs what its length does.
class SeenSegments {
public:
    // True the first time the segment is met.
    bool first(float x1, float y1, float x2, float y2)
    {
        return seen_.insert({toLogical(x1), toLogical(y1), toLogical(x2), toLogical(y2)}).second;
    }

private:
    std::set<std::array<int, 4>> seen_;
};

} // namespace

void Cline::drawInheritedSegment(zDisplay* display, float x1, float y1, float x2, float y2, int s1, int s2)
{
    const float mx = (x1 + x2) * 0.5f;
    const float my = (y1 + y2) * 0.5f;
    drawHalf(*this, display, x1, y1, mx, my, s1);
    drawHalf(*this, display, mx, my, x2, y2, s2);
}

void Cline::drawEndTags(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle)
{
    // A gap with no width has no direction to point the tags in.
    if (std::fabs(x2 - x1) <= 0.0001f)
        return;
    const double a = std::atan((y2 - y1) / (x2 - x1));
    float dx = static_cast<float>(tagLength * std::cos(a));
    float dy = static_cast<float>(tagLength * std::sin(a));
    if (x2 < x1) {
        dx = -dx;
        dy = -dy;
    }
    lineTo(display, x1 + dx, y1 + dy, dashStyle);
    moveTo(display, x2, y2);
    lineTo(display, x2 - dx, y2 - dy, dashStyle);
}

namespace {

// Where a line's label stands along its segment: the top left of its text
// and its angle; false where the segment is too short for it.
struct LabelGeometry {
    float sx, sy, w, h, ca, sa;
    int angle;
};

// The label's extent, measured in its turned font.
bool measureLabel(zDisplay* display, const Cline& line, float x1, float y1, float x2, float y2, LabelGeometry& g)
{
    const float mx = (x1 + x2) * 0.5f;
    const float my = (y1 + y2) * 0.5f;
    if (!(x2 - mx > 0.0001f))
        return false;
    const double a = std::atan((y2 - my) / (x2 - mx));
    g.angle = static_cast<int>(-a * 180.0 / pi);
    {
        ScopedFont font(display, createFont(chartFontFace.c_str(), 0.0f, line.fontSize, 700, 0, g.angle));
        getTextExtent(display, line.label.c_str(), g.w, g.h);
    }
    g.ca = static_cast<float>(std::cos(a));
    g.sa = static_cast<float>(std::sin(a));
    return x2 - x1 > g.w * g.ca;
}

// Where the measured label's text starts for its place along the segment.
void placeLabel(const Cline::LabelPlace& place, float x1, float y1, float x2, float y2, int question,
                LabelGeometry& g)
{
    const float cx = x1 + place.along * (x2 - x1), cy = y1 + place.along * (y2 - y1);
    g.sx = cx - (g.w / 2.0f) * g.ca;
    g.sy = cy - (g.w / 2.0f) * g.sa;
    if (place.above) {
        const float lift = g.h + (question ? 1.5f : 0.0f);
        g.sx += lift * g.sa;
        g.sy -= lift * g.ca;
    }
}

// The box that holds the turned text.
PageBox labelBox(const LabelGeometry& g)
{
    const float xs[4] = {g.sx, g.sx + g.w * g.ca, g.sx - g.h * g.sa, g.sx + g.w * g.ca - g.h * g.sa};
    const float ys[4] = {g.sy, g.sy + g.w * g.sa, g.sy + g.h * g.ca, g.sy + g.w * g.sa + g.h * g.ca};
    return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
            *std::max_element(ys, ys + 4)};
}

// Whether a segment's drawing marks its end with "?" (and lifts its label the more).
int questionAt(const Cline& line, std::size_t i)
{
    return line.style == 0 ? line.pointStyle[i] == 5 : line.style == 5;
}

} // namespace

void Cline::drawLabel(zDisplay* display, float x1, float y1, float x2, float y2, int question,
                      const LabelPlace* place)
{
    LabelPlace middle;
    middle.above = kind == 'B' || kind == 'Z';
    if (place && !place->written)
        return;
    LabelGeometry g{};
    if (!measureLabel(display, *this, x1, y1, x2, y2, g))
        return;
    placeLabel(place ? *place : middle, x1, y1, x2, y2, question, g);
    ScopedFont font(display, createFont(chartFontFace.c_str(), 0.0f, fontSize, 700, 0, g.angle));
    drawText(display, g.sx, g.sy, label.c_str());
}

namespace {

using LabelPlaces = std::vector<std::vector<Cline::LabelPlace>>;

// Every line's label places for the display's text measures, by line in
// list order and by point.
LabelPlaces findLabelPlaces(zDisplay* display)
{
    // The labels between the same two columns (a blank panel's) share one room.
    std::map<std::pair<int, int>, TakenRoom> rooms;
    std::map<std::pair<int, int>, std::vector<std::string>> written;
    // The chart's own lines first; a copy across an age gap writes no label
    // where its line's stands already.
    std::vector<std::size_t> order;
    for (const char origin : {'A', 'B'})
        for (std::size_t k = 0; k < clineList.count(); ++k)
            if ((clineList.at(k)->origin == 'B') == (origin == 'B'))
                order.push_back(k);
    LabelPlaces places(clineList.count());
    for (const std::size_t k : order) {
        const Cline* line = clineList.at(k);
        const std::size_t n = line->x.size();
        std::vector<Cline::LabelPlace>& placed = places[k];
        placed.assign(n, {});
        if (line->plotLabel != 'Y' || line->y.size() != n || line->join.size() != n ||
            line->pointStyle.size() != n || line->labelHere.size() != n)
            continue;
        SeenSegments seen;
        for (std::size_t i = 1; i < n; ++i) {
            const float x1 = line->x[i - 1], y1 = line->y[i - 1], x2 = line->x[i], y2 = line->y[i];
            if (line->join[i] != 1 || !seen.first(x1, y1, x2, y2) || line->labelHere[i] != 1)
                continue;
            Cline::LabelPlace& place = placed[i];
            const bool lifted = line->kind == 'B' || line->kind == 'Z';
            LabelGeometry g{};
            place.above = lifted;
            if (!measureLabel(display, *line, x1, y1, x2, y2, g))
                continue;
            // From the middle outward along the segment, on its own side of
            // the line first, then on the other.
            const float half = (g.w * g.ca / 2.0f) / (x2 - x1);
            std::vector<float> alongs{0.5f};
            for (int j = 1; j <= 4; ++j)
                for (const float sign : {-1.0f, 1.0f})
                    alongs.push_back(0.5f + sign * float(j) * (0.5f - half) / 4.0f);
            const std::pair<int, int> between{toLogical(x1), toLogical(x2)};
            TakenRoom& room = rooms[between];
            std::vector<std::string>& labels = written[between];
            place.written = false;
            if (line->origin == 'B' && std::find(labels.begin(), labels.end(), line->label) != labels.end())
                continue;
            for (const bool above : {lifted, !lifted}) {
                for (const float along : alongs) {
                    const Cline::LabelPlace candidate{true, along, above};
                    placeLabel(candidate, x1, y1, x2, y2, questionAt(*line, i), g);
                    if (!room.clear(labelBox(g)))
                        continue;
                    room.take(labelBox(g));
                    labels.push_back(line->label);
                    place = candidate;
                    break;
                }
                if (place.written)
                    break;
            }
        }
    }
    return places;
}

// Each line of the chart with the building of its points.
std::vector<std::pair<const Cline*, unsigned long>> linesAsBuilt()
{
    std::vector<std::pair<const Cline*, unsigned long>> lines;
    for (const Cline* line : clineList)
        lines.emplace_back(line, line->pointsBuilt);
    return lines;
}

// The lines whose labels the layout placed last, as built then, and the
// text measures it placed them for.
struct KeptPlaces {
    const void* measuring = nullptr;
    std::vector<std::pair<const Cline*, unsigned long>> lines;
};

KeptPlaces& keptPlaces()
{
    static KeptPlaces kept;
    return kept;
}

} // namespace

void placeCorrelationLabels(zDisplay* measuring)
{
    LabelPlaces places = findLabelPlaces(measuring);
    for (std::size_t k = 0; k < places.size(); ++k)
        clineList.at(k)->labelPlaces = std::move(places[k]);
    keptPlaces() = {measuring->textMeasuring(), linesAsBuilt()};
}

void Cline::draw(zDisplay* display, const zRect* shown, const std::vector<LabelPlace>* places)
{
    const std::size_t n = x.size();
    if (n == 0 || y.size() != n || join.size() != n || pointStyle.size() != n || labelHere.size() != n)
        return;
    const float reach = inkReach(*this);
    if (shown) {
        const auto [left, right] = std::minmax_element(x.begin(), x.end());
        const auto [top, bottom] = std::minmax_element(y.begin(), y.end());
        if (!reaches(shown, reach, *left, *top, *right, *bottom))
            return;
    }
    std::optional<StyleScope> lineStyle;
    if (style != 0)
        lineStyle.emplace(*this, display, style);
    const int dash = lineStyle ? lineStyle->dash() : 0;
    moveTo(display, x[0], y[0]);
    SeenSegments seen;
    for (std::size_t i = 1; i < n; ++i) {
        const float x1 = x[i - 1], y1 = y[i - 1], x2 = x[i], y2 = y[i];
        if (!reaches(shown, reach, x1, y1, x2, y2)) {
            moveTo(display, x2, y2);
            continue;
        }
        if (join[i] == 0) {
            StyleScope gapStyle(*this, display, style);
            if (plotEnds == 1)
                drawEndTags(display, x1, y1, x2, y2, gapStyle.dash());
            moveTo(display, x2, y2);
            continue;
        }
        if (join[i] != 1) {
            moveTo(display, x2, y2);
            continue;
        }
        if (!seen.first(x1, y1, x2, y2)) {
            moveTo(display, x2, y2);
            continue;
        }
        int question = 0;
        if (style == 0) {
            drawInheritedSegment(display, x1, y1, x2, y2, pointStyle[i - 1], pointStyle[i]);
            question = pointStyle[i] == 5;
        } else if (style == 4 || style == 5) {
            drawWavyLine(display, x1, y1, x2, y2, style == 5);
            question = style == 5;
        } else {
            lineTo(display, x2, y2, dash);
        }
        if (labelHere[i] == 1 && plotLabel == 'Y') {
            drawLabel(display, x1, y1, x2, y2, question, places && i < places->size() ? &(*places)[i] : nullptr);
            moveTo(display, x2, y2);
        }
    }
}

std::vector<PageBox> Cline::marksIn(zDisplay* display, const PageBox& box) const
{
    std::vector<PageBox> marks;
    const std::size_t n = x.size();
    if (n == 0 || y.size() != n || join.size() != n || pointStyle.size() != n)
        return marks;
    // Far from the box, a line or a segment writes nothing into it. Asked for
    // every text a column places, so the far ones must cost no more than this.
    const float reach = 2.0f * questionFontHeight + 1.0f;
    auto far = [&](float left, float top, float right, float bottom) {
        return right + reach < box.left || left - reach > box.right || bottom + reach < box.top ||
               top - reach > box.bottom;
    };
    const auto [left, right] = std::minmax_element(x.begin(), x.end());
    const auto [top, bottom] = std::minmax_element(y.begin(), y.end());
    if (far(*left, *top, *right, *bottom))
        return marks;
    std::optional<std::pair<float, float>> question;
    auto add = [&](float x1, float y1, float x2, float y2) {
        if (!question) {
            ScopedFont font(display, createFont(chartFontFace.c_str(), 0.0f, questionFontHeight, 400, 0, 0));
            float qw = 0.0f, qh = 0.0f;
            getTextExtent(display, "?", qw, qh);
            question.emplace(qw, qh);
        }
        for (const PageBox& m : wavyLineMarks(display->kind(), x1, y1, x2, y2, question->first, question->second))
            if (boxesCover(m, box))
                marks.push_back(m);
    };
    SeenSegments seen;
    for (std::size_t i = 1; i < n; ++i) {
        const float x1 = x[i - 1], y1 = y[i - 1], x2 = x[i], y2 = y[i];
        if (join[i] != 1)
            continue;
        // A far segment's repeats are as far: only near ones need the check.
        if (far(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
            continue;
        if (!seen.first(x1, y1, x2, y2))
            continue;
        const float mx = (x1 + x2) * 0.5f, my = (y1 + y2) * 0.5f;
        if (style == 0) {
            if (pointStyle[i - 1] == 5)
                add(x1, y1, mx, my);
            if (pointStyle[i] == 5)
                add(mx, my, x2, y2);
        } else if (style == 5) {
            add(x1, y1, x2, y2);
        }
    }
    return marks;
}

std::vector<PageBox> correlationMarksIn(zDisplay* display, const PageBox& box)
{
    std::vector<PageBox> marks;
    for (const Cline* line : clineList) {
        std::vector<PageBox> more = line->marksIn(display, box);
        marks.insert(marks.end(), more.begin(), more.end());
    }
    return marks;
}

void drawCorrelationLines(zDisplay* display)
{
    // Lines far off the window or page cost nothing but their test.
    zRect area;
    const zRect* shown = shownArea(display, area);
    // The layout placed the labels over the whole chart, so that every window
    // and page writes each where the whole chart does. A display that
    // measures text otherwise, or lines built since, get theirs placed the
    // same way for this paint alone.
    const KeptPlaces& kept = keptPlaces();
    const bool read = kept.measuring == display->textMeasuring() && kept.lines == linesAsBuilt();
    const LabelPlaces own = read ? LabelPlaces() : findLabelPlaces(display);
    display->setDrawMode(R2_MASKPEN);
    for (std::size_t k = 0; k < clineList.count(); ++k) {
        Cline* line = clineList.at(k);
        line->draw(display, shown, read ? &line->labelPlaces : &own[k]);
    }
    display->setDrawMode(R2_COPYPEN);
}
