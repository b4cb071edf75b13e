// The cores, casing and markers dialogs: their defaults from the chart, what
// they show of a panel and write into it (ranges as typed or turned), the
// chart's column width an insert leaves, and each form run offscreen.
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "dialogs/DPlotCores.h"
#include "model/ChartSettings.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/CasingPanel.h"
#include "panels/CorePanel.h"
#include "panels/MarkerPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/panels/ZoneColumnFixture.h"
#include "tests/support/KeptChartSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Gives each test chart settings with known numbers and one core and one casing row for well 1.
// The expected widths, ranges and row counts below follow from these, so a change here moves them.
class WellDataDialogs : public ZoneColumnTest {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        ZoneColumnTest::SetUp();
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 1;
        CH_SCALE = 1000.0f;
        // Neither 0.7 nor 2048.29 has an exact float form, which is why the range checks use
        // EXPECT_FLOAT_EQ.
        CH_TDEPTH = 0.7f;
        CH_BDEPTH = 2048.29f;
        CH_CLWDTH = 16.0f;
        chartScales = {500, 1000, 2000};
        db->exec("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES "
                 "(1, 1010, 1030, '1', 'Y')");
        db->exec("INSERT INTO CASING (well_id, depth, diam) VALUES (1, 1040, '9 5/8\"')");
    }
    void TearDown() override
    {
        // The drivers capture locals of the test body by reference, so none may stay installed
        // once the body has returned.
        setDialogDriver(nullptr);
        clearPanelKinds();
        chartScales = scales_;
        ZoneColumnTest::TearDown();
    }

private:
    KeptChartSettings kept_;
    // Copied while the fixture is constructed, before SetUp() overwrites chartScales, so that
    // TearDown() can restore the earlier list.
    std::vector<int> scales_ = chartScales;
};

// Checks that defaults() derives the width from the chart's column width by kind and drops the
// fraction. Casing takes the full width, so 15.7 gives 15; cores and markers take half, so 16
// gives 8 and 15 gives 7 from 7.5.
TEST_P(WellDataDialogs, NewPanelsStartFromTheChart)
{
    struct Case {
        const WellDataDialogKind& kind;
        float columnWidth;
        int width;
        int plotDepths;
        const char* title;
    };
    const Case cases[] = {
        {coresDialogKind(), 16.0f, 8, 0, ""},        {casingDialogKind(), 16.0f, 16, 1, ""},
        {markersDialogKind(), 16.0f, 8, 1, "Markers"}, {coresDialogKind(), 15.0f, 7, 0, ""},
        {casingDialogKind(), 15.7f, 15, 1, ""},       {markersDialogKind(), 15.0f, 7, 1, "Markers"},
    };
    for (const Case& c : cases) {
        CH_CLWDTH = c.columnWidth;
        WellDataValues values(c.kind);
        values.defaults();
        EXPECT_EQ(values.width, c.width) << c.kind.templateId << " at " << c.columnWidth;
        EXPECT_EQ(values.plotDepths, c.plotDepths) << c.kind.templateId;
        EXPECT_EQ(values.title, c.title);
        EXPECT_FLOAT_EQ(values.fontSize, 2.5f);
        EXPECT_EQ(values.wellName, "Alpha 1");
        EXPECT_EQ(values.scaleText, "1000");
        EXPECT_FLOAT_EQ(values.top, 0.7f);
        EXPECT_FLOAT_EQ(values.base, 2048.29f);
    }
    // An elevation well's range turned in sign.
    findWell(wellList, 1, 0)->type = 'O';
    // The same chart range of 0.7 to 2048.29 now comes out as -0.7 to -2048.29, because the well's
    // type is looked at when the defaults are taken.
    WellDataValues elevation(coresDialogKind());
    elevation.defaults();
    EXPECT_FLOAT_EQ(elevation.top, -0.7f);
    EXPECT_FLOAT_EQ(elevation.base, -2048.29f);
    findWell(wellList, 1, 0)->type = 'W';
}

// Writes the same values into a panel of each kind. A top of 1200 with a base of 1000 reads as
// elevations: markers store it negated as -1200 to -1000, while cores and casing on this well keep
// the numbers as typed.
TEST_P(WellDataDialogs, RangesAreWrittenAsTypedOrTurnedForMarkers)
{
    CorePanel cores(0, 100, 'M', 500, 0, 10);
    CasingPanel casing(0, 100, 'M', 500, 0, 10);
    MarkerPanel markers(0, 100, 'M', 500, 0, 10);
    CH_SCALET = 2;
    // Kinds are told apart by address, which works because each of these functions returns a
    // reference to one lasting object.
    for (const WellDataDialogKind* kind : {&coresDialogKind(), &casingDialogKind(), &markersDialogKind()}) {
        WellDataValues values(*kind);
        values.defaults();
        values.top = 1200.0f;
        values.base = 1000.0f;
        // The number is read up to the first character that does not belong to it, so this still
        // gives a scale of 2000.
        values.scaleText = "2000x";
        values.width = 12;
        values.fontSize = 0.7f;
        values.plotDepths = 1;
        values.title = "Seismic picks";
        // The font size travels by pointer: cores and casing pass the address of their own field,
        // and markers, which have none, pass nullptr.
        if (kind == &coresDialogKind())
            values.saveToPanel(cores, &cores.fontSize);
        else if (kind == &casingDialogKind())
            values.saveToPanel(casing, &casing.fontSize);
        else
            values.saveToPanel(markers, nullptr);
    }
    EXPECT_FLOAT_EQ(cores.topDepth, 1200.0f);
    EXPECT_FLOAT_EQ(cores.baseDepth, 1000.0f);
    EXPECT_FLOAT_EQ(casing.topDepth, 1200.0f);
    EXPECT_FLOAT_EQ(markers.topDepth, -1200.0f);
    EXPECT_FLOAT_EQ(markers.baseDepth, -1000.0f);
    EXPECT_EQ(cores.title, "Cores") << "not offered";
    EXPECT_EQ(markers.title, "Seismic picks");
    EXPECT_FLOAT_EQ(cores.fontSize, 0.7f);
    EXPECT_FLOAT_EQ(casing.fontSize, 0.7f);
    for (WellDataPanel* panel : std::initializer_list<WellDataPanel*>{&cores, &casing, &markers}) {
        EXPECT_EQ(panel->getWell(), 1);
        EXPECT_EQ(panel->depthMode, 2);
        EXPECT_FLOAT_EQ(panel->scale, 2000.0f);
        EXPECT_FLOAT_EQ(panel->getWidth(), 12.0f);
        EXPECT_EQ(panel->getPlotBoundaryDepths(), 1);
    }
    // Writing a new well into a panel also reads that well's data: casing items land in the
    // panel's own list, cores in the listed well.
    EXPECT_EQ(casing.items()->count(), 1);
    EXPECT_EQ(findWell(wellList, 1, 0)->cores.size(), 1u);
}

// Loads a panel into values and writes it back untouched. What the fields cannot show exactly,
// such as a width of 12.7 displayed as 12, has to survive the trip.
TEST_P(WellDataDialogs, EditingWithoutChangesKeepsTheLoadedData)
{
    CorePanel cores(1000, 1500, 'M', 2000, 1, 10);
    cores.setPanelWidth(12.7f);
    cores.fontSize = 3.29f;
    MarkerPanel markers(-1500, -1000, 'M', 2000, 1, 10);
    markers.elevation = 1;
    // Added after the panel has read its well, so a second reading would show up as two cores
    // instead of one.
    db->exec("INSERT INTO CORES (well_id, top_depth, base_depth, corenum, recovered) VALUES (1, 1100, 1110, '2', 'N')");

    WellDataValues c(coresDialogKind());
    c.loadFromPanel(cores, &cores.fontSize);
    EXPECT_EQ(c.width, 12);
    EXPECT_EQ(c.scaleText, "2000");
    EXPECT_FLOAT_EQ(c.fontSize, 3.29f);
    EXPECT_EQ(c.wellName, "Alpha 1");
    c.saveToPanel(cores, &cores.fontSize);
    EXPECT_EQ(findWell(wellList, 1, 0)->cores.size(), 1u) << "the same well is not read again";
    EXPECT_FLOAT_EQ(cores.topDepth, 1000.0f);
    EXPECT_EQ(cores.getWidth(), 12.7f) << "a width shown as 12 and left so keeps its exact value";

    WellDataValues m(markersDialogKind());
    m.loadFromPanel(markers, nullptr);
    EXPECT_FLOAT_EQ(m.top, 1500.0f) << "an elevation panel's range turned back";
    EXPECT_FLOAT_EQ(m.base, 1000.0f);
    m.saveToPanel(markers, nullptr);
    EXPECT_FLOAT_EQ(markers.topDepth, -1500.0f);
    EXPECT_FLOAT_EQ(markers.baseDepth, -1000.0f);
}

// Follows one range through the whole circle for each kind: chart -400.29 to 0.7, fields 400.29 to
// -0.7, panel -400.29 to 0.7, fields again, and back to the chart. Each crossing flips both signs,
// so a missed or doubled flip breaks a check.
TEST_P(WellDataDialogs, AnElevationWellsColumnsHoldTheRangeNegatedLikeItsOtherColumns)
{
    // The chart holds an elevation well's range negated, as its columns do.
    findWell(wellList, 1, 0)->type = 'O';
    CH_TDEPTH = -400.29f;
    CH_BDEPTH = 0.7f;
    for (const WellDataDialogKind* kind : {&coresDialogKind(), &casingDialogKind(), &markersDialogKind()}) {
        WellDataValues values(*kind);
        values.defaults();
        EXPECT_FLOAT_EQ(values.top, 400.29f) << "shown as elevations";
        EXPECT_FLOAT_EQ(values.base, -0.7f);
        std::unique_ptr<WellDataPanel> panel;
        if (kind == &coresDialogKind())
            panel = std::make_unique<CorePanel>(-400.29f, 0.7f, 'M', 1000, 1, 10);
        else if (kind == &casingDialogKind())
            panel = std::make_unique<CasingPanel>(-400.29f, 0.7f, 'M', 1000, 1, 10);
        else
            panel = std::make_unique<MarkerPanel>(-400.29f, 0.7f, 'M', 1000, 1, 10);
        // The constructor takes this from the well, so the type has to be 'O' before the panel is
        // built.
        EXPECT_EQ(panel->elevation, 1);
        float fontSize = 2.5f;
        // Unlike in the test of typed ranges, cores and casing are turned here too, because these
        // are elevation panels.
        values.saveToPanel(*panel, kind->fontSize ? &fontSize : nullptr);
        EXPECT_FLOAT_EQ(panel->topDepth, -400.29f) << kind->templateId;
        EXPECT_FLOAT_EQ(panel->baseDepth, 0.7f) << kind->templateId;
        WellDataValues again(*kind);
        again.loadFromPanel(*panel, kind->fontSize ? &fontSize : nullptr);
        EXPECT_FLOAT_EQ(again.top, 400.29f);
        EXPECT_FLOAT_EQ(again.base, -0.7f);
        double chartTop = 0, chartBase = 0, chartScale = 0;
        again.chartDepths(chartTop, chartBase, chartScale);
        EXPECT_FLOAT_EQ(chartTop, -400.29f) << "the chart keeps its range";
        EXPECT_FLOAT_EQ(chartBase, 0.7f);
    }
    findWell(wellList, 1, 0)->type = 'W';
}

// ---------------------------------------------------------------- the forms

TEST_P(WellDataDialogs, CoresFormHidesThePlotDepthsBox)
{
    DPlotCores dialog(nullptr);
    // The driver is called from inside run() while the form is open, and plays the user until OK
    // closes it.
    setDialogDriver([&](zFormDialog&) {
        EXPECT_EQ(dialog.control(IDC_WELL_NAME)->text(), "Alpha 1");
        EXPECT_FALSE(dialog.control(IDC_PLOT_BOUNDARY_VALUES)->isVisible());
        EXPECT_EQ(dialog.control(IDC_PANEL_WIDTH)->text(), "8");
        EXPECT_EQ(dialog.control(IDC_FONT_SIZE)->text(), "2.5");
        EXPECT_EQ(listRows(dialog, IDC_SCALE).size(), 3u);
        // Setting VX_KEEP_IMAGES to a folder saves a picture of the form there; without it the
        // step is skipped.
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(&dialog, std::string(keep) + "/cores-dialog.png");
        // A top deeper than the base is accepted as it stands, and the cores panel keeps 2048.29
        // to 2000 unturned.
        dialog.control(IDC_TOP_DEPTH)->setText("2048.29");
        dialog.control(IDC_BASE_DEPTH)->setText("2000");
        dialog.control(IDC_FONT_SIZE)->setText("0.7");
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1) << "no check on OK";
    CorePanel panel(0, 100, 'M', 1000, 0, 10);
    dialog.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, 2048.29f);
    EXPECT_FLOAT_EQ(panel.baseDepth, 2000.0f);
    EXPECT_FLOAT_EQ(panel.fontSize, 0.7f);
    EXPECT_EQ(panel.getPlotBoundaryDepths(), 0);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_TRUE(messages.texts().empty());
}

// Goes through the registered kinds instead of naming a dialog class, so the link from panel type
// to template is checked as well. An insert reports the column width that suits the typed 11:
// casing takes it whole, markers ask for a column twice as wide, 22, the reverse of the halving in
// defaults().
TEST_P(WellDataDialogs, CasingAndMarkersFormsThroughTheInsertCommand)
{
    registerPanelKinds();
    registerPanelDialogs();
    struct Case {
        int type;
        int templateId;
        float columnWidth;
    };
    for (const Case c : {Case{PANEL_CASING, IDD_CASING, 11.0f}, Case{PANEL_MARKERS, IDD_MARKERS, 22.0f}}) {
        setDialogDriver([&](zFormDialog& d) {
            ASSERT_EQ(d.resourceId(), c.templateId);
            auto* box = static_cast<zCheckBox*>(d.control(IDC_PLOT_BOUNDARY_VALUES));
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(box->isChecked());
            if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
                zSaveWindowImage(&d, std::string(keep) + "/dialog-" + std::to_string(c.templateId) + ".png");
            box->check(false);
            d.control(IDC_PANEL_WIDTH)->setText("11");
            if (c.type == PANEL_MARKERS) {
                EXPECT_EQ(d.control(IDC_PANEL_TITLE)->text(), "Markers");
                // control() gives nullptr for a control the template does not hold; the markers
                // form has no font size.
                EXPECT_EQ(d.control(IDC_FONT_SIZE), nullptr);
                d.control(IDC_PANEL_TITLE)->setText("Picks");
            }
            d.pressOk();
        });
        PanelDialogResult result;
        // insert() hands over a new panel owned by the caller, or nullptr after Cancel.
        std::unique_ptr<PanelBase> panel(findPanelKind(c.type)->insert(nullptr, result));
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(result.columnWidth, c.columnWidth);
        EXPECT_EQ(result.chartRange, 1);
        EXPECT_FLOAT_EQ(result.base, 2048.29f);
        auto& data = dynamic_cast<WellDataPanel&>(*panel);
        EXPECT_EQ(data.getPlotBoundaryDepths(), 0);
        EXPECT_FLOAT_EQ(data.getWidth(), 11.0f);
        EXPECT_FLOAT_EQ(data.baseDepth, 2048.29f);
        EXPECT_EQ(data.title, c.type == PANEL_MARKERS ? "Picks" : "Casing");
    }
    // Cancel leaves everything as it was.
    setDialogDriver([](zFormDialog& d) { d.pressCancel(); });
    PanelDialogResult cancelled;
    EXPECT_EQ(findPanelKind(PANEL_CORES)->insert(nullptr, cancelled), nullptr);
    // A negative width means that the chart's column is left as it is.
    EXPECT_LT(cancelled.columnWidth, 0.0f);
}

} // namespace

// TEST_P bodies run only for an instantiated suite, which this macro takes care of.
VX_ZONE_COLUMN_SUITE(WellDataDialogs);
