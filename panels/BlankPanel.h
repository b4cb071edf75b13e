#pragma once
// An empty spacer column between the columns of two wells (type 2). When the
// chart's background bands are on, it joins the coloured zones of the well on
// its left with the zones of the same term in the well on its right. Every
// blank panel stores the chart-wide band settings (chart/BackgroundBands.h)
// with its own fields, and each one read sets them for the whole chart.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>

class PanelFields;
struct PanelReadContext;

// After its own flag, the chart's band settings.
namespace blankField {
inline constexpr IntField lineLabels{12, "line labels"};
inline constexpr IntField bands{13, "background bands"};
inline constexpr IntField bandType{14, "band zone type"};
inline constexpr IntField highestLevel{15, "highest level"};
inline constexpr IntField threshold{16, "colour threshold"};
inline constexpr IntField spare{17, "spare"};
inline constexpr TextField schemes{18, "band schemes"};
} // namespace blankField

class BlankPanel : public PanelBase {
public:
    explicit BlankPanel(float width);

    // Every band it joins is drawn where any of it shows, whatever the
    // visible area (the bands reach past the panel's own rectangle).
    void draw(zDisplay* display, const zRect* visible) override;
    // The panel's rectangle and every band it joins.
    void inkBounds(zDisplay* display, float& left, float& top, float& right, float& bottom) override;
    void writeAttributes(std::string& text) override;
    int layoutOption(PanelLayoutOption option) const override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The wells of the nearest columns on either side (0 none); the chart
    // painter tells every blank panel before each paint.
    void setNeighbourWells(int leftWell, int rightWell);

    // Bands are on and both neighbours are wells.
    bool joinsBands() const;

    int leftWellId = 0;
    int rightWellId = 0;
    int allowLineLabels = 1;
};

// "Blank " followed by the width and "mm".
std::string blankPanelTitle(float width);
// The stored scheme field: every scheme id above 0 followed by '~'.
std::string backgroundSchemeText();
// Reads a stored scheme field into the chart-wide slots: only a text with a
// '~' counts; its pieces above 0 fill the slots in turn, the rest keep theirs.
void readBackgroundSchemes(const std::string& field);
