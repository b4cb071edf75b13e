/*
 * Turns chart templates into sectioned text and back. Reading goes through one Reader: run() takes
 * the lines one by one, line() checks each and passes it to header() or templateLine(), and these
 * grow the sections in out_. The first refusal puts a message in error_ and ends the loop, and
 * run() then drops the sections read so far. Writing prints the prolog, one section and the end
 * marker, with texts passed through escapeTemplateText. Writer and reader both decide through
 * hexEscapeAt what counts as a hex escape, so a change there affects both directions.
 */
#include "model/TemplateFile.h"

#include "model/DexProlog.h"
#include "model/TextLimit.h"
#include "platform/win/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <istream>
#include <ostream>
#include <set>

namespace {

constexpr const char* lineEnd = "\r\n";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The characters that "\xHH" stands for: the ones the writer escapes.
bool escapable(int value)
{
    // Zero is left out, so "\x00" stays four plain characters when read. The blank, 0x20, is in
    // because the writer escapes it at either end of a text.
    return (value >= 0x01 && value <= 0x20) || value == 0x5C || value == 0x7F;
}

// The byte of a "\xHH" escape at `at` (which holds the backslash), or -1.
int hexEscapeAt(const std::string& text, std::size_t at)
{
    // The last digit sits at at + 3, so an escape that ends exactly at the end of the text still
    // counts.
    if (at + 3 >= text.size())
        return -1;
    if (text[at + 1] != 'x')
        return -1;
    int high = hexValue(text[at + 2]);
    int low = hexValue(text[at + 3]);
    if (high < 0 || low < 0)
        return -1;
    // "\x5C" gives 5 * 16 + 12 = 92, the backslash, and is accepted. "\x41" gives 65, which the
    // writer does not escape, so it stays literal text.
    int value = high * 16 + low;
    return escapable(value) ? value : -1;
}

// A backslash that the reader would take as the start of an escape.
bool startsEscape(const std::string& text, std::size_t at)
{
    if (at + 1 < text.size() && text[at + 1] == 'n')
        return true;
    return hexEscapeAt(text, at) >= 0;
}

void appendHex(std::string& out, unsigned char c)
{
    // Backslash, x, two digits and the closing NUL fill the five bytes.
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

std::string lower(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that
    // bytes from 0x80 up have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Decodes each character in full instead of only checking the bit patterns, so that overlong forms
// and surrogates are refused too. An empty text is valid.
bool validUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        unsigned int cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // n is the number of continuation bytes after the lead byte; cp starts with the
            // payload bits of the lead byte.
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        static const unsigned int least[] = {0, 0x80, 0x800, 0x10000};
        // least[n] is the smallest code point that needs n continuation bytes. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong.
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// False for an empty text, so a caller may go on to convert the digits without testing for that
// first.
bool isDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The pieces of a line inside a template section.
bool splitTemplateLine(const std::string& line, std::string& key, std::string& value)
{
    // Attributes and Trace lines are cut at their first colon before the general splitter sees
    // them, so their values may hold further colons or equals signs.
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string head = lower(trimDexLine(line.substr(0, colon)));
        if (head == "attributes" || head == "trace") {
            key = head;
            value = trimDexLine(line.substr(colon + 1));
            return true;
        }
    }
    char separator = 0;
    if (!splitDexKeyValue(line, key, value, separator))
        return false;
    // templateLine compares keys with lower-case literals, so the letter case in the file does not
    // matter.
    key = lower(key);
    return true;
}

class Reader {
public:
    explicit Reader(const std::string& fileName) : file_(fileName) {}

    TemplateFileContents run(std::istream& in);

private:
    // None holds until the first header and Other covers foreign sections; plain lines in both are
    // skipped.
    enum class Kind { None, Template, End, Other };

    // Returns false in every case, so that a caller can record the reason and stop in one
    // statement.
    bool fail(const std::string& reason)
    {
        error_ = file_ + ", line " + std::to_string(lineNo_) + ": " + reason + ".";
        return false;
    }
    bool line(const std::string& raw);
    bool header(const std::string& text);
    bool templateLine(const std::string& key, const std::string& value);
    TemplateFilePanel& currentPanel();
    bool checkText(const std::string& text, const char* what);

    std::string file_;
    std::string error_;
    int lineNo_ = 0;
    Kind kind_ = Kind::None;
    // Set by the end marker and cleared by any other header, so it tells whether the last header
    // seen was the marker.
    bool endIsLast_ = false;
    bool nameSeen_ = false;
    // Panel numbers used in the current section, including the 0 that currentPanel implies.
    std::set<int> numbers_;
    TemplateFileContents out_;
};

TemplateFileContents Reader::run(std::istream& in)
{
    std::string raw;
    TextLineReader lines(in, templateLineLimit);
    while (lines.next(raw)) {
        ++lineNo_;
        // Tested for each line, so an oversized file is given up at the first line past the limit.
        if (lines.bytesRead() > templateFileLimit) {
            error_ = file_ + ": the file is larger than a template file can be (" +
                     std::to_string(templateFileLimit / (1024 * 1024)) + " MB).";
            break;
        }
        if (lines.cut()) {
            fail("the line is longer than " + std::to_string(templateLineLimit) + " characters");
            break;
        }
        if (!line(raw))
            break;
    }
    // A read failure takes the place of a line error found earlier. The two checks after it apply
    // only while no error is set.
    if (lines.failed())
        error_ = file_ + ": the file cannot be read.";
    if (error_.empty() && !endIsLast_)
        error_ = file_ + ": the file does not end with [END OF FILE]; it is incomplete.";
    if (error_.empty() && out_.sections.empty())
        error_ = file_ + ": the file holds no [CHART TEMPLATE] section.";
    if (!error_.empty()) {
        // The caller gets all sections or none, never the part before the bad line.
        out_.sections.clear();
        out_.error = error_;
    }
    return out_;
}

bool Reader::line(const std::string& raw)
{
    // These two checks run on the raw line and before the section is looked at, so they also
    // refuse bad lines in the prolog and in foreign sections.
    if (raw.find('\0') != std::string::npos)
        return fail("the line holds a NUL character");
    if (!validUtf8(raw))
        return fail("the line is not UTF-8 text");
    const std::string text = trimDexLine(raw);
    if (text.empty())
        return true;
    // Headers come before the End test, so another section may follow an end marker. The file then
    // needs a new marker at its end.
    if (isDexSectionHeader(text))
        return header(text);
    if (kind_ == Kind::End)
        return fail("text follows [END OF FILE]");
    if (kind_ != Kind::Template)
        return true;
    std::string key, value;
    if (!splitTemplateLine(text, key, value))
        return true;
    return templateLine(key, value);
}

bool Reader::header(const std::string& text)
{
    const std::string upper = [&] {
        std::string u = text;
        for (char& c : u)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    }();
    endIsLast_ = false;
    // A template header only has to contain these words, while the end marker must match as a
    // whole.
    if (upper.find("CHART TEMPLATE") != std::string::npos) {
        kind_ = Kind::Template;
        // Name and panel numbers are tracked per section, so each template may have its own panel
        // 0.
        nameSeen_ = false;
        numbers_.clear();
        TemplateFileSection section;
        section.line = lineNo_;
        out_.sections.push_back(section);
    } else if (upper == "[END OF FILE]") {
        kind_ = Kind::End;
        endIsLast_ = true;
    } else {
        kind_ = Kind::Other;
    }
    return true;
}

// The reference points into the section's vector and is valid only until the next panel is pushed.
// Since 0 is entered in numbers_ here, a later "Panel number = 0" in the section is refused as a
// duplicate.
TemplateFilePanel& Reader::currentPanel()
{
    TemplateFileSection& section = out_.sections.back();
    if (section.panels.empty()) {
        // Lines before the first panel number belong to panel 0.
        numbers_.insert(0);
        TemplateFilePanel panel;
        panel.line = lineNo_;
        section.panels.push_back(panel);
    }
    return section.panels.back();
}

bool Reader::checkText(const std::string& text, const char* what)
{
    if (characterCount(text) > templateTextLimit)
        return fail(std::string("the ") + what + " text is longer than " + std::to_string(templateTextLimit) +
                    " characters");
    return true;
}

bool Reader::templateLine(const std::string& key, const std::string& value)
{
    TemplateFileSection& section = out_.sections.back();
    if (key == "template name") {
        // The first name counts; further name lines are ignored, not refused.
        if (nameSeen_)
            return true;
        nameSeen_ = true;
        section.name = unescapeTemplateText(value);
        if (characterCount(section.name) > templateNameLimit)
            return fail("the template name is longer than " + std::to_string(templateNameLimit) + " characters");
        return true;
    }
    if (key == "panel number") {
        // The order protects std::stoi: it sees only digits, at most nine of them, and 999999999
        // still fits an int. Leading zeros are accepted, so "07" and "7" are the same panel.
        if (!isDigits(value) || value.size() > 9 || std::stoi(value) > templatePanelNumberLimit)
            return fail("\"" + value + "\" is not a panel number from 0 to " +
                        std::to_string(templatePanelNumberLimit));
        const int number = std::stoi(value);
        if (!numbers_.insert(number).second)
            return fail("panel number " + std::to_string(number) + " appears a second time in this template");
        TemplateFilePanel panel;
        panel.number = number;
        panel.line = lineNo_;
        section.panels.push_back(panel);
        return true;
    }
    if (key == "attributes") {
        TemplateFilePanel& panel = currentPanel();
        if (panel.hasAttributes)
            return fail("a second Attributes line for panel number " + std::to_string(panel.number));
        // Length is checked after unescaping, so "\x20" uses one character of the limit and not
        // four.
        const std::string text = unescapeTemplateText(value);
        if (!checkText(text, "attributes"))
            return false;
        // Without a bar the whole text is the code. "3 | 10" gives "3 ", then "3". A blank code
        // ends up empty, because npos + 1 wraps to 0, and isDigits refuses it.
        std::string code = text.substr(0, text.find('|'));
        code.erase(0, code.find_first_not_of(" \t"));
        code.erase(code.find_last_not_of(" \t") + 1);
        if (!isDigits(code) || code.size() > 3)
            return fail("the attributes text does not start with a panel type code");
        panel.hasAttributes = true;
        panel.attributes = text;
        return true;
    }
    if (key == "trace") {
        TemplateFilePanel& panel = currentPanel();
        const std::string text = unescapeTemplateText(value);
        if (!checkText(text, "trace"))
            return false;
        panel.traces.push_back(text);
        return true;
    }
    // Unknown keys are accepted and dropped.
    return true;
}

} // namespace

// The order of the branches matters: the CR LF pair is taken first, so that only a lone CR or LF
// reaches the control character branch and becomes "\x0D" or "\x0A".
std::string escapeTemplateText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (u == 0) {
            // Never stored: the SQL quoting drops it.
        } else if (u < 0x20 || u == 0x7F) {
            appendHex(out, u);
        } else if (c == '\\' && startsEscape(text, i)) {
            appendHex(out, u);
        } else if (c == ' ' && (i == 0 || i == n - 1)) {
            appendHex(out, u);
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeTemplateText(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = value[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < n && value[i + 1] == 'n') {
            out += "\r\n";
            ++i;
            continue;
        }
        const int hex = hexEscapeAt(value, i);
        if (hex >= 0) {
            out += static_cast<char>(hex);
            // With the loop's own step this passes the four characters of the escape, so a
            // backslash from "\x5C" is not examined again.
            i += 3;
            continue;
        }
        out += c;
    }
    return out;
}

void writeTemplateFile(std::ostream& out, const std::string& prolog, const TemplateFileSection& section)
{
    for (std::size_t i = 0; i < prolog.size(); ++i) {
        // Adds a carriage return only where the line feed has none, so a prolog already in CR LF
        // form is not doubled.
        if (prolog[i] == '\n' && (i == 0 || prolog[i - 1] != '\r'))
            out << '\r';
        out << prolog[i];
    }
    out << "[CHART TEMPLATE]" << lineEnd;
    out << "Template name = " << escapeTemplateText(section.name) << lineEnd;
    out << lineEnd;
    for (const TemplateFilePanel& panel : section.panels) {
        out << "Panel number = " << std::to_string(panel.number) << lineEnd;
        // A panel without attributes gets no line at all, which keeps it distinct from one whose
        // attributes are present.
        if (panel.hasAttributes)
            out << "  Attributes : " << escapeTemplateText(panel.attributes) << lineEnd;
        for (const std::string& trace : panel.traces)
            out << "  Trace : " << escapeTemplateText(trace) << lineEnd;
    }
    out << lineEnd << "[END OF FILE]" << lineEnd;
}

TemplateFileContents readTemplateFile(std::istream& in, const std::string& fileName)
{
    // State gathers in the Reader's members and run() does not reset it, so each file needs a
    // fresh Reader.
    return Reader(fileName).run(in);
}
