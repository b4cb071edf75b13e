// Storing charts and reading them back: the save's results and what it leaves
// in the tables, texts stored exactly whatever they hold, the chart's well,
// correlation lines with and without the plot-ends column, a save that fails
// half-way leaving every table as it was, and loads that fail leaving the
// open chart as it was.
#include "tests/chart/StorageFixture.h"

#include "db/SqlText.h"
#include "db/TextUtils.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/rw/RWDate.h"

#include <cstdlib>
#include <functional>

namespace {

// Gives the current date in year-month-day form, the text in which the created and modified
// columns are read back, so a row can be compared as one string.
std::string today()
{
    return RWDate::today().asString("%Y-%m-%d");
}

// Gives the panel the title that makes its attributes text exactly `length`
// characters long.
void makeTextLength(PanelBase& panel, std::size_t length)
{
    // A one-letter title is written first to measure everything around it. If that text is 30
    // characters and 255 are wanted, the second title gets 255 - 30 + 1 = 226 letters: 29 fixed
    // characters plus 226 make 255. The length asked for must not be less than the measured size,
    // since the subtraction is unsigned and would wrap.
    panel.setTitle("T");
    std::string text;
    panel.writeAttributes(text);
    panel.setTitle(std::string(length - text.size() + 1, 'T').c_str());
}

// The columns of a stored row.
std::vector<std::string> splitFields(const std::string& row)
{
    // Empty fields are kept, so positions match the selected columns: "a||b" gives "a", "" and
    // "b", a trailing bar adds an empty last field, and an empty row gives one empty field.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = row.find('|', from)) != std::string::npos; from = at + 1)
        out.push_back(row.substr(from, at - from));
    out.push_back(row.substr(from));
    return out;
}

// The fields from n on.
std::string fieldsFrom(const std::string& text, int n)
{
    // The result starts with the bar in front of field n: "20|70|0" with n = 1 gives "|70|0". With
    // n = 0 the whole text comes back, and with fewer than n bars the result is empty. The first
    // search begins at position 1, so field 0 must not be empty.
    std::size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; ++k)
        at = text.find('|', at + 1);
    return at == std::string::npos ? "" : text.substr(at);
}

} // namespace

// Adds the stored sample charts and the row readers that the tests below share. Each test runs
// once per database kind named at the end, so expected rows have to hold for whichever database is
// behind `db`.
class ChartStorage : public StorageTest {
protected:
    // Two stored charts: 1 "Harrow logs" of JMH (public), 2 "Tern" of ADM
    // (private, created by user 5 on 2020-03-04), each with one panel row.
    void storeTwoCharts()
    {
        // Both rows hold 0 as second synonymy scheme, so a save that writes 4 shows up in the row.
        // With ids 1 and 2 taken, the next new chart is expected to get 3.
        db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, "
                 "scale, hdr_height, asyn_sch, creator, created) VALUES "
                 "(1, 'JMH', 'Y', 'Harrow logs', 'North Sea', 0, 100, 'M', 500, 70, 0, 2, '2019-01-02'), "
                 "(2, 'ADM', 'N', 'Tern', 'North Sea', 0, 100, 'M', 500, 70, 0, 5, '2020-03-04')");
        // After the eleventh field of such a text come the title, the well number and the note.
        // "Old one" and "Old two" differ from what the tests save, so a row that was not replaced
        // is easy to tell.
        db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES "
                 "(1, 0, '20|70|0|0|20|100|0|100|500|M|0|Old one|1|x'), "
                 "(2, 0, '20|70|0|0|20|100|0|100|500|M|0|Old two|1|y')");
        // Only chart 2 has a correlation line, which lets a test see whether a failed save or load
        // touched the lines as well as the panels.
        db->exec("INSERT INTO VXCHCLIN (chart_id, line_no, red, green, blue, datum, style, id, interp_id, surface, "
                 "width, plotends, label, font_size) VALUES (2, 0, 1, 2, 3, 'N', 3, 1003, 0, 'T', 0.4, 1, 'Y', 3)");
    }

    std::vector<std::string> charts()
    {
        // Rows come in order of chart id. SaveResults relies on this: it takes the last row as the
        // chart just saved, so a case that saves chart 1 successfully would need another way to
        // find its row.
        std::vector<std::string> out;
        for (const auto& row : stored(6, "SELECT chart_id, owner, global, name, project, asyn_sch FROM VXCHARTS "
                                         "ORDER BY chart_id"))
            out.push_back(shortestNumbers(row, true));
        return out;
    }

    std::vector<std::string> panelRows(int chartId)
    {
        // The explicit order keeps the comparison independent of the order in which the database
        // happens to hold the rows.
        return stored(2, "SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(chartId) +
                             " ORDER BY panel_no");
    }
};

TEST_P(ChartStorage, SaveResults)
{
    // One save per row. A chartId of -2 or -1 asks for a new chart, a positive one for storing
    // over that chart. The result is 0 when stored, the id of the chart that already has the
    // project and name, -1 when the chart belongs to another user, and -3 when it cannot be
    // stored.
    struct Case {
        const char* what;
        bool storedCharts;
        int chartId;
        int publicFlag;
        const char* owner;
        const char* project;
        const char* name;
        std::size_t textLength; // 0: a short title
        int secondScheme;
        int result;
        std::vector<std::string> shown;
        std::vector<std::string> chartsAfter; // empty: as before the save
    };
    // A marker only: the real message quotes the panel title, which is not known until
    // makeTextLength has built it, so the loop below puts the full text in its place.
    const std::string tooLong = "TOO LONG";
    const std::string reset =
        "Warning: reset value in asyn_sch - no action required, but contact Kelmora if this persists.";
    // What charts() returns for the two sample charts before the save. A case expecting a new
    // chart lists both unchanged, followed by the added row.
    const std::vector<std::string> two = {"1|JMH|Y|Harrow logs|North Sea|0", "2|ADM|N|Tern|North Sea|0"};
    // Some cases sit on a limit. A panel text of 255 characters is stored and one of 256 is
    // refused, with 256 - 255 = 1 as the reduction asked for. A second scheme of 50 is stored as
    // it is, while 51 and -1 become 0 with a warning, yet the save still succeeds. Chart 7 no
    // longer exists, so it is stored under its old number rather than the next free 3.
    const std::vector<Case> cases = {
        {"the first chart of an empty table", false, -2, 1, "adm", "North Sea", "Harrow", 0, 4, 0, {},
         {"1|ADM|Y|Harrow|North Sea|4"}},
        {"a new chart", true, -2, 0, "ADM", "North Sea", "Harrow 2", 0, 4, 0, {},
         {two[0], two[1], "3|ADM|N|Harrow 2|North Sea|4"}},
        {"a chart never stored is a new one", true, -1, 0, "ADM", "North Sea", "Kelpie", 0, 4, 0, {},
         {two[0], two[1], "3|ADM|N|Kelpie|North Sea|4"}},
        {"the same project and name in another case", true, -2, 1, "ADM", "NORTH sea", "harrow LOGS", 0, 4, 1, {},
         {}},
        {"its own chart again", true, 2, 1, "adm", "North Sea", "Tern", 0, 4, 0, {},
         {two[0], "2|ADM|Y|Tern|North Sea|4"}},
        {"another user's public chart", true, 1, 1, "ADM", "North Sea", "Harrow logs", 0, 4, -1, {}, {}},
        {"another user's chart under a new name", true, 1, 0, "ADM", "Elsewhere", "Mine now", 0, 4, -1, {}, {}},
        {"a chart deleted meanwhile is stored again", true, 7, 0, "ADM", "North Sea", "Gone", 0, 4, 0, {},
         {two[0], two[1], "7|ADM|N|Gone|North Sea|4"}},
        {"a panel text of 255 characters", true, -2, 0, "ADM", "North Sea", "Long", 255, 4, 0, {},
         {two[0], two[1], "3|ADM|N|Long|North Sea|4"}},
        {"a panel text of 256 characters", true, 2, 0, "ADM", "North Sea", "Tern", 256, 4, -3, {tooLong}, {}},
        {"a second synonymy scheme of 51", true, -2, 0, "ADM", "North Sea", "S51", 0, 51, 0, {reset},
         {two[0], two[1], "3|ADM|N|S51|North Sea|0"}},
        {"a second synonymy scheme of -1", true, -2, 0, "ADM", "North Sea", "S-1", 0, -1, 0, {reset},
         {two[0], two[1], "3|ADM|N|S-1|North Sea|0"}},
        {"a second synonymy scheme of 50", true, -2, 0, "ADM", "North Sea", "S50", 0, 50, 0, {},
         {two[0], two[1], "3|ADM|N|S50|North Sea|50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same tables. Without this, a chart stored by one case would
        // change the next new id and could clash with a later name.
        db->exec("DELETE FROM VXCHARTS");
        db->exec("DELETE FROM VXCHPANL");
        db->exec("DELETE FROM VXCHCLIN");
        if (c.storedCharts)
            storeTwoCharts();
        // Taken after the sample charts are stored and before the save, so a refused save can be
        // compared with exactly what it found.
        const auto before = everything();
        messages->clear();
        // The save reads this program-wide setting rather than an argument, so it has to be set
        // before saveChart in each round.
        ASYN_SCH = c.secondScheme;

        PanelList chart;
        append(chart, notePanel("Notes", 1, "n"));
        if (c.textLength)
            makeTextLength(*chart.panels()[0], c.textLength);
        // Set beforehand so both outcomes show: a stored chart must drop the flag to 0, a refused
        // one must keep it at 1.
        chart.setModified(1);
        int result = chart.saveChart(c.chartId, c.publicFlag, c.owner, c.project, c.name);

        EXPECT_EQ(result, c.result);
        std::vector<std::string> shown = c.shown;
        // The title is read from the panel after it has been lengthened, so the message is
        // compared with the same long title that the save saw.
        for (auto& text : shown)
            if (text == tooLong)
                text = "The length of the properties for '" + chart.panels()[0]->title +
                       "' panel is too long. This chart will not be saved. Reduce the panel title length by 1 "
                       "characters";
        EXPECT_EQ(messages->texts(), shown);
        // An empty list marks a refused save, whatever its code was. Nothing may have reached the
        // tables, and the chart must keep its id of -1 and its unsaved changes, so the user can
        // try again.
        if (c.chartsAfter.empty()) {
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(chart.chartId(), -1);
            EXPECT_EQ(chart.isModified(), 1);
            continue;
        }
        EXPECT_EQ(charts(), c.chartsAfter);
        int id = chart.chartId();
        // The id is the text before the first bar of the last expected row: "7|ADM|N|Gone|North
        // Sea|4" gives "7". This ties the id kept by the chart to the one in the table.
        EXPECT_EQ(std::to_string(id), c.chartsAfter.back().substr(0, c.chartsAfter.back().find('|')));
        EXPECT_EQ(chart.isModified(), 0);
        // The chart keeps the owner as it was passed, for example "adm", although the stored row
        // holds "ADM". Only a later load brings back the upper-case form.
        EXPECT_EQ(chart.getOwner(), c.owner);
        std::string project, name;
        chart.getProjectAndName(project, name);
        EXPECT_EQ(project + "/" + name, std::string(c.project) + "/" + c.name);
        std::string text;
        chart.panels()[0]->writeAttributes(text);
        // Exactly one row, numbered 0, is expected. When chart 2 is stored over, its "Old two" row
        // must be gone and not merely joined by the new one.
        EXPECT_EQ(panelRows(id), (std::vector<std::string>{"0|" + text}));
    }
}

TEST_P(ChartStorage, TheChartRowHoldsTheSettingsCreatorAndDates)
{
    storeTwoCharts();
    // The values are top depth, base depth, units, scale, header height, the mono-lithology flag,
    // the first and second synonymy schemes and the interpretation id. The height of 72.9 is
    // chosen to show that its fraction is cut off and not rounded: 72 is stored.
    setChartSettings({1234.5678f, 2600.7f, 'F', 2500.0f, 72.9f, 1, 7, 12, 3});
    // Differs from user 5, who created chart 2, so the creator and modifier columns cannot be
    // confused.
    currentUser.user_id = 4;
    PanelList chart;
    append(chart, notePanel("Notes", 1));

    // The same open chart is stored over chart 2 and then as a new one. Both rows therefore share
    // their settings and can differ only in id, owner flag, creator and creation date.
    ASSERT_EQ(chart.saveChart(2, 0, "ADM", "North Sea", "Tern"), 0);
    ASSERT_EQ(chart.saveChart(-2, 1, "ADM", "North Sea", "Fresh"), 0);

    // Chart 1 is left out because neither save concerns it. Creator, created, modifier and
    // modified come last, matching the order in which the expected rows are put together.
    const std::string columns = "SELECT chart_id, owner, global, well_id, top_depth, base_depth, units, scale, "
                                "hdr_height, mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, "
                                "modified FROM VXCHARTS WHERE chart_id > 1 ORDER BY chart_id";
    std::vector<std::string> rows;
    for (const auto& row : stored(17, columns))
        rows.push_back(shortestNumbers(row, false));
    // The creator of a stored chart is kept; a new chart's is the user. The
    // depths are stored as typed, not as their single-precision neighbours
    // (2600.69995117188).
    const std::string settings = "|1|1234.5677|2600.7|F|2500|72|1|7|12|3|";
    // Chart 2 keeps creator 5 and its date of 2020, while user 4 and today appear as its modifier.
    // The new chart has user 4 and today in both places. The top depth reads 1234.5677 because the
    // float nearest 1234.5678 is about 1234.567749.
    EXPECT_EQ(rows, (std::vector<std::string>{"2|ADM|N" + settings + "5|2020-03-04|4|" + today(),
                                              "3|ADM|Y" + settings + "4|" + today() + "|4|" + today()}));
}

TEST_P(ChartStorage, TheChartWellAndTheSignOfItsDepths)
{
    // Each number in `wells` makes one panel on that well. `wellId` and `depths` are the columns
    // expected in the chart row.
    struct Case {
        std::vector<int> wells;
        const char* wellId;
        const char* depths;
    };
    // Well 2 is an elevation well: its depths are held negated.
    const Case cases[] = {
        {{}, "", "1000|2000.5"},
        {{1, 1}, "1", "1000|2000.5"},
        {{0, -1, 1}, "1", "1000|2000.5"},
        {{2}, "2", "-1000|-2000.5"},
        {{2, 1}, "", "-1000|-2000.5"},
        {{1, 2}, "", "1000|2000.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wellId + std::string(" ") + c.depths);
        // The same project and name are used in every round, so an old row would make the save
        // return its id instead of 0. It would also add a second row to the queries below, which
        // name no chart.
        db->exec("DELETE FROM VXCHARTS");
        PanelList chart;
        for (int well : c.wells)
            append(chart, notePanel("W" + std::to_string(well), well));
        ASSERT_EQ(chart.saveChart(-2, 0, "ADM", "P", "Wells"), 0);
        EXPECT_EQ(stored(1, "SELECT well_id FROM VXCHARTS"), (std::vector<std::string>{c.wellId}));
        EXPECT_EQ(shortestNumbers(stored(2, "SELECT top_depth, base_depth FROM VXCHARTS")[0], true), c.depths);
    }
    // Checked once after the loop, so a message from any of the rounds fails the test.
    EXPECT_TRUE(messages->texts().empty());
}

TEST_P(ChartStorage, TextsAreStoredExactly)
{
    struct Case {
        std::string owner;
        std::string project;
        std::string name;
        std::string title;
        std::string note;
    };
    // The longest name the save dialog takes, two bytes a letter.
    std::string longName;
    // The loop gives 79 letters, 158 bytes in UTF-8, alternating between upper and lower case. A
    // limit counted in bytes, or a cut in the middle of a letter, would show as a changed name.
    for (int n = 0; n < 79; ++n)
        longName += n % 2 ? "д" : "Ж";
    // A quote becomes a backquote, as the program has always stored it;
    // everything else is kept as typed.
    const Case cases[] = {
        {"o'b", "Proj'ect", "It's \"quoted\"", "Smith's \"best\"", "don't"},
        {"b\\s", "C:\\logs\\", "ends in \\", "back\\slash\\", "\\"},
        {"p|p", "a|b", "x|y|z", "title", "note"},
        {"pct", "100%_done", "*_%?", "50% of _all_", "%"},
        {"utf", "Bréhat", "Ærø – Ødegård", "Δepth µm", "ü"},
        {"cyr", "ЗАПАД", longName, "Разрез", "ж"},
    };
    // Each round saves the texts, reads the raw columns, looks for the name again and loads the
    // chart, so a change made on the way in can be told from one made on the way out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->exec("DELETE FROM VXCHARTS");
        db->exec("DELETE FROM VXCHPANL");
        PanelList chart;
        append(chart, notePanel(c.title, 1, c.note));
        ASSERT_EQ(chart.saveChart(-2, 1, c.owner, c.project, c.name), 0);
        EXPECT_TRUE(messages->texts().empty());

        // Working byte by byte is enough even for the Cyrillic and accented texts, since the
        // quote's byte never occurs inside a longer UTF-8 character.
        auto backquoted = [](std::string text) {
            for (char& ch : text)
                if (ch == '\'')
                    ch = '`';
            return text;
        };
        // The owner is changed twice: "o'b" is expected as "O`B". Project and name get the
        // backquote but keep their case.
        std::string owner = backquoted(c.owner);
        strToUpper(owner);
        EXPECT_EQ(stored(1, "SELECT owner FROM VXCHARTS"), (std::vector<std::string>{owner}));
        EXPECT_EQ(stored(1, "SELECT project FROM VXCHARTS"), (std::vector<std::string>{backquoted(c.project)}));
        EXPECT_EQ(stored(1, "SELECT name FROM VXCHARTS"), (std::vector<std::string>{backquoted(c.name)}));
        std::string text;
        // The text written from the chart in memory is passed through the same replacement, so the
        // comparison also holds for a title or note that still has its quote there.
        chart.panels()[0]->writeAttributes(text);
        EXPECT_EQ(stored(1, "SELECT attributes FROM VXCHPANL"), (std::vector<std::string>{backquoted(text)}));

        // Found again by the duplicate check, in another case.
        std::string otherCase = c.name;
        // The second chart has no panels and needs none: a taken name makes the save return the id
        // of the chart that has it. Owner and project go in as typed, quotes included, so the
        // lookup must apply the same replacement as the storing did.
        strToUpper(otherCase);
        PanelList second;
        EXPECT_EQ(second.saveChart(-2, 1, c.owner, c.project, otherCase), chart.chartId());

        PanelList loaded;
        // A load answers 1 on success and accepts a null progress object.
        ASSERT_EQ(loaded.loadChart(chart.chartId(), nullptr), 1);
        std::string project, name;
        loaded.getProjectAndName(project, name);
        EXPECT_EQ(project, backquoted(c.project));
        EXPECT_EQ(name, backquoted(c.name));
        EXPECT_EQ(loaded.getOwner(), owner);
        ASSERT_EQ(loaded.count(), 1);
        EXPECT_EQ(loaded.panels()[0]->title, backquoted(c.title));
        // The cast is unchecked and holds because the panel saved above was a note panel and comes
        // back as one.
        EXPECT_EQ(static_cast<NotePanel*>(loaded.panels()[0])->note, backquoted(c.note));
        // The well list is shared by the whole program and outlives the charts of this round, so
        // it is emptied before the next one begins.
        wellList.deleteWells();
    }
}

// The name and project columns hold 81 and 29 characters: a longer name is
// the name of the stored chart its cut form names, which the user is asked
// to overwrite; it is never refused by the table's unique index.
TEST_P(ChartStorage, ALongerNameIsCheckedAsItWillBeStored)
{
    // Both texts are exactly as long as their columns, so the first chart is stored uncut and
    // gives the later, longer names something to meet.
    const std::string name(81, 'H'), project(29, 'P');
    PanelList first;
    append(first, notePanel("Notes", 1, "n"));
    ASSERT_EQ(first.saveChart(-2, 1, "ADM", project, name), 0);
    const int id = first.chartId();
    const auto before = everything();

    // The three pairs are too long in the name, in the project and in both. Cutting to 81 and 29
    // characters leads each of them back to the stored pair: 81 letters H with "arrow" added lose
    // just those five again.
    for (const auto& [longerProject, longerName] :
         {std::pair{project, name + "arrow"}, std::pair{project + "-2", name}, std::pair{project + "X", name + "Y"}}) {
        PanelList second;
        append(second, notePanel("Other", 1, "o"));
        // The return value is the id of the chart in the way, which is what a caller needs to ask
        // about overwriting. Until then the tables and the second chart's own id stay untouched.
        EXPECT_EQ(second.saveChart(-2, 1, "ADM", longerProject, longerName), id);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(second.chartId(), -1);
    }
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();

    // Overwritten on Yes: one chart of that name, holding the new panel.
    PanelList second;
    append(second, notePanel("Other", 1, "o"));
    // Passing the returned id as the chart's own turns the clash into an ordinary save over that
    // chart. The check must then leave that chart out, or it would report the same clash again.
    ASSERT_EQ(second.saveChart(id, 1, "ADM", project + "X", name + "Y"), 0);
    EXPECT_EQ(stored(3, "SELECT chart_id, project, name FROM VXCHARTS"),
              std::vector<std::string>{std::to_string(id) + "|" + project + "|" + name});
    std::string text;
    second.panels()[0]->writeAttributes(text);
    // The query names no chart, so it also proves that the first chart's "Notes" row is gone.
    EXPECT_EQ(stored(1, "SELECT attributes FROM VXCHPANL"), std::vector<std::string>{text});
    EXPECT_TRUE(messages->texts().empty());
}

// A '|' that reaches a stored text field other than through the setters
// (which clean it) would shift every later field: the writer refuses it, and
// the save says so and stores nothing, the chart kept as it was.
TEST_P(ChartStorage, APanelTextItsWriterRefusesStoresNothing)
{
    // With stored charts present, the test covers both a save over chart 2, whose old rows must
    // survive, and a save as a new chart.
    storeTwoCharts();
    const auto before = everything();
    struct Case {
        const char* what;
        std::string title, note, reason;
    };
    // `reason` is the part of the message that comes from the panel's writer. The save puts the
    // panel title before it and the refusal of the whole chart after it.
    const Case cases[] = {
        {"a title", "Gamma|Ray", "n", "the title \"Gamma|Ray\" holds a '|'"},
        {"a field of the kind's own", "Notes", "a|b", "the note \"a|b\" holds a '|'"},
    };
    for (const Case& c : cases)
        for (const auto& [id, name] : {std::pair{2, "Tern"}, std::pair{-2, "New"}}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            messages->clear();
            PanelList chart;
            // The first panel is valid, so the refusal comes only at the second one. A save that
            // wrote each panel as it went would leave a row behind here.
            append(chart, notePanel("First", 1, "fine"));
            NotePanel* refused = notePanel("Second", 1, "n");
            // Assigned straight to the members, because the setters would remove the bar and the
            // writer would have nothing to refuse.
            refused->title = c.title;
            refused->note = c.note;
            append(chart, refused);
            chart.setModified(1);
            EXPECT_EQ(chart.saveChart(id, 0, "ADM", "North Sea", name), -3);
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The properties of the '" + c.title +
                                                                  "' panel cannot be stored: " + c.reason +
                                                                  ". This chart will not be saved."});
            EXPECT_EQ(everything(), before);
            // Besides the tables, the open chart must be unharmed: still without a stored id,
            // still marked as changed and still holding both panels.
            EXPECT_EQ(chart.chartId(), -1);
            EXPECT_EQ(chart.isModified(), 1);
            EXPECT_EQ(chart.count(), 2);
        }
}

TEST_P(ChartStorage, SavedAndLoadedAgain)
{
    // These values are all different from the ones set before the load below, so each check
    // afterwards proves that the load itself restored the setting.
    setChartSettings({1234.5678f, 2480.25f, 'F', 2500.0f, 72.0f, 1, 7, 12, 3});
    PanelList chart;
    append(chart, notePanel("Gamma", 1, "first"));
    auto* traced = notePanel("Logs", 1, "second");
    // Traces have a table of their own, keyed by chart, panel and trace number. Their texts
    // contain bars, so a stored row such as "1|0|GR|0|150" reads as panel 1, trace 0 and then the
    // text "GR|0|150".
    traced->traces = {"GR|0|150", "DT|140|40"};
    append(chart, traced);
    append(chart, notePanel("Elsewhere", 1, ""));
    ASSERT_EQ(chart.saveChart(-2, 1, "jmh", "North Sea", "Round trip"), 0);
    EXPECT_EQ(stored(3, "SELECT panel_no, trace_no, attributes FROM VXLOGTRC ORDER BY trace_no"),
              (std::vector<std::string>{"1|0|GR|0|150", "1|1|DT|140|40"}));

    // Overwrites every setting, and the chart well on the next line. Otherwise the checks after
    // the load would pass on values left over from the save.
    setChartSettings({0, 1, 'M', 1, 50, 0, 0, 0, 0});
    CH_WELL = -1;
    PanelList loaded;
    // The template name is not among the values that a load brings back, so the one given here has
    // to survive it.
    loaded.setTemplateName("Kept");
    RecordingProgress progress;
    ASSERT_EQ(loaded.loadChart(chart.chartId(), &progress), 1);

    EXPECT_EQ(panelsOf(loaded), (std::vector<std::string>{"0 Gamma [first] 1", "1 Logs [second] 1",
                                                         "2 Elsewhere [] 1"}));
    // The percentage is the panels already done out of three, cut to a whole number: 0 of 3 is 0,
    // 1 of 3 is 33 and 2 of 3 is 66.
    EXPECT_EQ(progress.shown, (std::vector<std::string>{"Loading panel no: 0 0%", "Loading panel no: 1 33%",
                                                        "Loading panel no: 2 66%"}));
    EXPECT_EQ(loaded.chartId(), chart.chartId());
    // Saved as "jmh" and read back in upper case, since that is how the row holds it.
    EXPECT_EQ(loaded.getOwner(), "JMH");
    EXPECT_EQ(loaded.isPublic(), 1);
    EXPECT_EQ(loaded.isModified(), 0);
    EXPECT_EQ(loaded.getTemplateName(), "Kept");
    std::string project, name;
    loaded.getProjectAndName(project, name);
    EXPECT_EQ(project + "/" + name, "North Sea/Round trip");
    EXPECT_FLOAT_EQ(CH_TDEPTH, 1234.5678f);
    EXPECT_FLOAT_EQ(CH_BDEPTH, 2480.25f);
    EXPECT_EQ(CH_UNITS, 'F');
    EXPECT_FLOAT_EQ(CH_SCALE, 2500.0f);
    EXPECT_FLOAT_EQ(CH_HHEIGHT, 72.0f);
    EXPECT_EQ(CH_MONOLTH, 1);
    EXPECT_EQ(SYN_SCH, 7);
    EXPECT_EQ(ASYN_SCH, 12);
    EXPECT_EQ(INTERP_ID, 3);
    // All three panels are on well 1, so that is the chart's well after the load, in place of the
    // -1 set before.
    EXPECT_EQ(CH_WELL, 1);
    // The panels' own texts come back as they were written.
    for (std::size_t n = 0; n < 3; ++n) {
        // Field 0 and the fields from 6 on must be equal, which takes in the title, well and note.
        // Fields 1 to 5 are left out of the comparison.
        std::string a, b;
        chart.panels()[n]->writeAttributes(a);
        loaded.panels()[n]->writeAttributes(b);
        EXPECT_EQ(a.substr(0, a.find('|')), b.substr(0, b.find('|')));
        EXPECT_EQ(fieldsFrom(a, 6), fieldsFrom(b, 6));
    }
    EXPECT_TRUE(messages->texts().empty());
}

// A chart opened and saved with nothing changed stores its depths and scale
// with the digits they were stored with, beyond what a float holds; a depth
// changed since is stored as it was given.
TEST_P(ChartStorage, APlainSaveKeepsTheChartRowsDigits)
{
    // The numbers are kept as text so they enter the SQL exactly as written. Each case has at
    // least one value that a float cannot hold, such as 1234.5678, whose nearest float is about
    // 1234.567749.
    struct Case {
        const char* top;
        const char* base;
        const char* scale;
    } cases[] = {
        {"1234.5678", "3499.9999", "2500.0001"},
        {"0.7", "2048.29", "9.6666"},
    };
    // Raised before use, so the charts are 11 and 12. The number is also part of the name, which
    // keeps the two names apart. After the loop `id` is still 12, and the last part of the test
    // uses it.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        ++id;
        db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
                 "hdr_height, asyn_sch) VALUES (" + std::to_string(id) + ", 'ADM', 'N', 'Digits " +
                 std::to_string(id) + "', 'P', " + c.top + ", " + c.base + ", 'M', " + c.scale + ", 70, 0)");
        db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (" + std::to_string(id) +
                 ", 0, '20|70|0|0|20|100|0|100|500|M|0|Kept|1|x')");
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        // Saved twice on purpose: a first save that kept the digits but replaced the remembered
        // values with their floats would be caught by the second.
        for (int save = 0; save < 2; ++save)
            ASSERT_EQ(chart.save("ADM"), 0);
        const auto row = stored(3, "SELECT top_depth, base_depth, scale FROM VXCHARTS WHERE chart_id = " +
                                       std::to_string(id));
        ASSERT_EQ(row.size(), 1u);
        const std::vector<std::string> cells = splitFields(row[0]);
        ASSERT_EQ(cells.size(), 3u);
        // Compared as doubles, since databases may print the same number with different digits.
        // The raw row is shown when a check fails.
        EXPECT_EQ(std::strtod(cells[0].c_str(), nullptr), std::strtod(c.top, nullptr)) << row[0];
        EXPECT_EQ(std::strtod(cells[1].c_str(), nullptr), std::strtod(c.base, nullptr)) << row[0];
        EXPECT_EQ(std::strtod(cells[2].c_str(), nullptr), std::strtod(c.scale, nullptr)) << row[0];
    }
    // A depth given as a float since is stored with the float's digits.
    PanelList chart;
    ASSERT_EQ(chart.loadChart(id, nullptr), 1);
    // Only the top depth is changed. As a double this float is 2600.69995117188, so the expected
    // "2600.7" shows that the float's own short digits are stored, and that the digits remembered
    // from the load are dropped once the value differs.
    CH_TDEPTH = 2600.7f;
    ASSERT_EQ(chart.save("ADM"), 0);
    EXPECT_EQ(stored(1, "SELECT top_depth FROM VXCHARTS WHERE chart_id = " + std::to_string(id)),
              std::vector<std::string>{"2600.7"});
    EXPECT_TRUE(messages->texts().empty());
}

TEST_P(ChartStorage, StoredValuesThatLoadChanged)
{
    // An elevation range (top above base), a second synonymy scheme out of
    // range, several wells (NULL): read without a message.
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
             "scale, hdr_height, syn_sch, asyn_sch, interp_id, mono_lith) VALUES "
             "(4, 'ADM', 'N', 'Up', 'P', NULL, 350.5, -120, 'M', 500, 60, 2, 51, 1, 0)");
    // The three panels are numbered 0, 3 and 5. The fifth field is the width: 0.4 counts as zero
    // and the panel is refused, while 0.5 is just enough.
    db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES "
             "(4, 0, '20|70|0|0|20|100|-350.5|120|500|M|0|A|1|x'), (4, 3, '20|70|0|0|0.4|100|0|100|500|M|0|Thin|1|y'), "
             "(4, 5, '20|70|0|0|0.5|100|0|100|500|M|0|Narrow|2|z')");
    PanelList chart;
    ASSERT_EQ(chart.loadChart(4, nullptr), 1);
    // The row holds 350.5 over -120. Both signs are turned on loading, giving -350.5 to 120, so
    // the top is again the smaller number.
    EXPECT_FLOAT_EQ(CH_TDEPTH, -350.5f);
    EXPECT_FLOAT_EQ(CH_BDEPTH, 120.0f);
    // Here 51 becomes 0 silently, whereas a save with 51 shows a warning. The message list below
    // confirms this: it holds nothing but the refused panel.
    EXPECT_EQ(ASYN_SCH, 0);
    EXPECT_EQ(CH_WELL, 0);
    EXPECT_EQ(chart.isPublic(), 0);
    // The refused panel is missing; the others keep their stored numbers.
    EXPECT_EQ(panelsOf(chart), (std::vector<std::string>{"0 A [x] 1", "1 Narrow [z] 2"}));
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"Chart contains zero width panel: 'Thin' which is not loaded"}));
}

TEST_P(ChartStorage, LoadingAChartThatIsNotThereChangesNothing)
{
    PanelList chart;
    append(chart, notePanel("Mine", 1));
    // Gives the open chart a name of its own and, below, unsaved changes, so the failed load has
    // something it could damage.
    chart.setProjectAndName("Here", "Open chart");
    chart.setModified(1);
    ASSERT_EQ(chart.loadChart(99, nullptr), 0);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Cannot locate this chart."}));
    EXPECT_EQ(panelsOf(chart), (std::vector<std::string>{"0 Mine [] 1"}));
    // The id the chart had before the load, here after setProjectAndName. The unnamed charts of
    // the save tests have -1 instead.
    EXPECT_EQ(chart.chartId(), -2);
    EXPECT_EQ(chart.isModified(), 1);
}

TEST_P(ChartStorage, AChartWhosePanelsCannotBeReadLeavesTheOpenChartAsItWas)
{
    storeTwoCharts();
    // The line list is shared by all charts and not held by the chart object, so it needs a line
    // of its own to show whether the load cleared it. The item id 77 makes that line recognisable.
    auto* line = new Cline;
    line->itemId = 77;
    insertLineAt(line, 0);
    PanelList chart;
    append(chart, notePanel("Mine", 1, "unsaved"));
    chart.setProjectAndName("Here", "Open chart");
    chart.setModified(1);
    // The panel rows of another program's older schema cannot be read.
    db->exec("DROP TABLE VXCHPANL");
    // The column is called panel_number here, so the panel query fails although the chart's own
    // row can be read. That is the hard case: a load that applied the row's values at once would
    // already have changed the open chart.
    db->exec("CREATE TABLE VXCHPANL (chart_id INTEGER, panel_number INTEGER, attributes VARCHAR(255))");

    ASSERT_EQ(chart.loadChart(2, nullptr), 0);
    const auto shown = messages->texts();
    // One message: the statement, then the driver's text.
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the driver's wording open.
    EXPECT_EQ(shown[0].rfind("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = 2 ORDER BY panel_no\n", 0), 0u);
    EXPECT_EQ(panelsOf(chart), (std::vector<std::string>{"0 Mine [unsaved] 1"}));
    std::string project, name;
    chart.getProjectAndName(project, name);
    EXPECT_EQ(project + "/" + name, "Here/Open chart");
    EXPECT_EQ(chart.chartId(), -2);
    EXPECT_EQ(chart.isModified(), 1);
    EXPECT_FLOAT_EQ(CH_SCALE, 1000.0f);
    ASSERT_EQ(clineList.count(), 1u);
    EXPECT_EQ(clineList.at(0)->itemId, 77);
}

TEST_P(ChartStorage, AFailedStatementLeavesEveryTableAsItWas)
{
    // `arrange` spoils the chart just before the save, and `failing` says which statement must be
    // the one reported, so a case cannot pass by failing somewhere else.
    struct Case {
        const char* what;
        int chartId;
        const char* name;
        std::function<void(ChartStorage&, PanelList&)> arrange;
        const char* failing;   // the start of the statement reported
    };
    // A panel titled "Boom" may not be stored.
    db->exec("DROP TABLE VXCHPANL");
    // The table itself refuses the text through its CHECK, so the failure comes from the database
    // in the middle of the save and not from a test made by the program beforehand.
    db->exec("CREATE TABLE VXCHPANL (chart_id INTEGER NOT NULL, panel_no INTEGER NOT NULL, attributes VARCHAR(255), "
             "PRIMARY KEY (chart_id, panel_no), CHECK (attributes NOT LIKE '%Boom%'))");
    // "Boom" is added after "Traced" and so becomes panel 1, which explains the start "VALUES(2,
    // 1,". In the line cases the second line also gets number 0, so its insert repeats the key of
    // the first. For the new chart the id in the statement is 3, the one after the two stored
    // charts.
    const Case cases[] = {
        {"a panel row of a stored chart", 2, "Tern",
         [](ChartStorage&, PanelList& chart) { append(chart, notePanel("Boom", 1)); },
         "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(2, 1,"},
        {"the last line of a stored chart", 2, "Tern",
         [](ChartStorage&, PanelList&) {
             // Two lines of one number: the last statement before the commit fails.
             clineList.at(1)->lineNo = 0;
         },
         "INSERT INTO VXCHCLIN(chart_id,line_no,red,green,blue,datum,style,id,interp_id,surface,width,plotEnds,label,"
         "font_size) VALUES (2,0,"},
        {"the last line of a new chart", -2, "Tern again", [](ChartStorage&, PanelList&) { clineList.at(1)->lineNo = 0; },
         "INSERT INTO VXCHCLIN(chart_id,line_no,red,green,blue,datum,style,id,interp_id,surface,width,plotEnds,label,"
         "font_size) VALUES (3,0,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("DELETE FROM VXCHARTS");
        db->exec("DELETE FROM VXCHPANL");
        db->exec("DELETE FROM VXCHCLIN");
        db->exec("DELETE FROM VXLOGTRC");
        storeTwoCharts();
        // Gives chart 2 a trace to lose. The save replaces traces too, so this row must also come
        // back when the save fails.
        db->exec("INSERT INTO VXLOGTRC (CHART_ID, panel_no, trace_no, attributes) VALUES (2, 0, 0, 'old trace')");
        clearLines();
        // Two lines are needed because the line cases give the second one the number of the first.
        // The list is cleared before this, as the previous round's change would otherwise remain
        // in it.
        for (int n = 0; n < 2; ++n) {
            auto* line = new Cline;
            line->itemId = 1003 + n;
            insertLineAt(line, n);
        }
        PanelList chart;
        auto* traced = notePanel("Traced", 1, "new");
        traced->traces = {"new trace"};
        append(chart, traced);
        chart.setModified(1);
        // Must run after "Traced" and both lines are in place: the cases add a panel behind it or
        // change the line at position 1.
        c.arrange(*this, chart);
        expectFailedSave([&] { return chart.saveChart(c.chartId, 0, "ADM", "North Sea", c.name); }, -3, c.failing);
        // After a failure the chart must not keep an id that was meant for it, such as 3, since no
        // row of that number exists.
        EXPECT_EQ(chart.chartId(), -1);
        EXPECT_EQ(chart.isModified(), 1);
    }
}

TEST_P(ChartStorage, LinesAreStoredWithoutTheirDerivedCopies)
{
    // The first round uses the fixture's table, the second one without the plot-ends column. The
    // order matters, because the table is replaced and not restored within the test.
    for (bool withPlotEnds : {true, false}) {
        SCOPED_TRACE(withPlotEnds ? "with plotends" : "without plotends");
        if (!withPlotEnds) {
            db->exec("DROP TABLE VXCHCLIN");
            db->exec("CREATE TABLE VXCHCLIN (chart_id INTEGER NOT NULL, line_no INTEGER NOT NULL, red INTEGER, "
                     "green INTEGER, blue INTEGER, datum VARCHAR(1), style INTEGER, id INTEGER, interp_id INTEGER, "
                     "surface VARCHAR(1), width DOUBLE PRECISION, label VARCHAR(1), font_size DOUBLE PRECISION, "
                     "PRIMARY KEY (chart_id, line_no))");
        }
        // Tells the program whether it may name the column. It has to agree with the table, or
        // each statement on the lines would fail.
        plotEndsColumn = withPlotEnds;
        db->exec("DELETE FROM VXCHARTS");
        clearLines();
        // Adds a line at the end of the list, numbered by its place there. The interpretation id
        // is the same 2 for all of them.
        auto add = [](char kind, int item, char datum, int style, float width, int plotEnds, char label, float font,
                      zColor colour) {
            auto* line = new Cline;
            line->kind = kind;
            line->itemId = item;
            line->interpId = 2;
            line->datum = datum;
            line->style = style;
            line->width = width;
            line->plotEnds = plotEnds;
            line->plotLabel = label;
            line->fontSize = font;
            line->colour = colour;
            insertLineAt(line, static_cast<int>(clineList.count()));
        };
        add('T', 1003, 'Y', 3, 0.7f, 0, 'N', 2.5f, zColor(255, 0, 128));
        add(' ', 12, 'N', 1, 0.29f, 1, 'Y', 3.0f, zColor(0, 0, 0));
        add('Z', 0, 'S', 5, 1.0f, 0, 'Y', 4.0f, zColor(1, 2, 3));
        // The list grows from three lines to six. Only the original three may reach the table,
        // otherwise each save and load would multiply them.
        deriveCorrelationCopies();
        ASSERT_EQ(clineList.count(), 6u);

        PanelList chart;
        append(chart, notePanel("Notes", 1));
        ASSERT_EQ(chart.saveChart(-2, 0, "ADM", "P", "Lines"), 0);
        std::vector<std::string> rows;
        // The column count and the query change together with the schema, 13 or 12, so the reader
        // does not ask for a column that the query lacks.
        for (const auto& row : stored(withPlotEnds ? 13 : 12,
                                      std::string("SELECT line_no, red, green, blue, datum, style, id, interp_id, "
                                                  "surface, width, ") +
                                          (withPlotEnds ? "plotends, " : "") +
                                          "label, font_size FROM VXCHCLIN ORDER BY line_no"))
            rows.push_back(shortestNumbers(row, true));
        // The line of kind ' ' reads back with an empty surface field, seen as the two bars in
        // "12|2||0.29".
        const std::vector<std::string> expected =
            withPlotEnds ? std::vector<std::string>{"0|255|0|128|Y|3|1003|2|T|0.7|0|N|2.5",
                                                    "1|0|0|0|N|1|12|2||0.29|1|Y|3",
                                                    "2|1|2|3|S|5|0|2|Z|1|0|Y|4"}
                         : std::vector<std::string>{"0|255|0|128|Y|3|1003|2|T|0.7|N|2.5",
                                                    "1|0|0|0|N|1|12|2||0.29|Y|3",
                                                    "2|1|2|3|S|5|0|2|Z|1|Y|4"};
        EXPECT_EQ(rows, expected);

        // Emptied so that the lines checked below can only have come from the table.
        clearLines();
        PanelList loaded;
        ASSERT_EQ(loaded.loadChart(chart.chartId(), nullptr), 1);
        ASSERT_EQ(clineList.count(), 3u);
        std::vector<std::string> lines;
        for (const Cline* line : clineList)
            lines.push_back(std::to_string(line->lineNo) + " " + line->kind + line->datum + line->origin +
                            line->plotLabel + " " + std::to_string(line->plotEnds) + " " +
                            std::to_string(line->colour.red()));
        // Without the column the plot-ends flag keeps its default.
        const std::vector<std::string> withEnds = {"0 TYAN 0 255", "1  NAY 1 0", "2 ZSAY 0 1"};
        const std::vector<std::string> withoutEnds = {"0 TYAN 1 255", "1  NAY 1 0", "2 ZSAY 1 1"};
        EXPECT_EQ(lines, withPlotEnds ? withEnds : withoutEnds);
        EXPECT_FLOAT_EQ(clineList.at(1)->width, 0.29f);
        wellList.deleteWells();
    }
}

TEST_P(ChartStorage, LoadedLinesTakeTheirLabelsAndPlaces)
{
    // The upper and lower ages are chosen so that the order by age differs from the order by id
    // and from the stored line numbers.
    db->exec("INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, abr, u_age, l_age) VALUES "
             "(1002, 10, 3, 5, 'Miocene', 'MIO', 5.33, 23.03), (1003, 10, 3, 7, 'Tortonian', 'TORT', 7.25, 11.63), "
             "(1004, 10, 3, 7, 'Serravallian', 'SERR', 11.63, 13.82), (1005, 10, 3, 5, 'Pliocene', 'PLIO', 2.58, 5.33)");
    db->exec("INSERT INTO EVENTDIC (ev_id, spec_id, ev_type, generate, name) VALUES "
             "(9011, 0, 'R', 'N', 'G. menardii'), (9012, 0, 'S', 'N', 'Ash layer')");
    db->exec("INSERT INTO SURFACE (surface_id, age, name, type, sch_id) VALUES (1, 10.5, 'SB 10.5', 1, 40)");
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project) VALUES (1, 'ADM', 'N', 'A', 'P'), "
             "(2, 'ADM', 'N', 'B', 'P')");
    // Builds one value group for the insert below. Colour, datum, width and flags are fixed, since
    // the cases depend on number, item, kind, style and font only.
    auto lineRow = [](int chart, int number, int item, char kind, int style, double font) {
        return "(" + std::to_string(chart) + ", " + std::to_string(number) + ", 0, 0, 0, 'N', " +
               std::to_string(style) + ", " + std::to_string(item) + ", 0, '" + kind + "', 0.4, 1, 'Y', " +
               formatFloatTrimmed(font, 3) + ")";
    };
    const std::string insert = "INSERT INTO VXCHCLIN (chart_id, line_no, red, green, blue, datum, style, id, "
                               "interp_id, surface, width, plotends, label, font_size) VALUES ";
    db->exec(insert + lineRow(1, 0, 1003, 'T', 3, 2) + ", " + lineRow(1, 1, 1004, 'B', 8, 0) + ", " +
             lineRow(1, 2, 9011, 'F', 1, 3) + ", " + lineRow(1, 3, 9011, 'L', 1, 3) + ", " +
             lineRow(1, 4, 9012, 'F', 1, 3) + ", " + lineRow(1, 5, 9011, ' ', 1, 3) + ", " +
             lineRow(1, 6, 1, 'P', 1, 3) + ", " + lineRow(1, 7, 0, 'Y', 1, 3) + ", " + lineRow(1, 8, 0, 'Z', 1, 3));
    // Numbers 0, 1, then a gap: 5 and 6 go by the ages of their terms.
    db->exec(insert + lineRow(2, 0, 1003, 'T', 3, 3) + ", " + lineRow(2, 1, 1004, 'T', 3, 3) + ", " +
             lineRow(2, 5, 1005, 'T', 3, 3) + ", " + lineRow(2, 6, 1002, 'T', 3, 3));

    struct Case {
        int chartId;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1,
         {"0 Top Tortonian style 3 font 2", "1 Base Serravallian style 0 font 3", "2 LAD G. menardii style 1 font 3",
          "3 Base of G. menardii style 1 font 3", "4 Ash layer style 1 font 3", "5 G. menardii style 1 font 3",
          "6 SB 10.5 style 1 font 3", "7 Sea Level style 1 font 3", "8 Sea Bed style 1 font 3"}},
        {2,
         {"0 Top Pliocene style 3 font 3", "1 Top Miocene style 3 font 3", "2 Top Tortonian style 3 font 3",
          "3 Top Serravallian style 3 font 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chartId);
        PanelList chart;
        // The lines of the first chart are still in the shared list when the second is loaded. The
        // exact comparison below fails if the load adds to them instead of replacing them.
        ASSERT_EQ(chart.loadChart(c.chartId, nullptr), 1);
        std::vector<std::string> lines;
        for (const Cline* line : clineList) {
            const std::string font = formatFloatTrimmed(line->fontSize, 3);
            lines.push_back(std::to_string(line->lineNo) + " " + line->label + " style " +
                            std::to_string(line->style) + " font " + font);
            EXPECT_EQ(line->origin, 'A');
        }
        EXPECT_EQ(lines, c.lines);
    }
    EXPECT_TRUE(messages->texts().empty());
}

TEST_P(ChartStorage, OpeningAChartAgainLocatesItsLinesOnce)
{
    db->exec("UPDATE WELLS SET rte = 25, sl = 10 WHERE well_code = 'A1'");
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project) VALUES (1, 'ADM', 'N', 'A', 'P')");
    db->exec("INSERT INTO VXCHCLIN (chart_id, line_no, red, green, blue, datum, style, id, interp_id, surface, "
             "width, plotends, label, font_size) VALUES (1, 0, 0, 0, 0, 'Y', 3, 0, 0, 'Y', 0.4, 1, 'Y', 3)");
    // Loads the well before any chart is opened, so that the first round also meets a well that is
    // already cached.
    ASSERT_NE(findOrLoadWell(1), nullptr);
    // Opened three times because a point added on each load would give one the first time and more
    // later.
    for (int n = 0; n < 3; ++n) {
        PanelList chart;
        ASSERT_EQ(chart.loadChart(1, nullptr), 1);
        // The chart's wells are its own: those cached before it went with them.
        Well* well = findOrLoadWell(1);
        ASSERT_NE(well, nullptr);
        ASSERT_EQ(well->clinePoints.size(), 1u);
        // The line is of kind 'Y', the sea level, and lies at the sum of the two values set above:
        // 25 + 10 = 35.
        EXPECT_FLOAT_EQ(well->clinePoints[0].depth, 35.0f);
    }
}

// A chart without its lines would be saved without them: it is refused.
TEST_P(ChartStorage, ALineQueryThatFailsRefusesTheChart)
{
    storeTwoCharts();
    db->exec("DROP TABLE VXCHCLIN");
    PanelList chart;
    ASSERT_EQ(chart.loadChart(2, nullptr), 0);
    // The panels of chart 2 can be read without trouble, so an empty list shows that they were not
    // handed to the open chart before the lines had been read too.
    EXPECT_TRUE(chart.panels().empty());
    EXPECT_EQ(clineList.count(), 0u);
    ASSERT_EQ(messages->texts().size(), 1u);
    // Only the first 17 characters are compared, enough to tell the line query from the one for
    // panels.
    EXPECT_EQ(messages->texts()[0].substr(0, 17), "SELECT line_no,re");
}

// Without this the tests above would not run at all. dbKindName gives each copy a name, so a
// failure says which database it came from.
INSTANTIATE_TEST_SUITE_P(Db, ChartStorage, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
