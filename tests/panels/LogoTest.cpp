// The header logo: the lines of logo.dat as drawing commands relative to the
// header's top right corner, keywords in any case, faces with blanks, one
// polygon per STARTPOLYGON block; and what outside files may hold: nothing at
// all, missing or wild values, an open polygon, over-long lines, a missing
// file, an origin too far left. The file is read once.
#include "drawing/DrawPrimitives.h"
#include "model/ChartSettings.h"
#include "panels/Logo.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// An empty name leaves the folder's own path with its trailing slash, which
// FilesThatGiveNothingToDraw uses to offer a directory as a logo file.
std::string fixture(const std::string& name)
{
    return std::string(VX_SOURCE_DIR) + "/tests/panels/logo/" + name;
}

class LogoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The limit on how far left the origin may lie is measured from CH_LMARGIN, so a margin
        // left over from other tests would move the point where drawing stops. Zero makes that
        // limit a plain 110 mm.
        margin_ = CH_LMARGIN;
        CH_LMARGIN = 0.0f;
    }
    void TearDown() override
    {
        CH_LMARGIN = margin_;
        // Some tests point the folder at a TempFolder, and that path must not stay set for the
        // tests that follow.
        setLogoFolder(".");
    }
    // The logo drawn with its reference corner at (200, 10): origin (140, 13).
    static std::unique_ptr<RecordingDisplay> drawn(const Logo& logo)
    {
        // The caller owns the recording and has to hold the pointer for as long as it keeps a
        // reference to the display. A check in a single expression can use the temporary directly.
        auto display = std::make_unique<RecordingDisplay>();
        logo.draw(display.get(), 200.0f, 10.0f);
        return display;
    }

private:
    float margin_ = 0.0f;
};

TEST_F(LogoTest, CommandsDrawRelativeToTheOrigin)
{
    const Logo logo(fixture("logo.dat"));
    ASSERT_TRUE(logo.fileRead());
    EXPECT_EQ(logo.lines().size(), 22u) << "comments and blank lines skipped";
    EXPECT_EQ(logo.lines()[6], "text 5, 2, Project chart, 0, 0, 128") << "the tab in front removed";
    const auto drawing = drawn(logo);
    const RecordingDisplay& display = *drawing;

    const auto texts = display.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(texts.size(), 2u) << display.script();
    EXPECT_EQ(texts[0].text, "Project chart");
    // Recorded coordinates are tenths of a millimetre: 5 and 2 mm from the origin (140, 13) make
    // 145 and 15 mm, so 1450 and 150.
    EXPECT_EQ(texts[0].points[0], (zPoint{1450, 150}));
    EXPECT_EQ(texts[0].textColor, zColor(0, 0, 128));
    EXPECT_EQ(texts[0].font.faceName, "Times New Roman");
    EXPECT_EQ(texts[0].font.height, 60);
    EXPECT_EQ(texts[1].text, "Caldra Basin studies 0.7");
    EXPECT_TRUE(texts[1].font.italic);

    const auto rounded = display.figuresOf(RecordedFigure::RoundRect);
    ASSERT_EQ(rounded.size(), 1u);
    EXPECT_EQ(rounded[0].pen.color(), zColor(0, 0, 128));
    EXPECT_EQ(rounded[0].brush.color(), zColor(200, 220, 255));
    const auto polygons = display.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // Taken back to the origin, the corners lie 40 to 50 mm to its right and 14 to 22 mm below it.
    EXPECT_EQ(polygons[0].points, (std::vector<zPoint>{{1800, 270}, {1900, 270}, {1900, 350}, {1800, 350}}));
    EXPECT_EQ(polygons[0].brush.color(), zColor(0, 128, 0));
    // After the polygon the commands go on: a circle, an ellipse, a line, a
    // rectangle without an outline.
    const auto ellipses = display.figuresOf(RecordedFigure::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    // An ellipse is recorded by its bounding box: the circle's centre at (185, 31) mm with a
    // radius of 2 mm gives 1830 to 1870 across and 290 to 330 down.
    EXPECT_EQ(ellipses[0].points, (std::vector<zPoint>{{1830, 290}, {1870, 330}}));
    EXPECT_EQ(ellipses[1].points, (std::vector<zPoint>{{1500, 290}, {1700, 330}}));
    EXPECT_EQ(display.count(RecordedFigure::Line), 1);
    const auto rectangles = display.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].pen.style(), PS_NULL);
}

TEST_F(LogoTest, FilesThatGiveNothingToDraw)
{
    const Logo comments(fixture("comments.dat"));
    EXPECT_TRUE(comments.fileRead());
    EXPECT_TRUE(comments.lines().empty());
    EXPECT_TRUE(drawn(comments)->figures().empty());

    const Logo missing(fixture("no-such-logo.dat"));
    EXPECT_FALSE(missing.fileRead());
    EXPECT_TRUE(drawn(missing)->figures().empty());

    const Logo folder(fixture(""));
    EXPECT_FALSE(folder.fileRead()) << "a folder is no logo file";
}

TEST_F(LogoTest, HostileValuesDrawSomethingDefinedOrNothing)
{
    const Logo logo(fixture("hostile.dat"));
    ASSERT_TRUE(logo.fileRead());
    const auto drawing = drawn(logo);
    const RecordingDisplay& display = *drawing;
    EXPECT_EQ(display.count(RecordedFigure::Polygon), 0) << "the polygon is never closed";
    EXPECT_EQ(display.count(RecordedFigure::Text), 0) << "texts without a text draw nothing";
    // The bound is 200 m either way. A wild float converted to int without being limited first has
    // no defined value in C++, so large coordinates here mean that a number reached the display
    // unchecked.
    for (const RecordedFigure& f : display.figures())
        for (const zPoint& p : f.points) {
            EXPECT_LE(std::abs(p.x), 2000000) << display.script();
            EXPECT_LE(std::abs(p.y), 2000000) << display.script();
        }
    const auto lines = display.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.style(), PS_SOLID) << "an unknown pen style draws solid";
    EXPECT_EQ(lines[0].pen.color(), zColor(255, 0, 0)) << "colours held to 0 to 255";
}

TEST_F(LogoTest, OverLongLinesKeepTheirStartOnly)
{
    TempFolder folder;
    {
        // Binary mode keeps the two line endings as written, one a bare newline and one with a
        // carriage return. The inner block closes the stream, so the file is complete before Logo
        // reads it.
        std::ofstream out(folder.file("logo.dat"), std::ios::binary);
        out << "TEXT 1, 1, " << std::string(300, 'A') << "CIRCLE 5, 5, 1\n";
        out << "LINE 0, 0, 10, 10\r\n";
    }
    setLogoFolder(folder.path());
    const Logo logo;
    ASSERT_TRUE(logo.fileRead());
    ASSERT_EQ(logo.lines().size(), 2u);
    // The 11 characters of "TEXT 1, 1, " and 278 of the 300 letters make 289. The other 22 letters
    // and the CIRCLE text after them are dropped up to the newline.
    EXPECT_EQ(logo.lines()[0].size(), 289u);
    // The carriage return is removed together with the newline, and the long line before it has
    // not swallowed this one.
    EXPECT_EQ(logo.lines()[1], "LINE 0, 0, 10, 10");
    const auto drawing = drawn(logo);
    const RecordingDisplay& display = *drawing;
    EXPECT_EQ(display.count(RecordedFigure::Ellipse), 0) << "the rest of the long line is no command";
    EXPECT_EQ(display.count(RecordedFigure::Line), 1);
}

TEST_F(LogoTest, AnOriginTooNearTheLeftMarginStopsTheLogo)
{
    // A chart 150 mm wide: the origin at 100 mm lies within 110 mm of the margin.
    const Logo logo(fixture("too-far-left.dat"));
    RecordingDisplay display;
    logo.draw(&display, 150.0f, 0.0f);
    ASSERT_EQ(display.count(RecordedFigure::Line), 1) << display.script();
    EXPECT_EQ(display.figuresOf(RecordedFigure::Line)[0].points[1], (zPoint{1510, 10})) << "drawn before it stays";
    EXPECT_EQ(display.count(RecordedFigure::Text), 0);
    EXPECT_EQ(display.pen(), nullptr) << "every pen popped";

    RecordingDisplay wider;
    // The same object draws again with its corner 100 mm further right, where the origin at 200 mm
    // clears the limit. The drawing that stopped early has left nothing behind in the logo.
    logo.draw(&wider, 250.0f, 0.0f);
    EXPECT_EQ(wider.count(RecordedFigure::Line), 2);
}

TEST_F(LogoTest, ReadOnceFromAFolderOfEitherSeparator)
{
    TempFolder folder;
    std::filesystem::copy_file(fixture("logo.dat"), folder.file("logo.dat"));
    // The added backslash gives the folder a trailing separator as well, which must not come out
    // doubled in logoFilePath.
    std::string windowsStyle = folder.path() + "\\";
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    setLogoFolder(windowsStyle);
    EXPECT_EQ(logoFilePath(), folder.path() + "/logo.dat");
    const Logo logo;
    ASSERT_TRUE(logo.fileRead());
    // Gone from the disk: the logo draws what it read.
    std::filesystem::remove(folder.file("logo.dat"));
    EXPECT_EQ(drawn(logo)->count(RecordedFigure::Polygon), 1);
}

TEST_F(LogoTest, PictureOfTheLogo)
{
    const Logo logo(fixture("logo.dat"));
    auto picture = pictureDisplay(700, 300);
    QtDisplayImage& image = *picture;
    // The corner at 62 mm puts the origin at 2 mm, which a zero margin would refuse. With -200 the
    // limit lies at -90 mm and the whole logo is drawn.
    CH_LMARGIN = -200.0f;
    logo.draw(&image, 62.0f, 1.0f);
    keepPicture(image, "logo");
    // From the origin (2, 4) the block covers 42 to 52 mm across and 18 to 26 mm down, which is
    // (420, 180) to (520, 260) in pixels. The point tested is its middle.
    EXPECT_EQ(image.pixel(470, 220), zColor(0, 128, 0)) << "inside the green block";
    EXPECT_EQ(image.pixel(540, 60), zColor(200, 220, 255)) << "inside the rounded frame";
}

} // namespace
