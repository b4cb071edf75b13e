// The CATCOL colours remembered by key for the rest of the run.
#include "chart/CategoryColours.h"
#include "db/Database.h"
#include "model/ChartCaches.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests change CATCOL behind the back of the colour cache and then ask again: an old answer
// shows that the cache replied, a new one that the database was read. Rows are written and read
// here with plain SQL, so these helpers do not alter the cache. The cache is shared by the whole
// process and has to be emptied before each test.
class CategoryColours : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        forgetCategoryColours();
    }
    // The key goes between quotes unescaped, so it must not contain a quote itself.
    void row(const std::string& abr, int r, int g, int b)
    {
        db_->exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('" + abr + "', " + std::to_string(r) + ", " +
                 std::to_string(g) + ", " + std::to_string(b) + ")");
    }
    // The condition is pasted into the statement as it stands. Each row comes back as the key, a
    // space and the colour, such as "PLANK 7,8,9".
    std::vector<std::string> rows(const std::string& where)
    {
        std::vector<std::string> out;
        // Slot 0 means the statement failed. EXPECT does not leave the function, so the fetch loop
        // and the close both test the slot again. Columns count from 1.
        int slot = executeSql("SELECT abr, red, green, blue FROM CATCOL WHERE " + where + " ORDER BY abr");
        EXPECT_NE(slot, 0);
        while (slot && fetchRow(slot) == 0)
            out.push_back(getColumnText(slot, 1) + " " + std::to_string(getColumnInt(slot, 2)) + "," +
                          std::to_string(getColumnInt(slot, 3)) + "," + std::to_string(getColumnInt(slot, 4)));
        if (slot)
            closeStatement(slot);
        return out;
    }
};

} // namespace

TEST_P(CategoryColours, ALookupIsRememberedForTheRun)
{
    row("**REW", 1, 2, 3);
    EXPECT_EQ(getCategoryColour("**REW"), zColor(1, 2, 3));
    // Had the next lookup queried the table, it would give red 200 instead of 1.
    db_->exec("UPDATE CATCOL SET red=200 WHERE abr='**REW'");
    EXPECT_EQ(getCategoryColour("**REW"), zColor(1, 2, 3));
    EXPECT_EQ(categoryColourCacheCount(), 1);

    // Absent: black, and still black once the row appears.
    EXPECT_EQ(getCategoryColour("FORAM"), zColor(0, 0, 0));
    // The earlier miss was remembered as black, so this new row goes unseen.
    row("FORAM", 5, 5, 5);
    EXPECT_EQ(getCategoryColour("FORAM"), zColor(0, 0, 0));
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_P(CategoryColours, OnlyUpperCaseKeysMatchButStoresIgnoreCase)
{
    row("PLANK", 10, 20, 30);
    // Only the stored key is upper-cased in the comparison, so PLANK is not equal to plank and the
    // lookup misses.
    EXPECT_EQ(getCategoryColour("plank"), zColor(0, 0, 0));
    setCategoryColour("plank", zColor(7, 8, 9));
    // The store changed the existing row and kept its spelling; a second row for plank would show
    // up here.
    EXPECT_EQ(rows("UPPER(abr)='PLANK'"), (std::vector<std::string>{"PLANK 7,8,9"}));
    // The lower-case key was cached black on lookup; the store brought it up to date.
    EXPECT_EQ(getCategoryColour("plank"), zColor(7, 8, 9));
}

TEST_P(CategoryColours, AStoredColourIsAnsweredWithoutAQuery)
{
    // No row exists yet, so this store has to insert one as well as remember the colour.
    setCategoryColour("*CORE", zColor(40, 50, 60));
    EXPECT_EQ(rows("abr='*CORE'"), (std::vector<std::string>{"*CORE 40,50,60"}));
    db_->exec("UPDATE CATCOL SET red=0, green=0, blue=0 WHERE abr='*CORE'");
    EXPECT_EQ(getCategoryColour("*CORE"), zColor(40, 50, 60));

    // A group id is written but never remembered.
    int before = categoryColourCacheCount();
    setCategoryColour("12", zColor(1, 1, 1));
    EXPECT_EQ(categoryColourCacheCount(), before);
    EXPECT_EQ(rows("abr='12'"), (std::vector<std::string>{"12 1,1,1"}));
    // A second store for the same id updates its row, leaving one row and not two.
    setCategoryColour("12", zColor(2, 2, 2));
    EXPECT_EQ(rows("abr='12'"), (std::vector<std::string>{"12 2,2,2"}));
}

TEST_P(CategoryColours, BeyondAHundredKeysTheDatabaseAnswers)
{
    // None of these keys has a row. Misses take up places too, so K0 to K99 fill the cache.
    for (int i = 0; i < 100; ++i)
        getCategoryColour("K" + std::to_string(i));
    EXPECT_EQ(categoryColourCacheCount(), 100);
    row("LATE", 3, 4, 5);
    EXPECT_EQ(getCategoryColour("LATE"), zColor(3, 4, 5));
    // LATE would be the 101st key and is not kept, so the changed red of 9 is seen at once.
    db_->exec("UPDATE CATCOL SET red=9 WHERE abr='LATE'");
    EXPECT_EQ(getCategoryColour("LATE"), zColor(9, 4, 5));
    EXPECT_EQ(categoryColourCacheCount(), 100);
}

TEST_P(CategoryColours, AFailedLookupIsReportedOnceAndGivesBlack)
{
    // Without its table, the query itself fails, which differs from finding no row.
    db_->exec("DROP TABLE CATCOL");
    EXPECT_EQ(getCategoryColour("**ENV"), zColor(0, 0, 0));
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_NE(messages_->texts()[0].find("SELECT red, green, blue FROM CATCOL WHERE UPPER(abr) = '**ENV'\n"),
              std::string::npos);
    // The message is the statement, a newline, then the driver's text. That text is lowered
    // because databases differ in the case they report names in; the cast keeps tolower within its
    // valid range.
    std::string driverText = messages_->texts()[0].substr(messages_->texts()[0].find('\n') + 1);
    for (auto& c : driverText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(driverText.find("catcol"), std::string::npos) << "the driver's text names the table: " << driverText;
    EXPECT_EQ(getCategoryColour("**ENV"), zColor(0, 0, 0));
    // The failure was remembered as black, so the second lookup runs no query and the count stays
    // at 1.
    EXPECT_EQ(messages_->shown().size(), 1u);

    // The table mended, a chart opened anew reads the colour again.
    db_->exec("CREATE TABLE CATCOL (abr VARCHAR(10), red INTEGER, green INTEGER, blue INTEGER)");
    row("**ENV", 0, 0, 255);
    // Setting aside and then dropping leaves no remembered black for **ENV, so the next lookup
    // finds the new blue.
    chartCaches::setAside();
    chartCaches::drop();
    EXPECT_EQ(getCategoryColour("**ENV"), zColor(0, 0, 255));
    EXPECT_EQ(messages_->shown().size(), 1u);
}

// An open reads the table whole; its paints then ask nothing, and answer as
// the lookup of one key would.
TEST_P(CategoryColours, ColoursReadAtAnOpenAreAnsweredWithoutAQuery)
{
    row("**LOG", 0, 128, 7);
    row("PLANK", 10, 20, 30);
    ASSERT_TRUE(readCategoryColours());
    // With the table gone, a query would raise a message, so the silence below proves that absent
    // keys too are answered from memory.
    db_->exec("DROP TABLE CATCOL");
    EXPECT_EQ(getCategoryColour("**LOG"), zColor(0, 128, 7));
    EXPECT_EQ(getCategoryColour("plank"), zColor(0, 0, 0));
    EXPECT_EQ(getCategoryColour("FORAM"), zColor(0, 0, 0));
    EXPECT_TRUE(messages_->shown().empty());

    // A damaged table refuses the read with one word.
    forgetCategoryColours();
    // The table is still missing from the step above, which makes this read fail.
    EXPECT_FALSE(readCategoryColours());
    EXPECT_EQ(messages_->shown().size(), 1u);
}

VX_DB_SUITE(CategoryColours);

// Two rows that differ only in case: on SQLite both match the upper-cased key.
TEST(CategoryColoursDb, TwoRowsForOneKey)
{
    SchemaDatabase db(DbKind::SQLite);
    ASSERT_TRUE(db.created());
    // This test has no fixture to empty the shared cache, and an earlier test may have filled it.
    forgetCategoryColours();
    db.exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('**TST', 1, 1, 1)");
    db.exec("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('**tst', 2, 2, 2)");
    // Of the two matching rows, the one inserted later gives the answer.
    EXPECT_EQ(getCategoryColour("**TST"), zColor(2, 2, 2));
    setCategoryColour("**TST", zColor(3, 3, 3));
    int slot = executeSql("SELECT COUNT(*) FROM CATCOL WHERE red=3");
    ASSERT_NE(slot, 0);
    ASSERT_EQ(fetchRow(slot), 0);
    // The store ignores case, so it recolours both rows and the count is 2.
    EXPECT_EQ(getColumnInt(slot, 1), 2);
    closeStatement(slot);
}
