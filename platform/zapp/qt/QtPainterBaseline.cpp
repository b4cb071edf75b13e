/*
 * Clears its one image to white on each draw, then paints the lines and after them the texts, so
 * no run builds on the last.
 */
#include "platform/zapp/qt/QtPainterBaseline.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

struct QtPainterBaseline::Image {
    QImage image;
};

QtPainterBaseline::QtPainterBaseline(int width, int height)
    : image_(std::make_unique<Image>(Image{QImage(width, height, QImage::Format_RGB32)}))
{
}

QtPainterBaseline::~QtPainterBaseline() = default;

void QtPainterBaseline::draw(const std::vector<BaselineLine>& lines, const std::vector<BaselineText>& texts,
                             const std::string& family, int pixelSize)
{
    image_->image.fill(Qt::white);
    QPainter p(&image_->image);
    p.setPen(QPen(Qt::black, 0));
    for (const auto& l : lines)
        p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixelSize);
    p.setFont(font);
    // drawText wants the baseline, but the texts give their top: with an ascent of 12, a top of 10
    // is drawn at 22.
    double ascent = QFontMetricsF(font).ascent();
    for (const auto& t : texts)
        p.drawText(QPointF(t.x, t.y + ascent), QString::fromStdString(t.text));
}
