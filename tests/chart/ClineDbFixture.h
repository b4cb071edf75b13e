/*
 * SetUp resets the shared globals and the line list before opening the database; TearDown lets go
 * of lines, wells and messages before the database itself. Derived fixtures call both and fill
 * tables through run(). A failed assertion ends only the function it stands in, so they check
 * HasFatalFailure() after SetUp.
 */
#pragma once
// A fresh schema in a test database of either kind, with no correlation
// lines, no cached wells and the messages scripted; everything undone after.
#include "chart/Cline.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ClineDbFixture : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        sampleTops = false;
        wellsMasterExists = false;
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
        CH_CORECR = CH_OTHERCR = 0;
        clearLines();
        db_ = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        messages_ = std::make_unique<ScriptedMessages>();
    }
    void TearDown() override
    {
        clearLines();
        wellList.deleteWells();
        messages_.reset();
        rollbackTransaction();
        db_.reset();
    }
    void run(const std::string& sql)
    {
        // Slot 0 means the statement failed; any other slot is closed again, so run() suits
        // statements whose rows nobody reads.
        int slot = executeSql(sql);
        ASSERT_NE(slot, 0) << sql << "\n" << getDbErrorText();
        closeStatement(slot);
    }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ScriptedMessages> messages_;
};
