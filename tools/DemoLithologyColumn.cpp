#include "tools/DemoLithologyColumn.h"

#include "chart/PanelFields.h"
#include "panels/IntLithPanel.h"

std::string demoLithologyColumnText(int wellId, const DemoColumnRange& range)
{
    // 20 mm of lithology and 20 mm of profile; wireline depths, clastic scale.
    namespace f = intLithField;
    std::string text = demoColumnCommon(PANEL_INTERPRETED_LITHOLOGY, 40, range, "Lithology and Grain Size");
    StoredTextWriter out(text);
    out.put(f::lithWidth, 20);
    out.put(f::showAsText, 0);
    out.put(f::spare, 1);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::grainSize, 1);
    out.put(f::coreDepths, 0);
    out.put(f::qualifiers, 1);
    out.put(f::carbonateScale, 0);
    return text;
}
