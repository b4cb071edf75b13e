// Two programs storing new charts, or new templates, at the same time: each
// save gets an id of its own or fails clearly, and every stored chart or
// template has exactly its own rows.
#include "tests/chart/StorageFixture.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

struct Saved {
    int result = 0;
    int id = 0;
    std::string tag;
    int number = 0;
};

// Starts both programs before reading either.
std::vector<Saved> runSavers(const std::string& connect, const std::vector<std::string>& tags, int count,
                             const char* what, const char* names = "")
{
    std::vector<FILE*> pipes;
    for (const auto& tag : tags) {
        std::string cmd = std::string("'") + VX_CHARTSAVER + "' '" + connect + "' " + tag + " " +
                          std::to_string(count) + " " + what + " " + names;
        pipes.push_back(popen(cmd.c_str(), "r"));
    }
    std::vector<Saved> saved;
    for (std::size_t p = 0; p < pipes.size(); ++p) {
        if (!pipes[p]) {
            ADD_FAILURE() << "cannot start " << VX_CHARTSAVER;
            continue;
        }
        Saved s;
        s.tag = tags[p];
        while (std::fscanf(pipes[p], "%d %d", &s.result, &s.id) == 2) {
            saved.push_back(s);
            ++s.number;
        }
        EXPECT_EQ(pclose(pipes[p]), 0);
        EXPECT_EQ(s.number, count) << tags[p];
    }
    return saved;
}

// The title field of an attributes text.
std::string titleOf(const std::string& attributes)
{
    std::size_t at = 0;
    for (int k = 0; k < 11 && at != std::string::npos; ++k)
        at = attributes.find('|', at + 1);
    if (at == std::string::npos)
        return "";
    std::size_t end = attributes.find('|', at + 1);
    return attributes.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

} // namespace

class ConcurrentSave : public StorageTest {};

TEST_P(ConcurrentSave, EveryNewChartAndTemplateGetsItsOwnIdAndRows)
{
    struct Case {
        const char* what;
        const char* owners;  // id, then the tag and the number as the saver names them
        const char* panels;  // id, attributes
        const char* traces;  // id, attributes
        int okResult;
    };
    const Case cases[] = {
        {"chart", "SELECT chart_id, project, name FROM VXCHARTS", "SELECT chart_id, attributes FROM VXCHPANL",
         "SELECT CHART_ID, attributes FROM VXLOGTRC", 0},
        {"template", "SELECT temp_id, owner, name FROM VXTEMPLT", "SELECT temp_id, attributes FROM VXPANELS",
         "SELECT TEMP_ID, attributes FROM VXLOGTPL", 1},
    };
    const int count = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto saved = runSavers(db->connectString(), {"left", "right", "third"}, count, c.what);

        // A taken id is never a failure: the next one is claimed.
        std::map<int, std::string> expected;   // id: "<tag> <n>"
        for (const Saved& s : saved) {
            EXPECT_EQ(s.result, c.okResult) << s.tag << " " << s.number;
            EXPECT_TRUE(expected.emplace(s.id, s.tag + " " + std::to_string(s.number)).second)
                << "id " << s.id << " given twice";
        }

        std::map<int, std::string> stored;
        for (const auto& row : this->stored(3, c.owners)) {
            auto first = row.find('|');
            auto second = row.find('|', first + 1);
            int id = std::stoi(row.substr(0, first));
            std::string tag = row.substr(first + 1, second - first - 1);
            std::string name = row.substr(second + 1);
            // A template's "owner" column is ADM: its name carries tag and number.
            stored[id] = std::string(c.what) == "chart" ? tag + " " + name.substr(6) : name;
        }
        EXPECT_EQ(stored, expected);

        std::map<int, std::vector<std::string>> panels;
        for (const auto& row : this->stored(2, c.panels)) {
            int id = std::stoi(row.substr(0, row.find('|')));
            panels[id].push_back(titleOf(row.substr(row.find('|') + 1)));
        }
        std::map<int, std::vector<std::string>> traces;
        for (const auto& row : this->stored(2, c.traces)) {
            int id = std::stoi(row.substr(0, row.find('|')));
            traces[id].push_back(row.substr(row.find('|') + 1));
        }
        EXPECT_EQ(panels.size(), expected.size());
        EXPECT_EQ(traces.size(), expected.size());
        for (const auto& [id, name] : expected) {
            const std::string tag = name.substr(0, name.find(' '));
            const std::string n = name.substr(name.find(' ') + 1);
            std::set<std::string> titles(panels[id].begin(), panels[id].end());
            EXPECT_EQ(titles, (std::set<std::string>{tag + "-" + n + "-p0", tag + "-" + n + "-p1", tag + "-" + n + "-p2"}))
                << "id " << id;
            EXPECT_EQ(traces[id], std::vector<std::string>(3, tag + " trace " + n)) << "id " << id;
        }
    }
}

TEST_P(ConcurrentSave, OfTwoSavesAsOneNameAtOnceOneStoresAndTheOtherIsOfferedTheOverwrite)
{
    struct Case {
        const char* what;
        const char* names;  // id and name of every stored one
        int okResult;
        int clashResult;    // a chart's save names the other chart; a template's says -1
    };
    const Case cases[] = {
        {"chart", "SELECT chart_id, name FROM VXCHARTS WHERE project = 'shared'", 0, 1},
        {"template", "SELECT temp_id, name FROM VXTEMPLT", 1, -1},
    };
    const int count = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto saved = runSavers(db->connectString(), {"left", "right", "third"}, count, c.what, "shared");
        std::map<std::string, int> storedIds;  // name: id
        for (const auto& row : this->stored(2, c.names)) {
            const std::string name = row.substr(row.find('|') + 1);
            EXPECT_TRUE(storedIds.emplace(name, std::stoi(row.substr(0, row.find('|')))).second)
                << "two of " << name;
        }
        EXPECT_EQ(storedIds.size(), std::size_t(count));
        for (const Saved& s : saved) {
            const std::string name = std::string(c.what) == "chart" ? "chart " + std::to_string(s.number)
                                                                    : "shared " + std::to_string(s.number);
            if (s.result == c.okResult) {
                EXPECT_EQ(s.id, storedIds[name]) << name;
            } else if (c.clashResult > 0) {
                // The other chart's id: the question "This chart already exists. Overwrite?" follows.
                EXPECT_EQ(s.result, storedIds[name]) << name;
            } else {
                EXPECT_EQ(s.result, c.clashResult) << name;
            }
        }
    }
}

// The database ends the save's transaction to break a deadlock with another
// program's: the save is done again, whole, and no message is shown.
TEST_P(ConcurrentSave, ASaveEndedToBreakADeadlockIsDoneAgainWhole)
{
    if (GetParam() != DbKind::MariaDB)
        GTEST_SKIP() << "SQLite locks the whole file: it has no deadlock to break";
    // The other transaction writes many rows, so that the save's is the one ended.
    db->exec("CREATE TABLE BALLAST (n INTEGER)");
    std::string ballast = "INSERT INTO BALLAST (n) VALUES (0)";
    for (int n = 1; n < 300; ++n)
        ballast += ", (" + std::to_string(n) + ")";
    struct Case {
        const char* what;
        const char* gap;    // keeps the save from writing its panel rows
        const char* clash;  // then waits for the save's own row
        const char* rows;   // id, name, panel titles of the stored one
        int okResult;
    };
    const Case cases[] = {
        {"chart", "DELETE FROM VXCHPANL WHERE chart_id = 1",
         "INSERT INTO VXCHARTS (chart_id, owner, name, project) VALUES (1, 'ZZZ', 'other', 'other')",
         "SELECT c.chart_id, c.name, p.attributes FROM VXCHARTS c JOIN VXCHPANL p ON p.chart_id = c.chart_id "
         "ORDER BY p.panel_no",
         0},
        {"template", "DELETE FROM VXPANELS WHERE temp_id = 1",
         "INSERT INTO VXTEMPLT (temp_id, owner, name) VALUES (1, 'ZZZ', 'other')",
         "SELECT t.temp_id, t.name, p.attributes FROM VXTEMPLT t JOIN VXPANELS p ON p.temp_id = t.temp_id "
         "ORDER BY p.panel_no",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerProcess other(db->connectString(), {"hold", "2", ballast, c.gap, "then", c.clash});
        ASSERT_TRUE(other.waitForLine("holding", 60));
        PanelList document;
        for (int k = 0; k < 3; ++k)
            append(document, notePanel("Süd-" + std::to_string(k), 0));
        const int result = std::string(c.what) == "chart" ? document.saveChart(-2, 0, "ADM", "north", "Tiefe 0.7")
                                                          : document.saveTemplate(-2, "ADM", 0, "Tiefe 0.7");
        EXPECT_EQ(result, c.okResult);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        ASSERT_TRUE(other.finish(60));
        std::vector<std::string> titles;
        for (const auto& row : this->stored(3, c.rows)) {
            EXPECT_EQ(row.substr(0, row.find('|', 2)), "1|Tiefe 0.7");
            titles.push_back(titleOf(row.substr(row.find('|', 2) + 1)));
        }
        EXPECT_EQ(titles, (std::vector<std::string>{"Süd-0", "Süd-1", "Süd-2"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Db, ConcurrentSave, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
