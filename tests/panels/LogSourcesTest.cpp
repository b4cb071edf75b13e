// The log file readers: the LAS header (depth unit, data section, NULL value,
// wrapped files, curve names), delimited files with the % filter and the
// missing-value rule, the database merge, and every sample LAS file of the
// shared test data read back as the file holds it.
#include "panels/LogSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One depth and the trace values at it, used both for what a test expects and for what was read.
// Records hold their values in a plain array, so they are turned into this form, which compares
// and prints as a whole.
struct Row {
    double depth;
    std::vector<float> values;
};

// Keeps the order of the list and copies the first `traces` values of each record. The vectors
// come out exactly `traces` long, so a test that compares whole vectors must write that many
// expected values. `traces` must not exceed the length of the record's value array, since the copy
// is made by pointer without a check.
std::vector<Row> rowsOf(const LogItemsList& records, int traces)
{
    std::vector<Row> out;
    for (const LogRecord& r : records)
        out.push_back({r.depth, std::vector<float>(r.values, r.values + traces)});
    return out;
}

// Trace i takes the i-th listed column. Column numbers count the values after the depth, so 1 is
// the first curve. The scale of 0 to 100 makes a filter percentage equal to the same amount of the
// value: a filter of 1 passes over steps of up to about 1.0. A test of the filter depends on this
// span.
LogReadRequest request(std::initializer_list<int> columns, float filter = 0.0f, char units = 'M')
{
    LogReadRequest q;
    q.inputUnits = units;
    q.filterPercent = filter;
    int i = 0;
    for (int c : columns) {
        q.columns[i] = c;
        q.left[i] = 0.0f;
        q.right[i] = 100.0f;
        ++i;
    }
    return q;
}

// Reads a text as the panel reads a file of it.
bool readText(const std::string& text, const LogReadRequest& q, LogItemsList& records, std::string& error)
{
    std::istringstream in(text);
    const LasHeader las = scanLasText(in, 0);
    std::istringstream again(text);
    return readLogText(again, las, q, records, error);
}

// Gives one test a folder of its own and deletes it with its contents when the object goes out of
// scope, also when an ASSERT leaves the test early. The process number keeps runs side by side
// apart. It must be created inside a running test, because the test's name is part of the path,
// and two of them in one test would share a folder that the first to go removes.
class TempFolder {
public:
    TempFolder()
    {
        path_ = fs::temp_directory_path() / ("vx-logs-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // Binary mode keeps carriage returns, zero bytes and byte-order marks as the test wrote them.
    // An earlier file of the same name is replaced, so a loop can reuse one name. The stream is a
    // temporary that closes at the end of its statement, so the file is complete on disk before
    // its path is returned.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

std::string lasText(const std::string& curves, const std::string& data, const std::string& extraWell = "")
{
    return "~VERSION INFORMATION\n VERS. 2.0 : CWLS\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
           "~WELL INFORMATION\n STRT.M 1000.0 :\n" +
           extraWell + "~CURVE INFORMATION\n" + curves + "~A DEPTH GR\n" + data;
}

} // namespace

TEST(LasHeader, FindsUnitDataSectionNullAndCurves)
{
    struct Case {
        const char* what;
        std::string text;
        int limit;
        bool feet;
        // The 1-based number of the "~A" line itself, not of the first data line; 0 means that no
        // data section was found within the limit.
        int dataLine;
        bool wrapped;
        std::vector<std::string> curves;
    } cases[] = {
        {"feet depth", lasText(" DEPT.F : DEPTH\n GR.GAPI 45 310 : Gamma Ray\n", ""), 301, true, 9, false,
         {"DEPT", "GR"}},
        {"metres, mnemonic before a blank", lasText(" DEPT .M : DEPTH\n RHOB .G/C3 : Density\n", ""), 301, false, 9,
         false, {"DEPT", "RHOB"}},
        {"index of another name", lasText(" TIME.S : TIME\n GR.GAPI : Gamma Ray\n", ""), 301, false, 9, false,
         {"TIME", "GR"}},
        {"wrapped", "~V\n WRAP. YES : MANY LINES\n~C\n DEPT.M :\n~A\n", 301, false, 5, true, {"DEPT"}},
        {"~A beyond the line limit", lasText(" DEPT.F :\n", ""), 7, true, 0, false, {"DEPT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.text);
        const LasHeader h = scanLasText(in, c.limit);
        EXPECT_TRUE(h.found);
        EXPECT_EQ(h.feet, c.feet);
        EXPECT_EQ(h.dataLine, c.dataLine);
        EXPECT_EQ(h.wrapped, c.wrapped);
        EXPECT_EQ(h.curves, c.curves);
    }
    // "~A" at line 40 of a file with comment lines in its header.
    std::string text = "~VERSION\n";
    for (int i = 2; i < 40; ++i)
        text += "# comment line\n";
    text += "~A\n1000 1\n";
    std::istringstream in(text);
    EXPECT_EQ(scanLasText(in, 301).dataLine, 40);
}

TEST(LasData, NullValueOfTheWellSectionIsMissingWhateverItsNumberOrLineEnds)
{
    // NULL -9999 and -999.25 are missing: a gap, not the last value read.
    const std::string text = lasText(" DEPT.M :\n GR.GAPI :\n DT.US/F :\n", "1000.0 10.7 -9999\n1000.5 -9999 80.29\n"
                                     "1001.0 12.5 -999.25\n",
                                     " NULL. -9999 : NULL VALUE\n");
    // Writes the same text with another line end, so every variant must give the same three
    // records. It builds the text character by character because the new end may be longer than
    // the one it replaces.
    auto withEnds = [&](const std::string& end) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? end : std::string(1, c);
        return out;
    };
    std::string crlfLoneNull = withEnds("\r\n");
    // The 12 characters are "NULL VALUE" and its two line-end characters. The NULL line now ends
    // in a carriage return alone while its neighbours keep both. A reader that split at line feeds
    // alone would join it to the "~CURVE" line after it and lose the curve section's start.
    crlfLoneNull.replace(crlfLoneNull.find("NULL VALUE\r\n"), 12, "NULL VALUE\r");
    std::string mixed = text;
    // The header keeps its line feeds and everything from "~A" on gets carriage returns alone, so
    // the kind of line end cannot be settled once from the top of the file. The next step adds an
    // empty line with a two-character end before the curve section, for a third kind in one file.
    mixed.replace(mixed.find("~A"), std::string::npos, withEnds("\r").substr(withEnds("\r").find("~A")));
    mixed.replace(mixed.find("~CURVE"), 6, "\r\n~CURVE");
    for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>>{
             {"line feeds", text},
             {"carriage returns and line feeds", withEnds("\r\n")},
             {"carriage returns alone", withEnds("\r")},
             {"the NULL line ending in a carriage return alone", crlfLoneNull},
             {"mixed line ends", mixed},
             {"doubled carriage returns", withEnds("\r\r\n")},
         }) {
        SCOPED_TRACE(name);
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readText(file, request({1, 2}), records, error)) << error;
        const auto rows = rowsOf(records, 2);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_FLOAT_EQ(rows[0].values[0], 10.7f);
        // The file's own NULL is -9999. The -999.25 in the third line is not what its header
        // declares, yet it has to be missing too, so the well section's value adds to the built-in
        // rule and does not replace it.
        EXPECT_FLOAT_EQ(rows[0].values[1], missingTraceValue);
        EXPECT_FLOAT_EQ(rows[1].values[0], missingTraceValue);
        EXPECT_FLOAT_EQ(rows[1].values[1], 80.29f);
        EXPECT_FLOAT_EQ(rows[2].values[0], 12.5f);
        EXPECT_FLOAT_EQ(rows[2].values[1], missingTraceValue);
    }
}

TEST(LasData, WrappedOrSectionlessFilesAreRefused)
{
    TempFolder folder;
    LogItemsList records;
    std::string error;
    const std::string wrapped = folder.write("w.las", "~V\n WRAP. YES :\n~C\n DEPT.M :\n GR.GAPI :\n~A\n1000\n 5\n");
    // The two entry points word the refusal differently: reading the data adds ": " and the path,
    // while listing the columns, checked below, gives the bare message. Both must leave their
    // output empty, so a caller never sees part of a wrapped file.
    EXPECT_FALSE(readLogData(wrapped, request({1}), records, error));
    EXPECT_EQ(error, std::string(wrappedLasMessage) + ": " + wrapped);
    EXPECT_TRUE(records.empty());

    std::vector<std::string> columns;
    EXPECT_FALSE(logFileColumns(wrapped, 1, true, columns, error));
    EXPECT_EQ(error, wrappedLasMessage);
    EXPECT_TRUE(columns.empty());

    const std::string headerOnly = folder.write("h.las", "~V\n WRAP. NO :\n~C\n DEPT.M :\n");
    // There is a header but no "~A" line, so there is nothing to read. The check is loose about
    // the wording and asks just that the message names the file.
    EXPECT_FALSE(readLogData(headerOnly, request({1}), records, error));
    EXPECT_NE(error.find("h.las"), std::string::npos) << error;

    // A folder or a missing file is not opened.
    EXPECT_FALSE(readLogData(folder.path(), request({1}), records, error));
    EXPECT_EQ(error, "Unable to open log data file : \r\n\r\n" + folder.path());
}

TEST(LasColumns, CurvesAfterTheIndexWhateverItsName)
{
    TempFolder folder;
    // The first curve of the section is the index and is left out by its place, not by its name.
    // That is why MD stays in the list when a curve called INDEX stands before it, and why TVD
    // goes when it comes first.
    struct Case {
        const char* what;
        std::string curves;
        std::vector<std::string> expected;
    } cases[] = {
        {"DEPT.M, GR.GAPI, RHOB .G/C3", " DEPT.M :\n GR.GAPI 45 310 01 : Gamma Ray\n RHOB .G/C3 : Bulk density\n",
         {"GR", "RHOB"}},
        {"TVD index", " TVD.M : True vertical depth\n GR.GAPI : Gamma Ray\n", {"GR"}},
        {"INDEX index, MD curve", " INDEX. : Sample\n MD.M : Measured depth\n GR.GAPI :\n", {"MD", "GR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("c.las", lasText(c.curves, "1 2\n"));
        std::vector<std::string> columns;
        std::string error;
        EXPECT_TRUE(logFileColumns(path, 1, true, columns, error));
        EXPECT_EQ(columns, c.expected);
    }
    // A delimited file's title row, depth column left out.
    const std::string csv = folder.write("t.csv", "Depth,GR,NPHI\n1000,5,0.29\n");
    std::vector<std::string> columns;
    std::string error;
    EXPECT_TRUE(logFileColumns(csv, 1, false, columns, error));
    EXPECT_EQ(columns, (std::vector<std::string>{"GR", "NPHI"}));
    // The title line is 1,106 characters long: "Depth", a blank and 1,100 letters. Listing its
    // columns is refused with a message, not answered with a title cut short.
    const std::string wide = folder.write("wide.txt", "Depth " + std::string(1100, 'G') + "\n");
    EXPECT_FALSE(logFileColumns(wide, 1, false, columns, error));
    EXPECT_EQ(error, "Log file header is too long, file should be split into separate columns of data");
}

TEST(DelimitedData, FilterMissingValuesCellsAndLineEnds)
{
    constexpr float M = missingTraceValue;
    struct Case {
        const char* what;
        std::string text;
        LogReadRequest q;
        std::vector<Row> expected;
    } cases[] = {
        {"filter 0 keeps the last line of each unchanged run", "D,A,B\n1,5,5\n2,5,5\n3,5,5\n4,6,5\n5,6,5\n",
         request({1, 2}), {{1, {5, 5}}, {3, {5, 5}}, {4, {6, 5}}, {5, {6, 5}}}},
        {"a first line of zeros starts the trace", "D A\n1 0\n2 0\n3 7\n", request({1}),
         {{1, {0}}, {2, {0}}, {3, {7}}}},
        {"a missing value is missing, kept while it stays missing", "D A B\n1 2 3\n2 -999.25 3\n3 -999.0 4\n"
         "4 -999.0 4\n5 -999.0 4\n6 2 4\n", request({1, 2}),
         {{1, {2, 3}}, {2, {M, 3}}, {3, {M, 4}}, {5, {M, 4}}, {6, {2, 4}}}},
        {"a missing first value", "D A\n1 -999.25\n2 0\n", request({1}), {{1, {M}}, {2, {0}}}},
        {"an empty cell keeps its column", "D,A,B\n1200.5,,42\n", request({1, 2}), {{1200.5, {M, 42}}}},
        {"blank-separated cells", "D A B\n1200.5  0.7\t42\n", request({1, 2}), {{1200.5, {0.7f, 42}}}},
        {"an empty line ends the data", "D A\n1 1\n2 2\n\n3 3\n", request({1}), {{1, {1}}, {2, {2}}}},
        {"a last line without a break is read", "D A\n1 1\n2 2", request({1}), {{1, {1}}, {2, {2}}}},
        {"feet become metres", "D A\n3000 1\n", request({1}, 0, 'F'), {{914.4, {1}}}},
        {"a number a float cannot hold is missing", "D A\n1 1\n2 1e300\n3 5\n", request({1}),
         {{1, {1}}, {2, {M}}, {3, {5}}}},
        {"a column beyond the line is missing", "D A B\n1 4 4\n2 5\n", request({1, 2}), {{1, {4, 4}}, {2, {5, M}}}},
        {"the filter drops small steps", "D A\n1 10\n2 10.5\n3 12\n", request({1}, 1.0f),
         {{1, {10}}, {2, {10.5f}}, {3, {12}}}},
        {"the filter drops small steps", "D A\n1 10\n2 10.5\n3 10.9\n4 12\n", request({1}, 1.0f),
         {{1, {10}}, {3, {10.9f}}, {4, {12}}}},
    };
    for (const Case& c : cases) {
        // Two cases share a name and differ in one line. With a filter of 1, 10.5 and 10.9 are
        // both within 1 of the 10 last kept, so they are held back. When 12 arrives the last held
        // line, 10.9, is written before it and 10.5 is dropped. Without the 10.9 line the held one
        // is 10.5, which therefore stays.
        SCOPED_TRACE(c.what);
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readText(c.text, c.q, records, error)) << error;
        const auto rows = rowsOf(records, 2);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_NEAR(rows[k].depth, c.expected[k].depth, 1e-9) << k;
            // Goes by the length of the expected row, not of the row read. Cases that request one
            // column list one value, and what the record holds for the second trace is then left
            // unchecked.
            for (std::size_t i = 0; i < c.expected[k].values.size(); ++i)
                EXPECT_FLOAT_EQ(rows[k].values[i], c.expected[k].values[i]) << k << "," << i;
        }
    }
}

// Every number a log file writes reads as the correctly rounded double
// (strtod's), and as a value that double made a float; a cell that is not
// one number, or one a float cannot hold, is missing. The same in LAS
// files split at blanks or at DLM commas and in delimited files.
TEST(LogData, NumbersReadCorrectlyRoundedOrMissing)
{
    // `readable` says whether the cell counts as a number. The bound is narrower than the float
    // range: 3e38 is read while 3.1e38 is missing, although a float reaches about 3.4e38. Very
    // small numbers are kept, so 1e-320 is read and becomes 0 as a float. 9007199254740993 is 2^53
    // + 1, which no double holds; correct rounding gives 9007199254740992.
    struct Case {
        const char* text;
        bool readable;
    } cases[] = {
        {"0.1", true}, {"0.29", true}, {"0.7", true}, {"2048.7", true}, {"2100.7", true}, {"-.5", true},
        {"+7", true}, {"5.", true}, {"-0.0", true}, {"007.50", true}, {"1.5E+03", true}, {"2.5e-3", true},
        {"123456789012345", true}, {"999999999999999", true}, {".000000000000001", true},
        {"0.000000000000000000000123", true}, {"1234567890123.4567", true}, {"9007199254740993", true},
        {"0.30000000000000001665", true}, {"1e-320", true}, {"3e38", true}, {"3.1e38", false},
        {"1.7976931348623157e308", false}, {"1e400", false}, {"-1e400", false}, {"nan", false}, {"inf", false},
        {"0x10", false}, {"1e", false}, {".", false}, {"-", false}, {"+-7", false}, {"--7", false},
        {"1.2.3", false}, {"12a", false},
    };
    // One way of writing a data line. The comma kind puts blanks around its comma, so the same
    // cells also show that blanks beside a delimiter do not become part of the value.
    struct Kind {
        const char* what;
        std::string head;
        std::string separator;
    } kinds[] = {
        {"LAS", lasText(" DEPT.M :\n GR.GAPI :\n", ""), "   "},
        {"LAS with DLM COMMA",
         "~VERSION\n VERS. 3.0 :\n WRAP. NO :\n DLM. COMMA :\n~CURVE\n DEPT.M :\n GR.GAPI :\n~A\n", " , "},
        {"delimited", "DEPTH GR\n", "\t"},
    };
    constexpr float M = missingTraceValue;
    // What strtod writes with a decimal point, whatever the test's locale.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(cLocale, locale_t{});
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const bool las = kind.head.front() == '~';
        // A case is read as a value (at depth 6000 + k) and as a depth (with
        // the value 2000 + k), after a line of its own, so that the filter
        // keeps each line. A LAS line that starts with no depth refuses the
        // file, naming it.
        std::vector<const Case*> taken;
        std::string text = kind.head;
        for (const Case& c : cases) {
            // The index is joined to the leading digit as text, not added to a thousand. Case 12
            // gives the lines "512 112" and "612 <cell>", then "<cell> 212" with the cell as the
            // depth. The differing values on either side keep every line from being dropped as
            // unchanged.
            const std::string k = std::to_string(taken.size());
            taken.push_back(&c);
            text += "5" + k + kind.separator + "1" + k + "\n";
            text += "6" + k + kind.separator + c.text + "\n";
            const std::string depthLine = c.text + kind.separator + "2" + k + "\n";
            // A delimited file passes over a line whose first cell is no number, so the bad depth
            // can stay in the common text and must simply give no record. In a LAS file the same
            // line refuses the whole file, so it is tried in a text of its own and left out of the
            // common one.
            if (!las || c.readable) {
                text += depthLine;
                continue;
            }
            LogItemsList refused;
            std::string error;
            EXPECT_FALSE(readText(kind.head + depthLine, request({1}), refused, error)) << c.text;
            // The bad line comes straight after the heading, so its number is the count of the
            // heading's line ends plus one. This keeps the expected message right if a heading
            // gains a line.
            const int line = static_cast<int>(std::count(kind.head.begin(), kind.head.end(), '\n')) + 1;
            EXPECT_EQ(error, lasNoDepthMessage(line, c.text));
            EXPECT_TRUE(refused.empty());
        }
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readText(text, request({1}), records, error)) << error;
        const auto rows = rowsOf(records, 1);
        // Walks through the rows beside the cases. The rows must come in the order of the file
        // even where the depths fall: after the depth 2048.7 of case 3 comes 54 of case 4. The
        // reader does not sort, and this index relies on that.
        std::size_t at = 0;
        for (std::size_t k = 0; k < taken.size(); ++k) {
            const Case& c = *taken[k];
            SCOPED_TRACE(c.text);
            ASSERT_LE(at + 2, rows.size());
            EXPECT_EQ(rows[at].depth, std::stod("5" + std::to_string(k)));
            EXPECT_EQ(rows[at + 1].depth, std::stod("6" + std::to_string(k)));
            const double written = strtod_l(c.text, nullptr, cLocale);
            const float value = c.readable ? static_cast<float>(written) : M;
            // Compares the bits, so a result one step away from the right one fails, and so does
            // 0.0 read for -0.0. A tolerance, as in the other tests, would hide just the rounding
            // faults this test is for. The expected float is made from the double, not straight
            // from the text, as the reader does it.
            EXPECT_EQ(std::memcmp(&rows[at + 1].values[0], &value, sizeof value), 0)
                << rows[at + 1].values[0] << " read, " << value << " written";
            at += 2;
            if (!c.readable)
                continue; // without a depth the line gives no record, or is refused
            ASSERT_LT(at, rows.size());
            EXPECT_EQ(std::memcmp(&rows[at].depth, &written, sizeof written), 0)
                << rows[at].depth << " read, " << written << " written";
            EXPECT_EQ(rows[at].values[0], std::stof("2" + std::to_string(k)));
            ++at;
        }
        // Each readable case accounts for three rows and each unreadable one for two. Rows left
        // over here would mean that a line without a usable depth had given a record after all.
        EXPECT_EQ(at, rows.size());
    }
    freelocale(cLocale);
}

TEST(LogRecords, InsertAndMergeByDepth)
{
    LogItemsList list;
    for (double d : {5.0, 3.0, 3.0, 4.0}) {
        LogRecord r;
        r.depth = d;
        // Stores how many records were there before, which marks the order of insertion. The two
        // records at depth 3 must come out as 1 and then 2, so a new record goes behind those of
        // equal depth.
        r.values[0] = static_cast<float>(list.count());
        list.insertSorted(r);
    }
    std::vector<std::pair<double, float>> order;
    for (const LogRecord& r : list)
        order.emplace_back(r.depth, r.values[0]);
    EXPECT_EQ(order, (std::vector<std::pair<double, float>>{{3, 1}, {3, 2}, {4, 3}, {5, 0}}));

    // Two curves: samples 0.005 m apart share a record, 0.02 m apart do not;
    // a curve without a sample at a record's depth is missing there.
    LogItemsList merged;
    mergeCurveSamples(merged, 0, {{2100.0, 1.0f}, {2100.5, 2.0f}, {2101.0, 3.0f}});
    // The second number is the trace the samples go to; trace 1 gets none and must be missing in
    // every record. The sample at 2100.005 joins the record at 2100.0, which keeps its own depth,
    // while 2100.52 is too far from 2100.5 and gets a record of its own. Three and three samples
    // thus make five records.
    mergeCurveSamples(merged, 2, {{2100.005, 7.0f}, {2100.52, 8.0f}, {2102.0, 9.0f}});
    std::vector<Row> rows = rowsOf(merged, 3);
    ASSERT_EQ(rows.size(), 5u);
    const float m = missingTraceValue;
    const std::vector<Row> expected = {{2100.0, {1, m, 7}}, {2100.5, {2, m, m}}, {2100.52, {m, m, 8}},
                                       {2101.0, {3, m, m}}, {2102.0, {m, m, 9}}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_DOUBLE_EQ(rows[k].depth, expected[k].depth);
        EXPECT_EQ(rows[k].values, expected[k].values) << k;
    }
}

// Every sample LAS file: read without a crash, and each value read is the
// number the file holds at that depth (a missing or unreadable one is
// missing), or the file is refused with a message naming it. Each file
// keeps the outcome it has always had: its curves, and read or refused.
TEST(LasSamples, ReadAsTheFileHoldsThem)
{
    const fs::path folder = fs::path(VX_SOURCE_DIR) / ".." / "shared" / "data" / "las";
    // The sample data live outside the source folder, so a checkout without them skips this test
    // and does not fail it.
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no sample LAS files at " << folder;
    // What one sample must give. `curves` counts the index curve as well, and `refusal` is the
    // message without the path, which the comparison adds.
    struct Outcome {
        std::size_t curves;
        std::string refusal; // empty where the file is read
    };
    const std::map<std::string, Outcome> outcomes = {
        {"1.2_sample.las", {8, ""}},
        {"1.2_sample_wrapped.las", {36, wrappedLasMessage}},
        {"1001178549.las", {27, wrappedLasMessage}},
        {"2.0_sample_2.0.las", {8, ""}},
        {"2.0_sample_2.0_minimal.las", {8, ""}},
        {"2.0_sample_2.0_tab_dlm.las", {8, ""}},
        {"2.0_sample_2.0_wrapped.las", {36, wrappedLasMessage}},
        {"3.0_sample_3.0.las", {15, ""}},
        {"barebones.las", {1, ""}},
        {"blank_line.las", {1, emptyLasDataMessage}},
        {"comma_decimal_mark.las", {8, lasDecimalCommaMessage(45)}},
        {"encodings_cp1252.las", {8, ""}},
        {"excess_curves.las", {6, ""}},
        {"header_only.las", {21, "The LAS file has no data section (~A)"}},
        {"index_null.las", {4, ""}},
        {"null_policy_dashes.las", {8, ""}},
        {"null_policy_runon.las", {7, lasValueCountMessage(33, 6, 7)}},
    };
    int read = 0, refused = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".las")
            continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const LasHeader header = scanLasFile(path, 0);
        const auto outcome = outcomes.find(entry.path().filename().string());
        // A new sample in the folder ends the test until its outcome is entered in the table. An
        // entry whose file is gone is not noticed by this loop, since it runs over the folder and
        // not over the table.
        ASSERT_NE(outcome, outcomes.end()) << "a sample without its outcome";
        EXPECT_EQ(header.curves.size(), outcome->second.curves);
        {
            LogItemsList records;
            std::string error;
            const bool ok = readLogData(path, request({1}), records, error);
            EXPECT_EQ(ok ? std::string() : error,
                      outcome->second.refusal.empty() ? std::string() : outcome->second.refusal + ": " + path);
        }
        // The file's own data lines by their numbers, split as the file says.
        std::ifstream in(path);
        std::string line;
        std::map<int, std::vector<std::string>> numbered;
        for (int n = 1; std::getline(in, line); ++n) {
            // The lines are split a second time here, apart from the reader under test, so that a
            // mistake in the reader cannot also hide in the expected values. Data begin on the
            // line after "~A"; comment lines and blank lines are passed over but still counted,
            // and the next section, as in a LAS 3.0 file, ends the data.
            if (n <= header.dataLine)
                continue;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
                continue;
            if (line[line.find_first_not_of(" \t")] == '~')
                break;
            std::vector<std::string> cells;
            std::string cell;
            if (header.delimiter == ',') {
                std::istringstream split(line);
                while (std::getline(split, cell, ','))
                    cells.push_back(cell);
            } else {
                // Without a DLM line commas split as blanks do.
                if (!header.delimiterNamed)
                    std::replace(line.begin(), line.end(), ',', ' ');
                std::istringstream split(line);
                while (split >> cell)
                    cells.push_back(cell);
            }
            // Kept by line number so that a line named in a message can be looked up. The plain
            // list made from it below serves the search by depth.
            numbered[n] = cells;
        }
        std::vector<std::vector<std::string>> lines;
        for (const auto& [n, cells] : numbered)
            lines.push_back(cells);
        LogItemsList records;
        std::string error;
        if (!readLogData(path, request({1, 2, 3, 4}), records, error)) {
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_TRUE(records.empty());
            // A line refused for its count holds that many values, not one
            // for each curve.
            int counted = 0;
            std::size_t values = 0;
            // Takes the line number and the count out of the message itself. A result of 2 means
            // both were found and the refusal is of this kind. The wording must match the one that
            // lasValueCountMessage builds, or these refusals fall through to the general check
            // below and fail there.
            if (std::sscanf(error.c_str(), "The LAS file's data line %d holds %zu value", &counted, &values) == 2) {
                ASSERT_EQ(numbered.count(counted), 1u) << error;
                EXPECT_EQ(numbered[counted].size(), values) << error;
                EXPECT_NE(values, header.curves.size()) << error;
                EXPECT_EQ(error, lasValueCountMessage(counted, values, header.curves.size()) + ": " + path);
                ++refused;
                continue;
            }
            // The other reasons a sample may be refused for: a wrapped file, no data section, no
            // curve section, an empty data section or decimal commas. A refusal for some other
            // cause fails here. The rfind at position 0 asks whether the message starts with the
            // text.
            EXPECT_TRUE(header.wrapped || header.dataLine == 0 || !header.curveSection ||
                        error.rfind(emptyLasDataMessage, 0) == 0 ||
                        error.find("decimal commas are not read: use points") != std::string::npos)
                << error;
            ++refused;
            continue;
        }
        ++read;
        // A line of more values than curves should have refused the file, so none may be found in
        // one that was read. Fewer values are allowed, for rows cut short.
        for (const auto& [n, cells] : numbered)
            EXPECT_LE(cells.size(), header.curves.size()) << "line " << n << " of a file read";
        // Numbers as the file writes them, whatever the locale.
        auto number = [](const std::string& cell, double& value) {
            // The number must use up the whole cell: for "12a" the conversion succeeds but stops
            // before the end, and the cell then counts as no number. An empty cell fails as well.
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
            return error == std::errc() && end == cell.data() + cell.size() && !cell.empty();
        };
        // Depths in the unit the file names, in metres.
        const double metresPerUnit = header.feet ? 0.3048 : 1.0;
        int checked = 0;
        for (const LogRecord& r : records) {
            // Looks the record up by its depth, because the filter may have dropped lines and
            // record k need not be line k. The first line at that depth is taken. The depth is
            // converted before the comparison, since records are in metres whatever the file uses.
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const auto& cells) {
                double depth = 0.0;
                return !cells.empty() && number(cells[0], depth) && std::fabs(depth * metresPerUnit - r.depth) < 1e-9;
            });
            ASSERT_NE(at, lines.end()) << r.depth;
            // A row cut short misses its last curves.
            for (int c = static_cast<int>(at->size()); c <= 4 && c < static_cast<int>(header.curves.size()); ++c)
                EXPECT_FLOAT_EQ(r.values[c - 1], missingTraceValue) << r.depth << " column " << c;
            for (int c = 1; c <= 4 && c < static_cast<int>(at->size()); ++c) {
                double value = 0.0;
                // Three things make a value missing: a cell that is no number, a value that counts
                // as missing in every file, and the NULL the file's header declares. The NULL is
                // compared as a double, before any rounding to float.
                if (!number((*at)[c], value) || isMissingValue(value) || (header.hasNull && value == header.nullValue)) {
                    EXPECT_FLOAT_EQ(r.values[c - 1], missingTraceValue) << r.depth << " column " << c;
                    continue;
                }
                EXPECT_FLOAT_EQ(r.values[c - 1], static_cast<float>(value)) << r.depth << " column " << c;
                ++checked;
            }
        }
        // Keeps the test from passing without having compared anything. Some real value must have
        // been checked in every file that gave records and has a curve besides its depth; a file
        // with the depth curve alone must have none.
        EXPECT_EQ(checked > 0, !records.empty() && header.curves.size() > 1);
    }
    // Both branches of the loop must have been taken at least once, or half of the checks above
    // would never have run.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);

    // A sample that says WRAP NO holds numbers run together, a line short.
    const std::pair<const char*, std::string> counted[] = {
        {"null_policy_runon.las", lasValueCountMessage(33, 6, 7)},
    };
    // Opens the sample by name, so that its absence from the folder is a failure here, where the
    // loop above would not notice it.
    for (const auto& [name, message] : counted) {
        const std::string path = (folder / name).string();
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readLogData(path, request({1}), records, error));
        EXPECT_EQ(error, message + ": " + path);
    }
}

namespace {

// Each named curve's values at three depths, read through the column the
// trace dialog offers for that name.
void expectCurvesByName(const std::string& path, const std::vector<double>& depths,
                        const std::map<std::string, std::vector<float>>& file)
{
    // The ASSERT checks end this helper but not the test that called it, so the caller goes on
    // with its next step after a failure.
    std::vector<std::string> columns;
    std::string error;
    ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
    LogReadRequest q;
    std::vector<std::string> names;
    // The map runs in the order of the names, which is neither the file's order nor the caller's.
    // `names` records which trace each curve went to. Its size is read as the trace number before
    // the name is added, and the later comparison uses the same index.
    for (const auto& [name, values] : file) {
        const auto at = std::find(columns.begin(), columns.end(), name);
        ASSERT_NE(at, columns.end()) << name;
        // The list of columns leaves out the depth, so its first entry is column 1 of the request.
        // This is the same step the trace dialog relies on: a curve missing from the list would
        // shift every later one to a wrong column.
        q.columns[names.size()] = static_cast<int>(at - columns.begin()) + 1;
        names.push_back(name);
    }
    LogItemsList records;
    ASSERT_TRUE(readLogData(path, q, records, error)) << error;
    const auto rows = rowsOf(records, static_cast<int>(names.size()));
    for (std::size_t k = 0; k < depths.size(); ++k) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return std::fabs(r.depth - depths[k]) < 1e-6;
        });
        ASSERT_NE(row, rows.end()) << depths[k];
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_FLOAT_EQ(row->values[i], file.at(names[i])[k]) << names[i] << " at " << depths[k];
    }
}

// Puts the byte-order mark FF FE in front and a zero byte after each character, which is right for
// plain ASCII text, the only kind passed here. The zero is added as a single character because a
// string literal would end at it.
std::string utf16le(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

// A curve line without a mnemonic (" .OHMM : ...", ".ILM .OHMM") keeps its
// place: it is offered as its line starts, and every later curve reads its
// own column.
TEST(LasColumns, ANamelessCurveKeepsItsColumn)
{
    TempFolder folder;
    const std::string path = folder.write(
        "nameless.las", "~VERSION INFORMATION\n VERS. 2.0 : CWLS\n WRAP. NO :\n~WELL INFORMATION\n NULL. -999.25 :\n"
                        "~CURVE INFORMATION\n DEPT.M : Depth\n GR.GAPI : Gamma ray\n .OHMM : Shallow resistivity\n"
                        ".ILM .OHMM : Medium resistivity\n NPHI.V/V : Neutron porosity\n"
                        "~A\n2500.0 75.0 2.7 14.29 0.31\n2500.5 80.5 2.9 15.7 0.29\n2501.0 90.25 3.1 17.1 0.27\n");
    std::vector<std::string> columns;
    std::string error;
    ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
    EXPECT_EQ(columns, (std::vector<std::string>{"GR", ".OHMM", ".ILM", "NPHI"}));
    // If the two lines without a mnemonic were passed over, NPHI would become column 2 and read
    // 2.7 at 2500.0, the value of the shallow curve, in place of 0.31. Checking the values and not
    // just the names is what would show this.
    expectCurvesByName(path, {2500.0, 2500.5, 2501.0},
                       {{"GR", {75.0f, 80.5f, 90.25f}},
                        {".OHMM", {2.7f, 2.9f, 3.1f}},
                        {".ILM", {14.29f, 15.7f, 17.1f}},
                        {"NPHI", {0.31f, 0.29f, 0.27f}}});
}

// A byte-order mark is passed over; a file that cannot be drawn says why.
TEST(LasFiles, ReadRightOrRefusedWithTheReason)
{
    TempFolder folder;
    const std::string body = lasText(" DEPT.M :\n GR.GAPI :\n DT.US/F :\n", "2500.0 0.7 140\n2500.5 0.29 120\n"
                                     "2501.0 75 100\n");
    for (const char* ends : {"\n", "\r\n"}) {
        std::string text = "\xEF\xBB\xBF" + body;
        if (std::string(ends) == "\r\n")
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.insert(at, "\r");
        SCOPED_TRACE(ends);
        expectCurvesByName(folder.write("bom.las", text), {2500.0, 2500.5, 2501.0},
                           {{"GR", {0.7f, 0.29f, 75.0f}}, {"DT", {140.0f, 120.0f, 100.0f}}});
    }

    // Reading and listing the columns may judge one file differently, so each has its own message,
    // and an empty one means success. A file with just a depth curve can be read but has no column
    // to offer. A time index shows the opposite: the columns are listed, and reading is refused.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        std::string columnsMessage;
    } cases[] = {
        {"UTF-16", utf16le(body), utf16LogMessage, utf16LogMessage},
        {"index in seconds", lasText(" TIME.S : Elapsed time\n GR.GAPI :\n", "0.5 75\n1.0 80\n"),
         "Log file is indexed by time (S), not by depth: charts draw logs against depth", ""},
        {"index in seconds in brackets", lasText(" TIME.[ S ] : Elapsed time\n GR.GAPI :\n", "0.5 75\n1.0 80\n"),
         "Log file is indexed by time ([ S ]), not by depth: charts draw logs against depth", ""},
        {"no curve section",
         "~VERSION\n VERS. 2.0 :\n WRAP. NO :\n~WELL\n NULL. -999.25 :\n~A\n2500.0 75\n2500.5 80\n",
         noCurveSectionMessage, noCurveSectionMessage},
        {"only the depth curve", lasText(" DEPT.M :\n", "2500.0\n2500.5\n"), "", noCurvesMessage},
        {"empty data section", lasText(" DEPT.M :\n GR.GAPI :\n", ""), emptyLasDataMessage, ""},
        {"data section of comments", lasText(" DEPT.M :\n GR.GAPI :\n", "# none\n\n"), emptyLasDataMessage, ""},
        {"decimal commas", lasText(" DEPT.M :\n GR.GAPI :\n", "2500,5 0,7\n2501,0 0,29\n"),
         lasDecimalCommaMessage(10), ""},
        {"decimal commas in the values alone", lasText(" DEPT.M :\n GR.GAPI :\n", "2500 0.7\n\n2501 -0,29\n"),
         lasDecimalCommaMessage(12), ""},
        {"decimal commas between tabs", lasText(" DEPT.M :\n GR.GAPI :\n", "2500,5\t0,7\n"),
         lasDecimalCommaMessage(10), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("refused.las", c.text);
        LogItemsList records;
        std::string error;
        EXPECT_EQ(readLogData(path, request({1}), records, error), c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(error, c.message + ": " + path);
            EXPECT_TRUE(records.empty());
        }
        std::vector<std::string> columns;
        // Cleared because the read before may have filled it. The comparison with an empty text
        // then also checks that a successful listing leaves no message behind.
        error.clear();
        EXPECT_EQ(logFileColumns(path, 1, true, columns, error), c.columnsMessage.empty());
        EXPECT_EQ(error, c.columnsMessage);
        if (!c.columnsMessage.empty()) {
            EXPECT_TRUE(columns.empty());
        }
    }
}

// Delimited files read at the separators the files use, or refused with
// the reason; a line is read whole however long, so that a cell across its
// 4,096th character is the number the file holds, never a shorter one.
TEST(DelimitedData, SeparatorsLineEndsAndTheLineCap)
{
    constexpr float M = missingTraceValue;
    // Builds a line in which `cell` starts right after the first `at` characters. The start
    // "2500.5 0.7" is 10 characters long and is filled up with blanks, so `at` must be at least
    // 10. With 4090 a ten-digit cell covers characters 4,091 to 4,100; with 4086 it ends exactly
    // at the 4,096th. A read cut at 4,096 characters would turn the first into 100000.
    auto capped = [](std::size_t at, const std::string& cell, const std::string& after) {
        std::string line = "2500.5 0.7";
        line.resize(at, ' ');
        return "D A B\n" + line + cell + after + "\n2501.0 0.8 5\n";
    };
    // A comma at the start of a line does not make an empty depth cell, while two commas in a row
    // do make an empty value: "2501.0 ,0.8,,0.3" has 0.8 in column 1, nothing in column 2 and 0.3
    // in column 3. The tail of zero bytes is longer than the 16 MiB allowed for a line, yet it
    // ends the data without refusing the file.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Row> expected;
    } cases[] = {
        {"a line beginning with a comma", "D,A,B\n,2500.5,0.7,0.29\n,2501.0,,0.3\n",
         {{2500.5, {0.7f, 0.29f}}, {2501.0, {M, 0.3f}}}},
        {"blanks and commas mixed", "D A B\n2500.5, 0.7 0.29\n2501.0 ,0.8,,0.3\n2501.5\t0.9 , 0.31\n",
         {{2500.5, {0.7f, 0.29f}}, {2501.0, {0.8f, M}}, {2501.5, {0.9f, 0.31f}}}},
        {"lines ending in a carriage return alone", "D A B\r2500.5 0.7 0.29\r2501.0 0.8 0.3\r",
         {{2500.5, {0.7f, 0.29f}}, {2501.0, {0.8f, 0.3f}}}},
        {"lines ending in two carriage returns and a line feed", "D A B\r\r\n2500.5 0.7 0.29\r\r\n2501.0 0.8 0.3\r\r\n",
         {{2500.5, {0.7f, 0.29f}}, {2501.0, {0.8f, 0.3f}}}},
        {"a cell across the 4,096th character", capped(4090, "1000000091", " 7"),
         {{2500.5, {0.7f, 1000000091.0f}}, {2501.0, {0.8f, 5}}}},
        {"a tail of zero bytes longer than any line read",
         "D A B\n2500.5 0.7 0.29\n2501.0 0.8 5\n" + std::string((std::size_t(1) << 24) + 10, '\0'),
         {{2500.5, {0.7f, 0.29f}}, {2501.0, {0.8f, 5}}}},
        {"a cell that ends at the 4,096th character", capped(4086, "1000000091", " 7"),
         {{2500.5, {0.7f, 1000000091.0f}}, {2501.0, {0.8f, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readText(c.text, request({1, 2}), records, error)) << error;
        const auto rows = rowsOf(records, 2);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_NEAR(rows[k].depth, c.expected[k].depth, 1e-9) << k;
            for (std::size_t i = 0; i < 2; ++i)
                EXPECT_FLOAT_EQ(rows[k].values[i], c.expected[k].values[i]) << k << "," << i;
        }
    }

    struct Refusal {
        const char* what;
        std::string text;
        std::string message;
    } refusals[] = {
        {"a line longer than 16 MiB", "D A B\n2500.5 0.7 0.29\n2501.0" + std::string(std::size_t(1) << 24, ' ') + "0.8 5\n",
         longLineMessage(false, 3, std::size_t(1) << 24)},
        {"decimal commas", "D A B\n2500,5 0,7 0,29\n", decimalCommaMessage},
        {"decimal commas between tabs", "D\tA\tB\n2500,5\t0,7\t1\n", decimalCommaMessage},
        {"semicolons", "D;A;B\n2500,5;0,7;0,29\n", semicolonMessage},
        {"no data lines", "D A B\n\n2500.5 0.7 0.29\n", noDataLinesMessage},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readText(r.text, request({1, 2}), records, error));
        EXPECT_EQ(error, r.message);
        EXPECT_TRUE(records.empty());
    }

    // The title row is split as the data are.
    TempFolder folder;
    // A title row must lose and keep cells exactly as the data lines do. If the leading comma
    // counted as an empty first title here but not in the data, every name would stand one column
    // away from its values. The second text has no data at all, which is enough for listing
    // columns.
    struct Titles {
        std::string text;
        std::vector<std::string> columns;
    } titles[] = {
        {",DEPTH,GR,NPHI\n,2500.5,0.7,0.29\n", {"GR", "NPHI"}},
        {"DEPTH, GR NPHI\n", {"GR", "NPHI"}},
        {"DEPTH GR NPHI\r2500.5 0.7 0.29\r", {"GR", "NPHI"}},
    };
    for (const Titles& t : titles) {
        std::vector<std::string> columns;
        std::string error;
        EXPECT_TRUE(logFileColumns(folder.write("t.csv", t.text), 1, false, columns, error)) << error;
        EXPECT_EQ(columns, t.columns) << t.text;
    }
}

// A file that opens but cannot be read (a failing disk, a dropped share;
// /proc/self/mem fails every read) gives the reader's own message.
TEST(LogFiles, AReadThatFailsIsSaid)
{
    const std::string mem = "/proc/self/mem";
    // The path exists on Linux alone; elsewhere the test is skipped. The file opens without
    // trouble and the first read fails, which an ordinary file in a temporary folder cannot easily
    // be made to do.
    if (!fs::is_regular_file(mem))
        GTEST_SKIP() << mem << " is not a regular file here";
    LogItemsList records;
    std::string error;
    EXPECT_FALSE(readLogData(mem, request({1}), records, error));
    // The text differs from "Unable to open" on purpose of the check: an open that works and a
    // read that fails must be told apart. The scan reports the same state by a flag, and the list
    // of columns by its own message for both kinds of file.
    EXPECT_EQ(error, "Unable to read log data file : \r\n\r\n" + mem);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(scanLasFile(mem, 0).unreadable);
    for (bool las : {true, false}) {
        std::vector<std::string> columns;
        error.clear();
        EXPECT_FALSE(logFileColumns(mem, 1, las, columns, error));
        EXPECT_EQ(error, unreadableLogMessage(mem));
        EXPECT_TRUE(columns.empty());
    }
}

// A LAS file's depths are read in metres from any length unit it can name
// for its index, whatever the panel's units say for units other than metres
// and feet; any other unit refuses the file, naming the unit and its line.
TEST(LasFiles, IndexUnitsAreReadAsMetresOrRefusedByName)
{
    TempFolder folder;
    // STRT names metres in every one of these files, so the cases in feet, inches or centimetres
    // also show that the depth curve's unit goes before the well section's. In "DEPT..1IN" the
    // first point ends the mnemonic and the unit is ".1IN", a tenth of an inch or 0.00254 m, so
    // 1000000 is 2540 m. Case, brackets and blanks inside brackets do not matter.
    struct Case {
        const char* curve;     // the index curve's line
        const char* depths[2];
        char panelUnits;
        double metres[2];
    } cases[] = {
        {" DEPT.M :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.FT :", {"7000.7", "8202.1"}, 'F', {7000.7 * 0.3048, 8202.1 * 0.3048}},
        {" DEPT .F :", {"7000.7", "8202.1"}, 'F', {7000.7 * 0.3048, 8202.1 * 0.3048}},
        {" DEPT.ft :", {"7000.7", "8202.1"}, 'F', {7000.7 * 0.3048, 8202.1 * 0.3048}},
        {" DEPT.IN :", {"100000", "98452.7"}, 'M', {2540.0, 98452.7 * 0.0254}},
        {" DEPT.inches :", {"100000", "98452.7"}, 'F', {2540.0, 98452.7 * 0.0254}},
        {" DEPT..1IN :", {"1000000", "984527.29"}, 'M', {2540.0, 984527.29 * 0.00254}},
        {" DEPT ..1IN : Tenths of an inch", {"1000000", "984527.29"}, 'F', {2540.0, 984527.29 * 0.00254}},
        {" DEPT.0.1IN :", {"1000000", "984527.29"}, 'M', {2540.0, 984527.29 * 0.00254}},
        {" DEPT.CM :", {"204829", "250070"}, 'M', {2048.29, 2500.7}},
        {" DEPT.centimetres :", {"204829", "250070"}, 'F', {2048.29, 2500.7}},
        {" DEPT.MM :", {"2048290", "2500700"}, 'M', {2048.29, 2500.7}},
        {" DEPT.Metres :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.[M] :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.[m] :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.METRES :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.meters :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.Metre :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.METER : Depth", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.[FT] :", {"7000.7", "8202.1"}, 'F', {7000.7 * 0.3048, 8202.1 * 0.3048}},
        {" DEPT.[M ] :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.[ M] : Depth", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
        {" DEPT.[ ft ]:", {"7000.7", "8202.1"}, 'F', {7000.7 * 0.3048, 8202.1 * 0.3048}},
        {" DEPT.[\tCM ] :", {"204829", "250070"}, 'M', {2048.29, 2500.7}},
        {" DEPT. :", {"2048.29", "2500.7"}, 'M', {2048.29, 2500.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        const std::string path = folder.write(
            "unit.las", lasText(std::string(c.curve) + "\n GR.GAPI :\n",
                                std::string(c.depths[0]) + " 0.7\n" + c.depths[1] + " 0.29\n"));
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readLogData(path, request({1}, 0.0f, c.panelUnits), records, error)) << error;
        const auto rows = rowsOf(records, 1);
        ASSERT_EQ(rows.size(), 2u);
        // The tolerance grows with the depth, about 2.5e-6 m at 2540 m, because the expected
        // product and the reader's may round differently in the last digits.
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(rows[i].depth, c.metres[i], 1e-9 * c.metres[i]) << c.depths[i];
        EXPECT_FLOAT_EQ(rows[0].values[0], 0.7f);
        EXPECT_FLOAT_EQ(rows[1].values[0], 0.29f);
    }

    // Line 7 of the file holds its index curve.
    for (const char* unit :
         {"KM", "1IN", "FATHOM", "USFT", "MS2", "[KM]", "[M", "M]", "[]", "METRESS", "[KM ]", "[ FATHOM ]", "[ ]"}) {
        // Near misses of accepted units must be refused, not guessed at: a bracket left open, a
        // misspelt METRESS, or brackets with nothing in them, although a curve with no unit and no
        // brackets is accepted. The message repeats the unit as it is written, brackets and blanks
        // included.
        SCOPED_TRACE(unit);
        const std::string path = folder.write(
            "refused.las", lasText(std::string(" DEPT.") + unit + " : Depth\n GR.GAPI :\n", "2500.7 0.7\n"));
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readLogData(path, request({1}), records, error));
        EXPECT_EQ(error, std::string("Log file is indexed in ") + unit +
                             " (line 7), a unit charts cannot convert to depth: charts read depths in M, FT or F, "
                             "IN, .1IN, CM or MM: " + path);
        EXPECT_TRUE(records.empty());
    }
}

// A file taken for LAS that holds no LAS header says so, in its column list
// and when it is read; read as a delimited file it gives its columns.
TEST(LasFiles, AFileThatIsNoLasFileSaysSo)
{
    TempFolder folder;
    // The length 8 is given because the text holds zero bytes, at which a plain literal would end.
    // "LASF" is how point cloud files begin, a different format that shares the .las extension.
    const std::string binary = folder.write("points.las", std::string("LASF\0\0\x01\x02", 8) + "\x7f\xff\n\x01\n");
    const std::string csv = folder.write("logs.las", "Depth,GR\n2500.7,0.7\n2501.29,0.29\n");
    const std::string blank = folder.write("blank.las", "\n# nothing but a comment\n");
    for (const std::string& path : {binary, csv, blank}) {
        SCOPED_TRACE(path);
        std::vector<std::string> columns;
        std::string error;
        EXPECT_FALSE(logFileColumns(path, 1, true, columns, error));
        EXPECT_EQ(error, std::string(notLasMessage) + ": " + path);
        EXPECT_TRUE(columns.empty());
    }
    // The comma-separated file is not in this list. Listing columns is told by its caller whether
    // the file is LAS, while reading finds out from the content, so readLogData takes that file as
    // a delimited one and succeeds further down.
    for (const std::string& path : {binary, blank}) {
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readLogData(path, request({1}), records, error));
        EXPECT_EQ(error, std::string(notLasMessage) + ": " + path);
    }
    std::vector<std::string> columns;
    std::string error;
    EXPECT_TRUE(logFileColumns(csv, 1, false, columns, error)) << error;
    EXPECT_EQ(columns, std::vector<std::string>{"GR"});
    LogItemsList records;
    EXPECT_TRUE(readLogData(csv, request({1}), records, error)) << error;
    EXPECT_EQ(rowsOf(records, 1).size(), 2u);
}

// A LAS 2.0 file names no delimiter: its data lines split at commas as well
// as at blanks, an empty cell between two commas keeping its column.
TEST(LasFiles, CommaSeparatedDataWithoutADelimiterLineAreReadAtTheCommas)
{
    TempFolder folder;
    constexpr float M = missingTraceValue;
    const std::string head = "~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n"
                             " WRAP. NO : ONE LINE PER DEPTH STEP\n~WELL INFORMATION\n STRT.FT 6720.7 :\n"
                             " STOP.FT 6721.7 :\n NULL. -999.25 : NULL VALUE\n~CURVE INFORMATION\n"
                             " DEPT.FT : DEPTH\n GR.GAPI : GAMMA RAY\n NPHI.V/V : NEUTRON POROSITY\n~A DEPTH,GR,NPHI\n";
    struct Case {
        const char* what;
        std::string data;
        // Kept in feet so that they can be compared with the data by eye; the check converts them.
        // Where the file names no delimiter, one comma at the end of a line adds no value, so
        // "6721.7, 9.6666, 0.29," still has three. With DLM COMMA in the header the same ending
        // counts as one more, empty value.
        std::vector<Row> expected; // depths in feet
    } cases[] = {
        {"commas alone", "6720.7,75.29,0.29\n6721.2,-999.25,0.7\n6721.7,9.6666,0.29\n",
         {{6720.7, {75.29f, 0.29f}}, {6721.2, {M, 0.7f}}, {6721.7, {9.6666f, 0.29f}}}},
        {"commas and blanks, line ends of two characters",
         "  6720.7, 75.29, 0.29\r\n  6721.2 ,-999.25 ,0.7\r\n  6721.7,\t9.6666,\t0.29,\r\n",
         {{6720.7, {75.29f, 0.29f}}, {6721.2, {M, 0.7f}}, {6721.7, {9.6666f, 0.29f}}}},
        {"an empty cell keeps its column", "6720.7,,0.29\n6721.2, ,0.7\n6721.7,75.29,0.7\n",
         {{6720.7, {M, 0.29f}}, {6721.2, {M, 0.7f}}, {6721.7, {75.29f, 0.7f}}}},
        {"whole numbers", "6720,75,1\n6721,80,0\n", {{6720, {75, 1}}, {6721, {80, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("commas.las", head + c.data);
        std::vector<std::string> columns;
        std::string error;
        ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
        EXPECT_EQ(columns, (std::vector<std::string>{"GR", "NPHI"}));
        LogItemsList records;
        ASSERT_TRUE(readLogData(path, request({1, 2}, 0.0f, 'F'), records, error)) << error;
        const auto rows = rowsOf(records, 2);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_NEAR(rows[k].depth, c.expected[k].depth * 0.3048, 1e-9) << k;
            for (std::size_t i = 0; i < 2; ++i)
                EXPECT_FLOAT_EQ(rows[k].values[i], c.expected[k].values[i]) << k << "," << i;
        }
    }
}

// A line of more values than curves, lines that together hold one value
// for each curve (a wrapped file that says WRAP NO, or nothing), or fewer
// values than curves that leave no telling which curve a value is (numbers
// run together, a word, two overflowed cells): the file is refused at the
// first such line, which the message names, and nothing of it is kept.
TEST(LasFiles, ALineOfOtherValuesThanTheCurvesIsRefusedWithItsNumber)
{
    TempFolder folder;
    auto las = [](const std::string& version, const std::string& data) {
        return "~VERSION INFORMATION\n" + version +
               "~WELL INFORMATION\n STRT.M 2500.0 :\n NULL. -999.25 :\n~CURVE INFORMATION\n DEPT.M : Depth\n"
               " GR.GAPI : Gamma ray\n DT.US/F : Sonic\n NPHI.V/V : Neutron porosity\n~A\n" + data;
    };
    const std::string v2 = " VERS. 2.0 : CWLS\n WRAP. NO : ONE LINE PER DEPTH STEP\n";
    const std::string wrappedData = "2500.0\n 75.29 140.7 0.29\n2500.5\n 80.7 120.29 0.31\n";
    struct Case {
        const char* what;
        std::string text;
        int line, values, curves;
    } cases[] = {
        {"wrapped, WRAP NO", las(v2, wrappedData), 13, 1, 4},
        {"wrapped, WRAP empty", las(" VERS. 2.0 :\n WRAP. :\n", wrappedData), 13, 1, 4},
        {"wrapped, no WRAP line", las(" VERS. 2.0 :\n", wrappedData), 12, 1, 4},
        {"wrapped three values to the first line",
         las(v2, "2500.0 75.29 140.7\n 0.29\n2500.5 80.7 120.29\n 0.31\n"), 13, 3, 4},
        {"a value too many on a later line",
         las(v2, "2500.0 75.29 140.7 0.29\n\n# a comment\n2500.5 80.7 120.29 0.31 9.6666\n"), 16, 5, 4},
        {"wrapped two and two after a full line",
         las(v2, "2500.0 75.29 140.7 0.29\n2500.5 80.7\n 120.29 0.31\n"), 14, 2, 4},
        {"wrapped after a row cut short",
         las(v2, "2500.0 75.29 140.7\n2500.5 80.7 120.29 0.31\n2501.0\n 80.7 120.29 0.31\n"), 15, 1, 4},
        {"numbers run together", las(v2, "2500.0 75.29 140.7 0.29\n2500.5 80.7-999.25 0.31\n"), 14, 3, 4},
        {"a word among fewer values", las(v2, "2500.0 75.29 140.7 0.29\n2500.5 80.7 SAND\n"), 14, 3, 4},
        {"two overflowed cells among fewer values", las(v2, "2500.0 ***** *******\n"), 13, 3, 4},
        {"commas, wrapped", las(v2, "2500.0,75.29\n140.7,0.29\n"), 13, 2, 4},
        {"DLM COMMA, one too many",
         las(" VERS. 3.0 :\n WRAP. NO :\n DLM. COMMA :\n", "2500.0,75.29,140.7,0.29,\n"), 14, 5, 4},
        {"DLM TAB, wrapped", las(" VERS. 3.0 :\n WRAP. NO :\n DLM. TAB :\n", "2500.0\t75.29\t140.7\n0.29\n"), 14, 3,
         4},
        {"DLM SPACE, wrapped", las(" VERS. 3.0 :\n WRAP. NO :\n DLM. SPACE :\n", wrappedData), 14, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("counted.las", c.text);
        const std::string message = lasValueCountMessage(c.line, c.values, c.curves) + ": " + path;
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readLogData(path, request({1, 2, 3}), records, error));
        EXPECT_EQ(error, message);
        EXPECT_TRUE(records.empty());
        // As a panel reads it, straight into its arrays.
        LogColumns columns;
        // The error still holds the text of the first read, so without this the next comparison
        // would pass even if the second read had set nothing.
        error.clear();
        EXPECT_FALSE(readLogData(path, request({1}), columns, error));
        EXPECT_EQ(error, message);
        // The panel's form must be left as empty as the list of records: lines that were read
        // before the bad one may not stay behind, or half a file would be drawn.
        EXPECT_TRUE(columns.depths.empty());
        EXPECT_TRUE(columns.values[0].empty());
    }
    // Fixes the wording itself, where the cases above build both sides with the same function. It
    // also pins "1 value" in the singular. The check of the sample files scans the start of this
    // sentence for its two numbers.
    EXPECT_EQ(lasValueCountMessage(12, 1, 4),
              "The LAS file's data line 12 holds 1 value where its curve section (~C) names 4 curves: charts read "
              "one line of every curve's values per depth");

    // A line of 500 curves' values, longer than 4,096 characters, is read
    // whole.
    std::string wide = " DEPT.M :\n";
    std::string line = "2500.0";
    // 499 curves and the depth make 500 values and a line of 5,387 characters. Each value is its
    // column number plus 0.29, so a value read from a wrong column shows which one it came from.
    for (int k = 1; k < 500; ++k) {
        wide += " C" + std::to_string(k) + ".OHM :\n";
        line += " " + std::to_string(k) + ".290000";
    }
    // The substr drops the six characters of the first depth, so the second line repeats the same
    // values at 2500.5. Both are still returned, as the first and the last line of an unchanged
    // run.
    const std::string path = folder.write("wide.las", lasText(wide, line + "\n2500.5" + line.substr(6) + "\n"));
    LogItemsList records;
    std::string error;
    ASSERT_TRUE(readLogData(path, request({1, 101}), records, error)) << error;
    const auto rows = rowsOf(records, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].values[0], 1.29f);
    EXPECT_FLOAT_EQ(rows[0].values[1], 101.29f);
}

// What other LAS readers read is read, every value at its own depth and
// curve: a row cut short misses its last curves, a line of the curve
// section that names no curve is passed over, a quoted text is one value,
// and a run of asterisks stands for as many curves as its line is short.
TEST(LasFiles, ShortRowsStrayCurveLinesQuotedTextAndOverflowedCellsAreReadAtTheirDepths)
{
    TempFolder folder;
    constexpr float M = missingTraceValue;
    const std::string head = "~VERSION INFORMATION\n VERS. 2.0 : CWLS\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
                             "~WELL INFORMATION\n STRT.M 2500.0 :\n NULL. -999.25 :\n";
    const std::string fourCurves = "~CURVE INFORMATION\n DEPT.M : Depth\n GR.GAPI : Gamma ray\n DT.US/F : Sonic\n"
                                   " NPHI.V/V : Neutron porosity\n";
    // A short row is read when it and its neighbours do not add up to one depth: two rows of 3
    // values make 6, not 4, so each just misses its last curve. A cell of asterisks fills the gap
    // of its line. With 3 cells for 4 curves it stands for two of them, and in a full line for
    // one, however many asterisks it has.
    struct Case {
        const char* what;
        std::string curves;
        std::string data;
        std::vector<Row> expected;
    } cases[] = {
        {"rows cut short", fourCurves,
         "2500.0 75.29 140.7 0.29\n2500.5 80.7 120.29\n2501.0 9.6666\n2501.5 90.7 100.29 0.7\n2502.0 75 140\n"
         "2502.5 76 141\n",
         {{2500.0, {75.29f, 140.7f, 0.29f}},
          {2500.5, {80.7f, 120.29f, M}},
          {2501.0, {9.6666f, M, M}},
          {2501.5, {90.7f, 100.29f, 0.7f}},
          {2502.0, {75, 140, M}},
          {2502.5, {76, 141, M}}}},
        {"rows cut short between commas", fourCurves, "2500.0,75.29,140.7,0.29\n2500.5,80.7,0.31\n",
         {{2500.0, {75.29f, 140.7f, 0.29f}}, {2500.5, {80.7f, 0.31f, M}}}},
        {"lines of the curve section that name no curve",
         "~CURVE INFORMATION\n----------------------------\n DEPT.M : Depth\n GR.GAPI : Gamma ray\n"
         "  Curves below are from the second run\n DT.US/F : Sonic\n NPHI.V/V : Neutron porosity\n",
         "2500.0 75.29 140.7 0.29\n2500.5 80.7 120.29 0.31\n",
         {{2500.0, {75.29f, 140.7f, 0.29f}}, {2500.5, {80.7f, 120.29f, 0.31f}}}},
        {"a quoted text with a blank",
         "~CURVE INFORMATION\n DEPT.M : Depth\n GR.GAPI : Gamma ray\n LITH. : Lithology\n NPHI.V/V : Neutron\n",
         "2500.0 75.29 \"SAND STONE\" 0.29\n2500.5 80.7 \"LIME\" 0.31\n2501.0 9.6666 \"\" 0.7\n",
         {{2500.0, {75.29f, M, 0.29f}}, {2500.5, {80.7f, M, 0.31f}}, {2501.0, {9.6666f, M, 0.7f}}}},
        {"an overflowed cell over two curves", fourCurves,
         "2500.0 75.29 140.7 0.29\n2500.5 ****************** 0.31\n2501.0 80.7 *****************\n"
         "2501.5 90.7 ******** 0.7\n",
         {{2500.0, {75.29f, 140.7f, 0.29f}},
          {2500.5, {M, M, 0.31f}},
          {2501.0, {80.7f, M, M}},
          {2501.5, {90.7f, M, 0.7f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("read.las", head + c.curves + "~A\n" + c.data);
        std::vector<std::string> columns;
        std::string error;
        ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
        // Each case has three curves after the depth. The count shows that the dashes and the
        // sentence in the curve section were not taken for curves, which would have moved the
        // values after them.
        EXPECT_EQ(columns.size(), 3u);
        LogItemsList records;
        ASSERT_TRUE(readLogData(path, request({1, 2, 3}), records, error)) << error;
        const auto rows = rowsOf(records, 3);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_DOUBLE_EQ(rows[k].depth, c.expected[k].depth) << k;
            EXPECT_EQ(rows[k].values, c.expected[k].values) << k;
        }
        // As a panel reads it, straight into its arrays.
        LogColumns panel;
        // Trace 0 of this request is column 3, so the result is in values[0] and is compared with
        // the third expected value. The last column is the one that a short row or a misplaced
        // cell gets wrong first.
        ASSERT_TRUE(readLogData(path, request({3}), panel, error)) << error;
        ASSERT_EQ(panel.depths.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(panel.values[0][k], c.expected[k].values[2]) << k;
    }
}

// A curve line is its mnemonic and point: the unit, a value, the colon and
// the description may each be left out, and the unit it names for the depths
// is taken; the notes pass none of them over.
TEST(LasFiles, CurveLinesWithoutColonDescriptionOrValueAreCurves)
{
    TempFolder folder;
    constexpr float M = missingTraceValue;
    const std::string head = "~VERSION INFORMATION\n VERS. 1.2 : CWLS\n WRAP. NO :\n~WELL INFORMATION\n"
                             " NULL. -999.25 :\n";
    struct Case {
        const char* what;
        std::string curves;
        std::string data;
        std::vector<std::string> columns;
        // How many metres one unit of the file's depths has. The expected rows keep the file's own
        // numbers and are multiplied by this in the check.
        double metresPerUnit;
        std::vector<Row> expected;
    } cases[] = {
        {"no colon and no description", " DEPT.M \n DT  .US/M \n RHOB.G/C3\n",
         "2500.5 140.29 2.7\n2501.0 -999.25 2.29\n", {"DT", "RHOB"}, 1.0,
         {{2500.5, {140.29f, 2.7f}}, {2501.0, {M, 2.29f}}}},
        {"a colon without description", " DEPT.FT :\n GR.GAPI :\n SP.MV:\n", "8202.0 75.29 -9.6666\n",
         {"GR", "SP"}, 0.3048, {{8202.0, {75.29f, -9.6666f}}}},
        {"a value without colon", " DEPT.F 00 001 00 00\n GR.GAPI 45 310 01 00\n ILD.OHMM 07 120 44 00\n",
         "8202.5 0.7 12.29\n", {"GR", "ILD"}, 0.3048, {{8202.5, {0.7f, 12.29f}}}},
        {"a unit with spaces", " DEPT.[ M ]\n TEMP.DEG C\n PRES.[K PA] : Pressure\n", "2500.5 60.7 9.6666\n",
         {"TEMP", "PRES"}, 1.0, {{2500.5, {60.7f, 9.6666f}}}},
        {"a mnemonic with blanks before the point", "DEPT  .M\nTEST .cps\nCALI\t.IN\n",
         "2500.5 'QUOTED' 8.29\n2501.0 117.7 8.7\n", {"TEST", "CALI"}, 1.0,
         {{2500.5, {M, 8.29f}}, {2501.0, {117.7f, 8.7f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("forms.las", head + "~CURVE INFORMATION\n" + c.curves + "~A\n" + c.data);
        // An empty list of notes means that no header line was passed over. The names alone would
        // not tell a curve that was left out from one that was never written.
        EXPECT_EQ(logFileNotes(path, 1, 'M'), std::vector<std::string>{});
        std::vector<std::string> columns;
        std::string error;
        ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
        EXPECT_EQ(columns, c.columns);
        // The file names its unit in every case, so the panel's choice must make no difference and
        // both runs expect the same depths.
        for (char panelUnits : {'M', 'F'}) {
            LogItemsList records;
            ASSERT_TRUE(readLogData(path, request({1, 2}, 0.0f, panelUnits), records, error)) << error;
            const auto rows = rowsOf(records, 2);
            ASSERT_EQ(rows.size(), c.expected.size());
            for (std::size_t k = 0; k < rows.size(); ++k) {
                EXPECT_DOUBLE_EQ(rows[k].depth, c.expected[k].depth * c.metresPerUnit) << k;
                EXPECT_EQ(rows[k].values, c.expected[k].values) << k;
            }
        }
    }
}

// A depth curve without a unit is in the unit of STRT and STOP; where none
// of them names one the panel's units are taken.
TEST(LasFiles, AnIndexCurveWithoutAUnitTakesTheUnitOfTheWellSection)
{
    TempFolder folder;
    // STRT is asked first and STOP when STRT names no unit. The last two cases are the same file
    // read with different panel units: the header reports neither feet nor a unit for it, and the
    // factor comes from the request alone. The header's `feet` therefore tells what the file says,
    // not how its depths will be read.
    struct Case {
        const char* well;
        bool feet;
        const char* unit;
        char panelUnits;
        double metresPerUnit;
    } cases[] = {
        {" STRT.FT 6720.7 :\n STOP.FT 6721.7 :\n", true, "FT", 'F', 0.3048},
        {" STRT. 6720.7 :\n STOP.F 6721.7 :\n", true, "F", 'F', 0.3048},
        {" STRT.M 6720.7 :\n STOP.M 6721.7 :\n", false, "M", 'M', 1.0},
        {" STRT. 6720.7 :\n STOP. 6721.7 :\n", false, "", 'M', 1.0},
        {" STRT. 6720.7 :\n STOP. 6721.7 :\n", false, "", 'F', 0.3048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.well) + c.panelUnits);
        const std::string path = folder.write(
            "unitless.las", "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n" + std::string(c.well) +
                                "~CURVE INFORMATION\n DEPT. : Depth\n GR.GAPI : Gamma ray\n~A\n6720.7 0.7\n6721.7 0.29\n");
        const LasHeader header = scanLasFile(path, 0);
        EXPECT_EQ(header.feet, c.feet);
        EXPECT_EQ(header.indexUnit, c.unit);
        LogItemsList records;
        std::string error;
        ASSERT_TRUE(readLogData(path, request({1}, 0.0f, c.panelUnits), records, error)) << error;
        const auto rows = rowsOf(records, 1);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_NEAR(rows[0].depth, 6720.7 * c.metresPerUnit, 1e-9);
        EXPECT_NEAR(rows[1].depth, 6721.7 * c.metresPerUnit, 1e-9);
        EXPECT_FLOAT_EQ(rows[1].values[0], 0.29f);
    }
}

namespace {

// The 1-based number of the line of `text` that starts with `start`.
int lineStarting(const std::string& text, const std::string& start)
{
    // The line break in front makes the match begin at a line's start, so a number in the middle
    // of another line is not taken. It also means that the first line of a text cannot be found.
    // The count includes that break: for the second line it is 1, and adding 1 gives 2.
    const std::size_t at = text.find("\n" + start);
    EXPECT_NE(at, std::string::npos) << start;
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at) + 1, '\n')) + 1;
}

// Columns of a fixed width, each value right-aligned at its column's end
// (or left-aligned at its start); an empty value leaves its column blank.
std::string fixedWidthLine(const std::vector<std::string>& values, bool left = false)
{
    std::string line;
    for (const std::string& value : values) {
        // A value may have at most 10 characters. With more the subtraction would wrap round to a
        // huge length and the string could not be made. An empty value gives ten blanks, which is
        // how a blank cell is written.
        const std::string pad(10 - value.size(), ' ');
        line += left ? value + pad : pad + value;
    }
    return line + "\n";
}

} // namespace

// Read as the file is written: a value in either kind of quote is one value
// (an unclosed one where its line leaves no doubt), a ~C line that is no
// curve names none, and a line short of values in columns of a fixed width
// stands where its cells stand. A line that cannot be one depth's values,
// alone or with its neighbours, is refused by its number; none is read wrong.
TEST(LasFiles, EachLineIsReadAsItIsWrittenOrRefusedByItsNumber)
{
    TempFolder folder;
    constexpr float M = missingTraceValue;
    const std::string head = "~VERSION INFORMATION\n VERS. 2.0 : CWLS\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
                             "~WELL INFORMATION\n STRT.M 2500.0 :\n NULL. -999.25 :\n~CURVE INFORMATION\n"
                             " DEPT.M : Depth\n";
    const std::string threeCurves = " GR.GAPI : Gamma ray\n DT.US/F : Sonic\n NPHI.V/V : Neutron porosity\n";
    // The first two rows are full and show where the columns stand. The rows after them each lack
    // a different cell, and one holds the file's NULL. By the count of values alone 130.70 in the
    // third row would be taken for the first curve; by its place it belongs to the second.
    auto fixed = [](bool left) {
        std::string data;
        for (const auto& row : std::vector<std::vector<std::string>>{{"2500.0", "75.29", "140.70", "0.29"},
                                                                     {"2500.5", "80.70", "120.29", "0.31"},
                                                                     {"2501.0", "", "130.70", "0.33"},
                                                                     {"2501.5", "90.70", "", "0.35"},
                                                                     {"2502.0", "95.70", "110.29", ""},
                                                                     {"2502.5", "-999.25", "100.70", "0.37"}})
            data += fixedWidthLine(row, left);
        return data;
    };
    // Shared by the right-aligned and the left-aligned file, since the side on which a value is
    // padded must not change which curve it belongs to.
    const std::vector<std::pair<double, std::vector<float>>> fixedRows = {
        {2500.0, {75.29f, 140.7f, 0.29f}}, {2500.5, {80.7f, 120.29f, 0.31f}}, {2501.0, {M, 130.7f, 0.33f}},
        {2501.5, {90.7f, M, 0.35f}},       {2502.0, {95.7f, 110.29f, M}},     {2502.5, {M, 100.7f, 0.37f}}};
    // The comma in "pick, gamma" stands inside quotes and must not split the value. An open quote
    // is accepted where its text is the last cell of the line. "Run 2. logged down" has a point as
    // a curve line does, and still must not count as a curve.
    struct Read {
        const char* what;
        std::string curves, data;
        std::vector<std::string> names; // the columns read, by the names the trace dialog offers
        std::vector<std::pair<double, std::vector<float>>> rows;
    } reads[] = {
        {"values in single and double quotes", " DT.US/F : Sonic\n PICK. : Pick\n",
         "2140.55  198.7  'pick alpha'\n2141.05  205  'pick delta'\n2141.55  210.29  \"pick, gamma\"\n",
         {"DT", "PICK"},
         {{2140.55, {198.7f, M}}, {2141.05, {205.0f, M}}, {2141.55, {210.29f, M}}}},
        {"lines of words in the curve section",
         " Processed by J. Smith 2021\n GR.GAPI : Gamma ray\n Run 2. logged down\n DT.US/F : Sonic\n",
         "2500.0 75.29 140.7\n2500.5 80.7 120.29\n",
         {"GR", "DT"},
         {{2500.0, {75.29f, 140.7f}}, {2500.5, {80.7f, 120.29f}}}},
        {"a quote left open at the line's end", " GR.GAPI : Gamma ray\n LITH. : Lithology\n",
         "2500.0 75.29 'SAND\n2500.5 80.7 \"SHALE\n",
         {"GR", "LITH"},
         {{2500.0, {75.29f, M}}, {2500.5, {80.7f, M}}}},
        {"a short row after one full line of narrower values", threeCurves, "1000.0 1 2 3\n1000.5 10.25 20.5\n",
         {"GR", "DT", "NPHI"},
         {{1000.0, {1, 2, 3}}, {1000.5, {10.25f, 20.5f, M}}}},
        {"blank cells in columns of a fixed width", threeCurves, fixed(false), {"GR", "DT", "NPHI"}, fixedRows},
        {"blank cells in left-aligned columns", threeCurves, fixed(true), {"GR", "DT", "NPHI"}, fixedRows},
    };
    for (const Read& c : reads) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("read.las", head + c.curves + "~A\n" + c.data);
        std::vector<std::string> columns;
        std::string error;
        ASSERT_TRUE(logFileColumns(path, 1, true, columns, error)) << error;
        LogReadRequest q;
        // Trace i gets the i-th name, so the expected values stand in the order of `names` and not
        // in that of the file.
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto at = std::find(columns.begin(), columns.end(), c.names[i]);
            ASSERT_NE(at, columns.end()) << c.names[i];
            q.columns[i] = static_cast<int>(at - columns.begin()) + 1;
        }
        LogItemsList records;
        ASSERT_TRUE(readLogData(path, q, records, error)) << error;
        const auto rows = rowsOf(records, static_cast<int>(c.names.size()));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_DOUBLE_EQ(rows[k].depth, c.rows[k].first) << k;
            EXPECT_EQ(rows[k].values, c.rows[k].second) << k;
        }
    }

    // The name counts the depth curve that the common heading already holds, so four lines make
    // five curves. `threeCurves` does not count it: with the depth such a file has four, and that
    // is the number its messages give.
    const std::string fiveCurves = " A.V : \n B.V : \n C.V : \n D.V : \n";
    // Two full rows are enough to show the columns, so the refusal of the case that uses them
    // comes from the cell's place. Its 130.70 ends at character 24, between the column ends 20 and
    // 30. After one full row alone, as in the case before, even a neatly blank cell is refused.
    const std::string twoFull = fixedWidthLine({"2500.0", "75.29", "140.70", "0.29"}) +
                                fixedWidthLine({"2500.5", "80.70", "120.29", "0.31"});
    // In the first two cases the asterisks could be stretched over the missing curves, but the
    // lines "1001.0 9" and "10 **** 12" hold 2 and 3 values, together the 5 of one depth. That
    // reading makes the file a wrapped one, and it is refused at the first of the two lines.
    struct Refused {
        const char* what;
        std::string curves, data;
        std::string lineStart; // the line named
        // Takes the line number when the check runs, because it is found by searching the finished
        // text. A change to the heading then needs no change to the cases.
        std::function<std::string(int)> message;
    } refusals[] = {
        {"a depth wrapped onto a line with an overflowed cell", fiveCurves,
         "1000.5 8 9 10 11\n1001.0 9\n10 **** 12\n1001.5 8 9 10 11\n", "1001.0 9",
         [](int line) { return lasValueCountMessage(line, 2, 5); }},
        {"an overflowed cell, then the rest of its depth", fiveCurves, "1000.5 8 9 10 11\n1001.0 ****\n10 12 13\n",
         "1001.0 ****", [](int line) { return lasValueCountMessage(line, 2, 5); }},
        {"a quote left open before later values", threeCurves,
         "2500.0 75.29 140.7 0.29\n2500.5 80.7 'SAND STONE 0.31\n", "2500.5",
         [](int line) { return unclosedQuoteMessage(true, line, '\''); }},
        {"a blank cell after one full line", threeCurves,
         fixedWidthLine({"2500.0", "75.29", "140.70", "0.29"}) + fixedWidthLine({"2500.5", "", "120.29", "0.31"}),
         "    2500.5", [](int line) { return lasUnplacedValuesMessage(line, 3, 4); }},
        {"a cell between the columns of a fixed width", threeCurves,
         twoFull + "    2501.0        130.70          0.33\n", "    2501.0",
         [](int line) { return lasUnplacedValuesMessage(line, 3, 4); }},
        {"a line of words", threeCurves, "2500.0 75.29 140.7 0.29\nSAND SHALE LIME DOLO\n", "SAND",
         [](int line) { return lasNoDepthMessage(line, "SAND"); }},
    };
    for (const Refused& c : refusals) {
        SCOPED_TRACE(c.what);
        const std::string text = head + c.curves + "~A\n" + c.data;
        const std::string path = folder.write("refused.las", text);
        LogItemsList records;
        std::string error;
        EXPECT_FALSE(readLogData(path, request({1, 2, 3}), records, error));
        EXPECT_EQ(error, c.message(lineStarting(text, c.lineStart)) + ": " + path);
        EXPECT_TRUE(records.empty());
        LogColumns panel;
        EXPECT_FALSE(readLogData(path, request({1}), panel, error));
        EXPECT_TRUE(panel.depths.empty());
    }
}

// Depths are read in the unit the file names: its depth curve's, else its
// well section's, metres as well as feet, whatever the panel's units; where
// these disagree, or none is named, the notes on the file say which is
// taken. The notes name the header lines passed over and the curves beyond
// those a trace can read.
TEST(LasFiles, DepthsAreReadInTheFilesUnitAndTheNotesSayWhatWasTakenOrLeft)
{
    TempFolder folder;
    auto las = [](const std::string& well, const std::string& depthCurve, const std::string& more = "") {
        return "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~WELL INFORMATION\n" + well +
               "~CURVE INFORMATION\n" + depthCurve + " GR.GAPI : Gamma ray\n" + more + "~A\n3280.8399 0.7\n";
    };
    struct Case {
        const char* what;
        std::string text;
        double metresPerUnit; // whatever the panel's units
        std::vector<std::string> notes;
    } cases[] = {
        {"metres", las(" STRT.M 1000.0 :\n STOP.M 1000.5 :\n", " DEPT.M : Depth\n"), 1.0, {}},
        {"feet", las(" STRT.FT 3280.8399 :\n", " DEPT.FT : Depth\n"), 0.3048, {}},
        {"the depth curve in feet, the well section in metres",
         las(" STRT.M 1000.0 :\n STOP.M 1000.5 :\n", " DEPT.FT : Depth\n"), 0.3048,
         {"The LAS file names different units for its depths: FT (DEPT, line 8), M (STRT, line 5), M (STOP, line "
          "6): its depths are read in feet (FT), the unit of its depth curve"}},
        {"the depth curve in metres, the well section in feet", las(" STRT.F 3280.8399 :\n", " DEPT.M : Depth\n"),
         1.0,
         {"The LAS file names different units for its depths: M (DEPT, line 7), F (STRT, line 5): its depths are "
          "read in metres (M), the unit of its depth curve"}},
        {"STRT and STOP in different units", las(" STRT.M 1000.0 :\n STOP.FT 3282.48 :\n", " DEPT. : Depth\n"), 1.0,
         {"The LAS file names different units for its depths: M (STRT, line 5), FT (STOP, line 6): its depths are "
          "read in metres (M), the unit of STRT, since its depth curve names none"}},
        {"no unit", las(" STRT. 1000.0 :\n", " DEPT. : Depth\n"), 0.3048, {lasAssumedUnitMessage('F')}},
        {"lines passed over", las(" STRT.M 1000.0 :\n NULL -999.25 : no point\n", " DEPT.M : Depth\n"
                                  "-----------------------------\n Processed by J. Smith 2021\n"), 1.0,
         {"Line 6 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"NULL -999.25 : no point\")",
          "Line 9 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"-----------------------------\")",
          "Line 10 of the LAS file's header is passed over: it is no item of the form MNEM.UNIT value : description "
          "(\"Processed by J. Smith 2021\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.write("units.las", c.text);
        // The notes are asked for with the panel in feet, so a file that names no unit must be
        // reported as taken in feet. For the other files the panel's units must not show up in the
        // notes.
        EXPECT_EQ(logFileNotes(path, 1, 'F'), c.notes);
        for (char panelUnits : {'M', 'F'}) {
            LogItemsList records;
            std::string error;
            ASSERT_TRUE(readLogData(path, request({1}, 0.0f, panelUnits), records, error)) << error;
            ASSERT_EQ(records.count(), 1);
            // The factor of the case holds for either panel unit, except in the file that names no
            // unit. That one is known by its single note, and there the factor follows the panel:
            // 0.3048 for feet and 1 for metres. The depth 3280.8399 is about 1000 m when it is in
            // feet.
            EXPECT_DOUBLE_EQ(records.begin()->depth,
                             3280.8399 * (c.notes.size() == 1 && c.notes[0] == lasAssumedUnitMessage('F')
                                              ? (panelUnits == 'F' ? 0.3048 : 1.0)
                                              : c.metresPerUnit));
        }
    }

    // 150 curves besides the depth: a trace can read the first 101; the
    // rest are counted as left out, the first few and the last named, in a
    // LAS file and in a delimited one.
    std::string curves, titles = "DEPTH", row = "1000.0";
    // The value of curve k is k + 0.29, so the value read tells which column it came from. The
    // titles are separated by tabs and the row by blanks, and both files share the same row.
    for (int k = 1; k <= 150; ++k) {
        const std::string name = "C" + std::to_string(k);
        curves += " " + name + ".V : curve " + std::to_string(k) + "\n";
        titles += "\t" + name;
        row += " " + std::to_string(k) + ".29";
    }
    const std::string wide = folder.write(
        "wide.las", "~VERSION INFORMATION\n VERS. 2.0 :\n WRAP. NO :\n~CURVE INFORMATION\n DEPT.M : Depth\n" +
                        curves + "~A\n" + row + "\n");
    // The title row has 647 characters and is accepted, unlike the row of 1,106 in the test of the
    // columns, so what limits this file is the number of its columns.
    const std::string wideText = folder.write("wide.txt", titles + "\n" + row + "\n");
    for (const auto& [path, what] : {std::pair{wide, "curves"}, std::pair{wideText, "columns"}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(logFileNotes(path, 1, 'M'),
                  std::vector<std::string>{std::string("The log file names 150 ") + what +
                                           " besides its depth: charts keep the first 101, and leave out the other "
                                           "49: C102, C103, C104, C105, C106, ..., C150"});
        std::vector<std::string> columns;
        std::string error;
        // The third argument says whether the file is to be taken as LAS; comparing the path picks
        // the right kind for each of the two files.
        ASSERT_TRUE(logFileColumns(path, 1, path == wide, columns, error)) << error;
        ASSERT_EQ(columns.size(), 101u);
        EXPECT_EQ(columns.back(), "C101");
        LogItemsList records;
        // Column 101 is the last one kept, and 101.29 shows that the end of the list and the end
        // of what can be read are the same column.
        ASSERT_TRUE(readLogData(path, request({101}), records, error)) << error;
        ASSERT_EQ(records.count(), 1);
        EXPECT_FLOAT_EQ(records.begin()->values[0], 101.29f);
    }
}
