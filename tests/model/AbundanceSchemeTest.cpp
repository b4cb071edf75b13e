/*
 * Checks how counts turn into abundance codes and back, and how occurrence records work out their
 * counts. The database tests fill the tables with buildWell and run, commit, and only then look up
 * a scheme, because a scheme once looked up is kept and later changes to its rows do not show. The
 * occurrence tests at the end build their records in memory and compare them with tables of
 * expected results.
 */
#include "model/AbundanceScheme.h"
#include "model/Occurrence.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

class AbundanceSchemeTest : public ModelTest {
protected:
    // Writes one level row and leaves the commit to the caller. The abbreviation goes into the SQL
    // text as it is, so it must not contain a quote. The output value is the count that the code
    // stands for when it is turned back.
    void addLevel(int scheme, int entry, const std::string& abr, int min, int output = 0)
    {
        run("INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min, output_val) VALUES (" +
            std::to_string(scheme) + "," + std::to_string(entry) + ",'level " + std::to_string(entry) + "','" + abr +
            "'," + std::to_string(min) + "," + std::to_string(output) + ")");
    }
};

TEST_P(AbundanceSchemeTest, CountsTurnIntoCodesAtTheLevelBoundaries)
{
    buildWell();   // scheme 1: R (1), C (5), A (20, stands for 30)
    run("INSERT INTO ABNSCHME (scheme_id, name) VALUES (2, 'With presence')");
    addLevel(2, 1, "R", 1);
    addLevel(2, 2, "C", 5);
    addLevel(2, 3, "+", 0);
    run("INSERT INTO ABNSCHME (scheme_id, name) VALUES (3, 'Presence only')");
    addLevel(3, 1, "+", 0);
    commit();

    // A level's minimum belongs to the level: 4 is still R, 5 is C, 19 is C and 20 is A. A count
    // below the lowest minimum gets the first code. In scheme 2 the "+" level never gives the
    // code, but levelForCount answers with its number, 3; a scheme with "+" alone gives an empty
    // code.
    struct Case { int scheme; int count; const char* code; int level; };
    for (const Case& c : std::vector<Case>{{1, 0, "R", 1},   {1, 1, "R", 1},  {1, 4, "R", 1},  {1, 5, "C", 2},
                                           {1, 19, "C", 2},  {1, 20, "A", 3}, {1, 100, "A", 3}, {2, 50, "C", 3},
                                           {2, 0, "R", 3},   {3, 7, "", 1}}) {
        Abns* s = findAbundanceScheme(c.scheme);
        EXPECT_EQ(s->abbreviationForCount(c.count), c.code) << c.scheme << " " << c.count;
        EXPECT_EQ(s->levelForCount(static_cast<float>(c.count)), c.level) << c.scheme << " " << c.count;
    }

    Abns* s = findAbundanceScheme(1);
    EXPECT_EQ(s->name(), "Standard");
    // A turns back into its output value 30, not its minimum 20. Unknown codes count 1 at level 1,
    // and case matters: "c" is as unknown as "X".
    struct Back { const char* code; int count; int level; };
    for (const Back& b : std::vector<Back>{{"+", 0, 1}, {"R", 1, 1}, {"C", 5, 2}, {"A", 30, 3}, {"X", 1, 1}, {"c", 1, 1}}) {
        EXPECT_EQ(s->countForAbbreviation(b.code), b.count) << b.code;
        EXPECT_EQ(s->levelOfAbbreviation(b.code), b.level) << b.code;
    }
    // The getters count entries from 0, so 3 is already past the end of three levels and 1 is
    // Common, while the level numbers above start at 1. An index out of range gives a fixed
    // answer.
    EXPECT_EQ(s->getAbbreviation(3), "Undefined");
    EXPECT_EQ(s->getEntryName(-1), "Undefined");
    EXPECT_EQ(s->getMinimum(7), 0);
    EXPECT_EQ(s->getEntryName(1), "Common");
}

TEST_P(AbundanceSchemeTest, SchemesAreReadOnceAndHoldAtMostTwelveLevels)
{
    buildWell();
    run("INSERT INTO ABNSCHME (scheme_id, name) VALUES (4, 'Long')");
    for (int i = 1; i <= 13; ++i)
        addLevel(4, i, "L" + std::to_string(i), i * 10);
    commit();

    // The warning comes while the scheme is read, so capturing has to start before the first
    // lookup.
    testing::internal::CaptureStderr();
    Abns* longScheme = findAbundanceScheme(4);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Maximum number of abundance levels reached"),
              std::string::npos);
    // The thirteenth level is dropped; the last one kept is L12, at index 11.
    EXPECT_EQ(longScheme->getLevelCount(), 12);
    EXPECT_EQ(longScheme->getAbbreviation(11), "L12");

    Abns* first = findAbundanceScheme(1);
    run("DELETE FROM ABNSCHMBR WHERE scheme_id=1");
    commit();
    // The same object comes back with its three levels, although its rows are gone from the table.
    EXPECT_EQ(findAbundanceScheme(1), first);
    EXPECT_EQ(first->getLevelCount(), 3);

    // A scheme that is not stored: no levels, asked for once.
    Abns* missing = findAbundanceScheme(77);
    // The answer is an empty scheme with ID 0, not a null pointer, and no message is shown.
    EXPECT_EQ(missing->scheme_id, 0);
    EXPECT_EQ(missing->getLevelCount(), 0);
    EXPECT_EQ(findAbundanceScheme(77), missing);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(AbundanceSchemeTest, OccurrenceCountsAndCodes)
{
    buildWell();
    // Only a code and no counts: C stands for 5, and the split fractions of one half do not reduce
    // it.
    Fssabnd coded(1, 101, 'I', 'P', "C", 0, 'N', 0, 'C', 'A');
    EXPECT_EQ(coded.getTotalCount(1), 5);
    EXPECT_EQ(coded.getCount(1, 0.5f, 0.5f, 0.5f), 5);
    EXPECT_EQ(coded.getAbundanceText(1, 1), "C");

    Fssabnd counted(1, 101, 'I', 'P', "", 3, 'N', 0, 'C', 'A');
    // Coarse 2, medium 3 and fine 4 make 9, which lies between 5 and 20 and so gives C. With 0 as
    // the second argument the text is "+" whatever the count.
    counted.setCounts(2, 4);
    EXPECT_EQ(counted.getTotalCount(1), 9);
    EXPECT_EQ(counted.getAbundanceText(1, 1), "C");
    EXPECT_EQ(counted.getAbundanceText(1, 0), "+");

    Fssabnd empty(1, 101, 'I', 'P', "", 0, 'N', 0, 'C', 'A');
    EXPECT_EQ(empty.getTotalCount(1), 0);
    EXPECT_EQ(empty.getAbundanceText(1, 1), "+");

    // A code of a scheme that does not exist counts nothing and is said once.
    Fssabnd orphan(1, 101, 'I', 'P', "C", 0, 'N', 0, 'C', 'A');
    EXPECT_EQ(orphan.getTotalCount(77), 0);
    EXPECT_EQ(orphan.getTotalCount(77), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Cannot get abundance scheme for ID: 77"});
}

VX_DB_SUITE(AbundanceSchemeTest);

TEST(Occurrence, RawColumnsBecomeTheRecordsMarks)
{
    // Only a capital 'R' is kept as status, everything else becomes 'I'; only '?' is kept as
    // ident_type, everything else becomes 'P'. For caved, y and c in either case become 'C' and
    // the rest a blank.
    struct Case { char status, ident, caved; char wantStatus, wantIdent, wantCaved; };
    for (const Case& c : std::vector<Case>{{'R', '?', 'y', 'R', '?', 'C'},
                                           {'X', 'P', 'C', 'I', 'P', 'C'},
                                           {0, 'x', 'c', 'I', 'P', 'C'},
                                           {'I', 0, 'Y', 'I', 'P', 'C'},
                                           {'r', '?', 'N', 'I', '?', ' '},
                                           {'R', 'P', 0, 'R', 'P', ' '}}) {
        Fssabnd o(1, 2, c.status, c.ident, "", 0, c.caved, 0, 'C', 'A');
        EXPECT_EQ(o.status, c.wantStatus);
        EXPECT_EQ(o.ident_type, c.wantIdent);
        EXPECT_EQ(o.caved, c.wantCaved);
    }
}

TEST(Occurrence, SplitCountsAsTheStoredFractionsGiveThem)
{
    // Fractions are stored in single precision: 0.7 and 0.29 are a hair below
    // their decimal values, yet 10 x 0.7 counts 7 and 100 x 0.29 counts 29.
    struct Case { int coarse, medium, fine; float c, m, f; int want; };
    // Each size is cut to a whole number before adding: 10, 100 and 3 give 7 + 29 + 2 = 38, the 2
    // coming from 2.1.
    for (const Case& k : std::vector<Case>{{10, 0, 0, 0.7f, 1.0f, 1.0f, 7},
                                           {0, 100, 0, 1.0f, 0.29f, 1.0f, 29},
                                           {0, 0, 1000, 1.0f, 1.0f, 0.7f, 700},
                                           {10, 100, 3, 0.7f, 0.29f, 0.7f, 38},
                                           {3, 0, 0, 0.7f, 0.0f, 0.0f, 2}}) {
        Fssabnd o(1, 2, 'I', 'P', "", k.medium, ' ', 0, 'C', 'A');
        o.setCounts(k.coarse, k.fine);
        EXPECT_EQ(o.getSplitCount(k.c, k.m, k.f), k.want) << k.coarse << " " << k.medium << " " << k.fine;
        EXPECT_EQ(o.getCount(1, k.c, k.m, k.f), k.want);
    }
}

TEST(Occurrence, SplitCountsAndMerging)
{
    Fssabnd o(1, 2, 'I', 'P', "", 4, ' ', 0, 'C', 'A');
    o.setCounts(10, 0);
    // With coarse 10 and medium 4, a fraction of 0 takes the count whole: 5 + 4 = 9, and 10 + 4 =
    // 14 without fractions. 2.5 is cut to 2, so the third row gives 2 + 2. The last row shows the
    // limit: 0.0001 still counts as no fraction and leaves 10, while 0.00011 is applied and leaves
    // nothing of 4.
    struct Case { float c, m, f; int want; };
    for (const Case& k : std::vector<Case>{{0.5f, 0.0f, 2.0f, 9}, {0.0f, 0.0f, 0.0f, 14}, {0.25f, 0.5f, 1.0f, 4},
                                           {0.0001f, 0.00011f, 3.0f, 10}})
        EXPECT_EQ(o.getSplitCount(k.c, k.m, k.f), k.want) << k.c << " " << k.m << " " << k.f;
    EXPECT_EQ(o.getCount(1, 0.5f, 0.0f, 2.0f), 9);

    Fssabnd other(1, 2, 'I', 'P', "R", 1, 'C', 1, 'C', 'A');
    other.setCounts(2, 3);
    // Merging adds the counts size by size: 4 + 1, 10 + 2 and 0 + 3. The caved mark, the marker
    // and the code were unset in the first record and come from the other.
    o.merge(other);
    EXPECT_EQ(o.medium, 5);
    EXPECT_EQ(o.coarse, 12);
    EXPECT_EQ(o.fine, 3);
    EXPECT_EQ(o.caved, 'C');
    EXPECT_EQ(o.marker, 1);
    EXPECT_EQ(o.abund, "R");
}
