// TRV data files of any bytes, in metres and in feet.
#include "panels/TrvFile.h"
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
        const std::vector<TRVBathy> points = parseTrv(in, units).points;
        FUZZ_CHECK(points.size() < lines, "more points than data lines");
        for (const TRVBathy& p : points)
            FUZZ_CHECK(std::isfinite(p.depth) && std::isfinite(p.curve) && std::isfinite(p.second) &&
                           std::isfinite(p.value),
                       "a value that is no number");
    }
    return 0;
}
