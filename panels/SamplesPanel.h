#pragma once
// The samples column of a well (type 21): every sample in the panel's range
// that was analysed in one of the chosen disciplines, ticked at its true depth
// and joined to its row, where its type shows as a symbol or a text with its
// depth, label and barren mark. Rows may be pushed apart while the ticks stay
// put. The samples belong to the well in the well cache; the panel keeps only
// the places of its rows.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>
#include <vector>

class PanelFields;
class Sample;
class Well;
struct PanelReadContext;
struct zColor;

// The kind's stored fields, after the common ones.
namespace samplesField {
inline constexpr RealField width{12, "width", RealStyle::Whole};
inline constexpr IntField well{13, "well"};
inline constexpr IntField depthMode{14, "depth mode"};
inline constexpr IntField typeSymbols{15, "type symbols"};
inline constexpr IntField plotDepth{16, "plot depth"};
inline constexpr IntField topBaseRange{17, "top-base range"};
inline constexpr IntField barren{18, "barren flag"};
inline constexpr IntField label{19, "label"};
inline constexpr IntField analyst{20, "analyst"};
inline constexpr IntField micro{21, "micro"};
inline constexpr IntField nanno{22, "nanno"};
inline constexpr IntField paly{23, "paly"};
inline constexpr IntField macro{24, "macro"};
inline constexpr IntField key{25, "key"};
inline constexpr IntField adjustClashes{26, "adjust clashes"};
inline constexpr IntField unshiftedDepth{27, "unshifted depth"};
inline constexpr IntField sampleColours{28, "sample colours"};
} // namespace samplesField

class SamplesPanel : public PanelBase {
public:
    // Unbound: the creator binds the well once the options are set.
    SamplesPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    // Loads the well's samples and, for each chosen discipline, its sample
    // details and occurrences. A well missing from the cache leaves the panel unbound.
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void prepareDrawing(zDisplay* measuring) override;
    void writeAttributes(std::string& text) override;
    void reload() override;
    // The corrections and the interpretation move the samples.
    void chartSettingsChanged() override { positionsDirty = 1; }
    // The one discipline chosen; none when several are.
    char spacedDiscipline() const override;
    void depthMappingChanged() override
    {
        PanelBase::depthMappingChanged();
        positionsDirty = 1;
    }
    // The rows are placed again at once: the chart's range, units or scale changed.
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The range and scale one by one; the rows are placed again before the next drawing.
    void setTopDepth(float depth);
    void setBaseDepth(float depth);
    void setScale(float newScale);
    void setPanelWidth(float newWidth);
    float getPanelWidth() const { return panelWidth; }

    // Places the rows of the accepted samples (nothing without a well).
    void buildSampleTable();
    bool acceptsSample(const Sample& sample) const;
    // The accepted samples of the bound well, down the panel.
    std::vector<Sample*> acceptedSamples() const;
    // Barren in every chosen discipline (none chosen: not barren).
    bool barrenInChosen(const Sample& sample) const;
    zColor sampleColour(const Sample& sample) const;
    // The chosen discipline letters, in the order M, N, P, A.
    std::string chosenDisciplines() const;
    const std::vector<float>& rowPositions() const { return rows; }
    const std::vector<float>& tickPositions() const { return trueDepths; }
    void markPositionsDirty() { positionsDirty = 1; }

    int typeSymbols = 0;
    int plotDepth = 1;
    int plotUnshiftedDepth = 0;
    int showTopBaseRange = 0;
    int plotBarren = 0;
    int plotLabel = 0;
    int plotAnalyst = 0;   // kept and stored; nothing draws it
    int micro = 0;
    int nanno = 0;
    int paly = 0;
    int macro = 0;
    int plotKey = 0;
    int adjustClashes = 0;
    int useSampleColours = 0;

private:
    void recomputeHeight();
    float sampleDepth(const Sample& sample) const;
    void drawCaptions(zDisplay* display) const;
    // The rows and the ticks of the accepted samples, mm below the data origin.
    void placeRows(std::vector<float>& placed, std::vector<float>& ticks, std::vector<Sample*>& accepted) const;
    // The rows stand as placed for the panel and its well's samples as they are.
    bool placedNow() const;
    // A sample's tick at its depth and its row where it was placed.
    void drawSample(zDisplay* display, const Sample& sample, float tick, float row, float originY) const;

    float panelWidth = 30.0f;
    Well* well = nullptr;
    int positionsDirty = 1;
    std::vector<float> rows;        // mm below the data origin
    std::vector<float> trueDepths;  // the ticks, mm below the data origin
    std::vector<Sample*> placedSamples;   // the sample of each row
    const Well* placedWell = nullptr;
    unsigned long placedData = 0;   // the well's samples as they were placed
};
