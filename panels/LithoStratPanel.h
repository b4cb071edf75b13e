#pragma once
// The lithostratigraphy column of a well (type 7): groups, formations,
// members and beds (hierarchy levels 1 to 4) in up to four level columns.
#include "panels/ZoneColumnPanel.h"

#include <memory>

struct PanelReadContext;

namespace lithoStratField {
inline constexpr RealField width = zoneColumnField::width;
// Level columns 1 to 4.
inline constexpr IntField level{13, "level column 1"};
inline constexpr ZoneSettingFields settings = zoneSettingsAt(17);
inline constexpr IntField backgroundColours{24, "background colours"};
inline constexpr RealField fontSize{25, "font size", RealStyle::Fixed, 1};
} // namespace lithoStratField

class LithoStratPanel : public ZoneColumnPanel {
public:
    LithoStratPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void writeAttributes(std::string& text) override;
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Four flags, level column 1 first.
    void setColumns(const std::vector<int>& flags) { setLevelColumns(flags); }
    const std::vector<int>& getColumns() const { return getLevelColumns(); }
};
