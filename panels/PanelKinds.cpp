// Every panel kind of the program, one registration each. A new kind adds its
// line here; the chart layer, the factory and the commands find it through the
// registry.
#include "chart/PanelKind.h"
#include "panels/BioZonePanel.h"
#include "panels/ChronoPanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/LithoStratPanel.h"
#include "resources/ResourceIds.h"

namespace {

PanelKind kind(int code, const char* name, PanelBase* (*read)(const PanelFields&, PanelReadContext&),
               std::vector<int> insertCommands)
{
    PanelKind k;
    k.typeCode = code;
    k.name = name;
    k.read = read;
    k.insertCommands = std::move(insertCommands);
    return k;
}

// Zone columns are picked in data mode; they keep no deletion (they write no zone back).
PanelKind zoneKind(int code, const char* name, PanelBase* (*read)(const PanelFields&, PanelReadContext&),
                   std::vector<int> insertCommands)
{
    PanelKind k = kind(code, name, read, std::move(insertCommands));
    k.zonePanel = true;
    return k;
}

} // namespace

void registerPanelKinds()
{
    registerPanelKind(kind(PANEL_DEPTH_KEY, "Depth key", &DepthKeyPanel::read, {IDM_INSERT_DEPTH_SCALE}));
    registerPanelKind(zoneKind(PANEL_CHRONOSTRATIGRAPHY, "Chronostratigraphy", &ChronoPanel::read,
                               {IDM_INSERT_CHRONOSTRATIGRAPHY, IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY}));
    registerPanelKind(zoneKind(PANEL_LITHOSTRATIGRAPHY, "Lithostratigraphy", &LithoStratPanel::read,
                               {IDM_INSERT_LITHOSTRATIGRAPHY, IDM_POPUP_INSERT_LITHOSTRATIGRAPHY}));
    registerPanelKind(zoneKind(PANEL_BIOZONE, "Biozones", &BioZonePanel::read,
                               {IDM_INSERT_BIOZONES, IDM_POPUP_INSERT_BIOZONES}));
}
