// Correlation lines drawn from their points: gaps and their tags, Inherited
// halves, labels along a segment, and the masking mode that lets crossing
// lines darken each other.
#include "chart/Cline.h"
#include "chart/ClineDrawing.h"
#include "model/ChartSettings.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Point {
    float x, y;
    int join;
    int style;
    int label;
};

Cline lineThrough(const std::vector<Point>& points, int style)
{
    Cline line;
    line.style = style;
    line.colour = zColor(200, 0, 0);
    line.width = 0.4f;
    for (const Point& p : points)
        line.addPoint(p.x, p.y, p.join, p.style, p.label);
    return line;
}

// Only the figures between the first and the last point, by their script.
std::string drawn(Cline& line)
{
    RecordingDisplay d;
    line.draw(&d);
    EXPECT_EQ(d.pen(), nullptr) << "every pen pushed is popped";
    EXPECT_EQ(d.font(), nullptr) << "every font pushed is popped";
    return d.script();
}

} // namespace

TEST(ClineDrawing, GapsWithAndWithoutTags)
{
    struct Case {
        const char* what;
        std::vector<Point> points;
        int plotEnds;
        const char* script;
    };
    const std::vector<Case> cases = {
        {"a level gap without tags leaves it empty",
         {{10, 20, 1, 3, 0}, {30, 20, 1, 3, 0}, {60, 20, 0, 3, 0}, {80, 20, 1, 3, 0}},
         0,
         "M100,200 L300,200 M600,200 L800,200"},
        {"tags 5 mm long point into the gap from both ends",
         {{10, 20, 1, 3, 0}, {30, 20, 1, 3, 0}, {60, 20, 0, 3, 0}, {80, 20, 1, 3, 0}},
         1,
         "M100,200 L300,200 L350,200 M600,200 L550,200 M600,200 L800,200"},
        {"a sloping gap: tags along it (3-4-5 triangle)",
         {{30, 20, 1, 3, 0}, {70, 50, 0, 3, 0}},
         1,
         "M300,200 L340,230 M700,500 L660,470 M700,500"},
        {"a vertical gap draws no tag and no stray figure",
         {{30, 20, 1, 3, 0}, {30, 40, 0, 3, 0}, {50, 40, 1, 3, 0}},
         1,
         "M300,200 M300,400 L500,400"},
        {"a gap of no length draws no tag",
         {{30, 20, 1, 3, 0}, {30, 20, 0, 3, 0}, {50, 20, 1, 3, 0}},
         1,
         "M300,200 M300,200 L500,200"},
        {"a jump moves without drawing",
         {{10, 20, 1, 3, 0}, {30, 20, 1, 3, 0}, {40, 20, -1, 3, 0}, {60, 20, 1, 3, 0}},
         1,
         "M100,200 L300,200 M400,200 L600,200"},
    };
    for (const Case& c : cases) {
        Cline line = lineThrough(c.points, 3);
        line.plotEnds = c.plotEnds;
        EXPECT_EQ(drawn(line), c.script) << c.what;
    }
}

TEST(ClineDrawing, SegmentsReachingAWellTwiceAreDrawnOnce)
{
    Cline line = lineThrough({{10, 20, 1, 3, 0}, {30, 20, 1, 3, 0}, {10, 20, -1, 3, 0}, {30, 20, 1, 3, 0}}, 3);
    EXPECT_EQ(drawn(line), "M100,200 L300,200 M100,200 M300,200");
}

TEST(ClineDrawing, InheritedHalvesFollowEachWellsPick)
{
    // Possible (short dashes) in the first well, Unconformable (wavy) in the second.
    Cline line = lineThrough({{10, 20, 1, 1, 0}, {50, 20, 1, 4, 0}}, 0);
    RecordingDisplay d;
    line.draw(&d);
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    ASSERT_FALSE(lines.empty());
    int dashes = 0, waves = 0;
    for (const RecordedFigure& f : lines) {
        EXPECT_TRUE(f.hasPen);
        EXPECT_EQ(f.pen.color(), zColor(200, 0, 0));
        if (f.points[1].x <= 300) {
            // The first half: straight dashes at the pick's level, never past the midpoint.
            EXPECT_EQ(f.points[0].y, 200);
            EXPECT_EQ(f.points[1].y, 200);
            EXPECT_GE(f.points[0].x, 100);
            ++dashes;
        } else {
            EXPECT_GE(f.points[0].x, 300) << "the wave starts at the midpoint";
            if (f.points[1].y != 200)
                ++waves;
        }
    }
    EXPECT_GT(dashes, 5) << "short dashes, several of them";
    EXPECT_GT(waves, 5) << "the second half waves about the line";
    // Dashes leave holes: the drawn length of the first half is less than its 20 mm.
    int length = 0;
    for (const RecordedFigure& f : lines)
        if (f.points[1].x <= 300)
            length += f.points[1].x - f.points[0].x;
    EXPECT_LT(length, 200);
    EXPECT_GT(length, 0);
}

TEST(ClineDrawing, QuestionMarkStylePushesItsFontOncePerPen)
{
    Cline line = lineThrough({{10, 20, 1, 5, 0}, {40, 20, 1, 5, 0}, {60, 20, 0, 5, 0}, {90, 20, 1, 5, 0}}, 5);
    RecordingDisplay d;
    line.draw(&d);
    EXPECT_EQ(d.pen(), nullptr);
    EXPECT_EQ(d.font(), nullptr);
    std::vector<RecordedFigure> marks = d.figuresOf(RecordedFigure::Text);
    ASSERT_FALSE(marks.empty());
    for (const RecordedFigure& t : marks) {
        EXPECT_EQ(t.text, "?");
        ASSERT_TRUE(t.hasFont);
        EXPECT_EQ(std::abs(t.font.height), 20) << "the 2 mm font of the marks";
    }
}

TEST(ClineDrawing, LabelAlongASegmentOnlyWhenItFits)
{
    // The recording metric: 3 mm font, 1.5 mm a character; "Top Paleocene" is 13 characters, 19.5 mm.
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        char kind;
        const char* text; // empty: nothing written
        zPoint at;
        int angle;
    };
    const std::vector<Case> cases = {
        {"level, fits: centred on the midpoint, hanging below", 10, 20, 40, 20, 'T', "Top Paleocene", {152, 200}, 0},
        {"a base's label sits above the line", 10, 20, 40, 20, 'B', "Top Paleocene", {152, 170}, 0},
        {"narrower than the label: none", 10, 20, 25, 20, 'T', "", {}, 0},
        {"right to left: none", 40, 20, 10, 20, 'T', "", {}, 0},
        {"vertical: none", 10, 20, 10, 60, 'T', "", {}, 0},
    };
    for (const Case& c : cases) {
        Cline line = lineThrough({{c.x1, c.y1, 1, 3, 0}, {c.x2, c.y2, 1, 3, 1}}, 3);
        line.kind = c.kind;
        line.label = "Top Paleocene";
        RecordingDisplay d;
        line.draw(&d);
        EXPECT_EQ(d.font(), nullptr) << c.what;
        std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(texts.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].points[0], c.at) << c.what;
        EXPECT_EQ(texts[0].font.weight, 700);
        EXPECT_EQ(texts[0].font.escapement, c.angle * 10);
    }
    // Labels off: nothing written whatever the room.
    Cline quiet = lineThrough({{10, 20, 1, 3, 0}, {60, 20, 1, 3, 1}}, 3);
    quiet.label = "Top Paleocene";
    quiet.plotLabel = 'N';
    RecordingDisplay d;
    quiet.draw(&d);
    EXPECT_TRUE(d.figuresOf(RecordedFigure::Text).empty());
}

TEST(ClineDrawing, LinesAreDrawnInMaskingModeAndTheChartReturnsToCopy)
{
    clearLines();
    Cline* red = new Cline(lineThrough({{10, 10, 1, 3, 0}, {50, 50, 1, 3, 0}}, 3));
    red->colour = zColor(255, 0, 0);
    Cline* blue = new Cline(lineThrough({{10, 50, 1, 3, 0}, {50, 10, 1, 3, 0}}, 3));
    blue->colour = zColor(0, 0, 255);
    insertLineAt(red, 0);
    insertLineAt(blue, 1);

    RecordingDisplay d;
    drawCorrelationLines(&d);
    ASSERT_EQ(d.count(RecordedFigure::Line), 2);
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        EXPECT_EQ(f.drawMode, R2_MASKPEN);
    EXPECT_EQ(d.drawMode(), R2_COPYPEN);

    // On the screen the crossing turns black: red AND blue.
    ensureGuiApplication();
    QtDisplayImage screen(200, 200, 254);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(1000, -1000);
    screen.setViewportExt(400, -400);
    red->width = blue->width = 1.0f;
    drawCorrelationLines(&screen);
    EXPECT_EQ(screen.pixel(120, 120), zColor(0, 0, 0)) << "the crossing at (30, 30) mm";
    EXPECT_EQ(screen.pixel(60, 60), zColor(255, 0, 0)) << "red alone at (15, 15) mm";
    EXPECT_EQ(screen.pixel(60, 180), zColor(0, 0, 255)) << "blue alone at (15, 45) mm";

    // The metafile carries the raster operation: SETROP2 (0x0104) with R2_MASKPEN, then R2_COPYPEN.
    zMetafileDisplay metafile;
    drawCorrelationLines(&metafile);
    const std::vector<std::uint8_t>& bits = metafile.bits();
    std::vector<int> modes;
    for (std::size_t i = 18; i + 8 <= bits.size(); ) {
        const std::uint32_t size = bits[i] | bits[i + 1] << 8 | bits[i + 2] << 16 | std::uint32_t(bits[i + 3]) << 24;
        const int function = bits[i + 4] | bits[i + 5] << 8;
        if (function == 0x0104)
            modes.push_back(bits[i + 6] | bits[i + 7] << 8);
        if (size < 3)
            break;
        i += size * 2;
    }
    EXPECT_EQ(modes, (std::vector<int>{R2_MASKPEN, R2_COPYPEN}));
    clearLines();
}
