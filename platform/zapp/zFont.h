#pragma once
// A font as the Windows logical font describes it. Sizes are logical units:
// a positive height is the height of the character cell, a negative one the
// height of the characters alone; width 0 lets the device choose the width.
// Escapement and orientation are in tenths of a degree, counter-clockwise.
#include <string>
#include <utility>

struct zLogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned char charSet = 0;
    unsigned char outPrecision = 0;
    unsigned char clipPrecision = 0;
    unsigned char quality = 0;
    unsigned char pitchAndFamily = 0;
    std::string faceName;

    bool operator==(const zLogFont&) const = default;
};

class zFont {
public:
    explicit zFont(zLogFont logFont) : logFont_(std::move(logFont)) {}
    virtual ~zFont() = default;
    zFont(const zFont&) = default;
    zFont& operator=(const zFont&) = default;

    const zLogFont& logFont() const { return logFont_; }

private:
    zLogFont logFont_;
};
