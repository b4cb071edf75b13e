// A chart opened again shows what the database holds now: the names,
// abundance classes and lithology patterns that another client changed
// meanwhile, and whatever any table an open reads holds, as a fresh process
// of the program shows it.
#include "app/window/WMain.h"
#include "chart/PanelList.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "lithology/LithPatBase.h"
#include "model/AbundanceScheme.h"
#include "tests/app/ChartTables.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class ChartReadAfresh : public DemoWindowTest {
protected:
    // Every text that the demo's stored charts draw, each chart opened anew.
    std::vector<std::string> textsOfEveryChart()
    {
        std::vector<int> charts;
        forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
                   [&](const SqlQuery& query) { charts.push_back(query.integer(1)); });
        std::vector<std::string> texts;
        for (int chart : charts) {
            EXPECT_EQ(main->loadChart(chart), 1) << chart;
            RecordingDisplay display;
            chartDocument->paint(&display);
            const std::vector<std::string> drawn = display.texts();
            texts.insert(texts.end(), drawn.begin(), drawn.end());
        }
        return texts;
    }
    // A change committed past every path of the program that could tell its
    // caches, as another client's would be.
    void changeElsewhere(const std::string& sql) { demo->database().exec(sql); }
};

long containing(const std::vector<std::string>& texts, const std::string& part)
{
    return std::count_if(texts.begin(), texts.end(),
                         [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// The figures filled in the colour.
long filledIn(const RecordingDisplay& display, const zColor& colour)
{
    const std::vector<RecordedFigure>& figures = display.figures();
    return std::count_if(figures.begin(), figures.end(),
                         [&](const RecordedFigure& f) { return f.hasBrush && f.brush.color() == colour; });
}

} // namespace

TEST_P(ChartReadAfresh, ASpeciesRenamedAndAbundanceClassesChangedElsewhereAreWhatTheNextOpenShows)
{
    const std::vector<std::string> before = textsOfEveryChart();

    // A species drawn on a chart whose name is part of no other species' name
    // nor of an event's own.
    std::vector<std::pair<int, std::string>> species;
    forEachRow("SELECT spec_id, species FROM SPECIES ORDER BY spec_id",
               [&](const SqlQuery& query) { species.emplace_back(query.integer(1), query.text(2)); });
    std::vector<std::string> events;
    forEachRow("SELECT name FROM EVENTDIC", [&](const SqlQuery& query) { events.push_back(query.text(1)); });
    int renamed = 0;
    std::string oldName;
    for (const auto& [id, name] : species) {
        if (name.size() < 6 || containing(before, name) == 0 || containing(events, name) != 0)
            continue;
        if (std::count_if(species.begin(), species.end(),
                          [&](const auto& other) { return other.second.find(name) != std::string::npos; }) == 1) {
            renamed = id;
            oldName = name;
            break;
        }
    }
    ASSERT_NE(renamed, 0) << "no species drawn on a chart";
    const std::string newName = "ñovissima";
    ASSERT_EQ(containing(before, newName), 0);
    // The classes of the scheme that the charts' taxon columns code their counts with.
    const Abns* scheme = findAbundanceScheme(1);
    ASSERT_NE(scheme, nullptr);
    ASSERT_EQ(scheme->getEntryName(0), "Rare");
    ASSERT_EQ(scheme->getMinimum(0), 1);
    ASSERT_EQ(countForAbbreviationInScheme("R", 1), 1);

    changeElsewhere("UPDATE SPECIES SET species = '" + newName + "' WHERE spec_id = " + std::to_string(renamed));
    changeElsewhere("UPDATE ABNSCHMBR SET entry_name = 'Rarö', min = 2 WHERE scheme_id = 1 AND entry_no = 1");
    ASSERT_EQ(peekRows(demo->database().connectString(), 1,
                       "SELECT species FROM SPECIES WHERE spec_id = " + std::to_string(renamed)),
              std::vector<std::string>{newName});

    const std::vector<std::string> after = textsOfEveryChart();
    EXPECT_EQ(containing(after, oldName), 0);
    EXPECT_EQ(containing(after, newName), containing(before, oldName));
    scheme = findAbundanceScheme(1);
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->getEntryName(0), "Rarö");
    EXPECT_EQ(scheme->getMinimum(0), 2);
    EXPECT_EQ(countForAbbreviationInScheme("R", 1), 2);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
}

TEST_P(ChartReadAfresh, ALithologyPatternChangedElsewhereIsWhatTheNextOpenDraws)
{
    ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
    RecordingDisplay before;
    chartDocument->paint(&before);
    const std::vector<std::string> beforeTexts = before.texts();

    // A pattern that the chart fills with and names in its key.
    struct Pattern {
        int id;
        std::string name, header;
    };
    std::vector<Pattern> patterns;
    forEachRow("SELECT d.lith_id, d.descr, p.descr FROM LITHDESC d JOIN VXLTHPAT p ON p.lith_id = d.lith_id "
               "AND p.line = 0 WHERE d.lith_id > 999 ORDER BY d.lith_id",
               [&](const SqlQuery& query) { patterns.push_back({query.integer(1), query.text(2), query.text(3)}); });
    const Pattern* changed = nullptr;
    zColor oldColour;
    for (const Pattern& p : patterns) {
        LithPatBase stored(p.id);
        stored.applyHeader(p.header);
        if (std::count(beforeTexts.begin(), beforeTexts.end(), p.name) > 0 && p.header.find("&H") != std::string::npos &&
            filledIn(before, stored.backgroundColour()) > 0) {
            changed = &p;
            oldColour = stored.backgroundColour();
            break;
        }
    }
    ASSERT_NE(changed, nullptr) << "no pattern both filled and in the key";
    const std::string newName = "Argilito ñandú";
    const zColor newColour(7, 29, 96);
    ASSERT_EQ(filledIn(before, newColour), 0);
    const std::string newHeader = changed->header.substr(0, changed->header.rfind("&H")) + "&H601D07";

    changeElsewhere("UPDATE LITHDESC SET descr = '" + newName + "' WHERE lith_id = " + std::to_string(changed->id));
    changeElsewhere("UPDATE VXLTHPAT SET descr = '" + newHeader + "' WHERE line = 0 AND lith_id = " +
                    std::to_string(changed->id));

    ASSERT_EQ(main->loadChart(demoCorrelationChart), 1);
    RecordingDisplay after;
    chartDocument->paint(&after);
    const std::vector<std::string> afterTexts = after.texts();
    EXPECT_EQ(std::count(afterTexts.begin(), afterTexts.end(), changed->name), 0);
    EXPECT_EQ(std::count(afterTexts.begin(), afterTexts.end(), newName),
              std::count(beforeTexts.begin(), beforeTexts.end(), changed->name));
    EXPECT_GT(filledIn(after, newColour), 0);
    EXPECT_EQ(filledIn(after, newColour) + filledIn(after, oldColour), filledIn(before, oldColour));
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
}

// The special colours and the palaeoenvironment terms are rows the chart
// draws: a colleague's change of the log grid colour and of a term's name is
// what the next open draws, as the species and patterns are.
TEST_P(ChartReadAfresh, ASpecialColourAndAPalaeoenvironmentTermChangedElsewhereAreWhatTheNextOpenDraws)
{
    // A chart that names a palaeoenvironment term (of one word, which a
    // header writes whole) and draws a log grid.
    std::vector<std::string> terms;
    forEachRow("SELECT term FROM ENVSCHMBR ORDER BY envsch_id, term_no",
               [&](const SqlQuery& query) { terms.push_back(query.text(1)); });
    std::vector<int> charts;
    forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
               [&](const SqlQuery& query) { charts.push_back(query.integer(1)); });
    const zColor newColour(7, 29, 96);
    auto drawnWithPen = [](const RecordingDisplay& display, const zColor& colour) {
        const std::vector<RecordedFigure>& figures = display.figures();
        return std::count_if(figures.begin(), figures.end(),
                             [&](const RecordedFigure& f) { return f.hasPen && f.pen.color() == colour; });
    };
    int chart = 0;
    std::string term;
    // The whole chart, as a metafile keeps it.
    RecordingDisplay before(zDisplayMetafile);
    for (int c : charts) {
        ASSERT_EQ(main->loadChart(c), 1);
        before.clear();
        chartDocument->paint(&before);
        const std::vector<std::string> texts = before.texts();
        for (const std::string& t : terms)
            if (term.empty() && t.find(' ') == std::string::npos && std::count(texts.begin(), texts.end(), t) > 0)
                term = t;
        if (!term.empty()) {
            chart = c;
            break;
        }
    }
    ASSERT_NE(chart, 0) << "no palaeoenvironment term drawn";
    const std::vector<std::string> beforeTexts = before.texts();
    const zColor oldColour = logColour;
    const long logFigures = drawnWithPen(before, oldColour);
    ASSERT_GT(logFigures, 0);
    ASSERT_EQ(drawnWithPen(before, newColour), 0);
    const std::string newTerm = "Laguneñ";
    ASSERT_EQ(std::count(beforeTexts.begin(), beforeTexts.end(), newTerm), 0);

    changeElsewhere("DELETE FROM CATCOL WHERE abr = '**LOG'");
    changeElsewhere("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('**LOG', 7, 29, 96)");
    changeElsewhere("UPDATE ENVSCHMBR SET term = '" + newTerm + "' WHERE term = '" + term + "'");

    ASSERT_EQ(main->loadChart(chart), 1);
    RecordingDisplay after(zDisplayMetafile);
    chartDocument->paint(&after);
    const std::vector<std::string> afterTexts = after.texts();
    EXPECT_EQ(std::count(afterTexts.begin(), afterTexts.end(), term), 0);
    EXPECT_EQ(std::count(afterTexts.begin(), afterTexts.end(), newTerm),
              std::count(beforeTexts.begin(), beforeTexts.end(), term));
    EXPECT_GT(drawnWithPen(after, newColour), 0);
    EXPECT_EQ(drawnWithPen(after, newColour) + drawnWithPen(after, oldColour), logFigures);
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
}

namespace {

// A change of every row of a table in one column, as a colleague's client
// makes it, and the statement that takes it back.
struct ColumnChange {
    std::string column, apply, undo;
};

// The changes to try of a table's rows, those most likely drawn first: a
// colour component, then each text, number and code that is no key.
std::vector<ColumnChange> columnChanges(const std::string& table, DbKind kind)
{
    const std::string update = "UPDATE " + table + " SET ";
    std::vector<ColumnChange> colours, texts, numbers, codes;
    for (const SchemaColumn& c : schemaColumns(table)) {
        if (c.key)
            continue;
        const std::string& n = c.name;
        if (n == "RED" || n == "GREEN" || n == "BLUE") {
            if (colours.empty())
                colours.push_back({n, update + n + " = 255 - " + n, update + n + " = 255 - " + n});
        } else if (c.type == "VARCHAR" && c.length > 1) {
            // A character in front of every text that has room for it.
            const bool maria = kind == DbKind::MariaDB;
            texts.push_back({n,
                             update + n + " = " + (maria ? "CONCAT('Ω', " : "printf('Ω%s', ") + n + ")" + " WHERE " +
                                 (maria ? "CHAR_LENGTH(" : "LENGTH(") + n + ") < " + std::to_string(c.length),
                             update + n + " = SUBSTR(" + n + ", 2) WHERE " + n + " LIKE 'Ω%'"});
        } else if (c.type == "DOUBLE PRECISION") {
            numbers.push_back({n, update + n + " = " + n + " * 2", update + n + " = " + n + " / 2"});
        } else if (c.type == "INTEGER") {
            codes.push_back({n, update + n + " = " + n + " + 1", update + n + " = " + n + " - 1"});
        }
    }
    std::vector<ColumnChange> all = colours;
    for (const auto* more : {&texts, &numbers, &codes})
        all.insert(all.end(), more->begin(), more->end());
    return all;
}

} // namespace

// For every table that an open of a demo chart reads (taken from the
// statements the opens send), a colleague's client changes rows of it that
// the charts draw: the next open of each chart that reads it draws what a
// fresh process of the program draws, with no word said.
TEST_P(ChartReadAfresh, EveryTableAnOpenReadsIsDrawnAsAFreshProcessDrawsItOnceChangedElsewhere)
{
    std::vector<int> charts;
    forEachRow("SELECT chart_id FROM VXCHARTS ORDER BY chart_id",
               [&](const SqlQuery& query) { charts.push_back(query.integer(1)); });
    ASSERT_GE(charts.size(), 4u);
    std::vector<std::string> tables;
    std::map<std::string, std::vector<int>> readers;
    std::map<int, std::string> drawn;
    for (int chart : charts) {
        std::vector<SentStatement> sent;
        ASSERT_TRUE(openRecordingStatements(*main, chart, sent)) << chart;
        drawn[chart] = chartAsDrawn();
        for (const std::string& table : tablesRead(sent)) {
            if (readers[table].empty())
                tables.push_back(table);
            readers[table].push_back(chart);
        }
    }
    ASSERT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    for (const char* drawnByEveryDemo : {"VXCHARTS", "CATCOL", "SAMPLES", "IGD_DICT"})
        ASSERT_TRUE(readers.count(drawnByEveryDemo)) << drawnByEveryDemo << " " << ::testing::PrintToString(tables);

    const std::string login = demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=";
    const bool library = !TestDatabase::sqliteRowsFromDriver();
    std::vector<std::string> undo;   // of a change that left a chart unopened
    std::vector<std::string> undrawn;
    std::string seen;
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        bool shown = false;
        for (const ColumnChange& change : columnChanges(table, demo->database().kind())) {
            std::vector<std::string> statements = std::exchange(undo, {});
            statements.push_back(change.apply);
            const FreshDrawing fresh = drawnByAFreshProcess(demo->database().connectString(), login, library,
                                                            statements, readers[table]);
            bool opened = fresh.ran && fresh.boxes.empty(), differs = false;
            for (int chart : readers[table]) {
                const auto it = fresh.charts.find(chart);
                opened = opened && it != fresh.charts.end() && !it->second.empty();
                differs = differs || (it != fresh.charts.end() && it->second != drawn[chart]);
            }
            // A change the program cannot start or draw with (a user's
            // abbreviation, a chart's own row) goes again; one the charts do
            // not show stays, showing nothing.
            if (!opened) {
                undo.push_back(change.undo);
                continue;
            }
            if (!differs)
                continue;
            SCOPED_TRACE(change.column);
            for (int chart : readers[table]) {
                SCOPED_TRACE(chart);
                ASSERT_EQ(main->loadChart(chart), 1);
                drawn[chart] = chartAsDrawn();
                EXPECT_TRUE(drawn[chart] == fresh.charts.at(chart)) << drawingsDiffer(drawn[chart], fresh.charts.at(chart));
            }
            EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
            shown = true;
            seen += " " + table + "." + change.column;
            break;
        }
        if (shown)
            continue;
        // Rows the demo's charts draw nothing of (or none at all): the next
        // open reads them again all the same, keeping none from before.
        undrawn.push_back(table);
        for (const std::string& sql : std::exchange(undo, {}))
            changeElsewhere(sql);
        for (int chart : readers[table]) {
            std::vector<SentStatement> sent;
            ASSERT_TRUE(openRecordingStatements(*main, chart, sent)) << chart;
            const std::vector<std::string> read = tablesRead(sent);
            EXPECT_NE(std::find(read.begin(), read.end(), table), read.end()) << chart;
            drawn[chart] = chartAsDrawn();
        }
    }
    EXPECT_TRUE(boxes->texts().empty()) << ::testing::PrintToString(boxes->texts());
    EXPECT_FALSE(seen.empty()) << "no change was drawn";
    ::testing::Test::RecordProperty("drawn", seen);
    ::testing::Test::RecordProperty("read again, no change drawn", ::testing::PrintToString(undrawn));
}

VX_DB_SUITE(ChartReadAfresh);
