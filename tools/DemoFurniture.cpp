#include "tools/DemoFurniture.h"

namespace vxdemo {

namespace {

// Whole millimetres as the writers store them.
std::string fixedWidth(float mm)
{
    return std::to_string(static_cast<int>(mm));
}

// The twelve common fields: type, header height, place and size (the layout
// sets them again), no depth range of their own, and the title.
std::string common(int type, float width, float height, const std::string& title)
{
    // The header keeps no panel header height.
    return std::to_string(type) + (type == 12 ? "|0|0|0|" : "|70|0|0|") + fixedWidth(width) + "|" + fixedWidth(height) + "|0|0|-1|M|0|" + title;
}

} // namespace

DemoFurniture demoFurniture(const std::vector<int>& wellIds, const std::string& title)
{
    DemoFurniture f;
    const bool correlation = wellIds.size() > 1;
    // Header: at the top, 40 mm, bordered; author, title and sub-title.
    if (correlation) {
        f.header = common(12, 30, 40, "Chart Header") + "|1|40|1|Caldra Basin study group|" + title +
                   "|Flattened on the datum line|0|0|0|0|" +
                   "Caldra Basin, 57\u00B0N\r\nCorrelation of " + std::to_string(wellIds.size()) +
                   " wells|1|Enclosure 2|0|0|0|14.0|0|1|" +
                   "CALDRA BASIN|0";
    } else {
        f.header = common(12, 30, 40, "Chart Header") + "|1|40|1|Caldra Basin study group|" + title +
                   "|Biostratigraphic summary|1|1|1|" + std::to_string(wellIds.empty() ? 0 : wellIds[0]) +
                   "||1|Enclosure 1|0|1|1|20.0|0|1||1";
    }
    // Well names: a band of 10 mm at the top, bordered, names in 4 mm.
    f.wellNames = common(11, 40, 10, "Well Name Panel") + "|0|1|10|1|0|4.0";
    // Chart key: a band of 45 mm at the base with the lithologies, the
    // boundary types, sampling and the text keys.
    f.chartKey = common(13, 30, 45, "Chart Key") + "|0|45|0|1|1|1|1|1|0|0|1|1|1|0";
    // Blank: line labels allowed, and between the wells of a correlation wide
    // enough for them; bands of the chronostratigraphic periods, lightened by
    // the recommended threshold.
    const int blankWidth = correlation ? 40 : 12;
    f.blank = common(2, float(blankWidth), 70, "Blank " + std::to_string(blankWidth) + "mm") + "|1|" +
              (correlation ? "1" : "0") + "|3|3|170|0|";
    return f;
}

} // namespace vxdemo
