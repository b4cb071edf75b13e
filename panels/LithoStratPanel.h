#pragma once
// The lithostratigraphy column of a well (type 7): groups, formations,
// members and beds (hierarchy levels 1 to 4) in up to four level columns.
#include "panels/ZoneColumnPanel.h"

#include <memory>

class PanelFields;
struct PanelReadContext;

class LithoStratPanel : public ZoneColumnPanel {
public:
    LithoStratPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void writeAttributes(std::string& text) override;
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Four flags, level column 1 first.
    void setColumns(const std::vector<int>& flags) { setLevelColumns(flags); }
    const std::vector<int>& getColumns() const { return getLevelColumns(); }
};
