/*
 * Gives each test a new schema database and two views of it: run() and rows() work on the
 * program's own connection and see uncommitted changes, while committedRows() asks another
 * process.
 */
#include "tests/support/SchemaFixture.h"

#include "db/Database.h"
#include "db/Schema.h"

SchemaDatabase::SchemaDatabase(DbKind kind) : TestDatabase(kind)
{
    std::string message;
    created_ = createSchema(&message) == SchemaResult::Created;
    if (!created_)
        ADD_FAILURE() << "schema: " << message;
}

void SchemaTest::SetUp()
{
    db_ = std::make_unique<SchemaDatabase>(GetParam());
    ASSERT_TRUE(db_->created());
    messages_ = std::make_unique<ScriptedMessages>();
}

void SchemaTest::TearDown()
{
    // The rollback needs the connection, so it comes before the database goes; a test may have
    // disconnected already.
    messages_.reset();
    if (isConnected())
        rollbackTransaction();
    db_.reset();
}

void SchemaTest::run(const std::string& sql)
{
    int slot = executeSql(sql);
    // Slot 0 means that the statement failed and there is nothing to close.
    if (slot == 0) {
        ADD_FAILURE() << sql << "\n" << getDbErrorText();
        return;
    }
    closeStatement(slot);
}

void SchemaTest::commit() { commitTransaction(); }

std::vector<std::string> SchemaTest::rows(const std::string& sql, int columns) { return queryRows(sql, columns); }

std::vector<std::string> SchemaTest::committedRows(const std::string& sql, int columns)
{
    return peekRows(db_->connectString(), columns, sql);
}
