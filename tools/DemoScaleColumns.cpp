/*
 * Builds the stored column texts of one well as a list whose length depends on the well: up to two
 * vertical scales come first, then the sample lithology, which is added in every case.
 */
#include "tools/DemoScaleColumns.h"

#include "chart/PanelFields.h"
#include "panels/SampLithPanel.h"
#include "panels/VertScalePanel.h"

namespace {

// Measured depths: the chart's own depth mode.
std::string scaleColumn(int wellId, const DemoColumnRange& range, const char* title, int mode)
{
    namespace f = vertScaleField;
    std::string text = demoColumnCommon(PANEL_VERTICAL_SCALE, 20, range, title);
    StoredTextWriter out(text);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::scaleMode, mode);
    return text;
}

} // namespace

std::vector<std::string> demoScaleColumnTexts(int wellId, bool deviated, bool timeDepth,
                                              const DemoColumnRange& range)
{
    // The order is TVD, TWT, sample lithology, with the scales that do not apply left out: a
    // deviated well without time-depth data yields two texts, TVD and lithology.
    std::vector<std::string> texts;
    if (deviated)
        texts.push_back(scaleColumn(wellId, range, "TVD", VertScalePanel::TRUE_VERTICAL_DEPTH));
    if (timeDepth)
        texts.push_back(scaleColumn(wellId, range, "TWT", VertScalePanel::TWO_WAY_TIME));
    // Bars of 2 mm for samples without thickness; the well's own depth mode.
    namespace f = sampLithField;
    std::string lithology = demoColumnCommon(PANEL_SAMPLE_LITHOLOGY, 30, range, "Sample lithology");
    StoredTextWriter out(lithology);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::lithologyHeight, 2.0);
    texts.push_back(lithology);
    return texts;
}
