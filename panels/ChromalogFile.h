#pragma once
// The chromalog data file: a header line, then one coloured depth interval a
// line (top, base, red, green, blue). The file comes from outside the
// program, so reading it never trusts its size, its numbers or its lines.
#include <istream>
#include <string>
#include <vector>

struct ChromalogInterval {
    float top = 0.0f;    // metres
    float base = 0.0f;
    unsigned char colour[4] = {0, 0, 0, 0};   // red, green, blue, 0
};

// What one read gave: the intervals in file order, and the data lines passed
// over (fewer than five values, or longer than a line may be).
struct ChromalogRead {
    std::vector<ChromalogInterval> intervals;
    int linesPassedOver = 0;
    int firstPassedOver = 0;   // its line number in the file, from 1
    bool readFailed = false;   // the file could not be read to its end: no intervals
};

inline constexpr std::size_t chromalogLineLimit = 498;

// Depths in feet when the unit is 'F', else metres; held in metres. Reading
// stops at the end or at the first line of fewer than two characters.
ChromalogRead parseChromalog(std::istream& in, char units);

// Reads the file at the path, which must be a regular file that opens and
// reads to its end. False, with the message for the user, when it is not; a read that passed lines
// over is true with a message too.
bool readChromalogFile(const std::string& path, char units, ChromalogRead& read, std::string& message);

// The file's name as the header shows it: after the path's last separator.
std::string chromalogFileName(const std::string& path);
