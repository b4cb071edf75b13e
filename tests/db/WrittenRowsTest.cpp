// What a session made anew after a lost commit answer is told: whether the
// database holds the rows a transaction's statements leave, and nothing else
// where its DELETEs took rows away.
#include "db/Database.h"
#include "db/Schema.h"
#include "db/WrittenRows.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WrittenRows : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        std::string why;
        ASSERT_EQ(createSchema(&why), SchemaResult::Created) << why;
    }
    void TearDown() override { db.reset(); }

    // The chart's rows as the statements leave them, committed.
    void store(const std::vector<std::string>& statements)
    {
        for (const char* table : {"VXCHARTS", "VXCHPANL", "VXCHCLIN"})
            db->exec(std::string("DELETE FROM ") + table + " WHERE chart_id = 7");
        for (const std::string& sql : statements)
            db->exec(sql);
        ASSERT_TRUE(commitTransaction()) << getDbErrorText();
    }

    ScriptedMessages boxes;
    std::unique_ptr<TestDatabase> db;
};

const std::string chartRow =
    "INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, "
    "created, modified ) VALUES(7, 'ADM', 'Y', 'Basin, (north) O`Neil é', 'P', NULL, -2048.29, 3500.7, 'F', 2000, "
    "'2024-02-29', NULL)";
const std::string panels = "DELETE FROM VXCHPANL WHERE chart_id = 7";
const std::string panel0 = "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(7, 0,'1|Key, 0.29|(a)|')";
const std::string panel1 = "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(7, 1,'2|Ranges ½|')";
const std::string lines = "DELETE FROM VXCHCLIN WHERE chart_id=7";
const std::string line0 = "INSERT INTO VXCHCLIN(chart_id,line_no,red,datum,width,font_size) VALUES (7,0,255,'Y',0.7,9.6666)";

} // namespace

TEST_P(WrittenRows, TheRowsTheStatementsLeaveAreHeldOnlyWhenStoredAsWrittenAndAlone)
{
    const std::vector<std::string> save = {chartRow, panels, panel0, panel1, lines, line0};
    struct Case {
        const char* name;
        std::vector<std::string> stored;   // what the database holds
        std::vector<std::string> asked;    // the transaction's statements
        WritesHeld expected;
    };
    const Case cases[] = {
        {"stored whole", save, save, WritesHeld::Held},
        {"nothing stored", {}, save, WritesHeld::NotHeld},
        {"an older chart of other rows", {chartRow, panel0}, save, WritesHeld::NotHeld},
        // The rows before the save held one panel more: its delete did not reach them.
        {"a panel the save removed still there",
         {chartRow, panel0, panel1,
          "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(7, 2,'3|Gone|')", line0},
         save, WritesHeld::NotHeld},
        {"a width a little off",
         {chartRow, panel0, panel1,
          "INSERT INTO VXCHCLIN(chart_id,line_no,red,datum,width,font_size) VALUES (7,0,255,'Y',0.70001,9.6666)"},
         save, WritesHeld::NotHeld},
        {"a date a day off",
         {"INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, "
          "created, modified ) VALUES(7, 'ADM', 'Y', 'Basin, (north) O`Neil é', 'P', NULL, -2048.29, 3500.7, 'F', "
          "2000, '2024-03-01', NULL)",
          panel0, panel1, line0},
         save, WritesHeld::NotHeld},
        // A row that a later statement of the transaction deleted again is not looked for.
        {"a row inserted and deleted again",
         {panel0},
         {panels, "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(7, 5,'gone')",
          "DELETE FROM VXCHPANL WHERE chart_id=7 AND panel_no=5", panel0},
         WritesHeld::Held},
        {"a statement of another form", save, {panel0, "UPDATE VXCHPANL SET attributes = 'x' WHERE chart_id = 7"},
         WritesHeld::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        std::string why;
        EXPECT_EQ(writesHeld(c.asked, &why), c.expected) << why;
        EXPECT_TRUE(boxes.shown().empty()) << ::testing::PrintToString(boxes.texts());
    }
}

VX_DB_SUITE(WrittenRows);
