#pragma once
// Zone columns against a small well on a fresh database of either kind:
// well 1 "Alpha 1" in metres with samples at 1000 (CU), 1100 (SC), 1200 (CO),
// 1300 (LOG), 1400 (CU) and 2500 m (CU), core shifts of +2.5 m throughout and
// no column maps. Default version: chronostratigraphy Albian 1000-1100 and
// Aptian 1100-1200 (Age), Cretaceous 1000-1400 (Period); lithostratigraphy
// Tern Group 1000-1400 and Tern Formation 1000-1200; biozones of scheme 3
// (A1 1000-1200, super zone A 1000-1400) and scheme 4 (B1 1200-1400).
// Version 1 holds a zone whose dictionary term is gone; version 7 and scheme
// 9 do not exist.
#include "db/Database.h"
#include "db/Schema.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/ZoneColumnPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ZoneColumnTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        forgetReportedMissing();
        savedIgdLines = CH_IGDCLI;
        CH_IGDCLI = 0;
        ensureWellLoaded(1);
        ASSERT_NE(findWell(wellList, 1, 0), nullptr);
    }
    void TearDown() override
    {
        CH_IGDCLI = savedIgdLines;
        wellList.deleteWells();
        rollbackTransaction();
        db.reset();
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'SC'), (103, 1, 1200, 1200, 'CO'), "
        "(104, 1, 1300, 1300, 'LOG'), (105, 1, 1400, 1400, 'CU'), (106, 1, 2500, 2500, 'CU')",
        "INSERT INTO CORESHIFT (well_id, depth, shift) VALUES (1, 900, 2.5), (1, 3000, 2.5)",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Default Version'), (1, 'Second look')",
        "INSERT INTO IGD_SCH (sch_id, name, igd_type) VALUES (1, 'Chrono', 3), (2, 'Litho', 2), "
        "(3, 'Zone scheme A', 4), (4, 'Zone scheme B', 4)",
        "INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, abr, red, green, blue) VALUES "
        "(11, 1, 3, 7, 'Albian', 'Alb', 255, 0, 0), (12, 1, 3, 7, 'Aptian', 'Apt', 0, 0, 255), "
        "(13, 1, 3, 3, 'Cretaceous', 'K', 0, 255, 0), (21, 2, 2, 1, 'Tern Group', 'TG', 200, 200, 0), "
        "(22, 2, 2, 2, 'Tern Formation', 'TF', 0, 200, 200), (31, 3, 4, 2, 'Zone A1', 'A1', 250, 200, 200), "
        "(32, 3, 4, 1, 'Super Zone A', 'SA', 200, 250, 200), (41, 4, 4, 2, 'Zone B1', 'B1', 200, 200, 250)",
        "INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, q_uzone, q_lzone, upp_inf, "
        "low_inf, top_bnd, base_bnd, upp_zone, low_zone) VALUES "
        "(1, 3, 0, 7, 1, 101, 102, 'N', 'N', 'Albian', '', 3, 3, 11, 0), "
        "(1, 3, 0, 7, 1, 102, 103, 'N', 'N', 'Aptian', '', 3, 3, 12, 0), "
        "(1, 3, 0, 3, 1, 101, 105, 'N', 'N', 'Cretaceous', '', 3, 3, 13, 0), "
        "(1, 3, 1, 7, 1, 101, 103, 'N', 'N', 'Lost stage', '', 3, 3, 99, 0), "
        "(1, 2, 0, 1, 2, 101, 105, 'N', 'N', 'Tern Group', '', 3, 3, 21, 0), "
        "(1, 2, 0, 2, 2, 101, 103, 'N', 'N', 'Tern Formation', '', 3, 3, 22, 0), "
        "(1, 4, 0, 2, 3, 101, 103, 'N', 'N', 'Zone A1', '', 3, 3, 31, 0), "
        "(1, 4, 0, 1, 3, 101, 105, 'N', 'N', 'Super Zone A', '', 3, 3, 32, 0), "
        "(1, 4, 0, 2, 4, 103, 105, 'N', 'N', 'Zone B1', '', 3, 3, 41, 0)",
    };

    ChartSettingsGuard settings;
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
    int savedIgdLines = 0;
};

#define VX_ZONE_COLUMN_SUITE(Fixture)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Db, Fixture, ::testing::ValuesIn(TestDatabase::kinds()),                  \
                             [](const auto& info) { return TestDatabase::kindName(info.param); })
