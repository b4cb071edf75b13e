// The interpreted lithology panel's dialog: the lithology width makes the
// panel twice as wide with the grain-size profile, the default titles follow
// the profile and typed ones never do, the radio buttons map to the panel's
// settings both ways, and its template holds what the code binds.
#include "dialogs/DPlotILith.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "panels/IntLithPanel.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(IntLithDialog, WidthTitleAndChoicesReachThePanel)
{
    struct Row {
        int width, grainSize;
        const char* typed;
        float panelWidth;
        const char* title;
    };
    const Row table[] = {
        {30, 1, "Lithology", 60.0f, "Lithology and Grain Size"},
        {30, 0, "Lithology", 30.0f, "Lithology"},
        {25, 0, "Lithology and Grain Size", 25.0f, "Lithology"},
        {25, 1, "lithology", 50.0f, "lithology"},
        {20, 1, "Sands | shales", 40.0f, "Sands / shales"},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.typed);
        IntLithPanel panel(0.0f, 100.0f, 'M', 1000.0f, 0, 0.0f);
        IntLithValues values;
        values.loadFromPanel(panel);
        values.width = r.width;
        values.grainSize = r.grainSize;
        values.title = r.typed;
        values.scaleText = "500";
        values.basis = IDC_ILITH_CORE;
        values.kind = IDC_ILITH_CARBONATE;
        values.saveToPanel(panel);
        EXPECT_FLOAT_EQ(panel.getWidth(), r.panelWidth);
        EXPECT_FLOAT_EQ(panel.getLithWidth(), float(r.width));
        EXPECT_EQ(panel.title, r.title);
        EXPECT_EQ(panel.coreDepths, 1);
        EXPECT_EQ(panel.carbonateScale, 1);
        EXPECT_FLOAT_EQ(panel.scale, 500.0f);

        IntLithValues back;
        back.loadFromPanel(panel);
        EXPECT_EQ(back.basis, IDC_ILITH_CORE);
        EXPECT_EQ(back.kind, IDC_ILITH_CARBONATE);
        EXPECT_EQ(back.width, r.width);
        EXPECT_EQ(back.grainSize, r.grainSize);
    }
}

TEST(IntLithDialog, TemplateHoldsTheBoundControls)
{
    dialogApplication();
    EXPECT_EQ(checkTemplate(intLithTemplateSpec()), std::vector<std::string>{});
    DPlotILith dialog(nullptr);
    EXPECT_EQ(dialog.values.title, "Lithology");
    EXPECT_EQ(dialog.values.width, int(CH_LTHCOLW));
    EXPECT_EQ(dialog.values.mainLithology, 1);
    EXPECT_EQ(dialog.values.qualifiers, 1);
    EXPECT_EQ(dialog.values.kind, IDC_ILITH_CLASTIC);
}

} // namespace
