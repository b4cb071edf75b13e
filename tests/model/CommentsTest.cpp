// Comments of a well: the wrapping of a text into lines as a pure function
// (one millimetre a character), and the biostratigraphic and event comments
// read from a fresh database of either kind, in depth order, with their
// joins, truncation and failures said.
#include "db/Database.h"
#include "model/Comments.h"
#include "model/Well.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const TextMeasure oneMmPerCharacter = [](const std::string& line) { return static_cast<float>(line.size()); };

} // namespace

TEST(CommentFormat, WrapsAtBlanksAndLineFeedsWithinNineteenLines)
{
    struct Case {
        std::string text;
        float width;
        bool fits;
        std::string formatted;
        int lines;
        float widest;
    } cases[] = {
        // The first word fits, both do not: the second starts the next line without its blank.
        {"alpha beta", 6.0f, true, "alpha\nbeta\n", 2, 6.0f},   // "alpha " with its blank
        {"abcdefgh", 3.0f, true, "abc\ndef\ngh\n", 3, 3.0f},   // a word wider than the line
        {"abc\n", 10.0f, true, "abc\n\n", 2, 3.0f},             // a trailing line feed
        {"a\r\nb", 10.0f, true, "a \nb\n", 2, 2.0f},            // the carriage return a blank
        {std::string(18, '\n'), 10.0f, true, std::string(19, '\n'), 19, 0.0f},
        {std::string(19, '\n'), 10.0f, false, "", 1, 0.0f},
        {"abcdefghijklmnopqrst", 0.7f, false, "", 1, 0.0f},   // a line a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Comment comment(1, 'M', "ADM", c.text);
        float widest = -1.0f;
        EXPECT_EQ(comment.format(oneMmPerCharacter, c.width, widest), c.fits);
        EXPECT_EQ(comment.formattedText().has_value(), c.fits);
        if (c.fits)
            EXPECT_EQ(*comment.formattedText(), c.formatted);
        EXPECT_EQ(comment.lineCount(), c.lines);
        EXPECT_FLOAT_EQ(widest, c.widest);
    }
}

TEST(CommentFormat, IntervalCommentsTakeTwoLinesWithDepths)
{
    Comment single(5, 'P', "JP", "short");
    Comment interval(5, 'P', "JP", "short");
    interval.setLowerSample(7);
    Comment same(5, 'P', "JP", "short");
    same.setLowerSample(5);
    float widest = 0;
    for (Comment* c : {&single, &interval, &same})
        ASSERT_TRUE(c->format(oneMmPerCharacter, 20.0f, widest));
    EXPECT_EQ(interval.displayLines(true), 2);
    EXPECT_EQ(interval.displayLines(false), 1);
    EXPECT_EQ(single.displayLines(true), 1);
    EXPECT_FALSE(same.isInterval());
}

namespace {

class Comments : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
    }

    static std::vector<std::string> listed(const CommentList& list)
    {
        std::vector<std::string> out;
        for (const auto& c : list.comments())
            out.push_back(std::string(1, c->kind()) + " " + std::to_string(std::lround(c->depth() * 100.0f)) + " " +
                          c->sampleType() + " " + c->analyst() + " " + c->text() +
                          (c->isInterval() ? " to " + std::to_string(c->lowerSample()) : ""));
        return out;
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8), "
        "(2, 'Jane Palyno', 'JP', 'P', 0)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1200, 1200.7, 'CU'), (102, 1, 2500, 2500.29, 'SC'), (103, 1, 900, 900.29, 'CO')",
        // Two at 1200.7 (in analyst order), one deeper first, one on a lost sample,
        // one empty, one of an unknown analyst, one of another version.
        "INSERT INTO BCMMNTS (well_id, usamp_id, lsamp_id, analyst, disc_id, interp_id, comments) VALUES "
        "(1, 102, NULL, 1, 'M', 0, 'deep'), (1, 101, 102, 1, 'M', 0, 'first at 1200.7'), "
        "(1, 101, 101, 2, 'M', 0, 'second at 1200.7'), (1, 999, NULL, 1, 'M', 0, 'lost'), "
        "(1, 103, NULL, 1, 'M', 0, ''), (1, 103, NULL, 9, 'M', 0, 'nobody'), "
        "(1, 103, NULL, 1, 'M', 3, 'other version'), (1, 103, NULL, 2, 'P', 0, 'paly')",
    };
};

} // namespace

TEST_P(Comments, BiostratigraphicCommentsStandInDepthOrder)
{
    CommentList list(1, 'M');
    EXPECT_TRUE(list.loadBiostratComments('M', 0));
    EXPECT_EQ(listed(list), (std::vector<std::string>{"M 0 CU ADM lost", "M 120070 CU ADM first at 1200.7 to 102",
                                                     "M 120070 CU JP second at 1200.7", "M 250029 SC ADM deep"}));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Failed to locate a sample in Comment list - setting depth to zero"});

    // A later, shallower comment goes before them; loading again replaces the kind.
    EXPECT_TRUE(list.loadBiostratComments('P', 0));
    EXPECT_EQ(list.comments()[1]->text(), "paly");
    EXPECT_TRUE(list.loadBiostratComments('M', 0));
    EXPECT_EQ(list.count(), 5);
    list.removeKind('M');
    EXPECT_EQ(list.count(), 1);

    // Feet: 2500.29 m is 8203.05 ft.
    CommentList feet(1, 'F');
    feet.loadBiostratComments('M', 0);
    EXPECT_NEAR(feet.comments().back()->depth(), 8203.05f, 0.01f);
}

TEST_P(Comments, EventCommentsOfOneSampleAreJoinedUpToAThousandCharacters)
{
    const std::string long1(600, 'a'), long2(390, 'b');
    run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type, disc_id, analyst, qualifier, comments) "
        "VALUES (1, 0, 1, 101, 'F', 'M', 1, '', '" + long1 + "'), (1, 0, 2, 101, 'L', 'M', 2, '', '" + long2 +
        "'), (1, 0, 3, 101, 'F', 'M', 1, '', 'one more'), (1, 0, 4, 102, 'F', 'M', 1, '', NULL), "
        "(1, 0, 5, 103, 'F', 'M', 1, '', 'x'), (1, 0, 6, 103, 'F', 'M', 1, '', 'y')");
    Well well(1);
    CommentList list(1, 'M');
    EXPECT_TRUE(list.loadEventComments(&well, 0));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.comments()[0]->text(), "x\r\ny");
    EXPECT_EQ(list.comments()[1]->text(), long1 + "\r\n" + long2);
    EXPECT_EQ(list.comments()[1]->analyst(), "ADM");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Warning: event comments truncated"});
}

TEST_P(Comments, AFailingQueryIsSaidNotTakenForNoComments)
{
    CommentList list(1, 'M');
    run("DROP TABLE BCMMNTS");
    EXPECT_FALSE(list.loadBiostratComments('M', 0));
    EXPECT_EQ(shownTexts().size(), 1u);
    Well well(1);
    run("DROP TABLE EVENTS");
    EXPECT_FALSE(list.loadEventComments(&well, 0));
    EXPECT_EQ(shownTexts().size(), 2u);

    // A text over 1000 characters is cut when formatted, and said; cut, it
    // takes 20 lines of 50 and does not fit.
    Comment huge(101, 'M', "ADM", std::string(1001, 'z'));
    float widest = 0;
    EXPECT_FALSE(huge.format(oneMmPerCharacter, 50.0f, widest));
    EXPECT_EQ(huge.text().size(), 1000u);
    EXPECT_EQ(shownTexts().back(), "Atempt to format comment longer than 1000 characters");
}

VX_DB_SUITE(Comments);
