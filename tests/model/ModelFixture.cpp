/*
 * Puts the program's global settings into a known state and fills the test database with one small
 * well for the data-model tests. SetUp and TearDown wrap the schema fixture's own steps. A test
 * that needs data then calls buildWell, which inserts the users, well, samples, analyses, details,
 * taxa and abundance scheme and commits them. After that addOccurrence can add single occurrence
 * rows that refer to those ids; it does not commit, so the caller does so before loading.
 */
#include "tests/model/ModelFixture.h"

#include "db/Database.h"
#include "db/Login.h"
#include "model/AbundanceScheme.h"
#include "model/EventDictionary.h"
#include "model/Sample.h"

void ModelTest::SetUp()
{
    // These settings outlive a single test: SampleTest switches sampleTops, and
    // loadSplitFactorSettings rewrites disciplineSplitFlags. Each is therefore set again here, so
    // that no test depends on which one ran before it.
    fatalDbError = false;
    sampleTops = false;
    wellsMasterExists = false;
    taxonIdPrefix = false;
    // The same id, name, abbreviation, discipline and privilege as user 1 in buildWell. Preference
    // rows stored for user_id 1 therefore belong to this session.
    currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
    for (int& f : disciplineSplitFlags)
        f = 1;
    wellTopPrefix = standardTopPrefix = "Top of ";
    wellBasePrefix = standardBasePrefix = "Base of ";
    releaseAbundanceSchemes();
    SchemaTest::SetUp();
}

void ModelTest::TearDown()
{
    releaseAbundanceSchemes();
    SchemaTest::TearDown();
}

void ModelTest::addOccurrence(int sampId, int analyId, int specId, const std::string& status,
                              const std::string& identType, const std::string& abund, const std::string& caved,
                              const std::string& marker, const std::string& medium, const std::string& coarse,
                              const std::string& fine)
{
    // Empty text becomes the SQL keyword NULL and other text is put in quotes unchanged, so
    // callers must pass text without an apostrophe.
    auto q = [](const std::string& s) { return s.empty() ? std::string("NULL") : "'" + s + "'"; };
    // The well id is fixed at 1. The three counts are pasted in without quotes, which lets a test
    // pass "NULL" or "-5" as well as a plain number.
    run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, marker, "
        "medium, coarse, fine) VALUES (" +
        std::to_string(sampId) + ",1," + std::to_string(analyId) + "," + std::to_string(specId) + "," + q(status) +
        "," + q(identType) + "," + q(abund) + "," + q(caved) + "," + q(marker) + "," + medium + "," + coarse + "," +
        fine + ")");
}

void ModelTest::buildWell()
{
    run("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8)");
    run("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (2, 'Jane Palyno', 'JP', 'P', 0)");
    run("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (3, 'Max Micro', 'MX', 'M', 0)");
    // This row has no well id. It shares the code W-1 with the WELL_IDENT row below, and that row
    // carries the id 1 used by the other tables.
    run("INSERT INTO WELLS (well_code, well_name, operator, country, field, type, units, datum, td, sl, sb, "
        "spud_date, geoDatum) VALUES ('W-1', 'Alpha 1', 'Vantor Oil', 'Norway', 'Troll', 'W', 'M', 1, 3500.5, "
        "25.0, 310.25, '2019-04-17', 'ED50')");
    run("INSERT INTO WELL_IDENT (well_id, well_code, descrip) VALUES (1, 'W-1', 'Exploration well')");

    // The ids do not rise with depth, so a list ordered by id would show up in a test. Samples 3,
    // 5 and 6 lack one of their two depths.
    const char* samples[] = {
        "(2, 1, 1000, 1010, 'CU', NULL)", "(3, 1, 1100, NULL, 'SC', NULL)", "(1, 1, 1200, 1210, 'CU', NULL)",
        "(6, 1, NULL, 1210, 'xx', NULL)", "(4, 1, 1300, 1310, 'CO', NULL)", "(5, 1, NULL, 1400, 'LOG', 'GR')",
    };
    for (const char* s : samples)
        run(std::string("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type, label) VALUES ") + s);

    // Only this analysis has a colour. Analysis 2 has the number 2 and so gets the key MX/2, while
    // number 1 leaves the bare ADM and JP.
    run("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id, red, green, blue) "
        "VALUES (1, 1, 1, 'M', 1, 1, 255, 0, 0)");
    run("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES (2, 1, 3, 'M', 2, 1)");
    run("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES (3, 1, 2, 'P', 1, 0)");

    // After the barren flag come the weight and the coarse, medium and fine splits. Sample 2 has
    // weight 20, so a count of 30 for a standard weight of 10 scales to 15.
    const char* details[] = {
        "(2, 1, 1, 'ADM', 'N', 20, 0.5, 0, 2, 'washed', 2, 5)", "(3, 1, 1, 'ADM', 'N', 0, 0, 0, 0, NULL, 3, 4)",
        "(1, 1, 1, 'ADM', 'N', 10, 0, 0, 0, NULL, 0, 0)",       "(6, 1, 1, 'ADM', 'Y', 0, 0, 0, 0, NULL, 0, 0)",
        "(4, 1, 1, 'ADM', 'N', 0, 0, 0, 0, NULL, 0, 0)",        "(1, 1, 2, 'MX', 'N', 5, 0, 0, 0, NULL, 0, 0)",
        "(2, 1, 3, 'JP', 'N', 0, 0, 0, 0, NULL, 0, 0)",
    };
    for (const char* d : details)
        run(std::string("INSERT INTO SMPDTL (samp_id, well_id, analy_id, picker, barren, weight, coarse, medium, "
                        "fine, notes, proximal, distal) VALUES ") +
            d);

    run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (1, 'PF', 'Globigerina')");
    run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (2, 'BF', 'Ammonia')");
    run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (3, 'NAN', 'Discoaster')");
    run("INSERT INTO SPECIES (spec_id, gen_id, species, author, year) VALUES (101, 1, 'bulloides', 'd`Orbigny', 1826)");
    run("INSERT INTO SPECIES (spec_id, gen_id, species, author, year) VALUES (102, 2, 'beccarii', '(Linnaeus)', 1758)");
    run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (103, 1, 'falconensis')");
    run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (104, 3, 'brouweri')");
    run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (105, 1, 'diplostoma')");
    run("INSERT INTO SYNONYMY (spec_id, sch_id, pref) VALUES (105, 1, 101)");

    run("INSERT INTO ABNSCHME (scheme_id, name) VALUES (1, 'Standard')");
    // A code can stand in for a count: SampleTest expects 5, the minimum of Common, for an
    // occurrence with code C and no specimens.
    run("INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min, output_val) VALUES (1, 1, 'Rare', 'R', 1, 0)");
    run("INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min, output_val) VALUES (1, 2, 'Common', 'C', 5, 0)");
    run("INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min, output_val) VALUES (1, 3, 'Abundant', 'A', 20, 30)");
    commit();
}
