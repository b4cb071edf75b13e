#include "platform/zapp/qt/QtDisplayWidget.h"

#include "platform/zapp/qt/QtWidgetImage.h"

#include <QPaintEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

class ImageWidget final : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QtWidgetImage* image = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (image)
            image->paint(this, event->rect());
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (image)
            image->rebind();
    }
};

} // namespace

struct QtDisplayWidget::Parts {
    QPointer<ImageWidget> widget;
    std::unique_ptr<QtWidgetImage> image;
};

QtDisplayWidget::QtDisplayWidget(QWidget* parent) : parts_(std::make_unique<Parts>())
{
    parts_->widget = new ImageWidget(parent);
    parts_->image = std::make_unique<QtWidgetImage>(parts_->widget);
    parts_->widget->image = parts_->image.get();
}

QtDisplayWidget::~QtDisplayWidget()
{
    if (parts_->widget)
        parts_->widget->image = nullptr;
    parts_->image.reset();
    delete parts_->widget.data();
}

QWidget* QtDisplayWidget::widget() const { return parts_->widget; }

zDisplay& QtDisplayWidget::display() { return parts_->image->display(); }

void QtDisplayWidget::setPaintHandler(std::function<void(zDisplay&)> handler)
{
    parts_->image->setPaintHandler(std::move(handler));
    if (parts_->widget)
        parts_->widget->update();
}

void QtDisplayWidget::invalidate()
{
    parts_->image->invalidate();
    if (parts_->widget)
        parts_->widget->update();
}

void QtDisplayWidget::repaintNow()
{
    if (parts_->widget && parts_->widget->isVisible())
        parts_->widget->repaint();
    else
        parts_->image->render();
}

void QtDisplayWidget::resize(int width, int height)
{
    if (!parts_->widget)
        return;
    parts_->widget->resize(std::max(1, width), std::max(1, height));
    parts_->image->rebind();
}

zColor QtDisplayWidget::pixel(int x, int y) const { return parts_->image->pixel(x, y); }
