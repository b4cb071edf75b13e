// The same data draws the same chart on every database: the demo's stored
// charts, opened and drawn whole on each kind of database in one run, write
// the same texts at the same places.
#include "chart/BackgroundBands.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Each text a chart draws whole, with its place, in drawing order.
std::vector<std::string> drawnTexts(int chartId)
{
    PanelList chart;
    EXPECT_EQ(chart.loadChart(chartId, nullptr), 1);
    chart.computeExtents(chartWidth, chartHeight);
    RecordingDisplay metafile(zDisplayMetafile);
    chart.paint(&metafile);
    std::vector<std::string> texts;
    for (const RecordedFigure& f : metafile.figuresOf(RecordedFigure::Text))
        texts.push_back(std::to_string(f.points[0].x) + "," + std::to_string(f.points[0].y) + " " + f.text);
    return texts;
}

} // namespace

TEST(SameChartOnEveryDb, TheDemoChartsDrawTheSameTexts)
{
    const std::vector<DbKind> kinds = TestDatabase::kinds();
    if (kinds.size() < 2)
        GTEST_SKIP() << "one kind of database to compare";
    KeptChartSettings kept;
    ScriptedMessages messages;
    std::map<int, std::vector<std::string>> first;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(TestDatabase::kindName(kinds[k]));
        DemoFixture& demo = DemoFixture::shared(kinds[k]);
        ASSERT_TRUE(demo.built());
        demo.use();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        registerPanelKinds();
        for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
            SCOPED_TRACE("chart " + std::to_string(id));
            const std::vector<std::string> texts = drawnTexts(id);
            EXPECT_GT(texts.size(), 100u);
            if (k == 0) {
                first[id] = texts;
                continue;
            }
            const std::vector<std::string>& before = first[id];
            EXPECT_EQ(texts.size(), before.size());
            int differing = 0;
            for (std::size_t n = 0; n < texts.size() && n < before.size(); ++n)
                if (texts[n] != before[n] && ++differing <= 10)
                    ADD_FAILURE() << "text " << n << ": " << before[n] << " | " << texts[n];
            EXPECT_EQ(differing, 0);
        }
        clearLines();
        wellList.deleteWells();
        clearPanelKinds();
        resetBackgroundBandSettings();
        rollbackTransaction();
    }
    DemoFixture::releaseShared();
    EXPECT_TRUE(messages.texts().empty());
}
