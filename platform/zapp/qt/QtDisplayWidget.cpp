#include "platform/zapp/qt/QtDisplayWidget.h"

#include "platform/zapp/qt/QtDisplayImpl.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

class WidgetDisplay final : public QtDisplay {
public:
    explicit WidgetDisplay(QWidget* widget) : QtDisplay(zDisplayScreen), widget_(widget)
    {
        d->notify = widget;
    }
    ~WidgetDisplay() override { d->end(); }

    // The screen's size, as the canvas's mapping expects it.
    zDimension sizeMm() const override
    {
        if (QScreen* s = screen())
            return {int(s->physicalSize().width()), int(s->physicalSize().height())};
        return {};
    }
    zDimension sizeDevice() const override
    {
        if (QScreen* s = screen())
            return {s->size().width(), s->size().height()};
        return {};
    }

    Impl& impl() { return *d; }

private:
    QScreen* screen() const { return widget_ ? widget_->screen() : QGuiApplication::primaryScreen(); }

    QPointer<QWidget> widget_;
};

class ImageWidget final : public QWidget {
public:
    explicit ImageWidget(QtDisplayWidget::Parts& parts, QWidget* parent) : QWidget(parent), parts_(parts)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QtDisplayWidget::Parts& parts_;
};

} // namespace

struct QtDisplayWidget::Parts {
    using Impl = QtDisplay::Impl;

    QPointer<ImageWidget> widget;
    std::unique_ptr<WidgetDisplay> display;
    QImage image;
    std::function<void(zDisplay&)> handler;
    bool invalid = true;

    void rebind()
    {
        if (!widget)
            return;
        QSize size(std::max(1, widget->width()), std::max(1, widget->height()));
        if (image.size() == size && display->isOpen())
            return;
        display->impl().end();
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        display->impl().begin(&image);
        invalid = true;
    }

    // Brings the image up to date: after an invalidation the handler draws it afresh.
    void render()
    {
        if (!widget)
            return;
        rebind();
        Impl& impl = display->impl();
        impl.notifyPending = false;
        if (!invalid)
            return;
        invalid = false;
        image.fill(Qt::white);
        if (handler) {
            impl.painting = true;
            handler(*display);
            impl.painting = false;
        }
    }

    void paint(QWidget* target, const QRect& area)
    {
        render();
        QPainter p(target);
        p.drawImage(area, image, area);
    }
};

void ImageWidget::paintEvent(QPaintEvent* event) { parts_.paint(this, event->rect()); }

void ImageWidget::resizeEvent(QResizeEvent*) { parts_.rebind(); }

QtDisplayWidget::QtDisplayWidget(QWidget* parent) : parts_(std::make_unique<Parts>())
{
    parts_->widget = new ImageWidget(*parts_, parent);
    parts_->display = std::make_unique<WidgetDisplay>(parts_->widget);
    parts_->rebind();
}

QtDisplayWidget::~QtDisplayWidget()
{
    parts_->display.reset();
    delete parts_->widget.data();
}

QWidget* QtDisplayWidget::widget() const { return parts_->widget; }

zDisplay& QtDisplayWidget::display() { return *parts_->display; }

void QtDisplayWidget::setPaintHandler(std::function<void(zDisplay&)> handler)
{
    parts_->handler = std::move(handler);
    invalidate();
}

void QtDisplayWidget::invalidate()
{
    parts_->invalid = true;
    if (parts_->widget)
        parts_->widget->update();
}

void QtDisplayWidget::repaintNow()
{
    if (parts_->widget && parts_->widget->isVisible())
        parts_->widget->repaint();
    else
        parts_->render();
}

void QtDisplayWidget::resize(int width, int height)
{
    if (!parts_->widget)
        return;
    parts_->widget->resize(std::max(1, width), std::max(1, height));
    parts_->rebind();
}

zColor QtDisplayWidget::pixel(int x, int y) const
{
    if (!parts_->image.valid(x, y))
        return {};
    QRgb p = parts_->image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}
