#pragma once
// The events panel in data mode: its line of correlation edited on the graph
// (panels/EventsLocEditor.h) through the canvas's editing door. The rubber
// band and the grab handles are the edit's inverted marks; the segment
// dialog runs as the dialogs layer registered it.
#include "chart/PanelEditor.h"
#include "panels/EventsLocEditor.h"

class EventsPanel;

class EventsEditor : public PanelEditor, private LocEditHost {
public:
    explicit EventsEditor(EventsPanel& panel);

    EditAnswer press(const EditEvent& e) override;
    EditAnswer move(const EditEvent& e) override;
    EditAnswer release(const EditEvent& e) override;
    // The guide follows the mouse unless an end or a segment is being moved.
    bool guideFollows() const override;
    int popupMenu() const override;
    int deleteCommand() const override;
    // The depth under the mouse over the panel's data area.
    std::string hoverReadout(PanelBase& selected, float x, float y) const override;
    // "Pick LOC", "Delete" and "LOC Properties..."; the others are the main window's.
    EditAnswer command(int commandId) override;

    const LocEditor& lines() const { return lines_; }

private:
    void invertBand(float x1, float y1, float x2, float y2) override;
    void invertHandles(const LocHandle& end1, const LocHandle& middle, const LocHandle& end2) override;
    bool runSegmentDialog(LocSegmentValues& values, bool offerNext) override;
    void repaint() override { repaint_ = true; }
    void setCursor(LocCursor) override {}

    EventsPanel& events() const;
    // The marks as they now stand, and what the canvas is to do.
    EditAnswer answer();

    LocEditor lines_;
    std::vector<EditLine> handleMarks_;
    std::vector<EditLine> band_;
    bool repaint_ = false;
};
