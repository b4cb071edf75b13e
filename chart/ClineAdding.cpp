/*
 * Builds new correlation lines from the attributes dialog's values and puts edited values on
 * existing ones. A new line gets its look, kind, item and interpretation before the wells are
 * asked to locate it, because the request is made from those fields. Event and surface lines then
 * go in by age and their look is saved for later ones, while sea lines go to the top of the list
 * and save nothing.
 */
#include "chart/ClineAdding.h"

#include "chart/Cline.h"
#include "chart/ClineAttributes.h"
#include "chart/ClineEvents.h"
#include "chart/PanelList.h"
#include "db/Transaction.h"
#include "model/ClinePoint.h"
#include "model/Well.h"
#include "model/WellList.h"

namespace {

void markChartModified()
{
    if (chartDocument)
        chartDocument->setModified(1);
}

// Placed by age, the chart modified, the look remembered and committed.
Cline* placeNewLine(Cline* line, const CorrelationLineValues& values)
{
    locateInEveryWell(*line, line->style);
    insertLineByAge(line);
    markChartModified();
    saveLineAttributes(values.remembered());
    commitOrRollBack();
    return line;
}

} // namespace

void locateInEveryWell(const Cline& line, int defaultStyle)
{
    ClinePoint request;
    request.itemId = line.itemId;
    request.interpId = line.interpId;
    request.kind = line.kind;
    request.bnd = defaultStyle;
    for (Well* well : wellList.wells())
        well->locateCorrelationItem(request);
}

void fillNewLineValues(CorrelationLineValues& v)
{
    RememberedLineAttributes remembered{0.4f, v.fontSize, v.plotLabel, 1};
    // The style is not among the remembered values, so it is set here only when nothing could be
    // loaded.
    if (!loadLineAttributes(remembered))
        v.styleName = "Confident";
    v.takeRemembered(remembered);
}

void fillSeaLineValues(char kind, CorrelationLineValues& v)
{
    v.labelText = kind == 'Y' ? "Sea Level" : "Sea Bed";
    v.versionText.clear();
    v.width = 0.4f;
    v.styleName = "Confident";
    v.plotEnds = 1;
    v.plotLabel = 1;
}

Cline* addEventLine(const EVdict& event, bool top, int versionId, const CorrelationLineValues& values)
{
    auto* line = new Cline;
    values.applyTo(*line, 3);
    line->interpId = versionId;
    setEventLine(*line, event, top);
    return placeNewLine(line, values);
}

Cline* addSurfaceLine(int surfaceId, int versionId, const CorrelationLineValues& values)
{
    auto* line = new Cline;
    // Passing 0 lets a surface line stay "Inherited"; event and sea lines pass 3 and become
    // "Confident" instead.
    values.applyTo(*line, 0);
    line->kind = 'P';
    line->label = values.labelText;
    line->itemId = surfaceId;
    line->interpId = versionId;
    return placeNewLine(line, values);
}

Cline* addSeaLevelOrBed(char kind, const CorrelationLineValues& values)
{
    // Asked before the allocation, so a refusal leaves no line to free.
    if (!canAddSeaLine(kind))
        return nullptr;
    auto* line = new Cline;
    values.applyTo(*line, 3);
    line->kind = kind;
    line->itemId = 0;
    line->interpId = 0;
    line->label = values.labelText;
    line->age = 0.0f;
    locateInEveryWell(*line, line->style);
    addSeaLine(line);
    markChartModified();
    return line;
}

bool applyLineEdit(int position, const CorrelationLineValues& values)
{
    // A negative position is turned into the count, for which at() gives null.
    Cline* line = clineList.at(static_cast<std::size_t>(position < 0 ? clineList.count() : position));
    if (!line)
        return false;
    // Read before applyTo overwrites the flag, so that taking a datum away also reports a change.
    const bool hadDatum = line->datum != 'N';
    values.applyTo(*line, 0);
    saveLineAttributes(values.remembered());
    commitOrRollBack();
    return hadDatum || values.primaryDatum || values.secondaryDatum;
}
