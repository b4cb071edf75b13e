// The demo wells' sample age panels as the demo chart stores them, drawn on
// an image: black dots of the default version, blue ones and the legend of
// the review, and the grid, on a metres well, the feet well and the
// elevation well. VX_RENDER_DIR keeps the pictures.
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SrPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tools/DemoSampleAge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SrPanelPicture : public ::testing::TestWithParam<DbKind> {
protected:
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }
    void SetUp() override
    {
        DemoFixture& fixture = DemoFixture::shared(GetParam());
        ASSERT_TRUE(fixture.built());
        fixture.use();
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
    }
    ChartSettingsGuard settings;
    ScriptedMessages messages;
};

} // namespace

TEST_P(SrPanelPicture, EveryDemoWellShowsBothVersions)
{
    struct WellRow {
        int id;
        char type;
        float top, base;
    };
    std::vector<WellRow> wells;
    ASSERT_TRUE(forEachRow("SELECT i.well_id, w.td, w.kicko FROM WELL_IDENT i, WELLS w "
                           "WHERE i.well_code = w.well_code ORDER BY i.well_id",
                           [&](const SqlQuery& q) {
                               const Well* well = findOrLoadWell(q.integer(1));
                               const char type = well ? well->type : 'W';
                               const float td = static_cast<float>(q.number(2));
                               // An elevation well stores elevations: from the top (its kick-off
                               // elevation) down to its foot, held negated.
                               const float top = static_cast<float>(q.number(3));
                               wells.push_back(type == 'O' ? WellRow{q.integer(1), type, -top, -td}
                                                           : WellRow{q.integer(1), type, 0.0f, td});
                           }));
    ASSERT_FALSE(wells.empty());
    for (const WellRow& w : wells) {
        SCOPED_TRACE(std::to_string(w.id) + " " + w.type);
        PanelList chart;
        const std::string text = demoSampleAgeText(w.id, {w.top, w.base, 10000.0f, 'M'}, w.type == 'O' ? 80 : 40);
        ASSERT_EQ(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"), 1) << text;
        PanelBase* panel = chart.panels().front();
        panel->x = 1.0f;
        panel->y = 1.0f;
        const int width = 420, height = static_cast<int>(10.0f * (panel->height + 2.0f));
        auto image = pictureDisplay(width, height);
        panel->draw(image.get(), nullptr);
        keepPicture(*image, "sample-age-" + std::to_string(w.id) + "-" + TestDatabase::kindName(GetParam()));
        // The legend's blue dot a quarter across, 3 mm above the header's foot.
        EXPECT_GT(pixelsOf(*image, zColor(0, 0, 255), 100, 670, 122, 690), 20) << "legend";
        // The dots counted without the grid lines.
        static_cast<SrPanel*>(panel)->backgroundGrid = 0;
        image = pictureDisplay(width, height);
        panel->draw(image.get(), nullptr);
        const int below = 720;   // the data area, under the header
        EXPECT_GT(pixelsOf(*image, zColor(0, 0, 0), 20, below, 400, height - 30), 50) << "black dots";
        EXPECT_GT(pixelsOf(*image, zColor(0, 0, 255), 20, below, 400, height - 30), 20) << "blue dots";
    }
    EXPECT_TRUE(messages.texts().empty());
}

VX_DB_SUITE(SrPanelPicture);
