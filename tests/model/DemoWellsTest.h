#pragma once
// The demo fixture as the program's connection, for tests over every demo
// well, and the ids that a query lists.
#include "db/Database.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<int> readIds(const std::string& sql)
{
    std::vector<int> ids;
    int slot = executeSql(sql);
    EXPECT_NE(slot, 0) << sql;
    while (slot && fetchRow(slot) == 0)
        ids.push_back(getColumnInt(slot, 1));
    if (slot)
        closeStatement(slot);
    return ids;
}

class DemoWellsTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        fixture = &DemoFixture::shared(GetParam());
        ASSERT_TRUE(fixture->built());
        fixture->use();
    }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    DemoFixture* fixture = nullptr;
    ScriptedMessages messages;
};
