// Filling an area with a lithology: the background in the pattern's colour,
// then the program's own painter for the id, or the definition lines run in
// every cell of a grid that starts at the top-left corner of the area's
// bounding rectangle and is cut at its edges (never scaled to the area).
//
// The definition codes, coordinates in mm from the cell's corner:
//   L x1,y1,x2,y2   line, with the current pen and dash style
//   MV x1,y1        the current point
//   LT x1,y1        line from the current point
//   C x,y,r         circle; E x,y,rx,ry ellipse; EL x1,y1,x2,y2 ellipse in a box
//   B, RE x1,y1,x2,y2  rectangle, outlined and filled
//   CP dash,width,r,g,b  a thinnest solid pen of that colour, lines dashed so
//   CB dash,width,r,g,b  a solid brush of that colour
// Pen, brush, dash style and current point carry over from line to line and
// cell to cell within one fill; a fill starts with a black 0.1 mm pen and a
// white brush.
#include "lithology/LithPatBase.h"

#include "drawing/DrawingScope.h"
#include "drawing/PaperScale.h"
#include "model/ChartSettings.h"
#include "lithology/LithSymbolPainters.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const zColor black(0, 0, 0);
const zColor white(255, 255, 255);

} // namespace

// The pen and brush of a fill, replaced by its colour lines; popped and
// deleted when the fill ends.
class FillState {
public:
    explicit FillState(zDisplay* d) : pen_(d, createPen(black, 0, 0.1f, 0)), brush_(d, createBrush(white)) {}

    void replacePen(zPen* pen) { pen_.replace(pen); }
    void replaceBrush(zBrush* brush) { brush_.replace(brush); }

    long dashStyle = 0;
    bool hasPoint = false;
    float px = 0, py = 0;

private:
    zPushedPen pen_;
    zPushedBrush brush_;
};

namespace {

// The same fill draws the same dots wherever it is repainted or printed.
unsigned fillSeed(long lithId, float x0, float y0)
{
    unsigned s = unsigned(lithId) * 2654435761u;
    s ^= unsigned(toLogical(x0)) * 40503u;
    s ^= unsigned(toLogical(y0)) * 65599u;
    return s;
}

struct Bounds {
    float x0, y0, x1, y1;
};

// Runs one definition line in the cell whose corner is (ox, oy).
void runLine(zDisplay* d, const LithPatBase::Line& l, float ox, float oy, const Bounds& b, bool geometric,
             FillState& state)
{
    const std::string& code = l.code;
    auto segment = [&](float ax, float ay, float bx, float by) {
        int visible = 1;
        if (geometric)
            clipLine(ax, ay, bx, by, b.x0, b.y0, b.x1, b.y1, visible);
        if (visible)
            drawLine(d, ax, ay, bx, by, int(state.dashStyle));
        state.hasPoint = true;
        state.px = bx;
        state.py = by;
    };
    if (code == "L") {
        segment(ox + l.x1, oy + l.y1, ox + l.x2, oy + l.y2);
    } else if (code == "MV") {
        state.hasPoint = true;
        state.px = ox + l.x1;
        state.py = oy + l.y1;
    } else if (code == "LT") {
        // Without a point yet the path starts here.
        if (!state.hasPoint) {
            state.hasPoint = true;
            state.px = ox + l.x1;
            state.py = oy + l.y1;
            return;
        }
        segment(state.px, state.py, ox + l.x1, oy + l.y1);
    } else if (code == "C") {
        drawEllipse(d, ox + l.x1 - l.x2, oy + l.y1 - l.x2, ox + l.x1 + l.x2, oy + l.y1 + l.x2);
    } else if (code == "E") {
        drawEllipse(d, ox + l.x1 - l.x2, oy + l.y1 - l.y2, ox + l.x1 + l.x2, oy + l.y1 + l.y2);
    } else if (code == "EL") {
        drawEllipse(d, ox + l.x1, oy + l.y1, ox + l.x2, oy + l.y2);
    } else if (code == "B" || code == "RE") {
        float ax = ox + l.x1, ay = oy + l.y1, bx = ox + l.x2, by = oy + l.y2;
        int visible = 1;
        if (geometric)
            clipRectangle(ax, ay, bx, by, b.x0, b.y0, b.x1, b.y1, visible);
        if (visible)
            drawRectangle(d, ax, ay, bx, by);
    } else if (code == "CP") {
        state.replacePen(createPen(l.penColour, 0, 0.0f, 0));
        state.dashStyle = l.dashStyle;
    } else if (code == "CB") {
        state.replaceBrush(createBrush(l.penColour));
    }
}

} // namespace

void LithPatBase::fillPolygon(zDisplay* d, const float* x, const float* y, int count, long mono, long outline,
                              long backgroundOnly)
{
    // A cell under 1 mm (or a pattern without its header) draws nothing.
    if (!(cellWidth >= 1.0f && cellHeight >= 1.0f))
        return;
    if (d == nullptr || x == nullptr || y == nullptr || count < 4)
        return;
    // Nothing of an area that does not show is generated.
    float ax0 = x[0], ay0 = y[0], ax1 = x[0], ay1 = y[0];
    for (int i = 1; i < count; ++i) {
        ax0 = std::min(ax0, x[i]);
        ax1 = std::max(ax1, x[i]);
        ay0 = std::min(ay0, y[i]);
        ay1 = std::max(ay1, y[i]);
    }
    if (!shownPart(d, ax0, ay0, ax1, ay1))
        return;
    Bounds b = count == 4 ? Bounds{x[0], y[0], x[2], y[2]} : Bounds{x[2], y[4], x[1], y[1]};
    float w = b.x1 - b.x0, h = b.y1 - b.y0;
    const bool geometric = hasGeometricClipping(d);
    const bool symbol = kind == 'A' || kind == 'Y';

    FillState state(d);
    // A metafile's or a PDF's reader draws every dot a pixel or more, and a
    // shrunk picture goes black: there the stipple is the fill's own pattern.
    const long stipple = !symbol && !backgroundOnly && d->fillsStipples() ? stippleDensity(lithId) : 0;
    if (!symbol) {
        zColor background = backgroundColour();
        bool coloured = colour != 0 && mono == 0;
        // The black outline tells an area from its neighbour of the same
        // colour, on every page as on the screen.
        outline = outline && coloured;
        // Without it an area is edged in its own ground, which closes the
        // seams between neighbours. A PDF page that shrinks the chart would
        // draw that edge a tenth of a millimetre wide, the thinnest line it
        // draws, over the whole of a thin bed and its pattern: a page that
        // shrinks the chart draws the area alone.
        const zColor edge = coloured ? background : white;
        ScopedPen pen(d, outline                          ? createPen(black, 0, 0.1f, 0)
                         : paperMagnification(d) >= 1.0 ? createPen(edge, 0, 0.0f, 0)
                                                          : createPen(edge, PS_NULL, 0.0f, 1));
        ScopedBrush brush(d, stipple ? new zBrush(zBrush::stipple(edge, int(stipple))) : createBrush(edge));
        drawPolygon(d, x, y, count);
    }
    if (!symbol && backgroundOnly)
        return;

    ScopedClip clip(d, b.x0, b.y0, b.x1, b.y1);
    const Bounds onChart = b;
    const unsigned seed = fillSeed(lithId, b.x0, b.y0);
    // A fill's pattern keeps the paper's scale when the chart is printed
    // shrunk or enlarged, as a symbol does not: it marks a place of the chart.
    std::optional<ScopedPaperScale> paper;
    if (!symbol) {
        paper.emplace(d, b.x0, b.y0);
        b = {paper->x(b.x0), paper->y(b.y0), paper->x(b.x1), paper->y(b.y1)};
        w = b.x1 - b.x0;
        h = b.y1 - b.y0;
    }
    switch (drawBuiltInPattern(d, lithId, b.x0, b.y0, w, h, mono, seed, stipple != 0)) {
    case BuiltInFill::Done:
        return;
    case BuiltInFill::ThenLines:
    case BuiltInFill::None:
        break;
    }

    if (lineCount == 0) {
        // The abbreviation is a text of the chart, as large as its other
        // texts on every page, not a pattern of the paper.
        paper.reset();
        const float cw = onChart.x1 - onChart.x0, ch = onChart.y1 - onChart.y0;
        ScopedFont font(d, chartFontFace.c_str(), 3.0f, 400);
        float tw = 0, th = 0;
        getTextExtent(d, abr.c_str(), tw, th);
        drawText(d, onChart.x0 + (cw - tw) / 2, onChart.y0 + (ch - th) / 2, abr.c_str());
        return;
    }
    long nx = long(w / cellWidth), ny = long(h / cellHeight);
    if (kind == 'S')
        ny = 0;
    if (symbol)
        nx = ny = 0;
    // Only the cells that can show are run, with what the cells before them
    // would have left in force.
    CellRange cells;
    cells.i1 = nx;
    cells.j1 = ny;
    if (!shownCells(d, b.x0, b.y0, w, h, cellWidth, cellHeight, reachInCells(), cells))
        return;
    for (long i = cells.i0; i <= cells.i1; ++i)
        for (long j = cells.j0; j <= cells.j1; ++j) {
            if (j == cells.j0 && (i > 0 || j > 0)) {
                const bool firstRun = i == cells.i0;
                const long pi = j > 0 ? i : i - 1, pj = j > 0 ? j - 1 : ny;
                carryOver(b.x0 + float(pi) * cellWidth, b.y0 + float(pj) * cellHeight, firstRun, state);
            }
            const float ox = b.x0 + float(i) * cellWidth, oy = b.y0 + float(j) * cellHeight;
            for (const Line& l : lines)
                runLine(d, l, ox, oy, b, geometric, state);
        }
}

long LithPatBase::reachInCells() const
{
    // How far the definition's figures reach out of their cell.
    float reach = 0.0f;
    for (const Line& l : lines) {
        if (l.code == "CP" || l.code == "CB" || l.code.empty())
            continue;
        float r = l.code == "C" ? l.x2 : l.code == "E" ? std::max(l.x2, l.y2) : 0.0f;
        for (float x : {l.x1, l.x2})
            reach = std::max({reach, r - x, x + r - cellWidth, -x});
        for (float y : {l.y1, l.y2})
            reach = std::max({reach, r - y, y + r - cellHeight, -y});
    }
    return 1 + long(std::ceil(reach / std::min(cellWidth, cellHeight)));
}

void LithPatBase::carryOver(float ox, float oy, bool penAndBrush, FillState& state) const
{
    const Line* pen = nullptr;
    const Line* brush = nullptr;
    for (const Line& l : lines) {
        if (l.code == "CP")
            pen = &l;
        else if (l.code == "CB")
            brush = &l;
        else if (l.code == "L" || l.code == "MV" || l.code == "LT") {
            // The point where the cell's last path code left it.
            state.hasPoint = true;
            state.px = ox + (l.code == "L" ? l.x2 : l.x1);
            state.py = oy + (l.code == "L" ? l.y2 : l.y1);
        }
    }
    if (!penAndBrush)
        return;
    if (pen) {
        state.replacePen(createPen(pen->penColour, 0, 0.0f, 0));
        state.dashStyle = pen->dashStyle;
    }
    if (brush)
        state.replaceBrush(createBrush(brush->penColour));
}

void LithPatBase::fillRect(zDisplay* d, float left, float top, float width, float height, long mono, long outline)
{
    const float x[4] = {left, left + width, left + width, left};
    const float y[4] = {top, top, top + height, top + height};
    fillPolygon(d, x, y, 4, mono, outline, 0);
}

void LithPatBase::drawSwatch(zDisplay* d, float cx, float cy, long mono, long outline)
{
    fillRect(d, cx - cellWidth / 2, cy - cellHeight / 2, cellWidth, cellHeight, mono, outline);
}

void LithPatBase::drawFramedSwatch(zDisplay* d, float left, float cy, float width, long mono, long outline)
{
    const float top = cy - cellHeight / 2;
    fillRect(d, left, top, width, cellHeight, mono, outline);
    ScopedPen pen(d, black, 0.0f);
    drawFrame(d, left, top, left + width, top + cellHeight, DASH_SOLID);
}
