// The demo's charts opened one after another through the commands, as a user
// opens them after scrolling about the last one: each shows its top left
// corner, header and depth key in sight, at the display scale in force.
#include "app/canvas/MainPane1.h"
#include "app/charts/DSelectChart.h"
#include "app/charts/SelectChartMngCharts.h"
#include "app/wells/Dwsearch3.h"
#include "app/window/tbMainMainTools.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class ChartOpening : public DemoWindowTest {
protected:
    // The program's own demo: charts larger than the window.
    ChartOpening() { demoSize = DemoSize::Default; }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        DemoWindowTest::TearDown();
    }
    MainPane1& canvas() { return *main->canvas(); }
    // Pages down and to the right as far as three clicks in each trough go.
    void scrollAway()
    {
        zApp::processEvents();
        for (int i = 0; i < 3; ++i)
            for (bool vertical : {true, false})
                zSimulateScrollClick(&canvas(), vertical, true, true);
        canvas().paintNow();
        zApp::processEvents();
    }
    // The demo's range chart template, for its elevation well.
    void openTemplate()
    {
        registerWellSearch();
        int well = 0;
        int slot = executeSql("SELECT i.well_id FROM WELL_IDENT i, WELLS w WHERE w.well_code = i.well_code AND "
                              "w.well_name = 'Ardcraig-1'");
        while (slot && fetchRow(slot) == 0)
            well = getColumnInt(slot, 1);
        closeStatement(slot);
        setDialogDriver([well](zFormDialog& form) { answerOpenTemplate(form, well, "ADM\tRange chart"); });
        main->command(IDM_OPEN_TEMPLATE);
    }
    // The first panel's frame meets in the top left corner it is drawn at:
    // its top edge inked along most of its width, its left edge down most
    // of the window.
    bool firstPanelCornerShown()
    {
        canvas().invalidate();
        canvas().paintNow();
        const zWindowImage image = zGrabWindow(&canvas());
        PanelBase* first = chartDocument->panels().front();
        const float mmPerPixel = 0.3f * canvas().zoom();
        const int top = int(first->y / mmPerPixel + 0.5f), left = int(first->x / mmPerPixel + 0.5f);
        const int right = std::min(int((first->x + first->getWidth()) / mmPerPixel), image.width);
        const int bottom = std::min(int((first->y + first->height) / mmPerPixel), image.height);
        auto dark = [&image](int px, int py) {
            return px >= 0 && py >= 0 && px < image.width && py < image.height &&
                   !(image.at(px, py) == zColor(255, 255, 255));
        };
        int across = 0, down = 0;
        for (int px = left; px < right; ++px)
            across += dark(px, top - 1) || dark(px, top) || dark(px, top + 1) ? 1 : 0;
        for (int py = top; py < bottom; ++py)
            down += dark(left - 1, py) || dark(left, py) || dark(left + 1, py) ? 1 : 0;
        return across > (right - left) * 8 / 10 && down > (bottom - top) * 8 / 10;
    }
};

} // namespace

TEST_P(ChartOpening, EachChartOpensAtItsTopLeftAtTheScaleInForce)
{
    // A display scale of 0.7: the charts are drawn larger than at 1.
    zSimulateKey(main->toolbar()->scaleField(), 'A', FCONTROL);
    zSimulateTyping(main->toolbar()->scaleField(), "0.7");
    zSimulateKey(main->toolbar()->scaleField(), VK_RETURN);
    const float zoom = canvas().zoom();
    ASSERT_FLOAT_EQ(zoom, 1.0f / 0.7f);

    openChart("Demo range chart");
    for (const char* name :
         {"Demo correlation", "Demo striplog", "Demo wells in full", "Demo range chart", "Range chart"}) {
        SCOPED_TRACE(name);
        scrollAway();
        ASSERT_GT(canvas().scrollPos(zOrientation::Vertical), 0) << "the last chart was scrolled";
        if (std::string(name) == "Range chart") {
            openTemplate();
            ASSERT_EQ(main->toolbar()->wellField()->text(), "Ardcraig-1");
        } else {
            openChart(name);
            ASSERT_EQ(main->text(), std::string("Vantorix Welldeck - ") + name);
            EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
        }
        EXPECT_EQ(canvas().scrollPos(zOrientation::Horizontal), 0);
        EXPECT_EQ(canvas().scrollPos(zOrientation::Vertical), 0);
        EXPECT_FLOAT_EQ(canvas().zoom(), zoom);
        EXPECT_EQ(main->toolbar()->scaleField()->text(), "0.7");
        EXPECT_TRUE(firstPanelCornerShown());
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(main.get(), std::string(keep) + "/opened-" + name + ".png");
    }
}

VX_DB_SUITE(ChartOpening);
