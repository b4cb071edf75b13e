// The taxon panel settings record and its two texts: the exact settings text
// of the defaults, values that test the field widths, older shorter texts,
// the analyst list, and a text too long to store.
#include "chart/taxaProperties.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Some fields have a fixed width filled up with blanks: the column width takes three places ("
// 30") and the empty category five. The weight appears as 100 and the name size as 3.00, so a
// change in any of these formats shows up here.
const char* const defaultText = "1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,0,0,     ,0,"
                                "0,100,0,0,10,3.00,0,0,0,1,0,1,1,0,1,0";

// A failed write marks the test as failed, but the text still comes back, since EXPECT_TRUE does
// not stop the function.
std::string written(const taxaProperties& record)
{
    std::string text;
    EXPECT_TRUE(record.write(text));
    return text;
}

// Every member, for "read back equal".
std::string members(const taxaProperties& r)
{
    // Floats go through std::to_string with six decimals, so 1e-7 and 0 look alike here and very
    // small values need a direct comparison. The analyst names are not part of the string.
    std::string out;
    for (int v : {r.samplingColumn, r.fullScale, r.columnWidth, r.plotAs, static_cast<int>(r.grouping), r.plotType,
                  r.calculation, r.sortOrder, r.showAbundanceValues, r.showOutOfRange, r.deriveCounts,
                  r.showCategory, r.adjustClashing, r.symbolicSampleTypes, r.colour.red(), r.colour.green(),
                  r.colour.blue(), r.showAuthor, r.showCode, r.alphanumericCode, r.nameAsRecorded, r.preferredName,
                  r.preferredName2, r.italicNames, r.markBarren, r.showCuttings, r.showSidewallCores, r.showCores,
                  r.showTopBaseRange, r.showFlags, r.allAnalysts, r.useColours, r.filterGroupId,
                  r.highlightGroupId, r.inSitu, r.reworked, r.caved, r.questionable, r.withinDepthRange,
                  r.calcGroupSetId, r.colourGroupSetId, r.includeSubCategories, r.normaliseWeight,
                  r.useSplitFactor, r.sawtoothEnhanced, r.alphabeticKey, r.enhancementFactor, r.useSampleColours,
                  r.analystInHeader, r.numbersOutside, r.showGrid, r.useSymbols})
        out += std::to_string(v) + ",";
    out += "[" + r.minusCategory + "]" + std::to_string(r.standardWeight) + "," + std::to_string(r.nameFontSize);
    return out;
}

} // namespace

TEST(TaxaProperties, TheDefaultsWriteTheirTextAndReadItBack)
{
    taxaProperties defaults;
    EXPECT_EQ(written(defaults), defaultText);
    taxaProperties read;
    read.parse(defaultText);
    EXPECT_EQ(members(read), members(defaults));
}

TEST(TaxaProperties, ValuesRoundTrip)
{
    struct Case {
        const char* what;
        std::function<void(taxaProperties&)> change;
        const char* written;   // what the text holds for it (a piece of the text)
    };
    // Each piece takes in neighbouring fields with their commas, so a value in the wrong place or
    // with the wrong padding does not match: a width of 5 must appear as "  5" and BF as "BF   ".
    const Case cases[] = {
        {"plot type 10", [](taxaProperties& r) { r.plotType = 10; }, "1,100,0,D,10,1,"},
        {"plot type 12", [](taxaProperties& r) { r.plotType = 12; }, ",D,12,"},
        {"column width 5", [](taxaProperties& r) { r.columnWidth = 5; }, ",0,  5,0,0,255,"},
        {"column width 120", [](taxaProperties& r) { r.columnWidth = 120; }, ",0,120,0,0,255,"},
        {"a five-letter category", [](taxaProperties& r) { r.minusCategory = "PLANK"; }, ",0,0,PLANK,0,"},
        {"a two-letter category", [](taxaProperties& r) { r.minusCategory = "BF"; }, ",0,0,BF   ,0,"},
        {"a colour", [](taxaProperties& r) { r.colour = zColor(12, 200, 7); }, ", 30,12,200,7,1,"},
        {"group ids", [](taxaProperties& r) {
             r.filterGroupId = 123456789;
             r.highlightGroupId = -1;
         },
         ",0,123456789,-1,1,"},
        {"sub-categories and weights", [](taxaProperties& r) {
             r.includeSubCategories = 1;
             // Rounded to a whole number in the text: 0.7 becomes the 1 that is the third field
             // after the category.
             r.standardWeight = 0.7f;
             r.nameFontSize = 2.29f;
         },
         ",     ,1,0,1,0,0,10,2.29,"},
        {"grouping by set", [](taxaProperties& r) { r.grouping = 'S'; }, ",0,S,3,"},
        {"the last fields", [](taxaProperties& r) {
             // The text does not follow the order used in members: questionable and
             // alphanumericCode come last, behind the 17 of colourGroupSetId.
             r.useSymbols = 0;
             r.showGrid = 0;
             r.colourGroupSetId = 17;
             r.questionable = 0;
             r.alphanumericCode = 1;
         },
         ",0,0,0,1,0,0,0,17,0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taxaProperties record;
        c.change(record);
        const std::string text = written(record);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        taxaProperties read;
        read.parse(text);
        // The standard weight is written without decimals.
        record.standardWeight = static_cast<float>(static_cast<int>(record.standardWeight + 0.5f));
        // The blanks that filled up the category must be gone after reading, or BF would not
        // compare equal.
        EXPECT_EQ(members(read), members(record));
    }
}

// A weight and a name size read from a text are written again with the digits
// they were read with while they hold the same values; changed, they take the
// written form.
TEST(TaxaProperties, RealsNobodyChangedKeepTheirDigits)
{
    // Freshly formatted, these two would lose digits: the weight 1e-7 would round to 0 and 9.6666
    // would become 9.67.
    const std::string odd = "1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,0,0,     ,0,"
                            "0,1e-7,0,0,10,9.6666,0,0,0,1,0,1,1,0,1,0";
    taxaProperties read;
    read.parse(odd);
    EXPECT_EQ(read.standardWeight, 1e-7f);
    EXPECT_EQ(read.nameFontSize, 9.6666f);
    EXPECT_EQ(written(read), odd);
    // A copy writes as the record it came from.
    const taxaProperties copy = read;
    EXPECT_EQ(written(copy), odd);
    // A new value drops the digits as read: 2.5 is written as 2.50, and the weight 100 without
    // decimals.
    read.nameFontSize = 2.5f;
    read.standardWeight = 100.0f;
    EXPECT_EQ(written(read), "1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,0,0,     ,0,"
                             "0,100,0,0,10,2.50,0,0,0,1,0,1,1,0,1,0");
}

// Fields are taken from left to right until one is missing or malformed; those already read stay,
// and the later ones keep the values the record had. The category is the exception: it ends up
// empty even when the scan does not reach it.
TEST(TaxaProperties, AShortOrBrokenTextLeavesTheRestAsItWas)
{
    struct Case {
        const char* what;
        const char* text;
        std::function<void(taxaProperties&)> expected;   // from a record changed as below
    };
    // The record read into has other values than the defaults, so that what a
    // text leaves alone shows.
    auto changed = [](taxaProperties& r) {
        r.fullScale = 55;
        r.minusCategory = "OLD";
        r.includeSubCategories = 1;
        r.nameFontSize = 4.5f;
        r.alphanumericCode = 1;
        r.colour = zColor(9, 9, 9);
    };
    const Case cases[] = {
        {"an older layout that ends after field 36",
         "1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,0,0",
         [](taxaProperties& r) {
             // The text supplies 100 and the blue colour, while includeSubCategories, nameFontSize
             // and alphanumericCode lie beyond its end and keep 1, 4.5 and 1.
             r.fullScale = 100;
             r.colour = zColor(0, 0, 255);
             r.minusCategory.clear();
         }},
        {"a category of fewer than five characters at the end", "1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,"
                                                              "0,0,1,1,1,1,1,1,0,0,AB",
         [](taxaProperties& r) {
             r.fullScale = 100;
             r.colour = zColor(0, 0, 255);
             // AB is not taken, as the category needs all its five places.
             r.minusCategory.clear();
         }},
        {"a sort order of two digits stops the scan", "1,100,0,D,3,1,12,0",
         [](taxaProperties& r) {
             r.fullScale = 100;
             // The sort order takes one digit, so 12 gives 1; the 2 stands where a comma is due
             // and ends the scan before the colour.
             r.sortOrder = 1;
             r.minusCategory.clear();
             r.colour = zColor(9, 9, 9);
         }},
        {"nothing", "", [](taxaProperties& r) { r.minusCategory.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taxaProperties read;
        changed(read);
        read.parse(c.text);
        taxaProperties expected;
        // Both records start from the same changed values, so each case lists only what its text
        // alters.
        changed(expected);
        c.expected(expected);
        EXPECT_EQ(members(read), members(expected));
    }
}

TEST(TaxaProperties, AnalystLists)
{
    taxaProperties none;
    none.allAnalysts = 0;
    std::string text;
    none.writeAnalysts(text);
    EXPECT_EQ(text, "N,");

    taxaProperties two;
    two.allAnalysts = 0;
    two.analysts = {"JMH", "SLB/2"};
    two.writeAnalysts(text);
    EXPECT_EQ(text, "N,JMH,SLB/2,");

    taxaProperties read;
    read.parseAnalysts("Y,RKT,");
    EXPECT_EQ(read.allAnalysts, 1);
    EXPECT_EQ(read.analysts, (std::vector<std::string>{"RKT"}));
    // Parsing adds to the names already held, so RKT stays from the call before. The empty name
    // between two commas is skipped, and the last name needs no comma after it.
    read.parseAnalysts("N,,DPW,CAF");
    EXPECT_EQ(read.allAnalysts, 0);
    EXPECT_EQ(read.analysts, (std::vector<std::string>{"RKT", "DPW", "CAF"}));
    read.parseAnalysts("");
    EXPECT_EQ(read.allAnalysts, 0);

    // Names that no longer fit are left out, later shorter ones still go in.
    taxaProperties many;
    // The flag and the first name take 13 characters, and the second with its comma brings 18.
    // "C," would make exactly 20 and is left out, so the text has to stay shorter than the limit.
    many.analysts = {std::string(10, 'A'), std::string(4, 'B'), "C"};
    many.writeAnalysts(text, 20);
    EXPECT_EQ(text, "Y,AAAAAAAAAA,BBBB,");
    // With nine letters the second name would take the text from 13 to 23 characters, over 22. It
    // is skipped whole and "C," is still tried, giving 15.
    many.analysts[1] = std::string(9, 'B');
    many.writeAnalysts(text, 22);
    EXPECT_EQ(text, "Y,AAAAAAAAAA,C,");
}

TEST(TaxaProperties, ATextTooLongIsReportedAndNotTakenForStored)
{
    ScriptedMessages messages;
    taxaProperties record;
    // The long numbers bring the default text from 123 to 246 characters, still within 255. The
    // weight of 1e30, 31 digits without decimals, then takes it to 274, so putting 100 back is
    // enough for the second write to succeed.
    record.fullScale = 2000000000;
    record.filterGroupId = -2000000000;
    record.highlightGroupId = -2000000000;
    record.calcGroupSetId = 2000000000;
    record.colourGroupSetId = 2000000000;
    record.enhancementFactor = 2000000000;
    for (int* flag : {&record.showAuthor, &record.showCode, &record.markBarren, &record.showFlags,
                      &record.nameAsRecorded, &record.preferredName, &record.italicNames})
        *flag = -2000000000;
    record.standardWeight = 1e30f;
    std::string text;
    EXPECT_FALSE(record.write(text));
    // The text is filled even when write fails, so a caller has to go by the return value before
    // storing it.
    EXPECT_GT(text.size(), 255u);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Taxon panel properties exceeds allowable length"}));
    record.standardWeight = 100.0f;
    messages.clear();
    EXPECT_TRUE(record.write(text));
    EXPECT_LE(text.size(), 255u);
    EXPECT_TRUE(messages.texts().empty());
}
