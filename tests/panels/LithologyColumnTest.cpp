// The interpreted lithology column: patterns or text, grain-size outlines,
// the repaint area, qualifier symbols, and patterns loaded outside painting.
#include "model/IGDTypes.h"
#include "model/StartupPreferences.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "panels/LithologyColumn.h"
#include "tests/chart/WellDrawingFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

LithPatBase* pattern(long id, char kind, const std::string& header, const std::vector<std::string>& lines)
{
    auto* p = new LithPatBase(id);
    p->kind = kind;
    p->applyHeader(header);
    for (std::size_t i = 0; i < lines.size(); ++i)
        p->applyLine(long(i) + 1, lines[i]);
    return p;
}

} // namespace

// Starts each test with the same three patterns in the global lithPatList and with patternDetail
// at 1. In these tests a depth d lies at y 500 + (d - 1000) × 10, in tenths of a millimetre, and
// the 20 mm column runs from x 100 to 300; the expected points follow from that, for example 1010
// m at y 600.
class LithologyColumn : public WellDrawingTest {
protected:
    void SetUp() override
    {
        WellDrawingTest::SetUp();
        // patternDetail is a global that one test sets to 0, so its value is kept here for
        // TearDown to put back.
        savedDetail = patternDetail;
        patternDetail = 1;
        // Patterns made anew have used at 0, which lets a test tell whether its own drawing used
        // one.
        lithPatList.clear();
        lithPatList.append(pattern(1001, 'N', "1,4,4,1,&H80C0FF", {"L,0,1,4,1"}));
        // This one has no definition lines: the fish's polygon and eye expected further down do
        // not come from its text.
        lithPatList.append(pattern(3018, 'A', "1,5,5,0", {}));
        lithPatList.append(pattern(4001, 'S', "1,4,2,1,&HFFBE78", {"L,0,1,4,1"}));
    }
    void TearDown() override
    {
        lithPatList.clear();
        patternDetail = savedDetail;
        WellDrawingTest::TearDown();
    }
    int savedDetail = 1;
};

TEST_P(LithologyColumn, AsTextWithFootnotesHatchingAndMinimumHeight)
{
    const std::string longName = "Sandstone, very fine, argillaceous, calcareous, with glauconite";
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY, {new IntLithZone(1010, 1030, 1001, "Claystone", "CLST"),
                                                     new IntLithZone(1040, 1041, 1001, longName, "SST")});
    LithologyColumnOptions o;
    o.asText = 1;
    RecordingDisplay d;
    drawIntLithPanel(&d, nullptr, well.get(), lithologies.get(), column(1000, 1100, 20), o);
    std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Claystone");
    EXPECT_EQ(texts[0].font.height, 30);
    // The long name does not fit its zone, so a footnote mark stands there and the name itself
    // goes to the chart's key.
    EXPECT_EQ(texts[1].text, "*1");
    EXPECT_EQ(chartKeyList.entries().at(0).text, longName);
    // The second is shown 4 mm high (88.5 to 92.5 mm): its boundaries.
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    auto across = [&](int y) {
        return std::any_of(lines.begin(), lines.end(), [y](const RecordedFigure& f) {
            return f.points[0] == (zPoint{110, y}) && f.points[1] == (zPoint{290, y});
        });
    };
    // 1040 to 1041 m is y 900 to 910; widened to 40 units about its middle, 905, it runs from 885
    // to 925.
    EXPECT_TRUE(across(885));
    EXPECT_TRUE(across(925));
    // The gap between them is hatched, and nothing is filled with a pattern.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const RecordedFigure& f) {
        // The blue pen tells hatching from boundaries. It starts at the first zone's base, 1030 m
        // or y 800, 10 units in from the column's edge.
        return f.points[0] == (zPoint{110, 800}) && f.pen.color() == zColor(0, 0, 255);
    }));
    EXPECT_EQ(d.count(RecordedFigure::Polygon), 0);
    EXPECT_EQ(lithPatList.find(1001)->used, 0);
}

TEST_P(LithologyColumn, PatternsKeepTrueHeightsAndLeaveGapsEmpty)
{
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY, {new IntLithZone(1010, 1030, 1001, "Claystone", "CLST"),
                                                     new IntLithZone(1040, 1041, 1001, "Claystone", "CLST")});
    RecordingDisplay d;
    drawIntLithPanel(&d, nullptr, well.get(), lithologies.get(), column(1000, 1100, 20), {});
    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    // One metre stays 10 units high here, without the minimum height that text mode gives the same
    // zone.
    EXPECT_EQ(fills[1].points, (std::vector<zPoint>{{100, 900}, {300, 900}, {300, 910}, {100, 910}}));
    // Outlined in black, no boundary styles, no hatching, no text.
    EXPECT_EQ(fills[1].pen.color(), zColor(0, 0, 0));
    EXPECT_EQ(fills[1].pen.width(), 1);
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        EXPECT_NE(f.pen.color(), zColor(0, 0, 255));
    EXPECT_EQ(d.count(RecordedFigure::Text), 0);
    // Two zones were filled with this pattern and used is still 1: it marks use and does not count
    // fills.
    EXPECT_EQ(lithPatList.find(1001)->used, 1);
}

TEST_P(LithologyColumn, OnlyWhatTheRepaintAreaMeetsIsFilled)
{
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY, {new IntLithZone(1010, 1030, 1001, "Claystone", "CLST"),
                                                     new IntLithZone(1080, 1090, 1001, "Claystone", "CLST")});
    // The area is in millimetres of the page while figures are in tenths: its bottom, 75, is y
    // 750. The first zone (600 to 800) meets it and is drawn from its true top; the second starts
    // at 1300 and is left out.
    const zRect area{0, 0, 100, 75};
    RecordingDisplay d;
    drawIntLithPanel(&d, &area, well.get(), lithologies.get(), column(1000, 1100, 20), {});
    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points[0], (zPoint{100, 600}));

    // Zoomed out beyond 3, fills show their background only.
    patternDetail = 0;
    RecordingDisplay far;
    drawIntLithPanel(&far, nullptr, well.get(), lithologies.get(), column(1000, 1100, 20), {});
    // No area is passed this time, so both zones are filled, but the pattern's own line is not
    // drawn.
    EXPECT_EQ(far.count(RecordedFigure::Polygon), 2);
    EXPECT_EQ(far.count(RecordedFigure::Line), 0);
}

TEST_P(LithologyColumn, GrainSizeWidensTheOutline)
{
    auto* zone = new IntLithZone(1010, 1030, 1001, "Claystone", "CLST");
    // The profile is in page millimetres: (34, 60) and (36, 80) become (340, 600) and (360, 800),
    // which is 40 and 60 units beyond the column's right edge at 300.
    zone->profileX() = {34, 36};
    zone->profileY() = {60, 80};
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY, {zone});
    LithologyColumnOptions o;
    o.grainSize = 1;
    RecordingDisplay d;
    drawIntLithPanel(&d, nullptr, well.get(), lithologies.get(), column(1000, 1100, 20), o);
    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    // The outline runs from the profile's foot along the base, up the left side, along the top and
    // down the profile to where it began. (340, 600) comes twice, as the end of the top edge and
    // as the profile's first point.
    EXPECT_EQ(fills[0].points, (std::vector<zPoint>{{360, 800},
                                                    {300, 800},
                                                    {100, 800},
                                                    {100, 600},
                                                    {300, 600},
                                                    {340, 600},
                                                    {340, 600},
                                                    {360, 800}}));
    // The pattern covers the column only: its clip region is the column.
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        EXPECT_EQ(f.clip, (zRect{100, 600, 300, 800}));
}

TEST_P(LithologyColumn, QualifierSymbolsAcrossTheColumn)
{
    // 40 % of the column's 200 units is 80, so aligned right it spans x 220 to 300; 1020 m is y
    // 700, with 10 units above and below.
    auto* stringer = new LithQualifier(1020, 1020, 'S', 40, 4001, "", "lsstr");
    stringer->setAlignment('R');
    auto* symbol = new LithQualifier(1050, 1050, 'A', 95, 3018, "", "fish");
    auto* text = new LithQualifier(1060, 1060, 'Z', 50, 0, "Gas peak", "");
    // SetUp makes no pattern 2222, so this qualifier adds no polygon to the two expected and
    // leaves a request for loading instead.
    auto* unknown = new LithQualifier(1070, 1070, 'Q', 50, 2222, "", "");
    auto qualifiers = list(IGD_LITHOLOGY_QUALIFIERS, {stringer, symbol, text, unknown});
    RecordingDisplay d;
    drawIntLithSymbols(&d, well.get(), qualifiers.get(), column(1000, 1100, 20), 0);

    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    // The stringer: 40 % of the column wide, ending at its right edge, 2 mm high.
    EXPECT_EQ(fills[0].points, (std::vector<zPoint>{{220, 690}, {300, 690}, {300, 710}, {220, 710}}));
    // The fish: a 5 mm cell around 95 % of the width, cut at the right edge.
    EXPECT_EQ(fills[1].points.size(), 9u);
    std::vector<RecordedFigure> eye = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(eye.size(), 1u);
    // 95 % of the width is x 290 and 1050 m is y 1000. Half the 50-unit cell on each side gives x
    // 265 to 315, cut to 300, and y 975 to 1025.
    EXPECT_EQ(eye[0].clip, (zRect{265, 975, 300, 1025}));
    EXPECT_EQ(lithPatList.find(4001)->used, 1);
    EXPECT_EQ(lithPatList.find(3018)->used, 1);
    // The background mode and font used for the symbols must not stay selected, or they would
    // affect whatever is drawn next on the same display.
    EXPECT_EQ(d.backMode(), TRANSPARENT);
    EXPECT_EQ(d.font(), nullptr);
    // The missing pattern waits for loading after the paint.
    EXPECT_EQ(lithPatList.loadRequested(), 1);
}

TEST_P(LithologyColumn, NothingWithoutAWell)
{
    // Both lists hold entries that could be drawn, so an empty recording comes from the null well
    // and not from missing data.
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY, {new IntLithZone(1010, 1030, 1001, "Claystone", "CLST")});
    auto qualifiers = list(IGD_LITHOLOGY_QUALIFIERS, {new LithQualifier(1020, 1020, 'A', 50, 3018, "", "")});
    RecordingDisplay d;
    drawIntLithPanel(&d, nullptr, nullptr, lithologies.get(), column(1000, 1100, 20), {});
    drawIntLithSymbols(&d, nullptr, qualifiers.get(), column(1000, 1100, 20), 0);
    EXPECT_TRUE(d.figures().empty());
}

TEST_P(LithologyColumn, NothingLoadsWhilePainting)
{
    // Without the fixture's patterns the list can be filled from the database alone, and the
    // counts below start from 0.
    lithPatList.clear();
    db->exec("INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size) VALUES (1002, 'Shale', 'SH', 'N', 1), "
             "(1003, 'Siltstone', 'SLST', 'N', 2)");
    db->exec("INSERT INTO VXLTHPAT (lith_id, line, descr) VALUES (1002, 0, '1,4,4,0'), (1003, 0, '1,4,4,1'), "
             "(1003, 1, 'L,0,1,4,1')");
    auto lithologies = list(IGD_INTERVAL_LITHOLOGY,
                            {new IntLithZone(1010, 1020, 1003), new IntLithZone(1020, 1030, 1002)});
    RecordingDisplay d;
    // The first call finds no pattern: it draws nothing and adds nothing to the list, but it
    // leaves the request that loadRequested serves below.
    fillLithologyRect(&d, 1003, 0, 0, 10, 10, 0);
    EXPECT_TRUE(d.figures().empty());
    EXPECT_EQ(lithPatList.count(), 0);

    // After the paint the requested pattern is loaded, and drawn next time.
    EXPECT_EQ(lithPatList.loadRequested(), 1);
    // The same call as before the loading, so the difference comes from the loaded pattern alone.
    fillLithologyRect(&d, 1003, 0, 0, 10, 10, 0);
    EXPECT_FALSE(d.figures().empty());
    EXPECT_EQ(lithPatList.find(1003)->used, 1);

    // A panel binding its well loads what its lists use.
    loadPatternsFor(lithologies.get());
    // The zones use 1003 and 1002. The first is in the list already and is not added again, so the
    // count goes from 1 to 2 with Shale last.
    EXPECT_EQ(lithPatList.count(), 2);
    EXPECT_EQ(lithPatList.patterns().back()->descr, "Shale");
    EXPECT_TRUE(messages.shown().empty());
}

// TEST_P bodies run only once their suite is instantiated with parameters, so the tests above
// depend on this line.
VX_WELL_DRAWING_SUITE(LithologyColumn);
