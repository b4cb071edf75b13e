/*
 * Turns each drawing call into a RecordedFigure. The render methods reduce their arguments to a
 * kind and a list of points, and add() attaches the pen, brush, font, colour and clip in force at
 * that moment. The queries read the resulting list in drawing order. Text is measured by
 * arithmetic on the logical font, so expected positions do not depend on the fonts installed.
 */
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <cstdlib>

RecordingDisplay::RecordingDisplay(int kind) : zDisplay(kind) {}

zDimension RecordingDisplay::getTextDim(const char* text, int length)
{
    const zFont* f = font();
    int height = f ? std::abs(f->logFont().height) : 0;
    if (height == 0)
        height = 35;
    int advance = f && f->logFont().width > 0 ? f->logFont().width : height / 2;
    int characters = 0;
    for (int i = 0; text && i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++characters;
    return {characters * advance, height};
}

const void* RecordingDisplay::textMeasuring() const
{
    // Only the address matters: it is the same for all recording displays, as their metric is.
    static const char fixedMetric = 0;
    return &fixedMetric;
}

// Copies the state and maps the points now, since the drawing may change its pen or mapping before
// the test looks. The reference returned holds only until the next figure is added, which may move
// the vector's elements.
RecordedFigure& RecordingDisplay::add(RecordedFigure::Kind kind, std::vector<zPoint> points)
{
    RecordedFigure f;
    f.kind = kind;
    f.points = std::move(points);
    for (zPoint q : f.points)
        f.device.push_back(lpToDp(q));
    if (const zPen* p = pen()) {
        f.hasPen = true;
        f.pen = *p;
    }
    if (const zBrush* b = brush()) {
        f.hasBrush = true;
        f.brush = *b;
    }
    if (const zFont* t = font()) {
        f.hasFont = true;
        f.font = t->logFont();
    }
    f.textColor = textColor();
    f.drawMode = drawMode();
    f.clipped = hasClipRegion();
    f.clip = clipRegion();
    // Checked before the figure is stored: with a limit of 5, five figures are kept and the sixth
    // throws.
    if (limit_ && figures_.size() >= limit_)
        throw EndlessDrawing{};
    figures_.push_back(std::move(f));
    return figures_.back();
}

void RecordingDisplay::renderMove(zPoint to) { add(RecordedFigure::Move, {to}); }

void RecordingDisplay::renderLine(zPoint from, zPoint to) { add(RecordedFigure::Line, {from, to}); }

void RecordingDisplay::renderRectangle(const zRect& b)
{
    add(RecordedFigure::Rectangle, {{b.left, b.top}, {b.right, b.bottom}});
}

void RecordingDisplay::renderRoundRect(const zRect& b, int cornerWidth, int cornerHeight)
{
    add(RecordedFigure::RoundRect, {{b.left, b.top}, {b.right, b.bottom}, {cornerWidth, cornerHeight}});
}

void RecordingDisplay::renderEllipse(const zRect& b)
{
    add(RecordedFigure::Ellipse, {{b.left, b.top}, {b.right, b.bottom}});
}

void RecordingDisplay::renderArc(const zRect& b, zPoint start, zPoint end)
{
    add(RecordedFigure::Arc, {{b.left, b.top}, {b.right, b.bottom}, start, end});
}

void RecordingDisplay::renderPolygon(const zPoint* points, int count)
{
    add(RecordedFigure::Polygon, std::vector<zPoint>(points, points + count));
}

void RecordingDisplay::renderText(int x, int y, const char* text, int length)
{
    // The text goes into the figure already stored; length counts bytes, so no terminator is
    // needed.
    add(RecordedFigure::Text, {{x, y}}).text.assign(text, std::size_t(length));
}

std::vector<RecordedFigure> RecordingDisplay::figuresOf(RecordedFigure::Kind kind) const
{
    std::vector<RecordedFigure> v;
    for (const RecordedFigure& f : figures_)
        if (f.kind == kind)
            v.push_back(f);
    return v;
}

int RecordingDisplay::count(RecordedFigure::Kind kind) const
{
    return int(figuresOf(kind).size());
}

std::vector<std::string> RecordingDisplay::texts() const
{
    std::vector<std::string> v;
    for (const RecordedFigure& f : figuresOf(RecordedFigure::Text))
        v.push_back(f.text);
    return v;
}

std::string RecordingDisplay::script() const
{
    // Indexed by RecordedFigure::Kind, so the order must follow the enum.
    static const char* const tags[] = {"M", "L", "R", "RR", "E", "A", "P", "T"};
    std::string out;
    for (const auto& f : figures_) {
        if (!out.empty())
            out += ' ';
        out += tags[f.kind];
        const std::vector<zPoint>& p = f.points;
        // A line gives only its end: from 0,0 to 5,7 it reads "L 5,7".
        std::size_t first = f.kind == RecordedFigure::Line ? 1 : 0;
        for (std::size_t i = first; i < p.size(); ++i) {
            if (i > first)
                out += f.kind == RecordedFigure::Polygon ? ';' : ',';
            out += std::to_string(p[i].x) + ',' + std::to_string(p[i].y);
        }
        if (f.kind == RecordedFigure::Text)
            out += "'" + f.text + "'";
    }
    return out;
}

zRect recordedTextBox(const RecordedFigure& f)
{
    const int h = std::abs(f.font.height);
    const int advance = f.font.width > 0 ? f.font.width : h / 2;
    int characters = 0;
    for (unsigned char c : f.text)
        characters += (c & 0xC0) != 0x80;
    const int w = characters * advance;
    const zPoint p = f.points[0];
    // Escapement counts tenths of a degree, so 900 reads upward: with w 40 and h 20 at 100,200 the
    // box runs from 100,160 to 120,200.
    return f.font.escapement == 900 ? zRect{p.x, p.y - w, p.x + h, p.y} : zRect{p.x, p.y, p.x + w, p.y + h};
}

bool boxesOverlap(const zRect& a, const zRect& b)
{
    // Both directions must share at least 2 units: a box ending at 10 and one starting at 9 do not
    // overlap, one starting at 8 does.
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1 &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1;
}

void showAcross(zDisplay& display, int window)
{
    display.setMapMode(MM_ISOTROPIC);
    display.setWindowExt(window, window);
    // 2100 is the page width that sizeDevice() gives, so a window of 4200 draws at half size.
    display.setViewportExt(2100, 2100);
}
