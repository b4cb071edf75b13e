#pragma once
// A display that writes a PDF file of its own: figures go into each page's
// content stream in device units, each text as one run in a standard PDF font
// stretched to the width the shared measurer gives it, so that the page lays
// out as the screen does. A text with characters the standard fonts lack is
// set as the screen sets it, its glyphs in the order and the forms the screen
// shows, in fonts of the document's own made of the outlines of the screen's
// glyphs, that readers still read as text in its stored order. The file is
// written beside the one it replaces and takes its place only when whole.
#include "platform/zapp/zDisplay.h"

#include <memory>
#include <string>
#include <vector>

class zFont;

// Where the printable area lies on the page.
struct zPdfPageLayout {
    double pageWidthPt = 0;
    double pageHeightPt = 0;
    // The printable area's top-left corner from the page's top-left corner.
    double originXPt = 0;
    double originYPt = 0;
    int dotsPerInch = 1200;
    zDimension device;  // the printable area in device units
    zDimension mm;      // and in millimetres
};

// A glyph's outline in thousandths of its font's em: its baseline's start at
// the origin, y growing down.
struct zPdfOutline {
    enum Op : unsigned char { Move, Line, Curve };
    std::vector<Op> ops;
    std::vector<double> xy;  // one point for Move and Line, three for Curve
};

// A glyph of a text as the screen sets it: from which of the screen's fonts,
// where (its origin from the text's start on the baseline, y down) and how
// far it moves on, in thousandths of the em, and the characters it stands for.
struct zPdfGlyph {
    int font = 0;
    unsigned index = 0;
    double x = 0, y = 0, advance = 0;
    std::u32string text;
};

// A text's glyphs left to right and its width, in thousandths of the em.
struct zPdfTextLayout {
    std::vector<zPdfGlyph> glyphs;
    double width = 0;
};

// The screen's setting of texts and the outlines of its glyphs.
class zPdfGlyphs {
public:
    virtual ~zPdfGlyphs() = default;
    virtual void layout(const zFont* font, const char* text, int length, zPdfTextLayout& out) = 0;
    virtual void outline(int font, unsigned glyph, zPdfOutline& out) = 0;
};

class zPdfDisplay : public zDisplay {
public:
    // `glyphs` must outlive the display; `title` names the document.
    zPdfDisplay(const std::string& path, const zPdfPageLayout& layout, zPdfGlyphs& glyphs,
                const std::string& title = std::string());
    ~zPdfDisplay() override;

    // False when the file could not be created (drawing then does nothing).
    bool isOpen() const;

    zDimension sizeMm() const override;
    zDimension sizeDevice() const override;
    // A reader draws a dot of its own a pixel or more, and a sand of small
    // dots goes black: stipples are tiling patterns of an image of the dots,
    // which readers shrink with the tone kept.
    bool fillsStipples() const override { return true; }

    // Ends the page and starts the next one.
    bool newPage();
    // Finishes the document and puts it in place; false when it could not be written.
    bool end();
    // Drops the document: nothing of it is left.
    void abort();

    struct Impl;

protected:
    void changed(unsigned what) override;
    void renderLine(zPoint from, zPoint to) override;
    void renderRectangle(const zRect& box) override;
    void renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight) override;
    void renderEllipse(const zRect& box) override;
    void renderArc(const zRect& box, zPoint start, zPoint end) override;
    void renderPolygon(const zPoint* points, int count) override;
    void renderText(int x, int y, const char* text, int length) override;

private:
    std::unique_ptr<Impl> d;
};
