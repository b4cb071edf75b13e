#pragma once
// The template file: chart templates exchanged between databases as text
// files in the DEX section layout ("*.dex"). Writer and reader live here
// together. Every line ends in CR LF. Values are escaped so that a text keeps
// its line breaks, lone carriage returns, control characters, backslashes and
// outer blanks through the line reader, which trims every line:
//   "\n"              a carriage return and line feed pair (as older files have it)
//   "\xHH"            a control character, a blank at either end, or a backslash
//                     that would otherwise start one of these escapes
// Any other backslash is itself.
#include <iosfwd>
#include <string>
#include <vector>

// One panel of a template: its VXPANELS row and its VXLOGTPL rows.
struct TemplateFilePanel {
    int number = 0;
    bool hasAttributes = false;   // a group of trace lines alone has none
    std::string attributes;
    std::vector<std::string> traces;   // in trace number order from 0
    int line = 0;                      // where the group starts in the file read

    bool operator==(const TemplateFilePanel& o) const
    {
        return number == o.number && hasAttributes == o.hasAttributes && attributes == o.attributes &&
               traces == o.traces;
    }
};

// One "[CHART TEMPLATE]" section.
struct TemplateFileSection {
    std::string name;
    std::vector<TemplateFilePanel> panels;   // in file order
    int line = 0;                            // its header line in the file read
};

// Limits of the stored fields, in characters.
constexpr std::size_t templateNameLimit = 81;
constexpr std::size_t templateTextLimit = 255;
constexpr int templatePanelNumberLimit = 9999;
// A line of the file may hold at most this many bytes (a text of 255 bytes
// fully escaped, with its key).
constexpr std::size_t templateLineLimit = 1100;
// A template file is small; a larger file is refused before it is read.
constexpr std::size_t templateFileLimit = 4 * 1024 * 1024;

std::string escapeTemplateText(const std::string& text);
std::string unescapeTemplateText(const std::string& value);

// Writes a whole file of one template: the prolog as given (its line feeds
// written as CR LF), the template section and the end marker.
void writeTemplateFile(std::ostream& out, const std::string& prolog, const TemplateFileSection& section);

struct TemplateFileContents {
    std::vector<TemplateFileSection> sections;
    // Why the file was refused, naming the file and the line; empty when read.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads every template section of a file. A file that breaks the layout or
// the limits is refused as a whole: the error says why and no section comes back.
TemplateFileContents readTemplateFile(std::istream& in, const std::string& fileName);
