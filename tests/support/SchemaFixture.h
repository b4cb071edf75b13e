#pragma once
// A fresh database with the program's schema for tests that write their own
// rows. SchemaDatabase is the database itself; SchemaTest makes one per test
// of each kind (instantiate with VX_DB_SUITE), with the message boxes
// scripted, and rolls back what the test left uncommitted.
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SchemaDatabase : public TestDatabase {
public:
    // Connected, with every table of the schema; a failure fails the test.
    explicit SchemaDatabase(DbKind kind);
    bool created() const { return created_; }

private:
    bool created_ = false;
};

class SchemaTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement through the program's statement slots (not committed).
    void run(const std::string& sql);
    void commit();
    // The rows of a query, columns joined by '|', read through the program's connection.
    std::vector<std::string> rows(const std::string& sql, int columns);
    // The same through a connection of another process: only what was committed.
    std::vector<std::string> committedRows(const std::string& sql, int columns);
    std::vector<std::string> shownTexts() const { return messages_->texts(); }

    std::unique_ptr<SchemaDatabase> db_;
    std::unique_ptr<ScriptedMessages> messages_;
};
