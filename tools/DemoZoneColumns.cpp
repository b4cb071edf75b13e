#include "tools/DemoZoneColumns.h"

#include "chart/PanelFields.h"
#include "db/DepthText.h"
#include "tools/DemoModel.h"

#include <cmath>
#include <cstdio>

namespace {

// The demo's versions as the version picker names them.
std::string versionText(int interpretationId)
{
    switch (interpretationId) {
    case 1:
        return "Regional review 2023";
    case 2:
        return "Operator completion reports";
    default:
        return std::string();
    }
}

} // namespace

std::string demoColumnCommon(int type, float width, const DemoColumnRange& r, const std::string& title)
{
    const double span = std::fabs(r.base - r.top) * (r.units == 'F' ? metresPerFoot : 1.0);
    const double height = 70.0 + 3.0 + span * 1000.0 / r.scale;
    std::string text;
    writeCommonFields(text, {type, 70.0f, 0.0f, 0.0f, width, static_cast<float>(height), r.top, r.base, r.scale,
                             r.units, 0.0f, title});
    return text;
}

namespace {
const auto common = demoColumnCommon;
} // namespace

std::vector<std::string> demoZoneColumnTexts(int wellId, int interpretationId, const DemoColumnRange& range)
{
    const std::string well = std::to_string(wellId);
    const std::string version = std::to_string(interpretationId);
    const std::string named = versionText(interpretationId);
    auto titled = [&](const std::string& title) { return named.empty() ? title : title + " (" + named + ")"; };

    // Two level columns, depths on the boundaries, background colours.
    std::string chrono = common(6, 30, range, titled("Chronostratigraphy")) + "|15|1|1|1|" + well + "|0|" + version +
                         "|0|0|1|1|3.0|0|0|0|0|0|0";
    // Every level of the well's map: the first well's map has three, the
    // others use the built-in four.
    const bool threeLevels = wellId == 1;
    std::string litho = common(7, threeLevels ? 45 : 60, range, titled("Lithostratigraphy")) + "|15|1|1|1|" +
                        (threeLevels ? "0" : "1") + "|1|" + well + "|0|" + version + "|0|0|1|1|3.0";
    // The scheme column and the foraminiferal zones (the nannofossil zones
    // overlap them: a column holds one scheme's zones where schemes overlap);
    // the version's name follows the title. Plot analyst is stored off, as a
    // loaded panel always has it.
    std::string bio = common(9, 60, range, "Biozones") + "|15|1|1|1|1|4|1|" + well + "|0|" + version + "|0|1|1|" +
                      (named.empty() ? "0" : "1") + "|1|0|2.5|" + std::to_string(vxdemo::ForamZoneScheme) + "~";
    return {chrono, litho, bio};
}
