#pragma once
// The text and lines that every interpretation column draws with: header
// titles, zone boundaries styled by their boundary type, zone labels wrapped
// into their interval (or replaced by a numbered footnote in the chart key),
// the minimum height of a zone on the page, the hatching of what no zone
// covers, and the white blanking of hiatus intervals. Page millimetres, y
// down; every pen, brush and font made here is released before returning.
#include "chart/TakenRoom.h"
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

class zBrush;
class zDisplay;

// A stretch of a column between two page y values (top above bottom).
struct PageInterval {
    float top;
    float bottom;
};
using PageIntervals = std::vector<PageInterval>;

// Title font height of panel headers: 4.0 mm times the title multiplier.
float titleFontHeight();
// 0.3 mm with bold panel outlines, else 0.2 mm.
float outlineWidth();

// A bold title centred in the box: on one line across or upward, with the
// subtitle after a '^' under or beside it; else wrapped in 5 mm lines
// (without the subtitle). 0 when it does not fit at all.
int drawHeaderTitle(zDisplay* display, float x, float y, float width, float height, const std::string& title,
                    int vertical);
// Whether drawHeaderTitle would find room for the title, drawing nothing.
bool headerTitleFits(zDisplay* display, float width, float height, const std::string& title, int vertical);

// Boundary types: below 0 nothing; 1 short dashes, 2 long dashes, 0 and 3
// solid; 4 and 5 wavy; 6 and above broken in the middle; 5 and above carry a
// letter ("?", "f", "?f", "rf", "?"). The line stands at lineY between 1 mm
// connectors that meet the true position of the boundary at the column edges.
void drawZoneBoundary(zDisplay* display, float left, float right, float lineY, float trueY, int type, float fontSize,
                      zColor colour);
// The same in two steps: the line without its letter, a fault's break
// centred at breakAt; the letter with its top left at (x, y).
void drawBoundaryLine(zDisplay* display, float left, float right, float lineY, float trueY, int type, zColor colour,
                      float breakAt);
void drawBoundaryLetter(zDisplay* display, int type, float fontSize, float x, float y);
// The bold letter of a boundary type; null without one.
const char* boundaryLetterOf(int type);
// How far the bold letter of a boundary type reaches above and below its
// line, where texts written on the boundary keep clear of it; 0 without one.
float boundaryLetterReach(zDisplay* display, int type, float fontSize);
// How wide that letter stands, centred between the column's edges; 0 without one.
float boundaryLetterWidth(zDisplay* display, int type, float fontSize);
// How far the wave of a wavy boundary lies above its line, d mm along it.
float boundaryWaveOffset(float distance, float length);

// The label in the box inset 0.25 mm: on one line or wrapped on blanks into
// at most maxLines lines, upward or across (upward first with rotateFirst).
// 1 when drawn. The second text follows the separator when not empty.
int drawWrappedText(zDisplay* display, float fontSize, float x, float top, float width, float bottom,
                    const std::string& text, const std::string& second, const std::string& separator,
                    int rotateFirst, int maxLines);
// Where drawWrappedText writes the label at that size in the box (at most
// four lines): the boxes of its lines; false where it does not fit.
bool wrappedTextBoxes(zDisplay* display, float fontSize, float x, float top, float width, float bottom,
                      const std::string& text, const std::string& second, const std::string& separator,
                      int rotateFirst, std::vector<PageBox>& boxes);
// Whether drawWrappedText would find room for a single text (across first),
// drawing nothing.
bool wrappedTextFits(zDisplay* display, float fontSize, float top, float width, float bottom, const std::string& text,
                     int maxLines);
// The label in every piece of the zone between the hiatuses that start
// inside it; 1 when some piece shows it.
int drawLabelAroundHiatuses(zDisplay* display, float fontSize, float x, float top, float width, float bottom,
                            const std::string& text, const std::string& second, const std::string& separator,
                            const PageIntervals& hiatuses, int rotateFirst);
// The label in the font size, 0.5 or 1.0 mm smaller; else its number in the
// chart key as a footnote marker.
void drawZoneLabel(zDisplay* display, float x, float top, float width, float bottom, const std::string& text,
                   const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                   int rotateFirst, float fontSize);
// Registers in the chart key the label that drawZoneLabel would replace by
// its number, drawing nothing.
void registerZoneLabel(zDisplay* display, float top, float width, float bottom, const std::string& text,
                       const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                       int rotateFirst, float fontSize);
// The text of a zone label in the chart key: the second text after the separator.
std::string zoneLabelKeyText(const std::string& text, const std::string& second, const std::string& separator);
// "*" and the key number, centred in the box, 2.0 mm; how high it stands.
float footnoteMarkerHeight(zDisplay* display);
void drawFootnoteMarker(zDisplay* display, float x, float top, float width, float bottom, int keyNumber);

constexpr float minimumZoneHeight = 4.0f;
// Every zone at least 4.0 mm high on the page, grown about its middle; its
// neighbours give way.
void enforceMinZoneHeight(std::vector<float>& tops, std::vector<float>& bottoms);
// The same for records whose two members hold their shown ends, changed in place.
template <typename Record>
void enforceMinZoneHeight(std::vector<Record>& records, float Record::*top, float Record::*bottom)
{
    std::vector<float> tops, bottoms;
    for (const Record& r : records) {
        tops.push_back(r.*top);
        bottoms.push_back(r.*bottom);
    }
    enforceMinZoneHeight(tops, bottoms);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].*top = tops[i];
        records[i].*bottom = bottoms[i];
    }
}

// The boundary types and the no-gap flag of one zone as drawn.
struct ZoneEnds {
    float top;          // shown
    float bottom;
    int topType;
    int baseType;
    int noGap;          // no gap is hatched above this zone
};
// Hatches what no zone covers between the column's top and bottom, leaving
// the hiatuses out: with the brush, or with vertical lines 1 mm apart in the
// zone gap colour; the lines meet wavy boundaries.
void drawZoneGaps(zDisplay* display, float x, float top, float width, float height, const std::vector<ZoneEnds>& zones,
                  const PageIntervals& hiatuses, zBrush* gapBrush);
void hatchInterval(zDisplay* display, float width, float x1, float y1, float x2, float y2, zBrush* gapBrush,
                   int topWavy, int topType, int bottomWavy, int bottomType);
// Paints the intervals that reach below topY white between the column's
// edges, the edges included.
void blankIntervals(zDisplay* display, float left, float right, const PageIntervals& intervals, float topY);
// Breaks a column's outline at the intervals that reach below topY: its left
// and right edges drawn over them in white.
void breakColumnEdges(zDisplay* display, float left, float right, const PageIntervals& intervals, float topY);
