/*
 * Fills a newly prepared database with a few hand-picked wells and hands each test a taxon panel
 * laid out on one of them. Setup empties the program-wide lists, lets the base class prepare the
 * schema, then runs the insert statements; teardown empties the lists again before the base class
 * finishes. A test asks for a panel, adjusting its settings through a callback, then reads back
 * the chosen taxa and stored analyses, or draws onto a recording display and picks the filled
 * figures out by colour.
 */
#pragma once
// Small wells for the taxon panel tests, on a fresh database of either kind.
//
// Wells: 1 "Alpha 1" in metres, 2 "Feet 1" in feet, 3 "Ridge 1" an elevation
// well. Analysts JDS (user 1) and jds (user 2). Scheme 3 has four levels;
// scheme 9 does not exist. Groups 7 (11, 12) and 8 (13) form group set 5.
#include "chart/ChartKeyList.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/AbundanceScheme.h"
#include "model/ChartTaxa.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TaxonFixture : public SchemaTest {
protected:
    void SetUp() override
    {
        // Both flags are cleared before the base setup, so the schema is prepared and the rows
        // inserted with them already false.
        fatalDbError = false;
        sampleTops = false;
        forgetProgramWideData();
        SchemaTest::SetUp();
        // Array order matters: wells, users and taxa are inserted before the samples, analyses and
        // occurrences that refer to their ids.
        for (const char* sql : fixtureRows)
            run(sql);
        // Cleared a second time, so that nothing left by the schema setup or the inserts is taken
        // for a result of the test itself.
        takePendingMessage();
        chartKeyList.clear();
    }
    void TearDown() override
    {
        forgetProgramWideData();
        SchemaTest::TearDown();
    }
    // Wells, taxa, schemes and groups of an earlier database are not this one's.
    static void forgetProgramWideData()
    {
        wellList.deleteWells();
        releaseChartTaxa();
        releaseAbundanceSchemes();
        // The list yields untyped pointers and ends the loop with null. The cast is needed for the
        // Txgroup destructor to run.
        while (void* g = groupList.pop())
            delete static_cast<Txgroup*>(g);
        takePendingMessage();
        chartKeyList.clear();
    }

    // At x 10 on the page's top (data origin 71.5 mm), 1 mm a metre (1:1000),
    // discipline M, clashing positions left where they are.
    static std::unique_ptr<TaxonPanel> panel(int wellId, const std::function<void(taxaProperties&)>& change = {},
                                             float top = 1000.0f, float base = 2500.0f, char units = 'M')
    {
        auto p = std::make_unique<TaxonPanel>(0.0f);
        p->unitWidth = 3.5f;
        p->x = 10.0f;
        taxaProperties settings;
        // Set ahead of the callback, so a test can still turn the adjustment back on.
        settings.adjustClashing = 0;
        // The default callback is empty, and calling an empty std::function throws.
        if (change)
            change(settings);
        p->setProperties(settings);
        // With the default range, sample 107 at 2000 m plots 1000 mm below the data origin, at
        // 1071.5 mm on the page. Well 2 needs 'F' passed as units. Well 3 needs a negated range,
        // such as -1300 to -1100 around its sample at 1200 m.
        p->setRangeAndWidth(30.0f, top, base, 1000.0f, units);
        p->setWellDiscipline(wellId, 'M');
        return p;
    }

    // Ids keep the panel's own order, so a test can check the sequence as well as the selection.
    static std::vector<int> plottedIds(const TaxonPanel& p)
    {
        std::vector<int> ids;
        for (Taxon* t : p.plottedTaxa())
            ids.push_back(t->id());
        return ids;
    }

    // The sample must belong to the panel's well and have an M analysis by this analyst, as both
    // lookups are dereferenced at once. Case counts in the abbreviation: sample 104 has one
    // analysis by JDS and another by jds. The reference is good only while the well keeps that
    // analysis loaded.
    static const Sample::Smpdtl& detailOf(const TaxonPanel& p, int sampId, const std::string& analyst = "JDS")
    {
        return *findSampleById(&p.boundWell()->samples, sampId)->findDetail('M', analyst);
    }

    static std::vector<RecordedFigure> filledIn(const RecordingDisplay& d, zColor colour,
                                                RecordedFigure::Kind kind = RecordedFigure::Rectangle)
    {
        std::vector<RecordedFigure> out;
        // Recorded positions are tenths of a millimetre, so 700 is 70 mm, just above the data
        // origin at 715. Header figures of the same colour are thereby left out, judged by their
        // first point alone.
        for (const RecordedFigure& f : d.figuresOf(kind))
            if (f.brush.color() == colour && f.points[0].y > 700)
                out.push_back(f);
        return out;
    }

    // Ids tie the statements together, so changing one means changing each row that uses it.
    // Sample 107 holds 10 of taxon 15 and 30 of taxon 16, a share of 10 / 40 = 25 % for the first.
    // The count of 7 by jds in sample 104 falls between the scheme minimums 5 and 10. Samples 102
    // and 201 carry a letter with a zero count, and 201 belongs to the analysis that names scheme
    // 9, so its letter has no level to match.
    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'F1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('F1', 'Feet 1', 'W', 'F', 1), ('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr) VALUES (1, 'Jane Doe', 'JDS'), (2, 'John Smith', 'jds')",
        "INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('PF', 'Planktonic', 'M'), "
        "('PFX', 'Planktonic, other', 'M'), ('BF', 'Benthic', 'M')",
        "INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (1, 'PF', 'Globigerina'), (2, 'PFX', 'Orbulina'), "
        "(3, 'BF', 'Ammonia'), (4, 'PF', 'Neogloboquadrina')",
        "INSERT INTO SPECIES (spec_id, gen_id, species, sub_spec) VALUES (11, 1, 'bulloides', NULL), "
        "(12, 2, 'universa', NULL), (13, 3, 'beccarii', NULL), (15, 4, 'pachyderma', 'DEX'), "
        "(16, 4, 'pachyderma', 'SIN')",
        "INSERT INTO ABNSCHME (scheme_id, name) VALUES (3, 'Four levels')",
        "INSERT INTO ABNSCHMBR (scheme_id, entry_no, entry_name, abr, min) VALUES (3, 1, 'Rare', 'R', 1), "
        "(3, 2, 'Few', 'F', 5), (3, 3, 'Common', 'C', 10), (3, 4, 'Abundant', 'A', 50)",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES "
        "(1, 1, 1, 'M', 1, 3), (2, 1, 2, 'M', 1, 3), (3, 2, 1, 'M', 1, 9), (4, 3, 1, 'M', 1, 3)",
        // 102 lies 0.005 m above the panel's top, 103 0.02 m below its base;
        // 105 is barren without occurrences, 106 analysed without any.
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 999.995, 999.995, 'CU'), (103, 1, 2500.02, 2500.02, 'CU'), "
        "(104, 1, 2400.7, 2400.7, 'CU'), (105, 1, 1500, 1500, 'SC'), (106, 1, 1600, 1600, 'CU'), "
        "(107, 1, 2000, 2000, 'CO'), (108, 1, 2200, 2200, 'CU'), (201, 2, 1000, 1000, 'CU'), (301, 3, 1200, 1200, 'CU')",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id, barren, weight, coarse, medium, fine, source) VALUES "
        "(101, 1, 1, 'N', 50, 0, 0, 0, 'OPS'), (102, 1, 1, 'N', 0, 0, 0, 0, 'OPS'), "
        "(103, 1, 1, 'N', 0, 0, 0, 0, NULL), (104, 1, 1, 'N', 0, 0, 0, 0, NULL), "
        "(104, 1, 2, 'N', 0, 0, 0, 0, 'LAB'), (105, 1, 1, 'Y', 0, 0, 0, 0, NULL), "
        "(106, 1, 1, 'N', 0, 0, 0, 0, NULL), (107, 1, 1, 'N', 0, 0, 0, 0, NULL), "
        "(108, 1, 1, 'N', 0, 0, 0.7, 0, NULL), "
        "(201, 2, 3, 'N', 0, 0, 0, 0, NULL), (301, 3, 4, 'N', 0, 0, 0, 0, NULL)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, medium) "
        "VALUES (102, 1, 1, 13, 'I', 'P', 'C', 'N', 0), "
        "(101, 1, 1, 11, 'I', 'P', NULL, 'N', 20), (101, 1, 1, 12, 'R', 'P', NULL, 'N', 20), "
        "(103, 1, 1, 11, 'I', 'P', NULL, 'N', 90), (104, 1, 1, 11, 'I', 'P', NULL, 'N', 50)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, medium) "
        "VALUES (104, 1, 1, 12, 'I', '?', NULL, 'C', 4), (104, 1, 2, 11, 'I', 'P', NULL, 'N', 7), "
        "(107, 1, 1, 15, 'I', 'P', NULL, 'N', 10), (107, 1, 1, 16, 'I', 'P', NULL, 'N', 30)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, medium) "
        "VALUES (108, 1, 1, 12, 'I', 'P', NULL, 'N', 10), "
        "(201, 2, 3, 11, 'I', 'P', 'C', 'N', 0), (301, 3, 4, 11, 'I', 'P', NULL, 'N', 3)",
        "INSERT INTO TXGROUP (grp_id, name, abr) VALUES (7, 'Planktonics', 'PLK'), (8, 'Benthics', 'BEN')",
        "INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (7, 11), (7, 12), (8, 13)",
        "INSERT INTO GROUPSET (grpset_id, name) VALUES (5, 'Ecology')",
        "INSERT INTO SETMBR (grpset_id, grp_id) VALUES (5, 7), (5, 8)",
    };
};
