/*
 * Turns mouse presses and moves over a zone column into either a picked item or a dragged depth
 * interval. A press sets the clamps, column edges and starting depth, and later moves work from
 * that stored state, so a move relies on an earlier left press. Sketching replaces the interval
 * handling with the hooks of a derived kind.
 */
#include "chart/ZoneEditor.h"

#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"

#include <algorithm>
#include <cmath>

float snapDistance()
{
    return CH_SNAPPNG == 0 ? 0.0f : snapStepForIndex(CH_SNAPPNG);
}

float ZoneEditor::dragDepthAt(float y) const
{
    if (y <= clampTop_)
        return snapToGrid(clampTopDepth_);
    if (y >= clampBottom_)
        return snapToGrid(clampBottomDepth_);
    return snapAsShown(panelYToDepth(panel_, y));
}

EditAnswer ZoneEditor::press(const EditEvent& e)
{
    EditAnswer a;
    PanelBase& p = panel_;
    lastX_ = e.x;
    lastY_ = e.y;
    sketching_ = false;
    p.makeHitObjects();
    hoverOver(p);
    if (!beginPress(e, a))
        return a;
    // Taken after beginPress, which may have narrowed the hover area; a press outside it ends
    // here.
    clampTop_ = hoverTop_;
    clampBottom_ = hoverBottom_;
    if (e.y < clampTop_ || e.y > clampBottom_)
        return a;

    bool itemHit = false;
    pressDepth_ = panelYToDepth(p, e.y);
    // A sketch skips the item search, so it can start on top of an existing item.
    if (!sketching_)
        if (gfxObject* hit = findHitObjectAt(e.x, e.y)) {
            hit->setSelected(1);
            a.framePick = true;
            dragging_ = false;
            moved_ = false;
            itemHit = true;
        }
    if (e.button == EDIT_LEFT) {
        units_ = p.units;
        if (!itemHit) {
            dragging_ = true;
            moved_ = false;
            // A sketch keeps the panel's whole depth range as its limits; an interval drag
            // replaces it with the zone or gap found under the mouse.
            float top = p.topDepth, base = p.baseDepth;
            if (!sketching_) {
                findIntervalAtDepth(p, e.x, e.y, top, base, columnLeft_, columnRight_);
                // Replaces the unsnapped depth set above, so that move compares two snapped
                // depths.
                pressDepth_ = currentDepth_ = snapAsShown(panelYToDepth(p, e.y));
                pressY_ = currentY_ = e.y;
                marks_.clear();
            } else {
                p.columnExtent(e.x, columnLeft_, columnRight_);
                startSketch();
            }
            a.readout = depthReadoutAt(p, e.y);
            // From here the clamps hold the drag's limits instead of the hover area; the read-out
            // above still used the latter.
            clampTop_ = panelDepthToY(p, top);
            clampBottom_ = panelDepthToY(p, base);
            clampTopDepth_ = top;
            clampBottomDepth_ = base;
        } else {
            a.readout = " ";
            dragging_ = false;
            moved_ = false;
            itemPicked(a);
        }
        a.guideOff = true;
    } else if (e.button == EDIT_RIGHT) {
        popupX_ = e.x;
        popupY_ = e.y;
    }
    return a;
}

EditAnswer ZoneEditor::move(const EditEvent& e)
{
    EditAnswer a;
    const PanelBase& p = panel_;
    moved_ = true;
    const float y = std::clamp(e.y, clampTop_, clampBottom_);
    const float x = std::clamp(e.x, columnLeft_, columnRight_);
    if (!sketching_) {
        currentY_ = y;
        currentDepth_ = dragDepthAt(y);
        // A drag shorter than one snap step is no drag (an interval of exactly
        // one step counts, whatever the step).
        if (std::fabs(currentDepth_ - pressDepth_) < snapDistance() - 0.00001f)
            moved_ = false;
        a.readout = depthReadout(p, pressDepth_) + " - " + depthReadout(p, currentDepth_);
        intervalShown(a);
        // Added once per drag, since the press emptied the list: a flat mark across the column at
        // the press height.
        if (marks_.empty())
            marks_.push_back({columnLeft_, pressY_, columnRight_, pressY_});
    } else {
        sketchTo(x, y, a);
    }
    a.moveGuide = true;
    a.guideY = y;
    return a;
}

EditAnswer ZoneEditor::release(const EditEvent&)
{
    return {};
}

std::string ZoneEditor::hoverReadout(PanelBase& selected, float x, float y) const
{
    if (!hovering(x, y))
        return " ";
    return depthReadoutAt(selected, y);
}
