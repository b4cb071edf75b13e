#pragma once
// The chart columns of one well's interpreted zones (chronostratigraphy,
// lithostratigraphy, biozones): level columns side by side, each holding the
// zones of a range of hierarchy levels that the well's column map gives, for
// one interpretation version. The panel owns its zone lists and its column
// map; the well belongs to the well cache.
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IGDColMap;
struct ColumnArea;
struct ZoneColumnOptions;
struct ZoneColumnPlan;
struct PanelReadContext;
class IGDList;
class Well;

namespace zoneColumnField {
inline constexpr RealField width{12, "column width", RealStyle::Whole};
} // namespace zoneColumnField

// The run of settings every zone column stores, in this order from a place of
// the kind's own.
struct ZoneSettingFields {
    IntField boundaryValues{0, "plot boundary values"};
    IntField well{1, "well"};
    IntField spare{2, "spare"};
    IntField interpretation{3, "interpretation"};
    IntField depthMode{4, "depth mode"};
    IntField abbreviations{5, "abbreviations"};
    IntField verticalText{6, "vertical text"};
};

constexpr ZoneSettingFields zoneSettingsAt(int at)
{
    ZoneSettingFields s;
    for (IntField* field : {&s.boundaryValues, &s.well, &s.spare, &s.interpretation, &s.depthMode,
                            &s.abbreviations, &s.verticalText})
        *field = shifted(*field, at);
    return s;
}

// What the run holds (the spare field is always 0).
struct ZoneSettings {
    int boundaryValues = 1;
    int well = 0;
    int interpretation = 0;
    int depthMode = 0;
    int abbreviations = 0;
    int verticalText = 1;
};
void writeZoneSettings(StoredTextWriter& out, const ZoneSettingFields& at, const ZoneSettings& values);

// What tells the kinds apart.
struct ZoneColumnKind {
    int typeCode;
    int igdType;
    int levelColumns;
    int headerLabel;        // the chart label that stands for the title in a narrow header
    const char* className;  // named by the writer when the panel has no well
    bool clampsHits;        // hit rectangles cut at the panel's range and named after their zone
    bool schemeColumn;      // a scheme column stands in front of the level columns
};

class ZoneColumnPanel : public PanelBase {
public:
    ~ZoneColumnPanel() override;

    IGDList* itemListAt(float px) override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void addBackgroundBands() override;
    void makeHitObjects() override;
    void columnExtent(float px, float& left, float& right) override;
    int isModified() override;
    void reload() override;
    int panelLineSpan(int itemId, char kind, LineSpan& span, int selection) override;

    // Every column is this wide; the panel as wide as its shown columns.
    void setColumnWidth(float newWidth);
    float getColumnWidth() const { return columnWidth; }
    void setPlotBoundaryValues(int flag) { plotBoundaryValues = flag; }
    int getPlotBoundaryValues() const { return plotBoundaryValues; }
    // One flag per level column (missing flags are off). Columns the loaded
    // column map has no row for stay off; with none left the first is shown.
    void setLevelColumns(const std::vector<int>& flags);
    const std::vector<int>& getLevelColumns() const { return levelShown; }

    int levelColumnCount() const { return kind_.levelColumns; }
    int igdType() const { return kind_.igdType; }
    IGDList* levelList(int index) const;
    // Null while no well is bound.
    const IGDColMap* getColumnMap() const { return columnMap.get(); }
    // Shown columns, the scheme column included.
    int shownColumnCount() const;
    // How each drawn column's labels show, from the key's last registration.
    const std::vector<std::shared_ptr<const ZoneColumnPlan>>& keyPlans() const { return plans_; }

    int interpretationId = 0;
    int useAbbreviations = 0;
    int verticalText = 1;
    int backgroundColours = 1;
    float fontSize = 3.0f;

protected:
    ZoneColumnPanel(const ZoneColumnKind& kind, float top, float base, char unitsLetter, float newScale, float py);

    // The factory's well: the stored one of a chart, else the chart's; made
    // present in the well cache (a well id of 0 or below loads nothing).
    static int wellToRead(const PanelFields& fields, PanelReadContext& context, const IntField& well);
    // The common fields and the column width; a well id of 0 is named first.
    // The kind writes on through the writer.
    StoredTextWriter writeCommonStart(std::string& text);
    // The panel's run of settings.
    void writeSettings(StoredTextWriter& out, const ZoneSettingFields& at) const;
    // The biozone panel's scheme column: shown, its zones (null when none)
    // and the scheme filter of the level lists (null for none).
    virtual int schemeColumnShown() const { return 0; }
    virtual IGDList* schemeColumn() const { return nullptr; }
    virtual const int* schemeFilter(int& count) const;
    // After the level lists are loaded and before they are dropped.
    virtual void levelsLoaded() {}
    virtual void levelsDropped() {}
    // What is missing besides dictionary terms, one line each.
    virtual void missingData(std::vector<std::string>& lines) const;
    virtual std::string headerText() const { return title; }
    void updateWidth();

    std::vector<int> levelShown;
    float columnWidth = 15.0f;
    int plotBoundaryValues = 1;
    std::vector<std::unique_ptr<IGDList>> levelLists;
    std::unique_ptr<IGDColMap> columnMap;

private:
    void dropData();
    void recomputeHeight() { height = depthRangeLength(); }
    // The columns as drawn, left to right: the scheme column when shown,
    // then the shown level columns that have zones; with the map title.
    struct DrawnColumn {
        IGDList* list;
        std::string title;
    };
    std::vector<DrawnColumn> drawnColumns() const;
    // Each drawn column with its area and the options it is drawn with.
    void forEachColumn(
        const std::function<void(const DrawnColumn&, const ColumnArea&, const ZoneColumnOptions&)>& visit) const;
    Well* shownWell() const;
    void switchOffUnmappedColumns();
    void nameMissingData(Well& well);

    ZoneColumnKind kind_;
    // How each drawn column's labels show, from the key's registration.
    std::vector<std::shared_ptr<const ZoneColumnPlan>> plans_;
};

// Reads every label and colour of the zones now, so that painting reads
// nothing from the database.
void readZoneTerms(IGDList& list);

// Names a missing thing once in the program's run (the same text is not
// shown again); tests forget what was shown.
void reportMissingOnce(const std::string& text);
void forgetReportedMissing();
