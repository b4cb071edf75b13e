#pragma once
// The depth scale column of a well (type 1): depths in the chart's unit or in
// the other one, and in the TVD and age modes a second column that relates the
// chart's axis to drilled depth; marks for terminal depth, sea level and sea bed.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>

class PanelFields;
struct PanelReadContext;

namespace depthKeyField {
inline constexpr TextField unitsChoice{12, "units choice"};
inline constexpr IntField elevation{13, "elevation"};
inline constexpr IntField depthMode{14, "depth mode"};
inline constexpr IntField well{15, "well"};
inline constexpr IntField terminalDepth{16, "terminal depth"};
inline constexpr TextField ageLabel{17, "age label"};
inline constexpr IntField seaLevel{18, "sea level"};
inline constexpr IntField seaBed{19, "sea bed"};
} // namespace depthKeyField

class DepthKeyPanel : public PanelBase {
public:
    static constexpr float defaultWidth = 30.0f;

    // unitsChoice: 'C' the chart's unit, 'A' the other one.
    DepthKeyPanel(const char* title, float top, float base, char unitsChoice, float scale, float y);

    void setWidth(float newWidth) override;
    float getWidth() override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    // Takes the chart's unit (or the other one) as the chart now has it, and
    // the length of its range in it.
    void fitToPanels(const std::vector<PanelBase*>& panels) override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    // The factory's branch: the panel of a stored text, or null.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // One column's width: half the panel in the two-column modes (TVD, age).
    float getColumnWidth() const;
    void setDepthMode(int oldMode, int newMode);
    void setUnitsChoice(char choice) { unitsChoice = choice == 'A' ? 'A' : 'C'; }
    char getUnitsChoice() const { return unitsChoice; }

    char unitsChoice = 'C';
    int showTerminalDepth = 0;
    int showSeaLevel = 0;
    int showSeaBed = 0;
    std::string ageLabel = "Age (Ma)";

private:
    static bool twoColumns(int mode) { return mode == 1 || mode == 3; }
    // The letter the key shows: the chart's, or the other one.
    char shownUnits() const;
    void recomputeHeight() { height = depthRangeLength(); }
};
