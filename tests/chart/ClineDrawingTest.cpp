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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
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

namespace {

// The box of a recorded text, turned by its font's escapement.
zRect turnedTextBox(const RecordedFigure& t)
{
    const zRect upright = recordedTextBox(t);
    const double w = upright.right - upright.left, h = upright.bottom - upright.top;
    const double a = t.font.escapement / 10.0 * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a), dy = -std::sin(a);   // along the text, y down
    const double nx = std::sin(a), ny = std::cos(a);    // down the characters
    const zPoint p = t.points[0];
    double xs[] = {0, w * dx, h * nx, w * dx + h * nx}, ys[] = {0, w * dy, h * ny, w * dy + h * ny};
    return {p.x + int(std::floor(*std::min_element(xs, xs + 4))), p.y + int(std::floor(*std::min_element(ys, ys + 4))),
            p.x + int(std::ceil(*std::max_element(xs, xs + 4))), p.y + int(std::ceil(*std::max_element(ys, ys + 4)))};
}

// The lines and texts that reach into the area (logical units), each with
// its pen, font and mode, in drawing order.
std::vector<std::string> inkWithin(const RecordingDisplay& d, const zRect& area)
{
    std::vector<std::string> out;
    for (const RecordedFigure& f : d.figures()) {
        zRect box;
        if (f.kind == RecordedFigure::Line)
            box = {std::min(f.points[0].x, f.points[1].x), std::min(f.points[0].y, f.points[1].y),
                   std::max(f.points[0].x, f.points[1].x), std::max(f.points[0].y, f.points[1].y)};
        else if (f.kind == RecordedFigure::Text)
            box = turnedTextBox(f);
        else
            continue;
        if (box.right < area.left || box.left > area.right || box.bottom < area.top || box.top > area.bottom)
            continue;
        std::string s = f.kind == RecordedFigure::Line ? "L" : "T'" + f.text + "'";
        for (const zPoint& p : f.points)
            s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        s += " pen " + std::to_string(f.pen.width()) + "/" + std::to_string(f.pen.color().red());
        s += " font " + std::to_string(f.font.height) + "/" + std::to_string(f.font.escapement);
        s += " mode " + std::to_string(f.drawMode);
        out.push_back(s);
    }
    return out;
}

} // namespace

// A window or a tile draws of the lines only what can reach it: what lands
// inside is the same figure for figure as when every line is drawn, at the
// window's edges too, and a window that shows no line gets no line or text.
TEST(ClineDrawing, AWindowGetsTheSameInkFromLinesCulledToIt)
{
    clearLines();
    // Across and past the window (100, 100) to (310, 397) mm in every style,
    // with gaps, tags, "?" marks and labels, sloping over its edges.
    struct Styled {
        int style;
        char kind;
        std::vector<Point> points;
    };
    const std::vector<Styled> lines = {
        {3, 'T', {{20, 90.7f, 1, 3, 0}, {150, 120.29f, 1, 3, 1}, {290, 95, 1, 3, 1}, {420, 140, 1, 3, 1}}},
        {1, 'B', {{60, 300, 1, 1, 0}, {140, 310, 1, 1, 1}, {200, 405, 0, 1, 0}, {330, 380, 1, 1, 1}}},
        {0, 'T', {{10, 200, 1, 2, 0}, {120, 220, 1, 4, 1}, {305, 398.7f, 1, 5, 1}, {500, 260, 1, 1, 1}}},
        {4, 'B', {{95, 150, 1, 4, 0}, {315, 160, 1, 4, 1}, {700, 900, 1, 4, 1}}},
        {5, 'T', {{300, 50, 1, 5, 0}, {330, 450, 1, 5, 1}, {-200, 250, 0, 5, 0}, {80, 105, 1, 5, 1}}},
        {2, 'T', {{400, 20, 1, 2, 0}, {900, 1200, 1, 2, 1}}},   // never near the window
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* line = new Cline(lineThrough(lines[i].points, lines[i].style));
        line->kind = lines[i].kind;
        line->label = "Base Maastrichtian";
        insertLineAt(line, int(i));
    }
    for (int kind : {zDisplayScreen, zDisplayPrinter}) {
        RecordingDisplay every(kind), culled(kind);
        for (RecordingDisplay* d : {&every, &culled})
            d->setWindowOrg(1000, 1000);
        zRect area;
        ASSERT_TRUE(culled.paintedArea(area));
        EXPECT_EQ(area, (zRect{1000, 1000, 3100, 3970}));
        every.setDrawMode(R2_MASKPEN);
        for (Cline* line : clineList)
            line->draw(&every);
        drawCorrelationLines(&culled);
        EXPECT_EQ(culled.pen(), nullptr);
        EXPECT_EQ(culled.font(), nullptr);
        const std::vector<std::string> inside = inkWithin(every, area);
        EXPECT_GT(inside.size(), 50u);
        EXPECT_EQ(inkWithin(culled, area), inside) << kind;
        // Segments that cannot reach the window are not drawn at all.
        EXPECT_LT(culled.count(RecordedFigure::Line), every.count(RecordedFigure::Line)) << kind;
        EXPECT_LT(culled.count(RecordedFigure::Text), every.count(RecordedFigure::Text)) << kind;

        // Below everything: nothing.
        RecordingDisplay below(kind);
        below.setWindowOrg(0, 12500);
        drawCorrelationLines(&below);
        EXPECT_EQ(below.count(RecordedFigure::Line), 0) << kind;
        EXPECT_EQ(below.count(RecordedFigure::Text), 0) << kind;
    }
    clearLines();
}

namespace {

// The names a paint writes, each with where it starts and its angle.
std::multiset<std::string> namesWritten(const RecordingDisplay& d)
{
    std::multiset<std::string> names;
    for (const RecordedFigure& t : d.figuresOf(RecordedFigure::Text))
        if (t.font.weight == 700)
            names.insert(t.text + " " + std::to_string(t.points[0].x) + "," + std::to_string(t.points[0].y) + " " +
                         std::to_string(t.font.escapement));
    return names;
}

bool startsIn(const std::string& name, const zRect& area)
{
    int x = 0, y = 0;
    std::sscanf(name.c_str() + name.find_last_of(' ', name.rfind(' ') - 1) + 1, "%d,%d", &x, &y);
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

} // namespace

// Names crowded into one blank between two wells are set apart over the
// whole chart where the layout places them: along the segment, on the other
// side, a copy's not again where its line's stands, some not at all. A window of a tenth of
// a millimetre's zoom anywhere over the crowd writes each name it shows
// where the whole chart does, never where only the names it sees would put
// it; and lines built again since the layout placed their names have them
// placed afresh, not where the old points had them.
TEST(ClineDrawing, CrowdedNamesStandInEveryWindowWhereTheWholeChartWritesThem)
{
    clearLines();
    const char* labels[] = {"Top Paleocene", "Base Chalk", "Top Ekofisk", "MFS2 6.96 Ma", "Top Tor", "Base Hod",
                            "Top Plenus Marl"};
    for (int k = 0; k < 7; ++k) {
        const float y = 60.0f + 0.7f * float(k);
        auto* line = new Cline(lineThrough({{20, y - 3.0f, 1, 3, 0}, {40, y, 1, 3, 0}, {110, y + 0.29f, 1, 3, 1},
                                            {130, y + 2.0f, 1, 3, 0}},
                                           3));
        line->kind = k % 3 == 1 ? 'B' : 'T';
        line->label = labels[k];
        insertLineAt(line, k);
    }
    // A copy across an age gap through the same blank: written only where
    // its line's name is not.
    auto* copy = new Cline(*clineList.at(0));
    copy->origin = 'B';
    insertLineAt(copy, 1);

    RecordingDisplay layout;
    placeCorrelationLabels(&layout);
    RecordingDisplay whole;
    drawCorrelationLines(&whole);
    const std::multiset<std::string> every = namesWritten(whole);
    // Each written once at most (the copy's not again), some not at all for
    // want of room, and not all at the middle of the segment.
    std::set<std::string> texts;
    for (const RecordedFigure& t : whole.figuresOf(RecordedFigure::Text))
        if (t.font.weight == 700)
            texts.insert(t.text);
    EXPECT_EQ(every.size(), texts.size());
    EXPECT_GT(texts.size(), 1u);
    EXPECT_LT(texts.size(), std::size(labels));
    RecordingDisplay unplaced;
    for (Cline* line : clineList)
        line->draw(&unplaced, nullptr, nullptr);
    const std::multiset<std::string> middle = namesWritten(unplaced);
    EXPECT_TRUE(std::any_of(every.begin(), every.end(), [&](const std::string& n) { return !middle.count(n); }))
        << "the crowd was not set apart";

    int windows = 0;
    for (float left = 5.0f; left < 130.0f; left += 4.0f)
        for (float top = 40.0f; top < 100.0f; top += 3.0f) {
            RecordingDisplay window;
            window.setMapMode(MM_ISOTROPIC);
            window.setWindowExt(1000, 1000);
            window.setViewportExt(10000, 10000);
            window.setWindowOrg(int(std::lround(10 * left)), int(std::lround(10 * top)));
            zRect area;
            ASSERT_TRUE(window.paintedArea(area));
            drawCorrelationLines(&window);
            const std::multiset<std::string> written = namesWritten(window);
            for (const std::string& name : written)
                EXPECT_TRUE(every.count(name)) << name << " in the window at " << left << "," << top;
            for (const std::string& name : every) {
                if (startsIn(name, area)) {
                    EXPECT_TRUE(written.count(name)) << name << " left out of the window at " << left << "," << top;
                }
            }
            windows += !written.empty();
        }
    EXPECT_GT(windows, 0);

    // One line built again, away from the crowd, after the layout placed the names.
    Cline* moved = clineList.at(0);
    const std::vector<float> xs = moved->x, ys = moved->y;
    moved->clearPoints();
    for (std::size_t i = 0; i < xs.size(); ++i)
        moved->addPoint(xs[i], ys[i] + 20.0f, 1, 3, i == 2);
    RecordingDisplay built;
    drawCorrelationLines(&built);
    placeCorrelationLabels(&layout);
    RecordingDisplay placedAgain;
    drawCorrelationLines(&placedAgain);
    EXPECT_EQ(namesWritten(built), namesWritten(placedAgain));
    EXPECT_NE(namesWritten(built), every);
    clearLines();
}
