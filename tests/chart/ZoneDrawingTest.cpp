// Zone column text, boundaries, minimum heights, gap hatching and blanking,
// recorded in logical units (0.1 mm). The recording display measures a text
// as its font's height high and half that wide per character.
#include "chart/ZoneDrawing.h"
#include "platform/zapp/zBrush.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZoneDrawing = DrawingTest;

TEST_F(ZoneDrawing, BoundaryStylesByType)
{
    struct Case {
        int type;
        int lines;             // line figures, connectors included
        const char* letter;    // "" none
    };
    // Left 10, right 30 mm: connectors 1 mm, the line between 11 and 29.
    for (const Case& c : std::vector<Case>{{0, 3, ""},
                                           {3, 3, ""},
                                           {1, 2 + 13, ""},   // 18 mm of short dashes: 12 dashes and the rest
                                           {2, 2 + 5, ""},    // long dashes: 4 and the rest
                                           {4, 2 + 73, ""},   // 72 wave steps and the first point
                                           {5, 2 + 73, "?"},
                                           {6, 4, "f"},
                                           {7, 4, "?f"},
                                           {8, 4, "rf"},
                                           {9, 4, "?"},
                                           {12, 4, "?"}}) {
        RecordingDisplay d;
        drawZoneBoundary(&d, 10, 30, 20, 20, c.type, 4.0f, zColor(200, 0, 0));
        EXPECT_EQ(d.count(RecordedFigure::Line), c.lines) << c.type;
        std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().points, (std::vector<zPoint>{{100, 200}, {110, 200}})) << c.type;
        EXPECT_EQ(lines.back().points, (std::vector<zPoint>{{290, 200}, {300, 200}})) << c.type;
        for (const RecordedFigure& f : lines) {
            EXPECT_EQ(f.pen.color(), zColor(200, 0, 0));
            EXPECT_EQ(f.pen.width(), 1);
        }
        std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        if (*c.letter == 0) {
            EXPECT_TRUE(texts.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.type;
        EXPECT_EQ(texts[0].text, c.letter);
        EXPECT_EQ(texts[0].font.weight, 700);
        // Centred on the line: 4 mm high, 2 mm a letter.
        const int width = 20 * int(std::string(c.letter).size());
        EXPECT_EQ(texts[0].points[0], (zPoint{200 - width / 2, 180})) << c.type;
    }
}

TEST_F(ZoneDrawing, BoundaryGeometry)
{
    // Type -1 (a zone cut by the panel) draws nothing.
    RecordingDisplay none;
    drawZoneBoundary(&none, 10, 30, 20, 20, -1, 4.0f, zColor());
    EXPECT_TRUE(none.figures().empty());

    // The connectors slant to where the boundary really lies.
    RecordingDisplay moved;
    drawZoneBoundary(&moved, 10, 30, 20, 21.5f, 3, 4.0f, zColor());
    EXPECT_EQ(moved.script(), "M100,215 L110,200 M110,200 L290,200 M290,200 L300,215");

    // A fault leaves 2 mm open in the middle.
    RecordingDisplay fault;
    drawZoneBoundary(&fault, 10, 30, 20, 20, 6, 4.0f, zColor());
    std::vector<RecordedFigure> lines = fault.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].points, (std::vector<zPoint>{{110, 200}, {190, 200}}));
    EXPECT_EQ(lines[2].points, (std::vector<zPoint>{{210, 200}, {290, 200}}));

    // Nine half-waves of 0.5 mm between the connectors, up first.
    RecordingDisplay wave;
    drawZoneBoundary(&wave, 10, 30, 20, 20, 4, 4.0f, zColor());
    lines = wave.figuresOf(RecordedFigure::Line);
    int highest = 200, lowest = 200;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        highest = std::min(highest, lines[i].points[1].y);
        lowest = std::max(lowest, lines[i].points[1].y);
    }
    EXPECT_EQ(highest, 195);
    EXPECT_EQ(lowest, 205);
    EXPECT_EQ(lines[1 + 4].points[1], (zPoint{120, 195}));   // the first crest, 1 mm along

    // A column too narrow for a wave gets a straight line, and no hang.
    RecordingDisplay narrow;
    drawZoneBoundary(&narrow, 10, 11.5f, 20, 20, 5, 2.0f, zColor());
    EXPECT_EQ(narrow.count(RecordedFigure::Line), 3);
}

TEST_F(ZoneDrawing, WaveOffsetFollowsTheBoundary)
{
    EXPECT_FLOAT_EQ(boundaryWaveOffset(0, 18), 0);
    EXPECT_NEAR(boundaryWaveOffset(1, 18), 0.5f, 1e-5f);
    EXPECT_NEAR(boundaryWaveOffset(3, 18), -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(boundaryWaveOffset(1, 0), 0);
}

TEST_F(ZoneDrawing, MinimumZoneHeight)
{
    std::vector<float> tops = {0, 1, 11}, bottoms = {1, 11, 12};
    enforceMinZoneHeight(tops, bottoms);
    EXPECT_EQ(tops, (std::vector<float>{-1.5f, 2.5f, 9.5f}));
    EXPECT_EQ(bottoms, (std::vector<float>{2.5f, 9.5f, 13.5f}));

    // A zone of exactly 4 mm stays; the short one below grows over nothing.
    std::vector<float> t = {10, 20}, b = {14, 20.7f};
    enforceMinZoneHeight(t, b);
    EXPECT_FLOAT_EQ(t[0], 10);
    EXPECT_FLOAT_EQ(b[0], 14);
    EXPECT_FLOAT_EQ(t[1], 18.35f);
    EXPECT_FLOAT_EQ(b[1], 22.35f);
}

TEST_F(ZoneDrawing, LabelsOnOneLineUpwardOrWrapped)
{
    struct Case {
        float x, top, width, bottom;
        std::string text, second;
        int rotateFirst;
        std::vector<std::string> lines;
        zPoint first;
        int angle;
    };
    const std::vector<Case> cases = {
        // 11 characters of 1.2 mm fit across 19.5 mm.
        {0, 0, 20, 10, "Lower Chalk", "", 0, {"Lower Chalk"}, {34, 37}, 0},
        {0, 0, 30, 10, "Cenomanian", "Turonian", 0, {"Cenomanian - Turonian"}, {23, 37}, 0},
        // Rotated first: upward, and the second text leads.
        {0, 0, 30, 40, "Cenomanian", "Turonian", 1, {"Turonian - Cenomanian"}, {137, 325}, 900},
        // Too wide across, no word fits the width: upward in one line.
        {0, 0, 6, 40, "Upper Jurassic Kimmeridgian", "", 0, {"Upper Jurassic Kimmeridgian"}, {17, 362}, 900},
        // Wrapped across in two lines.
        {0, 0, 20, 20, "Barremian to Aptian stages", "", 0, {"Barremian to", "Aptian stages"}, {28, 75}, 0},
    };
    for (const Case& c : cases) {
        RecordingDisplay d;
        EXPECT_EQ(drawWrappedText(&d, 2.5f, c.x, c.top, c.width, c.bottom, c.text, c.second, " - ", c.rotateFirst, 4),
                  1)
            << c.text;
        EXPECT_EQ(d.texts(), c.lines) << c.text;
        std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].points[0], c.first) << c.text;
        EXPECT_EQ(texts[0].font.escapement, c.angle) << c.text;
        EXPECT_EQ(texts[0].font.weight, 400);
    }
    // The maximum number of lines bounds the wrapping.
    RecordingDisplay d;
    EXPECT_EQ(drawWrappedText(&d, 2.5f, 0, 0, 20, 20, "Barremian to Aptian stages", "", " - ", 0, 1), 0);
    EXPECT_TRUE(d.figures().empty());
}

TEST_F(ZoneDrawing, LabelThatFitsNoSizeBecomesAFootnote)
{
    RecordingDisplay d;
    // 13 characters: 15.6, 13.0 and 9.1 mm long at 2.5, 2.0 and 1.5 mm; the
    // box is 4.5 by 3.5 mm inside.
    drawZoneLabel(&d, 0, 0, 5, 4, "Maastrichtian", "", " - ", {}, 0, 2.5f);
    drawZoneLabel(&d, 10, 0, 5, 4, "Maastrichtian", "", " - ", {}, 0, 2.5f);
    drawZoneLabel(&d, 20, 0, 5, 4, "Campanian", "Santonian", " - ", {}, 0, 2.5f);
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"*1", "*1", "*2"}));
    ASSERT_EQ(chartKeyList.entries().size(), 2u);
    EXPECT_EQ(chartKeyList.entries()[0].text, "Maastrichtian");
    EXPECT_EQ(chartKeyList.entries()[1].text, "Campanian - Santonian");
    // The marker: 2 mm text centred in the zone's box.
    std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(texts[0].points[0], (zPoint{15, 10}));
    EXPECT_EQ(texts[0].font.height, 20);

    // The smaller sizes are tried before the footnote.
    RecordingDisplay smaller;
    drawZoneLabel(&smaller, 0, 0, 12, 4, "Maastrichtian", "", " - ", {}, 0, 2.5f);
    ASSERT_EQ(smaller.count(RecordedFigure::Text), 1);
    EXPECT_EQ(smaller.figuresOf(RecordedFigure::Text)[0].font.height, 15);
}

// Measures texts a quarter as wide as the recording display does.
class NarrowTextDisplay : public RecordingDisplay {
public:
    zDimension getTextDim(const char* text, int length) override
    {
        zDimension d = RecordingDisplay::getTextDim(text, length);
        d.width /= 4;
        return d;
    }
    const void* textMeasuring() const override
    {
        static const char narrow = 0;
        return &narrow;
    }
};

TEST_F(ZoneDrawing, ALabelRegistersAKeyTextOnlyWhereItsDisplayCannotFitIt)
{
    // Asked again and again, as every paint asks, of the same label: the
    // answer follows the display's measure, the box and the hiatuses.
    RecordingDisplay wide;
    NarrowTextDisplay narrow;
    struct Case {
        zDisplay* display;
        float bottom;
        PageIntervals hiatuses;
        bool keyed;
    };
    const Case cases[] = {
        {&wide, 4, {}, true},   {&narrow, 4, {}, false},        {&wide, 4, {}, true},
        {&wide, 20, {}, false}, {&wide, 20, {{2, 19}}, true}, {&wide, 20, {}, false},
    };
    for (const Case& c : cases) {
        chartKeyList.clear();
        registerZoneLabel(c.display, 0, 5, c.bottom, "Maastrichtian", "", " - ", c.hiatuses, 0, 2.5f);
        EXPECT_EQ(chartKeyList.entries().size(), c.keyed ? 1u : 0u)
            << (c.display == &wide ? "wide " : "narrow ") << c.bottom << " " << c.hiatuses.size();
    }
}

TEST_F(ZoneDrawing, HiatusesSplitTheLabel)
{
    RecordingDisplay d;
    drawZoneLabel(&d, 0, 0, 20, 40, "Danian", "", " - ", {{15, 25}, {50, 60}}, 0, 2.5f);
    std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Centred in 0..15 and in 25..40.
    EXPECT_EQ(texts[0].points[0].y, 62);
    EXPECT_EQ(texts[1].points[0].y, 312);
}

TEST_F(ZoneDrawing, GapsHatchedWithLinesOrABrush)
{
    // A 5 mm column from 0 to 50 mm with zones 10..20 and 30..40.
    const std::vector<ZoneEnds> zones = {{10, 20, 3, 3, 0}, {30, 40, 3, 3, 0}};
    RecordingDisplay lines;
    drawZoneGaps(&lines, 100, 0, 5, 50, zones, {}, nullptr);
    std::vector<RecordedFigure> hatch = lines.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(hatch.size(), 12u);   // 4 lines 1 mm apart in each of 3 gaps
    EXPECT_EQ(hatch[0].points, (std::vector<zPoint>{{1010, 0}, {1010, 101}}));
    EXPECT_EQ(hatch[4].points, (std::vector<zPoint>{{1010, 200}, {1010, 300}}));
    EXPECT_EQ(hatch[11].points, (std::vector<zPoint>{{1040, 400}, {1040, 500}}));
    EXPECT_EQ(hatch[0].pen.color(), zColor(0, 0, 255));
    EXPECT_EQ(hatch[0].pen.width(), 0);

    zBrush brush(zColor(0, 255, 255), BS_HATCHED, HS_CROSS);
    RecordingDisplay filled;
    drawZoneGaps(&filled, 100, 0, 5, 50, zones, {}, &brush);
    std::vector<RecordedFigure> boxes = filled.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].points, (std::vector<zPoint>{{1000, 200}, {1050, 300}}));
    EXPECT_EQ(boxes[1].brush, brush);
    EXPECT_EQ(boxes[1].pen.style(), PS_NULL);
    EXPECT_EQ(filled.count(RecordedFigure::Line), 0);

    // A zone whose top is not to be hatched above (it follows a hiatus), and
    // zones that cover the column: nothing.
    RecordingDisplay none;
    drawZoneGaps(&none, 100, 0, 5, 50, {{0, 20, 3, 3, 0}, {25, 50, 3, 3, 1}}, {}, nullptr);
    EXPECT_TRUE(none.figures().empty());
}

TEST_F(ZoneDrawing, HatchingMeetsWavyBoundaries)
{
    // The lower zone starts in an unconformity (type 4): the hatching ends
    // on its wave; the upper end at the column top is straight.
    RecordingDisplay d;
    drawZoneGaps(&d, 0, 0, 20, 50, {{10, 30, 4, 3, 0}}, {}, nullptr);
    std::vector<RecordedFigure> hatch = d.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(hatch.size(), 19u + 19u);
    for (int i = 0; i < 19; ++i) {
        const float x = float(i + 1);
        EXPECT_EQ(hatch[std::size_t(i)].points[0].y, 0);
        const float end = 10.1f - boundaryWaveOffset(x - 1, 18);
        EXPECT_NEAR(hatch[std::size_t(i)].points[1].y, 10.0f * end, 1.0f) << i;
    }
    // The first crest of the wave, 1 mm in.
    EXPECT_EQ(hatch[1].points[1].y, 96);
}

TEST_F(ZoneDrawing, HiatusesAreLeftOutOfGaps)
{
    // Gap 20..40 between two zones, hiatus 25..30 inside it.
    RecordingDisplay d;
    drawZoneGaps(&d, 0, 0, 3, 60, {{0, 20, 3, 3, 0}, {40, 60, 3, 3, 0}}, {{25, 30}}, nullptr);
    std::vector<RecordedFigure> hatch = d.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(hatch.size(), 4u);
    EXPECT_EQ(hatch[0].points, (std::vector<zPoint>{{10, 200}, {10, 250}}));
    EXPECT_EQ(hatch[2].points, (std::vector<zPoint>{{10, 300}, {10, 400}}));

    // Below the last zone the hatching stops at the first hiatus, and starts
    // after one that reaches across its start.
    RecordingDisplay below;
    drawZoneGaps(&below, 0, 0, 2, 60, {{0, 20, 3, 3, 0}}, {{15, 25}, {40, 45}}, nullptr);
    hatch = below.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0].points, (std::vector<zPoint>{{10, 250}, {10, 400}}));
}

TEST_F(ZoneDrawing, BlankingPaintsHiatusesWhite)
{
    CH_THFR = 1;
    RecordingDisplay d;
    blankIntervals(&d, 10, 20, {{5, 8}, {12, 18}, {30, 35}}, 15);
    // The first lies above the top y; the second is cut at it.
    std::vector<RecordedFigure> boxes = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].points, (std::vector<zPoint>{{100, 150}, {200, 180}}));
    EXPECT_EQ(boxes[0].brush.color(), zColor(255, 255, 255));
    EXPECT_EQ(boxes[0].pen.color(), zColor(255, 255, 255));
    EXPECT_EQ(boxes[0].pen.width(), 3);
    EXPECT_EQ(d.count(RecordedFigure::Line), 4);

    RecordingDisplay edges;
    breakColumnEdges(&edges, 10, 20, {{30, 35}}, 15);
    EXPECT_EQ(edges.script(), "M100,300 L100,350 M200,300 L200,350");
}

TEST_F(ZoneDrawing, HeaderTitles)
{
    // Across, with its subtitle below.
    RecordingDisplay across;
    EXPECT_EQ(drawHeaderTitle(&across, 0, 0, 40, 20, "Biozones^Foraminifera", 0), 1);
    std::vector<RecordedFigure> t = across.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "Biozones");
    EXPECT_EQ(t[0].points[0], (zPoint{120, 80}));
    EXPECT_EQ(t[0].font.height, 40);
    EXPECT_EQ(t[0].font.weight, 700);
    EXPECT_EQ(t[1].text, "Foraminifera");
    EXPECT_EQ(t[1].points[0], (zPoint{128, 140}));
    EXPECT_EQ(t[1].font.height, 25);

    // Upright in a narrow box, the subtitle beside it.
    RecordingDisplay upright;
    EXPECT_EQ(drawHeaderTitle(&upright, 0, 0, 8, 60, "Biozones^Forams", 0), 1);
    t = upright.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].points[0], (zPoint{20, 570}));
    EXPECT_EQ(t[0].font.escapement, 900);
    EXPECT_EQ(t[1].points[0], (zPoint{80, 570}));

    // Wrapped in 5 mm lines, without the subtitle.
    RecordingDisplay wrapped;
    EXPECT_EQ(drawHeaderTitle(&wrapped, 0, 0, 20, 16, "Lower Cretaceous Stages^Sub", 0), 1);
    EXPECT_EQ(wrapped.texts(), (std::vector<std::string>{"Lower", "Cretaceous", "Stages"}));
    t = wrapped.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(t[0].points[0], (zPoint{50, 5}));
    EXPECT_EQ(t[2].points[0], (zPoint{40, 105}));

    // Three lines do not fit 12 mm; a word longer than the box never fits.
    RecordingDisplay none;
    EXPECT_EQ(drawHeaderTitle(&none, 0, 0, 20, 12, "Lower Cretaceous Stages", 0), 0);
    EXPECT_EQ(drawHeaderTitle(&none, 0, 0, 20, 12, "Palaeoenvironments", 0), 0);
    EXPECT_TRUE(none.figures().empty());
    EXPECT_EQ(none.font(), nullptr);
}
