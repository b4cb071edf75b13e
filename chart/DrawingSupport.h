#pragma once
// Small drawing helpers that several panels share: the grid lines of a value
// axis, the values written beside zone and pick boundaries, the wavy line of
// unconformable boundaries and correlation lines, the spreading of labels
// that would overlap, and the area of the chart a display shows. Page
// millimetres, y down. The side of a label is 1 below its line, anything else
// above it.
#include "chart/TakenRoom.h"
#include "platform/zapp/zGeometry.h"

#include <limits>
#include <string>
#include <vector>

class Well;
class zDisplay;

float valueSign(float value);
// The tick step for the range |b - a|.
float axisTickStep(float a, float b);
// Vertical grid lines across the band with the display's pen, at the ticks
// of an axis running from minimum at x to maximum at x + width: every step
// from the minimum, or on a logarithmic axis every multiple in each decade
// (which needs a minimum and a maximum above 0; otherwise nothing is drawn).
void drawLogScaleTicks(zDisplay* display, float x, float y, float width, float height, float minimum, float maximum,
                       int logarithmic);

// A boundary's depth (negated in an elevation well; in feet for unit 'F';
// decimals by the sample type mask: 1 for sidewall cores and logs, 2 for
// cores, else none), or its age in depth mode 3, with the sample text after
// a blank; drawn only when it fits between the column's edges.
// Its text alone.
std::string depthValueText(char wellType, float value, int sampleTypeMask, char unit, int depthMode,
                           const std::string& sampleText);
void drawDepthValueLabel(zDisplay* display, char wellType, int side, float left, float right, float lineY, float value,
                         int sampleTypeMask, char unit, int depthMode, const std::string& sampleText, float fontSize);
// The age with two decimals in 1.5 mm, right-aligned; nothing for an age of 0.
void drawAgeLabel(zDisplay* display, int side, float left, float right, float lineY, float age);
// The text centred between the column's edges, or its number in the chart key.
void drawBoundaryLabel(zDisplay* display, float fontSize, int side, float left, float right, float lineY,
                       const std::string& text);
// How far a depth, age or boundary label of that font size reaches from its
// line, its gap included; writeText false: the number that stands for it.
float boundaryLabelReach(zDisplay* display, float fontSize, bool writeText = true);
// The text stands written between the column's edges, not by its number.
bool boundaryLabelWritten(zDisplay* display, float fontSize, float left, float right, const std::string& text);
// A sine wave of 0.5 mm along the segment, one wave per 7 mm, with the
// display's pen; with questionMarks a "?" where each wave rises through the line.
void drawWavyLine(zDisplay* display, float x1, float y1, float x2, float y2, int questionMarks);
// The boxes of the "?" marks that drawWavyLine writes along the segment on a
// display of that kind, each qw by qh.
std::vector<PageBox> wavyLineMarks(int displayKind, float x1, float y1, float x2, float y2, float qw, float qh);
// Moves label positions (mm below the panel's data origin) apart until
// neighbours are 2.2 mm apart where the panel's length allows; with gaps,
// label i keeps gaps[i] from label i - 1 instead (labels of many lines).
// Labels the relaxing passes leave crowded are settled where they fit; rows
// (that draw their data where they stand) only where none goes further from
// its place than the passes took the farthest, plus one gap.
void spreadDepthLabels(int count, Well* well, float top, float base, float* positions, int depthMode, char unit,
                       float scale, const float* gaps = nullptr, bool rows = false);
// Places positions as near where they are as can be with each gap kept
// (gaps[i] from position i - 1 to i; 2.2 mm without gaps), from lowest to
// highest, none moved further than reach; false, changing nothing, when they
// cannot all fit.
bool settleSpacing(float* positions, int count, const float* gaps, float lowest, float highest,
                   float reach = std::numeric_limits<float>::infinity());
// Labels (positions p in order, gaps[i] from label i - 1 to i) that stand
// on each other by more than `unseen` where a column cannot hold them all:
// each run of them is set apart in the room its neighbours leave it (from
// lowest to highest at the column's ends), taking in a neighbour beside it
// and the room beyond while that leaves the run less crowded, where that
// room holds the run and none moves further from its place (at) than the
// run's farthest is from its own, plus the run's tallest gap; else the run
// stays as it is. With `share`, a run still on each other then shares the
// room its neighbours leave it alike, every gap cut by the same amount, so
// that no text of it stands on the next more than it must.
void settleCrowdedRuns(float* positions, const float* at, const float* gaps, int count, float lowest, float highest,
                       float unseen, bool share = false);
// The area of the chart the display shows, in whole millimetres: what a
// screen display shows (a window's client area), a printer's page (a tile of
// the chart), else the whole chart with the footnotes stacked under it.
zRect displayAreaMm(zDisplay* display);
// The area of the chart the display shows, in its logical units (tenths of a
// millimetre, where the drawing puts its ink), a device pixel wider on every
// side for the pixels that ink near the edge colours; null for a display
// that keeps the whole drawing.
const zRect* shownArea(zDisplay* display, zRect& area);
// The area a panel is asked to repaint (whole millimetres, which hold what
// the display shows; null for all of it) the same way.
const zRect* shownArea(zDisplay* display, const zRect* visible, zRect& area);
// Whether ink inside the box (page mm) reaches the shown area (null: all of
// it). Panels, bands and lines are skipped by this one test of their ink.
bool inkReaches(const zRect* shown, float left, float top, float right, float bottom);
// How far the widest pen of a panel's frame and rules spreads past the line
// it draws, mm.
inline constexpr float penReach = 0.5f;
