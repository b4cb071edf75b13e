#include "app/canvas/MainPane1.h"

#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "db/Preferences.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zApp.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

MainPane1* chartCanvas = nullptr;

namespace {

// One logical unit is 0.1 mm.
constexpr float unitsPerMm = 10.0f;

vxFont* noticeFont(int height)
{
    zLogFont f;
    f.height = height;
    f.weight = 700;
    f.faceName = "Arial";
    return new vxFont(f);
}

} // namespace

myScroller::myScroller(zPane* pane) : zPaneScroller(pane) {}

void myScroller::moved(zOrientation) { pane()->invalidate(); }

MainPane1::MainPane1(zWindow* parent, int paneId) : zPane(parent, paneId)
{
    zDisplay* d = display();
    screenMm_ = d->sizeMm();
    d->setMapMode(MM_ISOTROPIC);
    // One screen pixel covers 3 logical units at zoom 1, whatever the screen.
    d->setWindowExt(int(unitsPerMm * screenMm_.width), -int(unitsPerMm * screenMm_.height));
    d->setViewportExt(int(unitsPerMm * screenMm_.width / 3), -int(unitsPerMm * screenMm_.height / 3));
    d->setBackMode(TRANSPARENT);

    setScrollBars(true, true);
    scroller_ = new myScroller(this);
    for (zOrientation o : {zOrientation::Horizontal, zOrientation::Vertical}) {
        scroller_->setLineMove(o, 240);
        scroller_->setPageMove(o, 960);
    }

    font_.reset(createFont(chartFontFace.c_str(), 0.0f, 3.0f, 400, 0, 0));
    {
        // The pane's font stays pushed for the pane's life.
        ScopedLock lock(d);
        d->pushFont(font_.get());
    }
    show();
}

MainPane1::~MainPane1()
{
    if (chartCanvas == this)
        chartCanvas = nullptr;
    if (zDisplay* d = display())
        d->popFont();
    delete scroller_;
}

zDisplay* MainPane1::currentDisplay() { return displays_.empty() ? display() : displays_.back(); }

void MainPane1::pushDisplay(zDisplay* d) { displays_.push_back(d); }

void MainPane1::popDisplay()
{
    if (!displays_.empty())
        displays_.pop_back();
}

void MainPane1::setZoom(float factor)
{
    zoom_ = factor;
    display()->setWindowExt(int(unitsPerMm * factor * screenMm_.width), -int(unitsPerMm * factor * screenMm_.height));
    scroller_->initialRange();
    patternDetail = factor > 3.0f ? 0 : 1;
    // The screen's fonts measure a text in chart units differently at
    // another zoom: what fits in a zone may change.
    if (chartDocument)
        chartDocument->chartChanged(ChartChange::Drawing);
    invalidate();
    updateScrollLimits();
}

void MainPane1::updateScrollLimits()
{
    zDisplay* d = display();
    ScopedLock lock(d);
    zPoint origin = d->windowOrg();
    float px = origin.x / unitsPerMm;
    float py = origin.y / unitsPerMm;
    zRect shown = d->visibleArea();
    zPoint a = d->dpToLp({shown.left, shown.top});
    zPoint b = d->dpToLp({shown.right, shown.bottom});
    float vw = float(b.x - a.x) * 0.1f;
    float vh = float(b.y - a.y) * 0.1f;
    if (px > chartWidth)
        px = 0;
    const float extentHeight = chartExtentHeight(d);
    scrolledFootnotes_ = extentHeight - chartHeight;
    if (py > extentHeight)
        py = 0;
    auto limit = [this](zOrientation o, float extent, float seen, float position) {
        // An arrow moves a twentieth of what shows, a click in the trough
        // what shows less that line, and the thumb is as long as what shows.
        const int shown = std::max(1, int(seen));
        const int line = std::max(1, shown / 20);
        scroller_->setLineMove(o, 10 * line);
        scroller_->setPageMove(o, 10 * std::max(1, shown - line));
        setScrollPage(o, shown);
        if (extent > seen) {
            setScrollRange(o, 0, int(2.0f + extent - seen));
            setScrollPos(o, int(position));
        } else {
            setScrollRange(o, 0, 0);
            setScrollPos(o, 0);
        }
    };
    limit(zOrientation::Horizontal, chartWidth, vw, px);
    limit(zOrientation::Vertical, extentHeight, vh, py);
}

void MainPane1::showTopLeft()
{
    {
        // The limits read the position from the origin the last paint set.
        zDisplay* d = display();
        ScopedLock lock(d);
        d->setWindowOrg(0, 0);
    }
    for (zOrientation o : {zOrientation::Horizontal, zOrientation::Vertical})
        setScrollPos(o, 0);
    invalidate();
    updateScrollLimits();
}

void MainPane1::getPreferredSize(zDimension& size) const
{
    size = zDimension{1, 1};
    if (chartWidth > 0) {
        size.width = int(unitsPerMm * chartWidth / zoom_) + 1;
        size.height = int(unitsPerMm * chartExtentHeight() / zoom_) + 1;
    }
}

void MainPane1::deviceToChart(zPoint device, float& x, float& y)
{
    zPoint logical = currentDisplay()->dpToLp(device);
    x = logical.x * 0.1f;
    y = logical.y * 0.1f;
}

// The mouse edits data in data mode; in design mode it selects panels.
int MainPane1::mouseButtonDown(zMouseEvt* e)
{
    // A press is one user action: its editing dialogs' preferences are said once.
    OnePreferenceMessage action;
    if (e->button < 1 || e->button > 3)
        return 0;
    if (!dataMode) {
        designModePress(e);
        return 0;
    }
    float x = 0, y = 0;
    deviceToChart({e->x, e->y}, x, y);
    // The kit hands on the platform's key bits (Qt's Shift and Control).
    const int keys = (e->modifiers & 0x02000000 ? EDIT_SHIFT : 0) | (e->modifiers & 0x04000000 ? EDIT_CONTROL : 0);
    dataModePress(x, y, e->button, keys);
    if (e->button == 2) {
        // The menu takes the release, and its command may repaint the chart.
        eraseDragMarks();
        dataModePopupMenu(e);
    }
    return 0;
}

int MainPane1::mouseButtonUp(zMouseEvt* e)
{
    OnePreferenceMessage action;
    float x = 0, y = 0;
    deviceToChart({e->x, e->y}, x, y);
    if (e->button == 1 && dataMode) {
        dataModeRelease(x, y);
    } else if (e->button == 2 || e->button == 3) {
        if (dataMode)
            eraseDragMarks();
    }
    // Any release ends the drag.
    if (editor_)
        editor_->endDrag();
    return 0;
}

int MainPane1::mouseMove(zMouseEvt* e)
{
    float x = 0, y = 0;
    deviceToChart({e->x, e->y}, x, y);
    if (dataMode)
        dataModeMove(x, y);
    return 0;
}

int MainPane1::dragOver(int px, int py)
{
    float x = 0, y = 0;
    deviceToChart({px, py}, x, y);
    dragOverText(x, y);
    return 1;
}

int MainPane1::drop(int px, int py, const std::string& text)
{
    OnePreferenceMessage action;
    float x = 0, y = 0;
    deviceToChart({px, py}, x, y);
    dropText(text, x, y);
    return 1;
}

int MainPane1::size(zSizeEvt*)
{
    invalidate();
    updateScrollLimits();
    return 0;
}

void MainPane1::clearLocHandles()
{
    for (zRect& r : locHandles_)
        r = zRect{};
    // An edit does not outlive a change of mode or its panel: the next press
    // starts afresh (a line edit's pick and handles included).
    if (editor_) {
        eraseDragMarks();
        editor_.reset();
        editorType_ = 0;
    }
}

void MainPane1::drawSuspendedNotice(zDisplay* d)
{
    const struct {
        int height;
        int y;
        const char* text;
    } lines[] = {{100, 10, "Drawing suspended."}, {80, 110, "(Press Redraw button again to reactivate chart drawing)"}};
    for (const auto& line : lines) {
        ScopedFont font(d, noticeFont(line.height));
        d->TextOutA(10, line.y, line.text, int(std::char_traits<char>::length(line.text)));
    }
}

int MainPane1::draw(zDrawEvt*)
{
    zDisplay* d = currentDisplay();
    // The canvas image is painted afresh: the inverted marks on it go with
    // it, and inverting them again would draw them back.
    if (d == display())
        forgetDragMarks();
    {
        ScopedLock lock(d);
        switch (d->kind()) {
        case zDisplayScreen:
            d->setWindowOrg(int(unitsPerMm) * scrollPos(zOrientation::Horizontal),
                            int(unitsPerMm) * scrollPos(zOrientation::Vertical));
            break;
        case zDisplayMetafile:
            // The whole chart and half a millimetre more.
            d->setWindowOrg(0, 0);
            d->setWindowExt(int(unitsPerMm * chartWidth + 5.0f), int(unitsPerMm * chartExtentHeight(d) + 5.0f));
            break;
        default:
            break;  // a printer keeps the mapping of its print job
        }
        if (drawingSuspended && d->kind() == zDisplayScreen)
            drawSuspendedNotice(d);
        else if (chartDocument)
            chartDocument->paint(d);
    }
    // The footnotes below the chart are stacked by the layout: the scroll
    // range takes in what a change since it was set made of them.
    if (d == display() && chartExtentHeight(d) - chartHeight != scrolledFootnotes_)
        zApp::post([] {
            if (chartCanvas)
                chartCanvas->updateScrollLimits();
        });
    afterPaint();
    return 1;
}

// What the panels could not do inside the paint: a message is shown once the
// paint is over, and lithology patterns a fill met but the list lacked are
// loaded then, after which the chart paints again with them.
void MainPane1::afterPaint()
{
    std::string text = takePendingMessage();
    if (!text.empty())
        zApp::post([text] { reportDbError(text); });
    if (lithPatList.hasRequests())
        zApp::post([] {
            if (lithPatList.loadRequested() > 0 && chartCanvas && chartDocument) {
                chartDocument->chartChanged(ChartChange::Drawing);
                chartCanvas->invalidate();
            }
        });
}
