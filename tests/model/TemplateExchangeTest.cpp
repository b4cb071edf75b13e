// Template files against the databases: the export of a stored template, the
// import of a file as new public templates of the importing user with unique
// names, the mapping of a taxon panel's group references, and what a failure
// leaves behind.
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/StartupPreferences.h"
#include "model/TemplateExchange.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers the reference questions from a script and records them.
class ScriptedChooser : public TemplateReferenceChooser {
public:
    // The file's group id is recorded too, so a test can tell which reference a question was
    // about; questions about group sets carry no id.
    std::optional<std::string> chooseGroup(const std::string& kind, const std::string& title, int fileId) override
    {
        asked.push_back(kind + "|" + title + "|" + std::to_string(fileId));
        return next();
    }
    std::optional<std::string> chooseGroupSet(const std::string& kind, const std::string& title) override
    {
        asked.push_back(kind + "|" + title);
        return next();
    }
    // Hands out the answers in order. Once the script has run out, a question gets the same empty
    // optional as a scripted Ignore, so an unexpected question shows up in asked and does not
    // block the test.
    std::optional<std::string> next()
    {
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // Three kinds of answer: no value stands for Ignore, an empty string for OK without a choice,
    // and other text for the name of the chosen group or group set.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;
};

// Binary mode keeps the CR LF line ends the export tests compare. A file that cannot be opened
// reads as an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so the bytes are written out before an
// import reads them.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A taxon distribution panel: 23 fields, its settings text in field 12 with
// 54 comma fields, of which 27, 28, 36 and 52 hold references.
std::string taxonPanel(const std::string& grouping, int group, int groupSet, int filter, int highlight, int sumSet,
                       int colourSet)
{
    std::vector<std::string> settings(54, "0");
    settings[0] = "1";
    // The comma fields are counted from 1 and the vector from 0, so field 27 is settings[26], and
    // likewise 28, 36 and 52 are at 27, 35 and 51.
    settings[26] = std::to_string(filter);
    settings[27] = std::to_string(highlight);
    settings[35] = std::to_string(sumSet);
    settings[51] = std::to_string(colourSet);
    std::string settingsText;
    for (std::size_t i = 0; i < settings.size(); ++i)
        settingsText += (i ? "," : "") + settings[i];
    // Counted from 0, index 11 is the title that the questions quote, 12 the settings text, 15 the
    // group, 18 the grouping code and 21 the group set.
    std::vector<std::string> fields = {"14", "0", "0", "100", "0", "0.7", "2048.29", "1000", "M", "0", "0",
                                       "Planktonics", settingsText, "1", "0", std::to_string(group), "0", "0",
                                       grouping, "0", "0", std::to_string(groupSet), "0"};
    std::string text;
    // Every field is closed by a bar, the last one included, so the text ends in "|".
    for (const std::string& f : fields)
        text += f + "|";
    return text;
}

// Returns the n-th comma field, counted from 1, of the settings text in panel field 12. Fewer than
// n settings give an empty string; a panel text too short to have field 12 makes at() throw.
std::string settingsField(const std::string& attributes, int n)
{
    std::vector<std::string> fields;
    std::stringstream in(attributes);
    std::string f;
    while (std::getline(in, f, '|'))
        fields.push_back(f);
    std::stringstream settings(fields.at(12));
    for (int i = 1; std::getline(settings, f, ','); ++i)
        if (i == n)
            return f;
    return "";
}

} // namespace

class TemplateExchangeTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // This switch is global, so TearDown turns it off again; otherwise it would stay on for
        // tests of other fixtures in the same program.
        logTemplateTraces = true;
        // The ids 31, 32 and 41 differ from the ids 5 to 12 used in the panel texts, so a
        // reference left unmapped cannot pass for a mapped one.
        run("INSERT INTO TXGROUP (grp_id, name) VALUES (31, 'Keeled forms')");
        run("INSERT INTO TXGROUP (grp_id, name) VALUES (32, 'Agglutinated')");
        run("INSERT INTO GROUPSET (grpset_id, name) VALUES (41, 'Planktonics')");
        commit();
    }
    void TearDown() override
    {
        logTemplateTraces = false;
        ModelTest::TearDown();
    }

    // Rows read as stored, without trimming.
    std::vector<std::string> exact(const std::string& sql, int columns)
    {
        std::vector<std::string> out;
        forEachRow(sql, [&](const SqlQuery& row) {
            std::string text;
            // Columns are counted from 1. A bar inside a stored text looks the same as the
            // separator, so expected strings have to spell out both.
            for (int c = 1; c <= columns; ++c)
                text += (c > 1 ? "|" : "") + getColumnTextExact(row.slot(), c);
            out.push_back(text);
        });
        return out;
    }
    // Counts the templates of all owners, not just those of the importing user.
    int templateCount() { return static_cast<int>(rows("SELECT temp_id FROM VXTEMPLT", 1).size()); }

    // Inserts the rows directly, so a test's starting state does not depend on the import it
    // checks. Panels are numbered from 0 in the order given, and all traces belong to panel 1, so
    // a template with traces needs at least two panels. The template is stored as not global,
    // unlike an imported one.
    void storeTemplate(int id, const std::string& owner, const std::string& name,
                       const std::vector<std::string>& panels, const std::vector<std::string>& traces = {})
    {
        run("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (" + std::to_string(id) + ", " +
            quoteText(owner) + ", 'N', " + quoteText(name) + ")");
        for (std::size_t i = 0; i < panels.size(); ++i)
            run("INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES (" + std::to_string(id) + ", " +
                std::to_string(i) + ", " + quoteText(panels[i]) + ")");
        for (std::size_t t = 0; t < traces.size(); ++t)
            run("INSERT INTO VXLOGTPL (temp_id, panel_no, trace_no, attributes) VALUES (" + std::to_string(id) +
                ", 1, " + std::to_string(t) + ", " + quoteText(traces[t]) + ")");
        commit();
    }

    TempFolder folder;
    ScriptedChooser chooser;
};

TEST_P(TemplateExchangeTest, ExportAndImportKeepEveryText)
{
    // Texts that a line based file could damage: a network path with doubled backslashes, both CR
    // LF and a lone CR, a typed backslash followed by n, a folder name starting with n, and blanks
    // at the end.
    const std::vector<std::string> panels = {
        "1|0|0.7|2048.29|M|25|Depth|C|1|0|0|Age (Ma)|",
        "18|GR log|\\\\server\\logs\\well.las|",
        "3|  Notes|first line\r\nsecond\rthird typed \\n C:\\new\\logo.bmp|  ",
    };
    // A leading blank and a closing tab, either of which would be lost if the reader trimmed the
    // line.
    const std::vector<std::string> traces = {" GR|0|150|", "NPHI|0.45|-0.15|\t"};
    storeTemplate(7, "ADM", " Harrow key ", panels, traces);

    const std::string path = folder.file("harrow.dex");
    std::string error;
    // Fatal on failure, since everything below reads the exported file.
    ASSERT_TRUE(exportStoredTemplate(7, path, &error)) << error;
    const std::string file = readAll(path);
    // Blanks at either end of the name are written as \x20 so that they survive reading; the blank
    // inside it stays plain.
    EXPECT_NE(file.find("\r\n[CHART TEMPLATE]\r\nTemplate name = \\x20Harrow key\\x20\r\n\r\nPanel number = 0\r\n"),
              std::string::npos)
        << file;
    // CR LF becomes \n and a lone CR becomes \x0D, so the two stay distinct. A backslash that
    // really precedes an n is written \x5C, or "C:\new" would come back with a line break in it;
    // the one before "logo" needs no escape. Of the two closing blanks just the last is escaped,
    // which is enough to protect both.
    EXPECT_NE(file.find("  Attributes : 3|  Notes|first line\\nsecond\\x0Dthird typed \\x5Cn C:\\x5Cnew\\logo.bmp| "
                        "\\x20\r\n"),
              std::string::npos);
    // The network path is written unchanged, since none of its backslashes would read as an
    // escape. Traces follow the attributes of their panel, ahead of the next panel number.
    EXPECT_NE(file.find("Panel number = 1\r\n  Attributes : 18|GR log|\\\\server\\logs\\well.las|\r\n"
                        "  Trace : \\x20GR|0|150|\r\n  Trace : NPHI|0.45|-0.15|\\x09\r\n"
                        "Panel number = 2\r\n"),
              std::string::npos);
    // The closing marker with the line breaks around it is 2 + 13 + 2 = 17 characters.
    EXPECT_EQ(file.substr(file.size() - 17), "\r\n[END OF FILE]\r\n");
    // Searching backwards from position 0 can match nowhere but at the start, so this checks how
    // the file begins.
    EXPECT_EQ(file.rfind("[PROLOG]\r\n", 0), 0u);

    TemplateImportOutcome outcome = importTemplateFile(nullptr, path, "jp", chooser);
    EXPECT_FALSE(outcome.stopped);
    // The exported template belongs to ADM and the importer is JP, yet the name is numbered: an
    // identical name clashes whoever owns it. The blank at its end is kept, hence two blanks
    // before the 1.
    ASSERT_EQ(outcome.storedNames, std::vector<std::string>{" Harrow key  1"});
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Template saved as :  Harrow key  1"});
    // The new id is the highest one in use plus one, 7 + 1 = 8. The owner "jp" is stored in
    // capitals and the template is marked global.
    EXPECT_EQ(exact("SELECT temp_id, owner, global, name FROM VXTEMPLT WHERE temp_id = 8", 4),
              std::vector<std::string>{"8|JP|Y| Harrow key  1"});
    // The whole round trip: each text, with its line breaks and edge blanks, has to come back
    // exactly as it was stored.
    EXPECT_EQ(exact("SELECT attributes FROM VXPANELS WHERE temp_id = 8 ORDER BY panel_no", 1), panels);
    EXPECT_EQ(exact("SELECT attributes FROM VXLOGTPL WHERE temp_id = 8 AND panel_no = 1 ORDER BY trace_no", 1),
              traces);
    EXPECT_EQ(committedRows("SELECT COUNT(*) FROM VXPANELS WHERE temp_id = 8", 1), std::vector<std::string>{"3"});

    // A second import numbers on; the exported template is untouched.
    importTemplateFile(nullptr, path, "JP", chooser);
    EXPECT_EQ(exact("SELECT name FROM VXTEMPLT ORDER BY temp_id", 1),
              (std::vector<std::string>{" Harrow key ", " Harrow key  1", " Harrow key  2"}));
}

TEST(TemplateNames, MadeUniqueWithinTheField)
{
    const std::string long81(81, 'L');
    // The field holds 81 characters, so a full name is cut to 79 to make room for the blank and
    // the digit.
    const std::string cut79 = std::string(79, 'L') + " 1";
    // The field counts characters: "é" is one, of two bytes, and a cut never splits it.
    std::string accented;
    for (int i = 0; i < 81; ++i)
        accented += "\xC3\xA9";
    std::set<std::string> many{"Key"};
    // Takes "Key" and "Key 1" to "Key 997", leaving 998 as the one number still free.
    for (int n = 1; n < 998; ++n)
        many.insert("Key " + std::to_string(n));
    struct Case {
        std::string name;
        std::set<std::string> taken;
        std::string expected;
        bool exhausted;
    };
    // Names are compared exactly here, so "key" and "Key " do not clash with "Key". The lowest
    // free number is used: with 1 and 3 taken the result is "Key 2". The accented name is cut
    // after 79 characters, which is 158 bytes. An empty name stays empty even when it is taken.
    const std::vector<Case> cases = {
        {"Key", {}, "Key", false},
        {"Key", {"key", "Key "}, "Key", false},
        {"Key", {"Key"}, "Key 1", false},
        {"Key", {"Key", "Key 1", "Key 3"}, "Key 2", false},
        {"Key", many, "Key 998", false},
        {long81, {long81}, cut79, false},
        {long81, {long81, cut79}, std::string(79, 'L') + " 2", false},
        {accented, {accented}, accented.substr(0, 79 * 2) + " 1", false},
        {"", {""}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.expected);
        // Set to the opposite of what the cases expect, so a function that never writes the flag
        // fails the test.
        bool exhausted = true;
        EXPECT_EQ(uniqueTemplateName(c.name, c.taken, exhausted), c.expected);
        EXPECT_EQ(exhausted, c.exhausted);
    }
    many.insert("Key 998");
    bool exhausted = false;
    // With 998 gone no number is left. The empty result alone would not say so, because an empty
    // name gives the same text; the flag tells them apart.
    EXPECT_EQ(uniqueTemplateName("Key", many, exhausted), "");
    EXPECT_TRUE(exhausted);
}

TEST_P(TemplateExchangeTest, LongNamesAreMadeUniqueAndTheLimitStopsTheImport)
{
    const std::string longName(60, 'N');
    storeTemplate(1, "JP", longName, {"1|a|"});
    run("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (2, 'JP', 'N', 'Full')");
    // Adds "Full 1" to "Full 998" under ids 3 to 1000. Together with the plain "Full" this uses up
    // the names allowed.
    for (int n = 1; n < 999; ++n)
        run("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (" + std::to_string(n + 2) +
            ", 'JP', 'N', 'Full " + std::to_string(n) + "')");
    commit();
    // The order of the sections matters: one that can be stored, one that reaches the limit, and
    // one that has to be skipped because the import stopped before it.
    std::string file = "[CHART TEMPLATE]\r\nTemplate name = " + longName +
                       "\r\nPanel number = 0\r\n  Attributes : 1|long|\r\n"
                       "[CHART TEMPLATE]\r\nTemplate name = Full\r\nPanel number = 0\r\n  Attributes : 1|full|\r\n"
                       "[CHART TEMPLATE]\r\nTemplate name = Later\r\nPanel number = 0\r\n  Attributes : 1|later|\r\n"
                       "[END OF FILE]\r\n";
    writeFile(folder.file("names.dex"), file);
    const int before = templateCount();
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("names.dex"), "JP", chooser);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.storedNames, std::vector<std::string>{longName + " 1"});
    // The refusal is shown while the import runs, and the summary of what was stored follows at
    // the end, even though the import stopped early.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"You cannot add any more templates of this name",
                                                      "Template saved as : " + longName + " 1"}));
    EXPECT_EQ(templateCount(), before + 1) << "neither Full nor the section after it";
    EXPECT_TRUE(rows("SELECT name FROM VXTEMPLT WHERE name = 'Later'", 1).empty());
}

TEST_P(TemplateExchangeTest, ARefusedFileStoresNothingAndSaysWhy)
{
    // Leaves out the end marker on purpose, so that on its own it is the incomplete file of the
    // first case.
    const std::string good = "[CHART TEMPLATE]\r\nTemplate name = Good\r\nPanel number = 0\r\n  Attributes : 1|a|\r\n";
    struct Case {
        std::string file;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {good, "names.dex: the file does not end with [END OF FILE]; it is incomplete."},
        {good + "[CHART TEMPLATE]\r\nTemplate name = Bad\r\nPanel number = x\r\n[END OF FILE]\r\n",
         "names.dex, line 7: \"x\" is not a panel number from 0 to 9999."},
        {"[PROLOG]\r\n[END OF FILE]\r\n", "names.dex: the file holds no [CHART TEMPLATE] section."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Messages pile up over the loop, and without this the check for exactly one would fail
        // from the second case on.
        messages_->clear();
        writeFile(folder.file("names.dex"), c.file);
        TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("names.dex"), "JP", chooser);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(templateCount(), 0);
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_EQ(shownTexts()[0], folder.path() + "/" + c.shown + "\nNo template was imported.");
    }
    // Not a regular file: a folder is refused without being read.
    messages_->clear();
    importTemplateFile(nullptr, folder.path(), "JP", chooser);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{folder.path() +
                                                     ": the file cannot be opened as a template file.\n"
                                                     "No template was imported."});
}

TEST_P(TemplateExchangeTest, AFailingInsertRollsItsTemplateBackAndStops)
{
    // A database without the trace table: the section with a trace fails as a whole.
    db_->exec("DROP TABLE VXLOGTPL");
    const std::string file = "[CHART TEMPLATE]\r\nTemplate name = First\r\nPanel number = 0\r\n  Attributes : 1|a|\r\n"
                             "[CHART TEMPLATE]\r\nTemplate name = Logs\r\nPanel number = 0\r\n  Attributes : 1|b|\r\n"
                             "Panel number = 1\r\n  Attributes : 18|log|\r\n  Trace : GR|\r\n"
                             "[CHART TEMPLATE]\r\nTemplate name = Third\r\nPanel number = 0\r\n  Attributes : 1|c|\r\n"
                             "[END OF FILE]\r\n";
    writeFile(folder.file("logs.dex"), file);
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("logs.dex"), "JP", chooser);
    EXPECT_TRUE(outcome.stopped);
    // Each template is stored or undone on its own. First was complete before the failure and
    // remains, Logs disappears along with the panels already inserted for it, and Third is not
    // tried.
    EXPECT_EQ(outcome.storedNames, std::vector<std::string>{"First"});
    EXPECT_EQ(committedRows("SELECT name FROM VXTEMPLT", 1), std::vector<std::string>{"First"});
    // The one panel is that of First; both panels of Logs went with the rollback.
    EXPECT_EQ(committedRows("SELECT COUNT(*) FROM VXPANELS", 1), std::vector<std::string>{"1"});
    const std::vector<std::string> shown = shownTexts();
    ASSERT_EQ(shown.size(), 3u);
    // The failing statement is shown with its values filled in. Its temp_id is 2 because First
    // took id 1 in the empty table. The second message is not compared, just counted.
    EXPECT_EQ(shown[0], "INSERT INTO VXLOGTPL (temp_id, panel_no, trace_no, attributes) VALUES (2,1,0,'GR|')");
    EXPECT_EQ(shown[2], "Template saved as : First");
}

TEST_P(TemplateExchangeTest, ANameTheOwnerHasInAnotherLetterCaseIsMadeUnique)
{
    // Within one owner the letter case is ignored: "Harrow Key" meets "harrow key", then "Harrow
    // Key 1" meets "HARROW KEY 1", so the result is "Harrow Key 2", in the letter case of the
    // file.
    storeTemplate(1, "JP", "harrow key", {"1|a|"});
    storeTemplate(2, "JP", "HARROW KEY 1", {"1|a|"});
    storeTemplate(3, "AB", "Biozones", {"1|a|"});
    // The sections have no panel number line; attributes straight after the name are accepted.
    writeFile(folder.file("case.dex"), "[CHART TEMPLATE]\r\nTemplate name = Harrow Key\r\n  Attributes : 1|h|\r\n"
                                       "[CHART TEMPLATE]\r\nTemplate name = biozones\r\n  Attributes : 1|b|\r\n"
                                       "[END OF FILE]\r\n");
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("case.dex"), "jp", chooser);
    EXPECT_FALSE(outcome.stopped);
    // Another owner's name in another case is no clash.
    EXPECT_EQ(outcome.storedNames, (std::vector<std::string>{"Harrow Key 2", "biozones"}));
    EXPECT_EQ(templateCount(), 5);
}

TEST_P(TemplateExchangeTest, AFileOfManySectionsEndsWithOneSummary)
{
    std::string file;
    // Thirty sections of one name become "Key" and "Key 1" to "Key 29", so each section has to see
    // the names stored by those before it in the same import.
    for (int n = 0; n < 30; ++n)
        file += "[CHART TEMPLATE]\r\nTemplate name = Key\r\nPanel number = 0\r\n  Attributes : 1|k|\r\n";
    writeFile(folder.file("many.dex"), file + "[END OF FILE]\r\n");
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("many.dex"), "JP", chooser);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(templateCount(), 30);
    std::string expected = "30 templates saved as :\nKey";
    // The summary lists the first 20 names, "Key" and "Key 1" to "Key 19", and gives the other ten
    // as a number.
    for (int n = 1; n < 20; ++n)
        expected += "\nKey " + std::to_string(n);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{expected + "\nand 10 more"});
}

TEST_P(TemplateExchangeTest, TemplateIdsStayBelowTheirLimit)
{
    // The next id would be 10000, one above the largest allowed, so the import is refused even
    // though nearly all lower ids are free.
    storeTemplate(9999, "ADM", "Last", {"1|a|"});
    writeFile(folder.file("one.dex"),
              "[CHART TEMPLATE]\r\nTemplate name = New\r\n  Attributes : 1|a|\r\n[END OF FILE]\r\n");
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("one.dex"), "JP", chooser);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{"Template ID too large in database. Please check CONTROL table or VXTEMPLT"});
    EXPECT_EQ(templateCount(), 1);
}

TEST_P(TemplateExchangeTest, TaxonPanelReferencesAreMappedOntoThisDatabase)
{
    using Answers = std::deque<std::optional<std::string>>;
    const std::optional<std::string> ignore;
    struct Case {
        const char* what;
        std::string attributes;
        Answers answers;
        std::vector<std::string> asked;
        // keep says whether the panel is stored at all. reset is expected in groupSetReset, which
        // asks for a warning that a group set reference was ignored.
        bool keep;
        bool reset;
        // Expected fields 15 and 21, settings 27, 28, 36, 52 ("" when not checked).
        std::vector<std::string> expected;
    };
    // The questions come in the order panel data, filter, highlight, group set, sum set, colour
    // set, whereas expected lists fields 15 and 21 before the settings. In the first case the
    // second answer, "Keeled forms", is for the filter and so gives the 31 in third place.
    // Ignoring a group set sets the warning, but an empty answer or an unknown name just gives 0.
    const std::vector<Case> cases = {
        {"every reference, all chosen", taxonPanel("G", 7, 8, 9, 10, 11, 12),
         {"Agglutinated", "Keeled forms", "Agglutinated", "Planktonics", "Planktonics", ""},
         {"Panel data|Planktonics|7", "Taxon Filter|Planktonics|9", "Taxon Highlight|Planktonics|10",
          "Group Set|Planktonics", "% sum of Group Set|Planktonics", "Group Set for colours|Planktonics"},
         true, false, {"32", "41", "31", "32", "41", "0"}},
        {"grouping code G with group 0 is not asked", taxonPanel("G", 0, 0, 0, 5, 0, 0), {"Keeled forms"},
         {"Taxon Highlight|Planktonics|5"}, true, false, {"0", "0", "0", "31", "0", "0"}},
        {"a grouping code other than G is not asked", taxonPanel("S", 7, 0, 0, 0, 0, 0), {}, {}, true, false,
         {"7", "0", "0", "0", "0", "0"}},
        {"Ignore for the panel data drops the panel but asks on", taxonPanel("G", 7, 8, 0, 0, 0, 0),
         {ignore, ignore}, {"Panel data|Planktonics|7", "Group Set|Planktonics"}, false, true, {}},
        {"Ignore clears a filter group without the warning", taxonPanel("G", 0, 0, 9, 0, 0, 0), {ignore},
         {"Taxon Filter|Planktonics|9"}, true, false, {"0", "0", "0", "0", "0", "0"}},
        {"OK without a choice clears a group set without the warning", taxonPanel("G", 0, 0, 0, 0, 11, 0), {""},
         {"% sum of Group Set|Planktonics"}, true, false, {"0", "0", "0", "0", "0", "0"}},
        {"a name this database lacks gives 0", taxonPanel("G", 0, 8, 0, 0, 0, 0), {"Benthics"},
         {"Group Set|Planktonics"}, true, false, {"0", "0", "0", "0", "0", "0"}},
        {"Ignore for a colour group set warns", taxonPanel("G", 0, 0, 0, 0, 0, 12), {ignore},
         {"Group Set for colours|Planktonics"}, true, true, {"0", "0", "0", "0", "0", "0"}},
        {"a short taxon text asks nothing", "14|0|0|100|", {}, {}, true, false, {}},
        {"another kind asks nothing", "1|0|0.7|2048.29|M|25|Depth|", {}, {}, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chooser is shared by all cases, so both its record and its script start afresh;
        // answers left over from one case would otherwise be given in the next.
        chooser.asked.clear();
        chooser.answers = c.answers;
        TaxonReferenceMapping m = mapTaxonReferences(c.attributes, chooser);
        EXPECT_EQ(chooser.asked, c.asked);
        EXPECT_EQ(m.keep, c.keep);
        EXPECT_EQ(m.groupSetReset, c.reset);
        // When nothing was asked the text has to come back byte for byte, and not merely with
        // equal fields.
        if (c.asked.empty()) {
            EXPECT_EQ(m.attributes, c.attributes);
        }
        if (c.expected.empty())
            continue;
        std::vector<std::string> fields;
        std::stringstream in(m.attributes);
        for (std::string f; std::getline(in, f, '|');)
            fields.push_back(f);
        ASSERT_EQ(fields.size(), 23u);
        // Splitting at the bars gives 23 fields with or without a closing bar, so the bar is
        // checked separately.
        EXPECT_EQ(m.attributes.back(), '|');
        // Here panel fields are counted from 0 and settings from 1, following the two numberings
        // used in the table above.
        const std::vector<std::string> got = {fields[15],
                                              fields[21],
                                              settingsField(m.attributes, 27),
                                              settingsField(m.attributes, 28),
                                              settingsField(m.attributes, 36),
                                              settingsField(m.attributes, 52)};
        EXPECT_EQ(got, c.expected);
    }
}

TEST_P(TemplateExchangeTest, ImportedReferencesAreStoredAndTheGroupSetWarningIsNoted)
{
    const std::string text = taxonPanel("G", 7, 8, 0, 0, 0, 0);
    writeFile(folder.file("taxa.dex"),
              "[CHART TEMPLATE]\r\nTemplate name = Taxa\r\nPanel number = 0\r\n  Attributes : " +
                  escapeTemplateText(text) + "\r\nPanel number = 1\r\n  Attributes : " + escapeTemplateText(text) +
                  "\r\n[END OF FILE]\r\n");
    // Two questions for each of the two panels. The first maps group 7 to "Keeled forms" and
    // ignores its group set, so it is kept with a warning; the second ignores its panel data and
    // is dropped, but is still asked about its group set.
    chooser.answers = {std::optional<std::string>("Keeled forms"), std::nullopt, std::nullopt, std::nullopt};
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("taxa.dex"), "JP", chooser);
    EXPECT_TRUE(outcome.groupSetReset);
    const std::vector<std::string> stored = exact("SELECT panel_no, attributes FROM VXPANELS ORDER BY panel_no", 2);
    ASSERT_EQ(stored.size(), 1u) << "the second panel was ignored";
    EXPECT_EQ(stored[0].substr(0, 2), "0|");
    EXPECT_NE(stored[0].find("|Planktonics|"), std::string::npos);
    // Fields 15 to 22 of the stored panel: group 7 has become 31, the grouping code G is
    // unchanged, and the ignored group set 8, third from the end, is now 0.
    EXPECT_NE(stored[0].find("|31|0|0|G|0|0|0|0|"), std::string::npos) << stored[0];
}

TEST_P(TemplateExchangeTest, AFailedExportWritesNoFile)
{
    storeTemplate(3, "ADM", "Key", {"1|a|"});
    // With the panel table renamed, reading the panels fails although the template's own row can
    // still be read.
    db_->exec("ALTER TABLE VXPANELS RENAME TO VXPANELS_AWAY");
    std::string error;
    EXPECT_FALSE(exportStoredTemplate(3, folder.file("key.dex"), &error));
    // The failed read must not leave an empty or half written file under the chosen name.
    EXPECT_FALSE(std::ifstream(folder.file("key.dex")).good());
    ASSERT_EQ(shownTexts().size(), 1u);
    // The message starts with the statement and a line break; what follows is the database's own
    // wording, so just the start is compared.
    EXPECT_EQ(shownTexts()[0].rfind("SELECT panel_no, attributes FROM VXPANELS WHERE temp_id=3 ORDER BY panel_no\n", 0),
              0u);
    db_->exec("ALTER TABLE VXPANELS_AWAY RENAME TO VXPANELS");

    // A file that cannot be written leaves what was there.
    writeFile(folder.file("key.dex"), "before");
    // This takes away the right to create or replace entries in the folder, not the right to write
    // to key.dex itself. The failure expected below therefore depends on the export needing to
    // change the folder and not simply overwriting the old file.
    chmod(folder.path().c_str(), 0500);
    // Root is not held back by permission bits, so for root the export is expected to succeed and
    // the checks on the failure are skipped.
    const bool root = geteuid() == 0;
    error.clear();
    EXPECT_EQ(exportStoredTemplate(3, folder.file("key.dex"), &error), root);
    // Restored before the checks, so the folder is writable again even when one of them fails.
    chmod(folder.path().c_str(), 0700);
    if (!root) {
        // The system's reason follows the colon and differs between platforms, so it is left out
        // of the comparison.
        EXPECT_EQ(error.rfind("Cannot write the file " + folder.file("key.dex") + ": ", 0), 0u) << error;
        EXPECT_EQ(readAll(folder.file("key.dex")), "before");
    }
}

TEST_P(TemplateExchangeTest, APathInAPanelIsNotOpenedByTheImport)
{
    // Opening a pipe for reading would wait for a writer: the alarm ends a test that does.
    const std::string pipe = folder.file("logo.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    writeFile(folder.file("logo.dex"), "[CHART TEMPLATE]\r\nTemplate name = Logo\r\n  Attributes : 30|Logo|" + pipe +
                                           "|\r\n[END OF FILE]\r\n");
    // Unless cancelled, the signal ends the whole test program after 20 seconds, since no handler
    // is installed here; alarm(0) cancels it once the import has returned.
    alarm(20);
    TemplateImportOutcome outcome = importTemplateFile(nullptr, folder.file("logo.dex"), "JP", chooser);
    alarm(0);
    EXPECT_EQ(outcome.storedNames, std::vector<std::string>{"Logo"});
    // The path is stored as plain text, just as it stands in the file.
    EXPECT_EQ(exact("SELECT attributes FROM VXPANELS", 1), std::vector<std::string>{"30|Logo|" + pipe + "|"});
    // Nor is a pipe chosen as the file itself.
    messages_->clear();
    alarm(20);
    outcome = importTemplateFile(nullptr, pipe, "JP", chooser);
    alarm(0);
    // The pipe is refused with a single message, as the folder was in the earlier test, and the
    // import returns without waiting for a writer.
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(shownTexts().size(), 1u);
}

VX_DB_SUITE(TemplateExchangeTest);
