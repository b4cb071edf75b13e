#pragma once
// The product's wireline log tables, read only: the curves of a well
// (log_curve), the samples of one curve (log_trace, depths in metres) and the
// log defaults by curve abbreviation (LOGDEF). Abbreviations are outside
// input: they reach the database as bound values, never as SQL.
#include <string>
#include <vector>

struct CurveSample {
    double depth = 0.0;
    double value = 0.0;
};

// The samples of the well's curves of that abbreviation, by depth; false
// when the query failed (the SQL text and the driver's text are reported).
bool readCurveSamples(int wellId, const std::string& abbreviation, std::vector<CurveSample>& samples);

// The distinct abbreviations of the well's curves in order; false when the
// query failed (reported).
bool readWellCurveNames(int wellId, std::vector<std::string>& names);

// How many of the well's curves carry that abbreviation, as the samples'
// reader matches it; false when the query failed (reported).
bool readWellCurveCount(int wellId, const std::string& abbreviation, int& count);

struct LogDefault {
    std::string abr;
    std::string title;
    std::string units;
    double minimum = 0.0;
    double maximum = 100.0;
    bool logarithmic = false;
    int lineColour = 0; // red in the lowest byte, then green, then blue
};

// The LOGDEF row of the abbreviation (the last one read when there are
// several). Answers false when the query failed (reported) and sets found.
bool readLogDefault(const std::string& abbreviation, LogDefault& row, bool& found);
// Every LOGDEF row, by abbreviation; false when the query failed (reported
// after "Non Fatal Error : Cannot access the log data defaults table.").
bool readLogDefaults(std::vector<LogDefault>& rows);
