// A MariaDB server that drops the program's session after a chart opened and
// before it is drawn: the paint reads nothing that the open could read, so it
// draws the chart whole, without a word, and the program goes on; the next
// statement makes the session anew.
#include "app/canvas/MainPane1.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class DroppedSession : public DemoWindowTest {};

std::vector<DbKind> serversThatDrop()
{
    const std::vector<DbKind> kinds = TestDatabase::kinds();
    if (std::find(kinds.begin(), kinds.end(), DbKind::MariaDB) == kinds.end())
        return {};
    return {DbKind::MariaDB};
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The chart opened as the main window opens it, short of its paint.
void openUnpainted(int chartId)
{
    LoadScope load;
    ASSERT_EQ(chartDocument->loadChart(chartId, nullptr), 1);
    chartDocument->chartChanged(ChartChange::Layout);
}

} // namespace

TEST_P(DroppedSession, AChartOpenedBeforeTheSessionWasDroppedIsDrawnWholeWithoutAWord)
{
    TempFolder folder;
    for (const char* name : {"Demo range chart", "Demo wells in full", "Demo correlation"}) {
        SCOPED_TRACE(name);
        const int id = chartNamed(name);
        // What the chart looks like drawn over a sound session.
        openUnpainted(id);
        const std::string sound = folder.file("sound.png");
        ASSERT_TRUE(paintedChart()->save(sound));

        openUnpainted(id);
        boxes->clear();
        demo->database().killServerSession();
        main->canvas()->invalidate();
        main->canvas()->paintNow();
        const std::string dropped = folder.file("dropped.png");
        ASSERT_TRUE(paintedChart()->save(dropped));
        EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
        EXPECT_TRUE(fileText(sound) == fileText(dropped));

        // The session is made anew: at once, or after the one statement that
        // met the dropped one was refused with a word.
        boxes->clear();
        if (main->loadChart(id) == 0) {
            EXPECT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
            EXPECT_EQ(main->loadChart(id), 1) << ::testing::PrintToString(boxes->texts());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Db, DroppedSession, ::testing::ValuesIn(serversThatDrop()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DroppedSession);
