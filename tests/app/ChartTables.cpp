/*
 * Turns an open chart into lines of text that can be compared as strings, and finds out which
 * tables an open reads by recording its SQL and picking the table names out of it. The same text
 * can be had from a new process: drawnByAFreshProcess hands its input to freshOpen through
 * environment variables, the child commits the changes, opens the charts and writes a marked-up
 * file, and the parent parses that file. Both sides draw through chartAsDrawn, so equal drawings
 * give equal strings. The parser and the writer share the marks #chart, #boxes and #end and must
 * change together.
 */
#include "tests/app/ChartTables.h"

#include "app/window/WMain.h"
#include "chart/ChartPainting.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Schema.h"
#include "db/SqlQuery.h"
#include "platform/zapp/zApp.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ChildRun.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // the bytes of non-ASCII text can be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The dot counts as part of a name so that a qualified name stays one word; tablesRead cuts the
// prefix off later.
bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The words of a text, upper case, with the punctuation between them as words of their own.
std::vector<std::string> words(const std::string& sql)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql[i] == '\'') {
            // A literal becomes a lone quote and its content is dropped, so a FROM or a comma
            // inside it cannot pass for SQL. A doubled quote reads as two literals in a row, and
            // an unclosed literal runs to the end of the text.
            std::size_t e = sql.find('\'', i + 1);
            e = e == std::string::npos ? sql.size() : e + 1;
            out.push_back("'");
            i = e;
        } else if (isNameCharacter(sql[i])) {
            std::size_t e = i;
            while (e < sql.size() && isNameCharacter(sql[e]))
                ++e;
            out.push_back(upper(sql.substr(i, e - i)));
            i = e;
        } else {
            out.push_back(std::string(1, sql[i]));
            ++i;
        }
    }
    return out;
}

std::string figureLine(const RecordedFigure& f)
{
    // Indexed by the figure's kind, so the order must follow the values of that enumeration.
    static const char* const tags[] = {"M", "L", "R", "RR", "E", "A", "P", "T"};
    std::ostringstream out;
    out << tags[f.kind];
    for (const zPoint& p : f.points)
        out << ' ' << p.x << ',' << p.y;
    if (f.kind == RecordedFigure::Text)
        out << " '" << f.text << "' colour " << int(f.textColor.r) << ',' << int(f.textColor.g) << ','
            << int(f.textColor.b);
    if (f.hasPen)
        out << " pen " << int(f.pen.color().r) << ',' << int(f.pen.color().g) << ',' << int(f.pen.color().b) << '/'
            << f.pen.style() << '/' << f.pen.width();
    if (f.hasBrush)
        out << " brush " << int(f.brush.color().r) << ',' << int(f.brush.color().g) << ',' << int(f.brush.color().b)
            << '/' << f.brush.style() << '/' << f.brush.hatch();
    // The font is written for text alone: one that merely happens to be selected while a line is
    // drawn makes no difference to the comparison.
    if (f.hasFont && f.kind == RecordedFigure::Text)
        out << " font " << f.font.faceName << '/' << f.font.height << '/' << f.font.weight << '/'
            << f.font.escapement;
    if (f.clipped)
        out << " clip " << f.clip.left << ',' << f.clip.top << ',' << f.clip.right << ',' << f.clip.bottom;
    return out.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// ---------------------------------------------------------------- the fresh process

const char* const freshChild = "fresh-open";

// Empty parts are kept: "a,b," gives "a", "b" and "", and an empty text gives one empty part.
// Callers whose lists end with the separator therefore skip empty parts.
std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs in the child. The changes are committed on a connection of their own, closed before the
// window exists, so that the window's first reads already find the changed rows. Returns 2 if that
// connection fails and 3 if the commit does; the parent takes any code but 0 as a run without a
// result.
int freshOpen()
{
    programApplication();
    readSqliteRowsFromLibrary(environment("VX_FRESH_ROWS") != "driver");
    const std::string change = environment("VX_FRESH_CHANGE");
    if (!change.empty()) {
        // A statement the database refuses changes nothing: the drawing says so.
        ScriptedMessages refusals;
        if (!openConnection(environment("VX_FRESH_ODBC").c_str()))
            return 2;
        detectDbmsKind();
        // The separator is a control character because the statements themselves hold commas,
        // quotes and spaces.
        for (const std::string& sql : splitOn(change, '\x1e'))
            if (!sql.empty())
                runStatement(sql);
        if (!commitTransaction())
            return 3;
        disconnectDatabase();
    }
    std::ofstream out(environment("VX_FRESH_OUT"), std::ios::binary);
    registerPanelKinds();
    registerPanelDialogs();
    {
        AppWithArguments app(environment("VX_FRESH_LOGIN"));
        // Every box is answered and kept, never shown.
        ScriptedMessages boxes;
        WMain main(nullptr, "Vantorix - Welldeck");
        app.app().setMainFrame(&main);
        zApp::processEvents();
        for (const std::string& chart : splitOn(environment("VX_FRESH_CHARTS"), ',')) {
            std::vector<SentStatement> sent;
            // The chart's header line is written even when the open fails. With no drawing behind
            // it, the parent stores an empty string for that chart, which tells a failed open from
            // a chart never asked for.
            const bool opened = openRecordingStatements(main, std::atoi(chart.c_str()), sent);
            out << "#chart " << chart;
            for (const std::string& table : tablesRead(sent))
                out << ' ' << table;
            out << "\n";
            if (opened)
                out << chartAsDrawn();
        }
        out << "#boxes\n";
        // A box's text may span several lines, so each one ends with the control character and not
        // with a newline.
        for (const std::string& text : boxes.texts())
            out << text << "\x1e";
        // The application must let go of the window first, since main is destroyed at the end of
        // this block, before app.
        app.app().setMainFrame(nullptr);
    }
    // Written after the window and the application are gone, so a child that dies while drawing or
    // closing leaves no end mark and its output is not used.
    out << "\n#end\n";
    return 0;
}

// The constant exists for its initialiser, which registers the child's entry point under its name
// during static initialisation.
const bool freshChildRegistered = registerChildRun(freshChild, freshOpen);

} // namespace

// Gives each table once, in the order first read. Words that are not in schemaTables, such as an
// opening parenthesis before a subquery, fall out in add. The words compared are upper case, so
// the schema's names must be too.
std::vector<std::string> tablesRead(const std::vector<SentStatement>& sent)
{
    const std::vector<std::string>& schema = schemaTables();
    std::vector<std::string> tables;
    auto add = [&](std::string name) {
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
            name = name.substr(dot + 1);
        if (std::find(schema.begin(), schema.end(), name) != schema.end() &&
            std::find(tables.begin(), tables.end(), name) == tables.end())
            tables.push_back(name);
    };
    for (const SentStatement& s : sent) {
        const std::vector<std::string> w = words(s.sql);
        // Only statements that begin with SELECT count; an INSERT that selects its rows is passed
        // over.
        if (w.empty() || w[0] != "SELECT")
            continue;
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            if (w[i] == "JOIN") {
                add(w[i + 1]);
            } else if (w[i] == "FROM") {
                // A list of tables, each perhaps with its alias, up to the next clause.
                std::size_t j = i + 1;
                // For "FROM LITHDESC d, VXLTHPAT p WHERE" this adds LITHDESC, skips the alias D up
                // to the comma, adds VXLTHPAT and stops at WHERE. The outer index i does not move,
                // so the outer loop still meets every JOIN and the FROM of a subquery.
                while (j < w.size()) {
                    add(w[j]);
                    while (j < w.size() && w[j] != "," && w[j] != "WHERE" && w[j] != "ORDER" && w[j] != "GROUP" &&
                           w[j] != ")" && w[j] != "JOIN")
                        ++j;
                    if (j >= w.size() || w[j] != ",")
                        break;
                    ++j;
                }
            }
        }
    }
    return tables;
}

bool openRecordingStatements(WMain& main, int chartId, std::vector<SentStatement>& sent)
{
    sent.clear();
    keepSentStatements(&sent);
    const bool opened = main.loadChart(chartId) == 1;
    // The recorder holds a pointer to the caller's vector, so recording has to end before that
    // vector can go out of scope.
    keepSentStatements(nullptr);
    return opened;
}

// Unlike tablesRead, this keeps a qualifying prefix and does not check the names against the
// schema. The pattern looks at how a statement starts, and the set returns the names sorted.
std::set<std::string> tablesWritten(const std::vector<SentStatement>& sent)
{
    static const std::regex writes(R"(^\s*(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+([A-Za-z0-9_.]+))",
                                   std::regex::icase);
    std::set<std::string> tables;
    for (const SentStatement& statement : sent) {
        std::smatch m;
        if (std::regex_search(statement.sql, m, writes))
            tables.insert(upper(m[2].str()));
    }
    return tables;
}

// Needs a chart open in chartDocument. The lines are the chart's size, then its panels, then the
// figures in the order drawn, so a change of drawing order also makes two results unequal.
std::string chartAsDrawn()
{
    // What the window does after a paint first (the patterns a paint asked for).
    zApp::processEvents();
    // Standing in for a metafile, the display keeps the whole drawing.
    RecordingDisplay display(zDisplayMetafile);
    chartDocument->paint(&display);
    // The stream keeps its default of six significant digits, so widths of 6012.34 and 6012.341
    // read the same.
    std::ostringstream out;
    out << "chart " << chartWidth << "x" << chartHeight << "\n";
    for (PanelBase* panel : chartDocument->panels())
        out << "panel " << panel->panelNumber << " " << panel->title << " " << panel->x << "," << panel->y << " "
            << panel->getWidth() << "x" << panel->height << "\n";
    for (const RecordedFigure& f : display.figures())
        out << figureLine(f) << "\n";
    return out.str();
}

// Meant for a failure message about two unequal drawings. Sorting lets set_difference pair equal
// lines wherever they stand, and it counts repeats: a line three times in a and once in b is
// listed twice. The six lines shown are the first in sorted order, not in drawing order.
std::string drawingsDiffer(const std::string& a, const std::string& b)
{
    std::vector<std::string> la = lines(a), lb = lines(b);
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(onlyA));
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(onlyB));
    std::string out = std::to_string(onlyA.size()) + " lines only in the first:";
    for (std::size_t i = 0; i < onlyA.size() && i < 6; ++i)
        out += "\n  " + onlyA[i];
    out += "\n" + std::to_string(onlyB.size()) + " lines only in the second:";
    for (std::size_t i = 0; i < onlyB.size() && i < 6; ++i)
        out += "\n  " + onlyB[i];
    if (onlyA.empty() && onlyB.empty())
        out += "\n(the same lines in another order)";
    return out;
}

// Reads the columns out of the schema's own CREATE TABLE statement; a table without one gives an
// empty list. Names come back in upper case.
std::vector<SchemaColumn> schemaColumns(const std::string& table)
{
    std::vector<SchemaColumn> columns;
    for (const std::string& statement : schemaStatements()) {
        const std::vector<std::string> w = words(statement);
        if (w.size() < 4 || w[0] != "CREATE" || w[1] != "TABLE" || w[2] != upper(table))
            continue;
        // The definitions between the outer parentheses, split at the commas outside inner ones.
        const std::size_t open = statement.find('('), close = statement.rfind(')');
        std::vector<std::string> definitions(1);
        int depth = 0;
        for (std::size_t i = open + 1; i < close; ++i) {
            const char c = statement[i];
            // The depth keeps the comma in "PRIMARY KEY (a, b)" from splitting that definition, as
            // it stands at depth 1.
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (c == ',' && depth == 0)
                definitions.emplace_back();
            else
                definitions.back() += c;
        }
        std::vector<std::string> keys;
        for (const std::string& d : definitions) {
            const std::vector<std::string> dw = words(d);
            if (dw.size() >= 2 && dw[0] == "PRIMARY" && dw[1] == "KEY") {
                // The words after KEY include the parentheses and commas; the test of the first
                // character leaves just the column names.
                for (std::size_t i = 2; i < dw.size(); ++i)
                    if (isNameCharacter(dw[i][0]))
                        keys.push_back(dw[i]);
            } else if (dw.size() >= 2) {
                SchemaColumn column;
                column.name = dw[0];
                column.type = dw[1] == "DOUBLE" ? "DOUBLE PRECISION" : dw[1];
                // "descr VARCHAR(40)" splits into DESCR, VARCHAR, (, 40 and ), so the length is
                // the word at index 3.
                if (dw[1] == "VARCHAR" && dw.size() >= 4)
                    column.length = std::atoi(dw[3].c_str());
                columns.push_back(column);
            }
        }
        // Marked after all definitions are read, because the key clause may follow the columns it
        // names.
        for (SchemaColumn& column : columns)
            column.key = std::find(keys.begin(), keys.end(), column.name) != keys.end();
    }
    return columns;
}

// On any failure the result comes back with ran unset and nothing else filled in, so callers must
// look at ran first.
FreshDrawing drawnByAFreshProcess(const std::string& connectString, const std::string& login, bool libraryRows,
                                  const std::vector<std::string>& change, const std::vector<int>& charts)
{
    FreshDrawing drawing;
    std::string statements, chartList;
    for (const std::string& sql : change)
        statements += sql + "\x1e";
    for (int chart : charts)
        chartList += (chartList.empty() ? "" : ",") + std::to_string(chart);
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the name, so they must not overlap.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vx-fresh-" + std::to_string(::getpid()) + ".txt");
    const int code = runChild(freshChild, {{"VX_FRESH_ODBC", connectString},
                                           {"VX_FRESH_LOGIN", login},
                                           {"VX_FRESH_ROWS", libraryRows ? "library" : "driver"},
                                           {"VX_FRESH_CHANGE", statements},
                                           {"VX_FRESH_CHARTS", chartList},
                                           {"VX_FRESH_OUT", out.string()}});
    std::ifstream in(out, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    // A missing output file reads as an empty text and fails here as well, for want of the end
    // mark.
    if (code != 0 || text.find("\n#end\n") == std::string::npos)
        return drawing;
    drawing.ran = true;
    std::size_t at = 0;
    while (text.compare(at, 7, "#chart ") == 0) {
        const std::size_t eol = text.find('\n', at);
        std::istringstream header(text.substr(at + 7, eol - at - 7));
        int chart = 0;
        header >> chart;
        for (std::string table; header >> table;)
            drawing.tables[chart].push_back(table);
        // The drawing ends at whichever mark comes nearer. The search starts at the header's own
        // newline, so a chart without a drawing is found with next equal to eol.
        const std::size_t next = std::min(text.find("\n#chart ", eol), text.find("\n#boxes\n", eol));
        // The length next - eol takes in the newline in front of the next mark, which is the last
        // character chartAsDrawn wrote, so the string matches the child's drawing exactly.
        drawing.charts[chart] = next == eol ? "" : text.substr(eol + 1, next - eol);
        at = next + 1;
    }
    if (text.compare(at, 7, "#boxes\n") == 0) {
        const std::string boxes = text.substr(at + 7, text.rfind("\n#end\n") - at - 7);
        for (const std::string& box : splitOn(boxes, '\x1e'))
            if (!box.empty())
                drawing.boxes.push_back(box);
    }
    return drawing;
}
