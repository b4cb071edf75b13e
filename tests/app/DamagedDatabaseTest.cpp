// A demo database with one page of a table overwritten, as a failing disk or
// a file cut short leaves it, opened as the main window opens a chart: on
// either of SQLite's fetch paths the chart is refused with the library's
// words, never shown shorter than it is stored.
#include "app/window/WMain.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/WellList.h"
#include "platform/zapp/zApp.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string malformed = "database disk image is malformed";

std::vector<int> numbers(const std::string& sql)
{
    std::vector<int> out;
    forEachRow(sql, [&](const SqlQuery& query) { out.push_back(query.integer(1)); });
    return out;
}

// The table to damage, and the rows of it that a key's load reads.
struct Damage {
    const char* table;
    const char* keys;                              // the keys whose rows are read
    std::function<std::string(int key)> rowsOf;    // a load's read of one key's rows
    std::function<int(int key)> chartOf;           // the chart that reads them
};

// Overwrites one leaf page of the table, chosen so that a key's rows read
// from the library meet it after their first row (the failure comes at a
// fetch, not when the statement runs); the chart to open, or 0.
int damageOnePage(TestDatabase& db, const Damage& damage)
{
    ScriptedMessages quiet;
    db.connect();
    const int pageSize = numbers("PRAGMA page_size").at(0);
    const std::vector<int> leaves = numbers(std::string("SELECT pageno FROM dbstat WHERE name = '") + damage.table +
                                            "' AND pagetype = 'leaf' ORDER BY pageno");
    const std::vector<int> keys = numbers(damage.keys);
    db.disconnect();
    const std::string file = db.folder() + "/test.db";
    for (std::size_t n = leaves.size() / 2; n < leaves.size(); ++n) {
        const std::streamoff at = static_cast<std::streamoff>(leaves[n] - 1) * pageSize;
        std::string kept(static_cast<std::size_t>(pageSize), '\0');
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(at);
            f.read(kept.data(), pageSize);
            f.seekp(at);
            const std::string overwritten(static_cast<std::size_t>(pageSize), '\x5a');
            f.write(overwritten.data(), pageSize);
        }
        readSqliteRowsFromLibrary(true);
        db.connect();
        int chart = 0;
        for (int key : keys) {
            SqlQuery query(damage.rowsOf(key));
            int rows = 0;
            while (query.next())
                ++rows;
            if (query.fetchFailed() && rows > 0) {
                chart = damage.chartOf(key);
                break;
            }
        }
        db.disconnect();
        if (chart > 0)
            return chart;
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(kept.data(), pageSize);
    }
    return 0;
}

class DamagedDemoDb : public ::testing::Test {
protected:
    void TearDown() override { readSqliteRowsFromLibrary(true); }
};

} // namespace

TEST_F(DamagedDemoDb, AChartWhoseRowsCannotAllBeReadIsRefusedWithTheLibrarysWords)
{
    programApplication();
    const std::vector<Damage> damages = {
        {"SAMPLES", "SELECT DISTINCT well_id FROM SAMPLES ORDER BY well_id",
         [](int well) {
             return "SELECT samp_id, top_depth, base_depth FROM SAMPLES WHERE well_id=" + longToText(well) +
                    " ORDER BY samp_id";
         },
         [](int) { return demoFullChart; }},
        {"VXCHPANL", "SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
         [](int chart) {
             return "SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + longToText(chart) +
                    " ORDER BY panel_no";
         },
         [](int chart) { return chart; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.table);
        DemoFixture demo(DbKind::SQLite);
        ASSERT_TRUE(demo.built());
        const int chart = damageOnePage(demo.database(), damage);
        ASSERT_GT(chart, 0) << "no page of " << damage.table << " fails a read after its first row";
        for (bool library : {true, false}) {
            SCOPED_TRACE(library ? "library rows" : "driver rows");
            readSqliteRowsFromLibrary(library);
            registerPanelKinds();
            AppWithArguments app(demo.database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
            ScriptedMessages boxes;
            {
                WMain main(nullptr, "Vantorix - Welldeck");
                app.app().setMainFrame(&main);
                zApp::processEvents();
                const std::vector<Well*> before = wellList.wells();
                EXPECT_EQ(main.loadChart(chart), 0);
                EXPECT_TRUE(chartDocument->panels().empty());
                // No well the load read part of stays in the cache.
                for (Well* well : wellList.wells())
                    EXPECT_NE(std::find(before.begin(), before.end(), well), before.end());
                EXPECT_EQ(main.text(), "Vantorix Welldeck - unnamed");
                bool said = false;
                for (const std::string& text : boxes.texts()) {
                    said = said || text.find(malformed) != std::string::npos;
                    EXPECT_EQ(text.find("Unmatched"), std::string::npos) << text;
                }
                EXPECT_TRUE(said) << ::testing::PrintToString(boxes.texts());
                app.app().setMainFrame(nullptr);
            }
            clearPanelKinds();
        }
    }
}
