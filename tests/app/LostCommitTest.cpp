// A save whose COMMIT meets a lost connection: on MariaDB the session is
// killed before the COMMIT, or the connection is cut before the COMMIT
// reaches the server or after the server has stored it and answered; the
// program asks a new session and says whether the chart or template is
// stored, and what it says is what the database holds. On SQLite a commit
// the database refuses is said not stored.
#include "app/templates/DTemplate.h"
#include "chart/PanelBase.h"
#include "db/SqlQuery.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/CommitCutter.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The save as the user makes it, through its command and dialog.
struct SaveKind {
    const char* name;
    const char* what;         // "chart" or "template"
    const char* caption;      // of the box that says it is stored
    std::function<void(WMain&, const std::string& mark)> save;
};

// The panels' rows of a stored chart or template; the first one's text.
struct StoredRows {
    long panels = -1;
    std::string first;
};

class SavedRows {
public:
    explicit SavedRows(const TestDatabase& db) : connect_(db.connectString()) {}

    // The chart's rows or the template's, read on a connection of their own.
    StoredRows chart(int id) const { return rows("VXCHPANL", "chart_id", id); }
    StoredRows templateRows(int id) const { return rows("VXPANELS", "temp_id", id); }
    // The id of the chart or template stored under the name; 0 for none.
    int chartNamed(const std::string& name) const { return idNamed("chart_id", "VXCHARTS", name); }
    int templateNamed(const std::string& name) const { return idNamed("temp_id", "VXTEMPLT", name); }

private:
    StoredRows rows(const char* table, const char* key, int id) const
    {
        StoredRows r;
        const std::string from = std::string(" FROM ") + table + " WHERE " + key + " = " + std::to_string(id);
        const std::vector<std::string> count = peekRows(connect_, 1, "SELECT COUNT(*)" + from);
        r.panels = count.empty() ? -1 : std::stol(count[0]);
        const std::vector<std::string> first = peekRows(connect_, 1, "SELECT attributes" + from + " AND panel_no = 0");
        r.first = first.empty() ? "" : first[0];
        return r;
    }
    int idNamed(const char* key, const char* table, const std::string& name) const
    {
        const std::vector<std::string> ids = peekRows(
            connect_, 1, std::string("SELECT ") + key + " FROM " + table + " WHERE name = '" + name + "'");
        return ids.empty() ? 0 : std::stoi(ids[0]);
    }
    std::string connect_;
};

const std::vector<SaveKind>& saveKinds()
{
    static const std::vector<SaveKind> kinds = {
        {"chart saved in place", "chart", "Save Chart", [](WMain& main, const std::string&) {
             setDialogDriver([](zFormDialog& d) { ADD_FAILURE() << "dialog " << d.resourceId(); });
             main.command(IDM_SAVE_CHART);
         }},
        {"chart saved as a new one", "chart", "Save Chart", [](WMain& main, const std::string& mark) {
             setDialogDriver([mark](zFormDialog& d) {
                 d.control(IDC_SAVE_PROJECT)->setText("LOST COMMIT");
                 d.control(IDC_SAVE_NAME)->setText(mark);
                 d.pressOk();
             });
             main.command(IDM_SAVE_CHART_AS);
         }},
        {"template saved as a new one", "template", "Save Template", [](WMain& main, const std::string& mark) {
             setDialogDriver([mark](zFormDialog& d) {
                 d.control(IDC_SAVE_TEMPLATE_NAME)->setText(mark);
                 d.pressOk();
             });
             main.command(IDM_SAVE_TEMPLATE_AS);
         }},
        {"template saved over itself", "template", "Save Template", [](WMain& main, const std::string&) {
             // The dialog offers the chart's own template under its name.
             setDialogDriver([](zFormDialog& d) { d.pressOk(); });
             main.command(IDM_SAVE_TEMPLATE_AS);
         }},
    };
    return kinds;
}

// What the database holds after the save of the kind whose change is `mark`,
// and what the program shows: whether the save is there, whole.
struct Outcome {
    bool stored = false;
    bool whole = false;
};

class SaveCommit : public DemoWindow {
protected:
    void startOn(DbKind kind)
    {
        start(kind);
        rows = std::make_unique<SavedRows>(demo->database());
        ASSERT_EQ(main->loadChart(demoFullChart), 1);
        panels = static_cast<long>(chartDocument->panels().size());
        ASSERT_GT(panels, 1);
        // Its saves write every table a chart has: traces and lines too.
        for (const char* table : {"VXLOGTRC", "VXCHCLIN"})
            ASSERT_NE(peekRows(demo->database().connectString(), 1,
                               std::string("SELECT COUNT(*) FROM ") + table + " WHERE chart_id = " +
                                   std::to_string(demoFullChart)),
                      std::vector<std::string>{"0"})
                << table;
        // The chart's own template, for the saves over it.
        setDialogDriver([](zFormDialog& d) {
            d.control(IDC_SAVE_TEMPLATE_NAME)->setText("Lost commit Ø");
            d.pressOk();
        });
        main->command(IDM_SAVE_TEMPLATE_AS);
        setDialogDriver(nullptr);
        ASSERT_GT(chartDocument->templateId(), 0) << ::testing::PrintToString(boxes->texts());
        boxes->clear();
    }
    void finish()
    {
        beforeEachCommit(nullptr);
        setDialogDriver(nullptr);
        stop();
    }

    // The save of the kind with its change `mark` made to the chart first.
    // Where the chart or template was before and what the database holds of it after.
    Outcome saveMarked(const SaveKind& kind, const std::string& mark)
    {
        chartDocument->panels()[0]->title = mark;
        chartDocument->setModified(1);
        const int chartBefore = chartDocument->chartId();
        const int templateBefore = chartDocument->templateId();
        kind.save(*main, mark);
        setDialogDriver(nullptr);
        if (afterSave)
            afterSave();
        StoredRows stored;
        const std::string which = kind.name;
        int id = 0;
        if (which == "chart saved in place")
            id = chartBefore;
        else if (which == "chart saved as a new one")
            id = rows->chartNamed(mark);
        else if (which == "template saved as a new one")
            id = rows->templateNamed(mark);
        else
            id = templateBefore;
        Outcome outcome;
        if (id <= 0)
            return outcome;
        stored = std::string(kind.what) == "chart" ? rows->chart(id) : rows->templateRows(id);
        outcome.stored = stored.first.find(mark) != std::string::npos;
        outcome.whole = stored.panels == panels;
        return outcome;
    }

    // The one box the save showed says what the database holds.
    void expectSaid(const SaveKind& kind, const Outcome& outcome, bool lost)
    {
        ASSERT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
        const zMessageRequest& box = boxes->shown()[0];
        const std::string what = kind.what;
        const std::string ending = outcome.stored ? "\nThe " + what + " is stored." : "\nThe " + what + " is not stored.";
        EXPECT_EQ(box.title, outcome.stored ? kind.caption : "Vantorix Error");
        ASSERT_GE(box.text.size(), ending.size());
        EXPECT_EQ(box.text.substr(box.text.size() - ending.size()), ending) << box.text;
        EXPECT_EQ(box.text.rfind("The connection to the database was lost as the " + what + " was saved:\n", 0) == 0,
                  lost)
            << box.text;
        if (what == "chart") {
            EXPECT_EQ(chartDocument->isModified(), outcome.stored ? 0 : 1);
        }
    }

    // Where the save said nothing, it stored the chart or template whole and
    // the chart is no longer marked modified. Whether it said nothing.
    bool storedWithoutAWord(const SaveKind& kind, const Outcome& outcome)
    {
        if (!boxes->shown().empty())
            return false;
        EXPECT_TRUE(outcome.stored && outcome.whole);
        if (std::string(kind.what) == "chart") {
            EXPECT_EQ(chartDocument->isModified(), 0);
        }
        return true;
    }

    std::unique_ptr<SavedRows> rows;
    long panels = 0;
    // Runs once the save's command has returned, before the database is read.
    std::function<void()> afterSave;
};

class LostCommit : public SaveCommit, public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override { startOn(GetParam()); }
    void TearDown() override { finish(); }
    void heldAtEachStatement(const SaveKind& kind);
};

std::vector<DbKind> serversThatLoseConnections()
{
    const std::vector<DbKind> kinds = TestDatabase::kinds();
    if (std::find(kinds.begin(), kinds.end(), DbKind::MariaDB) == kinds.end())
        return {};
    return {DbKind::MariaDB};
}

// The program's session on the server.
std::string sessionId()
{
    std::string id;
    forEachRow("SELECT CONNECTION_ID()", [&](const SqlQuery& query) { id = query.text(1); });
    return id;
}

} // namespace

// Many saves of charts and templates, each with its COMMIT's connection lost
// one of three ways: the session killed before the COMMIT is sent, the
// connection cut before the COMMIT reaches the server, or cut after the
// server stored it and answered. Each save shows one box, which says the
// chart or template is stored exactly when the database holds it whole (only
// the last way); a chart said stored is no longer marked modified, one not
// stored keeps its changes, and the next save goes on a new session.
TEST_P(LostCommit, ASaveWhoseCommitAnswerIsLostSaysWhatTheDatabaseHolds)
{
    CommitCutter cutter(demo->database().connectString());
    ASSERT_TRUE(cutter.started());
    ASSERT_EQ(openConnection(cutter.connectString().c_str()), 1) << getDbErrorText();
    enum class Loss { Killed, CutBeforeCommit, CutAfterAnswer };
    Loss loss = Loss::Killed;
    bool armed = false;
    std::string session;
    const std::string server = demo->database().connectString();
    // Only the COMMIT of the save's writes: the reads before them end with commits too.
    beforeEachCommit([&] {
        if (!armed || !writesPending())
            return;
        armed = false;
        if (loss == Loss::Killed)
            peekRows(server, 1, "KILL " + session);
        else
            cutter.cutNextCommit(loss == Loss::CutBeforeCommit ? CommitCutter::Cut::BeforeCommit
                                                               : CommitCutter::Cut::AfterCommitAnswer);
    });
    int cuts = 0;
    for (int round = 0; round < 8; ++round) {
        for (const SaveKind& kind : saveKinds()) {
            for (Loss way : {Loss::Killed, Loss::CutBeforeCommit, Loss::CutAfterAnswer}) {
                const std::string mark = "Lost " + std::to_string(round) + "." +
                                         std::to_string(&kind - saveKinds().data()) + "." +
                                         std::to_string(static_cast<int>(way)) + " é";
                SCOPED_TRACE(std::string(kind.name) + ", " + mark);
                session = sessionId();
                ASSERT_FALSE(session.empty());
                loss = way;
                armed = true;
                boxes->clear();
                const Outcome outcome = saveMarked(kind, mark);
                EXPECT_FALSE(armed) << "the save sent no COMMIT of its writes";
                if (way != Loss::Killed) {
                    EXPECT_EQ(cutter.cuts(), ++cuts);
                }
                EXPECT_EQ(outcome.stored, way == Loss::CutAfterAnswer);
                if (outcome.stored) {
                    EXPECT_TRUE(outcome.whole);
                }
                expectSaid(kind, outcome, true);
            }
        }
    }
    // And a save that loses nothing says nothing.
    boxes->clear();
    const Outcome outcome = saveMarked(saveKinds()[0], "Kept whole");
    EXPECT_TRUE(outcome.stored && outcome.whole);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

// Each kind of save, with its connection reset by the network at each kind
// of statement it sends (taken from a sound save of its kind): the save that
// goes on over a session made anew stores the chart or template whole without
// a word; any other says in one box that it is not stored, the database holds
// what it held, and the chart keeps its changes.
TEST_P(LostCommit, ASaveWhoseStatementMeetsAResetConnectionSaysItIsNotStored)
{
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection(relay.connectString().c_str()), 1) << getDbErrorText();
    int said = 0;
    for (const SaveKind& kind : saveKinds()) {
        SCOPED_TRACE(kind.name);
        // The kinds of statement a sound save of this kind sends, each at its first time.
        const std::size_t before = relay.statementsSeen().size();
        boxes->clear();
        ASSERT_TRUE(saveMarked(kind, std::string("Sound ") + kind.name).stored);
        ASSERT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
        const std::vector<std::string> seen = relay.statementsSeen();
        std::vector<std::string> shapes;
        for (std::size_t n = before; n < seen.size(); ++n)
            if (std::find(shapes.begin(), shapes.end(), CommitCutter::shapeOf(seen[n])) == shapes.end())
                shapes.push_back(CommitCutter::shapeOf(seen[n]));
        const std::string panelInsert =
            std::string("INSERT INTO ") + (std::string(kind.what) == "chart" ? "VXCHPANL" : "VXPANELS");
        ASSERT_TRUE(std::any_of(shapes.begin(), shapes.end(),
                                [&](const std::string& shape) { return shape.rfind(panelInsert, 0) == 0; }))
            << ::testing::PrintToString(shapes);
        for (const std::string& shape : shapes) {
            const std::string mark = "Reset " + std::to_string(&shape - shapes.data()) + " ø";
            SCOPED_TRACE(shape);
            const StoredRows held = std::string(kind.what) == "chart" && chartDocument->chartId() > 0
                                        ? rows->chart(chartDocument->chartId())
                                        : StoredRows{};
            relay.resetAtStatement(shape);
            boxes->clear();
            const int cutsBefore = relay.cuts();
            const Outcome outcome = saveMarked(kind, mark);
            relay.resetAtStatement("");
            // A preference read once (the dialog's choice of access) is not read again.
            if (relay.cuts() == cutsBefore) {
                EXPECT_NE(shape.find("PREF_USER"), std::string::npos) << "the save sent no " << shape;
                continue;
            }
            if (storedWithoutAWord(kind, outcome))
                continue;
            ++said;
            ASSERT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
            const std::string ending = std::string("\nThe ") + kind.what + " is not stored.";
            const std::string& text = boxes->shown()[0].text;
            EXPECT_EQ(boxes->shown()[0].title, "Vantorix Error");
            ASSERT_GE(text.size(), ending.size());
            EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
            EXPECT_FALSE(outcome.stored);
            if (std::string(kind.name) == "chart saved in place") {
                EXPECT_EQ(chartDocument->isModified(), 1);
                const StoredRows after = rows->chart(chartDocument->chartId());
                EXPECT_EQ(after.panels, held.panels);
                EXPECT_EQ(after.first, held.first);
            }
        }
    }
    EXPECT_GT(said, 0);
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

namespace {

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The time limits a site sets in the data source or the connection text:
// 2 s to connect, 2 s for each answer.
const char* const shortLimits = ";CONN_TIMEOUT=2;READ_TIMEOUT=2";

} // namespace

// The save of the kind, with the server no longer answering at each kind of
// statement it sends (the relay carries nothing more on that connection and
// keeps both ends open, as a stalled network does), and at its first
// statement, its first write, a ROLLBACK and each COMMIT once more with the
// connections made after it held as well (the server gone quiet): each save
// ends within a few of its limits. One that goes on over a session made
// anew stores the chart or template whole without a word; any other says in
// one box that it is not stored, or at the COMMIT of its writes that the
// connection was lost and whether it is stored cannot be told; the database
// holds what it held, and the chart keeps its changes.
void LostCommit::heldAtEachStatement(const SaveKind& kind)
{
    CommitCutter relay(demo->database().connectString());
    ASSERT_TRUE(relay.started());
    ASSERT_EQ(openConnection((relay.connectString() + shortLimits).c_str()), 1) << getDbErrorText();
    const std::size_t before = relay.statementsSeen().size();
    ASSERT_TRUE(saveMarked(kind, std::string("Sound ") + kind.name).stored);
    ASSERT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    const std::vector<std::string> seen = relay.statementsSeen();
    // Each kind of statement at its first time, and the COMMIT of the writes
    // (the reads before them end with commits too), which is held as it is sent.
    struct Hold {
        std::string shape;
        bool writesCommit;
        bool quietToo;
    };
    std::vector<Hold> holds;
    bool written = false;
    for (std::size_t n = before; n < seen.size(); ++n) {
        const std::string shape = CommitCutter::shapeOf(seen[n]);
        if (std::any_of(holds.begin(), holds.end(), [&](const Hold& h) { return h.shape == shape; }))
            continue;
        const bool write = shape.rfind("DELETE", 0) == 0 || shape.rfind("INSERT", 0) == 0;
        holds.push_back({shape, false, holds.empty() || (write && !written) || shape == "COMMIT" || shape == "ROLLBACK"});
        written = written || write;
    }
    ASSERT_TRUE(written) << ::testing::PrintToString(seen);
    holds.push_back({"COMMIT", true, true});
    int said = 0;
    for (std::size_t h = 0; h < holds.size(); ++h) {
        const Hold& hold = holds[h];
        for (bool quiet : {false, true}) {
            if (quiet && !hold.quietToo)
                continue;
            const std::string mark = "Held " + std::to_string(h) + (quiet ? " quiet" : "") + " ø";
            SCOPED_TRACE(hold.shape + (hold.writesCommit ? " of the writes" : "") +
                         (quiet ? ", the server quiet after it" : ""));
            const StoredRows held = std::string(kind.what) == "chart" && chartDocument->chartId() > 0
                                        ? rows->chart(chartDocument->chartId())
                                        : StoredRows{};
            bool armed = hold.writesCommit;
            if (armed)
                beforeEachCommit([&] {
                    if (armed && writesPending()) {
                        armed = false;
                        relay.holdAtStatement("COMMIT", 1, quiet);
                    }
                });
            else
                relay.holdAtStatement(hold.shape, 1, quiet);
            boxes->clear();
            const int holdsBefore = relay.holds();
            const auto began = std::chrono::steady_clock::now();
            afterSave = [&] {
                relay.holdAtStatement("");
                relay.holdNewConnections(false);
                relay.endHeldConnections();
            };
            const Outcome outcome = saveMarked(kind, mark);
            const double waited = secondsSince(began);
            afterSave = nullptr;
            beforeEachCommit(nullptr);
            EXPECT_FALSE(armed) << "the save sent no COMMIT of its writes";
            if (relay.holds() == holdsBefore) {
                EXPECT_NE(hold.shape.find("PREF_USER"), std::string::npos) << "the save sent no " << hold.shape;
                continue;
            }
            // The statement's wait, a session made anew, and the wait of the
            // read that asks it whether the COMMIT went through.
            EXPECT_LT(waited, 3 * 2 + 4);
            // A server gone quiet makes no session anew.
            if (storedWithoutAWord(kind, outcome)) {
                EXPECT_FALSE(quiet);
                continue;
            }
            ++said;
            ASSERT_EQ(boxes->shown().size(), 1u) << ::testing::PrintToString(boxes->texts());
            const std::string& text = boxes->shown()[0].text;
            EXPECT_EQ(boxes->shown()[0].title, "Vantorix Error");
            const std::string what = kind.what;
            const std::string ending = "\nThe " + what + " is not stored.";
            const bool notStored = text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
            if (hold.writesCommit) {
                EXPECT_EQ(text.rfind("The connection to the database was lost as the " + what + " was saved:\n", 0), 0u)
                    << text;
                EXPECT_TRUE(notStored ||
                            text.find("\nWhether the " + what + " is stored cannot be told now: ") != std::string::npos)
                    << text;
            } else {
                EXPECT_TRUE(notStored) << text;
            }
            EXPECT_FALSE(outcome.stored);
            if (what == "chart") {
                EXPECT_EQ(chartDocument->isModified(), 1);
            }
            if (std::string(kind.name) == "chart saved in place") {
                const StoredRows after = rows->chart(chartDocument->chartId());
                EXPECT_EQ(after.panels, held.panels);
                EXPECT_EQ(after.first, held.first);
            }
        }
    }
    EXPECT_GT(said, 0);
    EXPECT_EQ(openConnection(demo->database().connectString().c_str()), 1);
}

TEST_P(LostCommit, AChartSavedInPlaceWhoseStatementTheServerNeverAnswersEndsWithinItsTimeLimits)
{
    heldAtEachStatement(saveKinds()[0]);
}

TEST_P(LostCommit, AChartSavedAsANewOneWhoseStatementTheServerNeverAnswersEndsWithinItsTimeLimits)
{
    heldAtEachStatement(saveKinds()[1]);
}

TEST_P(LostCommit, ATemplateSavedAsANewOneWhoseStatementTheServerNeverAnswersEndsWithinItsTimeLimits)
{
    heldAtEachStatement(saveKinds()[2]);
}

TEST_P(LostCommit, ATemplateSavedOverItselfWhoseStatementTheServerNeverAnswersEndsWithinItsTimeLimits)
{
    heldAtEachStatement(saveKinds()[3]);
}

INSTANTIATE_TEST_SUITE_P(Db, LostCommit, ::testing::ValuesIn(serversThatLoseConnections()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LostCommit);

namespace {

class RefusedCommitDb : public SaveCommit, public ::testing::Test {
protected:
    void SetUp() override { startOn(DbKind::SQLite); }
    void TearDown() override { finish(); }
};

} // namespace

// On SQLite a COMMIT that meets a full disk is refused, never lost: each kind
// of save says in one box, with the database's words, that the chart or
// template is not stored, and the database holds what it held.
TEST_F(RefusedCommitDb, ASaveWhoseCommitTheDatabaseRefusesIsSaidNotStored)
{
    std::unique_ptr<FullDisk> full;
    bool filled = false;
    beforeEachCommit([&] {
        if (writesPending() && !full)
            full = std::make_unique<FullDisk>(1);
    });
    afterSave = [&] {
        filled = full && full->active();
        full.reset();
    };
    for (const SaveKind& kind : saveKinds()) {
        SCOPED_TRACE(kind.name);
        boxes->clear();
        const Outcome outcome = saveMarked(kind, std::string("Refused ") + kind.name + " ½");
        ASSERT_TRUE(filled);
        EXPECT_FALSE(outcome.stored);
        expectSaid(kind, outcome, false);
    }
}
