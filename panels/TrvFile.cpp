#include "panels/TrvFile.h"

#include "chart/LogFilePath.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace {

constexpr const char* separators = " \t,";

// The line without its line feed and the carriage return before it. False
// at the end of the input with nothing read; a last line without a line
// feed is a line.
bool nextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

double number(const std::string& text)
{
    const double value = leadingReal(text);
    return std::isfinite(value) ? value : 0.0;
}

float asFloat(double value)
{
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
}

int asInt(double value)
{
    if (!(std::fabs(value) < 2147483647.0))
        return 0;
    return static_cast<int>(value);
}

} // namespace

std::vector<TRVBathy> parseTrv(std::istream& in, char units)
{
    std::vector<TRVBathy> points;
    std::string line;
    if (!nextLine(in, line))
        return points;   // the header line is never data
    const double toMetres = units == 'F' ? static_cast<double>(metresPerFootF) : 1.0;
    while (nextLine(in, line)) {
        if (line.size() < 2)
            break;
        double fields[9] = {};
        std::size_t at = 0;
        for (double& field : fields) {
            at = line.find_first_not_of(separators, at);
            if (at == std::string::npos)
                break;
            const std::size_t end = std::min(line.find_first_of(separators, at), line.size());
            field = number(line.substr(at, end - at));
            at = end;
        }
        TRVBathy p;
        p.depth = asFloat(fields[0] * toMetres);
        p.value = asFloat(fields[1]);
        p.curve = asFloat(fields[2]);
        p.second = asFloat(fields[3]);
        p.marker = asInt(fields[4]);
        p.score = asInt(fields[5]);
        for (int i = 0; i < 3; ++i)
            p.reserved[i] = asInt(fields[6 + i]);
        points.push_back(p);
    }
    return points;
}

bool readTrvFile(const std::string& path, char units, std::vector<TRVBathy>& points, std::string& message)
{
    points.clear();
    std::ifstream in;
    if (!openRegularFile(in, path)) {
        message = "Unable to open TRV data file : \r\n\r\n" + path;
        return false;
    }
    points = parseTrv(in, units);
    return true;
}
