// The chart manager on both databases: what it lists, the renames, shares and
// deletes of the user's own charts, the refusals (another user's chart, a
// project and name already taken) and a delete that fails half way, which
// leaves every row of the chart in place.
#include "app/charts/DChartManager.h"
#include "app/charts/SelectChartMngCharts.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The fixture of the chart manager tests, which act on ChartManagerValues directly, mostly without
// a form. Its methods take a row index into the last search, so a test has to search first and ask
// rowOf() for the index.
class ChartManager : public MainWindowTest {
protected:
    void prepare(AppDatabase& db) override
    {
        db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (77, 'W-7')");
        db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('W-7', 'Wildcat Seven', 'W')");
        // Charts 2 and 3 have a well, the others are multi-well. Chart 4 is private to JP and must
        // not appear in any list, and chart 5 belongs to the user although its owner is stored in
        // lower case.
        const char* charts[] = {
            "(1, 'ADM', 'Y', 'Wells A to E', 'NORTH SEA', NULL, 0.29, 2500.7, 'M', 2500)",
            "(2, 'ADM', 'N', 'Wildcat log', 'NORTH SEA', 77, 100, 2048.25, 'F', 500)",
            "(3, 'JP', 'Y', 'Gulf overview', 'GULF', 77, 0, 1000, 'M', 1000)",
            "(4, 'JP', 'N', 'Private of JP', 'GULF', NULL, 0, 1000, 'M', 1000)",
            "(5, 'adm', 'Y', 'Lower case owner', 'GULF', NULL, 0, 10, 'M', 250)",
        };
        for (const char* row : charts)
            db.exec(std::string("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, "
                                "base_depth, units, scale) VALUES ") +
                    row);
        // Both charts get one row in each of three further tables, so that rowsOfChart() gives 4
        // for a whole chart. Chart 2 is the one to delete; chart 3 shows that nothing else is
        // touched.
        for (int chart : {2, 3}) {
            const std::string id = std::to_string(chart);
            db.exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (" + id + ", 0, 'a')");
            db.exec("INSERT INTO VXLOGTRC (chart_id, panel_no, trace_no, attributes) VALUES (" + id + ", 0, 0, 'GR')");
            db.exec("INSERT INTO VXCHCLIN (chart_id, line_no, surface, datum, label) VALUES (" + id +
                    ", 0, 'N', 'N', 'N')");
        }
    }
    void TearDown() override
    {
        // The driver is removed before the base takes the window down, so that no dialog is driven
        // after its test has ended.
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
    }
    static int count(const std::string& sql)
    {
        // Stays at -1 if the query yields no row, which keeps a failed query apart from a count of
        // 0.
        int n = -1;
        forEachRow(sql, [&](SqlQuery& q) { n = q.integer(1); });
        return n;
    }
    static int rowsOfChart(int chart)
    {
        int n = 0;
        for (const char* table : {"VXCHPANL", "VXLOGTRC", "VXCHCLIN", "VXCHARTS"})
            n += count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE chart_id=" + std::to_string(chart));
        return n;
    }
    static std::string stored(int chart, const char* column)
    {
        // Tells a chart that is gone from one whose column is empty.
        std::string value = "(none)";
        forEachRow(std::string("SELECT ") + column + " FROM VXCHARTS WHERE chart_id=" + std::to_string(chart),
                   [&](SqlQuery& q) { value = q.text(1); });
        return value;
    }
    // The index of a chart in the current rows, or -1 if it is not listed. A new search or a
    // delete can make an earlier index wrong.
    int rowOf(int chart) const
    {
        for (std::size_t r = 0; r < values.rows.size(); ++r)
            if (values.rows[r].chartId == chart)
                return int(r);
        return -1;
    }
    // Searches with the filters as they stand in values and replaces its rows.
    std::vector<int> listed()
    {
        std::vector<int> ids;
        EXPECT_TRUE(values.search());
        for (const auto& row : values.rows)
            ids.push_back(row.chartId);
        return ids;
    }

    ChartManagerValues values;
};

} // namespace

TEST_P(ChartManager, ListsTheUsersOwnAndEveryPublicChart)
{
    // Chart 3 is another user's but public, and chart 2 is private but the user's own. The order
    // matters here: GULF comes before NORTH SEA.
    EXPECT_EQ(listed(), (std::vector<int>{3, 2})) << "single-well charts";
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(values.rows[1].cells,
              (std::vector<std::string>{"no", "NORTH SEA", "Wildcat Seven", "Wildcat log", "  100.00' -  2048.25'",
                                        "1:500"}));
    values.multiWell = 1;
    values.wellName = "nothing matches this";  // ignored for multi-well charts
    std::vector<int> multi = listed();
    std::sort(multi.begin(), multi.end());
    // Chart 5 has to appear together with chart 1, while chart 4, also without a well, stays
    // hidden as JP's private chart.
    EXPECT_EQ(multi, (std::vector<int>{1, 5}));
    EXPECT_EQ(values.rows[std::size_t(rowOf(1))].cells[2], "(multi well)");
    EXPECT_EQ(values.rows[std::size_t(rowOf(1))].cells[4], "    0.29m -  2500.70m");
    values.multiWell = 0;
    values.wellName = "%";
    values.name = "";  // an emptied filter lists nothing
    EXPECT_TRUE(listed().empty());
}

TEST_P(ChartManager, AnotherUsersChartIsRefusedBeforeAnythingIsAsked)
{
    listed();
    // Chart 3 is listed because it is public, so the user can pick it, and each action has to
    // check the owner itself.
    const int row = rowOf(3);
    ASSERT_GE(row, 0);
    const struct {
        const char* refusal;
        std::function<bool()> act;
    } cases[] = {
        {"Cannot rename this chart because you are not the owner.",
         [&] { return values.rename(nullptr, row, "GULF", "Renamed"); }},
        {"Cannot make this chart public because you are not the owner.",
         [&] { return values.setPublic(nullptr, row, true); }},
        {"Cannot make this chart private because you are not the owner.",
         [&] { return values.setPublic(nullptr, row, false); }},
        {"Cannot delete this chart because you are not the owner.", [&] { return values.remove(nullptr, row); }},
    };
    for (const auto& c : cases) {
        boxes->clear();
        EXPECT_FALSE(c.act());
        // Exactly one box, the refusal: a confirmation asked before the owner check would make it
        // two.
        ASSERT_EQ(boxes->shown().size(), 1u) << c.refusal;
        EXPECT_EQ(boxes->shown()[0].text, c.refusal);
        EXPECT_EQ(boxes->shown()[0].title, "Chart Owner");
        EXPECT_EQ(boxes->shown()[0].style, MB_OK | MB_ICONSTOP);
    }
    // All four rows are still there, and the flag below is unchanged by either of the two sharing
    // calls.
    EXPECT_EQ(rowsOfChart(3), 4);
    EXPECT_EQ(stored(3, "global"), "Y");
}

TEST_P(ChartManager, RenameRefusesATakenNameAndStoresTheNewOne)
{
    listed();
    // The index stays valid for the whole test, as a rename changes the row in place and no new
    // search follows.
    const int row = rowOf(2);
    // Taken by another user's chart, in another letter case.
    EXPECT_FALSE(values.rename(nullptr, row, "gulf", "GULF OVERVIEW"));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Cannot rename this chart. Another chart \nhas the same project/name.");
    EXPECT_EQ(boxes->shown()[0].title, "Duplicate Chart");
    EXPECT_EQ(stored(2, "name"), "Wildcat log");
    // Names that do not fit their fields: each names its field.
    const std::string tooLong = "The chart name is longer than 79 characters. Please shorten it.";
    // 26 letters are one more than the project allows. The length 8 (4 + 1 + 3) keeps the text
    // after the NUL, which a plain literal would lose.
    for (const auto& [project, name, refusal] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"NORTH SEA", std::string(10000, 'n'), tooLong},
             {std::string(26, 'P'), "Wildcat", "The project is longer than 25 characters. Please shorten it."},
             {"NORTH SEA", std::string("Wild\0cat", 8),
              "The chart name holds a NUL character, which cannot be stored. Please remove it."}}) {
        boxes->clear();
        EXPECT_FALSE(values.rename(nullptr, row, project, name));
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, refusal);
        EXPECT_EQ(boxes->shown()[0].title, "Rename Chart");
    }
    EXPECT_EQ(stored(2, "name"), "Wildcat log");
    // Its own names in another case pass.
    boxes->clear();
    EXPECT_TRUE(values.rename(nullptr, row, "North Sea", "Wildcat Log"));
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(stored(2, "project"), "North Sea");
    EXPECT_EQ(stored(2, "name"), "Wildcat Log");
    // The listed row takes the new name at once, without another search.
    EXPECT_EQ(values.rows[std::size_t(row)].cells[3], "Wildcat Log");
}

TEST_P(ChartManager, RenameRefusesANameThatDiffersOnlyInCapitalsBeyondAscii)
{
    // Chart 3 is in the project GULF, so renaming chart 2 into 'gulf' with this name in other
    // capitals is a true duplicate.
    const int slot = executeSql("UPDATE VXCHARTS SET name = 'Été Ωμέγα щука 0.29' WHERE chart_id = 3");
    ASSERT_NE(slot, 0);
    closeStatement(slot);
    ASSERT_TRUE(commitTransaction());
    listed();
    const int row = rowOf(2);
    for (const char* name : {"ÉTÉ ΩΜΈΓΑ ЩУКА 0.29", "été ωμέγα Щука 0.29"}) {
        SCOPED_TRACE(name);
        boxes->clear();
        EXPECT_FALSE(values.rename(nullptr, row, "gulf", name));
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "Cannot rename this chart. Another chart \nhas the same project/name.");
        EXPECT_EQ(stored(2, "name"), "Wildcat log");
    }
    // Another accent is another name.
    boxes->clear();
    // È in place of the second É makes it a different name, so folding must change the case of a
    // letter but not drop its accent.
    EXPECT_TRUE(values.rename(nullptr, row, "gulf", "ÉTÈ ΩΜΈΓΑ ЩУКА 0.29"));
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(stored(2, "name"), "ÉTÈ ΩΜΈΓΑ ЩУКА 0.29");
}

TEST_P(ChartManager, SharingAsksAndChangesOnlyTheFlag)
{
    // Chart 5 has no well, so it is listed among the multi-well charts alone.
    values.multiWell = 1;
    listed();
    const int row = rowOf(5);  // public, and owned through an abbreviation stored in lower case
    ASSERT_GE(row, 0);
    // After a No the flag must stay as it is. The boxes are not cleared in this test, so index 0
    // remains this first question and back() is the last one.
    boxes->answer(IDNO);
    EXPECT_FALSE(values.setPublic(nullptr, row, false));
    EXPECT_EQ(stored(5, "global"), "Y");
    EXPECT_EQ(boxes->shown()[0].text, "Confirm revoking public access to this chart?");
    EXPECT_EQ(boxes->shown()[0].title, "Private Chart");
    boxes->answer(IDYES);
    EXPECT_TRUE(values.setPublic(nullptr, row, false));
    EXPECT_EQ(stored(5, "global"), "N");
    EXPECT_EQ(values.rows[std::size_t(row)].cells[0], "no");
    boxes->answer(IDYES);
    EXPECT_TRUE(values.setPublic(nullptr, row, true));
    EXPECT_EQ(stored(5, "global"), "Y");
    // The change writes the flag alone and must not rewrite the owner in capitals.
    EXPECT_EQ(stored(5, "owner"), "adm");
    EXPECT_EQ(boxes->shown().back().text, "Confirm granting public access to this chart?");
    EXPECT_EQ(boxes->shown().back().title, "Public Chart");
}

TEST_P(ChartManager, DeleteIsWholeOrNothing)
{
    listed();
    // The third statement fails: the rows deleted before it come back.
    data->exec("DROP TABLE VXCHCLIN");
    boxes->answer(IDYES);
    // The panel and trace rows are deleted before the missing table is reached, so they are what
    // the rollback has to bring back.
    EXPECT_FALSE(values.remove(nullptr, rowOf(2)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VXCHPANL WHERE chart_id=2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VXLOGTRC WHERE chart_id=2"), 1);
    EXPECT_EQ(stored(2, "name"), "Wildcat log");
    EXPECT_GE(rowOf(2), 0) << "still listed";
    // The first box is the confirmation, the second the error, which names the table that failed.
    ASSERT_GE(boxes->shown().size(), 2u);
    EXPECT_NE(boxes->shown()[1].text.find("VXCHCLIN"), std::string::npos) << boxes->shown()[1].text;
    // A later commit elsewhere stores nothing of it.
    EXPECT_TRUE(commitWork());
    // Had the two deletions merely been left pending, the commit above would have made them final
    // and this count would be 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VXCHPANL WHERE chart_id=2"), 1);
}

TEST_P(ChartManager, DeleteRemovesEveryRowOfTheChartAndItsListing)
{
    listed();
    boxes->answer(IDYES);
    ASSERT_TRUE(values.remove(nullptr, rowOf(2)));
    EXPECT_EQ(boxes->shown()[0].text, "Confirm deletion of this chart?");
    EXPECT_EQ(boxes->shown()[0].title, "Delete Chart");
    EXPECT_EQ(rowsOfChart(2), 0);
    EXPECT_EQ(rowsOfChart(3), 4) << "another chart's rows stay";
    // The chart leaves the rows without a new search, and chart 3 remains as the single one.
    EXPECT_EQ(rowOf(2), -1);
    EXPECT_EQ(values.rows.size(), 1u);
}

TEST_P(ChartManager, TheDialogListsAndActsOnTheActiveRow)
{
    setDialogDriver([](zFormDialog& d) {
        // The cast to a reference throws if the menu command opens some other dialog.
        auto& manager = dynamic_cast<DChartManager&>(d);
        EXPECT_EQ(manager.text(), "Charts");
        EXPECT_EQ(d.control(IDC_CHARTS_PROJECT)->text(), "%");
        EXPECT_EQ(manager.selectedRow(), -1);
        manager.deleteChart();  // nothing chosen: nothing happens
        // Of the two charts listed by default this leaves chart 2, which belongs to the user and
        // can therefore be shared.
        d.control(IDC_CHARTS_PROJECT)->setText("north%");
        manager.search();
        ASSERT_EQ(manager.values.rows.size(), 1u);
        EXPECT_EQ(manager.table()->cellText(0, 3), "Wildcat log");
        // The active cell decides which row makePublic() works on.
        manager.table()->setActiveCell(0, 0);
        manager.makePublic();
        EXPECT_EQ(manager.table()->cellText(0, 0), "yes");
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(&d, std::string(keep) + "/chart-manager.png");
        d.pressCancel();
    });
    // Queued before the command, since the question comes up while the dialog is still running
    // inside it.
    boxes->answer(IDYES);
    EXPECT_EQ(main->command(IDM_MANAGE_CHARTS), 1);
    // Leaving by Cancel does not take the change back: it was stored when the question was
    // answered.
    EXPECT_EQ(stored(2, "global"), "Y");
}

// Runs the tests above once for each database kind of the suite.
VX_DB_SUITE(ChartManager);
