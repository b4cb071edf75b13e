/*
 * Checks how chart colours are worked out: fading by a global threshold, lightening of dark
 * colours, and the colour each user has in USERDEF. The first two are plain tables of input and
 * expected output. The user colours are cached, filled either by single lookups or by one read
 * during a chart's open, and stay until the cache is dropped. The tests therefore change the table
 * behind the cache and count statements to tell a cached answer from a fresh read.
 */
#include "chart/ColourFunctions.h"
#include "db/Database.h"
#include "model/ChartCaches.h"
#include "model/LoadScope.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ColourFunctions, FadingByTheThreshold)
{
    struct Case { int threshold; zColor in, out; };
    // At threshold 170 a full red keeps its 255 and the two empty components rise to 169. Black
    // stays black even at 255, where pure blue turns white, and threshold 0 changes nothing.
    const std::vector<Case> cases = {
        {170, {255, 0, 0}, {255, 169, 169}},
        {170, {0, 0, 0}, {0, 0, 0}},
        {255, {0, 0, 0}, {0, 0, 0}},
        {0, {12, 200, 99}, {12, 200, 99}},
        {255, {0, 0, 255}, {255, 255, 255}},       // full threshold: no colour left
        {170, {0, 255, 0}, {169, 255, 169}},
        {170, {0, 0, 255}, {169, 169, 255}},
    };
    for (const Case& c : cases) {
        colourThreshold = c.threshold;
        zColor got = convertPixelColour(c.in);
        EXPECT_EQ(got, c.out) << c.threshold << ": " << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b)
                              << " gave " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The threshold is a global that outlives this test, so it is left at a fixed value whichever
    // case ran last.
    colourThreshold = 170;
}

TEST(ColourFunctions, LighteningDarkColours)
{
    struct Case { zColor in, out; };
    // The rows with a 0 component fit an addition of 150, cut at 255: 0, 200, 10 gives 150, 350
    // (so 255) and 160. The third row fits a factor of 8: 10 becomes 80, while 60 and 200 pass 255
    // and are cut. 50, 50, 50 is already light enough to stay.
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, {150, 150, 150}},
                                           {{0, 200, 10}, {150, 255, 160}},
                                           {{10, 60, 200}, {80, 255, 255}},
                                           {{50, 50, 50}, {50, 50, 50}}})
        EXPECT_EQ(lightenColour(c.in), c.out);
}

class UserColours : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // The three rows cover a well-formed colour, a NULL one, and a text with blanks, a number
        // above 255 and a part that is no number.
        db_->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, colour) VALUES (1, 'Red', 'RD', 'M', 0, '255,0,0')");
        db_->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, colour) VALUES (2, 'Plain', 'PL', 'P', 0, NULL)");
        db_->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, colour) VALUES (3, 'Odd', 'OD', 'N', 0, ' 300, x,7')");
        // The cache may hold colours from an earlier test, and those would hide the rows just
        // inserted.
        clearUserColours();
    }
    void TearDown() override
    {
        clearUserColours();
        SchemaTest::TearDown();
    }
};

TEST_P(UserColours, ColoursFromUserdefAndTheCache)
{
    const zColor fallback(1, 2, 3);
    EXPECT_EQ(userColourFor("RD", fallback), zColor(255, 0, 0));
    EXPECT_EQ(userColourFor("PL", fallback), zColor(0, 0, 0));     // empty text: black
    EXPECT_EQ(userColourFor("NOONE", fallback), fallback);          // no row: the default
    // 300 keeps only its low byte, 44, and the unreadable "x" counts as 0; the bad parts do not
    // spoil the 7 or bring in the default.
    EXPECT_EQ(userColourFor("OD", fallback), zColor(300 & 0xFF, 0, 7));

    // Served from the cache: a changed row is not read again.
    db_->exec("UPDATE USERDEF SET colour='0,0,255' WHERE abr='RD'");
    db_->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, colour) VALUES (4, 'Late', 'NOONE', 'A', 0, '9,9,9')");
    EXPECT_EQ(userColourFor("RD", fallback), zColor(255, 0, 0));
    // A lookup that found no row is remembered too, so the row added for NOONE in the meantime has
    // no effect.
    EXPECT_EQ(userColourFor("NOONE", fallback), fallback);

    // Many analysts in one chart are no failure.
    for (int i = 0; i < 30; ++i)
        userColourFor("U" + std::to_string(i), fallback);
    EXPECT_FALSE(fatalDbError);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_P(UserColours, WithoutTheColumnEveryoneGetsTheDefault)
{
    // The new table has a row for RD but no colour column, so the default returned below comes
    // from the missing column and not from a missing user.
    db_->exec("DROP TABLE USERDEF");
    db_->exec("CREATE TABLE USERDEF (user_id INTEGER, abr VARCHAR(5))");
    db_->exec("INSERT INTO USERDEF (user_id, abr) VALUES (1, 'RD')");
    EXPECT_EQ(userColourFor("RD", zColor(4, 5, 6)), zColor(4, 5, 6));
    EXPECT_TRUE(messages_->shown().empty());
}

// A chart's open reads every user's colour: its paint then sends no
// statement, for a user with a colour, without one, or without a row. The
// next open reads what changed meanwhile; a failed read is said once and
// keeps none of the colours read before.
TEST_P(UserColours, ReadAtTheOpenSoThatThePaintReadsNothing)
{
    const zColor fallback(1, 2, 3);
    {
        LoadScope load(LoadScope::WholeOrNothing);
        readUserColours();
        // Taken after the first read, so that the second call inside the same open must add
        // nothing to the count.
        const long sent = statementCount();
        readUserColours();
        EXPECT_EQ(statementCount(), sent) << "read once per open";
    }
    // Counted afresh once the load has ended: the four lookups that follow stand for the paint.
    const long sent = statementCount();
    EXPECT_EQ(userColourFor("RD", fallback), zColor(255, 0, 0));
    EXPECT_EQ(userColourFor("PL", fallback), zColor(0, 0, 0));
    // The read at the open covered the whole table, so a user without a row is answered without
    // asking the database.
    EXPECT_EQ(userColourFor("NOONE", fallback), fallback);
    EXPECT_EQ(userColourFor("OD", fallback), zColor(300 & 0xFF, 0, 7));
    EXPECT_EQ(statementCount(), sent);

    db_->exec("UPDATE USERDEF SET colour='0,0,255' WHERE abr='RD'");
    {
        // A new load scope alone does not refresh the colours; as long as the cache stands,
        // readUserColours keeps what it has. Only after dropAll does the changed row turn RD blue.
        LoadScope load(LoadScope::WholeOrNothing);
        readUserColours();
        EXPECT_EQ(userColourFor("RD", fallback), zColor(255, 0, 0)) << "the open chart keeps what it drew";
    }
    chartCaches::dropAll();   // as an open does
    {
        LoadScope load(LoadScope::WholeOrNothing);
        readUserColours();
    }
    EXPECT_EQ(userColourFor("RD", fallback), zColor(0, 0, 255));
    EXPECT_TRUE(messages_->shown().empty());

    db_->exec("DROP TABLE USERDEF");
    // Dropping the cache forces a real read, which now fails because the table is gone.
    chartCaches::dropAll();
    {
        LoadScope load(LoadScope::WholeOrNothing);
        readUserColours();
        EXPECT_TRUE(load.failed());
        EXPECT_EQ(messages_->shown().size(), 1u);
        // RD was blue after the last good read; getting the default shows that neither that blue
        // nor the earlier red is left.
        EXPECT_EQ(userColourFor("RD", fallback), fallback) << "no colour of an earlier read stands";
    }
}

VX_DB_SUITE(UserColours);
