#include "drawing/DrawPrimitives.h"

#include "drawing/PaperScale.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zPushed.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The point last set by moveTo or reached by lineTo, shared by all displays:
// dashes start there.
zPoint remembered{0, 0};
bool penWarningShown = false;

constexpr std::size_t kFormattedLimit = 1023;

void reportError(const std::string& text)
{
    zMessage(nullptr, text, "Vantorix Error", MB_OK | MB_ICONSTOP);
}

zRect logicalBox(float x1, float y1, float x2, float y2)
{
    return {toLogical(x1), toLogical(y1), toLogical(x2), toLogical(y2)};
}

zRect sortedBox(float x1, float y1, float x2, float y2)
{
    zRect r = logicalBox(x1, y1, x2, y2);
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Moves p along the segment towards q onto the line u = edge, the other
// coordinate following the segment's slope (0 for a segment along the edge).
void moveOntoEdge(float& pu, float& pv, float qu, float qv, float edge)
{
    float du = qu - pu;
    float slope = du == 0.0f ? 0.0f : (qv - pv) / du;
    pv += (edge - pu) * slope;
    pu = edge;
}

bool clipEnd(float& px, float& py, float qx, float qy, float left, float top, float right, float bottom)
{
    if (px < left) {
        if (qx < left)
            return false;
        moveOntoEdge(px, py, qx, qy, left);
    }
    if (px > right) {
        if (qx > right)
            return false;
        moveOntoEdge(px, py, qx, qy, right);
    }
    if (py < top) {
        if (qy < top)
            return false;
        moveOntoEdge(py, px, qy, qx, top);
    }
    if (py > bottom) {
        if (qy > bottom)
            return false;
        moveOntoEdge(py, px, qy, qx, bottom);
    }
    return true;
}

// The whole periods [from, to) of a dashed line from a to b (length units
// long) that meet the box, widened by a margin for the pen's width; false
// when none does.
bool shownPeriods(zPoint a, zPoint b, double length, double period, const zRect& box, double& from, double& to)
{
    constexpr double margin = 100.0;   // 10 mm, wider than any pen
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t0 = 0.0, t1 = 1.0;
    auto cut = [&](double p, double q) {
        // Narrows [t0, t1] to where the line lies on the inner side of one edge.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!cut(-dx, a.x - (box.left - margin)) || !cut(dx, (box.right + margin) - a.x) ||
        !cut(-dy, a.y - (box.top - margin)) || !cut(dy, (box.bottom + margin) - a.y))
        return false;
    from = std::max(from, std::floor(t0 * length / period));
    to = std::min(to, std::floor(t1 * length / period) + 1.0);
    return from < to;
}

} // namespace

int toLogical(float mm)
{
    double v = 10.0 * double(mm);
    // Far beyond any page: keep the conversion defined.
    v = std::isnan(v) ? 0.0 : std::clamp(v, -1.0e9, 1.0e9);
    return int(v);
}

void moveTo(zDisplay* display, float x, float y)
{
    remembered = {toLogical(x), toLogical(y)};
    display->moveTo(remembered.x, remembered.y);
}

void lineTo(zDisplay* display, float x, float y, int dashStyle)
{
    const zPoint end{toLogical(x), toLogical(y)};
    if (dashStyle == DASH_LONG || dashStyle == DASH_SHORT) {
        // The pattern is fixed in logical units, the same on the page at every
        // zoom; a printed page that shrinks or enlarges the chart keeps it at
        // the paper's own scale, as it keeps a fill's pattern: dashes shrunk
        // below a reader's pixel come out solid in one reader and as a faint
        // tone in another.
        const double magnification = paperMagnification(display);
        const double truePeriod = dashStyle == DASH_LONG ? 40 : 15;
        const double trueDash = dashStyle == DASH_LONG ? 30 : 5;
        double period = truePeriod / magnification;
        double dash = trueDash / magnification;
        const double dx = double(end.x) - remembered.x, dy = double(end.y) - remembered.y;
        const double length = std::floor(std::sqrt(dx * dx + dy * dy));
        // A segment too short for a dash, a gap and a dash of the paper would
        // be one dash, a certain line where the chart says an uncertain one:
        // the pattern shrinks to fit it, never below the chart's own, which
        // the screen shows at that scale.
        if (magnification < 1.0 && length < period + dash) {
            const double fit = std::max(length / (period + dash), magnification);
            period *= fit;
            dash *= fit;
            // Such a page draws the line at least a tenth of the paper's
            // millimetre wide with round ends, half its width beyond each end
            // of a dash: the dash is drawn that much shorter, so that the gap
            // shows as long as the pattern has it.
            const zPen* pen = display->pen();
            const double width = std::max(pen ? double(pen->width()) : 0.0, 1.0 / magnification);
            dash -= std::min(width, dash / 2);
        }
        const double periods = std::floor(length / period);
        if (periods > 0) {
            // Only the periods that meet what can show are split into dashes:
            // a line far longer than the page draws in the time of the page.
            double from = 0.0, to = periods;
            zRect shown;
            if (display->paintedArea(shown)) {
                if (!shownPeriods(remembered, end, length, period, shown, from, to))
                    from = to = periods;
            }
            auto at = [&](double along) {
                const double t = along / length;
                return zPoint{int(remembered.x + dx * t), int(remembered.y + dy * t)};
            };
            for (double k = from; k < to; ++k) {
                const zPoint a = at(k * period), b = at(k * period + dash);
                const zPoint now = display->currentPosition();
                if (now.x != a.x || now.y != a.y)
                    display->moveTo(a.x, a.y);
                display->lineTo(b.x, b.y);
            }
            const zPoint rest = at(periods * period);
            display->moveTo(rest.x, rest.y);
        }
    }
    // The rest after the last whole period, or the whole line, is solid.
    display->lineTo(end.x, end.y);
    remembered = end;
}

void drawLine(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle)
{
    moveTo(display, x1, y1);
    lineTo(display, x2, y2, dashStyle);
}

void drawFrame(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle)
{
    moveTo(display, x1, y1);
    lineTo(display, x2, y1, dashStyle);
    lineTo(display, x2, y2, dashStyle);
    lineTo(display, x1, y2, dashStyle);
    lineTo(display, x1, y1, dashStyle);
}

void drawRectangle(zDisplay* display, float x1, float y1, float x2, float y2)
{
    zRect r = logicalBox(x1, y1, x2, y2);
    display->rectangle(r.left, r.top, r.right, r.bottom);
}

void fillRectangle(zDisplay* display, float x1, float y1, float x2, float y2, zBrush* brush)
{
    zPushedBrush fill(display, brush, zLent);
    drawRectangle(display, x1, y1, x2, y2);
}

void drawRoundRect(zDisplay* display, float x1, float y1, float x2, float y2, float corner)
{
    zRect r = logicalBox(x1, y1, x2, y2);
    int c = toLogical(corner);
    display->roundRect(r.left, r.top, r.right, r.bottom, c, c);
}

void drawEllipse(zDisplay* display, float x1, float y1, float x2, float y2)
{
    zRect r = sortedBox(x1, y1, x2, y2);
    if (r.left == r.right || r.top == r.bottom)
        return;
    display->ellipse(r.left, r.top, r.right, r.bottom);
}

void drawArc(zDisplay* display, float x1, float y1, float x2, float y2, float xs, float ys, float xe, float ye)
{
    zRect r = sortedBox(x1, y1, x2, y2);
    display->arc(r.left, r.top, r.right, r.bottom, toLogical(xs), toLogical(ys), toLogical(xe), toLogical(ye));
}

void drawPolygon(zDisplay* display, const float* x, const float* y, int count)
{
    if (x == nullptr || y == nullptr || count < 2)
        return;
    std::vector<zPoint> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points[std::size_t(i)] = {toLogical(x[i]), toLogical(y[i])};
    display->polygon(points.data(), count);
}

void drawText(zDisplay* display, float x, float y, const char* text)
{
    if (text == nullptr)
        return;
    display->TextOutA(toLogical(x), toLogical(y), text, int(std::strlen(text)));
}

void drawFormattedText(zDisplay* display, float x, float y, const char* text, char alignment)
{
    if (text == nullptr)
        return;
    std::size_t length = std::strlen(text);
    if (length > kFormattedLimit) {
        reportError("Warning: attempt to plot formatted text over 1024");
        length = kFormattedLimit;
    }
    float sampleWidth = 0, sampleHeight = 0;
    getTextExtent(display, "ABgj", sampleWidth, sampleHeight);
    float pitch = 0.8f * sampleHeight;

    std::string line;
    const char* end = text + length;
    for (const char* start = text; start < end;) {
        const char* stop = std::find(start, end, '\n');
        if (stop > start) {
            line.assign(start, stop);
            float width = 0, height = 0;
            getTextExtent(display, line.c_str(), width, height);
            float at = alignment == 'R' ? x - width : alignment == 'C' ? x - 0.5f * width : x;
            drawText(display, at, y, line.c_str());
            y += pitch;
        }
        start = stop + 1;
    }
}

void getTextExtent(zDisplay* display, const char* text, float& width, float& height)
{
    zDimension dim = display->getTextDim(text ? text : "", text ? int(std::strlen(text)) : 0);
    width = float(dim.width * 0.1);
    height = float(dim.height * 0.1);
}

namespace {

float widthOf(zDisplay* display, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(display, text.c_str(), w, h);
    return w;
}

} // namespace

std::string shortenedText(zDisplay* display, const std::string& text, float width)
{
    return widthOf(display, text) > width ? markedHead(display, text, width) : text;
}

float leastNamingWidth(zDisplay* display, const std::string& text)
{
    std::size_t first = std::min<std::size_t>(1, text.size());
    while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80)
        ++first;
    return std::min(widthOf(display, text), widthOf(display, text.substr(0, first) + shortenedMark));
}

std::string markedHead(zDisplay* display, const std::string& text, float width)
{
    // Where each character ends, so that no character is cut in two.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    auto shortened = [&](std::size_t characters) {
        std::string head = characters == 0 ? std::string() : text.substr(0, ends[characters - 1]);
        while (!head.empty() && head.back() == ' ')
            head.pop_back();
        return head + shortenedMark;
    };
    // The most characters that fit with the mark (widths grow with the characters).
    std::size_t low = 0, high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (widthOf(display, shortened(middle)) > width)
            high = middle - 1;
        else
            low = middle;
    }
    return shortened(low);
}

zPen* createPen(zColor color, int style, float width, int allowStyle)
{
    if (style != PS_SOLID && allowStyle == 0) {
        style = PS_SOLID;
        if (!penWarningShown) {
            penWarningShown = true;
            reportError("Internal warning: incorrect pen style selection");
        }
    }
    return new zPen(color, style, toLogical(width));
}

zBrush* createBrush(zColor color)
{
    return new zBrush(color);
}

vxFont* createFont(const char* face, float width, float height, int weight, int italic, int angle)
{
    zLogFont f;
    f.height = toLogical(height);
    f.width = toLogical(width);
    f.escapement = angle * 10;
    f.orientation = angle * 10;
    f.weight = weight;
    f.italic = italic != 0;
    // Don't-care family with variable pitch, ANSI characters, stroke output
    // precision, character clipping, proof quality.
    f.charSet = 0;
    f.outPrecision = 3;
    f.clipPrecision = 1;
    f.quality = 2;
    f.pitchAndFamily = 2 | 0;
    f.faceName = face ? face : "";
    return new vxFont(std::move(f));
}

void clipRectangle(float& x1, float& y1, float& x2, float& y2, float left, float top, float right, float bottom,
                   int& visible)
{
    float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (minX > right || maxX < left || minY > bottom || maxY < top) {
        visible = 0;
        return;
    }
    visible = 1;
    x1 = std::max(minX, left);
    x2 = std::min(maxX, right);
    y1 = std::max(minY, top);
    y2 = std::min(maxY, bottom);
}

void clipLine(float& x1, float& y1, float& x2, float& y2, float windowX1, float windowY1, float windowX2,
              float windowY2, int& visible)
{
    float left = std::min(windowX1, windowX2), right = std::max(windowX1, windowX2);
    float top = std::min(windowY1, windowY2), bottom = std::max(windowY1, windowY2);
    float ax = x1, ay = y1, bx = x2, by = y2;
    visible = clipEnd(ax, ay, bx, by, left, top, right, bottom) && clipEnd(bx, by, ax, ay, left, top, right, bottom);
    if (visible) {
        x1 = ax;
        y1 = ay;
        x2 = bx;
        y2 = by;
    }
}
