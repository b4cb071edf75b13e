// Chart Properties with "Apply to chart" turning a demo chart to equally
// spaced samples, or changing the scale of a chart stored so, draws every
// well as a fresh open of the chart saved after it: each text and figure,
// each panel's size and the entries of the chart's key. A well whose panels
// show two disciplines spaces all its samples, whichever panel is laid out
// or painted first.
#include "app/settings/DChartProperties.h"
#include "chart/ChartKeyList.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "tests/app/ChartTables.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <string>
#include <vector>

namespace {

// What the user sees of the open chart, and the entries of its key.
std::string drawnWithKey()
{
    std::string out = chartAsDrawn();
    for (const ChartKeyList::Entry& entry : chartKeyList.entries())
        out += "key " + std::to_string(entry.number) + " " + entry.text + "\n";
    return out;
}

class EquallySpacedApply : public DemoWindowTest {
protected:
    // Chart Properties: the scale type of that text, and the scale the given
    // number of rows further down its list, applied to the chart; then OK.
    void applyScale(const std::string& scaleType, int scaleRows)
    {
        int type = -1;
        setDialogDriver([&](zFormDialog& d) {
            auto* types = static_cast<zComboBox*>(d.control(IDC_SCALE_TYPE));
            type = types->find(scaleType);
            if (type >= 0)
                types->selection(type);
            auto* scales = static_cast<zComboBox*>(d.control(IDC_CHART_SCALE));
            if (scaleRows)
                scales->selection((scales->selection() + scaleRows) % scales->count());
            static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
            d.pressOk();
        });
        main->command(IDM_CHART_PROPERTIES);
        setDialogDriver(nullptr);
        ASSERT_GE(type, 0) << "no scale type '" << scaleType << "'";
        ASSERT_EQ(CH_SCALET, type);
    }
    // The open chart saved and opened afresh: what it then draws.
    std::string drawnAfterSaveAndOpen(const std::string& name)
    {
        const int saved = saveAs(name);
        EXPECT_GT(saved, 0);
        openChart(saved);
        return drawnWithKey();
    }

    const std::string spaced = "Equally spaced samples";
    const std::vector<std::string> charts{"Demo wells in full", "Demo range chart"};
};

} // namespace

TEST_P(EquallySpacedApply, EquallySpacedSamplesWithApplyDrawTheWellsAsAFreshOpenOfTheSave)
{
    for (const std::string& name : charts) {
        SCOPED_TRACE(name);
        openChart(name);
        const std::string byDepth = drawnWithKey();
        applyScale(spaced, 0);
        // Each panel painted alone, the last first, before the whole chart:
        // a paint reads the wells' mappings and changes none of them.
        std::vector<PanelBase*> panels = chartDocument->panels();
        for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
            RecordingDisplay alone(zDisplayMetafile);
            (*panel)->draw(&alone, nullptr);
        }
        const std::string applied = drawnWithKey();
        EXPECT_NE(applied, byDepth) << "the scale type took no effect";
        const std::string fresh = drawnAfterSaveAndOpen("Spaced " + name);
        EXPECT_TRUE(applied == fresh) << drawingsDiffer(applied, fresh);
    }
}

TEST_P(EquallySpacedApply, AChartStoredInEquallySpacedSamplesTakesAScaleWithApplyAsItsSaveOpens)
{
    for (const std::string& name : charts) {
        SCOPED_TRACE(name);
        openChart(name);
        applyScale(spaced, 0);
        const int stored = saveAs("Spaced " + name);
        ASSERT_GT(stored, 0);
        openChart(stored);
        const std::string asStored = drawnWithKey();
        applyScale(spaced, 1);
        const std::string applied = drawnWithKey();
        EXPECT_NE(applied, asStored) << "the scale took no effect";
        const std::string fresh = drawnAfterSaveAndOpen("Rescaled " + name);
        EXPECT_TRUE(applied == fresh) << drawingsDiffer(applied, fresh);
    }
}

VX_DB_SUITE(EquallySpacedApply);
