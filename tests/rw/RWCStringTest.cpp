/*
 * Exercises searching, comparing, stripping, case change and windowing on RWCString, and the
 * cutting of a text into words by RWCTokenizer, which hands each word back as an RWCSubString. A
 * null window differs from an empty one, and the word loops depend on it, since they run until the
 * tokenizer returns a null window. The last test reads windows and tokens after their source texts
 * have gone, so they must not depend on the lifetime of the string object they came from.
 */
#include "platform/rw/RWCString.h"
#include "platform/rw/RWCTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

TEST(RWCString, CaseBlindSearchAndCompare)
{
    const RWCString name = "Globigerina bulloides (DEX)";
    // For the expected positions: "Globigerina" fills 0 to 10, "bulloides" starts at 12 and the
    // bracket stands at 22, in a text of 27 characters.
    struct Case { const char* pattern; RWCString::caseCompare cmp; std::size_t at; };
    for (const Case& c : std::vector<Case>{
             {"(DEX)", RWCString::exact, 22},
             {"(dex)", RWCString::exact, RW_NPOS},
             {"(dex)", RWCString::ignoreCase, 22},
             {"BULLOIDES", RWCString::ignoreCase, 12},
             {"", RWCString::ignoreCase, 0},
             {"Globigerina bulloides (DEX) and more", RWCString::ignoreCase, RW_NPOS},
         }) {
        EXPECT_EQ(name.index(c.pattern, 0, c.cmp), c.at) << c.pattern;
        EXPECT_EQ(name.contains(c.pattern, c.cmp), c.at != RW_NPOS) << c.pattern;
    }
    // The only b's stand at 3 and 12, so a search from 13 finds none; the start position itself is
    // included, as the search for DEX from 23 shows.
    EXPECT_EQ(name.index("b", 13, RWCString::ignoreCase), RW_NPOS);
    EXPECT_EQ(name.index("o"), 2u);
    EXPECT_EQ(name.index("DEX", 23), 23u);
    EXPECT_EQ(name.index("o", 3), 16u);
    EXPECT_EQ(name.index("DEX", 24), RW_NPOS);
    // A start beyond the end of the text must give RW_NPOS instead of reading past it.
    EXPECT_EQ(name.index("x", 99, RWCString::ignoreCase), RW_NPOS);

    EXPECT_EQ(RWCString("adm").compareTo("ADM", RWCString::ignoreCase), 0);
    // Without a mode the comparison is exact, and 'a' (97) sorts after 'A' (65).
    EXPECT_GT(RWCString("adm").compareTo("ADM"), 0);
    EXPECT_LT(RWCString("ab").compareTo("abc", RWCString::ignoreCase), 0);
    EXPECT_GT(RWCString("b").compareTo("A", RWCString::ignoreCase), 0);
    // Bytes above 127 are neither folded nor taken as negative.
    EXPECT_LT(RWCString("z").compareTo("\xc3\xa9"), 0);
}

TEST(RWCString, StripCaseAndSubStrings)
{
    RWCString s = "  Top of Zone  ";
    EXPECT_EQ(RWCString(s.strip(RWCString::both)), "Top of Zone");
    EXPECT_EQ(RWCString(s.strip(RWCString::leading)), "Top of Zone  ");
    // Without arguments strip takes blanks off the end only.
    EXPECT_EQ(RWCString(s.strip()), "  Top of Zone");
    EXPECT_EQ(RWCString(RWCString("000120").strip(RWCString::leading, '0')), "120");
    EXPECT_EQ(RWCString(RWCString("   ").strip(RWCString::both)), "");

    RWCString t = "Caved: no";
    // The free toUpper returns a changed copy, while the member toLower changes the string itself.
    EXPECT_EQ(toUpper(t), "CAVED: NO");
    EXPECT_EQ(t, "Caved: no");
    t.toLower();
    EXPECT_EQ(t, "caved: no");

    const RWCString w = "Top of sample";
    RWCSubString sub = w(4, 2);
    EXPECT_EQ(RWCString(sub), "of");
    EXPECT_EQ(sub.start(), 4u);
    EXPECT_EQ(sub[1], 'f');
    // Index 2 is one past the two-character window: it gives a terminator, not the blank that
    // follows "of" in the text.
    EXPECT_EQ(sub[2], '\0');
    EXPECT_EQ(w(7, 100).str(), "sample");
    EXPECT_EQ(w(13, 5).str(), "");
    // The text has 13 characters, so a window at 13 is empty but valid, while one at 50 is null.
    EXPECT_FALSE(w(13, 5).isNull());
    EXPECT_TRUE(w(50, 2).isNull());
    // Moving a window never writes into the string.
    sub = w(0, 3);
    EXPECT_EQ(sub.str(), "Top");
    EXPECT_EQ(w, "Top of sample");

    RWCString u = "é is not folded";
    u.toUpper();
    EXPECT_EQ(u, "é IS NOT FOLDED");

    std::ostringstream out;
    out << RWCString("a") + "b" + RWCString("c");
    EXPECT_EQ(out.str(), "abc");
    EXPECT_EQ(RWCString("abc").first('c'), 2u);
    EXPECT_EQ(RWCString("abcabc").last('a'), 3u);
    EXPECT_EQ(RWCString("abc").first('x'), RW_NPOS);
}

TEST(RWCTokenizer, WordsBetweenRunsOfWhiteSpace)
{
    struct Case { const char* text; std::vector<std::string> words; };
    for (const Case& c : std::vector<Case>{
             {"Lower  Miocene\tplanktonic\n zone", {"Lower", "Miocene", "planktonic", "zone"}},
             {"   ", {}},
             {"", {}},
             {"one", {"one"}},
             {" edge ", {"edge"}},
         }) {
        RWCString text = c.text;
        RWCTokenizer next(text);
        std::vector<std::string> got;
        for (RWCSubString w = next(); !w.isNull(); w = next())
            got.push_back(w.str());
        EXPECT_EQ(got, c.words) << c.text;
    }
    // The two semicolons count as one separator, so no empty token comes between b and c.
    RWCString csv = "a,b;;c";
    RWCTokenizer next(csv);
    EXPECT_EQ(next(",;").str(), "a");
    EXPECT_EQ(next(",;").str(), "b");
    EXPECT_EQ(next(",;").str(), "c");
    EXPECT_TRUE(next(",;").isNull());
}

TEST(RWCTokenizer, TokensAndSubStringsOutliveTheTextTheyCameFrom)
{
    // A tokenizer of a temporary text, and sub-strings of texts gone since.
    RWCTokenizer next(RWCString("Globigerina bulloides d'Orbigny 1826, North Sea"));
    RWCSubString zone = RWCString("Upper Miocene planktonic foraminifera zone N16")(6, 7);
    RWCSubString stripped = [] {
        RWCString text = "   Lower Pliocene sandstone with glauconite   ";
        return text.strip(RWCString::both);
    }();
    // Whatever reuses the memory those texts had.
    std::vector<std::string> reuse(16, std::string(60, '#'));

    std::vector<std::string> words;
    for (RWCSubString w = next(" ,"); !w.isNull(); w = next(" ,"))
        words.push_back(w.str());
    EXPECT_EQ(words, (std::vector<std::string>{"Globigerina", "bulloides", "d'Orbigny", "1826", "North", "Sea"}));
    EXPECT_EQ(zone.str(), "Miocene");
    // The window still reports its place in the vanished text: "Upper " takes 0 to 5, so "Miocene"
    // starts at 6.
    EXPECT_EQ(zone.start(), 6u);
    EXPECT_EQ(zone[0], 'M');
    EXPECT_EQ(stripped.str(), "Lower Pliocene sandstone with glauconite");
    EXPECT_EQ(RWCString(stripped), "Lower Pliocene sandstone with glauconite");
}
