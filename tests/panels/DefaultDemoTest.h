#pragma once
// Suites over the program's own demo (size "default": cuttings every 10 m),
// built once per database kind and shared by the suite's tests.
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/ChartTaxa.h"
#include "model/WellList.h"
#include "tests/panels/AgeMode.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

class DefaultDemoTest : public ::testing::TestWithParam<DbKind> {
protected:
    static void TearDownTestSuite() { demos().clear(); }
    void SetUp() override
    {
        auto& demo = demos()[GetParam()];
        if (!demo)
            demo = std::make_unique<DemoFixture>(GetParam(), 1, DemoSize::Default);
        ASSERT_TRUE(demo->built());
        demo->use();
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearPanelKinds();
        wellList.deleteWells();
        releaseChartTaxa();
        rollbackTransaction();
    }
    static std::map<DbKind, std::unique_ptr<DemoFixture>>& demos()
    {
        static std::map<DbKind, std::unique_ptr<DemoFixture>> held;
        return held;
    }
};

// Suites that open the demo's stored charts as its administrator, with the
// chart settings an open changes put back and the messages scripted.
class DefaultDemoChartTest : public DefaultDemoTest {
protected:
    void SetUp() override
    {
        DefaultDemoTest::SetUp();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
    }
    KeptChartSettings kept;
    ScriptedMessages messages;
};

// The stored chart opened and painted once on the screen, as an open does.
inline bool openedOnScreen(PanelList& chart, int id)
{
    if (chart.loadChart(id, nullptr) != 1)
        return false;
    chart.computeExtents(chartWidth, chartHeight);
    RecordingDisplay screen;
    chart.paint(&screen);
    return true;
}

