// The sample age panel's dialog: a new panel's values from the chart, the
// version boxes' rows becoming version ids, what reaches the panel and
// comes back from it (an elevation well's range included), and the form run
// offscreen through its template by the insert and edit commands.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "dialogs/DPlotSr.h"
#include "model/ChartSettings.h"
#include "model/Interpretation.h"
#include "model/WellList.h"
#include "panels/SrPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rows of both version boxes. Row 0 stands for no version; rows 1, 2 and 3 are the fixture's
// interpretations 0, 3 and 5, so a row number is never the version id itself.
const std::vector<std::string> versionRows = {"[None Selected]", "Operator ages (Default)", "Alpha review",
                                              "Review 2024"};

// Fills the schema with two wells and three versions and sets the chart globals that
// SrValues::defaults() starts from, so the expected widths, texts and ids below can be worked out
// by hand.
class SrDialogDb : public SchemaTest {
protected:
    // The application first: it installs its own message service.
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        // Cleared before the base set-up, so that a value left by an earlier test cannot carry
        // over into this one.
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        // The chart's column width is a global that these tests change, so it is kept here and put
        // back in TearDown().
        savedWidth_ = CH_CLWDTH;
        CH_CLWDTH = 16.0f;
        CH_WELL = 1;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2048.29f;
        CH_SCALE = 1000.0f;
        CH_UNITS = 'M';
        CH_SCALET = 0;
        // Version 3 is on row 2 of the boxes, which is why a new panel starts on "Alpha review".
        INTERP_ID = 3;
    }
    void TearDown() override
    {
        // The driver refers to locals of the finished test, so it is dropped first.
        setDialogDriver(nullptr);
        clearPanelKinds();
        CH_CLWDTH = savedWidth_;
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    // Run in this order, identities before the rows that use them. Versions 3 and 5 each have one
    // age for sample 101, while version 0 is listed but has none. Well 3 has the same units and
    // datum as well 1 but another type, and its range is the one held as elevations.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (101, 1, 1500, 1500, 'CU')",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Operator ages'), (3, 'Alpha review'), "
        "(5, 'Review 2024')",
        "INSERT INTO VXSSR (well_id, samp_id, interp_id, ratio, age, age_below, ageplus, ageminus) VALUES "
        "(1, 101, 3, 0.7085, 20.7, 20.7, 0, 0), (1, 101, 5, 0.7085, 0.29, 0.29, 0, 0)",
    };

    KeptChartSettings kept;

private:
    float savedWidth_ = 0.0f;
};

} // namespace

TEST_P(SrDialogDb, NewPanelStartsFromTheChart)
{
    // The width is three chart columns, cut to a whole number after multiplying: 3 x 16 is 48, and
    // 3 x 16.9 is 50.7, which gives 50. Cutting the column first would give 48 in both cases.
    struct Case {
        float columnWidth;
        int chartVersion;
        int width;
        const char* firstText;
    } cases[] = {
        {16.0f, 3, 48, "Alpha review"},
        {16.9f, 0, 50, "Operator ages (Default)"},
        // A chart version that is not listed: the first row.
        {16.0f, 9, 48, "[None Selected]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chartVersion);
        CH_CLWDTH = c.columnWidth;
        INTERP_ID = c.chartVersion;
        SrValues values;
        values.defaults();
        EXPECT_EQ(values.width, c.width);
        EXPECT_EQ(values.title, "Sample Age");
        EXPECT_EQ(values.wellName, "Alpha 1");
        EXPECT_FLOAT_EQ(values.scaleMinimum, 0.0f);
        EXPECT_FLOAT_EQ(values.scaleMaximum, 50.0f);
        // The four switches are added up, so a sum of 4 stands for all of them being on.
        EXPECT_EQ(values.rightToLeft + values.showLogSamples + values.joinPoints + values.backgroundGrid, 4);
        EXPECT_EQ(values.version1Text, c.firstText);
        EXPECT_EQ(values.version2Text, "[None Selected]");
        // Three versions and the "[None Selected]" row.
        EXPECT_EQ(values.versions.count(), 4);
    }
}

TEST_P(SrDialogDb, ChosenRowsBecomeVersions)
{
    SrValues values;
    values.defaults();
    // The two boxes read row 0 differently. For the first, no choice is -1, because 0 is a real
    // version there; for the second, no choice is 0. In the case {1, 0} both ids are therefore 0,
    // yet the first means "Operator ages" and the second means none.
    struct Case {
        int firstRow, secondRow;
        int version1, version2;
    } cases[] = {
        {2, 3, 3, 5},
        {1, 0, 0, 0},    // "[None Selected]" as the second: none
        {0, 2, -1, 3},   // as the first: a version with no ages
        {-1, -1, -1, 0}, // nothing chosen
        {3, 3, 5, 5},
    };
    for (const Case& c : cases) {
        // The same row in both boxes gives the same id twice; it is saveToPanel() that later
        // reduces the pair to one version.
        values.takeVersions(c.firstRow, c.secondRow);
        EXPECT_EQ(values.version1Id, c.version1) << c.firstRow;
        EXPECT_EQ(values.version2Id, c.version2) << c.secondRow;
    }
}

TEST_P(SrDialogDb, ValuesReachThePanelAndComeBack)
{
    SrPanel panel(0.0f, 100.0f, 'M', 500.0f, 0, 0.0f);
    SrValues values;
    values.defaults();
    // The scale travels as the text typed in the form and becomes a number only when it is saved
    // to the panel.
    values.scaleText = "2000";
    values.width = 50;
    // The bar in a title is stored as a slash, so the text comes back changed on purpose.
    values.title = "Sr | ages";
    values.scaleMinimum = 0.29f;
    values.scaleMaximum = 0.7f;
    values.showLogSamples = 0;
    values.version1Id = 5;
    values.version2Id = 5;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_FLOAT_EQ(panel.topDepth, 1000.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, 2048.29f);
    EXPECT_FLOAT_EQ(panel.scale, 2000.0f);
    EXPECT_FLOAT_EQ(panel.getPanelWidth(), 50.0f);
    EXPECT_FLOAT_EQ(panel.getWidth(), 50.0f);
    EXPECT_EQ(panel.title, "Sr / ages");
    EXPECT_FLOAT_EQ(panel.getScaleMinimum(), 0.29f);
    EXPECT_FLOAT_EQ(panel.getScaleMaximum(), 0.7f);
    EXPECT_EQ(panel.showLogSamples, 0);
    // The same version twice is shown once.
    EXPECT_EQ(panel.getVersion1(), 5);
    EXPECT_EQ(panel.getVersion2(), 0);
    EXPECT_EQ(panel.getVersion1Name(), "Review 2024");

    SrValues back;
    // Starting from the defaults makes the checks telling: they would give width 48, "Alpha
    // review" and log samples on, so 50, "Review 2024" and 0 can only have come from the panel.
    back.defaults();
    back.loadFromPanel(panel);
    EXPECT_EQ(back.width, 50);
    EXPECT_FLOAT_EQ(back.top, 1000.0f);
    EXPECT_EQ(back.version1Text, "Review 2024");
    EXPECT_EQ(back.version2Text, "[None Selected]");
    EXPECT_EQ(back.showLogSamples, 0);

    // An elevation well's range is typed as elevations, top above base, and
    // held negated as every depth panel holds it.
    ensureWellLoaded(3);   // as the well button leaves it
    SrValues ridge;
    ridge.defaults();
    ridge.wellId = 3;
    // The top of an elevation range is the larger number; negated, -1300 is less than -1100 and
    // the range increases downwards.
    ridge.top = 1300.0f;
    ridge.base = 1100.0f;
    ridge.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -1300.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -1100.0f);
    EXPECT_EQ(panel.elevation, 1);
    SrValues shown;
    shown.defaults();
    shown.loadFromPanel(panel);
    EXPECT_FLOAT_EQ(shown.top, 1300.0f);
    EXPECT_FLOAT_EQ(shown.base, 1100.0f);
}

TEST_P(SrDialogDb, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(srTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_SAMPLE_AGE);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    std::vector<std::string> firstRows, secondRows;
    // -2 is neither a row nor the -1 of an empty choice, so a driver that did not run cannot pass
    // for one that found a selection.
    int firstChosen = -2, secondChosen = -2;
    std::string caption;
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/sample-age-dialog.png");
        firstRows = listRows(d, IDC_VERSION_NAME);
        secondRows = listRows(d, IDC_SR_VERSION2);
        firstChosen = static_cast<zComboBox*>(d.control(IDC_VERSION_NAME))->selection();
        secondChosen = static_cast<zComboBox*>(d.control(IDC_SR_VERSION2))->selection();
        d.control(IDC_PANEL_WIDTH)->setText("50");
        d.control(IDC_SR_SCALE_MAX)->setText("30.5");
        // Row 3 is version 5, which is the id expected on the panel after OK.
        static_cast<zComboBox*>(d.control(IDC_SR_VERSION2))->selection(3);
        // The grid is on by default, so one click turns it off; right-to-left is not touched and
        // must stay on.
        zSimulateClick(d.control(IDC_SR_GRID));
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Sample age Panel");
    EXPECT_EQ(firstRows, versionRows);
    EXPECT_EQ(secondRows, versionRows);
    // Row 2 is the chart's version 3, and row 0 in the second box is no version.
    EXPECT_EQ(firstChosen, 2);
    EXPECT_EQ(secondChosen, 0);
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_FLOAT_EQ(result.columnWidth, 16.0f);
    EXPECT_EQ(result.wellId, 1);
    // The static cast relies on the panel kind looked up above: the insert command of that kind
    // makes an SrPanel.
    auto& sr = static_cast<SrPanel&>(*made);
    EXPECT_FLOAT_EQ(sr.getPanelWidth(), 50.0f);
    EXPECT_FLOAT_EQ(sr.getScaleMaximum(), 30.5f);
    EXPECT_EQ(sr.getVersion1(), 3);
    EXPECT_EQ(sr.getVersion2(), 5);
    EXPECT_EQ(sr.getVersion2Name(), "Review 2024");
    EXPECT_EQ(sr.backgroundGrid, 0);
    EXPECT_EQ(sr.rightToLeft, 1);
    EXPECT_EQ(sr.getWell(), 1);

    // Editing shows the panel's versions; "[None Selected]" as the second
    // takes the second version away.
    setDialogDriver([&](zFormDialog& d) {
        // The chosen rows are read before anything is changed, because they show whether the
        // panel's versions 3 and 5 were turned back into rows 2 and 3.
        firstChosen = static_cast<zComboBox*>(d.control(IDC_VERSION_NAME))->selection();
        secondChosen = static_cast<zComboBox*>(d.control(IDC_SR_VERSION2))->selection();
        static_cast<zComboBox*>(d.control(IDC_SR_VERSION2))->selection(0);
        d.pressOk();
    });
    const PanelDialogResult edited = kind->edit(nullptr, *made);
    EXPECT_EQ(edited.accepted, 1);
    EXPECT_EQ(firstChosen, 2);
    EXPECT_EQ(secondChosen, 3);
    EXPECT_EQ(sr.getVersion1(), 3);
    EXPECT_EQ(sr.getVersion2(), 0);
    // The width was not typed again, so 50 shows that an edit carries over the values it does not
    // touch.
    EXPECT_FLOAT_EQ(sr.getPanelWidth(), 50.0f);
    // Messages gather through the whole test, so an empty list covers both the insert and the
    // edit.
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(SrDialogDb);
