#include "tools/DemoSampleAge.h"

#include "chart/PanelFields.h"
#include "panels/SrPanel.h"

std::string demoSampleAgeText(int wellId, const DemoColumnRange& range, int oldestAge)
{
    // 40 mm, no LOG samples, dots joined over the grid; version 0 in black
    // against version 1 in blue.
    namespace f = sampleAgeField;
    std::string text = demoColumnCommon(PANEL_SAMPLE_AGE, 40, range, "Sample Age");
    StoredTextWriter out(text);
    out.put(f::width, 40);
    out.put(f::well, wellId);
    out.put(f::ageMinimum, 0);
    out.put(f::ageMaximum, oldestAge);
    out.put(f::depthMode, 0);
    out.put(f::rightToLeft, 1);
    out.put(f::logSamples, 0);
    out.put(f::joinPoints, 1);
    out.put(f::grid, 1);
    out.put(f::version1, 0);
    out.put(f::version2, 1);
    return text;
}
