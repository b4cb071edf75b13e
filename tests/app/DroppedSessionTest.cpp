// A MariaDB server that drops the program's session after a chart opened and
// before it is drawn: the paint reads nothing that the open could read, so it
// draws the chart whole, without a word, and the program goes on; the next
// statement makes the session anew.
#include "app/canvas/MainPane1.h"
#include "model/ChartSettings.h"
#include "db/SqlQuery.h"
#include "model/LoadScope.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"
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

namespace {

std::vector<std::string> drawnTexts()
{
    RecordingDisplay display;
    chartDocument->paint(&display);
    std::vector<std::string> texts = display.texts();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Drops the session as the open reaches one of its panels.
class DropAtPanel : public LoadProgress {
public:
    DropAtPanel(TestDatabase& db, int panel) : db_(db), panel_(panel) {}
    void progress(const std::string& text, int) override
    {
        if (text == "Loading panel no: " + std::to_string(panel_))
            db_.killServerSession();
    }

private:
    TestDatabase& db_;
    int panel_;
};

} // namespace

// Wherever in its open the session is dropped, the chart opened again is
// drawn whole: nothing the broken open read stays for it.
TEST_P(DroppedSession, AChartOpenedAgainAfterItsSessionWasDroppedDuringTheOpenIsWhole)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_EQ(main->loadChart(id), 1);
    const std::vector<std::string> whole = drawnTexts();
    ASSERT_GT(whole.size(), 100u);
    int panels = 0;
    forEachRow("SELECT COUNT(*) FROM VXCHPANL WHERE chart_id = " + std::to_string(id),
               [&](const SqlQuery& query) { panels = query.integer(1); });
    ASSERT_GT(panels, 1);
    for (int panel = 1; panel <= panels; ++panel) {
        SCOPED_TRACE(panel);
        ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
        {
            DropAtPanel drop(demo->database(), panel);
            LoadScope load;
            chartDocument->loadChart(id, &drop);
        }
        // The statement that meets the dropped session is refused; the next makes it anew.
        boxes->clear();
        if (main->loadChart(id) == 0)
            ASSERT_EQ(main->loadChart(id), 1) << ::testing::PrintToString(boxes->texts());
        EXPECT_EQ(drawnTexts(), whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Db, DroppedSession, ::testing::ValuesIn(serversThatDrop()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DroppedSession);

namespace {

// The test database's connect string with the server's port changed to one
// where nothing listens.
std::string deadServer(const std::string& connect)
{
    const std::size_t at = connect.find("PORT=");
    if (at == std::string::npos)
        return connect + ";PORT=1";
    const std::size_t end = connect.find(';', at);
    return connect.substr(0, at) + "PORT=1" + (end == std::string::npos ? "" : connect.substr(end));
}

} // namespace

// A server that is down is said once for each action that reads or stores:
// Open chart says it before its dialog shows and not again; the preferences
// of one OK are not each a box of their own.
TEST_P(DroppedSession, AServerThatIsDownIsSaidOnceForEachAction)
{
    openUnpainted(chartNamed("Demo correlation"));
    chartDocument->setModified(0);
    ASSERT_EQ(openConnection(deadServer(demo->database().connectString()).c_str()), 0);
    struct Action {
        const char* name;
        int command;
        bool pressOk;
        bool modified;   // the chart has changes: Save changes? is answered Yes
    };
    const Action actions[] = {
        {"Open chart", IDM_OPEN_CHART, false, false},
        {"Chart Preferences OK", IDM_CHART_PREFERENCES, true, false},
        {"Open chart again", IDM_OPEN_CHART, false, false},
        {"Save", IDM_SAVE_CHART, false, true},
        {"Open chart, its changes saved first", IDM_OPEN_CHART, false, true},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        chartDocument->setModified(a.modified ? 1 : 0);
        boxes->clear();
        const std::size_t questions = a.modified && a.command == IDM_OPEN_CHART ? 1 : 0;
        if (questions)
            boxes->answer(IDYES);
        std::size_t beforeDialog = 0;
        bool shown = false;
        setDialogDriver([&](zFormDialog& form) {
            shown = true;
            beforeDialog = boxes->shown().size();
            if (a.pressOk)
                form.pressOk();
        });
        main->command(a.command);
        setDialogDriver(nullptr);
        // A save that failed opens no dialog, and the chart keeps its changes.
        EXPECT_EQ(shown, !a.modified);
        EXPECT_EQ(chartDocument->isModified(), a.modified ? 1 : 0);
        ASSERT_EQ(boxes->shown().size(), questions + 1) << ::testing::PrintToString(boxes->texts());
        EXPECT_LE(beforeDialog, 1u);
        const std::string said = boxes->shown()[questions].text;
        EXPECT_NE(said.find("SELECT "), std::string::npos) << said;
        EXPECT_NE(said.find("There is no connection to the database."), std::string::npos) << said;
    }
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}
