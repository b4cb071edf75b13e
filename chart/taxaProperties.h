#pragma once
// Every display and calculation setting of one taxon distribution panel, and
// the two texts it travels as: the settings text of 54 comma-separated values
// (inside the panel's attributes text and the TPANEL preference) and the
// analyst list text. Group and group-set fields hold database ids.
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

class taxaProperties {
public:
    // The settings text is at most this long, with room for its terminator.
    static constexpr std::size_t textSize = 256;

    // The settings text, whole. False (after "Taxon panel properties exceeds
    // allowable length") when it is longer than size - 1 characters: such a
    // text cannot be stored, so the caller must not store it.
    bool write(std::string& text, std::size_t size = textSize) const;
    // Reads a settings text over this record; the first field that does not
    // match stops it, and the members from there on keep their values. The
    // minus category is cleared first.
    void parse(const std::string& text);
    // "Y," or "N," (all analysts or the listed ones), then each analyst and
    // ","; names that no longer fit in `size` are left out.
    void writeAnalysts(std::string& text, std::size_t size = textSize) const;
    // Appends the analysts of the text to the list (callers start from an
    // empty one).
    void parseAnalysts(const std::string& text);

    int samplingColumn = 1;      // 0 none, 1 on the left, 2 on the right, 3 both
    int fullScale = 100;         // the value that fills a column
    int columnWidth = 30;        // mm
    int plotAs = 0;              // 0 individual taxa, 1 panel total, 2 diversity
    char grouping = 'D';         // 'D' discipline, 'G' group, 'C' category, 'S' group set
    int plotType = 3;            // 1 to 12
    int calculation = 1;         // 1 absolute, 2 % of panel, 3 % of discipline, 4 % of group set
    int sortOrder = 1;           // 1 highest, 2 lowest occurrence, 5 alphabetic
    int showAbundanceValues = 0;
    int showOutOfRange = 0;
    int deriveCounts = 0;
    int showCategory = 0;
    int adjustClashing = 1;
    int symbolicSampleTypes = 1;
    zColor colour{0, 0, 255};
    int showAuthor = 0;
    int showCode = 0;
    int alphanumericCode = 0;
    int nameAsRecorded = 1;
    int preferredName = 0;
    int preferredName2 = 0;
    int italicNames = 1;
    int markBarren = 1;
    int showCuttings = 1;
    int showSidewallCores = 1;
    int showCores = 1;
    int showTopBaseRange = 0;
    int showFlags = 1;
    int allAnalysts = 1;
    int useColours = 0;
    int filterGroupId = 0;       // TXGROUP id; 0 none
    int highlightGroupId = 0;    // TXGROUP id; 0 none
    int inSitu = 1;
    int reworked = 1;
    int caved = 1;
    int questionable = 1;
    int withinDepthRange = 0;
    int calcGroupSetId = 0;      // group set of calculation 4; 0 none
    int colourGroupSetId = 0;    // group set whose colours colour the taxa; 0 none
    std::string minusCategory;   // at most 5 characters
    int includeSubCategories = 0;
    std::vector<std::string> analysts;
    int normaliseWeight = 0;
    int useSplitFactor = 1;
    float standardWeight = 100.0f;
    int sawtoothEnhanced = 0;
    int alphabeticKey = 0;
    int enhancementFactor = 10;
    float nameFontSize = 3.0f;   // mm
    int useSampleColours = 0;
    int analystInHeader = 0;
    int numbersOutside = 0;
    int showGrid = 1;
    int useSymbols = 1;

private:
    // The texts the two reals were parsed from: written again while they
    // hold the same values, so that no digit is lost to the written form.
    std::string parsedWeight_;
    std::string parsedFontSize_;
};
