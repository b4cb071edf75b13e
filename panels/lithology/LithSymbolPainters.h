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

// Printers and metafiles cut lines geometrically; other displays clip.
bool hasGeometricClipping(zDisplay* display);

// What the program's painters did for a lithology id.
enum class BuiltInFill {
    None,        // not one of theirs: the definition lines draw it
    Done,        // drawn
    ThenLines,   // drawn, and the definition lines go on top
};
BuiltInFill drawBuiltInPattern(zDisplay* display, long lithId, float x, float y, float w, float h, long mono,
                               unsigned seed);

// `density` dots per 4 mm², kept `margin` mm off the right and bottom edges.
// The dots follow from the seed alone, so one fill looks the same on every
// repaint and on paper.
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
