// A chart opened again shows what the database holds now: the names,
// abundance classes and lithology patterns that another client changed
// meanwhile.
#include "app/window/WMain.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "lithology/LithPatBase.h"
#include "model/AbundanceScheme.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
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

VX_DB_SUITE(ChartReadAfresh);
