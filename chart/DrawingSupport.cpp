/*
 * Draws and places what goes on the chart's scales: axis ticks, depth and age values, boundary
 * names and wavy lines. Labels are measured in the font they are drawn with, and a boundary name
 * too wide for its column goes to the chart key with a numbered marker in its place. Crowded
 * labels are moved apart by spreadDepthLabels() and settleCrowdedRuns(), which both rely on
 * settleSpacing() for the exact placement. The last functions work out the visible area and test
 * ink against it, in logical units of a tenth of a millimetre.
 */
#include "chart/DrawingSupport.h"

#include "chart/ChartKeyList.h"
#include "chart/ChartPainting.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PageGeometry.h"
#include "chart/PanelList.h"
#include "chart/ZoneDrawing.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr float kPi = 3.14159f;
constexpr float labelInset = 1.1f;
constexpr float labelGap = 0.2f;
constexpr float minLabelSpacing = 2.2f;
constexpr int maxSpreadPasses = 401;

bool boundaryLabelFits(float textWidth, float left, float right)
{
    // An inset of 1.1 is kept at both sides, so a column 10 wide has room for 7.8.
    // drawBoundaryLabel() and boundaryLabelWritten() share this test and so agree on which texts
    // are written.
    return !(textWidth > (right - labelInset) - (left + labelInset));
}

float labelY(int side, float lineY, float textHeight)
{
    // Side 1 hangs the text below the line, any other side stands it above. For a line at 50 and a
    // text 2 high, the text's top is at 50.2 or 47.8.
    return side == 1 ? lineY + labelGap : lineY - textHeight - labelGap;
}

float roundHalfAway(double value, double unit)
{
    // std::round takes halves away from zero, so with unit 1 both 12.5 and -12.5 grow in size, to
    // 13 and -13.
    return float(std::round(value / unit) * unit);
}

} // namespace

float valueSign(float value)
{
    // Zero counts as positive, so the result is never 0 and can be used as a factor in a divisor.
    return value < 0.0f ? -1.0f : 1.0f;
}

float axisTickStep(float a, float b)
{
    struct Row {
        float upTo, step;
    };
    static const Row rows[] = {{1, 0.25f}, {3, 1.5f},   {5, 1},     {6, 1.5f},   {10, 2},     {30, 5},   {50, 10},
                               {60, 15},   {100, 20},   {300, 50},  {500, 100},  {600, 150},  {1000, 200}, {20000, 1000}};
    // The first row whose limit is not below the span gives the step: a span of 8 falls in the row
    // up to 10 and gets step 2. Spans above 20000 get 2000.
    const float r = std::fabs(b - a);
    for (const Row& row : rows)
        if (r <= row.upTo)
            return row.step;
    return 2000;
}

void drawLogScaleTicks(zDisplay* d, float x, float y, float width, float height, float minimum, float maximum,
                       int logarithmic)
{
    // Written as a negated comparison so that NaN is turned away as well as a range too small to
    // divide by.
    if (!(std::fabs(maximum - minimum) >= 0.0001f) || !std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    if (!logarithmic) {
        // Step and scale both carry the sign of the range, so their product is positive and a
        // falling axis has its ticks from left to right too. For 0 to 8 on a width of 40 the step
        // is 2 and the scale 5, which gives ticks at 0, 10, 20, 30 and 40.
        const float step = axisTickStep(minimum, maximum) * valueSign(maximum - minimum);
        const float range = std::fabs(maximum - minimum);
        const long n = long(range / std::fabs(step));
        const float scale = width / (valueSign(maximum - minimum) * range);
        for (long i = 0; i <= n; ++i) {
            const float px = x + float(i) * step * scale;
            // Keeps out a last tick that rounding has put just past the edge.
            if (px >= x && px <= x + width)
                drawLine(d, px, y, px, y + height, DASH_SOLID);
        }
        return;
    }
    // Logarithms of 0 and below do not exist: such an axis has no ticks.
    if (!(minimum > 0.0f) || !(maximum > 0.0f))
        return;
    const double lo = minimum;
    const double scale = width / (std::log10(double(maximum)) - std::log10(lo));
    double step = 0;
    // Finds the power of ten at or below the minimum, which is the first step: 20 gives 10, and
    // 0.02 gives 0.01. Below 1 the search multiplies until a whole digit appears, otherwise it
    // divides until none is left.
    for (int k = 1; k <= 400 && step == 0; ++k) {
        double p = std::pow(10.0, k);
        if (lo < 1.0 ? std::trunc(p * lo) != 0 : std::trunc(lo / p) == 0)
            step = lo < 1.0 ? 1.0 / p : p / 10.0;
    }
    if (step == 0)
        return;
    for (double v = lo; v < maximum;) {
        v += step;
        // Sums of decimal steps drift below the decade (0.99999...): snap.
        double snapped = std::round(v / step) * step;
        if (std::fabs(snapped - v) < 1e-6 * step)
            v = snapped;
        const float px = x + float((std::log10(v) - std::log10(lo)) * scale);
        drawLine(d, px, y, px, y + height, DASH_SOLID);
        // On reaching the next decade the step grows tenfold. From 1 the ticks are 2, 3 and so on
        // to 10, then 20, 30 and on to 100; the minimum itself gets none.
        if (std::trunc(v / (10.0 * step)) != 0)
            step *= 10.0;
    }
}

std::string depthValueText(char wellType, float value, int mask, char unit, int depthMode, const std::string& sampleText)
{
    std::string text;
    if (depthMode == 3) {
        // An age is an age whatever way the well's depths run.
        text = formatFloat(double(value) * 0.1, 2);
    } else {
        // Wells of type 'O' show the depth with its sign turned. The value comes in metres and is
        // converted for display when the unit is 'F'.
        double v = wellType == 'O' ? -value : value;
        if (unit == 'F')
            v *= feetPerMetre;
        // The mask sets the decimals: one for 2 and 16, two for 4 and 8, none for the others. A
        // depth of 100 m shown in feet without decimals is 328.
        if (mask == 2 || mask == 16)
            text = formatFloat(roundHalfAway(v, 0.1), 1);
        else if (mask == 4 || mask == 8)
            text = formatFloat(v, 2);
        else
            text = formatFloat(roundHalfAway(v, 1.0), 0);
    }
    if (!sampleText.empty())
        text += " " + sampleText;
    return text;
}

void drawDepthValueLabel(zDisplay* d, char wellType, int side, float left, float right, float lineY, float value,
                         int mask, char unit, int depthMode, const std::string& sampleText, float fontSize)
{
    const std::string text = depthValueText(wellType, value, mask, unit, depthMode, sampleText);
    // The font is pushed before measuring, so that the width tested is the width drawn.
    ScopedFont font(d, chartFontFace.c_str(), fontSize, 400);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    // A value too wide for the column is left out, without a marker or an entry in the key.
    if (!(tw < (right - labelInset) - (left + labelInset)))
        return;
    if (side == 1)
        drawText(d, left + labelInset, lineY + labelGap, text.c_str());
    else
        drawText(d, right - labelInset - tw, lineY - th - labelGap, text.c_str());
}

void drawAgeLabel(zDisplay* d, int side, float left, float right, float lineY, float age)
{
    // Ages of 0 and below count as none and get no label.
    if (age < 0.0001f)
        return;
    // The age is written as given here, whereas depthValueText() takes ages in tenths.
    const std::string text = formatFloat(age, 2);
    ScopedFont font(d, chartFontFace.c_str(), 1.5f, 400);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    if (tw < (right - labelInset) - (left + labelInset))
        drawText(d, right - labelInset - tw, labelY(side, lineY, th), text.c_str());
}

void drawBoundaryLabel(zDisplay* d, float fontSize, int side, float left, float right, float lineY,
                       const std::string& text)
{
    ScopedFont font(d, chartFontFace.c_str(), fontSize, 400);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    const float y = labelY(side, lineY, th);
    // The text is replaced by a marker with its key number, placed at the height where the text's
    // top would have been.
    if (!boundaryLabelFits(tw, left, right)) {
        drawFootnoteMarker(d, left, y, right - left, y, chartKeyList.addKey(text));
        return;
    }
    drawText(d, (left + right) / 2 - tw / 2, y, text.c_str());
}

float boundaryLabelReach(zDisplay* d, float fontSize, bool writeText)
{
    // Heights are measured on the digit "0", so the reach is the same for any text in that font
    // size.
    auto height = [d](float size) {
        ScopedFont font(d, chartFontFace.c_str(), size, 400);
        float tw = 0, th = 0;
        getTextExtent(d, "0", tw, th);
        return th;
    };
    const float reach = height(fontSize) + labelGap;
    // The number stands centred on where the text's top would be.
    return writeText ? reach : reach + height(2.0f) / 2;
}

bool boundaryLabelWritten(zDisplay* d, float fontSize, float left, float right, const std::string& text)
{
    // Measures with the same face, size and weight as drawBoundaryLabel(); if one of them changes,
    // the other must too, or the answer no longer matches what is drawn.
    ScopedFont font(d, chartFontFace.c_str(), fontSize, 400);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    return boundaryLabelFits(tw, left, right);
}

namespace {

// The points of drawWavyLine's wave after its start, each with whether a
// "?" stands there (where the wave rises through the line).
template <typename Visit>
void walkWave(int displayKind, float x1, float y1, float x2, float y2, Visit visit)
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A whole number of waves, at least one, each no shorter than about 7 mm unless the line
    // itself is shorter: 20 mm gives 3 waves. The count being at least 1 also keeps n above 0 for
    // the divisions below.
    const long waves = long(length / 7.0f + 1.0f);
    const float totalPhase = float(waves) * 2.0f * kPi;
    const bool fine = displayKind == 3 || displayKind == zDisplayPrinter || displayKind == zDisplayMetafile;
    // Points per radian of phase: three waves take 376 points at the fine setting and 18 at the
    // coarse one.
    const float resolution = fine ? 20.0f : 1.0f;
    const long n = long(resolution * totalPhase);
    // A vertical line has no slope to divide for, so it is given a quarter turn.
    const float direction = dx > 0.0f ? std::atan(dy / dx) : kPi * 0.5f;
    float previous = 0.0f;
    for (long i = 1; i <= n; ++i) {
        const float phase = float(i) * totalPhase / float(n);
        const float a = 0.5f * std::sin(phase);
        // The point is moved at right angles to the line by the sine's value, at most 0.5 to
        // either side.
        float px = x1 + float(i) * dx / float(n) - std::sin(direction) * a;
        float py = y1 + float(i) * dy / float(n) + std::cos(direction) * a;
        // The last point is set to the given end, so that rounding leaves no gap to whatever joins
        // there.
        if (i == n) {
            px = x2;
            py = y2;
        }
        // True where the sine goes from below zero to zero or above. As previous starts at 0, the
        // start has no mark, and three waves give two marks.
        visit(px, py, previous < 0.0f && a >= 0.0f && a > previous);
        previous = a;
    }
}

} // namespace

void drawWavyLine(zDisplay* d, float x1, float y1, float x2, float y2, int questionMarks)
{
    float qw = 0, qh = 0;
    if (questionMarks)
        getTextExtent(d, "?", qw, qh);
    moveTo(d, x1, y1);
    // The offsets of the "?" must stay the same as in wavyLineMarks(), which gives the boxes of
    // these marks without drawing them.
    walkWave(d->kind(), x1, y1, x2, y2, [&](float px, float py, bool mark) {
        lineTo(d, px, py, DASH_SOLID);
        if (questionMarks && mark)
            drawText(d, px + 0.5f * qw, py - qh, "?");
    });
}

std::vector<PageBox> wavyLineMarks(int displayKind, float x1, float y1, float x2, float y2, float qw, float qh)
{
    std::vector<PageBox> marks;
    walkWave(displayKind, x1, y1, x2, y2, [&](float px, float py, bool mark) {
        if (mark)
            marks.push_back(textBox(px + 0.5f * qw, py - qh, qw, qh));
    });
    return marks;
}

void spreadDepthLabels(int count, Well* well, float top, float base, float* positions, int depthMode, char unit,
                       float scale, const float* gaps, bool rows)
{
    if (count < 2 || positions == nullptr)
        return;
    // The passes work on a copy, so the original places are still there for settleSpacing() if the
    // passes fail.
    std::vector<float> p(positions, positions + count);
    float mappedTop = top, mappedBase = base;
    if (well) {
        mappedTop = well->scaleDepth(depthMode, top, unit, std::string(), 1);
        mappedBase = well->scaleDepth(depthMode, base, unit, std::string(), 1);
    }
    // Positions are millimetres below the panel's top, so this mapped length is the lowest place a
    // label may take.
    const float highest = depthSpanToChartMm(mappedBase - mappedTop, scale, unit);
    std::vector<float> push(p.size());
    const std::size_t last = p.size() - 1;
    for (int pass = 0; pass < maxSpreadPasses; ++pass) {
        bool moved = false;
        // What the gap above label i lacks.
        auto shortfall = [&](std::size_t i) {
            const float least = gaps ? gaps[i] : minLabelSpacing;
            const float gap = p[i] - p[i - 1];
            float s = gap < least ? least - gap : 0.0f;
            moved = moved || s > 0.0001f;
            return s;
        };
        // Each crowded pair is pushed apart from both sides, and a label between two neighbours
        // gets the difference of the two pushes. The pushes are worked out before any label moves,
        // so the order of the labels does not affect them.
        push[0] = -shortfall(1);
        push[last] = shortfall(last);
        for (std::size_t i = 1; i < last; ++i)
            push[i] = shortfall(i) - shortfall(i + 1);
        // With 0.45 to each side a pair gains nine tenths of what it lacks. Two labels 1.0 apart
        // that need 2.2 move 0.54 each and stand 2.08 apart after one pass.
        for (std::size_t i = 0; i <= last; ++i)
            p[i] += 0.45f * push[i];
        if (p[0] < 0.0f)
            p[0] = 0.0f;
        if (p[last] > highest)
            p[last] = highest;
        // No gap lacked more than 0.0001 in this pass, so the positions are settled and handed
        // back.
        if (!moved) {
            std::copy(p.begin(), p.end(), positions);
            return;
        }
    }
    // Crowds the passes cannot settle (forty labels half a metre apart) are
    // set as near their places as the gaps and the panel's length allow. A
    // row's bars and marks stand where the row does: rows go no further than
    // the passes took the farthest, plus one row's gap, or stay as the passes
    // left them.
    float reach = std::numeric_limits<float>::infinity();
    if (rows) {
        float farthest = 0.0f, tallest = gaps ? 0.0f : minLabelSpacing;
        for (int i = 0; i < count; ++i) {
            farthest = std::max(farthest, std::fabs(p[std::size_t(i)] - positions[i]));
            if (gaps && i > 0)
                tallest = std::max(tallest, gaps[i]);
        }
        // If the passes moved a row by 6 at most and the tallest gap is 2.2, no row may end more
        // than 8.2 from its place.
        reach = farthest + tallest;
    }
    // Starts again from the original positions, not from what the passes made of them. If no
    // placement keeps within the limits, the result of the passes is used.
    if (!settleSpacing(positions, count, gaps, 0.0f, highest, reach))
        std::copy(p.begin(), p.end(), positions);
}

// The least-squares placement: neighbours that crowd are pooled about their
// mean, each pool kept in the room and each position within reach of where
// it was.
bool settleSpacing(float* positions, int count, const float* gaps, float lowest, float highest, float reach)
{
    if (count < 1 || positions == nullptr)
        return true;
    const std::size_t n = std::size_t(count);
    // Position i less the gaps above it: a placement keeps every gap when
    // these never decrease down the list.
    std::vector<double> offset(n, 0.0);
    // gaps[i] is the distance needed above position i, so gaps[0] is not read. With gaps of 2,
    // positions 3, 3.5 and 4 become 3, 1.5 and 0 once the offsets are taken off; they fall, so
    // they crowd.
    for (std::size_t i = 1; i < n; ++i)
        offset[i] = offset[i - 1] + (gaps ? gaps[i] : minLabelSpacing);
    // The highest reduced value that still leaves room for the gaps down to the last position.
    const double room = double(highest) - offset.back();
    // Each one's bounds, narrowed by those of its neighbours above and below.
    std::vector<double> low(n), high(n);
    // One loop fills low from the top down and high from the bottom up, so neither ever decreases
    // down the list.
    for (std::size_t i = 0; i < n; ++i) {
        low[i] = std::max(i > 0 ? low[i - 1] : double(lowest), double(positions[i]) - reach - offset[i]);
        const std::size_t k = n - 1 - i;
        high[k] = std::min(i > 0 ? high[k + 1] : room, double(positions[k]) + reach - offset[k]);
    }
    // Some position has no place that satisfies the gaps, the room and the reach together. Nothing
    // has been written yet, so the caller's positions are unchanged.
    for (std::size_t i = 0; i < n; ++i)
        if (low[i] > high[i])
            return false;
    struct Pool {
        double sum;
        std::size_t first, size;
        // As the bounds never decrease down the list, the last member's low and the first member's
        // high are the tightest of the pool.
        double low, high;   // of its last member and its first
        double at() const { return std::clamp(sum / double(size), low, high); }
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < n; ++i) {
        pools.push_back({double(positions[i]) - offset[i], i, 1, low[i], high[i]});
        // A merged pool can come to overlap the one above it, so merging goes on upwards until the
        // values rise again. Reduced values 3, 1.5 and 0 end as one pool at 1.5, which gives the
        // positions 1.5, 3.5 and 5.5.
        while (pools.size() > 1 && pools[pools.size() - 2].at() >= pools.back().at()) {
            Pool& above = pools[pools.size() - 2];
            above.sum += pools.back().sum;
            above.size += pools.back().size;
            // The pools merge just when the upper one stands at or below the lower one, so this
            // low cannot exceed the high kept from above, as std::clamp requires.
            above.low = pools.back().low;
            pools.pop_back();
        }
    }
    for (const Pool& pool : pools) {
        const double at = pool.at();
        for (std::size_t i = pool.first; i < pool.first + pool.size; ++i)
            positions[i] = float(at + offset[i]);
    }
    return true;
}

void settleCrowdedRuns(float* p, const float* at, const float* gaps, int count, float lowest, float highest,
                       float unseen, bool share)
{
    const std::size_t n = count > 0 ? std::size_t(count) : 0;
    // How crowded the run from a to b stands in its room, from lo to hi:
    // above 1, on each other.
    auto crowding = [&](std::size_t a, std::size_t b, float& lo, float& hi) {
        // The room runs from the neighbour above plus its gap to the neighbour below less its gap,
        // or to the outer limits where there is no neighbour. Three texts with gaps of 2.2 need
        // 4.4; in a room of 4 the result is 1.1.
        lo = a > 0 ? p[a - 1] + gaps[a] : lowest;
        hi = b + 1 < n ? p[b + 1] - gaps[b + 1] : highest;
        float need = 0.0f;
        for (std::size_t i = a + 1; i <= b; ++i)
            need += gaps[i];
        return hi > lo ? need / (hi - lo) : std::numeric_limits<float>::infinity();
    };
    for (std::size_t a = 0; a + 1 < n;) {
        // A pair that lacks no more than the tolerance passes as not crowded.
        if (!(p[a + 1] - p[a] < gaps[a + 1] - unseen)) {
            ++a;
            continue;
        }
        std::size_t b = a + 1;
        while (b + 1 < n && p[b + 1] - p[b] < gaps[b + 1] - unseen)
            ++b;
        const std::size_t runEnd = b;
        float lo = 0.0f, hi = 0.0f;
        float crowded = crowding(a, b, lo, hi);
        // While the run does not fit, it takes in the neighbour that lowers the crowding more, the
        // lower one if they are equal. It stops when neither helps, and the run may then still be
        // too crowded.
        while (crowded > 1.0f) {
            float l = 0.0f, u = 0.0f;
            const float none = std::numeric_limits<float>::infinity();
            const float up = a > 0 ? crowding(a - 1, b, l, u) : none;
            const float down = b + 1 < n ? crowding(a, b + 1, l, u) : none;
            if (!(std::min(up, down) < crowded))
                break;
            if (down <= up)
                ++b;
            else
                --a;
            crowded = crowding(a, b, lo, hi);
        }
        // The run now fits its room. It is placed afresh from the wanted positions in at, and may
        // go no further from them than its members already stood plus its tallest gap. If that
        // fails, p stays as it was.
        if (crowded <= 1.0f) {
            float farthest = 0.0f, tallest = 0.0f;
            for (std::size_t i = a; i <= b; ++i) {
                farthest = std::max(farthest, std::fabs(p[i] - at[i]));
                if (i > a)
                    tallest = std::max(tallest, gaps[i]);
            }
            std::vector<float> run(at + a, at + b + 1);
            if (settleSpacing(run.data(), int(run.size()), gaps + a, lo, hi, farthest + tallest))
                std::copy(run.begin(), run.end(), p + a);
        }
        a = std::max(b, runEnd) + 1;
    }
    if (!share)
        return;
    // A run still on each other shares the room its neighbours leave it
    // alike: every gap cut by the same amount, so that each text stands on
    // the next by the least that room allows (by the same share of its gap
    // where a gap is shorter than that amount).
    for (std::size_t a = 0; a + 1 < n;) {
        std::size_t b = a;
        while (b + 1 < n && p[b + 1] - p[b] < gaps[b + 1] - unseen)
            ++b;
        if (b == a) {
            ++a;
            continue;
        }
        float lo = 0.0f, hi = 0.0f;
        const float crowded = crowding(a, b, lo, hi);
        if (crowded > 1.0f && hi > lo) {
            std::vector<float> shared(gaps + a, gaps + b + 1);
            // The first entry belongs to the gap above the run, which is already taken out of the
            // room, so it is passed over.
            const float shortest = *std::min_element(shared.begin() + 1, shared.end());
            // The excess is split evenly over the gaps: with gaps of 2.2 twice in a room of 4, 0.4
            // is too much and each gap loses 0.2. The factor 1.001 cuts a hair more, so that
            // rounding does not make settleSpacing() refuse.
            const float cut = (crowded - 1.0f) * (hi - lo) / float(shared.size() - 1) * 1.001f;
            for (std::size_t i = 1; i < shared.size(); ++i)
                shared[i] = cut < 0.9f * shortest ? shared[i] - cut : shared[i] * 0.999f / crowded;
            std::vector<float> run(at + a, at + b + 1);
            if (settleSpacing(run.data(), int(run.size()), shared.data(), lo, hi))
                std::copy(run.begin(), run.end(), p + a);
        }
        a = b + 1;
    }
}

zRect displayAreaMm(zDisplay* d)
{
    if (d->kind() == zDisplayScreen || d->kind() == zDisplayPrinter) {
        zRect shown = d->visibleArea();
        zPoint a = d->dpToLp({shown.left, shown.top});
        zPoint b = d->dpToLp({shown.right, shown.bottom});
        // Whole millimetres that hold the area.
        auto down = [](int units) { return int(std::floor(units / 10.0)); };
        auto up = [](int units) { return int(std::ceil(units / 10.0)); };
        // Rounded outwards, unlike the truncating overload: units from -5 to 123 become -1 to 13,
        // so no shown strip is lost at an edge.
        return {down(std::min(a.x, b.x)), down(std::min(a.y, b.y)), up(std::max(a.x, b.x)), up(std::max(a.y, b.y))};
    }
    // A metafile holds the whole chart, the footnotes stacked under it included.
    return {0, 0, int(chartWidth), int(chartExtentHeight(d))};
}

namespace {

// The area a device pixel wider on every side, for the pixels that ink near
// its edge colours.
zRect pixelWider(zDisplay* display, const zRect& area)
{
    const zPoint a = display->dpToLp({0, 0}), b = display->dpToLp({1, 1});
    // A pixel finer than a logical unit can convert to a width of 0, so the margin is at least one
    // unit.
    const int wideX = std::max(1, std::abs(b.x - a.x)), wideY = std::max(1, std::abs(b.y - a.y));
    return {area.left - wideX, area.top - wideY, area.right + wideX, area.bottom + wideY};
}

} // namespace

const zRect* shownArea(zDisplay* display, zRect& area)
{
    // Null stands for no limit, and inkReaches() then answers true for any ink. Otherwise the
    // result points to the caller's own area, which must outlive it.
    if (!display->paintedArea(area))
        return nullptr;
    area = pixelWider(display, area);
    return &area;
}

const zRect* shownArea(zDisplay* display, const zRect* visible, zRect& area)
{
    if (!visible)
        return nullptr;
    // The whole millimetres hold what the display shows of it.
    area = pixelWider(display, {visible->left * 10, visible->top * 10, visible->right * 10, visible->bottom * 10});
    return &area;
}

bool inkReaches(const zRect* shown, float left, float top, float right, float bottom)
{
    if (!shown)
        return true;
    // Where the drawing's own conversion puts the ink's edges.
    const int l = toLogical(std::min(left, right)), r = toLogical(std::max(left, right));
    const int t = toLogical(std::min(top, bottom)), b = toLogical(std::max(top, bottom));
    return l <= shown->right && r >= shown->left && t <= shown->bottom && b >= shown->top;
}
