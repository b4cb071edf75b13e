// Every panel kind of the program, one registration each. A new kind adds its
// line here; the chart layer, the factory and the commands find it through the
// registry.
#include "chart/PanelKind.h"
#include "panels/DepthKeyPanel.h"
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

} // namespace

void registerPanelKinds()
{
    registerPanelKind(kind(PANEL_DEPTH_KEY, "Depth key", &DepthKeyPanel::read, {IDM_INSERT_DEPTH_SCALE}));
}
