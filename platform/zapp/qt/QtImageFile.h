#pragma once
// Pictures read from files (PNG and the other formats Qt reads), for the
// tests that compare what a display drew with a reference picture.
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

struct ImageFilePixels {
    int width = 0;
    int height = 0;
    std::vector<zColor> pixels;   // row by row from the top left

    zColor at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// False when the file cannot be read as a picture.
bool readImageFile(const std::string& path, ImageFilePixels& out);
