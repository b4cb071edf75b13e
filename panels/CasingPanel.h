#pragma once
// The casing column of a well (type 17): its casing shoes with their
// diameters and, as an option, their depths.
#include "panels/WellDataPanel.h"

#include <memory>

namespace casingField {
inline constexpr RealField fontSize{wellDataField::next, "font size", RealStyle::Fixed, 2};
} // namespace casingField

class CasingPanel : public WellItemsPanel {
public:
    CasingPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    float fontSize = 2.5f;
};
