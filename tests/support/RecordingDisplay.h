#pragma once
// A display for exact drawing tests. It records every figure in logical units
// together with the pen, brush, font, text colour, draw mode and clip region
// it was drawn with, and measures text with a fixed metric:
//   height = the font's cell height (|height|; 35 without a font or with 0),
//   width  = characters (UTF-8 code points) × the font's width when it has
//            one, else × half the cell height (integer division).
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"

#include <string>
#include <vector>

struct RecordedFigure {
    enum Kind { Move, Line, Rectangle, RoundRect, Ellipse, Arc, Polygon, Text };
    Kind kind = Move;
    // Move: the point. Line: from, to. Rectangle, Ellipse: top-left, bottom-right.
    // RoundRect: those and (corner width, corner height). Arc: those, start, end.
    // Polygon: its points. Text: the point.
    std::vector<zPoint> points;
    // The same through the mapping in force when it was drawn, in device
    // units (a round rectangle's corner size is no point: mapped all the same).
    std::vector<zPoint> device;
    std::string text;
    bool hasPen = false;
    zPen pen;
    bool hasBrush = false;
    zBrush brush;
    bool hasFont = false;
    zLogFont font;
    zColor textColor;
    int drawMode = R2_COPYPEN;
    bool clipped = false;
    zRect clip;
    // Text: its width as a display measuring with the fonts themselves
    // measured it when it wrote it (0 on the others).
    int measuredWidth = 0;
};

class RecordingDisplay : public zDisplay {
public:
    explicit RecordingDisplay(int kind = zDisplayScreen);

    zDimension sizeMm() const override { return {210, 297}; }
    zDimension sizeDevice() const override { return {2100, 2970}; }
    zDimension getTextDim(const char* text, int length) override;
    const void* textMeasuring() const override;
    // Standing in for a metafile, it keeps the whole drawing as one does.
    bool paintedArea(zRect& logical) const override
    {
        if (kind() == zDisplayMetafile && !hasClipRegion())
            return false;
        return zDisplay::paintedArea(logical);
    }
    // And fills stipples with their dots as one does.
    bool fillsStipples() const override { return kind() == zDisplayMetafile; }

    const std::vector<RecordedFigure>& figures() const { return figures_; }
    // The figures of one kind, in drawing order, and how many there are.
    std::vector<RecordedFigure> figuresOf(RecordedFigure::Kind kind) const;
    int count(RecordedFigure::Kind kind) const;
    // The texts written, in drawing order.
    std::vector<std::string> texts() const;
    void clear() { figures_.clear(); }
    // Past this many figures a drawing throws EndlessDrawing instead of
    // running on (0: no limit).
    struct EndlessDrawing {};
    void limitFigures(std::size_t limit) { limit_ = limit; }
    // The figures in a compact form, separated by blanks: "M x,y", "L x,y" (the
    // end), "R l,t,r,b", "RR l,t,r,b,w,h", "E l,t,r,b", "A l,t,r,b,xs,ys,xe,ye",
    // "P x,y;x,y;...", "T x,y'text'".
    std::string script() const;

protected:
    void renderMove(zPoint to) override;
    void renderLine(zPoint from, zPoint to) override;
    void renderRectangle(const zRect& box) override;
    void renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight) override;
    void renderEllipse(const zRect& box) override;
    void renderArc(const zRect& box, zPoint start, zPoint end) override;
    void renderPolygon(const zPoint* points, int count) override;
    void renderText(int x, int y, const char* text, int length) override;
    RecordedFigure& lastFigure() { return figures_.back(); }

private:
    RecordedFigure& add(RecordedFigure::Kind kind, std::vector<zPoint> points);
    std::vector<RecordedFigure> figures_;
    std::size_t limit_ = 0;
};

// Maps the display isotropically as a page 210 mm across that shows so many
// logical units across: 2100 at true size, more where it shrinks the chart,
// fewer where it enlarges it.
void showAcross(zDisplay& display, int window);

// The box a text takes on the recording display: upright from its point
// down and right, turned a quarter (reading upward) from its point up and right.
zRect recordedTextBox(const RecordedFigure& text);
// Two boxes share more than the one logical unit that rounding may bring
// them together.
bool boxesOverlap(const zRect& a, const zRect& b);
