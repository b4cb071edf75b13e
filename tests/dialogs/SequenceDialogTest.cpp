// The sequence panel's dialog on the interpreted well of IGDFixture: a new
// panel's values, the fill buttons against the panel's fill, the width the
// shown columns give, a changed version reloading the panel's picks, an
// elevation well's range, and the form run offscreen through its template.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "dialogs/DClinePickers.h"
#include "dialogs/Dclines.h"
#include "dialogs/DPlotSequence.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Surface.h"
#include "model/WellList.h"
#include "panels/SequencePanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/model/IGDFixture.h"
#include "tests/support/KeptChartSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Gives each test a chart with fixed settings and both fixture wells loaded, because
// SequenceValues::defaults() reads those settings and the expected numbers below follow from them.
class SequenceDialog : public IGDFixture {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        IGDFixture::SetUp();
        // The fraction is deliberate in its effect: a new panel's column width is the chart's
        // width cut to a whole number, so 12.7 gives 12 where rounding would give 13.
        CH_CLWDTH = 12.7f;
        CH_WELL = 1;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2048.29f;
        CH_SCALE = 1000.0f;
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_SHOWDP = 1;
        // Well 1 is measured in depths and well 2 in elevations, so both forms of a panel's range
        // can be tested without loading a well later.
        ensureWellLoaded(1);
        ensureWellLoaded(2);
    }
    void TearDown() override
    {
        // The driver's lambda holds references to locals of the test that has just ended, so it
        // must be gone before any other form could call it.
        setDialogDriver(nullptr);
        clearPanelKinds();
        wellList.deleteWells();
        IGDFixture::TearDown();
    }

    KeptChartSettings kept;
};

} // namespace

TEST_P(SequenceDialog, NewPanelStartsFromTheChart)
{
    SequenceValues values;
    values.defaults();
    EXPECT_EQ(values.width, 12);
    EXPECT_EQ(values.pickWidth, 15);
    EXPECT_EQ(values.title, "Sequence");
    EXPECT_EQ(values.wellName, "ALPHA-1");
    EXPECT_EQ(values.fillButton, IDC_SEQ_USE_COLOUR);
    EXPECT_EQ(values.plotUnits, 1);
    EXPECT_EQ(values.plotSubUnits, 0);
    EXPECT_EQ(values.plotPicks, 1);
    EXPECT_EQ(values.plotPickAges, 0);
    EXPECT_EQ(values.verticalText, 1);
    EXPECT_FLOAT_EQ(values.fontSize, 3.0f);
    EXPECT_EQ(values.versionId, 0);
}

TEST_P(SequenceDialog, FillButtonsAndWidthsReachThePanelAndComeBack)
{
    SequencePanel panel(1000, 1700, 'M', 1000, 1, 0);
    struct Case {
        // A case gives the fill the panel holds, the button it selects and the fill written back.
        // The value 5 has no button of its own, so it selects "neither" and comes back as -1.
        int panelFill, button, written;
    } cases[] = {{1, IDC_SEQ_USE_COLOUR, 1}, {0, IDC_SEQ_USE_LINES, 0}, {-1, IDC_SEQ_USE_NEITHER, -1},
                 {5, IDC_SEQ_USE_NEITHER, -1}};
    // Each pass starts from fresh values, so the button found can come only from the panel's fill
    // and not from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelFill);
        panel.pickFill = c.panelFill;
        SequenceValues values;
        values.defaults();
        values.loadFromPanel(panel);
        EXPECT_EQ(values.fillButton, c.button);
        values.saveToPanel(panel);
        EXPECT_EQ(panel.pickFill, c.written);
    }

    SequenceValues values;
    values.defaults();
    values.width = 10;
    values.pickWidth = 15;
    values.plotSubUnits = 1;
    values.saveToPanel(panel);
    // The panel's width is the sum of its shown columns: units 10, sub-units 10 and picks 15 make
    // 35. With the sub-units switched off below, 10 + 15 leaves 25.
    EXPECT_FLOAT_EQ(panel.width, 35.0f);
    // The range comes from the chart by way of defaults(), replacing the 1000 to 1700 the panel
    // was built with.
    EXPECT_FLOAT_EQ(panel.topDepth, 1000.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, 2048.29f);
    values.plotSubUnits = 0;
    values.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.width, 25.0f);
    EXPECT_EQ(CH_SHOWDP, 1);
}

TEST_P(SequenceDialog, AChangedVersionReloadsThePicksOfTheSameWell)
{
    SequencePanel panel(1000, 1700, 'M', 1000, 1, 0);
    // Four picks on the default version are the starting point. Without this check, the single
    // pick found later would not prove that anything was reloaded.
    ASSERT_EQ(panel.picks().count(), 4);
    SequenceValues values;
    values.defaults();
    values.loadFromPanel(panel);
    // The well stays the same and only the version differs, so a reload that looked at the well
    // alone would leave the four old picks in place.
    values.versionId = 1;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.interpretationId, 1);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_EQ(panel.picks().count(), 1);

    // An elevation well's range is typed as elevations and held negated.
    SequenceValues bravo;
    bravo.defaults();
    bravo.wellId = 2;
    // Elevations fall downwards, so the top is the larger number. Negated, -300.7 is less than
    // -200.29 and the range grows downwards like a range of depths.
    bravo.top = 300.7f;
    bravo.base = 200.29f;
    bravo.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -300.7f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -200.29f);
    EXPECT_EQ(panel.elevation, 1);
    // No defaults() here: the range and the well name checked below must all come from the panel.
    SequenceValues shown;
    shown.loadFromPanel(panel);
    EXPECT_FLOAT_EQ(shown.top, 300.7f);
    EXPECT_FLOAT_EQ(shown.base, 200.29f);
    EXPECT_EQ(shown.wellName, "BRAVO-1");
}

TEST_P(SequenceDialog, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(sequenceTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_SEQUENCE);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    std::string caption;
    // The driver stands in for the user while insert() runs the form. It writes through
    // references, so the variables it captures must outlive that call.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        // Images are written only when the environment names a folder, so an ordinary run leaves
        // no files behind.
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/sequence-dialog.png");
        d.control(IDC_SEQ_PICK_WIDTH)->setText("18");
        static_cast<zRadioButton*>(d.control(IDC_SEQ_USE_LINES))->click();
        zSimulateClick(d.control(IDC_SEQ_PLOT_SUB_UNITS));
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Sequence Panel");
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_EQ(result.wellId, 1);
    auto& seq = static_cast<SequencePanel&>(*made);
    EXPECT_FLOAT_EQ(seq.getPicksColumnWidth(), 18.0f);
    EXPECT_EQ(seq.pickFill, 0);
    EXPECT_EQ(seq.plotSubUnits, 1);
    // Units and sub-units take 12 each from the cut chart width, and the picks column takes the 18
    // typed in the form. The sub-units column counts because the driver's click turned it on from
    // its default of 0.
    EXPECT_FLOAT_EQ(seq.width, 12.0f + 12.0f + 18.0f);
    EXPECT_EQ(seq.picks().count(), 4);

    // A form that cannot be read stays open with its message.
    int runs = 0;
    // The first run presses OK twice: once with "x", which is refused and leaves the controls
    // usable, and once with the corrected size. Any later run would just accept the form.
    setDialogDriver([&](zFormDialog& d) {
        if (++runs == 1) {
            // The insert above stored a fill of 0, so the edit form must open with the "lines"
            // button chosen.
            EXPECT_TRUE(static_cast<zRadioButton*>(d.control(IDC_SEQ_USE_LINES))->isChecked());
            d.control(IDC_FONT_SIZE)->setText("x");
            d.pressOk();
            d.control(IDC_FONT_SIZE)->setText("2.5");
        }
        d.pressOk();
    });
    const PanelDialogResult edited = kind->edit(nullptr, *made);
    EXPECT_EQ(edited.accepted, 1);
    EXPECT_FLOAT_EQ(seq.fontSize, 2.5f);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Error on form"});

    // A size typed with more decimals than the field shows keeps every key
    // and is refused, never cut to 9.6.
    std::string typed;
    runs = 0;
    setDialogDriver([&](zFormDialog& d) {
        if (++runs == 1) {
            d.control(IDC_FONT_SIZE)->setText("");
            // Typed key by key and not set as a whole, because the rule under test concerns what
            // the field does with each key.
            zSimulateTyping(d.control(IDC_FONT_SIZE), "9.6666");
            typed = d.control(IDC_FONT_SIZE)->text();
            d.pressOk();
            d.control(IDC_FONT_SIZE)->setText("");
            zSimulateTyping(d.control(IDC_FONT_SIZE), "9.7");
        }
        d.pressOk();
    });
    EXPECT_EQ(kind->edit(nullptr, *made).accepted, 1);
    EXPECT_EQ(typed, "9.6666");
    EXPECT_FLOAT_EQ(seq.fontSize, 9.7f);
    // The messages add up over the whole test: one from the "x" above and one from 9.6666.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Error on form", "Error on form"}));
}

TEST_P(SequenceDialog, SurfacePickerOffersTheSurfacesOfTheChartsSequencePanels)
{
    registerPanelKinds();
    registerPanelDialogs();
    PanelList document;
    // The dialog finds the panels through the global chartDocument, which points at a local list
    // for the length of this test. Nothing that can leave the test early may stand between this
    // swap and the line that puts the old pointer back.
    PanelList* previous = chartDocument;
    chartDocument = &document;
    document.insertPanel(new SequencePanel(1000, 1700, 'M', 1000, 1, 0));
    auto* revised = new SequencePanel(1000, 1700, 'M', 1000, 1, 0);
    revised->interpretationId = 1;
    // The constructor has already read the picks of version 0, so setting the version is not
    // enough: without the reload both panels would offer the same four picks.
    revised->reload();
    document.insertPanel(revised);

    std::vector<std::string> offered;
    setDialogDriver([&](zFormDialog& d) {
        // The same driver serves two nested forms. The first call is for the lines dialog, which
        // has no list of choices, so it clicks the surface button; that opens the picker, whose
        // call takes this branch and cancels before the outer form is cancelled.
        if (d.control(IDC_SURFACE_CHOICES)) {
            offered = listRows(d, IDC_SURFACE_CHOICES);
            d.pressCancel();
        } else {
            zSimulateClick(d.control(IDC_CLINES_SURFACE));
            d.pressCancel();
        }
    });
    Dclines lines(nullptr);
    lines.run();
    chartDocument = previous;
    // SB 10.5 is picked in both versions and offered once.
    EXPECT_EQ(offered, (std::vector<std::string>{"MFS 11", "SB 10.5", "SB 12", "Undated"}));
}

VX_DB_SUITE(SequenceDialog);
