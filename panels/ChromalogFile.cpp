/*
 * Turns delimited text into depth intervals held in metres, passing over bad lines instead of
 * failing on them. readChromalogFile opens the path and hands the stream to parseChromalog, which
 * splits each data line with nextValue and converts its first two values with depthInMetres.
 * Passed-over lines are counted in the result and reported in a message, while the read still
 * returns true. A failed open or read leaves an empty result and returns false.
 */
#include "panels/ChromalogFile.h"

#include "chart/LogFilePath.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "platform/win/Files.h"

#include <cmath>
#include <limits>
#include <fstream>

namespace {


// The next value after any run of the delimiters; empty when none is left.
std::string nextValue(const std::string& line, std::size_t& at, const char* delimiters)
{
    // A run of delimiters counts as one, so "1,,2" gives the values 1 and 2 and no empty one
    // between.
    at = line.find_first_not_of(delimiters, at);
    if (at == std::string::npos) {
        at = line.size();
        return {};
    }
    const std::size_t end = std::min(line.find_first_of(delimiters, at), line.size());
    std::string value = line.substr(at, end - at);
    at = end;
    return value;
}

// A depth that no float holds reads as 0, as text that is no number does.
float depthInMetres(const std::string& value, float toMetres)
{
    // Tested as a double before narrowing, since converting a value beyond a float's range is
    // undefined. A NaN fails the comparison too and gives 0.
    const double metres = leadingReal(value) * toMetres;
    return std::fabs(metres) <= std::numeric_limits<float>::max() ? static_cast<float>(metres) : 0.0f;
}

} // namespace

ChromalogRead parseChromalog(std::istream& in, char units)
{
    ChromalogRead read;
    TextLineReader lines(in, chromalogLineLimit);
    std::string line;
    const float toMetres = units == 'F' ? metresPerFootF : 1.0f;
    bool header = lines.next(line);   // never data
    for (int number = 2; header && lines.next(line); ++number) {
        if (line.size() < 2)
            break;
        std::size_t at = 0;
        std::string values[5];
        values[0] = nextValue(line, at, " \t,");
        values[1] = nextValue(line, at, " \t,");
        // Colour values may be quoted; depths may not.
        for (int i = 2; i < 5; ++i)
            values[i] = nextValue(line, at, " \t,\"");
        // Values fill in order and nextValue stays at the line's end once it runs out, so an empty
        // fifth value stands for any missing one.
        if (lines.cut() || values[4].empty()) {
            if (read.linesPassedOver++ == 0)
                read.firstPassedOver = number;
            continue;
        }
        ChromalogInterval interval;
        interval.top = depthInMetres(values[0], toMetres);
        interval.base = depthInMetres(values[1], toMetres);
        // The lowest eight bits of each value: 256 is 0, -1 is 255.
        for (int i = 0; i < 3; ++i)
            interval.colour[i] = static_cast<unsigned char>(static_cast<unsigned>(leadingInt(values[2 + i])) & 0xFFu);
        read.intervals.push_back(interval);
    }
    // A stream that fails midway discards the intervals already collected, so a partial read can't
    // pass for a whole file.
    if (lines.failed())
        read = ChromalogRead{{}, 0, 0, true};
    return read;
}

bool readChromalogFile(const std::string& path, char units, ChromalogRead& read, std::string& message)
{
    read = ChromalogRead();
    message.clear();
    std::ifstream in;
    if (openRegularFile(in, path))
        read = parseChromalog(in, units);
    if (!in.is_open() || read.readFailed) {
        read = ChromalogRead();
        message = "Unable to open Chromalog data file : \r\n\r\n" + path;
        return false;
    }
    if (read.linesPassedOver > 0)
        message = "Chromalog data file : \r\n\r\n" + path + "\r\n\r\n" + std::to_string(read.linesPassedOver) +
                  " line(s) without five values or longer than " + std::to_string(chromalogLineLimit) +
                  " characters passed over, the first at line " + std::to_string(read.firstPassedOver) + ".";
    return true;
}

std::string chromalogFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}
