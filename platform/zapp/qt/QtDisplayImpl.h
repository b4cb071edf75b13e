#pragma once
// The painter side of QtDisplay, shared by its back-ends in this folder.
#include "platform/zapp/qt/QtDisplay.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPolygonF>
#include <QWidget>

#include <cmath>

class QPainterPath;

struct QtDisplay::Impl {
    explicit Impl(QtDisplay& owner) : display(owner) {}

    // Starts painting on the device (ending painting on any previous one);
    // the display's state is applied afresh.
    bool begin(QPaintDevice* target);
    void end();

    // Brings the painter up to the display's state before a figure.
    void prepareShape();
    void prepareText();
    // Paper takes whole device units (a printer's are a few hundredths of a
    // millimetre): shorter numbers in its page stream.
    double mapX(int x) const { return raster ? x * sx + ox : std::round(x * sx + ox); }
    double mapY(int y) const { return raster ? y * sy + oy : std::round(y * sy + oy); }
    QPointF map(zPoint p) const { return {mapX(p.x), mapY(p.y)}; }
    QRectF mapBox(const zRect& box) const;
    // Whether a figure of this device box, drawn with the pen in force,
    // leaves nothing on the device: it is not sent at all.
    bool unseen(const QRectF& box) const;
    void fillHatch(const QPainterPath& area);
    // Draws the run of joined lines under way, if any.
    void flushRun();
    void drawn();

    QtDisplay& display;
    QPaintDevice* device = nullptr;
    QPainter painter;
    bool raster = false;

    unsigned dirty = AllChanged;
    double sx = 1, sy = 1, ox = 0, oy = 0;

    QPolygonF run;

    QPen shapePen;
    QBrush shapeBrush;
    int hatch = -1;
    QColor hatchColor;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    bool painterHasTextPen = false;

    QFont deviceFont;
    double fontCorrection = 1;  // device font pixels to the exact size
    double fontAscent = 0;      // device font pixels
    double fontCell = 0;        // device font pixels
    double fontAdvanceScale = 0;
    int escapement = 0;

    // A widget whose image this display paints: told when something was drawn.
    QPointer<QWidget> notify;
    bool notifyPending = false;
    bool painting = false;
};
