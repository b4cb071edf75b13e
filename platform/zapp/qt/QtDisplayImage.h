#pragma once
// A display that paints into an image in memory, white at first. It counts as
// a screen display.
#include "platform/zapp/qt/QtDisplay.h"

#include <string>

class QtDisplayImage : public QtDisplay {
public:
    QtDisplayImage(int width, int height, double dotsPerInch = 96.0);
    ~QtDisplayImage() override;

    zDimension sizeMm() const override;
    zDimension sizeDevice() const override;

    void clear(zColor color = zColor(255, 255, 255));
    zColor pixel(int x, int y) const;
    // Writes the image (the format follows the file name); false when it cannot.
    bool save(const std::string& path) const;

    struct Image;

private:
    std::unique_ptr<Image> image_;
};
