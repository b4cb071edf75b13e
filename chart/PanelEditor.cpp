#include "chart/PanelEditor.h"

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
