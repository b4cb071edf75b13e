#pragma once
// The taxon panel in data mode: picked and dragged as every zone column, and
// while the mouse rests over it, the status line describes the occurrence
// under the pointer beside the depth read-out.
#include "chart/ZoneEditor.h"

class TaxonEditor : public ZoneEditor {
public:
    explicit TaxonEditor(PanelBase& panel) : ZoneEditor(panel, 0) {}

    std::string hoverStatus(PanelBase& selected, float x, float y) const override;
};
