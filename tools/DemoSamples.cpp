/*
 * Builds the stored text of one samples panel: the common column text comes first, then the
 * panel's own fields go in through a writer bound to the same string.
 */
#include "tools/DemoSamples.h"

#include "chart/PanelFields.h"
#include "panels/SamplesPanel.h"

std::string demoSamplesText(int wellId, const DemoColumnRange& range, bool asText)
{
    namespace f = samplesField;
    std::string text = demoColumnCommon(PANEL_SAMPLES, 30, range, "Samples");
    StoredTextWriter out(text);
    out.put(f::width, 30);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    // Exactly one form is stored: asText true writes 0 here, false writes 1.
    out.put(f::typeSymbols, asText ? 0 : 1);
    out.put(f::plotDepth, 1);
    out.put(f::topBaseRange, 0);
    out.put(f::barren, 1);
    out.put(f::label, 1);
    out.put(f::analyst, 0);
    out.put(f::micro, 1);
    out.put(f::nanno, 0);
    out.put(f::paly, 1);
    out.put(f::macro, 0);
    out.put(f::key, 1);
    out.put(f::adjustClashes, 1);
    out.put(f::unshiftedDepth, 0);
    out.put(f::sampleColours, 1);
    return text;
}
