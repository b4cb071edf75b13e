/*
 * Decodes a picture through QImage and copies its colours, without alpha, into a row-ordered
 * vector; a failed load returns early and leaves the output as it was.
 */
#include "platform/zapp/qt/QtImageFile.h"

#include <QImage>

bool readImageFile(const std::string& path, ImageFilePixels& out)
{
    QImage image;
    if (!image.load(QString::fromStdString(path)))
        return false;
    out.width = image.width();
    out.height = image.height();
    out.pixels.clear();
    out.pixels.reserve(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            QRgb p = image.pixel(x, y);
            out.pixels.emplace_back(qRed(p), qGreen(p), qBlue(p));
        }
    return true;
}
