// Log data files of any bytes, read as the panel reads them: the LAS header
// scan, then the data with and without a filter, in metres and in feet.
#include "panels/LogSources.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A line ends at a line feed or a carriage return: at most one line a line end.
    const std::size_t lines =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; })) + 1;
    std::istringstream header(text);
    const LasHeader las = scanLasText(header, 0);
    FUZZ_CHECK(las.dataLine >= 0 && static_cast<std::size_t>(las.dataLine) <= lines, "a data line beyond the file");
    // Curve lines taken for remarks are only ever lines it doubted, and the
    // curves it keeps are the others.
    std::istringstream whole(text);
    const LasHeader borne = readLasHeader(whole);
    FUZZ_CHECK(borne.curves.size() + borne.remarks.size() == las.curves.size(), "a curve lost beside the remarks");
    FUZZ_CHECK(borne.remarks.empty() || borne.remarks.size() == las.doubtful.size(), "a remark never doubted");
    FUZZ_CHECK(borne.textCurves.size() == borne.curves.size(), "a curve without its kind");
    std::istringstream limited(text);
    const LasHeader first = scanLasText(limited, 301);
    FUZZ_CHECK(first.dataLine == 0 || first.dataLine == las.dataLine, "the limited scan found another data line");
    for (float filter : {0.0f, 5.0f}) {
        for (char units : {'M', 'F'}) {
            LogReadRequest q;
            q.inputUnits = units;
            q.filterPercent = filter;
            q.dataStartRow = 2;
            for (int i = 0; i < 4; ++i) {
                q.columns[i] = i == 2 ? 0 : i + 1;
                q.right[i] = 100.0f;
            }
            std::istringstream in(text);
            LogItemsList records;
            std::string error;
            const bool read = readLogText(in, las, q, records, error);
            FUZZ_CHECK(read || records.empty(), "records kept from a refused file");
            FUZZ_CHECK(read == error.empty(), "a refusal without its message");
            // What a read says of the file changes nothing it reads.
            std::istringstream again(text);
            LogItemsList told;
            std::string toldError;
            std::vector<std::string> notes;
            FUZZ_CHECK(readLogText(again, las, q, told, toldError, &notes) == read && toldError == error,
                       "a read that says its notes reads otherwise");
            FUZZ_CHECK(told.count() == records.count(), "a read that says its notes keeps other records");
            for (auto r = records.begin(), t = told.begin(); r != records.end(); ++r, ++t)
                FUZZ_CHECK(r->depth == t->depth && std::equal(r->values, r->values + 4, t->values),
                           "a read that says its notes keeps other values");
            FUZZ_CHECK(static_cast<std::size_t>(records.count()) <= lines, "more records than lines");
            for (const LogRecord& r : records) {
                FUZZ_CHECK(std::isfinite(r.depth), "a depth that is no number");
                FUZZ_CHECK(r.values[2] == 0.0f, "a value for a trace without a column");
                for (float v : r.values)
                    FUZZ_CHECK(std::isfinite(v), "a value that is no number");
            }
        }
    }
    return 0;
}
