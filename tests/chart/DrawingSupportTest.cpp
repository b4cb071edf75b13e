// Value axes, boundary labels, wavy lines and label spreading.
#include "chart/ChartPainting.h"
#include "chart/DrawingSupport.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/chart/RelaxedLabels.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using DrawingSupport = DrawingTest;

namespace {

std::vector<int> tickXs(const RecordingDisplay& d)
{
    std::vector<int> v;
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        v.push_back(f.points[0].x);
    return v;
}

} // namespace

TEST_F(DrawingSupport, TickSteps)
{
    struct Case {
        float range, step;
    };
    for (const Case& c : std::vector<Case>{{0.7f, 0.25f}, {1, 0.25f},   {2.5f, 1.5f}, {4, 1},     {5.5f, 1.5f},
                                           {8, 2},        {20, 5},      {40, 10},     {55, 15},   {80, 20},
                                           {200, 50},     {400, 100},   {550, 150},   {800, 200}, {5000, 1000},
                                           {20000, 1000}, {30000, 2000}})
        EXPECT_FLOAT_EQ(axisTickStep(100, 100 + c.range), c.step) << c.range;
    EXPECT_FLOAT_EQ(valueSign(-0.29f), -1.0f);
    EXPECT_FLOAT_EQ(valueSign(0), 1.0f);
}

TEST_F(DrawingSupport, LinearAxisTicks)
{
    RecordingDisplay up, down, short_;
    drawLogScaleTicks(&up, 10, 5, 50, 20, 0, 100, 0);
    drawLogScaleTicks(&down, 10, 5, 50, 20, 100, 0, 0);
    drawLogScaleTicks(&short_, 10, 5, 50, 20, 0, 2.5f, 0);
    EXPECT_EQ(tickXs(up), (std::vector<int>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(tickXs(down), tickXs(up));
    EXPECT_EQ(tickXs(short_), (std::vector<int>{100, 400}));
    EXPECT_EQ(up.figuresOf(RecordedFigure::Line)[0].points[1], (zPoint{100, 250}));

    RecordingDisplay flat;
    drawLogScaleTicks(&flat, 10, 5, 50, 20, 7, 7.00005f, 0);
    EXPECT_TRUE(flat.figures().empty());
}

TEST_F(DrawingSupport, LogarithmicAxisTicks)
{
    // 1 to 1000 over 30 mm: 2..10, 20..100, 200..1000.
    RecordingDisplay d;
    drawLogScaleTicks(&d, 0, 0, 30, 10, 1, 1000, 1);
    std::vector<int> xs = tickXs(d);
    ASSERT_EQ(xs.size(), 27u);
    EXPECT_EQ(xs[0], int(100 * std::log10(2.0)));
    EXPECT_EQ(xs[8], 100);    // 10
    EXPECT_EQ(xs[17], 200);   // 100
    EXPECT_EQ(xs[26], 300);   // 1000

    // From 0.5: 0.6, 0.7, ... 1, 2, 3, ...
    RecordingDisplay half;
    drawLogScaleTicks(&half, 0, 0, 30, 10, 0.5f, 10, 1);
    xs = tickXs(half);
    ASSERT_EQ(xs.size(), 5u + 9u);
    const double scale = 300.0 / (1.0 - std::log10(0.5));
    EXPECT_EQ(xs[0], int((std::log10(0.6) - std::log10(0.5)) * scale));
    EXPECT_EQ(xs[4], int((0 - std::log10(0.5)) * scale));   // 1
    EXPECT_EQ(xs[5], int((std::log10(2.0) - std::log10(0.5)) * scale));

    // A minimum of 0 or below has no logarithm: nothing, and no endless loop.
    for (float minimum : {0.0f, -5.0f}) {
        RecordingDisplay none;
        drawLogScaleTicks(&none, 0, 0, 30, 10, minimum, 100, 1);
        EXPECT_TRUE(none.figures().empty()) << minimum;
    }
}

TEST_F(DrawingSupport, DepthValueLabels)
{
    struct Case {
        char wellType;
        float value;
        int mask;
        char unit;
        int mode;
        std::string sample;
        std::string text;
    };
    const std::vector<Case> cases = {
        {'W', 1234.56f, 0, 'F', 0, "", "4050"},   {'W', 1234.56f, 2, 'F', 0, "", "4050.4"},
        {'W', 1234.56f, 16, 'F', 0, "", "4050.4"}, {'W', 1234.56f, 4, 'F', 0, "", "4050.39"},
        {'W', 1234.56f, 8, 'M', 0, "", "1234.56"}, {'W', 1234.56f, 1, 'M', 0, "", "1235"},
        {'O', 120, 0, 'M', 0, "", "-120"},         {'W', 2500.25f, 2, 'M', 0, "SC", "2500.3 SC"},
        {'W', 123.456f, 0, 'M', 3, "", "12.35"},   {'O', 0.29f, 1, 'M', 0, "", "-0"},
        // By age an elevation well's ages are ages, and a feet well's stay in Ma.
        {'O', 1004.0f, 0, 'M', 3, "", "100.40"},   {'O', 499.9f, 4, 'F', 3, "", "49.99"},
    };
    for (const Case& c : cases) {
        RecordingDisplay d;
        drawDepthValueLabel(&d, c.wellType, 1, 0, 40, 10, c.value, c.mask, c.unit, c.mode, c.sample, 2.0f);
        std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(t.size(), 1u) << c.text;
        EXPECT_EQ(t[0].text, c.text);
        // 1.1 mm in and 0.2 mm below: 10.2 mm is 101.99... units, cut to 101.
        EXPECT_EQ(t[0].points[0], (zPoint{11, 101}));
    }
    // Above the line, right-aligned; too wide for the room, not drawn.
    RecordingDisplay above;
    drawDepthValueLabel(&above, 'W', 2, 0, 40, 10, 1500, 0, 'M', 0, "", 2.0f);
    EXPECT_EQ(above.figuresOf(RecordedFigure::Text).at(0).points[0], (zPoint{349, 78}));
    RecordingDisplay narrow;
    drawDepthValueLabel(&narrow, 'W', 1, 0, 6, 10, 1500, 0, 'M', 0, "", 2.0f);
    EXPECT_TRUE(narrow.figures().empty());
}

TEST_F(DrawingSupport, AgeAndBoundaryLabels)
{
    RecordingDisplay none;
    drawAgeLabel(&none, 1, 0, 20, 10, 0);
    EXPECT_TRUE(none.figures().empty());

    RecordingDisplay age;
    drawAgeLabel(&age, 1, 0, 20, 10, 12.345f);
    std::vector<RecordedFigure> t = age.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "12.35");
    EXPECT_EQ(t[0].font.height, 15);
    EXPECT_EQ(t[0].points[0], (zPoint{153, 101}));

    // Centred above the line when it fits; else a key number.
    RecordingDisplay fits;
    drawBoundaryLabel(&fits, 2.0f, 2, 0, 20, 10, "MFS 3");
    EXPECT_EQ(fits.figuresOf(RecordedFigure::Text).at(0).points[0], (zPoint{75, 78}));
    RecordingDisplay key;
    drawBoundaryLabel(&key, 2.0f, 2, 0, 10, 10, "Maximum flooding surface");
    t = key.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "*1");
    EXPECT_EQ(chartKeyList.entries().at(0).text, "Maximum flooding surface");
}

TEST_F(DrawingSupport, WavyLines)
{
    // 14 mm: three waves, 18 steps on the screen, ending on the end point.
    RecordingDisplay screen;
    drawWavyLine(&screen, 10, 20, 24, 20, 0);
    std::vector<RecordedFigure> lines = screen.figuresOf(RecordedFigure::Line);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front().points[0], (zPoint{100, 200}));
    EXPECT_EQ(lines.back().points[1], (zPoint{240, 200}));
    // A quarter wave (1.5 steps... ) lies off the line by up to 0.5 mm.
    for (const RecordedFigure& f : lines)
        EXPECT_LE(std::abs(f.points[1].y - 200), 5);

    // Printers and metafiles get 20 points a radian.
    RecordingDisplay printer(zDisplayPrinter);
    drawWavyLine(&printer, 10, 20, 24, 20, 0);
    EXPECT_EQ(printer.count(RecordedFigure::Line), 376);
    EXPECT_EQ(printer.figuresOf(RecordedFigure::Line).back().points[1], (zPoint{240, 200}));

    // An upright line waves sideways; question marks where the wave rises.
    RecordingDisplay upright;
    drawWavyLine(&upright, 10, 10, 10, 24, 1);
    for (const RecordedFigure& f : upright.figuresOf(RecordedFigure::Line))
        EXPECT_LE(std::abs(f.points[1].x - 100), 5);
    EXPECT_EQ(upright.count(RecordedFigure::Text), 2);
}

TEST_F(DrawingSupport, SpreadingLabels)
{
    // Two labels at one place end 2.2 mm apart around it.
    float two[2] = {10, 10};
    spreadDepthLabels(2, nullptr, 0, 100, two, 0, 'M', 1000);
    EXPECT_NEAR(two[0], 8.9f, 1e-4f);
    EXPECT_NEAR(two[1], 11.1f, 1e-4f);

    // A first label pushed above the panel stays at 0; the last stays inside.
    float top[2] = {0.5f, 0.5f};
    spreadDepthLabels(2, nullptr, 0, 100, top, 0, 'M', 1000);
    EXPECT_FLOAT_EQ(top[0], 0.0f);
    EXPECT_NEAR(top[1], 2.2f, 1e-3f);
    float bottom[3] = {99, 99.5f, 100};
    spreadDepthLabels(3, nullptr, 0, 100, bottom, 0, 'M', 1000);
    EXPECT_FLOAT_EQ(bottom[2], 100.0f);
    EXPECT_GE(bottom[2] - bottom[1], 2.2f - 1e-3f);

    // Labels already apart, and a single label, stay.
    float apart[3] = {1, 5, 9};
    spreadDepthLabels(3, nullptr, 0, 100, apart, 0, 'M', 1000);
    EXPECT_EQ(apart[1], 5.0f);
    float one[1] = {3};
    spreadDepthLabels(1, nullptr, 0, 100, one, 0, 'M', 1000);
    EXPECT_EQ(one[0], 3.0f);
}

// Where the passes settle their placement stands to the last bit; a crowd
// they leave unsettled after 401 passes is still set apart where the panel
// has room, in order, each as near its place as the crowd allows.
TEST_F(DrawingSupport, SpreadingSettlesWhereThePanelHasRoom)
{
    struct Case {
        const char* name;
        std::vector<float> at;
    };
    std::vector<float> crowd, crowdAtTop;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(45.0f + 0.5f * i);
        crowdAtTop.push_back(0.29f * i);
    }
    const Case settling[] = {
        {"two at one place", {10, 10}},
        {"five within a millimetre", {20.7f, 20.9f, 21.1f, 21.3f, 21.7f}},
        {"a pair at the top", {0.5f, 0.5f, 7.0f}},
        {"three at the base", {99, 99.5f, 100}},
    };
    for (const Case& c : settling) {
        SCOPED_TRACE(c.name);
        std::vector<float> expected = c.at, got = c.at;
        ASSERT_TRUE(relaxedLabels(expected, 100.0f, 2.2f));
        spreadDepthLabels(int(got.size()), nullptr, 0, 100, got.data(), 0, 'M', 1000);
        EXPECT_EQ(got, expected);
    }
    const Case crowds[] = {{"forty half a millimetre apart", crowd}, {"forty at the top", crowdAtTop}};
    for (const Case& c : crowds) {
        SCOPED_TRACE(c.name);
        std::vector<float> relaxed = c.at, got = c.at;
        ASSERT_FALSE(relaxedLabels(relaxed, 100.0f, 2.2f));
        spreadDepthLabels(int(got.size()), nullptr, 0, 100, got.data(), 0, 'M', 1000);
        EXPECT_GE(got.front(), 0.0f);
        EXPECT_LE(got.back(), 100.0f);
        for (std::size_t i = 1; i < got.size(); ++i)
            EXPECT_GE(got[i] - got[i - 1], 2.2f - 1e-4f) << i;
        if (c.at.front() > 10.0f) {
            // Spread about its middle: the crowd's mean stays.
            float before = 0, after = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                before += c.at[i];
                after += got[i];
            }
            EXPECT_NEAR(after / got.size(), before / got.size(), 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(got.front(), 0.0f);
        }
    }
    // Fifty labels need 107.8 mm of a 100 mm panel: the passes' placement stays.
    std::vector<float> relaxed(50, 50.0f), got(50, 50.0f);
    relaxedLabels(relaxed, 100.0f, 2.2f);
    spreadDepthLabels(50, nullptr, 0, 100, got.data(), 0, 'M', 1000);
    EXPECT_EQ(got, relaxed);
}

// Rows draw their bars and marks where they stand: a crowd the passes leave
// unsettled is settled only where no row goes further from its depth than
// the passes took the farthest, plus one row's gap; else the passes'
// placement stands, however much room the panel has.
TEST_F(DrawingSupport, SettledRowsStayNearTheirDepths)
{
    auto farthest = [](const std::vector<float>& from, const std::vector<float>& to) {
        float most = 0.0f;
        for (std::size_t i = 0; i < from.size(); ++i)
            most = std::max(most, std::fabs(to[i] - from[i]));
        return most;
    };
    // A well sampled every 0.29 mm of paper for 150 rows, then every 2.5 mm:
    // a 450 mm panel just holds all 200 rows 2.2 mm apart, but only by
    // moving the deepest crowded rows about 260 mm.
    std::vector<float> dense;
    for (int i = 0; i < 150; ++i)
        dense.push_back(20.0f + 0.29f * float(i));
    for (int i = 0; i < 50; ++i)
        dense.push_back(dense[149] + 2.5f * float(i + 1));
    // Thirty rows 1.2 mm apart: the passes stop short, settling needs a little more.
    std::vector<float> near;
    for (int i = 0; i < 30; ++i)
        near.push_back(50.0f + 1.2f * float(i));
    struct Case {
        const char* name;
        std::vector<float> at;
        float length;
        bool settles;
    };
    const Case cases[] = {
        {"a long run of dense samples", dense, 450.0f, false},
        {"a crowd the passes nearly settle", near, 200.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> relaxed = c.at, labels = c.at, rows = c.at;
        ASSERT_FALSE(relaxedLabels(relaxed, c.length, 2.2f));
        ASSERT_LE(float(c.at.size() - 1) * 2.2f, c.length);
        spreadDepthLabels(int(labels.size()), nullptr, 0, c.length, labels.data(), 0, 'M', 1000);
        spreadDepthLabels(int(rows.size()), nullptr, 0, c.length, rows.data(), 0, 'M', 1000, nullptr, true);
        const float bound = farthest(c.at, relaxed) + 2.2f;
        if (!c.settles) {
            // Labels are set apart far from their places; rows are not.
            EXPECT_GT(farthest(c.at, labels), 200.0f);
            EXPECT_EQ(rows, relaxed);
            continue;
        }
        EXPECT_EQ(rows, labels);
        EXPECT_LE(farthest(c.at, rows), bound + 1e-3f);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i] - rows[i - 1], 2.2f - 1e-4f) << i;
    }
}

// Settling within a reach: the nearest placement that keeps every gap and
// moves none further than the reach, or none at all.
TEST_F(DrawingSupport, SettlingWithinAReach)
{
    struct Case {
        const char* name;
        std::vector<float> at;
        float reach;
        std::vector<float> expected;   // empty: cannot be settled
    };
    const float none = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"two at one place, within reach", {10, 10}, 1.15f, {8.9f, 11.1f}},
        {"two at one place, out of reach", {10, 10}, 1.0f, {}},
        {"three against the top", {0.5f, 0.5f, 0.5f}, 3.95f, {0, 2.2f, 4.4f}},
        {"three against the top, the last out of reach", {0.5f, 0.5f, 0.5f}, 3.8f, {}},
        // Least squares moves the first row 3.6 mm; within 3.4 mm the crowd
        // goes 0.2 mm less far up.
        {"a crowd and a row below it, unbounded", {10, 10, 10, 10, 14}, none, {6.4f, 8.6f, 10.8f, 13.0f, 15.2f}},
        {"a crowd and a row below it, within 3.4 mm", {10, 10, 10, 10, 14}, 3.4f, {6.6f, 8.8f, 11.0f, 13.2f, 15.4f}},
        {"a crowd and a row below it, within 3.2 mm", {10, 10, 10, 10, 14}, 3.2f, {}},
        {"rows apart stay", {1, 5, 9.7f}, 0.0f, {1, 5, 9.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> got = c.at;
        const bool settled = settleSpacing(got.data(), int(got.size()), nullptr, 0.0f, 100.0f, c.reach);
        EXPECT_EQ(settled, !c.expected.empty());
        const std::vector<float>& expected = c.expected.empty() ? c.at : c.expected;
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-4f) << i;
    }
}

TEST_F(DrawingSupport, DisplayArea)
{
    RecordingDisplay screen;
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    screen.setViewportOrg(-300, -150);
    // 2100 x 2970 device units at 3 logical units each, scrolled by 90 and 45 mm.
    EXPECT_EQ(displayAreaMm(&screen), (zRect{90, 45, 720, 936}));
    // A printed page shows its tile of the chart, a metafile the whole chart.
    float savedWidth = chartWidth, savedHeight = chartHeight;
    chartWidth = 180.7f;
    chartHeight = 2048.9f;
    RecordingDisplay page(zDisplayPrinter);
    page.setMapMode(MM_ISOTROPIC);
    page.setWindowOrg(2110, 2987);
    page.setWindowExt(2110, -2980);
    page.setViewportExt(2100, -2970);
    EXPECT_EQ(displayAreaMm(&page), (zRect{211, 298, 422, 598}));
    RecordingDisplay metafile(zDisplayMetafile);
    metafile.setViewportOrg(-300, -150);
    EXPECT_EQ(displayAreaMm(&metafile), (zRect{0, 0, 180, 2048}));
    chartWidth = savedWidth;
    chartHeight = savedHeight;
}
