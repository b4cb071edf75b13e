// Saving interpreted lithology and lithology qualifiers: every column read is
// written back, elevation wells keep their sign, and a save either stores the
// whole list or leaves the rows exactly as they were.
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "tests/model/IGDFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

// Shortest digits, '.' whatever the locale.
std::string depth(float d)
{
    // to_chars writes no terminating zero, so the string is built from the start of the buffer and
    // the returned end pointer. 1250.5 becomes "1250.5" with no padding.
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
}

// Gives one line per interval, such as "1000-1100 1001 Sandstone". It rewinds first, because next
// carries on from wherever the list was last left, and stops when next returns null. The cast
// holds only for a list of type 12.
std::vector<std::string> intervals(IGDList& list)
{
    std::vector<std::string> out;
    list.rewind();
    while (auto* z = static_cast<IntLithZone*>(list.next()))
        out.push_back(depth(z->getTop()) + "-" + depth(z->getBase()) + " " + std::to_string(z->getLithId()) + " " +
                      z->getDescription());
    return out;
}

// Works as intervals does, for a list of type 13. Type and alignment are joined, so "ZC" is type Z
// with alignment C.
std::vector<std::string> qualifiers(IGDList& list)
{
    std::vector<std::string> out;
    list.rewind();
    while (auto* q = static_cast<LithQualifier*>(list.next()))
        out.push_back(depth(q->getTop()) + " " + q->getType() + q->getAlignment() + " " +
                      depth(q->getPlotPosition()) + " " + std::to_string(q->getLithId()) + " " + q->getText());
    return out;
}

} // namespace

class LithologySave : public IGDFixture {
protected:
    std::vector<std::string> storedIntervals(int wellId)
    {
        // The column count must match the SELECT list, here four.
        return rowsOf(4, "SELECT well_id, top_depth, base_depth, lith_id FROM VXILITH WHERE well_id=" +
                             std::to_string(wellId) + " ORDER BY top_depth");
    }
    std::vector<std::string> storedQualifiers(int wellId)
    {
        // Sorting by plot position as well fixes the order of qualifiers that share a depth.
        return rowsOf(6, "SELECT top_depth, type, alignment, plotpos, lith_id, txt FROM VXQLITH WHERE well_id=" +
                             std::to_string(wellId) + " ORDER BY top_depth, plotpos");
    }
    // Joins each row's fields with '|' and brings numbers to their shortest form, so expectations
    // need not follow how a database prints them.
    std::vector<std::string> rowsOf(int columns, const std::string& sql)
    {
        std::vector<std::string> out;
        for (const auto& r : committedRows(sql, columns))
            out.push_back(shortestNumbers(r));
        return out;
    }
};

TEST_P(LithologySave, SavedListsReadBackEqual)
{
    Well well(1);
    // Taken before the saves so that the grain sizes can be shown to be untouched by them.
    auto grainSizes = rowsOf(2, "SELECT depth, grain_size FROM VXGS ORDER BY depth");
    {
        IGDList lith(12, 1, 1, &well, 'M', 0, 0);
        IGDList quals(13, 1, 1, &well, 'M', 0, 0);
        // The new interval starts where the last stored one ends, at 1300.25, and so becomes the
        // fourth row.
        lith.insertSorted(new IntLithZone(1300.25f, 1400.0f, 1002, "Shale", "SH"), 0);
        // The first qualifier is the Z at 1050, whose stored text was "check for shows". Editing
        // one and adding another covers both kinds of change in one save.
        quals.rewind();
        static_cast<LithQualifier*>(quals.next())->setText("good shows");
        auto* added = new LithQualifier(1333.3f, 1333.3f, 'Z', 75.5f, 0, "gas peak", " ");
        added->setAlignment('R');
        quals.insertSorted(added, 0);
        EXPECT_TRUE(lith.saveLithology(0));
        EXPECT_TRUE(quals.saveLithology(0));
        // A successful save clears the modified mark.
        EXPECT_EQ(lith.isModified(), 0);
        EXPECT_EQ(quals.isModified(), 0);
    }
    EXPECT_TRUE(messages_->texts().empty());

    EXPECT_EQ(storedIntervals(1), (std::vector<std::string>{"1|1000|1100|1001", "1|1100|1250.5|1002",
                                                            "1|1250.5|1300.25|1003", "1|1300.25|1400|1002"}));
    // Free texts are kept, and so is the text column of the other types.
    EXPECT_EQ(storedQualifiers(1), (std::vector<std::string>{"1050|A|L|20|3001|", "1050|Z|C|60|0|good shows",
                                                             "1200.5|Q|L|10|2001|kept", "1200.5|S|R|40|4001|",
                                                             "1333.3|Z|R|75.5|0|gas peak"}));
    EXPECT_EQ(rowsOf(2, "SELECT depth, grain_size FROM VXGS ORDER BY depth"), grainSizes);
    EXPECT_EQ(storedIntervals(2).size(), 2u);   // other wells untouched

    // Fresh lists read from the database, so these checks do not rest on what the saved lists
    // still held in memory.
    IGDList lith(12, 1, 1, &well, 'M', 0, 0);
    IGDList quals(13, 1, 1, &well, 'M', 0, 0);
    EXPECT_EQ(intervals(lith), (std::vector<std::string>{"1000-1100 1001 Sandstone", "1100-1250.5 1002 Shale",
                                                         "1250.5-1300.25 1003 Limestone", "1300.25-1400 1002 Shale"}));
    // For types A, S and Q the list shows a name such as "Pyrite" or "Glauconitic", while the text
    // column holds something else, empty or "kept". Saving must not write the shown name into that
    // column. At one depth the list also puts Z at 60 before A at 20, unlike the stored rows
    // sorted by plot position.
    EXPECT_EQ(qualifiers(quals), (std::vector<std::string>{"1050 ZC 60 0 good shows", "1050 AL 20 3001 Pyrite",
                                                           "1200.5 SR 40 4001 Coal stringer",
                                                           "1200.5 QL 10 2001 Glauconitic",
                                                           "1333.3 ZR 75.5 0 gas peak"}));
}

TEST_P(LithologySave, AnUnchangedListWritesNothing)
{
    Well well(1);
    IGDList lith(12, 1, 1, &well, 'M', 0, 0);
    // With the table gone, a save that touched it would fail and show a message, so silence proves
    // that nothing was written.
    db_->exec("DROP TABLE VXILITH");
    EXPECT_TRUE(lith.saveLithology(0));
    // Naming the unit the list was read in counts as no change.
    EXPECT_TRUE(lith.saveLithology('M'));
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(LithologySave, AnElevationWellKeepsTheStoredSign)
{
    Well well(2);
    ASSERT_EQ(well.type, 'O');
    // The snapshots are taken before any list is built and are what the stored rows must still
    // equal after both saves.
    auto before = storedQualifiers(2);
    auto intervalsBefore = storedIntervals(2);
    {
        IGDList lith(12, 1, 1, &well, 'M', 0, 0);
        IGDList quals(13, 1, 1, &well, 'M', 0, 0);
        // Intervals and qualifier tops of an elevation well are held negated.
        EXPECT_EQ(intervals(lith), (std::vector<std::string>{"-300--250 1001 Sandstone", "-250--150.75 1002 Shale"}));
        // The depths are negated in the list only: -280 here is 280 in the table.
        EXPECT_EQ(qualifiers(quals), (std::vector<std::string>{"-280 AL 20 3001 Pyrite", "-200.25 ZL 50 0 oil stain"}));
        // The panel passes its elevation flag in place of the unit letter.
        EXPECT_TRUE(lith.saveLithology(1));
        EXPECT_TRUE(quals.saveLithology(1));
    }
    EXPECT_EQ(storedQualifiers(2), before);
    EXPECT_EQ(storedIntervals(2), intervalsBefore);

    IGDList quals(13, 1, 1, &well, 'M', 0, 0);
    // The top is given negated, as the list holds it, and must arrive as 150.5. In the table it
    // therefore comes first, ahead of 200.25 and 280.
    quals.insertSorted(new LithQualifier(-150.5f, -150.5f, 'Z', 30, 0, "tar", " "), 0);
    EXPECT_TRUE(quals.saveLithology(1));
    EXPECT_EQ(storedQualifiers(2), (std::vector<std::string>{"150.5|Z|L|30|0|tar", "200.25|Z|L|50|0|oil stain",
                                                             "280|A|L|20|3001|"}));
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(LithologySave, AnotherUnitLetterConvertsToMetres)
{
    Well well(1);
    IGDList quals(13, 1, 1, &well, 'M', 0, 0);
    // Nothing was edited, yet another unit letter forces a write. Depths are multiplied by 0.3048,
    // so 1050 becomes 320.04 and 1200.5 becomes 365.9124, while plot positions stay as they are.
    EXPECT_TRUE(quals.saveLithology('F'));
    EXPECT_EQ(storedQualifiers(1), (std::vector<std::string>{"320.04|A|L|20|3001|", "320.04|Z|C|60|0|check for shows",
                                                             "365.9124|Q|L|10|2001|kept", "365.9124|S|R|40|4001|"}));
}

TEST_P(LithologySave, AFailedStatementLeavesTheRowsExactlyAsTheyWere)
{
    // Two intervals may not start at one depth: the second INSERT, the save's
    // third statement, fails.
    db_->exec("CREATE UNIQUE INDEX VXILITH_TOP ON VXILITH (well_id, top_depth)");
    Well well(1);
    auto before = storedIntervals(1);
    IGDList lith(12, 1, 1, &well, 'M', 0, 0);
    lith.rewind();
    lith.next();
    // The second interval now starts at 1000 like the first, which breaks the unique index.
    static_cast<IGDBase*>(lith.next())->setTop(1000.0f);
    // An unmarked list would be skipped as unchanged, and the failing INSERT would never run.
    lith.setModified(1);

    EXPECT_FALSE(lith.saveLithology(0));
    // The mark stays set after a failure, so a later save tries again.
    EXPECT_EQ(lith.isModified(), 1);
    auto shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("INSERT INTO VXILITH (well_id, top_depth, base_depth, lith_id) VALUES(1, 1000, 1250.5, 1002)\n",
                             0),
              0u);
    EXPECT_EQ(storedIntervals(1), before);
    // Nothing is pending on the program's own connection either.
    commitTransaction();
    EXPECT_EQ(storedIntervals(1), before);

    // The comma expression rewinds and steps twice to reach the second interval. With its top back
    // at 1100 the same list saves, so the earlier failure does not block a later attempt.
    static_cast<IGDBase*>((lith.rewind(), lith.next(), lith.next()))->setTop(1100.0f);
    EXPECT_TRUE(lith.saveLithology(0));
    EXPECT_EQ(storedIntervals(1), before);
}

TEST_P(LithologySave, AnIntervalWithItsTopBelowItsBaseIsRefusedBeforeAnythingIsWritten)
{
    Well well(1);
    auto before = storedIntervals(1);
    IGDList lith(12, 1, 1, &well, 'M', 0, 0);
    lith.rewind();
    // The first interval starts at 1000, so a base of 900 turns it upside down.
    static_cast<IGDBase*>(lith.next())->setBase(900.0f);
    lith.setModified(1);

    EXPECT_FALSE(lith.saveLithology(0));
    EXPECT_EQ(lith.isModified(), 1);
    // The message must be the only one, and it names the interval by depths and lithology so that
    // the user can find it. No SQL text appears, because the check comes before any statement.
    EXPECT_EQ(messages_->texts(),
              (std::vector<std::string>{"The interpreted lithology was not saved: the interval 1000.00m to 900.00m "
                                        "(Sandstone) has its top below its base.\nCorrect or delete that interval, "
                                        "then save again."}));
    EXPECT_EQ(storedIntervals(1), before);
}

TEST_P(LithologySave, OverlappingIntervalsAreStoredAsTheyStand)
{
    Well well(1);
    IGDList lith(12, 1, 1, &well, 'M', 0, 0);
    // Runs from 1050 to 1150 and so overlaps both 1000-1100 and 1100-1250.5. The save neither
    // trims nor refuses it: three stored intervals plus this one make four.
    lith.insertSorted(new IntLithZone(1050.0f, 1150.0f, 1003, "Limestone", "LST"), 0);
    EXPECT_TRUE(lith.saveLithology(0));
    EXPECT_EQ(storedIntervals(1).size(), 4u);
    EXPECT_TRUE(messages_->texts().empty());
}

VX_DB_SUITE(LithologySave);
