#include "tools/DemoStriplog.h"

#include "chart/PanelFields.h"
#include "panels/StriplogPanel.h"

std::string demoStriplogText(int wellId, const DemoColumnRange& range)
{
    // 90 mm of micropalaeontology, every analyst, markers and first downhole
    // occurrences first; a row that does not fit beside its sample becomes a
    // footnote below the chart.
    namespace f = striplogField;
    std::string text = demoColumnCommon(PANEL_STRIPLOG, 90, range, "Micropalaeontology");
    StoredTextWriter out(text);
    out.put(f::width, 90);
    out.put(f::discipline, 'M');
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::cuttings, 1);
    // Sidewall cores and core plugs stand a metre or less from a cutting.
    out.put(f::sidewallCores, 0);
    out.put(f::cores, 0);
    out.put(f::footnotes, 1);
    out.put(f::taxonCodes, 0);
    out.put(f::groupMarkers, 1);
    out.put(f::colourByAnalyst, 1);
    out.put(f::analysts, striplogAnalystsText(1, {}));
    out.put(f::italics, 1);
    out.put(f::markersOnly, 0);
    out.put(f::markerColour, "255,0,0");
    out.put(f::reworkedColour, "0,160,0");
    out.put(f::depthRange, 0);
    out.put(f::abundance, 0);
    out.put(f::occurrenceComments, 1);
    out.put(f::analysesHeader, 1);
    return text;
}

double demoStriplogScale(double step)
{
    // The program's row step is 2.3 mm; a sample's taxa take several rows.
    constexpr double rowGap = 10.0;
    for (double scale : {5000.0, 2500.0, 2000.0, 1000.0})
        if (step * 1000.0 / scale >= rowGap)
            return scale;
    return 500.0;
}
