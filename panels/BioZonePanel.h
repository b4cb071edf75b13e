#pragma once
// The biozone column of a well (type 9): the zones of up to five chosen
// biozone schemes in three level columns, and in front of them a "Scheme"
// column that names the scheme covering each stretch of the well. The title
// may carry the name of the interpretation version shown.
#include "panels/ZoneColumnPanel.h"

#include <array>
#include <memory>

struct PanelReadContext;

namespace bioZoneField {
inline constexpr RealField width = zoneColumnField::width;
inline constexpr IntField schemeColumn{13, "scheme column"};
// Level columns 1 to 3.
inline constexpr IntField level{14, "level column 1"};
inline constexpr IntField zoneType{17, "zone type"};
inline constexpr ZoneSettingFields settings = zoneSettingsAt(18);
inline constexpr IntField appendVersionName{25, "version name in the title"};
inline constexpr IntField backgroundColours{26, "background colours"};
inline constexpr IntField plotAnalyst{27, "plot analyst"};
inline constexpr RealField fontSize{28, "font size", RealStyle::Fixed, 1};
inline constexpr TextField schemes{29, "schemes"};
} // namespace bioZoneField

class BioZonePanel : public ZoneColumnPanel {
public:
    static constexpr int maxSchemes = 5;

    BioZonePanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py, int type);
    ~BioZonePanel() override;

    void writeAttributes(std::string& text) override;
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The scheme column first, then level columns 1 to 3.
    void setColumns(int schemeColumn, int level1, int level2, int level3);
    std::array<int, 4> getColumns() const;
    IGDList* getSchemeSpans() const { return schemeSpans_.get(); }
    // The scheme ids in their text form: each id above 0 followed by '~'.
    std::string schemeListText() const;
    // Stores the ids above 0 of a '~' list in turn from the first place, at
    // most five; a text without '~' changes nothing.
    void readSchemeList(const std::string& text);

    int igdTypeField;
    int showSchemeColumn = 0;
    std::array<int, maxSchemes> schemeIds{};
    int plotAnalyst = 1;
    int appendVersionName = 0;
    std::string versionName;

protected:
    int schemeColumnShown() const override { return showSchemeColumn; }
    IGDList* schemeColumn() const override { return schemeSpans_.get(); }
    const int* schemeFilter(int& count) const override;
    void levelsLoaded() override;
    void levelsDropped() override;
    void missingData(std::vector<std::string>& lines) const override;
    std::string headerText() const override;

private:
    std::unique_ptr<IGDList> schemeSpans_;
};
