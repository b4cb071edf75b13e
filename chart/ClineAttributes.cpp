/*
 * Carries a line's look between the Cline, the values edited in the dialog and a text stored as a
 * user preference. Loading starts from the caller's defaults and replaces just the values that can
 * be read, so a damaged text still gives usable attributes. The last functions serve the dialog's
 * list, where an entry's index equals the line's position in clineList, derived copies included.
 */
#include "chart/ClineAttributes.h"

#include "chart/Cline.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "platform/zapp/zMessage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

const char* const preferenceKey = "CH_CLINECH";

// The next blank-separated word, or false at the end.
bool nextWord(const std::string& text, std::size_t& at, std::string& word)
{
    // At the end of the text the position stays at npos, so asking again simply gives false once
    // more.
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos)
        return false;
    std::size_t end = text.find_first_of(" \t\r\n", at);
    if (end == std::string::npos)
        end = text.size();
    word = text.substr(at, end - at);
    at = end;
    return true;
}

bool readFloat(const std::string& word, float& value)
{
    float v = 0.0f;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be a finite number above zero: "3.0mm", "0" and "inf" are refused and
    // the value keeps what it had.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(v) || v <= 0.0f)
        return false;
    value = v;
    return true;
}

bool readFlag(const std::string& word, int& value)
{
    if (word != "0" && word != "1")
        return false;
    value = word == "1";
    return true;
}

} // namespace

bool parseLineAttributes(const std::string& text, RememberedLineAttributes& a)
{
    std::size_t at = 0;
    std::string word;
    // Only a blank text fails. "abc 3.5 1" succeeds: the width and the tag line flag keep their
    // defaults, the font size becomes 3.5 and the label flag 1.
    if (!nextWord(text, at, word))
        return false;
    // Each value on its own: a bad one keeps its default, the rest are still read.
    readFloat(word, a.width);
    if (nextWord(text, at, word))
        readFloat(word, a.fontSize);
    if (nextWord(text, at, word))
        readFlag(word, a.plotLabel);
    if (nextWord(text, at, word))
        readFlag(word, a.plotEnds);
    return true;
}

std::string formatLineAttributes(const RememberedLineAttributes& a)
{
    std::ostringstream out;
    // The classic locale writes a point as the decimal sign, which std::from_chars needs when the
    // text is read back.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(6);
    // Width 0.4, font size 3 and both flags on give "0.400000 3.000000 1 1 "; the reader ignores
    // the trailing blank.
    out << a.width << ' ' << a.fontSize << ' ' << a.plotLabel << ' ' << a.plotEnds << ' ';
    return out.str();
}

bool loadLineAttributes(RememberedLineAttributes& attributes)
{
    // The caller's defaults are in effect where no row can be read.
    std::string text = formatLineAttributes(attributes);
    // The text is parsed only after the preference was fetched; otherwise the attributes stay
    // untouched.
    return getUserPref(currentUser.user_id, preferenceKey, text) && parseLineAttributes(text, attributes);
}

void saveLineAttributes(const RememberedLineAttributes& attributes)
{
    putUserPref(currentUser.user_id, preferenceKey, formatLineAttributes(attributes));
}

const std::vector<std::string>& lineStyleNames()
{
    // A name's index is the number kept in Cline::style, so the order must not change.
    static const std::vector<std::string> names = {"Inherited",     "Possible",      "Probable",
                                                   "Confident",     "Unconformable", "?Unconformable"};
    return names;
}

int lineStyleFromName(const std::string& name, int inheritedAs)
{
    const std::vector<std::string>& names = lineStyleNames();
    // The search starts at 1, so "Inherited" and unknown names both end as inheritedAs.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return inheritedAs;
}

std::string lineStyleName(int style)
{
    // A number outside 1 to 5, such as 9, shows as "Inherited" and never indexes past the names.
    return style >= 1 && style <= 5 ? lineStyleNames()[static_cast<std::size_t>(style)] : lineStyleNames()[0];
}

void CorrelationLineValues::primaryDatumClicked(int ticked)
{
    primaryDatum = ticked;
    // Ticking one datum clears the other; unticking leaves the other alone.
    if (ticked)
        secondaryDatum = 0;
}

void CorrelationLineValues::secondaryDatumClicked(int ticked)
{
    secondaryDatum = ticked;
    if (ticked)
        primaryDatum = 0;
}

void CorrelationLineValues::takeRemembered(const RememberedLineAttributes& a)
{
    width = a.width;
    fontSize = a.fontSize;
    plotLabel = a.plotLabel;
    plotEnds = a.plotEnds;
}

RememberedLineAttributes CorrelationLineValues::remembered() const
{
    return {width, fontSize, plotLabel, plotEnds};
}

void CorrelationLineValues::loadFromLine(const Cline& line)
{
    labelText = line.label;
    lineNumberText = std::to_string(line.lineNo);
    width = line.width;
    styleName = lineStyleName(line.style);
    colour = line.colour;
    primaryDatum = line.datum == 'Y';
    secondaryDatum = line.datum == 'S';
    plotEnds = line.plotEnds;
    fontSize = line.fontSize;
    plotLabel = line.plotLabel == 'Y';
}

void CorrelationLineValues::applyTo(Cline& line, int inheritedAs) const
{
    line.colour = colour;
    line.style = lineStyleFromName(styleName, inheritedAs);
    line.width = width;
    line.plotEnds = plotEnds;
    line.plotLabel = plotLabel ? 'Y' : 'N';
    line.fontSize = fontSize;
    // The primary datum wins if both are set. This call can also change another line in the list,
    // by taking the same flag from it.
    setLineDatum(&line, primaryDatum ? 'Y' : secondaryDatum ? 'S' : 'N');
    line.datumLevel = 0.0f;
}

std::vector<std::string> clineListEntries()
{
    std::vector<std::string> entries;
    for (const Cline* line : clineList) {
        std::string entry;
        // Interpretation 7, label "Top" and datum 'Y' give "(7) Top (datum)"; interpretation 0
        // gets no prefix.
        if (line->interpId != 0)
            entry = "(" + std::to_string(line->interpId) + ") ";
        entry += line->label;
        if (line->datum == 'Y')
            entry += " (datum)";
        else if (line->datum == 'S')
            entry += " (secondary datum)";
        entries.push_back(entry);
    }
    return entries;
}

bool canAddSeaLine(char kind)
{
    for (const Cline* line : clineList) {
        if (line->kind == kind) {
            zMessage(nullptr, kind == 'Y' ? "Sea Level line already exists" : "Sea Bed line already exists",
                     "VXChart", MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

void addSeaLine(Cline* line)
{
    // Sea level goes to the very top. Sea bed goes to position 1 if a sea level line exists
    // anywhere in the list, otherwise to 0.
    int position = 0;
    if (line->kind == 'Z')
        for (const Cline* other : clineList)
            if (other->kind == 'Y')
                position = 1;
    insertLineAt(line, position);
}

int deleteLineAndSelect(int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= clineList.count())
        return -1;
    removeLineAt(position);
    // The line below has moved into the freed position and is selected. Of four lines, deleting
    // position 2 returns 2, while deleting the last, position 3, returns -1 for no selection.
    return static_cast<std::size_t>(position) < clineList.count() ? position : -1;
}
