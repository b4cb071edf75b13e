// New, Open Chart, Save and Save As as the user meets them: the questions
// about unsaved changes, what Cancel leaves alone, and a chart that stays
// open, changes and all, when the save the user asked for does not store it
// or the chart chosen to replace it cannot be read.
#include "app/charts/DSelectChart.h"
#include "app/canvas/MainPane1.h"
#include "app/charts/SelectChartMngCharts.h"
#include "chart/Cline.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/chart/TitledPanel.h"

#include <string>
#include <vector>

namespace {

// Menu commands are sent to a real main window that holds a chart with one panel. Dialogs are
// worked by a driver that notes which ones opened, and message boxes take answers queued
// beforehand, in the order they are asked. A test then checks the document, the window title and,
// where a save is involved, the rows in VXCHARTS. The chart begins without ever having been
// stored, so a plain Save has to ask for its name.
class ChartCommands : public MainWindowTest {
protected:
    void prepare(AppDatabase& db) override
    {
        // Chart 3 is public, belongs to JP and has no well. It serves both as the chart a save may
        // not overwrite and as the one the open dialog lists.
        db.exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, "
                "units, scale) VALUES (3, 'JP', 'Y', 'Gulf overview', 'GULF', NULL, 0, 1000, 'M', 1000)");
    }
    void SetUp() override
    {
        // The base class has to run first, since the window and document used below come from it.
        MainWindowTest::SetUp();
        chartDocument->setProjectAndName("NORTH SEA", "Wells A to E");
        // The name was set directly on the document, so the title is refreshed by hand;
        // chartKept() depends on it.
        main->updateTitle();
        panel = new TitledPanel(10, 10, 40, 100, "Depth key");
        // The document holds the panel from here on, and the fixture does not delete it.
        chartDocument->push(panel);
        main->updateChartSize();
    }
    void TearDown() override
    {
        // The driver captures the fixture, and often variables of the test as well, so it is
        // removed before teardown goes any further.
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
    }
    // Each dialog a command opens is noted in `opened` and driven.
    void driveDialogs(const std::function<void(zFormDialog&)>& drive)
    {
        // Each call starts a new record, so a test that drives several commands sees only the
        // dialogs of the latest one.
        opened.clear();
        // The callback is copied into the driver, which outlives this call; a captured reference
        // to the parameter would dangle.
        setDialogDriver([this, drive](zFormDialog& d) {
            opened.push_back(d.resourceId());
            drive(d);
        });
    }
    // A chart counts as kept if it still has its one panel and the window still shows its name.
    // After New the count is 0 and the title says unnamed, so either part would give the loss
    // away.
    bool chartKept() const { return chartDocument->count() == 1 && main->text() == "Vantorix Welldeck - Wells A to E"; }

    TitledPanel* panel = nullptr;
    std::vector<int> opened;
};

} // namespace

TEST_P(ChartCommands, NewOnAnUnmodifiedChartAsksNothing)
{
    // Set outright so that the outcome does not hang on what building the chart did to the flag.
    chartDocument->setModified(0);
    EXPECT_EQ(main->command(IDM_NEW_CHART), 1);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(chartDocument->count(), 0);
    // An id of -1 marks a chart with no row in the database.
    EXPECT_EQ(chartDocument->chartId(), -1);
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_EQ(main->text(), "Vantorix Welldeck - unnamed");
    EXPECT_FLOAT_EQ(chartWidth, 0.0f);
}

TEST_P(ChartCommands, UnsavedChangesAreAskedAboutAndCancelKeepsTheChart)
{
    struct Case {
        int command;
        const char* caption;
        int answer;
        bool kept;
    };
    // The cases share one document and their order matters: both Cancel cases need the chart
    // intact, and the No case, which empties it, comes last.
    const Case cases[] = {
        {IDM_NEW_CHART, "New Chart", IDCANCEL, true},
        {IDM_OPEN_CHART, "Open Chart", IDCANCEL, true},
        {IDM_NEW_CHART, "New Chart", IDNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.answer));
        chartDocument->setModified(1);
        boxes->clear();
        boxes->answer(c.answer);
        // No dialog is expected, but one that did open would be closed here and noted, and would
        // not wait for input.
        driveDialogs([](zFormDialog& d) { d.pressCancel(); });
        main->command(c.command);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "Save changes to this chart?");
        EXPECT_EQ(boxes->shown()[0].title, c.caption);
        EXPECT_EQ(boxes->shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_TRUE(opened.empty()) << "no dialog after the question's answer";
        EXPECT_EQ(chartKept(), c.kept);
        // Cancel leaves the changes pending, while No drops them and the new chart starts
        // unmodified.
        EXPECT_EQ(chartDocument->isModified(), c.kept ? 1 : 0);
    }
}

TEST_P(ChartCommands, YesWhoseSaveIsCancelledOrRefusedKeepsTheChart)
{
    // Cancelled: the save dialog of a chart never stored is closed with Cancel.
    chartDocument->setModified(1);
    // Yes leads to the save dialog because the chart has no stored row to write to.
    boxes->answer(IDYES);
    driveDialogs([](zFormDialog& d) { d.pressCancel(); });
    main->command(IDM_NEW_CHART);
    // The cancelled save ends the command, so New does not go on to empty the document.
    EXPECT_EQ(opened, std::vector<int>{IDD_SAVE_CHART});
    EXPECT_TRUE(chartKept());
    EXPECT_EQ(chartDocument->isModified(), 1);

    // Refused: another user's chart of that project and name may not be
    // stored over (or the storage fails); the user then cancels.
    boxes->clear();
    boxes->answer(IDYES);  // save changes
    boxes->answer(IDYES);  // overwrite the other chart
    driveDialogs([](zFormDialog& d) {
        // This project and name are those of chart 3, which brings up the overwrite question and
        // then the refusal.
        d.control(IDC_SAVE_PROJECT)->setText("GULF");
        d.control(IDC_SAVE_NAME)->setText("Gulf overview");
        d.pressOk();
        // This has to be checked inside the driver, while the dialog is still running. The Cancel
        // after it is what lets the command return.
        EXPECT_TRUE(d.isVisible()) << "a refused save keeps the dialog open";
        d.pressCancel();
    });
    main->command(IDM_OPEN_CHART);
    EXPECT_EQ(opened, std::vector<int>{IDD_SAVE_CHART}) << "no open dialog after a save that did not store";
    ASSERT_GE(boxes->shown().size(), 2u);
    // The refusal is the last box shown, after the questions about saving and overwriting, so it
    // is taken from the back.
    const std::string refusal = boxes->shown().back().text;
    EXPECT_TRUE(refusal == "Cannot save this chart because you are not the owner." ||
                refusal == "Database problem saving the chart")
        << refusal;
    EXPECT_TRUE(chartKept());
    EXPECT_EQ(chartDocument->isModified(), 1);
}

TEST_P(ChartCommands, SaveOfAChartNeverStoredAndSaveAsOpenTheSaveDialog)
{
    for (int command : {IDM_SAVE_CHART, IDM_SAVE_CHART_AS}) {
        // Driving anew for each command clears the record; otherwise the second pass would find
        // two entries.
        driveDialogs([](zFormDialog& d) { d.pressCancel(); });
        main->command(command);
        EXPECT_EQ(opened, std::vector<int>{IDD_SAVE_CHART}) << command;
    }
    // Saving is not a step that could lose changes, so the question about them must not appear.
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_TRUE(chartKept());
}

TEST_P(ChartCommands, AChartThatCannotBeReadLeavesTheOpenChartWhole)
{
    auto* line = new Cline;
    // The number 42 marks this line, so the end of the test can tell that the very same one
    // survived. The line list is separate from the panels and could be emptied on its own by a
    // load that clears too early.
    line->itemId = 42;
    insertLineAt(line, 0);
    // With nothing unsaved, Open goes straight to its dialog and the single box counted below can
    // only come from the load.
    chartDocument->setModified(0);
    // The chart is listed, then deleted by another user before it is opened.
    driveDialogs([this](zFormDialog& d) {
        auto& dialog = static_cast<DSelectChart&>(d);
        // Every filter button is set one way or the other, so the search finds public charts
        // whatever the dialog started with.
        for (int id : {IDC_OPEN_PRIVATE, IDC_OPEN_PUBLIC, IDC_OPEN_SINGLE_WELL, IDC_OPEN_MULTI_WELL,
                       IDC_OPEN_ALL_CHARTS})
            static_cast<zRadioButton*>(d.control(id))->check(id == IDC_OPEN_PUBLIC || id == IDC_OPEN_ALL_CHARTS);
        static_cast<zPushButton*>(d.control(IDC_OPEN_BLANK))->press();
        static_cast<zPushButton*>(d.control(IDC_CHART_SEARCH))->press();
        // The double click needs a row 0, and exactly one row shows that it is chart 3.
        ASSERT_EQ(dialog.values.rows.size(), 1u);
        // The list is already filled, so the row can still be opened although its chart is gone.
        data->exec("DELETE FROM VXCHARTS WHERE chart_id = 3");
        dialog.table()->doubleClickCell(0, 0);
    });
    main->command(IDM_OPEN_CHART);
    EXPECT_EQ(opened, std::vector<int>{IDD_OPEN_CHART});
    EXPECT_EQ(boxes->shown().size(), 1u) << "the load's own report";
    EXPECT_EQ(chartDocument->count(), 1);
    ASSERT_EQ(clineList.count(), 1u);
    EXPECT_EQ(clineList.at(0)->itemId, 42);
}

TEST_P(ChartCommands, SavingAChartRenamedOrDeletedElsewhereAsksBeforeUndoingIt)
{
    struct Case {
        const char* change;  // another program's, committed before the save
        int answer;          // 0: no question expected
        const char* stored;  // name|global of the chart's row(s) after the save
        bool saved;
    };
    // In a change, @ stands for the chart's id and a semicolon parts two statements. After a
    // rename, Yes keeps the database's name and public flag, so "Renamed|Y" stays, while No writes
    // the document's own, "Wells A to E|N". After a deletion, Yes stores the chart again and No
    // leaves it absent and still modified.
    const Case cases[] = {
        {"", 0, "Wells A to E|N", true},
        {"UPDATE VXCHARTS SET name = 'Renamed', global = 'Y' WHERE chart_id = @", IDYES, "Renamed|Y", true},
        {"UPDATE VXCHARTS SET name = 'Renamed', global = 'Y' WHERE chart_id = @", IDNO, "Wells A to E|N", true},
        {"UPDATE VXCHARTS SET project = 'SOUTH' WHERE chart_id = @", IDCANCEL, "Wells A to E|N", false},
        {"DELETE FROM VXCHARTS WHERE chart_id = @", IDYES, "Wells A to E|N", true},
        {"DELETE FROM VXCHARTS WHERE chart_id = @", IDNO, "", false},
        // Deleted, and its id taken by another chart: that one is kept.
        {"DELETE FROM VXCHARTS WHERE chart_id = @;INSERT INTO VXCHARTS (chart_id, owner, global, name, project, "
         "creator, created) VALUES (@, 'ADM', 'N', 'Other chart', 'NORTH SEA', 2, '2020-01-02')",
         IDYES, "Other chart|N, Wells A to E|N", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " " + std::to_string(c.answer));
        data->exec("DELETE FROM VXCHPANL");
        // Chart 3 stays, and the chart left by the previous case goes, so the rows counted later
        // belong to this case alone.
        data->exec("DELETE FROM VXCHARTS WHERE chart_id <> 3");
        chartDocument->reset();
        // The chart needs a row of its own first, or the other program would have nothing to
        // rename or delete.
        ASSERT_EQ(chartDocument->saveChart(-2, 0, "ADM", "NORTH SEA", "Wells A to E"), 0);
        const std::string id = std::to_string(chartDocument->chartId());
        std::string change = c.change;
        if (!change.empty()) {
            // The search restarts from the front each time. It ends because an id is all digits
            // and so brings in no new @.
            for (auto at = change.find('@'); at != std::string::npos; at = change.find('@'))
                change.replace(at, 1, id);
            std::vector<std::string> statements = {"commit"};
            // Splits at semicolons. Without one, end is npos at once: the whole text is taken and
            // the loop stops after one pass. With one, the second pass takes the rest.
            for (std::size_t from = 0, end = 0; end != std::string::npos; from = end + 1) {
                end = change.find(';', from);
                statements.push_back(change.substr(from, end == std::string::npos ? end : end - from));
            }
            // A separate process makes the change over its own connection, and it must have
            // finished and committed before the save begins.
            WorkerProcess other(data->db().connectString(), statements);
            ASSERT_TRUE(other.finish(30));
            ASSERT_EQ(other.lines(), std::vector<std::string>{"stored commit"});
        }
        // Set so that a 0 at the end can only mean that the save cleared it.
        chartDocument->setModified(1);
        boxes->clear();
        if (c.answer)
            boxes->answer(c.answer);
        main->command(IDM_SAVE_CHART);

        if (c.answer) {
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].title, "Save Chart");
            // rfind with position 0 tests for a prefix. The case whose id was taken again also
            // starts with DELETE, so it expects the message about a deleted chart even though a
            // row with that id exists.
            const bool deleted = change.rfind("DELETE", 0) == 0;
            EXPECT_EQ(boxes->shown()[0].text.rfind(deleted ? "This chart has been deleted from the database"
                                                           : "This chart has been changed in the database",
                                                   0),
                      0u)
                << boxes->shown()[0].text;
        } else {
            EXPECT_TRUE(boxes->shown().empty());
        }
        // Ordered by id, the chart that took over the old id comes before the one stored again
        // under a new id, giving "Other chart|N, Wells A to E|N".
        std::vector<std::string> stored =
            queryRows("SELECT name, global FROM VXCHARTS WHERE chart_id <> 3 ORDER BY chart_id", 2);
        // Ends the transaction the query ran in, so no read is still open when the next case's
        // process writes.
        commitTransaction();
        std::string rows;
        for (const auto& row : stored)
            rows += (rows.empty() ? "" : ", ") + row;
        // The change here was to the project, which the name and flag do not show. SOUTH still
        // being there proves that Cancel wrote nothing over it.
        if (c.answer == IDCANCEL)
            EXPECT_EQ(queryRows("SELECT project FROM VXCHARTS WHERE chart_id = " + id, 1),
                      std::vector<std::string>{"SOUTH"});
        else
            EXPECT_EQ(rows, c.stored);
        commitTransaction();
        EXPECT_EQ(chartDocument->isModified(), c.saved ? 0 : 1);
        if (c.saved) {
            std::string project, name;
            chartDocument->getProjectAndName(project, name);
            const std::string mine = name + "|" + (chartDocument->isPublic() ? "Y" : "N");
            // The document must agree with its own row, which is the last one listed. In the final
            // case the expected text has 29 characters and mine has 14, so the comparison starts
            // at 15, just past "Other chart|N, ".
            EXPECT_EQ(std::string(c.stored).substr(std::string(c.stored).size() - mine.size()), mine);
            // When Yes takes over the name Renamed, the title has to follow it.
            EXPECT_EQ(main->text(), "Vantorix Welldeck - " + name);
        }
    }
}

VX_DB_SUITE(ChartCommands);
