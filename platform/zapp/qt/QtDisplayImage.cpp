/*
 * Gives the shared painting code a QImage as its device. The constructor sizes the image, whitens
 * it and opens it for painting, and figures then land in it through the base class; pixel(),
 * save() and the size queries read that same image.
 */
#include "platform/zapp/qt/QtDisplayImage.h"

#include "platform/zapp/qt/QtDisplayImpl.h"

#include <QImage>

#include <algorithm>
#include <cmath>

struct QtDisplayImage::Image {
    QImage image;
    double dpi;
};

QtDisplayImage::QtDisplayImage(int width, int height, double dotsPerInch)
    : QtDisplay(zDisplayScreen),
      image_(std::make_unique<Image>(Image{QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32),
                                           dotsPerInch > 0 ? dotsPerInch : 96.0}))
{
    // 96 dpi gives 96 / 0.0254 = 3779.5, stored as 3780; sizeMm() uses the exact dpi instead.
    int dpm = int(std::lround(image_->dpi / 0.0254));
    image_->image.setDotsPerMeterX(dpm);
    image_->image.setDotsPerMeterY(dpm);
    image_->image.fill(Qt::white);
    d->begin(&image_->image);
}

QtDisplayImage::~QtDisplayImage()
{
    // image_ is destroyed before the base class's painter, so painting has to end here.
    d->end();
}

zDimension QtDisplayImage::sizeMm() const
{
    return {int(image_->image.width() * 25.4 / image_->dpi), int(image_->image.height() * 25.4 / image_->dpi)};
}

zDimension QtDisplayImage::sizeDevice() const { return {image_->image.width(), image_->image.height()}; }

void QtDisplayImage::clear(zColor color)
{
    image_->image.fill(QColor(color.r, color.g, color.b));
}

zColor QtDisplayImage::pixel(int x, int y) const
{
    if (!image_->image.valid(x, y))
        return {};
    QRgb p = image_->image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

bool QtDisplayImage::save(const std::string& path) const
{
    return image_->image.save(QString::fromStdString(path));
}
