#pragma once
// What every panel of a chart has in common: its rectangle on the page in
// millimetres (y growing down), header, title, kind, place in the chart,
// selection, well binding and depth range. The chart document owns the panels
// and deletes each through the virtual destructor, so that every kind frees
// the data lists it loaded; the kinds override the virtual operations they need.
#include <string>
#include <vector>

class IGDList;
struct PanelKind;
namespace storage {
struct StoredTrace;
}
class zDisplay;
struct zRect;

// The panel type codes stored in charts and templates.
enum PanelType : int {
    PANEL_DEPTH_KEY = 1,
    PANEL_BLANK = 2,
    PANEL_INTERPRETED_LITHOLOGY = 4,
    PANEL_CHRONOSTRATIGRAPHY = 6,
    PANEL_LITHOSTRATIGRAPHY = 7,
    PANEL_SEQUENCE = 8,
    PANEL_BIOZONE = 9,
    PANEL_PALAEOENVIRONMENT = 10,
    PANEL_WELL_NAME = 11,
    PANEL_HEADER = 12,
    PANEL_CHART_KEY = 13,
    PANEL_TAXON = 14,
    PANEL_COMMENTS = 15,
    PANEL_CORES = 16,
    PANEL_CASING = 17,
    PANEL_WIRELINE_LOG = 18,
    PANEL_MARKERS = 19,
    PANEL_SAMPLE_AGE = 20,
    PANEL_SAMPLES = 21,
    PANEL_EVENTS = 22,
    PANEL_STRIPLOG = 23,
    PANEL_VERTICAL_SCALE = 24,
    PANEL_SAMPLE_LITHOLOGY = 25,
    PANEL_INTERVAL_COMMENTS = 26,
    PANEL_CHROMALOG = 27,
};

// Options that only the band and blank kinds hold, which the base, the chart
// layout and the chart painting ask through PanelBase::layoutOption.
enum PanelLayoutOption : int {
    LAYOUT_VERTICAL = 0,       // well-name and chart key panels laid out as columns
    LAYOUT_PLOT_AT_TOP = 1,    // well-name and chart key panels above the columns
    LAYOUT_HEADER_AT_TOP = 2,  // header panel above (1) or below (0) the chart
    LAYOUT_LINE_LABELS = 3,    // a blank panel allows correlation line labels after it
    LAYOUT_SHOW_PROJECT = 4,   // the header panel shows the chart's project and name
    LAYOUT_LITHOLOGY_KEYS = 5, // a chart key panel shows lithology keys, which need the patterns
};

// Where a correlation line's item crosses a column panel: the panel's edges,
// the page y of the item, the pick's point style, and whether the line is
// broken inside the panel (between the inner edges).
struct LineSpan {
    float left = 0.0f;
    float right = 0.0f;
    float pageY = 0.0f;
    int pointStyle = 0;
    int split = 0;
    float innerLeft = 0.0f;
    float innerRight = 0.0f;
};

class PanelFields;
class PanelBase {
public:
    PanelBase(int typeCode, float x, float y, float width, float height, const char* title);
    virtual ~PanelBase() = default;
    PanelBase(const PanelBase&) = delete;
    PanelBase& operator=(const PanelBase&) = delete;

    // ---- operations the kinds override
    // The data list of the sub-column under x; none in the base.
    virtual IGDList* itemListAt(float px);
    virtual void setWidth(float newWidth);
    // Layout, extents and frames always ask for the width through this.
    virtual float getWidth();
    // Binds the panel to the well and loads its data; a kind without a well
    // keeps the base's -1.
    virtual void setWell(int newWellId);
    virtual int getWell();
    // The visible area is in whole millimetres of the page, or null for all.
    virtual void draw(zDisplay* display, const zRect* visible);
    // Registers in the chart key list, in the order its draw meets them, the
    // texts that the panel shows there for want of room, drawing nothing:
    // the first paint after the chart changed asks every panel before any
    // draws, so that a text keeps its number whatever stretch of the chart is
    // painted. Nothing in the base.
    virtual void registerKeys(zDisplay* display);
    // The numbers of the chart key list's entries the panel lists as it
    // draws on the display once every panel has registered (a chart key's,
    // which may run out of room); none in the base.
    virtual std::vector<int> keyEntriesListed(zDisplay* display);
    // Adds the panel's zones to the background bands of the blank panels;
    // asked of every panel with its key texts. Nothing in the base.
    virtual void addBackgroundBands();
    // Fills the hit-rectangle list with the panel's pickable items.
    virtual void makeHitObjects();
    // The left and right of the column under x; the base answers its own edges.
    virtual void columnExtent(float px, float& left, float& right);
    // 1 while the panel holds data edits not yet written to the database.
    virtual int isModified();
    // Writes the data edits; false when they were not stored (nothing of
    // them was, they stay modified and the user has been told why).
    virtual bool saveEdits();
    // False for a kind whose edits stay in memory: its saveEdits can only
    // say so, and closing the chart lets them go with a word.
    virtual bool keepsEdits() const { return true; }
    // Stores the range and recomputes the height; blank, well-name, header and
    // chart key panels keep theirs.
    virtual void setDepthRange(float top, float base, float newScale, char unitsLetter);
    // The common fields of the attributes text ('|' between them); the kinds
    // append their own after calling this.
    virtual void writeAttributes(std::string& text);
    // The common fields that a stored text lacks (or holds empty) take the
    // values a new panel of the kind would have, `defaultWidth` wide; true
    // when any did.
    static bool completeCommonFields(PanelFields& fields, float defaultWidth);
    // Rows of its own that the kind stores beside its attributes text (the
    // wireline log traces) under a chart id, or a template id when the flag
    // is 1; failures are the kind's to report. False stops the save (rolled
    // back and reported). Nothing in the base.
    virtual bool saveTraceAttributes(int id, int panelNumber, int templateFlag);
    // Those rows as the save stores them, each under its trace number; none in the base.
    virtual std::vector<storage::StoredTrace> traceRows();
    // Reads the kind's data again.
    virtual void reload();
    // A chart-wide setting changed (the font, the labels, the interpretation,
    // the scale type, the synonym schemes): what the panel made from the
    // settings is made afresh, as an open of the chart makes it. Nothing in
    // the base.
    virtual void chartSettingsChanged();
    // Reads now what the panel's paint would otherwise read from the database
    // (a chart's open calls it inside its all-or-nothing read, so that a
    // chart opens whole or not at all); a failed read is reported. Nothing in
    // the base: the chart reads its wells' mappings.
    virtual void readForPaint();
    // The band and blank kinds' layout options; without them: horizontal, at
    // the top, no line labels.
    virtual int layoutOption(PanelLayoutOption option) const;
    // 1 when the panel's well has the correlation item inside the panel's
    // range; the selection flag picks one of the two positions of a depth at
    // an age gap. Every column of a well answers, so that all of them hang on
    // the datum together; a kind that breaks the line inside it sets the split.
    virtual int panelLineSpan(int itemId, char kind, LineSpan& span, int selection);
    // A blank panel learns the wells of its neighbours (0 none) at every
    // layout; the other kinds have no use for them.
    virtual void setNeighbourWells(int leftWell, int rightWell);
    // The box (page mm) that all the panel's drawing on the display lies in,
    // its pens and texts included: a paint skips the panel where the box lies
    // outside what the display shows. A panel whose texts are laid out with
    // the display's measures lays them out first. The panel's own rectangle
    // in the base.
    virtual void inkBounds(zDisplay* display, float& left, float& top, float& right, float& bottom);
    // Lays the panel's footnotes out below the chart at (x, y) within the
    // width, measuring their texts on the display, and gives the height they
    // take: the layout stacks them so, and a paint draws them where they were
    // laid. A strip-log panel's; none in the base.
    virtual float layOutFootnotes(zDisplay* measuring, float x, float y, float width);
    // Draws the panel's footnotes below the chart at (x, y) within the width
    // and gives the height they took. With a visible area (whole
    // millimetres), only what lies inside it is drawn.
    virtual float drawFootnotes(zDisplay* display, float x, float y, float width, const zRect* visible = nullptr);
    virtual bool hasFootnotes() const { return false; }
    // Called by the layout once every panel stands in its place: a panel
    // whose size follows the others (a vertical list of their wells) takes it
    // here, never while it paints. Nothing in the base.
    virtual void fitToPanels(const std::vector<PanelBase*>& panels);
    // Called by the layout at every change of the chart, once the panels
    // stand in their places: the panel makes what its paint reads (its order of columns,
    // the counts it draws, its rows and texts laid out with the texts
    // measured on the display), so that a paint only reads and draws the
    // same whatever was painted before. Nothing in the base.
    virtual void prepareDrawing(zDisplay* measuring);
    // The discipline whose samples the panel shows on an equally spaced
    // scale, which its well's mapping counts; 0 for none (the base).
    virtual char spacedDiscipline() const { return 0; }
    // The chart made its well's depth mapping afresh: the panel's length
    // follows (the base), and a kind that placed rows by the mapping places
    // them again.
    virtual void depthMappingChanged();

    // The registered kind of the type code; a plain well column when none is.
    const PanelKind& kind() const;

    // ---- common operations
    // Nothing for a header panel. A blank panel takes the header height as its
    // whole height; well-name panels and horizontal chart keys keep their
    // height; every other panel recomputes it from its depth range.
    void setHeaderHeight(float newHeight);
    // The depth range's values one by one; the height follows (as setDepthRange).
    void setTopDepth(float depth);
    void setBaseDepth(float depth);
    // A scale of 0 or less (or none at all) is refused by every setter: the
    // panel keeps its old one rather than run endless.
    void setScale(float newScale);
    float keptScale(float newScale) const { return newScale > 0.0f ? newScale : scale; }
    void setUnits(char unitsLetter);
    // Longer texts keep their first 255 characters.
    void setTitle(const char* text);
    // Moves the panel from its old offset to the new one; returns the new offset.
    float setYOffset(float offset);
    // Whole millimetres (truncated) from the stored width.
    void getRect(zRect& rect) const;
    // The depth at a page point: 0 outside the panel (edges inside); 1 inside,
    // with depth 0 when the scale is unset or the point lies above the data area.
    int yToDepth(float px, float py, float& depth) const;
    // Inverting red frame 2 mm outside the panel; the panel is then selected.
    void toggleSelectFrame(zDisplay* display);
    // The same frame drawn once more in blue, which removes it; the panel is then unselected.
    void toggleMarkFrame(zDisplay* display);
    // Fills the panel's rectangle with white, without an outline.
    void erase(zDisplay* display);
    int isZonePanel() const { return zonePanel; }
    // The inside of the panel where correlation lines meet it: 0.5 mm in from each edge.
    void innerXRange(float& left, float& right) const;

    float x;
    float y;                   // includes the vertical offset
    float width;
    float height;
    float yOffset = 0.0f;      // from hanging the wells on the datum
    float headerHeight = 0.0f;
    std::string title;         // at most 255 characters
    int typeCode;
    int panelNumber = 0;       // place in display order, from 0
    // The attributes text the panel was read from (empty for a new panel):
    // a save writes a number nobody changed with the digits it had there.
    std::string storedAttributes;
    int selected = 0;
    int wellId = 0;            // -1 for kinds without a well
    float topDepth = 0.0f;
    float baseDepth = 0.0f;    // an elevation range is held as negated depths
    char units = 'F';          // 'F' feet, 'M' metres
    int depthMode = 0;         // 0 measured, 1 TVD, 2 equally spaced samples, 3 age
    float scale = -1.0f;       // n of 1:n; -1 unset
    int zonePanel = 0;         // items pickable in data mode
    int elevation = 0;         // shows elevations (negated depths)

protected:
    // The height that the header and depth range give (well mapping included).
    float depthRangeLength() const;

private:
    void drawFrame(zDisplay* display, bool select);
};
