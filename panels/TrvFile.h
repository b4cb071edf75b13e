#pragma once
// The TRV data file of a palaeobathymetry curve: a header line, then one
// point a line (depth, a first value, the curve position, a second position,
// the marker position, the score and three reserved integers), fields
// separated by any run of tabs, commas and blanks. The file comes from outside
// the program: it is read a line at a time, and a line longer than a data
// line can be is passed over, never held whole.
#include <istream>
#include <string>
#include <vector>

struct TRVBathy {
    float depth = 0.0f;       // metres
    float value = 0.0f;
    float curve = 0.0f;       // positions in columns of the environment axis
    float second = 0.0f;
    int marker = 0;
    int score = 0;            // 0 to 8
    int reserved[3] = {0, 0, 0};
};

inline constexpr std::size_t trvLineLimit = 498;

// What one read gave: the points in file order, and the lines passed over.
struct TrvRead {
    std::vector<TRVBathy> points;
    int linesPassedOver = 0;
    int firstPassedOver = 0;   // its line number in the file, from 1
    bool readFailed = false;   // the file could not be read to its end: no points
};

// Depths in feet when the unit is 'F', else metres; held in metres. Reading
// stops at the end or at the first line of fewer than two characters; a
// field a line lacks is 0.
TrvRead parseTrv(std::istream& in, char units);

// Reads the file, which must be a regular file that opens and reads to its
// end; false with the message for the user when it is not. A read that passed
// lines over is true with a message too.
bool readTrvFile(const std::string& path, char units, std::vector<TRVBathy>& points, std::string& message);
