/*
 * Gives the read-out helpers and the answers an editor falls back on where its kind overrides
 * nothing. A mouse height becomes a read-out in steps: held within limits, turned into a depth,
 * snapped, given its shown sign, then formatted.
 */
#include "chart/PanelEditor.h"

#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"

#include <algorithm>

std::string depthReadout(float depth, char units)
{
    std::string text = formatDepth(depth, units, 2, false);
    trimLeft(text);
    return text;
}

float displayedDepth(const PanelBase& panel, float depth)
{
    // In an elevation panel a held -1250 reads as 1250.
    return panel.elevation ? -depth : depth;
}

std::string depthReadout(const PanelBase& panel, float depth)
{
    return depthReadout(displayedDepth(panel, depth), panel.units);
}

void PanelEditor::hoverOver(PanelBase& panel)
{
    hoverLeft_ = panel.x;
    hoverRight_ = panel.x + panel.getWidth();
    hoverTop_ = depthOriginY(panel.y, panel.headerHeight);
    hoverBottom_ = panel.y + panel.height;
}

std::string PanelEditor::depthReadoutAt(const PanelBase& panel, float y, float top, float bottom)
{
    // Clamping comes first, so a mouse past either edge reads that edge's depth; top must not
    // exceed bottom.
    return depthReadout(panel, snapAsShown(panelYToDepth(panel, std::clamp(y, top, bottom))));
}

std::string PanelEditor::hoverReadout(PanelBase&, float, float) const
{
    // A blank clears the read-out, whereas an empty string would leave the old one standing.
    return " ";
}

EditAnswer PanelEditor::command(int)
{
    return EditAnswer::notHandled();
}

EditAnswer PanelEditor::confirmed(int)
{
    return EditAnswer::notHandled();
}

EditAnswer PanelEditor::dragOver(float, float)
{
    return EditAnswer::notHandled();
}

EditAnswer PanelEditor::drop(const std::string&, float, float)
{
    return EditAnswer::notHandled();
}

EditAnswer PanelEditor::toolChanged(ToolChange)
{
    return EditAnswer::notHandled();
}
