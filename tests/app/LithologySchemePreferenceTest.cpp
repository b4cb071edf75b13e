// A lithology scheme chosen in the chart preferences is the palette's at
// once: the pattern list takes the new scheme and the open palette shows it.
// The scheme stays the user's when a chart is opened; the palette then
// offers its lithologies as the database holds them.
#include "app/canvas/DLithTools.h"
#include "app/settings/DPreferences.h"
#include "app/startup/LithologyLoading.h"
#include "app/window/WMain.h"
#include "model/StartupPreferences.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zMenu.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"

#include <algorithm>
#include <vector>

namespace {

class LithologySchemePreference : public DemoWindowTest {
protected:
    void SetUp() override
    {
        lithPatList.clear();
        DemoWindowTest::SetUp();
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        // Closed as a user closes it, before its main window goes.
        if (DLithTools* palette = lithToolsWindow())
            palette->pressCancel();
        DemoWindowTest::TearDown();
        lithPatList.clear();
    }
};

// The demo's carbonate lithologies (scheme 3, "Carbonates").
bool carbonate(long id) { return (id >= 1020 && id < 1045) || id == 1069 || id == 1005; }

} // namespace

TEST_P(LithologySchemePreference, ChosenSchemeIsThePalettesAtOnce)
{
    CH_LITHSCH = 1;
    loadLithologyPatterns();
    ASSERT_EQ(lithPatList.schemeId(), 1);
    openLithTools(main.get());
    DLithTools* palette = lithToolsWindow();
    ASSERT_NE(palette, nullptr);
    zApp::processEvents();
    const std::vector<long> before = palette->model().swatches();
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](long id) { return !carbonate(id); }));

    setDialogDriver([](zFormDialog& d) {
        ASSERT_EQ(d.resourceId(), IDD_PREFERENCES);
        auto* schemes = static_cast<zComboBox*>(d.control(IDC_LITHOLOGY_SCHEME));
        schemes->selection(schemes->find("Carbonates"));
        d.pressOk();
    });
    main->menu()->command(IDM_CHART_PREFERENCES);
    EXPECT_EQ(CH_LITHSCH, 3);
    EXPECT_EQ(lithPatList.schemeId(), 3);
    EXPECT_EQ(lithPatList.schemeName(), "Carbonates");

    // The open palette, repainted, offers the carbonates and nothing else.
    zApp::processEvents();
    const std::vector<long> after = palette->model().swatches();
    EXPECT_FALSE(after.empty());
    for (long id : after)
        EXPECT_TRUE(carbonate(id)) << id;
}

TEST_P(LithologySchemePreference, AnOpenPaletteOffersTheSchemeAsTheDatabaseHoldsItOnceAChartIsOpened)
{
    CH_LITHSCH = 3;
    openLithTools(main.get());
    DLithTools* palette = lithToolsWindow();
    ASSERT_NE(palette, nullptr);
    zApp::processEvents();
    const std::vector<long> before = palette->model().swatches();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(std::count(before.begin(), before.end(), 1001), 0);

    // Claystone joins the carbonates, by another client.
    demo->database().exec("INSERT INTO VXLTHMBR (lthsch_id, lith_id) VALUES (3, 1001)");
    ASSERT_EQ(main->loadChart(2), 1);
    zApp::processEvents();
    EXPECT_EQ(lithPatList.schemeId(), 3);
    EXPECT_EQ(lithPatList.schemeName(), "Carbonates");
    std::vector<long> after = palette->model().swatches();
    EXPECT_EQ(std::count(after.begin(), after.end(), 1001), 1);
    after.erase(std::remove(after.begin(), after.end(), 1001), after.end());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
}

VX_DB_SUITE(LithologySchemePreference);
