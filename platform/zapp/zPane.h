#pragma once
// A pane: a child window that paints itself, with optional scroll bars whose
// ranges and positions its owner sets; the scroller moves it.
#include "platform/zapp/zWindow.h"

#include <string>

enum class zOrientation { Horizontal, Vertical };

struct zDrawEvt {};
struct zSizeEvt {
    int width = 0;
    int height = 0;
};
struct zMouseEvt {
    int x = 0;
    int y = 0;
    int button = 0;   // 1 left, 2 right, 3 middle
    int modifiers = 0;
    int doubleClick = 0; // the second press of a double click
};

class zDisplay;
class zPaneScroller;

class zPane : public zWindow {
public:
    // A pane on the parent; when the parent was laid out from a template
    // holding pane control `paneId`, the pane takes its place.
    zPane(zWindow* parent, int paneId);
    ~zPane() override;

    int paneId() const { return paneId_; }

    // The pane's screen display. Its picture is kept in an image of the client
    // area: `draw` paints it afresh after an invalidation (on the background
    // colour), and marks drawn on it between paints stay until then.
    zDisplay* display();

    void setScrollBars(bool horizontal, bool vertical);
    void setScrollRange(zOrientation o, int minimum, int maximum);
    int scrollMin(zOrientation o) const;
    int scrollMax(zOrientation o) const;
    int scrollPos(zOrientation o) const;
    void setScrollPos(zOrientation o, int position);
    // How many positions show at once: the thumb's share of the track.
    void setScrollPage(zOrientation o, int positions);
    int scrollPage(zOrientation o) const;

    // The visible client area in pixels.
    zDimension clientSize() const;
    // The size of the screen in millimetres, as the display reports it.
    zDimension screenSizeMm() const;
    // The size of the screen in pixels.
    zDimension screenSizePixels() const;

    virtual int draw(zDrawEvt*) { return 1; }
    virtual int size(zSizeEvt*) { return 0; }
    virtual int mouseMove(zMouseEvt*) { return 0; }
    virtual int mouseButtonDown(zMouseEvt*) { return 0; }
    virtual int mouseButtonUp(zMouseEvt*) { return 0; }
    // Text dragged over the pane and dropped on it, at a point of the client
    // area in pixels; the pane accepts drops once it overrides these.
    virtual int dragOver(int, int) { return 0; }
    virtual int drop(int, int, const std::string&) { return 0; }

    // Starts a drag of the text from the pane; returns once it is dropped or
    // given up.
    void startTextDrag(const std::string& text);

    zPaneScroller* scroller() const { return scroller_; }

private:
    friend class zPaneScroller;
    int paneId_;
    zPaneScroller* scroller_ = nullptr;
};

// Moves a pane's scroll positions by lines and pages; a subclass repaints.
class zPaneScroller {
public:
    explicit zPaneScroller(zPane* pane);
    virtual ~zPaneScroller();

    zPane* pane() const { return pane_; }
    // Line and page moves, in tenths of a scroll position: an arrow of the
    // scroll bar moves a line, a click in its trough a page.
    void setLineMove(zOrientation o, int amount);
    void setPageMove(zOrientation o, int amount);
    int lineMove(zOrientation o) const;
    int pageMove(zOrientation o) const;

    // Sets the ranges from the pane's preferred size; 0 when nothing was set.
    virtual int initialRange() { return 0; }
    // Called after the scroll position changed.
    virtual void moved(zOrientation) {}

private:
    zPane* pane_;
    int lineMove_[2] = {10, 10};
    int pageMove_[2] = {100, 100};
};
