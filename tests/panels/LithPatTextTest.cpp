// Reading the stored pattern texts: the header and the definition lines.
#include "lithology/LithPatBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Turns pattern texts into the data a fill is drawn from and compares it with fixed expectations.
// A header gives the scale, the cell size, the number of lines and a colour; numbered definition
// lines then fill the slots up to that number, their coordinates multiplied by the scale, so the
// header has to be applied first. The last test checks the number, integer and colour readers by
// themselves.
TEST(LithPatText, HeaderFields)
{
    struct Case {
        std::string header;
        float scale, cellWidth, cellHeight;
        long lineCount;
        zColor background;
        std::uint32_t colour;
    };
    // The cell sizes are expected already multiplied by the scale: 0.5,8,4.2,3 gives 8 × 0.5 = 4
    // and 4.2 × 0.5 = 2.1. A scale read as 0 therefore makes both 0.
    const std::vector<Case> cases = {
        {"10,1,1,4,&HFF0000", 10, 10, 10, 4, {0, 0, 255}, 0xFF0000},   // blue: red is the lowest byte
        {"10,1,1,4,&H0000FF", 10, 10, 10, 4, {255, 0, 0}, 0x0000FF},
        {"10,1,1,4,255", 10, 10, 10, 4, {0, 0, 0}, 0},                 // no "&H": no colour
        {"10,,1,1,2", 10, 10, 10, 2, {0, 0, 0}, 0},                    // empty fields are skipped
        {"0.5,8,4.2,3,&h00ff00 ", 0.5f, 4, 2.1f, 3, {0, 255, 0}, 0x00FF00},
        {"1,0.7,0.29", 1, 0.7f, 0.29f, 0, {0, 0, 0}, 0},               // missing fields are 0
        {"", 0, 0, 0, 0, {0, 0, 0}, 0},
        {"x,1,1,1", 0, 0, 0, 1, {0, 0, 0}, 0},                         // no number: 0, so no cell
        // Out-of-range numbers are held within bounds.
        {"1,-4,3,-2", 1, -4, 3, 0, {0, 0, 0}, 0},
        {"1,1e30,2,99999999999", 1, LithPatBase::maxExtent, 2, LithPatBase::maxLines, {0, 0, 0}, 0},
        {"nan,1,1,1", 0, 0, 0, 1, {0, 0, 0}, 0},
        {"1,inf,1,1", 1, 0, 1, 1, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // A new pattern for each row, so that values of one header cannot stand in for fields the
        // next one lacks.
        LithPatBase p(1001);
        p.applyHeader(c.header);
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.header;
        EXPECT_FLOAT_EQ(p.cellWidth, c.cellWidth) << c.header;
        EXPECT_FLOAT_EQ(p.cellHeight, c.cellHeight) << c.header;
        EXPECT_EQ(p.lineCount, c.lineCount) << c.header;
        EXPECT_EQ(p.colour, c.colour) << c.header;
        EXPECT_EQ(p.backgroundColour(), c.background) << c.header;
    }
}

TEST(LithPatText, DefinitionLines)
{
    LithPatBase p(1001);
    p.applyHeader("10,1,1,9,&H0");
    const std::vector<std::string> texts = {
        "L,0,0.5,1,0.5",        // 1
        "CP,1,2,255,0,0",       // 2
        "CP,0,1",               // 3 keeps the colour of line 2
        "C,0.25,0.25,0.07,9,4", // 4 fields after the fourth number ignored
        "MOVETO,1,2",           // 5 code cut to 5 characters
        "CB,0,1,0,128",         // 6 the missing blue from line 3
        "E, 0.1 ,0.2",          // 7 blanks around numbers
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        p.applyLine(long(i) + 1, texts[i]);
    p.applyLine(10, "L,0,0,1,1");   // beyond the line count
    p.applyLine(9, "RE,0,0,0.3,0.3");  // line 8 stays empty

    ASSERT_EQ(p.lines.size(), 9u);
    const auto& l = p.lines;
    EXPECT_EQ(l[0].code, "L");
    EXPECT_FLOAT_EQ(l[0].x1, 0);
    EXPECT_FLOAT_EQ(l[0].y1, 5);
    EXPECT_FLOAT_EQ(l[0].x2, 10);
    EXPECT_FLOAT_EQ(l[0].y2, 5);
    EXPECT_EQ(l[1].penColour, zColor(255, 0, 0));
    EXPECT_EQ(l[1].dashStyle, 1);
    EXPECT_FLOAT_EQ(l[1].penWidth, 2.0f);
    EXPECT_EQ(l[2].penColour, zColor(255, 0, 0));
    EXPECT_EQ(l[2].dashStyle, 0);
    EXPECT_FLOAT_EQ(l[2].penWidth, 1.0f);
    EXPECT_FLOAT_EQ(l[3].x1, 2.5f);
    EXPECT_FLOAT_EQ(l[3].x2, 0.7f);
    EXPECT_FLOAT_EQ(l[3].y2, 90.0f);
    EXPECT_EQ(l[4].code, "MOVET");
    EXPECT_EQ(l[5].penColour, zColor(0, 128, 0));
    EXPECT_FLOAT_EQ(l[6].x1, 1.0f);
    EXPECT_FLOAT_EQ(l[6].y1, 2.0f);
    EXPECT_EQ(l[7].code, "");
    EXPECT_EQ(l[8].code, "RE");
    EXPECT_FLOAT_EQ(l[8].x2, 3.0f);
}

TEST(LithPatText, NumbersReadWithAPointWhateverTheLocale)
{
    struct Case {
        std::string text;
        double number;
        long integer;
    };
    // Reading stops at the first character that does not fit: +1.5e1 is 15 as a number but 1 as an
    // integer, which ends at the point, and 3,5 is 3 for both.
    for (const Case& c : std::vector<Case>{{"2.75", 2.75, 2},
                                           {" -0.29", -0.29, 0},
                                           {"+1.5e1", 15.0, 1},
                                           {"3,5", 3.0, 3},
                                           {"abc", 0.0, 0},
                                           {"", 0.0, 0}}) {
        EXPECT_DOUBLE_EQ(patternNumber(c.text), c.number) << c.text;
        EXPECT_EQ(patternInteger(c.text), c.integer) << c.text;
    }
    // &H has to open the text: behind an x, or missing, the colour is 0.
    EXPECT_EQ(patternColour("&HFFFFFF"), 0xFFFFFFu);
    EXPECT_EQ(patternColour("x&H10"), 0u);
    EXPECT_EQ(patternColour("16"), 0u);
}
