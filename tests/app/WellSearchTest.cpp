// The well search: its query for the criteria, its results on both databases
// (order, case, wildcards, the table's limit of 500 wells), what it remembers,
// and the dialog driven as a user would, through the program's well chooser.
#include "app/wells/Dwsearch3.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "platform/zapp/zTable.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The text stops just before the name's pattern, so the conditions of each case below begin with
// that quoted pattern. The join on well_code is what keeps wells without an identity row out of
// the results.
const std::string head = "SELECT w.well_name, w.well_code, w.country, w.field, w.operator, i.well_id FROM WELLS w,"
                         "WELL_IDENT i WHERE w.well_code = i.well_code AND UPPER(w.well_name) LIKE ";
// Sorting on capitals puts harrow-3 straight after Harrow-2; a plain byte order would put it
// behind every name that starts with a capital.
const std::string order = " ORDER BY UPPER(w.well_name), UPPER(w.well_code), UPPER(w.country), UPPER(w.field)";

// Joins each row into one string, so that a single comparison covers the order as well as the
// contents. An absent country or field shows as nothing between two bars, as in
// "Ardcraig-1|AC-1|United Kingdom||14".
std::vector<std::string> listed(const WellSearchValues& v)
{
    std::vector<std::string> out;
    for (const WellSearchRow& r : v.rows)
        out.push_back(r.name + "|" + r.code + "|" + r.country + "|" + r.field + "|" + std::to_string(r.wellId));
    return out;
}

} // namespace

TEST(WellSearchQuery, CriteriaBecomeConditions)
{
    struct Case {
        std::string name, code, country, field;
        std::string conditions;
    };
    // Name and code always give a condition, even for '%'. Country and field give none when they
    // are '%', with or without trailing blanks, but "%%" is kept as a real pattern. An apostrophe
    // is turned into a backquote, and an empty criterion becomes LIKE NULL, which is true for no
    // row.
    const std::vector<Case> cases = {
        {"%", "%", "%", "%", "'%' AND UPPER(w.well_code) LIKE '%'"},
        {"HAR%", "CB/%", "% ", "%  ", "'HAR%' AND UPPER(w.well_code) LIKE 'CB/%'"},
        {"%", "%", "UNITED%", "TERN_WEST",
         "'%' AND UPPER(w.well_code) LIKE '%' AND UPPER(w.country) LIKE 'UNITED%' AND UPPER(w.field) LIKE "
         "'TERN_WEST'"},
        {"O'NEIL%", "", "%%", "%", "'O`NEIL%' AND UPPER(w.well_code) LIKE NULL AND UPPER(w.country) LIKE '%%'"},
    };
    for (const Case& c : cases) {
        WellSearchValues v;
        v.name = c.name;
        v.code = c.code;
        v.country = c.country;
        v.field = c.field;
        EXPECT_EQ(v.query(), head + c.conditions + order);
    }
    // The longest criteria under the longest table prefix still fit one statement.
    tablePrefix = std::string(49, 'P') + ".";
    WellSearchValues v;
    v.name = v.code = std::string(26, 'N');
    v.country = v.field = std::string(10, 'C');
    EXPECT_LE(v.query().size(), maxSqlLength);
    // tablePrefix is global and this test has no fixture to reset it, so a prefix left here would
    // get into the queries of later tests.
    tablePrefix.clear();
}

TEST(WellSearchQuery, RememberedCriteria)
{
    WellSearchValues v;
    // The remembered text holds name, code, field, country, each closed by a bar. Field comes
    // before country here, the reverse of the order used by searched() and the case tables.
    v.fromRemembered("A%|CB/%|TERN%|UNITED KINGDOM|");
    EXPECT_EQ(v.name, "A%");
    EXPECT_EQ(v.code, "CB/%");
    EXPECT_EQ(v.field, "TERN%");
    EXPECT_EQ(v.country, "UNITED KINGDOM");
    // A text that ends early gives '%' for the missing criteria. They do not keep what the
    // previous call put there, such as CB/% for the code.
    v.fromRemembered("ha%|");
    EXPECT_EQ(v.remembered(), "HA%|%|%|%|");
}

// Each test gets a new database of the kind in GetParam(), with the schema and a small set of
// wells. The tests search through searched() or foundIds(), and TearDown puts back the global
// state that a search or a dialog changes.
class WellSearch : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        std::string why;
        ASSERT_EQ(createSchema(&why), SchemaResult::Created) << why;
        // The rows get ids 10 to 16 from top to bottom, and the tests refer to them by these
        // numbers. Between them they cover a name in small letters, a null country, a null field,
        // and a backslash and a percent sign inside a name.
        const char* wells[][4] = {
            {"CB/12-1", "Harrow-1", "United Kingdom", "Harrow"}, {"CB/12-2", "Harrow-2", "United Kingdom", "Harrow"},
            {"CB/12-9", "harrow-3", "Norway", "Harrow"},      {"CB/13-4", "Tern West-1", nullptr, "Tern West"},
            {"AC-1", "Ardcraig-1", "United Kingdom", nullptr},   {"X\\1", "Back\\slash", "United Kingdom", "Odd"},
            {"P%1", "Per%cent", "United Kingdom", "Odd"},
        };
        int id = 10;
        for (const auto& w : wells) {
            auto text = [](const char* t) { return t ? quoteText(t) : std::string("NULL"); };
            db->exec("INSERT INTO WELLS (well_code, well_name, country, field) VALUES (" + text(w[0]) + ", " +
                     text(w[1]) + ", " + text(w[2]) + ", " + text(w[3]) + ")");
            db->exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (" + std::to_string(id++) + ", " +
                     text(w[0]) + ")");
        }
        // A well without an identity row is never listed.
        db->exec("INSERT INTO WELLS (well_code, well_name, country) VALUES ('NO-ID', 'Harrow ghost', 'Norway')");
        // A search that runs overwrites WSEARCH, so its value is kept here for TearDown to
        // restore.
        saved = WSEARCH;
    }
    void TearDown() override
    {
        WSEARCH = saved;
        tablePrefix.clear();
        // A driver left in place would go on to operate the dialogs of the next test.
        setDialogDriver(nullptr);
        db.reset();
    }
    // Finding no wells or too many still counts as a search that ran: search() returns true and
    // explains itself in the notice. The notice is kept in lastNotice, which is empty after an
    // ordinary result.
    WellSearchValues searched(const std::string& name, const std::string& code = "%",
                              const std::string& country = "%", const std::string& field = "%")
    {
        WellSearchValues v;
        v.name = name;
        v.code = code;
        v.country = country;
        v.field = field;
        std::optional<WellSearchNotice> notice;
        EXPECT_TRUE(v.search(notice));
        lastNotice = notice;
        return v;
    }
    // The ids of the wells found, in the order listed.
    std::vector<int> foundIds(const std::string& name, const std::string& code, const std::string& country,
                              const std::string& field)
    {
        std::vector<int> ids;
        for (const WellSearchRow& r : searched(name, code, country, field).rows)
            ids.push_back(r.wellId);
        return ids;
    }

    std::unique_ptr<TestDatabase> db;
    // The application first: it installs the program's own message boxes.
    bool application = (programApplication(), true);
    // Members are constructed in the order declared, so moving this above application would let
    // the program's own boxes replace the scripted ones.
    ScriptedMessages messages;
    std::optional<WellSearchNotice> lastNotice;
    std::string saved;
};

TEST_P(WellSearch, ResultsInOrderWithCaseAndWildcards)
{
    WellSearchValues all = searched("%");
    EXPECT_EQ(listed(all),
              (std::vector<std::string>{"Ardcraig-1|AC-1|United Kingdom||14", "Back\\slash|X\\1|United Kingdom|Odd|15",
                                        "Harrow-1|CB/12-1|United Kingdom|Harrow|10",
                                        "Harrow-2|CB/12-2|United Kingdom|Harrow|11",
                                        "harrow-3|CB/12-9|Norway|Harrow|12",
                                        "Per%cent|P%1|United Kingdom|Odd|16", "Tern West-1|CB/13-4||Tern West|13"}));
    EXPECT_FALSE(lastNotice);
    EXPECT_EQ(WSEARCH, "%|%|%|%|");

    struct Case {
        std::string name, code, country, field;
        std::vector<int> ids;
    };
    // The ids stand in the order listed, by name, not by number: 14, 15, 10, 11, 16 is Ardcraig-1,
    // Back\slash, Harrow-1, Harrow-2, Per%cent. If the backslash in the pattern %\S% merely
    // escaped the S, Tern West-1 (13) would be found as well.
    const std::vector<Case> cases = {
        {"har%", "%", "%", "%", {10, 11, 12}},        // typed in lower case, any case found
        {"HARROW-_", "%", "%", "%", {10, 11, 12}},    // '_' is one character
        {"%W-2", "%", "%", "%", {11}},
        {"%", "CB/12%", "NOR%", "%", {12}},
        {"%", "%", "UNITED%", "%", {14, 15, 10, 11, 16}}, // a country condition leaves out the well without one
        {"%", "%", "%", "TERN_W%", {13}},
        {"%\\%", "%", "%", "%", {15}},                // a backslash is itself
        {"%\\S%", "%", "%", "%", {15}},
        {"PER%CENT", "%", "%", "%", {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.code + " " + c.country + " " + c.field);
        EXPECT_EQ(foundIds(c.name, c.code, c.country, c.field), c.ids);
    }
    // Each search replaces the whole remembered text, so only the last case is left.
    EXPECT_EQ(WSEARCH, "PER%CENT|%|%|%|");

    // An empty criterion matches no well.
    WellSearchValues none = searched("");
    EXPECT_TRUE(none.rows.empty());
    // The lines below read through the optional, so the test must stop here if there is no notice.
    ASSERT_TRUE(lastNotice);
    EXPECT_EQ(lastNotice->text, "No wells have been found which match the search criteria.");
    EXPECT_EQ(lastNotice->title, "No Wells Found");
}

TEST_P(WellSearch, NamesBeyondAsciiAreFoundTypedInAnyCase)
{
    const char* wells[][4] = {
        {"É-1", "Hérrow-1", "Österreich", "Überfeld"},
        {"Ω-2", "Ωμέγα-2", "Ελλάδα", "Θάλασσα"},
        {"Щ-3", "Щучье-3", "Россия", "Ёлкино"},
    };
    int id = 30;
    for (const auto& w : wells) {
        db->exec("INSERT INTO WELLS (well_code, well_name, country, field) VALUES (" + quoteText(w[0]) + ", " +
                 quoteText(w[1]) + ", " + quoteText(w[2]) + ", " + quoteText(w[3]) + ")");
        db->exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (" + std::to_string(id++) + ", " +
                 quoteText(w[0]) + ")");
    }
    struct Case {
        std::string name, code, country, field;
        std::vector<int> ids;
    };
    // The letter é takes two bytes in UTF-8, so a '_' that matched single bytes would miss
    // Hérrow-1. ΩΜΕΓΑ% finds nothing because the capital form of the stored name keeps its accent,
    // ΩΜΈΓΑ.
    const std::vector<Case> cases = {
        {"hérrow%", "%", "%", "%", {30}},
        {"HÉRROW-1", "é-1", "österreich", "überfeld", {30}},
        {"h_rrow%", "%", "%", "%", {10, 11, 12, 30}},  // '_' is one letter, whatever its bytes
        {"herrow%", "%", "%", "%", {}},                // an accent is no letter case
        {"ωμέγα%", "ω%", "ελλάδα", "θάλασσα", {31}},
        {"ΩΜΕΓΑ%", "%", "%", "%", {}},
        {"щучье%", "щ-3", "россия", "ёлкино", {32}},
        {"%", "%", "%", "ЁЛК%", {32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.code + " " + c.country + " " + c.field);
        std::vector<int> ids = foundIds(c.name, c.code, c.country, c.field);
        // Only the set of wells matters here; where Hérrow-1 falls among the Harrow names is left
        // open.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
    // What was typed is searched for, shown and remembered in capitals.
    WellSearchValues v = searched("щучье%", "щ-3", "россия", "ёлкино");
    // search() changes the criteria in the object itself, while the rows keep the spelling stored
    // in the database.
    EXPECT_EQ(v.name, "ЩУЧЬЕ%");
    EXPECT_EQ(WSEARCH, "ЩУЧЬЕ%|Щ-3|ЁЛКИНО|РОССИЯ|");
    ASSERT_EQ(v.rows.size(), 1u);
    EXPECT_EQ(v.rows[0].name, "Щучье-3");
}

TEST_P(WellSearch, FiveHundredWellsFitTheTableOneMoreOverrunsIt)
{
    // This well goes in first but sorts last. The field BULKFIELD matches it and the name BULK%
    // does not, which gives one search with 501 matches and one with exactly 500.
    db->exec("INSERT INTO WELLS (well_code, well_name, field) VALUES ('B-LAST', 'ZBULK', 'BULKFIELD')");
    db->exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (9000, 'B-LAST')");
    std::string wells, idents;
    // The numbers 1000 to 1499 all have four digits, so the order of the names as text is also
    // their numeric order, and BULK1000 and BULK1499 are the ends of the list.
    for (int n = 1000; n < 1500; ++n) {
        const std::string number = std::to_string(n);
        wells += std::string(wells.empty() ? "" : ",") + "('B-" + number + "', 'BULK" + number + "', 'BULKFIELD')";
        idents += std::string(idents.empty() ? "" : ",") + "(" + number + ", 'B-" + number + "')";
    }
    db->exec("INSERT INTO WELLS (well_code, well_name, field) VALUES " + wells);
    db->exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES " + idents);
    WellSearchValues exactly = searched("BULK%");
    EXPECT_EQ(exactly.rows.size(), 500u);
    EXPECT_FALSE(exactly.overrun);
    EXPECT_FALSE(lastNotice) << "exactly 500 wells is no overrun";

    WellSearchValues over = searched("%", "%", "%", "BULKFIELD");
    // The rows stop at 500 although 501 match. ZBULK is the one left out, which shows that the cut
    // follows the sorted order and not the order of insertion.
    ASSERT_EQ(over.rows.size(), 500u);
    EXPECT_TRUE(over.overrun);
    EXPECT_EQ(over.rows.front().name, "BULK1000");
    EXPECT_EQ(over.rows.back().name, "BULK1499") << "the first 500 in the query's order";
    ASSERT_TRUE(lastNotice);
    EXPECT_EQ(lastNotice->text, "Too many wells found (>500). Please refine the search criteria.");
    EXPECT_EQ(lastNotice->title, "Data Overrun");
}

TEST_P(WellSearch, AFailedQueryIsReportedAndLeavesTheResults)
{
    WellSearchValues v = searched("HAR%");
    ASSERT_EQ(v.rows.size(), 3u);
    // The prefix makes the query name tables that do not exist, so the database rejects it.
    // TearDown clears it again.
    tablePrefix = "NOSUCH.";
    std::optional<WellSearchNotice> notice;
    messages.clear();
    EXPECT_FALSE(v.search(notice));
    // The three rows are those of the earlier search: a failed one must not empty what the user
    // already has.
    EXPECT_EQ(v.rows.size(), 3u);
    ASSERT_EQ(messages.texts().size(), 1u) << "the query and the driver's text in one report";
    // rfind with position 0 can only match at the very start, so this checks that the report opens
    // with the query.
    EXPECT_EQ(messages.texts()[0].rfind("SELECT w.well_name", 0), 0u);
}

TEST_P(WellSearch, TheDialogAsTheProgramsWellChooser)
{
    programApplication();
    registerWellSearch();
    // Small letters show that the dialog displays the remembered text as it stands; it turns into
    // capitals only once a search is run.
    WSEARCH = "har%|%|%|%|";

    // Opened with the remembered criteria; a search, a press and a double click choose a well.
    setDialogDriver([&](zFormDialog& form) {
        // The cast to a reference throws if the chooser opens any other kind of form.
        auto& d = dynamic_cast<Dwsearch3&>(form);
        EXPECT_EQ(d.control(IDC_SEARCH_NAME)->text(), "har%");
        d.pressOk();
        EXPECT_TRUE(d.isVisible()) << "OK does nothing before a search";
        // Without a wildcard the whole field has to match, in any case. Together with har% this
        // leaves wells 10, 11 and 12.
        d.control(IDC_SEARCH_FIELD)->setText("harrow");
        static_cast<zPushButton*>(d.control(IDC_SEARCH_RUN))->press();
        EXPECT_EQ(d.control(IDC_SEARCH_NAME)->text(), "HAR%");
        EXPECT_EQ(d.results()->rows(), 3);
        EXPECT_EQ(d.results()->cellText(2, 0), "harrow-3");
        EXPECT_EQ(d.results()->activeRow(), 0);
        // Row 1 is pressed and then row 2, so the colours below show that the highlight moves: row
        // 1 is white again and row 2 is marked in all four columns checked.
        for (int row : {1, 2}) {
            d.results()->setActiveCell(row, 3);
            d.mouseButtonDown(row, 3);
        }
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(d.results()->cellBackground(1, c), zColor(255, 255, 255));
            EXPECT_EQ(d.results()->cellBackground(2, c), zColor(0, 255, 255));
        }
        // The double click falls on row 1 while row 2 is highlighted. The well under the click is
        // chosen, Harrow-2 with id 11.
        d.results()->doubleClickCell(1, 2);
    });
    EXPECT_EQ(selectWellDialog(nullptr), 11);
    EXPECT_EQ(WSEARCH, "HAR%|%|HARROW|%|");
    EXPECT_TRUE(messages.texts().empty());

    // Criteria typed and not searched are not remembered; Cancel gives -1.
    setDialogDriver([&](zFormDialog& form) {
        auto& d = dynamic_cast<Dwsearch3&>(form);
        // The field comes from what the search in the first dialog remembered, not from that
        // dialog itself.
        EXPECT_EQ(d.control(IDC_SEARCH_FIELD)->text(), "HARROW");
        d.control(IDC_SEARCH_NAME)->setText("tern%");
        static_cast<zPushButton*>(d.control(IDC_SEARCH_BLANK))->press();
        EXPECT_EQ(d.control(IDC_SEARCH_NAME)->text(), "%");
        EXPECT_EQ(d.control(IDC_SEARCH_COUNTRY)->text(), "%");
        static_cast<zPushButton*>(d.control(IDC_CANCEL))->press();
    });
    EXPECT_EQ(selectWellDialog(nullptr), -1);
    EXPECT_EQ(WSEARCH, "HAR%|%|HARROW|%|");

    // No match: the message, and OK leaves the dialog open.
    setDialogDriver([&](zFormDialog& form) {
        auto& d = dynamic_cast<Dwsearch3&>(form);
        d.control(IDC_SEARCH_NAME)->setText("NOTHING%");
        static_cast<zPushButton*>(d.control(IDC_SEARCH_RUN))->press();
        static_cast<zPushButton*>(d.control(IDC_SEARCH_OK))->press();
        // The driver returns with the dialog still open, and the chooser then gives -1, just as it
        // does for Cancel.
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(selectWellDialog(nullptr), -1);
    // This is the only message of the whole test; neither the first choice nor the cancelled
    // dialog added one.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"No wells have been found which match the search criteria."});
    // TearDown does not reset the well search runner, so the test does it here.
    setWellSearchRunner(nullptr);
}

VX_DB_SUITE(WellSearch);
