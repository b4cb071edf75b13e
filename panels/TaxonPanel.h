#pragma once
// The taxon distribution panel (type 14): the taxa found in one well's
// samples of one discipline, a column each, plotted against depth as ranges,
// presence marks, abundance histograms, sawtooth curves, numbers or symbols,
// or as one column of totals, with the sampling column beside them.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "chart/taxaProperties.h"
#include "model/Sample.h"
#include "model/TaxonList.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Abns;
class PanelFields;
class Taxon;
class Txgroup;
class TxgroupList;
class Well;
class zBrush;
class zPen;
struct PanelReadContext;
struct zColor;

// The kind's stored fields, after the common ones.
namespace taxonField {
inline constexpr TextField settings{12, "settings"};
inline constexpr IntField columnWidth{13, "column width"};
inline constexpr LetterField discipline{14, "discipline", 'M'};
inline constexpr IntField group{15, "group"};
inline constexpr TextField category{16, "category", "^^^^"};
inline constexpr IntField well{17, "well"};
inline constexpr LetterField grouping{18, "grouping", 'D'};
inline constexpr TextField analysts{19, "analysts"};
inline constexpr IntField depthMode{20, "depth mode"};
inline constexpr IntField groupSet{21, "group set"};
} // namespace taxonField

// Mark flags of a cell.
enum TaxonMark : int {
    markQuestionable = 1,
    markCaved = 2,
    markReworked = 4,
    markPresent = 8,   // present without a count
};

// What one taxon holds in one sample analysis.
struct TaxonCell {
    float value = 0.0f;
    std::string abundance;   // of the first included occurrence
    int marks = 0;
};

class TaxonPanel : public PanelBase {
public:
    explicit TaxonPanel(float py);
    ~TaxonPanel() override;

    // ---- PanelBase
    void setWell(int newWellId) override;
    int getWell() override;
    float getWidth() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;
    void writeAttributes(std::string& text) override;
    void reload() override;
    void readForPaint() override;
    void prepareDrawing(zDisplay* measuring) override;
    char spacedDiscipline() const override { return discipline; }
    void depthMappingChanged() override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // ---- binding and settings
    void setWellDiscipline(int newWellId, char newDiscipline);
    char getDiscipline() const { return discipline; }
    Well* boundWell() const { return well; }
    void setTopDepth(float depth);
    void setBaseDepth(float depth);
    void setPanelScale(float newScale);
    void setPanelUnits(char unitsLetter);
    void setColumnWidth(float mm);
    void setRangeAndWidth(float newColumnWidth, float top, float base, float newScale, char unitsLetter);
    void setFullScale(int value);
    void setSortOrder(int order);
    int getSortOrder() const { return properties_.sortOrder; }
    void setSamplingColumn(int side);
    void setName(const std::string& text);
    // Copies the record, analysts included; values out of their ranges are
    // brought into them, so that the settings text always fits.
    void setProperties(const taxaProperties& record);
    taxaProperties& properties() { return properties_; }
    const taxaProperties& properties() const { return properties_; }
    void setGrouping(char code, int force);
    void setGroup(Txgroup* newGroup);
    // Nothing for 0; a group that no longer exists is reported and not set.
    void setGroupById(int groupId);
    Txgroup* getGroup() const { return group; }
    void setGroupingSet(std::unique_ptr<TxgroupList> set);
    TxgroupList* getGroupingSet() const { return groupingSet.get(); }
    void loadGroupingSetColours();
    // In grouping 'S' with a grouping set: plots the taxa of the set's
    // groups, once for each group that holds them; anything else is left.
    void rebuildForGroupSet();
    void setCategory(const char* code);
    const std::string& getCategory() const { return category; }
    void setColourGroupSet();
    void applySynonymSchemes();
    void prepareSamples();
    // The taxa are sorted again before the next drawing.
    void markForResort() { needsResort = true; }
    bool resortPending() const { return needsResort; }
    // The chart's range, units, scale or synonym schemes changed.
    void chartSettingsChanged() override;

    // ---- samples, values and totals
    bool sampleAccepted(const Sample& sample, char disc, const std::string& analyst) const;
    float occurrenceValue(const Sample::Smpdtl& detail, const Fssabnd& occurrence, bool statusFilter,
                          bool& plus) const;
    float panelTotal(const Sample::Smpdtl& detail, bool& plus) const;
    float sampleTotal(const Sample::Smpdtl& detail) const;
    float coilingTotals(const Sample::Smpdtl& detail, float& dextral) const;
    // The same over a list of taxa.
    float coilingTotals(const Sample::Smpdtl& detail, const std::vector<Taxon*>& taxa, float& dextral) const;
    TaxonCell cellValue(const Sample::Smpdtl& detail, const Taxon& taxon) const;
    // Every taxon's cell of the detail, in one walk over its occurrences.
    std::unordered_map<int, TaxonCell> cellValues(const Sample::Smpdtl& detail) const;
    // The sample's depth in the panel's unit as the filter compares it (held
    // negated in an elevation well, like the range).
    float sampleDepth(const Sample& sample) const;

    // ---- layout
    void layout();
    void computeColumnWidths();
    float getColumnWidth() const { return columnWidth; }
    float getUnitWidth() const { return unitWidth; }
    float getSamplingWidth() const { return samplingWidth; }
    float getTaxaWidth() const { return taxaWidth; }
    bool isEmpty() const { return empty; }
    const std::vector<float>& columnWidths() const { return widths; }
    const std::vector<Taxon*>& plottedTaxa() const { return plotted; }
    const std::vector<float>& samplePositions() const { return positions; }
    // Where each sample's depth stands, before its label was moved.
    const std::vector<float>& sampleTruePositions() const { return truePositions; }
    int sampleCount() const { return static_cast<int>(positions.size()); }
    const std::string& sources() const { return sourceText; }
    const std::string& analystsShown() const { return analystsText; }
    // The note of the occurrence kinds shown; empty when all four are.
    std::string statusFilterNote() const;
    std::string sourceAnalystText() const;
    zColor sampleColour(const Sample& sample, bool usePanelColour) const;
    // The pop-up text of the occurrence under a page point; empty for none.
    std::string describeOccurrence(float px, float py);
    // The abundance schemes the shown analyses use, in order of first use
    // (the cache owns them).
    std::vector<Abns*> usedSymbols() const;
    std::string usedSymbolsText() const;

    float unitWidth;

private:
    struct Pass;
    struct Analysis {
        Sample* sample;
        Sample::Smpdtl* detail;
    };

    void recomputeHeight();
    void setRangeEnd(float& end, float depth);
    void rebuildPlotted(int (TaxonPanel::*test)(Taxon&) const);
    int passesDiscipline(Taxon&) const { return 1; }
    int passesGroup(Taxon& taxon) const;
    int passesCategory(Taxon& taxon) const;
    void rebuildForGroup();
    // The sample of a taxon's highest (or lowest) record: among the trusted
    // records, else among all.
    struct RangeEnd {
        Sample* trusted = nullptr;
        Sample* any = nullptr;
        double trustedDepth = 0.0, anyDepth = 0.0;
        void take(Sample* s, double depth, bool doubtful, bool highest);
        Sample* sample() const { return trusted ? trusted : any; }
    };
    struct RangeEnds {
        RangeEnd top, base;
    };
    // Each sample's first shown analysis and how many it has.
    struct ShownAnalyses {
        int first = 0;
        int count = 0;
    };
    // What the data pass draws from the samples, counted by the layout: the
    // analyses shown down the panel and, for each sweep, what each row holds.
    struct Counts {
        const Well* well = nullptr;
        unsigned long wellData = 0;
        std::vector<Analysis> analyses;
        // Every taxon's cell of each row, for columns of single taxa.
        std::vector<std::unordered_map<int, TaxonCell>> cells;
        struct Row {
            float share = 0.0f;   // what the row's cells of single taxa are a share of
            float value = 0.0f;   // a row of totals: its value, what it is a share
            float total = 0.0f;   // of, and whether a count of it is "+"
            bool plus = false;
            std::vector<float> categoryTotals;   // a category bar's, by category
        };
        struct Sweep {
            std::vector<Taxon*> taxa;
            std::vector<Row> rows;
            // The sweep turns to presence/absence from this row on (a
            // scheme without levels); the row count when it does not.
            std::size_t presenceFrom = 0;
        };
        // The one sweep, or one for each group of the grouping set.
        std::vector<Sweep> sweeps;
        // The categories of the category bars, in the order they first come.
        std::vector<std::string> categories;
        // For the range bars: every taxon's range ends in the whole well, and
        // where each sample's analyses stand among the shown ones.
        std::unordered_map<int, RangeEnds> ranges;
        std::unordered_map<const Sample*, ShownAnalyses> shown;
    };
    // Every taxon's range ends in one walk over the samples, inside the
    // panel's range with the window, of one analyst when one is given.
    std::unordered_map<int, RangeEnds> rangeEnds(bool window, const std::string& analyst) const;
    int occurrenceSort(TaxonList& list);
    std::vector<Analysis> acceptedAnalyses() const;
    float analysisValue(const Sample::Smpdtl& detail, int taxonId, bool& plus) const;
    void addToCell(TaxonCell& cell, const Sample::Smpdtl& detail, const Fssabnd& occurrence) const;
    // How often each taxon stands in a list, and the total of a detail over
    // such a list (a taxon listed twice counts twice).
    static std::unordered_map<int, int> listedCounts(const std::vector<Taxon*>& taxa);
    float totalOf(const Sample::Smpdtl& detail, const std::unordered_map<int, int>& listed, bool& plus) const;
    Txgroup* knownGroup(int groupId) const;
    void applyGroupSetById(int id, std::unique_ptr<TxgroupList>& held);
    float dataLength() const;

    // The plot pass (TaxonDrawing.cpp).
    // Sorted again and the codes read when asked for, before the panel is laid out.
    void prepareColumns();
    void drawTaxonHeader(Pass& pass);
    // The notes above the taxon columns; one wider than the columns goes to
    // the chart key (2.0 mm font pushed).
    std::vector<std::string> headerNotes(int plotType);
    // The notes as written, each where the pass keeps it, the ones too wide
    // for the columns referred to.
    std::vector<std::string> writeNotes(Pass& pass);
    // Where a column's names stand: over a spindle's middle.
    float nameStripLeft(const Pass& pass, float x, float w) const;
    // The bands and name rows of the header; the number of rows.
    int layOutHeaderRows(Pass& pass) const;
    // A column's names, drawn where they show; the lowest row's bottom.
    float drawTaxonNames(Pass& pass, Taxon* taxon, float x, bool show);
    Taxon* alphabeticKeyName(Taxon* taxon) const;
    static void sortAlphabetically(std::vector<Taxon*>& taxa);
    // The totals header's caption, with the panel's title.
    std::string totalsCaption(int plotType) const;
    // The room in the header for a text written upward from `start` above its bottom.
    float upwardRoom(float start) const;
    // The labels written upward at the foot of a sampling column's header, by
    // their place from its left edge.
    std::vector<std::pair<float, std::string>> samplingLabels() const;
    // The totals header's source line, lifted past the status note (2.0 mm
    // upward font pushed).
    static float sourceLineLift(zDisplay* display, const std::string& note);
    bool sourceLineFits(zDisplay* display, float lift, const std::string& line) const;
    // A group set's key lines, from their start to their symbol's end, with
    // their names right of it.
    float keyLineStart() const;
    float keyLineX() const;
    // The right edge of the taxon or totals columns, short of a sampling
    // column on the right, and how far texts written in their header reach.
    float columnsRight() const;
    float headerTextsRight() const;
    // The group's name where it fits, else its abbreviation, else a
    // reference to its name (3.0 mm font pushed).
    std::string keyLineName(zDisplay* display, Txgroup& keyGroup) const;
    // Items stacked up the header from its bottom (key lines, legend boxes):
    // how many the header holds below its title strip, the first `first`
    // above its bottom, each next `step` higher, each reaching `above` over
    // its place.
    int headerSlots(float first, float step, float above) const;
    // What a stack of header items writes: the items shown, their texts, and
    // in the slot above them the names of those the header has no room for.
    struct HeaderKeys {
        std::size_t shown = 0;
        std::vector<std::string> texts;
        std::string more;
        float x = 0.0f;       // left edge of the symbols and of the line of the rest
        float textX = 0.0f;   // a legend's codes
    };
    static HeaderKeys headerKeys(const std::vector<std::string>& names, int slots);
    // The text where it fits the room, else a reference to it.
    static std::string fitted(zDisplay* display, const std::string& text, float room);
    // The key lines of the grouping set, and the category legend (3.0 mm font pushed).
    HeaderKeys keyLines(zDisplay* display) const;
    HeaderKeys categoryLegend(zDisplay* display, const std::vector<std::string>& categories) const;
    bool sweepsBySet(int plotType) const;
    std::string samplingHeading() const;
    // The title, or a shorter name when it is wider than the panel.
    std::string shownTitle(zDisplay* display) const;
    void drawTotalsHeader(Pass& pass);
    void drawDataPass(Pass& pass);
    // The taxa of a group of the grouping set, as its sweep plots them.
    std::vector<Taxon*> setMembers(Txgroup* set) const;
    // A group set's key lines and the category legend, in the header.
    void drawHeaderKeys(Pass& pass);
    void drawSweep(Pass& pass, int sweep, const Counts::Sweep& counted);
    void drawTitleAndFrame(Pass& pass);
    void drawGrid(Pass& pass, float dataOrigin, float x);
    void drawRangeBar(Pass& pass, const Taxon& taxon, float x, float w);
    // Counted for the panel's data and settings as they are now.
    std::unique_ptr<Counts> countSamples() const;
    void countRows(Counts& counts, Counts::Sweep& sweep, int index, const std::vector<std::vector<Taxon*>>& members,
                   int plotType) const;
    // What a paint draws from: the layout's counts, or (for a panel never laid
    // out, or whose well was read again since) the paint's own in `own`.
    const Counts& countsToDraw(std::unique_ptr<Counts>& own) const;
    float drawTaxonName(Pass& pass, Taxon* taxon, float y, float available, float x, bool show);
    // The symbol, and the name as keyLineName gives it (3.0 mm font pushed).
    void drawKeyLine(Pass& pass, float y, const std::string& name);
    void drawScaleTicks(Pass& pass, float x, float y, float w);
    void drawCategoryBar(Pass& pass, float x, float y, const Counts::Row& row);
    void drawCategoryLegend(Pass& pass);
    // A cell's value as shown (a share where the panel calculates one), cut
    // to a whole number, and the width of its bar.
    void cellScale(float value, float total, float& m, float& v, float& width) const;
    // A coiling cell with a total is at least a dot wide; below the first
    // row one at full scale ends a dot short of the edge.
    float coilingWidth(int type, float width, float total, int index) const;
    // Where a joined cell (saw-tooth, spindle, coiling) of the value ends,
    // which the row below starts from.
    float joinedWidth(int type, float value, float total, int index) const;
    // The pass shows presence/absence from here on: a scheme has no levels.
    void showPresence(Pass& pass, const Sample& sample, const std::string& analyst);
    float drawAbundance(Pass& pass, float x, const Sample& sample, int index, zBrush* brush, zPen* pen, float value,
                        float running, float total, const std::string& abundance, int marks, float w, int scheme,
                        const std::string& analyst);
    float drawSymbol(Pass& pass, float x, float y, const Sample& sample, zBrush* brush, float value, float m,
                     std::string text, int& marks, int scheme, const std::string& analyst);
    void drawOccurrenceMarks(Pass& pass, float x, float y, int marks, bool range);
    float drawValueText(Pass& pass, float left, float right, float y, const std::string& text, int colourMode,
                        float w, bool range);
    void drawSawtooth(Pass& pass, float x, float y, float p, float r, float width, float w, zBrush* brush,
                      zPen* pen);
    void drawSampleMark(Pass& pass, float xs, const Sample& sample, const std::string& analyst, int index);
    void drawSamplingHeader(Pass& pass, float xs);

    Well* well = nullptr;
    char discipline = 0;
    float columnWidth = 30.0f;
    float samplingWidth = 24.0f;
    float taxaWidth = 0.0f;
    bool empty = false;
    bool needsResort = true;
    int codeSet = -1;
    std::vector<Taxon*> plotted;
    std::vector<float> widths;
    std::vector<float> positions;
    std::vector<float> truePositions;
    Txgroup* group = nullptr;
    std::string category;
    std::unique_ptr<TxgroupList> calcGroupSet;
    std::unique_ptr<TxgroupList> colourGroupSet;
    std::unique_ptr<TxgroupList> groupingSet;
    TaxonList sortList;   // plotted, as the occurrence sort takes it
    taxaProperties properties_;
    std::string sourceText;
    std::string analystsText;
    // The settings text last read or written: what stands when a changed
    // record would not fit.
    std::string storedSettings;
    // The warning about an abundance scheme without levels has been given.
    bool schemeWarningGiven = false;
    std::unique_ptr<Counts> counts_;
};

// The kind's registration, with the abundance schemes it gives the chart key.
void registerTaxonPanelKind();

