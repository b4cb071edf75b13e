#pragma once
// The log data files a log panel reads: delimited text (depth, then one
// column per curve) and LAS (a header of "~" sections, then the data). Both
// are outside input: only regular files are opened, every line is read with
// a cap, a number that a float cannot hold reads as missing, and a bad file
// gives a message naming the file and leaves the panel without data.
#include "panels/LogTrace.h"

#include <istream>
#include <string>
#include <vector>

// What the header of a LAS file says about its data.
struct LasHeader {
    bool found = false;         // a "~" section was seen
    int dataLine = 0;           // 1-based line of the data section's "~A" (0: none seen)
    bool feet = false;          // the index curve's unit is feet
    bool wrapped = false;       // WRAP YES: several lines per depth
    bool hasNull = false;
    double nullValue = 0.0;     // the ~Well section's NULL value
    char delimiter = ' ';       // ',' or '\t' when DLM says so, else blanks and tabs
    std::vector<std::string> curves; // mnemonics in order, the index curve first
};

// Reads the header up to the data section, at most lineLimit lines (0 for
// no limit).
LasHeader scanLasText(std::istream& in, int lineLimit);
// The same on a file; an empty header when it cannot be opened.
LasHeader scanLasFile(const std::string& path, int lineLimit);
// The file names a LAS file: ".las" anywhere in its name, any letter case.
bool isLasName(const std::string& path);

extern const char* const wrappedLasMessage;

// What a read of a log file needs from its panel.
struct LogReadRequest {
    char inputUnits = 'M';      // 'F': depths are feet
    int dataStartRow = 2;       // 1-based line of the first data line
    float filterPercent = 0.0f;
    int columns[4] = {0, 0, 0, 0};
    float left[4] = {0, 0, 0, 0};
    float right[4] = {0, 0, 0, 0};
};

// Reads the data lines into records (depths in metres) with the % filter.
// False with the message in `error` when the data cannot be read.
bool readLogText(std::istream& in, const LasHeader& las, const LogReadRequest& request, LogItemsList& records,
                 std::string& error);
bool readLogData(const std::string& path, const LogReadRequest& request, LogItemsList& records, std::string& error);

// Merges one database curve's samples (in depth order) into the records as
// values of the trace: a sample within 0.01 of a record's depth goes into it,
// any other becomes a record of its own.
void mergeCurveSamples(LogItemsList& records, int trace, const std::vector<std::pair<double, float>>& samples);

// The column names a trace may choose from in a log file: a LAS file's
// curves after the index, or the titles of a delimited file's title row
// after the depth. False with the message in `error` for a wrapped LAS file
// or an over-long title row (the columns found are still given).
bool logFileColumns(const std::string& path, int titleRow, bool las, std::vector<std::string>& columns,
                    std::string& error);

// A data value of the readers' missing-value rule: from -999.25 to -999.0.
bool isMissingValue(double value);
