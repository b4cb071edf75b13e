#pragma once
// The palaeoenvironment panel (type 10): a well's interpreted depositional
// environments against depth, one column per term of a palaeoenvironment
// scheme from proximal to distal. Each interval fills the columns from its
// top corner terms to its base corner terms (a quadrilateral cut into the
// columns), with an optional qualifier box; the environment range recorded in
// each sample's details and a palaeobathymetry curve from a TRV file may be
// drawn over it.
#include "chart/PanelBase.h"
#include "chart/PanelHeaders.h"
#include "chart/StoredField.h"
#include "model/EnvScheme.h"
#include "panels/TrvFile.h"

#include <memory>
#include <string>
#include <vector>

class IGDList;
class PanelFields;
class Well;
class env_scheme;
struct PanelReadContext;

// The kind's stored fields, after the common ones.
namespace environmentField {
inline constexpr RealField columnWidth{12, "column width", RealStyle::Whole};
inline constexpr IntField reserved{13, "reserved option", 1};
inline constexpr IntField scheme{14, "scheme"};
inline constexpr IntField well{15, "well"};
inline constexpr IntField usedColumnsOnly{16, "plot used columns only"};
inline constexpr IntField depthMode{17, "depth mode"};
inline constexpr IntField version{18, "version"};
inline constexpr IntField singleColumn{19, "single column only"};
inline constexpr IntField curveOn{20, "curve on"};
inline constexpr LetterField curveUnits{21, "curve units", 'M'};
inline constexpr TextField curveFile{22, "curve file"};
inline constexpr IntField plotSamples{23, "plot samples"};
inline constexpr IntField plotIntervals{24, "plot intervals", 1};
inline constexpr RealField sampleLineWidth{25, "sample line width", RealStyle::Fixed, 1, 1.0f};
} // namespace environmentField

class EnvironmentPanel : public PanelBase {
public:
    EnvironmentPanel(float top, float base, char unitsLetter, float newScale, int newWellId, int schemeId, float py);
    ~EnvironmentPanel() override;

    IGDList* itemListAt(float px) override;
    // Loads the intervals of the well for the scheme and version.
    void setWell(int newWellId) override;
    int getWell() override { return wellId; }
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void makeHitObjects() override;
    void columnExtent(float px, float& left, float& right) override;
    int isModified() override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Stores the column width and sets the panel width from the scheme's
    // terms (or the used ones); a scheme id that is not in the list becomes
    // the first scheme's, with a warning.
    void setColumnWidth(float newWidth);
    float getPanelWidth() const { return columnWidth; }
    // Reloads the intervals for the scheme when it changes.
    void setScheme(int id);
    int getSchemeId() const { return schemeId; }
    int setPlotUsedColumnsOnly(int flag);
    int getPlotUsedColumnsOnly() const { return usedColumnsOnly; }
    // Turning it on loads the well's sample details of every discipline.
    void setPlotSamples(int flag);
    int getPlotSamples() const { return plotSamples; }
    void setSpareFlag(int flag) { reservedOption = flag; }
    int getSpareFlag() const { return reservedOption; }
    // Keeps the path and reads the curve when the curve is on.
    void readCurveFile(const std::string& path);
    const std::string& getCurveFile() const { return curveFile; }
    const std::vector<TRVBathy>& curvePoints() const { return curve; }
    // The scheme that lays the columns out: the panel's, else the first; null without any.
    env_scheme* layoutScheme() const;

    int versionId = 0;
    int singleColumnOnly = 0;
    int plotIntervals = 1;
    int curveOn = 0;
    char curveUnits = 'M';
    float sampleLineWidth = 1.0f;

private:
    struct Columns;
    Well* boundWell() const;
    void loadIntervals(Well* well);
    Columns layOutColumns(const env_scheme& scheme, bool markUsed);
    // The header's flags of the columns laid out; numbered headers show no scheme name.
    void shownColumnFlags(const Columns& c, int (&flags)[headerColumnSlots]) const;
    bool numberedHeader() const;
    void markUsedTerms(int n, bool (&used)[30]) const;

    float columnWidth = 15.0f;
    int reservedOption = 1;
    int schemeId = 0;
    int usedColumnsOnly = 0;
    int plotSamples = 0;
    std::unique_ptr<IGDList> intervals_;
    std::vector<TRVBathy> curve;
    std::string curveFile;
    bool wellMissingSaid_ = false;
};
