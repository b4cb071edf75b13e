/*
 * Splits a text table into curve points a line at a time and converts depths to metres.
 * readTrvFile opens the file, hands the stream to parseTrv and turns its counts into a result and
 * a message. parseTrv fills nine numbers from each line, and the small converters bring them into
 * range before they are stored.
 */
#include "panels/TrvFile.h"

#include "chart/LogFilePath.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "platform/win/Files.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace {

constexpr const char* separators = " \t,";

double number(const std::string& text)
{
    // Infinity and NaN become 0 here, so the scaling and casts that follow only meet finite
    // numbers.
    const double value = leadingReal(text);
    return std::isfinite(value) ? value : 0.0;
}

float asFloat(double value)
{
    // The range is checked before the cast because converting a double beyond float's range is
    // undefined; 1e39 gives 0.
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
}

int asInt(double value)
{
    // Written as a negation so that NaN would also give 0. The cast then cuts towards zero: 7.9
    // becomes 7.
    if (!(std::fabs(value) < 2147483647.0))
        return 0;
    return static_cast<int>(value);
}

} // namespace

TrvRead parseTrv(std::istream& in, char units)
{
    TrvRead read;
    TextLineReader lines(in, trvLineLimit);
    std::string line;
    const double toMetres = units == 'F' ? static_cast<double>(metresPerFootF) : 1.0;
    const bool header = lines.next(line);   // never data
    for (int lineNo = 2; header && lines.next(line); ++lineNo) {
        if (line.size() < 2)
            break;
        if (lines.cut()) {
            if (read.linesPassedOver++ == 0)
                read.firstPassedOver = lineNo;
            continue;
        }
        double fields[9] = {};
        std::size_t at = 0;
        for (double& field : fields) {
            at = line.find_first_not_of(separators, at);
            if (at == std::string::npos)
                break;
            // The last field has no separator after it, so the line's size stands in for npos and
            // the next search ends the loop. Empty fields are not seen: "100,,5" puts 5 in the
            // second field, not the third.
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
        if (breaksCurve(p) && !read.points.empty() && breaksCurve(read.points.back()))
            continue;
        read.points.push_back(p);
    }
    // A failure part way also discards the points and counts gathered so far.
    if (lines.failed())
        read = TrvRead{{}, 0, 0, true};
    return read;
}

bool readTrvFile(const std::string& path, char units, std::vector<TRVBathy>& points, std::string& message)
{
    points.clear();
    message.clear();
    std::ifstream in;
    TrvRead read;
    if (openRegularFile(in, path))
        read = parseTrv(in, units);
    if (!in.is_open() || read.readFailed) {
        message = "Unable to open TRV data file : \r\n\r\n" + path;
        return false;
    }
    points = std::move(read.points);
    if (read.linesPassedOver > 0)
        message = "TRV data file : \r\n\r\n" + path + "\r\n\r\n" + std::to_string(read.linesPassedOver) +
                  " line(s) longer than " + std::to_string(trvLineLimit) +
                  " characters passed over, the first at line " + std::to_string(read.firstPassedOver) + ".";
    return true;
}
