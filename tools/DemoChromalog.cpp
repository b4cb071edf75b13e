/*
 * Writes the chromalog file of the first well and then appends the panel text that points to it,
 * so the text is added only once the file is complete. A failed open or write is thrown as
 * DemoError, which ends the whole demo build.
 */
#include "tools/DemoChromalog.h"

#include "chart/PanelFields.h"
#include "panels/ChromalogPanel.h"
#include "tools/DemoSql.h"
#include "tools/DemoZoneColumns.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vxdemo {

namespace {

// Gas-show colours from background to strong show.
constexpr unsigned char shows[][3] = {
    {200, 230, 200}, {150, 210, 120}, {240, 220, 90}, {250, 160, 60}, {220, 60, 40}, {120, 160, 230},
};

std::string stem(const std::string& code)
{
    std::string s = code;
    for (auto& c : s)
        if (c == '/' || c == '\\' || c == ' ' || c == '|')
            c = '_';
    return s;
}

} // namespace

void addDemoChromalog(DemoWorld& world, const WellPlan& well, const DemoColumnRange& range, std::vector<std::string>& texts)
{
    // One well shows it: the demo chart stays within five pages across.
    if (world.options.logFolder.empty() || world.wells.empty() || &well != &world.wells.front())
        return;
    const std::string path = world.options.logFolder + "/" + stem(well.code) + ".chl";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw DemoError("Cannot write the chromalog file " + path);
    // Listed before the rows are written, so that clean-up also finds a half-written file.
    world.files.push_back(path);
    out << "Top\tBase\tRed\tGreen\tBlue\n";
    // The well's own values: elevations for an elevation well.
    const double first = std::max(50.0, std::floor((well.firstSample - 30.0) / 10.0) * 10.0);
    const double step = world.options.size == DemoSize::Fixture ? 40.0 : 12.5;
    int n = 0;
    // Steps in measured depth and converts only the printed values. An interval that would pass
    // the total depth is left out: from 90 by 12.5 with td 1000, the last one ends at 990.
    for (double md = first; md + step <= well.td; md += step, ++n) {
        // The index moves on by 1 or 2 modulo 6 each time (0, 1, 2, 4, 5, 0), so neighbouring
        // intervals never share a colour.
        const auto* c = shows[(n * 7 + n / 3) % std::size(shows)];
        const std::string top = fixedText(well.stored(md), 2), base = fixedText(well.stored(md + step), 2);
        // Both ways the file may be written: commas, and tabs with quoted colours.
        if (n % 2 == 0)
            out << top << "," << base << "," << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << "\n";
        else
            out << top << "\t" << base << "\t\"" << int(c[0]) << "\"\t\"" << int(c[1]) << "\"\t\"" << int(c[2])
                << "\"\n";
    }
    // Closing flushes the buffer, so the check after it also catches late write errors.
    out.close();
    if (!out)
        throw DemoError("Cannot write the chromalog file " + path);
    ++world.summary.files;

    namespace f = chromalogField;
    std::string text = demoColumnCommon(PANEL_CHROMALOG, 20, range, "Chromalog");
    StoredTextWriter panel(text);
    panel.put(f::well, well.id);
    panel.put(f::depthMode, 0);
    panel.put(f::path, path);
    texts.push_back(text);
}

} // namespace vxdemo
