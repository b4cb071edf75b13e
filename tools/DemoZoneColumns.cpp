#include "tools/DemoZoneColumns.h"

#include "chart/PanelFields.h"
#include "db/DepthText.h"
#include "model/IGDTypes.h"
#include "panels/BioZonePanel.h"
#include "panels/ChronoPanel.h"
#include "panels/LithoStratPanel.h"
#include "tools/DemoModel.h"

#include <algorithm>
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

std::string demoVersionTitle(const std::string& title, int interpretationId)
{
    const std::string named = versionText(interpretationId);
    return named.empty() ? title : title + " (" + named + ")";
}

std::string demoColumnCommon(int type, float width, const DemoColumnRange& r, const std::string& title)
{
    const double span = std::fabs(r.base - r.top) * (r.units == 'F' ? metresPerFoot : 1.0);
    const double height = 70.0 + 3.0 + span * 1000.0 / r.scale;
    std::string text;
    writeCommonFields(text, {type, 70.0f, 0.0f, 0.0f, width, static_cast<float>(height), r.top, r.base, r.scale,
                             r.units, 0.0f, title});
    return text;
}

std::vector<std::string> demoZoneColumnTexts(int wellId, int interpretationId, const DemoColumnRange& range,
                                             const DemoZoneColumnLayout& layout)
{
    const std::string named = versionText(interpretationId);
    auto titled = [&](const std::string& title) { return demoVersionTitle(title, interpretationId); };
    // Depths on the boundaries, names in full across the columns.
    const ZoneSettings settings{1, wellId, interpretationId, 0, 0, 1};

    // Two level columns, background colours.
    std::string chrono =
        demoColumnCommon(PANEL_CHRONOSTRATIGRAPHY, 2 * layout.chronoWidth, range, titled("Chronostratigraphy"));
    {
        namespace f = chronoField;
        StoredTextWriter out(chrono);
        out.put(f::width, layout.chronoWidth);
        out.put(f::level, 1);
        out.put(shifted(f::level, 1), 1);
        writeZoneSettings(out, f::settings, settings);
        out.put(f::backgroundColours, 1);
        out.put(f::fontSize, 3.0);
        for (int k = 0; k < 6; ++k)
            out.put(shifted(f::laterLevel, k), 0);
    }
    // The levels of the well's map: the first well's map has three, the
    // others use the built-in four.
    const int lithoLevels = std::min(layout.lithoLevels, wellId == 1 ? 3 : 4);
    std::string litho = demoColumnCommon(PANEL_LITHOSTRATIGRAPHY, static_cast<float>(lithoLevels) * layout.lithoWidth,
                                         range, titled("Lithostratigraphy"));
    {
        namespace f = lithoStratField;
        StoredTextWriter out(litho);
        out.put(f::width, layout.lithoWidth);
        for (int k = 0; k < 4; ++k)
            out.put(shifted(f::level, k), k < lithoLevels ? 1 : 0);
        writeZoneSettings(out, f::settings, settings);
        out.put(f::backgroundColours, 1);
        out.put(f::fontSize, 3.0);
    }
    // The scheme column and the foraminiferal zones (the nannofossil zones
    // overlap them: a column holds one scheme's zones where schemes overlap);
    // the version's name follows the title. Plot analyst is stored off, as a
    // loaded panel always has it.
    const int bioColumns = (layout.schemeColumn ? 1 : 0) + (layout.superZones ? 3 : 2);
    std::string bio = demoColumnCommon(PANEL_BIOZONE, static_cast<float>(bioColumns) * layout.bioWidth, range,
                                       "Biozones");
    {
        namespace f = bioZoneField;
        StoredTextWriter out(bio);
        out.put(f::width, layout.bioWidth);
        out.put(f::schemeColumn, layout.schemeColumn ? 1 : 0);
        for (int k = 0; k < 3; ++k)
            out.put(shifted(f::level, k), k > 0 || layout.superZones ? 1 : 0);
        out.put(f::zoneType, IGD_BIOZONE);
        ZoneSettings abbreviated = settings;
        abbreviated.abbreviations = 1;
        writeZoneSettings(out, f::settings, abbreviated);
        out.put(f::appendVersionName, named.empty() ? 0 : 1);
        out.put(f::backgroundColours, 1);
        out.put(f::plotAnalyst, 0);
        out.put(f::fontSize, 2.5);
        out.put(f::schemes, std::to_string(vxdemo::ForamZoneScheme) + "~");
    }
    return {chrono, litho, bio};
}
