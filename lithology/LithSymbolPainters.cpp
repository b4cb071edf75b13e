/*
 * Draws the patterns that are coded rather than defined by database lines: brick and triangle
 * grids, random dots, lettered textures and single symbols. drawBuiltInPattern picks the painter
 * from the id and tells the fill whether the area is finished or its definition lines must still
 * run. The painters take the area's rectangle in mm; grids repeat across it, while symbols keep a
 * fixed size and use either its centre or its top-left corner. Grids and dots ask shownCells which
 * cells can show, as the fill itself does for its definition lines. Pens and brushes are pushed
 * for a scope, and later shapes cover earlier ones, so the drawing order matters.
 */
#include "lithology/LithSymbolPainters.h"

#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"

#include "platform/zapp/zPen.h"
#include "platform/zapp/zPushed.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

const zColor black(0, 0, 0);
const zColor white(255, 255, 255);
constexpr float glyphPen = 0.15f;
constexpr float gridPen = 0.05f;

struct Pt {
    float x, y;
};
// The ends of a line for segmentsAt and the grids, but two opposite corners, top left first, for
// rectanglesAt.
struct Seg {
    float x1, y1, x2, y2;
};

// Points of a symbol table, u mm per unit from the origin.
void polygonAt(zDisplay* d, float ox, float oy, float u, std::initializer_list<Pt> points)
{
    std::vector<float> xs, ys;
    for (Pt p : points) {
        xs.push_back(ox + u * p.x);
        ys.push_back(oy + u * p.y);
    }
    drawPolygon(d, xs.data(), ys.data(), int(xs.size()));
}

void polylineAt(zDisplay* d, float ox, float oy, float u, std::initializer_list<Pt> points)
{
    // The first point only places the pen. Unlike polygonAt the figure stays open and is not
    // filled, so lines can be laid inside a shape already drawn.
    bool first = true;
    for (Pt p : points) {
        if (first)
            moveTo(d, ox + u * p.x, oy + u * p.y);
        else
            lineTo(d, ox + u * p.x, oy + u * p.y, DASH_SOLID);
        first = false;
    }
}

void segmentsAt(zDisplay* d, float ox, float oy, float u, std::initializer_list<Seg> segments)
{
    for (Seg s : segments)
        drawLine(d, ox + u * s.x1, oy + u * s.y1, ox + u * s.x2, oy + u * s.y2, DASH_SOLID);
}

void rectanglesAt(zDisplay* d, float ox, float oy, std::initializer_list<Seg> boxes)
{
    // There is no unit factor here: boxes are given in mm from the origin.
    for (Seg b : boxes)
        drawRectangle(d, ox + b.x1, oy + b.y1, ox + b.x2, oy + b.y2);
}

void circle(zDisplay* d, float cx, float cy, float r)
{
    drawEllipse(d, cx - r, cy - r, cx + r, cy + r);
}

// One pass over the cells of a grid from the rectangle's corner, the last
// column and row included even when the rectangle cuts them; only the cells
// that can show.
template <class Cell>
void forEachCell(zDisplay* d, float x, float y, float w, float h, float cellWidth, float cellHeight, Cell cell)
{
    CellRange cells;
    // The index of the last column, not the number of columns: 10 mm in cells of 4 mm gives 2, so
    // columns start at 0, 4 and 8 mm and the last is cut. A width of exactly 8 mm also gives 2, a
    // column starting on the right edge.
    cells.i1 = long(w * (1.0f / cellWidth));
    cells.j1 = long(h * (1.0f / cellHeight));
    if (!shownCells(d, x, y, w, h, cellWidth, cellHeight, 1, cells))
        return;
    for (long i = cells.i0; i <= cells.i1; ++i)
        for (long j = cells.j0; j <= cells.j1; ++j)
            cell(x + cellWidth * float(i), y + cellHeight * float(j));
}

// A grid segment, cut at the rectangle where the display does not clip.
void gridSegment(zDisplay* d, bool geometric, float x, float y, float w, float h, float x1, float y1, float x2,
                 float y2)
{
    if (geometric) {
        int visible = 0;
        // Moves the ends onto the rectangle's edge, so the line drawn below is the part inside.
        clipLine(x1, y1, x2, y2, x, y, x + w, y + h, visible);
        if (!visible)
            return;
    }
    drawLine(d, x1, y1, x2, y2, DASH_SOLID);
}

void gridOfSegments(zDisplay* d, float x, float y, float w, float h, float cellWidth, float cellHeight,
                    std::initializer_list<Seg> segments)
{
    // One pen serves the whole grid, and the kind of clipping is asked once, not for every
    // segment.
    ScopedPen pen(d, black, gridPen);
    const bool geometric = hasGeometricClipping(d);
    forEachCell(d, x, y, w, h, cellWidth, cellHeight, [&](float cx, float cy) {
        for (Seg s : segments)
            gridSegment(d, geometric, x, y, w, h, cx + s.x1, cy + s.y1, cx + s.x2, cy + s.y2);
    });
}

// The C runtime's generator, started afresh for every fill.
class DotGenerator {
public:
    explicit DotGenerator(unsigned seed) : state_(seed) {}
    int next()
    {
        // The unsigned product is meant to wrap. Bits 16 to 30 are returned, 0 to 32767: seed 1
        // gives the state 2745024 and the number 41. Changing a constant moves the dots of every
        // stipple.
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    unsigned state_;
};

using Painter = void (*)(zDisplay*, float, float, float, float, long);

struct SingleId {
    long id;
    Painter painter;
};

// Searched before the id ranges of drawBuiltInPattern, so an id listed here would win over a range
// that holds it.
const SingleId singlePainters[] = {
    {1035, drawTickedBrickGrid}, {1042, drawTriangleGrid},     {2000, drawBar},
    {2001, drawStar},            {2003, drawIBeam},            {2004, drawBlock},
    {2005, drawSlantIBeam},      {2006, drawFragmentsSymbol},  {2008, drawThreeSquares},
    {2009, drawTwoDashes},       {3000, drawLobedSymbol},      {3003, drawRibbedFanSymbol},
    {3004, drawFunnelSymbol},    {3005, drawForkSymbol},       {3008, drawArcCircle},
    {3010, drawCoilCircle},      {3011, drawDownTriangle},     {3013, drawDoubleCircle},
    {3014, drawSpokedCircle},    {3016, drawSpinedDomeSymbol}, {3018, drawFishSymbol},
    {3019, drawLensSymbol},      {3020, drawOpenTrefoil},      {3021, drawCoiledShellSymbol},
    {3033, drawDotCircle},       {3040, drawCrossRing},        {3041, drawCrossedCircle},
};

// The order is part of the lookup: ids 1021 to 1029 use entries 0 to 8, 1065 to 1068 entries 9 to
// 12, and 1069 to 1081 all 13. A label put in between would shift those after it.
const char* const textureLabels[] = {"M", "M/W", "W", "W/P", "P", "P/G", "G", "G/B", "B", "F", "Ba", "Fr", "R"};

} // namespace

bool hasGeometricClipping(zDisplay* display)
{
    // For these two kinds lines and boxes are cut by calculation before they are drawn.
    return display->kind() == zDisplayPrinter || display->kind() == zDisplayMetafile;
}

bool shownPart(zDisplay* d, float& x0, float& y0, float& x1, float& y1)
{
    // Narrows the caller's rectangle in place, so pass copies if the full one is still needed.
    // Without a painted area it stays as it is; a rectangle that just touches the area counts as
    // shown.
    zRect shown;
    if (d->paintedArea(shown)) {
        // A millimetre value v lands on unit trunc(10 v): a tenth more each way.
        x0 = std::max(x0, 0.1f * float(shown.left) - 0.1f);
        y0 = std::max(y0, 0.1f * float(shown.top) - 0.1f);
        x1 = std::min(x1, 0.1f * float(shown.right) + 0.1f);
        y1 = std::min(y1, 0.1f * float(shown.bottom) + 0.1f);
    }
    return x0 <= x1 && y0 <= y1;
}

bool shownCells(zDisplay* d, float x, float y, float w, float h, float cellWidth, float cellHeight, long margin,
                CellRange& cells)
{
    // The caller sets i1 and j1 to the grid's last indices; the range is then narrowed and never
    // widened. `margin` is the number of cells a figure may reach beyond its own.
    float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    if (!shownPart(d, x0, y0, x1, y1))
        return false;
    auto first = [&](float from, float origin, float cell) {
        return long(std::floor((from - origin) / cell)) - margin;
    };
    cells.i0 = std::max(cells.i0, first(x0, x, cellWidth));
    // first has already taken the margin off, so twice the margin is added to end one margin
    // beyond. With 4 mm cells from 0, a margin of 1 and 9.9 to 20.1 mm shown, the columns are 2 -
    // 1 = 1 to 5 + 1 = 6, within the grid.
    cells.i1 = std::min(cells.i1, first(x1, x, cellWidth) + 2 * margin);
    cells.j0 = std::max(cells.j0, first(y0, y, cellHeight));
    cells.j1 = std::min(cells.j1, first(y1, y, cellHeight) + 2 * margin);
    return cells.i0 <= cells.i1 && cells.j0 <= cells.j1;
}

BuiltInFill drawBuiltInPattern(zDisplay* d, long id, float x, float y, float w, float h, long mono, unsigned seed,
                               bool dotsInFill)
{
    // The other ids of this range draw nothing, yet report Done so that their definition lines are
    // not run either. The diagonals use the pen in force.
    if (id >= 1900 && id <= 1999) {
        if (id == 1900) {
            drawLine(d, x, y, x + w, y + h, DASH_SOLID);
            drawLine(d, x, y + h, x + w, y, DASH_SOLID);
        }
        return BuiltInFill::Done;
    }
    for (const SingleId& s : singlePainters)
        if (s.id == id) {
            s.painter(d, x, y, w, h, mono);
            return BuiltInFill::Done;
        }
    if ((id >= 1021 && id <= 1029) || (id >= 1065 && id <= 1068)) {
        drawBrickGrid(d, x, y, w, h, mono);
        // The label band is painted over the bricks, so the grid comes first. Id 1066 takes entry
        // 1066 - 1065 + 9 = 10, "Ba".
        drawTextureLabel(d, x, y, w, h, textureLabels[id <= 1029 ? id - 1021 : id - 1065 + 9]);
        return BuiltInFill::Done;
    }
    if (id >= 1069 && id <= 1081) {
        drawSlantBrickGrid(d, x, y, w, h, mono);
        drawTextureLabel(d, x, y, w, h, textureLabels[id - 1069]);
        return BuiltInFill::Done;
    }
    if (const long density = stippleDensity(id)) {
        // With dotsInFill the background brush has already laid the stipple, and dots here would
        // double its tone.
        if (!dotsInFill)
            drawRandomDots(d, x, y, w, h, mono, density, 0.05f, seed);
        // These two ids carry definition lines on top of their dots.
        return id == 1007 || id == 1011 ? BuiltInFill::ThenLines : BuiltInFill::Done;
    }
    return BuiltInFill::None;
}

long stippleDensity(long id)
{
    // Dots per 4 square mm, the unit drawRandomDots counts in; 0 means the id has no stipple.
    if (id == 1007 || id == 1011)
        return 30;
    static const long densities[] = {10, 30, 50, 90};
    return id >= 1012 && id <= 1015 ? densities[id - 1012] : 0;
}

void drawRandomDots(zDisplay* d, float x, float y, float w, float h, long, long density, float margin, unsigned seed)
{
    // The area is dotted in 5 mm blocks, each with its own random sequence, so a repaint of a few
    // blocks puts their dots where the full paint did.
    constexpr float block = 5.0f;
    // Dots are drawn as figures of the brush alone, a unit square each.
    ScopedBrush brush(d, black);
    // Declared before the push that borrows it, so it is destroyed after the push has ended.
    zPen none(black, PS_NULL, 0);
    zPushedPen pen(d, &none, zLent);
    CellRange blocks;
    // Rounding up and taking one off gives no empty last block: 10 mm ends at block 1, 11 mm at
    // block 2, and a width of 0 gives -1, no blocks.
    blocks.i1 = long(std::ceil(w / block)) - 1;
    blocks.j1 = long(std::ceil(h / block)) - 1;
    if (!shownCells(d, x, y, w, h, block, block, 0, blocks))
        return;
    // A device unit (a screen pixel, a shrunk page's dot) may be larger than
    // a dot: as many dots are drawn, a device unit each, as keep the
    // stipple's tone.
    double cover = 1.0;
    if (d->kind() != zDisplayMetafile)
        cover = std::min(1.0, std::fabs(d->scaleX() * d->scaleY()));
    // A dot is drawn when a number from 0 to 32767 is below this. At a scale of 0.5 both ways
    // cover is 0.25 and kept 8192, a quarter of the dots; at full cover 32768 lets every dot
    // through.
    const int kept = int(cover * 32768.0);
    for (long i = blocks.i0; i <= blocks.i1; ++i)
        for (long j = blocks.j0; j <= blocks.j1; ++j) {
            const float bx = x + block * float(i), by = y + block * float(j);
            // A block at the right or bottom edge is cut to what is left. In a width of 11 mm
            // block 2 starts at 10 mm and is 1 mm wide, and with a margin of 0.05 its dots spread
            // over 0.95 mm.
            const float bw = std::min(block, x + w - bx), bh = std::min(block, y + h - by);
            const float spanX = std::min(bw, x + w - margin - bx), spanY = std::min(bh, y + h - margin - by);
            if (bw <= 0 || bh <= 0 || spanX <= 0 || spanY <= 0)
                continue;
            // In proportion to the block's area, rounded: density 30 gives 188 dots in a full
            // block and 38 in one of 1 by 5 mm.
            const long count = long(float(density) * bw * bh / (2.0f * 2.0f) + 0.5f);
            DotGenerator random(seed ^ (unsigned(i) * 2246822519u + unsigned(j) * 3266489917u));
            for (long k = 0; k < count; ++k) {
                // Three numbers are drawn for every dot, even one that is then skipped, so
                // thinning leaves the other dots in place. Separate statements fix which number is
                // x and which is y.
                int r1 = random.next();
                int r2 = random.next();
                if (random.next() >= kept)
                    continue;
                // The remainder gives a fraction from 0 to 0.9999 of the span, so a dot's corner
                // stays short of the span's end.
                const int px = toLogical(bx + float(r1 % 10000) * 0.0001f * spanX);
                const int py = toLogical(by + float(r2 % 10000) * 0.0001f * spanY);
                d->rectangle(px, py, px + 1, py + 1);
            }
        }
}

void drawTextureLabel(zDisplay* d, float x, float y, float w, float h, const char* label)
{
    // A white band a fifth of the width and the full height clears the pattern behind the text: a
    // 40 mm area is cleared from 16 to 24 mm.
    ScopedBrush brush(d, white);
    {
        ScopedPen pen(d, white, 0.0f);
        drawRectangle(d, x + w / 2 - 0.1f * w, y, x + w / 2 + 0.1f * w, y + h);
    }
    // Must be selected before the text is measured, as the centring rests on the size in this
    // font.
    ScopedFont font(d, chartFontFace.c_str(), 2.5f, 400);
    float tw = 0, th = 0;
    getTextExtent(d, label, tw, th);
    drawText(d, x + w / 2 - tw / 2, y + h / 2 - th / 2, label);
}

void drawTriangleGrid(zDisplay* d, float x, float y, float w, float h, long)
{
    // No pen is set, so the triangles are edged with the one in force.
    ScopedBrush brush(d, black);
    forEachCell(d, x, y, w, h, 5.0f, 5.0f,
                [&](float cx, float cy) { polygonAt(d, cx, cy, 1.0f, {{0.5f, 0.25f}, {2.25f, 0.25f}, {1.25f, 2.5f}}); });
}

void drawBrickGrid(zDisplay* d, float x, float y, float w, float h, long)
{
    // Courses are 2 mm high and bricks 4 mm long, with joints shifted by half a brick. The course
    // from y 3 runs on into the cell below, so its joint is in two pieces that must meet at x 3.
    gridOfSegments(d, x, y, w, h, 4.0f, 4.0f, {{0, 1, 4, 1}, {0, 3, 4, 3}, {3, 0, 3, 1}, {1, 1, 1, 3}, {3, 3, 3, 4}});
}

void drawSlantBrickGrid(zDisplay* d, float x, float y, float w, float h, long)
{
    // The split joint leans from 3.5 to 3 in one cell and from 3 to 2.5 in the next: both halves
    // need the same slope and must meet at x 3.
    gridOfSegments(d, x, y, w, h, 4.0f, 4.0f,
                   {{0, 1, 4, 1}, {0, 3, 4, 3}, {3, 0, 2.5f, 1}, {2, 1, 1, 3}, {3.5f, 3, 3, 4}});
}

void drawTickedBrickGrid(zDisplay* d, float x, float y, float w, float h, long mono)
{
    drawBrickGrid(d, x, y, w, h, mono);
    // The cell is two bricks wide, so every second brick of the middle course gets a tick, centred
    // at (3, 2) in the brick from x 1 to 5.
    gridOfSegments(d, x, y, w, h, 8.0f, 4.0f, {{2, 2.5f, 4, 1.5f}});
}

// ---------------------------------------------------------------- centred symbols

void drawSpokedCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 1.5f);
    // The slanting spokes end on the circle at 30 degrees: 1.5 cos 30 is 1.299 and 1.5 sin 30 is
    // 0.75. A new radius needs new ends.
    segmentsAt(d, cx, cy, 1.0f, {{0, -1.5f, 0, 1.5f}, {1.299f, -0.75f, -1.299f, 0.75f}, {-1.299f, -0.75f, 1.299f, 0.75f}});
}

void drawCrossedCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 1.5f);
    // The ends lie on the circle at 45 degrees, 1.5 times 0.7071.
    segmentsAt(d, cx, cy, 1.0f, {{1.0607f, -1.0607f, -1.0607f, 1.0607f}, {-1.0607f, -1.0607f, 1.0607f, 1.0607f}});
}

void drawArcCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 1.5f);
    // The last two points lie well outside the 1.1 mm arc: they give the directions of its ends
    // from the centre, 45 degrees above and below the horizontal.
    drawArc(d, cx - 1.1f, cy - 1.1f, cx + 1.1f, cy + 1.1f, cx + 2, cy - 2, cx + 2, cy + 2);
}

void drawTrefoil(zDisplay* d, float x, float y, float w, float h, long)
{
    // Sets no pen or brush, so the caller chooses them. The centres lie 0.866 mm from the middle
    // and 1.5 mm apart, twice the radius, so the circles just touch.
    const float cx = x + w / 2, cy = y + h / 2;
    circle(d, cx + 0.75f, cy + 0.433f, 0.75f);
    circle(d, cx - 0.75f, cy + 0.433f, 0.75f);
    circle(d, cx, cy - 0.866f, 0.75f);
}

void drawOpenTrefoil(zDisplay* d, float x, float y, float w, float h, long mono)
{
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    drawTrefoil(d, x, y, w, h, mono);
}

void drawCoilCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 1.5f);
    // All three points are offsets from the symbol's middle, so start and end do not move with the
    // arc's own centre. The arcs share the outer circle's radius and step to the right.
    struct Coil {
        Pt centre, start, end;
    };
    const Coil coils[] = {{{0.3f, -0.1f}, {-0.2f, -0.98f}, {0.64f, 0.9f}},
                          {{0.62f, -0.22f}, {0.03f, -1.0f}, {0.64f, 0.75f}},
                          {{1.02f, -0.42f}, {0.2f, -0.99f}, {0.83f, 0.56f}}};
    for (const Coil& c : coils) {
        float bx = cx + c.centre.x, by = cy + c.centre.y;
        drawArc(d, bx - 1.5f, by - 1.5f, bx + 1.5f, by + 1.5f, cx + c.start.x, cy + c.start.y, cx + c.end.x,
                cy + c.end.y);
    }
}

void drawDotCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    {
        // The large circle is filled white and must come before the black dot, which it would
        // cover.
        ScopedBrush brush(d, white);
        circle(d, cx, cy, 1.5f);
    }
    ScopedBrush brush(d, black);
    circle(d, cx, cy, 0.5f);
}

void drawDownTriangle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, black);
    // y grows downwards, so the point at +1.25 is the tip at the bottom.
    polygonAt(d, cx, cy, 1.0f, {{-1.25f, -1.25f}, {1.25f, -1.25f}, {0, 1.25f}});
}

void drawCrossRing(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 0.6667f);
    // Drawn after the ring, whose white fill would otherwise hide the middle of the cross.
    segmentsAt(d, cx, cy, 1.0f, {{0, -1.25f, 0, 1.25f}, {-1.25f, 0, 1.25f, 0}});
}

void drawDoubleCircle(zDisplay* d, float x, float y, float w, float h, long)
{
    const float cx = x + w / 2, cy = y + h / 2;
    ScopedPen pen(d, black, glyphPen);
    ScopedBrush brush(d, white);
    circle(d, cx, cy, 1.5f);
    // Must follow the larger circle, whose white fill would cover it.
    circle(d, cx, cy, 0.5f);
}

// ---------------------------------------------------------------- black glyphs in a 4 mm frame

namespace {

// Holds the pen and brush for as long as the object lives, so a painter must keep it in a named
// variable: a temporary would release both before the first shape. These painters measure from the
// rectangle's corner and ignore its size, with (2, 2) as the middle of the frame.
struct BlackGlyph {
    ScopedPen pen;
    ScopedBrush brush;
    explicit BlackGlyph(zDisplay* d) : pen(d, black, glyphPen), brush(d, black) {}
};

// Outline symbols: white shapes with a black outline.
struct OutlineSymbol {
    ScopedPen pen;
    ScopedBrush brush;
    explicit OutlineSymbol(zDisplay* d) : pen(d, black, glyphPen), brush(d, white) {}
};

} // namespace

void drawStar(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    polygonAt(d, x, y, 1.0f,
              {{0.5f, 2}, {1.5f, 1.5f}, {2, 0.5f}, {2.5f, 1.5f}, {3.5f, 2}, {2.5f, 2.5f}, {2, 3.5f}, {1.5f, 2.5f}});
}

void drawBar(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    rectanglesAt(d, x, y, {{0.5f, 1.5f, 3.5f, 2.5f}});
}

void drawIBeam(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    // The upright overlaps both crossbars; as all three boxes are black, no seam shows.
    rectanglesAt(d, x, y, {{1, 0.5f, 3, 1}, {1.75f, 0.5f, 2.25f, 3.5f}, {1, 3, 3, 3.5f}});
}

void drawBlock(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    rectanglesAt(d, x, y, {{1, 1.25f, 3, 2.75f}});
}

void drawSlantIBeam(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    rectanglesAt(d, x, y, {{1, 0.5f, 3.5f, 1}});
    // The upright leans, so it is a polygon: it fills the gap from y 1 to 3 between the bars and
    // shifts 0.5 mm to the left on the way down.
    polygonAt(d, x, y, 1.0f, {{2, 1}, {2.5f, 1}, {2, 3}, {1.5f, 3}});
    rectanglesAt(d, x, y, {{0.5f, 3, 3, 3.5f}});
}

void drawThreeSquares(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    rectanglesAt(d, x, y, {{0.75f, 1.75f, 1.25f, 2.25f}, {1.75f, 1.75f, 2.25f, 2.25f}, {2.75f, 1.75f, 3.25f, 2.25f}});
}

void drawTwoDashes(zDisplay* d, float x, float y, float, float, long)
{
    BlackGlyph g(d);
    rectanglesAt(d, x, y, {{0.5f, 1.75f, 1.75f, 2.25f}, {2.25f, 1.75f, 3.5f, 2.25f}});
}

// ---------------------------------------------------------------- outline symbols on a unit grid

void drawFishSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.05f;
    OutlineSymbol s(d);
    // One outline that crosses itself at (58, 35) forms both body and tail. At 0.05 mm a unit the
    // crossing lies at 2.9 by 1.75 mm.
    polygonAt(d, x, y, u, {{20, 50}, {10, 40}, {10, 30}, {20, 20}, {40, 20}, {70, 45}, {70, 25}, {40, 50}, {20, 50}});
    ScopedBrush eye(d, black);
    drawRectangle(d, x + u * 2, y + u * 3, x + u * 2.5f, y + u * 3.5f);
}

void drawSpinedDomeSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.05f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u, {{10, 60}, {14, 40}, {25, 30}, {40, 28}, {55, 30}, {66, 40}, {70, 60}, {10, 60}});
    polygonAt(d, x, y, u, {{20, 60}, {24, 42}, {32, 37}, {48, 37}, {56, 42}, {60, 60}});
    // Four of the lines end on corners of the inner dome and the fifth on the middle of its top
    // edge. They come last, over the white of both domes; move the inner outline and these ends
    // must follow.
    segmentsAt(d, x, y, u, {{11, 31, 24, 42}, {22, 20, 32, 37}, {58, 20, 48, 37}, {69, 31, 56, 42}, {40, 15, 40, 37}});
}

void drawFragmentsSymbol(zDisplay* d, float x, float y, float, float, long)
{
    // At 0.04 mm a unit the 4 mm frame is 100 units wide, here and in the symbols below.
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u, {{6, 64}, {20, 61}, {35, 64}, {42, 76}, {43, 85}, {27, 86}, {19, 78}, {13, 78}, {6, 64}});
    polygonAt(d, x, y, u, {{84, 61}, {60, 64}, {47, 75}, {51, 82}, {65, 91}, {82, 82}, {90, 72}, {84, 61}});
    polygonAt(d, x, y, u,
              {{34, 43}, {23, 47}, {10, 48}, {7, 37}, {7, 24}, {28, 15}, {54, 12}, {76, 11}, {87, 22}, {92, 37},
               {82, 50}, {65, 51}, {59, 54}, {54, 46}, {46, 48}, {34, 43}});
}

void drawLobedSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u,
              {{48, 15}, {55, 14}, {62, 14}, {65, 24}, {65, 32}, {62, 36}, {67, 35}, {78, 40}, {87, 45}, {87, 53},
               {85, 68}, {84, 74}, {78, 77}, {68, 77}, {58, 77}, {56, 73}, {55, 66}, {54, 71}, {51, 78}, {37, 80},
               {26, 78}, {21, 71}, {21, 66}, {24, 63}, {23, 54}, {29, 51}, {33, 47}, {27, 51}, {18, 48}, {14, 38},
               {15, 29}, {14, 19}, {19, 15}, {27, 16}, {33, 12}, {41, 13}, {42, 19}, {42, 25}, {45, 18}, {48, 15}});
}

void drawRibbedFanSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u,
              {{9, 92.5f}, {23, 74.5f}, {15, 64.5f}, {9, 47.5f}, {14, 26.5f}, {30, 13.5f}, {50, 7.5f}, {72, 13.5f},
               {85, 26.5f}, {91, 47.5f}, {86, 64.5f}, {77, 74.5f}, {91, 92.5f}, {9, 92.5f}});
    // The ribs start at or near the outline and run inwards, so they must follow the polygon,
    // whose white fill would cover them.
    segmentsAt(d, x, y, u, {{50, 8, 50, 69}, {14, 25, 39, 75}, {84, 24, 59, 75}, {27, 16, 43, 70}, {73, 16, 56, 68}});
}

void drawFunnelSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u, {{11, 15}, {89, 15}, {75, 31}, {56, 62}, {50, 85}, {44, 62}, {25, 31}, {11, 16}, {11, 15}});
}

void drawForkSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u,
              {{20, 15}, {40, 15}, {50, 40}, {60, 15}, {80, 15}, {62, 60}, {62, 85}, {38, 85}, {38, 62}, {38, 62},
               {20, 15}});
}

void drawLensSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u, {{50, 10}, {70, 20}, {80, 50}, {70, 80}, {50, 90}, {30, 80}, {20, 50}, {30, 20}, {50, 10}});
    segmentsAt(d, x, y, u, {{50, 10, 50, 90}});
    // Replaces the outline's white brush until the function ends. The disc spans 43 to 57 units,
    // 0.56 mm round the frame's middle, and covers the centre of the line drawn before it.
    ScopedBrush disc(d, black);
    drawEllipse(d, x + u * 43, y + u * 43, x + u * 57, y + u * 57);
}

void drawCoiledShellSymbol(zDisplay* d, float x, float y, float, float, long)
{
    constexpr float u = 0.04f;
    OutlineSymbol s(d);
    polygonAt(d, x, y, u,
              {{76, 37}, {91, 22}, {71, 12}, {61, 11}, {46, 12}, {34, 16}, {26, 23}, {18, 32}, {14, 43}, {13, 56},
               {16, 68}, {20, 79}, {26, 85}, {35, 90}, {43, 92}, {55, 93}, {67, 92}, {76, 85}, {84, 72}, {87, 61},
               {85, 50}, {81, 40}, {74, 36}, {76, 37}});
    // The coil inside the shell is three open lines; as polygons they would be closed and filled
    // white over one another.
    polylineAt(d, x, y, u, {{76, 37}, {63, 29}, {51, 29}, {36, 36}, {29, 47}, {27, 59}});
    polylineAt(d, x, y, u,
               {{29, 64}, {36, 71}, {48, 75}, {60, 74}, {69, 67}, {72, 55}, {69, 46}, {58, 40}, {49, 41}, {41, 51}});
    polylineAt(d, x, y, u,
               {{41, 50}, {41, 60}, {48, 65}, {56, 65}, {61, 62}, {62, 55}, {60, 52}, {56, 51}, {52, 51}, {50, 54},
                {51, 57}, {53, 57}});
    // Short ribs between the coil and the shell's edge. Several start on points of the first two
    // coil lines, such as (63, 29), and have to move with them.
    segmentsAt(d, x, y, u,
               {{63, 29, 65, 20}, {39, 34, 35, 29}, {29, 49, 22, 46}, {28, 58, 28, 63}, {30, 66, 24, 69},
                {43, 74, 41, 81}, {62, 72, 65, 81}, {72, 58, 79, 58}});
}
