// The chart's correlation line list: order by age, numbering through every
// edit, derived copies across age gaps, datum flags, zone ages, and the
// lines located in a well that the cache loads.
#include "chart/Cline.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Allocates a bare line with just the fields these tests set. Nothing here deletes it: each caller
// passes it straight to an insert function, and clearLines empties the list around every test.
Cline* line(int item, float age, char kind = 'T')
{
    auto* l = new Cline;
    l->itemId = item;
    l->age = age;
    l->kind = kind;
    return l;
}

// The list as item ids (a derived copy marked with a trailing "'").
std::vector<std::string> items()
{
    std::vector<std::string> out;
    for (const Cline* l : clineList)
        out.push_back(std::to_string(l->itemId) + (l->origin == 'B' ? "'" : ""));
    return out;
}

// Read in list order, so a correct list without derived copies gives 0, 1, 2 and so on. A derived
// copy shows up here as 0, which is why expected values further down contain repeated zeros.
std::vector<int> numbers()
{
    std::vector<int> out;
    for (const Cline* l : clineList)
        out.push_back(l->lineNo);
    return out;
}

// clineList is a global, so it is emptied on both sides of a test: lines left by one test would
// shift the positions and numbers the next one expects.
class ClineListTest : public ::testing::Test {
protected:
    void SetUp() override { clearLines(); }
    void TearDown() override { clearLines(); }
};

} // namespace

TEST_F(ClineListTest, NewLinesGoAfterTheLinesOfTheirAgeAndBeforeOlderOnes)
{
    // Items are the indices into this array. Item 3 (age 2) goes in front of item 0 (age 5), while
    // item 4 (age 0) lands behind item 1, which has the same age and came first.
    const float ages[] = {5, 0, 5, 2, 0, 10};
    for (int i = 0; i < 6; ++i)
        insertLineByAge(line(i, ages[i]));
    EXPECT_EQ(items(), std::vector<std::string>({"1", "4", "3", "0", "2", "5"}));
    EXPECT_EQ(numbers(), std::vector<int>({0, 1, 2, 3, 4, 5}));
}

TEST_F(ClineListTest, EveryEditKeepsTheNumbersInListOrder)
{
    for (int i = 0; i < 4; ++i)
        insertLineByAge(line(i, static_cast<float>(i)));
    // The edits build on each other: every order is what the list holds after this edit and those
    // above it, so a row can't be moved or dropped without reworking the rows that follow.
    struct Edit {
        const char* what;
        void (*apply)();
        std::vector<std::string> order;
    };
    // The arguments are positions, not item ids. "remove 2" takes out item 0, which stands at
    // position 2 by then, and "remove outside" names position 5 of a five-line list, one past the
    // last, and changes nothing. An insert at 99 appends.
    const Edit edits[] = {
        {"move the first up", [] { moveLineUp(0); }, {"0", "1", "2", "3"}},
        {"move the last down", [] { moveLineDown(3); }, {"0", "1", "2", "3"}},
        {"move 2 up", [] { moveLineUp(2); }, {"0", "2", "1", "3"}},
        {"move 0 down", [] { moveLineDown(0); }, {"2", "0", "1", "3"}},
        {"insert at 1", [] { insertLineAt(line(7, 0), 1); }, {"2", "7", "0", "1", "3"}},
        {"insert past the end", [] { insertLineAt(line(8, 0), 99); }, {"2", "7", "0", "1", "3", "8"}},
        {"remove 2", [] { removeLineAt(2); }, {"2", "7", "1", "3", "8"}},
        {"remove outside", [] { removeLineAt(5); }, {"2", "7", "1", "3", "8"}},
        {"remove the first", [] { removeLineAt(0); }, {"7", "1", "3", "8"}},
    };
    for (const Edit& e : edits) {
        e.apply();
        EXPECT_EQ(items(), e.order) << e.what;
        // The numbers must run from 0 without gaps after each edit, including those that leave the
        // order as it was.
        std::vector<int> expected(e.order.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<int>(i);
        EXPECT_EQ(numbers(), expected) << e.what;
    }
}

TEST_F(ClineListTest, DerivedCopiesFollowTheirLinesAndGoAgain)
{
    for (int i = 0; i < 3; ++i)
        insertLineByAge(line(i, static_cast<float>(i)));
    clineList.at(1)->label = "Zone B";
    clineList.at(1)->colour = zColor(10, 20, 30);
    clineList.at(1)->addPoint(1, 2, 1, 3, 0);
    setLineDatum(clineList.at(1), 'Y');

    // With the setting at 0, deriving leaves the list without copies.
    CH_SPCLINE = 0;
    deriveCorrelationCopies();
    EXPECT_EQ(items(), std::vector<std::string>({"0", "1", "2"}));

    CH_SPCLINE = 1;
    // The second pass shows that deriving again does not pile up copies: the list stays at six
    // entries instead of growing.
    for (int times = 0; times < 2; ++times) {
        deriveCorrelationCopies();
        EXPECT_EQ(items(), std::vector<std::string>({"0", "0'", "1", "1'", "2", "2'"}));
        EXPECT_EQ(numbers(), std::vector<int>({0, 0, 1, 0, 2, 0}));
    }
    // Position 3 is the copy 1' and position 2 the line it came from.
    const Cline* copy = clineList.at(3);
    // The datum flag is the one thing checked here that a copy must not take over; otherwise two
    // entries would claim the same datum.
    EXPECT_EQ(copy->datum, 'N');
    EXPECT_EQ(clineList.at(2)->datum, 'Y');
    EXPECT_EQ(copy->label, "Zone B");
    EXPECT_EQ(copy->colour, zColor(10, 20, 30));
    EXPECT_EQ(copy->pointCount(), 1u);
    EXPECT_EQ(copy->join, std::vector<int>({1}));

    removeDerivedCorrelations();
    EXPECT_EQ(items(), std::vector<std::string>({"0", "1", "2"}));
    EXPECT_EQ(numbers(), std::vector<int>({0, 1, 2}));
}

TEST_F(ClineListTest, ALineAddedWhileCopiesExistIsNumberedAmongTheChartLines)
{
    CH_SPCLINE = 1;
    insertLineByAge(line(1, 1));
    insertLineByAge(line(3, 3));
    deriveCorrelationCopies();
    // The new line goes behind 1', so a copy counts with its line when the place is sought. It has
    // no copy of its own until the next derive.
    insertLineByAge(line(2, 2));   // the correlate command while the chart is in age mode
    insertLineByAge(line(4, 9));
    EXPECT_EQ(items(), std::vector<std::string>({"1", "1'", "2", "3", "3'", "4"}));
    EXPECT_EQ(numbers(), std::vector<int>({0, 0, 1, 2, 0, 3}));
    deriveCorrelationCopies();
    EXPECT_EQ(items(), std::vector<std::string>({"1", "1'", "2", "2'", "3", "3'", "4", "4'"}));
    removeDerivedCorrelations();
    EXPECT_EQ(items(), std::vector<std::string>({"1", "2", "3", "4"}));
    EXPECT_EQ(numbers(), std::vector<int>({0, 1, 2, 3}));
}

TEST_F(ClineListTest, OneLineCarriesEachDatumFlag)
{
    for (int i = 0; i < 3; ++i)
        insertLineByAge(line(i, static_cast<float>(i)));
    // A level other than 0 makes it visible which lines setLineDatum resets and which it leaves
    // alone.
    for (Cline* l : clineList)
        l->datumLevel = 55.0f;
    auto flags = [] {
        std::string s;
        for (const Cline* l : clineList)
            s += l->datum;
        return s;
    };
    setLineDatum(clineList.at(0), 'Y');
    EXPECT_EQ(flags(), "YNN");
    setLineDatum(clineList.at(2), 'S');
    EXPECT_EQ(flags(), "YNS");
    EXPECT_EQ(clineList.at(1)->datumLevel, 55.0f);   // untouched
    setLineDatum(clineList.at(1), 'Y');
    EXPECT_EQ(flags(), "NYS");
    EXPECT_EQ(clineList.at(0)->datumLevel, 0.0f);
    EXPECT_EQ(clineList.at(1)->datumLevel, 0.0f);
    setLineDatum(clineList.at(2), 'N');
    EXPECT_EQ(flags(), "NYN");
}

// ---------------------------------------------------------------- with a database

class ClineDbTest : public SchemaTest {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so they are set to known values before the schema is
        // built.
        fatalDbError = false;
        sampleTops = false;
        wellsMasterExists = false;
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
        CH_CORECR = CH_OTHERCR = 0;
        clearLines();
        SchemaTest::SetUp();
        // The upper and lower ages differ (12.5 and 14), so a test can tell which of them was
        // read.
        run("INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, u_age, l_age) VALUES "
            "(50, 1, 4, 2, 'Zone A', 12.5, 14)");
    }
    void TearDown() override
    {
        // Lines and wells go before the base class tears down its part, the reverse of the order
        // in SetUp.
        clearLines();
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
};

TEST_P(ClineDbTest, AZoneLineTakesTheUpperAgeOfItsTerm)
{
    // Item 50 exists, yet kind 'F' reads no age from it; item 51 has no row. The starting age of
    // -1 must survive whenever 0 is returned.
    struct Case {
        int item;
        char kind;
        int read;
        float age;
    } cases[] = {{50, 'T', 1, 12.5f}, {50, 'B', 1, 12.5f}, {50, 'F', 0, -1}, {0, 'T', 0, -1}, {51, 'T', 0, -1}};
    for (auto c : cases) {
        Cline l;
        l.itemId = c.item;
        l.kind = c.kind;
        l.age = -1;
        EXPECT_EQ(l.loadZoneAge(), c.read) << c.kind << c.item;
        EXPECT_FLOAT_EQ(l.age, c.age) << c.kind << c.item;
    }
    EXPECT_TRUE(messages_->texts().empty());
    // A failing query is reported and leaves the age.
    rollbackTransaction();
    // Without the table the query itself fails, unlike item 51 above, whose query merely finds no
    // row and shows no message.
    run("DROP TABLE IGD_DICT");
    Cline l;
    l.itemId = 50;
    EXPECT_EQ(l.loadZoneAge(), 0);
    EXPECT_EQ(l.age, 0.0f);
    auto texts = messages_->texts();
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 matches only at the start of the text, so what follows the statement's
    // line break is left open.
    EXPECT_EQ(texts[0].rfind("SELECT name, abr, red, green, blue, hier, sch_id, u_age, l_age FROM IGD_DICT WHERE "
                             "igd_id=50\n",
                             0),
              0u);
}

TEST_P(ClineDbTest, AWellLoadedAfterTheLinesLocatesThem)
{
    run("INSERT INTO WELLS (well_code, well_name, rte, sl) VALUES ('W-1', 'Alpha', 25, 0)");
    run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'W-1')");
    run("INSERT INTO WELLS (well_code, well_name) VALUES ('W-2', 'Beta')");
    run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (2, 'W-2')");
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (1, 1, 1000, 1010, 'CU')");
    // Top and base are the same sample, so only the boundary codes, 2 and 3, tell the two ends
    // apart.
    run("INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, top_bnd, base_bnd, upp_zone) "
        "VALUES (1, 4, 0, 2, 1, 1, 1, 2, 3, 50)");
    commitTransaction();
    insertLineByAge(line(50, 12.5f, 'T'));
    insertLineByAge(line(0, 0, 'Y'));
    insertLineByAge(line(77, 0, 'F'));   // an event the well does not have

    // The list already holds three lines, yet this way of loading gives the well no points;
    // findOrLoadWell below does.
    ensureWellLoaded(2);   // without the lines
    EXPECT_TRUE(findWell(wellList, 2, 0)->clinePoints.empty());

    Well* w = findOrLoadWell(1);
    // Three lines but two points: event 77 leaves no entry, and asking for its depth returns 0.
    ASSERT_EQ(w->clinePoints.size(), 2u);
    float depth = 0;
    int bnd = 0;
    std::string label;
    ASSERT_EQ(w->clinePointDepth(&depth, 50, 'T', 0, 0, &bnd, &label), 1);
    // 1010 is the sample's base_depth, while the boundary code 2 is the interval's top_bnd.
    EXPECT_FLOAT_EQ(depth, 1010);
    EXPECT_EQ(bnd, 2);
    EXPECT_EQ(label, "CU");
    ASSERT_EQ(w->clinePointDepth(&depth, 0, 'Y', 0, 0, &bnd, &label), 1);
    // 25 is the rte of the WELLS row, whose sl is 0.
    EXPECT_FLOAT_EQ(depth, 25);
    EXPECT_EQ(w->clinePointDepth(&depth, 77, 'F', 0, 0, &bnd, &label), 0);
    EXPECT_TRUE(messages_->texts().empty());
}

VX_DB_SUITE(ClineDbTest);
