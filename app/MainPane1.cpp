/*
 * Keeps the chart's zoom and scroll state for the canvas pane. A change of zoom or of pane size
 * leads to updateScrollLimits, which compares the chart's extent with the part that fits in the
 * window. Scrolling just invalidates the pane, so that it is painted again at the new position.
 */
#include "app/MainPane1.h"

#include "model/StartupPreferences.h"

MainPane1* chartCanvas = nullptr;

myScroller::myScroller(zPane* pane) : zPaneScroller(pane) {}

void myScroller::moved(zOrientation) { pane()->invalidate(); }

MainPane1::MainPane1(zWindow* parent, int paneId) : zPane(parent, paneId)
{
    setScrollBars(true, true);
    scroller_ = new myScroller(this);
    for (zOrientation o : {zOrientation::Horizontal, zOrientation::Vertical}) {
        scroller_->setLineMove(o, 240);
        scroller_->setPageMove(o, 960);
    }
    show();
}

MainPane1::~MainPane1()
{
    // The global is cleared only if it points to this canvas, so destroying another one does not
    // disturb it.
    if (chartCanvas == this)
        chartCanvas = nullptr;
    delete scroller_;
}

void MainPane1::setZoom(float factor)
{
    // The new factor must be in place before updateScrollLimits runs below, because the visible
    // extent is computed from it.
    zoom_ = factor;
    scroller_->initialRange();
    patternDetail = factor > 3.0f ? 0 : 1;
    invalidate();
    updateScrollLimits();
}

void MainPane1::updateScrollLimits()
{
    float px = static_cast<float>(scrollPos(zOrientation::Horizontal));
    float py = static_cast<float>(scrollPos(zOrientation::Vertical));
    zDimension client = clientSize();
    // One pixel covers 0.3 x zoom mm.
    float vw = client.width * 0.3f * zoom_;
    // At zoom 2, a client 800 pixels high shows 480 mm. A chart 600 mm high then scrolls from 0 to
    // 122, the hidden 120 mm plus a margin of 2.
    float vh = client.height * 0.3f * zoom_;
    // A position beyond the chart, as after a smaller chart is loaded, goes back to the start and
    // not to the new end.
    if (px > chartWidth)
        px = 0;
    if (py > chartHeight)
        py = 0;
    if (chartWidth > vw) {
        setScrollRange(zOrientation::Horizontal, 0, static_cast<int>(2.0f + chartWidth - vw));
        setScrollPos(zOrientation::Horizontal, static_cast<int>(px));
    } else {
        setScrollRange(zOrientation::Horizontal, 0, 0);
        setScrollPos(zOrientation::Horizontal, 0);
    }
    if (chartHeight > vh) {
        setScrollRange(zOrientation::Vertical, 0, static_cast<int>(2.0f + chartHeight - vh));
        setScrollPos(zOrientation::Vertical, static_cast<int>(py));
    } else {
        setScrollRange(zOrientation::Vertical, 0, 0);
        setScrollPos(zOrientation::Vertical, 0);
    }
}

void MainPane1::getPreferredSize(zDimension& size) const
{
    size = zDimension{1, 1};
    if (chartWidth > 0) {
        size.width = static_cast<int>(10.0f * chartWidth / zoom_) + 1;
        size.height = static_cast<int>(10.0f * chartHeight / zoom_) + 1;
    }
}

int MainPane1::size(zSizeEvt*)
{
    invalidate();
    updateScrollLimits();
    return 0;
}

int MainPane1::draw(zDrawEvt*)
{
    // The page is the pane's white background until the chart paints on it.
    return 1;
}
