/*
 * Draws lines, shapes and text given in logical coordinates onto a Qt paint device. A change of
 * pen, brush, font, mapping or mode only sets a dirty bit through changed(); prepareShape() and
 * prepareText() turn the bits into painter settings just before something is drawn. On devices
 * that are not raster, connected lines are gathered into a run, which has to be flushed before any
 * other output or change of setting so that order and pen stay right. Output is possible only
 * between a successful begin() and end(); outside that the render methods return at once.
 */
#include "platform/zapp/qt/QtDisplayImpl.h"

#include "platform/zapp/qt/QtFonts.h"
#include "platform/zapp/qt/QtTextMeasurer.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zHatchStep.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QColor qcolor(zColor c) { return QColor(c.r, c.g, c.b); }

// A pen style's pattern in the pen's own units, `factor` of them a logical unit.
QList<qreal> dashPattern(int style, double factor)
{
    zDashPattern pattern = zPenPattern(style);
    QList<qreal> lengths;
    for (int i = 0; i < pattern.count; ++i)
        lengths.append(pattern.lengths[i] * factor);
    return lengths;
}

// A line of the given width in logical units: a one-pixel cosmetic line when it
// maps to a pixel or less, where the end point is left out as the system does.
QPen linePen(QColor color, double deviceWidth)
{
    // In Qt a width of 0 means a cosmetic pen, one pixel wide under any transform.
    QPen pen(color);
    if (deviceWidth <= 1.0) {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidthF(deviceWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

} // namespace

QtDisplay::QtDisplay(int kind) : zDisplay(kind), d(std::make_unique<Impl>(*this))
{
    installQtTextMeasurer();
}

QtDisplay::~QtDisplay()
{
    // Ending here draws any waiting run and releases the device, which therefore must still exist
    // at this point if painting is under way.
    d->end();
}

bool QtDisplay::isOpen() const { return d->painter.isActive(); }

bool QtDisplay::Impl::begin(QPaintDevice* target)
{
    // Ends painting on an earlier device first, so a display can be pointed at a new target
    // without an explicit end().
    end();
    device = target;
    if (!target || !painter.begin(target))
        return false;
    raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painterHasTextPen = false;
    // A fresh painter has Qt's default settings, so everything is marked as changed and applied
    // again at once.
    dirty = AllChanged;
    prepareShape();
    return true;
}

void QtDisplay::Impl::end()
{
    // The waiting lines need an active painter, so they go out before it is ended; flushRun()
    // would otherwise just discard them.
    flushRun();
    if (painter.isActive())
        painter.end();
    device = nullptr;
}

void QtDisplay::changed(unsigned what)
{
    // The run belongs to the old settings. It has to be drawn while the painter still holds them,
    // before the new bits can take effect.
    d->flushRun();
    d->dirty |= what;
    // The clip region is fixed in device units with the mapping of the moment.
    if ((what & ClipChanged) && d->painter.isActive())
        d->prepareShape();
}

void QtDisplay::Impl::prepareShape()
{
    if (dirty) {
        if (dirty & MappingChanged) {
            sx = display.scaleX();
            sy = display.scaleY();
            ox = display.originX();
            oy = display.originY();
            // Pen widths and font sizes are computed from the scale, so a new mapping makes both
            // stale. This has to precede the pen and font blocks below, which test these bits.
            dirty |= PenChanged | FontChanged;
        }
        // Widths and sizes have no direction, so the two scales are averaged without sign: 2 and
        // -1 give 1.5, and a pen of width 3 becomes 4.5 device units wide.
        double scale = (std::fabs(sx) + std::fabs(sy)) / 2;
        if (dirty & PenChanged) {
            const zPen* p = display.pen();
            zPen pen = p ? *p : zPen(zColor(0, 0, 0), PS_SOLID, 0);
            double width = std::max(0, pen.width()) * scale;
            if (pen.style() == PS_NULL) {
                shapePen = QPen(Qt::NoPen);
            } else {
                shapePen = linePen(qcolor(pen.color()), width);
                if (display.kind() == zDisplayScreen) {
                    // The system's styled lines: one pixel wide, the pattern in pixels.
                    if (width <= 1.0 && zPenPattern(pen.style()).count > 0)
                        shapePen.setDashPattern(dashPattern(pen.style(), 1.0 / kScreenPixelUnits));
                } else if (zPenIsPatterned(pen.style(), pen.width())) {
                    // On paper the pattern keeps the length the screen gives it on
                    // the page; pixels of a printer would make it look solid.
                    double unit = shapePen.isCosmetic() ? 1.0 : shapePen.widthF();
                    // Qt measures dashes in pen widths, so the pattern is divided by the width.
                    // With a scale of 4 and a pen 8 device units wide the factor is 0.5: a length
                    // of 20 becomes 10 pen widths, or 80 device units, which is 20 times the
                    // scale.
                    shapePen.setDashPattern(dashPattern(pen.style(), scale / unit));
                    // Round caps would lengthen each dash by half a pen width at both ends and eat
                    // into the gaps.
                    shapePen.setCapStyle(Qt::FlatCap);
                }
            }
            // While the text pen is in force the step at the end of this method sets the shape
            // pen, so setting it here too would be a wasted change.
            if (!painterHasTextPen)
                painter.setPen(shapePen);
        }
        if (dirty & BrushChanged) {
            const zBrush* b = display.brush();
            zBrush brush = b ? *b : zBrush(zColor(255, 255, 255));
            hatch = -1;
            if (brush.isHollow()) {
                shapeBrush = QBrush(Qt::NoBrush);
            } else if (brush.style() == BS_HATCHED) {
                // A hatched shape is drawn with no fill, and a hatch index of 0 or more tells the
                // render methods to call fillHatch() afterwards; -1 means no hatch.
                shapeBrush = QBrush(Qt::NoBrush);
                hatch = brush.hatch();
                hatchColor = qcolor(brush.color());
            } else {
                shapeBrush = QBrush(qcolor(brush.color()));
            }
            // A brush like the one in force changes nothing (paper writes every change).
            if (painter.brush() != shapeBrush)
                painter.setBrush(shapeBrush);
        }
        if (dirty & DrawModeChanged) {
            composition = QPainter::CompositionMode_SourceOver;
            // The bitwise raster operations exist only in the raster engine. Elsewhere multiplying
            // stands in for the AND of R2_MASKPEN: white leaves the other colour as it is and
            // black gives black in both. R2_NOT has no such substitute and draws normally, as does
            // R2_MASKPEN on an engine without blend modes.
            if (display.drawMode() == R2_NOT && raster)
                composition = QPainter::RasterOp_NotDestination;
            else if (display.drawMode() == R2_MASKPEN)
                composition = raster ? QPainter::RasterOp_SourceAndDestination
                              : painter.paintEngine()->hasFeature(QPaintEngine::BlendModes)
                                  ? QPainter::CompositionMode_Multiply
                                  : QPainter::CompositionMode_SourceOver;
            painter.setCompositionMode(composition);
        }
        if (dirty & FontChanged) {
            const zFont* f = display.font();
            const QtFontRef& ref = qtFontRef(f ? &f->logFont() : nullptr);
            double em = ref.em * scale;
            deviceFont = ref.reference;
            // On screen the font takes a whole number of pixels, at least 1, and fontCorrection
            // makes up the difference when the text is drawn. An em of 12.4 gives a font of 12
            // pixels and a correction of about 1.033.
            double pixels = std::max(1, int(std::lround(em)));
            if (!raster && device && device->logicalDpiY() > 0) {
                // Paper takes the exact size: no scaling of each text on the page.
                pixels = std::max(1.0, em);
                // A point is 1/72 inch: an em of 100 device units at 600 dots per inch gives 12
                // points.
                deviceFont.setPointSizeF(pixels * 72.0 / device->logicalDpiY());
            } else {
                deviceFont.setPixelSize(int(pixels));
            }
            fontCorrection = em / pixels;
            // Ascent and cell height belong to the uncorrected font size; renderText() applies the
            // correction to them.
            fontAscent = ref.ascentPerEm * pixels;
            fontCell = ref.cellHeight / ref.em * pixels;
            escapement = f ? f->logFont().escapement : 0;
            painter.setFont(deviceFont);
        }
        if ((dirty & TextColorChanged) && painterHasTextPen)
            painter.setPen(QPen(qcolor(display.textColor())));
        // The clip box is mapped with the scale and origin refreshed above, so this must stay
        // after the mapping block.
        if (dirty & ClipChanged) {
            if (display.hasClipRegion())
                painter.setClipRect(mapBox(display.clipRegion()));
            else
                painter.setClipping(false);
        }
        dirty = 0;
    }
    // Text may have left its own pen in the painter; shapes need theirs back, even when no setting
    // has changed.
    if (painterHasTextPen) {
        painter.setPen(shapePen);
        painterHasTextPen = false;
    }
}

void QtDisplay::Impl::prepareText()
{
    // Pending changes are applied first because the comparison below needs the current shape pen.
    if (dirty)
        prepareShape();
    // A shape pen of the text's colour writes the text alike: paper is spared
    // two changes of pen for every text.
    if (!painterHasTextPen && shapePen.style() != Qt::NoPen && shapePen.color() == qcolor(display.textColor()))
        return;
    if (!painterHasTextPen) {
        painter.setPen(QPen(qcolor(display.textColor())));
        painterHasTextPen = true;
    }
}

QRectF QtDisplay::Impl::mapBox(const zRect& box) const
{
    // A negative scale swaps the edges, so the box is normalized to have a positive width and
    // height.
    return QRectF(QPointF(mapX(box.left), mapY(box.top)), QPointF(mapX(box.right), mapY(box.bottom))).normalized();
}

bool QtDisplay::Impl::unseen(const QRectF& box) const
{
    if (!device)
        return false;
    // An outline reaches beyond its box, so the margin is the pen width, at least 1, plus one
    // unit. With a pen of width 4 the margin is 5: a box ending at x = -6 is skipped, one ending
    // at -4 is drawn.
    const double margin = (shapePen.style() == Qt::NoPen ? 0.0 : std::max(1.0, shapePen.widthF())) + 1.0;
    return box.right() < -margin || box.bottom() < -margin || box.left() > device->width() + margin ||
           box.top() > device->height() + margin;
}

void QtDisplay::Impl::flushRun()
{
    // A single point is no line yet, so a run needs two points to be drawn.
    if (run.size() >= 2 && painter.isActive())
        painter.drawPolyline(run);
    run.clear();
}

void QtDisplay::Impl::drawn()
{
    // A burst of drawing asks for one repaint, until notifyPending is cleared. While the widget
    // itself is painting no request is made, since that would schedule one repaint after another.
    if (notify && !notifyPending && !painting) {
        notifyPending = true;
        notify->update();
    }
}

void QtDisplay::Impl::fillHatch(const QPainterPath& area)
{
    if (hatch < 0)
        return;
    const double scale = display.patternScale();
    QRectF bb = area.boundingRect();
    const double own = (std::fabs(display.scaleX()) + std::fabs(display.scaleY())) / 2;
    const double step = zHatchStep(scale, own, bb.width(), bb.height());
    // Saving and restoring keeps the clip, pen and brush changed here from leaking out; the cached
    // settings would otherwise no longer match the painter.
    painter.save();
    // The hatch lines span the whole bounding box, and the clip cuts them to the shape. A clip
    // already in force is narrowed, not replaced, so the hatch stays inside it too.
    painter.setClipPath(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setPen(linePen(hatchColor, scale));
    painter.setBrush(Qt::NoBrush);
    zForEachHatchLine(hatch, bb.left(), bb.top(), bb.right(), bb.bottom(), ox, oy, step,
                      [&](double x1, double y1, double x2, double y2) { painter.drawLine(QLineF(x1, y1, x2, y2)); });
    painter.restore();
}

void QtDisplay::renderLine(zPoint from, zPoint to)
{
    if (!d->painter.isActive())
        return;
    d->prepareShape();
    QPointF a = d->map(from), b = d->map(to);
    if (d->unseen(QRectF(a, b).normalized())) {
        d->flushRun();
        return;
    }
    if (!d->raster) {
        if (a == b)
            return;
        // A line that starts where the last one ended extends the run: A to B and then B to C give
        // one polyline A, B, C, along which joins and dashes carry on. Any other start flushes the
        // run and opens a new one.
        if (d->run.isEmpty() || d->run.last() != a) {
            d->flushRun();
            d->run.append(a);
        }
        d->run.append(b);
        return;
    }
    // The end point is not drawn: a line onto its own start draws nothing.
    if (d->raster ? (std::lround(a.x()) == std::lround(b.x()) && std::lround(a.y()) == std::lround(b.y()))
                  : a == b)
        return;
    if (d->raster && d->shapePen.isCosmetic()) {
        // A thin line leaves out its pixel of larger coordinate; a line that
        // runs backwards is moved back by a pixel so that it keeps its start
        // and leaves out its end, as a forward one does.
        QPointF v = b - a;
        double major = std::max(std::fabs(v.x()), std::fabs(v.y()));
        if (std::fabs(v.x()) >= std::fabs(v.y()) ? v.x() < 0 : v.y() < 0) {
            // The shift is one pixel along the longer axis. A line from (20, 8) to (10, 4) has
            // back = (1, 0.4) and is drawn from (21, 8.4) to (11, 4.4), so it covers x from 20
            // down to 11.
            QPointF back = v / -major;
            a += back;
            b += back;
        }
    }
    d->painter.drawLine(QLineF(a, b));
    d->drawn();
}

void QtDisplay::renderRectangle(const zRect& box)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareShape();
    QRectF r = d->mapBox(box);
    // At least one device unit each way, so that thin intervals and dots still show.
    r.setWidth(std::max(1.0, r.width()));
    r.setHeight(std::max(1.0, r.height()));
    if (d->unseen(r))
        return;
    d->painter.drawRect(r);
    // The outline is drawn already; with a hatched brush the shape has no fill of its own, so the
    // lines are laid over the background.
    if (d->hatch >= 0) {
        QPainterPath area;
        area.addRect(r);
        d->fillHatch(area);
    }
    d->drawn();
}

void QtDisplay::renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareShape();
    QRectF r = d->mapBox(box);
    if (d->unseen(r))
        return;
    // The corner sizes are full widths and heights of the corner ellipse while Qt wants radii,
    // hence the halves: a width of 20 at a scale of 1.5 gives a radius of 15.
    double rx = std::fabs(cornerWidth * d->sx) / 2, ry = std::fabs(cornerHeight * d->sy) / 2;
    d->painter.drawRoundedRect(r, rx, ry, Qt::AbsoluteSize);
    if (d->hatch >= 0) {
        QPainterPath area;
        area.addRoundedRect(r, rx, ry, Qt::AbsoluteSize);
        d->fillHatch(area);
    }
    d->drawn();
}

void QtDisplay::renderEllipse(const zRect& box)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareShape();
    QRectF r = d->mapBox(box);
    if (d->unseen(r))
        return;
    d->painter.drawEllipse(r);
    if (d->hatch >= 0) {
        QPainterPath area;
        area.addEllipse(r);
        d->fillHatch(area);
    }
    d->drawn();
}

void QtDisplay::renderArc(const zRect& box, zPoint start, zPoint end)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareShape();
    QRectF r = d->mapBox(box);
    double a = r.width() / 2, b = r.height() / 2;
    // A flat box has no ellipse, and its zero half-axis would be a divisor in the angle below.
    if (a <= 0 || b <= 0 || d->unseen(r))
        return;
    QPointF c = r.center();
    // The point of the ellipse on each radial, as the ellipse's own angle
    // (counter-clockwise from three o'clock on the page).
    auto angle = [&](zPoint p) {
        QPointF q = d->map(p) - c;
        if (q.isNull())
            return 0.0;
        // Dividing by the half-axes turns the ellipse into a circle, and the sign of y is turned
        // because device y grows downwards. With a = 20 and b = 10 a point 20 right and 10 up
        // gives 45 degrees, not its plain direction of about 27.
        return std::atan2(-q.y() / b, q.x() / a) * 180.0 / M_PI;
    };
    double from = angle(start);
    double span = angle(end) - from;
    // The arc runs counter-clockwise from start to end, so the span must be positive. From 90 to 0
    // degrees gives -90, then 270; equal angles give 360, the whole ellipse.
    while (span <= 1e-9)
        span += 360.0;
    // Qt takes angles in sixteenths of a degree, so 270 degrees is passed as 4320.
    d->painter.drawArc(r, int(std::lround(from * 16)), int(std::lround(span * 16)));
    d->drawn();
}

void QtDisplay::renderPolygon(const zPoint* points, int count)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareShape();
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(d->map(points[i]));
    if (d->unseen(polygon.boundingRect()))
        return;
    d->painter.drawPolygon(polygon, Qt::OddEvenFill);
    if (d->hatch >= 0) {
        QPainterPath area;
        area.addPolygon(polygon);
        // addPolygon() leaves the path open; closing it and using the same fill rule as
        // drawPolygon() makes the hatch cover just the area a plain brush would fill, leaving
        // holes where the outline crosses itself.
        area.closeSubpath();
        area.setFillRule(Qt::OddEvenFill);
        d->fillHatch(area);
    }
    d->drawn();
}

void QtDisplay::renderText(int x, int y, const char* text, int length)
{
    if (!d->painter.isActive())
        return;
    d->flushRun();
    d->prepareText();
    QPainter& p = d->painter;
    QPointF at = d->map({x, y});
    {
        // No character is wider than two cells: a text wholly off the device
        // is not laid out at all.
        const double cell = d->fontCell * d->fontCorrection;
        // The length counts UTF-8 bytes, of which there are at least as many as characters, so the
        // estimate errs on the large side. Rotated text can run in any direction and gets a square
        // around its start: a cell of 10 and 5 bytes give a reach of 100 and a square from -110 to
        // +110.
        const double reach = 2.0 * cell * length;
        const QRectF box = d->escapement == 0 ? QRectF(at.x(), at.y(), reach, cell)
                                              : QRectF(at.x() - reach - cell, at.y() - reach - cell,
                                                       2 * (reach + cell), 2 * (reach + cell));
        if (d->unseen(box))
            return;
    }
    QString s = QString::fromUtf8(text, length);
    // The raster operations apply to pens and brushes, never to text.
    if (d->composition != QPainter::CompositionMode_SourceOver)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    bool plain = d->escapement == 0 && d->fontCorrection == 1.0;
    if (!plain) {
        QTransform t;
        t.translate(at.x(), at.y());
        // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise for
        // positive angles. A value of 900 becomes -90, and the text runs upwards. The translation
        // comes first, so that the text turns about its own start, which is then the origin.
        t.rotate(-d->escapement / 10.0);
        t.scale(d->fontCorrection, d->fontCorrection);
        p.setWorldTransform(t);
        at = QPointF(0, 0);
    }
    if (backMode() == OPAQUE) {
        double width = QFontMetricsF(d->deviceFont, d->device).horizontalAdvance(s);
        // The background covers the whole cell and is painted before the text, which would
        // otherwise be hidden.
        p.fillRect(QRectF(at.x(), at.y(), width, d->fontCell), Qt::white);
    }
    // The given point is the top of the cell, but drawText() expects the baseline, which lies one
    // ascent lower.
    p.drawText(QPointF(at.x(), at.y() + d->fontAscent), s);
    // Shapes are mapped to device units before they reach the painter, so a transform left in
    // place would move them a second time.
    if (!plain)
        p.setWorldTransform(QTransform());
    if (d->composition != QPainter::CompositionMode_SourceOver)
        p.setCompositionMode(d->composition);
    d->drawn();
}
