#pragma once
// The sample age panel (type 20): the strontium isotope ages of a well's
// samples plotted against depth on a linear age axis, one dot per sample with
// its error bar and, at an age gap, its age below. Two versions of the age
// table can be compared: the first in black, the second in blue with a
// legend in the header. The ages belong to the well's samples.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>

class PanelFields;
class Sample;
class Well;
struct ColumnArea;
struct PanelReadContext;
struct zColor;

// The kind's stored fields, after the common ones.
namespace sampleAgeField {
inline constexpr RealField width{12, "width", RealStyle::Whole};
inline constexpr IntField well{13, "well"};
inline constexpr RealField ageMinimum{14, "age minimum", RealStyle::Fixed, 3};
inline constexpr RealField ageMaximum{15, "age maximum", RealStyle::Fixed, 3};
inline constexpr IntField depthMode{16, "depth mode"};
inline constexpr IntField rightToLeft{17, "right to left"};
inline constexpr IntField logSamples{18, "log samples"};
inline constexpr IntField joinPoints{19, "join points"};
inline constexpr IntField grid{20, "background grid"};
inline constexpr IntField version1{21, "first version"};
inline constexpr IntField version2{22, "second version"};
} // namespace sampleAgeField

class SrPanel : public PanelBase {
public:
    SrPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    // Loads the ages of both versions for the well's samples.
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    void setPanelWidth(float newWidth);
    float getPanelWidth() const { return panelWidth; }
    void setScaleRange(float minimum, float maximum);
    float getScaleMinimum() const { return scaleMinimum; }
    float getScaleMaximum() const { return scaleMaximum; }
    // Unbinds, takes the versions and their names, and binds the well again.
    // Nothing happens when both are the versions held.
    void setAgeVersions(int first, int second);
    int getVersion1() const { return version1; }
    int getVersion2() const { return version2; }
    const std::string& getVersion1Name() const { return version1Name; }
    const std::string& getVersion2Name() const { return version2Name; }

    // The place across the panel (mm from its left edge) of an age.
    float ageOffset(float age) const;

    int rightToLeft = 1;
    int showLogSamples = 0;
    int joinPoints = 1;
    int backgroundGrid = 1;

private:
    void recomputeHeight() { height = depthRangeLength(); }
    void drawAxis(zDisplay* display) const;
    void drawLegend(zDisplay* display) const;
    void plotAges(zDisplay* display, Well& well, const ColumnArea& area, int version, zColor colour) const;
    // The sample's depth in the panel's unit as the panel compares it with
    // its range: core shifted when a correction is on, negated in an
    // elevation well (whose range is held negated).
    float sampleDepth(const Sample& sample, const Well& well) const;

    float panelWidth = 40.0f;
    float scaleMinimum = 0.0f;
    float scaleMaximum = 500.0f;
    int version1 = 0;
    int version2 = 0;
    std::string version1Name;
    std::string version2Name;
};
