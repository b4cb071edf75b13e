/*
 * Sets up the lithostratigraphy form of a zone column and stores and restores its attributes.
 * Loading and drawing are left to ZoneColumnPanel, which gets the constants of lithoKind.
 * writeAttributes and read share the positions in lithoStratField, so a change to one needs the
 * same change in the other. read first constructs the panel with its well and then lays the stored
 * values over the defaults.
 */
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
    namespace f = lithoStratField;
    StoredTextWriter out = writeCommonStart(text);
    // The flags take consecutive fields from 13 on and the settings begin at 17, so there is room
    // for exactly four.
    for (std::size_t k = 0; k < levelShown.size(); ++k)
        out.put(shifted(f::level, static_cast<int>(k)), levelShown[k]);
    writeSettings(out, f::settings);
    out.put(f::backgroundColours, backgroundColours);
    out.put(f::fontSize, fontSize);
}

std::unique_ptr<PanelBase> LithoStratPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = lithoStratField;
    const int well = wellToRead(fields, context, f::settings.well);
    auto panel = std::make_unique<LithoStratPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setColumnWidth(CH_CLWDTH);
    panel->setColumnWidth(fields.get(f::width));
    panel->setColumns({fields.get(f::level), fields.get(shifted(f::level, 1)), fields.get(shifted(f::level, 2)),
                       fields.get(shifted(f::level, 3))});
    panel->setPlotBoundaryValues(fields.get(f::settings.boundaryValues));
    // An empty title keeps the one set by the constructor.
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    // The constructor has already bound the well, so a stored nonzero interpretation needs a
    // reload to take effect. An absent field keeps the panel's own interpretation.
    if (fields.present(f::settings.interpretation)) {
        panel->interpretationId = fields.get(f::settings.interpretation);
        if (panel->interpretationId != 0)
            panel->reload();
    }
    context.depthMode(fields, f::settings.depthMode, *panel);
    // From here on the panel's current value is passed as the fallback for a field that is not
    // there.
    panel->useAbbreviations = fields.get(f::settings.abbreviations, panel->useAbbreviations);
    panel->verticalText = fields.get(f::settings.verticalText, panel->verticalText);
    panel->backgroundColours = fields.get(f::backgroundColours, panel->backgroundColours);
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    return panel;
}
