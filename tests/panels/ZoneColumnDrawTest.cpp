// A demo well's chronostratigraphy, lithostratigraphy and biozone columns as
// the demo charts store them, drawn on an image at the canvas's zoom 1 (three
// logical units a pixel) and compared with a reference picture.
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/ReferencePicture.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tools/DemoZoneColumns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Draws three zone columns of a demo well on an image and compares it with a stored reference
// picture. SetUp pins the global chart settings that affect the layout and registers the panel
// kinds, without which createPanel could not build panels from their texts; the test then loads
// the shared demo database, creates the panels and draws them in order. TearDown puts the settings
// back for other suites in the same process.
class ZoneColumnPicture : public ::testing::TestWithParam<DbKind> {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }
    void SetUp() override
    {
        // Saved before the assignments below, since TearDown restores from this copy.
        saved_ = {CH_LMARGIN, CH_TMARGIN, CH_PANELHD, CH_UNITS, CH_BORDER};
        CH_LMARGIN = CH_TMARGIN = 0.0f;
        CH_PANELHD = 70.0f;
        CH_UNITS = 'M';
        CH_BORDER = 0;
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearPanelKinds();
        wellList.deleteWells();
        CH_LMARGIN = saved_.left;
        CH_TMARGIN = saved_.top;
        CH_PANELHD = saved_.header;
        CH_UNITS = saved_.units;
        CH_BORDER = saved_.border;
    }
    ChartSettingsGuard settings;
    ScriptedMessages messages;

private:
    struct {
        float left, top, header;
        char units;
        int border;
    } saved_;
};

TEST_P(ZoneColumnPicture, ADemoWellsThreeColumnsLookAsBefore)
{
    DemoFixture& fixture = DemoFixture::shared(GetParam());
    ASSERT_TRUE(fixture.built());
    fixture.use();
    PanelList chart;
    int number = 0;
    for (const std::string& text : demoZoneColumnTexts(1, 0, {200.0f, 1300.0f, 5000.0f, 'M'}))
        ASSERT_EQ(chart.createPanel(0, number++, text, 1, 0, 0, "ADM"), 1) << text;
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();

    // 150 mm by 295 mm, a pixel 0.3 mm.
    constexpr int width = 500, height = 985;
    // At 254 dots per inch a pixel would be 0.1 mm; the 3:1 extents make it 0.3 mm. 1100 m at
    // 1:5000 is 220 mm, plus the 70 mm header 290, which fits the 295 mm of height.
    QtDisplayImage image(width, height, 254.0);
    // The mode comes first because the fixed mapping modes ignore extents.
    image.setMapMode(MM_ISOTROPIC);
    image.setWindowExt(3, 3);
    image.setViewportExt(1, 1);
    image.setBackMode(TRANSPARENT);
    for (PanelBase* panel : chart.panels())
        panel->draw(&image, nullptr);
    // The picture is saved only if the variable is set; the comparison runs either way.
    if (const char* folder = std::getenv("VX_RENDER_DIR"))
        image.save(std::string(folder) + "/zone-columns-" + TestDatabase::kindName(GetParam()) + ".png");
    expectLikeReference(image, width, height, "zone-columns.png");
}

INSTANTIATE_TEST_SUITE_P(Db, ZoneColumnPicture, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const auto& info) { return TestDatabase::kindName(info.param); });

} // namespace
