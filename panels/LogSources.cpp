#include "panels/LogSources.h"

#include "chart/LogFilePath.h"
#include "db/DepthText.h"
#include "platform/win/Memory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <utility>
#include <string_view>

const char* const wrappedLasMessage =
    "Log file must be imported: charts cannot process multiple lines per depth stop in LAS file";
const char* const utf16LogMessage =
    "Log file is written in UTF-16: charts read log files written in ASCII or UTF-8";
const char* const noCurveSectionMessage = "The LAS file has no curve section (~C) naming its curves";
const char* const noCurvesMessage = "The LAS file's curve section (~C) names no curve besides the depth";
const char* const emptyLasDataMessage = "The LAS file's data section (~A) holds no data lines";
const char* const noDataLinesMessage = "Log file holds no data lines that start with a depth";
const char* const notLasMessage = "Log file is not a LAS file: it holds no \"~\" header section";
const char* const decimalCommaMessage =
    "Log file writes its numbers with decimal commas: charts read numbers with a decimal point, "
    "the comma separates columns";
const char* const semicolonMessage =
    "Log file separates its columns with ';': charts read columns separated by tabs, commas or blanks";

namespace {

// A text of the file as a message quotes it: at most `most` bytes, cut
// between characters, "..." after a text cut.
std::string shown(std::string_view text, std::size_t most = 40)
{
    if (text.size() <= most)
        return std::string(text);
    std::size_t at = most;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return std::string(text.substr(0, at)) + "...";
}

// The curves from `from` on as a message names them, by the names they are
// offered by: every one where they are few, else the first few and the
// last, so that a message stays the size of a box however many they are.
std::string curvesNamed(const std::vector<std::string>& mnemonics, std::size_t from)
{
    constexpr std::size_t few = 5;
    const std::size_t count = mnemonics.size() > from ? mnemonics.size() - from : 0;
    const bool cut = count > few + 1;
    std::string list;
    for (const std::string& name : offeredCurveNames(mnemonics, from, cut ? from + few : mnemonics.size()))
        list += (list.empty() ? "" : ", ") + shown(name);
    if (cut)
        list += ", ..., " + shown(offeredCurveNames(mnemonics, mnemonics.size() - 1).front());
    return list;
}

std::string counted(std::size_t n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// A data line as a message names it.
std::string dataLineNamed(bool las, int line)
{
    return (las ? "The LAS file's data line " : "Log file line ") + std::to_string(line);
}

std::string holdsWhereNamed(int line, std::size_t values, std::size_t curves)
{
    return "The LAS file's data line " + std::to_string(line) + " holds " + counted(values, "value") +
           " where its curve section (~C) names " + counted(curves, "curve");
}

} // namespace

std::string lasValueCountMessage(int line, std::size_t values, std::size_t curves)
{
    return holdsWhereNamed(line, values, curves) + ": charts read one line of every curve's values per depth";
}

std::string lasUnplacedValuesMessage(int line, std::size_t values, std::size_t curves)
{
    return "The LAS file's data line " + std::to_string(line) + " holds " + std::to_string(values) +
           " values where its curve section (~C) names " + std::to_string(curves) +
           " curves, and they do not stand under the columns of its other lines: charts cannot tell which curve "
           "a value belongs to";
}

std::string unclosedQuoteMessage(bool las, int line, char quote)
{
    return dataLineNamed(las, line) + " opens a quote (" + quote +
           ") that it does not close: charts cannot tell which " + (las ? "curve" : "column") + " a value belongs to";
}

std::string lasNoDepthMessage(int line, std::string_view cell)
{
    return "The LAS file's data line " + std::to_string(line) + " starts with \"" + shown(cell) +
           "\", which is no depth: charts read one line of every curve's values per depth";
}

std::string lasShortLinesMessage(int line, std::size_t values, const std::vector<std::string>& curves,
                                 std::size_t most)
{
    return holdsWhereNamed(line, values, curves.size()) +
           ", and no data line holds a value for every curve: charts read the values under the first curves, "
           "leaving " + curvesNamed(curves, most) + " without values";
}

std::string lasDoubtfulCurveMessage(int line, std::size_t values, std::size_t curves, const LasHeader::CurveLine& doubt)
{
    return holdsWhereNamed(line, values, curves) + ", and no data line holds a value for every curve; its line " +
           std::to_string(doubt.line) + " (\"" + shown(doubt.text, 60) +
           "\") may be a remark, not a curve: charts cannot tell which curve a value belongs to";
}

std::string lasRemarkMessage(const LasHeader::CurveLine& remark)
{
    return "Line " + std::to_string(remark.line) +
           " of the LAS file's header is passed over: it holds words where a curve's line holds its value, "
           "without the colon of the other curve lines, and no data line holds a value for it (\"" +
           shown(remark.text, 60) + "\")";
}

std::string cutLastLineMessage(bool las, int line, std::size_t values, std::size_t before)
{
    return dataLineNamed(las, line) + " ends the file without a line end and holds " + counted(values, "value") +
           " where the line before holds " + std::to_string(before) + ": charts take it as cut short and leave it out";
}

std::string longLineMessage(bool las, int line, std::size_t most)
{
    return dataLineNamed(las, line) + " is longer than " + std::to_string(most) +
           " characters: charts read data lines up to that length";
}

std::string zeroBytesMessage(bool las, int line, std::size_t lines, const std::vector<ZeroBytesRun>& runs,
                             std::size_t runCount)
{
    std::string lost;
    for (const ZeroBytesRun& run : runs) {
        const std::string where = !run.before.empty() && !run.after.empty()
                                      ? "between the depths " + shown(run.before) + " and " + shown(run.after)
                                  : !run.before.empty() ? "after the depth " + shown(run.before)
                                  : !run.after.empty()  ? "before the depth " + shown(run.after)
                                                        : "";
        if (!where.empty())
            lost += (lost.empty() ? ", and read nothing " : ", nor ") + where;
    }
    if (!lost.empty() && runCount > runs.size())
        lost += ", nor in " + counted(runCount - runs.size(), "more place");
    return dataLineNamed(las, line) + " holds zero bytes, which an interrupted copy or a crash leaves in a file" +
           (lines > 1 ? ", and so " + std::string(lines == 2 ? "does " : "do ") + counted(lines - 1, "line") +
                            " after it: charts leave those " + std::to_string(lines) + " lines out"
                      : ": charts leave the line out") +
           lost;
}

std::string tabsInDoubtMessage(bool las, int line)
{
    return dataLineNamed(las, line) +
           " sets its values apart by blanks in one place and by two tabs side by side in another: charts cannot "
           "tell whether the two tabs hold an empty cell, and read them as one separator, as the blanks";
}

std::string emptyTabCellMessage(bool las, int line, int blankLine)
{
    return dataLineNamed(las, line) + " sets its values apart by tabs, two of them side by side holding an empty " +
           "cell, where line " + std::to_string(blankLine) +
           " sets its values apart by blanks: charts read each tab as a separator and the empty cell as a gap in "
           "its curve; check that the line's values stand under their curves";
}

std::string lasWordMessage(int line, std::string_view cell, const std::string& curve)
{
    return "The LAS file's data line " + std::to_string(line) + " holds \"" + shown(cell) + "\" under its curve " +
           shown(curve) + ", which takes numbers: charts leave a gap there, as at every word where a number belongs";
}

std::string unreadableLogMessage(const std::string& path)
{
    return "Unable to read log data file : \r\n\r\n" + path;
}

std::string lasDecimalCommaMessage(int line)
{
    return "Log file writes its numbers with decimal commas (line " + std::to_string(line) +
           "): decimal commas are not read: use points";
}

namespace {

constexpr std::size_t headerLineCap = 1022;
// Data lines are read whole up to a length no log line reaches (a million
// values a line take some 8 MB); a longer one is refused by its number.
constexpr std::size_t dataLineCap = std::size_t(1) << 24;
constexpr int maxFields = 102;
constexpr int lasRowScanLines = 301;
// Header lines passed over that the notes name one by one.
constexpr std::size_t shownSkippedLines = 3;
// Beyond what a float holds a value cannot be drawn or stored.
constexpr double largestValue = 3.0e38;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    return text;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "2500,7" or "-0,29": a number written with a decimal comma.
bool decimalCommaCell(std::string_view cell)
{
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+'))
        cell.remove_prefix(1);
    const std::size_t comma = cell.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == cell.size())
        return false;
    for (std::size_t i = 0; i < cell.size(); ++i)
        if (i != comma && !isDigit(cell[i]))
            return false;
    return true;
}

constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The decimals a log writes ("2100.7", "-.5", "+7"), read in one pass:
// with at most 15 digits both the digits and the power of ten are exact
// doubles, so one division rounds as the full parse does. False for
// anything else, which the full parse then reads. `decimals`, where given,
// gets the digits after the point.
inline bool plainDecimal(std::string_view cell, double& value, int* decimalsWritten = nullptr)
{
    const char* p = cell.data();
    const char* const end = p + cell.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15)
        return false;
    const double magnitude = static_cast<double>(digits) / powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    if (decimalsWritten)
        *decimalsWritten = decimals;
    return true;
}

// A whole cell as a number; false for an empty cell, a cell that holds
// anything besides one number, or a number beyond a float.
bool cellNumber(std::string_view cell, double& value)
{
    if (plainDecimal(cell, value))
        return true;
    cell = trimmed(cell);
    // One sign: "+-7" is no number.
    if (startsWith(cell, "+") && !startsWith(cell, "+-"))
        cell.remove_prefix(1);
    if (cell.empty())
        return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() && std::isfinite(value) &&
           std::fabs(value) <= largestValue;
}

// A cell's number and the unit of the last digit it is written to: 0.1
// for "2500.1", 1 for "2500", 100 for "25E2". A written depth stands for any
// depth within half of it.
bool cellNumber(std::string_view cell, double& value, double& unit)
{
    int decimals = 0;
    if (plainDecimal(cell, value, &decimals)) {
        unit = 1.0 / powersOfTen[decimals];
        return true;
    }
    if (!cellNumber(cell, value))
        return false;
    int exponent = 0;
    bool point = false;
    for (std::size_t k = 0; k < cell.size(); ++k) {
        const char c = cell[k];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            decimals += point ? 1 : 0;
        } else if (c == 'e' || c == 'E') {
            std::size_t from = k + 1;
            if (from < cell.size() && cell[from] == '+')
                ++from;
            std::from_chars(cell.data() + from, cell.data() + cell.size(), exponent);
            break;
        }
    }
    unit = std::pow(10.0, exponent - decimals);
    return true;
}

// The depth steps of lines the filter may leave out: each written step
// stands for a spacing within the written units of its two depths, and
// the lines are evenly spaced while one spacing fits every step, all in one
// direction. So depths written rounded (0.1524 m as 0.1 and 0.2) are even,
// and a step that no rounding explains (a hole, a step back) is not. A
// repeated depth is no step.
class EvenSpacing {
public:
    bool admits(double step, double doubt) const
    {
        if (step == 0.0)
            return true;
        if (steps_ > 0 && (step < 0.0) != backwards_)
            return false;
        const double size = std::fabs(step);
        // A quarter of the doubt keeps a spacing that only touches both
        // ends (steps two units apart) from counting as even.
        return std::max(low_, size - doubt) < std::min(high_, size + doubt) - doubt / 4.0;
    }
    void add(double step, double doubt)
    {
        if (step == 0.0)
            return;
        backwards_ = step < 0.0;
        const double size = std::fabs(step);
        low_ = std::max(low_, size - doubt);
        high_ = std::min(high_, size + doubt);
        ++steps_;
    }
    std::uint32_t steps() const { return steps_; }

private:
    double low_ = -HUGE_VAL, high_ = HUGE_VAL;
    bool backwards_ = false;
    std::uint32_t steps_ = 0;
};

// The cells of one line, held without allocation; a cell beyond the
// last that fits is not taken.
class LineCells {
public:
    void clear()
    {
        count_ = 0;
        unclosedQuote = 0;
        holdsTab = false;
        emptyBetweenTabs = false;
        tabsInDoubt = false;
        blankSplit = false;
    }
    void push_back(std::string_view cell)
    {
        if (count_ < cells_.size())
            cells_[count_++] = cell;
    }
    void emplace_back() { push_back({}); }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::string_view& back() { return cells_[count_ - 1]; }
    std::string_view operator[](std::size_t at) const { return cells_[at]; }

    // The quote that opens a value the line does not close, where it leaves
    // in doubt which cells the line holds; 0 for none.
    char unclosedQuote = 0;
    // The line holds a tab.
    bool holdsTab = false;
    // The line's cells stand apart by tabs, and two tabs side by side hold
    // an empty cell: read at each tab.
    bool emptyBetweenTabs = false;
    // Two tabs stand side by side where other cells of the line stand apart
    // by blanks alone: read as one separator, though they may hold a cell.
    bool tabsInDoubt = false;
    // Some of its cells stand apart by blanks alone.
    bool blankSplit = false;

private:
    std::array<std::string_view, maxFields> cells_;
    std::size_t count_ = 0;
};

bool isFieldSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// Writers quote a text value with either mark.
bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// Past a quoted text that opens a cell at `at` ("SAND STONE", 'pick delta'):
// its blanks and commas are its own, not separators. Unclosed, it runs to the
// line's end; where that end holds a separator (`separator` tells) the line
// could be split either way, and `cells` says so.
template <typename Separator>
std::size_t pastQuote(std::string_view line, std::size_t at, LineCells& cells, Separator separator)
{
    const std::size_t close = line.find(line[at], at + 1);
    if (close != std::string_view::npos)
        return close + 1;
    if (cells.unclosedQuote == 0 && std::any_of(line.begin() + at + 1, line.end(), separator))
        cells.unclosedQuote = line[at];
    return line.size();
}

// How a line splits into fields.
struct SplitLine {
    std::size_t fields = 0;     // all the line holds, whether taken or not
    bool blankRun = false;      // some fields stand apart by blanks or tabs alone
    bool commaInNumber = false; // a single comma stands between two digits
};

// A run of separators between two cells: a line whose cells all stand apart
// by tabs (blanks beside a tab pad its cells) is split at each tab, as
// spreadsheets write them, so that two tabs hold an empty cell; a line that
// also sets cells apart by blanks alone, or by commas, is split at runs.
struct SeparatorRuns {
    bool atTabs = true;       // empty cells are taken at tabs
    bool blanksAlone = false; // a run of blanks without a tab
    bool commas = false;      // a run holding a comma
    bool twoTabs = false;     // a run of blanks and tabs holding two tabs or more
    bool emptied = false;     // empty cells were taken for such runs

    // The empty cells the run holds as a tab holds them, judged by the runs
    // before it.
    std::size_t emptyCells(std::size_t tabs, std::size_t commaCount)
    {
        commas = commas || commaCount > 0;
        blanksAlone = blanksAlone || (tabs == 0 && commaCount == 0);
        if (commaCount > 0 || tabs < 2)
            return 0;
        twoTabs = true;
        if (!atTabs || blanksAlone || commas)
            return 0;
        emptied = true;
        return tabs - 1;
    }
    // Empty cells were taken before a run showed that the line is not split
    // at tabs: it is to be split again at runs.
    bool splitAgain() const { return emptied && (blanksAlone || commas); }
    // Into the flags of the line's cells, beside what they hold.
    void tell(LineCells& cells) const
    {
        cells.emptyBetweenTabs = cells.emptyBetweenTabs || emptied;
        cells.tabsInDoubt = cells.tabsInDoubt || (twoTabs && blanksAlone);
        cells.blankSplit = cells.blankSplit || blanksAlone;
    }
};

// The fields of a delimited line: it splits at each run of tabs, blanks and
// commas, a run at its start or end passed over; a run of more than one
// comma leaves an empty field for each comma after the first, so that an
// empty cell keeps its column, and so does a run of tabs in a line split at
// tabs (see SeparatorRuns). At most `wanted` fields are taken; with
// `countAll` the rest of the line is still counted.
SplitLine splitFields(std::string_view line, std::size_t wanted, LineCells& cells, bool countAll = false,
                      bool atTabs = true)
{
    cells.clear();
    SplitLine split;
    SeparatorRuns runs{atTabs};
    // Most lines hold no tab, and their runs need no counting of tabs.
    const bool tabbed = line.find('\t') != std::string_view::npos;
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && isFieldSeparator(line[i]))
        ++i;
    auto field = [&](std::string_view cell) {
        if (split.fields++ < wanted)
            cells.push_back(cell);
    };
    // Past the fields wanted, a line that took empty cells at its tabs is
    // still looked at, for a run that says it is not split at tabs.
    while (i < n && (countAll || split.fields < wanted || runs.emptied)) {
        const std::size_t start = i;
        if (isQuote(line[i]))
            i = pastQuote(line, i, cells, isFieldSeparator);
        while (i < n && !isFieldSeparator(line[i]))
            ++i;
        field(line.substr(start, i - start));
        const std::size_t run = i;
        int commas = 0;
        while (i < n && isFieldSeparator(line[i]))
            commas += line[i++] == ',' ? 1 : 0;
        if (i == n)
            break;
        if (commas == 0)
            split.blankRun = true;
        else if (commas == 1 && i == run + 1 && isDigit(line[run - 1]) && isDigit(line[i]))
            split.commaInNumber = true;
        std::size_t empty = commas > 1 ? static_cast<std::size_t>(commas - 1) : 0;
        if (tabbed) {
            const std::size_t atTab = runs.emptyCells(
                static_cast<std::size_t>(std::count(line.begin() + run, line.begin() + i, '\t')),
                static_cast<std::size_t>(commas));
            if (runs.splitAgain())
                break;
            empty = commas > 0 ? empty : atTab;
        }
        for (std::size_t k = 0; k < empty && (countAll || split.fields < wanted); ++k)
            field({});
    }
    if (!tabbed) {
        cells.blankSplit = split.blankRun;
        return split;
    }
    cells.holdsTab = true;
    if (runs.splitAgain()) {
        split = splitFields(line, wanted, cells, countAll, false);
        runs.emptied = false;
    }
    runs.tell(cells);
    return split;
}

// A delimited line that writes its numbers with decimal commas ("1000,5
// 12,7"): a single comma between digits beside fields split by blanks, no
// point.
bool decimalCommaLine(std::string_view line, const SplitLine& split)
{
    return split.blankRun && split.commaInNumber && line.find('.') == std::string_view::npos;
}

// The cells of a LAS data line: a comma or a tab its DLM names splits at
// each one, so that an empty cell keeps its place; blanks split at every
// run of blanks and tabs, and with `atTabs` a line split at tabs at each
// tab (see SeparatorRuns; blanks and tabs before its first cell indent it).
// At most `wanted` cells are taken; the result counts every cell of the line.
std::size_t splitCells(std::string_view line, char delimiter, std::size_t wanted, LineCells& cells,
                       bool atTabs = false)
{
    cells.clear();
    std::size_t count = 0;
    if (delimiter != ' ') {
        auto separator = [delimiter](char c) { return c == delimiter; };
        std::size_t start = 0;
        while (true) {
            const std::size_t quote = line.find_first_not_of(delimiter == '\t' ? " " : " \t", start);
            const std::size_t from = quote != std::string_view::npos && isQuote(line[quote])
                                         ? pastQuote(line, quote, cells, separator)
                                         : start;
            const std::size_t at = line.find(delimiter, from);
            if (count++ < wanted)
                cells.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos)
                break;
            start = at + 1;
        }
        return count;
    }
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    SeparatorRuns runs{atTabs};
    // Most lines hold no tab, and their runs need no counting of tabs.
    const bool tabbed = line.find('\t') != std::string_view::npos;
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        const char* const run = p;
        while (p < end && blank(*p))
            ++p;
        if (p == end)
            break;
        if (count > 0 && !tabbed)
            runs.blanksAlone = true;
        else if (count > 0)
            for (std::size_t k = runs.emptyCells(static_cast<std::size_t>(std::count(run, p, '\t')), 0); k > 0; --k)
                if (count++ < wanted)
                    cells.push_back({});
        const char* const start = p;
        if (isQuote(*p))
            p = line.data() + pastQuote(line, static_cast<std::size_t>(p - line.data()), cells, blank);
        while (p < end && !blank(*p))
            ++p;
        if (count++ < wanted)
            cells.push_back(std::string_view(start, static_cast<std::size_t>(p - start)));
    }
    if (runs.splitAgain()) {
        count = splitCells(line, delimiter, wanted, cells);
        runs.emptied = false;
    }
    cells.holdsTab = tabbed;
    runs.tell(cells);
    return count;
}

// The cells of a LAS data line, and how many it holds: split as its DLM
// says, and where it names none at blanks and at commas too; a decimal comma
// beside blanks is flagged, since no column split can read it.
std::size_t splitLasLine(std::string_view line, const LasHeader& las, std::size_t want, LineCells& cells,
                         bool& decimalComma)
{
    decimalComma = false;
    if (las.delimiterNamed)
        return splitCells(line, las.delimiter, want, cells);
    if (line.find(',') == std::string_view::npos) {
        // Where its tabs give more cells than curves, they align its columns.
        const std::size_t count = splitCells(line, ' ', want, cells, true);
        return cells.emptyBetweenTabs && count > las.curves.size() ? splitCells(line, ' ', want, cells) : count;
    }
    const SplitLine split = splitFields(line, want, cells, true);
    decimalComma = split.blankRun && split.commaInNumber;
    return split.fields;
}

// The commas of a line's last run of separators, and with `tabs` its tabs:
// each writes an empty cell that a split at runs passes over ("2101.0,0.7,",
// "2501.1<TAB>9.6666<TAB><TAB>"), and that a line cut short would not hold.
// Tabs count at a file's last line alone: a tab that ends every line is no
// cell of a line before it.
std::size_t trailingCells(std::string_view line, bool tabs)
{
    std::size_t cells = 0;
    for (std::size_t i = line.size(); i > 0 && isFieldSeparator(line[i - 1]); --i)
        cells += line[i - 1] == ',' || (tabs && line[i - 1] == '\t') ? 1 : 0;
    return cells;
}

// A run of asterisks: a value too wide for its column, written over it and
// maybe over the next ones.
bool isOverflowCell(std::string_view cell)
{
    return !cell.empty() && cell.find_first_not_of('*') == std::string_view::npos;
}

// Which cell of a data line holds a curve's value.
struct LineShape {
    std::size_t values = std::string_view::npos; // the cells the line holds
    std::size_t overflowAt = 0;                  // an overflowed cell here ...
    std::size_t overflowSpan = 1;                // ... stands for this many curves
    std::vector<std::size_t> placed;             // else, where given: the cell of each curve
    // npos where the line holds no value for the curve.
    std::size_t cellOf(std::size_t curve) const
    {
        if (!placed.empty())
            return curve < placed.size() ? placed[curve] : std::string_view::npos;
        if (overflowSpan > 1 && curve >= overflowAt) {
            if (curve < overflowAt + overflowSpan)
                return std::string_view::npos;
            curve -= overflowSpan - 1;
        }
        return curve < values ? curve : std::string_view::npos;
    }
};

// Where the cells of the lines that hold every curve's value stand, in a
// file whose columns are split at blanks. A line short of values is placed
// by it: in columns of a fixed width (the last two full lines end, or
// start, each cell at the same place) each of its cells must stand where a
// column ends (starts); in columns of varying width it misses its last
// curves; after one full line alone it does so unless a cell away from its
// column stands just where another column of that line does.
class ColumnLayout {
public:
    explicit ColumnLayout(bool blankSplit) : blankSplit_(blankSplit) {}

    bool empty() const { return count_ == 0; }
    // A line that holds every curve's value.
    void remember(std::string_view line)
    {
        if (!judges(line, false))
            return;
        lines_[1].swap(lines_[0]);
        lines_[0].assign(line);
        ++count_;
    }
    // Whether a short line is placed by the layout.
    bool judges(std::string_view line, bool seen = true) const
    {
        return blankSplit_ && (!seen || count_ > 0) && line.find(',') == std::string_view::npos;
    }
    // Each of the line's cells under its curve, into `shape` (left as it is
    // where they are the first curves); false where that is in doubt.
    bool place(std::string_view line, std::size_t curves, LineShape& shape)
    {
        const std::vector<Span> cells = spans(line);
        const std::vector<Span> last = spans(lines_[0]);
        if (count_ == 1 || last.size() != curves) {
            // A cell away from its own column that ends or starts just where
            // another column does tells of columns of a fixed width with one
            // left blank.
            for (std::size_t j = 1; j < cells.size(); ++j) {
                if (j < last.size() && cells[j].end > last[j].start && last[j].end > cells[j].start)
                    continue;
                for (std::size_t k = 0; k < last.size(); ++k)
                    if (cells[j].end == last[k].end || cells[j].start == last[k].start)
                        return false;
            }
            return true;
        }
        const std::vector<Span> before = spans(lines_[1]);
        auto same = [&](std::size_t Span::*edge) {
            if (before.size() != last.size())
                return false;
            for (std::size_t k = 0; k < last.size(); ++k)
                if (last[k].*edge != before[k].*edge)
                    return false;
            return true;
        };
        const bool ends = same(&Span::end), starts = same(&Span::start);
        if (!ends && !starts)
            return true; // columns of varying width
        for (std::size_t Span::*edge : {&Span::end, &Span::start}) {
            if ((edge == &Span::end && !ends) || (edge == &Span::start && !starts))
                continue;
            std::vector<std::size_t> curve(cells.size());
            std::size_t k = 0;
            bool found = true;
            for (std::size_t j = 0; j < cells.size() && found; ++j) {
                while (k < last.size() && last[k].*edge != cells[j].*edge)
                    ++k;
                found = k < last.size();
                curve[j] = k++;
            }
            if (!found || curve[0] != 0)
                continue;
            if (curve.back() + 1 != cells.size()) {
                shape.placed.assign(curves, std::string_view::npos);
                for (std::size_t j = 0; j < cells.size(); ++j)
                    shape.placed[curve[j]] = j;
            }
            return true;
        }
        return false;
    }

private:
    struct Span {
        std::size_t start, end;
    };
    std::vector<Span> spans(std::string_view line)
    {
        splitCells(line, ' ', maxFields, cells_);
        std::vector<Span> out;
        for (std::size_t j = 0; j < cells_.size(); ++j) {
            const auto start = static_cast<std::size_t>(cells_[j].data() - line.data());
            out.push_back({start, start + cells_[j].size()});
        }
        return out;
    }

    bool blankSplit_;
    std::string lines_[2];
    int count_ = 0;
    LineCells cells_;
};

// The unit of a LAS header line "MNEM.UNIT  value : description": the text
// after the first '.' up to a blank or ':'; a unit some writers put in
// brackets may hold blanks ("[M ]") and ends at its ']'.
std::string_view unitOf(std::string_view line)
{
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(dot + 1);
    if (startsWith(rest, "[")) {
        const std::size_t close = rest.find_first_of(":]");
        if (close != std::string_view::npos && rest[close] == ']')
            return rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find_first_of(" \t:"));
}

// The value part of a LAS header line.
std::string_view headerValue(std::string_view line)
{
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(dot + 1 + unitOf(line).size());
    const std::size_t colon = rest.rfind(':');
    return trimmed(colon == std::string_view::npos ? rest : rest.substr(0, colon));
}

// A curve's mnemonic ends at its first '.' or blank.
std::string_view mnemonic(std::string_view line)
{
    const std::size_t end = line.find_first_of(". \t");
    return trimmed(line.substr(0, end));
}

// A header item, a curve line too, starts with a mnemonic of one word (or
// none) and a point ("NULL.  -999.25 : ..."); the value, the colon and the
// description may be left out, as many writers of curve lines do
// (" DT  .US/M"). A line of words holds no item.
bool isHeaderItem(std::string_view line)
{
    const std::size_t dot = line.find('.');
    return dot != std::string_view::npos &&
           trimmed(line.substr(0, dot)).find_first_of(" \t:") == std::string_view::npos;
}

// The section a "~" line (in capitals) opens: by its first letter, as LAS
// 1.2 and 2.0 name them (~V, ~W, ~C, ~P, ~O, ~A). LAS 3.0 names its data
// sets NAME_DEFINITION, NAME_DATA and NAME_PARAMETER: only the log's own
// (LOG, or CURVE as some writers call it) define curves ('C') and hold their
// data ('A'); every other one (core, inclinometry, tops, tests, drilling ...)
// is 'X', passed over wherever it stands.
char lasSection(std::string_view name)
{
    const std::string_view word = name.substr(1, name.find_first_of(" \t|[", 1) - 1);
    const std::size_t underscore = word.find('_');
    if (underscore != std::string_view::npos) {
        const std::string_view set = word.substr(0, underscore), part = word.substr(underscore + 1);
        if (part == "DEFINITION" || part == "DATA" || part == "PARAMETER")
            return set != "LOG" && set != "CURVE"  ? 'X'
                   : part == "DEFINITION"           ? 'C'
                   : part == "DATA"                 ? 'A'
                                                    : 'P';
    }
    return word.empty() ? 0 : word.front();
}

// A LAS 3.0 format in braces that declares text: a string ("{S}") or a date
// or time written in its letters ("{DD/MM/YYYY}", "{hh:mm}"). Numbers are F,
// E and I, alone or as arrays ("{F}", "{E0.00E+00}", "{AF;0ms}").
bool declaresText(std::string_view line)
{
    const std::size_t open = line.rfind('{');
    const std::size_t close = open == std::string_view::npos ? open : line.find('}', open);
    if (close == std::string_view::npos)
        return false;
    const std::string format = upper(trimmed(line.substr(open + 1, close - open - 1)));
    if (format.empty())
        return false;
    if (format.front() == 'S')
        return true;
    return format.find_first_not_of("DMYHST/-.:, ") == std::string::npos &&
           format.find_first_of("DYH") != std::string::npos;
}

// A header value that holds a word: a letter, in any script.
bool holdsWord(std::string_view value)
{
    return std::any_of(value.begin(), value.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    });
}

// How the column list names a curve line: its mnemonic, or without one the
// line's text up to its first blank.
std::string_view curveListName(std::string_view line)
{
    const std::string_view name = mnemonic(line);
    return name.empty() ? line.substr(0, line.find_first_of(" \t")) : name;
}

// A unit in brackets ("[M]", "[ M ]") is the unit inside them.
std::string bareUnit(std::string_view unit)
{
    if (unit.size() > 2 && unit.front() == '[' && unit.back() == ']')
        unit = trimmed(unit.substr(1, unit.size() - 2));
    return upper(unit);
}

// Metres in one of the length units a LAS file can index its depths by; 0
// for any other unit.
double metresPerLasUnit(std::string_view unit)
{
    static const std::pair<const char*, double> units[] = {
        {"M", 1.0}, {"METER", 1.0}, {"METERS", 1.0}, {"METRE", 1.0}, {"METRES", 1.0},
        {"F", metresPerFoot}, {"FT", metresPerFoot}, {"FEET", metresPerFoot}, {"FOOT", metresPerFoot},
        {"IN", 0.0254}, {"INCH", 0.0254}, {"INCHES", 0.0254}, {".1IN", 0.00254}, {"0.1IN", 0.00254},
        {"CM", 0.01}, {"CENTIMETER", 0.01}, {"CENTIMETERS", 0.01}, {"CENTIMETRE", 0.01}, {"CENTIMETRES", 0.01},
        {"MM", 0.001}, {"MILLIMETER", 0.001}, {"MILLIMETERS", 0.001}, {"MILLIMETRE", 0.001},
        {"MILLIMETRES", 0.001},
    };
    const std::string u = bareUnit(unit);
    for (const auto& [name, metres] : units)
        if (u == name)
            return metres;
    return 0.0;
}

bool isTimeUnit(std::string_view unit)
{
    static const char* const units[] = {"S",   "SEC",  "SECS",   "SECOND",  "SECONDS", "MS",  "MSEC",
                                        "MIN", "MINS", "MINUTE", "MINUTES", "H",       "HR",  "HRS",
                                        "HOUR", "HOURS", "D",    "DAY",     "DAYS"};
    const std::string u = bareUnit(unit);
    return std::find(std::begin(units), std::end(units), u) != std::end(units);
}

} // namespace

bool isMissingValue(double value)
{
    return value >= -999.25 && value <= -999.0;
}

bool isMissingMarker(std::string_view cell)
{
    if (!cell.empty() && cell.find_first_not_of('-') == std::string_view::npos)
        return true; // "-", "--"
    if (cell.size() > 20)
        return false;
    std::string word(cell);
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const markers[] = {
        "NAN",    "-NAN",    "+NAN",     "NA",       "N/A",     "#N/A",      "#NA",     "INF",      "-INF",
        "+INF",   "INFINITY", "-INFINITY", "+INFINITY", "1.#INF", "-1.#INF",   "1.#IND",  "-1.#IND",  "1.#QNAN",
        "-1.#QNAN", "1.#SNAN", "-1.#SNAN", "1.#IO",   "-1.#IO",  "(NULL)",    "NULL",    "ERR",      "ERROR",
        "#ERR",   "#VALUE!", "#NUM!",    "#DIV/0!",  "?"};
    if (std::find(std::begin(markers), std::end(markers), word) != std::end(markers))
        return true;
    // As C runtimes print them: "-1.#IND00", "1.#INF00", "1.#QNAN0" (the
    // zeros follow the precision asked for), "-nan(ind)", "nan(snan)".
    const std::string_view bare = std::string_view(word).substr(word[0] == '-' || word[0] == '+' ? 1 : 0);
    for (const std::string_view kind : {"1.#IND", "1.#INF", "1.#QNAN", "1.#SNAN"})
        if (startsWith(bare, kind) && bare.find_first_not_of('0', kind.size()) == std::string_view::npos)
            return true;
    return bare.size() > 5 && startsWith(bare, "NAN(") && bare.back() == ')';
}

bool isLasName(const std::string& path)
{
    return upper(path).find(".LAS") != std::string::npos;
}

bool lasRowsFound(const LasHeader& header)
{
    return header.dataLine > 0 && header.dataLine <= lasRowScanLines;
}

bool lasDepthUnitUnnamed(const LasHeader& header)
{
    return header.found && !header.curves.empty() && header.indexUnit.empty();
}

std::string lasAssumedUnitMessage(char panelUnits)
{
    return std::string("The LAS file names no unit for its depths (its depth curve, STRT and STOP name none): "
                       "its depths are read in ") +
           (panelUnits == 'F' ? "feet" : "metres") + ", as the panel's \"Input units\" say";
}

namespace {

// Units compare by the length they stand for; a unit charts cannot convert
// by its name.
bool sameDepthUnit(const std::string& a, const std::string& b)
{
    const double perA = metresPerLasUnit(a), perB = metresPerLasUnit(b);
    return perA != 0.0 || perB != 0.0 ? perA == perB : bareUnit(a) == bareUnit(b);
}

std::string unitWords(const std::string& unit)
{
    const double perUnit = metresPerLasUnit(unit);
    return perUnit == 1.0 ? "metres (" + unit + ")" : perUnit == metresPerFoot ? "feet (" + unit + ")" : unit;
}

} // namespace

std::string lasUnitConflictMessage(const LasHeader& header)
{
    const auto& units = header.depthUnits;
    if (units.empty() || std::all_of(units.begin(), units.end(), [&](const LasHeader::NamedUnit& u) {
            return sameDepthUnit(u.unit, units.front().unit);
        }))
        return {};
    std::string named;
    for (const LasHeader::NamedUnit& u : units)
        named += (named.empty() ? "" : ", ") + u.unit + " (" + u.name + ", line " + std::to_string(u.line) + ")";
    const bool curve = units.front().name != "STRT" && units.front().name != "STOP";
    return "The LAS file names different units for its depths: " + named + ": its depths are read in " +
           unitWords(units.front().unit) + ", the unit " +
           (curve ? "of its depth curve" : "of " + units.front().name + ", since its depth curve names none");
}

LasHeader scanLasText(std::istream& in, int lineLimit)
{
    LasHeader header;
    TextLineReader reader(in, headerLineCap, TextLineReader::Start::lookedAt);
    std::string_view line;
    char section = 0;
    bool curvesDone = false;
    std::vector<LasHeader::NamedUnit> wellUnits; // of STRT and STOP
    std::size_t colonLines = 0;                  // curve lines with a colon
    std::vector<LasHeader::CurveLine> wordLines; // and without, holding words
    for (int number = 1; (lineLimit <= 0 || number <= lineLimit) && reader.next(line); ++number) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        if (text.front() == '~') {
            header.found = true;
            if (section == 'C')
                curvesDone = true;
            section = lasSection(upper(text));
            if (section == 'A') {
                header.dataLine = number;
                break;
            }
            if (section == 'C')
                header.curveSection = true;
            continue;
        }
        if (!header.found)
            break; // not a LAS file
        const bool read = section == 'V' || section == 'W' || (section == 'C' && !curvesDone);
        if (read && !isHeaderItem(text)) {
            header.lastSkipped = {number, std::string(text)};
            if (header.skippedCount++ < shownSkippedLines)
                header.skipped.push_back(header.lastSkipped);
            continue;
        }
        const std::string name = upper(mnemonic(text));
        if (section == 'V') {
            const std::string value = upper(headerValue(text));
            if (name == "WRAP" && value.find("YES") != std::string::npos)
                header.wrapped = true;
            if (name == "DLM") {
                header.delimiter = value == "COMMA" ? ',' : value == "TAB" ? '\t' : ' ';
                header.delimiterNamed = true;
            }
        } else if (section == 'W' && (name == "STRT" || name == "STOP")) {
            const std::string_view unit = unitOf(text);
            if (!unit.empty())
                wellUnits.push_back({name, std::string(unit), number});
        } else if (section == 'W' && name == "NULL") {
            double value = 0.0;
            if (cellNumber(headerValue(text), value)) {
                header.hasNull = true;
                header.nullValue = value;
            }
        } else if (section == 'C' && !curvesDone) {
            if (header.curves.empty() && !unitOf(text).empty())
                header.depthUnits.push_back({std::string(mnemonic(text)), std::string(unitOf(text)), number});
            const bool colon = text.find(':', text.find('.')) != std::string_view::npos;
            colonLines += colon ? 1 : 0;
            // A unit marks a curve: only a line without one may be a remark.
            if (!colon && !header.curves.empty() && unitOf(text).empty() && holdsWord(headerValue(text)))
                wordLines.push_back({header.curves.size(), number, std::string(text)});
            header.textCurves.push_back(declaresText(text));
            header.curves.emplace_back(curveListName(text));
        }
    }
    // Where the writer put colons, a line without one that holds words may be
    // a remark.
    if (colonLines > 0)
        header.doubtful = std::move(wordLines);
    if (!header.curves.empty()) {
        header.depthUnits.insert(header.depthUnits.end(), wellUnits.begin(), wellUnits.end());
        if (!header.depthUnits.empty()) {
            header.indexUnit = header.depthUnits.front().unit;
            header.indexLine = header.depthUnits.front().line;
            const double perUnit = metresPerLasUnit(header.indexUnit);
            header.feet = perUnit == metresPerFoot;
            header.metres = perUnit == 1.0;
        }
    }
    header.utf16 = reader.utf16();
    header.unreadable = reader.failed();
    return header;
}

LasHeader scanLasFile(const std::string& path, int lineLimit)
{
    std::ifstream in;
    if (!openRegularFile(in, path))
        return {};
    return scanLasText(in, lineLimit);
}

LasHeader readLasHeader(std::istream& in)
{
    LasHeader header = scanLasText(in, 0);
    in.clear();
    in.seekg(0);
    if (header.doubtful.empty() || header.unreadable || header.dataLine == 0 || header.wrapped)
        return header;
    // The most values a data line holds; a line too long to read holds more
    // than any count.
    std::size_t most = 0;
    {
        TextLineReader reader(in, dataLineCap, TextLineReader::Start::lookedAt);
        LineCells cells;
        std::string_view line;
        for (int number = 1; reader.next(line); ++number) {
            const std::string_view t = trimmed(line);
            // A line of zero bytes is left out by the read (see readRecords).
            if (number <= header.dataLine || t.empty() || t.front() == '#' ||
                line.find('\0') != std::string_view::npos)
                continue;
            if (t.front() == '~')
                break;
            bool decimalComma = false;
            most = std::max(most, reader.cut() ? header.curves.size() : splitLasLine(line, header, 0, cells, decimalComma));
        }
    }
    in.clear();
    in.seekg(0);
    if (most == 0 || most + header.doubtful.size() != header.curves.size())
        return header;
    for (auto d = header.doubtful.rbegin(); d != header.doubtful.rend(); ++d) {
        header.curves.erase(header.curves.begin() + static_cast<std::ptrdiff_t>(d->curve));
        header.textCurves.erase(header.textCurves.begin() + static_cast<std::ptrdiff_t>(d->curve));
    }
    header.remarks = std::move(header.doubtful);
    header.doubtful.clear();
    return header;
}

std::vector<std::string> offeredCurveNames(const std::vector<std::string>& mnemonics, std::size_t from,
                                           std::size_t to)
{
    to = std::min(to, mnemonics.size());
    if (from >= to)
        return {};
    // One pass over every curve counts only the names asked for: a file of
    // a million curves is offered its first hundred at once.
    std::unordered_map<std::string_view, std::size_t> count;
    for (std::size_t k = from; k < to; ++k)
        count.emplace(mnemonics[k], 0);
    std::vector<std::size_t> place(to - from);
    for (std::size_t k = 0; k < mnemonics.size(); ++k)
        if (const auto at = count.find(mnemonics[k]); at != count.end()) {
            ++at->second;
            if (k >= from && k < to)
                place[k - from] = at->second;
        }
    // A name the file gives one curve ("GR:1" among the titles GR, GR:1,
    // GR) is offered as written: the places of the repeated name pass over
    // it, so that no two curves are offered by one name.
    std::unordered_map<std::string_view, std::vector<std::size_t>> taken;
    for (const auto& [name, n] : count)
        if (n > 1)
            taken.emplace(name, std::vector<std::size_t>());
    std::unordered_map<std::string_view, std::size_t> written; // "GR:1", as often as the file names it
    if (!taken.empty())
        for (const std::string& name : mnemonics) {
            const std::size_t colon = name.rfind(':');
            if (colon != std::string::npos && colon + 1 < name.size() && name.size() - colon <= 10 &&
                name[colon + 1] != '0' && name.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
                taken.count(std::string_view(name).substr(0, colon)))
                ++written[name];
        }
    for (const auto& [name, n] : written)
        if (n == 1) {
            const std::size_t colon = name.rfind(':');
            taken[name.substr(0, colon)].push_back(std::stoul(std::string(name.substr(colon + 1))));
        }
    for (auto& [name, numbers] : taken)
        std::sort(numbers.begin(), numbers.end());
    // The k-th number the name's written ones leave free.
    auto numbered = [&](const std::string& name, std::size_t k) {
        for (std::size_t n : taken[name])
            k += n <= k ? 1 : 0;
        return name + ":" + std::to_string(k);
    };
    std::vector<std::string> names;
    names.reserve(to - from);
    for (std::size_t k = from; k < to; ++k)
        names.push_back(count[mnemonics[k]] > 1 ? numbered(mnemonics[k], place[k - from]) : mnemonics[k]);
    return names;
}

namespace {

// Why a LAS file's data are not read, or empty.
const char* lasRefusal(const LasHeader& las)
{
    if (las.wrapped)
        return wrappedLasMessage;
    if (las.dataLine == 0)
        return "The LAS file has no data section (~A)";
    if (!las.curveSection)
        return noCurveSectionMessage;
    return nullptr;
}

// A read for its notes alone keeps no records.
struct NoRecords {
    void append(const LogRecord&) {}
    void clear() {}
};

void expectLines(LogItemsList&, std::size_t) {}
void expectLines(NoRecords&, std::size_t) {}
void expectLines(LogColumns& columns, std::size_t lineLength)
{
    columns.expectLines(lineLength);
}

// Appends each record read to `records` (a LogItemsList, LogColumns or
// NoRecords). With `notes`, what the lines hold otherwise than one number
// for each curve is said there, each once by its first line; every curve a
// trace can read is looked at.
template <typename Records>
bool readRecords(TextLineReader& reader, const LasHeader& las, const LogReadRequest& request, Records& records,
                 std::string& error, std::vector<std::string>* notes = nullptr)
{
    if (las.utf16) {
        error = utf16LogMessage;
        return false;
    }
    double metresPerIndexUnit = request.inputUnits == 'F' ? metresPerFoot : 1.0;
    if (las.found) {
        if (const char* refusal = lasRefusal(las)) {
            error = refusal;
            return false;
        }
        if (isTimeUnit(las.indexUnit)) {
            error = "Log file is indexed by time (" + las.indexUnit + "), not by depth: charts draw logs against depth";
            return false;
        }
        if (!las.indexUnit.empty()) {
            const double perUnit = metresPerLasUnit(las.indexUnit);
            if (perUnit == 0.0) {
                error = "Log file is indexed in " + las.indexUnit + " (line " + std::to_string(las.indexLine) +
                        "), a unit charts cannot convert to depth: charts read depths in M, FT or F, IN, .1IN, CM "
                        "or MM";
                return false;
            }
            // The unit the file names is its depths' unit, whatever the
            // panel's say: those serve a file that names none.
            metresPerIndexUnit = perUnit;
        }
    }
    float threshold[4];
    float kept[4];
    bool keptMissing[4];
    std::size_t wanted = 1;
    for (int i = 0; i < 4; ++i) {
        threshold[i] = std::fabs(request.right[i] - request.left[i]) * request.filterPercent * 0.01f;
        kept[i] = 0.0f;
        keptMissing[i] = false;
        if (request.columns[i] > 0)
            wanted = std::max(wanted, static_cast<std::size_t>(request.columns[i]) + 1);
    }
    if (notes && las.found)
        wanted = std::max(wanted, las.curves.size());
    wanted = std::min(wanted, static_cast<std::size_t>(maxFields));
    // A LAS file's data follow its "~A" line, whatever the row fields say.
    const int firstData = las.found ? las.dataLine + 1 : std::max(1, request.dataStartRow);

    LineCells cells;
    bool pending = false;
    int dataLines = 0;
    LogRecord pendingRecord;
    // The filter leaves out lines of unchanged values only where they stand
    // evenly spaced between the records kept around them, so that the trace
    // draws the lines it does not hold where the drawing of every line does,
    // at any scale: a hole in the sampling, a turn back or a change of
    // spacing keeps the line before it.
    EvenSpacing run;
    double previousDepth = 0.0, previousUnit = 0.0;
    auto keep = [&](LogRecord& record) {
        record.stepsBefore = std::max<std::uint32_t>(run.steps(), 1);
        run = EvenSpacing();
        records.append(record);
    };
    const std::size_t curves = las.curves.size();
    // The first data line, what it holds and the most any line holds; whether
    // any holds a value for every curve.
    int firstLine = 0;
    std::size_t firstValues = 0, mostValues = 0;
    bool fullLine = false;
    // The values of the data line before, for a last line cut short.
    std::size_t valuesBefore = 0;
    std::string wordNote;
    auto refuseCount = [&](int number, std::size_t values) {
        error = lasValueCountMessage(number, values, curves);
        records.clear();
        return false;
    };
    auto splitLas = [&](std::string_view line, std::size_t want, bool& decimalComma) {
        return splitLasLine(line, las, want, cells, decimalComma);
    };

    // Lines holding zero bytes, as an interrupted copy or a crash leaves
    // them: not the file's values, left out and said with the depths between
    // which they leave nothing to read (the first few such places).
    int zeroLine = 0;
    std::size_t zeroLines = 0;
    constexpr std::size_t namedZeroRuns = 3;
    std::vector<ZeroBytesRun> zeroRuns;
    std::size_t zeroRunCount = 0;
    bool inZeroRun = false;
    std::string lastDepth; // of the data line before, as the file writes it
    // The depth of a data line, in the file's order: a run of zero-byte
    // lines before it ends there. Only the notes name it.
    auto depthSeen = [&](std::string_view depth) {
        if (!notes)
            return;
        depth = trimmed(depth);
        if (inZeroRun && zeroRunCount <= namedZeroRuns)
            zeroRuns.back().after.assign(depth);
        inZeroRun = false;
        lastDepth.assign(depth);
    };

    // Takes the line whose cells `cells` holds into the records; false when
    // the file is refused.
    auto take = [&](std::string_view line, int number, const LineShape& shape) {
        // A LAS file's commas that are no delimiter are decimal commas: read
        // as blanks they would lose the line or its values without a word.
        auto refuseDecimalComma = [&](std::string_view cell) {
            if (!las.found || las.delimiter == ',' || !decimalCommaCell(cell))
                return false;
            error = lasDecimalCommaMessage(number);
            records.clear();
            return true;
        };
        double depth = 0.0, unit = 1.0;
        if (cells.empty() || !cellNumber(cells[0], depth, unit)) {
            if (cells.empty() || refuseDecimalComma(cells[0]))
                return cells.empty();
            // A LAS data line that starts with no depth holds no depth's values.
            if (!las.found)
                return true;
            error = lasNoDepthMessage(number, trimmed(cells[0]));
            records.clear();
            return false;
        }
        // A LAS file's held lines are taken out of its order: their depths
        // are seen as they come.
        if (!las.found)
            depthSeen(cells[0]);
        const bool firstData = dataLines++ == 0;
        if (firstData)
            expectLines(records, line.size());
        if (metresPerIndexUnit != 1.0) {
            depth *= metresPerIndexUnit;
            unit *= metresPerIndexUnit;
        }
        const double step = depth - previousDepth;
        // Half a unit of each depth, and no less than the doubles' own
        // rounding of the two.
        const double doubt = std::max((unit + previousUnit) / 2.0, std::fabs(depth) * 1e-13);
        previousDepth = depth;
        previousUnit = unit;
        if (notes && las.found && wordNote.empty())
            for (std::size_t k = 1; k < curves && k <= keptCurves; ++k) {
                const std::size_t at = shape.cellOf(k);
                if (at >= cells.size() || (k < las.textCurves.size() && las.textCurves[k]))
                    continue;
                const std::string_view cell = trimmed(cells[at]);
                double value = 0.0;
                if (!cell.empty() && !cellNumber(cell, value) && !isQuote(cell.front()) && !isOverflowCell(cell) &&
                    !isMissingMarker(cell)) {
                    wordNote = lasWordMessage(number, cell, offeredCurveNames(las.curves, k, k + 1).front());
                    break;
                }
            }

        LogRecord record;
        record.depth = depth;
        bool missing[4] = {false, false, false, false};
        int firstChange = 4;
        for (int i = 0; i < 4; ++i) {
            const int column = request.columns[i];
            if (column <= 0) {
                record.values[i] = 0.0f;
                continue;
            }
            double value = 0.0;
            const std::size_t at = shape.cellOf(static_cast<std::size_t>(column));
            const bool inLine = at < cells.size();
            const bool readable = inLine && cellNumber(cells[at], value);
            if (inLine && !readable && refuseDecimalComma(cells[at]))
                return false;
            const bool present = readable && !isMissingValue(value) && !(las.hasNull && value == las.nullValue);
            missing[i] = !present;
            record.values[i] = present ? static_cast<float>(value) : missingTraceValue;
            // A value that comes or goes is a change, whatever the filter.
            if (firstChange == 4 &&
                (missing[i] != keptMissing[i] || (present && std::fabs(record.values[i] - kept[i]) > threshold[i])))
                firstChange = i;
        }
        // The first line starts the trace, whatever its values.
        if (firstChange == 4 && !firstData) {
            if (pending && !run.admits(step, doubt))
                keep(pendingRecord);
            run.add(step, doubt);
            pending = true;
            pendingRecord = record;
            return true;
        }
        for (int i = firstChange; i < 4; ++i)
            if (request.columns[i] > 0) {
                kept[i] = record.values[i];
                keptMissing[i] = missing[i];
            }
        if (pending)
            keep(pendingRecord);
        pending = false;
        keep(record);
        return true;
    };

    // LAS lines holding fewer values than curves, held back until the lines
    // after them show whether they are rows cut short (their last curves
    // missing) or the parts of wrapped depths, which are refused. A line
    // with an overflowed cell is held too: it may be such a part.
    struct ShortLine {
        std::string text;
        int number;
        std::size_t values;
        std::size_t overflowAt; // 0: no overflowed cell
        bool atTabs;            // its tabs place its cells, not where they stand
    };
    std::deque<ShortLine> shortLines;
    std::size_t shortValues = 0;
    // The last two lines of every curve's value, where the columns are
    // split at blanks: a short line is placed by where its cells stand.
    ColumnLayout layout(!las.delimiterNamed || las.delimiter == ' ');
    auto takeFirstShortLine = [&]() {
        const ShortLine& first = shortLines.front();
        bool decimalComma = false;
        LineShape shape;
        shape.values = first.values;
        if (first.overflowAt > 0) {
            shape.overflowAt = first.overflowAt;
            shape.overflowSpan = curves - first.values + 1;
        } else if (!first.atTabs && layout.judges(first.text) && !layout.place(first.text, curves, shape)) {
            error = lasUnplacedValuesMessage(first.number, first.values, curves);
            records.clear();
            return false;
        }
        splitLas(first.text, wanted, decimalComma);
        const bool taken = take(first.text, first.number, shape);
        shortValues -= first.values;
        shortLines.pop_front();
        return taken;
    };
    auto takeShortLines = [&]() {
        while (!shortLines.empty())
            if (!takeFirstShortLine())
                return false;
        return true;
    };

    // A last line the input ends inside, holding fewer values than the line
    // before, is cut short (a writer stopped, a copy broke off): its values
    // are not the file's, and it is left out.
    auto cutShort = [&](int number, std::size_t values, std::size_t before) {
        const bool cut = !reader.ended() && values < before;
        if (cut && notes)
            notes->push_back(cutLastLineMessage(las.found, number, values, before));
        return cut;
    };
    // A delimited file's line before, counted only at a last line so cut.
    std::string lineBefore;
    LineCells counting;

    // Where tabs and blanks leave a line's cells in doubt: the first line
    // that sets its cells apart by blanks and two tabs side by side; the
    // first whose tabs hold an empty cell, beside the first split at blanks.
    int tabsInDoubtLine = 0, emptyTabCellLine = 0, blankLine = 0;
    auto separatorsSeen = [&](const LineCells& split, int number) {
        if (!notes || las.delimiterNamed)
            return;
        if (split.tabsInDoubt && tabsInDoubtLine == 0)
            tabsInDoubtLine = number;
        if (split.emptyBetweenTabs && emptyTabCellLine == 0)
            emptyTabCellLine = number;
        if (split.blankSplit && blankLine == 0)
            blankLine = number;
    };

    std::string_view line;
    for (int number = 1; reader.next(line); ++number) {
        if (number < firstData)
            continue;
        if (line.find('\0') != std::string_view::npos) {
            if (zeroLines++ == 0)
                zeroLine = number;
            if (!inZeroRun && ++zeroRunCount <= namedZeroRuns)
                zeroRuns.push_back({lastDepth, ""});
            inZeroRun = true;
            continue;
        }
        if (reader.cut()) {
            error = longLineMessage(las.found, number, dataLineCap);
            records.clear();
            return false;
        }
        LineShape shape;
        if (las.found) {
            const std::string_view t = trimmed(line);
            if (t.empty() || t.front() == '#')
                continue;
            if (t.front() == '~')
                break;
            bool decimalComma = false;
            std::size_t fields = splitLas(line, wanted, decimalComma);
            auto written = [&](bool tabs) { return fields + (las.delimiterNamed ? 0 : trailingCells(line, tabs)); };
            if (cutShort(number, written(true), std::exchange(valuesBefore, written(false))))
                continue;
            depthSeen(cells.empty() ? std::string_view() : cells[0]);
            separatorsSeen(cells, number);
            if (decimalComma) {
                error = lasDecimalCommaMessage(number);
                records.clear();
                return false;
            }
            if (cells.unclosedQuote != 0) {
                error = unclosedQuoteMessage(true, number, cells.unclosedQuote);
                records.clear();
                return false;
            }
            // More values than curves put values under the wrong curves. A
            // line the cap cut holds at least the fields seen.
            if (fields > curves)
                return refuseCount(number, fields);
            if (firstLine == 0) {
                firstLine = number;
                firstValues = fields;
            }
            mostValues = std::max(mostValues, fields);
            fullLine = fullLine || fields == curves;
            if (fields < curves) {
                // Values run together, or text, leave no telling which
                // curve a value is; a run of asterisks is one overflowed
                // cell standing for as many curves as the line is short.
                fields = splitLas(line, maxFields, decimalComma);
                std::size_t overflows = 0, overflowAt = 0;
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    const std::string_view cell = trimmed(cells[k]);
                    double value = 0.0;
                    if (isOverflowCell(cell)) {
                        ++overflows;
                        overflowAt = k;
                    } else if (!cell.empty() && !isQuote(cell.front()) && !cellNumber(cell, value)) {
                        return refuseCount(number, fields);
                    }
                }
                if (overflows > 1 || (overflows == 1 && overflowAt == 0))
                    return refuseCount(number, fields);
                while (!shortLines.empty() && shortValues + fields > curves)
                    if (!takeFirstShortLine())
                        return false;
                shortLines.push_back({std::string(line), number, fields, overflowAt, cells.emptyBetweenTabs});
                shortValues += fields;
                // These lines together hold one value for each curve:
                // one wrapped depth, whatever WRAP says.
                if (shortValues == curves)
                    return refuseCount(shortLines.front().number, shortLines.front().values);
                continue;
            }
            shape.values = fields;
            // Lines before any full one are placed by the first that comes;
            // a line split at its tabs places none.
            const bool columns = !cells.emptyBetweenTabs;
            const bool firstFull = layout.empty();
            if (firstFull && columns)
                layout.remember(line);
            if (!shortLines.empty()) {
                if (!takeShortLines())
                    return false;
                splitLas(line, wanted, decimalComma);
            }
            if (!firstFull && columns)
                layout.remember(line);
        } else {
            if (line.size() < 2)
                break; // an empty line ends the data
            if (line.find(';') != std::string_view::npos) {
                error = semicolonMessage;
                records.clear();
                return false;
            }
            auto written = [&](std::string_view text, bool tabs) {
                return splitFields(text, 0, counting, true).fields + trailingCells(text, tabs);
            };
            if (!reader.ended() && !lineBefore.empty() &&
                cutShort(number, written(line, true), written(lineBefore, false)))
                continue;
            lineBefore.assign(line);
            if (decimalCommaLine(line, splitFields(line, wanted, cells))) {
                error = decimalCommaMessage;
                records.clear();
                return false;
            }
            if (cells.unclosedQuote != 0) {
                error = unclosedQuoteMessage(false, number, cells.unclosedQuote);
                records.clear();
                return false;
            }
            // The read splits no further than the columns it wants.
            if (notes && (blankLine == 0 || cells.holdsTab)) {
                double depth = 0.0;
                splitFields(line, 1, counting, true);
                if (!counting.empty() && cellNumber(counting[0], depth))
                    separatorsSeen(counting, number);
            }
        }
        if (!take(line, number, shape))
            return false;
    }
    if (!takeShortLines())
        return false;
    if (reader.failed()) {
        error = "Unable to read log data file";
        records.clear();
        return false;
    }
    if (reader.utf16()) {
        error = utf16LogMessage;
        return false;
    }
    if (las.found && dataLines > 0 && !fullLine && curves > 1) {
        // Values under the first curves are the file's where the curve lines
        // before the last value are curves; a remark among them leaves no
        // telling.
        for (const LasHeader::CurveLine& doubt : las.doubtful)
            if (doubt.curve < mostValues) {
                error = lasDoubtfulCurveMessage(firstLine, firstValues, curves, doubt);
                records.clear();
                return false;
            }
        if (notes)
            notes->push_back(lasShortLinesMessage(firstLine, firstValues, las.curves, mostValues));
    }
    if (notes && !wordNote.empty())
        notes->push_back(std::move(wordNote));
    if (notes && tabsInDoubtLine > 0)
        notes->push_back(tabsInDoubtMessage(las.found, tabsInDoubtLine));
    if (notes && emptyTabCellLine > 0 && blankLine > 0)
        notes->push_back(emptyTabCellMessage(las.found, emptyTabCellLine, blankLine));
    if (notes && zeroLines > 0)
        notes->push_back(zeroBytesMessage(las.found, zeroLine, zeroLines, zeroRuns, zeroRunCount));
    if (pending)
        keep(pendingRecord);
    if (dataLines == 0) {
        error = las.found ? emptyLasDataMessage : noDataLinesMessage;
        return false;
    }
    return true;
}

} // namespace

bool readLogText(std::istream& in, const LasHeader& las, const LogReadRequest& request, LogItemsList& records,
                 std::string& error, std::vector<std::string>* notes)
{
    TextLineReader reader(in, dataLineCap, TextLineReader::Start::lookedAt);
    return readRecords(reader, las, request, records, error, notes);
}

namespace {

template <typename Records>
bool readLogFileInto(const std::string& path, const LogReadRequest& request, Records& records, std::string& error,
                     std::vector<std::string>* notes = nullptr, LasHeader* header = nullptr)
{
    std::ifstream in;
    if (!openRegularFile(in, path)) {
        error = "Unable to open log data file : \r\n\r\n" + path;
        return false;
    }
    LasHeader las = readLasHeader(in);
    bool unreadable = las.unreadable;
    bool read = false;
    if (!unreadable) {
        TextLineReader reader(in, dataLineCap, TextLineReader::Start::lookedAt);
        read = readRecords(reader, las, request, records, error, notes);
        unreadable = reader.failed();
    }
    const bool found = las.found;
    if (header)
        *header = std::move(las);
    if (unreadable) {
        records.clear();
        error = unreadableLogMessage(path);
        return false;
    }
    if (!read && !found && error == noDataLinesMessage && isLasName(path))
        error = notLasMessage;
    if (!read)
        error += ": " + path;
    return read;
}

} // namespace

bool readLogData(const std::string& path, const LogReadRequest& request, LogItemsList& records, std::string& error)
{
    return readLogFileInto(path, request, records, error);
}

void LogColumns::clear()
{
    depths.clear();
    stepsBefore.clear();
    for (std::vector<float>& v : values)
        v.clear();
}

void LogColumns::expectLines(std::size_t lineLength)
{
    // A little over, so that lines a little shorter do not grow the arrays.
    const std::size_t rows = fileBytes / (lineLength + 1) / 20 * 21 + 16;
    eachArray([rows](std::vector<float>& v) {
        v.reserve(rows);
        adviseLargePages(v.data(), v.capacity() * sizeof(float));
    });
}

void LogColumns::takeRowsAhead()
{
    eachArray([](std::vector<float>& v) {
        const std::size_t rows = std::min(pagedRows, v.capacity() - v.size());
        takePages(v.data() + v.size(), rows * sizeof(float));
    });
}

void LogColumns::fit()
{
    // Copying an array to its size costs less than holding up to twice it.
    auto fitted = [](std::vector<float>& v) {
        if (v.capacity() - v.size() > v.size() / 8)
            v.shrink_to_fit();
    };
    fitted(depths);
    for (std::vector<float>& v : values)
        fitted(v);
}

bool readLogData(const std::string& path, const LogReadRequest& request, LogColumns& columns, std::string& error)
{
    columns.clear();
    for (int i = 0; i < 4; ++i)
        columns.used[i] = request.columns[i] > 0;
    std::error_code failed;
    const auto bytes = std::filesystem::file_size(path, failed);
    columns.fileBytes = failed ? 0 : static_cast<std::size_t>(bytes);
    const bool read = readLogFileInto(path, request, columns, error);
    columns.fit();
    return read;
}

void mergeCurveSamples(LogItemsList& records, int trace, const std::vector<std::pair<double, float>>& samples)
{
    // A record a sample makes has nothing yet for the other curves.
    auto record = [trace](double depth, float value) {
        LogRecord r;
        r.depth = depth;
        std::fill(std::begin(r.values), std::end(r.values), missingTraceValue);
        r.values[trace] = value;
        return r;
    };
    if (records.empty()) {
        for (const auto& [depth, value] : samples)
            records.append(record(depth, value));
        return;
    }
    // One forward pass: the records and the samples both come in depth order.
    LogItemsList merged;
    auto at = records.begin();
    LogRecord* added = nullptr; // the record the last sample made, while no older one follows it
    for (const auto& [depth, value] : samples) {
        if (added && std::fabs(added->depth - depth) < 0.01) {
            added->values[trace] = value;
            continue;
        }
        added = nullptr;
        while (at != records.end() && at->depth <= depth - 0.01)
            merged.append(*at++);
        if (at != records.end() && std::fabs(at->depth - depth) < 0.01)
            at->values[trace] = value;
        else
            added = &merged.append(record(depth, value));
    }
    while (at != records.end())
        merged.append(*at++);
    records.swap(merged);
}

namespace {

// The titles of a delimited file's title row after the depth, every one.
// False with the message in `error` when the file cannot be read or its
// title row is too long or split at ';' (the titles found are still given).
bool titleRowTitles(const std::string& path, int titleRow, std::vector<std::string>& titles, std::string& error)
{
    std::ifstream in;
    if (!openRegularFile(in, path))
        return true;
    TextLineReader reader(in, headerLineCap, TextLineReader::Start::lookedAt);
    std::string_view line;
    bool read = false;
    for (int number = 1; number <= titleRow && (read = reader.next(line)); ++number) {
    }
    if (reader.failed()) {
        error = unreadableLogMessage(path);
        return false;
    }
    if (reader.utf16()) {
        error = utf16LogMessage;
        return false;
    }
    if (!read)
        return true;
    bool ok = true;
    if (reader.cut() || line.size() >= headerLineCap) {
        error = "Log file header is too long, file should be split into separate columns of data";
        ok = false;
    } else if (line.find(';') != std::string_view::npos) {
        error = semicolonMessage;
        ok = false;
    }
    // A split holds so many cells: the rest of the line is split in turn.
    LineCells cells;
    std::string_view rest = line;
    for (bool first = true;; first = false) {
        const SplitLine split = splitFields(rest, maxFields, cells, true);
        for (std::size_t i = first ? 1 : 0; i < cells.size(); ++i)
            if (!trimmed(cells[i]).empty())
                titles.emplace_back(trimmed(cells[i]));
        if (split.fields <= cells.size() || cells.empty())
            return ok;
        const std::string_view last = cells[cells.size() - 1];
        rest = rest.substr(static_cast<std::size_t>(last.data() + last.size() - rest.data()));
    }
}

// The curves (the depth first) beyond those charts keep.
std::string leftOutMessage(const std::vector<std::string>& curves, const char* what)
{
    return std::string("The log file names ") + std::to_string(curves.size() - 1) + " " + what +
           " besides its depth: charts keep the first " + std::to_string(keptCurves) + ", and leave out the other " +
           std::to_string(curves.size() - 1 - keptCurves) + ": " + curvesNamed(curves, keptCurves + 1);
}

std::string skippedLineMessage(const std::pair<int, std::string>& skipped)
{
    return "Line " + std::to_string(skipped.first) + " of the LAS file's header is passed over: it is no " +
           "item of the form MNEM.UNIT value : description (\"" + shown(skipped.second, 60) + "\")";
}

} // namespace

bool logFileColumns(const std::string& path, int titleRow, bool las, std::vector<std::string>& columns,
                    std::string& error, std::vector<std::string>* mnemonics)
{
    columns.clear();
    if (mnemonics)
        mnemonics->clear();
    // The depth first: a title that repeats its name is told apart too.
    auto offer = [&](const std::vector<std::string>& names) {
        const std::size_t kept = std::min(names.size(), keptCurves + 1);
        columns = offeredCurveNames(names, 1, kept);
        if (mnemonics)
            mnemonics->assign(names.begin() + 1, names.begin() + static_cast<std::ptrdiff_t>(kept));
    };
    if (las) {
        std::ifstream in;
        if (!openRegularFile(in, path))
            return true;
        const LasHeader header = readLasHeader(in);
        if (header.unreadable) {
            error = unreadableLogMessage(path);
            return false;
        }
        if (header.utf16) {
            error = utf16LogMessage;
            return false;
        }
        if (header.wrapped) {
            error = wrappedLasMessage;
            return false;
        }
        if (!header.found) {
            error = std::string(notLasMessage) + ": " + path;
            return false;
        }
        if (!header.curveSection) {
            error = noCurveSectionMessage;
            return false;
        }
        if (header.curves.size() < 2) {
            error = noCurvesMessage;
            return false;
        }
        // The first curve is the index, whatever its name.
        offer(header.curves);
        return true;
    }
    std::vector<std::string> titles{std::string()};
    const bool read = titleRowTitles(path, titleRow, titles, error);
    offer(titles);
    return read;
}

std::vector<std::string> logFileNotes(const std::string& path, int titleRow, char panelUnits, int dataStartRow)
{
    std::vector<std::string> notes;
    // The data as a read takes them, for what they hold otherwise than one
    // number for each curve.
    LogReadRequest request;
    request.inputUnits = panelUnits;
    request.dataStartRow = dataStartRow > 0 ? dataStartRow : titleRow + 1;
    NoRecords none;
    std::string refusal;
    std::vector<std::string> dataNotes;
    LasHeader header;
    if (!readLogFileInto(path, request, none, refusal, &dataNotes, &header))
        dataNotes.clear();
    if (header.utf16 || header.unreadable)
        return notes;
    if (!header.found) {
        std::vector<std::string> names{std::string()}; // the depth's
        std::string unread;
        titleRowTitles(path, titleRow, names, unread);
        if (names.size() > keptCurves + 1)
            notes.push_back(leftOutMessage(names, "columns"));
        notes.insert(notes.end(), dataNotes.begin(), dataNotes.end());
        return notes;
    }
    for (const auto& skipped : header.skipped)
        notes.push_back(skippedLineMessage(skipped));
    if (const std::size_t more = header.skippedCount - header.skipped.size(); more == 1)
        notes.push_back(skippedLineMessage(header.lastSkipped));
    else if (more > 1)
        notes.push_back(std::to_string(more) + " more lines of the LAS file's header are passed over as well, the "
                        "last of them line " + std::to_string(header.lastSkipped.first) + " (\"" +
                        shown(header.lastSkipped.second, 60) + "\")");
    for (const LasHeader::CurveLine& remark : header.remarks)
        notes.push_back(lasRemarkMessage(remark));
    if (lasDepthUnitUnnamed(header))
        notes.push_back(lasAssumedUnitMessage(panelUnits));
    else if (std::string conflict = lasUnitConflictMessage(header); !conflict.empty())
        notes.push_back(std::move(conflict));
    if (header.curves.size() > keptCurves + 1)
        notes.push_back(leftOutMessage(header.curves, "curves"));
    notes.insert(notes.end(), dataNotes.begin(), dataNotes.end());
    return notes;
}
