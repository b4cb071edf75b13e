#pragma once
// A screen display kept in an image the size of a widget: after an
// invalidation the paint handler draws the picture afresh into the image;
// anything drawn on the display between paint events (inverted marks) lands
// in the image and the widget is asked to show it. Internal to the Qt layer.
#include "platform/zapp/zDisplay.h"

#include <QColor>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;

class QtWidgetImage {
public:
    // `widget` gives the image its size and shows it; it may go first.
    explicit QtWidgetImage(QWidget* widget);
    ~QtWidgetImage();
    QtWidgetImage(const QtWidgetImage&) = delete;
    QtWidgetImage& operator=(const QtWidgetImage&) = delete;

    zDisplay& display();
    void setPaintHandler(std::function<void(zDisplay&)> handler);
    void setBackground(QColor colour);
    QColor background() const;
    // The picture is drawn afresh at the next render.
    void invalidate();
    bool isInvalid() const;
    // Follows the widget's size (a new size draws afresh).
    void rebind();
    // Brings the image up to date.
    void render();
    // Renders, then copies the area of the image onto the target.
    void paint(QWidget* target, const QRect& area);
    zColor pixel(int x, int y) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};
