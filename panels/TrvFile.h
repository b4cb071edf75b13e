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

// A point whose curve position is this small or less is not drawn and breaks
// the curve.
inline bool breaksCurve(const TRVBathy& p)
{
    return !(p.curve > 0.0001f);
}

// What one read gave: the points in file order, and the lines passed over.
struct TrvRead {
    std::vector<TRVBathy> points;
    int linesPassedOver = 0;
    int firstPassedOver = 0;   // its line number in the file, from 1
    bool readFailed = false;   // the file could not be read to its end: no points
};

// Depths in feet when the unit is 'F', else metres; held in metres. Reading
// stops at the end or at the first line of fewer than two characters; a
// field a line lacks is 0. Of a run of points that break the curve only the
// first is kept: the rest draw nothing, and a file of lines that are no
// numbers is not held line by line.
TrvRead parseTrv(std::istream& in, char units);

// Reads the file, which must be a regular file that opens and reads to its
// end; false with the message for the user when it is not. A read that passed
// lines over is true with a message too.
bool readTrvFile(const std::string& path, char units, std::vector<TRVBathy>& points, std::string& message);
