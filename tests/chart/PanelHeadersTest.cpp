// Panel frames and headers.
#include "chart/PanelHeaders.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PanelHeaders = DrawingTest;

namespace {

std::vector<RecordedFigure> lineFigures(const RecordingDisplay& d) { return d.figuresOf(RecordedFigure::Line); }

} // namespace

TEST_F(PanelHeaders, FrameHeaderLineAndTitle)
{
    for (int bold : {0, 1}) {
        CH_THFR = bold;
        RecordingDisplay d;
        drawPanelHeader(&d, 10, 20, 30, 100, 25, "Cores");
        std::vector<RecordedFigure> lines = lineFigures(d);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0].points, (std::vector<zPoint>{{100, 200}, {400, 200}}));
        EXPECT_EQ(lines[4].points, (std::vector<zPoint>{{100, 450}, {400, 450}}));
        for (const RecordedFigure& f : lines)
            EXPECT_EQ(f.pen.width(), bold ? 3 : 2);
        std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].text, "Cores");
        EXPECT_EQ(t[0].points[0], (zPoint{200, 305}));
    }
}

TEST_F(PanelHeaders, TitlesThatDoNotFitShowTheirKeyNumber)
{
    RecordingDisplay d;
    drawPanelHeader(&d, 0, 0, 10, 100, 8, "Palaeoenvironments");
    drawPanelHeader(&d, 20, 0, 10, 100, 8, "Palaeoenvironments");
    drawPanelHeader(&d, 40, 0, 10, 100, 8, "Lithostratigraphy");
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "*1");
    EXPECT_EQ(t[1].text, "*1");
    EXPECT_EQ(t[2].text, "*2");
    EXPECT_EQ(chartKeyList.entries().at(1).text, "Lithostratigraphy");
    // 3 mm bold below the middle of the header.
    EXPECT_EQ(t[0].font.height, 30);
    EXPECT_EQ(t[0].font.weight, 700);
    EXPECT_EQ(t[0].points[0], (zPoint{35, 55}));

    CHRTTIMUL = 2.0f;
    RecordingDisplay twice;
    drawPanelHeader(&twice, 0, 0, 10, 100, 8, "Palaeoenvironments");
    EXPECT_EQ(twice.figuresOf(RecordedFigure::Text).at(0).font.height, 60);
}

TEST_F(PanelHeaders, ColumnHeaderSeparators)
{
    struct Case {
        int columns;
        int lowerBand;
        std::vector<int> separatorXs;
        int bandY;
    };
    for (const Case& c : std::vector<Case>{{1, 0, {}, 40}, {4, 0, {100, 200, 300}, 40}, {2, 1, {200}, 500}}) {
        RecordingDisplay d;
        drawPanelHeaderColumns(&d, 0, 0, 40, 150, 80, c.columns, "", "Chrono", "", c.lowerBand);
        std::vector<RecordedFigure> lines = lineFigures(d);
        // Frame (4), header line, band line, separators.
        ASSERT_EQ(lines.size(), 6u + c.separatorXs.size()) << c.columns;
        EXPECT_EQ(lines[5].points, (std::vector<zPoint>{{0, c.bandY}, {400, c.bandY}}));
        for (std::size_t i = 0; i < c.separatorXs.size(); ++i)
            EXPECT_EQ(lines[6 + i].points,
                      (std::vector<zPoint>{{c.separatorXs[i], c.bandY}, {c.separatorXs[i], 1500}}));
    }
}

TEST_F(PanelHeaders, BandTextFallsBackToAlternativeSmallerAndKey)
{
    struct Case {
        float width;
        std::string band, alternative;
        std::string shown;
        int height;
    };
    // A horizontal band 4 mm deep: 3 mm text is 1.5 mm a character, 1.5 mm text 0.7.
    const std::vector<Case> cases = {
        {20, "Chronostratigraphy", "Chrono.", "Chrono.", 30},
        {20, "Short", "Chrono.", "Short", 30},
        {8, "Chronostratigraphy", "Chrono.", "Chrono.", 15},
        {4, "Chronostratigraphy", "Chrono.", "*1", 30},
        // No alternative: the key number, not an empty band.
        {20, "Chronostratigraphy", "", "*1", 30},
    };
    for (const Case& c : cases) {
        chartKeyList.clear();
        RecordingDisplay d;
        drawPanelHeaderColumns(&d, 0, 0, c.width, 150, 80, 1, "", c.band, c.alternative, 0);
        std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(t.size(), 1u) << c.width << c.alternative;
        EXPECT_EQ(t[0].text, c.shown) << c.width << c.alternative;
        EXPECT_EQ(t[0].font.height, c.height) << c.width << c.alternative;
        EXPECT_EQ(t[0].font.escapement, 0);
    }
    // The band fonts across are not scaled by the title multiplier.
    CHRTTIMUL = 2.0f;
    RecordingDisplay d;
    drawPanelHeaderColumns(&d, 0, 0, 40, 150, 80, 1, "", "Chrono", "", 0);
    EXPECT_EQ(d.figuresOf(RecordedFigure::Text).at(0).font.height, 30);
}

TEST_F(PanelHeaders, NarrowBandsWriteUpward)
{
    RecordingDisplay d;
    drawPanelHeaderColumns(&d, 0, 0, 3, 150, 80, 1, "", "Biozones", "", 0);
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 1u);
    // 3 mm is narrower than the 4 mm band: upward, but 12 mm is too long for
    // it, so the key number shows.
    EXPECT_EQ(t[0].text, "*1");
    EXPECT_EQ(t[0].font.escapement, 900);
}

TEST_F(PanelHeaders, ThirtyColumnHeader)
{
    std::string titles[headerColumnSlots];
    int flags[headerColumnSlots] = {};
    titles[1] = "Outer shelf";
    titles[6] = "Bathyal";

    // Nothing flagged: one column wide with "No Data".
    RecordingDisplay empty;
    drawPanelHeaderMulti(&empty, 0, 0, 5, 100, 40, "Environment", "Scheme", titles, flags, 0);
    std::vector<RecordedFigure> lines = lineFigures(empty);
    EXPECT_EQ(lines[0].points, (std::vector<zPoint>{{0, 0}, {50, 0}}));
    std::vector<RecordedFigure> t = empty.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.back().text, "No Data");
    EXPECT_EQ(t.back().font.escapement, 900);

    // Columns 2 and 7 numbered, side by side.
    flags[1] = flags[6] = 1;
    CH_THFR = 1;
    RecordingDisplay numbered;
    drawPanelHeaderMulti(&numbered, 0, 0, 5, 100, 40, "Env", "", titles, flags, 1);
    t = numbered.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].text, "2");
    EXPECT_EQ(t[2].text, "7");
    // Right-aligned in columns 0 and 1 (2.5 mm text: 1.2 mm a character).
    EXPECT_EQ(t[1].points[0], (zPoint{37, 370}));   // 3.8 mm, just below in single precision
    EXPECT_EQ(t[2].points[0], (zPoint{88, 370}));
    lines = lineFigures(numbered);
    // Frame and header line bold, the band and separator lines thin.
    EXPECT_EQ(lines[0].pen.width(), 3);
    EXPECT_EQ(lines[5].pen.width(), 1);
    EXPECT_EQ(lines[6].pen.color(), zColor(128, 128, 128));
    EXPECT_EQ(lines[6].points, (std::vector<zPoint>{{50, 40}, {50, 1000}}));

    // Titles upright without the numbers, a second band for the subtitle.
    RecordingDisplay upright;
    drawPanelHeaderMulti(&upright, 0, 0, 5, 100, 40, "Env", "Sub", titles, flags, 0);
    t = upright.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].text, "Outer shelf");
    EXPECT_EQ(t[2].font.escapement, 900);
    EXPECT_EQ(t[2].points[0], (zPoint{10, 370}));
}
