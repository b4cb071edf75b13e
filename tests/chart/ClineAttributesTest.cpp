// The correlation line dialogs' values without a screen: the remembered
// attributes, the datum boxes, style names and the edits of the line list.
#include "chart/Cline.h"
#include "chart/ClineAttributes.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The first two tests call the text parser, formatter and style name functions on local values.
// The others run in a fixture around the global clineList: they build lines, insert them by age or
// as sea lines, edit or delete them, then compare the whole list as text. CorrelationLineValues
// stands between box clicks and a line: loadFromLine fills it, applyTo writes it back. Applying
// can also change other lines, so the order of applyTo calls matters.
TEST(ClineAttributes, RememberedAttributesReadDefensively)
{
    struct Case {
        const char* text;
        bool set;
        float width, fontSize;
        int plotLabel, plotEnds;
    };
    // Defaults of the caller: 0.4, 3.0, 0, 1.
    const Case cases[] = {
        {"0.700000 2.900000 1 0 ", true, 0.7f, 2.9f, 1, 0},
        {"", false, 0.4f, 3.0f, 0, 1},
        {"   ", false, 0.4f, 3.0f, 0, 1},
        {"0.29", true, 0.29f, 3.0f, 0, 1},                 // cut short
        {"0.29 4.5", true, 0.29f, 4.5f, 0, 1},
        {"abc 4.5 1 0", true, 0.4f, 4.5f, 1, 0},           // a bad value alone
        {"0.5 -2 7 1", true, 0.5f, 3.0f, 0, 1},            // out of range
        {"0,5 2 1 1", true, 0.4f, 2.0f, 1, 1},             // a decimal comma is no number
        {"nan inf 1 1", true, 0.4f, 3.0f, 1, 1},
    };
    // Each case starts from fresh defaults, so a rejected field shows up as its default: "0.5 -2 7
    // 1" takes 0.5 and 1 but keeps 3.0 and 0. The result is false only for the blank texts, so
    // true doesn't mean that every value was usable.
    for (const Case& c : cases) {
        RememberedLineAttributes a{0.4f, 3.0f, 0, 1};
        EXPECT_EQ(parseLineAttributes(c.text, a), c.set) << c.text;
        EXPECT_FLOAT_EQ(a.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(a.fontSize, c.fontSize) << c.text;
        EXPECT_EQ(a.plotLabel, c.plotLabel) << c.text;
        EXPECT_EQ(a.plotEnds, c.plotEnds) << c.text;
    }
    RememberedLineAttributes a{0.7f, 2.9f, 1, 0};
    EXPECT_EQ(formatLineAttributes(a), "0.700000 2.900000 1 0 ");
    // All four start values differ from those in a, so a field the parser skipped would fail
    // below.
    RememberedLineAttributes back{1, 1, 0, 1};
    ASSERT_TRUE(parseLineAttributes(formatLineAttributes(a), back));
    EXPECT_FLOAT_EQ(back.width, 0.7f);
    EXPECT_FLOAT_EQ(back.fontSize, 2.9f);
    EXPECT_EQ(back.plotLabel, 1);
    EXPECT_EQ(back.plotEnds, 0);
}

TEST(ClineAttributes, StyleNamesAndInheritedByCommand)
{
    EXPECT_EQ(lineStyleFromName("Inherited", 0), 0);
    // The second argument is the result for "Inherited" only; "Probable" gives 2 even with 3
    // passed.
    EXPECT_EQ(lineStyleFromName("Inherited", 3), 3) << "events, sea level and sea bed";
    EXPECT_EQ(lineStyleFromName("?Unconformable", 0), 5);
    EXPECT_EQ(lineStyleFromName("Probable", 3), 2);
    EXPECT_EQ(lineStyleName(4), "Unconformable");
    // Styles 6 and 0 share one name, so the name alone can't tell them apart.
    EXPECT_EQ(lineStyleName(6), "Inherited");
    EXPECT_EQ(lineStyleName(0), "Inherited");
}

// The line list outlives a test, so it is emptied on both sides to keep lines from leaking into
// the next one.
class ClineListEdits : public ::testing::Test {
protected:
    void SetUp() override { clearLines(); }
    void TearDown() override { clearLines(); }
    // The tests never delete the returned line; each one is handed to the list.
    static Cline* line(const char* label, float age = 0, int interp = 0)
    {
        auto* l = new Cline;
        l->label = label;
        l->age = age;
        l->interpId = interp;
        return l;
    }
    // Pairing number and label lets one comparison check both the order and the renumbering.
    static std::vector<std::string> numbered()
    {
        std::vector<std::string> v;
        for (const Cline* l : clineList)
            v.push_back(std::to_string(l->lineNo) + " " + l->label);
        return v;
    }
    ScriptedMessages messages;
};

TEST_F(ClineListEdits, DatumBoxesExcludeEachOtherAndMoveTheFlag)
{
    insertLineByAge(line("Top A", 10));
    insertLineByAge(line("Top B", 20, 3));
    CorrelationLineValues v;
    v.primaryDatumClicked(1);
    v.secondaryDatumClicked(1);
    EXPECT_EQ(v.primaryDatum, 0);
    EXPECT_EQ(v.secondaryDatum, 1);
    v.primaryDatumClicked(1);
    EXPECT_EQ(v.primaryDatum, 1);
    EXPECT_EQ(v.secondaryDatum, 0);
    v.primaryDatumClicked(0);
    EXPECT_EQ(v.primaryDatum + v.secondaryDatum, 0);

    v.primaryDatumClicked(1);
    v.applyTo(*clineList.at(0), 0);
    // The same values go to both lines, so the second call must also take 'Y' away from the first
    // line.
    v.applyTo(*clineList.at(1), 0);
    EXPECT_EQ(clineList.at(0)->datum, 'N') << "the datum went to the line that took it last";
    EXPECT_EQ(clineList.at(1)->datum, 'Y');
    // The "(3)" comes from Top B's interpId; Top A has 0 and gets no prefix.
    EXPECT_EQ(clineListEntries(), (std::vector<std::string>{"Top A", "(3) Top B (datum)"}));
    v.secondaryDatumClicked(1);
    v.applyTo(*clineList.at(0), 0);
    EXPECT_EQ(clineListEntries(), (std::vector<std::string>{"Top A (secondary datum)", "(3) Top B (datum)"}));
    // Values with neither box ticked clear the datum of their own line and leave Top A's secondary
    // datum alone.
    CorrelationLineValues none;
    none.applyTo(*clineList.at(1), 0);
    EXPECT_EQ(clineListEntries(), (std::vector<std::string>{"Top A (secondary datum)", "(3) Top B"}));
}

TEST_F(ClineListEdits, SeaLevelThenSeaBedAtTheTopAndOnlyOnce)
{
    insertLineByAge(line("Top A", 10));
    insertLineByAge(line("Top B", 20));
    ASSERT_TRUE(canAddSeaLine('Y'));
    Cline* sea = line("Sea Level");
    sea->kind = 'Y';
    addSeaLine(sea);
    ASSERT_TRUE(canAddSeaLine('Z'));
    Cline* bed = line("Sea Bed");
    bed->kind = 'Z';
    addSeaLine(bed);
    EXPECT_EQ(numbered(), (std::vector<std::string>{"0 Sea Level", "1 Sea Bed", "2 Top A", "3 Top B"}));
    // Must come before the refused checks below, which add two messages.
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(canAddSeaLine('Y'));
    EXPECT_FALSE(canAddSeaLine('Z'));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Sea Level line already exists");
    EXPECT_EQ(messages.shown()[1].text, "Sea Bed line already exists");
    EXPECT_EQ(messages.shown()[0].title, "VXChart");
    EXPECT_EQ(clineList.count(), 4u);

    // A sea bed without a sea level goes first.
    clearLines();
    insertLineByAge(line("Top A", 10));
    Cline* alone = line("Sea Bed");
    alone->kind = 'Z';
    addSeaLine(alone);
    EXPECT_EQ(numbered(), (std::vector<std::string>{"0 Sea Bed", "1 Top A"}));
}

TEST_F(ClineListEdits, DeletingTheFirstAndTheLastLine)
{
    // All three have age 0, so the expected order relies on equal ages keeping their insertion
    // order.
    for (const char* l : {"A", "B", "C"})
        insertLineByAge(line(l));
    EXPECT_EQ(deleteLineAndSelect(0), 0) << "the new first entry is selected";
    EXPECT_EQ(numbered(), (std::vector<std::string>{"0 B", "1 C"}));
    EXPECT_EQ(deleteLineAndSelect(1), -1) << "no selection after the last";
    EXPECT_EQ(numbered(), (std::vector<std::string>{"0 B"}));
    // Index 5 is past the single line left.
    EXPECT_EQ(deleteLineAndSelect(5), -1);
    EXPECT_EQ(deleteLineAndSelect(0), -1);
    EXPECT_TRUE(clineList.empty());
}

TEST_F(ClineListEdits, EditingFillsFromTheLineAndKeepsWhatItJoins)
{
    Cline* l = line("Top Paleocene", 56, 7);
    l->style = 2;
    l->width = 0.7f;
    l->datum = 'S';
    l->plotLabel = 'N';
    l->kind = 'T';
    l->itemId = 60;
    insertLineByAge(l);
    CorrelationLineValues v;
    v.loadFromLine(*l);
    EXPECT_EQ(v.styleName, "Probable");
    EXPECT_EQ(v.secondaryDatum, 1);
    EXPECT_EQ(v.plotLabel, 0);
    EXPECT_EQ(v.lineNumberText, "0");
    // Only the style changes, from 2 to 0; the datum loaded as a ticked secondary box must come
    // back as 'S'.
    v.styleName = "Inherited";
    v.applyTo(*l, 0);
    EXPECT_EQ(l->style, 0);
    EXPECT_EQ(l->datum, 'S');
    EXPECT_EQ(l->itemId, 60);
    EXPECT_EQ(l->kind, 'T');
    EXPECT_EQ(l->label, "Top Paleocene");
}
