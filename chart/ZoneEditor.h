#pragma once
// The data-mode editing every zone column shares: a press fills the hit
// rectangles with the panel's items and picks the one under it; a left press
// beside every item starts a drag that reads out the interval from the press
// to the mouse, snapped to the grid and held inside the zone or gap where it
// started. A kind that stores what is dragged (the interpreted lithology
// column) builds on this; the others offer their pop-up menu and read-outs.
#include "chart/PanelEditor.h"

// The snap step of the chart's snap level in the panel's unit; 0 without snapping.
float snapDistance();

class ZoneEditor : public PanelEditor {
public:
    // The kind's data-mode menu and the id of its Delete item (0 for none).
    ZoneEditor(PanelBase& panel, int menuId, int deleteId = 0)
        : PanelEditor(panel), menu_(menuId), delete_(deleteId)
    {
    }

    EditAnswer press(const EditEvent& e) override;
    EditAnswer move(const EditEvent& e) override;
    EditAnswer release(const EditEvent& e) override;
    std::string hoverReadout(PanelBase& selected, float x, float y) const override;
    int popupMenu() const override { return menu_; }
    int deleteCommand() const override { return delete_; }

    // The press depth and the current one of the drag (panel unit, snapped).
    float pressDepth() const { return pressDepth_; }
    float currentDepth() const { return currentDepth_; }
    // Where the last right press fell.
    float popupX() const { return popupX_; }
    float popupY() const { return popupY_; }

protected:
    // Before a press goes on: false stops it with what the answer holds. A
    // kind may narrow the hover area here and set sketching_.
    virtual bool beginPress(const EditEvent&, EditAnswer&) { return true; }
    // A left press picked an item.
    virtual void itemPicked(EditAnswer&) {}
    // The interval read-out changed during a drag.
    virtual void intervalShown(EditAnswer&) {}
    // A sketching drag starts, and reaches (x, y) (clamped to the column).
    virtual void startSketch() {}
    virtual void sketchTo(float, float, EditAnswer&) {}

    // The snapped depth under a drag at y; at a clamp, the clamp's own depth,
    // so that an interval drawn up to its neighbour ends exactly where that one does.
    float dragDepthAt(float y) const;
    std::string depthReadoutAt(const PanelBase& panel, float y) const
    {
        return PanelEditor::depthReadoutAt(panel, y, clampTop_, clampBottom_);
    }

    int menu_;
    int delete_;
    bool sketching_ = false;
    char units_ = 'M';
    float columnLeft_ = 0.0f, columnRight_ = 0.0f;
    float clampTop_ = 0.0f, clampBottom_ = 0.0f;
    float clampTopDepth_ = 0.0f, clampBottomDepth_ = 0.0f;
    float pressDepth_ = 0.0f, currentDepth_ = 0.0f;
    float pressY_ = 0.0f, currentY_ = 0.0f;
    float popupX_ = 0.0f, popupY_ = 0.0f;
    float lastX_ = 0.0f, lastY_ = 0.0f;
};
