/*
 * Draws, moves, edits and deletes segments of the events panel's line of correlation as a small
 * state machine. A press picks the state from an armed pick, a continued line or the handle under
 * the mouse; moves redraw a rubber band, and the release writes the segment and asks the host to
 * repaint. The host's band and handles are toggles, so each must be taken off with the values it
 * was drawn with before those change. Depths are converted between page, shown and stored form on
 * the way in and out of a segment.
 */
#include "panels/EventsLocEditor.h"

#include "chart/PageGeometry.h"
#include "model/LOC.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Shared by every editor: a newly drawn segment starts its dialog with these, and accepting the
// dialog, for a new or an existing segment, updates them.
zColor lastLocColour{0, 0, 0};
float lastLocWidth = 0.5f;

namespace {

LocDialogRunner& locDialogRunner()
{
    // Built on first use, so a runner can be registered even while other static objects are still
    // being initialised.
    static LocDialogRunner runner;
    return runner;
}

constexpr float tiny = 0.0001f;

// A handle's centre, as whole millimetres halved toward zero.
int centreX(const LocHandle& h) { return (h.left + h.right) / 2; }
int centreY(const LocHandle& h) { return (h.top + h.bottom) / 2; }

// The shallower end first, as the panel shows depths (an elevation well
// stores them turned).
void placeShallowerFirst(const EventsPanel& panel, LOC& segment)
{
    if (panel.fromStoredDepth(segment.depth2) < panel.fromStoredDepth(segment.depth1)) {
        // Depth and position swap together, so each end stays at its own point on the graph.
        std::swap(segment.depth1, segment.depth2);
        std::swap(segment.csu1, segment.csu2);
    }
}

// The dialog's values into the segment, its colour and width also the last used.
void takeDialogValues(const EventsPanel& panel, const LocSegmentValues& values, LOC& segment)
{
    lastLocColour = values.colour;
    lastLocWidth = values.thickness;
    segment.red = values.colour.red();
    segment.green = values.colour.green();
    segment.blue = values.colour.blue();
    segment.lineWidth = values.thickness;
    segment.depth1 = panel.toStoredDepth(values.startDepth);
    segment.depth2 = panel.toStoredDepth(values.endDepth);
    segment.csu1 = values.startCsu;
    segment.csu2 = values.endCsu;
    placeShallowerFirst(panel, segment);
}

} // namespace

void setLocDialogRunner(LocDialogRunner runner) { locDialogRunner() = std::move(runner); }

bool runLocDialog(LocSegmentValues& values, bool offerNext)
{
    // Without a registered runner the answer is the same as a cancelled dialog, and the segment is
    // left alone.
    return locDialogRunner() ? locDialogRunner()(values, offerNext) : false;
}

void LocEditor::pick(EventsPanel* panel)
{
    // The panel is only tested for null, not kept; null disarms the pick.
    state_ = panel ? PickArmed : Idle;
    if (panel)
        host_.setCursor(LocCursor::UpArrow);
}

void LocEditor::takeHandlesOff()
{
    // Inverting a second time removes the marks, so this must run while handles_ still holds what
    // was shown.
    if (handlesShown_)
        host_.invertHandles(handles_[0], handles_[1], handles_[2]);
    handlesShown_ = false;
}

void LocEditor::clearHandles()
{
    takeHandlesOff();
    handles_[0] = handles_[1] = handles_[2] = LocHandle{};
}

void LocEditor::press(EventsPanel& panel, float x, float y)
{
    // The limits taken here hold for the whole drag; move() and release() clamp the mouse to them.
    panel.columnExtent(x, columnLeft_, columnRight_);
    clampTop_ = depthOriginY(panel.y, panel.headerHeight);
    clampBottom_ = panel.y + panel.height;
    moved_ = false;
    if (state_ == PickArmed) {
        state_ = Drawing;
        host_.setCursor(LocCursor::Cross);
        anchorX_ = x;
        anchorY_ = y;
        guideY_ = 0.0f;
        dragging_ = true;
        return;
    }
    if (state_ == ReadyToContinue) {
        // The band starts where the last segment ended.
        state_ = Drawing;
        guideY_ = 0.0f;
        dragging_ = true;
        host_.setCursor(LocCursor::Cross);
        return;
    }
    // The old handles go before the hit test refills the array; otherwise the next invert would
    // hide marks instead of showing the new ones.
    takeHandlesOff();
    panel.hitTest(panelYToDepth(panel, y), panel.xToCsu(x), handles_[0], handles_[1], handles_[2]);
    if (handles_[0].isSet() || handles_[1].isSet() || handles_[2].isSet()) {
        host_.invertHandles(handles_[0], handles_[1], handles_[2]);
        handlesShown_ = true;
    }
    const int px = int(x), py = int(y);
    dragging_ = true;
    guideY_ = 0.0f;
    // The ends are tested before the middle, so where handles overlap on a short segment an end is
    // what moves. The anchor is then the opposite end, which stays fixed.
    if (handles_[0].isSet() && handles_[0].contains(px, py)) {
        state_ = MovingFirst;
        anchorX_ = float(centreX(handles_[2]));
        anchorY_ = float(centreY(handles_[2]));
    } else if (handles_[2].isSet() && handles_[2].contains(px, py)) {
        state_ = MovingSecond;
        anchorX_ = float(centreX(handles_[0]));
        anchorY_ = float(centreY(handles_[0]));
    } else if (handles_[1].isSet() && handles_[1].contains(px, py)) {
        state_ = MovingWhole;
        // Here the anchor is an offset, not a point: from the first end to the middle. With
        // centres 10,20 and 20,40 it is 10,20, and a mouse at 25,45 gives a band from 15,25 to
        // 35,65.
        anchorX_ = float(centreX(handles_[1]) - centreX(handles_[0]));
        anchorY_ = float(centreY(handles_[1]) - centreY(handles_[0]));
    } else {
        dragging_ = false;
    }
}

void LocEditor::drawBand(float x, float y)
{
    if (state_ == MovingWhole)
        host_.invertBand(x - anchorX_, y - anchorY_, x + anchorX_, y + anchorY_);
    else
        host_.invertBand(anchorX_, anchorY_, x, y);
}

void LocEditor::eraseBand()
{
    // A guide y of 0 means that no band is up. Drawing again at the last position removes the
    // band, which works only while the state and anchor are unchanged.
    if (guideY_ > tiny)
        drawBand(lastX_, guideY_);
    guideY_ = 0.0f;
}

void LocEditor::move(float x, float y)
{
    if (!dragging_ || state_ == Idle || state_ == PickArmed || state_ == ReadyToContinue)
        return;
    moved_ = true;
    // An end cannot leave the graph.
    x = std::clamp(x, columnLeft_, columnRight_);
    y = std::clamp(y, clampTop_, clampBottom_);
    eraseBand();
    drawBand(x, y);
    lastX_ = x;
    guideY_ = y;
}

void LocEditor::release(EventsPanel& panel, float x, float y)
{
    const bool wasDragging = dragging_;
    dragging_ = false;
    // A click without a move changes no segment and leaves the handles showing.
    if (!wasDragging || !moved_)
        return;
    x = std::clamp(x, columnLeft_, columnRight_);
    y = std::clamp(y, clampTop_, clampBottom_);
    // The band comes off before the state changes and before the dialog opens.
    eraseBand();
    if (state_ == Drawing) {
        state_ = Idle;
        host_.setCursor(LocCursor::Arrow);
        LocSegmentValues values;
        values.startDepth = panelYToDepth(panel, anchorY_);
        values.endDepth = panelYToDepth(panel, y);
        values.startCsu = panel.xToCsu(anchorX_);
        values.endCsu = panel.xToCsu(x);
        values.colour = lastLocColour;
        values.thickness = lastLocWidth;
        // Cancelling drops the new segment; the state is already idle, so nothing needs undoing.
        if (!host_.runSegmentDialog(values, true))
            return;
        auto segment = std::make_unique<LOC>();
        segment->interp_id = panel.versionId;
        segment->std_id = panel.standardId;
        takeDialogValues(panel, values, *segment);
        panel.addLOCPoint(std::move(segment));
        host_.repaint();
        if (values.nextSegment) {
            // The next segment starts where the mouse was released, even if the end depth was
            // altered in the dialog.
            anchorX_ = x;
            anchorY_ = y;
            state_ = ReadyToContinue;
            host_.setCursor(LocCursor::UpArrow);
        }
        return;
    }
    if (state_ != MovingFirst && state_ != MovingSecond && state_ != MovingWhole)
        return;
    if (LOC* segment = panel.firstSelectedSegment()) {
        if (state_ == MovingFirst) {
            segment->depth1 = panel.toStoredDepth(panelYToDepth(panel, y));
            segment->csu1 = panel.xToCsu(x);
        } else if (state_ == MovingSecond) {
            segment->depth2 = panel.toStoredDepth(panelYToDepth(panel, y));
            segment->csu2 = panel.xToCsu(x);
        } else {
            // Both ends are set from the mouse by the same offset as the band: at y 45 with offset
            // 20 they fall at 65 and 25.
            segment->depth2 = panel.toStoredDepth(panelYToDepth(panel, y + anchorY_));
            segment->depth1 = panel.toStoredDepth(panelYToDepth(panel, y - anchorY_));
            segment->csu2 = panel.xToCsu(x + anchorX_);
            segment->csu1 = panel.xToCsu(x - anchorX_);
        }
        segment->selected = 0;
    }
    clearHandles();
    panel.markLocModified();
    host_.repaint();
    state_ = Idle;
}

bool LocEditor::properties(EventsPanel& panel)
{
    LOC* segment = panel.firstSelectedSegment();
    // False means that no segment was selected; a cancelled dialog still returns true.
    if (!segment)
        return false;
    LocSegmentValues values;
    // The dialog works in shown depths; takeDialogValues() turns them back into stored ones.
    values.startDepth = panel.fromStoredDepth(segment->depth1);
    values.endDepth = panel.fromStoredDepth(segment->depth2);
    values.startCsu = segment->csu1;
    values.endCsu = segment->csu2;
    values.colour = zColor(segment->red, segment->green, segment->blue);
    values.thickness = segment->lineWidth;
    if (!host_.runSegmentDialog(values, false))
        return true;
    panel.markLocModified();
    takeDialogValues(panel, values, *segment);
    host_.repaint();
    return true;
}

void LocEditor::deleteSelected(EventsPanel& panel)
{
    panel.deleteSelectedSegment();
    host_.repaint();
}
