#pragma once
// The cores column of a well (type 16): its cored intervals with their
// recovery and numbers, moved by the well's core shifts where the chart
// corrects cores. The intervals belong to the well.
#include "panels/WellDataPanel.h"

#include <memory>

namespace coreField {
inline constexpr RealField fontSize{wellDataField::next, "font size", RealStyle::Fixed, 2};
} // namespace coreField

class CorePanel : public WellDataPanel {
public:
    CorePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    // Loads the well's cored intervals and core shifts anew.
    void setWell(int newWellId) override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    // Cores offer nothing to pick.
    void makeHitObjects() override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    float fontSize = 2.5f;
};
