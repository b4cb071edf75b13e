/*
 * Asks the selected taxon panel for hover text, giving none for other panel kinds.
 */
#include "panels/TaxonEditor.h"

#include "panels/TaxonPanel.h"

std::string TaxonEditor::hoverStatus(PanelBase& selected, float x, float y) const
{
    auto* taxa = dynamic_cast<TaxonPanel*>(&selected);
    if (!taxa || !hovering(x, y))
        return std::string();
    return taxa->describeOccurrence(x, y);
}
