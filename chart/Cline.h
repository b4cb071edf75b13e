#pragma once
// The chart's correlation lines: each joins one item (a zone top or base, an
// event, a sequence surface, sea level or sea bed) across the wells of the
// chart. The program-wide list `clineList` owns them and keeps them in line
// number order; the hanging of the wells on the datum fills their points at
// every paint.
#include "model/ClinePoint.h"
#include "platform/zapp/zColor.h"

class zDisplay;
struct PageBox;
struct zRect;

#include <cstddef>
#include <string>
#include <vector>

class Cline {
public:
    // Where a labelled segment writes the label, placed clear of the other
    // lines' labels before the lines are drawn: the fraction of the way
    // along the segment at which its middle stands and the side of the line
    // it stands on; not written where the segment has no room left.
    struct LabelPlace {
        bool written = true;
        float along = 0.5f;
        bool above = false;
    };

    Cline() = default;
    // A copy has every field, label and points included.
    Cline(const Cline&) = default;
    Cline& operator=(const Cline&) = default;

    // Kinds 'T' and 'B': the zone term's upper age (U_AGE) into `age`; 1 when
    // read, 0 when nothing was read (the age then stays).
    int loadZoneAge();

    // Draws the line from its points, page mm (chart/ClineDrawing.cpp); with
    // an area (logical units), only the segments whose ink can reach it; the
    // labels where the places (by point) say, else at their segments' middle.
    void draw(zDisplay* display, const zRect* shown = nullptr, const std::vector<LabelPlace>* places = nullptr);
    void drawInheritedSegment(zDisplay* display, float x1, float y1, float x2, float y2, int style1, int style2);
    void drawEndTags(zDisplay* display, float x1, float y1, float x2, float y2, int dashStyle);
    // At the middle of the segment, or where its place says.
    void drawLabel(zDisplay* display, float x1, float y1, float x2, float y2, int question,
                   const LabelPlace* place = nullptr);
    // The boxes of the "?" marks its uncertain stretches write into the box
    // (page mm), as drawn on the display.
    std::vector<PageBox> marksIn(zDisplay* display, const PageBox& box) const;

    void clearPoints();
    void addPoint(float px, float py, int joinFromPrevious, int style, int label);
    std::size_t pointCount() const { return x.size(); }

    int lineNo = 0;          // 0-based position among the chart's lines; 0 for a derived copy
    float age = 0.0f;        // orders new lines; the zone term's upper age for 'T' and 'B'
    zColor colour;           // black
    char datum = 'N';        // 'N', 'Y' the chart datum, 'S' the secondary datum
    float datumLevel = 0.0f; // page y of the datum while hanging, mm; never stored
    int style = 0;           // 0 Inherited, 1 Possible, 2 Probable, 3 Confident, 4 Unconformable, 5 ?Unconformable
    float width = 0.4f;      // mm
    int itemId = 0;          // igd_id ('T', 'B'), ev_id ('F', 'L', ' '), surface id ('P'), 0 ('Y', 'Z')
    int interpId = 0;        // interpretation in which each well's pick is looked up
    std::string label;       // not stored: rebuilt from kind and item when a chart is loaded
    char kind = 'T';         // 'T', 'B' zone top, base; 'F', 'L', ' ' events; 'P' surface; 'Y' sea level; 'Z' sea bed
    char origin = 'A';       // 'A' a line of the chart, 'B' a derived copy (never stored)
    int plotEnds = 1;        // tag lines at both ends of a gap
    char plotLabel = 'Y';
    float fontSize = 3.0f;   // mm

    // Page points, mm, rebuilt by every hanging; the five always have one length.
    std::vector<float> x;
    std::vector<float> y;
    std::vector<int> join;        // from the previous point: 1 drawn, 0 gap, -1 jump
    std::vector<int> pointStyle;  // the pick's style in that well
    std::vector<int> labelHere;   // 1: the label goes on the segment ending here
    std::vector<LabelPlace> labelPlaces;   // by point, where the layout placed the labels
    // Which building of the points these are: a new number (program-wide)
    // whenever they are cleared or added to.
    unsigned long pointsBuilt = 0;
};

// The lines of the chart, in line number order; owns them.
class ClineList {
public:
    ClineList() = default;
    ~ClineList();
    ClineList(const ClineList&) = delete;
    ClineList& operator=(const ClineList&) = delete;

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    Cline* at(std::size_t position) const { return position < lines_.size() ? lines_[position] : nullptr; }
    std::vector<Cline*>::const_iterator begin() const { return lines_.begin(); }
    std::vector<Cline*>::const_iterator end() const { return lines_.end(); }

private:
    friend void insertLineByAge(Cline* line);
    friend void insertLineAt(Cline* line, int position);
    friend void removeLineAt(int position);
    friend void moveLineUp(int position);
    friend void moveLineDown(int position);
    friend void clearLines();
    friend void exchangeLines(std::vector<Cline*>& lines);
    friend void deriveCorrelationCopies();
    friend void removeDerivedCorrelations();
    // The chart's own lines numbered by their order, derived copies 0.
    void renumber();

    std::vector<Cline*> lines_;
};

extern ClineList clineList;

// Inserts a new line (the list takes it) after every line of its age or
// younger and before the first older one.
void insertLineByAge(Cline* line);
// Inserts at a position (clamped to the list); the lines from there on move down one.
void insertLineAt(Cline* line, int position);
// Deletes the line at the position.
void removeLineAt(int position);
// Exchanges the line at the position with the one above, or below; nothing at the ends.
void moveLineUp(int position);
void moveLineDown(int position);
// Deletes every line.
void clearLines();
// The list's lines for those given, as they stand (the list takes them).
void exchangeLines(std::vector<Cline*>& lines);
// What a well is asked to locate the line by: its item, interpretation and kind.
ClinePoint locateRequest(const Cline& line);
// Gives the line datum flag 'Y' or 'S', taking it from any other line that
// has it; 'N' clears the line's flag. The datum levels of the lines touched
// start again from 0.
void setLineDatum(Cline* line, char flag);
// With "Duplicate correlation lines across age gaps" (CH_SPCLINE) on, gives
// every chart line one derived copy right after it, for the second position
// of a depth at an age gap.
void deriveCorrelationCopies();
void removeDerivedCorrelations();
