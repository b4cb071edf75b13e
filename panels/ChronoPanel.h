#pragma once
// The chronostratigraphy column of a well (type 6): its chronostratigraphic
// zones (hierarchy levels 1 to 8) in up to eight level columns, two shown at
// first.
#include "panels/ZoneColumnPanel.h"

#include <memory>

struct PanelReadContext;

namespace chronoField {
inline constexpr RealField width = zoneColumnField::width;
// Level columns 1 and 2; 3 to 8 follow the font size.
inline constexpr IntField level{13, "level column 1"};
inline constexpr ZoneSettingFields settings = zoneSettingsAt(15);
inline constexpr IntField backgroundColours{22, "background colours"};
inline constexpr RealField fontSize{23, "font size", RealStyle::Fixed, 1};
inline constexpr IntField laterLevel{24, "level column 3"};
} // namespace chronoField

class ChronoPanel : public ZoneColumnPanel {
public:
    ChronoPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void writeAttributes(std::string& text) override;
    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Eight flags, level column 1 first.
    void setColumns(const std::vector<int>& flags) { setLevelColumns(flags); }
};
