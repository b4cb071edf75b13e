// The Qt display on images, a window's persistent image and PDF printers,
// checked on the pixels and files it produces.
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "platform/zapp/qt/QtDisplayWidget.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const zColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

// Each test runs SetUp first, so the Qt application exists before any font, image or widget is
// made. ensureGuiApplication is therefore called again for every test that shares the process.
class QtDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
};

// Bounds in pixels, with right and bottom inclusive. The starting values are inside out, so the
// first pixel found replaces all four. A right of -1 means nothing was found, while ink in column
// 0 alone gives right 0 and is not empty.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Where the image is not white.
Box ink(const QtDisplayImage& image, int width, int height)
{
    Box b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(image.pixel(x, y) == white)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The angle is in tenths of a degree, so 900 is a quarter turn. Escapement and orientation get the
// same value, which turns the characters together with their line. A positive height asks for the
// height of the whole character cell, while a negative one asks for that of the characters alone.
zFont arial(int height, int angle = 0)
{
    zLogFont lf;
    lf.height = height;
    lf.escapement = lf.orientation = angle;
    lf.faceName = "Arial";
    return zFont(lf);
}

// Returns what the command writes to its standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers notice a missing tool only by not finding the text they
// expect.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        // Only the n bytes just read are appended, as the last block is usually shorter than the
        // buffer. A count of zero, at the end or on an error, stops the loop.
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), p))
            out.append(buffer.data(), n);
        pclose(p);
    }
    return out;
}

} // namespace

TEST_F(QtDisplayTest, RectangleIsFilledWithTheBrushAndOutlinedWithThePen)
{
    QtDisplayImage image(100, 100);
    // Width 0 asks for the thinnest line, one pixel, so the samples at x = 10 and y = 10 hit the
    // outline exactly.
    zPen pen(blue, PS_SOLID, 0);
    zBrush brush(green);
    image.pushPen(&pen);
    image.pushBrush(&brush);
    image.rectangle(10, 10, 60, 40);
    EXPECT_EQ(image.pixel(30, 25), green);
    EXPECT_EQ(image.pixel(10, 25), blue);
    EXPECT_EQ(image.pixel(30, 10), blue);
    EXPECT_EQ(image.pixel(70, 25), white);
}

TEST_F(QtDisplayTest, LinesKeepTheirStartAndLeaveOutTheirEndInEveryDirection)
{
    // Ends ten pixels away in the eight compass directions, then a shorter diagonal. Each offset
    // is even, so the midpoint tested below lies exactly on the line: for (46, 34) it is (43, 37).
    const zPoint ends[] = {{50, 40}, {50, 50}, {40, 50}, {30, 50}, {30, 40}, {30, 30}, {40, 30}, {50, 30}, {46, 34}};
    for (zPoint end : ends) {
        QtDisplayImage image(80, 80);
        image.moveTo(40, 40);
        image.lineTo(end.x, end.y);
        EXPECT_EQ(image.pixel(40, 40), black) << end.x << "," << end.y;
        EXPECT_EQ(image.pixel(end.x, end.y), white) << end.x << "," << end.y;
        EXPECT_EQ(image.pixel((40 + end.x) / 2, (40 + end.y) / 2), black) << end.x << "," << end.y;
    }
}

// Inverting twice restores a pixel, so a frame can be erased by drawing it again. This relies on
// lines leaving out their end: each corner then belongs to one line only and is inverted once per
// frame.
TEST_F(QtDisplayTest, InvertedFigureDrawnTwiceLeavesTheImageAsItWas)
{
    QtDisplayImage image(80, 80);
    zBrush fill(red);
    image.pushBrush(&fill);
    image.rectangle(0, 0, 40, 80);
    image.popBrush();
    // Sampled before the mode changes: two corners of the frame, a point on its top edge and one
    // on its bottom edge, over both the red and the white part.
    zColor before[4] = {image.pixel(20, 30), image.pixel(60, 30), image.pixel(30, 30), image.pixel(30, 60)};

    // R2_NOT takes its result from the image alone, so the red of this pen must not show up in the
    // expected colours.
    zPen mark(red, PS_SOLID, 0);
    image.pushPen(&mark);
    image.setDrawMode(R2_NOT);
    auto frame = [&] {
        image.moveTo(20, 30);
        image.lineTo(60, 30);
        image.lineTo(60, 60);
        image.lineTo(20, 60);
        image.lineTo(20, 30);
    };
    frame();
    EXPECT_EQ(image.pixel(50, 30), black);             // white inverted
    EXPECT_EQ(image.pixel(30, 30), zColor(0, 255, 255));  // red inverted
    // This has to be checked after the first frame. A corner inverted twice per frame would be red
    // again here, yet would still pass the comparison after the second frame.
    EXPECT_EQ(image.pixel(20, 30), zColor(0, 255, 255));  // the corner once only
    frame();
    EXPECT_EQ(image.pixel(20, 30), before[0]);
    EXPECT_EQ(image.pixel(60, 30), before[1]);
    EXPECT_EQ(image.pixel(30, 30), before[2]);
    EXPECT_EQ(image.pixel(30, 60), before[3]);
}

TEST_F(QtDisplayTest, MaskModeDarkensWhatTheLineCrosses)
{
    QtDisplayImage image(60, 20);
    zBrush fill(zColor(0, 255, 255));
    image.pushBrush(&fill);
    zPen none(black, PS_NULL, 0);
    image.pushPen(&none);
    image.rectangle(0, 0, 30, 20);
    image.popPen();
    zPen line(zColor(255, 255, 0), PS_SOLID, 0);
    image.pushPen(&line);
    // Set only after the cyan area is filled, so the fill is painted plainly. From here each
    // channel is the bitwise AND of pen and image: (255, 255, 0) with (0, 255, 255) leaves (0,
    // 255, 0).
    image.setDrawMode(R2_MASKPEN);
    image.moveTo(0, 10);
    image.lineTo(60, 10);
    EXPECT_EQ(image.pixel(10, 10), green);                // yellow AND cyan
    EXPECT_EQ(image.pixel(45, 10), zColor(255, 255, 0));  // yellow AND white
}

TEST_F(QtDisplayTest, HatchedBrushDrawsLinesInsideTheShapeOnly)
{
    QtDisplayImage image(120, 120);
    zPen none(black, PS_NULL, 0);
    zBrush hatch(blue, BS_HATCHED, HS_HORIZONTAL);
    image.pushPen(&none);
    image.pushBrush(&hatch);
    image.ellipse(10, 10, 110, 110);
    int hatched = 0, rows = 0;
    for (int y = 10; y < 110; ++y) {
        bool row = false;
        for (int x = 10; x < 110; ++x)
            if (image.pixel(x, y) == blue) {
                ++hatched;
                row = true;
            }
        // Adds one for a row with any blue in it. At a spacing of 20 the 100 rows of the ellipse
        // hold five lines, each a single pixel thick, whereas a flat tint would count nearly every
        // row.
        rows += row;
    }
    // Lines 2 mm (20 units) apart, not a flat tint.
    EXPECT_EQ(rows, 5);
    EXPECT_GT(hatched, 200);
    // At y = 20 the ellipse reaches only from x = 30 to x = 90, so a hatch line running across the
    // bounding box would be caught here.
    EXPECT_EQ(image.pixel(12, 20), white);  // outside the ellipse
    EXPECT_EQ(image.pixel(60, 50), white);  // between two lines
}

TEST_F(QtDisplayTest, ClipRegionKeepsDrawingInsideIt)
{
    QtDisplayImage image(100, 100);
    zBrush fill(red);
    image.pushBrush(&fill);
    image.setClipRegion({0, 0, 50, 50});
    image.rectangle(0, 0, 100, 100);
    EXPECT_EQ(image.pixel(25, 25), red);
    EXPECT_EQ(image.pixel(75, 75), white);
    image.removeClipRegion();
    // The same rectangle again, so the clip region is the only thing that differs between the
    // white and the red result at (75, 75).
    image.rectangle(0, 0, 100, 100);
    EXPECT_EQ(image.pixel(75, 75), red);
}

TEST_F(QtDisplayTest, ArcRunsCounterClockwise)
{
    QtDisplayImage image(110, 110);
    // From three o'clock to twelve o'clock: the upper right quarter.
    image.arc(0, 0, 100, 100, 100, 50, 50, 0);
    Box b = ink(image, 110, 110);
    ASSERT_FALSE(b.empty());
    // Run the other way, the arc would cover the remaining three quarters, and its box would reach
    // the left and bottom edges near 0 and 100. The limits leave two pixels for rounding.
    EXPECT_GE(b.left, 48);
    EXPECT_LE(b.bottom, 52);
    EXPECT_GE(b.right, 98);
    EXPECT_LE(b.top, 2);
}

TEST_F(QtDisplayTest, PolygonFillsAlternately)
{
    QtDisplayImage image(100, 100);
    zBrush fill(red);
    image.pushBrush(&fill);
    // The points are listed so that the edges cross, forming a five-pointed star. Its middle is
    // enclosed twice: alternate filling leaves it white, while a winding fill would paint it red.
    zPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    image.polygon(star, 5);
    EXPECT_EQ(image.pixel(50, 20), red);    // a point of the star
    EXPECT_EQ(image.pixel(50, 50), white);  // its middle is crossed twice
    zPoint one{5, 5};
    // Too few points for an area, and then a null pointer with a count of zero: both calls must
    // return without drawing.
    image.polygon(&one, 1);
    image.polygon(nullptr, 0);
    EXPECT_EQ(image.pixel(5, 5), white);
}

TEST_F(QtDisplayTest, TextSitsBelowAndRightOfItsPoint)
{
    QtDisplayImage image(200, 120);
    zFont font = arial(40);
    image.pushFont(&font);
    image.setBackMode(TRANSPARENT);
    image.TextOutA(20, 30, "Hg", 2);
    Box b = ink(image, 200, 120);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 20);
    EXPECT_LE(b.left, 24);
    EXPECT_GT(b.top, 30);
    // The cell is 40 high and starts at y = 30, so no ink may pass 70.
    EXPECT_LE(b.bottom, 70);
    EXPECT_GT(b.bottom, 60);  // the descender of g
}

TEST_F(QtDisplayTest, TurnedTextRunsUpwardsFromItsPoint)
{
    QtDisplayImage image(120, 200);
    zFont font = arial(40, 900);
    image.pushFont(&font);
    image.setBackMode(TRANSPARENT);
    zDimension dim = image.getTextDim("HHHH", 4);
    image.TextOutA(30, 150, "HHHH", 4);
    Box b = ink(image, 120, 200);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 30);
    EXPECT_LE(b.right, 70);
    EXPECT_LE(b.bottom, 150);
    // The width is measured along the line of text even when the font is turned, so here it gives
    // the vertical extent above y = 150. The slack covers the space beside the outer letters.
    EXPECT_NEAR(b.top, 150 - dim.width, 6);
}

// One logical unit is a pixel at 254 dots an inch: the ink ends where the
// measured width says. On a screen of three units a pixel it ends at a third.
TEST_F(QtDisplayTest, DrawnTextIsAsWideAsMeasured)
{
    const char* text = "Stratigraphic column";
    for (double scale : {1.0, 3.0}) {
        QtDisplayImage image(900, 100, 254.0 / scale);
        zFont font = arial(30);
        image.pushFont(&font);
        image.setBackMode(TRANSPARENT);
        if (scale != 1.0) {
            image.setMapMode(MM_ISOTROPIC);
            // 3000 units over 1000 pixels make three units a pixel. Both vertical extents are
            // negative, so the signs cancel and y still grows downwards.
            image.setWindowExt(3000, -3000);
            image.setViewportExt(1000, -1000);
        }
        zDimension dim = image.getTextDim(text, int(std::strlen(text)));
        image.TextOutA(0, 0, text, int(std::strlen(text)));
        Box b = ink(image, 900, 100);
        // The text starts at x = 0 and right is inclusive, so right + 1 is the drawn width in
        // pixels. A measured width of 240 units at scale 3 should end near pixel 80.
        EXPECT_NEAR(b.right + 1, dim.width / scale, 4) << scale;
    }
}

TEST_F(QtDisplayTest, FacesAreMappedToMetricCompatibleFreeFaces)
{
    QtDisplayImage image(10, 10);
    // Measures one string in one face. The font is popped before the local zFont goes away, and
    // nothing is drawn, so the tiny image is no limit.
    auto width = [&](const char* face, const char* text) {
        zLogFont lf;
        lf.height = -2048;  // characters 2048 units high: widths in the faces' design units
        lf.faceName = face;
        zFont f(lf);
        image.pushFont(&f);
        int w = image.getTextDim(text, int(std::strlen(text))).width;
        image.popFont();
        return w;
    };
    // Arial's advance widths: H 1479, e 1139, l 455, o 1139.
    EXPECT_EQ(width("Arial", "Hello"), 4667);
    // Both older names must give Arial's sum, 1479 + 1139 + 455 + 455 + 1139 = 4667.
    EXPECT_EQ(width("MS Sans Serif", "Hello"), 4667);
    EXPECT_EQ(width("Helv", "Hello"), 4667);
    // Courier New: every character 1229 wide.
    EXPECT_EQ(width("Courier New", "iiii"), 4 * 1229);
    EXPECT_EQ(width("Courier New", "WWWW"), 4 * 1229);
}

TEST_F(QtDisplayTest, EveryDisplayMeasuresTextAlike)
{
    auto pdf = std::filesystem::temp_directory_path() / "vx-measure.pdf";
    QtDisplayImage screen(100, 100, 96);
    QtPdfDisplay printer(pdf.string(), 210, 297);
    zMetafileDisplay metafile;
    zFont font = arial(30);
    // One font goes to a 96 dpi screen, a PDF page and a metafile. Measured in logical units, the
    // results must agree exactly whatever the resolution.
    for (zDisplay* d : std::initializer_list<zDisplay*>{&screen, &printer, &metafile})
        d->pushFont(&font);
    for (const char* text : {"Hello", "Biozone NN12", "Ågj"}) {
        zDimension s = screen.getTextDim(text, int(std::strlen(text)));
        EXPECT_GT(s.width, 0);
        // The height is that of the font's cell, the same for each string whether or not it has
        // descenders or accents.
        EXPECT_EQ(s.height, 30);
        EXPECT_EQ(printer.getTextDim(text, int(std::strlen(text))), s) << text;
        EXPECT_EQ(metafile.getTextDim(text, int(std::strlen(text))), s) << text;
    }
    printer.end();
    std::filesystem::remove(pdf);
}

TEST_F(QtDisplayTest, PrinterWritesPdfPagesOfTheGivenSize)
{
    auto pdf = std::filesystem::temp_directory_path() / "vx-printer-pages.pdf";
    {
        QtPdfDisplay printer(pdf.string(), 210, 297);
        ASSERT_TRUE(printer.isOpen());
        EXPECT_EQ(printer.kind(), zDisplayPrinter);
        EXPECT_NEAR(printer.sizeMm().width, 210, 1);
        EXPECT_NEAR(printer.sizeMm().height, 297, 1);
        printer.setMapMode(MM_ISOTROPIC);
        // The window is 2100 by 2970 units over the whole page, so a unit is a tenth of a
        // millimetre and (200, 200) lies 20 mm from the left and top edges.
        printer.setWindowExt(2100, -2970);
        printer.setViewportExt(printer.sizeDevice().width, -printer.sizeDevice().height);
        printer.setBackMode(TRANSPARENT);
        zFont font = arial(50);
        printer.pushFont(&font);
        printer.TextOutA(200, 200, "First page", 10);
        EXPECT_TRUE(printer.newPage());
        printer.TextOutA(200, 200, "Second page", 11);
        printer.popFont();
        // The document must be finished before the tools below read the file, and the enclosing
        // block also destroys the printer by then.
        EXPECT_TRUE(printer.end());
    }
    std::string info = run("pdfinfo '" + pdf.string() + "'");
    int pages = 0;
    double width = 0, height = 0;
    std::size_t at = info.find("Pages:");
    // Stops the test if pdfinfo gave no usable output, since the offset is added to the string's
    // pointer next.
    ASSERT_NE(at, std::string::npos) << info;
    std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height);
    EXPECT_EQ(pages, 2);
    // Page sizes are reported in points, 72 to the inch: 210 mm is about 595.3 and 297 mm about
    // 841.9.
    EXPECT_NEAR(width, 210 / 25.4 * 72, 1.0);
    EXPECT_NEAR(height, 297 / 25.4 * 72, 1.0);
    // The dash sends the extracted text to standard output, where run collects it. Finding the
    // words shows they are stored as text and not just as shapes.
    std::string text = run("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("First page"), std::string::npos) << text;
    EXPECT_NE(text.find("Second page"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

TEST_F(QtDisplayTest, PrinterThatCannotWriteItsFileDrawsNothingAndSaysSo)
{
    QtPdfDisplay printer("/nonexistent-folder/out.pdf", 210, 297);
    EXPECT_FALSE(printer.isOpen());
    // Drawing on a printer that never opened must be harmless. The failure is reported by isOpen,
    // newPage and end.
    printer.rectangle(0, 0, 100, 100);
    printer.TextOutA(0, 0, "x", 1);
    EXPECT_FALSE(printer.newPage());
    EXPECT_FALSE(printer.end());
}

TEST_F(QtDisplayTest, WindowShowsItsPersistentImageWithMarksBetweenPaints)
{
    QtDisplayWidget window;
    window.resize(100, 80);
    int paints = 0;
    // The handler counts its calls, which is how the test tells a picture drawn afresh from the
    // stored image merely being shown again.
    window.setPaintHandler([&](zDisplay& d) {
        ++paints;
        zBrush fill(green);
        d.pushBrush(&fill);
        d.rectangle(10, 10, 50, 50);
        d.popBrush();
    });
    window.repaintNow();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(window.pixel(20, 20), green);
    EXPECT_EQ(window.display().kind(), zDisplayScreen);

    // A mark drawn outside a paint event stays in the image...
    zDisplay& d = window.display();
    d.setDrawMode(R2_NOT);
    d.moveTo(0, 30);
    d.lineTo(100, 30);
    d.setDrawMode(R2_COPYPEN);
    // The line crosses the green rectangle, where (0, 255, 0) inverts to (255, 0, 255), and then
    // the white ground, which turns black.
    EXPECT_EQ(window.pixel(20, 30), zColor(255, 0, 255));
    EXPECT_EQ(window.pixel(70, 30), black);
    window.repaintNow();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(window.pixel(70, 30), black);
    // ...until the picture is drawn afresh.
    window.invalidate();
    // The handler runs a second time and knows nothing of the mark, so the line is gone.
    window.repaintNow();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(window.pixel(70, 30), white);
}
