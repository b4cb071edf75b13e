// Analyst abbreviations that hold whatever a user can type, on both
// databases: the analyst pick lists each key as stored and refuses the keys
// that the stored analyst lists cannot hold; every other key chosen for a
// striplog, a taxon panel and a comments panel comes back the same from a
// stored chart and still selects that analyst's data alone.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "dialogs/DAnalystPick.h"
#include "model/AbundanceScheme.h"
#include "model/ChartTaxa.h"
#include "model/Taxon.h"
#include "model/TextLimit.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/CommentPanel.h"
#include "panels/StriplogPanel.h"
#include "panels/TaxonPanel.h"
#include "model/Comments.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// USERDEF holds five characters of an abbreviation. Each abbreviation once
// as a read gives it back, since two users whose abbreviations read alike
// have one key.
std::vector<std::string> hostileAbbreviations()
{
    std::vector<std::string> texts = hostileTexts;
    for (const char* more : {"R|K", "R,K", "R/K", "R/2", "A/B/2", ",", " R"})
        texts.push_back(more);
    std::vector<std::string> out;
    // Holds read forms, not the cut texts: two texts that differ as written but read back alike
    // would give two users one key, and each key must select a single analyst.
    std::set<std::string> read;
    for (const std::string& text : texts) {
        // Cutting can make two long texts equal, so the check for duplicates comes after it.
        const std::string cut = limitCharacters(text, 5);
        // insert() gives false in second for a read form already met, so the first text of each
        // form wins. What is kept is the cut text as written, since SetUp() inserts that; the
        // tests apply hostileReadForm() again for the key they expect.
        if (read.insert(hostileReadForm(cut)).second)
            out.push_back(cut);
    }
    // The order matters: the text at index n becomes the abbreviation of user n + 1.
    return out;
}

// States the rule the pick is held to, apart from the dialog's own code: an empty key, or one with
// '|' or ',' anywhere, cannot be stored. "R|K" and "," give false, "R/K" and " R" give true.
bool storable(const std::string& key)
{
    return !key.empty() && key.find_first_of("|,") == std::string::npos;
}

// Gives each abbreviation a user with one analysis, sample, taxon and comment of their own in well
// 1, so a panel that takes in a wrong analyst shows it by an extra or different value.
class HostileAnalysts : public PanelDialogDb {
protected:
    void SetUp() override
    {
        startChart(rows);
        abbreviations = hostileAbbreviations();
        // Analyst i made analysis 100 + i of sample 1000 + i, 10 m apart,
        // finding taxon i there, and wrote comment "Note i" on it.
        for (std::size_t n = 0; n < abbreviations.size(); ++n) {
            // The ids below are joined as text, not added: user 7 gets analysis 107 and sample
            // 1007, user 12 gets analysis 1012 and sample 10012. The common prefix keeps them
            // distinct.
            const std::string i = std::to_string(n + 1);
            run("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (" + i + ", 'User', " +
                quoteText(abbreviations[n]) + ", 'M', 0)");
            run("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, comments) VALUES (10" + i +
                ", 1, " + i + ", 'M', 1, 'Analysis " + i + "')");
            // Depths are computed, not joined: user 7 has 1070 and user 12 has 1120. Below 100
            // users they stay under 2000, inside the panels' range and four digits long with a
            // leading 1, which the striplog check relies on.
            run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (100" + i + ", 1, " +
                std::to_string(1000 + 10 * (n + 1)) + ", " + std::to_string(1000 + 10 * (n + 1)) + ", 'CU')");
            run("INSERT INTO SMPDTL (samp_id, well_id, analy_id, barren) VALUES (100" + i + ", 1, 10" + i + ", 'N')");
            run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (" + i + ", 1, 'sp" + i + "')");
            run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, caved, medium) "
                "VALUES (100" + i + ", 1, 10" + i + ", " + i + ", 'I', 'P', 'N', 3)");
            run("INSERT INTO BCMMNTS (well_id, usamp_id, lsamp_id, analyst, disc_id, interp_id, comments) VALUES "
                "(1, 100" + i + ", NULL, " + i + ", 'M', 0, 'Note " + i + "')");
        }
        commit();
        registerPanelKinds();
    }
    void TearDown() override
    {
        forget();
        PanelDialogDb::TearDown();
    }
    // What the program holds of the database's wells and taxa.
    static void forget()
    {
        // These are held outside the fixture, so they could outlast a test. The storing test also
        // calls this between saving and loading, so that the reopened chart has to fetch wells and
        // taxa from the database.
        wellList.deleteWells();
        releaseChartTaxa();
        releaseAbundanceSchemes();
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (1, 'PF', 'Gen')",
    };

    std::vector<std::string> abbreviations;
    KeptChartSettings kept;
};

} // namespace

TEST_P(HostileAnalysts, APickRefusesOnlyTheKeysThatCannotBeStored)
{
    for (const bool fromComments : {false, true}) {
        AnalystPickValues pick;
        if (fromComments)
            pick.fillFromComments(1);
        else
            pick.fillForWellDiscipline(1, 'M');
        std::vector<std::string> listed = pick.items, expected;
        for (const std::string& abbreviation : abbreviations)
            expected.push_back(hostileReadForm(abbreviation));
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);

        for (int row = 0; row < static_cast<int>(pick.items.size()); ++row) {
            const std::string key = pick.items[static_cast<std::size_t>(row)];
            SCOPED_TRACE("key \"" + key + "\"");
            // A marker: an accepted pick must replace it, a refused one must leave it. Unless it
            // is set anew for each row, the key accepted before would still be there.
            pick.selection = {"kept"};
            const auto refusal = pick.accept({row});
            if (storable(key)) {
                EXPECT_FALSE(refusal.has_value());
                EXPECT_EQ(pick.selection, std::vector<std::string>{key});
                continue;
            }
            // Has to stop the test, as the lines below dereference the refusal.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->message, "The analyst \"" + key +
                                            "\" cannot be kept with the chart: an empty abbreviation, or one "
                                            "holding '|' or ',', cannot be stored. Please choose other analysts.");
            EXPECT_EQ(refusal->title, "Select Analyst(s)");
            EXPECT_EQ(pick.selection, std::vector<std::string>{"kept"});
        }
    }
    EXPECT_TRUE(shownTexts().empty());
}

// Builds three panels for each storable key, saves and reopens the chart, and checks each panel
// both by its settings and by what it draws or plots.
TEST_P(HostileAnalysts, EveryKeptKeyComesBackFromAStoredChartAndSelectsItsAnalyst)
{
    AnalystPickValues pick;
    pick.fillForWellDiscipline(1, 'M');
    struct Chosen {
        std::string key;
        int analyst;   // user id, analysis 100 + id, sample 1000 + id, taxon id
    };
    std::vector<Chosen> chosen;
    for (std::size_t n = 0; n < abbreviations.size(); ++n) {
        const std::string key = hostileReadForm(abbreviations[n]);
        // Refused keys are left out, so a place in chosen is not a user id; the id is kept with
        // the key. If the third abbreviation alone were refused, chosen[2] would belong to user 4.
        if (storable(key))
            chosen.push_back({key, static_cast<int>(n + 1)});
    }
    // Guards against a filter that leaves too little: with an empty list the loops below would
    // pass without checking anything.
    ASSERT_GE(chosen.size(), 30u);

    int chartId = 0;
    {
        PanelList chart;
        for (const Chosen& c : chosen) {
            auto* strip = new StriplogPanel(1000.0f, 2000.0f, 'M', 1000.0f, 0, 0.0f);
            strip->allAnalysts = 0;
            strip->analysts = {c.key};
            // Compared again after reopening, to show that an awkward key does not disturb the
            // settings stored with it.
            strip->useItalics = 0;
            strip->markerColour = zColor(12, 200, 7);
            strip->loadData(1, 'M');
            chart.push(strip);

            auto* taxa = new TaxonPanel(0.0f);
            taxaProperties settings;
            settings.allAnalysts = 0;
            settings.analysts = {c.key};
            taxa->setProperties(settings);
            taxa->setRangeAndWidth(30.0f, 1000.0f, 2000.0f, 1000.0f, 'M');
            taxa->setWellDiscipline(1, 'M');
            chart.push(taxa);

            auto* notes = new CommentPanel(1000.0f, 2000.0f, 'M', 1000.0f, 1, 0.0f);
            notes->allAnalysts = 0;
            notes->analysts = {c.key};
            notes->setDisciplines(0, 1, 0, 0);
            // Pushing strip, taxa and notes in this order for each key puts the panels of key n at
            // 3n, 3n + 1 and 3n + 2, which is how they are found after loading.
            chart.push(notes);
        }
        ASSERT_EQ(chart.saveChart(-2, 1, "ADM", "Hostile", "Analysts"), 0);
        // Only the id leaves this block; the list that was saved ends with it, so the checks below
        // see what the database gave back.
        chartId = chart.chartId();
    }
    // front() is evaluated only when the assertion fails, and then the list is not empty.
    ASSERT_TRUE(shownTexts().empty()) << shownTexts().front();
    forget();

    PanelList loaded;
    ASSERT_EQ(loaded.loadChart(chartId, nullptr), 1);
    const std::vector<PanelBase*> panels = loaded.panels();
    ASSERT_EQ(panels.size(), 3 * chosen.size());
    for (std::size_t n = 0; n < chosen.size(); ++n) {
        const Chosen& c = chosen[n];
        SCOPED_TRACE("key \"" + c.key + "\"");
        const std::string depth = std::to_string(1000 + 10 * c.analyst);

        auto* strip = dynamic_cast<StriplogPanel*>(panels[3 * n]);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->allAnalysts, 0);
        EXPECT_EQ(strip->analysts, std::vector<std::string>{c.key});
        EXPECT_EQ(strip->useItalics, 0);
        EXPECT_TRUE(strip->markerColour == zColor(12, 200, 7));
        // One row: the analyst's sample, written with the key.
        strip->setColumnWidth(100.0f);
        RecordingDisplay display;
        strip->draw(&display, nullptr);
        std::vector<std::string> depths;
        // Picks out the sample depths by their form. The whole list is compared below, not
        // searched, so a second analyst's row makes the test fail.
        for (const std::string& text : display.texts())
            if (text.size() == 4 && text[0] == '1' && std::all_of(text.begin(), text.end(), ::isdigit))
                depths.push_back(text);
        const auto texts = display.texts();
        EXPECT_EQ(depths, std::vector<std::string>{depth}) << ::testing::PrintToString(texts);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.key), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Gen sp" + std::to_string(c.analyst)), texts.end());
        // Loaded again with its analysts, the header lists that analyst's analysis alone.
        strip->reload();
        ASSERT_EQ(strip->analyses().size(), 1u);
        EXPECT_EQ(strip->analyses()[0].comments, "Analysis " + std::to_string(c.analyst));

        auto* taxa = dynamic_cast<TaxonPanel*>(panels[3 * n + 1]);
        ASSERT_NE(taxa, nullptr);
        EXPECT_EQ(taxa->properties().allAnalysts, 0);
        EXPECT_EQ(taxa->properties().analysts, std::vector<std::string>{c.key});
        std::vector<int> plotted;
        for (Taxon* t : taxa->plottedTaxa())
            plotted.push_back(t->id());
        EXPECT_EQ(plotted, std::vector<int>{c.analyst});

        auto* notes = dynamic_cast<CommentPanel*>(panels[3 * n + 2]);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->allAnalysts, 0);
        EXPECT_EQ(notes->analysts, std::vector<std::string>{c.key});
        RecordingDisplay shown;
        notes->draw(&shown, nullptr);
        std::vector<std::string> placed;
        for (Comment* comment : notes->placedComments())
            placed.push_back(comment->text());
        EXPECT_EQ(placed, std::vector<std::string>{"Note " + std::to_string(c.analyst)});
    }
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().front();
}

VX_DB_SUITE(HostileAnalysts);
