/*
 * Reads user preferences into the global chart variables and checks the values that result. The
 * database tests store preference rows, call loadChartSettings with a user id and then look at the
 * globals. The last test needs no database: it changes such globals inside a scope and expects
 * SettingsGuard to have put them back at its end.
 */
#include "model/ChartSettings.h"

#include "db/Database.h"
#include "db/Preferences.h"
#include "model/Sample.h"
#include "tests/support/SchemaFixture.h"
#include "tests/support/SettingsGuard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

class ChartSettingsTest : public SchemaTest {
protected:
    void TearDown() override
    {
        // The locale belongs to the whole process, so a decimal comma left set would reach later
        // tests. This runs after a skip or a failed assertion too.
        std::setlocale(LC_NUMERIC, "C");
        SchemaTest::TearDown();
    }
    void put(const std::string& key, const std::string& value) { ASSERT_EQ(putUserPref(2, key, value), 1); }
};

TEST_P(ChartSettingsTest, AUserWithoutPreferencesGetsTheDefaults)
{
    put("CH_TDEPTH", "500");   // another user's
    // Values unlike the defaults, so a load that left the globals alone would fail.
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
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(ChartSettingsTest, StoredValuesAndTheirRules)
{
    // With a decimal comma, reading by locale would stop 1250.5 at 1250.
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
    // A width of 3000 is kept while 5000 falls back to 16. Units "0" mean feet; "5" and an empty
    // text give metres.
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
    db_->exec("DROP TABLE SYNSCH");
    // The stored 4 is still there, yet the missing table overrides it and the default of 1.
    loadChartSettings(2);
    EXPECT_EQ(SYN_SCH, 0);
    EXPECT_EQ(ASYN_SCH, 0);
    EXPECT_TRUE(messages_->texts().empty());
    if (!comma)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; read in the C locale only";
}

VX_DB_SUITE(ChartSettingsTest);

TEST(SettingsGuard, PutsBackWhatATestChanged)
{
    const double top = CH_TDEPTH;
    const std::string face = chartFontFace;
    const int split = disciplineSplitFlags[2];
    int local = 5;
    {
        SettingsGuard guard;
        // The globals need no registration; a local variable is restored only because keep was
        // told of it.
        guard.keep(local);
        CH_TDEPTH = top + 1234.5f;
        chartFontFace = "Courier New";
        disciplineSplitFlags[2] = split + 1;
        tablePrefix = "GEO.";
        local = 6;
    }
    EXPECT_EQ(CH_TDEPTH, top);
    EXPECT_EQ(chartFontFace, face);
    EXPECT_EQ(disciplineSplitFlags[2], split);
    EXPECT_EQ(tablePrefix, "");
    EXPECT_EQ(local, 5);
}
