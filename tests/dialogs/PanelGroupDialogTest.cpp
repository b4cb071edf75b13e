// The panel group dialog on the interpreted wells of IGDFixture: filled from
// the clicked panel, refusing equal depths and scales below 1, and applied
// to the selected panels only, each through its own kind: a sequence panel
// of another well takes the dialog's well and reloads, a samples panel
// places its rows again, a blank panel keeps its size.
#include "chart/ChartScales.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "dialogs/DPlotWellBlock.h"
#include "model/ChartSettings.h"
#include "model/Surface.h"
#include "model/WellList.h"
#include "panels/BlankPanel.h"
#include "panels/SamplesPanel.h"
#include "panels/SequencePanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/model/IGDFixture.h"
#include "tests/support/KeptChartSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PanelGroupDialog : public IGDFixture {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        IGDFixture::SetUp();
        registerPanelKinds();
        db_->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (7, 'Micro Analyst', 'MA', 'M', 0)");
        db_->exec("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES "
                  "(1, 1, 7, 'M', 1, 0)");
        db_->exec("INSERT INTO SMPDTL (samp_id, well_id, analy_id, picker, barren) VALUES "
                  "(102, 1, 1, 'MA', 'N'), (104, 1, 1, 'MA', 'N')");
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 1700.0f;
        CH_SCALE = 1000.0f;
        CH_WELL = 1;
        savedScales_ = chartScales;
        chartScales = {1000, 2000};
        ensureWellLoaded(1);
        ensureWellLoaded(2);
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        chartScales = savedScales_;
        clearPanelKinds();
        wellList.deleteWells();
        IGDFixture::TearDown();
    }

    // Types the range and scale and presses OK until the dialog closes.
    void typeAndOk(const char* top, const char* base, const char* scale)
    {
        setDialogDriver([=, this](zFormDialog& d) {
            d.control(IDC_TOP_DEPTH)->setText(top);
            d.control(IDC_BASE_DEPTH)->setText(base);
            d.control(IDC_SCALE)->setText(scale);
            const std::size_t said = shownTexts().size();
            d.pressOk();
            // A refusal keeps the dialog open.
            if (shownTexts().size() > said)
                d.pressCancel();
        });
    }

    KeptChartSettings kept;
    std::vector<int> savedScales_;
};

} // namespace

TEST_P(PanelGroupDialog, RefusesEqualDepthsAndScalesBelowOne)
{
    EXPECT_EQ(checkTemplate(wellBlockTemplateSpec()), std::vector<std::string>{});
    SequencePanel clicked(1000, 1700, 'M', 1000, 1, 0);
    clicked.selected = 1;
    struct Case {
        const char *top, *base, *scale;
        const char* message;
    } cases[] = {
        {"100", "100.0", "1000", "The base depth is equal to the top depth. Please respecify."},
        {"1000", "1200", "-1", "Cannot recognise the scaling value. Please respecify."},
        {"1000", "1200", "0.5", "Cannot recognise the scaling value. Please respecify."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        messages_->clear();
        typeAndOk(c.top, c.base, c.scale);
        EXPECT_EQ(editPanelGroup(nullptr, clicked, {&clicked}).accepted, 0);
        EXPECT_EQ(shownTexts(), std::vector<std::string>{c.message});
        EXPECT_FLOAT_EQ(clicked.baseDepth, 1700.0f);
    }
}

TEST_P(PanelGroupDialog, ChangesTheSelectedPanelsEachThroughItsKind)
{
    // Nothing selected: the chart takes the values, no panel changes.
    SequencePanel bravo(-300, -200, 'M', 1000, 2, 0);
    typeAndOk("1100", "1600", "2000");
    PanelDialogResult none = editPanelGroup(nullptr, bravo, {&bravo});
    EXPECT_EQ(none.accepted, 1);
    EXPECT_EQ(none.chartRange, 1);
    EXPECT_FLOAT_EQ(none.top, -1100.0f);   // the clicked panel's elevation well
    EXPECT_FLOAT_EQ(bravo.topDepth, -300.0f);

    auto samples = std::make_unique<SamplesPanel>(1000, 1700, 'M', 1000, 0, 0);
    samples->micro = 1;
    samples->setWell(1);
    samples->buildSampleTable();
    ASSERT_EQ(samples->rowPositions().size(), 2u);
    BlankPanel blank(12.0f);
    const float blankHeight = blank.height;
    SequencePanel alpha(1000, 1700, 'M', 1000, 1, 0);
    for (PanelBase* p : std::vector<PanelBase*>{samples.get(), &blank, &bravo})
        p->selected = 1;
    const std::vector<PanelBase*> panels = {samples.get(), &blank, &bravo, &alpha};

    // The clicked well, ALPHA-1, is kept; 1500 over 1000 is an elevation range.
    typeAndOk("1500", "1000", "2000");
    PanelDialogResult result = editPanelGroup(nullptr, alpha, panels);
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.wellId, 1);
    EXPECT_FLOAT_EQ(result.scale, 2000.0f);
    // The sequence panel of BRAVO-1 now shows ALPHA-1's picks.
    EXPECT_EQ(bravo.getWell(), 1);
    EXPECT_EQ(bravo.picks().count(), 4);
    EXPECT_FLOAT_EQ(bravo.topDepth, -1500.0f);
    EXPECT_FLOAT_EQ(bravo.baseDepth, -1000.0f);
    EXPECT_FLOAT_EQ(bravo.scale, 2000.0f);
    EXPECT_FLOAT_EQ(bravo.height, 70.0f + 3.0f + 250.0f);
    // The samples panel placed its rows for the new range at once.
    EXPECT_FLOAT_EQ(samples->topDepth, -1500.0f);
    EXPECT_TRUE(samples->rowPositions().empty());
    // The blank panel and the panel not selected keep theirs.
    EXPECT_FLOAT_EQ(blank.height, blankHeight);
    EXPECT_FLOAT_EQ(alpha.topDepth, 1000.0f);
    EXPECT_FLOAT_EQ(alpha.scale, 1000.0f);

    // Back to depths: the samples' rows follow.
    typeAndOk("1000", "1500", "1000");
    editPanelGroup(nullptr, alpha, panels);
    EXPECT_EQ(samples->rowPositions().size(), 2u);
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(PanelGroupDialog);
