// The events panel in data mode on the canvas, driven by mouse events and
// its pop-up commands: "Pick LOC" and a drag digitise a segment confirmed in
// the segment dialog; a press on a segment's middle handle and a drag move
// it whole; "LOC Properties..." edits the picked one and "Delete" removes it;
// the menu's items reach the editor.
#include "app/canvas/MainPane1.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/EventsPanel.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/CanvasMouse.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ApplicationFirst {
    ApplicationFirst() { programApplication(); }
};

class EventsCanvas : private ApplicationFirst, public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        registerPanelKinds();
        registerPanelDialogs();
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        for (const char* sql : rows)
            db->exec(sql);
        ensureWellLoaded(1);
        if (!chartDocument)
            chartDocument = new PanelList;
        saved_ = {CH_LMARGIN, CH_TMARGIN, CH_BORDER};
        CH_BORDER = 0;
        CH_LMARGIN = CH_TMARGIN = 0.0f;
        frame = std::make_unique<zAppFrame>(nullptr, "Canvas");
        canvas = new MainPane1(frame.get(), 0);
        frame->setClient(canvas);
        frame->setGeometry({0, 0, 900, 700});
        frame->show();
        zApp::processEvents();
        canvas->dataMode = 1;

        // Graph 0 to 1000 CSU at 5 a millimetre from x 10: 10 + (1000 - csu) / 5.
        panel = new EventsPanel(900.0f, 2600.0f, 'M', 1000.0f, 1, 0.0f);
        panel->x = 10.0f;
        panel->standardId = 1;
        panel->plotGraph = 1;
        panel->csuMaximum = 1000.0f;
        panel->csuPerMm = 5.0f;
        panel->setEventColumnWidth(80.0f);
        panel->setWell(1);
        chartDocument->push(panel);
        chartDocument->computeExtents(chartWidth, chartHeight);
        canvas->invalidate();
        canvas->paintNow();
        well = findWell(wellList, 1, 0);
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        chartDocument->clear();
        frame.reset();
        CH_LMARGIN = saved_.left;
        CH_TMARGIN = saved_.top;
        CH_BORDER = saved_.border;
        wellList.deleteWells();
        clearPanelKinds();
        rollbackTransaction();
        db.reset();
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO CMPSTD (std_id, name, minage, maxage) VALUES (1, 'Basin Standard', 0, 1000)",
        "INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 1, 0, 0, 200, 0.5)",
        "INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 1200, 600, 0), (1, 0, 1000, 400, 0)",
    };

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<zAppFrame> frame;
    MainPane1* canvas = nullptr;
    CanvasMouse mouse{canvas};
    EventsPanel* panel = nullptr;
    Well* well = nullptr;
    ScriptedMessages messages;
    ChartSettingsGuard settings;

private:
    struct {
        float left, top;
        int border;
    } saved_{};
};

} // namespace

TEST_P(EventsCanvas, PickDragAndTheSegmentDialogAddASegment)
{
    ASSERT_EQ(well->locs.size(), 1u);
    std::vector<std::string> starts;
    setDialogDriver([&](zFormDialog& d) {
        starts.push_back(d.control(IDC_LOC_START_DEPTH)->text());
        d.control(IDC_LOC_THICKNESS)->setText("0.7");
        d.pressOk();
    });
    // The press selects the panel; "Pick LOC" arms the next press.
    mouse.press(200.0f, 1500.0f);
    mouse.release(200.0f, 1500.0f);
    EXPECT_EQ(canvas->editorCommand(IDM_EVENT_PICK_LOC), 1);
    // From 1900.7 m up to 1700 m.
    mouse.press(60.0f, 1072.2f);
    mouse.move(70.0f, 1000.0f);
    mouse.move(80.0f, 871.5f);
    mouse.release(80.0f, 871.5f);
    // The screen's pixels are 0.3 mm: depths within 0.3 m, CSU values within 1.5.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(std::stof(starts[0]), 1900.7f, 0.3f) << starts[0];
    ASSERT_EQ(well->locs.size(), 2u);
    const LOC& made = *well->locs.back();
    EXPECT_NEAR(made.depth1, 1700.0f, 0.3f);
    EXPECT_NEAR(made.depth2, 1900.7f, 0.3f);
    EXPECT_NEAR(made.csu1, 650.0f, 1.5f);
    EXPECT_NEAR(made.csu2, 750.0f, 1.5f);
    EXPECT_FLOAT_EQ(made.lineWidth, 0.7f);
    EXPECT_EQ(panel->isModified(), 1);
    // Nothing of the band is left on the screen.
    EXPECT_TRUE(canvas->dataEdit.shownMarks.empty());

    // A change of mode ends the pick: the next drag digitises nothing.
    EXPECT_EQ(canvas->editorCommand(IDM_EVENT_PICK_LOC), 1);
    canvas->clearLocHandles();
    mouse.press(60.0f, 1072.2f);
    mouse.move(80.0f, 871.5f);
    mouse.release(80.0f, 871.5f);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(well->locs.size(), 2u);
}

TEST_P(EventsCanvas, TheMiddleHandleMovesASegmentWholeAndTheMenuEditsAndDeletesIt)
{
    // The segment's middle: 1100 m (271.5 mm), 500 CSU (110 mm).
    mouse.press(110.0f, 271.0f);
    EXPECT_FALSE(canvas->dataEdit.shownMarks.empty()) << "the handles show";
    mouse.move(112.0f, 276.0f);
    mouse.move(115.0f, 281.0f);
    mouse.release(115.0f, 281.0f);
    // Rigidly, by 9.5 m and -25 CSU (within the screen's 0.3 mm pixels).
    const LOC& s = *well->locs[0];
    EXPECT_NEAR(s.depth1, 1209.5f, 0.3f);
    EXPECT_NEAR(s.depth1 - s.depth2, 200.0f, 0.001f);
    EXPECT_NEAR(s.csu1, 575.0f, 1.5f);
    EXPECT_NEAR(s.csu1 - s.csu2, 200.0f, 0.001f);
    EXPECT_EQ(panel->isModified(), 1);

    // Picked again, its properties: Next Segment is not offered.
    bool nextEnabled = true;
    setDialogDriver([&](zFormDialog& d) {
        nextEnabled = d.control(IDC_LOC_NEXT_SEGMENT)->isEnabled();
        d.control(IDC_LOC_END_CSU)->setText("400.29");
        d.pressOk();
    });
    mouse.press(115.0f, 281.0f);
    mouse.release(115.0f, 281.0f);
    EXPECT_EQ(canvas->editorCommand(IDM_EVENT_LOC_PROPERTIES), 1);
    EXPECT_FALSE(nextEnabled);
    // Edited, the segment holds its shallower end first.
    EXPECT_NEAR(s.depth1, 1009.5f, 0.3f);
    EXPECT_FLOAT_EQ(s.csu1, 400.29f);
    EXPECT_NEAR(s.csu2, 575.0f, 1.5f);
    EXPECT_EQ(canvas->editorCommand(IDM_EVENT_DELETE_LOC), 1);
    EXPECT_TRUE(well->locs.empty());

    // The menu's items have their operations (none waits grayed).
    for (int id : {IDM_EVENT_PICK_LOC, IDM_EVENT_DELETE_LOC, IDM_EVENT_LOC_PROPERTIES})
        for (const MainPane1::Command& c : MainPane1::commandTable())
            if (c.id == id)
                EXPECT_NE(c.handler, nullptr) << id;
}

VX_DB_SUITE(EventsCanvas);
