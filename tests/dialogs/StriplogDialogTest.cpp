// The striplog's dialog and the analyst selection: what a new panel starts
// from, what reaches the panel (an elevation range, the remembered analysts,
// the colours), the analyst keys of a well, the refusal of more analysts than
// the chart can keep, and both forms run offscreen through their templates.
#include "chart/PanelKind.h"
#include "chart/panelDefaults.h"
#include "db/Database.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DPlotStriplog.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "panels/StriplogPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds three analysis keys and one elevation well to the panel dialog fixture. The remembered
// taxon record and discipline are globals that the dialogs read and write, so they are cleared
// both before and after each test; otherwise one test's analysts would become the next one's
// defaults.
class StriplogDialogDb : public PanelDialogDb {
protected:
    void SetUp() override
    {
        startChart(fixtureRows);
        panelDefaults.taxon.reset();
        panelDefaults.discipline = 0;
    }
    void TearDown() override
    {
        panelDefaults.taxon.reset();
        panelDefaults.discipline = 0;
        PanelDialogDb::TearDown();
    }

    // Analyst 1 has two analyses of discipline M, which give the keys "ABC" and "ABC/2"; analyst 2
    // has one there, giving "XY", and one of discipline P that must not appear among the M keys.
    // Well 3 differs from well 1 in its type and has its range held as elevations.
    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Anne B', 'ABC', 'M', 1), "
        "(2, 'Xavier Y', 'XY', 'P', 1)",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, comments) VALUES "
        "(10, 1, 1, 'M', 1, 'First'), (11, 1, 1, 'M', 2, 'Second'), (12, 1, 2, 'M', 1, 'Review'), "
        "(13, 1, 2, 'P', 1, 'Pollen')",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (101, 1, 1500, 1500, 'CU')",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id) VALUES (101, 1, 10), (101, 1, 11), (101, 1, 12)",
    };

    KeptChartSettings kept;
};

} // namespace

TEST_P(StriplogDialogDb, ValuesReachThePanelAndComeBack)
{
    StriplogValues values;
    values.defaults();
    EXPECT_EQ(values.width, 160);
    EXPECT_EQ(values.wellName, "Alpha 1");
    EXPECT_EQ(values.discipline, IDC_STRIP_MICRO);
    EXPECT_EQ(values.analystsMode, IDC_STRIP_ALL_ANALYSTS);
    // The reworked swatch shows 0, 255, 64 while the colour is 0, 255, 0.
    EXPECT_EQ(values.reworkedSwatch, zColor(0, 255, 64));
    EXPECT_EQ(values.reworkedColour, zColor(0, 255, 0));

    // "Selected" takes the remembered analysts; markers only forces grouping.
    panelDefaults.taxon->analysts = {"ABC/2", "XY"};
    values.analystsMode = IDC_STRIP_SELECTED_ANALYSTS;
    values.discipline = IDC_STRIP_MICRO;
    values.markersOnly = 1;
    // Switched off on purpose: with markers only on, the panel must still come out with grouping
    // on.
    values.groupMarkersAndFdo = 0;
    values.abundance = IDC_STRIP_SEMI_QUANTITATIVE;
    values.title = "Strip | log";
    values.width = 70;
    values.scaleText = "2000";
    // The panel starts with another range, scale and well, so each value checked below must have
    // been written by saveToPanel().
    StriplogPanel panel(0.0f, 100.0f, 'M', 500.0f, 0, 0.0f);
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_EQ(panel.getDiscipline(), 'M');
    EXPECT_EQ(panel.allAnalysts, 0);
    EXPECT_EQ(panel.analysts, (std::vector<std::string>{"ABC/2", "XY"}));
    EXPECT_EQ(panel.groupMarkersAndFdo, 1);
    EXPECT_EQ(panel.abundanceDisplay, 2);
    EXPECT_EQ(panel.title, "Strip / log");
    EXPECT_FLOAT_EQ(panel.getWidth(), 70.0f);
    EXPECT_FLOAT_EQ(panel.width, 70.0f);
    EXPECT_FLOAT_EQ(panel.scale, 2000.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, 2048.29f);

    // Top 2000 above base 1000 of an elevation well: held negated.
    ensureWellLoaded(3);
    StriplogValues ridge;
    ridge.defaults();
    ridge.wellId = 3;
    // Typed as elevations, the top is the larger value; the panel holds -2000 and -1000, which
    // increase downwards.
    ridge.top = 2000.0f;
    ridge.base = 1000.0f;
    ridge.analystsMode = IDC_STRIP_ALL_ANALYSTS;
    ridge.width = 70;
    ridge.abundance = IDC_STRIP_SEMI_QUANTITATIVE;
    ridge.saveToPanel(panel);
    EXPECT_FLOAT_EQ(panel.topDepth, -2000.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -1000.0f);
    EXPECT_EQ(panel.allAnalysts, 1);
    // Choosing all analysts sets the flag but leaves the panel's own list alone, so the earlier
    // choice is still there.
    EXPECT_EQ(panel.analysts, (std::vector<std::string>{"ABC/2", "XY"}));
    // Loaded without defaults(), so the range, abundance and width checked here come from the
    // panel alone.
    StriplogValues shown;
    shown.loadFromPanel(panel);
    EXPECT_FLOAT_EQ(shown.top, 2000.0f);
    EXPECT_FLOAT_EQ(shown.base, 1000.0f);
    EXPECT_EQ(shown.abundance, IDC_STRIP_SEMI_QUANTITATIVE);
    EXPECT_EQ(shown.width, 70);

    // OK's checks: the scale, the range, and remembered analysts beyond what
    // the stored text keeps.
    EXPECT_FALSE(values.accept("1000", true));
    // Twenty more names, "ZACD" to "ZTCD", join the two already remembered, which makes the 22 of
    // the message.
    for (int i = 0; i < 20; ++i)
        panelDefaults.taxon->analysts.push_back("Z" + std::string(1, char('A' + i)) + "CD");
    const auto tooMany = values.accept("1000", true);
    // The message is read through the returned value, so the test must stop here if there is none.
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->message, "Only 19 of the 22 analysts chosen can be kept with the chart. Please choose fewer.");
    // With all analysts chosen the remembered list is not used, and its length no longer stands in
    // the way of OK.
    values.analystsMode = IDC_STRIP_ALL_ANALYSTS;
    EXPECT_FALSE(values.accept("1000", true));
    EXPECT_EQ(values.accept("0.5", true)->title, "Invalid Scale Value");
    // A range only 0.005 deep counts as empty, so the two depths need not be exactly equal to be
    // refused.
    values.base = values.top + 0.005f;
    EXPECT_EQ(values.accept("1000", true)->title, "Invalid Plot Range");
}

// The analyst keys of a well and discipline, those remembered chosen; more
// than the stored text keeps are refused, not dropped.
TEST_P(StriplogDialogDb, AnalystPickListsKeysAndRefusesMoreThanFit)
{
    AnalystPickValues pick;
    pick.fillForWellDiscipline(1, 'M');
    std::vector<std::string> items = pick.items;
    // Sorted because the test is about which keys are listed, not about their order.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"ABC", "ABC/2", "XY"}));

    AnalystPickValues many;
    for (int i = 0; i < 20; ++i)
        many.items.push_back("A" + std::string(1, char('A' + i)) + "CD");
    // The pick does not know the chart's limit itself: it asks this function how many of the
    // chosen analysts would be kept and refuses when that is fewer than were chosen.
    many.kept = [](const std::vector<std::string>& chosen) { return striplogAnalystsKept(chosen); };
    std::vector<int> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(i);
    const auto refusal = many.accept(rows);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Only 19 of the 20 analysts chosen can be kept with the chart. Please choose fewer.");
    // A refusal leaves the selection empty instead of storing the part that would fit.
    EXPECT_TRUE(many.selection.empty());
    // Dropping one row leaves 19, exactly the number that fits, so the limit itself is still
    // accepted.
    rows.pop_back();
    EXPECT_FALSE(many.accept(rows));
    EXPECT_EQ(many.selection.size(), 19u);
}

TEST_P(StriplogDialogDb, FormsInsertAndEditThroughTheirTemplates)
{
    EXPECT_EQ(checkTemplate(striplogTemplateSpec()), std::vector<std::string>{});
    EXPECT_EQ(checkTemplate(analystPickTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_STRIPLOG);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);

    std::string caption, pickCaption;
    std::vector<std::string> listed;
    std::vector<int> enabledAfterMarkers;
    // One driver serves both forms. The click on the choose button opens the analyst pick inside
    // this call, which calls the driver again; the form's id tells the two apart, and the inner
    // call returns before the outer one goes on.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_ANALYSTS) {
            pickCaption = d.text();
            listed = listRows(d, IDC_ANALYSTS_LIST);
            if (const char* folder = std::getenv("VX_RENDER_DIR"))
                zSaveWindowImage(&d, std::string(folder) + "/analyst-pick.png");
            // Everything is selected and "XY" is then taken out, which leaves "ABC" and "ABC/2".
            zSimulateClick(d.control(IDC_ANALYSTS_ALL));
            auto* list = static_cast<zListBox*>(d.control(IDC_ANALYSTS_LIST));
            list->setSelected(list->find("XY"), false);
            d.pressOk();
            return;
        }
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/striplog-dialog.png");
        d.control(IDC_PANEL_WIDTH)->setText("90");
        zSimulateClick(d.control(IDC_STRIP_SELECTED_ANALYSTS));
        zSimulateClick(d.control(IDC_STRIP_CHOOSE_ANALYSTS));
        // Grouping is switched off before markers only is clicked, so a panel with grouping on
        // shows that the click forces it back.
        static_cast<zCheckBox*>(d.control(IDC_STRIP_GROUP_MARKERS))->check(false);
        zSimulateClick(d.control(IDC_STRIP_MARKERS_ONLY));
        // Of the two controls asked about, only the choose button may still be enabled: markers
        // only fixes the grouping box.
        enabledAfterMarkers = enabledControls(d, {IDC_STRIP_GROUP_MARKERS, IDC_STRIP_CHOOSE_ANALYSTS});
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Biostratigraphy Striplog ");
    EXPECT_EQ(pickCaption, "Select Analyst(s)");
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_EQ(enabledAfterMarkers, std::vector<int>{IDC_STRIP_CHOOSE_ANALYSTS});
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.wellId, 1);
    auto& strip = static_cast<StriplogPanel&>(*made);
    EXPECT_FLOAT_EQ(strip.getWidth(), 90.0f);
    EXPECT_EQ(strip.allAnalysts, 0);
    // A copy is sorted, so the panel's own order stays as the form made it.
    std::vector<std::string> chosen = strip.analysts;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"ABC", "ABC/2"}));
    EXPECT_EQ(strip.markersOnly, 1);
    EXPECT_EQ(strip.groupMarkersAndFdo, 1);
    EXPECT_EQ(strip.getWell(), 1);

    // Editing: the panel's settings shown; a cancelled analyst pick keeps
    // the remembered list, which "Selected" gives the panel.
    panelDefaults.taxon->analysts = {"XY"};
    // Starts as true, so the false expected below must have been read from the form.
    bool groupEnabled = true;
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_ANALYSTS) {
            d.pressCancel();
            return;
        }
        // The insert stored markers only, so the grouping box must already be disabled when the
        // edit form opens, without any click.
        groupEnabled = d.control(IDC_STRIP_GROUP_MARKERS)->isEnabled();
        zSimulateClick(d.control(IDC_STRIP_CHOOSE_ANALYSTS));
        d.pressOk();
    });
    EXPECT_EQ(kind->edit(nullptr, *made).accepted, 1);
    EXPECT_FALSE(groupEnabled);
    EXPECT_EQ(strip.analysts, std::vector<std::string>{"XY"});
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(StriplogDialogDb);
