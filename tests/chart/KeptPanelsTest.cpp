// Stored panels that this program cannot draw (a kind it does not know, a
// text it cannot read) are kept through a load and a save: their texts and
// trace rows go back as they were stored, and one message names them. A
// stored text is measured in characters, so a full one of many-byte
// letters loads whole.
#include "tests/chart/StorageFixture.h"

#include "chart/KeptPanel.h"
#include "platform/zapp/zGeometry.h"
#include "model/TextLimit.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>

namespace {

// 20 is the note kind of these tests; 18 (wireline logs) and 40 are not
// registered here.
const std::vector<std::string> chartRows = {
    "0|20|70|0|0|20|100|1000|2000|1000|M|0|Gamma|1|first",
    "1|18|70|0|0|40|500|1000|2000|1000|M|0|Logs|/data/logs/w1.las|GR|DT|0|150|1",
    "2|40|70|0|0|25|500|1000|2000|1000|M|0|From a newer program|x~y",
    "3|damaged row without fields",
    "4|20|70|0|0|20|100|1000|2000|1000|M|0|Last|1|",
};
// Each row reads panel number, trace number, text, so storeRows cuts it twice. The last one
// belongs to panel 2, whose type has no name here: trace rows must survive beside any kept panel,
// not just beside wireline logs.
const std::vector<std::string> traceRows = {"1|0|GR|0|150|0|0|0|1", "1|1|DT|140|40|255|0|0|2",
                                            "2|0|kept beside the newer kind"};

// One line per kept panel, in panel order. A type without a known name is given by its code alone,
// and panel 3 by its number, since no title can be read from its text.
const std::string keptMessage =
    "These panels cannot be shown by this program and are kept as they were stored:\n"
    "'Logs', Wireline logs (type 18): Cannot insert panel: Unknown panel type\n"
    "'From a newer program', type 40: Cannot insert panel: Unknown panel type\n"
    "panel 3, unreadable text: the stored text cannot be read";

// Doubles each single quote, the SQL way to hold one inside a literal: it's becomes 'it''s'.
std::string sqlQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Splits at the first bar only: "1|0|GR|0" returns "1" and leaves "0|GR|0" in rest. The row must
// hold a bar, or both results are the whole row. rest must be another string than row, because it
// is written before the number is taken.
std::string cut(const std::string& row, std::string& rest)
{
    const auto bar = row.find('|');
    rest = row.substr(bar + 1);
    return row.substr(0, bar);
}

} // namespace

class KeptPanels : public StorageTest {
protected:
    // Plain SQL puts the rows in, so texts the program's own writer would not produce can stand in
    // the tables. Table and key names are parameters because charts and templates share one layout
    // under different names.
    void storeRows(const std::string& panelTable, const std::string& traceTable, const std::string& key, int id)
    {
        for (const std::string& row : chartRows) {
            std::string text;
            const std::string number = cut(row, text);
            db->exec("INSERT INTO " + panelTable + " (" + key + ", panel_no, attributes) VALUES (" +
                     std::to_string(id) + ", " + number + ", " + sqlQuoted(text) + ")");
        }
        // The first cut takes the panel number and the second the trace number; bars left in the
        // text are part of it.
        for (const std::string& row : traceRows) {
            std::string rest, text;
            const std::string panel = cut(row, rest);
            const std::string trace = cut(rest, text);
            db->exec("INSERT INTO " + traceTable + " (" + key + ", panel_no, trace_no, attributes) VALUES (" +
                     std::to_string(id) + ", " + panel + ", " + trace + ", " + sqlQuoted(text) + ")");
        }
    }

    // Panel rows and trace rows of one chart or template, "number|text".
    std::vector<std::string> rowsOf(const std::string& panelTable, const std::string& traceTable,
                                    const std::string& key, int id)
    {
        // The rows are later compared by position, so the order has to be fixed in the query.
        auto rows = stored(2, "SELECT panel_no, attributes FROM " + panelTable + " WHERE " + key + " = " +
                                  std::to_string(id) + " ORDER BY panel_no");
        // Trace rows follow all the panel rows and carry a prefix, so they cannot pass for panel
        // rows; expectedRows builds the same shape.
        for (const auto& row : stored(3, "SELECT panel_no, trace_no, attributes FROM " + traceTable + " WHERE " +
                                             key + " = " + std::to_string(id) + " ORDER BY panel_no, trace_no"))
            rows.push_back("trace " + row);
        return rows;
    }

    // Reads the panel table alone, for the test whose replaced trace table has no trace_no column
    // for rowsOf to select.
    std::vector<std::string> panelRowsOf(int chartId)
    {
        return stored(2, "SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(chartId) +
                             " ORDER BY panel_no");
    }

    // The kept rows as stored; the note panels' rows as the program writes
    // them (their place and height are its own), known by their ends.
    std::vector<std::string> keptRowsOf(const std::string& panelTable, const std::string& traceTable,
                                        const std::string& key, int id)
    {
        // A note row is swapped for its original only if it still has its panel number, type and
        // title. A note that was lost, renumbered or retitled therefore still fails the
        // comparison, and the kept rows are compared exactly.
        auto rows = rowsOf(panelTable, traceTable, key, id);
        for (std::string& row : rows)
            if (row.rfind("0|20|", 0) == 0 && row.find("|Gamma|") != std::string::npos)
                row = chartRows[0];
            else if (row.rfind("4|20|", 0) == 0 && row.find("|Last|") != std::string::npos)
                row = chartRows[4];
        return rows;
    }

    // The note as a user sees it, one pixel a tenth of a millimetre: text in
    // the panel's body, nothing beside the panel.
    static void expectInkInside(PanelBase& panel)
    {
        // At ten pixels a millimetre the picture covers 80 by 250 mm.
        auto picture = pictureDisplay(800, 2500);
        QtDisplayImage& image = *picture;
        panel.draw(&image, nullptr);
        keepPicture(image, "kept-panel");
        const int left = static_cast<int>(panel.x * 10.0f), right = static_cast<int>((panel.x + panel.width) * 10.0f);
        const int bodyTop = static_cast<int>((panel.y + panel.headerHeight) * 10.0f);
        int inside = 0, beside = 0;
        // Counting starts 5 mm below the header and samples every second row. Pixels from 5
        // outside to 15 inside each side edge count for neither total, so the frame is not taken
        // for text and its line width is not taken for a spill.
        for (int py = bodyTop + 50; py < 2500; py += 2)
            for (int px = 0; px < 800; ++px)
                if (image.pixel(px, py) != zColor(255, 255, 255)) {
                    if (px > left + 15 && px < right - 15)
                        ++inside;
                    else if (px < left - 5 || px > right + 5)
                        ++beside;
                }
        EXPECT_GT(inside, 500);
        EXPECT_EQ(beside, 0);
    }

    static std::vector<std::string> expectedRows()
    {
        std::vector<std::string> rows = chartRows;
        for (const std::string& trace : traceRows)
            rows.push_back("trace " + trace);
        return rows;
    }
};

TEST_P(KeptPanels, AChartKeepsThemThroughASaveAndALoad)
{
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Mixed', 'P', 1000, 2000, 'M', 1000, "
             "70, 0, 1, '2020-03-04')");
    storeRows("VXCHPANL", "VXLOGTRC", "chart_id", 3);
    // Checks the stored rows before the program touches them, so that a later difference comes
    // from the load or the save.
    ASSERT_EQ(rowsOf("VXCHPANL", "VXLOGTRC", "chart_id", 3), expectedRows());

    // The second round loads what the first save wrote, which shows a loss that only appears after
    // a complete cycle. Clearing the messages makes each load give its own single message.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        messages->clear();
        PanelList chart;
        ASSERT_EQ(chart.loadChart(3, nullptr), 1);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{keptMessage});
        // Kept panels hold their places between the notes, so the numbers stay 0 to 4. The
        // unreadable one has an empty title.
        EXPECT_EQ(panelsOf(chart), (std::vector<std::string>{"0 Gamma [first] 1", "1 Logs", "2 From a newer program",
                                                             "3 ", "4 Last [] 1"}));
        // A framed note in the chart, where the panel stands.
        auto* logs = dynamic_cast<KeptPanel*>(chart.panels()[1]);
        // An assertion, since the pointer is used on the next lines.
        ASSERT_NE(logs, nullptr);
        EXPECT_FLOAT_EQ(logs->getWidth(), 40.0f);
        // The first note is 20 mm wide, so the kept panel must start at or beyond its right edge
        // and not lie over it.
        EXPECT_LE(chart.panels()[0]->x + 20.0f, logs->x);
        RecordingDisplay display;
        logs->draw(&display, nullptr);
        const auto texts = display.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Wireline logs (type 18): not shown, kept as stored"),
                  texts.end());
        EXPECT_GE(display.count(RecordedFigure::Line), 8);
        if (round == 0)
            expectInkInside(*logs);

        ASSERT_EQ(chart.save("ADM"), 0);
        EXPECT_EQ(keptRowsOf("VXCHPANL", "VXLOGTRC", "chart_id", 3), expectedRows());
    }
}

TEST_P(KeptPanels, ATemplateKeepsThemAndAChartSavedFromItTakesTheirTraces)
{
    db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (7, 'ADM', 'N', 'Mixed')");
    storeRows("VXPANELS", "VXLOGTPL", "temp_id", 7);

    PanelList chart;
    ASSERT_EQ(chart.loadTemplate(7, -1, nullptr), 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{keptMessage});
    // Saving a template answers 1 on success, while saving a chart answers 0.
    ASSERT_EQ(chart.saveTemplate(7, "ADM", 0, "Mixed"), 1);
    EXPECT_EQ(keptRowsOf("VXPANELS", "VXLOGTPL", "temp_id", 7), expectedRows());

    // The trace rows were loaded from VXLOGTPL and must now be written to VXLOGTRC under the new
    // chart. Its id is asked for after the save, because the chart did not exist before.
    ASSERT_EQ(chart.saveChart(-2, 0, "ADM", "P", "From the template"), 0);
    EXPECT_EQ(keptRowsOf("VXCHPANL", "VXLOGTRC", "chart_id", chart.chartId()), expectedRows());
}

TEST_P(KeptPanels, AFailedTraceRowStopsTheSave)
{
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Mixed', 'P', 1000, 2000, 'M', 1000, "
             "70, 0, 1, '2020-03-04')");
    storeRows("VXCHPANL", "VXLOGTRC", "chart_id", 3);
    PanelList chart;
    ASSERT_EQ(chart.loadChart(3, nullptr), 1);
    // Another program's older trace table cannot take the rows.
    db->exec("DROP TABLE VXLOGTRC");
    // The column is called trace_number here, so an insert naming trace_no fails. The swap comes
    // after the load, which needs the sound table to read the trace rows.
    db->exec("CREATE TABLE VXLOGTRC (CHART_ID INTEGER, panel_no INTEGER, trace_number INTEGER, attributes "
             "VARCHAR(255))");
    messages->clear();
    EXPECT_EQ(chart.save("ADM"), -3);
    ASSERT_EQ(messages->texts().size(), 1u);
    // The message starts with the statement that failed, which shows that the trace insert stopped
    // the save.
    EXPECT_EQ(messages->texts()[0].rfind("INSERT INTO VXLOGTRC", 0), 0u) << messages->texts()[0];
    // All five panel rows must be exactly as first stored, the notes included, so keptRowsOf would
    // be too lenient here: a failed save may leave no rewritten panel behind.
    EXPECT_EQ(panelRowsOf(3), (std::vector<std::string>(chartRows.begin(), chartRows.end())));
}

// Damaged numbers are brought within the page and the panels named, with
// the kept ones, in one message of the load; the save writes sound texts.
TEST_P(KeptPanels, OneLoadGivesOneMessage)
{
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Damaged', 'P', 1000, 2000, 'M', 1000, "
             "70, 0, 1, '2020-03-04')");
    // 1e308 is beyond a float and 1e999 beyond even a double, while -1e9 fits but is far off any
    // page. Panel 2 is the sound one that must not be named, and type 22 has a name but is not
    // registered.
    db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES "
             "(3, 0, '20|70|0|0|1e308|100|1000|2000|1000|M|0|Wide|1|a'), "
             "(3, 1, '20|70|0|0|20|100|-1e9|1e999|1000|M|0|Deep|1|b'), "
             "(3, 2, '20|70|0|0|20|100|1000|2000|1000|M|0|Sound|1|c'), "
             "(3, 3, '22|70|0|0|20|100|1000|2000|1000|M|0|Strip|x')");
    PanelList chart;
    ASSERT_EQ(chart.loadChart(3, nullptr), 1);
    // Both reports share one message, parted by a blank line, with the kept panels first.
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{
                  "These panels cannot be shown by this program and are kept as they were stored:\n"
                  "'Strip', Events (type 22): Cannot insert panel: Unknown panel type\n\n"
                  "Stored values of these panels were missing or out of range and have been corrected:\n"
                  "'Wide', Note\n'Deep', Note"});
    ASSERT_EQ(chart.count(), 4);
    // The impossible width becomes 20 mm, whereas the depths below are cut to the nearest limit:
    // -1e9 to -100000 and 1e999 to 100000.
    EXPECT_FLOAT_EQ(chart.panels()[0]->getWidth(), 20.0f);
    EXPECT_FLOAT_EQ(chart.panels()[1]->topDepth, -100000.0f);
    EXPECT_FLOAT_EQ(chart.panels()[1]->baseDepth, 100000.0f);
    ASSERT_EQ(chart.save("ADM"), 0);
    messages->clear();
    PanelList again;
    ASSERT_EQ(again.loadChart(3, nullptr), 1);
    // The part about corrected values is gone on the second load, so the save stored the corrected
    // numbers. The kept panel is still named, as nothing about it has changed.
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{
                  "These panels cannot be shown by this program and are kept as they were stored:\n"
                  "'Strip', Events (type 22): Cannot insert panel: Unknown panel type"});
}

// A stored text of 255 characters in more than 500 bytes: a header of
// Chinese letters reads whole and goes back the same.
TEST_P(KeptPanels, AFullTextOfManyByteLettersLoadsWhole)
{
    // 1073 is the length the program works out itself: 70 for the header, 3 for the margins and
    // 1000 mm for 1000 m at 1:1000. The saved text can then equal the stored one exactly.
    const std::string prefix = "20|70|0|0|20|1073|1000|2000|1000|M|0|";
    const std::string suffix = "|1|note 0.7";
    std::string title;
    // Prefix and suffix take 37 and 11 characters, so 207 letters fill the 255. At three bytes
    // each in UTF-8 the text has 621 + 48 = 669 bytes.
    for (std::size_t n = prefix.size() + suffix.size(); n < storage::attributesLimit; ++n)
        title += "\u6f22";
    const std::string text = prefix + title + suffix;
    ASSERT_EQ(characterCount(text), 255u);
    ASSERT_GT(text.size(), 600u);
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Wide', 'P', 1000, 2000, 'M', 1000, "
             "70, 0, 1, '2020-03-04')");
    db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (3, 0, " + sqlQuoted(text) + ")");

    PanelList chart;
    ASSERT_EQ(chart.loadChart(3, nullptr), 1);
    ASSERT_EQ(chart.count(), 1);
    EXPECT_EQ(chart.panels()[0]->title, title);
    EXPECT_EQ(static_cast<NotePanel*>(chart.panels()[0])->note, "note 0.7");
    // Saved, it is stored as it was and loads the same again.
    ASSERT_EQ(chart.save("ADM"), 0) << (messages->texts().empty() ? "" : messages->texts()[0]);
    // The leading 0 is the panel number that the query puts before the text.
    EXPECT_EQ(panelRowsOf(3), std::vector<std::string>{"0|" + text});
    PanelList again;
    ASSERT_EQ(again.loadChart(3, nullptr), 1);
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.panels()[0]->title, title);
    // Messages are not cleared in this test, so this covers both loads and the save between them.
    EXPECT_TRUE(messages->texts().empty());
}

// Runs every test of the suite once for each database kind.
INSTANTIATE_TEST_SUITE_P(Db, KeptPanels, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
