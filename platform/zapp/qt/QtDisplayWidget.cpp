/*
 * Shows a persistent image in a plain Qt widget. Paint and resize events go from ImageWidget to
 * the QtWidgetImage, which supplies the display and takes the paint handler, while QtDisplayWidget
 * forwards its calls there and asks the widget for updates. The widget's parent may delete the
 * widget first, so the forwarding code tests the pointer before using it.
 */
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

struct QtDisplayWidget::State {
    QPointer<ImageWidget> widget;
    std::unique_ptr<QtWidgetImage> image;
};

QtDisplayWidget::QtDisplayWidget(QWidget* parent) : state_(std::make_unique<State>())
{
    state_->widget = new ImageWidget(parent);
    state_->image = std::make_unique<QtWidgetImage>(state_->widget);
    state_->widget->image = state_->image.get();
}

QtDisplayWidget::~QtDisplayWidget()
{
    // The widget loses its pointer to the image before the image goes, as a late paint event would
    // still follow it. When the parent was first, the delete below gets null and does nothing.
    if (state_->widget)
        state_->widget->image = nullptr;
    state_->image.reset();
    delete state_->widget.data();
}

QWidget* QtDisplayWidget::widget() const { return state_->widget; }

zDisplay& QtDisplayWidget::display() { return state_->image->display(); }

void QtDisplayWidget::setPaintHandler(std::function<void(zDisplay&)> handler)
{
    state_->image->setPaintHandler(std::move(handler));
    if (state_->widget)
        state_->widget->update();
}

void QtDisplayWidget::invalidate()
{
    state_->image->invalidate();
    if (state_->widget)
        state_->widget->update();
}

void QtDisplayWidget::repaintNow()
{
    // A hidden widget gets no paint event from repaint(), so the image is rendered directly.
    if (state_->widget && state_->widget->isVisible())
        state_->widget->repaint();
    else
        state_->image->render();
}

void QtDisplayWidget::resize(int width, int height)
{
    if (!state_->widget)
        return;
    state_->widget->resize(std::max(1, width), std::max(1, height));
    state_->image->rebind();
}

zColor QtDisplayWidget::pixel(int x, int y) const { return state_->image->pixel(x, y); }
