#pragma once
// One column of interpreted zones of a well (chronostratigraphy,
// lithostratigraphy, biozones, sequence units): every zone mapped to the page
// and kept at least 4 mm high, the uncovered stretches hatched, zones filled
// with their terms' colours and bounded in the style of their boundary types,
// boundary depths and zone names written, hiatuses blanked; its coloured
// zones are the background bands of the blank panels between wells.
#include "chart/ColumnFrame.h"
#include "platform/zapp/zColor.h"

#include <memory>
#include <string>
#include <vector>

class IGDList;
class Well;
class zDisplay;

struct ZoneColumnOptions {
    int plotBoundaryValues = 0;   // "Plot depths/ages on boundaries"
    int abbreviate = 0;           // "Plot Abbreviations from scheme"
    int verticalText = 0;         // "Vertical text alignment preferred"
    int backgroundColours = 0;    // "Plot background colours from scheme"
    float fontSize = 2.5f;
    int version = 0;              // the panel's interpretation
    bool operator==(const ZoneColumnOptions&) const = default;
};

// One zone as the column draws it.
struct ZoneDrawRecord {
    float trueTop = 0, trueBottom = 0;     // page y of the mapped ends, cut at the panel
    float shownTop = 0, shownBottom = 0;   // after the minimum height
    int topType = 0, baseType = 0;         // -1 where the panel cuts the zone
    float scaledTop = 0, scaledBase = 0;
    float topValue = 0, baseValue = 0;     // written on the boundaries
    int topPrecision = 0, basePrecision = 0;   // sample type masks of the ends
    int topAtHiatus = 0;
    std::string upperLabel, lowerLabel, separator;
    zColor upperColour, lowerColour;
    bool banded = false;                   // a background band of the blank panels
    int upperTermId = 0, lowerTermId = 0;
    bool setApart = false;                 // one of a row of thin zones spread to their least height
};

// How a column's labels show, as the chart key's registration decided it
// for one display's text measures: which are written, which go to the key
// and where each stands. The column that registered keeps it for its paints.
struct ZoneColumnPlan;
using ZonePlanHold = std::shared_ptr<const ZoneColumnPlan>;

// Nothing without a well or zones. The labels are drawn as the registered
// plan has them while the key it was made for, the display's measures and
// the column's layout hold; else as planned for this paint alone.
void drawZonePanel(zDisplay* display, Well* well, IGDList* zones, const ColumnArea& area,
                   const ZoneColumnOptions& options, const ZonePlanHold& registered = {});
// The labels that the column replaces by their key numbers, registered in
// the chart key, drawing nothing; the plan its paints draw from.
ZonePlanHold registerZoneKeys(zDisplay* display, Well* well, IGDList* zones, const ColumnArea& area,
                              const ZoneColumnOptions& options);
// The column's background bands, whatever stretch of the chart is painted.
void addZoneBands(Well* well, IGDList* zones, const ColumnArea& area, const ZoneColumnOptions& options);
// A zone of a planned column as the page shows it: between its lines, the
// key entry that names it where its label is not written, and whether its
// number stands in it (else the entry names it by its depths).
struct ShownZone {
    float top = 0, bottom = 0;
    std::string keyText;
    bool numbered = false;
    std::string upperLabel, lowerLabel, separator;   // its label
};
std::vector<ShownZone> shownZones(const ZoneColumnPlan& plan);
// Where the planned column stands, and the zones it was planned from.
const ColumnArea& plannedArea(const ZoneColumnPlan& plan);
IGDList* plannedZones(const ZoneColumnPlan& plan);
// By scaled top; equal tops keep their order.
void sortZoneRecords(std::vector<ZoneDrawRecord>& records);
