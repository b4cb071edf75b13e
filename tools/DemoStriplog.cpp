#include "tools/DemoStriplog.h"

#include "chart/PanelFields.h"
#include "panels/StriplogPanel.h"

std::string demoStriplogText(int wellId, const DemoColumnRange& range)
{
    // 90 mm of micropalaeontology, every analyst, markers and first downhole
    // occurrences first, footnotes below the chart.
    namespace f = striplogField;
    std::string text = demoColumnCommon(PANEL_STRIPLOG, 90, range, "Micropalaeontology");
    StoredTextWriter out(text);
    out.put(f::width, 90);
    out.put(f::discipline, 'M');
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::cuttings, 1);
    out.put(f::sidewallCores, 1);
    out.put(f::cores, 1);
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
