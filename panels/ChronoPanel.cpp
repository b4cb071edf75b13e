#include "panels/ChronoPanel.h"

#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "model/IGDTypes.h"

namespace {

constexpr int chronoLabel = 2;
const ZoneColumnKind chronoKind{PANEL_CHRONOSTRATIGRAPHY, IGD_CHRONOSTRAT, 8, chronoLabel, "ChronoPanel", true, false};

} // namespace

ChronoPanel::ChronoPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : ZoneColumnPanel(chronoKind, top, base, unitsLetter, newScale, py)
{
    levelShown = {1, 1, 0, 0, 0, 0, 0, 0};
    setColumnWidth(15.0f);
    setTitle("Chronostratigraphy");
    setWell(newWellId);
}

void ChronoPanel::writeAttributes(std::string& text)
{
    writeCommonStart(text);
    appendInt(text, levelShown[0]);
    appendInt(text, levelShown[1]);
    writeSettings(text);
    appendInt(text, backgroundColours);
    appendFloat(text, fontSize, 1);
    for (std::size_t k = 2; k < levelShown.size(); ++k)
        appendInt(text, levelShown[k]);
}

std::unique_ptr<PanelBase> ChronoPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    const int well = wellToRead(fields, context, 16);
    auto panel = std::make_unique<ChronoPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setColumnWidth(fields.real(12));
    panel->setPlotBoundaryValues(fields.integer(15));
    if (!fields.text(11).empty())
        panel->setTitle(fields.text(11).c_str());
    if (fields.present(18)) {
        panel->interpretationId = fields.integer(18);
        if (panel->interpretationId != 0)
            panel->reload();
    }
    if (fields.present(19)) {
        context.depthMode(fields, 19, *panel);
        panel->setUnits(context.units);
    }
    panel->useAbbreviations = fields.integer(20, panel->useAbbreviations);
    panel->verticalText = fields.integer(21, panel->verticalText);
    panel->backgroundColours = fields.integer(22, panel->backgroundColours);
    panel->fontSize = fields.real(23, panel->fontSize);
    std::vector<int> shown = {fields.integer(13), fields.integer(14)};
    for (int n = 24; n <= 29; ++n)
        shown.push_back(fields.integer(n, 0));
    panel->setColumns(shown);
    return panel;
}
