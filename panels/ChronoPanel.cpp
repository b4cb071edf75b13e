/*
 * Sets up a zone column for chronostratigraphy and moves its settings to and from stored text,
 * leaving the rest to ZoneColumnPanel. writeAttributes and read must agree on the field layout,
 * which splits the eight level flags into two groups. read builds the panel with its defaults
 * first and then applies the stored fields over them.
 */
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
    namespace f = chronoField;
    StoredTextWriter out = writeCommonStart(text);
    out.put(f::level, levelShown[0]);
    out.put(shifted(f::level, 1), levelShown[1]);
    writeSettings(out, f::settings);
    out.put(f::backgroundColours, backgroundColours);
    out.put(f::fontSize, fontSize);
    // Levels 3 to 8 go after the font size: index 2 is written to field 24 and index 7 to field
    // 29.
    for (std::size_t k = 2; k < levelShown.size(); ++k)
        out.put(shifted(f::laterLevel, static_cast<int>(k) - 2), levelShown[k]);
}

std::unique_ptr<PanelBase> ChronoPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = chronoField;
    const int well = wellToRead(fields, context, f::settings.well);
    auto panel = std::make_unique<ChronoPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setColumnWidth(fields.get(f::width));
    panel->setPlotBoundaryValues(fields.get(f::settings.boundaryValues));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    // The constructor has already bound the well under the default interpretation, so a stored one
    // other than 0 needs a reload to take effect.
    if (fields.present(f::settings.interpretation)) {
        panel->interpretationId = fields.get(f::settings.interpretation);
        if (panel->interpretationId != 0)
            panel->reload();
    }
    if (fields.present(f::settings.depthMode)) {
        context.depthMode(fields, f::settings.depthMode, *panel);
        panel->setUnits(context.units);
    }
    panel->useAbbreviations = fields.get(f::settings.abbreviations, panel->useAbbreviations);
    panel->verticalText = fields.get(f::settings.verticalText, panel->verticalText);
    panel->backgroundColours = fields.get(f::backgroundColours, panel->backgroundColours);
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    std::vector<int> shown = {fields.get(f::level), fields.get(shifted(f::level, 1))};
    // Text stored without the later levels reads them as hidden. With the two flags above, the
    // list always has the eight entries that setColumns expects.
    for (int k = 0; k < 6; ++k)
        shown.push_back(fields.get(shifted(f::laterLevel, k), 0));
    panel->setColumns(shown);
    return panel;
}
