/*
 * Holds the settings of a biozone column, turns them into stored text and back, and supplies the
 * zone column base class with what is special to biozones. The base class asks for the scheme ids
 * through schemeFilter, and the hooks levelsLoaded and levelsDropped build and discard the scheme
 * spans along with the three level lists. read builds a panel, fills in its settings and reloads
 * it last, while writeAttributes writes the same fields.
 */
#include "panels/BioZonePanel.h"

#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/TextUtils.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Interpretation.h"
#include "model/Lookups.h"

namespace {

constexpr int biozoneLabel = 3;
const ZoneColumnKind biozoneKind{PANEL_BIOZONE, IGD_BIOZONE, 3, biozoneLabel, "BiozonePanel", false, true};

} // namespace

BioZonePanel::BioZonePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py, int type)
    : ZoneColumnPanel(biozoneKind, top, base, unitsLetter, newScale, py), igdTypeField(type)
{
    setColumnWidth(15.0f);
    setWell(newWellId);
    useAbbreviations = 0;
    verticalText = 1;
    backgroundColours = 1;
    plotAnalyst = 1;
    appendVersionName = 0;
    fontSize = 3.0f;
}

BioZonePanel::~BioZonePanel() = default;

void BioZonePanel::setColumns(int schemeColumn, int level1, int level2, int level3)
{
    // Any nonzero value becomes 1, so getColumns may return a different number from the one passed
    // in.
    showSchemeColumn = schemeColumn ? 1 : 0;
    setLevelColumns({level1, level2, level3});
}

std::array<int, 4> BioZonePanel::getColumns() const
{
    return {showSchemeColumn, levelShown[0], levelShown[1], levelShown[2]};
}

const int* BioZonePanel::schemeFilter(int& count) const
{
    // With no scheme chosen the lists ask for scheme 0: no real scheme's zones.
    count = maxSchemes;
    // The pointer is to the panel's own array, and the count is the full five with unused places
    // left at 0, so callers must neither free it nor keep it beyond the panel.
    return schemeIds.data();
}

void BioZonePanel::levelsLoaded()
{
    IGDList* lists[3] = {levelLists[0].get(), levelLists[1].get(), levelLists[2].get()};
    // The spans are derived from all three level lists, so they can be built only once these are
    // loaded, and must be rebuilt whenever they change.
    schemeSpans_ = std::make_unique<IGDList>(lists, 3);
}

void BioZonePanel::levelsDropped()
{
    // Spans made from lists that are being dropped must not remain for schemeColumn to hand out.
    schemeSpans_.reset();
}

void BioZonePanel::missingData(std::vector<std::string>& lines) const
{
    ZoneColumnPanel::missingData(lines);
    // The base class's lines come first, then one for each chosen scheme whose name cannot be
    // found: id 12 gives "Scheme (no. 12)". Empty places are no missing data.
    for (int id : schemeIds) {
        if (id <= 0)
            continue;
        std::string name;
        if (!getIgdSchemeName(id, name))
            lines.push_back("Scheme (no. " + std::to_string(id) + ")");
    }
}

std::string BioZonePanel::headerText() const
{
    if (appendVersionName && interpretationId > 0)
        return title + " " + versionName;
    return title;
}

std::string BioZonePanel::schemeListText() const
{
    std::string text;
    // Empty places are left out, so ids 4, 0, 9 become "4~9~" and come back in the first two
    // places. With no scheme chosen the text is empty, which readSchemeList ignores.
    for (int id : schemeIds)
        if (id != 0)
            text += std::to_string(id) + "~";
    return text;
}

void BioZonePanel::readSchemeList(const std::string& text)
{
    if (text.find('~') == std::string::npos)
        return;
    std::size_t place = 0;
    for (const std::string& piece : splitFields(text, "~")) {
        if (place >= schemeIds.size())
            break;
        const int id = leadingInt(piece);
        // The place moves on only for an accepted id, so skipped pieces leave no hole. Places
        // beyond the last accepted id keep what they held.
        if (id > 0)
            schemeIds[place++] = id;
    }
}

void BioZonePanel::writeAttributes(std::string& text)
{
    namespace f = bioZoneField;
    StoredTextWriter out = writeCommonStart(text);
    out.put(f::schemeColumn, showSchemeColumn);
    for (std::size_t k = 0; k < levelShown.size(); ++k)
        out.put(shifted(f::level, static_cast<int>(k)), levelShown[k]);
    out.put(f::zoneType, igdTypeField);
    writeSettings(out, f::settings);
    out.put(f::appendVersionName, appendVersionName);
    out.put(f::backgroundColours, backgroundColours);
    out.put(f::plotAnalyst, plotAnalyst);
    out.put(f::fontSize, fontSize);
    out.put(f::schemes, schemeListText());
}

std::unique_ptr<PanelBase> BioZonePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = bioZoneField;
    const int type = fields.get(f::zoneType);
    const int well = wellToRead(fields, context, f::settings.well);
    // The type and the well go into the constructor, so they are read before the panel exists; the
    // settings that follow overwrite the constructor's defaults.
    auto panel = std::make_unique<BioZonePanel>(context.top, context.base, context.units, context.scale, well, context.y, type);
    panel->setColumnWidth(fields.get(f::width));
    panel->setColumns(fields.get(f::schemeColumn), fields.get(f::level), fields.get(shifted(f::level, 1)),
                      fields.get(shifted(f::level, 2)));
    panel->setPlotBoundaryValues(fields.get(f::settings.boundaryValues));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    panel->interpretationId = fields.get(f::settings.interpretation, panel->interpretationId);
    context.depthMode(fields, f::settings.depthMode, *panel);
    panel->useAbbreviations = fields.get(f::settings.abbreviations, panel->useAbbreviations);
    panel->verticalText = fields.get(f::settings.verticalText, panel->verticalText);
    if (fields.present(f::appendVersionName)) {
        // The name is looked up with interpretationId, which must therefore have been read
        // already. A text without this field leaves the flag at 0 and the name empty.
        panel->appendVersionName = fields.get(f::appendVersionName);
        panel->versionName.clear();
        if (panel->appendVersionName && panel->interpretationId != 0)
            panel->versionName = Interp(panel->interpretationId).descrip;
    }
    panel->backgroundColours = fields.get(f::backgroundColours, panel->backgroundColours);
    // The stored flag is passed over: a loaded biozone panel never plots the analyst.
    panel->plotAnalyst = 0;
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    panel->readSchemeList(fields.get(f::schemes));
    // Loading waits until the scheme ids are in place, because schemeFilter hands them to the
    // lists.
    panel->reload();
    return panel;
}
