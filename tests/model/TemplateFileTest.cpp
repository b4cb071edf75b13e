// The template file on its own: the bytes the writer gives for a small
// template, the reader's rules as a table of files, and the escapes that carry
// every text through a reader that trims its lines.
#include "model/DexProlog.h"
#include "model/TemplateFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds a text to the reader under the fixed name "t.dex". Each refusal message expected below
// starts with that name, so changing it here breaks all of those expectations.
TemplateFileContents readText(const std::string& text)
{
    std::istringstream in(text);
    return readTemplateFile(in, "t.dex");
}

// Always sets hasAttributes, even for an empty attributes text, so it cannot describe a panel that
// had no Attributes line. The traces are taken by value and moved into the panel, in the order
// given.
TemplateFilePanel panel(int number, const std::string& attributes, std::vector<std::string> traces = {})
{
    TemplateFilePanel p;
    p.number = number;
    p.hasAttributes = true;
    p.attributes = attributes;
    p.traces = std::move(traces);
    return p;
}

// Repeats a piece of several bytes, which the count-and-character constructor of std::string
// cannot do: the two bytes of one accented letter, or the four characters of an escape such as
// \x01.
std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const std::string depthKey = "1|0|0.7|2048.29|M|25|Depth|C|1|0|0|Age (Ma)|";

} // namespace

// Compares the whole output byte by byte, then reads it back. The first half fixes the spelling of
// the file and the second shows that this spelling loses nothing.
TEST(TemplateFile, WrittenBytes)
{
    TemplateFileSection section;
    // The blanks at both ends are the point here: the reader trims its lines, so they must leave
    // as \x20. The three bytes in the middle are one UTF-8 character and go out unescaped.
    section.name = " Basin key \xE2\x89\xA5 2048 m ";
    // Panel 1 gathers the cases that are easy to confuse: CR LF, a lone CR, a tab, and backslashes
    // with different characters after them. Panel 2 has a leading blank in its attributes and in
    // its trace, and a backslash as the last character.
    section.panels = {
        panel(0, depthKey),
        panel(1, "3|Comments|First line\r\nsecond\rthird C:\\logs\\new.las typed \\n and \\\\ and \\x41 tab\there|"),
        panel(2, " 18|log|", {"GR|0|150|", " trailing \\"}),
    };
    std::ostringstream out;
    // The prolog goes in with bare line feeds and must come out with CR LF like the rest of the
    // file.
    writeTemplateFile(out, "[PROLOG]\nSoftware = Vantorix\n\n", section);
    // CR LF inside a text becomes \n, a lone CR \x0D and a tab \x09. A backslash is spelled \x5C
    // only where it would otherwise be read as an escape: the one in "\new.las" would turn into a
    // line break, while those in "C:\logs", in the doubled pair and in "\x41" stay as they are.
    const std::string expected =
        "[PROLOG]\r\n"
        "Software = Vantorix\r\n"
        "\r\n"
        "[CHART TEMPLATE]\r\n"
        "Template name = \\x20Basin key \xE2\x89\xA5 2048 m\\x20\r\n"
        "\r\n"
        "Panel number = 0\r\n"
        "  Attributes : 1|0|0.7|2048.29|M|25|Depth|C|1|0|0|Age (Ma)|\r\n"
        "Panel number = 1\r\n"
        "  Attributes : 3|Comments|First line\\nsecond\\x0Dthird C:\\logs\\x5Cnew.las typed \\x5Cn and \\\\ and "
        "\\x41 tab\\x09here|\r\n"
        "Panel number = 2\r\n"
        "  Attributes : \\x2018|log|\r\n"
        "  Trace : GR|0|150|\r\n"
        "  Trace : \\x20trailing \\\r\n"
        "\r\n"
        "[END OF FILE]\r\n";
    EXPECT_EQ(out.str(), expected);

    // What was written reads back as it was.
    TemplateFileContents back = readText(out.str());
    ASSERT_TRUE(back.ok()) << back.error;
    // Has to be an ASSERT, because the next two checks index the first section.
    ASSERT_EQ(back.sections.size(), 1u);
    EXPECT_EQ(back.sections[0].name, section.name);
    EXPECT_EQ(back.sections[0].panels, section.panels);
}

// Each text must meet three conditions: its escaped form has no raw CR, LF or tab, trimming does
// not shorten it, and unescaping returns the original. The first two let a value sit on one line
// of the file, the third makes it exact.
TEST(TemplateFile, EscapesCarryEveryTextThroughTheTrimmingReader)
{
    // CR LF, lone CR and lone LF are separate entries because they must stay distinct. Since \n
    // reads back as CR LF, a lone LF needs another spelling or it would return as two bytes.
    const std::vector<std::string> texts = {
        "",
        " ",
        "  two blanks each side  ",
        "\t",
        "a\r\nb",
        "lone\rcarriage return",
        "lone\nline feed",
        "\r\n\r\n",
        "\r",
        "typed \\n stays typed",
        "\\",
        "ends in a backslash\\",
        "\\\\server\\share\\logo.bmp",
        "\\x41 \\x0D \\x5C \\xZZ \\x",
        "\\\r\n",
        "\\ ",
        "bell\a delete\x7F",
        "Zürich ≥ 2048 m",
        "key = value : more",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string escaped = escapeTemplateText(text);
        EXPECT_EQ(escaped.find_first_of("\r\n\t"), std::string::npos);
        EXPECT_EQ(trimDexLine(escaped), escaped) << "the reader's trimming leaves it whole";
        EXPECT_EQ(unescapeTemplateText(escaped), text);
    }
    // Files of older writers: "\n" is a line break, other backslashes are themselves.
    EXPECT_EQ(unescapeTemplateText("a\\nb"), "a\r\nb");
    // A doubled backslash is not an escape for a single one, so network paths keep both.
    EXPECT_EQ(unescapeTemplateText("\\\\server\\share"), "\\\\server\\share");
    // "ab" is a valid pair of hex digits, yet the text stays as typed: a backslash, an x and two
    // hex digits are not enough to make an escape.
    EXPECT_EQ(unescapeTemplateText("C:\\data\\xab.las"), "C:\\data\\xab.las");
}

TEST(TemplateFile, ReadingRules)
{
    // Its lines have the same "key = value" form as template lines, so the reader must not take
    // them for template data. Some cases leave the prolog out, which shows that it is optional.
    const std::string prolog = "[PROLOG]\r\nFile Format = DEX Paleo Data Exchange Format\r\nDate = 13-Dec-2026\r\n\r\n";
    const std::string end = "\r\n[END OF FILE]\r\n";
    // 253 characters in 506 bytes. With "1|" before them the text has exactly 255 characters, so
    // it is accepted only if the limit counts characters and not bytes.
    const std::string wide = repeated("\xC3\xA9", 253);
    struct Section {
        std::string name;
        std::vector<TemplateFilePanel> panels;
    };
    struct Case {
        const char* what;
        std::string file;
        std::vector<Section> sections;
    };
    // A value starts after the first separator of its line, so "Template name = a = b: c" gives "a
    // = b: c" and "Trace : GR = 0 : 150" gives "GR = 0 : 150". Blanks around the separator are
    // optional, as in "ATTRIBUTES:5|t|".
    const std::vector<Case> cases = {
        {"two sections",
         prolog + "[CHART TEMPLATE]\r\nTemplate name = One\r\n\r\nPanel number = 0\r\n  Attributes : 1|a|\r\n" +
             "[CHART TEMPLATE]\r\nTemplate name = Two\r\nPanel number = 0\r\n  Attributes : 2|b|\r\n" + end,
         {{"One", {panel(0, "1|a|")}}, {"Two", {panel(0, "2|b|")}}}},
        {"no name", prolog + "[CHART TEMPLATE]\r\nPanel number = 4\r\n  Attributes : 1|a|\r\n" + end,
         {{"", {panel(4, "1|a|")}}}},
        {"'=' and ':' inside a value",
         "[CHART TEMPLATE]\r\nTemplate name = a = b: c\r\nPanel number = 1\r\n  Attributes : 7|x=1|y:2|[z]|\r\n"
         "  Trace : GR = 0 : 150\r\n" + end,
         {{"a = b: c", {panel(1, "7|x=1|y:2|[z]|", {"GR = 0 : 150"})}}}},
        {"keys in any case",
         "[chart template]\nTEMPLATE NAME=Upper\npanel NUMBER=3\nATTRIBUTES:5|t|\ntrace:one\nTrace : two\n"
         "[End Of File]\n",
         {{"Upper", {panel(3, "5|t|", {"one", "two"})}}}},
        {"attributes before the first panel number are panel 0; only the first name counts",
         "[CHART TEMPLATE]\r\n  Attributes : 1|first|\r\nTemplate name = First\r\nTemplate name = Second\r\n"
         "Panel number = 2\r\n  Attributes : 1|second|\r\n" + end,
         {{"First", {panel(0, "1|first|"), panel(2, "1|second|")}}}},
        {"other sections, unknown keys and lines without a key are passed over",
         prolog + "[SAMPLES]\r\nDepth = 100\r\n[CHART TEMPLATE]\r\nTemplate name = T\r\nColour = red\r\nloose text\r\n"
                  "Panel number = 0\r\n  Attributes : 1|a|\r\n[OTHER]\r\nx = 1\r\n" + end,
         {{"T", {panel(0, "1|a|")}}}},
        {"a last line without its line break", "[CHART TEMPLATE]\nPanel number = 0\nAttributes : 1|a|\n[END OF FILE]",
         {{"", {panel(0, "1|a|")}}}},
        {"a bracketed name stays data", "[CHART TEMPLATE]\nTemplate name = [draft]\n[END OF FILE]\n",
         {{"[draft]", {}}}},
        {"255 characters of two bytes each", "[CHART TEMPLATE]\n  Attributes : 1|" + wide + "\n[END OF FILE]\n",
         {{"", {panel(0, "1|" + wide)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemplateFileContents read = readText(c.file);
        ASSERT_TRUE(read.ok()) << read.error;
        // Stops before the loop below could index past the sections that were read.
        ASSERT_EQ(read.sections.size(), c.sections.size());
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            EXPECT_EQ(read.sections[i].name, c.sections[i].name);
            EXPECT_EQ(read.sections[i].panels, c.sections[i].panels);
        }
    }
}

// The full message is compared, so wording and line number are both fixed. Faults of a single line
// name that line; a missing end, a missing section or an excessive size concerns the file and has
// no line number.
TEST(TemplateFile, RefusedFilesSayWhyAndWhere)
{
    const std::string head = "[CHART TEMPLATE]\r\nTemplate name = T\r\n";
    const std::string end = "[END OF FILE]\r\n";
    struct Case {
        std::string file;
        std::string error;
    };
    // Lengths sit just past their limits: "1|" and 254 characters make 256, against 255 allowed.
    // The run of \x01 escapes makes a line of 1033 characters, still under the 1100 of the line
    // limit, so the attributes limit is what refuses it. The NUL is added as a one-character
    // string because a literal would end there. An unknown key or a repeated name is passed over,
    // but its line must still be UTF-8 and within the line limit.
    const std::vector<Case> cases = {
        {head + "Panel number = 0\r\n  Attributes : 1|a|\r\n",
         "t.dex: the file does not end with [END OF FILE]; it is incomplete."},
        {head + end + "[CHART TEMPLATE]\r\n", "t.dex: the file does not end with [END OF FILE]; it is incomplete."},
        {head + end + "Panel number = 1\r\n", "t.dex, line 4: text follows [END OF FILE]."},
        {"[PROLOG]\r\nSoftware = Vantorix\r\n" + end, "t.dex: the file holds no [CHART TEMPLATE] section."},
        {"", "t.dex: the file does not end with [END OF FILE]; it is incomplete."},
        {head + "Panel number = two\r\n" + end, "t.dex, line 3: \"two\" is not a panel number from 0 to 9999."},
        {head + "Panel number = -1\r\n" + end, "t.dex, line 3: \"-1\" is not a panel number from 0 to 9999."},
        {head + "Panel number = 10000\r\n" + end, "t.dex, line 3: \"10000\" is not a panel number from 0 to 9999."},
        {head + "Panel number = 99999999999999999999\r\n" + end,
         "t.dex, line 3: \"99999999999999999999\" is not a panel number from 0 to 9999."},
        {head + "Panel number = 2\r\n  Attributes : 1|a|\r\nPanel number = 2\r\n" + end,
         "t.dex, line 5: panel number 2 appears a second time in this template."},
        {head + "  Attributes : 1|a|\r\nPanel number = 0\r\n" + end,
         "t.dex, line 4: panel number 0 appears a second time in this template."},
        {head + "Panel number = 2\r\n  Attributes : 1|a|\r\n  Attributes : 1|b|\r\n" + end,
         "t.dex, line 5: a second Attributes line for panel number 2."},
        {head + "  Attributes : 1|" + std::string(254, 'x') + "\r\n" + end,
         "t.dex, line 3: the attributes text is longer than 255 characters."},
        {head + "  Attributes : 1|" + repeated("\\x01", 254) + "\r\n" + end,
         "t.dex, line 3: the attributes text is longer than 255 characters."},
        {head + "  Trace : " + std::string(256, 't') + "\r\n" + end,
         "t.dex, line 3: the trace text is longer than 255 characters."},
        {"[CHART TEMPLATE]\r\nTemplate name = " + std::string(82, 'n') + "\r\n" + end,
         "t.dex, line 2: the template name is longer than 81 characters."},
        {head + "  Attributes : 1|" + repeated("\xC3\xA9", 254) + "\r\n" + end,
         "t.dex, line 3: the attributes text is longer than 255 characters."},
        {head + "  Attributes : Depth|1|\r\n" + end,
         "t.dex, line 3: the attributes text does not start with a panel type code."},
        {head + "  Attributes :\r\n" + end,
         "t.dex, line 3: the attributes text does not start with a panel type code."},
        {head + "  Attributes : 1|a" + std::string(1, '\0') + "b|\r\n" + end,
         "t.dex, line 3: the line holds a NUL character."},
        {head + "Template name = Z\xFCrich\r\n" + end, "t.dex, line 3: the line is not UTF-8 text."},
        {head + "Colour = " + std::string(2000, 'c') + "\r\n" + end,
         "t.dex, line 3: the line is longer than 1100 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 120));
        TemplateFileContents read = readText(c.file);
        EXPECT_EQ(read.error, c.error);
        // A refusal hands back no sections at all, even when complete panels came before the bad
        // line.
        EXPECT_TRUE(read.sections.empty());
    }
}

TEST(TemplateFile, AFileLargerThanATemplateCanBeIsNotReadToTheEnd)
{
    std::string file = "[CHART TEMPLATE]\n";
    // Each line has 1010 characters, below the 1100 of the line limit, and a key the reader passes
    // over. The size is then the only thing to refuse.
    while (file.size() <= templateFileLimit)
        file += "Comment = " + std::string(1000, 'c') + "\n";
    // With a proper end in place, a reader that went through the whole file would not report it as
    // incomplete.
    file += "[END OF FILE]\n";
    TemplateFileContents read = readText(file);
    EXPECT_EQ(read.error, "t.dex: the file is larger than a template file can be (4 MB).");
}
