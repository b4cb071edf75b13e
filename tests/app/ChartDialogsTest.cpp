// The chart dialogs: what the save dialog does with each answer of the chart
// save, which stored charts the open dialog lists and how it shows them, the
// project chooser and the rename dialog; mostly through their values, then
// through their forms as a user drives them.
#include "app/charts/DRenameChart.h"
#include "app/charts/DSaveChart.h"
#include "app/charts/DSelectChart.h"
#include "app/charts/DSelectProject.h"
#include "app/charts/SelectChartMngCharts.h"
#include "app/wells/Dwsearch3.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartCatalogue.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zTable.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One recorded call of SaveChartValues::store. The members stand in the order of the callback's
// arguments, because the recording lambda fills them by position.
struct StoreCall {
    int chartId, publicFlag;
    std::string owner, project, name;
    bool operator==(const StoreCall&) const = default;
};

// The fixture of the dialog tests. Its charts are chosen so that each filter has rows to keep and
// rows to drop, and the tests name them by chart_id. The user is ADM with user id 1, and JP is the
// other user, so changing an owner, flag, well or date here changes the lists expected further
// down.
class ChartDialogs : public MainWindowTest {
protected:
    void prepare(AppDatabase& db) override
    {
        // The code is W-7 here and w-7 in WELLS on purpose. The single-well search joins the two
        // whatever their case, while the lookup of a well name for a row text wants the same
        // spelling, so one and the same well shows its name in one mode and an empty cell in the
        // other.
        db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (77, 'W-7')");
        db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('w-7', 'Wildcat Seven', 'W')");
        db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1234, 'E-1')");
        db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('E-1', 'Elevation One', 'O')");
        // Chart 5 points to well 555, which has no WELL_IDENT row: it drops out of the single-well
        // list but stays among all charts with an empty well cell. Chart 6 has the project NORTH
        // SEAS to tell a whole match from a pattern, and chart 7 has trailing blanks after NORTH
        // SEA to show that they do not count. Chart 4 is private to JP, so ADM must not see it
        // under either choice.
        const char* charts[] = {
            "(1, 'ADM', 'Y', 'Wells A to E', 'NORTH SEA', NULL, 0, 2500.5, 'M', 2500, 1, '2024-03-05', 2, "
            "'2024-06-07')",
            "(2, 'ADM', 'N', 'Wildcat log', 'NORTH SEA', 77, 100, 200.25, 'F', 500, 1, '2024-01-02', NULL, "
            "'2024-01-02')",
            "(3, 'JP', 'Y', 'Gulf overview', 'GULF', 77, 0, 1000, 'M', 1000, 2, '2023-12-31', NULL, NULL)",
            "(4, 'JP', 'N', 'Private of JP', 'GULF', 1234, 0, 1000, 'M', 1000, 2, NULL, NULL, NULL)",
            "(5, 'ADM', 'Y', 'Orphan well chart', 'NORTH SEA', 555, 0, 1000, 'M', 1000, 0, NULL, NULL, NULL)",
            "(6, 'ADM', 'N', 'Another', 'NORTH SEAS', NULL, 0, 10, 'M', 250, 1, NULL, NULL, '2024-06-07')",
            "(7, 'JP', 'Y', 'Trailing blanks', 'NORTH SEA  ', NULL, 0, 10, 'M', 250, 2, NULL, NULL, '2023-01-01')",
        };
        for (const char* row : charts)
            db.exec(std::string("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, "
                                "base_depth, units, scale, creator, created, modifier, modified) VALUES ") +
                    row);
    }
    void TearDown() override
    {
        // The driver lambdas hold references to locals of the test body, which are gone by now, so
        // the driver is taken away before the window is torn down.
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
    }

    // The chart ids that a search lists, in its order or sorted.
    static std::vector<int> listed(OpenChartValues& v, bool inOrder)
    {
        std::vector<int> ids;
        // No chart has the id -1, so a search that fails cannot pass for one that finds nothing.
        if (!v.search())
            return {-1};
        for (const auto& row : v.rows)
            ids.push_back(row.chartId);
        // Sorting makes the comparison independent of the list's order, so the expected ids must
        // then be written in ascending order.
        if (!inOrder)
            std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids, sorted, that the Open Chart list of the user's own charts
    // gives for what is typed.
    static std::vector<int> listedFor(int wellMode, const std::string& project, const std::string& name,
                                      const std::string& wellName)
    {
        OpenChartValues v;
        v.visibility = IDC_OPEN_PRIVATE;
        v.wellMode = wellMode;
        v.project = project;
        v.name = name;
        v.wellName = wellName;
        // The ids come back ascending, and a failed search gives {-1} here too.
        return listed(v, false);
    }
};

// Names folded as under a driver built with its own SQLite, which the
// program cannot give its folding function: SQLite's UPPER folds ASCII
// letters only. On MariaDB nothing changes.
class ChartDialogsAsciiUpper : public ChartDialogs {
protected:
    void prepare(AppDatabase& db) override
    {
        // The base charts stay in place beside well 88 and chart 20, so a filter that lets too
        // much through lists an extra id and does not go unnoticed.
        ChartDialogs::prepare(db);
        db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (88, 'H-1')");
        db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('H-1', 'Hérrow-1', 'W')");
        db.exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, "
                "units, scale, creator) VALUES (20, 'ADM', 'N', 'été correlation', 'Études', 88, 0, 2048.29, 'M', "
                "500, 1)");
        // This must happen before the test body, which expects the notice about ASCII letters to
        // have been shown already. TearDown sets it back to true, so that later tests fold every
        // letter again.
        reachSqliteUnderDriver(false);
    }
    void TearDown() override
    {
        // The base is torn down first, while the setting is still the one the test ran with, and
        // the setting is restored last.
        ChartDialogs::TearDown();
        reachSqliteUnderDriver(true);
    }
};

} // namespace

TEST_P(ChartDialogsAsciiUpper, TypedNamesAreFoldedAsTheDatabaseFoldsStoredOnesAndTheLoginSaysHowFar)
{
    // On SQLite this fixture expects the notice and the narrower matches; on the other database
    // there is no notice and every letter folds.
    const bool asciiOnly = GetParam() == DbKind::SQLite;
    const std::vector<std::string> notice = {
        "On this database case-blind search covers ASCII letters only: a name with other letters (é, ø, Ж) is "
        "found with those letters typed as stored, and charts whose names differ only in their capitals are kept "
        "apart."};
    EXPECT_EQ(boxes->texts(), asciiOnly ? notice : std::vector<std::string>{});
    // The first flag holds where all letters fold, the second where ASCII letters alone do. They
    // differ just in the rows that type an accented letter in another case than the stored one.
    struct Case {
        const char *project, *chartName, *wellName;
        bool found, foundAsciiOnly;
    };
    // With ASCII folding the stored name 'été correlation' becomes 'éTé CORRELATION'. Typing 'été
    // CORRELATION' folds to the same text and is found, while 'ÉTÉ%' keeps its capital É and
    // misses it.
    const Case cases[] = {
        {"%", "été%", "%", true, true},
        {"%", "été CORRELATION", "%", true, true},
        {"%", "ÉTÉ%", "%", true, false},
        {"Études", "%", "%", true, true},
        {"études", "%", "%", true, false},
        {"%", "%", "Hérrow-1", true, true},
        {"%", "%", "hérrow%", true, true},
        {"%", "%", "HÉRROW-1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " " + c.chartName + " " + c.wellName);
        const bool found = asciiOnly ? c.foundAsciiOnly : c.found;
        // Single-well mode is used for all cases because the well name filter counts in that mode
        // alone. Chart 2 is also a single-well chart of ADM, so each case has to exclude it by
        // project, name or well.
        EXPECT_EQ(listedFor(IDC_OPEN_SINGLE_WELL, c.project, c.chartName, c.wellName),
                  found ? std::vector<int>{20} : std::vector<int>{});
        // The chart manager builds its own search, which must find the same chart for the same
        // typed text. The false asks for single-well charts, and the user ADM is needed because
        // chart 20 is private.
        ChartSearch search;
        search.project = c.project;
        search.name = c.chartName;
        search.wellName = c.wellName;
        search.user = "ADM";
        std::vector<ListedChart> charts;
        ASSERT_TRUE(listManagedCharts(search, false, charts));
        EXPECT_EQ(charts.size(), found ? 1u : 0u);
    }
    // The well search of the Well menu.
    for (const auto& [typed, found, foundAsciiOnly] :
         std::vector<std::tuple<std::string, bool, bool>>{{"Hérrow-1", true, true}, {"HÉRROW-1", true, false}}) {
        SCOPED_TRACE(typed);
        WellSearchValues v;
        v.name = typed;
        std::optional<WellSearchNotice> notice;
        ASSERT_TRUE(v.search(notice));
        std::vector<std::string> wells;
        for (const WellSearchRow& row : v.rows)
            wells.push_back(row.name);
        // The row shows the name as stored, not as typed or folded, so both spellings lead to the
        // same expected text.
        EXPECT_EQ(wells, (asciiOnly ? foundAsciiOnly : found) ? std::vector<std::string>{"Hérrow-1"}
                                                               : std::vector<std::string>{});
    }
}

// Runs the save dialog's OK against a scripted chart save, so no chart row is written. In the
// script 0 means stored, a positive number is the id of a chart that already has these names, -1
// means not the owner, and -2 and -3 are database failures.
TEST_P(ChartDialogs, SaveAnswersEachResultOfTheChartSave)
{
    struct Case {
        const char* name;
        std::string project, chartName;
        int visibility;
        std::vector<int> results;   // the chart save's answers, in order
        std::vector<int> answers;   // the user's answers to the boxes
        int stored;
        std::vector<std::string> boxes;
        // The first call carries -2 in place of a chart id. After a Yes the second call carries
        // the id that the first one returned: results {1, 0} give the calls {-2, 1}.
        std::vector<int> storedOver; // chart ids of the save calls
        // An empty text means that the preference has no row at all, which differs from a stored
        // "0".
        const char* defaultPublic;   // CH_DEFPUB written, "" none
    };
    // Alternates two letters that take two bytes each in UTF-8. 79 letters are 158 bytes and must
    // pass a limit of 79, so a check that counts bytes would fail the test.
    auto cyrillic = [](int letters) {
        std::string text;
        for (int n = 0; n < letters; ++n)
            text += n % 2 ? "ж" : "Д";
        return text;
    };
    const std::string exists = "This chart already exists. Overwrite?";
    const std::string owner = "Cannot save this chart because you are not the owner.";
    const std::string database = "Database problem saving the chart";
    // Input that is empty, too long or holds a NUL is refused before the save is called, hence the
    // empty call lists. If the overwriting call itself reports another chart, as in {3, 4}, there
    // is no second overwrite question: the message names chart 4 from its stored row. The NUL case
    // passes its length of 12 (5 + 1 + 6), since a plain literal would end at the NUL.
    const Case cases[] = {
        {"stored as new", "NORTH SEA", "New chart", IDC_SAVE_PUBLIC, {0}, {}, 1, {}, {-2}, ""},
        {"a name of blanks is empty", "NORTH SEA", "   ", IDC_SAVE_PRIVATE, {}, {}, 0,
         {"Both the project and chart name must be entered."}, {}, ""},
        {"trailing blanks and tabs go", "NORTH SEA \t", "Chart \r\n", IDC_SAVE_PRIVATE, {0}, {}, 1, {}, {-2}, "0"},
        {"duplicate, overwrite refused", "NORTH SEA", "Wells A to E", IDC_SAVE_PUBLIC, {1}, {IDNO}, 0, {exists},
         {-2}, ""},
        {"duplicate, overwritten", "NORTH SEA", "wells a to e", IDC_SAVE_PUBLIC, {1, 0}, {IDYES}, 1, {exists},
         {-2, 1}, ""},
        {"duplicate of another user's chart", "GULF", "Gulf overview", IDC_SAVE_PUBLIC, {3, -1}, {IDYES}, 0,
         {exists, owner}, {-2, 3}, ""},
        {"another duplicate after overwriting", "GULF", "Gulf overview", IDC_SAVE_PUBLIC, {3, 4}, {IDYES}, 0,
         {exists,
          "The chart was not stored: The chart \"Private of JP\" in project \"GULF\" has the same project and name "
          "in other capitals. Please rename one of them."},
         {-2, 3}, ""},
        {"database failure, default switched all the same", "A", "B", IDC_SAVE_PRIVATE, {-3}, {}, 0, {database},
         {-2}, "0"},
        {"failure of a reading query", "A", "B", IDC_SAVE_PUBLIC, {-2}, {}, 0, {database}, {-2}, ""},
        // Fields are measured in characters: two bytes each here.
        {"a name of 79 Cyrillic letters fits", cyrillic(25), cyrillic(79), IDC_SAVE_PUBLIC, {0}, {}, 1, {}, {-2},
         ""},
        {"a name too long", "NORTH SEA", cyrillic(80), IDC_SAVE_PUBLIC, {}, {}, 0,
         {"The chart name is longer than 79 characters. Please shorten it."}, {}, ""},
        {"a name far too long", "NORTH SEA", std::string(10000, 'n'), IDC_SAVE_PUBLIC, {}, {}, 0,
         {"The chart name is longer than 79 characters. Please shorten it."}, {}, ""},
        {"a project too long", cyrillic(26), "Chart", IDC_SAVE_PUBLIC, {}, {}, 0,
         {"The project is longer than 25 characters. Please shorten it."}, {}, ""},
        {"a NUL in the name", "NORTH SEA", std::string("Wells\0A to E", 12), IDC_SAVE_PUBLIC, {}, {}, 0,
         {"The chart name holds a NUL character, which cannot be stored. Please remove it."}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no stored preference and Public as the default. A public save then
        // has nothing to change and leaves no row, while a private one writes "0", even when the
        // save fails afterwards.
        data->exec("DELETE FROM PREF_USER");
        CH_DEFPUB = 1;
        boxes->clear();
        // The answers are queued before OK is pressed, since the boxes are answered during the
        // call to ok().
        for (int a : c.answers)
            boxes->answer(a);
        // Marks the chart as changed, so that the check after the save can tell whether a stored
        // chart clears the mark and a refused one keeps it.
        chartDocument->setModified(1);
        std::vector<StoreCall> calls;
        std::size_t next = 0;
        SaveChartValues v;
        v.project = c.project;
        v.name = c.chartName;
        v.visibility = c.visibility;
        // Past the end of the script the answer is 0, so an unexpected extra call does not read
        // beyond the vector; it shows up as one id too many in the recorded calls.
        v.store = [&](int id, int pub, const std::string& o, const std::string& p, const std::string& n) {
            calls.push_back({id, pub, o, p, n});
            return next < c.results.size() ? c.results[next++] : 0;
        };
        EXPECT_EQ(v.ok(main.get()), c.stored);
        EXPECT_EQ(boxes->texts(), c.boxes);
        std::vector<int> ids;
        for (const StoreCall& call : calls) {
            ids.push_back(call.chartId);
            EXPECT_EQ(call.owner, "ADM");
            EXPECT_EQ(call.publicFlag, c.visibility == IDC_SAVE_PUBLIC ? 1 : 0);
            // Compared with v and not with the case, because ok() trims the names in place: a
            // typed "NORTH SEA \t" reaches the save as "NORTH SEA".
            EXPECT_EQ(call.project + "|" + call.name, v.project + "|" + v.name);
        }
        EXPECT_EQ(ids, c.storedOver);
        // The mark is cleared by a successful save alone. After a refusal or failure the chart
        // must still count as changed, or the user could lose the work.
        EXPECT_EQ(chartDocument->isModified(), c.stored ? 0 : 1);
        auto prefs = userPreferences(1);
        EXPECT_EQ(prefs.count("CH_DEFPUB") ? prefs["CH_DEFPUB"] : "", c.defaultPublic);
    }
    // The names are stored without their trailing blanks.
    SaveChartValues trimmed;
    trimmed.project = "P \t";
    trimmed.name = "N  ";
    trimmed.store = [](int, int, const std::string&, const std::string&, const std::string&) { return 0; };
    // The parent window may be null here, as no box has to be shown.
    trimmed.ok(nullptr);
    EXPECT_EQ(trimmed.project + "|" + trimmed.name, "P|N");
}

// Two charts whose names fold to the same capitals, as a table whose unique
// index folds ASCII letters only lets another program store them (MariaDB's
// folds every letter and holds no such pair).
TEST_P(ChartDialogs, ChartsWhoseNamesFoldAlikeAreEachSavedInPlaceOrTheClashIsNamed)
{
    // The second of the two rows below could not be inserted where the index folds every letter.
    if (GetParam() != DbKind::SQLite)
        GTEST_SKIP() << "the unique index folds every letter";
    // Folding ASCII letters alone gives 'DéMO é' for this name and leaves the next one 'DÉMO É',
    // so the index sees two names. Folding every letter gives 'DÉMO É' for both.
    data->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
               "scale, creator) VALUES (30, 'ADM', 'N', 'Démo é', 'NORTH SEA', NULL, 0, 2048.29, 'M', 500, 1)");
    data->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
               "scale, creator) VALUES (31, 'ADM', 'N', 'DÉMO É', 'NORTH SEA', NULL, 0, 2048.29, 'M', 500, 1)");
    // Queries afresh at each call, so the rows show what the last save left. The columns come
    // joined with '|': id, name, top depth.
    auto stored = [] {
        return queryRows("SELECT chart_id, name, top_depth FROM VXCHARTS WHERE chart_id IN (30, 31) ORDER BY chart_id",
                         3);
    };
    const std::string exists = "This chart already exists. Overwrite?";
    // The '%' marks the place of the chart name, which naming() fills in. It must stay the first
    // '%' in the text.
    const std::string clash = "The chart was not stored: The chart \"%\" in project \"NORTH SEA\" has the same "
                              "project and name in other capitals. Please rename one of them.";
    auto naming = [&](const std::string& name) { return clash.substr(0, clash.find('%')) + name +
                                                        clash.substr(clash.find('%') + 1); };
    // Each saved in place, with a changed top that shows it was written.
    const std::pair<int, float> inPlace[] = {{30, 0.7f}, {31, 9.6666f}};
    // Saving a loaded chart writes to its own row, so no question is expected although another
    // chart folds to the same names.
    for (const auto& [id, top] : inPlace) {
        SCOPED_TRACE(id);
        boxes->clear();
        ASSERT_EQ(chartDocument->loadChart(id, nullptr), 1);
        // The top depth is the one value that changes; the others are the current globals. They
        // are set by loading the chart, so this has to come after loadChart().
        main->setChartDepths(top, CH_BDEPTH, CH_SCALE, CH_WELL);
        chartDocument->setModified(1);
        EXPECT_TRUE(main->saveChart());
        EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
        EXPECT_EQ(chartDocument->isModified(), 0);
    }
    std::vector<std::string> rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    // 0.7f is not exactly 0.7, and the two databases may print it with different digits, so the
    // row is compared with its numbers shortened.
    EXPECT_EQ(shortestNumbers(rows[0], true), "30|Démo é|0.7");
    EXPECT_EQ(shortestNumbers(rows[1], true), "31|DÉMO É|9.6666");

    // Saved as a name that both fold to: the overwritten chart's names would
    // clash with the other's, which is said, naming it; nothing is stored.
    struct Case {
        const char* name;
        std::vector<std::string> boxes;  // the clash message: any of the two charts
        int stored;
    };
    // 'DÉMO É' is exactly the name of chart 31, so overwriting that chart leaves its names as they
    // are and nothing clashes. 'démo É' equals neither stored name, so overwriting either chart
    // would rename it to something that still folds like the other, and the save is refused.
    const Case cases[] = {
        {"démo É", {exists, "clash"}, 0},
        {"DÉMO É", {exists}, 1},  // over the chart of exactly that name
        {"Démo é", {exists}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        // One Yes is enough: the overwrite question is the single question asked, and the clash
        // message that may follow is no question.
        boxes->answer(IDYES);
        chartDocument->setModified(1);
        SaveChartValues v;
        v.project = "NORTH SEA";
        v.name = c.name;
        v.visibility = IDC_SAVE_PRIVATE;
        // v.store is left as constructed here, unlike in the scripted test, so the rows read back
        // below show what the save really did.
        EXPECT_EQ(v.ok(main.get()), c.stored);
        std::vector<std::string> shown = boxes->texts();
        // Either chart may be the one named, so both exact messages are reduced to one word. Any
        // other text stays as it is and fails the comparison.
        if (shown.size() == 2 && (shown[1] == naming("Démo é") || shown[1] == naming("DÉMO É")))
            shown[1] = "clash";
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(chartDocument->isModified(), c.stored ? 0 : 1);
        if (c.stored) {
            // After overwriting, the document goes on as the chart it replaced, so its id must be
            // that of the row with exactly the typed name.
            EXPECT_EQ(chartDocument->chartId(), std::string(c.name) == "Démo é" ? 30 : 31);
        }
        rows = stored();
        ASSERT_EQ(rows.size(), 2u);
        // The text after the last '|' is the top depth, which an overwrite may change. It is cut
        // off, leaving the id and the name, which must not move between the two rows.
        EXPECT_EQ(rows[0].substr(0, rows[0].rfind('|')), "30|Démo é");
        EXPECT_EQ(rows[1].substr(0, rows[1].rfind('|')), "31|DÉMO É");
    }
}

TEST_P(ChartDialogs, SaveDialogOpensWithTheChartAndForcesTypedProjectsToCapitals)
{
    // A project set by the program keeps its mixed case in the field; the capitals are forced on
    // typed letters alone, as the typing below shows.
    chartDocument->setProjectAndName("Mixed Case", "Chart");
    // With 0 as the default the dialog must open with Private chosen.
    CH_DEFPUB = 0;
    bool checked = false;
    // The driver acts as the user while dialog.run() is running, so the control checks see the
    // opened form.
    setDialogDriver([&](zFormDialog& d) {
        auto& dialog = static_cast<DSaveChart&>(d);
        EXPECT_EQ(d.text(), "Save as Chart");
        EXPECT_EQ(d.control(IDC_SAVE_PROJECT)->text(), "Mixed Case");
        EXPECT_EQ(d.control(IDC_SAVE_NAME)->text(), "Chart");
        EXPECT_EQ(d.control(IDC_SAVE_PROJECT)->backgroundColor(), zColor(0, 255, 255));
        EXPECT_TRUE(static_cast<zRadioButton*>(d.control(IDC_SAVE_PRIVATE))->isChecked());
        d.control(IDC_SAVE_PROJECT)->setText("");
        // The field is emptied and given the focus first, so that the typed letters are its whole
        // content.
        d.control(IDC_SAVE_PROJECT)->setFocus();
        zSimulateTyping(d.control(IDC_SAVE_PROJECT), "north sea");
        EXPECT_EQ(d.control(IDC_SAVE_PROJECT)->text(), "NORTH SEA");
        // The picture is written just when the environment variable names a folder; the test's
        // result does not depend on it.
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(&d, std::string(keep) + "/save-chart.png");
        // Replaces the chart save with one that reports success. It must be in place before OK is
        // pressed, or the real save would run.
        dialog.values.store = [](int, int, const std::string&, const std::string&, const std::string&) { return 0; };
        d.pressOk();
        checked = true;
    });
    DSaveChart dialog(main.get());
    EXPECT_EQ(dialog.run(), 1);
    // Shows that the driver ran to its end. Without this, a driver that was not called would let
    // its checks be skipped in silence.
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.values.project, "NORTH SEA");
}

TEST_P(ChartDialogs, OpenListsTheChartsOfEachChoice)
{
    struct Case {
        const char* name;
        int visibility, wellMode;
        const char *project, *chartName, *wellName;
        int byDate;
        // The two sorting cases set this to true; the others list their ids in ascending order to
        // match the sorted result.
        bool inOrder;  // else compared as a set
        std::vector<int> ids;
    };
    // Private means the user's own charts whatever their flag, so charts 1 and 5 appear though
    // they are public. Public means the flag is Y whoever the owner is, which brings in JP's
    // charts 3 and 7.
    const int PRI = IDC_OPEN_PRIVATE, PUB = IDC_OPEN_PUBLIC;
    const int ONE = IDC_OPEN_SINGLE_WELL, MULTI = IDC_OPEN_MULTI_WELL, ALL = IDC_OPEN_ALL_CHARTS;
    // By name, Orphan, Wells and Wildcat give {5, 1, 2}. By date, chart 1 was modified in June
    // 2024, chart 2 in January 2024 and chart 5 has no date, which puts it last: {1, 2, 5}. An
    // emptied filter is not the same as '%': it matches nothing.
    const Case cases[] = {
        {"own charts, all kinds", PRI, ALL, "%", "%", "%", 0, false, {1, 2, 5, 6}},
        {"public charts, the user's own too", PUB, ALL, "%", "%", "%", 0, false, {1, 3, 5, 7}},
        {"single well: joined to its well whatever the codes' case", PUB, ONE, "%", "%", "%", 0, false, {3}},
        {"multi-well: no well", PUB, MULTI, "%", "%", "%", 0, false, {1, 7}},
        {"a project without '%' compares whole, trimmed", PUB, ALL, "north sea", "%", "%", 0, false, {1, 5, 7}},
        {"a project with '%' is a pattern", PRI, ALL, "NORTH%", "%", "%", 0, false, {1, 2, 5, 6}},
        {"names match whole, any case", PRI, ALL, "%", "wildcat LOG", "%", 0, false, {2}},
        {"names with '%'", PRI, ALL, "%", "W%", "%", 0, false, {1, 2}},
        {"an emptied field lists nothing", PRI, ALL, "", "%", "%", 0, false, {}},
        {"... also the name field", PRI, ALL, "%", "", "%", 0, false, {}},
        {"well names in single-well mode", PRI, ONE, "%", "%", "wild%", 0, false, {2}},
        {"... ignored in the other modes", PRI, ALL, "%", "%", "nothing", 0, false, {1, 2, 5, 6}},
        {"by chart name", PRI, ALL, "NORTH SEA", "%", "%", 0, true, {5, 1, 2}},
        {"newest modification first", PRI, ALL, "NORTH SEA", "%", "%", 1, true, {1, 2, 5}},
        {"a quote in a filter is only text", PRI, ALL, "' OR 'X'='X", "%", "%", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenChartValues v;
        v.visibility = c.visibility;
        v.wellMode = c.wellMode;
        v.project = c.project;
        v.name = c.chartName;
        v.wellName = c.wellName;
        v.byDate = c.byDate;
        EXPECT_EQ(listed(v, c.inOrder), c.ids);
    }
    // An empty result, or a quote in a filter, must not bring up an error box.
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(ChartDialogs, OpenAndTheManagerFindNamesBeyondAsciiTypedInAnyCase)
{
    for (const std::string sql : {
             "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (88, 'H-1')",
             "INSERT INTO WELLS (well_code, well_name, type) VALUES ('H-1', 'Hérrow-1', 'W')",
             "INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
             "scale, creator) VALUES (20, 'ADM', 'N', 'été correlation', 'Études', NULL, 0, 2048.29, 'M', 500, 1)",
             "INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
             "scale, creator) VALUES (21, 'ADM', 'N', 'Ωμέγα section', 'ΕΛΛΆΔΑ', NULL, 0, 10, 'M', 500, 1)",
             "INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
             "scale, creator) VALUES (22, 'ADM', 'N', 'Щучье разрез', 'Сибирь', NULL, 0, 10, 'M', 500, 1)",
             "INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
             "scale, creator) VALUES (23, 'ADM', 'N', 'Ascii name', 'NORTH SEA', 88, 0, 9.6666, 'F', 500, 1)",
         }) {
        // A result of 0 means that the statement failed. Any other number is a statement slot,
        // which is given back at once because an INSERT has no rows to read.
        const int slot = executeSql(sql);
        ASSERT_NE(slot, 0) << sql;
        closeStatement(slot);
    }
    ASSERT_TRUE(commitTransaction());

    struct Case {
        const char *project, *chartName, *wellName;
        std::vector<int> ids;
    };
    // Case is folded but accents count, so 'ete%' and 'ΕΛΛΑΔΑ' find nothing. In 'Щ_ЧЬЕ%' the '_'
    // stands for 'у', which is two bytes in UTF-8; matching byte by byte would miss chart 22.
    const Case cases[] = {
        {"%", "été%", "%", {20}},
        {"%", "ÉTÉ CORRELATION", "%", {20}},
        {"%", "ete%", "%", {}},  // an accent is no letter case
        {"études", "%", "%", {20}},
        {"%", "ωμέγα%", "%", {21}},
        {"ελλάδα", "%", "%", {21}},
        {"ΕΛΛΑΔΑ", "%", "%", {}},
        {"%", "щучье%", "%", {22}},
        {"сиб%", "%", "%", {22}},
        {"%", "%_РАЗРЕЗ", "%", {22}},  // '_' is one letter, whatever its bytes
        {"%", "Щ_ЧЬЕ%", "%", {22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " " + c.chartName);
        // Charts 20 to 22 have no well here, so all charts are searched; single-well mode would
        // leave them out.
        EXPECT_EQ(listedFor(IDC_OPEN_ALL_CHARTS, c.project, c.chartName, c.wellName), c.ids);
    }
    // Well names in single-well mode, in the open dialog and the chart manager.
    for (const char* well : {"hérrow%", "HÉRROW-1", "h_rrow%"}) {
        SCOPED_TRACE(well);
        OpenChartValues v;
        v.visibility = IDC_OPEN_PRIVATE;
        v.wellMode = IDC_OPEN_SINGLE_WELL;
        v.project = v.name = "%";
        v.wellName = well;
        // Chart 2 is single-well and ADM's too, but its well is Wildcat Seven, so the well name
        // alone must separate it from chart 23.
        EXPECT_EQ(listed(v, false), std::vector<int>{23});
        ChartSearch search;
        search.wellName = well;
        search.user = "ADM";
        std::vector<ListedChart> charts;
        ASSERT_TRUE(listManagedCharts(search, false, charts));
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].well, "Hérrow-1");
    }
    for (const auto& [project, name, id] : std::vector<std::tuple<std::string, std::string, int>>{
             {"études", "été%", 20}, {"%", "ωμέγα section", 21}, {"СИБИРЬ", "%", 22}}) {
        SCOPED_TRACE(name);
        ChartSearch search;
        search.project = project;
        search.name = name;
        search.user = "ADM";
        std::vector<ListedChart> charts;
        // The true asks for multi-well charts, which these three are because their well_id is
        // NULL.
        ASSERT_TRUE(listManagedCharts(search, true, charts));
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].chartId, id);
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(ChartDialogs, OpenShowsTheRowTexts)
{
    OpenChartValues v;
    v.visibility = IDC_OPEN_PUBLIC;
    v.wellMode = IDC_OPEN_ALL_CHARTS;
    v.project = v.name = v.wellName = "%";
    ASSERT_TRUE(v.search());
    std::map<int, std::vector<std::string>> cells;
    // Keyed by chart id, so that the checks do not depend on the order of the list.
    for (const auto& row : v.rows)
        cells[row.chartId] = row.cells;
    ASSERT_EQ(cells.size(), 4u);
    using Cells = std::vector<std::string>;
    // The well's name looked up by its id, through codes that match exactly.
    EXPECT_EQ(cells[3], (Cells{"yes", "GULF", "", "Gulf overview", "    0.00m -  1000.00m", "1:1000",
                               "31-Dec-2023", "JP", "", ""}));
    // The cells run: public, project, well, name, depths, scale, created, creator, modified,
    // modifier. A chart without a well says so in the third cell. The depths have two decimals and
    // are padded to eight characters, so that 0 becomes four blanks and 0.00. User ids turn into
    // names: creator 1 is ADM and modifier 2 is JP.
    EXPECT_EQ(cells[1], (Cells{"yes", "NORTH SEA", "(multi well)", "Wells A to E", "    0.00m -  2500.50m", "1:2500",
                               "05-Mar-2024", "ADM", "07-Jun-2024", "JP"}));
    // A well id that matches nothing gives an empty cell, not the multi-well text. Missing dates
    // and the creator 0 are left empty as well.
    EXPECT_EQ(cells[5], (Cells{"yes", "NORTH SEA", "", "Orphan well chart", "    0.00m -  1000.00m", "1:1000", "", "",
                               "", ""}));
    v.visibility = IDC_OPEN_PRIVATE;
    v.wellMode = IDC_OPEN_SINGLE_WELL;
    ASSERT_TRUE(v.search());
    ASSERT_EQ(v.rows.size(), 1u);
    // This is the same well 77 that leaves the cell of chart 3 empty above; here the name comes
    // through the join, which ignores the case of the code. Units of F show a foot mark instead of
    // the m.
    EXPECT_EQ(v.rows[0].cells,
              (Cells{"no", "NORTH SEA", "Wildcat Seven", "Wildcat log", "  100.00' -   200.25'", "1:500", "02-Jan-2024",
                     "ADM", "02-Jan-2024", ""}));
}

TEST_P(ChartDialogs, OpenKeepsTheUsersChoicesAndChoosesOnlyAListedChart)
{
    data->exec("DELETE FROM PREF_USER");
    // The stored '2' stands for all charts and the '1' in the second key for sorting by date, as
    // the checks after fill() show.
    data->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'VXCHMW', '2'), "
               "(1, 'VXCHOID', '1')");
    CH_DEFPUB = 0;
    chartDocument->setProjectAndName("NORTH SEA", "Wells A to E");
    OpenChartValues v;
    // The project of the current chart becomes a pattern by adding '%', so that NORTH SEAS would
    // be found too. The chart's name is not taken over.
    v.fill();
    EXPECT_EQ(v.project, "NORTH SEA%");
    EXPECT_EQ(v.name, "%");
    EXPECT_EQ(v.wellName, "%");
    EXPECT_EQ(v.visibility, IDC_OPEN_PRIVATE);
    EXPECT_EQ(v.wellMode, IDC_OPEN_ALL_CHARTS);
    EXPECT_EQ(v.byDate, 1);

    EXPECT_EQ(v.choose(0), 0) << "nothing is listed before a search";
    v.visibility = IDC_OPEN_PUBLIC;
    v.wellMode = IDC_OPEN_MULTI_WELL;
    v.byDate = 0;
    // Public and multi-well together list charts 1 and 7, so the indexes 0 and 1 are valid below
    // and 2 is the first one past the end.
    ASSERT_TRUE(v.search());
    // A search with Public chosen makes Public the save dialog's default.
    EXPECT_EQ(CH_DEFPUB, 1);
    EXPECT_EQ(userPreferences(1)["CH_DEFPUB"], "1");
    // An index outside the rows returns 0 and leaves chosenChartId at -1, so a caller cannot open
    // a chart by mistake.
    EXPECT_EQ(v.choose(-1), 0);
    EXPECT_EQ(v.choose(int(v.rows.size())), 0);
    EXPECT_EQ(v.chosenChartId, -1);
    EXPECT_EQ(v.choose(1), 1);
    EXPECT_EQ(v.chosenChartId, v.rows[1].chartId);
    auto prefs = userPreferences(1);
    // After a chart is chosen, the choices made above are stored for the next time: '1' for
    // multi-well and '0' for sorting by name, in place of the '2' and '1' set at the start.
    EXPECT_EQ(prefs["VXCHMW"], "1");
    EXPECT_EQ(prefs["VXCHOID"], "0");

    v.blank();
    EXPECT_EQ(v.project + v.name + v.wellName, "%%%");
}

TEST_P(ChartDialogs, OpenDialogSearchesHighlightsAndOpensOnADoubleClick)
{
    int selected = -1;
    setDialogDriver([&](zFormDialog& d) {
        auto& dialog = static_cast<DSelectChart&>(d);
        EXPECT_EQ(d.text(), "Open Chart");
        SelectChartMngCharts& table = *dialog.table();
        EXPECT_EQ(loadStringList(IDL_CHART_TABLE_HEADINGS)[8], "Modifed");
        // Before a search the table shows 100 empty rows; a search cuts it down to the number of
        // charts found.
        EXPECT_EQ(table.rows(), 100);
        EXPECT_EQ(table.columns(), 10);
        EXPECT_FALSE(d.control(IDC_OPEN_WELL_NAME)->isEnabled()) << "all charts: no well name";
        // Blank comes first because the dialog may open with the project of the current chart as
        // its filter, which would narrow the search.
        static_cast<zPushButton*>(d.control(IDC_OPEN_BLANK))->press();
        static_cast<zPushButton*>(d.control(IDC_CHART_SEARCH))->press();
        // An ASSERT in here leaves the lambda and not the test. In that case selected stays at -1
        // and the check after run() fails as well.
        ASSERT_EQ(table.rows(), 4);
        // The list goes by project and then by name: charts 5, 1 and 2 of NORTH SEA, then chart 6
        // of NORTH SEAS, although 'Another' is first in the alphabet.
        EXPECT_EQ(table.cellText(0, 3), "Orphan well chart");
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            zSaveWindowImage(&d, std::string(keep) + "/open-chart.png");
        table.clickCell(3, 2);
        // highlightedRow() counts from 1 while clickCell() counts from 0, so a click in row 3
        // gives 4.
        EXPECT_EQ(table.highlightedRow(), 4);
        EXPECT_EQ(table.cellBackground(3, 0), zColor(0, 255, 255));
        // The highlight covers the whole row and moves with the click: the former row must turn
        // white again.
        table.clickCell(1, 0);
        EXPECT_EQ(table.cellBackground(3, 0), zColor(255, 255, 255));
        EXPECT_EQ(table.cellBackground(1, 9), zColor(0, 255, 255));
        // Row 1 holds chart 1. The double click both chooses it and closes the dialog, so run()
        // returns 1 without OK being pressed.
        table.doubleClickCell(1, 4);
        selected = dialog.selectedChartId();
    });
    // Stored before the dialog is built, so that it can open with all charts chosen.
    data->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'VXCHMW', '2')");
    CH_DEFPUB = 0;
    DSelectChart dialog(main.get());
    EXPECT_EQ(dialog.run(), 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(dialog.selectedChartId(), 1);
}

TEST_P(ChartDialogs, ProjectChooserListsEveryStoredProject)
{
    // A chart without a project must give an empty entry in the chooser, not be left out.
    data->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project) VALUES (8, 'JP', 'N', 'No project', "
               "NULL)");
    std::vector<std::string> projects = SelectProjectValues::storedProjects();
    std::sort(projects.begin(), projects.end());
    // Each project stands once, whoever owns its charts, and chart 7 with its trailing blanks adds
    // no second NORTH SEA.
    EXPECT_EQ(projects, (std::vector<std::string>{"", "GULF", "NORTH SEA", "NORTH SEAS"}));

    // A double click chooses; OK with nothing selected chooses the empty text.
    std::string chosen = "unchanged";
    setDialogDriver([](zFormDialog& d) {
        EXPECT_EQ(d.text(), "Select Chart Project");
        auto* list = static_cast<zListBox*>(d.control(IDC_PROJECT_LIST));
        list->doubleClick(list->find("GULF"));
    });
    EXPECT_TRUE(chooseProject(main.get(), chosen));
    EXPECT_EQ(chosen, "GULF");
    setDialogDriver([](zFormDialog& d) { d.pressOk(); });
    EXPECT_TRUE(chooseProject(main.get(), chosen));
    EXPECT_EQ(chosen, "");
    chosen = "unchanged";
    // Cancel must leave the caller's text alone, which is why it was set to a value that no
    // project has.
    setDialogDriver([](zFormDialog& d) { d.pressCancel(); });
    EXPECT_FALSE(chooseProject(main.get(), chosen));
    EXPECT_EQ(chosen, "unchanged");
}

TEST_P(ChartDialogs, RenameTakesTheNewNamesAsTyped)
{
    setDialogDriver([](zFormDialog& d) {
        EXPECT_EQ(d.text(), "Rename Chart");
        EXPECT_EQ(d.control(IDC_RENAME_OLD_PROJECT)->text(), "NORTH SEA");
        EXPECT_EQ(d.control(IDC_RENAME_NAME)->text(), "Wells A to E");
        d.control(IDC_RENAME_PROJECT)->setFocus();
        zSimulateTyping(d.control(IDC_RENAME_PROJECT), "s");
        d.pressOk();
    });
    DRenameChart dialog(main.get());
    // The names go in before run(), because the driver reads them from the opened form.
    dialog.setNames("NORTH SEA", "Wells A to E");
    EXPECT_EQ(dialog.run(), 1);
    std::string project, name;
    dialog.newNames(project, name);
    EXPECT_EQ(project.back(), 's') << project << ": not forced to capitals here";
    EXPECT_EQ(name, "Wells A to E");
    // The old names are kept apart from the typed ones, so that the caller still knows what is
    // being renamed.
    EXPECT_EQ(dialog.values.currentProject, "NORTH SEA");
}

// TEST_P merely defines the tests; this line makes them run, with the kind of database as the
// parameter that GetParam() returns.
VX_DB_SUITE(ChartDialogs);
// A derived fixture is a suite of its own: it needs its own line, and the tests of ChartDialogs
// are not repeated under it.
VX_DB_SUITE(ChartDialogsAsciiUpper);
