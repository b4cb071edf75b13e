// The samples panel's dialog: a new panel's options from the samples
// defaults (and the user's discipline), an accepted run leaving its options
// there, the barren flag without a discipline, a change of disciplines
// reloading the well's details, and the form run offscreen through its
// template by the insert and edit commands.
#include "chart/PanelKind.h"
#include "chart/panelDefaults.h"
#include "db/Database.h"
#include "db/Login.h"
#include "dialogs/DPlotSamples.h"
#include "model/ChartSettings.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SamplesPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the samples options first as plain values saved to a panel over a loaded well, then
// through the real form. SetUp stores the rows, makes a user of discipline N current, empties the
// remembered samples defaults and loads well 1. Values start from defaults(), reach a panel by
// saveToPanel() and return by loadFromPanel(), while accept() leaves them in the shared
// panelDefaults. TearDown empties those defaults again and puts the user back before the base
// class deletes the wells.
class SamplesDialogDb : public PanelDialogDb {
protected:
    void SetUp() override
    {
        // The rows must be stored before ensureWellLoaded() below can find well 1. This call also
        // sets the chart well and range that defaults() picks up.
        startChart(rows);
        savedUser_ = currentUser;
        currentUser = ProgramUser{1, "Administrator", "ADM", 'N', 8};
        panelDefaults.samples.reset();
        CH_CLWDTH = 16.0f;
        ensureWellLoaded(1);
    }
    void TearDown() override
    {
        panelDefaults.samples.reset();
        currentUser = savedUser_;
        PanelDialogDb::TearDown();
    }

    // Sample 101 has its detail in the N analysis and sample 102 in the P analysis, so 102 gains a
    // detail when palynology is chosen. At 2100 m it also lies below the chart's base of 2048.29
    // m.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'N', 8)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1200, 1200.7, 'CU'), (102, 1, 2100, 2100.29, 'SC')",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES "
        "(1, 1, 1, 'N', 1, 0), (2, 1, 1, 'P', 1, 0)",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id, picker, barren) VALUES "
        "(101, 1, 1, 'ADM', 'N'), (102, 1, 2, 'ADM', 'Y')",
    };

    KeptChartSettings kept;

private:
    ProgramUser savedUser_;
};

} // namespace

// With the remembered defaults empty, nanno comes from the user's discipline N. After accept() the
// second set has nanno 0 although the user is still N: the remembered run wins over the
// discipline.
TEST_P(SamplesDialogDb, DefaultsFollowTheUsersDisciplineAndTheLastAcceptedRun)
{
    SamplesValues first;
    first.defaults();
    EXPECT_EQ(first.width, 30);
    EXPECT_EQ(first.title, "Samples");
    EXPECT_EQ(first.wellName, "Alpha 1");
    EXPECT_EQ(first.nanno, 1);
    EXPECT_EQ(first.micro + first.paly + first.macro, 0);
    EXPECT_EQ(first.typeButton, IDC_SMP_SYMBOLS);
    EXPECT_EQ(first.plotBarren, 1);

    // Accepted without a discipline: barren off, here and for the next panel.
    first.nanno = 0;
    first.typeButton = IDC_SMP_TEXT;
    first.accept();
    EXPECT_EQ(first.plotBarren, 0);
    SamplesValues second;
    second.defaults();
    EXPECT_EQ(second.plotBarren, 0);
    EXPECT_EQ(second.nanno, 0);
    EXPECT_EQ(second.typeButton, IDC_SMP_TEXT);
}

TEST_P(SamplesDialogDb, ADisciplineChangeLoadsItsDetailsAndTheAnalystFlagStays)
{
    SamplesPanel panel(1000.0f, 2400.0f, 'M', 1000.0f, 1, 0.0f);
    // Set straight on the panel, this flag has to survive three saves from dialog values.
    panel.plotAnalyst = 1;
    SamplesValues values;
    values.defaults();
    values.saveToPanel(panel);
    Well* well = findWell(wellList, 1, 0);
    Sample* deep = nullptr;
    // The pointer found here is used again after the next save, so a reload has to fill details
    // into the same Sample object and not replace it.
    for (Sample* s : well->samples.samples())
        if (s->samp_id == 102)
            deep = s;
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->findDetail('P', ""), nullptr);

    // The save itself loads the new discipline. Sample 102 at 2100 m gets its detail although the
    // saved base is 2048.29 m, so the range does not limit the loading.
    values.paly = 1;
    values.saveToPanel(panel);
    EXPECT_NE(deep->findDetail('P', ""), nullptr);
    EXPECT_EQ(panel.chosenDisciplines(), "NP");
    EXPECT_EQ(panel.plotAnalyst, 1);

    SamplesValues back;
    back.loadFromPanel(panel);
    EXPECT_EQ(back.paly, 1);
    // The 2400 given to the constructor is gone, because the first save wrote the chart's base
    // over it.
    EXPECT_FLOAT_EQ(back.base, 2048.29f);
    back.saveToPanel(panel);
    EXPECT_EQ(panel.plotAnalyst, 1);
}

TEST_P(SamplesDialogDb, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(samplesTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_SAMPLES);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    std::string caption;
    // Starts as true so that the check for false below also proves the driver ran.
    bool analystShown = true;
    // The driver acts while insert() has the form open, so what it sees is kept in outer variables
    // and checked afterwards.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/samples-dialog.png");
        analystShown = d.control(IDC_SMP_ANALYST)->isVisible();
        d.control(IDC_PANEL_WIDTH)->setText("24");
        // The click adds palynology to the nanno that came from the user, which gives "NP" below.
        zSimulateClick(d.control(IDC_SMP_PALY));
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Samples Panel");
    EXPECT_FALSE(analystShown);
    // A negative width tells the caller to leave the chart's column width alone. The 24 typed goes
    // to the panel itself.
    EXPECT_LT(result.columnWidth, 0.0f);
    auto& samples = static_cast<SamplesPanel&>(*made);
    EXPECT_FLOAT_EQ(samples.getPanelWidth(), 24.0f);
    EXPECT_EQ(samples.chosenDisciplines(), "NP");
    EXPECT_EQ(samples.getWell(), 1);
    EXPECT_EQ(panelDefaults.samples->palynology, 1);

    // Cancel keeps the defaults whatever was changed.
    setDialogDriver([&](zFormDialog& d) {
        zSimulateClick(d.control(IDC_SMP_PALY));
        d.pressCancel();
    });
    EXPECT_EQ(kind->edit(nullptr, *made).accepted, 0);
    EXPECT_EQ(panelDefaults.samples->palynology, 1);
    EXPECT_EQ(samples.chosenDisciplines(), "NP");
    EXPECT_TRUE(shownTexts().empty());
}

// Parameterised tests run only for an instantiated suite, so the name here must match the fixture
// of the TEST_P cases above.
VX_DB_SUITE(SamplesDialogDb);
