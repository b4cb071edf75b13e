#pragma once
// The lines the correlation lines dialog adds and edits, without a screen:
// each takes the attributes dialog's values, is located in every cached well
// and placed in the chart's list.
#include <string>

class Cline;
class EVdict;
struct CorrelationLineValues;

// Looks the line's item up in every cached well, picks without a style of
// their own taking the default style.
void locateInEveryWell(const Cline& line, int defaultStyle);

// The values a new event or surface line starts with: the remembered
// attributes, or width 0.4, "Confident" and tag lines when none are remembered.
void fillNewLineValues(CorrelationLineValues& values);
// The values of a new sea level or sea bed line (nothing remembered is used).
void fillSeaLineValues(char kind, CorrelationLineValues& values);

// An event line in the version: placed by age, the chart marked modified,
// the attributes remembered.
Cline* addEventLine(const EVdict& event, bool top, int versionId, const CorrelationLineValues& values);
Cline* addSurfaceLine(int surfaceId, int versionId, const CorrelationLineValues& values);
// Sea level ('Y') or sea bed ('Z'); null (after telling the user) when the
// chart has that line already.
Cline* addSeaLevelOrBed(char kind, const CorrelationLineValues& values);
// The edited line takes the dialog's look and datum; true when the dialog's
// list must show the datum change.
bool applyLineEdit(int position, const CorrelationLineValues& values);
