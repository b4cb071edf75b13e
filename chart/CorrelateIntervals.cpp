/*
 * Makes correlation lines in bulk and keeps the values of the dialog that asks for them.
 * CorrelateIntervalsValues holds texts as the user sees them, and settings() turns them into the
 * codes that correlateIntervals() works with. That function goes through the cached wells and
 * their zones, finds or makes the line for each wanted boundary, and has the well locate it. The
 * chart's shared clineList decides whether a boundary already has a line.
 */
#include "chart/CorrelateIntervals.h"

#include "chart/Cline.h"
#include "chart/ClineAttributes.h"
#include "chart/PanelList.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "model/igdDict.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int biozoneType = 4;

// The interpretation is not compared, so a line made under another version is found too and used
// again instead of a second one being made.
Cline* findLine(int itemId, char kind)
{
    for (Cline* line : clineList)
        if (line->itemId == itemId && line->kind == kind)
            return line;
    return nullptr;
}

// Locates the line's item in the well unless the well holds it already, so
// that running the command again adds no second point.
void locateOnce(Well* well, const Cline& line)
{
    const bool held = std::any_of(well->clinePoints.begin(), well->clinePoints.end(), [&](const ClinePoint& p) {
        return p.itemId == line.itemId && p.kind == line.kind && p.interpId == line.interpId;
    });
    if (held)
        return;
    ClinePoint request;
    request.itemId = line.itemId;
    request.interpId = line.interpId;
    request.kind = line.kind;
    request.bnd = line.style;
    well->locateCorrelationItem(request);
}

Cline* makeLine(const CorrelateIntervalsSettings& s, int termId, char kind)
{
    const igdDict term(termId);
    auto line = std::make_unique<Cline>();
    const zColor white(255, 255, 255);
    // White stands for a term without a colour of its own, and the colour from the settings takes
    // its place.
    line->colour = term.getColour() == white ? s.colour : term.getColour();
    line->label = std::string(kind == 'T' ? "Top " : "Base ") + term.getName();
    line->interpId = s.versionId;
    line->style = s.style;
    line->width = s.width;
    line->plotEnds = s.plotEnds;
    line->plotLabel = s.plotLabel ? 'Y' : 'N';
    line->fontSize = s.fontSize;
    line->kind = kind;
    line->itemId = termId;
    line->datum = 'N';
    // The age must be loaded before insertLineByAge() places the line among the others.
    line->loadZoneAge();
    return line.release();
}

} // namespace

int correlateIntervals(const CorrelateIntervalsSettings& s)
{
    // Scheme ids below 1 mean none chosen; the list then gets a null pointer and a count of 0
    // instead of a filter.
    const int scheme = s.schemeId >= 1 ? s.schemeId : 0;
    int made = 0;
    for (Well* well : wellList.wells()) {
        IGDList zones(s.dataType, s.minLevel, s.maxLevel, well, 'M', 0, s.versionId, scheme ? &scheme : nullptr,
                      scheme ? 1 : 0);
        zones.rewind();
        while (auto* record = static_cast<IGDBase*>(zones.next())) {
            auto* zone = dynamic_cast<IGDZone*>(record);
            if (!zone)
                continue;
            // Biozones of different schemes are not mixed: without a chosen scheme they are
            // skipped altogether, while other kinds of zone pass this test whatever the scheme is.
            if (zone->getType() == biozoneType && (scheme == 0 || zone->getSchemeId() != scheme))
                continue;
            for (char kind : {'T', 'B'}) {
                if ((kind == 'T' && !s.tops) || (kind == 'B' && !s.bases))
                    continue;
                // A base takes the lower term where there is one and otherwise falls back on the
                // upper term. With upper term 12 and lower term 0 the base line is made for 12;
                // with lower term 15 it is made for 15.
                int termId = zone->getUpperTermId();
                if (kind == 'B' && zone->getLowerTermId() >= 1 && zone->getLowerTermId() != termId)
                    termId = zone->getLowerTermId();
                if (termId < 1)
                    continue;
                // A term met again in a later zone or well finds the line inserted earlier, so it
                // is located there but not counted again.
                Cline* line = findLine(termId, kind);
                if (!line) {
                    line = makeLine(s, termId, kind);
                    insertLineByAge(line);
                    ++made;
                }
                locateOnce(well, *line);
            }
        }
    }
    // Lines that were merely located in further wells do not mark the chart as modified.
    if (made && chartDocument)
        chartDocument->setModified(1);
    return made;
}

const std::vector<std::string>& CorrelateIntervalsValues::dataTypeNames()
{
    // defaults() starts with the first name, and dataType() turns the chosen text back into a
    // code, so the names must be ones that igdTypeFromName() knows.
    static const std::vector<std::string> names = {"Chronostratigraphy", "Sequence", "Lithostratigraphy", "Biozone"};
    return names;
}

void CorrelateIntervalsValues::defaults()
{
    *this = CorrelateIntervalsValues();
    // Width, font size, label off and ends on: these stay in force when nothing is remembered.
    RememberedLineAttributes remembered{0.4f, 3.0f, 0, 1};
    if (!loadLineAttributes(remembered))
        styleName = "Confident";
    width = remembered.width;
    fontSize = remembered.fontSize;
    plotLabel = remembered.plotLabel;
    plotEnds = remembered.plotEnds;
    dataTypeChanged(dataTypeNames()[0]);
}

int CorrelateIntervalsValues::dataType() const
{
    return igdTypeFromName(dataTypeText);
}

void CorrelateIntervalsValues::dataTypeChanged(const std::string& text)
{
    dataTypeText = text;
    levelNames.clear();
    // The level names depend on the type, so dataTypeText has to be set before dataType() is
    // asked. A type without levels leaves both level texts empty.
    const int type = dataType();
    for (int i = 1; i <= igdLevelCount(type, true, false); ++i)
        levelNames.push_back(igdLevelName(type, i, true, false));
    minLevelText = levelNames.empty() ? std::string() : levelNames.front();
    maxLevelText = levelNames.empty() ? std::string() : levelNames.back();
}

int CorrelateIntervalsValues::minLevel() const
{
    return igdLevelFromName(dataType(), minLevelText, true, false);
}

int CorrelateIntervalsValues::maxLevel() const
{
    return igdLevelFromName(dataType(), maxLevelText, true, false);
}

CorrelateIntervalsSettings CorrelateIntervalsValues::settings() const
{
    CorrelateIntervalsSettings s;
    s.versionId = versionId;
    s.dataType = dataType();
    s.minLevel = minLevel();
    s.maxLevel = maxLevel();
    // The dialog's -1 for no scheme becomes 0 here.
    s.schemeId = schemeId >= 1 ? schemeId : 0;
    s.colour = colour;
    s.style = lineStyleFromName(styleName, 0);
    s.width = width;
    s.plotEnds = plotEnds;
    s.plotLabel = plotLabel;
    s.fontSize = fontSize;
    s.tops = tops;
    s.bases = bases;
    return s;
}
