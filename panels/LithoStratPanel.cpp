#include "panels/LithoStratPanel.h"

#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "model/ChartSettings.h"
#include "model/IGDTypes.h"

namespace {

constexpr int lithoLabel = 4;
const ZoneColumnKind lithoKind{PANEL_LITHOSTRATIGRAPHY, IGD_LITHOSTRAT, 4, lithoLabel, "LithoStratPanel", false, false};

} // namespace

LithoStratPanel::LithoStratPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : ZoneColumnPanel(lithoKind, top, base, unitsLetter, newScale, py)
{
    setColumnWidth(15.0f);
    setTitle("Lithostratigraphy");
    setWell(newWellId);
}

void LithoStratPanel::writeAttributes(std::string& text)
{
    writeCommonStart(text);
    for (int flag : levelShown)
        appendInt(text, flag);
    writeSettings(text);
    appendInt(text, backgroundColours);
    appendFloat(text, fontSize, 1);
}

std::unique_ptr<PanelBase> LithoStratPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    const int well = wellToRead(fields, context, 18);
    auto panel = std::make_unique<LithoStratPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setColumnWidth(CH_CLWDTH);
    panel->setColumnWidth(fields.real(12));
    panel->setColumns({fields.integer(13), fields.integer(14), fields.integer(15), fields.integer(16)});
    panel->setPlotBoundaryValues(fields.integer(17));
    if (!fields.text(11).empty())
        panel->setTitle(fields.text(11).c_str());
    if (fields.present(20)) {
        panel->interpretationId = fields.integer(20);
        if (panel->interpretationId != 0)
            panel->reload();
    }
    context.depthMode(fields, 21, *panel);
    panel->useAbbreviations = fields.integer(22, panel->useAbbreviations);
    panel->verticalText = fields.integer(23, panel->verticalText);
    panel->backgroundColours = fields.integer(24, panel->backgroundColours);
    panel->fontSize = fields.real(25, panel->fontSize);
    return panel;
}
