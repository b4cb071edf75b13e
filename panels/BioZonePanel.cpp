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
    return schemeIds.data();
}

void BioZonePanel::levelsLoaded()
{
    IGDList* lists[3] = {levelLists[0].get(), levelLists[1].get(), levelLists[2].get()};
    schemeSpans_ = std::make_unique<IGDList>(lists, 3);
}

void BioZonePanel::levelsDropped()
{
    schemeSpans_.reset();
}

void BioZonePanel::missingData(std::vector<std::string>& lines) const
{
    ZoneColumnPanel::missingData(lines);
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
        if (id > 0)
            schemeIds[place++] = id;
    }
}

void BioZonePanel::writeAttributes(std::string& text)
{
    writeCommonStart(text);
    appendInt(text, showSchemeColumn);
    for (int flag : levelShown)
        appendInt(text, flag);
    appendInt(text, igdTypeField);
    writeSettings(text);
    appendInt(text, appendVersionName);
    appendInt(text, backgroundColours);
    appendInt(text, plotAnalyst);
    appendFloat(text, fontSize, 1);
    appendText(text, schemeListText());
}

std::unique_ptr<PanelBase> BioZonePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    const int type = fields.integer(17);
    const int well = wellToRead(fields, context, 19);
    auto panel = std::make_unique<BioZonePanel>(context.top, context.base, context.units, context.scale, well, context.y, type);
    panel->setColumnWidth(fields.real(12));
    panel->setColumns(fields.integer(13), fields.integer(14), fields.integer(15), fields.integer(16));
    panel->setPlotBoundaryValues(fields.integer(18));
    if (!fields.text(11).empty())
        panel->setTitle(fields.text(11).c_str());
    panel->interpretationId = fields.integer(21, panel->interpretationId);
    context.depthMode(fields, 22, *panel);
    panel->useAbbreviations = fields.integer(23, panel->useAbbreviations);
    panel->verticalText = fields.integer(24, panel->verticalText);
    if (fields.present(25)) {
        panel->appendVersionName = fields.integer(25);
        panel->versionName.clear();
        if (panel->appendVersionName && panel->interpretationId != 0)
            panel->versionName = Interp(panel->interpretationId).descrip;
    }
    panel->backgroundColours = fields.integer(26, panel->backgroundColours);
    // The stored flag is passed over: a loaded biozone panel never plots the analyst.
    panel->plotAnalyst = 0;
    panel->fontSize = fields.real(28, panel->fontSize);
    panel->readSchemeList(fields.text(29));
    panel->reload();
    return panel;
}
