/*
 * Builds the stored text of a lithology column by appending the panel's own fields to the common
 * column text.
 */
#include "tools/DemoLithologyColumn.h"

#include "chart/PanelFields.h"
#include "panels/IntLithPanel.h"

std::string demoLithologyColumnText(int wellId, const DemoColumnRange& range, float lithWidth, bool grainSize)
{
    // Wireline depths, clastic scale.
    namespace f = intLithField;
    // The profile doubles the column, so the default 20 mm gives 40 mm, while the width field
    // below keeps the width of one half.
    std::string text = demoColumnCommon(PANEL_INTERPRETED_LITHOLOGY, grainSize ? 2 * lithWidth : lithWidth, range,
                                        grainSize ? "Lithology and Grain Size" : "Lithology");
    StoredTextWriter out(text);
    out.put(f::lithWidth, lithWidth);
    out.put(f::showAsText, 0);
    out.put(f::spare, 1);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::grainSize, grainSize ? 1 : 0);
    out.put(f::coreDepths, 0);
    out.put(f::qualifiers, 1);
    out.put(f::carbonateScale, 0);
    return text;
}
