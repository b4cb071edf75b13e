/*
 * Checks the prolog at the head of a DEX text, the reader that cuts such a text into sections, and
 * the splitting of a key line. The reader hands the header that ends one section on to the next
 * call through a string, so a caller must pass the same string each time. Prologs are compared as
 * a whole and also read back with different line ends. Only the last test uses a database, from
 * which the organisation and its place are taken when the caller gives none.
 */
#include "model/DexProlog.h"

#include "db/Database.h"
#include "platform/rw/RWDate.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Section {
    std::vector<std::string> lines;
    bool end;
};

// Every section of a text, as a reader that calls readDexSection in a loop sees them.
std::vector<Section> readAll(const std::string& text)
{
    std::istringstream in(text);
    std::vector<Section> out;
    std::string current;
    bool end = false;
    // The end flag starts false, so even an empty text yields one section. The section that sets
    // the flag is still added before the loop stops.
    while (!end) {
        Section s;
        readDexSection(in, current, s.lines, end);
        s.end = end;
        out.push_back(s);
    }
    return out;
}

// Expects plain line feeds: "a\nb" becomes "a\r\nb", but a text that already has carriage returns
// would get a second one.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

TEST(DexProlog, WrittenLines)
{
    // The date is English whatever the host's time locale.
    const bool german = std::setlocale(LC_TIME, "de_DE.UTF-8") != nullptr;
    // An empty scheme name leaves out the scheme line, while the empty line that closes the prolog
    // is written either way.
    for (const std::string& scheme : {std::string(), std::string("Basin Scheme 2")}) {
        std::ostringstream out;
        writeDexProlog(out, scheme, {"Vantorix Labs", "Aberdeen"});
        std::string expected = "[PROLOG]\n"
                               "File Format = DEX Paleo Data Exchange Format\n"
                               "Software = Vantorix\n"
                               "Data prepared by = Vantorix Labs\n"
                               "Location = Aberdeen\n"
                               "Date Locale = C\n"
                               "Date = " + RWDate::today().asString("%d-%b-%Y") + "\n";
        if (!scheme.empty())
            expected += "Using preferred terms from scheme = " + scheme + "\n";
        expected += "\n";
        EXPECT_EQ(out.str(), expected);
        // The expected text gets its date from the same RWDate call, so a German month on both
        // sides would still compare equal. This pattern is what demands the English name.
        EXPECT_TRUE(std::regex_search(out.str(), std::regex("\nDate = [0-3][0-9]-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|"
                                                            "Oct|Nov|Dec)-[0-9]{4}\n")));
    }
    // Put back before the skip, which returns from the test at once and would leave the German
    // locale to the tests that follow.
    std::setlocale(LC_TIME, "C");
    if (!german)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; written in the C locale only";
}

TEST(DexProlog, ReadBackWhateverTheLineEnds)
{
    std::ostringstream out;
    writeDexProlog(out, "Scheme A", {"Org", "Place"});
    // The template has brackets inside a value, an empty line in its middle and indented lines.
    // None of these may end the section, and the indent and the empty line must not come back.
    out << "[CHART TEMPLATE]\nTemplate name = Well overview\nTitle = [Draft]\n\n  Panel number = 1\n"
           "  Attributes : 1|70.0|0\n[END OF FILE]";
    const std::string lf = out.str();
    // Unix line ends, Windows line ends, and both with a final line break.
    for (const std::string& text : {lf, withCrLf(lf), lf + "\n", withCrLf(lf) + "\r\n"}) {
        std::vector<Section> sections = readAll(text);
        // The part before the first header, the prolog, the template and the end mark.
        ASSERT_EQ(sections.size(), 4u);
        EXPECT_EQ(sections[0].lines, std::vector<std::string>{""});   // before the first header
        const std::vector<std::string>& prolog = sections[1].lines;
        // The header, six key lines and the scheme line make eight; the closing empty line is
        // dropped. That puts the date at index 6.
        ASSERT_EQ(prolog.size(), 8u);
        EXPECT_EQ(prolog[0], "[PROLOG]");
        EXPECT_EQ(prolog[1], "File Format = DEX Paleo Data Exchange Format");
        EXPECT_EQ(prolog[7], "Using preferred terms from scheme = Scheme A");
        EXPECT_EQ(sections[2].lines, (std::vector<std::string>{"[CHART TEMPLATE]", "Template name = Well overview",
                                                               "Title = [Draft]", "Panel number = 1",
                                                               "Attributes : 1|70.0|0"}));
        // The last line counts even without a line break after it.
        EXPECT_EQ(sections[3].lines, std::vector<std::string>{"[END OF FILE]"});
        EXPECT_TRUE(sections[3].end);
        EXPECT_FALSE(sections[2].end);

        std::string key, value;
        char sep = 0;
        ASSERT_TRUE(splitDexKeyValue(prolog[6], key, value, sep));
        EXPECT_EQ(key, "Date");
        EXPECT_EQ(value, RWDate::today().asString("%d-%b-%Y"));
        EXPECT_EQ(sep, '=');
    }
}

TEST(DexProlog, SectionReaderStopsAtTheNextHeader)
{
    std::istringstream in("[PROLOG]\r\nSoftware = Vantorix\r\n\r\n   \r\n[CHART TEMPLATE]\r\nTemplate name = X\r\n");
    std::string current;
    // Old contents and a true flag go in, to show that the reader clears the lines and sets the
    // flag itself.
    std::vector<std::string> lines{"stale"};
    bool end = true;
    readDexSection(in, current, lines, end);
    // The text opens with a header, so the first call returns just the still empty current line
    // and keeps [PROLOG] for the second.
    EXPECT_EQ(lines, std::vector<std::string>{""});
    EXPECT_FALSE(end);
    EXPECT_EQ(current, "[PROLOG]\r");   // left as read; the next call trims it
    readDexSection(in, current, lines, end);
    EXPECT_EQ(lines, (std::vector<std::string>{"[PROLOG]", "Software = Vantorix"}));
    EXPECT_EQ(current, "[CHART TEMPLATE]\r");
    // The call that reaches the end also returns the last section, so a caller has to use the
    // lines before it tests the flag.
    readDexSection(in, current, lines, end);
    EXPECT_EQ(lines, (std::vector<std::string>{"[CHART TEMPLATE]", "Template name = X"}));
    EXPECT_TRUE(end);
    EXPECT_EQ(current, "");
    // Reading on at the end gives only the empty header.
    readDexSection(in, current, lines, end);
    EXPECT_EQ(lines, std::vector<std::string>{""});
    EXPECT_TRUE(end);
}

TEST(DexProlog, FilesWithoutAPrologOrWithBrokenLines)
{
    // No prolog: the first section read is the template itself.
    std::vector<Section> s = readAll("[CHART TEMPLATE]\nTemplate name = X\n");
    // The template is at index 1, because the part before a header is a section even when nothing
    // stands there.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].lines.front(), "[CHART TEMPLATE]");

    // Nothing at all.
    s = readAll("");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].lines, std::vector<std::string>{""});
    EXPECT_TRUE(s[0].end);

    // A broken header ('[' without ']') and a key line without a separator stay data.
    s = readAll("[PROLOG\nSoftware Vantorix\n[PROLOG]\n");
    ASSERT_EQ(s.size(), 2u);
    // Data ahead of the first real header is kept, behind the empty entry that the first section
    // starts with.
    EXPECT_EQ(s[0].lines, (std::vector<std::string>{"", "[PROLOG", "Software Vantorix"}));

    // An equals sign separates even when a colon comes before it, as in the Attributes case; the
    // colon counts only in a line without one. An empty key or an empty value is still a split.
    struct Case { const char* line; bool split; const char* key; const char* value; char sep; };
    for (const Case& c : std::vector<Case>{
             {"Date = 13-Dec-2026", true, "Date", "13-Dec-2026", '='},
             {"Name:Value", true, "Name", "Value", ':'},
             {"Time = 12:30", true, "Time", "12:30", '='},
             {"  Attributes :  a=b \r", true, "Attributes :  a", "b", '='},   // the first = wins
             {"= orphan value", true, "", "orphan value", '='},
             {"Key =", true, "Key", "", '='},
             {"Software Vantorix", false, "old key", "old value", '?'},
             {"", false, "old key", "old value", '?'},
         }) {
        // Marker values show that a line without a separator leaves all three outputs as they
        // were.
        std::string key = "old key", value = "old value";
        char sep = '?';
        EXPECT_EQ(splitDexKeyValue(c.line, key, value, sep), c.split) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
        EXPECT_EQ(sep, c.sep) << c.line;
    }
}

TEST(DexProlog, VersionText)
{
    // The whole text must match. The day takes a blank in front when it has one digit: " 5"
    // passes, "05" does not.
    EXPECT_TRUE(std::regex_match(buildVersionText(),
                                 std::regex("v2\\.0 for Win32, Built on: [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} at: "
                                            "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
        << buildVersionText();
}

// A suite of its own, since GoogleTest does not let plain TEST cases and fixture tests share a
// suite name.
class DexOrganisationTest : public SchemaTest {};

TEST_P(DexOrganisationTest, ComesFromTheSystemPreferences)
{
    std::ostringstream none;
    // Without the third argument the names come from PREF_SYSTEM. Missing rows leave both key
    // lines in place with nothing after the equals sign.
    writeDexProlog(none, "");
    EXPECT_NE(none.str().find("\nData prepared by = \nLocation = \n"), std::string::npos) << none.str();

    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('DEXORGNAME', 'Vantorix Labs')");
    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('DEXORGLOC', 'Aberdeen')");
    std::ostringstream out;
    // The rows were added after the first call, so the empty names found then must not have been
    // kept.
    writeDexProlog(out, "");
    EXPECT_NE(out.str().find("\nData prepared by = Vantorix Labs\nLocation = Aberdeen\n"), std::string::npos)
        << out.str();
    // Missing preferences are no error: the first call must not have raised a message either.
    EXPECT_TRUE(messages_->texts().empty());
}

VX_DB_SUITE(DexOrganisationTest);
