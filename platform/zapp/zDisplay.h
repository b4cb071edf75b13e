#pragma once
// A drawing surface with the semantics of a Windows device context: whole
// logical units mapped onto device units, y growing down the page, a stack each
// of pens, brushes and fonts (the caller owns the objects and deletes them after
// popping), raster draw modes, a current position for lines, text placed by the
// top-left corner of its character cell, and a rectangular clip region.
// The screen canvas, images, printers and metafiles are its back-ends.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zGeometry.h"

#include <cstddef>
#include <vector>

class zPen;
class zBrush;
class zFont;

enum zDisplayKind : int {
    zDisplayScreen = 1,
    zDisplayPrinter = 4,
    zDisplayMetafile = 10,
};

enum zMapMode : int {
    MM_TEXT = 1,        // one logical unit is one device unit
    MM_ISOTROPIC = 7,   // window and viewport extents, same scale on both axes
    MM_ANISOTROPIC = 8, // window and viewport extents, each axis its own scale
};

// Raster operations of the pen and brush, numbered as the Windows ones.
enum zDrawMode : int {
    R2_NOT = 6,      // inverts what lies under the figure
    R2_MASKPEN = 9,  // pen colour AND what lies under it
    R2_COPYPEN = 13, // plain drawing
};

enum zBackgroundMode : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

class zDisplay {
public:
    explicit zDisplay(int kind);
    virtual ~zDisplay();
    zDisplay(const zDisplay&) = delete;
    zDisplay& operator=(const zDisplay&) = delete;

    int kind() const { return kind_; }

    // Objects in force are the top of each stack; an empty stack draws with
    // the device defaults (black thinnest pen, white brush, default font).
    // Popping an empty stack changes nothing and gives nullptr.
    void pushPen(zPen* pen);
    zPen* popPen();
    zPen* pen() const { return pens_.empty() ? nullptr : pens_.back(); }
    void pushBrush(zBrush* brush);
    zBrush* popBrush();
    zBrush* brush() const { return brushes_.empty() ? nullptr : brushes_.back(); }
    void pushFont(zFont* font);
    zFont* popFont();
    zFont* font() const { return fonts_.empty() ? nullptr : fonts_.back(); }

    // Nested locks around a drawing sequence; an unlock without a lock is ignored.
    void lock();
    void unlock();
    int lockCount() const { return locks_; }

    // Mapping of logical onto device units.
    void setMapMode(int mode);
    int mapMode() const { return mapMode_; }
    void setWindowOrg(int x, int y);
    zPoint windowOrg() const { return windowOrg_; }
    void setWindowExt(int cx, int cy);
    zDimension windowExt() const { return windowExt_; }
    void setViewportOrg(int x, int y);
    zPoint viewportOrg() const { return viewportOrg_; }
    void setViewportExt(int cx, int cy);
    // In the isotropic mode, the extent as adjusted to keep both scales equal.
    zDimension viewportExt() const;
    zPoint lpToDp(zPoint logical) const;
    zPoint dpToLp(zPoint device) const;
    // The mapping as it was set, to be put back as it was.
    struct Mapping {
        int mode = MM_TEXT;
        zPoint windowOrg{};
        zDimension windowExt{1, 1};
        zPoint viewportOrg{};
        zDimension viewportExt{1, 1};
        bool operator==(const Mapping&) const = default;
    };
    Mapping mapping() const { return {mapMode_, windowOrg_, windowExt_, viewportOrg_, viewportExt_}; }
    void setMapping(const Mapping& m);
    // Device units per logical unit along each axis (negative when an axis flips).
    double scaleX() const;
    double scaleY() const;
    // Device units per logical unit of the lines and cells of fill patterns.
    // Paper keeps its own, a unit a tenth of its millimetre, where a chart is
    // printed smaller or larger than true size, as a screen keeps its pixels
    // for its brushes: a shrunk pattern falls below what a reader shows of
    // the page, and readers draw that each in their own way. Elsewhere
    // (screens, metafiles, a page at true size) the mapping's own.
    double patternScale() const;
    // Where logical (0, 0) lands, in device units unrounded.
    double originX() const { return viewportOrg_.x - windowOrg_.x * scaleX(); }
    double originY() const { return viewportOrg_.y - windowOrg_.y * scaleY(); }

    // The device's size in millimetres and in device units.
    virtual zDimension sizeMm() const = 0;
    virtual zDimension sizeDevice() const = 0;
    // What the display shows, in device units: a window's client area; the
    // whole device for the others.
    virtual zRect visibleArea() const
    {
        zDimension d = sizeDevice();
        return {0, 0, d.width, d.height};
    }

    // The logical rectangle that can show, within the clip region: what the
    // device shows, a window's client area or a printer's page. False when
    // nothing is cut away (an unmapped metafile without a clip region).
    virtual bool paintedArea(zRect& logical) const;

    void setTextColor(zColor color);
    zColor textColor() const { return textColor_; }
    void setBackMode(int mode);
    int backMode() const { return backMode_; }
    void setDrawMode(int mode);
    int drawMode() const { return drawMode_; }

    // Lines run from the current position and exclude their end point.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    zPoint currentPosition() const { return position_; }

    // Filled with the brush in force and outlined with the pen in force.
    void rectangle(int left, int top, int right, int bottom);
    void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise from the radial through the start point to the one through the end point.
    void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // Closed, alternate fill; fewer than two points draw nothing.
    void polygon(const zPoint* points, int count);

    // The text's top-left cell corner at the point, in the font and text colour in force.
    void TextOutA(int x, int y, const char* text, int length);
    // Width and cell height in logical units, measured on the shared reference.
    virtual zDimension getTextDim(const char* text, int length);
    // Who measures this display's texts: displays that give the same answer
    // measure alike, so that text laid out on one holds on the other.
    virtual const void* textMeasuring() const;

    // A rectangle in logical units, fixed in device units when set.
    void setClipRegion(const zRect& logical);
    void removeClipRegion();
    bool hasClipRegion() const { return clipped_; }
    const zRect& clipRegion() const { return clip_; }

    // True when the display fills a stippled brush with its dots (a pattern
    // that keeps the tone at whatever size a reader shows it); the others
    // fill with the colour alone and are given the dots one by one.
    virtual bool fillsStipples() const { return false; }

    // Characters of the texts drawn so far that the display could not write
    // as themselves (a metafile's character sets lack some), so that the
    // painter can say where.
    long unwrittenCharacters() const { return unwritten_; }

protected:
    enum Change : unsigned {
        PenChanged = 1u << 0,
        BrushChanged = 1u << 1,
        FontChanged = 1u << 2,
        MappingChanged = 1u << 3,
        TextColorChanged = 1u << 4,
        BackModeChanged = 1u << 5,
        DrawModeChanged = 1u << 6,
        ClipChanged = 1u << 7,
        AllChanged = 0xFFu,
    };
    // Told of every state change, so that a back-end can follow it.
    virtual void changed(unsigned what) { (void)what; }
    virtual void locked() {}
    virtual void unlocked() {}

    virtual void renderMove(zPoint to) { (void)to; }
    virtual void renderLine(zPoint from, zPoint to) = 0;
    virtual void renderRectangle(const zRect& box) = 0;
    virtual void renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight) = 0;
    virtual void renderEllipse(const zRect& box) = 0;
    virtual void renderArc(const zRect& box, zPoint start, zPoint end) = 0;
    virtual void renderPolygon(const zPoint* points, int count) = 0;
    virtual void renderText(int x, int y, const char* text, int length) = 0;

    void noteUnwritten(long characters) { unwritten_ += characters; }

    std::size_t penDepth() const { return pens_.size(); }
    std::size_t brushDepth() const { return brushes_.size(); }
    std::size_t fontDepth() const { return fonts_.size(); }

private:
    int kind_;
    std::vector<zPen*> pens_;
    std::vector<zBrush*> brushes_;
    std::vector<zFont*> fonts_;
    int locks_ = 0;
    int mapMode_ = MM_TEXT;
    zPoint windowOrg_{};
    zDimension windowExt_{1, 1};
    zPoint viewportOrg_{};
    zDimension viewportExt_{1, 1};
    zColor textColor_{0, 0, 0};
    int backMode_ = OPAQUE;
    int drawMode_ = R2_COPYPEN;
    zPoint position_{};
    bool clipped_ = false;
    zRect clip_{};
    // The clip in device units, and the mapping that fixed it there.
    zRect clipDevice_{};
    Mapping clipMapping_{};
    long unwritten_ = 0;
};
