#pragma once
// The sequence stratigraphy column of a well (type 8): the sequence units and
// sub-units that the surface picks of one interpretation bound, and a column
// of the picks with their systems tracts and, optionally, their ages. Nothing
// of it is stored as zones: the units are derived from the picks whenever the
// well is bound. The panel owns its lists; the well belongs to the well cache.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IGDList;
class PanelFields;
class SQPickList;
class Well;
struct PanelReadContext;
struct SequencePickOptions;
struct ZoneColumnOptions;
struct ZoneColumnPlan;
struct SequencePickPlan;

// The kind's stored fields, after the common ones.
namespace sequenceField {
inline constexpr RealField unitWidth{12, "unit column width", RealStyle::Whole};
inline constexpr IntField boundaryValues{13, "plot boundary values"};
inline constexpr IntField well{14, "well"};
inline constexpr IntField unused{15, "unused"};
inline constexpr IntField version{16, "version"};
inline constexpr IntField depthMode{17, "depth mode"};
inline constexpr IntField abbreviations{18, "abbreviations"};
inline constexpr IntField verticalText{19, "vertical text"};
inline constexpr RealField pickWidth{20, "pick column width", RealStyle::Fixed, 2, 15.0f};
inline constexpr IntField plotPicks{21, "plot picks"};
inline constexpr IntField pickFill{22, "pick fill"};
inline constexpr IntField pickAges{23, "plot pick ages"};
inline constexpr RealField fontSize{24, "font size", RealStyle::Fixed, 1};
inline constexpr IntField plotUnits{25, "plot units"};
inline constexpr IntField plotSubUnits{26, "plot sub-units"};
} // namespace sequenceField

// The surfaces picked in the open chart's sequence panels, each with its
// name, in panel and pick order (repeats included).
std::vector<std::pair<int, std::string>> chartSequenceSurfaces();

class SequencePanel : public PanelBase {
public:
    SequencePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);
    ~SequencePanel() override;

    IGDList* itemListAt(float px) override;
    // A well missing from the cache leaves the panel without data (the id is kept).
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void addBackgroundBands() override;
    void makeHitObjects() override;
    void columnExtent(float px, float& left, float& right) override;
    int isModified() override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The width follows the shown columns: a zone width for the units and one
    // for the sub-units, the pick width for the picks.
    void setColumnWidths(float zoneWidth, float pickWidth);
    float getZoneColumnWidth() const { return zoneColumnWidth; }
    float getPicksColumnWidth() const { return picksColumnWidth; }
    void setPlotBoundaryValues(int flag) { plotBoundaryValues = flag; }
    int getPlotBoundaryValues() const { return plotBoundaryValues; }
    // Switched on, loads the sample ages of the well for the panel's version.
    void setPlotPickAges(int flag);
    int getPlotPickAges() const { return plotPickAges; }

    IGDList* unitList() const { return unitZones.get(); }
    IGDList* subUnitList() const { return subUnitZones.get(); }
    SQPickList& picks() const { return *surfacePicks; }
    // How the drawn columns' texts show, from the key's last registration
    // (null for a column not drawn).
    const std::shared_ptr<const ZoneColumnPlan>& unitPlan() const { return unitPlan_; }
    const std::shared_ptr<const ZoneColumnPlan>& subUnitPlan() const { return subUnitPlan_; }
    const std::shared_ptr<const SequencePickPlan>& pickPlan() const { return pickPlan_; }

    int plotUnits = 1;
    int plotSubUnits = 1;
    int plotPicks = 1;
    int pickFill = 1;   // 1 colour, 0 lines, -1 neither
    int interpretationId = 0;
    int useAbbreviations = 0;
    int verticalText = 1;
    float fontSize = 3.0f;

private:
    void dropData();
    void recomputeHeight() { height = depthRangeLength(); }
    // The left edges of the columns drawn: the units, the sub-units and the picks.
    struct Columns {
        std::optional<float> units, subUnits, picks;
    };
    Columns columns() const;
    ZoneColumnOptions zoneOptions() const;
    SequencePickOptions pickOptions() const;
    Well* shownWell() const;

    float zoneColumnWidth = 10.0f;
    float picksColumnWidth = 15.0f;
    int plotBoundaryValues = 1;
    int plotPickAges = 0;
    std::unique_ptr<IGDList> unitZones;
    std::unique_ptr<IGDList> subUnitZones;
    std::unique_ptr<SQPickList> surfacePicks;
    // How the columns' labels show, from the key's registration.
    std::shared_ptr<const ZoneColumnPlan> unitPlan_, subUnitPlan_;
    std::shared_ptr<const SequencePickPlan> pickPlan_;
};
