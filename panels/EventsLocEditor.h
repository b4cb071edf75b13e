#pragma once
// The editing of a well's line of correlation on an events panel's graph, as
// the canvas drives it in data mode: "Pick LOC" arms digitising, a drag draws
// a new segment whose values the segment dialog confirms, a press near a
// segment shows its three grab handles, and a drag from a handle moves that
// end or the whole segment. Page millimetres in, segments of the well out;
// what it needs of the screen and the dialog it asks of its host.
#include "panels/EventsPanel.h"
#include "platform/zapp/zColor.h"

#include <functional>

class EventsPanel;

// The segment dialog's values: depths in the panel's unit.
struct LocSegmentValues {
    float startDepth = 0.0f;
    float endDepth = 0.0f;
    float startCsu = 0.0f;
    float endCsu = 0.0f;
    zColor colour{0, 0, 0};
    float thickness = 0.0f;
    int nextSegment = 0;
};

enum class LocCursor { Arrow, UpArrow, Cross };

// The segment dialog lives above the panels: the dialogs layer registers how
// it runs (modally, on the values; false when cancelled).
using LocDialogRunner = std::function<bool(LocSegmentValues& values, bool offerNext)>;
void setLocDialogRunner(LocDialogRunner runner);
// Runs the registered dialog; false (nothing changed) without one.
bool runLocDialog(LocSegmentValues& values, bool offerNext);

class LocEditHost {
public:
    virtual ~LocEditHost() = default;
    // The rubber band, drawn inverted: a second call at the same place removes it.
    virtual void invertBand(float x1, float y1, float x2, float y2) = 0;
    // The three handles, drawn inverted the same way.
    virtual void invertHandles(const LocHandle& end1, const LocHandle& middle, const LocHandle& end2) = 0;
    // Runs the segment dialog modally on the values; false when cancelled.
    virtual bool runSegmentDialog(LocSegmentValues& values, bool offerNext) = 0;
    virtual void repaint() = 0;
    virtual void setCursor(LocCursor cursor) = 0;
};

// The colour and width of the last segment made or edited, offered for the next.
extern zColor lastLocColour;
extern float lastLocWidth;

class LocEditor {
public:
    enum State { Idle = 0, PickArmed = 1, Drawing = 2, ReadyToContinue = 3, MovingFirst = 4, MovingSecond = 5,
                 MovingWhole = 6 };

    explicit LocEditor(LocEditHost& host) : host_(host) {}

    // "Pick LOC": the next press on an events panel begins a segment; on any
    // other panel (null) nothing is armed.
    void pick(EventsPanel* panel);
    void press(EventsPanel& panel, float x, float y);
    void move(float x, float y);
    void release(EventsPanel& panel, float x, float y);
    // "LOC Properties...": the selected segment in the dialog; false when none is.
    bool properties(EventsPanel& panel);
    // "Delete": the selected segment goes.
    void deleteSelected(EventsPanel& panel);
    // The handles taken off the screen and forgotten (a change of mode).
    void clearHandles();

    State state() const { return state_; }
    bool dragging() const { return dragging_; }
    const LocHandle* handles() const { return handles_; }

private:
    void takeHandlesOff();
    void drawBand(float x, float y);
    void eraseBand();

    LocEditHost& host_;
    State state_ = Idle;
    bool dragging_ = false;
    bool moved_ = false;
    float anchorX_ = 0.0f, anchorY_ = 0.0f;
    float columnLeft_ = 0.0f, columnRight_ = 0.0f;
    float clampTop_ = 0.0f, clampBottom_ = 0.0f;
    float lastX_ = 0.0f, guideY_ = 0.0f;
    LocHandle handles_[3];   // first end, middle, second end
    bool handlesShown_ = false;
};
