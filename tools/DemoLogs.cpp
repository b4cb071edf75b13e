// Wireline curves computed from the interpreted lithology and compaction:
// the log tables, one LAS 2.0 file, one comma-separated file and one
// tab-separated file (depths in the well's unit) per well.
#include "tools/DemoModel.h"

#include "db/DepthText.h"

#include <algorithm>
#include <cmath>
#include <fstream>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// What the tables and the file headers need to know about one curve; its values are computed in
// writeLogs.
struct Curve {
    const char* abr;
    const char* units;
    const char* title;
    int decimals;
    bool secondRun;   // logged from the second hole section down
};

// The position in this table is the curve's index everywhere: in the noise and value arrays of
// writeLogs, in the file columns, and in the column numbers of demoLogPanel. Reordering it alone
// would put values under the wrong names.
const Curve curves[] = {
    {"GR", "GAPI", "Gamma Ray", 2, false},      {"DT", "US/F", "Sonic", 2, true},
    {"RHOB", "G/C3", "Bulk Density", 3, true},  {"NPHI", "V/V", "Neutron Porosity", 3, true},
    {"RDEP", "OHMM", "Deep Resistivity", 3, false}, {"CALI", "IN", "Caliper", 2, false},
    {"SP", "MV", "Spontaneous Potential", 2, false},
};
constexpr int curveCount = static_cast<int>(std::size(curves));
// Fills the files where a curve was not logged; the log tables get no row there instead.
constexpr double missing = -999.25;

} // namespace

// The result is 29 for seven curves. Any line added to or taken from the LAS header in writeLogs
// must be counted here too, or the panel would look for its titles in the wrong row.
int demoLasDataLine()
{
    // Version 3 lines, well 13, curves the depth and each curve after the
    // section line, parameters 3: the "~A" line follows them.
    return 3 + 13 + (2 + curveCount) + 3 + 1;
}

// Replaces slashes, backslashes and spaces, so a code such as "12/3-A 4" gives "12_3-A_4" and
// cannot lead into another folder by a separator. Codes that differ only in these characters would
// share one stem.
std::string demoLogFileStem(const std::string& code)
{
    std::string s = code;
    for (auto& c : s)
        if (c == '/' || c == '\\' || c == ' ')
            c = '_';
    return s;
}

namespace {

// Binary mode keeps the line ends as written on every platform, and an existing file is emptied.
void openOrFail(std::ofstream& out, const std::string& path)
{
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw DemoError("Cannot write the log file " + path);
}

} // namespace

// Computes a well's curves in one walk down the hole and sends each value to the tables and, with
// a log folder, to three files. The beds must be ordered downwards, as the walk never goes back.
// Depths are worked out as measured depths in metres and converted only when written.
void writeLogs(DemoWorld& world, DemoSql& sql, const WellPlan& w, const std::vector<Bed>& beds, double secondRunMd)
{
    DemoRandom rnd = world.random.fork(5000 + static_cast<std::uint64_t>(w.id));
    double step = world.options.size == DemoSize::Fixture ? 2.0 : 0.5;
    // Starts 30 m above the first sample, rounded down to a whole step, but not above the upper
    // limit for the well. With a first sample at 1001 and a step of 2, 971 becomes 970.
    double top = std::max(w.type == 'O' ? 5.0 : w.sb + 30.0, std::floor((w.firstSample - 30.0) / step) * step);
    double base = std::floor(w.td / step) * step;

    int ids[curveCount];
    RowWriter curveRows(sql, "LOG_CURVE", "curve_id,well_id,abr");
    for (int c = 0; c < curveCount; ++c) {
        // The counter lives in the world, so curve ids go on from well to well without repeating.
        ids[c] = world.nextCurve++;
        curveRows.add({sqlInt(ids[c]), sqlInt(w.id), sqlText(curves[c].abr)});
    }
    curveRows.flush();

    // Without a log folder these stay closed, and is_open() on the first stands for all three
    // below.
    std::ofstream las, csv, tab;
    std::string lasPath, csvPath, tabPath;
    const double tabDepthFactor = w.units == 'F' ? feetPerMetre : 1.0;
    if (!world.options.logFolder.empty()) {
        lasPath = world.options.logFolder + "/" + demoLogFileStem(w.code) + ".las";
        csvPath = world.options.logFolder + "/" + demoLogFileStem(w.code) + ".csv";
        // Only files this build created are removed again after a failure.
        openOrFail(las, lasPath);
        world.files.push_back(lasPath);
        openOrFail(csv, csvPath);
        world.files.push_back(csvPath);
        tabPath = world.options.logFolder + "/" + demoLogFileStem(w.code) + ".txt";
        openOrFail(tab, tabPath);
        world.files.push_back(tabPath);
        // Elevations fall as the hole deepens, so the LAS step is negative for these wells.
        bool up = w.type == 'O';
        las << "~Version Information\n"
            << " VERS.                 2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n"
            << " WRAP.                  NO : ONE LINE PER DEPTH STEP\n"
            << "~Well Information\n"
            << " STRT.M       " << fixedText(w.stored(top), 4) << " : START DEPTH\n"
            << " STOP.M       " << fixedText(w.stored(base), 4) << " : STOP DEPTH\n"
            << " STEP.M       " << fixedText(up ? -step : step, 4) << " : STEP\n"
            << " NULL.        " << fixedText(missing, 2) << " : NULL VALUE\n"
            << " COMP.        " << w.operatorName << " : COMPANY\n"
            << " WELL.        " << w.name << " : WELL\n"
            << " FLD .        " << w.field << " : FIELD\n"
            << " LOC .        " << fixedText(w.lat, 4) << " N " << fixedText(std::fabs(w.lon), 4)
            << (w.lon < 0 ? " W" : " E") << " : LOCATION\n"
            << " CTRY.        " << w.country << " : COUNTRY\n"
            << " SRVC.        Caldra Wireline Services : SERVICE COMPANY\n"
            << " DATE.        " << w.comp.iso() << " : LOG DATE\n"
            << " UWI .        " << w.code << " : UNIQUE WELL ID\n"
            << "~Curve Information\n"
            << " DEPT.M                    : " << (up ? "ELEVATION" : "MEASURED DEPTH") << "\n";
        for (int c = 0; c < curveCount; ++c)
            las << " " << curves[c].abr << "." << curves[c].units << "                  : " << curves[c].title << "\n";
        las << "~Parameter Information\n"
            << " EKB .M       " << fixedText(up ? w.elevation : w.rte, 2) << " : ELEVATION OF KELLY BUSHING\n"
            << " TD  .M       " << fixedText(w.td, 2) << " : TOTAL DEPTH (DRILLER)\n"
            << "~A DEPT";
        csv << "DEPTH";
        tab << (w.units == 'F' ? "DEPTH_FT" : "DEPTH_M");
        for (int c = 0; c < curveCount; ++c) {
            las << " " << curves[c].abr;
            csv << "," << curves[c].abr;
            tab << "\t" << curves[c].abr;
        }
        las << "\n";
        csv << "\n";
        tab << "\n";
    }

    RowWriter traces(sql, "LOG_TRACE", "curve_id,depth,trace_value");
    double noise[curveCount] = {};
    std::size_t bed = 0;
    for (double md = top; md <= base + 1e-6; md += step) {
        // A depth exactly on a base belongs to the next bed, and the last bed carries on to the
        // end of the log.
        while (bed + 1 < beds.size() && md >= beds[bed].base)
            ++bed;
        const Lithology& l = lithology(beds.empty() ? 1001 : beds[bed].lith);
        bool hc = !beds.empty() && beds[bed].hydrocarbon;
        double z = w.tvd(md) / 1000.0;
        // Each step keeps 85 % of the last noise, so the curves wander smoothly instead of
        // jumping. The spread settles at about 0.66 of that of a single draw.
        for (double& n : noise)
            n = 0.85 * n + 0.35 * rnd.normal();
        bool sand = l.grainSize >= 3 && l.id < 1020;
        // The values stand in the order of the curves table. Sonic and neutron fall with depth and
        // density rises, as compaction would have it: shale at 2 km has a sonic of 120 * 0.92 =
        // 110.4 before noise. Hydrocarbons multiply the resistivity by 40, so a sandstone at 1.5
        // km goes from 2.4 to 96. The caliper is drawn around 17.5 above the second run and 12.25
        // below, and in the finest lithologies its noise can only widen the hole.
        double v[curveCount] = {
            std::max(2.0, l.gr + 7.0 * noise[0]),
            std::max(45.0, l.dt * (1.12 - 0.1 * z) + 3.0 * noise[1]),
            std::min(2.9, l.rhob + 0.07 * z + 0.02 * noise[2]),
            std::max(0.0, l.nphi * (1.1 - 0.08 * z) + 0.01 * noise[3]),
            std::max(0.2, l.rt * (1.0 + z / 1.5) * std::exp(0.15 * noise[4]) * (hc ? 40.0 : 1.0)),
            (md < secondRunMd ? 17.5 : 12.25) + (l.grainSize <= 1.5 ? 1.2 * std::fabs(noise[5]) : 0.2 * noise[5]),
            (sand ? -55.0 : -8.0) + 3.0 * noise[6],
        };
        std::string depthText = sqlReal(w.stored(md), 2);
        if (las.is_open()) {
            las << fixedText(w.stored(md), 4);
            csv << fixedText(w.stored(md), 2);
            tab << fixedText(w.stored(md) * tabDepthFactor, 2);
        }
        for (int c = 0; c < curveCount; ++c) {
            bool logged = !curves[c].secondRun || md >= secondRunMd;
            if (logged) {
                traces.add({sqlInt(ids[c]), depthText, sqlReal(v[c], curves[c].decimals)});
                ++world.summary.logValues;
            }
            if (las.is_open()) {
                // The null value holds the column's place, so the later curves of the row stay
                // under their titles.
                std::string value = logged ? fixedText(v[c], curves[c].decimals) : fixedText(missing, 2);
                las << " " << value;
                csv << "," << value;
                tab << "\t" << value;
            }
        }
        if (las.is_open()) {
            las << "\n";
            csv << "\n";
            tab << "\n";
        }
    }
    traces.flush();
    if (las.is_open()) {
        // Closing writes out what is still buffered, so the streams are tested only afterwards; a
        // failure at that last write would be missed by an earlier test.
        las.close();
        csv.close();
        tab.close();
        if (!las || !csv || !tab)
            throw DemoError("Cannot write the log files of " + w.name + " into " + world.options.logFolder);
        world.summary.files += 3;
    }
}

} // namespace vxdemo
