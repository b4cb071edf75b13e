// The biostratigraphic comments panel's dialog: a new panel's values, the
// font size kept within 0.75 to 7 mm, the version named in the title, the
// analyst choice reloading the comments, and the form run offscreen
// through its template by the insert and edit commands.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DPlotComments.h"
#include "model/ChartSettings.h"
#include "model/Comments.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "panels/CommentPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Seeds one well with a sample and three comments, then gives the comment column and font known
// settings. The expected counts follow from the comment rows: two are micro ('M'), one by ADM and
// one by JP, and one is palynology ('P'), by JP. So micro alone gives 2, both disciplines 3, and
// JP alone with both disciplines 2.
class CommentsDialogDb : public PanelDialogDb {
protected:
    void SetUp() override
    {
        // Comes first, because the well loaded at the end of SetUp is one of these rows.
        startChart(rows);
        // Both settings are copied before they are overwritten, and TearDown writes them back so
        // that later tests start from the former values.
        savedWidth_ = CH_COMCOL;
        savedFont_ = CH_COMFNT;
        CH_COMCOL = 55.7f;
        CH_COMFNT = 2.5f;
        ensureWellLoaded(1);
    }
    void TearDown() override
    {
        CH_COMCOL = savedWidth_;
        CH_COMFNT = savedFont_;
        PanelDialogDb::TearDown();
    }

    // JP's own discipline is 'P', yet one of JP's comments is marked 'M'. A filter that went by
    // the writer's discipline instead of the comment's would give 1 for micro, not the 2 the tests
    // expect.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8), "
        "(2, 'Jane Palyno', 'JP', 'P', 0)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (101, 1, 1200, 1200.7, 'CU')",
        "INSERT INTO BCMMNTS (well_id, usamp_id, lsamp_id, analyst, disc_id, interp_id, comments) VALUES "
        "(1, 101, NULL, 1, 'M', 0, 'by ADM'), (1, 101, NULL, 2, 'M', 0, 'by JP'), (1, 101, NULL, 2, 'P', 0, 'paly')",
    };

    KeptChartSettings kept;

private:
    float savedWidth_ = 0.0f, savedFont_ = 0.0f;
};

} // namespace

TEST_P(CommentsDialogDb, FontSizesOutsideTheirRangeBecomeTwoMillimetres)
{
    CommentPanel panel(1000.0f, 2048.29f, 'M', 1000.0f, 1, 0.0f);
    CommentValues values;
    values.defaults();
    // The chart's 55.7 is cut to whole millimetres.
    EXPECT_EQ(values.width, 55);
    EXPECT_FLOAT_EQ(values.fontSize, 2.5f);
    // One check for two flags: with each 0 or 1, the sum is 2 when both are on.
    EXPECT_EQ(values.showTicks + values.showAnalyst, 2);
    // 0.5 and 7.5 lie outside the range and become 2; 0.75 and 7 are the limits themselves and are
    // kept, so the range includes both ends.
    for (auto [typed, stored] : {std::pair{0.5f, 2.0f}, {7.5f, 2.0f}, {0.75f, 0.75f}, {7.0f, 7.0f}}) {
        values.fontSize = typed;
        values.saveToPanel(panel);
        EXPECT_FLOAT_EQ(panel.fontSize, stored) << typed;
        // The save corrects the dialog's own value too, so dialog and panel agree afterwards.
        EXPECT_FLOAT_EQ(values.fontSize, stored) << typed;
    }
    // A size the panel holds already, left as it was, is kept.
    panel.fontSize = 9.6666f;
    values.fontSize = 9.6666f;
    values.saveToPanel(panel);
    // Compared exactly, not as nearly equal. 9.6666 is above the limit of 7 and would become 2 if
    // it did not match what the panel already held.
    EXPECT_EQ(panel.fontSize, 9.6666f);
}

TEST_P(CommentsDialogDb, AnalystsAndDisciplinesChooseTheComments)
{
    CommentPanel panel(1000.0f, 2048.29f, 'M', 1000.0f, 1, 0.0f);
    CommentValues values;
    values.defaults();
    values.micro = 1;
    values.saveToPanel(panel);
    // The two 'M' comments, by ADM and by JP.
    EXPECT_EQ(panel.comments()->count(), 2);
    values.paly = 1;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.comments()->count(), 3);

    // Only JP's: the comments are read again without ADM's.
    values.analystsButton = IDC_COM_SELECTED_ANALYSTS;
    values.selectedAnalysts = {"JP"};
    values.saveToPanel(panel);
    // JP's one 'M' and one 'P' comment; both disciplines are still ticked from the steps above.
    EXPECT_EQ(panel.comments()->count(), 2);
    // "Selected" with nobody: nothing shown.
    values.selectedAnalysts.clear();
    values.saveToPanel(panel);
    EXPECT_EQ(panel.comments()->count(), 0);
    // Back to all: the list of the panel stays, the dialog does not bring it back.
    values.selectedAnalysts = {"JP"};
    // Saved once with JP chosen, so that the panel has a list to keep when the choice goes back to
    // all.
    values.saveToPanel(panel);
    values.analystsButton = IDC_COM_ALL_ANALYSTS;
    values.saveToPanel(panel);
    // All three comments again, so the list that stays in the panel has no effect while all
    // analysts are chosen.
    EXPECT_EQ(panel.comments()->count(), 3);
    EXPECT_EQ(panel.analysts, std::vector<std::string>{"JP"});
    // Loaded from the same panel, whose list still holds JP: with "all" in force the list is not
    // copied into the dialog.
    CommentValues reopened;
    reopened.loadFromPanel(panel);
    EXPECT_TRUE(reopened.selectedAnalysts.empty());

    // A version names itself in the title once; the default version leaves it.
    values.title = "Comments";
    values.versionId = 7;
    values.versionText = "Review 0.7";
    values.titleForVersion();
    // Called a second time on purpose: the version must not be appended twice.
    values.titleForVersion();
    EXPECT_EQ(values.title, "Comments (Review 0.7)");
    values.versionId = 0;
    values.titleForVersion();
    // Going to version 0 adds nothing, and it does not take the earlier version's name out either.
    EXPECT_EQ(values.title, "Comments (Review 0.7)");
}

TEST_P(CommentsDialogDb, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(commentsTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_COMMENTS);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    std::string caption;
    bool analystButtonAtFirst = true, analystButtonSelected = false;
    // The driver runs inside the insert call. What it sees is put into locals and checked after
    // the form has closed.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        // Set this variable to get a picture of the form; when it is unset, the step is skipped
        // and the test is otherwise the same.
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/comments-dialog.png");
        // The state is read before and after the radio button is clicked, since the analyst button
        // should be enabled only for "selected". The click on "all" that follows undoes the
        // choice, so that both analysts' comments are counted.
        analystButtonAtFirst = d.control(IDC_COM_CHOOSE_ANALYSTS)->isEnabled();
        static_cast<zRadioButton*>(d.control(IDC_COM_SELECTED_ANALYSTS))->click();
        analystButtonSelected = d.control(IDC_COM_CHOOSE_ANALYSTS)->isEnabled();
        static_cast<zRadioButton*>(d.control(IDC_COM_ALL_ANALYSTS))->click();
        zSimulateClick(d.control(IDC_COM_MICRO));
        d.control(IDC_PANEL_WIDTH)->setText("48");
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Biostratigraphic Comments Panel");
    EXPECT_FALSE(analystButtonAtFirst);
    EXPECT_TRUE(analystButtonSelected);
    // The cast is unchecked: it relies on the comments kind making a CommentPanel, and on the null
    // check just above.
    auto& comments = static_cast<CommentPanel&>(*made);
    EXPECT_FLOAT_EQ(comments.getWidth(), 48.0f);
    EXPECT_EQ(comments.comments()->count(), 2);
    // The width typed in the form also becomes the chart's comment column width, in place of the
    // 55.7 from SetUp.
    EXPECT_FLOAT_EQ(CH_COMCOL, 48.0f);

    // Without a well the analyst choice says so.
    setDialogDriver([&](zFormDialog& d) {
        // Has to come before the click on the analyst button, which is disabled while "all" is
        // chosen.
        static_cast<zRadioButton*>(d.control(IDC_COM_SELECTED_ANALYSTS))->click();
        zSimulateClick(d.control(IDC_COM_CHOOSE_ANALYSTS));
        d.pressCancel();
    });
    // Set before insert is called, because the driver above does not run until then.
    CH_WELL = -1;
    PanelDialogResult none;
    EXPECT_EQ(kind->insert(nullptr, none), nullptr);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"No well selected"});
}

// The "..." button lists the analysts who wrote comments for the well, with
// those already chosen selected; the ones picked are the panel's analysts.
TEST_P(CommentsDialogDb, AnalystPickListsTheWellsCommentersAndChoosesThePanels)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_COMMENTS);
    ASSERT_TRUE(kind && kind->insert);
    std::vector<std::string> listed;
    // One driver serves two dialogs. The click on the analyst button opens the pick list while the
    // comments form is still up, and the driver is entered again for it; the resource id tells the
    // two apart, and the early return keeps the outer steps from running on the inner dialog.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_ANALYSTS) {
            listed = listRows(d, IDC_ANALYSTS_LIST);
            auto* list = static_cast<zListBox*>(d.control(IDC_ANALYSTS_LIST));
            // The row is found by its text, so the test does not depend on the order of the list.
            list->setSelected(list->find("JP"), true);
            d.pressOk();
            return;
        }
        static_cast<zRadioButton*>(d.control(IDC_COM_SELECTED_ANALYSTS))->click();
        zSimulateClick(d.control(IDC_COM_CHOOSE_ANALYSTS));
        zSimulateClick(d.control(IDC_COM_MICRO));
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    // Sorted first, so that it matters who is listed and not in which order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"ADM", "JP"}));
    auto& comments = static_cast<CommentPanel&>(*made);
    EXPECT_EQ(comments.allAnalysts, 0);
    EXPECT_EQ(comments.analysts, std::vector<std::string>{"JP"});
    EXPECT_TRUE(shownTexts().empty());
}

// The tests above are TEST_P, which googletest runs only for a suite that has been instantiated
// with its parameters, so a new database fixture needs such a line as well.
VX_DB_SUITE(CommentsDialogDb);
