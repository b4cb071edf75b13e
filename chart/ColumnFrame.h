#pragma once
// The depth axis of one column of a panel while it draws: the panel's range
// in metres, mapped through its well's vertical scale for the panel's depth
// mode, and the page y of mapped depths below the column's origin. The well
// is required: painters draw nothing for a panel whose well is missing.
#include "chart/ZoneDrawing.h"

#include <string>

class PanelBase;
class Well;
class zDisplay;
struct zRect;

// Where a column draws: its panel's depth range and scale, and its place on
// the page (mm).
struct ColumnArea {
    float top = 0.0f;        // the panel's range, in its unit
    float base = 0.0f;
    float scale = 1.0f;      // n of 1:n
    char unit = 'M';         // 'M' or 'F'
    int depthMode = 0;       // 0 measured, 1 TVD, 2 equally spaced, 3 age
    float x = 0.0f;          // left edge
    float originY = 0.0f;    // y of the panel's top depth
    float width = 0.0f;
    float length = 0.0f;     // data length: panel height - header height - 3.0
    bool operator==(const ColumnArea&) const = default;
};

// What a column's plan of its texts was made for: the chart key then begun,
// the display's text measures, the column's data and its area. The plan
// holds while all of them do.
struct ColumnPlanStamp {
    unsigned key = 0;
    const void* measuring = nullptr;
    const void* data = nullptr;
    ColumnArea area;
    bool operator==(const ColumnPlanStamp&) const = default;
};
ColumnPlanStamp columnPlanStamp(zDisplay* display, const void* data, const ColumnArea& area);

// No ink of the panel's rectangle and pen reaches the visible area (whole
// millimetres, null for all).
bool panelOutside(const PanelBase& panel, const zRect* visible);
// No ink the panel draws on the display reaches the visible area: its
// rectangle and whatever its texts reach past it.
bool panelOutside(PanelBase& panel, zDisplay* display, const zRect* visible);

// A panel's column: its range, scale, unit and depth mode, below its header,
// `width` wide from `left`.
ColumnArea panelColumnArea(const PanelBase& panel, float left, float width);

class ColumnFrame {
public:
    // Maps the panel's range through the well's mapping as the chart made it.
    ColumnFrame(Well& well, const ColumnArea& area);

    // A depth in metres on the well's mapped axis.
    float scaled(float depthMetres, const std::string& sampleType, int useTo) const;
    // The page y of a mapped value.
    float pageY(float scaledValue) const;
    // The well's age gaps on its mapped axis, and on the page, in depth order
    // (depth mode 3 only).
    PageIntervals ageGaps() const;
    PageIntervals hiatuses() const;
    // The panel's range in metres holds the depth (either order, ends included).
    bool holds(float depthMetres) const;
    bool overlaps(float topMetres, float baseMetres) const;

    Well& well;
    // A copy: a frame may be made from an area built for it.
    const ColumnArea area;
    float topMetres;
    float baseMetres;
    float scaledTop;
    float scaledBase;
};

// The depth (metres) with the well's core shift where the chart's options
// correct a sample of that type: "CO" with core corrections, any type but
// "SC" and "LOG" with cuttings corrections.
float coreShiftedDepth(Well& well, float depthMetres, const std::string& sampleType);

// A text of the chart key that says where on the column's well what it
// stands for lies: "text (well depths unit)", the depths (or ages) as the
// column writes them, for what has no room for its number.
std::string placedKeyText(const std::string& text, const Well& well, const ColumnArea& area,
                          const std::string& depths);
