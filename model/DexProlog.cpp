/*
 * Writes the opening section of a DEX file and reads sections back as trimmed lines. The prolog
 * takes its organisation from the preferences unless the caller passes one. A reader calls
 * readDexSection repeatedly with the same currentLine, which carries the header found by one call
 * into the next, and can take the lines apart with splitDexKeyValue.
 */
#include "model/DexProlog.h"

#include "db/Preferences.h"
#include "platform/rw/RWDate.h"

#include <istream>
#include <ostream>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

std::string trimDexLine(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool isDexSectionHeader(const std::string& line)
{
    return line.find('[') != std::string::npos && line.find(']') != std::string::npos &&
           line.find('=') == std::string::npos && line.find(':') == std::string::npos;
}

DexOrganisation loadDexOrganisation()
{
    DexOrganisation org;
    getSystemPref(dexOrganisationKey, org.name);
    getSystemPref(dexLocationKey, org.location);
    return org;
}

void writeDexProlog(std::ostream& out, const std::string& schemeName)
{
    writeDexProlog(out, schemeName, loadDexOrganisation());
}

void writeDexProlog(std::ostream& out, const std::string& schemeName, const DexOrganisation& organisation)
{
    const RWLocale& locale = RWLocale::global();
    out << "[PROLOG]\n";
    out << "File Format = DEX Paleo Data Exchange Format\n";
    out << "Software = Vantorix\n";
    out << "Data prepared by = " << organisation.name << "\n";
    out << "Location = " << organisation.location << "\n";
    // The same locale gives the month name in the date below, so naming it tells a reader how to
    // read that date.
    std::string localeName = locale.name();
    if (!localeName.empty())
        out << "Date Locale = " << localeName << "\n";
    out << "Date = " << RWDate::today().asString("%d-%b-%Y", locale) << "\n";
    if (!schemeName.empty())
        out << "Using preferred terms from scheme = " << schemeName << "\n";
    out << "\n";
}

void readDexSection(std::istream& in, std::string& currentLine, std::vector<std::string>& lines, bool& endOfFile)
{
    lines.clear();
    endOfFile = false;
    lines.push_back(trimDexLine(currentLine));
    std::string line;
    for (;;) {
        in >> std::ws;
        if (!std::getline(in, line)) {
            // The lines gathered so far are still a whole section: the caller must use them before
            // it stops on endOfFile.
            endOfFile = true;
            currentLine.clear();
            return;
        }
        if (isDexSectionHeader(line)) {
            // Kept untrimmed, as the next call trims it when it puts it first in its lines.
            currentLine = line;
            return;
        }
        line = trimDexLine(line);
        if (!line.empty())
            lines.push_back(line);
    }
}

bool splitDexKeyValue(const std::string& line, std::string& key, std::string& value, char& separator)
{
    // An '=' wins even behind a ':', so "a: b = c" has the key "a: b", and "Time = 10:30" keeps
    // "10:30" whole as its value.
    std::size_t at = line.find('=');
    if (at == std::string::npos)
        at = line.find(':');
    if (at == std::string::npos)
        return false;
    separator = line[at];
    key = trimDexLine(line.substr(0, at));
    value = trimDexLine(line.substr(at + 1));
    return true;
}

std::string buildVersionText()
{
    // The date and time are those of compiling this source, so a build that does not recompile it
    // keeps the earlier ones.
    return std::string("v2.0") + " for Win32" + ", Built on: " + __DATE__ + " at: " + __TIME__;
}
