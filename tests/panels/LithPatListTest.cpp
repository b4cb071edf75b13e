// Loading the lithology patterns, their order, the scheme and the reports of
// patterns that cannot be loaded, on both databases.
#include "db/Database.h"
#include "db/Schema.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the order in which patterns() yields them, so comparing the result checks the sequence as
// well as the membership.
std::vector<long> idsOf(const LithPatList& list)
{
    std::vector<long> v;
    for (const LithPatBase* p : list.patterns())
        v.push_back(p->lithId);
    return v;
}

} // namespace

class LithPatLoading : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        // The flag is global and outlives a test, so it is cleared here; otherwise a value left by
        // an earlier test would fail the checks that a missing pattern leaves it false.
        fatalDbError = false;
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        // Anything but a freshly created schema stops the set-up here, before rows are inserted
        // into tables that may be absent or already filled.
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        list = std::make_unique<LithPatList>();
    }
    void TearDown() override
    {
        // The list goes first, while the database it was loaded from still exists.
        list.reset();
        db.reset();
    }

    static constexpr const char* rows[] = {
        "INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size, sort_order) VALUES "
        "(1001, 'Claystone', 'CLST', 'N', 1, 20), (1002, 'Shale', 'SH', 'N', 1.5, 10), "
        "(1003, 'Siltstone', 'SLST', 'N', 2, 20), (1004, 'Mudstone', 'MDST', 'N', 1, 10), "
        "(2001, 'Glauconitic', 'glauc', 'Y', 0, 0), (4001, 'Limestone stringers', 'lsstr', 'S', 0, 0), "
        "(999, 'Not a pattern', 'NP', 'N', 0, 0), (1900, 'No recovery', 'NR', 'N', 0, 5), "
        "(1901, 'Gap without header', 'GAP', 'N', 0, 5)",
        "INSERT INTO VXLTHPAT (lith_id, line, descr) VALUES "
        "(1001, 0, '10,0.4,0.4,3,&H00AAFF'), (1001, 1, 'L,0,0.1,0.4,0.1'), (1001, 3, 'C,0.2,0.3,0.05'), "
        "(1001, 4, 'L,0,0,1,1'), "
        "(1002, 0, '1,4,4,0,&H0'), (1003, 0, '1,4,4,1'), (1003, 1, 'L,0,1,4,1'), (1004, 0, '1,4,4,0'), "
        "(2001, 0, '1,4,4,0'), (4001, 0, '1,4,2,1,&HFFBE78'), (4001, 1, 'L,0,0.5,4,0.5'), "
        "(1900, 0, '1,4,4,0,&HFFFFFF'), (999, 0, '1,4,4,0')",
        "INSERT INTO VXLTHSCH (lthsch_id, descr) VALUES (1, 'Standard'), (2, 'Clastics')",
        "INSERT INTO VXLTHMBR (lthsch_id, lith_id) VALUES (2, 1001), (2, 1003), (2, 2001), (3, 1002), (2, 7777)",
    };

    // Declared before the database and the list, so it is destroyed after both and can still take
    // a message from either.
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<LithPatList> list;
};

TEST_P(LithPatLoading, PatternsInSortOrderWithTheirDefinitions)
{
    list->loadAll();
    EXPECT_EQ(list->isLoaded(), 1);
    // Sort order first (the ones without an order, 0, in front), then id.
    EXPECT_EQ(idsOf(*list), (std::vector<long>{2001, 4001, 1900, 1901, 1002, 1004, 1001, 1003}));

    const LithPatBase* clay = list->find(1001);
    ASSERT_NE(clay, nullptr);
    EXPECT_EQ(clay->descr, "Claystone");
    EXPECT_EQ(clay->abr, "CLST");
    EXPECT_EQ(clay->kind, 'N');
    EXPECT_FLOAT_EQ(clay->grainSize, 1.0f);
    EXPECT_FLOAT_EQ(clay->cellWidth, 4.0f);
    EXPECT_EQ(clay->lineCount, 3);
    // The lowest byte of &H00AAFF is red: FF gives 255, AA gives 170 and 00 gives no blue.
    EXPECT_EQ(clay->backgroundColour(), zColor(255, 170, 0));
    // Line 2 is missing, line 4 lies beyond the count.
    ASSERT_EQ(clay->lines.size(), 3u);
    EXPECT_EQ(clay->lines[0].code, "L");
    EXPECT_FLOAT_EQ(clay->lines[0].y1, 1.0f);
    EXPECT_EQ(clay->lines[1].code, "");
    EXPECT_FLOAT_EQ(clay->lines[2].x2, 0.5f);
    // Id 999 has both a description and a header row, yet it is left out of the list.
    EXPECT_EQ(list->find(999), nullptr);

    // A second load adds nothing twice.
    list->loadAll();
    // Nine LITHDESC rows less 999.
    EXPECT_EQ(list->count(), 8);
}

TEST_P(LithPatLoading, MissingPatternsAreReportedOnceAndDrawNothing)
{
    list->loadAll();
    // One message for the load, naming every pattern without its header.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Missing lithology pattern : 1901 : Gap without header");
    EXPECT_FALSE(fatalDbError);
    const LithPatBase* gap = list->find(1901);
    ASSERT_NE(gap, nullptr);
    RecordingDisplay d;
    const_cast<LithPatBase*>(gap)->fillRect(&d, 0, 0, 10, 10, 0, 1);
    EXPECT_TRUE(d.figures().empty());
}

TEST_P(LithPatLoading, UnreadablePatternsNeverEndTheProgram)
{
    // With the table gone the read itself fails, unlike 1901 above, where it succeeds and finds no
    // header.
    db->exec("DROP TABLE VXLTHPAT");
    // The repeated 1001 must give neither a second entry nor a second line in the message.
    list->loadIds({1001, 1002, 1001});
    // Both patterns named in one message (with the database's reason).
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string text = messages.texts()[0];
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and leaves the database's own reason after the blank line unchecked.
    EXPECT_EQ(text.rfind("Missing lithology pattern : 1001 : Claystone\n"
                         "Missing lithology pattern : 1002 : Shale\n\n",
                         0),
              0u)
        << text;
    EXPECT_FALSE(fatalDbError);
    EXPECT_EQ(list->count(), 2);
    RecordingDisplay d;
    list->find(1001)->fillRect(&d, 0, 0, 10, 10, 0, 1);
    EXPECT_TRUE(d.figures().empty());
}

// A pattern read per id takes the scheme read before it; one that could not
// be read is read again by the next load that asks for it, per id or whole.
TEST_P(LithPatLoading, PatternsReadLaterTakeTheSchemeAndAnUnreadOneIsReadAgain)
{
    // Both rounds share one database and one message record; only the list is new, so messages are
    // counted from a saved starting point.
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "per id");
        list = std::make_unique<LithPatList>();
        // No pattern is loaded yet, so the list has to remember the members and apply them to
        // patterns that arrive later.
        list->loadScheme(2);
        // Renamed, not dropped, so that the same rows can come back for the second read.
        db->exec("ALTER TABLE VXLTHPAT RENAME TO VXLTHPAT_AWAY");
        const std::size_t saidBefore = messages.shown().size();
        list->loadIds({1001, 1002, 2001, 4001});
        ASSERT_EQ(messages.shown().size(), saidBefore + 1);
        RecordingDisplay unread;
        list->find(1001)->fillRect(&unread, 0, 0, 10, 10, 0, 1);
        EXPECT_TRUE(unread.figures().empty());

        db->exec("ALTER TABLE VXLTHPAT_AWAY RENAME TO VXLTHPAT");
        const std::size_t saidUnread = messages.shown().size();
        if (whole)
            list->loadAll();
        else
            list->loadIds({1001, 1002});
        // The whole load may still report 1901, so new messages are allowed as long as none names
        // 1001.
        for (std::size_t i = saidUnread; i < messages.shown().size(); ++i)
            EXPECT_EQ(messages.texts()[i].find("1001"), std::string::npos) << messages.texts()[i];
        RecordingDisplay read;
        list->find(1001)->fillRect(&read, 0, 0, 10, 10, 0, 1);
        EXPECT_FALSE(read.figures().empty());
        EXPECT_EQ(list->find(1001)->colour, 0x00AAFFu);
        // 4001 is offered without being a member because its kind is 'S'. 1002 is loaded but
        // belongs to scheme 3, and 1003 appears only after the whole load, since the ids asked for
        // never include it.
        std::vector<long> offered;
        for (const LithPatBase* p : list->patterns())
            if (p->inScheme)
                offered.push_back(p->lithId);
        // Read whole, 1001 takes its place in the sort order.
        EXPECT_EQ(offered, whole ? (std::vector<long>{2001, 4001, 1001, 1003}) : (std::vector<long>{1001, 2001, 4001}));
        EXPECT_EQ(list->isLoaded(), whole ? 1 : 0);
    }
}

TEST_P(LithPatLoading, SchemeMembersAreOfferedOtherKindsKeepTheirFlag)
{
    list->loadAll();
    // Cleared beforehand to show that loading a scheme does not switch a pattern of kind 'S' back
    // on.
    list->find(4001)->setInScheme(0);
    list->loadScheme(2);
    EXPECT_EQ(list->schemeId(), 2);
    EXPECT_EQ(list->schemeName(), "Clastics");
    std::vector<long> offered;
    for (const LithPatBase* p : list->patterns())
        if (p->inScheme)
            offered.push_back(p->lithId);
    EXPECT_EQ(offered, (std::vector<long>{2001, 1001, 1003}));

    // A scheme without a VXLTHSCH row still takes its members.
    list->loadScheme(3);
    EXPECT_EQ(list->schemeId(), 0);
    EXPECT_EQ(list->schemeName(), "no active scheme");
    // 2001 is no member of scheme 3 but stays offered, since its kind 'Y' keeps the flag it had;
    // the 'N' patterns 1001 and 1003 lose theirs to 1002.
    offered.clear();
    for (const LithPatBase* p : list->patterns())
        if (p->inScheme)
            offered.push_back(p->lithId);
    EXPECT_EQ(offered, (std::vector<long>{2001, 1002}));
    // The limit also shows that neither the unknown member 7777 nor the scheme without a row adds
    // a message.
    EXPECT_TRUE(messages.shown().size() <= 1u);   // the missing 1901 only
}

VX_DB_SUITE(LithPatLoading);
