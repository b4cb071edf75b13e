// The drawing functions, recorded in logical units.
#include "drawing/DrawPrimitives.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zPen.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const zColor black(0, 0, 0), red(255, 0, 0);

std::string lines(float x1, float y1, float x2, float y2, int style)
{
    RecordingDisplay d;
    drawLine(&d, x1, y1, x2, y2, style);
    return d.script();
}

// A dashed line along x from 0 on a display of that kind, mapped as a page or
// a window maps the chart, and the figures it should leave.
struct DashCase {
    const char* what;
    int kind;
    int window;   // logical units across the 210 mm device
    float length; // mm of the chart
    int style;
    const char* script;
};

void expectDashes(const std::vector<DashCase>& cases)
{
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDisplay d(c.kind);
        showAcross(d, c.window);
        drawLine(&d, 0, 0, c.length, 0, c.style);
        EXPECT_EQ(d.script(), c.script);
    }
}

} // namespace

TEST(DrawLines, DashesAreDrawnInLogicalUnits)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int style;
        const char* script;
    };
    const Case cases[] = {
        {"long dashes over 10 mm: 0-3, 4-7, then solid from 8", 0, 0, 10, 0, 1,
         "M0,0 L30,0 M40,0 L70,0 M80,0 L100,0"},
        {"long dashes on a slant", 0, 0, 6, 8, 1, "M0,0 L18,24 M24,32 L42,56 M48,64 L60,80"},
        {"long dashes backwards", 10, 0, 0, 0, 1, "M100,0 L70,0 M60,0 L30,0 M20,0 L0,0"},
        {"short dashes over two whole periods", 0, 0, 3, 0, 2, "M0,0 L5,0 M15,0 L20,0 M30,0 L30,0"},
        {"short dashes over 1.2 mm: shorter than a period, solid", 0, 0, 1.2f, 0, 2, "M0,0 L12,0"},
        {"a zero-length dashed line draws only the final line", 5, 5, 5, 5, 1, "M50,50 L50,50"},
        {"style 7 is solid", 0, 0, 10, 0, 7, "M0,0 L100,0"},
        {"style 0 is solid", 0, 0, 10, 0, 0, "M0,0 L100,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.x1, c.y1, c.x2, c.y2, c.style), c.script) << c.what;
}

TEST(DrawLines, APrintedPageThatShrinksOrEnlargesTheChartKeepsTheDashesOfThePaper)
{
    // Long dashes (3 mm in every 4 mm) on displays of every kind, mapped as a
    // fitted page maps a chart: the printer's page keeps the dashes as long
    // on the paper as at true size (a chart shrunk thirteen times would put
    // them below a reader's pixel); screens, metafiles and a tile at true
    // size keep them in the chart's units.
    expectDashes({
        {"a printed page shrinking the chart 13 times", zDisplayPrinter, 27300, 100, DASH_LONG,
         "M0,0 L390,0 M520,0 L1000,0"},
        {"a printed page enlarging it 1.5 times", zDisplayPrinter, 1400, 10, DASH_LONG,
         "M0,0 L20,0 M26,0 L46,0 M53,0 L73,0 M80,0 L100,0"},
        {"a tile, a millimetre wider than its page", zDisplayPrinter, 2110, 10, DASH_LONG,
         "M0,0 L30,0 M40,0 L70,0 M80,0 L100,0"},
        {"a screen zoomed out 13 times", zDisplayScreen, 27300, 10, DASH_LONG, "M0,0 L30,0 M40,0 L70,0 M80,0 L100,0"},
        {"a metafile", zDisplayMetafile, 27300, 10, DASH_LONG, "M0,0 L30,0 M40,0 L70,0 M80,0 L100,0"},
    });
}

TEST(DrawLines, ASegmentShorterThanThePapersDashesIsStillBroken)
{
    // A zone boundary across its column, 15.6 mm of the chart, is 1.2 mm on
    // a page shrinking the chart 13 times: shorter than a dash of the paper.
    // Its pattern shrinks to fit a dash, a gap and a dash, each style in its
    // own proportions, as the screen at that scale shows it broken; never
    // below the chart's own pattern, which a 5 mm segment keeps. The dashes
    // are drawn shorter by the width of the line (a tenth of the paper's
    // millimetre, 1.3 mm of the chart), which the page's round ends add.
    expectDashes({
        {"long dashes, 1.2 mm on the paper", zDisplayPrinter, 27300, 15.6f, DASH_LONG, "M0,0 L53,0 M89,0 L156,0"},
        {"short dashes, 1.2 mm on the paper", zDisplayPrinter, 27300, 15.6f, DASH_SHORT, "M0,0 L26,0 M117,0 L156,0"},
        {"long dashes, 0.38 mm on the paper", zDisplayPrinter, 27300, 5.0f, DASH_LONG, "M0,0 L17,0 M40,0 L50,0"},
        {"long dashes on the screen at that scale", zDisplayScreen, 27300, 15.6f, DASH_LONG,
         "M0,0 L30,0 M40,0 L70,0 M80,0 L110,0 M120,0 L156,0"},
        {"short dashes on a tile at true size", zDisplayPrinter, 2110, 3.5f, DASH_SHORT, "M0,0 L5,0 M15,0 L20,0 M30,0 L35,0"},
        {"long dashes on a page enlarging the chart 1.5 times", zDisplayPrinter, 1400, 5.0f, DASH_LONG,
         "M0,0 L20,0 M26,0 L50,0"},
    });
}

TEST(DrawLines, EverySideOfAFrameStartsItsOwnDashes)
{
    RecordingDisplay d;
    drawFrame(&d, 0, 0, 5, 5, 1);
    EXPECT_EQ(d.script(), "M0,0 L30,0 M40,0 L50,0 "
                          "L50,30 M50,40 L50,50 "
                          "L20,50 M10,50 L0,50 "
                          "L0,20 M0,10 L0,0");
}

TEST(DrawLines, DashesStartFromTheRememberedPoint)
{
    RecordingDisplay d;
    moveTo(&d, 1, 0);
    lineTo(&d, 3, 0, 0);
    lineTo(&d, 8, 0, 1);  // from 3 mm: dash to 6, solid from 7
    EXPECT_EQ(d.script(), "M10,0 L30,0 L60,0 M70,0 L80,0");
}

TEST(DrawLines, DashedLinesFarBeyondThePageDrawOnlyThePageInTheirPattern)
{
    // The display shows 210 x 297 mm; the lines run far past it.
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int style;
    };
    const Case cases[] = {
        {"long dashes down from 100 km above the page", 20.7f, -1.0e5f, 20.7f, 200.0f, DASH_LONG},
        {"short dashes across 1e20 mm", -1.0e20f, 100.29f, 1.0e20f, 100.29f, DASH_SHORT},
        {"long dashes on a slant from far away", -5.0e6f, -5.0e6f, 150.0f, 150.0f, DASH_LONG},
        {"short dashes from the page to infinity", 50.0f, 0.7f, 50.0f, std::numeric_limits<float>::infinity(),
         DASH_SHORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDisplay d;
        d.limitFigures(20000);
        ASSERT_NO_THROW(drawLine(&d, c.x1, c.y1, c.x2, c.y2, c.style));
        const int period = c.style == DASH_LONG ? 40 : 15, dash = c.style == DASH_LONG ? 30 : 5;
        const zPoint start{toLogical(c.x1), toLogical(c.y1)}, end{toLogical(c.x2), toLogical(c.y2)};
        const double length = std::hypot(double(end.x) - start.x, double(end.y) - start.y);
        // Every dash that shows is a whole dash long and starts a whole number
        // of periods from the line's start, as if the line had been dashed
        // from there.
        int shown = 0;
        zPoint from = start;
        for (const RecordedFigure& f : d.figures()) {
            if (f.kind == RecordedFigure::Move) {
                from = f.points[0];
                continue;
            }
            const zPoint to = f.points[1];
            from = f.points[0];
            const bool onPage = from.x >= 0 && from.x <= 2100 && from.y >= 0 && from.y <= 2970;
            if (onPage && std::hypot(double(to.x) - end.x, double(to.y) - end.y) > period) {
                ++shown;
                const double along = std::hypot(double(from.x) - start.x, double(from.y) - start.y);
                EXPECT_NEAR(std::remainder(along, period), 0.0, 2.0) << d.script();
                EXPECT_NEAR(std::hypot(double(to.x) - from.x, double(to.y) - from.y), dash, 2.0);
            }
            from = to;
        }
        EXPECT_GT(shown, 10);
        EXPECT_LT(length, 1.0e10);
    }
}

TEST(DrawShapes, MillimetresAreTruncatedToLogicalUnits)
{
    RecordingDisplay d;
    drawRectangle(&d, 0.7f, 0.7f, 12.34f, -1.25f);
    drawRectangle(&d, -0.05f, 0.99f, 3276.75f, 0.01f);
    moveTo(&d, 0.7f, 0.7f);
    EXPECT_EQ(d.script(), "R6,6,123,-12 R0,9,32767,0 M6,6");
}

TEST(DrawShapes, EllipsesAndArcsUseTheSortedBoxAndEmptyEllipsesDrawNothing)
{
    RecordingDisplay d;
    drawEllipse(&d, 3.0f, 1, 3.05f, 2);  // both sides 30 units
    drawEllipse(&d, 1, 2, 2, 2.01f);
    drawEllipse(&d, 5, 5, 1, 1);
    drawArc(&d, 5, 5, 1, 1, 5, 3, 3, 1);
    drawRoundRect(&d, 1, 1, 5, 4, 2.55f);
    EXPECT_EQ(d.script(), "E10,10,50,50 A10,10,50,50,50,30,30,10 RR10,10,50,40,25,25");
}

TEST(DrawShapes, PolygonsNeedTwoPoints)
{
    RecordingDisplay d;
    const float x[] = {0.7f, 5, 2.5f}, y[] = {0, 1.26f, 4};
    drawPolygon(&d, x, y, 3);
    drawPolygon(&d, x, y, 1);
    drawPolygon(&d, x, y, 0);
    drawPolygon(&d, nullptr, nullptr, 3);
    EXPECT_EQ(d.script(), "P6,0;50,12;25,40");
}

TEST(DrawShapes, FillRectangleUsesTheBrushOnlyForItsRectangle)
{
    RecordingDisplay d;
    std::unique_ptr<zPen> pen(createPen(red, 0, 0.3f, 0));
    std::unique_ptr<zBrush> brush(createBrush(zColor(0, 128, 0)));
    d.pushPen(pen.get());
    fillRectangle(&d, 1, 1, 2, 2, brush.get());
    drawRectangle(&d, 1, 1, 2, 2);
    ASSERT_EQ(d.figures().size(), 2u);
    EXPECT_TRUE(d.figures()[0].hasBrush);
    EXPECT_EQ(d.figures()[0].brush, zBrush(zColor(0, 128, 0)));
    EXPECT_EQ(d.figures()[0].pen, zPen(red, PS_SOLID, 3));
    EXPECT_FALSE(d.figures()[1].hasBrush);
    EXPECT_EQ(d.brush(), nullptr);
}

TEST(DrawObjects, PensFontsAndBrushesCarryTheirSettings)
{
    std::unique_ptr<zPen> styled(createPen(red, 2, 0.25f, 1));
    EXPECT_EQ(*styled, zPen(red, PS_DOT, 2));
    std::unique_ptr<zPen> outlineless(createPen(black, 5, 0, 1));
    EXPECT_EQ(*outlineless, zPen(black, PS_NULL, 0));
    std::unique_ptr<zBrush> brush(createBrush(red));
    EXPECT_EQ(*brush, zBrush(red, BS_SOLID));

    std::unique_ptr<vxFont> font(createFont("Arial", 0, 3.0f, 700, 1, 90));
    const zLogFont& f = font->logFont();
    EXPECT_EQ(f.faceName, "Arial");
    EXPECT_EQ(f.height, 30);
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.orientation, 900);
    EXPECT_EQ(f.weight, 700);
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(f.charSet, 0);
    EXPECT_EQ(f.outPrecision, 3);
    EXPECT_EQ(f.clipPrecision, 1);
    EXPECT_EQ(f.quality, 2);
    EXPECT_EQ(f.pitchAndFamily, 2);
    EXPECT_EQ(font->angle(), 900);
    EXPECT_EQ(font->height(), 30);
    EXPECT_EQ(font->weight(), 700);

    std::unique_ptr<vxFont> narrow(createFont("Arial", 0.7f, 2.0f, 400, 0, 0));
    EXPECT_EQ(narrow->logFont().width, 6);
    EXPECT_FALSE(narrow->logFont().italic);
}

// The warning is shown once a run: the case runs in a fresh process of its own.
TEST(DrawObjects, StyledPenWithoutPermissionIsSolidWithOneWarningPerRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScriptedMessages messages;
            std::unique_ptr<zPen> first(createPen(red, 1, 0.2f, 0));
            std::unique_ptr<zPen> second(createPen(red, 3, 0.2f, 0));
            bool solid = first->style() == PS_SOLID && second->style() == PS_SOLID;
            bool once = messages.texts() == std::vector<std::string>{"Internal warning: incorrect pen style selection"};
            std::exit(solid && once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DrawText, TextGoesToItsTruncatedPointInTheDisplaysFont)
{
    RecordingDisplay d;
    std::unique_ptr<vxFont> font(createFont("Arial", 0, 3.0f, 400, 0, 0));
    d.pushFont(font.get());
    drawText(&d, 0.7f, 10.25f, "Top of zone");
    font->textOut(&d, 5, 6, "kit");
    EXPECT_EQ(d.script(), "T6,102'Top of zone' T5,6'kit'");
    EXPECT_EQ(d.figures()[0].font.height, 30);
}

TEST(DrawText, ExtentIsTheDisplaysMeasureInMillimetres)
{
    RecordingDisplay d;
    std::unique_ptr<vxFont> font(createFont("Arial", 1.0f, 2.5f, 400, 0, 0));
    d.pushFont(font.get());
    float w = 0, h = 0;
    getTextExtent(&d, "abcd", w, h);
    EXPECT_FLOAT_EQ(w, 4.0f);
    EXPECT_FLOAT_EQ(h, 2.5f);
    getTextExtent(&d, "", w, h);
    EXPECT_FLOAT_EQ(w, 0.0f);
}

// A character a millimetre: a text too wide keeps whole characters (never
// half of one beyond ASCII), drops a blank before the mark, and is never
// empty; a head is marked whether or not the text would fit.
TEST(DrawText, ATextTooWideIsShortenedToWholeCharactersAndTheMark)
{
    struct Case {
        const char* text;
        float width;
        bool head;
        const char* shown;
    };
    const Case cases[] = {
        {"Diatom\u00e9es", 9.0f, false, "Diatom\u00e9es"},
        {"Diatom\u00e9es", 8.9f, false, "Diatom\u00e9\u2026"},
        {"Diatom\u00e9es", 7.0f, false, "Diatom\u2026"},
        {"Globigerina spp.", 13.0f, false, "Globigerina\u2026"},
        {"Globigerina", 0.5f, false, "\u2026"},
        {"", 0.0f, false, ""},
        {"cf. ", 4.0f, true, "cf.\u2026"},
        {"cf.", 10.0f, true, "cf.\u2026"},
    };
    RecordingDisplay d;
    std::unique_ptr<vxFont> font(createFont("Arial", 1.0f, 2.5f, 400, 0, 0));
    d.pushFont(font.get());
    for (const Case& c : cases)
        EXPECT_EQ(c.head ? markedHead(&d, c.text, c.width) : shortenedText(&d, c.text, c.width), c.shown)
            << c.text << " in " << c.width << " mm";
}

TEST(DrawText, FormattedTextLinesArePlacedOnePitchApart)
{
    // Cell 25 units, 10 units a character: the pitch is 0.8 × 2.5 mm = 2 mm.
    struct Case {
        const char* text;
        char alignment;
        const char* script;
    };
    const Case cases[] = {
        {"one\n\ntwo", 'L', "T200,100'one' T200,120'two'"},
        {"\none\n\n\ntwo\n", 'L', "T200,100'one' T200,120'two'"},
        {"one\nthree", 'R', "T170,100'one' T150,120'three'"},
        {"one\nthree", 'C', "T185,100'one' T175,120'three'"},
        {"one", 'x', "T200,100'one'"},
        {"\n\n", 'L', ""},
    };
    for (const Case& c : cases) {
        RecordingDisplay d;
        std::unique_ptr<vxFont> font(createFont("Arial", 1.0f, 2.5f, 400, 0, 0));
        d.pushFont(font.get());
        drawFormattedText(&d, 20, 10, c.text, c.alignment);
        EXPECT_EQ(d.script(), c.script) << c.text;
    }
}

TEST(DrawText, FormattedTextOver1023CharactersIsCutWithAWarning)
{
    for (std::size_t length : {1023u, 1024u, 5000u}) {
        ScriptedMessages messages;
        RecordingDisplay d;
        std::string text(length, 'a');
        drawFormattedText(&d, 0, 0, text.c_str(), 'L');
        ASSERT_EQ(d.figures().size(), 1u);
        EXPECT_EQ(d.figures()[0].text.size(), 1023u) << length;
        if (length > 1023) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, "Warning: attempt to plot formatted text over 1024");
            EXPECT_EQ(messages.shown()[0].title, "Vantorix Error");
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

TEST(Clipping, RectanglesAreCutToTheWindow)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int visible;
        float rx1, ry1, rx2, ry2;
    };
    // Window 0, 0 to 10, 10.
    const Case cases[] = {
        {"left edge on the window's right edge: visible, no width", 10, 0, 20, 5, 1, 10, 0, 10, 5},
        {"right of the window", 11, 0, 20, 5, 0, 11, 0, 20, 5},
        {"above the window", 2, -5, 4, -1, 0, 2, -5, 4, -1},
        {"corners in any order", 15, 8, 5, -2, 1, 5, 0, 10, 8},
        {"inside", 2, 3, 4, 5, 1, 2, 3, 4, 5},
        {"around the window", -1, -1, 11, 11, 1, 0, 0, 10, 10},
    };
    for (const Case& c : cases) {
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        int visible = -1;
        clipRectangle(x1, y1, x2, y2, 0, 0, 10, 10, visible);
        EXPECT_EQ(visible, c.visible) << c.what;
        EXPECT_EQ(x1, c.rx1) << c.what;
        EXPECT_EQ(y1, c.ry1) << c.what;
        EXPECT_EQ(x2, c.rx2) << c.what;
        EXPECT_EQ(y2, c.ry2) << c.what;
    }
}

TEST(Clipping, LinesAreCutToTheWindow)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        float wx1, wy1, wx2, wy2;
        int visible;
        float rx1, ry1, rx2, ry2;
    };
    const Case cases[] = {
        {"both ends above, inside the x range", 2, -5, 8, -1, 0, 0, 10, 10, 0, 2, -5, 8, -1},
        {"both ends left", -5, 2, -1, 8, 0, 0, 10, 10, 0, -5, 2, -1, 8},
        {"crossing the left edge", -10, 0, 10, 10, 0, 0, 20, 20, 1, 0, 5, 10, 10},
        {"window corners given the other way", -10, 0, 10, 10, 20, 20, 0, 0, 1, 0, 5, 10, 10},
        {"vertical through top and bottom", 5, -10, 5, 30, 0, 0, 10, 20, 1, 5, 0, 5, 20},
        {"horizontal through both sides", -5, 4, 15, 4, 0, 0, 10, 10, 1, 0, 4, 10, 4},
        {"inside", 1, 2, 3, 4, 0, 0, 10, 10, 1, 1, 2, 3, 4},
        {"on the edge", 0, 0, 10, 0, 0, 0, 10, 10, 1, 0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        int visible = -1;
        clipLine(x1, y1, x2, y2, c.wx1, c.wy1, c.wx2, c.wy2, visible);
        EXPECT_EQ(visible, c.visible) << c.what;
        EXPECT_FLOAT_EQ(x1, c.rx1) << c.what;
        EXPECT_FLOAT_EQ(y1, c.ry1) << c.what;
        EXPECT_FLOAT_EQ(x2, c.rx2) << c.what;
        EXPECT_FLOAT_EQ(y2, c.ry2) << c.what;
    }
}
