// A lithology scheme chosen in the chart preferences is the palette's at
// once: the pattern list takes the new scheme and the open palette shows it.
#include "app/canvas/DLithTools.h"
#include "app/settings/DPreferences.h"
#include "app/startup/LithologyLoading.h"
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

VX_DB_SUITE(LithologySchemePreference);
