#include "panels/Tracer.h"

#include "drawing/DrawingScope.h"
#include "drawing/PaperScale.h"
#include "panels/AgeGapBreaks.h"
#include "panels/LogTrace.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Where a point stands against the scale: 2 inside; 3 beyond the right end
// (drawn at the edge, or wrapped once); 1 beyond the left end; 5 and 4 still
// beyond after wrapping.
struct Point {
    float X = 0.0f;   // raw position
    float y = 0.0f;
    float d = 0.0f;   // drawn position
    int code = 2;
};

// The transitions between the previous point P and the current one C, by
// [P][C][wrap]. Each step is three letters: M (move) or L (line), the x (x
// left edge, R right edge, d current drawn x, p previous drawn x) and the y
// (y current, a where the segment meets the left edge, b where it meets the
// right edge).
using Table = const char* [6][6][2];

constexpr Table sawtoothLine = {
    {},
    {{}, {"Ldy", "Ldy"}, {"Mxa Ldy", "LRa Mxa Ldy"}, {"Lxa LRb", "LRa Mxa LRb Mxb Ldy"}, {"LRy", "LRy"}, {"LRy", "LRy"}},
    {{}, {"Lxa Ldy", "Lxa MRa Ldy"}, {"Ldy", "Ldy"}, {"LRb Ldy", "LRb Mxb Ldy"}, {"Lxy", "Lxy"}, {"LRy", "LRy"}},
    {{}, {"MRb Lxa", "Lxb MRb Lxa MRa Ldy"}, {"MRb Ldy", "Lxb MRb Ldy"}, {"Ldy", "Ldy"}, {"Lxy", "Lxy"}, {"Lxy", "Lxy"}},
    {{}, {"MRy Ldy", "MRy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"", ""}, {"", ""}},
    {{}, {"MRy Ldy", "MRy Ldy"}, {"MRy Ldy", "MRy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"", ""}, {"", ""}},
};

constexpr Table histogramLine = {
    {},
    {{}, {"Lpy Ldy", "Lpy Ldy"}, {"Mxy Ldy", "Lpy LRy Mxy Ldy"}, {"Mxy LRy", "Lpy LRy Mxy LRy Mxy Ldy"}, {"LRy", "LRy"},
     {"LRy", "LRy"}},
    {{}, {"Lpy Lxy", "Lpy Lxy MRy Ldy"}, {"Lpy Ldy", "Lpy Ldy"}, {"Lpy LRy", "Lpy LRy Mxy Ldy"}, {"Lpy Lxy", "Lpy Lxy"},
     {"Lpy LRy", "Lpy LRy"}},
    {{}, {"Lpy Mxy", "Lpy Lxy MRy Ldy"}, {"MRy Ldy", "Lpy Lxy MRy Ldy"}, {"Lpy Ldy", "Lpy Ldy"}, {"Lxy", "Lxy"},
     {"Lxy", "Lxy"}},
    {{}, {"MRy Ldy", "MRy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"", ""}, {"", ""}},
    {{}, {"MRy Ldy", "MRy Ldy"}, {"MRy Ldy", "MRy Ldy"}, {"Mxy Ldy", "Mxy Ldy"}, {"", ""}, {"", ""}},
};

// The vertices a saw-tooth fill adds, by [P][C]: two letters each, x then y.
const char* const sawtoothFill[4][4] = {
    {},
    {"", "xy", "xa dy", "xa Rb"},
    {"", "xa", "dy", "Rb Ry"},
    {"", "Rb xa", "Rb dy", "Ry"},
};

struct Scale {
    float x, xR, width;
    double origin, span;
    bool logarithmic;

    float raw(float& value) const
    {
        if (!logarithmic)
            return x + static_cast<float>((value - origin) * width / span);
        if (value < 1e-7f)
            value = 1e-7f;
        return x + static_cast<float>((std::log10(value) - origin) * width / span);
    }
};

Point classify(float X, float y, float x, float xR, float width, bool wrapping)
{
    Point p{X, y, X, 2};
    if (X > xR) {
        p.code = 3;
        p.d = wrapping ? X - width : xR;
        if (wrapping && p.d > xR) {
            p.code = 5;
            p.d = xR;
        }
    } else if (X < x) {
        p.code = 1;
        p.d = wrapping ? X + width : x;
        if (wrapping && p.d < x) {
            p.code = 4;
            p.d = x;
        }
    }
    return p;
}

float crossing(const Point& p, const Point& c, float e)
{
    if (c.y == p.y || c.X == p.X)
        return p.y;
    return p.y + (e - p.X) * (c.y - p.y) / (c.X - p.X);
}

// A point the curve passes: a record's, or that of a line the filter left
// out, placed evenly between the records around it.
struct Sample {
    float depth = 0.0f;
    float X = 0.0f;         // raw position
    std::uint32_t steps = 1; // the file's depth steps from the point before
};

struct Walk {
    const TraceDrawing& t;
    float xR;

    bool inRange(float depth) const
    {
        return t.top <= t.base ? depth >= t.top && depth <= t.base : depth >= t.base && depth <= t.top;
    }
    // A missing value leaves a gap: the curve ends before it and starts
    // again after it. So does an age gap, where nothing was recorded.
    bool missing(int k) const { return isMissingTraceValue(t.values[k]); }
    bool inAgeGap(float depth) const { return t.ageGaps && insideGap(*t.ageGaps, depth); }
    // A saw-tooth breaks at the edge where a point lies more than the
    // cut-off below the point before it, for each of the file's depth steps
    // between them.
    bool gapBefore(float previousY, float y, std::uint32_t steps) const
    {
        return y > previousY + t.cutoff * static_cast<float>(steps);
    }
    float pageY(float depth, bool sawtoothLineY) const
    {
        const float along = sawtoothLineY && t.top > t.base ? t.top - depth : depth - t.top;
        return t.y0 + along * 1000.0f / t.scale;
    }
    // Where the curve from the previous point (at previousDepth) stops at an
    // age gap before the point at `depth` and where it starts again below
    // it, both at its value at the gap's depth: a step holds the value
    // above the gap.
    std::optional<std::pair<Point, Point>> ageGapEnds(const Point& prev, const Point& cur, float previousDepth,
                                                      float depth, const Scale& scale, bool step, bool lineY,
                                                      bool wrapping) const;
    // Calls use(Sample) for each point of the curve in order, and gap() at
    // a missing value. Of the lines the filter left out between two
    // records, those the drawing of every line turns at are passed: each
    // where a step is wider than the cut-off (with `breaking`), else the
    // first and last within the range where a record lies beyond it.
    template <typename Use, typename Gap>
    void samples(const Scale& scale, bool lineY, bool breaking, bool histogram, Use use, Gap gap) const;
    // The lines left out before record k that the drawing turns at.
    template <typename Use>
    std::uint32_t leftOutSamples(int k, std::uint32_t n, bool fromUsed, const Scale& scale, bool lineY,
                                 bool breaking, bool histogram, Use use) const;
};

std::optional<std::pair<Point, Point>> Walk::ageGapEnds(const Point& prev, const Point& cur, float previousDepth,
                                                        float depth, const Scale& scale, bool step, bool lineY,
                                                        bool wrapping) const
{
    if (!t.ageGaps)
        return std::nullopt;
    const std::optional<GapBreak> gap = gapBreak(*t.ageGaps, previousDepth, depth);
    if (!gap)
        return std::nullopt;
    const float X = step ? prev.X : prev.X + (cur.X - prev.X) * gap->share;
    return std::pair{classify(X, pageY(gap->stop, lineY), scale.x, scale.xR, scale.width, wrapping),
                     classify(X, pageY(gap->restart, lineY), scale.x, scale.xR, scale.width, wrapping)};
}

template <typename Use>
std::uint32_t Walk::leftOutSamples(int k, std::uint32_t n, bool fromUsed, const Scale& scale, bool lineY,
                                   bool breaking, bool histogram, Use use) const
{
    const double dp = t.depths[k - 1], dq = t.depths[k];
    if (dp == dq)
        return 0;
    float vp = t.values[k - 1], vq = t.values[k];
    const double Xp = scale.raw(vp), Xq = scale.raw(vq);
    auto depthAt = [&](std::uint32_t j) { return static_cast<float>(dp + (dq - dp) * j / n); };
    // The lines within [low, high], as the first and last step number; the
    // float depths decide, as they do for the records.
    auto within = [&](double low, double high, std::uint32_t& first, std::uint32_t& last) {
        if (!(low <= high))
            return false;
        auto inside = [&](std::uint32_t j) {
            const float depth = depthAt(j);
            return inRange(depth) && depth >= low && depth <= high;
        };
        const double a = (low - dp) * n / (dq - dp), b = (high - dp) * n / (dq - dp);
        first = static_cast<std::uint32_t>(std::clamp(std::ceil(std::min(a, b)), 1.0, n - 1.0));
        last = static_cast<std::uint32_t>(std::clamp(std::floor(std::max(a, b)), 1.0, n - 1.0));
        while (first > 1 && inside(first - 1))
            --first;
        while (first <= last && !inside(first))
            ++first;
        while (last < n - 1 && inside(last + 1))
            ++last;
        while (last >= first && !inside(last))
            --last;
        return first <= last;
    };
    const double rangeLow = std::min(t.top, t.base), rangeHigh = std::max(t.top, t.base);
    std::uint32_t first = 0, last = 0;
    if (!within(rangeLow, rangeHigh, first, last))
        return 0;
    std::uint32_t passed = 0;
    auto pass = [&](std::uint32_t j) {
        const float depth = depthAt(j);
        if (inAgeGap(depth))
            return;
        const double X = histogram ? Xp : Xp + (Xq - Xp) * j / n;
        use(Sample{depth, static_cast<float>(X), fromUsed || passed > 0 ? j - passed : 1});
        passed = j;
    };
    if (breaking && pageY(static_cast<float>(dq), lineY) - pageY(static_cast<float>(dp), lineY) >
                        t.cutoff * static_cast<float>(n)) {
        // Every step drops to the edge: each line the display shows, and
        // one beyond either end of it.
        const double step = std::fabs(dq - dp) / n;
        if (within(std::max(rangeLow, t.shownLow - step), std::min(rangeHigh, t.shownHigh + step), first, last))
            for (std::uint32_t j = first; j <= last; ++j)
                pass(j);
        return passed;
    }
    if (!fromUsed)
        pass(first);
    if (!inRange(t.depths[k]) && last != passed)
        pass(last);
    return passed;
}

template <typename Use, typename Gap>
void Walk::samples(const Scale& scale, bool lineY, bool breaking, bool histogram, Use use, Gap gap) const
{
    int lastUsed = -1;
    for (int k = 0; k < t.count; ++k) {
        const float depth = t.depths[k];
        const bool usable = inRange(depth) && !inAgeGap(depth);
        if (usable && missing(k)) {
            gap();
            continue;
        }
        const std::uint32_t n = t.stepsBefore && k > 0 ? t.stepsBefore[k] : 1;
        const bool fromUsed = k > 0 && lastUsed == k - 1;
        std::uint32_t passed = 0;
        if (n > 1 && !missing(k) && !missing(k - 1) &&
            (fromUsed || (!inRange(t.depths[k - 1]) && t.depths[k - 1] != unplacedDepth)))
            passed = leftOutSamples(k, n, fromUsed, scale, lineY, breaking, histogram, use);
        if (!usable)
            continue;
        use(Sample{depth, scale.raw(t.values[k]), fromUsed || passed > 0 ? n - passed : 1});
        lastUsed = k;
    }
}

class StepRunner {
public:
    StepRunner(zDisplay* display, float x, float xR) : display_(display), x_(x), xR_(xR) {}

    void run(const char* steps, const Point& p, const Point& c) const
    {
        for (const char* s = steps; s[0] && s[1] && s[2];) {
            const float px = coordinateX(s[1], p, c);
            const float py = s[2] == 'y' ? c.y : crossing(p, c, s[2] == 'a' ? x_ : xR_);
            if (s[0] == 'M')
                moveTo(display_, px, py);
            else
                lineTo(display_, px, py, DASH_SOLID);
            s += s[3] == ' ' ? 4 : 3;
        }
    }
    float coordinateX(char which, const Point& p, const Point& c) const
    {
        switch (which) {
        case 'x': return x_;
        case 'R': return xR_;
        case 'p': return p.d;
        default: return c.d;
        }
    }

private:
    zDisplay* display_;
    float x_, xR_;
};

void drawLine(zDisplay* display, const TraceDrawing& t, const Scale& scale, bool histogram)
{
    const Walk walk{t, scale.xR};
    const StepRunner runner(display, scale.x, scale.xR);
    const Table& table = histogram ? histogramLine : sawtoothLine;
    const bool wrapping = t.wrap != 0;
    bool first = true;
    Point prev;
    auto visit = [&](const Point& cur) {
        if (first) {
            moveTo(display, cur.d, cur.y);
            prev = cur;
            first = false;
            return;
        }
        if (!histogram && cur.y == prev.y)
            return;
        runner.run(table[prev.code][cur.code][wrapping ? 1 : 0], prev, cur);
        prev = cur;
    };
    const bool breaking = !histogram && !t.gapSpanning;
    float lastDepth = 0.0f;
    walk.samples(
        scale, !histogram, breaking, histogram,
        [&](const Sample& sample) {
            const float y = walk.pageY(sample.depth, !histogram);
            const Point cur = classify(sample.X, y, scale.x, scale.xR, scale.width, wrapping);
            if (const auto ends = first ? std::nullopt
                                        : walk.ageGapEnds(prev, cur, lastDepth, sample.depth, scale, histogram,
                                                          !histogram, wrapping)) {
                visit(ends->first);
                first = true;
                visit(ends->second);
            }
            lastDepth = sample.depth;
            if (breaking && !first && walk.gapBefore(prev.y, y, sample.steps)) {
                visit(Point{scale.x, prev.y + t.cutoff / 2.0f, scale.x, 2});
                visit(Point{scale.x, y - t.cutoff / 2.0f, scale.x, 2});
            }
            visit(cur);
        },
        [&] { first = true; });
}

void fill(zDisplay* display, const TraceDrawing& t, const Scale& scale, bool histogram, bool rightSide,
          bool gapSpanning)
{
    const Walk walk{t, scale.xR};
    const float b = rightSide ? scale.xR : scale.x;
    std::vector<float> xs, ys;
    xs.reserve(2 * static_cast<std::size_t>(t.count) + 8);
    ys.reserve(2 * static_cast<std::size_t>(t.count) + 8);
    auto add = [&](float px, float py) {
        xs.push_back(px);
        ys.push_back(py);
    };
    bool first = true;
    Point prev;
    auto visit = [&](const Point& cur) {
        if (first) {
            add(b, cur.y);
            add(cur.d, cur.y);
            first = false;
        } else if (histogram) {
            if (prev.code == 1 && cur.code == 1)
                add(scale.x, cur.y);
            else if (prev.code == 3 && cur.code == 3)
                add(scale.xR, cur.y);
            else {
                add(prev.d, cur.y);
                add(cur.d, cur.y);
            }
        } else {
            for (const char* s = sawtoothFill[prev.code][cur.code]; s[0] && s[1];) {
                const float px = s[0] == 'x' ? scale.x : s[0] == 'R' ? scale.xR : cur.d;
                const float py = s[1] == 'y' ? cur.y : crossing(prev, cur, s[1] == 'a' ? scale.x : scale.xR);
                add(px, py);
                s += s[2] == ' ' ? 3 : 2;
            }
        }
        prev = cur;
    };
    // Each run of values between gaps is a polygon of its own.
    auto close = [&] {
        add(b, first ? 0.0f : prev.y);
        if (xs.size() >= 2)
            drawPolygon(display, xs.data(), ys.data(), static_cast<int>(xs.size()));
        xs.clear();
        ys.clear();
        first = true;
    };
    const bool breaking = !histogram && !gapSpanning;
    float lastDepth = 0.0f;
    walk.samples(
        scale, false, breaking, histogram,
        [&](const Sample& sample) {
            const float y = walk.pageY(sample.depth, false);
            const Point cur = classify(sample.X, y, scale.x, scale.xR, scale.width, false);
            if (const auto ends = first ? std::nullopt
                                        : walk.ageGapEnds(prev, cur, lastDepth, sample.depth, scale, histogram,
                                                          false, false)) {
                visit(ends->first);
                close();
                visit(ends->second);
            }
            lastDepth = sample.depth;
            if (breaking && !first && walk.gapBefore(prev.y, y, sample.steps)) {
                visit(Point{b, prev.y + t.cutoff / 2.0f, b, 2});
                visit(Point{b, y - t.cutoff / 2.0f, b, 2});
            }
            visit(cur);
        },
        [&] {
            if (!first)
                close();
        });
    close();
}

Scale makeScale(const TraceDrawing& t, double low, double high)
{
    Scale s{t.x, t.x + t.width, t.width, 0.0, 0.0, t.logScale != 0};
    if (s.logarithmic) {
        s.origin = std::log10(low);
        s.span = std::log10(high) - s.origin;
    } else {
        s.origin = low;
        s.span = high - low;
    }
    return s;
}

} // namespace

std::string traceLog(zDisplay* display, const TraceDrawing& t)
{
    if (!t.values || !t.depths || t.count <= 0)
        return "";
    if (t.logScale && !(t.left > 0.0f && t.right > 0.0f))
        return "Limits for logarithmic scaling must both be positive.";
    if (!(t.right != t.left) || !std::isfinite(t.left) || !std::isfinite(t.right))
        return "The trace's left and right values must differ.";
    if (!(t.scale > 0.0f) || !(t.width > 0.0f))
        return "";
    const Scale scale = makeScale(t, t.left, t.right);
    const int style = t.style >= 0 && t.style < LogTrace::styleCount ? t.style : TRACE_SAWTOOTH_LINE;
    if (style == TRACE_SAWTOOTH_LINE || style == TRACE_HISTOGRAM_LINE) {
        drawLine(display, t, scale, style == TRACE_HISTOGRAM_LINE);
        return "";
    }
    const bool histogram = style == TRACE_HISTOGRAM_LEFT || style == TRACE_HISTOGRAM_RIGHT;
    const bool rightFill = style == TRACE_SAWTOOTH_RIGHT || style == TRACE_HISTOGRAM_RIGHT;
    // A fill outlined in its own colour is its area alone on a page that
    // shrinks the chart: the outline runs from sample to sample, and a line
    // as thick as a PDF's thinnest (a tenth of a millimetre) would paint the
    // teeth between samples solid where the area shows their tone.
    const bool areaOnly = paperMagnification(display) < 1.0;
    auto fillIn = [&](zColor colour, const Scale& s, bool right, bool spanning) {
        ScopedBrush brush(display, colour);
        std::optional<ScopedPen> noOutline;
        if (areaOnly && colour == t.colour)
            noOutline.emplace(display, colour, 0.0f, PS_NULL);
        fill(display, t, s, histogram, right, spanning);
    };
    fillIn(t.colour, scale, rightFill, t.gapSpanning != 0);
    if (!t.wrap)
        return "";
    // The bands one scale width beyond each end: what lies there shows
    // again, filled from the other side.
    const zColor white(255, 255, 255);
    const double span = scale.span;
    const double below = t.logScale ? std::pow(10.0, std::log10(t.left) - span) : t.left - span;
    const double above = t.logScale ? std::pow(10.0, std::log10(t.right) + span) : t.right + span;
    fillIn(rightFill ? white : t.colour, makeScale(t, below, t.left), true, true);
    fillIn(rightFill ? t.colour : white, makeScale(t, t.right, above), false, true);
    return "";
}
