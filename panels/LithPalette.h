#pragma once
// What the lithology palette holds, apart from its window: the lithotype it
// shows (main lithologies, qualifiers, accessories or stringers), the
// swatches of that lithotype in the active scheme, the selected one, the
// stringer size choice, and the depth texts it shows for the canvas. The
// window (app/DLithTools) paints the swatches and starts the drags; the
// interpreted lithology column's editor asks this for the selected lithology
// and the stringer size, and shows its depths here.
#include <functional>
#include <string>
#include <vector>

class LithPatBase;

enum LithoType : int { LITHOTYPE_MAIN = 0, LITHOTYPE_QUALIFIERS = 1, LITHOTYPE_ACCESSORIES = 2, LITHOTYPE_STRINGERS = 3 };

class LithPalette {
public:
    static constexpr int maxSwatches = 100;
    static constexpr float cellWidth = 13.5f;
    static constexpr float cellHeight = 8.0f;

    LithPalette();

    // Shows the lithotype: its swatches, the first selected, the depth texts blanked.
    void setLithotype(int value);
    int lithotype() const { return lithotype_; }
    // 'N', 'Q', 'A' or 'S'.
    char lithotypeCode() const;
    // The pattern kind (LITHDESC cmp) of a lithotype: 'N', 'Y', 'A', 'S'.
    static char patternKind(int lithotype);

    // The patterns of the lithotype that the active scheme holds, in list order
    // (at most maxSwatches).
    void rebuildSwatches();
    const std::vector<long>& swatches() const { return swatches_; }
    // The swatch index under a point of the grid (mm) with the given number of
    // columns; -1 when none.
    int swatchAt(float x, float y, int columns) const;
    // Where the swatch's cell starts in the pane (mm), the grid scrolled by the offsets.
    static void swatchOrigin(int index, int columns, float xOffset, float yOffset, float& x, float& y);
    // The grid's extent (mm) with the given number of columns.
    float gridWidth(int columns) const;
    float gridHeight(int columns) const;
    // Scroll positions are steps of scrollStep mm: the last position that
    // shows the end of an extent in the length shown (0 when it fits).
    static constexpr float scrollStep = 10.0f;
    static int scrollLimit(float extent, float shown);
    // Selects the swatch; an index without a swatch keeps the selection.
    void selectSwatch(int index);
    int selectedIndex() const { return selected_; }
    // The selected swatch's lithology, or -1.
    long selectedLithId() const;
    // Switches to the lithology's lithotype and selects it when it shows.
    void selectLith(long lithId);
    // The selected lithology's description ("" without one).
    std::string description() const;

    // Stringer size choices: 0 "100%", 1-3 left 25/50/75, 4-6 right 25/50/75.
    void setSizeChoice(int index);
    int sizeChoice() const { return sizeChoice_; }
    void getColumnSide(char& side, float& percent) const;

    // The depth texts, as the chart shows the depths (in the panel's unit,
    // an elevation well's as elevations; the top first): any depth, an
    // elevation below sea level too, is shown.
    void showInterval(float top, float base, char units);
    void clearInterval();
    void showDepth(float depth, float percent, char units);
    void showStringer(float depth, char side, float percent, char units);
    void clearDepths();

    std::string topText = " ", baseText = " ", depthText = " ", percentText = " ";

    // Called after every change of the lithotype, the selection, the size
    // choice or the texts, so that the window shows what an edit will use.
    std::function<void()> changed;

private:
    void notify() const
    {
        if (changed)
            changed();
    }

    int lithotype_ = LITHOTYPE_MAIN;
    int selected_ = 0;
    int sizeChoice_ = 0;
    std::vector<long> swatches_;
};

// The open palette of the program, or null while it is closed.
extern LithPalette* lithPalette;
// Opens the palette when it is not open (set by the main window).
extern void (*openLithPalette)();
