// The palaeoenvironment panel's dialog: the scheme list and the scheme
// remembered from the last OK, "(no scheme)", the version in the title, an
// elevation range, the TRV folder remembered, and the form run offscreen
// through its template by the insert and edit commands.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DPlotEnvironment.h"
#include "model/ChartSettings.h"
#include "model/EnvScheme.h"
#include "model/IGDList.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/EnvironmentPanel.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tests the environment dialog at two levels: first its values object alone, filled from the
// chart, written to a panel and read back, then the real form, driven by a callback while it is
// open. SetUp loads the rows below and fixes the column width and version that the expected
// numbers rest on. The remembered scheme and these settings outlive a single test, so they are set
// before each one. The form test registers the panel kinds and then the dialogs before it uses the
// insert and edit functions.
class EnvironmentDialogDb : public PanelDialogDb {
protected:
    void SetUp() override
    {
        startChart(fixtureRows);
        // An accepted form leaves its scheme remembered, and the next test's defaults would open
        // on it instead of "(no scheme)".
        forgetEnvironmentSchemes();
        savedWidth_ = CH_ENVCOLW;
        CH_ENVCOLW = 12.0f;
        INTERP_ID = 0;
    }
    void TearDown() override
    {
        // The form test's OK writes its own column width, 10, to this setting, so the old one is
        // put back.
        CH_ENVCOLW = savedWidth_;
        forgetEnvironmentSchemes();
        PanelDialogDb::TearDown();
    }

    // Well 1 has intervals of schemes 4 and 7 in version 0, and of scheme 4 again in version 2, so
    // a wrong scheme or version can show in the counts. Scheme 9 has the highest id but the first
    // name, which tells order by name from order by id.
    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO ENV_SCH (envsch_id, name) VALUES (4, 'Shelf to basin'), (7, 'Delta'), (9, '1 Fluvial')",
        "INSERT INTO ENVSCHMBR (envsch_id, term_no, term, red, green, blue) VALUES "
        "(4, 1, 'Shelf', 1, 1, 1), (4, 2, 'Slope', 2, 2, 2), (4, 3, 'Basin', 3, 3, 3), "
        "(7, 1, 'Plain', 1, 2, 3), (7, 2, 'Front', 4, 5, 6), (9, 1, 'Channel', 7, 7, 7)",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Operator'), (2, 'V2')",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'CU')",
        "INSERT INTO IGD_ENV (well_id, interp_id, envsch_id, top_id, base_id, up, ud, lp, ld, qual) VALUES "
        "(1, 0, 4, 101, 102, 1, 1, 2, 2, 0), (1, 0, 7, 101, 102, 1, 1, 1, 1, 0), (1, 2, 4, 101, 102, 3, 3, 3, 3, 0)",
    };

    KeptChartSettings kept;

private:
    float savedWidth_ = 0.0f;
};

} // namespace

TEST_P(EnvironmentDialogDb, ValuesReachThePanelAndComeBack)
{
    EnvironmentValues values;
    values.defaults();
    EXPECT_EQ(values.width, 12);
    EXPECT_EQ(values.title, "Palaeoenvironment");
    EXPECT_EQ(values.wellName, "Alpha 1");
    // Byte order: "(no scheme)" before names that begin with a digit.
    std::vector<std::string> names;
    for (int i = 0; i < values.schemes.count(); ++i) {
        int id = 0;
        std::string name;
        values.schemes.getAt(i, id, name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"(no scheme)", "1 Fluvial", "Delta", "Shelf to basin"}));
    EXPECT_EQ(values.schemeText, "(no scheme)");
    // The "(no scheme)" row is no row of ENV_SCH; -1 stands for it here and in the panel.
    EXPECT_EQ(values.schemeId(), -1);

    // A version in the title once.
    values.takeVersion(2, "V2");
    EXPECT_EQ(values.title, "Palaeoenvironment (V2)");
    values.takeVersion(2, "V2");
    EXPECT_EQ(values.title, "Palaeoenvironment (V2)");

    // "(no scheme)": every scheme's intervals, columns of the first by name.
    EnvironmentPanel panel(0.0f, 100.0f, 'M', 500.0f, 0, 4, 0.0f);
    // A top larger than the base means elevations: 2500 and 1000 are stored as -2500 and -1000, so
    // the top stays the smaller number.
    values.top = 2500.0f;
    values.base = 1000.0f;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getSchemeId(), -1);
    EXPECT_EQ(panel.layoutScheme()->getName(), "1 Fluvial");
    EXPECT_FLOAT_EQ(panel.topDepth, -2500.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -1000.0f);
    EXPECT_EQ(panel.versionId, 2);
    EXPECT_EQ(panel.getWell(), 1);

    // Only the scheme changed: the intervals are those of the new scheme.
    EnvironmentValues shelf;
    shelf.defaults();
    shelf.schemeText = "Shelf to basin";
    shelf.saveToPanel(panel);
    EXPECT_EQ(panel.getSchemeId(), 4);
    // Fresh defaults bring version 0, so the panel leaves version 2 together with the change of
    // scheme.
    EXPECT_EQ(panel.versionId, 0);
    // Scheme 4 has one interval in version 0. A missing list gives -1, a failed check instead of a
    // crash.
    EXPECT_EQ(panel.itemListAt(0.0f) ? panel.itemListAt(0.0f)->count() : -1, 1);
    // Three terms at 12 mm a column.
    EXPECT_FLOAT_EQ(panel.getWidth(), 36.0f);

    EnvironmentValues shown;
    shown.defaults();
    shown.loadFromPanel(panel);
    EXPECT_EQ(shown.schemeText, "Shelf to basin");
    // The dialog shows the width of one column, not the panel's 36.
    EXPECT_EQ(shown.width, 12);

    // The folder of a chosen file is the next browse's start.
    shown.takeChosenFile("D:\\data\\trv\\well.out");
    std::string folder;
    getUserPrefText(currentUser.user_id, "CH_WTRVDIR", "CH_UTRVDIR", folder);
    EXPECT_EQ(folder, "D:\\data\\trv");
    EXPECT_EQ(shown.curveFile, "D:\\data\\trv\\well.out");
}

TEST_P(EnvironmentDialogDb, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(environmentTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_PALAEOENVIRONMENT);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    // The process id keeps test runs at the same time from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("vx-env-dialog-" + std::to_string(::getpid()) + ".out");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the form reads it.
    std::ofstream(file) << "DEPTH\n3280.84 0 1.5 1 1 8\n";
    std::string caption;
    std::vector<std::string> schemeRows;
    // The driver runs while the form is open, inside the insert call below; it gathers what it
    // sees in locals that are checked afterwards.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/environment-dialog.png");
        schemeRows = listRows(d, IDC_ENV_SCHEME);
        // Rows count from 0, so 3 is "Shelf to basin", scheme 4.
        static_cast<zComboBox*>(d.control(IDC_ENV_SCHEME))->selection(3);
        d.control(IDC_PANEL_WIDTH)->setText("10");
        zSimulateClick(d.control(IDC_ENV_CURVE));
        d.control(IDC_ENV_CURVE_FILE)->setText(file.string());
        zSimulateClick(d.control(IDC_ENV_FEET));
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Palaeoenvironment Panel");
    EXPECT_EQ(schemeRows.size(), 4u);
    auto& env = static_cast<EnvironmentPanel&>(*made);
    EXPECT_EQ(env.getSchemeId(), 4);
    EXPECT_FLOAT_EQ(env.getWidth(), 30.0f);
    EXPECT_EQ(env.curveUnits, 'F');
    ASSERT_EQ(env.curvePoints().size(), 1u);
    // 3280.84 feet are 1000 m: the file's depth is turned into the chart's metres.
    EXPECT_NEAR(env.curvePoints()[0].depth, 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ(CH_ENVCOLW, 10.0f);
    EXPECT_EQ(rememberedEnvironmentScheme(), 4);

    // The next new panel starts from the scheme of the last OK.
    EnvironmentValues next;
    next.defaults();
    EXPECT_EQ(next.schemeText, "Shelf to basin");

    // Editing shows the panel's scheme and curve.
    std::string shownScheme, shownFile;
    // Replaces the first driver, which would type its own values into the edited panel.
    setDialogDriver([&](zFormDialog& d) {
        auto* box = static_cast<zComboBox*>(d.control(IDC_ENV_SCHEME));
        shownScheme = box->textAt(box->selection());
        shownFile = d.control(IDC_ENV_CURVE_FILE)->text();
        d.pressOk();
    });
    EXPECT_EQ(kind->edit(nullptr, *made).accepted, 1);
    EXPECT_EQ(shownScheme, "Shelf to basin");
    EXPECT_EQ(shownFile, file.string());
    fs::remove(file);
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(EnvironmentDialogDb);
