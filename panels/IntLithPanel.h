#pragma once
// The interpreted lithology column of one well (type 4): its lithology
// intervals filled with their patterns, its qualifiers, accessories and
// stringers as pattern symbols, and optionally a grain-size profile beside
// the column on a logarithmic scale. The one panel whose data the user edits
// on the chart (data mode); the edits stay in memory until saveEdits.
// Depths of intervals, qualifiers and profile points are held in metres,
// negated for an elevation well as the panel's range is.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "panels/GrainSize.h"

#include <memory>
#include <string>
#include <vector>

class IGDBase;
struct ColumnArea;
struct LithologyColumnOptions;
class IGDList;
class PanelFields;
struct PanelReadContext;

namespace intLithField {
inline constexpr RealField lithWidth{12, "lithology width", RealStyle::Whole};
inline constexpr IntField showAsText{13, "show as text"};
inline constexpr IntField spare{14, "spare"};
inline constexpr IntField well{15, "well"};
inline constexpr IntField depthMode{16, "depth mode"};
inline constexpr IntField grainSize{17, "grain size"};
inline constexpr IntField coreDepths{18, "core depths"};
inline constexpr IntField qualifiers{19, "qualifiers"};
inline constexpr IntField carbonateScale{20, "carbonate scale"};
} // namespace intLithField

class IntLithPanel : public PanelBase {
public:
    IntLithPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);
    ~IntLithPanel() override;

    IGDList* itemListAt(float px) override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void makeHitObjects() override;
    int isModified() override;
    bool saveEdits() override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    void setLithWidth(float newWidth);
    float getLithWidth() const { return lithWidth; }
    // Twice the lithology width while the profile shows.
    void setShowGrainSize(int flag);
    int getShowGrainSize() const { return showGrainSize; }
    void setShowAsText(int flag) { showAsText = flag; }
    int getShowAsText() const { return showAsText; }
    void setSpareFlag(int flag) { spareFlag = flag; }
    int getSpareFlag() const { return spareFlag; }

    IGDList* intervalList() const { return intervals.get(); }
    IGDList* qualifierList() const { return qualifiers.get(); }

    // Writes every modified list and the profile in one transaction; true
    // when all is stored. Otherwise nothing is, every edit stays modified in
    // memory and the user has been told why.
    bool saveData();
    // Reads the profile again (empty without a well or a VXGS table).
    void loadGrainSize();
    // Rewrites the well's profile in one transaction; false (nothing
    // changed in the database, the profile still modified) when it failed.
    bool saveGrainSize();
    // The statements that rewrite the well's profile (none without a well or a VXGS table).
    std::vector<std::string> grainSizeStatements() const;

    // Fills the gaps between the intervals (within the panel's range, none
    // after the last one) with the lithology; the number of intervals added.
    int fillBackground(int lithId);
    // Takes the record out of the list that holds it and deletes it; false
    // when neither list holds it.
    bool deleteItem(IGDBase* item);
    // Empties the profile.
    void deleteGrainSizeProfile();
    // A sketched stretch of the profile (metres) replaces the old points there.
    void mergeGrainSize(const GrainProfile& sketch);

    // Where the grain-size axis starts: right of the column while the column
    // or the symbols show, else at the panel's left edge.
    float grainAxisX() const;
    // The drawn column, where qualifiers are placed and dropped.
    float columnLeft() const { return x; }
    float columnRight() const { return x + lithWidth; }

    int showMainLithology = 1;
    int showQualifiers = 1;
    int coreDepths = 0;
    int carbonateScale = 0;
    GrainProfile grain;
    int grainSizeModified = 0;

private:
    void recomputeHeight() { height = depthRangeLength(); }
    void drawGrainSize(zDisplay* display, class Well& well);
    ColumnArea columnArea() const;
    // The title moves right of the profile's scale in a narrow column.
    std::string shownTitle() const;
    LithologyColumnOptions lithologyOptions() const;

    float lithWidth = 15.0f;
    int showAsText = 0;
    int spareFlag = 1;
    int showGrainSize = 0;
    std::unique_ptr<IGDList> intervals;
    std::unique_ptr<IGDList> qualifiers;
};
