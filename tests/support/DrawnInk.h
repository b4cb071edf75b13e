#pragma once
// What a recorded paint inks inside an area, figure by figure, so that a
// paint of a piece of a chart (a window, a printed tile) can be held against
// one paint of all of it: each figure whose ink reaches into the area, as
// text, with as much of a line or a fill as lies inside it.
#include "tests/support/RecordingDisplay.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The box of a figure's points in logical units: a text's by its extent,
// rectangles, ellipses and arcs by their corners, lines and polygons by
// their points.
zRect figureBox(const RecordedFigure& figure);
// The boxes share a point.
bool meets(const zRect& box, const zRect& area);

// What the figure inks inside the area (logical units), as text: its kind,
// its points or, for a line or a polygon, what of it lies inside the area, and the
// pen, brush, font and colour it is drawn with; empty when nothing of it
// shows there. A painter may cut a long line or a fill to what shows: what
// stands inside the area reads the same.
std::string inkInside(const RecordedFigure& figure, zRect area);
// What a paint inks inside the area.
std::multiset<std::string> inkIn(const RecordingDisplay& display, const zRect& area);

// The same of one large paint asked about many areas: its figures are found
// by the bands of 10 mm down the page that they cross.
class InkIndex {
public:
    explicit InkIndex(const RecordingDisplay& display);
    std::multiset<std::string> in(const zRect& area) const;

private:
    std::vector<RecordedFigure> figures_;
    std::map<int, std::vector<std::size_t>> bands_;
};
