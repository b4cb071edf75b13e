/*
 * Turns the canvas's mouse events and menu commands into calls on the line of correlation editor,
 * and that editor's callbacks into marks. The callbacks paint nothing themselves: they change the
 * stored band, the stored handles or the repaint flag. Handlers that drive the edit therefore end
 * in answer(), which rebuilds the marks from that state and tells the canvas what to redraw.
 */
#include "panels/EventsEditor.h"

#include "panels/EventsPanel.h"
#include "resources/ResourceIds.h"

namespace {

constexpr float bandWidth = 0.5f;

// A 2 mm square drawn as one line 2 mm wide across its middle.
EditLine handleMark(const LocHandle& h)
{
    // A handle with left 5, right 7, top 10 and bottom 12 gives a line from 5,11 to 7,11 that is 2
    // wide.
    const float middle = (float(h.top) + float(h.bottom)) * 0.5f;
    return {float(h.left), middle, float(h.right), middle, float(h.bottom - h.top)};
}

} // namespace

EventsEditor::EventsEditor(EventsPanel& panel) : PanelEditor(panel), lines_(*this) {}

EventsPanel& EventsEditor::events() const
{
    return static_cast<EventsPanel&>(panel_);
}

EditAnswer EventsEditor::answer()
{
    marks_ = handleMarks_;
    marks_.insert(marks_.end(), band_.begin(), band_.end());
    dragging_ = lines_.dragging();
    EditAnswer a;
    // A repaint request is reported once: the flag is cleared below, so a later answer asks for
    // the chart again only after a new request.
    if (repaint_) {
        a.redraw = EditAnswer::Redraw::Chart;
        a.modified = events().isModified() != 0;
    }
    repaint_ = false;
    return a;
}

EditAnswer EventsEditor::press(const EditEvent& e)
{
    hoverOver(panel_);
    // A right press opens the menu and changes nothing of the edit.
    if (e.button == EDIT_LEFT)
        lines_.press(events(), e.x, e.y);
    EditAnswer a = answer();
    if (lines_.dragging())
        a.guideOff = true;
    return a;
}

EditAnswer EventsEditor::move(const EditEvent& e)
{
    lines_.move(e.x, e.y);
    return answer();
}

EditAnswer EventsEditor::release(const EditEvent& e)
{
    lines_.release(events(), e.x, e.y);
    band_.clear();
    return answer();
}

bool EventsEditor::guideFollows() const
{
    const auto state = lines_.state();
    return state == LocEditor::Idle || state == LocEditor::PickArmed || state == LocEditor::ReadyToContinue;
}

int EventsEditor::popupMenu() const
{
    return IDR_EVENT_POPUP;
}

int EventsEditor::deleteCommand() const
{
    return IDM_EVENT_DELETE_LOC;
}

std::string EventsEditor::hoverReadout(PanelBase& selected, float x, float y) const
{
    if (!hovering(x, y))
        return " ";
    return depthReadoutAt(selected, y, hoverTop_, hoverBottom_);
}

EditAnswer EventsEditor::command(int commandId)
{
    switch (commandId) {
    case IDM_EVENT_PICK_LOC: lines_.pick(&events()); return answer();
    case IDM_EVENT_DELETE_LOC: lines_.deleteSelected(events()); return answer();
    case IDM_EVENT_LOC_PROPERTIES: lines_.properties(events()); return answer();
    default: return EditAnswer::notHandled();
    }
}

void EventsEditor::invertBand(float x1, float y1, float x2, float y2)
{
    // The match is exact, so the edit has to repeat the very coordinates it drew with; a different
    // line replaces the band.
    const EditLine line{x1, y1, x2, y2, bandWidth};
    // Drawn twice at one place the band is gone.
    if (band_.size() == 1 && band_[0] == line)
        band_.clear();
    else
        band_ = {line};
}

void EventsEditor::invertHandles(const LocHandle& end1, const LocHandle& middle, const LocHandle& end2)
{
    // A second call takes the handles off, whatever it is passed, so calls must alternate between
    // showing and hiding.
    if (!handleMarks_.empty()) {
        handleMarks_.clear();
        return;
    }
    for (const LocHandle* h : {&middle, &end1, &end2})
        if (h->isSet())
            handleMarks_.push_back(handleMark(*h));
}

bool EventsEditor::runSegmentDialog(LocSegmentValues& values, bool offerNext)
{
    return runLocDialog(values, offerNext);
}
