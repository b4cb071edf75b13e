/*
 * Puts the pane and its scroller on a Qt scroll area. Qt's events reach PaneWidget, which turns
 * them into kit events for its zPane; the pane works on the widget through casts that rely on the
 * constructor having made a PaneWidget. Either side may go first: detach clears the widget's link
 * to the pane, and a QPointer covers the other direction. The scroll bars hold the current
 * positions, and the scroller is told only which direction moved. Its line and page amounts count
 * ten to one scroll bar position.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/qt/QtWidgetImage.h"
#include "platform/zapp/zPane.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLayout>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

// The pane's window: a viewport that shows the pane's display, kept in an
// image of the viewport's size, with scroll bars whose ranges and positions
// the pane's owner sets.
class PaneWidget final : public QAbstractScrollArea {
public:
    PaneWidget(zPane* owner, QWidget* parent) : QAbstractScrollArea(parent), owner_(owner)
    {
        // Both bars stay hidden until setScrollBars allows them.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        // Promises Qt that paintEvent covers the area it is given, so Qt does not erase it first.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports moves only while a button is held.
        viewport()->setMouseTracking(true);
        setFrameShape(QFrame::NoFrame);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        image_ = std::make_unique<QtWidgetImage>(viewport());
        image_->setPaintHandler([this](zDisplay&) {
            if (owner_) {
                zDrawEvt e;
                owner_->draw(&e);
            }
        });
        // The thumb is as long as what shows; a click in the trough moves
        // the scroller's page, which may be less.
        for (QScrollBar* b : {horizontalScrollBar(), verticalScrollBar()}) {
            const zOrientation o = b == horizontalScrollBar() ? zOrientation::Horizontal : zOrientation::Vertical;
            QObject::connect(b, &QAbstractSlider::actionTriggered, this, [this, b, o](int action) {
                if (!owner_ || !owner_->scroller())
                    return;
                // Qt emits actionTriggered before the value changes, so value() is still the old
                // position and the one set here replaces Qt's own step. A page move of 200 makes
                // 20 positions: from 50 the bar goes to 70, even if the thumb is 35 long.
                const int page = std::max(1, owner_->scroller()->pageMove(o) / 10);
                if (action == QAbstractSlider::SliderPageStepAdd)
                    b->setSliderPosition(b->value() + page);
                else if (action == QAbstractSlider::SliderPageStepSub)
                    b->setSliderPosition(b->value() - page);
            });
        }
    }
    // Called from the pane's destructor, since the widget can outlive the pane. Later events then
    // find no owner, and rendering finds no handler.
    void detach()
    {
        owner_ = nullptr;
        image_->setPaintHandler(nullptr);
    }
    QtWidgetImage& image() { return *image_; }

    // update only queues a paint event, and Qt merges those waiting, so several invalidations in a
    // row cost one repaint.
    void invalidateImage()
    {
        image_->invalidate();
        viewport()->update();
    }
    // repaint runs paintEvent before it returns. A hidden widget gets no paint events, so its
    // image is rendered directly.
    void paintImageNow()
    {
        if (isVisible())
            viewport()->repaint();
        else
            image_->render();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The background is read at each paint, so a change of colour needs no notice to the
        // widget, only a repaint.
        if (owner_ && owner_->native() && owner_->native()->background) {
            QColor wanted = qtColor(*owner_->native()->background);
            if (image_->background() != wanted)
                image_->setBackground(wanted);
        }
        image_->paint(viewport(), e->rect());
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // The image is rebound before the owner hears of the new size, so that whatever the owner
        // does in size() meets the new image. The size told is the viewport's, without the scroll
        // bars.
        image_->rebind();
        if (owner_) {
            zSizeEvt s{viewport()->width(), viewport()->height()};
            owner_->size(&s);
        }
    }
    // Qt calls this when a bar's value changes. The distances serve only to tell which direction
    // moved. A scroller decides itself what to redraw; without one the whole image is invalidated.
    void scrollContentsBy(int dx, int dy) override
    {
        if (!owner_)
            return;
        if (owner_->scroller()) {
            if (dx)
                owner_->scroller()->moved(zOrientation::Horizontal);
            if (dy)
                owner_->scroller()->moved(zOrientation::Vertical);
        } else {
            image_->invalidate();
        }
        viewport()->update();
    }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e, &zPane::mouseMove); }
    void mousePressEvent(QMouseEvent* e) override { forward(e, &zPane::mouseButtonDown); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e, &zPane::mouseButtonUp); }
    // The second press of a double click comes as a press that says so.
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e, &zPane::mouseButtonDown, 1); }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        // Qt sends the later move and drop events only if the drag is accepted here.
        if (e->mimeData()->hasText())
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (!owner_ || !e->mimeData()->hasText())
            return;
        const QPoint p = e->position().toPoint();
        owner_->dragOver(p.x(), p.y());
        e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        if (!owner_ || !e->mimeData()->hasText())
            return;
        const QPoint p = e->position().toPoint();
        owner_->drop(p.x(), p.y(), e->mimeData()->text().toStdString());
        e->acceptProposedAction();
    }

private:
    // Makes a kit event of a Qt mouse event and hands it to the given zPane method. Buttons become
    // 1 for left, 2 for right, 3 for middle and 0 for others; a move also gives 0, even with a
    // button held.
    void forward(QMouseEvent* e, int (zPane::*handler)(zMouseEvt*), int doubleClick = 0)
    {
        if (!owner_)
            return;
        zMouseEvt m;
        QPoint p = viewport()->mapFrom(this, e->position().toPoint());
        m.x = p.x();
        m.y = p.y();
        m.button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2
                 : e->button() == Qt::MiddleButton ? 3 : 0;
        // These are Qt's own modifier bits, passed on unchanged.
        m.modifiers = int(e->modifiers());
        m.doubleClick = doubleClick;
        (owner_->*handler)(&m);
    }

    // Not owned; null after detach.
    zPane* owner_;
    std::unique_ptr<QtWidgetImage> image_;
};

// A pane's invalidation draws its picture afresh.
struct PaneNative final : zWindowNative {
    explicit PaneNative(PaneWidget* w) : zWindowNative(w) {}
    // The cast holds because the constructor accepts only a PaneWidget. The result is null once Qt
    // has deleted the widget.
    PaneWidget* pane() const { return static_cast<PaneWidget*>(widget.data()); }
    void invalidate() override
    {
        if (PaneWidget* p = pane())
            p->invalidateImage();
    }
    void paintNow() override
    {
        if (PaneWidget* p = pane())
            p->paintImageNow();
    }
};

// Gives null for a null pane or one whose widget is gone; the callers then do nothing or return 0.
QScrollBar* bar(const zPane* p, zOrientation o)
{
    auto* w = static_cast<QAbstractScrollArea*>(qtWidget(p));
    if (!w)
        return nullptr;
    return o == zOrientation::Horizontal ? w->horizontalScrollBar() : w->verticalScrollBar();
}

int index(zOrientation o) { return o == zOrientation::Horizontal ? 0 : 1; }

} // namespace

// A paneId above 0 asks for the place of the control with that id. With no such control, or an id
// of 0 or less, the pane becomes a plain child of the parent's widget.
zPane::zPane(zWindow* parent, int paneId) : zWindow(parent, true, NoNative{}), paneId_(paneId)
{
    QWidget* host = qtWidget(parent);
    QWidget* place = paneId > 0 ? findControlWidget(host, paneId) : nullptr;
    auto* w = new PaneWidget(this, place ? place->parentWidget() : host);
    if (place) {
        // Take the place holder's place in its layout, or its rectangle.
        w->setObjectName(place->objectName());
        // The place holder gives up its name, so that a search for the control finds the pane.
        place->setObjectName(QString());
        QLayout* layout = place->parentWidget() ? place->parentWidget()->layout() : nullptr;
        if (layout && layout->replaceWidget(place, w))
            place->hide();
        else {
            // Both widgets have the same parent, so the rectangle can be copied as it is.
            w->setGeometry(place->geometry());
            place->hide();
        }
    }
    setNative(std::make_unique<PaneNative>(w));
}

zDisplay* zPane::display()
{
    auto* w = static_cast<PaneWidget*>(qtWidget(this));
    return w ? &w->image().display() : nullptr;
}

zPane::~zPane()
{
    if (auto* w = static_cast<PaneWidget*>(qtWidget(this)))
        w->detach();
}

void zPane::startTextDrag(const std::string& text)
{
    if (!native() || !native()->widget)
        return;
    auto* drag = new QDrag(native()->widget.data());
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    drag->setMimeData(data);
    // Returns only when the drag has ended, and other events may be handled meanwhile. The drag
    // owns its data, and Qt deletes the drag.
    drag->exec(Qt::CopyAction);
}

void zPane::setScrollBars(bool horizontal, bool vertical)
{
    auto* w = static_cast<QAbstractScrollArea*>(qtWidget(this));
    if (!w)
        return;
    // An allowed bar still shows only when its range has somewhere to scroll.
    w->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    w->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// A maximum below the minimum leaves a single position: 0 and -5 give 0 to 0. Qt moves the current
// value into the new range, which can itself cause a scroll.
void zPane::setScrollRange(zOrientation o, int minimum, int maximum)
{
    if (QScrollBar* b = bar(this, o))
        b->setRange(minimum, std::max(minimum, maximum));
}

int zPane::scrollMin(zOrientation o) const
{
    QScrollBar* b = bar(this, o);
    return b ? b->minimum() : 0;
}

int zPane::scrollMax(zOrientation o) const
{
    QScrollBar* b = bar(this, o);
    return b ? b->maximum() : 0;
}

int zPane::scrollPos(zOrientation o) const
{
    QScrollBar* b = bar(this, o);
    return b ? b->value() : 0;
}

// Qt limits the position to the range, so the range must be set first. A real change comes back
// through scrollContentsBy and so reaches the scroller.
void zPane::setScrollPos(zOrientation o, int position)
{
    if (QScrollBar* b = bar(this, o))
        b->setValue(position);
}

// Sets the length of the thumb; with a scroller attached, a click in the trough moves by the
// scroller's page instead.
void zPane::setScrollPage(zOrientation o, int positions)
{
    if (QScrollBar* b = bar(this, o))
        b->setPageStep(std::max(1, positions));
}

int zPane::scrollPage(zOrientation o) const
{
    QScrollBar* b = bar(this, o);
    return b ? b->pageStep() : 0;
}

zDimension zPane::clientSize() const
{
    auto* w = static_cast<QAbstractScrollArea*>(qtWidget(this));
    if (!w)
        return zDimension{};
    return zDimension{w->viewport()->width(), w->viewport()->height()};
}

// Measures the primary screen, whichever one the pane is on, in Qt's device-independent pixels.
zDimension zPane::screenSizePixels() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return zDimension{1024, 768};
    return zDimension{s->geometry().width(), s->geometry().height()};
}

zDimension zPane::screenSizeMm() const
{
    auto* w = static_cast<PaneWidget*>(qtWidget(this));
    return w ? w->image().display().sizeMm() : zDimension{271, 203};
}

// ---------------------------------------------------------------- zPaneScroller

zPaneScroller::zPaneScroller(zPane* pane) : pane_(pane)
{
    // The newest scroller takes over the pane.
    if (pane_)
        pane_->scroller_ = this;
}

zPaneScroller::~zPaneScroller()
{
    // A scroller that has been replaced must not cut off its successor. The pane must still exist
    // here.
    if (pane_ && pane_->scroller_ == this)
        pane_->scroller_ = nullptr;
}

// Keeps the full amount and gives the bar a tenth of it, at least 1: 25 makes a step of 2, and 5 a
// step of 1.
void zPaneScroller::setLineMove(zOrientation o, int amount)
{
    lineMove_[index(o)] = amount;
    if (QScrollBar* b = bar(pane_, o))
        b->setSingleStep(std::max(1, amount / 10));
}

// Replaces a thumb length set earlier, so setScrollPage has to come after this.
void zPaneScroller::setPageMove(zOrientation o, int amount)
{
    pageMove_[index(o)] = amount;
    // The thumb stays as long as the page until the pane tells what shows.
    if (QScrollBar* b = bar(pane_, o))
        b->setPageStep(std::max(1, amount / 10));
}

int zPaneScroller::lineMove(zOrientation o) const { return lineMove_[index(o)]; }
int zPaneScroller::pageMove(zOrientation o) const { return pageMove_[index(o)]; }
