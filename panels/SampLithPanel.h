#pragma once
// The lithologies described in each sample of a well, as a bar per sample
// across the column: one rectangle per lithology, as wide as its share,
// filled with its pattern. The shares belong to the well's samples; the
// panel keeps only its well.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <vector>

class PanelFields;
struct PanelReadContext;
class Well;

// One lithology's rectangle of a sample's bar, on the page in mm.
struct SampleLithBar {
    int sampleId = 0;
    long lithId = 0;
    float left = 0.0f, right = 0.0f;
    float upper = 0.0f, lower = 0.0f;
};

namespace sampLithField {
inline constexpr IntField well{12, "well"};
inline constexpr IntField depthMode{13, "depth mode"};
inline constexpr RealField lithologyHeight{14, "lithology height", RealStyle::Fixed, 2};
} // namespace sampLithField

class SampLithPanel : public PanelBase {
public:
    SampLithPanel(float top, float base, char unitsLetter, float scale, float y);

    void setWidth(float newWidth) override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    // Reads the samples' lithologies again.
    void reload() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The rectangles the panel draws, in drawing order: none without a well.
    std::vector<SampleLithBar> bars();

    // The bar of a sample without thickness, mm. Set by every creator.
    float lithologyHeight = 3.0f;

private:
    // Every sample's lithology, when the database holds the table.
    static void loadLithology(Well* well);
};
