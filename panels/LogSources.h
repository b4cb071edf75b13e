#pragma once
// The log data files a log panel reads: delimited text (depth, then one
// column per curve) and LAS (a header of "~" sections, then the data). Both
// are outside input: only regular files are opened, every line is read with
// a cap, a number that a float cannot hold reads as missing, and a bad file
// gives a message naming the file and leaves the panel without data.
#include "panels/LogTrace.h"
#include "platform/win/Files.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// What the header of a LAS file says about its data.
struct LasHeader {
    bool found = false;         // a "~" section was seen
    int dataLine = 0;           // 1-based line of the data section's "~A" (0: none seen)
    bool curveSection = false;  // a "~C" section was seen
    bool feet = false;          // the index curve's unit is feet
    bool metres = false;        // the index curve's unit is metres
    std::string indexUnit;      // the index curve's unit as the file writes it
    int indexLine = 0;          // 1-based line of the index curve (0: none seen)
    // Each unit the file names for its depths, with its line and the name
    // of its line (the index curve's mnemonic, STRT or STOP), in the order
    // they are taken: the index curve's first.
    struct NamedUnit {
        std::string name;
        std::string unit;
        int line = 0;
    };
    std::vector<NamedUnit> depthUnits;
    // Lines of the header sections that were passed over, with their numbers:
    // a ~C line that is no curve (no mnemonic, point, unit and colon), a
    // ~V or ~W line without the point after its mnemonic. The first few are
    // kept, with the count of all and the last.
    std::vector<std::pair<int, std::string>> skipped;
    std::size_t skippedCount = 0;
    std::pair<int, std::string> lastSkipped;
    bool utf16 = false;         // the file is UTF-16: none of it was read
    bool unreadable = false;    // a read of the file failed
    bool wrapped = false;       // WRAP YES: several lines per depth
    bool hasNull = false;
    double nullValue = 0.0;     // the ~Well section's NULL value
    char delimiter = ' ';       // ',' or '\t' when DLM says so, else blanks and tabs
    bool delimiterNamed = false; // a DLM line: without one commas split too
    // Mnemonics in order, the index curve first; a curve without one is
    // listed by its line's text up to the first blank (".OHMM"), so that
    // every curve keeps its column.
    std::vector<std::string> curves;
    // For each curve: the file declares its values text (a LAS 3.0 format of
    // a string or a date, "{S}", "{DD/MM/YYYY}"), so a word in it is no fault.
    std::vector<bool> textCurves;
    // A line of the curve section, by the curve it was taken for.
    struct CurveLine {
        std::size_t curve = 0;
        int line = 0;
        std::string text;
    };
    // Curve lines that may be remarks: without the colon the other curve
    // lines have, and with words where a value stands ("Remark.  see report").
    std::vector<CurveLine> doubtful;
    // Such lines that name no curve, since the data lines hold no value for
    // them (see readLasHeader): passed over, as the notes say.
    std::vector<CurveLine> remarks;
};

// Reads the header up to the data section, at most lineLimit lines (0 for
// no limit).
LasHeader scanLasText(std::istream& in, int lineLimit);
// The same on a file; an empty header when it cannot be opened.
LasHeader scanLasFile(const std::string& path, int lineLimit);
// The whole header as the data bear it out: where the data lines hold as
// many values fewer than the curve section names as it has doubtful lines,
// and none holds more, those lines are remarks and name no curve. Leaves
// the stream at its start.
LasHeader readLasHeader(std::istream& in);
// The names a trace is offered a file's curves by, for the curves from
// `from` up to `to` (the index curve is 0): a mnemonic the file gives more
// than one curve is followed by the place of the curve among those of that
// name ("GR:1", "GR:2"), so that each is told apart and keeps its own column.
std::vector<std::string> offeredCurveNames(const std::vector<std::string>& mnemonics, std::size_t from = 0,
                                           std::size_t to = std::string::npos);
// The file names a LAS file: ".las" anywhere in its name, any letter case.
bool isLasName(const std::string& path);
// The set-up takes a LAS file's title and data rows from a "~A" line found
// within the first 301 lines; its depth unit wherever the index curve stands.
bool lasRowsFound(const LasHeader& header);
// Neither the depth curve nor STRT and STOP name a unit: the depths are
// read in the panel's units, and the user is told which.
bool lasDepthUnitUnnamed(const LasHeader& header);
std::string lasAssumedUnitMessage(char panelUnits);
// The depth curve, STRT and STOP name units that differ: the depth curve's
// is taken (the well section's where it names none), and the user is told.
std::string lasUnitConflictMessage(const LasHeader& header);

// The curves after the depth that charts keep: a trace reads one of them.
inline constexpr std::size_t keptCurves = 101;

// What the log dialog tells about a chosen file: lines of its header passed
// over, which units its depths are read in where the file leaves that in
// doubt (panelUnits: the panel's, for a file that names none), the curves
// beyond those charts keep (a delimited file's by its title row), and what
// its data lines hold otherwise than one number for each curve: fewer
// values on every line, a last line cut short, a word where a number
// belongs, each said once by its first line. Empty when there is nothing
// to tell; a file its read refuses tells only of its header.
std::vector<std::string> logFileNotes(const std::string& path, int titleRow, char panelUnits,
                                      int dataStartRow = 0);

extern const char* const wrappedLasMessage;
// Why a file gives nothing to draw.
extern const char* const utf16LogMessage;
extern const char* const noCurveSectionMessage;
extern const char* const noCurvesMessage;
extern const char* const emptyLasDataMessage;
extern const char* const noDataLinesMessage;
extern const char* const notLasMessage;
extern const char* const decimalCommaMessage;
extern const char* const semicolonMessage;
// A LAS file's data line that writes a number with a decimal comma.
std::string lasDecimalCommaMessage(int line);
// A LAS data line whose values are not one for each curve: wrapped, cut
// short or run together.
std::string lasValueCountMessage(int line, std::size_t values, std::size_t curves);
// A short LAS data line in columns of fixed width whose cells do not stand
// where the columns of its full lines do (a blank cell among them).
std::string lasUnplacedValuesMessage(int line, std::size_t values, std::size_t curves);
// A data line with a quoted value that it does not close, where that leaves
// its cells in doubt.
std::string unclosedQuoteMessage(bool las, int line, char quote);
// A LAS data line whose first cell is no number.
std::string lasNoDepthMessage(int line, std::string_view cell);
// No LAS data line holds a value for every curve: the first such line and
// how many values it holds, the file's curves (the index first) and the most
// values a line holds, beyond which curves have none.
std::string lasShortLinesMessage(int line, std::size_t values, const std::vector<std::string>& curves,
                                 std::size_t most);
// The same where a line of the curve section before the last value may be
// a remark: no reading tells which curve a value is.
std::string lasDoubtfulCurveMessage(int line, std::size_t values, std::size_t curves, const LasHeader::CurveLine& doubt);
// A line of the curve section taken for a remark.
std::string lasRemarkMessage(const LasHeader::CurveLine& remark);
// A file's last line that ends without a line end and holds fewer values
// than the line before: cut short, and left out.
std::string cutLastLineMessage(bool las, int line, std::size_t values, std::size_t before);
// A data line longer than the most characters charts read of one: refused.
std::string longLineMessage(bool las, int line, std::size_t most);
// A run of data lines holding zero bytes, by the depths of the data lines
// around it as the file writes them ("" where the data begin or end there):
// the file holds nothing readable between them.
struct ZeroBytesRun {
    std::string before;
    std::string after;
};
// A data line holding zero bytes, with how many lines hold them in all:
// left out, and what is lost with them: the first runs of such lines by
// their depths, and how many runs there are.
std::string zeroBytesMessage(bool las, int line, std::size_t lines, const std::vector<ZeroBytesRun>& runs,
                             std::size_t runCount);
// A data line whose values stand apart by blanks in one place and by two
// tabs side by side in another: read as the blanks are, the two tabs as one
// separator.
std::string tabsInDoubtMessage(bool las, int line);
// A data line whose values stand apart by tabs, two of them holding an
// empty cell, in a file whose line `blankLine` sets its values apart by
// blanks: read at each tab.
std::string emptyTabCellMessage(bool las, int line, int blankLine);
// A LAS data line with a word under a curve that takes numbers.
std::string lasWordMessage(int line, std::string_view cell, const std::string& curve);
// A word that writers put where a value is missing ("NaN", "-1.#IND",
// "(null)", "--"): a gap, and no fault.
bool isMissingMarker(std::string_view cell);
// A file that opened but whose read failed.
std::string unreadableLogMessage(const std::string& path);

// What a read of a log file needs from its panel.
struct LogReadRequest {
    char inputUnits = 'M';      // 'F': depths are feet
    int dataStartRow = 2;       // 1-based line of the first data line
    float filterPercent = 0.0f;
    int columns[4] = {0, 0, 0, 0};
    float left[4] = {0, 0, 0, 0};
    float right[4] = {0, 0, 0, 0};
};

// Reads the data lines into records (depths in metres) with the % filter; a
// value that is not there (NULL, an empty, unreadable or cut cell, a column
// beyond the line) is held as missingTraceValue. False, with no records and
// the message in `error`, when the data cannot be read or give nothing to
// draw.
bool readLogText(std::istream& in, const LasHeader& las, const LogReadRequest& request, LogItemsList& records,
                 std::string& error, std::vector<std::string>* notes = nullptr);
bool readLogData(const std::string& path, const LogReadRequest& request, LogItemsList& records, std::string& error);

// A read as the panel holds it: the depths (metres, as floats) and, for each
// trace with a column, its values, one per depth.
struct LogColumns {
    std::vector<float> depths;
    std::vector<float> values[4];
    bool used[4] = {false, false, false, false};
    // For each depth, the file's depth steps from the depth before (see
    // LogRecord); empty while the filter left out no evenly spaced lines.
    std::vector<std::uint32_t> stepsBefore;
    std::size_t fileBytes = 0; // sizes the arrays from the first data line

    void append(const LogRecord& record)
    {
        if (depths.size() % pagedRows == 0)
            takeRowsAhead();
        if (record.stepsBefore > 1 || !stepsBefore.empty()) {
            stepsBefore.resize(depths.size(), 1);
            stepsBefore.push_back(record.stepsBefore);
        }
        depths.push_back(static_cast<float>(record.depth));
        for (int i = 0; i < 4; ++i)
            if (used[i])
                values[i].push_back(record.values[i]);
    }
    void clear();
    // Room for the rows a file of fileBytes holds at this line length.
    void expectLines(std::size_t lineLength);
    // Gives back what the arrays' growth left unused.
    void fit();

private:
    // A page first written costs a fault: the arrays' pages are taken this
    // many rows at a time, ahead of the rows that fill them.
    static constexpr std::size_t pagedRows = std::size_t(1) << 16;
    void takeRowsAhead();
    // The depths and each used trace's values.
    template <typename Apply>
    void eachArray(Apply apply)
    {
        apply(depths);
        for (int i = 0; i < 4; ++i)
            if (used[i])
                apply(values[i]);
    }
};

// The same read straight into the columns of the request's traces.
bool readLogData(const std::string& path, const LogReadRequest& request, LogColumns& columns, std::string& error);

// Merges one database curve's samples (in depth order) into the records as
// values of the trace: a sample within 0.01 of a record's depth goes into it,
// any other becomes a record of its own, missing for every other curve. A
// record the samples do not reach keeps the trace missing.
void mergeCurveSamples(LogItemsList& records, int trace, const std::vector<std::pair<double, float>>& samples);

// The column names a trace may choose from in a log file: a LAS file's
// curves after the index, or the titles of a delimited file's title row
// after the depth. False with the message in `error` for a wrapped LAS file
// or an over-long title row (the columns found are still given), and for a
// file that cannot be read, offers no curve or, taken for LAS, is none.
// The names are those offeredCurveNames gives; `mnemonics`, where given,
// gets each one's mnemonic (or title) as the file writes it.
bool logFileColumns(const std::string& path, int titleRow, bool las, std::vector<std::string>& columns,
                    std::string& error, std::vector<std::string>* mnemonics = nullptr);

// A data value of the readers' missing-value rule: from -999.25 to -999.0.
bool isMissingValue(double value);
