// The trace drawer on a recording display: where values land on linear and
// logarithmic scales with and without wrap, what is skipped, gaps in a
// saw-tooth, fills of any length, and the scales it cannot draw. The data
// area is 15 mm wide from x 10; depth 1000 m lies at y 100 and 1:1000 puts
// a metre a millimetre lower.
#include "panels/LogTrace.h"
#include "panels/Tracer.h"
#include "platform/zapp/zPen.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Fig = RecordedFigure;

struct Curve {
    std::vector<float> depths;
    std::vector<float> values;
};

TraceDrawing drawing(Curve& c, int style = TRACE_SAWTOOTH_LINE, int wrap = 0)
{
    TraceDrawing t;
    t.style = style;
    t.x = 10.0f;
    t.width = 15.0f;
    t.y0 = 100.0f;
    t.depths = c.depths.data();
    t.count = static_cast<int>(c.depths.size());
    t.top = 1000.0f;
    t.base = 1100.0f;
    t.scale = 1000.0f;
    t.values = c.values.data();
    t.left = 0.0f;
    t.right = 150.0f;
    t.wrap = wrap;
    t.colour = zColor(0, 128, 0);
    return t;
}

std::string draw(const TraceDrawing& t)
{
    RecordingDisplay d;
    EXPECT_EQ(traceLog(&d, t), "");
    return d.script();
}

} // namespace

TEST(Tracer, PlacesValuesOnTheScale)
{
    struct Case {
        const char* what;
        float value;
        int wrap;
        int logScale;
        const char* expected;
    } cases[] = {
        {"75 halfway", 75.0f, 0, 0, "M175,1000"},
        {"200 held at the right edge", 200.0f, 0, 0, "M250,1000"},
        {"200 wrapped to 50", 200.0f, 1, 0, "M150,1000"},
        {"400 still beyond after wrapping", 400.0f, 1, 0, "M250,1000"},
        {"-50 wrapped to 100", -50.0f, 1, 0, "M200,1000"},
        {"log 0 at the left edge", 0.0f, 0, 1, "M100,1000"},
        {"log 0 wrapped still at the left edge", 0.0f, 1, 1, "M100,1000"},
        {"log 20, two decades in of four", 20.0f, 0, 1, "M175,1000"},
        {"-998.5 drawn", -998.5f, 0, 0, "M100,1000"},
        {"-999.2 skipped", -999.2f, 0, 0, ""},
        {"-999.0 skipped", -999.0f, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Curve curve{{1000.0f}, {c.value}};
        TraceDrawing t = drawing(curve, TRACE_HISTOGRAM_LINE, c.wrap);
        if (c.logScale) {
            t.logScale = 1;
            t.left = 0.2f;
            t.right = 2000.0f;
        }
        EXPECT_EQ(draw(t), c.expected);
        if (c.logScale && c.value <= 0.0f) {
            EXPECT_FLOAT_EQ(curve.values[0], 1e-7f); // the loaded value keeps the floor
        }
    }
}

TEST(Tracer, LinesBetweenPointsAndAcrossGaps)
{
    // Beyond the right end and back, held at the edge: the line runs along it.
    Curve held{{1000.0f, 1010.0f, 1020.0f}, {75.0f, 300.0f, 75.0f}};
    EXPECT_EQ(draw(drawing(held)), "M175,1000 L250,1033 L250,1100 M250,1166 L175,1200");

    // Depths outside the range are not drawn.
    Curve outside{{990.0f, 1000.0f, 1200.0f}, {10.0f, 75.0f, 10.0f}};
    EXPECT_EQ(draw(drawing(outside)), "M175,1000");

    // 40 mm apart with gap spanning off: down the left edge across the gap;
    // 30 mm apart: joined directly.
    Curve gap{{1000.0f, 1040.0f, 1070.0f}, {75.0f, 75.0f, 150.0f}};
    TraceDrawing t = drawing(gap);
    t.gapSpanning = 0;
    EXPECT_EQ(draw(t), "M175,1000 L100,1150 L100,1250 L175,1400 L250,1700");
    t.gapSpanning = 1;
    EXPECT_EQ(draw(t), "M175,1000 L175,1400 L250,1700");

    // Equal values of a histogram: risers straight down at that value.
    Curve steady{{1000.0f, 1002.0f, 1004.0f}, {75.0f, 75.0f, 75.0f}};
    EXPECT_EQ(draw(drawing(steady, TRACE_HISTOGRAM_LINE)), "M175,1000 L175,1020 L175,1020 L175,1040 L175,1040");
}

TEST(Tracer, FillsOfAnyLength)
{
    // Values alternating beyond both ends: two vertices a point, far past
    // the count + 1000 that once ended the program.
    Curve zigzag;
    for (int k = 0; k < 5000; ++k) {
        zigzag.depths.push_back(1000.0f + 0.01f * k);
        zigzag.values.push_back(k % 2 ? 400.0f : -200.0f);
    }
    RecordingDisplay d;
    EXPECT_EQ(traceLog(&d, drawing(zigzag, TRACE_SAWTOOTH_LEFT)), "");
    const auto polygons = d.figuresOf(Fig::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_GT(polygons[0].points.size(), 2u * 5000u);
    EXPECT_EQ(polygons[0].brush.color(), zColor(0, 128, 0));

    // Wrap on a fill: the main fill, then the two bands in colour and white.
    Curve inside{{1000.0f, 1010.0f}, {75.0f, 75.0f}};
    RecordingDisplay w;
    traceLog(&w, drawing(inside, TRACE_HISTOGRAM_RIGHT, 1));
    const auto bands = w.figuresOf(Fig::Polygon);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].brush.color(), zColor(0, 128, 0));
    EXPECT_EQ(bands[1].brush.color(), zColor(255, 255, 255));
    EXPECT_EQ(bands[2].brush.color(), zColor(0, 128, 0));
    // The right fill: from the right edge to the value and back.
    EXPECT_EQ(w.script().substr(0, w.script().find(' ')), "P250,1000;175,1000;175,1100;175,1100;250,1100");
}

TEST(Tracer, AFillIsItsAreaAloneOnAPrintedPageThatShrinksTheChart)
{
    // A wrapped fill, outlined with the trace's pen: its colour, a band in
    // it and a band in white. On a page that shrinks the chart thirteen
    // times, what is filled in the trace's colour is drawn without its
    // outline (a line no thinner than the paper's tenth of a millimetre
    // would paint the teeth between samples solid); the white band keeps it,
    // the curve it shows. Screens and pages at true size keep every outline.
    Curve teeth;
    for (int k = 0; k < 200; ++k) {
        teeth.depths.push_back(1000.0f + 0.29f * float(k));
        teeth.values.push_back(k % 2 ? 170.0f : 60.0f);
    }
    const zColor green(0, 128, 0);
    struct Case {
        const char* what;
        int kind;
        int window;
        bool outlined;
    };
    for (const Case& c : {Case{"screen", zDisplayScreen, 27300, true}, Case{"tile", zDisplayPrinter, 2110, true},
                          Case{"fitted page", zDisplayPrinter, 27300, false}}) {
        SCOPED_TRACE(c.what);
        RecordingDisplay d(c.kind);
        showAcross(d, c.window);
        zPen pen(green, PS_SOLID, 1);
        d.pushPen(&pen);
        EXPECT_EQ(traceLog(&d, drawing(teeth, TRACE_HISTOGRAM_RIGHT, 1)), "");
        d.popPen();
        const auto fills = d.figuresOf(Fig::Polygon);
        ASSERT_EQ(fills.size(), 3u);
        for (const Fig& f : fills) {
            const bool own = f.brush.color() == green;
            EXPECT_EQ(f.pen.style(), c.outlined || !own ? PS_SOLID : PS_NULL) << f.brush.color().r;
            if (f.pen.style() == PS_SOLID)
                EXPECT_EQ(f.pen.color(), green);
        }
        EXPECT_EQ(d.pen(), nullptr);
    }
}

TEST(Tracer, ScalesItCannotDrawAreSaid)
{
    Curve curve{{1000.0f, 1010.0f}, {5.0f, 50.0f}};
    TraceDrawing t = drawing(curve);
    t.logScale = 1;
    t.left = 0.0f;
    t.right = 2000.0f;
    RecordingDisplay d;
    EXPECT_EQ(traceLog(&d, t), "Limits for logarithmic scaling must both be positive.");
    EXPECT_TRUE(d.figures().empty());
    t.logScale = 0;
    t.left = t.right = 10.0f;
    EXPECT_EQ(traceLog(&d, t), "The trace's left and right values must differ.");
    EXPECT_TRUE(d.figures().empty());
}

// A value that is not there ends the curve and the fill before it; they
// start again after it. The file's NULL and a NaN alike.
TEST(Tracer, MissingValuesLeaveAGap)
{
    for (float missing : {missingTraceValue, std::nanf("")}) {
        Curve c{{1000.0f, 1010.0f, 1020.0f, 1030.0f, 1040.0f}, {75.0f, 150.0f, missing, 0.0f, 75.0f}};
        EXPECT_EQ(draw(drawing(c)), "M175,1000 L250,1100 M100,1300 L175,1400");
        EXPECT_EQ(draw(drawing(c, TRACE_HISTOGRAM_LINE)), "M175,1000 L175,1100 L250,1100 M100,1300 L100,1400 L175,1400");
        EXPECT_EQ(draw(drawing(c, TRACE_SAWTOOTH_LEFT)),
                  "P100,1000;175,1000;250,1100;100,1100 P100,1300;100,1300;175,1400;100,1400");
        EXPECT_EQ(draw(drawing(c, TRACE_HISTOGRAM_RIGHT)),
                  "P250,1000;175,1000;175,1100;250,1100;250,1100 P250,1300;100,1300;100,1400;175,1400;250,1400");
        // A run of missing values at either end draws nothing there.
        Curve ends{{1000.0f, 1010.0f, 1020.0f, 1030.0f}, {missing, 75.0f, 75.0f, missing}};
        EXPECT_EQ(draw(drawing(ends)), "M175,1100 L175,1200");
    }
}
