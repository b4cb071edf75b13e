#pragma once
// A narrow column that labels a well's depth axis in a second vertical
// quantity: true vertical depth or two-way time. It keeps no data of its own;
// every draw converts through the well's tables, so the labels fall unevenly
// wherever the well deviates or the velocity changes.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>

class PanelFields;
struct PanelReadContext;

namespace vertScaleField {
inline constexpr IntField well{12, "well"};
inline constexpr IntField depthMode{13, "depth mode"};
inline constexpr IntField scaleMode{14, "scale mode"};
} // namespace vertScaleField

class VertScalePanel : public PanelBase {
public:
    // What the scale labels.
    enum ScaleMode : int {
        TRUE_VERTICAL_DEPTH = 1,
        AGE = 3,           // read from old charts: the ages of a chart by age
        TWO_WAY_TIME = 4,  // milliseconds
    };

    VertScalePanel(const char* title, float top, float base, char unitsLetter, float scale, float y);

    void setWidth(float newWidth) override;
    float getWidth() override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    void reload() override {}
    void readForPaint() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The header: the title and the quantity's unit.
    std::string headerText() const;

    // Set by every creator before the panel is drawn.
    int scaleMode = TWO_WAY_TIME;
};
