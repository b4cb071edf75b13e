#pragma once
// The pattern of one lithology (a LITHDESC row): its texts, its kind, and the
// definition read from VXLTHPAT, parsed once when loaded so that a fill only
// walks the stored lines. The header line gives the scale, the cell (the
// repeat unit, in mm after scaling), the number of definition lines and the
// background colour; each definition line is a code with up to four numbers
// or a pen or brush colour (see LithPatFill.cpp for what the codes draw).
#include "platform/zapp/zColor.h"

#include <cstdint>
#include <string>
#include <vector>

class zDisplay;
class FillState;

class LithPatBase {
public:
    static constexpr std::size_t descrWidth = 90;
    static constexpr std::size_t abrWidth = 20;
    static constexpr std::size_t codeWidth = 5;
    static constexpr std::size_t storedTextWidth = 79;
    // Stored numbers are bounded: more lines than this are not kept, and a
    // cell or coordinate beyond this many mm is held at it.
    static constexpr long maxLines = 1000;
    static constexpr float maxExtent = 10000.0f;

    struct Line {
        std::string code;          // "" draws nothing
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;   // mm, already scaled
        zColor penColour;
        float penWidth = 0.1f;     // kept, not drawn
        long dashStyle = 0;
    };

    // How the pattern's rows were found when it was loaded.
    enum class Load { Complete, MissingHeader, Unreadable };

    // An empty pattern of the id: no texts, no lines, a zero cell (draws nothing).
    explicit LithPatBase(long lithId, long sortOrder = 0);
    // Loads the pattern of the id from LITHDESC and VXLTHPAT. Nothing is
    // reported here: the list reports the patterns it could not load, all in
    // one message (loadState says which).
    static LithPatBase* load(long lithId, long sortOrder);

    // The header "scale, cell width, cell height, line count, colour": fields
    // split at commas (empty fields skipped), missing ones 0; the colour only
    // as "&Hbbggrr". Sets lineCount and empties the lines.
    void applyHeader(const std::string& text);
    // Definition line `line` (from 1; lines beyond lineCount are ignored).
    void applyLine(long line, const std::string& text);

    long setInScheme(long flag);
    long setUsed(long flag);
    // A symbol lithology without definition lines takes the size of its
    // abbreviation in the display's font as its cell.
    void measureLabel(zDisplay* display);

    // The background colour; 0 is none (white).
    zColor backgroundColour() const
    {
        return zColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    }

    // ---- painting (LithPatFill.cpp)
    // Fills the polygon: the background in the pattern's colour (white with
    // `mono`, outlined in black with `outline`), then unless `backgroundOnly`
    // the pattern in cells from the top-left corner of the bounding rectangle,
    // cut at its edges. With 4 points the bounding rectangle runs from point 0
    // to point 2; with more, x from point 2 to point 1 and y from point 4 to
    // point 1. A caller's clip region is kept (the fill stays inside it too).
    void fillPolygon(zDisplay* display, const float* x, const float* y, int count, long mono, long outline,
                     long backgroundOnly);
    void fillRect(zDisplay* display, float left, float top, float width, float height, long mono, long outline);
    // One cell centred on the point.
    void drawSwatch(zDisplay* display, float cx, float cy, long mono, long outline);
    // The width given, one cell high, centred on cy, framed in black.
    void drawFramedSwatch(zDisplay* display, float left, float cy, float width, long mono, long outline);

    long lithId;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float scale = 0.0f;
    long lineCount = 0;
    std::uint32_t colour = 0;     // lowest byte red, then green, then blue
    std::string descr;
    std::string abr;
    char kind = 0;                // LITHDESC cmp: 'N' area, 'S' strip, 'A' and 'Y' symbol
    std::vector<Line> lines;      // at most lineCount
    long inScheme = 1;
    long used = 0;
    float grainSize = 0.0f;
    long sortOrder = 0;
    Load loadState = Load::Complete;
    // The database's words when its rows stopped short (Unreadable).
    std::string failure;

private:
    long reachInCells() const;
    // Leaves the state as running the cell with that corner would: its last
    // point, and with `penAndBrush` its last pen and brush.
    void carryOver(float ox, float oy, bool penAndBrush, FillState& state) const;
};

// Text fields of a pattern row as the loader reads them: a number at the
// field's start ('.' as the decimal point whatever the locale; none gives 0).
double patternNumber(const std::string& field);
long patternInteger(const std::string& field);
// The colour field of a header: "&H" and a hexadecimal number; anything else 0.
std::uint32_t patternColour(const std::string& field);
