// The chart key's sections: the flow of rows into 48 mm columns, the
// overflow mark, and each section's rows.
#include "chart/ChartKeySections.h"
#include "chart/Cline.h"
#include "drawing/DrawingScope.h"
#include "model/AbundanceScheme.h"
#include "model/WellList.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "tests/chart/WellDrawingFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using KeyLayout = DrawingTest;

// A row fits while y plus its space stays within the bottom: 93 + 7 = 100 still does, 95 + 7 = 102
// does not. Then x moves on by one 48 mm column and y goes to 11, 1 mm below the columns' start.
// The answer is 1 only if the new column lies inside the key: 48 + 48 = 96 fits a width of 96 but
// not one of 48. On a 0 the cursor has moved all the same.
TEST_F(KeyLayout, RowsFlowIntoColumnsOfTheKeyArea)
{
    struct Case {
        float x, y, space;
        float keyWidth;
        int result;
        float newX, newY;
    };
    // Key from x 0, columns start at y 10, bottom 100.
    for (const Case& c : std::vector<Case>{{0, 50, 7, 48, 1, 0, 50},
                                           {0, 93, 7, 48, 1, 0, 93},      // exactly to the bottom
                                           {0, 95, 7, 48, 0, 48, 11},     // one column only
                                           {0, 95, 7, 96, 1, 48, 11},     // a second column
                                           {48, 95, 18, 96, 0, 96, 11}}) {
        float x = c.x, y = c.y;
        EXPECT_EQ(keyLayoutNextRow(x, y, keyColumnWidth, c.space, 10, 0, c.keyWidth, 100), c.result) << c.y;
        EXPECT_FLOAT_EQ(x, c.newX);
        EXPECT_FLOAT_EQ(y, c.newY);
    }
}

// Figures are recorded at 10 units to the millimetre, so a cursor y of 10 shows up as 100. The
// heading and each row take 3 mm.
TEST_F(KeyLayout, BoundaryTypesAndTheOverflowMark)
{
    const std::vector<std::string> names = {"Possible",       "Probable", "Confident", "Unconformable",
                                            "?Unconformable", "Fault",    "?Fault"};
    RecordingDisplay d;
    float x = 0, y = 10;
    EXPECT_EQ(drawKeyBoundaryTypes(&d, {0, 10, 96, 200}, "IGD Boundary Key", x, y), 1);
    std::vector<std::string> texts = d.texts();
    EXPECT_EQ(texts.front(), "IGD Boundary Key");
    for (const std::string& n : names)
        EXPECT_NE(std::find(texts.begin(), texts.end(), n), texts.end()) << n;
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 10 + 3 + 7 * 3);
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(t[0].points[0], (zPoint{10, 100}));
    EXPECT_EQ(t[0].font.height, 25);
    EXPECT_EQ(t[0].font.weight, 700);
    // The first row's top is at 10 + 3 = 13 mm, and the name starts at 10.5 mm, clear of the
    // sample that ends at 9.
    EXPECT_EQ(t[1].points[0], (zPoint{105, 130}));   // "Possible"
    // Each sample boundary runs from 1 to 9 mm, 1.5 mm below its row's top.
    EXPECT_EQ(d.figuresOf(RecordedFigure::Line)[0].points, (std::vector<zPoint>{{10, 145}, {20, 145}}));

    // A key of one column that is full after four rows: the mark, and the
    // cursor where the last row left it.
    RecordingDisplay full;
    x = 0;
    y = 10;
    // The four rows start at 13, 16, 19 and 22 mm and leave y at 25. The fifth name is refused
    // there, and unlike keyLayoutNextRow on a 0 the section hands back x and y unmoved.
    EXPECT_EQ(drawKeyBoundaryTypes(&full, {0, 10, 48, 30}, "IGD Boundary Key", x, y), 0);
    texts = full.texts();
    EXPECT_EQ(texts.back(), "more...");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Unconformable"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "?Unconformable"), 0);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 25);
    EXPECT_EQ(full.figuresOf(RecordedFigure::Text).back().points[0], (zPoint{400, 270}));
    const std::string script = full.script();
    // Two strokes fence the mark off: along its top from 48 back to 40 mm, then down its left side
    // from 27 to the bottom at 30. The text starts in their corner.
    EXPECT_NE(script.find("M480,270 L400,270 L400,300 T400,270'more...'"), std::string::npos);
}

TEST_F(KeyLayout, HeadingsAloneAndHeadingsThatDoNotFit)
{
    // No room for a heading: only the mark, and the cursor stays.
    RecordingDisplay d;
    float x = 0, y = 25;
    EXPECT_EQ(drawKeyReworkedCaved(&d, {0, 10, 48, 30}, "Taxon Occurrence", x, y), 0);
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"more..."}));
    EXPECT_FLOAT_EQ(y, 25);
}

TEST_F(KeyLayout, ReworkedAndCavedMarksInTheirColours)
{
    reworkedColour = zColor(0, 200, 0);
    cavedColour = zColor(200, 0, 200);
    RecordingDisplay d;
    d.setTextColor(zColor(0, 0, 50));
    float x = 0, y = 10;
    EXPECT_EQ(drawKeyReworkedCaved(&d, {0, 10, 48, 100}, "Taxon Occurrence", x, y), 1);
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1].text, "R");
    EXPECT_EQ(t[1].textColor, zColor(0, 200, 0));
    EXPECT_EQ(t[2].text, "Reworked");
    // The label is back in the display's own text colour, so a mark's colour must be undone before
    // the label is written.
    EXPECT_EQ(t[2].textColor, zColor(0, 0, 50));
    EXPECT_EQ(t[2].points[0], (zPoint{75, 130}));
    EXPECT_EQ(t[3].textColor, zColor(200, 0, 200));
    EXPECT_EQ(d.textColor(), zColor(0, 0, 50));
    reworkedColour = cavedColour = zColor(0, 255, 0);
}

TEST_F(KeyLayout, CorrelationLinesMoveTheCursorRight)
{
    clearLines();
    const struct {
        int style;
        const char* label;
    } lines[] = {{0, "Inherited"}, {1, "Possible"}, {4, "Unconformable"}, {5, "?Unconformable"}};
    for (const auto& l : lines) {
        auto* c = new Cline();
        c->style = l.style;
        c->label = l.label;
        c->colour = zColor(200, 0, 0);
        c->width = 0.5f;
        insertLineAt(c, int(clineList.count()));
    }
    // In age mode each line has a copy drawn across the age gaps: the key
    // lists the line once.
    CH_SPCLINE = 1;
    deriveCorrelationCopies();
    ASSERT_EQ(clineList.count(), 8u);
    RecordingDisplay d;
    ScopedFont font(&d, "Arial", 2.0f, 400);
    float x = 0, y = 10;
    EXPECT_EQ(drawKeyLineItem(&d, {0, 10, 96, 200}, "Correlation lines", x, y), 1);
    // Unlike the boundary section, which leaves x at 0, this one leaves it 1 mm to the right, and
    // a section drawn next with the same cursor starts from there.
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 10 + 3 + 4 * 3);
    EXPECT_EQ(d.texts(),
              (std::vector<std::string>{"Correlation lines", "Inherited", "Possible", "Unconformable", "?Unconformable"}));
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(t[0].points[0], (zPoint{10, 100}));
    // Each sample 5 mm from x' = 1 mm, the label 6 mm on, centred on the sample.
    EXPECT_EQ(t[1].text, "Inherited");
    EXPECT_EQ(t[1].points[0], (zPoint{70, 130}));
    std::vector<RecordedFigure> samples = d.figuresOf(RecordedFigure::Line);
    EXPECT_EQ(samples[0].points, (std::vector<zPoint>{{10, 140}, {60, 140}}));
    EXPECT_EQ(samples[0].pen.color(), zColor(200, 0, 0));
    EXPECT_EQ(samples[0].pen.width(), 5);
    // Short dashes (0.5 mm in every 1.5 mm), then a wave of one 6-step period.
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                            [](const RecordedFigure& f) { return f.points[0].y == 170; }),
              4);
    // The dashes above start 0, 1.5, 3 and 4.5 mm into the 5 mm sample, the last ending just at
    // its end. The wave belongs to the third row, whose middle is at 13 + 2 * 3 + 1 = 20 mm; the
    // band of 195 to 205 keeps out the row below, at 230.
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                            [](const RecordedFigure& f) { return f.points[1].x >= 10 && f.points[0].y >= 195 &&
                                                                 f.points[0].y <= 205; }),
              6);
    clearLines();
}

TEST_F(KeyLayout, ASwatchIsFramedOnEveryPageAsOnTheScreen)
{
    // The key's 5 mm squares of an area and a stringer lithology on displays
    // mapped as their owners map them: a printed page that shrinks the chart
    // so far that a square is under a millimetre on the paper frames it as
    // the screen at that scale does, so that swatches of like colours stay
    // told apart.
    lithPatList.clear();
    // One id from each range asked for below. The field used is set because the key passes over
    // lithologies that the chart does not use.
    for (auto [id, kind, header] : {std::tuple{1001L, 'N', "1,4,4,1,&H80C0FF"}, std::tuple{4001L, 'S', "1,4,2,1"}}) {
        auto* p = new LithPatBase(id);
        p->kind = kind;
        p->applyHeader(header);
        p->applyLine(1, "L,0,1,4,1");
        p->descr = kind == 'N' ? "Claystone" : "Limestone stringers";
        p->used = 1;
        lithPatList.append(p);
    }
    struct Case {
        const char* what;
        int kind;
        int window;   // logical units across the 210 mm device
        bool framed;
    };
    // At 10 units to the millimetre the 210 mm device shows 2100 units at full size. The tile's
    // 2110 is almost that; 9240 / 2100 = 4.4 leaves a 5 mm square 1.1 mm on the device, and 27300
    // / 2100 = 13 leaves 0.4 mm.
    const Case cases[] = {
        {"screen zoomed out 13 times", zDisplayScreen, 27300, true},
        {"tile", zDisplayPrinter, 2110, true},
        {"page shrinking the chart 4.4 times", zDisplayPrinter, 9240, true},
        {"page shrinking it 13 times", zDisplayPrinter, 27300, true},
    };
    const zColor black(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDisplay d(c.kind);
        showAcross(d, c.window);
        for (auto [lowest, highest] : {std::pair{1000L, 1999L}, std::pair{4000L, 4999L}}) {
            // Both ranges draw on one display at the same place, so the figures of the first must
            // go, or its frame would count for the second.
            d.clear();
            float x = 0, y = 10;
            ASSERT_EQ(drawKeyLithologies(&d, {0, 10, 96, 200}, lowest, highest, "Lithology", x, y), 1);
            // The square from (1, 16) to (6, 21) mm; a side of its frame.
            int sides = 0;
            // Only a black stroke along the whole top edge counts, so shorter strokes and other
            // colours inside the square cannot pass for a frame.
            for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
                sides += f.pen.color() == black && f.points == std::vector<zPoint>{{10, 160}, {60, 160}} ? 1 : 0;
            EXPECT_EQ(sides > 0, c.framed) << lowest << ": " << d.script();
            EXPECT_FALSE(d.figuresOf(RecordedFigure::Polygon).empty()) << lowest;
        }
    }
    lithPatList.clear();
}

// TEST_P bodies run once for each parameter of the suite, so lithologies and wells put into the
// shared lists are removed at the end of a test.
class KeySections : public WellDrawingTest {};

TEST_P(KeySections, LithologiesUsedInTheChart)
{
    lithPatList.clear();
    auto add = [](long id, char kind, const char* header, const char* descr, long used) {
        auto* p = new LithPatBase(id);
        p->kind = kind;
        p->applyHeader(header);
        p->applyLine(1, "L,0,1,4,1");
        p->descr = descr;
        p->used = used;
        lithPatList.append(p);
    };
    // Only Claystone and Other are due in the first key: Shale has used 0, and ids 3018 and 4001
    // lie outside 1000 to 1999.
    add(1001, 'N', "1,4,4,1,&H80C0FF", "Claystone", 1);
    add(1002, 'N', "1,4,4,1", "Shale", 0);
    add(1500, 'X', "1,4,4,1", "Other", 1);
    add(3018, 'A', "1,5,5,0", "Fish remains", 1);
    add(4001, 'S', "1,4,2,1", "Limestone stringers", 1);
    CHRTTIMUL = 2.0f;
    RecordingDisplay d;
    float x = 0, y = 10;
    const KeyArea area{0, 10, 96, 200};
    EXPECT_EQ(drawKeyLithologies(&d, area, 1000, 1999, "Base Lithology", x, y), 1);
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Base Lithology", "Claystone", "Other"}));
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(t[0].points[0], (zPoint{10, 120}));
    EXPECT_EQ(t[0].font.height, 50);   // lithology headings grow with the multiplier
    EXPECT_EQ(t[1].points[0], (zPoint{75, 170}));
    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points, (std::vector<zPoint>{{10, 160}, {60, 160}, {60, 210}, {10, 210}}));
    // The heading and the two rows take 6 mm each, which leaves 1 mm below a 5 mm square: the
    // first square runs from 16 to 21, and y ends at 28.
    EXPECT_FLOAT_EQ(y, 10 + 6 + 2 * 6);

    RecordingDisplay symbols;
    x = 0;
    y = 10;
    EXPECT_EQ(drawKeyLithologies(&symbols, area, 3000, 3999, "Lithology Accessories", x, y), 1);
    // The fish's cell centred in the square: 5 mm around (3.5, 18.5).
    std::vector<RecordedFigure> eye = symbols.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(eye.size(), 1u);
    // The clip is the 5 mm square itself, so no part of this figure can spill into the
    // neighbouring rows or the label.
    EXPECT_EQ(eye[0].clip, (zRect{10, 160, 60, 210}));

    RecordingDisplay strips;
    x = 0;
    y = 10;
    EXPECT_EQ(drawKeyLithologies(&strips, area, 4000, 4999, "Lithology Stringers", x, y), 1);
    // A stringer fills a strip 2 mm high, from 17.5 to 19.5 mm, about the square's middle at 18.5.
    EXPECT_EQ(strips.figuresOf(RecordedFigure::Polygon).at(0).points,
              (std::vector<zPoint>{{10, 175}, {60, 175}, {60, 195}, {10, 195}}));
    lithPatList.clear();
}

TEST_P(KeySections, SamplingAndCoreCorrections)
{
    // Core 2 of well 1 is the only one with 'N' in recovered, and it has no line in the lists
    // expected below.
    db->exec("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES "
             "(1, 1000, 1010, '1', 'Y'), (1, 1100, 1110, '2', 'N'), (2, 1000, 1010, '5', 'Y')");
    auto* alpha = new Well(1);
    auto* bravo = new Well(2);
    alpha->loadCores(0);
    bravo->loadCores(0);
    // Bravo goes in first although Alpha must be listed first: the order comes from the insertion
    // by name.
    insertWellByName(wellList, bravo);
    insertWellByName(wellList, alpha);

    struct Case {
        int core, other;
        std::vector<std::string> texts;
    };
    // CH_OTHERCR alone brings in the corrections here. Alpha's core has moved by +2.5 m; Bravo's
    // 1000 and 1010 m appear in feet, as 1000 / 0.3048 = 3280.84, and with "(no data)" in place of
    // corrected depths.
    const std::vector<Case> cases = {
        {0, 0, {"Sampling", "Cutting", "Core", "Sidewall core"}},
        {0, 1,
         {"Sampling", "Cutting", "Core", "Sidewall core", "Corrected core", "Corrected Cutting", "Core corrections",
          "Alpha 1", "1 : 1000.00 - 1010.00m (+1002.50-+1012.50)", "Bravo 1", "5 : 3280.84 - 3313.65` (no data)"}},
    };
    for (const Case& c : cases) {
        CH_CORECR = c.core;
        CH_OTHERCR = c.other;
        RecordingDisplay d;
        float x = 0, y = 10;
        EXPECT_EQ(drawKeySampling(&d, {0, 10, 96, 300}, "Sampling", x, y), 1);
        EXPECT_EQ(d.texts(), c.texts);
        EXPECT_FLOAT_EQ(y, 10 + 3 * float(c.texts.size()));
    }
    // The symbols: a line, a line with a black dot, a black triangle.
    CH_OTHERCR = 0;
    // Without corrections three rows are drawn, so the single dot and the single triangle are
    // those of Core and Sidewall core.
    RecordingDisplay symbols;
    float x = 0, y = 10;
    drawKeySampling(&symbols, {0, 10, 96, 300}, "Sampling", x, y);
    EXPECT_EQ(symbols.count(RecordedFigure::Ellipse), 1);
    EXPECT_EQ(symbols.figuresOf(RecordedFigure::Ellipse)[0].brush.color(), zColor(0, 0, 0));
    ASSERT_EQ(symbols.count(RecordedFigure::Polygon), 1);
    EXPECT_EQ(symbols.figuresOf(RecordedFigure::Polygon)[0].points[0].x, 10);

    // A full key ends the rows but goes on listing the corrections, each
    // with the mark, and answers 0.
    CH_OTHERCR = 1;
    RecordingDisplay full;
    x = 0;
    y = 10;
    EXPECT_EQ(drawKeySampling(&full, {0, 10, 48, 30}, "Sampling", x, y), 0);
    std::vector<std::string> texts = full.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Core corrections"), 1);
    // The corrections have five lines: their heading, two wells and two cores.
    EXPECT_GE(std::count(texts.begin(), texts.end(), "more..."), 5);
    wellList.deleteWells();
}

TEST_P(KeySections, AbundanceLevels)
{
    db->exec("INSERT INTO ABNSCHME (scheme_id, name) VALUES (7, 'Counts'), (8, 'Presence')");
    db->exec("INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min, output_val) VALUES "
             "(7, 1, 'Rare', 'R', 1, 1), (7, 2, 'Common', 'C', 5, 2), (7, 3, 'Abundant', 'A', 20, 3), "
             "(7, 4, 'Flood', 'F', 100, 4), (8, 1, 'Present', '+', 0, 1)");
    Abns counts, presence;
    counts.loadById(7);
    presence.loadById(8);
    RecordingDisplay d;
    float x = 0, y = 10;
    EXPECT_EQ(drawKeyAbundances(&d, {0, 10, 96, 200}, counts, x, y), 1);
    EXPECT_EQ(d.texts(),
              (std::vector<std::string>{"Counts", "Rare ( 1  )", "Common ( 5  )", "Abundant ( 20  )", "Flood ( 100 + )"}));
    std::vector<RecordedFigure> bars = d.figuresOf(RecordedFigure::Rectangle);
    ASSERT_EQ(bars.size(), 4u);
    // 2.5 mm high, 0.625, 1.25, 1.875 and 2.5 mm wide about x 3.5.
    EXPECT_EQ(bars[0].points, (std::vector<zPoint>{{31, 130}, {38, 155}}));
    // Edges are cut down to whole units: the first bar's left edge, 3.5 - 0.3125 = 3.1875 mm,
    // gives 31, and this one's right edge, 4.75 mm, gives 47. The widths grow by a quarter of 2.5
    // mm per level.
    EXPECT_EQ(bars[3].points, (std::vector<zPoint>{{22, 220}, {47, 245}}));
    EXPECT_EQ(d.figuresOf(RecordedFigure::Text)[0].points[0], (zPoint{0, 100}));

    RecordingDisplay plus;
    x = 0;
    y = 10;
    EXPECT_EQ(drawKeyAbundances(&plus, {0, 10, 96, 200}, presence, x, y), 1);
    // The sign is written as a text of its own before the name, in place of a bar, and the name
    // has no minimum in brackets.
    EXPECT_EQ(plus.texts(), (std::vector<std::string>{"Presence", "+", "Present "}));
    EXPECT_EQ(plus.count(RecordedFigure::Rectangle), 0);
}

VX_WELL_DRAWING_SUITE(KeySections);
