#pragma once
// "Correlate top" and "Correlate base" of a picked interval: the line of the
// zone term at that boundary, its dialog values, and the line added.
#include <string>

class Cline;
class IGDZone;
struct CorrelationLineValues;

struct ZoneBoundary {
    int termId = 0;
    std::string termName;
    bool top = true;
    int version = 0;
};

// The boundary's term, or false after telling the user why not: no term
// picked for the interval, or a line of it already in that version.
bool zoneBoundaryToCorrelate(IGDZone& zone, bool top, int version, ZoneBoundary& boundary);
// The dialog's values for the boundary: label, style "Inherited", the
// remembered attributes (else width 1.0, label on, font 3.0) and the term's
// colour unless it has none. The version text is the caller's.
void fillZoneLineValues(const ZoneBoundary& boundary, CorrelationLineValues& values);
// After OK: the line made, located in every cached well and placed by age;
// the chart marked modified and the attributes remembered.
Cline* addZoneLine(const ZoneBoundary& boundary, const CorrelationLineValues& values);
