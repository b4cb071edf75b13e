#pragma once
// The chronostratigraphy column of a well (type 6): its chronostratigraphic
// zones (hierarchy levels 1 to 8) in up to eight level columns, two shown at
// first.
#include "panels/ZoneColumnPanel.h"

#include <memory>

class PanelFields;
struct PanelReadContext;

class ChronoPanel : public ZoneColumnPanel {
public:
    ChronoPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void writeAttributes(std::string& text) override;
    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Eight flags, level column 1 first.
    void setColumns(const std::vector<int>& flags) { setLevelColumns(flags); }
};
