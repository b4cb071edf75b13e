// Chromalog data files of any bytes, in metres and in feet.
#include "panels/ChromalogFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A line ends at a line feed or a carriage return: at most one line a line end.
    const std::size_t lines =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; })) + 1;
    for (char units : {'M', 'F'}) {
        std::istringstream in(text);
        const ChromalogRead read = parseChromalog(in, units);
        FUZZ_CHECK(read.intervals.size() + static_cast<std::size_t>(read.linesPassedOver) < lines,
                   "more intervals than data lines");
        FUZZ_CHECK((read.linesPassedOver == 0) == (read.firstPassedOver == 0), "a passed-over line without its number");
        for (const ChromalogInterval& interval : read.intervals) {
            FUZZ_CHECK(std::isfinite(interval.top) && std::isfinite(interval.base), "a depth that is no number");
            FUZZ_CHECK(interval.colour[3] == 0, "the fourth colour byte set");
        }
    }
    return 0;
}
