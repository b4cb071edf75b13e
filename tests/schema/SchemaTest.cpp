/*
 * Runs the schema functions on databases made for the purpose, and checks the list of schema
 * statements without any database. The fixture holds a fresh TestDatabase for each parameterised
 * test. createSchema, existingSchemaTables and the like take no connection argument, so a
 * TestDatabase has to be alive before they are called. Foreign or leftover tables are put in
 * first, then the result code, the message and the tables that remain are compared.
 */
#include "db/Database.h"
#include "db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class SchemaTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override { db = std::make_unique<TestDatabase>(GetParam()); }
    void TearDown() override { db.reset(); }

    std::unique_ptr<TestDatabase> db;
};

TEST_P(SchemaTest, CreatesEveryTableThenReportsThatItExists)
{
    std::string message;
    ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
    EXPECT_EQ(existingSchemaTables(), schemaTables());
    // The number is written out here and again in the "2 of the 70" text below, so a table added
    // to the schema means changing both.
    EXPECT_EQ(schemaTables().size(), 70u);

    // A second run changes nothing and says so.
    EXPECT_EQ(createSchema(&message), SchemaResult::Exists);
    EXPECT_NE(message.find("already holds the vxchart schema"), std::string::npos) << message;
    EXPECT_EQ(existingSchemaTables(), schemaTables());
}

TEST_P(SchemaTest, OtherTablesNeitherStopCreationNorGoWithTheSchema)
{
    db->exec("CREATE TABLE PAYROLL (id INTEGER, amount DOUBLE PRECISION)");
    std::string message;
    ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
    EXPECT_EQ(existingSchemaTables().size(), schemaTables().size());
    EXPECT_TRUE(dropSchemaTables(&message)) << message;
    EXPECT_TRUE(existingSchemaTables().empty());
    EXPECT_TRUE(tableExists("PAYROLL"));
}

TEST_P(SchemaTest, PartOfTheSchemaPresentIsRefusedAndNothingIsAdded)
{
    // One column is enough: a table counts as part of the schema by its name, not by its columns.
    db->exec("CREATE TABLE WELLS (well_code VARCHAR(25))");
    db->exec("CREATE TABLE TAXONOCC (samp_id INTEGER)");
    std::string message;
    EXPECT_EQ(createSchema(&message), SchemaResult::Partial);
    EXPECT_NE(message.find("2 of the 70"), std::string::npos) << message;
    EXPECT_NE(message.find("TAXONOCC"), std::string::npos) << message;
    // Vectors compare by position, so WELLS has to be reported before TAXONOCC.
    std::vector<std::string> expected = {"WELLS", "TAXONOCC"};
    EXPECT_EQ(existingSchemaTables(), expected);
}

VX_DB_SUITE(SchemaTest);

// SQLite keeps index names database-wide, so a table of an index's name makes
// the script fail in the middle: the failing statement is named and no table
// of the schema stays behind.
TEST(SchemaFailureDb, AStatementThatFailsIsNamedAndTheTablesBeforeItAreGone)
{
    TestDatabase db(DbKind::SQLite);
    db.exec("CREATE TABLE SAMPLES_WELL (id INTEGER)");
    std::string message;
    EXPECT_EQ(createSchema(&message), SchemaResult::Failed);
    EXPECT_NE(message.find("CREATE INDEX SAMPLES_WELL ON SAMPLES"), std::string::npos) << message;
    EXPECT_TRUE(existingSchemaTables().empty());
    // This table has an index's name, not a schema table's, so the clean-up has to spare it.
    EXPECT_TRUE(tableExists("SAMPLES_WELL"));
}

TEST(SchemaScript, EveryStatementCreatesATableOrAnIndex)
{
    std::size_t tables = 0;
    for (const auto& s : schemaStatements()) {
        // rfind with position 0 can match at the start of the string and nowhere else, which makes
        // it a starts-with test.
        bool table = s.rfind("CREATE TABLE ", 0) == 0,
             index = s.rfind("CREATE INDEX ", 0) == 0 || s.rfind("CREATE UNIQUE INDEX ", 0) == 0;
        EXPECT_TRUE(table || index) << s;
        EXPECT_EQ(s.find("--"), std::string::npos) << s;
        // The bool adds 1 for a table and 0 for an index, so the sum can be held against the
        // schema's own list of tables.
        tables += table;
    }
    EXPECT_EQ(tables, schemaTables().size());
    EXPECT_NE(std::find(schemaTables().begin(), schemaTables().end(), "PREF_SYSTEM"), schemaTables().end());
}
