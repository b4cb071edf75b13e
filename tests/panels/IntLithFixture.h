#pragma once
// Interpreted lithology against three small wells on a fresh database of
// either kind: well 1 "LIMA-1" in metres with intervals below 2048 m, an
// accessory and a free text holding a '|', and a two-point profile; well 2
// "ECHO-1", an elevation well; well 3 "FOXTROT-1" in feet; each with an
// interval and profile points. Patterns: two main
// lithologies, a qualifier, an accessory and a stringer, each with a cell.
#include "db/Database.h"
#include "db/TextUtils.h"
#include "db/Schema.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/IntLithPanel.h"
#include "panels/lithology/LithPatList.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

class IntLithFixture : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        lithPatList.clear();
        lithPatList.loadIds({1001, 1002, 2001, 3001, 4001});
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        lithPatList.clear();
        rollbackTransaction();
        db.reset();
    }

    // A float as its shortest exact text, or with the decimals given.
    static std::string number(float value, int decimals = -1)
    {
        if (decimals >= 0)
            return formatFloat(value, decimals);
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    // One line per interval: top|base|lithology (metres).
    static std::vector<std::string> intervals(IGDList* list, int decimals = -1)
    {
        std::vector<std::string> out;
        list->rewind();
        while (auto* z = static_cast<IntLithZone*>(list->next()))
            out.push_back(number(z->getTop(), decimals) + "|" + number(z->getBase(), decimals) + "|" +
                          std::to_string(z->getLithId()));
        return out;
    }
    // One line per qualifier: top|type|alignment|position|lithology|text.
    static std::vector<std::string> qualifiers(IGDList* list)
    {
        std::vector<std::string> out;
        list->rewind();
        while (auto* q = static_cast<LithQualifier*>(list->next()))
            out.push_back(number(q->getTop()) + "|" + q->getType() + "|" + q->getAlignment() + "|" +
                          number(q->getPlotPosition()) + "|" + std::to_string(q->getLithId()) + "|" + q->getText());
        return out;
    }

    // A well's stored rows, numbers in their shortest form: its intervals
    // (top|base|lithology), qualifiers (top|type|alignment|position|lithology)
    // or profile points (depth|size), in the order of the stored depths.
    enum class Stored { Intervals, Qualifiers, Profile };
    static std::vector<std::string> stored(Stored what, int well)
    {
        const std::string id = std::to_string(well);
        const std::string sql =
            what == Stored::Intervals
                ? "SELECT top_depth, base_depth, lith_id FROM VXILITH WHERE well_id=" + id + " ORDER BY top_depth"
            : what == Stored::Qualifiers
                ? "SELECT top_depth, type, alignment, plotpos, lith_id FROM VXQLITH WHERE well_id=" + id +
                      " ORDER BY top_depth"
                : "SELECT depth, grain_size FROM VXGS WHERE well_id=" + id + " ORDER BY depth";
        const int columns = what == Stored::Intervals ? 3 : what == Stored::Qualifiers ? 5 : 2;
        std::vector<std::string> out;
        for (const std::string& row : queryRows(sql, columns))
            out.push_back(shortestNumbers(row));
        rollbackTransaction();
        return out;
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'L1'), (2, 'E1'), (3, 'F1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES "
        "('L1', 'LIMA-1', 'W', 'M', 1), ('E1', 'ECHO-1', 'O', 'M', 1), ('F1', 'FOXTROT-1', 'W', 'F', 1)",
        "INSERT INTO LITHDESC (lith_id, descr, abr, cmp, grain_size) VALUES "
        "(1001, 'Sandstone', 'SST', 'N', 0.5), (1002, 'Shale', 'SH', 'N', 0.002), "
        "(2001, 'Glauconitic', 'GLAU', 'Y', 0), (3001, 'Pyrite', 'PYR', 'A', 0), (4001, 'Coal stringer', 'CS', 'S', 0)",
        "INSERT INTO VXLTHPAT (lith_id, line, descr) VALUES (1001, 0, '1,4,4,1'), (1001, 1, 'L,0,1,4,1'), "
        "(1002, 0, '1,4,4,0'), (2001, 0, '1,3,3,1'), (2001, 1, 'L,0,0,3,3'), (3001, 0, '1,3,3,1'), "
        "(3001, 1, 'L,0,3,3,0'), (4001, 0, '1,4,2,1'), (4001, 1, 'L,0,1,4,1')",
        "INSERT INTO VXILITH (well_id, top_depth, base_depth, lith_id) VALUES "
        "(1, 2048.29, 2100.7, 1001), (1, 2100.7, 2150, 1002), (2, 300, 250, 1001), (3, 609.6, 700.29, 1002)",
        "INSERT INTO VXQLITH (well_id, top_depth, type, alignment, plotpos, lith_id, txt) VALUES "
        "(1, 2060.7, 'A', 'L', 20, 3001, NULL), (1, 2070, 'Z', 'C', 60, 0, 'Oil | shows')",
        "INSERT INTO VXGS (well_id, depth, grain_size) VALUES (1, 2060, 0.29), (1, 2120, 0.0052), (2, 275, 0.7), "
        "(2, 120, 0.29), (3, 650.29, 0.7)",
    };

    ChartSettingsGuard settings;
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};
