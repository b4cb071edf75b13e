// IGD type names, levels and column maps.
#include "model/Discs.h"
#include "model/IGDColMap.h"
#include "model/IGDTypes.h"
#include "tests/model/IGDFixture.h"

#include <gtest/gtest.h>

// Looks up names by code without the discipline flag, so 42 gives the plain "Biozone" just as 4
// does. Codes with no name, such as 0, 14, 24 and 99, give the placeholder text and not an empty
// string, so a caller that tests for an empty name would miss them.
TEST(IGDTypes, NamesOfTheTypes)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {1, "Lithology"},          {2, "Lithostratigraphy"},    {3, "Chronostratigraphy"},
        {4, "Biozone"},            {5, "Palaeoenvironment"},    {8, "Core"},
        {10, "Sequence"},          {11, "Casing"},              {12, "Interval Lithology"},
        {13, "Lithology Qualifiers"}, {15, "Micro. Comments"},  {18, "Macro. Comments"},
        {19, "Biostrat. Comments"}, {14, "****UNKNOWN TYPE****"}, {24, "****UNKNOWN TYPE****"},
        {0, "****UNKNOWN TYPE****"}, {99, "****UNKNOWN TYPE****"}, {42, "Biozone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(igdTypeName(c.code, false), c.name) << c.code;
}

// Lookup by name is not a mirror of the lookup by code. It needs the exact spelling, so
// "lithology" and "Sequence " with its trailing blank both give 0. Four lithology names share code
// 13, and "Micro. Comments" gives 0 although code 15 carries that name.
TEST(IGDTypes, NamesMapBackExactly)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"Chronostratigraphy", 3}, {"Lithostratigraphy", 2}, {"Biozone", 4}, {"Sequence", 10},
        {"Interval Lithology", 12}, {"Lithology", 1}, {"Lithology Qualifiers", 13},
        {"Lithology Accessory", 13}, {"Lithology Qualifier", 13}, {"Lithology Stringer", 13},
        {"Palaeoenvironment", 5}, {"Core", 8}, {"Casing", 11},
        {"lithology", 0}, {"Micro. Comments", 0}, {"", 0}, {"Sequence ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(igdTypeFromName(c.name), c.code) << c.name;
}

// The detailed flag raises type 3 from 2 levels to 8. The scheme flag adds one level to a biozone
// type, taking 4 and 43 from 3 to 4. An unknown code such as 77 still counts one level, not none.
TEST(IGDTypes, LevelCounts)
{
    const struct {
        int code;
        bool detailed, withScheme;
        int count;
    } cases[] = {
        {3, true, false, 8}, {3, false, false, 2}, {2, false, false, 4}, {4, false, true, 4},
        {4, false, false, 3}, {43, false, true, 4}, {41, false, false, 3}, {10, false, false, 2},
        {12, false, false, 1}, {13, true, true, 1}, {77, false, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(igdLevelCount(c.code, c.detailed, c.withScheme), c.count) << c.code;
}

// A level number means different things under different flags: level 5 of type 3 is "Age" plainly
// and "Epoch" in detail, and level 1 of type 4 is "Scheme" only when schemes are counted. Type 13
// takes a letter as its level, so 1 is unknown there while 'S' has a name.
TEST(IGDTypes, LevelNames)
{
    const struct {
        int code, level;
        bool detailed, withScheme;
        const char* name;
    } cases[] = {
        {3, 5, false, false, "Age"},           {3, 1, false, false, "Period/Epoch"},
        {3, 5, true, false, "Epoch"},          {3, 8, true, false, "Sub Age"},
        {3, 9, true, false, "****UNKNOWN COLUMN****"},
        {4, 1, false, true, "Scheme"},         {4, 1, false, false, "Super Zone"},
        {44, 3, false, false, "Sub Zone"},     {4, 4, false, false, "****UNKNOWN COLUMN****"},
        {2, 3, false, false, "Member"},        {10, 2, false, false, "Sub Sequence"},
        {10, 3, false, false, "****UNKNOWN COLUMN****"},
        {13, 'S', false, false, "Lithology Stringer"}, {13, 1, false, false, "****UNKNOWN COLUMN****"},
        {12, 1, false, false, "Interval Lithology"},   {11, 1, false, false, "Casing"},
        {11, 2, false, false, "****UNKNOWN COLUMN****"}, {14, 1, false, false, "****UNKNOWN COLUMN****"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(igdLevelName(c.code, c.level, c.detailed, c.withScheme), c.name) << c.code << "/" << c.level;
}

// Unlike the type names, level names match in any case. The whole name must fit the chosen flags:
// "Epoch" is level 5 in detail but 0 plainly, where the column is "Period/Epoch". With schemes,
// "Sub Zone" moves from 3 to 4. Type 13 returns the letter's code, 65 for 'A' and 83 for 'S'. Type
// code 0 searches across types, so "Bed" gives 4.
TEST(IGDTypes, LevelsFromNamesIgnoreCase)
{
    const struct {
        int code;
        const char* name;
        bool detailed, withScheme;
        int level;
    } cases[] = {
        {2, "member", false, false, 3},       {3, "EPOCH", true, false, 5},
        {3, "Epoch", false, false, 0},        {3, "age", false, false, 2},
        {4, "Scheme", false, true, 1},        {4, "Scheme", false, false, 0},
        {42, "zone", false, false, 2},        {42, "Sub Zone", false, true, 4},
        {13, "lithology accessory", false, false, 65}, {13, "Lithology Stringer", false, false, 83},
        {0, "Sub Sequence", false, false, 2}, {0, "casing", false, false, 1},
        {0, "Bed", false, false, 4},          {0, "Nothing", false, false, 0},
        {10, "Group", false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(igdLevelFromName(c.code, c.name, c.detailed, c.withScheme), c.level) << c.code << " " << c.name;
}

class IGDVocabulary : public IGDFixture {};

// The adjective appears only when the flag is true, and the lookup back from a name stays case
// sensitive. The plain biozone code 4 does not count as a discipline type, while 41 does.
TEST_P(IGDVocabulary, DisciplineBiozonesTakeTheAdjectives)
{
    Discs discs;
    EXPECT_EQ(igdTypeName(42, true), "Nannofossil Biozone");
    EXPECT_EQ(igdTypeName(44, true), "Macrofossil Biozone");
    EXPECT_EQ(igdTypeName(41, false), "Biozone");
    EXPECT_EQ(igdTypeFromName("Palynological Biozone"), 43);
    EXPECT_EQ(igdTypeFromName("palynological Biozone"), 0);
    EXPECT_TRUE(isDisciplineBiozoneType(41));
    EXPECT_FALSE(isDisciplineBiozoneType(4));
}

TEST_P(IGDVocabulary, ColumnMapsComeFromTheTableOrTheDefaults)
{
    // The defaulted comparison covers all three fields, so a whole map can be checked against a
    // vector in one step.
    struct Column {
        int column;
        std::string title;
        int maxLevel;
        bool operator==(const Column&) const = default;
    };
    // Copies a map out by index. The index runs from 0, while the column numbers it yields start
    // at 1.
    auto read = [](int well, int interp, int type) {
        IGDColMap map(well, interp, type);
        std::vector<Column> out;
        for (int i = 0; i < map.count(); ++i)
            out.push_back({map.column(i), map.title(i), map.maxLevel(i)});
        return out;
    };
    // Interpretation 0 of well 1 has its own titles in the table. Interpretation 1 has none and
    // falls back to the default titles.
    EXPECT_EQ(read(1, 0, 3), (std::vector<Column>{{1, "Epochs", 6}, {2, "Stages", 8}}));
    EXPECT_EQ(read(1, 1, 3), (std::vector<Column>{{1, "Period/Epoch", 6}, {2, "Age", 8}}));
    EXPECT_EQ(read(2, 0, 4), (std::vector<Column>{{1, "Super Zone", 1}, {2, "Zone", 2}, {3, "Sub Zone", 3}}));
    EXPECT_EQ(read(1, 0, 2),
              (std::vector<Column>{{1, "Group", 1}, {2, "Formation", 2}, {3, "Member", 3}, {4, "Bed", 4}}));
    // Type 10 has two levels but no default columns, so its map is empty.
    EXPECT_TRUE(read(1, 0, 10).empty());
    // Falling back to the defaults because no rows match is normal and shows no message.
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(IGDVocabulary, AColumnMapThatCannotBeReadIsReportedAndDefaults)
{
    // Without the table the SELECT itself fails, which differs from finding no rows: the defaults
    // are still used, but the failure is shown.
    db_->exec("DROP TABLE IGD_COLMAP");
    IGDColMap map(1, 0, 3);
    ASSERT_EQ(map.count(), 2);
    EXPECT_EQ(map.title(0), "Period/Epoch");
    ASSERT_EQ(messages_->texts().size(), 1u);
    // Finding the text at position 0 makes this a prefix test. What follows the statement's line
    // break is left open.
    EXPECT_EQ(messages_->texts()[0].rfind("SELECT col, title, maxhier FROM IGD_COLMAP WHERE well_id=1 AND interp_id=0 "
                                        "AND igd_type=3 ORDER BY COL\n",
                                        0),
              0u);
}

VX_DB_SUITE(IGDVocabulary);
