// The boxes that commands of the demo chart show: their texts and captions.
#include "app/canvas/DLithTools.h"
#include "app/canvas/MainPane1.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "panels/IntLithPanel.h"
#include "panels/LithPalette.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"

#include <string>

namespace {

// Runs two commands on a demo chart and compares the message box each one raises, its text, title
// and style, with a table row. The recorder held in boxes keeps the requests and gives the answer
// set beforehand, so a command that asks a question returns without a user. The palette window
// opened on the way is still there when the test ends, so the teardown cancels it before the base
// fixture's own teardown runs.
class CommandTexts : public DemoWindowTest {
protected:
    void TearDown() override
    {
        // Closed as a user closes it, before its main window goes.
        if (DLithTools* palette = lithToolsWindow())
            palette->pressCancel();
        DemoWindowTest::TearDown();
    }
};

} // namespace

TEST_P(CommandTexts, PaletteNoticeAndGrainSizeQuestion)
{
    const int id = chartNamed("Demo wells in full");
    ASSERT_GT(id, 0);
    ASSERT_EQ(main->loadChart(id), 1);
    IntLithPanel* lith = nullptr;
    // The loop has no break, so the last panel that shows a non-empty profile is the one used.
    for (PanelBase* panel : chartDocument->panels())
        if (auto* l = dynamic_cast<IntLithPanel*>(panel); l && l->getShowGrainSize() && !l->grain.depths.empty())
            lith = l;
    ASSERT_NE(lith, nullptr) << "the demo's chart of every kind shows a grain-size profile";
    lith->selected = 1;
    const std::size_t points = lith->grain.depths.size();

    struct Row {
        bool canvasMenu;   // an item of the canvas's pop-up menu
        int command;
        const char* text;
        const char* caption;
        int style;
    };
    const Row rows[] = {
        {false, IDM_LITHOLOGY_PALETTE,
         "This utility is now superceded by new lithology tools in the Standard Chart in Kerrowin\n"
         "For more information see " VXCHART_LITHOLOGY_HELP_ADDRESS,
         "Vantorix Lithology", MB_OK | MB_ICONINFORMATION},
        {true, IDM_LITH_DELETE_GRAIN_SIZE_PROFILE, "Delete grain size profile?", "Vxchart",
         MB_YESNO | MB_ICONQUESTION},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::size_t before = boxes->shown().size();
        // The answer must be set before the command, because the box is answered inside that call.
        boxes->answer(IDNO);
        zCommandEvt e{row.command};
        // Pop-up items go to the canvas as an event, menu items to the main window by id.
        row.canvasMenu ? main->canvas()->command(&e) : main->command(row.command);
        ASSERT_EQ(boxes->shown().size(), before + 1);
        const zMessageRequest& box = boxes->shown().back();
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(box.title, row.caption);
        EXPECT_EQ(box.style, row.style);
    }
    // The notice does not replace the palette: the same command has opened its window too.
    EXPECT_NE(lithToolsWindow(), nullptr);
    EXPECT_EQ(lith->grain.depths.size(), points) << "No keeps the profile";
    // The palette already open: the command shows nothing more.
    const std::size_t shown = boxes->shown().size();
    main->command(IDM_LITHOLOGY_PALETTE);
    EXPECT_EQ(boxes->shown().size(), shown);
}

VX_DB_SUITE(CommandTexts);
