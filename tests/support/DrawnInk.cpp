/*
 * Describes recorded figures as texts of the ink they leave inside an area, so that two drawings
 * can be compared there as multisets of strings. inkInside narrows the area to the figure's clip,
 * widens it by the pen and cuts lines and polygons to it, so figures that differ only outside read
 * the same. inkIn asks this of each figure of a display, while InkIndex sorts figures into bands
 * of height first and asks only those near the area.
 */
#include "tests/support/DrawnInk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The box of the points alone, without the pen's width. Other than for a text, the figure must
// have at least one point; callers test that first.
zRect figureBox(const RecordedFigure& f)
{
    if (f.kind == RecordedFigure::Text)
        return recordedTextBox(f);
    zRect box{f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
    // A box figure's later points are no corners (a round rectangle's corner size, an arc's ends); a move has one.
    const bool boxed = f.kind != RecordedFigure::Line && f.kind != RecordedFigure::Polygon;
    const std::size_t corners = boxed ? std::min<std::size_t>(2, f.points.size()) : f.points.size();
    for (std::size_t i = 0; i < corners; ++i) {
        box.left = std::min(box.left, f.points[i].x);
        box.top = std::min(box.top, f.points[i].y);
        box.right = std::max(box.right, f.points[i].x);
        box.bottom = std::max(box.bottom, f.points[i].y);
    }
    return box;
}

// Edges count as inside: a box that ends at x 10 meets an area that begins at x 10.
bool meets(const zRect& box, const zRect& area)
{
    return box.left <= area.right && box.right >= area.left && box.top <= area.bottom && box.bottom >= area.top;
}

namespace {

// A point clipped to an area, in logical units with their fractions.
struct Point2 {
    double x, y;
    auto operator<=>(const Point2&) const = default;
};

// The segment cut to the box (Liang-Barsky), or none where it misses.
bool clipSegment(Point2& a, Point2& b, const zRect& box)
{
    // t runs from 0 at a to 1 at b, and each side of the box narrows the part kept. From (0,0) to
    // (10,0) in a box with x from 2 to 6, t0 becomes 0.2 and t1 0.6, which leaves (2,0) to (6,0).
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs along this pair of sides, so it never crosses them: it is either beyond
        // this one or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const Point2 from = a;
    a = {from.x + t0 * dx, from.y + t0 * dy};
    b = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

// The polygon cut to the box (Sutherland-Hodgman), with points
// that add nothing to its outline (repeated, or on a straight run) left out
// and its points begun at the least, in the lesser direction: two outlines
// of one region inside the box read the same.
std::vector<Point2> clipPolygon(std::vector<Point2> points, const zRect& box)
{
    // Each pass cuts at one side of the box, and its result is the input of the next.
    for (int edge = 0; edge < 4 && !points.empty(); ++edge) {
        auto inside = [&](const Point2& p) {
            switch (edge) {
            case 0: return p.x >= box.left;
            case 1: return p.x <= box.right;
            case 2: return p.y >= box.top;
            default: return p.y <= box.bottom;
            }
        };
        // Called only for points on different sides of the edge, so the divisor is not 0. From
        // (0,0) to (10,4) with the edge at x 5, t is 0.5 and the crossing (5,2).
        auto cross = [&](const Point2& a, const Point2& b) {
            const double edgeAt = edge == 0 ? box.left : edge == 1 ? box.right : edge == 2 ? box.top : box.bottom;
            const double t = edge < 2 ? (edgeAt - a.x) / (b.x - a.x) : (edgeAt - a.y) / (b.y - a.y);
            return edge < 2 ? Point2{edgeAt, a.y + t * (b.y - a.y)} : Point2{a.x + t * (b.x - a.x), edgeAt};
        };
        std::vector<Point2> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point2& a = points[(i + points.size() - 1) % points.size()];
            const Point2& b = points[i];
            if (inside(b)) {
                if (!inside(a))
                    out.push_back(cross(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(cross(a, b));
            }
        }
        points = std::move(out);
    }
    auto same = [](const Point2& a, const Point2& b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; };
    // Dropping a point gives its neighbours new neighbours, which may make them needless too, so
    // the search starts over after each one.
    for (bool changed = true; changed && points.size() >= 3;) {
        changed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Point2& a = points[(i + points.size() - 1) % points.size()];
            const Point2& b = points[i];
            const Point2& c = points[(i + 1) % points.size()];
            // Zero when the three points lie on one line: (0,0), (5,0), (10,0) give 5 * 0 - 0 * 5
            // = 0 and the middle one goes, while (10,5) as the last gives 25 and it stays.
            const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            if (same(a, b) || std::fabs(turn) < 1e-6) {
                points.erase(points.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    if (points.size() < 3)
        return {};
    // The least point comes first, and its lesser neighbour second. The square (0,0), (9,0),
    // (9,9), (0,9) ends in (0,9), which is less than (9,0), so the rest is reversed and reads as
    // the same square drawn the other way round.
    std::rotate(points.begin(), std::min_element(points.begin(), points.end()), points.end());
    if (points.back() < points[1])
        std::reverse(points.begin() + 1, points.end());
    return points;
}

// Two decimals keep the tiny rounding differences of the clipping out of most comparisons.
std::string pointsText(const std::vector<Point2>& points)
{
    std::string out;
    char buffer[64];
    for (const Point2& p : points) {
        std::snprintf(buffer, sizeof buffer, "%.2f,%.2f;", p.x, p.y);
        out += buffer;
    }
    return out;
}

int bandOf(int y)
{
    // Rounds down for negative values too, where plain division would round towards 0: 0 to 99
    // give 0, -1 and -100 give -1, -101 gives -2.
    return y >= 0 ? y / 100 : (y - 99) / 100;
}

} // namespace

std::string inkInside(const RecordedFigure& f, zRect area)
{
    if (f.kind == RecordedFigure::Move || f.points.empty())
        return {};
    // The clip's corners may come in either order. A clip that lies outside the area leaves it
    // inverted, and then there is no ink.
    if (f.clipped)
        area = {std::max(area.left, std::min(f.clip.left, f.clip.right)),
                std::max(area.top, std::min(f.clip.top, f.clip.bottom)),
                std::min(area.right, std::max(f.clip.left, f.clip.right)),
                std::min(area.bottom, std::max(f.clip.top, f.clip.bottom))};
    if (area.left > area.right || area.top > area.bottom)
        return {};
    auto colour = [](zColor c) {
        return std::to_string(c.red()) + "." + std::to_string(c.green()) + "." + std::to_string(c.blue());
    };
    std::string drawnWith;
    if (f.kind == RecordedFigure::Text) {
        // A text is not cut: if its box meets the area, the whole text counts.
        if (!meets(recordedTextBox(f), area))
            return {};
        return "T " + std::to_string(f.points[0].x) + "," + std::to_string(f.points[0].y) + " '" + f.text + "' " +
               f.font.faceName + " " + std::to_string(f.font.height) + "/" + std::to_string(f.font.weight) + "/" +
               std::to_string(f.font.escapement) + (f.font.italic ? "i" : "") + " " + colour(f.textColor);
    }
    if (f.hasPen && f.pen.style() != PS_NULL) {
        // A pen's ink spreads half its width past the line.
        const int half = (std::max(f.pen.width(), 1) + 1) / 2;
        // A width of 3 adds 2 on each side, a width of 0 or 1 adds 1. Lines and polygons are cut
        // at this wider area, so their texts can hold points just outside the one asked for.
        area = {area.left - half, area.top - half, area.right + half, area.bottom + half};
        drawnWith += " pen " + colour(f.pen.color()) + "/" + std::to_string(f.pen.width()) + "/" +
                     std::to_string(f.pen.style());
    }
    if (f.hasBrush && f.kind != RecordedFigure::Line)
        drawnWith += " brush " + colour(f.brush.color()) + "/" + std::to_string(f.brush.style());
    drawnWith += " mode " + std::to_string(f.drawMode);
    std::vector<Point2> points;
    for (zPoint p : f.points)
        points.push_back({double(p.x), double(p.y)});
    if (f.kind == RecordedFigure::Line) {
        Point2 a = points[0], b = points[1];
        if (!clipSegment(a, b, area))
            return {};
        // A line reads the same whichever end it was drawn from.
        if (b < a)
            std::swap(a, b);
        return "L " + pointsText({a, b}) + drawnWith;
    }
    if (f.kind == RecordedFigure::Polygon) {
        const std::vector<Point2> inside = clipPolygon(points, area);
        return inside.empty() ? std::string() : "P " + pointsText(inside) + drawnWith;
    }
    if (!meets(figureBox(f), area))
        return {};
    // These shapes are not cut either, so two of them match only when all their points are equal,
    // even outside the area.
    return std::to_string(int(f.kind)) + " " + pointsText(points) + drawnWith;
}

// A multiset keeps count of ink drawn twice but not of the drawing order.
std::multiset<std::string> inkIn(const RecordingDisplay& display, const zRect& area)
{
    std::multiset<std::string> out;
    for (const RecordedFigure& f : display.figures())
        if (std::string ink = inkInside(f, area); !ink.empty())
            out.insert(std::move(ink));
    return out;
}

InkIndex::InkIndex(const RecordingDisplay& display) : figures_(display.figures())
{
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const RecordedFigure& f = figures_[i];
        if (f.kind == RecordedFigure::Move || f.points.empty())
            continue;
        const zRect box = figureBox(f);
        const int pen = f.hasPen ? f.pen.width() : 0;
        // A figure goes into each band it touches: from 150 to 320 with a pen of 5 it spans 145 to
        // 325, so bands 1, 2 and 3.
        for (int band = bandOf(box.top - pen); band <= bandOf(box.bottom + pen); ++band)
            bands_[band].push_back(i);
    }
}

std::multiset<std::string> InkIndex::in(const zRect& area) const
{
    // A figure found in several bands must count once, as in inkIn.
    std::set<std::size_t> seen;
    // One band more on each side covers what inkInside adds for thin pens: a line at y 100 with a
    // pen of width 0 stands in band 1, yet it inks an area that ends at 99.
    for (auto band = bands_.lower_bound(bandOf(area.top) - 1);
         band != bands_.end() && band->first <= bandOf(area.bottom) + 1; ++band)
        seen.insert(band->second.begin(), band->second.end());
    std::multiset<std::string> out;
    for (std::size_t i : seen)
        if (std::string ink = inkInside(figures_[i], area); !ink.empty())
            out.insert(std::move(ink));
    return out;
}
