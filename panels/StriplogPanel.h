#pragma once
// The biostratigraphy striplog (type 23): for one well and one discipline, a
// row at the depth of every analysed sample with its type symbol, depth,
// optionally its analyst, and the taxa recorded in that analysis with their
// abundances, coloured for markers and reworked occurrences, first downhole
// occurrences underlined. Rows that collide with the row above, and taxa that
// do not fit before the next row, become footnotes printed in a framed block
// below the chart.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "model/AnalystHeader.h"
#include "model/TaxonList.h"
#include "platform/zapp/zColor.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Fssabnd;
class PanelFields;
class Sample;
class Taxon;
class Well;
class vxFont;
struct PanelReadContext;

// The kind's stored fields, after the common ones.
namespace striplogField {
inline constexpr RealField width{12, "width", RealStyle::Whole};
inline constexpr LetterField discipline{13, "discipline"};
inline constexpr IntField well{14, "well"};
inline constexpr IntField depthMode{15, "depth mode"};
inline constexpr IntField cuttings{16, "show cuttings", 1};
inline constexpr IntField sidewallCores{17, "show sidewall cores", 1};
inline constexpr IntField cores{18, "show cores", 1};
inline constexpr IntField footnotes{19, "plot footnotes", 1};
inline constexpr IntField taxonCodes{20, "use taxon codes", 1};
inline constexpr IntField groupMarkers{21, "group markers and FDO", 1};
inline constexpr IntField colourByAnalyst{22, "colour by analyst", 1};
inline constexpr TextField analysts{23, "analysts", "Y,"};
inline constexpr IntField italics{24, "use italics", 1};
inline constexpr IntField markersOnly{25, "markers only"};
inline constexpr TextField markerColour{26, "marker colour", "255,0,0"};
inline constexpr TextField reworkedColour{27, "reworked colour", "0,255,0"};
inline constexpr IntField depthRange{28, "show depth range"};
inline constexpr IntField abundance{29, "abundance display"};
inline constexpr IntField occurrenceComments{30, "plot occurrence comments", 1};
inline constexpr IntField analysesHeader{31, "plot analyses", 1};
} // namespace striplogField

// The stored analysts field: "Y," or "N," for all analysts, then each analyst
// and ",", appended only while the field with its leading '|' is shorter than
// 94 characters.
std::string striplogAnalystsText(int allAnalysts, const std::vector<std::string>& analysts);
// How many of the analysts the stored field keeps.
std::size_t striplogAnalystsKept(const std::vector<std::string>& analysts);

// A row, or the taxa of a row, that did not fit where it belongs.
struct StriplogFootnote {
    Sample* sample = nullptr;
    std::string analyst;
    int wholeRow = 0;
    std::vector<Fssabnd*> occurrences;   // in the order they failed; empty for a whole row
};

class StriplogPanel : public PanelBase {
public:
    StriplogPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);
    ~StriplogPanel() override;

    // The column width and the rectangle's width.
    void setColumnWidth(float newWidth);
    float getWidth() override { return columnWidth; }
    // The range's ends change (and the height follows) only by more than 0.001.
    void setTopDepth(float depth);
    void setBaseDepth(float depth);
    void setScale(float newScale);

    // Binds the well and, when the well or the discipline differ from the
    // bound ones, loads its samples, details, occurrences, taxa and analyses.
    void loadData(int newWellId, char disc);
    void setWell(int newWellId) override { loadData(newWellId, discipline); }
    int getWell() override { return wellId; }
    void reload() override;
    void readForPaint() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void prepareDrawing(zDisplay* measuring) override;
    char spacedDiscipline() const override { return discipline; }
    float layOutFootnotes(zDisplay* measuring, float x, float y, float width) override;
    float drawFootnotes(zDisplay* display, float x, float y, float width, const zRect* visible = nullptr) override;
    bool hasFootnotes() const override { return plotFootnotes != 0; }
    void writeAttributes(std::string& text) override;
    // The stored analysts field.
    void readAnalysts(const std::string& text);

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    char getDiscipline() const { return discipline; }
    // The footnotes of the rows as last laid out.
    const std::vector<StriplogFootnote>& footnotes() const;
    // The taxa of the loaded analyses in name order.
    std::vector<Taxon*> taxa() { return taxa_.taxa(); }
    // The analyses of this panel's well that its header lists.
    const std::vector<AnalystHeader>& analyses() const { return analyses_; }

    float columnWidth = 160.0f;
    float symbolWidth = 2.0f;
    float depthTextWidth = 0.0f;
    float analystTextWidth = 0.0f;
    float taxaLeftOffset = 0.0f;
    int showCuttings = 1;
    int showSidewallCores = 1;
    int showCores = 1;
    std::vector<std::string> analysts;
    int allAnalysts = 1;
    int colourByAnalyst = 1;
    int plotFootnotes = 1;
    int useTaxonCodes = 1;
    int groupMarkersAndFdo = 1;
    zColor reworkedColour{0, 255, 0};
    zColor markerColour{255, 0, 0};
    int useItalics = 1;
    int markersOnly = 0;
    int showDepthRange = 0;
    int abundanceDisplay = 0;
    int plotOccurrenceComments = 1;
    int plotAnalyses = 1;

private:
    struct Row;
    struct Step;
    struct Columns;
    struct LayoutKey;
    struct Layout;

    Well* boundWell() const;
    bool acceptsDetail(const Sample& sample, const std::string& analyst, const Well& well) const;
    float sampleDepth(const Sample& sample, const Well& well) const;
    std::string depthText(const Sample& sample, const Well& well) const;
    // The rows and their footnotes as laid out for the panel's data, settings
    // and place and the display's way of measuring text: laid out again only
    // when one of these changed.
    Layout& laidOut(zDisplay* display, Well& well);
    LayoutKey layoutKey(const zDisplay* display, const Well& well) const;
    // Pass A: the shown rows with their page y.
    void shownRows(Well& well, Layout& layout);
    // Where the taxa begin after the rows' widest depth and analyst texts, in
    // the font in force.
    Columns measuredColumns(zDisplay* display, const Well& well, const std::vector<Row>& rows) const;
    // Pass B: where each row writes what, and which rows and taxa become footnotes.
    void layRows(zDisplay* display, Well& well, Layout& layout);
    // The footnote block with its top at y, `width` wide.
    void layFootnotes(zDisplay* display, const Well& well, Layout& layout, float top, float width);
    // The rows, and the footnote block laid with its top at y, `width` wide.
    Layout& laidFootnotes(zDisplay* display, Well& well, float top, float width);
    // The rows whose band meets the visible area (all without one).
    void paintRows(zDisplay* display, const Well& well, const Layout& layout, const zRect* visible);
    void drawRowStart(zDisplay* display, float px, float py, const Sample& sample, const std::string& analyst,
                      const Well& well, const Columns& columns) const;
    // 1 when written (or measured), 0 when there is no room before the width.
    int drawTaxonEntry(zDisplay* display, Taxon& taxon, const Fssabnd& occurrence, float px, float py, float w,
                       vxFont* abundanceFont, vxFont* italicFont, float& cursor, int first, bool paint) const;
    void drawHeaderTexts(zDisplay* display, const RWDate& earliest, const RWDate& latest) const;
    // An analysis of the header after its analyst; one wider than the room
    // beside the analysts goes to the chart key (2.0 mm font pushed).
    static std::string analysisText(const AnalystHeader& analysis);
    bool analysisFits(zDisplay* display, const std::string& text) const;
    void drawArrow(zDisplay* display, float py) const;
    bool isFirstDownhole(const Fssabnd& occurrence) const;
    void markFirstDownholeOccurrences(Well& well, const std::string& filter);
    void recomputeHeight();

    char discipline = 0;
    TaxonList taxa_;
    std::vector<std::unique_ptr<Taxon>> ownedTaxa_;
    // (sample id, taxon id) of each taxon's first downhole occurrence.
    std::set<std::pair<int, int>> firstDownhole_;
    std::vector<AnalystHeader> analyses_;
    // Renewed by every load of the panel's data.
    unsigned long dataVersion_ = 0;
    std::unique_ptr<Layout> layout_;
    // The abundance scheme of the analysis being written.
    mutable int rowScheme_ = 0;
};
