#pragma once
// Offscreen pictures of panels for the tests that look at what is drawn: one
// pixel is one logical unit (0.1 mm); with VX_RENDER_DIR set the picture is
// kept there as a PNG to be viewed.
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"

#include <cstdlib>
#include <memory>
#include <string>

inline std::unique_ptr<QtDisplayImage> pictureDisplay(int width, int height)
{
    ensureGuiApplication();
    auto image = std::make_unique<QtDisplayImage>(width, height, 254);
    image->setMapMode(MM_ISOTROPIC);
    image->setWindowExt(1, 1);
    image->setViewportExt(1, 1);
    image->setBackMode(TRANSPARENT);
    return image;
}

inline void keepPicture(const QtDisplayImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("VX_RENDER_DIR"))
        image.save(std::string(folder) + "/" + name + ".png");
}

// How many pixels of the rectangle [x0, x1) × [y0, y1) have the colour.
inline int pixelsOf(const QtDisplayImage& image, zColor colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int px = x0; px < x1; ++px)
        for (int py = y0; py < y1; ++py)
            if (image.pixel(px, py) == colour)
                ++n;
    return n;
}
