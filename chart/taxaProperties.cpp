/*
 * Turns one panel's settings into comma-separated text and back, and does the same for its list of
 * analysts. Writing and scanning share one fixed field order with no field names, so a change to
 * either must be matched in the other. Parsing also keeps the raw texts of the two real numbers,
 * which the next write passes to the formatter along with the current values. Analysts travel in a
 * separate text that starts with a Y or N flag.
 */
#include "chart/taxaProperties.h"

#include "chart/PanelFields.h"
#include "chart/TextScanner.h"
#include "db/Database.h"
#include "db/TextUtils.h"

namespace {

// Where the standard weight and the name font size stand in the list.
constexpr std::size_t weightItem = 39;
// Both positions count from 0: the minus category is item 36, two integers follow, and the weight
// is 39; three more integers put the font size at 43. A field added or removed before them shifts
// both.
constexpr std::size_t fontSizeItem = 43;

// ",", then the values joined by ",".
void appendValues(std::string& text, std::initializer_list<int> values)
{
    for (int value : values) {
        text += ',';
        text += std::to_string(value);
    }
}

} // namespace

bool taxaProperties::write(std::string& text, std::size_t size) const
{
    // Widths are minimum widths: the column width takes at least three
    // characters, right-aligned.
    std::string width = std::to_string(columnWidth);
    if (width.size() < 3)
        width.insert(0, 3 - width.size(), ' ');
    // The first value is assigned, not appended: it clears the caller's old text and gets no comma
    // in front.
    text = std::to_string(samplingColumn);
    appendValues(text, {fullScale, plotAs});
    text += ',';
    text += grouping;
    appendValues(text, {plotType, calculation, sortOrder, showAbundanceValues, showOutOfRange, deriveCounts,
                        showCategory});
    text += ',' + width;
    appendValues(text, {colour.red(), colour.green(), colour.blue(), adjustClashing, symbolicSampleTypes,
                        showAuthor, showCode, markBarren, showFlags, nameAsRecorded, preferredName, italicNames,
                        showTopBaseRange, useColours, filterGroupId, highlightGroupId, showCuttings,
                        showSidewallCores, showCores, inSitu, reworked, caved, withinDepthRange, calcGroupSetId});
    // Exactly five characters go out, because the reader takes a fixed five: "AB" is padded with
    // three blanks and a longer category is cut.
    std::string minus = minusCategory.substr(0, 5);
    minus.resize(5, ' ');
    text += ',' + minus + (includeSubCategories ? ",1" : ",0");
    appendValues(text, {normaliseWeight});
    text += ',' + keptNumberText(parsedWeight_, standardWeight, formatFloat(standardWeight, 0));
    appendValues(text, {sawtoothEnhanced, alphabeticKey, enhancementFactor});
    text += ',' + keptNumberText(parsedFontSize_, nameFontSize, formatFloat(nameFontSize, 2));
    appendValues(text, {useSampleColours, preferredName2, analystInHeader, useSplitFactor, numbersOutside});
    appendValues(text, {useSymbols, showGrid, colourGroupSetId, questionable, alphanumericCode});
    // Zero is tested first because size - 1 is unsigned and would wrap to a huge limit. With 256,
    // a text of 255 characters passes and one of 256 fails.
    if (size > 0 && text.size() <= size - 1)
        return true;
    // The message may be held back inside a OneFailureMessage scope, so callers must go by the
    // return value. The overlong text stays in the caller's string.
    reportDbError("Taxon panel properties exceeds allowable length");
    return false;
}

void taxaProperties::parse(const std::string& text)
{
    minusCategory.clear();
    // The parts start from the present colour because it is rebuilt below even when the scan stops
    // before reaching them.
    int red = colour.red();
    int green = colour.green();
    int blue = colour.blue();
    std::string minus;
    TextScanner in(text);
    // The order is that of write, not of the member declarations: questionable, for one, comes
    // next to last, far from inSitu and caved.
    in.integer(samplingColumn, 1).literal(',').integer(fullScale).literal(',').integer(plotAs, 1).literal(',');
    in.character(grouping).literal(',').integer(plotType).literal(',').integer(calculation, 1).literal(',');
    in.integer(sortOrder, 1).literal(',').integer(showAbundanceValues, 1).literal(',');
    in.integer(showOutOfRange, 1).literal(',').integer(deriveCounts, 1).literal(',').integer(showCategory, 1);
    in.literal(',').integer(columnWidth, 3).literal(',').integer(red).literal(',').integer(green).literal(',');
    in.integer(blue).literal(',').integer(adjustClashing).literal(',').integer(symbolicSampleTypes).literal(',');
    in.integer(showAuthor).literal(',').integer(showCode).literal(',').integer(markBarren).literal(',');
    in.integer(showFlags).literal(',').integer(nameAsRecorded).literal(',').integer(preferredName).literal(',');
    in.integer(italicNames).literal(',').integer(showTopBaseRange).literal(',').integer(useColours).literal(',');
    in.integer(filterGroupId).literal(',').integer(highlightGroupId).literal(',').integer(showCuttings);
    in.literal(',').integer(showSidewallCores).literal(',').integer(showCores).literal(',').integer(inSitu);
    in.literal(',').integer(reworked).literal(',').integer(caved).literal(',').integer(withinDepthRange);
    in.literal(',').integer(calcGroupSetId).literal(',').characters(minus, 5).literal(',');
    // Taken over only if everything up to the comma after it matched; otherwise the category stays
    // empty from the clearing above.
    if (in.ok())
        minusCategory = minus;
    in.integer(includeSubCategories).literal(',').integer(normaliseWeight).literal(',').real(standardWeight);
    in.literal(',').integer(sawtoothEnhanced).literal(',').integer(alphabeticKey).literal(',');
    in.integer(enhancementFactor).literal(',').real(nameFontSize).literal(',').integer(useSampleColours);
    in.literal(',').integer(preferredName2).literal(',').integer(analystInHeader).literal(',');
    in.integer(useSplitFactor).literal(',').integer(numbersOutside).literal(',').integer(useSymbols);
    in.literal(',').integer(showGrid).literal(',').integer(colourGroupSetId).literal(',').integer(questionable);
    in.literal(',').integer(alphanumericCode);
    colour = zColor(red, green, blue);
    while (!minusCategory.empty() && minusCategory.back() == ' ')
        minusCategory.pop_back();
    // These texts are picked by position, apart from the scanner. A list too short to reach an
    // item leaves its kept text empty, replacing one from an earlier parse.
    const std::vector<std::string> items = splitFields(text, ",");
    parsedWeight_ = items.size() > weightItem ? items[weightItem] : std::string();
    parsedFontSize_ = items.size() > fontSizeItem ? items[fontSizeItem] : std::string();
}

// A name needs room for itself, its comma and a terminator: at 245 of 256 characters, nine more
// fit but ten do not. The loop goes on after a name that is too long, so a shorter one later may
// still get in. Omissions are not reported.
void taxaProperties::writeAnalysts(std::string& text, std::size_t size) const
{
    text = allAnalysts ? "Y," : "N,";
    // The picker refuses a key the list cannot hold; one that comes otherwise is left out.
    for (const std::string& analyst : analysts)
        if (storableListItem(analyst) && text.size() + 6 < size && text.size() + analyst.size() + 1 < size)
            text += analyst + ",";
}

void taxaProperties::parseAnalysts(const std::string& text)
{
    std::size_t start = 0;
    bool first = true;
    // Start may equal the size after a closing comma: "N,AB,CD," ends with an empty token at 8,
    // which is skipped.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string token = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (first) {
            // An entirely empty text leaves the flag and the list as they were.
            if (comma == std::string::npos && token.empty())
                return;
            allAnalysts = !token.empty() && token[0] == 'Y';
            first = false;
        } else if (!token.empty()) {
            analysts.push_back(token);
        }
        // Must leave before the step below: npos + 1 wraps to 0 and would read the text again from
        // its beginning.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}
