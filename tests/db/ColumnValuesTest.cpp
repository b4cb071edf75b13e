// The conversions every read path makes of a value delivered in one kind:
// texts in decimal whatever their prefix, whole numbers cut toward zero, and
// nothing beyond a 32-bit integer wrapped or cut to a wrong value.
#include "db/ColumnValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Both helpers pass the length without the terminating zero and hand back two results: whether the
// text holds a number, and the value through the reference. The tests check the two separately,
// since a text can hold a number and still give 0.
bool wholeOf(const char* text, int& value) { return integerFromText(text, std::strlen(text), value); }
bool numberOf(const char* text, double& value) { return numberFromText(text, std::strlen(text), value); }

} // namespace

TEST(ColumnValues, ATextReadsAsAWholeNumberInDecimal)
{
    struct Case {
        const char* text;
        bool holdsNumber;
        int whole;
    };
    // Reading stops at the first character that cannot continue the number, so "0x1A" gives the 0
    // before the x. The fraction goes before the range is judged: "2147483647.9" still gives
    // INT_MAX, while "2147483648" gives 0 and yet counts as a number.
    const Case cases[] = {
        {"010", true, 10},
        {"0x1A", true, 0},
        {" 2.7", true, 2},
        {"-2.7", true, -2},
        {"-0.29", true, 0},
        {"\t\n 7 ", true, 7},
        {"+5", true, 5},
        {"12abc", true, 12},
        {"1e3", true, 1000},
        {"2.5e-1", true, 0},
        {".5", true, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483647.9", true, INT_MAX},
        {"2147483648", true, 0},
        {"-2147483649", true, 0},
        {"3000000000", true, 0},
        {"99999999999999999999", true, 0},
        {"1e400", true, 0},
        {"inf", true, 0},
        {"nan", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"+-5", false, 0},
        {"abc", false, 0},
        {"Grüße 7", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a conversion that returns without setting the value fails here,
        // also where the text holds no number.
        int value = -99;
        EXPECT_EQ(wholeOf(c.text, value), c.holdsNumber) << '"' << c.text << '"';
        EXPECT_EQ(value, c.whole) << '"' << c.text << '"';
    }
    int value = -99;
    EXPECT_FALSE(integerFromText(nullptr, 0, value));
    EXPECT_EQ(value, 0);
    // Only the bytes given are read.
    EXPECT_TRUE(integerFromText("125", 2, value));
    // With a length of 2 the 5 of "125" stays unread.
    EXPECT_EQ(value, 12);
}

TEST(ColumnValues, ATextReadsAsANumberInDecimalWhateverTheLocale)
{
    // Unlike the whole number reading, which gives 0 for "1e400", a double keeps the overflow as
    // an infinity with its sign.
    const double huge = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        bool holdsNumber;
        double number;
    };
    // A comma ends the number, so "2,7" gives 2.0.
    const Case cases[] = {
        {"2048.29", true, 2048.29},   {" +0.7", true, 0.7},    {"-9.6666x", true, -9.6666},
        {"2,7", true, 2.0},           {"0x1A", true, 0.0},     {"1e308", true, 1e308},
        {"1e400", true, huge},        {"-1e400", true, -huge}, {"1e-400", true, 0.0},
        {"3000000000", true, 3e9},    {"", false, 0.0},        {"+-1", false, 0.0},
        {"abc", false, 0.0},          {" . ", false, 0.0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(numberOf(c.text, value), c.holdsNumber) << '"' << c.text << '"';
        EXPECT_EQ(value, c.number) << '"' << c.text << '"';
    }
}

TEST(ColumnValues, ANumberReadsAsAWholeNumberCutTowardZeroOrAsZeroBeyondRange)
{
    struct Case {
        double number;
        int whole;
    };
    // Accepted numbers lie strictly between -2147483649 and 2147483648. NaN compares false with
    // both bounds, so a check for being outside them would miss it.
    const Case cases[] = {
        {2048.29, 2048},
        {-0.7, 0},
        {-9.6666, -9},
        {2147483647.99, INT_MAX},
        {-2147483648.99, INT_MIN},
        {2147483648.0, 0},
        {-2147483649.0, 0},
        {3e9, 0},
        {1e308, 0},
        {-1e308, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(integerFromNumber(c.number), c.whole) << c.number;
    // Keeping only the low 32 bits would give -1294967296 here.
    EXPECT_EQ(integerFromWhole(3000000000LL), 0);
    EXPECT_EQ(integerFromWhole(LLONG_MIN), 0);
    EXPECT_EQ(integerFromWhole(INT_MIN), INT_MIN);
    EXPECT_EQ(integerFromWhole(-7), -7);
}
