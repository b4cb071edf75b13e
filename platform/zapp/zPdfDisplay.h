#pragma once
// A display that writes a PDF file of its own: figures go into each page's
// content stream in device units, each text as one run in a standard PDF font
// stretched to the width the shared measurer gives it, so that the page lays
// out as the screen does. A text with characters the standard fonts lack is
// written in a font of the document's own, made of the outlines of the
// screen's glyphs, that readers still read as text. The file is written
// beside the one it replaces and takes its place only when whole.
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

// A glyph's outline in logical units: its baseline's start at the origin, y
// growing down.
struct zPdfOutline {
    enum Op : unsigned char { Move, Line, Curve };
    std::vector<Op> ops;
    std::vector<double> xy;  // one point for Move and Line, three for Curve
};

// Glyph outlines of the fonts the screen shows, for characters beyond the
// standard fonts.
class zPdfGlyphs {
public:
    virtual ~zPdfGlyphs() = default;
    virtual void outline(const zFont* font, char32_t character, zPdfOutline& out) = 0;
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
