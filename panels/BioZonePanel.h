#pragma once
// The biozone column of a well (type 9): the zones of up to five chosen
// biozone schemes in three level columns, and in front of them a "Scheme"
// column that names the scheme covering each stretch of the well. The title
// may carry the name of the interpretation version shown.
#include "panels/ZoneColumnPanel.h"

#include <array>
#include <memory>

class PanelFields;
struct PanelReadContext;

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
