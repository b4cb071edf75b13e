/*
 * Builds a wireline panel's attributes text and the texts of its three traces. The well's type and
 * units first decide whether the curves come from a file or from the log tables. That choice then
 * sets how a trace names its curve, the input units, the title row and the source flag, which
 * therefore have to agree.
 */
#include "tools/DemoLogPanel.h"

#include "chart/PanelFields.h"
#include "panels/LogPanel.h"
#include "tools/DemoModel.h"

DemoLogPanel demoLogPanel(int wellId, char wellType, char wellUnits, const DemoColumnRange& range,
                          const std::string& files, float width)
{
    // The files hold DEPTH, GR, DT, RHOB, NPHI, RDEP, CALI and SP in this order.
    struct Curve {
        // The column counts from the depth as 0, so GR is 1 and RDEP is 5. These numbers follow
        // the order of the curves table in tools/DemoLogs.cpp and must change with it.
        const char* abr;
        const char* units;
        float left, right;
        int logarithmic, style;
        zColor colour;
        float width;
        int pen, column;
    };
    const Curve gammaRay{"GR", "GAPI", 0.0f, 150.0f, 0, TRACE_SAWTOOTH_LEFT, zColor(0, 128, 0), 0.1f, 0, 1};
    const Curve sonic{"DT", "US/F", 140.0f, 40.0f, 0, TRACE_SAWTOOTH_LINE, zColor(0, 0, 255), 0.1f, 1, 2};
    const Curve density{"RHOB", "G/C3", 1.95f, 2.95f, 0, TRACE_HISTOGRAM_LINE, zColor(0, 0, 0), 0.1f, 0, 3};
    // The logarithmic scale needs a left value above 0; 0.2 to 2000 spans four decades, 7.5 mm
    // each at the default width.
    const Curve resistivity{"RDEP", "OHMM", 0.2f, 2000.0f, 1, TRACE_SAWTOOTH_LINE, zColor(255, 0, 0), 0.2f, 0, 5};

    const bool elevation = wellType == 'O';
    // A metre well that is not an elevation well reads the tables even when its files exist.
    const bool fromFile = !files.empty() && (elevation || wellUnits == 'F');
    const std::string file = !fromFile ? "-" : files + (elevation ? ".las" : ".txt");

    DemoLogPanel panel;
    // Elevation wells show density in place of sonic, so there are three traces either way.
    for (const Curve& c : {gammaRay, resistivity, elevation ? density : sonic}) {
        LogTrace trace(c.abr, c.units, c.left, c.right, c.logarithmic);
        trace.setStyle(c.style, c.colour, c.width, c.pen, 0);
        if (fromFile)
            trace.setColumn(c.column);
        else
            trace.setColumnName(c.abr);
        panel.traces.push_back(trace.writeAttributes());
    }

    namespace f = logField;
    panel.text = demoColumnCommon(PANEL_WIRELINE_LOG, width, range, "Wireline Log");
    StoredTextWriter out(panel.text);
    out.put(f::file, file);
    out.put(f::well, wellId);
    // A feet well without files is read as metres, because writeLogs converts to feet only in the
    // tab-separated file.
    out.put(f::inputUnits, fromFile && wellUnits == 'F' ? 'F' : 'M');
    out.put(f::depthGuides, 1);
    out.put(f::guideInterval, 100.0f);
    out.put(f::depthShift, 0.0f);
    out.put(f::gridTrace, 0);
    for (int i = 0; i < LogPanel::traceCount; ++i)
        out.put(shifted(f::plotted, i), i < static_cast<int>(panel.traces.size()) ? 1 : 0);
    // As the program's dialog stores a LAS file: its title row is the "~A" line.
    const int titleRow = file.ends_with(".las") ? vxdemo::demoLasDataLine() : 1;
    // With the seven curves the LAS title row is 29 and data start at 30; a tab-separated file has
    // them at 1 and 2.
    out.put(f::titleRow, titleRow);
    out.put(f::dataStartRow, titleRow + 1);
    out.put(f::filter, 0.0f);
    out.put(f::depthMode, 0);
    out.put(f::gapSpanning, 1);
    out.put(f::sourceDatabase, fromFile ? 0 : 1);
    return panel;
}
