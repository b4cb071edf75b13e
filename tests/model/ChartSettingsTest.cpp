#include "model/ChartSettings.h"

#include "db/Database.h"
#include "db/Preferences.h"
#include "db/Schema.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

class ChartSettingsTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        std::string why;
        ASSERT_EQ(createSchema(&why), SchemaResult::Created) << why;
    }
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, "C");
        db.reset();
    }
    void put(const std::string& key, const std::string& value) { ASSERT_EQ(putUserPref(2, key, value), 1); }

    std::unique_ptr<TestDatabase> db;
    ScriptedMessages messages;
};

TEST_P(ChartSettingsTest, AUserWithoutPreferencesGetsTheDefaults)
{
    put("CH_TDEPTH", "500");   // another user's
    CH_TDEPTH = 99;
    CH_UNITS = 'F';
    CH_WELL = 5;
    SYN_SCH = 0;
    loadChartSettings(1);
    EXPECT_EQ(CH_TDEPTH, 0.0f);
    EXPECT_EQ(CH_BDEPTH, 1.0f);
    EXPECT_EQ(CH_SCALE, -1.0f);
    EXPECT_EQ(CH_UNITS, 'M');
    EXPECT_EQ(CH_WELL, -1);
    EXPECT_EQ(CH_CLWDTH, 16.0f);
    EXPECT_EQ(CH_HHEIGHT, 70.0f);
    EXPECT_EQ(CH_PANELHD, 70.0f);
    EXPECT_EQ(CH_SPCLINE, 1);
    EXPECT_EQ(CHRTTIMUL, 1.0f);
    EXPECT_EQ(SYN_SCH, 1);
    EXPECT_EQ(ASYN_SCH, 1);
    EXPECT_EQ(INTERP_ID, 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(ChartSettingsTest, StoredValuesAndTheirRules)
{
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    put("CH_TDEPTH", "1250.500000");
    put("CH_BDEPTH", "3000.000000");
    put("CH_SCALE", "abc");   // not a number: the default
    put("CH_WELL", "12");
    put("CH_CORECR", "1");
    put("CHRTTIMUL", "1.500000");
    put("SYN_SCH", "4");
    put("ASYN_SCH", "");
    put("INTERP_ID", "7");
    struct Case { const char* width; float column; const char* units; char letter; };
    for (const Case& c : std::vector<Case>{{"5000", 16.0f, "0", 'F'},
                                           {"3000", 3000.0f, "5", 'M'},
                                           {"25.5", 25.5f, "", 'M'}}) {
        put("CH_CLWDTH", c.width);
        put("CH_UNITS", c.units);
        loadChartSettings(2);
        EXPECT_EQ(CH_CLWDTH, c.column) << c.width;
        EXPECT_EQ(CH_UNITS, c.letter) << c.units;
    }
    EXPECT_EQ(CH_TDEPTH, 1250.5f);
    EXPECT_EQ(CH_BDEPTH, 3000.0f);
    EXPECT_EQ(CH_SCALE, -1.0f);
    EXPECT_EQ(CH_WELL, 12);
    EXPECT_EQ(CH_CORECR, 1);
    EXPECT_EQ(CH_OTHERCR, 0);
    EXPECT_EQ(CHRTTIMUL, 1.5f);
    EXPECT_EQ(SYN_SCH, 4);
    EXPECT_EQ(ASYN_SCH, 1);
    EXPECT_EQ(INTERP_ID, 7);

    // Without a synonymy scheme table there is no synonymy.
    db->exec("DROP TABLE SYNSCH");
    loadChartSettings(2);
    EXPECT_EQ(SYN_SCH, 0);
    EXPECT_EQ(ASYN_SCH, 0);
    EXPECT_TRUE(messages.texts().empty());
    if (!comma)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; read in the C locale only";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartSettingsTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const auto& info) { return TestDatabase::kindName(info.param); });
