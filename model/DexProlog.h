#pragma once
// The [PROLOG] section of a DEX data exchange file, the reading of any DEX
// section, and the program's version text.
#include <iosfwd>
#include <string>
#include <vector>

// Who prepared the data, for the "Data prepared by" and "Location" lines:
// the installation's PREF_SYSTEM values of these keys (empty when absent).
constexpr const char* dexOrganisationKey = "DEXORGNAME";
constexpr const char* dexLocationKey = "DEXORGLOC";

struct DexOrganisation {
    std::string name;
    std::string location;
};
DexOrganisation loadDexOrganisation();

// Writes the prolog, each line ended by "\n". The "Using preferred terms from
// scheme" line is written only for a scheme name that is not empty.
void writeDexProlog(std::ostream& out, const std::string& schemeName);
void writeDexProlog(std::ostream& out, const std::string& schemeName, const DexOrganisation& organisation);

// Reads one section. `currentLine` holds the section's header on entry (the
// caller read it, or the previous call stopped at it) and goes first into
// `lines`, trimmed; then every non-empty data line follows, trimmed of blanks
// and carriage returns, up to the next header line (a line holding '[' and
// ']' and neither '=' nor ':'), which is left in `currentLine`. At the end
// of the file `endOfFile` is set and `currentLine` emptied; a last line
// without a line break counts.
void readDexSection(std::istream& in, std::string& currentLine, std::vector<std::string>& lines, bool& endOfFile);

// A line that starts a section: it holds '[' and ']' and neither '=' nor ':'.
bool isDexSectionHeader(const std::string& line);
// The line without the blanks, tabs and carriage returns at its ends.
std::string trimDexLine(const std::string& line);

// Splits "key = value" at the first '=', or at the first ':' when there is
// no '='; key and value are trimmed. A line with neither leaves the out
// values untouched and answers false.
bool splitDexKeyValue(const std::string& line, std::string& key, std::string& value, char& separator);

// "v2.0 for Win32, Built on: <date> at: <time>" with the compiler's date and
// time of the build.
std::string buildVersionText();
