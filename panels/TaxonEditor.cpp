#include "panels/TaxonEditor.h"

#include "panels/TaxonPanel.h"

std::string TaxonEditor::hoverReadout(PanelBase& selected, float x, float y) const
{
    auto* taxa = dynamic_cast<TaxonPanel*>(&selected);
    if (!taxa || y < hoverTop_ || y > hoverBottom_ || x < hoverLeft_ || x > hoverRight_)
        return ZoneEditor::hoverReadout(selected, x, y);
    const std::string text = taxa->describeOccurrence(x, y);
    // Nothing under the pointer clears the read-out.
    return text.empty() ? std::string(" ") : text;
}
