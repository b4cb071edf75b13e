/*
 * Builds the stored texts of three columns for one well. A shared helper fills the caller's string
 * with the common and well fields and returns the writer still bound to it. The cores and casing
 * columns chain their font size onto that writer; the markers column adds nothing more.
 */
#include "tools/DemoWellData.h"

#include "chart/PanelFields.h"
#include "panels/CasingPanel.h"
#include "panels/CorePanel.h"
#include "panels/MarkerPanel.h"

namespace {

// The fields the three columns share, after the common ones: depths on the
// boundaries, the well's own depth mode.
StoredTextWriter wellColumn(std::string& text, int type, float width, const DemoColumnRange& range,
                            const std::string& title, int wellId)
{
    namespace f = wellDataField;
    text = demoColumnCommon(type, width, range, title);
    StoredTextWriter out(text);
    out.put(f::width, width);
    out.put(f::boundaryDepths, 1);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    return out;
}

} // namespace

std::vector<std::string> demoWellDataTexts(int wellId, const DemoColumnRange& range)
{
    std::string cores, casing, markers;
    wellColumn(cores, PANEL_CORES, 15, range, "Cores", wellId).put(coreField::fontSize, 2.5);
    wellColumn(casing, PANEL_CASING, 15, range, "Casing", wellId).put(casingField::fontSize, 2.5);
    wellColumn(markers, PANEL_MARKERS, 20, range, "Seismic markers", wellId);
    return {cores, casing, markers};
}
