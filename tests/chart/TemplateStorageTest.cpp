// Storing templates and putting their panels into a chart: the save's
// results, ownership, ids up to 9999, trace rows with and without their table,
// a save that fails half-way, and loads that replace or insert panels.
#include "tests/chart/StorageFixture.h"

#include <functional>

// The saves in these tests name ADM as the owner, so template 5 is one they may overwrite and 3
// belongs to someone else. With 5 as the largest id, the next new template gets 6.
class TemplateStorage : public StorageTest {
protected:
    // Template 3 "Logs" of JMH (public) and 5 "Mine" of ADM (private), each
    // with one panel row.
    void storeTwoTemplates()
    {
        db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (3, 'JMH', 'Y', 'Logs'), "
                 "(5, 'ADM', 'N', 'Mine')");
        db->exec("INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES "
                 "(3, 0, '20|70|0|0|20|100|0|100|500|M|0|Old three|1|x'), "
                 "(5, 0, '20|70|0|0|20|100|0|100|500|M|0|Old five|1|y')");
        // Only template 5 gets a trace row, so that saving over it shows whether the old row goes.
        db->exec("INSERT INTO VXLOGTPL (TEMP_ID, panel_no, trace_no, attributes) VALUES (5, 0, 0, 'old trace')");
    }

    std::vector<std::string> templates()
    {
        // Each row comes back as its columns joined with '|', such as 3|JMH|Y|Logs. The order by
        // id lets SaveResults find the saved template in the last row.
        return stored(4, "SELECT temp_id, owner, global, name FROM VXTEMPLT ORDER BY temp_id");
    }
};

TEST_P(TemplateStorage, SaveResults)
{
    struct Case {
        const char* what;
        // The word STORED stands for a call of storeTwoTemplates; anything else runs as SQL.
        std::vector<std::string> before; // statements run first
        // -2 asks for a new template, which gets the largest stored id plus one, or 1 in an empty
        // table.
        int templateId;
        const char* owner;
        int publicFlag;
        const char* name;
        // 1 means stored, 0 refused or failed with a message, and -1 that this owner already has a
        // template of that name, which shows no message.
        int result;
        std::vector<std::string> shown;
        std::vector<std::string> after; // empty: nothing changed
    };
    const std::string three = "3|JMH|Y|Logs";
    const std::string five = "5|ADM|N|Mine";
    // The column holds 81 characters: a longer name is stored cut.
    const std::string columnName(81, 'W');
    // 84 or more characters would do as well; what counts is that only the first 81 are stored.
    // The cases below keep c_str() pointers into this string, so it has to outlive them.
    const std::string longerName = columnName + "ells";
    // Owners are stored in capitals, and a name clashes only with the same owner's templates,
    // compared without regard to case and after the cut to 81 characters. So MINE is refused for
    // adm, while logs is free for ADM although JMH has Logs. After 9998 the id 9999 is still given
    // out; after 9999 the save is refused.
    const std::vector<Case> cases = {
        {"the first template of an empty table", {}, -2, "adm", 1, "Wells", 1, {}, {"1|ADM|Y|Wells"}},
        {"a new template", {"STORED"}, -2, "ADM", 0, "Wells", 1, {}, {three, five, "6|ADM|N|Wells"}},
        {"a name the owner uses, in another case", {"STORED"}, -2, "adm", 1, "MINE", -1, {}, {}},
        {"another owner's name", {"STORED"}, -2, "ADM", 0, "logs", 1, {}, {three, five, "6|ADM|N|logs"}},
        {"its own template again", {"STORED"}, 5, "ADM", 1, "Mine", 1, {}, {three, "5|ADM|Y|Mine"}},
        {"its own template under another owner's name", {"STORED"}, 5, "ADM", 1, "Logs", 1, {},
         {three, "5|ADM|Y|Logs"}},
        {"another owner's template",
         {"STORED"},
         3,
         "ADM",
         1,
         "Logs",
         0,
         {"Cannot save this template because you are not the owner."},
         {}},
        {"a longer name whose cut form the owner uses",
         {"INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (7, 'ADM', 'N', '" + columnName + "')"},
         -2,
         "adm",
         0,
         longerName.c_str(),
         -1,
         {},
         {}},
        {"a longer name whose cut form is new", {"STORED"}, -2, "ADM", 0, longerName.c_str(), 1, {},
         {three, five, "6|ADM|N|" + columnName}},
        {"the largest id is 9999",
         {"INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (9999, 'JMH', 'Y', 'Last')"},
         -2,
         "ADM",
         0,
         "One more",
         0,
         {"Template ID too large in database. Please check CONTROL table or VXTEMPLT"},
         {}},
        {"the id below 9999",
         {"INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (9998, 'JMH', 'Y', 'Last')"},
         -2,
         "ADM",
         0,
         "One more",
         1,
         {},
         {"9998|JMH|Y|Last", "9999|ADM|N|One more"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database. Without clearing the three tables, ids and names left by
        // one case would decide the result of the next.
        for (const char* table : {"VXTEMPLT", "VXPANELS", "VXLOGTPL"})
            db->exec(std::string("DELETE FROM ") + table);
        for (const auto& sql : c.before) {
            if (sql == "STORED")
                storeTwoTemplates();
            else
                db->exec(sql);
        }
        const auto before = everything();
        messages->clear();

        PanelList chart;
        auto* panel = notePanel("Notes", 1, "n");
        panel->traces = {"GR"};
        append(chart, panel);
        int result = chart.saveTemplate(c.templateId, c.owner, c.publicFlag, c.name);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(messages->texts(), c.shown);
        if (c.after.empty()) {
            // A save that stores nothing must also leave the chart without a template: id -1 and
            // an empty name.
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(chart.templateId(), -1);
            EXPECT_EQ(chart.getTemplateName(), "");
            continue;
        }
        EXPECT_EQ(templates(), c.after);
        const int id = chart.templateId();
        // The saved template has the largest id in each of these cases, so it is the last expected
        // row: 6|ADM|N|Wells gives the id 6 and the name Wells. A case that saves below another
        // stored id would need a different lookup.
        EXPECT_EQ(std::to_string(id), c.after.back().substr(0, c.after.back().find('|')));
        EXPECT_EQ(chart.getTemplateName(), c.after.back().substr(c.after.back().rfind('|') + 1));
        std::string text;
        panel->writeAttributes(text);
        EXPECT_EQ(stored(2, "SELECT panel_no, attributes FROM VXPANELS WHERE temp_id = " + std::to_string(id)),
                  (std::vector<std::string>{"0|" + text}));
        // Exactly one trace row may be left: for template 5 this shows that 'old trace' made way
        // for GR.
        EXPECT_EQ(stored(3, "SELECT panel_no, trace_no, attributes FROM VXLOGTPL WHERE TEMP_ID = " +
                                std::to_string(id)),
                  (std::vector<std::string>{"0|0|GR"}));
    }
}

TEST_P(TemplateStorage, WithoutTheTraceTableNoTraceRowsAreTouched)
{
    storeTwoTemplates();
    db->exec("DROP TABLE VXLOGTPL");
    // Tells the save to leave VXLOGTPL alone. The panel below has a trace, so there would
    // otherwise be a row to insert into the dropped table.
    logTemplateTraces = false;
    PanelList chart;
    auto* panel = notePanel("Notes", 1);
    panel->traces = {"GR"};
    append(chart, panel);
    EXPECT_EQ(chart.saveTemplate(5, "ADM", 0, "Mine"), 1);
    // The chart was just saved as template 5, yet -2 still makes a new one: the argument decides,
    // not the id the chart remembers.
    EXPECT_EQ(chart.saveTemplate(-2, "ADM", 0, "Other"), 1);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored(2, "SELECT temp_id, panel_no FROM VXPANELS ORDER BY temp_id"),
              (std::vector<std::string>{"3|0", "5|0", "6|0"}));
}

TEST_P(TemplateStorage, AFailedStatementLeavesEveryTableAsItWas)
{
    // A panel titled "Boom" may not be stored.
    db->exec("DROP TABLE VXPANELS");
    // The CHECK makes the database itself refuse the insert, so the failure comes in the middle of
    // the save.
    db->exec("CREATE TABLE VXPANELS (temp_id INTEGER NOT NULL, panel_no INTEGER NOT NULL, attributes VARCHAR(255), "
             "PRIMARY KEY (temp_id, panel_no), CHECK (attributes NOT LIKE '%Boom%'))");
    struct Case {
        const char* what;
        int templateId;
        const char* name;
        const char* failing;
    };
    const Case cases[] = {
        {"a stored template", 5, "Mine", "INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES(5, 1,"},
        {"a new template", -2, "New", "INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES(6, 1,"},
    };
    // Stored once for both cases, which works because a failed save has to leave the tables as
    // they were.
    storeTwoTemplates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelList chart;
        auto* traced = notePanel("Traced", 1);
        traced->traces = {"new trace"};
        append(chart, traced);
        // The refused panel is the second one, so the save already has work to undo when it fails.
        append(chart, notePanel("Boom", 1));
        expectFailedSave([&] { return chart.saveTemplate(c.templateId, "ADM", 0, c.name); }, 0, c.failing);
        EXPECT_EQ(chart.templateId(), -1);
    }
}

TEST_P(TemplateStorage, APanelTextTooLongStoresNothing)
{
    storeTwoTemplates();
    const auto before = everything();
    PanelList chart;
    // A title of 250 letters leaves too little of the 255 characters for the other fields.
    append(chart, notePanel(std::string(250, 'W'), 1));
    EXPECT_EQ(chart.saveTemplate(5, "ADM", 0, "Mine"), 0);
    std::string text;
    // The writer fills the text even when it is too long; its size minus 255 is the number the
    // message must name.
    chart.panels()[0]->writeAttributes(text);
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"The length of the properties for '" + std::string(250, 'W') +
                                        "' panel is too long. This template will not be saved. Reduce the panel "
                                        "title length by " +
                                        std::to_string(text.size() - 255) + " characters"}));
    EXPECT_EQ(everything(), before);
}

// A field the writer refuses (a '|' set past the title's setter): nothing is
// stored and the save says which panel.
TEST_P(TemplateStorage, APanelTextItsWriterRefusesStoresNothing)
{
    storeTwoTemplates();
    const auto before = everything();
    // Tries both ways of saving: over the stored template 5 and as a new one.
    for (int id : {5, -2}) {
        SCOPED_TRACE(id);
        messages->clear();
        PanelList chart;
        // The good panel comes first and must not be stored either, since a template is saved
        // whole or not at all.
        append(chart, notePanel("First", 1, "fine"));
        NotePanel* refused = notePanel("Second", 1, "n");
        // A '|' separates the fields of the attributes text, so this title would read back as two
        // fields and shift those behind it.
        refused->title = "Gamma|Ray";
        append(chart, refused);
        EXPECT_EQ(chart.saveTemplate(id, "ADM", 0, id > 0 ? "Mine" : "New"), 0);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"The properties of the 'Gamma|Ray' panel cannot be stored: the title "
                                           "\"Gamma|Ray\" holds a '|'. This template will not be saved."});
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(chart.templateId(), -1);
    }
}

TEST_P(TemplateStorage, LoadingReplacesOrInsertsPanels)
{
    // Three panels 0, 1, 2; the second is refused (zero width) when asked.
    auto storeTemplate = [&](bool refuseSecond) {
        db->exec("DELETE FROM VXTEMPLT");
        db->exec("DELETE FROM VXPANELS");
        db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (7, 'JMH', 'Y', 'Three')");
        db->exec(std::string("INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES "
                             "(7, 0, '20|80|0|0|20|100|0|100|500|M|0|First|2|a'), "
                             "(7, 1, '20|90|0|0|") +
                 (refuseSecond ? "0.2" : "20") +
                 "|100|0|100|500|M|0|Second|2|b'), (7, 2, '20|60|0|0|20|100|0|100|500|M|0|Third|2|c')");
    };
    struct Case {
        const char* what;
        bool refuseSecond;
        int insertAt;
        std::vector<std::string> panels;
        // The number counts the panels accepted so far, not the rows read: once Second is refused,
        // Third shows 1 and 33% (1 of 3) again.
        std::vector<std::string> progress;
        // Replacing takes the header height from the template, here the 60 in Third's row;
        // inserting keeps the chart's 70.
        float headerHeight;
    };
    const std::vector<std::string> open = {"0 Open one [] 1", "1 Open two [] 1", "2 Open three [] 1",
                                           "3 Open four [] 1"};
    // An insertAt of -1 replaces the open panels. Otherwise the new ones go behind the panel with
    // that index, so 1 puts the first of them at 2. Index 4 lies past the last open panel, 3, and
    // they go to the end.
    const Case cases[] = {
        {"replacing", false, -1, {"0 First [a] 1", "1 Second [b] 1", "2 Third [c] 1"},
         {"Loading panel no: 0 0%", "Loading panel no: 1 33%", "Loading panel no: 2 66%"}, 60.0f},
        {"replacing, one refused", true, -1, {"0 First [a] 1", "1 Third [c] 1"},
         {"Loading panel no: 0 0%", "Loading panel no: 1 33%", "Loading panel no: 1 33%"}, 60.0f},
        {"inserting after panel 4",
         false,
         4,
         {open[0], open[1], open[2], open[3], "4 First [a] 1", "5 Second [b] 1", "6 Third [c] 1"},
         {"Loading panel no: 0 0%", "Loading panel no: 1 33%", "Loading panel no: 2 66%"},
         70.0f},
        {"inserting after panel 1, one refused",
         true,
         1,
         {open[0], open[1], "2 First [a] 1", "3 Third [c] 1", "4 Open three [] 1", "5 Open four [] 1"},
         {"Loading panel no: 0 0%", "Loading panel no: 1 33%", "Loading panel no: 1 33%"},
         70.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeTemplate(c.refuseSecond);
        messages->clear();
        // Set again for each case, because a replacing load changes it to 60.
        CH_PANELHD = 70.0f;
        // The panels take the chart's well, range and scale, not their own.
        CH_WELL = 1;
        // This depth is in none of the template's rows, so a panel that has it can only have taken
        // it from the chart.
        CH_BDEPTH = 2222.5f;
        PanelList chart;
        for (const char* title : {"Open one", "Open two", "Open three", "Open four"})
            append(chart, notePanel(title, 1));
        chart.setProjectAndName("Project", "Open chart");
        RecordingProgress progress;

        // A refused panel does not fail the load: the result is still 1, and the refusal shows as
        // one message.
        ASSERT_EQ(chart.loadTemplate(7, c.insertAt, &progress), 1);
        chart.renumber();
        EXPECT_EQ(panelsOf(chart), c.panels);
        EXPECT_EQ(progress.shown, c.progress);
        EXPECT_EQ(chart.templateId(), 7);
        EXPECT_EQ(chart.getTemplateName(), "Three");
        EXPECT_EQ(chart.chartId(), -2);
        EXPECT_FLOAT_EQ(CH_PANELHD, c.headerHeight);
        for (PanelBase* panel : chart.panels()) {
            // rfind with position 0 tests for a prefix. The panels that were open before an
            // insertion did not come from the template and are passed over.
            if (panel->title.rfind("Open", 0) == 0)
                continue;
            EXPECT_FLOAT_EQ(panel->topDepth, 1000.0f);
            EXPECT_FLOAT_EQ(panel->baseDepth, 2222.5f);
            EXPECT_FLOAT_EQ(panel->scale, 1000.0f);
        }
        EXPECT_EQ(messages->texts().size(), c.refuseSecond ? 1u : 0u);
    }
}

TEST_P(TemplateStorage, ATemplateWhoseRowsCannotBeReadChangesNothing)
{
    storeTwoTemplates();
    struct Case {
        const char* what;
        int templateId;
        std::function<void()> arrange;
        const char* firstMessage;
    };
    // The second case leaves VXPANELS altered, so it has to stay last.
    const Case cases[] = {
        {"no such template", 99, [] {}, "Cannot locate this template."},
        {"panel rows that cannot be read", 5,
         [this] {
             db->exec("DROP TABLE VXPANELS");
             // The table exists but has panel_number in place of panel_no, so the template is
             // found and the query for its panels fails.
             db->exec("CREATE TABLE VXPANELS (temp_id INTEGER, panel_number INTEGER, attributes VARCHAR(255))");
         },
         "SELECT panel_no, attributes FROM VXPANELS WHERE temp_id = 5 ORDER BY panel_no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        messages->clear();
        PanelList chart;
        append(chart, notePanel("Mine", 1, "unsaved"));
        chart.setTemplateName("Before");
        // The same chart goes through a replacing and an inserting load. Its unsaved panel must
        // survive both, so the old panels may not be given up before the rows have been read.
        for (int insertAt : {-1, 1}) {
            EXPECT_EQ(chart.loadTemplate(c.templateId, insertAt, nullptr), 0);
            EXPECT_EQ(panelsOf(chart), (std::vector<std::string>{"0 Mine [unsaved] 1"}));
            EXPECT_EQ(chart.templateId(), -1);
            EXPECT_EQ(chart.getTemplateName(), "Before");
        }
        // Stops the test when there is no message, since the next line reads the first one.
        ASSERT_FALSE(messages->texts().empty());
        EXPECT_EQ(messages->texts()[0].rfind(c.firstMessage, 0), 0u);
    }
}

// Runs each test above once for every database kind the list returns, with dbKindName naming the
// runs.
INSTANTIATE_TEST_SUITE_P(Db, TemplateStorage, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
