/*
 * Makes one correlation line for the top or base of a picked interval, in three steps around a
 * dialog. zoneBoundaryToCorrelate() finds the term and refuses a boundary that cannot be used,
 * fillZoneLineValues() prepares the dialog's values from it, and addZoneLine() builds the line
 * from the values the user accepted. The ZoneBoundary filled in the first step carries term, side
 * and version through the other two.
 */
#include "chart/CorrelateZone.h"

#include "chart/Cline.h"
#include "chart/ClineAttributes.h"
#include "chart/PanelList.h"
#include "model/IGDBase.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "model/igdDict.h"
#include "platform/zapp/zMessage.h"

bool zoneBoundaryToCorrelate(IGDZone& zone, bool top, int version, ZoneBoundary& b)
{
    b.top = top;
    b.version = version;
    b.termId = top ? zone.getUpperTermId() : zone.getLowerTermId();
    // A base without a lower term is drawn for the upper term; a top has no such fallback.
    if (!top && b.termId < 1)
        b.termId = zone.getUpperTermId();
    if (b.termId < 1) {
        zMessage(nullptr, "Cannot correlate: No zone from scheme picked for this interval.", "Vxchart",
                 MB_OK | MB_ICONINFORMATION);
        return false;
    }
    b.termName.clear();
    if (top || zone.getLowerLabel(0).empty())
        zone.getUpperTermName(&b.termName);
    else
        zone.getLowerTermName(&b.termName);
    const char kind = top ? 'T' : 'B';
    for (const Cline* line : clineList) {
        // The version counts here, so the same term and side may have one line in each version.
        if (line->interpId == version && line->kind == kind && line->itemId == b.termId) {
            zMessage(nullptr, std::string("Correlation of '") + (top ? " Top " : " Base ") + b.termName +
                                  "' already exists.",
                     "Vxchart", MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

void fillZoneLineValues(const ZoneBoundary& b, CorrelationLineValues& v)
{
    v.labelText = (b.top ? "Top " : "Base ") + b.termName;
    v.styleName = "Inherited";
    // Used as they stand if nothing is remembered; the setting for the ends comes from the
    // dialog's own values.
    RememberedLineAttributes remembered{1.0f, 3.0f, 1, v.plotEnds};
    loadLineAttributes(remembered);
    v.takeRemembered(remembered);
    // White means that the term has no colour, and the dialog then keeps the one it had.
    const zColor colour = igdDict(b.termId).getColour();
    if (colour != zColor(255, 255, 255))
        v.colour = colour;
}

Cline* addZoneLine(const ZoneBoundary& b, const CorrelationLineValues& v)
{
    auto* line = new Cline;
    line->interpId = b.version;
    line->kind = b.top ? 'T' : 'B';
    line->itemId = b.termId;
    line->label = v.labelText;
    line->loadZoneAge();
    v.applyTo(*line, 0);
    // One request serves all the cached wells, since it names the item and not a place.
    ClinePoint request;
    request.itemId = line->itemId;
    request.interpId = line->interpId;
    request.kind = line->kind;
    request.bnd = 3;
    for (Well* well : wellList.wells())
        well->locateCorrelationItem(request);
    insertLineByAge(line);
    if (chartDocument)
        chartDocument->setModified(1);
    saveLineAttributes(v.remembered());
    return line;
}
