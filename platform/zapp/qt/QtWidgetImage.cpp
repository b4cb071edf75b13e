/*
 * Keeps a widget's picture in an image that a display draws on. paint() calls render(), which
 * first lets rebind() fit the image to the widget, then, if the picture is invalid, fills the
 * background and runs the handler; the wanted area is copied last. The invalid flag, set by the
 * setters, by invalidate() and by a new size, decides whether the handler runs.
 */
#include "platform/zapp/qt/QtWidgetImage.h"

#include "platform/zapp/qt/QtDisplayImpl.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

class WidgetDisplay final : public QtDisplay {
public:
    explicit WidgetDisplay(QWidget* widget) : QtDisplay(zDisplayScreen), widget_(widget) { d->notify = widget; }
    ~WidgetDisplay() override { d->end(); }

    // The screen's size, as the canvas's mapping expects it.
    zDimension sizeMm() const override
    {
        QScreen* s = screen();
        if (!s)
            return {271, 203};
        QSizeF mm = s->physicalSize();
        // Some screens report no size: take it from their resolution.
        if (mm.width() < 1 || mm.height() < 1) {
            // Derives millimetres from pixels: 1920 pixels at 96 dots per inch give 1920 * 25.4 /
            // 96 = 508 mm.
            double dpi = s->logicalDotsPerInch() > 0 ? s->logicalDotsPerInch() : 96.0;
            mm = QSizeF(s->size().width() * 25.4 / dpi, s->size().height() * 25.4 / dpi);
        }
        return {int(mm.width()), int(mm.height())};
    }
    zDimension sizeDevice() const override
    {
        if (QScreen* s = screen())
            return {s->size().width(), s->size().height()};
        return {};
    }
    // What the window shows: its client area.
    zRect visibleArea() const override
    {
        // The guarded pointer turns null when the widget is deleted first, and the area is then
        // empty.
        if (!widget_)
            return {};
        return {0, 0, widget_->width(), widget_->height()};
    }

    Impl& impl() { return *d; }

private:
    QScreen* screen() const { return widget_ ? widget_->screen() : QGuiApplication::primaryScreen(); }

    QPointer<QWidget> widget_;
};

} // namespace

struct QtWidgetImage::State {
    using Impl = QtDisplay::Impl;

    QPointer<QWidget> widget;
    // Declared before the image, so members left to themselves would destroy the image first; the
    // destructor therefore resets the display by hand.
    std::unique_ptr<WidgetDisplay> display;
    QImage image;
    QColor background = Qt::white;
    std::function<void(zDisplay&)> handler;
    bool invalid = true;
};

QtWidgetImage::QtWidgetImage(QWidget* widget) : state_(std::make_unique<State>())
{
    state_->widget = widget;
    state_->display = std::make_unique<WidgetDisplay>(widget);
    rebind();
}

QtWidgetImage::~QtWidgetImage()
{
    // The painter lets go of the image before the image goes.
    state_->display.reset();
}

zDisplay& QtWidgetImage::display() { return *state_->display; }

void QtWidgetImage::setPaintHandler(std::function<void(zDisplay&)> handler)
{
    state_->handler = std::move(handler);
    invalidate();
}

void QtWidgetImage::setBackground(QColor colour)
{
    state_->background = colour;
    invalidate();
}

QColor QtWidgetImage::background() const { return state_->background; }

void QtWidgetImage::invalidate() { state_->invalid = true; }

bool QtWidgetImage::isInvalid() const { return state_->invalid; }

void QtWidgetImage::rebind()
{
    State& p = *state_;
    if (!p.widget)
        return;
    // At least one pixel each way, because an image of zero width or height is null and cannot be
    // painted on.
    QSize size(std::max(1, p.widget->width()), std::max(1, p.widget->height()));
    if (p.image.size() == size && p.display->isOpen())
        return;
    // Painting must end before the image it draws on is replaced, and begins again only on the new
    // one.
    p.display->impl().end();
    p.image = QImage(size, QImage::Format_RGB32);
    p.image.fill(p.background);
    p.display->impl().begin(&p.image);
    p.invalid = true;
}

void QtWidgetImage::render()
{
    State& p = *state_;
    if (!p.widget)
        return;
    rebind();
    State::Impl& impl = p.display->impl();
    impl.notifyPending = false;
    if (!p.invalid)
        return;
    // Cleared before the handler runs, so an invalidate() made inside the handler survives and the
    // next render draws again.
    p.invalid = false;
    p.image.fill(p.background);
    if (p.handler) {
        impl.painting = true;
        p.handler(*p.display);
        impl.painting = false;
    }
}

void QtWidgetImage::paint(QWidget* target, const QRect& area)
{
    render();
    QPainter painter(target);
    // Image and widget share coordinates, so one rectangle serves as source and target.
    painter.drawImage(area, state_->image, area);
}

zColor QtWidgetImage::pixel(int x, int y) const
{
    // A point outside the image gives the default colour.
    if (!state_->image.valid(x, y))
        return {};
    QRgb p = state_->image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}
