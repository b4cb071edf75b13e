#pragma once
// Column painters against a small well on a fresh database of either kind:
// well 1 "Alpha 1" in metres with samples at 1000 (CU), 1100 (SC), 1200 (CO),
// 1300 (LOG) and 1400 m (CU) and core shifts of +2.5 m throughout; well 2
// "Bravo 1" an elevation well; dictionary terms 11 red, 12 blue, 13 black
// (no colour). Lists are made in memory from records.
#include "chart/ColumnFrame.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WellDrawingTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        well = std::make_unique<Well>(1);
        well->loadSamples(0);
    }
    void TearDown() override
    {
        well.reset();
        db.reset();
    }

    Sample* sample(int sampId)
    {
        for (Sample* s : well->samples.samples())
            if (s->samp_id == sampId)
                return s;
        return nullptr;
    }

    // A zone between two sample types, with its boundary types.
    static IGDZone* zone(float top, float base, const std::string& name, int topType = 3, int baseType = 3,
                         const std::string& topSample = "CU", const std::string& baseSample = "CU")
    {
        auto* z = new IGDZone(3, top, base, 'N', name, 'N', "");
        z->setTopBoundaryType(topType);
        z->setBaseBoundaryType(baseType);
        z->setTopSampleType(topSample);
        z->setBaseSampleType(baseSample);
        return z;
    }
    // A column of a panel from top to base metres at 1:1000 (one metre a
    // millimetre), the top depth at y 50, from x 10 mm.
    static ColumnArea column(float top, float base, float width, int depthMode = 0)
    {
        ColumnArea a;
        a.top = top;
        a.base = base;
        a.scale = 1000;
        a.unit = 'M';
        a.depthMode = depthMode;
        a.x = 10;
        a.originY = 50;
        a.width = width;
        a.length = base - top;
        return a;
    }
    static std::unique_ptr<IGDList> list(int igdType, const std::vector<IGDBase*>& records)
    {
        auto l = std::make_unique<IGDList>(igdType, 0, 9, nullptr, 'M', 0, 0);
        for (IGDBase* r : records)
            l->insertSorted(r, 0);
        return l;
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES "
        "('A1', 'Alpha 1', 'W', 'M', 1), ('B1', 'Bravo 1', 'O', 'F', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'SC'), (103, 1, 1200, 1200, 'CO'), "
        "(104, 1, 1300, 1300, 'LOG'), (105, 1, 1400, 1400, 'CU')",
        "INSERT INTO CORESHIFT (well_id, depth, shift) VALUES (1, 900, 2.5), (1, 3000, 2.5)",
        "INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, abr, red, green, blue) VALUES "
        "(11, 1, 3, 1, 'Albian', 'Alb', 255, 0, 0), (12, 1, 3, 1, 'Aptian', 'Apt', 0, 0, 255), "
        "(13, 1, 3, 1, 'Barremian', 'Bar', 0, 0, 0)",
    };

    ChartSettingsGuard settings;
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Well> well;
};

#define VX_WELL_DRAWING_SUITE(Fixture)                                                                       \
    VX_DB_SUITE(Fixture)
