/*
 * Gives a test a new database filled with a fixed set of rows, and program-wide settings that do
 * not depend on which test ran before. SetUp resets the globals, lets the base fixture prepare the
 * database, and then runs the statements of fixtureRows through db_, so a test body finds the rows
 * in place. The rows refer to one another by number across tables: zones to samples, terms and
 * schemes, picks to samples and surfaces. A change in one statement can therefore alter what a
 * test sees when it loads something quite different.
 */
#pragma once
// A small interpreted well on a fresh database: an ordinary well ALPHA-1
// (id 1) with eight samples from 1000 to 1700 m, an elevation well BRAVO-1
// (id 2), IGD schemes with dated and coloured terms, zones of every zone type
// in two interpretation versions, palaeoenvironment intervals, interpreted
// lithology and qualifiers, casing, markers, surfaces and picks.
#include "db/Database.h"
#include "db/Login.h"
#include "model/Interpretation.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Test classes derive from this to start with the same interpreted wells. The rows are inserted
// anew for each test, so a test may change or delete them without affecting the next one. A
// derived class that overrides SetUp has to call this one first, before it adds rows that refer to
// the wells, samples or schemes here.
class IGDFixture : public SchemaTest {
protected:
    // The order matters: globals first, then the base fixture, then the rows, which need the open
    // database that the base provides.
    void SetUp() override
    {
        // These flags are globals that outlive a test, so a database failure or a setting left by
        // an earlier test in the same run would otherwise carry over into this one.
        fatalDbError = false;
        sampleTops = false;
        wellsMasterExists = false;
        // The user is 'ADM', who is also the creator of the schemes and of the default
        // interpretation, whereas 'Revision A' belongs to 'JDS'. Tests thus have both a version of
        // the current user and one of somebody else.
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
        // The current interpretation's name is program-wide as well, so one chosen by an earlier
        // test is cleared.
        setCurrentInterpretationName("");
        // This has to come before the loop below, which uses db_ and expects the tables to exist.
        SchemaTest::SetUp();
        // The statements run one by one in the order of the array, so a new one that builds on
        // earlier rows belongs after them.
        for (const char* sql : fixtureRows)
            db_->exec(sql);
    }

    // What loading the ages of version 0 says: the Zanclean zone reaches a
    // sample that is gone.
    static constexpr const char* zancleanLeftOut = "Warning: interval(s) with missing sample(s) were removed, for "
                                                   "well :ALPHA-1\nZone: Zanclean\nCheck and fix data using IGD";

    // One array entry is one SQL statement, written as adjacent string literals that the compiler
    // joins; leaving out the comma between two entries would fuse them into a single statement.
    // Sample 999 is not in SAMPLES, so the zones, the environment interval and the pick that name
    // it have an end without a depth. With base depths, Skade Fm (103 to 105) covers 1200 to 1400
    // m and Lower Skade Mbr (104 to 106) 1300 to 1500 m, an overlap of 100 m. Inverted Bed runs
    // from 1400 up to 1200 m. BRAVO-1 holds elevations, so its values fall downwards, from 300 to
    // 150.75.
    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES "
        "('A1', 'ALPHA-1', 'W', 'M', 1), ('B1', 'BRAVO-1', 'O', 'M', 1)",
        "INSERT INTO DISCS (disc_id, disc_name, disc_abr, disc_adj) VALUES "
        "('M', 'Micropalaeontology', 'MICRO', 'Foraminiferal'), ('N', 'Nannopalaeontology', 'NANNO', 'Nannofossil'), "
        "('P', 'Palynology', 'PALY', 'Palynological'), ('A', 'Macropalaeontology', 'MACRO', 'Macrofossil')",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 995, 1000, 'CU'), (102, 1, 1095, 1100, 'CU'), (103, 1, 1200, 1200, 'SC'), "
        "(104, 1, 1295, 1300, 'CU'), (105, 1, 1400, 1400, 'CO'), (106, 1, 1495, 1500, 'CU'), "
        "(107, 1, 1595, 1600, 'CU'), (108, 1, 1700, 1700, 'LOG'), "
        "(201, 2, 300, 300, 'CU'), (202, 2, 250, 250, 'CU'), (203, 2, 200, 200, 'CU')",
        "INSERT INTO INTERP (interp_id, descrip, creator) VALUES (0, 'Default Version', 'ADM'), "
        "(1, 'Revision A', 'JDS')",
        "INSERT INTO IGD_SCH (sch_id, name, igd_type, creator) VALUES (10, 'Chronostratigraphy 2020', 3, 'ADM'), "
        "(20, 'North Sea Lithostratigraphy', 2, 'ADM'), (30, 'Foram zones', 4, 'ADM'), "
        "(31, 'Nanno zones', 4, 'ADM'), (40, 'Sequences', 10, 'ADM'), (41, 'Order test', 10, 'ADM')",
        // Chronostratigraphic terms: Miocene is stored black (drawn white),
        // Tortonian (0, 0, 1), Pliocene with level 0 (read as 1).
        "INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue, creator) "
        "VALUES (1001, 10, 3, 3, 'Neogene', 'NG', 2.58, 23.03, 255, 230, 25, 'ADM'), "
        "(1002, 10, 3, 5, 'Miocene', 'MIO', 5.33, 23.03, 0, 0, 0, 'ADM'), "
        "(1003, 10, 3, 7, 'Tortonian', 'TORT', 7.25, 11.63, 0, 0, 1, 'ADM'), "
        "(1004, 10, 3, 7, 'Serravallian', 'SERR', 11.63, 13.82, 255, 255, 0, 'ADM'), "
        "(1005, 10, 3, 0, 'Pliocene', 'PLIO', 2.58, 5.33, 255, 255, 153, 'ADM')",
        // Sequence terms: level 1 units and level 2 sub-units; three terms of
        // one level whose order tests the level list.
        "INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue) VALUES "
        "(4001, 40, 10, 1, 'Seq A', 'SA', 10.5, 12.0, 200, 0, 0), (4002, 40, 10, 1, 'Seq B', 'SB', 12.0, 15.5, 0, 200, 0), "
        "(4003, 40, 10, 2, 'Sub A1', 'A1', 10.5, 11.0, 0, 0, 200), (4004, 40, 10, 2, 'Sub A2', 'A2', 11.0, 12.0, 9, 9, 9), "
        "(4101, 41, 10, 4, 'Late', 'L', 10, 20, 1, 1, 1), (4102, 41, 10, 4, 'Long', 'G', 5, 30, 1, 1, 1), "
        "(4103, 41, 10, 4, 'Short', 'S', 10, 15, 1, 1, 1)",
        // Zones of ALPHA-1. Version 0: chronostratigraphy (Miocene at level 5;
        // ages at level 7, one renamed away from its term, one reaching a
        // sample that is gone); lithostratigraphy with an overlap; biozones of
        // two schemes; stored sequences. Version 1: one age, and
        // lithostratigraphy with a zone whose top lies below its base.
        "INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, q_uzone, q_lzone, upp_inf, "
        "low_inf, top_bnd, base_bnd, upp_zone, low_zone, sep, modified, modifier) VALUES "
        "(1, 3, 0, 5, 10, 101, 104, 'N', 'N', 'Miocene', NULL, 3, 4, 1002, NULL, NULL, '2024-02-29', 'JDS'), "
        "(1, 3, 0, 7, 10, 101, 102, 'N', 'Y', 'Tortonian', 'Serravallian', 2, 6, 1003, 1004, '/', NULL, NULL), "
        "(1, 3, 0, 7, 10, 102, 103, 'Y', 'N', 'Messinian', NULL, NULL, NULL, 1003, 0, NULL, NULL, NULL), "
        "(1, 3, 0, 7, 10, 104, 999, 'N', 'N', 'Zanclean', NULL, 3, 3, 1005, NULL, NULL, NULL, NULL), "
        "(1, 3, 1, 7, 10, 103, 105, 'N', 'N', 'Tortonian', NULL, 3, 3, 1003, NULL, NULL, NULL, NULL), "
        "(1, 2, 0, 2, 20, 101, 103, 'N', 'N', 'Utsira Fm', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 0, 2, 20, 103, 105, 'N', 'N', 'Skade Fm', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 0, 3, 20, 104, 106, 'N', 'N', 'Lower Skade Mbr', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 4, 0, 2, 30, 101, 102, 'N', 'N', 'NN11', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 4, 0, 2, 31, 103, 104, 'N', 'N', 'FZ3', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 4, 0, 2, 30, 104, 106, 'N', 'N', 'NN10', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 4, 0, 3, 30, 107, 999, 'N', 'N', 'NN9', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 10, 0, 1, 40, 102, 106, 'N', 'N', 'Seq A', NULL, 3, 3, 4001, NULL, NULL, NULL, NULL), "
        "(1, 10, 0, 2, 40, 102, 104, 'N', 'N', 'Sub A1', NULL, 3, 3, 4003, NULL, NULL, NULL, NULL), "
        "(1, 10, 0, 2, 40, 102, 103, 'N', 'N', 'Sub A0', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 1, 4, 20, 105, 103, 'N', 'N', 'Inverted Bed', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 1, 3, 20, 104, 106, 'N', 'N', 'Lower Skade Mbr', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL), "
        "(1, 2, 1, 2, 20, 101, 102, 'N', 'N', 'Utsira Fm', NULL, 3, 3, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO IGD_COLMAP (well_id, interp_id, igd_type, col, title, maxhier) VALUES "
        "(1, 0, 3, 2, 'Stages', 8), (1, 0, 3, 1, 'Epochs', 6)",
        "INSERT INTO ENV_SCH (envsch_id, name) VALUES (1, 'Shelf'), (2, 'Basin')",
        "INSERT INTO ENVSCHMBR (envsch_id, term_no, term, red, green, blue) VALUES "
        "(1, 10, 'Coastal', 255, 255, 0), (1, 20, '  Inner shelf', 0, 255, 0), (1, 30, 'Middle shelf', 0, 200, 0), "
        "(1, 40, 'Outer shelf', 0, 150, 0), (2, 1, 'Slope', 0, 0, 150), (2, 2, 'Bathyal', 0, 0, 100), "
        "(2, 3, 'Abyssal', 0, 0, 50)",
        "INSERT INTO IGD_ENV (well_id, interp_id, envsch_id, top_id, base_id, up, ud, lp, ld, qual, modified, modifier) "
        "VALUES (1, 0, 1, 101, 103, 2, 0, 0, 0, 0, NULL, NULL), "
        "(1, NULL, 1, 103, 105, 0, 3, 0, 0, 1, '2023-11-05', 'KLM'), "
        "(1, 0, 7, 105, 106, 4, 4, 4, 5, 0, NULL, NULL), "
        "(1, 0, 2, 106, 999, 1, 0, 0, 0, 0, NULL, NULL), "
        "(1, 1, 2, 101, 102, 3, 3, 3, 3, 0, NULL, NULL)",
        "INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size) VALUES "
        "(1001, 'Sandstone', 'SST', 'N', 0.5), (1002, 'Shale', 'SH', 'N', 0.002), (1003, 'Limestone', 'LST', 'N', 0.1), "
        "(2001, 'Glauconitic', 'GLAU', 'Y', 0), (3001, 'Pyrite', 'PYR', 'A', 0), (4001, 'Coal stringer', 'CS', 'S', 0)",
        "INSERT INTO VXILITH (well_id, top_depth, base_depth, lith_id) VALUES "
        "(1, 1100, 1250.5, 1002), (1, 1000, 1100, 1001), (1, 1250.5, 1300.25, 1003), "
        "(2, 300, 250, 1001), (2, 250, 150.75, 1002)",
        "INSERT INTO VXQLITH (well_id, top_depth, type, alignment, plotpos, lith_id, txt) VALUES "
        "(1, 1050, 'Z', 'C', 60, 0, 'check for shows'), (1, 1050, 'A', 'L', 20, 3001, NULL), "
        "(1, 1200.5, 'S', 'R', 40, 4001, NULL), (1, 1200.5, 'Q', 'L', 10, 2001, 'kept'), "
        "(2, 280, 'A', 'L', 20, 3001, NULL), (2, 200.25, 'Z', 'L', 50, 0, 'oil stain')",
        "INSERT INTO VXGS (well_id, depth, grain_size) VALUES (1, 1000, 0.5), (1, 1250, 0.002)",
        "INSERT INTO CASING (well_id, depth, diam) VALUES (1, 1450, '9 5/8'), (1, 812.5, '13 3/8')",
        "INSERT INTO WELLSMARK (well_id, depth, name) VALUES (1, 1234.5, 'Top Chalk')",
        "INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES "
        "(1, 0, 1300, 1400, 'second'), (1, 0, 1000, 1100, 'first'), (1, 1, 1000, 1700, 'other version')",
        "INSERT INTO SURFACE (surface_id, age, name, type, sch_id) VALUES (1, 10.5, 'SB 10.5', 1, 40), "
        "(2, 11.0, 'MFS 11', 2, 40), (3, 12.0, 'SB 12', 3, 40), (4, 15.5, 'SB 15.5', 1, 40), (5, 0, 'Undated', 1, 40)",
        // Read deepest first; the pick at sample 999 has lost its sample.
        "INSERT INTO SQPICK (well_id, interp_id, samp_id, surface_id, inf, bnd, qualifier) VALUES "
        "(1, 0, 106, 3, 'SB12', 4, 'N'), (1, 0, 102, 1, 'SB10.5', 2, 'Q'), (1, 0, 104, 2, 'MFS11', 3, 'N'), "
        "(1, 0, 999, 4, 'SB15.5', 3, 'N'), (1, 0, 105, 5, 'Undated', 3, 'N'), (1, 1, 103, 1, 'other', 3, 'N')",
    };
};
