/*
 * Checks the small text helpers for trimming, letter case, padding, number formatting and
 * splitting, mostly through tables of input and expected output. Helpers that trim, recase, pad or
 * strip change their argument in place, so the tables' inputs are copied first; the number writers
 * and splitFields return a new value. The tests share no state and need no order.
 */
#include "db/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, TrimRightRemovesBlanksAndControls)
{
    struct Case { std::string in, out; };
    for (const Case& c : std::vector<Case>{{"   ", ""}, {"ab\r\n", "ab"}, {"a b\t\x01", "a b"}, {"", ""}}) {
        std::string t = c.in;
        // The return value is the length left after trimming.
        EXPECT_EQ(trimRight(t), static_cast<int>(c.out.size())) << c.in;
        EXPECT_EQ(t, c.out);
    }
}

TEST(TextUtils, TrimLeftRemovesBelowBangAndHighBytes)
{
    std::string t = "\t  abc";
    trimLeft(t);
    EXPECT_EQ(t, "abc");
    // Both bytes of the leading accented letter go, while the same letter at the end stays.
    t = "\xC3\xA9t\xC3\xA9";
    trimLeft(t);
    EXPECT_EQ(t, "t\xC3\xA9");
}

TEST(TextUtils, CaseRules)
{
    struct Case { std::string in, proper, taxon; };
    // An apostrophe starts a new word for properCase, a digit does not: "O'Neil" but "2nd". The
    // taxon rule lowers names, yet puts spt, ssi, rri and ms in capitals and leaves ABC after
    // "SP." as it is.
    for (const Case& c : std::vector<Case>{
             {"BENTHIC FORAMINIFERA", "Benthic Foraminifera", "benthic foraminifera"},
             {"o'neil", "O'Neil", "o'neil"},
             {"2nd", "2nd", "2nd"},
             {"SP. ABC", "Sp. Abc", "sp. ABC"},
             {"Globigerina spt 1", "Globigerina Spt 1", "globigerina SPT 1"},
             {"a ssi b rri c ms d", "A Ssi B Rri C Ms D", "a SSI b RRI c MS d"},
         }) {
        std::string p = c.in, t = c.in;
        properCase(p);
        fixTaxonNameCase(t);
        EXPECT_EQ(p, c.proper) << c.in;
        EXPECT_EQ(t, c.taxon) << c.in;
    }
}

TEST(TextUtils, CaseChangesStopAfter1025Characters)
{
    std::string t(1100, 'a');
    strToUpper(t);
    // Positions 0 to 1024 are converted; the last 75 letters stay small.
    EXPECT_EQ(t.find('a'), 1025u);
}

TEST(TextUtils, PadAndStrip)
{
    std::string t = "abcde";
    // The width is exact: longer text is cut, not left alone.
    padRight(t, 3);
    EXPECT_EQ(t, "abc");
    t = "abcde";
    padRight(t, 8);
    EXPECT_EQ(t, "abcde   ");

    struct Case { std::string in; bool drop; std::string out; };
    // The flag decides whether a bare point goes too. Without a point, as in 1200, the zeros are
    // kept.
    for (const Case& c : std::vector<Case>{
             {"12.500", false, "12.5"}, {"12.0", true, "12"}, {"12.0", false, "12."}, {"1200", true, "1200"}}) {
        std::string s = c.in;
        stripTrailingZeros(s, c.drop);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(TextUtils, NumbersToText)
{
    // Under the decimal-comma run too: numbers are written with '.'.
    EXPECT_EQ(intToStr(-42), "-42");
    EXPECT_EQ(formatFloat(3.14159, 2), "3.14");
    EXPECT_EQ(formatFloatTrimmed(2.500, 3), "2.5");
    EXPECT_EQ(formatFloatTrimmed(7.0, 2), "7");
    // Digits are cut, not rounded, which would give 12.346. A negative count removes the point as
    // well, and missing decimals are not filled up.
    EXPECT_EQ(truncateDecimals("12.34567", 3), "12.345");
    EXPECT_EQ(truncateDecimals("12.34567", -1), "12");
    EXPECT_EQ(truncateDecimals("12", 3), "12");
    EXPECT_EQ(truncateDecimals("12.3", 3), "12.3");
    EXPECT_EQ(truncateDecimals(std::string(80, '1') + ".5", 2).size(), 51u);
}

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int n = 0; n < times; ++n)
        out += piece;
    return out;
}

} // namespace

TEST(TextUtils, SplitFields)
{
    using V = std::vector<std::string>;
    struct Case { std::string in; V out; };
    // A delimiter at the end adds no field, one at the start or a doubled one gives an empty
    // field. From 500 characters on the result is empty: "a|" and 497 letters make 499 and are
    // split.
    for (const Case& c : std::vector<Case>{
             {"a|b|", V{"a", "b"}},
             {"a||b", V{"a", "", "b"}},
             {"|a", V{"", "a"}},
             {"", V{}},
             {std::string(500, 'x'), V{}},
             {std::string(499, 'x'), V{std::string(499, 'x')}},
             // The limit counts characters: 499 three-byte letters are split.
             {"a|" + repeated("\u6f22", 497), V{"a", repeated("\u6f22", 497)}},
             {"a|" + repeated("\u6f22", 498), V{}},
         }) {
        EXPECT_EQ(splitFields(c.in, "|"), c.out) << c.in.substr(0, 20);
    }
    // Each character of the second argument is a delimiter by itself.
    EXPECT_EQ(splitFields("a b,c", " ,"), (V{"a", "b", "c"}));
}
