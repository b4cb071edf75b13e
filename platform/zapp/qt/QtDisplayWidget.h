#pragma once
// A window that shows a display's persistent image. A paint event that follows
// an invalidation clears the image and has the paint handler draw on the
// display; anything drawn on the display between paint events (inverted marks)
// lands in the image and is shown at the next paint event.
#include "platform/zapp/zDisplay.h"

#include <functional>
#include <memory>

class QWidget;

// The window goes with this object (or earlier, with its parent).
class QtDisplayWidget {
public:
    explicit QtDisplayWidget(QWidget* parent = nullptr);
    ~QtDisplayWidget();
    QtDisplayWidget(const QtDisplayWidget&) = delete;
    QtDisplayWidget& operator=(const QtDisplayWidget&) = delete;

    QWidget* widget() const;
    zDisplay& display();

    void setPaintHandler(std::function<void(zDisplay&)> handler);
    // The whole picture is drawn again at the next paint event.
    void invalidate();
    // Paints at once what is pending (into the image alone while hidden).
    void repaintNow();
    void resize(int width, int height);
    zColor pixel(int x, int y) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};
