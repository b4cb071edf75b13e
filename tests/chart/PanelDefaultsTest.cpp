// The settings new panels start from: read from the user's preferences on
// first use, written back on save.
#include "chart/panelDefaults.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "tests/chart/StorageFixture.h"

class PanelDefaultsTest : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        resetDefaults();
    }
    void TearDown() override
    {
        resetDefaults();
        StorageTest::TearDown();
    }
    static void resetDefaults()
    {
        panelDefaults.taxon.reset();
        panelDefaults.samples.reset();
        panelDefaults.discipline = 0;
    }
    std::vector<std::string> preferences()
    {
        return stored(2, "SELECT pref_key, pref_value FROM PREF_USER WHERE user_id = 1 ORDER BY pref_key");
    }
};

// The flags of the samples defaults, as SPANEL stores them.
std::string samplesFlags()
{
    std::string text;
    for (int* flag : panelDefaults.samples->flags())
        text += (text.empty() ? "" : ",") + std::to_string(*flag);
    return text;
}

TEST_P(PanelDefaultsTest, SamplesDefaultsFollowTheDisciplineAndTheStoredFlags)
{
    struct Case {
        char discipline;
        const char* stored;   // SPANEL; null for none
        const char* loaded;
    };
    const Case cases[] = {
        {'N', nullptr, "1,1,0,1,1,1,0,0,1,0,0,1,1,1"},
        {'M', nullptr, "1,1,0,1,1,1,0,1,0,0,0,1,1,1"},
        {'A', "0,1", "0,1,0,1,1,1,0,0,0,0,1,1,1,1"},
        {'P', "0,0,1,0,0,0,1,1,1,1,1,0,0,0", "0,0,1,0,0,0,1,1,1,1,1,0,0,0"},
        {'P', "0,0,x,0", "0,0,0,1,1,1,0,0,0,1,0,1,1,1"},
        {'P', "", "1,1,0,1,1,1,0,0,0,1,0,1,1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        resetDefaults();
        db->exec("DELETE FROM PREF_USER");
        if (c.stored)
            db->exec(std::string("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'SPANEL', '") +
                     c.stored + "')");
        currentUser.discipline = c.discipline;
        panelDefaults.loadSamplesDefaults();
        EXPECT_EQ(samplesFlags(), c.loaded);
        // Saved unchanged, a stored text stays as it is; none stored, the
        // defaults in effect are added. No taxon load read a discipline.
        panelDefaults.save();
        EXPECT_EQ(preferences(), (std::vector<std::string>{std::string("SPANEL|") + (c.stored ? c.stored : c.loaded)}));

        // Changed by the samples dialog, the flags are stored whole.
        panelDefaults.samples->plotKey = 1 - panelDefaults.samples->plotKey;
        panelDefaults.save();
        ASSERT_NE(samplesFlags(), c.loaded);
        EXPECT_EQ(preferences(), (std::vector<std::string>{"SPANEL|" + samplesFlags()}));
    }
}

// The end of a run that never loaded the taxon defaults leaves the stored
// discipline as it is.
TEST_P(PanelDefaultsTest, SavingBeforeAnyLoadWritesNothing)
{
    panelDefaults.save();
    EXPECT_EQ(preferences(), std::vector<std::string>{});
    db->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'DISC_ID', '77')");
    panelDefaults.save();
    EXPECT_EQ(preferences(), (std::vector<std::string>{"DISC_ID|77"}));
}

TEST_P(PanelDefaultsTest, TaxonDefaultsComeFromTheStoredTextOnce)
{
    db->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'DISC_ID', '77'), "
             "(1, 'TPANEL', '2,50,1,G,12,2,5,1,1,1,1,  5')");
    panelDefaults.loadTaxonDefaults();
    ASSERT_TRUE(panelDefaults.taxon);
    EXPECT_EQ(panelDefaults.discipline, 'M');
    EXPECT_EQ(panelDefaults.taxon->plotType, 12);
    EXPECT_EQ(panelDefaults.taxon->columnWidth, 5);
    EXPECT_EQ(panelDefaults.taxon->colour, zColor(0, 0, 255));

    // Changed by a dialog, never read again during the run.
    panelDefaults.taxon->fullScale = 75;
    panelDefaults.discipline = 'P';
    db->exec("UPDATE PREF_USER SET pref_value = '80' WHERE pref_key = 'DISC_ID'");
    panelDefaults.loadTaxonDefaults();
    EXPECT_EQ(panelDefaults.taxon->fullScale, 75);
    panelDefaults.save();

    std::string text;
    panelDefaults.taxon->write(text);
    EXPECT_EQ(preferences(), (std::vector<std::string>{"DISC_ID|80", "TPANEL|" + text}));
    EXPECT_EQ(text.substr(0, 24), "2,75,1,G,12,2,5,1,1,1,1,");
    EXPECT_TRUE(messages->texts().empty());
}

TEST_P(PanelDefaultsTest, SavingCommitsNoOtherWork)
{
    panelDefaults.loadTaxonDefaults();
    std::string taxonText;
    ASSERT_TRUE(panelDefaults.taxon->write(taxonText));
    // Another operation's row, written and not yet committed.
    ASSERT_TRUE(runStatement("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'HALF', 'done')"));
    panelDefaults.discipline = 'P';
    panelDefaults.save();
    EXPECT_EQ(preferences(), std::vector<std::string>{});
    rollbackTransaction();
    EXPECT_EQ(preferences(), std::vector<std::string>{});

    // On its own the save is committed at once.
    panelDefaults.save();
    EXPECT_EQ(preferences(), (std::vector<std::string>{"DISC_ID|80", "TPANEL|" + taxonText}));
    EXPECT_TRUE(messages->texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Db, PanelDefaultsTest, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
