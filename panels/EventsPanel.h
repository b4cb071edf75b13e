#pragma once
// The events panel (type 22): the biostratigraphic events of one well and one
// interpretation version, listed beside the depths of their samples and
// plotted against a composite standard, with the well's lines of correlation
// on the graph. The graph (left) and the list (right) can each be switched
// off. The events and the line segments belong to the well; the panel holds
// the loaded standard and the label layout. Line segments are edited in
// memory only: the well refuses to store them.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "panels/EventsLayout.h"

#include <memory>
#include <string>
#include <vector>

class PanelFields;
class Well;
class compStd;
struct LOC;
struct PanelReadContext;

namespace eventsField {
inline constexpr RealField columnWidth{12, "event column width", RealStyle::Whole};
inline constexpr IntField well{13, "well"};
inline constexpr IntField depthMode{14, "depth mode"};
inline constexpr IntField version{15, "version"};
inline constexpr IntField standard{16, "standard"};
inline constexpr IntField filterEvents{17, "filter events not in section"};
inline constexpr IntField plotGraph{18, "plot event graph"};
inline constexpr IntField showDepths{19, "show depths"};
inline constexpr RealField fontSize{20, "font size", RealStyle::Fixed, 1};
inline constexpr RealField csuMinimum{21, "CSU minimum", RealStyle::Fixed, 2};
inline constexpr RealField csuMaximum{22, "CSU maximum", RealStyle::Fixed, 2};
inline constexpr RealField csuPerMm{23, "CSU per mm", RealStyle::Fixed, 3};
inline constexpr IntField indicatorLines{24, "plot graph indicator lines", 1};
inline constexpr IntField plotLocs{25, "plot LOCs", 1};
inline constexpr IntField highlight{26, "highlight events in standard", 1};
inline constexpr IntField errorBars{27, "plot sample error bars", 1};
inline constexpr IntField eventNames{28, "plot event names", 1};
inline constexpr IntField plotList{29, "plot event list", 1};
} // namespace eventsField

// A rectangle of whole millimetres on the page: a grab handle of a segment.
struct LocHandle {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isSet() const { return left || top || right || bottom; }
    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

class EventsPanel : public PanelBase {
public:
    static constexpr float defaultColumnWidth = 80.0f;
    static constexpr float markerWidth = 4.0f;

    EventsPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);
    ~EventsPanel() override;

    // Loads the well's events of the panel's version and its lines of
    // correlation; nothing when the id is the bound one.
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    // The rectangle and the list's texts as laid out for the display: a name
    // wider than its column runs on past the panel.
    void inkBounds(zDisplay* display, float& left, float& top, float& right, float& bottom) override;
    // The graph: from the panel's left edge to the list.
    void columnExtent(float px, float& left, float& right) override;
    int isModified() override;
    bool saveEdits() override;
    bool keepsEdits() const override { return false; }
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;
    void writeAttributes(std::string& text) override;
    void reload() override;
    void chartSettingsChanged() override { layoutNeeded_ = true; }
    void depthMappingChanged() override
    {
        PanelBase::depthMappingChanged();
        layoutNeeded_ = true;
    }
    void readForPaint() override;
    int panelLineSpan(int itemId, char kind, LineSpan& span, int selection) override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    void setTopDepth(float depth);
    void setBaseDepth(float depth);
    void setScale(float newScale);
    void setEventColumnWidth(float mm);
    float getPanelWidth() const { return eventColumnWidth; }
    // Turning the filter off drops the standard, so that it comes back whole.
    void setFilterEvents(int flag);
    int getFilterEvents() const { return filterEvents; }
    // The graph's width: 0 when it is off or has no scale.
    float graphWidth() const;

    // ---- the label layout, run before drawing whenever it is needed
    void layoutLabels(zDisplay* display);
    // 1 when the standard holds the event (and marks it found); 0 without
    // highlighting or a standard.
    int markIfInStandard(int evId, char kind);
    const std::vector<EventLabel>& labels() const { return labels_; }
    const std::vector<float>& standardLabelX() const { return standardLabelX_; }
    // The font size the standard's names are written in: the panel's, or less
    // where the header cannot hold them at that size.
    float standardNameSize() const { return standardNameSize_; }
    float depthColumnWidth() const { return depthColumnWidth_; }
    const compStd* standard() const { return standard_.get(); }
    bool layoutNeeded() const { return layoutNeeded_; }

    // ---- lines of correlation
    // The CSU value under a page x; 0 without the graph.
    float xToCsu(float px) const;
    // Selects the first segment of the well passing within 3 mm of the point
    // (depth in the panel's unit) and gives its grab handles; every other
    // segment is unselected. False, and the handles zero, when none is near;
    // nothing at all happens without a well.
    bool hitTest(float depth, float csu, LocHandle& end1, LocHandle& middle, LocHandle& end2);
    LOC* firstSelectedSegment();
    // Deletes the first selected segment; nothing without one.
    void deleteSelectedSegment();
    // Hands the segment to the well's line; false (reported) without the well.
    bool addLOCPoint(std::unique_ptr<LOC> segment);
    // The well refuses to store the edits and says so; false.
    bool storeLOC();
    void markLocModified() { locModified_ = 1; }
    // A depth of the panel (its unit, elevations turned) as the well stores
    // it in a segment, and back.
    float toStoredDepth(float panelDepth) const;
    float fromStoredDepth(float storedMetres) const;
    // Where correlation lines break across the list column.
    void correlationSpan(float& left, float& right);

    int versionId = 0;
    int standardId = 0;
    float fontSize = 2.5f;
    float csuMinimum = 0.0f;
    float csuMaximum = 0.0f;
    float csuPerMm = 0.0f;
    int plotGraph = 0;
    int plotList = 1;
    int showDepths = 1;
    int plotEventNames = 1;
    int indicatorLines = 1;
    int errorBars = 1;
    int plotLocs = 1;
    int highlightInStandard = 1;

private:
    Well* boundWell() const;
    // The graph's header band.
    std::string graphHeading() const;
    // Laid out again where the display measures text otherwise than the one
    // it was laid out for, so that the names wrap as they are drawn there.
    void layOutWhenNeeded(zDisplay* display);
    void noteListInk(zDisplay* display);
    void recomputeHeight();
    void applyWidthRule();
    void loadStandard();
    void filterStandard(Well& well);
    void fitStandardNames(zDisplay* display, float g);
    float pageYOf(float mapped, float top) const;
    // The depth a label writes beside its event.
    std::string depthText(const EventLabel& label) const;
    void drawStandardAxis(zDisplay* display, float gx, float g);
    void drawStandardEvents(zDisplay* display);
    void drawList(zDisplay* display, float top);
    void drawGraphEvents(zDisplay* display, Well& well, float top, float base);
    void drawGraphEvent(zDisplay* display, float yE, float y2, float g, int evId, char kind,
                        const std::string& qualifier);
    void drawLOCs(zDisplay* display, Well& well, float y0, float top, float base);

    float eventColumnWidth = defaultColumnWidth;
    Well* well_ = nullptr;
    bool layoutNeeded_ = true;
    int standardFiltered = 0;
    int filterEvents = 0;
    float depthColumnWidth_ = 15.0f;
    std::unique_ptr<compStd> standard_;
    std::vector<int> foundInWell_;   // per standard event: the well holds it
    int locModified_ = 0;
    std::vector<EventLabel> labels_;
    std::vector<float> standardLabelX_;
    float standardNameSize_ = 2.5f;
    float standardNameWidth_ = 2.5f;   // how much of the graph a name takes
    float laidOutHeader_ = 0.0f;
    const void* laidOutMeasuring_ = nullptr;
    // What the list's texts reach: right from the list's left edge, up and
    // down from the depth origin.
    struct ListInk {
        bool any = false;
        float right = 0.0f, top = 0.0f, bottom = 0.0f;
    } listInk_;
};
