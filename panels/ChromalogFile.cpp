#include "panels/ChromalogFile.h"

#include "db/DepthText.h"
#include "db/TextUtils.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>

namespace {


// One line without its line feed (and the carriage return before it); a line
// over the limit keeps only its start and says so. False at the end of the
// input with nothing read.
bool nextLine(std::streambuf& buffer, std::string& line, bool& overLong)
{
    line.clear();
    overLong = false;
    bool any = false;
    for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() <= chromalogLineLimit)
            line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > chromalogLineLimit) {
        overLong = true;
        line.resize(chromalogLineLimit);
    }
    return any;
}

// The next value after any run of the delimiters; empty when none is left.
std::string nextValue(const std::string& line, std::size_t& at, const char* delimiters)
{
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
    const double metres = leadingReal(value) * toMetres;
    return std::fabs(metres) <= std::numeric_limits<float>::max() ? static_cast<float>(metres) : 0.0f;
}

} // namespace

ChromalogRead parseChromalog(std::istream& in, char units)
{
    ChromalogRead read;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        return read;
    std::string line;
    bool overLong = false;
    if (!nextLine(*buffer, line, overLong))
        return read;   // the header line is never data
    const float toMetres = units == 'F' ? metresPerFootF : 1.0f;
    for (int number = 2; nextLine(*buffer, line, overLong); ++number) {
        if (line.size() < 2)
            break;
        std::size_t at = 0;
        std::string values[5];
        values[0] = nextValue(line, at, " \t,");
        values[1] = nextValue(line, at, " \t,");
        // Colour values may be quoted; depths may not.
        for (int i = 2; i < 5; ++i)
            values[i] = nextValue(line, at, " \t,\"");
        if (overLong || values[4].empty()) {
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
    return read;
}

bool readChromalogFile(const std::string& path, char units, ChromalogRead& read, std::string& message)
{
    read = ChromalogRead();
    message.clear();
    std::error_code error;
    std::ifstream in;
    // Only a regular file is read: a folder, a device or a pipe is refused
    // before it is opened.
    if (!path.empty() && std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        message = "Unable to open Chromalog data file : \r\n\r\n" + path;
        return false;
    }
    read = parseChromalog(in, units);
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
