#pragma once
// The logo in the corner of the chart header: not a picture but a small
// drawing program, the text file "logo.dat" in the program's working folder,
// one command a line (text, lines, rectangles, circles, ellipses, polygons,
// with pens, brushes and fonts of the user's choice). The file is read once,
// when the logo is made; drawing only interprets the lines read.
//
// The file comes from outside, so every line has a defined meaning: a value
// that is missing or no number counts as 0, numbers are kept within what a
// page can hold, a line longer than 289 characters keeps its first 289 (the
// rest is not taken for another line), and a polygon that the file leaves
// open is not drawn.
#include <string>
#include <vector>

class zDisplay;

class Logo {
public:
    // Reads the logo file of the logo folder.
    Logo();
    // Reads the given file.
    explicit Logo(const std::string& path);

    // True when the file was opened and read, also when it held no command.
    bool fileRead() const { return fileRead_; }
    // The command lines, without blank and comment lines, trimmed in front.
    const std::vector<std::string>& lines() const { return lines_; }

    // Interprets the lines; the reference point is the top right corner of
    // the logo area (page millimetres).
    void draw(zDisplay* display, float referenceX, float referenceY) const;

private:
    void read(const std::string& path);

    std::vector<std::string> lines_;
    bool fileRead_ = false;
};

// The logo file the headers read: "logo.dat" in the logo folder.
std::string logoFilePath();
// The folder of the logo file: the working folder at start-up until set
// (either separator is accepted).
void setLogoFolder(const std::string& folder);
