#include "panels/LogSources.h"

#include "chart/LogFilePath.h"
#include "db/DepthText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

const char* const wrappedLasMessage =
    "Log file must be imported: charts cannot process multiple lines per depth stop in LAS file";

namespace {

constexpr std::size_t headerLineCap = 1022;
constexpr std::size_t dataLineCap = 4096;
constexpr int maxFields = 102;
// Beyond what a float holds a value cannot be drawn or stored.
constexpr double largestValue = 3.0e38;

// The lines of a stream without their breaks (and a '\r' before one), each
// at most `cap` characters: the rest of a longer line is passed over, so
// that line numbers stay those of the file. A last line without a break
// counts.
class LineReader {
public:
    LineReader(std::istream& in, std::size_t cap) : in_(in), buffer_(cap + 1) {}

    // False at the end of the stream; the line lives until the next call.
    bool next(std::string_view& line)
    {
        const std::size_t cap = buffer_.size() - 1;
        in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        std::size_t got = static_cast<std::size_t>(in_.gcount());
        if (in_.fail() && !in_.eof() && got == cap) {
            in_.clear();
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        } else if (got == 0 && (in_.fail() || in_.eof())) {
            return false;
        } else if (!in_.eof() || (got > 0 && buffer_[got - 1] == '\0')) {
            --got; // the line break, counted but not stored
        }
        line = std::string_view(buffer_.data(), got);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::istream& in_;
    std::vector<char> buffer_;
};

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

// A whole cell as a number; false for an empty cell, a cell that holds
// anything besides one number, or a number beyond a float.
bool cellNumber(std::string_view cell, double& value)
{
    cell = trimmed(cell);
    if (!cell.empty() && cell.front() == '+')
        cell.remove_prefix(1);
    if (cell.empty())
        return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() && std::isfinite(value) &&
           std::fabs(value) <= largestValue;
}

// A delimited line with a comma is split at each comma.
char lineDelimiter(std::string_view line)
{
    return line.find(',') != std::string_view::npos ? ',' : ' ';
}

// The cells of a data line. A delimiter character splits at each one, so
// that an empty cell keeps its place; blanks split at every run of blanks
// and tabs.
void splitCells(std::string_view line, char delimiter, std::vector<std::string_view>& cells)
{
    cells.clear();
    if (delimiter != ' ') {
        std::size_t start = 0;
        while (static_cast<int>(cells.size()) < maxFields) {
            const std::size_t at = line.find(delimiter, start);
            cells.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos)
                break;
            start = at + 1;
        }
        return;
    }
    std::size_t i = 0;
    while (i < line.size() && static_cast<int>(cells.size()) < maxFields) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            cells.push_back(line.substr(start, i - start));
    }
}

// The value part of a LAS header line "MNEM.UNIT  value : description".
std::string_view headerValue(std::string_view line)
{
    std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::size_t i = dot + 1;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    std::string_view rest = line.substr(i);
    const std::size_t colon = rest.rfind(':');
    return trimmed(colon == std::string_view::npos ? rest : rest.substr(0, colon));
}

// A curve's mnemonic ends at its first '.' or blank.
std::string_view mnemonic(std::string_view line)
{
    const std::size_t end = line.find_first_of(". \t");
    return trimmed(line.substr(0, end));
}

std::string_view unitOf(std::string_view line)
{
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(dot + 1);
    return rest.substr(0, rest.find_first_of(" \t:"));
}

bool isFeetUnit(std::string_view unit)
{
    const std::string u = upper(unit);
    return u == "F" || u == "FT" || u == "FEET" || u == "FOOT";
}

} // namespace

bool isMissingValue(double value)
{
    return value >= -999.25 && value <= -999.0;
}

bool isLasName(const std::string& path)
{
    return upper(path).find(".LAS") != std::string::npos;
}

LasHeader scanLasText(std::istream& in, int lineLimit)
{
    LasHeader header;
    LineReader reader(in, headerLineCap);
    std::string_view line;
    char section = 0;
    bool curvesDone = false;
    for (int number = 1; (lineLimit <= 0 || number <= lineLimit) && reader.next(line); ++number) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        if (text.front() == '~') {
            header.found = true;
            const std::string name = upper(text);
            if (section == 'C')
                curvesDone = true;
            if (startsWith(name, "~A") || startsWith(name, "~LOG_DATA")) {
                header.dataLine = number;
                break;
            }
            section = startsWith(name, "~LOG_DEFINITION") ? 'C' : startsWith(name, "~LOG_") ? 'P' : name.size() > 1 ? name[1] : 0;
            continue;
        }
        if (!header.found)
            break; // not a LAS file
        const std::string name = upper(mnemonic(text));
        if (section == 'V') {
            const std::string value = upper(headerValue(text));
            if (name == "WRAP" && value.find("YES") != std::string::npos)
                header.wrapped = true;
            if (name == "DLM")
                header.delimiter = value == "COMMA" ? ',' : value == "TAB" ? '\t' : ' ';
        } else if (section == 'W' && name == "NULL") {
            double value = 0.0;
            if (cellNumber(headerValue(text), value)) {
                header.hasNull = true;
                header.nullValue = value;
            }
        } else if (section == 'C' && !curvesDone) {
            const std::string_view curve = mnemonic(text);
            if (curve.empty())
                continue;
            if (header.curves.empty())
                header.feet = isFeetUnit(unitOf(text));
            header.curves.emplace_back(curve);
        }
    }
    return header;
}

LasHeader scanLasFile(const std::string& path, int lineLimit)
{
    std::ifstream in;
    if (!openRegularFile(in, path))
        return {};
    return scanLasText(in, lineLimit);
}

bool readLogText(std::istream& in, const LasHeader& las, const LogReadRequest& request, LogItemsList& records,
                 std::string& error)
{
    if (las.found && las.wrapped) {
        error = wrappedLasMessage;
        return false;
    }
    if (las.found && las.dataLine == 0) {
        error = "The LAS file has no data section (~A)";
        return false;
    }
    float threshold[4];
    float kept[4];
    for (int i = 0; i < 4; ++i) {
        threshold[i] = std::fabs(request.right[i] - request.left[i]) * request.filterPercent * 0.01f;
        kept[i] = 0.0f;
    }
    // A LAS file's data follow its "~A" line, whatever the row fields say.
    const int firstData = las.found ? las.dataLine + 1 : std::max(1, request.dataStartRow);
    const char delimiter = las.found ? las.delimiter : ' ';

    LineReader reader(in, dataLineCap);
    std::string_view line;
    std::vector<std::string_view> cells;
    bool pending = false;
    LogRecord pendingRecord;
    for (int number = 1; reader.next(line); ++number) {
        if (number < firstData)
            continue;
        std::string_view text = line;
        if (las.found) {
            const std::string_view t = trimmed(text);
            if (t.empty() || t.front() == '#')
                continue;
            if (t.front() == '~')
                break;
        } else if (text.size() < 2) {
            break; // an empty line ends the data
        }
        // Cells split at each comma when the line has one, so that an empty
        // cell keeps its column.
        splitCells(text, las.found ? delimiter : lineDelimiter(text), cells);
        double depth = 0.0;
        if (cells.empty() || !cellNumber(cells[0], depth))
            continue;
        if (request.inputUnits == 'F')
            depth *= metresPerFoot;

        LogRecord record;
        record.depth = depth;
        int firstChange = 4;
        for (int i = 0; i < 4; ++i) {
            const int column = request.columns[i];
            if (column <= 0) {
                record.values[i] = 0.0f;
                continue;
            }
            double value = 0.0;
            const bool present = column < static_cast<int>(cells.size()) && cellNumber(cells[column], value) &&
                                 !isMissingValue(value) &&
                                 !(las.hasNull && value == las.nullValue);
            record.values[i] = present ? static_cast<float>(value) : kept[i];
            if (firstChange == 4 && std::fabs(record.values[i] - kept[i]) > threshold[i])
                firstChange = i;
        }
        if (firstChange == 4) {
            pending = true;
            pendingRecord = record;
            continue;
        }
        for (int i = firstChange; i < 4; ++i)
            if (request.columns[i] > 0)
                kept[i] = record.values[i];
        if (pending)
            records.append(pendingRecord);
        pending = false;
        records.append(record);
    }
    if (pending)
        records.append(pendingRecord);
    return true;
}

bool readLogData(const std::string& path, const LogReadRequest& request, LogItemsList& records, std::string& error)
{
    std::ifstream in;
    if (!openRegularFile(in, path)) {
        error = "Unable to open log data file : \r\n\r\n" + path;
        return false;
    }
    const LasHeader las = scanLasText(in, 0);
    in.clear();
    in.seekg(0);
    if (!readLogText(in, las, request, records, error)) {
        error += ": " + path;
        return false;
    }
    return true;
}

void mergeCurveSamples(LogItemsList& records, int trace, const std::vector<std::pair<double, float>>& samples)
{
    auto record = [trace](double depth, float value) {
        LogRecord r;
        r.depth = depth;
        r.values[trace] = value;
        return r;
    };
    if (records.empty()) {
        for (const auto& [depth, value] : samples)
            records.append(record(depth, value));
        return;
    }
    auto at = records.begin();
    for (const auto& [depth, value] : samples) {
        while (at != records.end() && at->depth <= depth - 0.01)
            ++at;
        if (at != records.end() && std::fabs(at->depth - depth) < 0.01)
            at->values[trace] = value;
        else
            at = records.insertBefore(at, record(depth, value));
    }
}

bool logFileColumns(const std::string& path, int titleRow, bool las, std::vector<std::string>& columns,
                    std::string& error)
{
    columns.clear();
    if (las) {
        const LasHeader header = scanLasFile(path, 0);
        if (header.wrapped) {
            error = wrappedLasMessage;
            return false;
        }
        // The first curve is the index, whatever its name.
        for (std::size_t i = 1; i < header.curves.size(); ++i)
            columns.push_back(header.curves[i]);
        return true;
    }
    std::ifstream in;
    if (!openRegularFile(in, path))
        return true;
    LineReader reader(in, headerLineCap);
    std::string_view line;
    bool read = false;
    for (int number = 1; number <= titleRow && (read = reader.next(line)); ++number) {
    }
    if (!read)
        return true;
    bool ok = true;
    if (line.size() >= headerLineCap) {
        error = "Log file header is too long, file should be split into separate columns of data";
        ok = false;
    }
    std::vector<std::string_view> cells;
    splitCells(line, lineDelimiter(line), cells);
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (!trimmed(cells[i]).empty())
            columns.emplace_back(trimmed(cells[i]));
    return ok;
}
