#pragma once
// The lithologies that are drawn by the program's own painters, chosen by
// lithology id, instead of by their definition lines: brick grids with a
// texture label for the carbonate textures, a random stipple for sands, and
// small black glyphs and outline symbols for qualifiers and accessories.
// Every painter takes the area's bounding rectangle (top-left x, y, width,
// height, mm) and the monochrome setting (unused); it makes, pushes, pops
// and deletes its own pen and brushes, black and solid (0.15 mm for glyphs
// and symbols, 0.05 mm for the grids). Glyphs and symbols are drawn once,
// from the rectangle's centre or top-left corner, whatever its size; grids
// and the stipple cover the rectangle.
class zDisplay;

// Printers and metafiles cut lines geometrically as well as clipping them.
bool hasGeometricClipping(zDisplay* display);

// Cuts the rectangle (mm, left-top and right-bottom corners) to what the
// display can show of it, so that a fill generates only what is seen. False
// when nothing of it shows.
bool shownPart(zDisplay* display, float& x0, float& y0, float& x1, float& y1);

// Narrows the cells of a grid from (x, y) over the area (column and row
// numbers from 0, the last ones included, as the caller counted them) to
// those that meet what shows of the area, widened by `margin` cells for
// figures that reach out of their cell. False when none is left.
struct CellRange {
    long i0 = 0, i1 = -1, j0 = 0, j1 = -1;
};
bool shownCells(zDisplay* display, float x, float y, float w, float h, float cellWidth, float cellHeight,
                long margin, CellRange& cells);

// What the program's painters did for a lithology id.
enum class BuiltInFill {
    None,        // not one of theirs: the definition lines draw it
    Done,        // drawn
    ThenLines,   // drawn, and the definition lines go on top
};
// `dotsInFill`: the area was filled with the stipple's brush, which holds its dots.
BuiltInFill drawBuiltInPattern(zDisplay* display, long lithId, float x, float y, float w, float h, long mono,
                               unsigned seed, bool dotsInFill = false);
// Dots in every 4 mm² of the stippled sands; 0 for any other lithology.
long stippleDensity(long lithId);

// `density` dots per 4 mm², kept `margin` mm off the right and bottom edges,
// each a black square of 0.1 mm (a device unit where those are larger, a
// screen's pixel or a shrunk page's dot, and only as many as keep the
// tone). The dots follow from the seed and their place in the area alone
// (the area is dealt out in blocks of 5 mm, each seeded by its place), so
// one fill looks the same on every repaint, on paper and in whatever
// window of it is painted.
void drawRandomDots(zDisplay* display, float x, float y, float w, float h, long mono, long density, float margin,
                    unsigned seed);
// The texture letters of the brick grids on a white band down the middle.
void drawTextureLabel(zDisplay* display, float x, float y, float w, float h, const char* label);

void drawTriangleGrid(zDisplay* display, float x, float y, float w, float h, long mono);
void drawBrickGrid(zDisplay* display, float x, float y, float w, float h, long mono);
void drawSlantBrickGrid(zDisplay* display, float x, float y, float w, float h, long mono);
void drawTickedBrickGrid(zDisplay* display, float x, float y, float w, float h, long mono);
void drawSpokedCircle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawCrossedCircle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawArcCircle(zDisplay* display, float x, float y, float w, float h, long mono);
// Three small circles with the pen and brush in force.
void drawTrefoil(zDisplay* display, float x, float y, float w, float h, long mono);
void drawOpenTrefoil(zDisplay* display, float x, float y, float w, float h, long mono);
void drawCoilCircle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawDotCircle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawDownTriangle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawCrossRing(zDisplay* display, float x, float y, float w, float h, long mono);
void drawDoubleCircle(zDisplay* display, float x, float y, float w, float h, long mono);
void drawStar(zDisplay* display, float x, float y, float w, float h, long mono);
void drawBar(zDisplay* display, float x, float y, float w, float h, long mono);
void drawIBeam(zDisplay* display, float x, float y, float w, float h, long mono);
void drawBlock(zDisplay* display, float x, float y, float w, float h, long mono);
void drawSlantIBeam(zDisplay* display, float x, float y, float w, float h, long mono);
void drawThreeSquares(zDisplay* display, float x, float y, float w, float h, long mono);
void drawTwoDashes(zDisplay* display, float x, float y, float w, float h, long mono);
void drawFishSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawSpinedDomeSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawFragmentsSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawLobedSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawRibbedFanSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawFunnelSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawForkSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawLensSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
void drawCoiledShellSymbol(zDisplay* display, float x, float y, float w, float h, long mono);
