/*
 * Gives each well passed in a palaeoenvironment column, and the first well also a curve file. The
 * file is written first and its path handed to the text builder; for other wells, or without a log
 * folder, the path stays empty and the column is stored with its curve off.
 */
#include "tools/DemoEnvironment.h"

#include "chart/PanelFields.h"
#include "panels/EnvironmentPanel.h"

#include <cmath>
#include <fstream>

std::string demoEnvironmentText(int wellId, const DemoColumnRange& range, const std::string& curvePath)
{
    // Scheme 1 (bathymetry), 6 mm columns of every term, the samples' ranges.
    namespace f = environmentField;
    // The width is nine terms at 6 mm each, 54 in all; it has to follow columnWidth and the number
    // of terms.
    std::string text = demoColumnCommon(PANEL_PALAEOENVIRONMENT, 54, range, "Palaeoenvironment");
    StoredTextWriter out(text);
    out.put(f::columnWidth, 6);
    out.put(f::reserved, 1);
    out.put(f::scheme, 1);
    out.put(f::well, wellId);
    out.put(f::usedColumnsOnly, 0);
    out.put(f::depthMode, 0);
    out.put(f::version, 0);
    out.put(f::singleColumn, 0);
    out.put(f::curveOn, curvePath.empty() ? 0 : 1);
    out.put(f::curveUnits, 'M');
    out.put(f::curveFile, curvePath);
    out.put(f::plotSamples, 1);
    out.put(f::plotIntervals, 1);
    out.put(f::sampleLineWidth, 0.5f);
    return text;
}

namespace vxdemo {

void addDemoEnvironment(DemoWorld& world, const WellPlan& well, const DemoColumnRange& range, std::vector<std::string>& texts)
{
    std::string path;
    // Compares addresses, so the well must be the element of world.wells, not a copy.
    if (!world.options.logFolder.empty() && !world.wells.empty() && &well == &world.wells.front()) {
        std::string stem = well.code;
        for (char& ch : stem)
            if (ch == '/' || ch == '\\' || ch == ' ')
                ch = '_';
        path = world.options.logFolder + "/" + stem + ".out";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out)
            throw DemoError("Cannot write the TRV file " + path);
        // Recorded before writing, so that a failed build removes a partial file too.
        world.files.push_back(path);
        // Bathymetry deepening down the well with a slow swing: the curve in
        // the columns of the scheme's nine terms, its range beside it.
        out << "DEPTH\tVALUE\tCURVE\tSECOND\tMARKER\tSCORE\tR1\tR2\tR3\n";
        // Rounds down to a multiple of 25 but not below 50: a first sample at 130 starts the curve
        // at 125.
        const double first = std::max(50.0, std::floor(well.firstSample / 25.0) * 25.0);
        int n = 0;
        for (double md = first; md <= well.td; md += 25.0, ++n) {
            // The trend runs from 1.5 to 6 and the swing adds at most 0.8 either way, so the curve
            // stays positive and adding 0.5 before the cast rounds it. At md 900 of 1800 the curve
            // is 2.98, the second value 2.08 and the marker 3.
            const double curve = 1.5 + 4.5 * md / well.td + 0.8 * std::sin(md / 180.0);
            const double second = std::max(0.2, curve - 0.9);
            out << fixedText(md, 1) << "\t0.0\t" << fixedText(curve, 2) << "\t" << fixedText(second, 2) << "\t"
                << static_cast<int>(curve + 0.5) << "\t" << (n % 6 == 0 ? 5 : 8) << "\t0\t0\t0\n";
        }
        out.close();
        if (!out)
            throw DemoError("Cannot write the TRV file " + path);
        ++world.summary.files;
    }
    texts.push_back(demoEnvironmentText(well.id, range, path));
}

} // namespace vxdemo
