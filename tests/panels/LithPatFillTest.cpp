// Filling areas with patterns, recorded in logical units (0.1 mm).
#include "lithology/LithPatBase.h"
#include "lithology/LithSymbolPainters.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LithPatBase makePattern(long id, char kind, const std::string& header, const std::vector<std::string>& lines)
{
    LithPatBase p(id);
    p.kind = kind;
    p.abr = "SST";
    p.applyHeader(header);
    for (std::size_t i = 0; i < lines.size(); ++i)
        p.applyLine(long(i) + 1, lines[i]);
    return p;
}

} // namespace

TEST(LithPatFill, CellsTileTheBoundingRectangleByKind)
{
    // A 10 x 10 mm cell with one line along its top, over 25 x 32 mm.
    struct Case {
        char kind;
        int lines;
        int backgrounds;
    };
    for (const Case& c : std::vector<Case>{{'N', 12, 1}, {'X', 12, 1}, {'S', 3, 1}, {'A', 1, 0}, {'Y', 1, 0}}) {
        LithPatBase p = makePattern(1500, c.kind, "10,1,1,1,&H00FFFF", {"L,0,0,1,0"});
        RecordingDisplay d;
        p.fillRect(&d, 10, 20, 25, 32, 0, 0);
        EXPECT_EQ(d.count(RecordedFigure::Line), c.lines) << c.kind;
        EXPECT_EQ(d.count(RecordedFigure::Polygon), c.backgrounds) << c.kind;
        // The first cell starts at the rectangle's top-left corner.
        std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].points[0], (zPoint{100, 200}));
        EXPECT_EQ(lines[0].points[1], (zPoint{200, 200}));
        // Columns are the outer loop: the second line is the row below.
        if (c.kind == 'N') {
            EXPECT_EQ(lines[1].points[0], (zPoint{100, 300}));
        }
    }
}

TEST(LithPatFill, CellsUnderOneMillimetreDrawNothing)
{
    for (const std::string header : {"1,0.5,4,1,&HFF", "1,4,0.99,1,&HFF", "1,-4,4,1,&HFF", "nan,4,4,1"}) {
        LithPatBase p = makePattern(1500, 'N', header, {"L,0,0,1,0"});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 20, 20, 0, 1);
        EXPECT_TRUE(d.figures().empty()) << header;
    }
}

TEST(LithPatFill, BackgroundColourOutlineAndMonochrome)
{
    struct Case {
        std::string colour;
        long mono, outline;
        zColor brush, pen;
        int penWidth;
    };
    const zColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    for (const Case& c : std::vector<Case>{{"&H0000FF", 0, 0, red, red, 0},
                                           {"&H0000FF", 0, 1, red, black, 1},
                                           {"&H0", 0, 1, white, white, 0},
                                           {"&H0000FF", 1, 1, white, white, 0}}) {
        LithPatBase p = makePattern(1500, 'N', "1,4,4,2," + c.colour, {"CP,0,1,0,0,255", "L,0,1,4,1"});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 4, 4, c.mono, c.outline);
        std::vector<RecordedFigure> polygons = d.figuresOf(RecordedFigure::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].brush.color(), c.brush) << c.colour << c.mono << c.outline;
        EXPECT_EQ(polygons[0].pen.color(), c.pen) << c.colour << c.mono << c.outline;
        EXPECT_EQ(polygons[0].pen.width(), c.penWidth) << c.colour << c.mono << c.outline;
        // The pattern's own pens keep their colours, monochrome or not.
        EXPECT_EQ(d.figuresOf(RecordedFigure::Line).front().pen.color(), zColor(0, 0, 255));
        EXPECT_EQ(d.pen(), nullptr);
        EXPECT_EQ(d.brush(), nullptr);
    }
}

TEST(LithPatFill, AnOutlineIsDrawnOnEveryPageAsOnTheScreen)
{
    // Beds of a coloured lithology, outlined, and a framed swatch one cell
    // (4 mm) high, on displays mapped as the chart's owners map them. A bed
    // or swatch under a millimetre on the paper of a page that shrinks the
    // chart keeps its black outline, as the screen at that scale does: it
    // parts the bed from a touching bed of its lithology.
    struct Display {
        const char* what;
        int kind;
        int window;   // logical units across the 210 mm device
        double shrink;
    };
    const Display displays[] = {
        {"screen at zoom 1", zDisplayScreen, 2100, 1},
        {"screen zoomed out 13 times", zDisplayScreen, 27300, 1},
        {"metafile", zDisplayMetafile, 27300, 1},
        {"tile, a millimetre wider than its page", zDisplayPrinter, 2110, 1},
        {"page enlarging the chart 1.5 times", zDisplayPrinter, 1400, 1},
        {"page shrinking it 13 times", zDisplayPrinter, 27300, 13},
        {"page shrinking it 2.9 times", zDisplayPrinter, 6090, 2.9},
    };
    const zColor red(255, 0, 0), black(0, 0, 0);
    const LithPatBase pattern = makePattern(1500, 'N', "1,4,4,2,&H0000FF", {"CP,0,1,0,0,255", "L,0,1,4,1"});
    for (const Display& s : displays)
        for (float height : {0.7f, 2.29f, 9.6666f, 13.1f, 29.0f}) {
            SCOPED_TRACE(std::string(s.what) + ", a bed " + std::to_string(height) + " mm high");
            RecordingDisplay d(s.kind);
            showAcross(d, s.window);
            LithPatBase fill = pattern;
            fill.fillRect(&d, 10.29f, 20.7f, 20.0f, height, 0, 1);
            const RecordedFigure ground = d.figuresOf(RecordedFigure::Polygon).at(0);
            EXPECT_EQ(ground.brush.color(), red);
            EXPECT_EQ(ground.pen.style(), PS_SOLID);
            EXPECT_EQ(ground.pen.color(), black);
        }
    for (const Display& s : displays) {
        SCOPED_TRACE(std::string(s.what) + ", a framed swatch");
        RecordingDisplay d(s.kind);
        showAcross(d, s.window);
        LithPatBase swatch = pattern;
        swatch.drawFramedSwatch(&d, 10.0f, 30.0f, 7.3f, 0, 0);
        // The frame: four black lines round the cell, after the fill.
        int frame = 0;
        for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
            frame += f.pen.color() == black && !f.clipped ? 1 : 0;
        EXPECT_EQ(frame, 4);
        EXPECT_EQ(d.figuresOf(RecordedFigure::Polygon).size(), 1u);
    }
}

TEST(LithPatFill, AnAbbreviationIsATextOfTheChartOnEveryPage)
{
    // A lithology without pattern lines writes its abbreviation in the bed,
    // 3 mm of the chart high, as the screen writes it: a page that shrinks
    // the chart 13 times writes the same text at the same place and size,
    // not 3 mm of the paper, which would stand over its neighbours' beds.
    const LithPatBase pattern = makePattern(1500, 'N', "1,4,4,0,&H0000FF", {});
    std::vector<RecordedFigure> written;
    for (int kind : {zDisplayScreen, zDisplayPrinter}) {
        RecordingDisplay d(kind);
        showAcross(d, 27300);
        LithPatBase fill = pattern;
        fill.fillRect(&d, 10.29f, 20.7f, 20.0f, 9.6666f, 0, 1);
        const std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(texts.size(), 1u) << kind;
        EXPECT_EQ(texts[0].text, "SST");
        written.push_back(texts[0]);
    }
    EXPECT_EQ(written[1].points, written[0].points);
    EXPECT_EQ(written[1].device, written[0].device);
    EXPECT_EQ(written[1].font.height, written[0].font.height);
}

TEST(LithPatFill, BackgroundOnlyKeepsSymbolsOfSymbolKinds)
{
    for (char kind : {'N', 'S', 'A', 'Y'}) {
        LithPatBase p = makePattern(1500, kind, "1,4,4,1,&HFF", {"L,0,1,4,1"});
        RecordingDisplay d;
        const float x[4] = {0, 8, 8, 0}, y[4] = {0, 0, 8, 8};
        p.fillPolygon(&d, x, y, 4, 0, 0, 1);
        bool symbol = kind == 'A' || kind == 'Y';
        EXPECT_EQ(d.count(RecordedFigure::Line), symbol ? 1 : 0) << kind;
        EXPECT_EQ(d.count(RecordedFigure::Polygon), symbol ? 0 : 1) << kind;
    }
}

TEST(LithPatFill, BuiltInPatternsByLithologyId)
{
    // 1900 is a cross from corner to corner, 1950 only its background.
    {
        LithPatBase p = makePattern(1900, 'N', "1,4,4,1,&HFF", {"L,0,1,4,1"});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 10, 20, 0, 0);
        EXPECT_EQ(d.script(), "P0,0;100,0;100,200;0,200 M0,0 L100,200 M0,200 L100,0");
    }
    {
        LithPatBase p = makePattern(1950, 'N', "1,4,4,1,&HFF", {"L,0,1,4,1"});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 10, 20, 0, 0);
        EXPECT_EQ(d.script(), "P0,0;100,0;100,200;0,200");
    }
    // A built-in painter still needs a header of at least 1 mm, and does
    // not run the definition lines.
    {
        LithPatBase p = makePattern(3018, 'A', "", {});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 10, 10, 0, 0);
        EXPECT_TRUE(d.figures().empty());
        LithPatBase q = makePattern(3018, 'A', "1,5,5,1", {"L,0,0,9,9"});
        q.fillRect(&d, 0, 0, 10, 10, 0, 0);
        EXPECT_EQ(d.count(RecordedFigure::Polygon), 1);   // the fish
        EXPECT_EQ(d.count(RecordedFigure::Rectangle), 1); // its eye
        EXPECT_EQ(d.count(RecordedFigure::Line), 0);
    }
    // 1007 draws its definition lines over its dots.
    {
        LithPatBase p = makePattern(1007, 'N', "1,4,4,1,&HFF", {"C,2,2,0.5"});
        RecordingDisplay d;
        p.fillRect(&d, 0, 0, 4, 4, 0, 0);
        EXPECT_EQ(d.count(RecordedFigure::Rectangle), 30 * 4 * 4 / 4);
        EXPECT_EQ(d.count(RecordedFigure::Ellipse), 2 * 2);
    }
}

TEST(LithPatFill, PenAndDashStyleCarryOverFromCellToCell)
{
    LithPatBase p = makePattern(1500, 'S', "10,1,1,3", {"L,0,0,1,0", "CP,2,1,255,0,0", "L,0,0.5,1,0.5"});
    RecordingDisplay d;
    p.fillRect(&d, 0, 0, 15, 10, 0, 0);
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    // Cell 0: one solid black line, then a red line of short dashes (0.5 mm in
    // every 1.5 mm: 6 dashes and the rest of 1 mm drawn solid).
    ASSERT_EQ(lines.size(), 1u + 7u + 7u + 7u);
    EXPECT_EQ(lines[0].pen.color(), zColor(0, 0, 0));
    EXPECT_EQ(lines[1].pen.color(), zColor(255, 0, 0));
    EXPECT_EQ(lines[1].points[1], (zPoint{5, 50}));
    // Cell 1 starts with the red dashed pen still in force.
    EXPECT_EQ(lines[8].pen.color(), zColor(255, 0, 0));
    EXPECT_EQ(lines[8].points[0], (zPoint{100, 0}));
    EXPECT_EQ(lines[8].points[1], (zPoint{105, 0}));
}

TEST(LithPatFill, PathCodesAndShapes)
{
    LithPatBase p = makePattern(1500, 'A', "1,10,10,8",
                                {"LT,5,5", "MV,1,1", "LT,3,1", "LT,3,3", "E,5,5,2,1", "EL,1,6,4,9", "B,6,6,9,9", "XX,1,1,2,2"});
    RecordingDisplay d;
    p.fillRect(&d, 0, 0, 10, 10, 0, 0);
    // An LT before any point starts the path; MV moves without drawing.
    EXPECT_EQ(d.script(), "M10,10 L30,10 M30,10 L30,30 E30,40,70,60 E10,60,40,90 R60,60,90,90");
}

TEST(LithPatFill, PrintersCutLinesAtTheRectangleInsideItsClipRegion)
{
    LithPatBase p = makePattern(1500, 'S', "10,1,1,3", {"L,-1,0.5,2,0.5", "L,0,-2,1,-2", "B,-1,0.2,0.1,0.4"});
    RecordingDisplay printer(zDisplayPrinter);
    p.fillRect(&printer, 0, 0, 25, 10, 0, 0);
    std::vector<RecordedFigure> lines = printer.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 3u);   // the line above the rectangle is not drawn
    EXPECT_EQ(lines[0].points[0], (zPoint{0, 50}));
    EXPECT_EQ(lines[0].points[1], (zPoint{200, 50}));
    EXPECT_EQ(lines[2].points[0], (zPoint{100, 50}));
    EXPECT_EQ(lines[2].points[1], (zPoint{250, 50}));
    std::vector<RecordedFigure> boxes = printer.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].points[0], (zPoint{0, 20}));
    for (const auto& kind : {lines, boxes})
        for (const RecordedFigure& f : kind) {
            EXPECT_TRUE(f.clipped);
            EXPECT_EQ(f.clip, (zRect{0, 0, 250, 100}));
        }
    EXPECT_FALSE(printer.hasClipRegion());

    // The screen draws them whole inside a clip region of the rectangle.
    RecordingDisplay screen;
    p.fillRect(&screen, 0, 0, 25, 10, 0, 0);
    EXPECT_EQ(screen.count(RecordedFigure::Line), 6);
    for (const RecordedFigure& f : screen.figuresOf(RecordedFigure::Line)) {
        EXPECT_TRUE(f.clipped);
        EXPECT_EQ(f.clip, (zRect{0, 0, 250, 100}));
    }
    EXPECT_FALSE(screen.hasClipRegion());
}

TEST(LithPatFill, TheCallersClipRegionIsKeptAndRespected)
{
    LithPatBase p = makePattern(1500, 'N', "1,4,4,1", {"L,0,1,4,1"});
    RecordingDisplay d;
    d.setClipRegion({0, 0, 100, 100});
    p.fillRect(&d, 5, 5, 10, 10, 0, 0);
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        EXPECT_EQ(f.clip, (zRect{50, 50, 100, 100}));
    ASSERT_TRUE(d.hasClipRegion());
    EXPECT_EQ(d.clipRegion(), (zRect{0, 0, 100, 100}));
}

TEST(LithPatFill, PatternWithoutLinesShowsItsAbbreviation)
{
    LithPatBase p = makePattern(1500, 'N', "1,4,4,0,&HFF", {});
    RecordingDisplay d;
    p.fillRect(&d, 0, 0, 20, 10, 0, 0);
    std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "SST");
    EXPECT_EQ(texts[0].font.height, 30);
    // 3 characters of 15 units wide, 30 high, centred in 200 x 100.
    EXPECT_EQ(texts[0].points[0], (zPoint{77, 35}));
}

TEST(LithPatFill, SwatchesAreCellsCentredOrFramed)
{
    LithPatBase p = makePattern(1500, 'N', "1,6,4,0", {});
    p.abr.clear();
    RecordingDisplay d;
    p.drawSwatch(&d, 50, 30, 0, 0);
    EXPECT_EQ(d.figuresOf(RecordedFigure::Polygon).at(0).points,
              (std::vector<zPoint>{{470, 280}, {530, 280}, {530, 320}, {470, 320}}));

    RecordingDisplay framed;
    p.drawFramedSwatch(&framed, 10, 30, 12, 0, 0);
    EXPECT_EQ(framed.figuresOf(RecordedFigure::Polygon).at(0).points,
              (std::vector<zPoint>{{100, 280}, {220, 280}, {220, 320}, {100, 320}}));
    std::vector<RecordedFigure> frame = framed.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].points[0], (zPoint{100, 280}));
    EXPECT_EQ(frame[1].points[1], (zPoint{220, 320}));
    EXPECT_EQ(frame[0].pen.color(), zColor(0, 0, 0));
    EXPECT_EQ(frame[0].pen.width(), 0);
}

TEST(LithSymbols, RandomDotsAreMarksThatStayPutAndInside)
{
    RecordingDisplay first, again, printer(zDisplayPrinter);
    drawRandomDots(&first, 10, 20, 10, 20, 0, 30, 0.05f, 1234);
    drawRandomDots(&again, 10, 20, 10, 20, 0, 30, 0.05f, 1234);
    drawRandomDots(&printer, 10, 20, 10, 20, 0, 30, 0.05f, 1234);
    // 30 dots per 4 mm², each a filled square of one unit: a mark that shows
    // on every display, never a line onto its own start.
    std::vector<RecordedFigure> dots = first.figuresOf(RecordedFigure::Rectangle);
    EXPECT_NEAR(double(dots.size()), 1500.0, 10.0);
    EXPECT_EQ(first.count(RecordedFigure::Line), 0);
    for (const RecordedFigure& f : dots) {
        EXPECT_GE(f.points[0].x, 100);
        EXPECT_LE(f.points[0].x, 199);
        EXPECT_GE(f.points[0].y, 200);
        EXPECT_LE(f.points[0].y, 399);
        EXPECT_EQ(f.points[1].x - f.points[0].x, 1);
        EXPECT_EQ(f.points[1].y - f.points[0].y, 1);
        EXPECT_EQ(f.brush.color(), zColor(0, 0, 0));
    }
    // The same dots on every repaint and on paper.
    EXPECT_EQ(first.script(), again.script());
    EXPECT_EQ(first.script(), printer.script());

    // A fill seeds its dots by where it lies: repainting a pattern repeats them.
    LithPatBase p = makePattern(1013, 'N', "1,4,4,0,&HFF", {});
    RecordingDisplay a, b, elsewhere;
    p.fillRect(&a, 0, 0, 8, 8, 0, 0);
    p.fillRect(&b, 0, 0, 8, 8, 0, 0);
    p.fillRect(&elsewhere, 0, 30, 8, 8, 0, 0);
    EXPECT_EQ(a.script(), b.script());
    // Elsewhere the dots lie differently within the area.
    zPoint here = a.figuresOf(RecordedFigure::Rectangle).at(0).points[0];
    zPoint there = elsewhere.figuresOf(RecordedFigure::Rectangle).at(0).points[0];
    EXPECT_NE(here, (zPoint{there.x, there.y - 300}));
}

namespace {

// Whether the figure can leave the box: a point of it outside, and no clip
// region inside the box in force.
bool escapes(const RecordedFigure& f, const zRect& box)
{
    if (f.clipped && f.clip.left >= box.left && f.clip.top >= box.top && f.clip.right <= box.right &&
        f.clip.bottom <= box.bottom)
        return false;
    for (zPoint q : f.points)
        if (q.x < box.left || q.x > box.right || q.y < box.top || q.y > box.bottom)
            return true;
    return false;
}

// A display that shows the whole of a long column: 0.1 mm a unit, 10 m of
// page on its A4 device.
void showWholeColumn(zDisplay& d)
{
    showAcross(d, 100000);
}

} // namespace

TEST(LithPatFill, FillsStayInsideTheirBoxOnEveryDisplay)
{
    // Circles that reach over their cell, a triangle grid, dots, symbols
    // larger than their box: in a 7.3 x 2.9 mm box beside a label, as the
    // chart key and the sample lithology bars draw them.
    const std::vector<LithPatBase> patterns = {
        makePattern(1500, 'N', "1,2,2,2,&H00FFFF", {"C,0.3,0.3,0.7", "L,-1,1,3,1"}),
        makePattern(1042, 'N', "1,5,5,0", {}), makePattern(1014, 'N', "1,4,4,0,&HFF", {}),
        makePattern(3018, 'A', "1,5,5,0", {}), makePattern(2001, 'Y', "1,4,4,0", {})};
    for (int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile})
        for (const LithPatBase& p : patterns) {
            SCOPED_TRACE("display kind " + std::to_string(kind) + ", lithology " + std::to_string(p.lithId));
            RecordingDisplay d(kind);
            LithPatBase fill = p;
            fill.fillRect(&d, 10.29f, 20.7f, 7.3f, 2.9f, 0, 1);
            const zRect box{102, 207, 175, 236};
            ASSERT_FALSE(d.figures().empty());
            for (const RecordedFigure& f : d.figures())
                EXPECT_FALSE(escapes(f, box)) << d.script();
            EXPECT_FALSE(d.hasClipRegion());
        }
}

TEST(LithPatFill, AFillGeneratesOnlyWhatTheDisplayShows)
{
    // A column 10 m long of each kind of fill, and a window of 30 mm on it
    // at 2,048.7 mm down: the same figures in the window, and few outside.
    // The printer's page shrinks the chart and draws the patterns in the
    // paper's own units: there the window is 30 mm of the paper, and the
    // figures are compared where they land on the device (a unit of which is
    // one of the paper's); the screen's in the chart's logical units, exact
    // at a scale that rounds the device's.
    const std::vector<LithPatBase> patterns = {
        makePattern(1500, 'N', "1,3,2.9,4,&H00FFFF", {"CP,0,1,200,0,0", "MV,0,0.5", "LT,3,0.5", "C,1.5,2,0.4"}),
        makePattern(1021, 'N', "1,4,4,0", {}), makePattern(1042, 'N', "1,5,5,0", {}),
        makePattern(1013, 'N', "1,4,4,0,&HFF", {})};
    for (int kind : {zDisplayScreen, zDisplayPrinter}) {
        for (const LithPatBase& p : patterns) {
            SCOPED_TRACE("display kind " + std::to_string(kind) + ", lithology " + std::to_string(p.lithId));
            LithPatBase fill = p;
            RecordingDisplay whole(kind), part(kind);
            showWholeColumn(whole);
            showWholeColumn(part);
            const bool onDevice = kind == zDisplayPrinter;
            const double magnification = part.scaleX() / part.patternScale();
            ASSERT_EQ(onDevice, magnification < 0.05) << "the printer's page keeps the paper's scale";
            const zRect window{0, 20487, 400, 20487 + int(300 / magnification)};
            part.setClipRegion(window);
            auto at = [&](const RecordedFigure& f) { return onDevice ? f.device : f.points; };
            const int top = onDevice ? part.lpToDp({0, window.top}).y : window.top;
            const int bottom = onDevice ? part.lpToDp({0, window.bottom}).y : window.bottom;
            // A millimetre of the chart or a unit of the paper; four cells.
            const int slack = onDevice ? 1 : 10;
            const double cells = 40.0 * std::max(fill.cellWidth, fill.cellHeight);
            fill.fillRect(&whole, 1.0f, 0.7f, 20.0f, 10000.0f, 0, 1);
            fill.fillRect(&part, 1.0f, 0.7f, 20.0f, 10000.0f, 0, 1);
            auto within = [&](const RecordedFigure& f, double margin) {
                for (zPoint q : at(f))
                    if (q.y >= top - margin && q.y <= bottom + margin)
                        return true;
                return false;
            };
            auto describe = [&](const RecordedFigure& f) {
                std::string s = std::to_string(int(f.kind)) + ":" + std::to_string(f.pen.color().r);
                for (zPoint q : at(f))
                    s += " " + std::to_string(q.x) + "," + std::to_string(q.y);
                return s;
            };
            // Past the background, the figures that reach the window; and
            // those far from it, which only the label that names the whole
            // area may be (a text and the band behind it).
            std::vector<std::string> seenWhole, seenPart, far;
            for (std::size_t i = 1; i < whole.figures().size(); ++i)
                if (within(whole.figures()[i], slack) && whole.figures()[i].kind != RecordedFigure::Move)
                    seenWhole.push_back(describe(whole.figures()[i]));
            for (std::size_t i = 1; i < part.figures().size(); ++i) {
                const RecordedFigure& f = part.figures()[i];
                if (f.kind == RecordedFigure::Move)
                    continue;
                if (within(f, slack))
                    seenPart.push_back(describe(f));
                else if (!within(f, cells))
                    far.push_back(describe(f));
            }
            EXPECT_FALSE(seenPart.empty());
            EXPECT_EQ(seenPart, seenWhole);
            EXPECT_LE(far.size(), part.count(RecordedFigure::Text) * 2u) << ::testing::PrintToString(far);
            // On the screen the whole column holds hundreds of times what the
            // window shows; on the paper it is a few times the window's length.
            if (!onDevice)
                EXPECT_LT(part.figures().size() * 50, whole.figures().size());
        }
    }
}

TEST(LithSymbols, BrickGridCellsAndGeometricCutting)
{
    RecordingDisplay screen;
    drawBrickGrid(&screen, 0, 0, 9, 9, 0);
    EXPECT_EQ(screen.count(RecordedFigure::Line), 3 * 3 * 5);
    std::vector<RecordedFigure> lines = screen.figuresOf(RecordedFigure::Line);
    EXPECT_EQ(lines[0].pen.width(), 0);   // 0.05 mm
    EXPECT_EQ(lines.back().points[1], (zPoint{110, 120}));   // cell (2, 2): (3, 3)-(3, 4)

    RecordingDisplay printer(zDisplayPrinter);
    drawBrickGrid(&printer, 0, 0, 9, 9, 0);
    lines = printer.figuresOf(RecordedFigure::Line);
    // Column 2 keeps its courses (cut at 9 mm) and the joint at 9 mm; row 2
    // keeps the course at 9 mm and the joints that reach it.
    for (const RecordedFigure& f : lines)
        for (zPoint q : f.points) {
            EXPECT_LE(q.x, 90);
            EXPECT_LE(q.y, 90);
        }
    EXPECT_EQ(lines.size(), 34u);
}

TEST(LithSymbols, SymbolsDrawWholeFromTheCorner)
{
    // A symbol in a 2 x 2 mm rectangle: the whole 4 mm symbol, cut by the
    // clip region on the screen and on a printer alike.
    LithPatBase p = makePattern(2001, 'Y', "1,4,4,0", {});
    RecordingDisplay screen, printer(zDisplayPrinter);
    p.fillRect(&screen, 10, 10, 2, 2, 0, 0);
    p.fillRect(&printer, 10, 10, 2, 2, 0, 0);
    std::vector<RecordedFigure> star = screen.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0].points.size(), 8u);
    EXPECT_EQ(star[0].points[4], (zPoint{135, 120}));
    EXPECT_EQ(star[0].brush.color(), zColor(0, 0, 0));
    EXPECT_TRUE(star[0].clipped);
    EXPECT_EQ(star[0].clip, (zRect{100, 100, 120, 120}));
    EXPECT_TRUE(printer.figuresOf(RecordedFigure::Polygon).at(0).clipped);
    EXPECT_EQ(printer.figuresOf(RecordedFigure::Polygon).at(0).points, star[0].points);
}

TEST(LithSymbols, TextureLabelCentredOnNarrowAreas)
{
    LithPatBase p = makePattern(1022, 'N', "1,4,4,0", {});
    RecordingDisplay d;
    p.fillRect(&d, 10, 0, 2, 8, 0, 0);
    std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "M/W");
    // 3 characters of 12 units around the middle at 110 (9.2 mm, which
    // single precision holds just below).
    EXPECT_NEAR(texts[0].points[0].x, 92, 1);
    EXPECT_EQ(texts[0].points[0].y, 27);
    std::vector<RecordedFigure> band = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_NEAR(band[0].points[0].x, 108, 1);
    EXPECT_NEAR(band[0].points[1].x, 112, 1);
    EXPECT_EQ(band[0].points[1].y, 80);
}
