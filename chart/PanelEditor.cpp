#include "chart/PanelEditor.h"

#include "db/DepthText.h"
#include "db/TextUtils.h"

std::string depthReadout(float depth, char units)
{
    std::string text = formatDepth(depth, units, 2, false);
    trimLeft(text);
    return text;
}

std::string PanelEditor::hoverReadout(PanelBase&, float, float) const
{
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
