#pragma once
// The taxon set-up notebook's five pages as plain values: what each page
// shows, how it starts from the defaults or a panel, what it stores into a
// panel, which controls it enables, and OK's checks. The notebook's form only
// moves these values in and out of its controls.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColor.h"

#include <optional>
#include <string>
#include <vector>

class TaxonPanel;
class taxaProperties;

namespace taxonSetupId {
// Data page
inline constexpr int wellName = 226, chooseWell = 113, top = 106, base = 107, scale = 108;
inline constexpr int micro = 385, nanno = 386, palyno = 387, macro = 388;
inline constexpr int allAnalysts = 312, selectedAnalysts = 313, pickAnalysts = 314, useColours = 308;
// Grouping page
inline constexpr int byDiscipline = 389, byGroup = 390, byCategory = 391, bySet = 392, allCategories = 393,
                     perGroupOfSet = 394;
inline constexpr int includeSub = 395, name = 396, plottedName = 397, colour = 398, pickColour = 399,
                     colourGroupSet = 400, pickColourGroupSet = 401, filterGroup = 402, pickFilterGroup = 403;
// Style page
inline constexpr int individual = 404, panelTotal = 405, diversity = 406;
inline constexpr int absolute = 407, withinPanel = 408, ofGroupSet = 409, pickGroupSet = 410, ofDiscipline = 411,
                     pickMinusCategory = 412, groupSetName = 413, minusCategory = 414;
inline constexpr int thick = 415, semiQuantitative = 416, thin = 418, numbersOnly = 419, topBaseRange = 420,
                     spindles = 421, presence = 422, filledSawtooth = 423, stratRange = 424, pointSawtooth = 425,
                     coiling = 426;
inline constexpr int fullScale = 427, columnWidth = 109, useSymbols = 6065;
// Options page
inline constexpr int highest = 428, lowest = 429, alphabetic = 430;
// Taxa page
inline constexpr int highlightGroup = 467, pickHighlightGroup = 468;
// Templates
inline constexpr int dataPage = 607, groupingPage = 608, stylePage = 609, optionsPage = 610, taxaPage = 611;
} // namespace taxonSetupId

inline constexpr const char* allCategoriesText = "[All Categories]";

struct TaxonDataValues : RangeSettings {
    int discipline = taxonSetupId::micro;
    int analysts = taxonSetupId::allAnalysts;
    int useColours = 0;
    bool analystButtonEnabled = false;

    void defaults();
    void loadFromPanel(TaxonPanel& panel);
    void saveToPanel(TaxonPanel& panel) const;
    char disciplineLetter() const;
    void analystChoiceChanged() { analystButtonEnabled = analysts == taxonSetupId::selectedAnalysts; }
    std::vector<zBinding> bindings();
};

struct TaxonGroupingValues {
    int grouping = taxonSetupId::perGroupOfSet;
    int includeSubCategories = 0;
    std::string nameText;
    std::vector<std::string> names;   // the name list's rows
    std::string plottedName;
    bool plottedNameEnabled = true;
    bool colourButtonEnabled = true;
    zColor colour{0, 0, 255};
    int colourKind = 0;               // 0 plain, 1 palette index, 2 palette-relative
    std::string colourText;           // always empty: the field shows the colour as its background
    std::string colourGroupSet;
    std::string filterGroup;

    void defaults(char discipline);
    void loadFromPanel(TaxonPanel& panel);
    void saveToPanel(TaxonPanel& panel) const;
    void groupingChanged(int button, char discipline);
    void disciplineChanged(char discipline);
    void nameSelected(const std::string& text);
    bool isAllCategories() const;
    // The id of the group set the name text names when one panel per group of
    // a set is chosen; 0 otherwise or when there is none.
    int multiPanelGroupSetId() const;
    std::vector<zBinding> bindings();
};

struct TaxonStyleValues {
    int plotAs = taxonSetupId::individual;
    int calculation = taxonSetupId::absolute;
    int plotType = taxonSetupId::thick;
    int fullScale = 100;
    int columnWidth = 30;
    int useSymbols = 1;
    int diversityFlag = 0;
    std::string groupSetName;
    std::string minusCategory;
    // Enabling
    bool calculationEnabled = true;     // the four calculation buttons
    bool minusCategoryEnabled = false;  // the fields
    bool groupSetEnabled = false;
    bool minusButtonEnabled = true;     // their "..." buttons
    bool groupSetButtonEnabled = true;
    bool countTypesEnabled = true;      // semi-quantitative, numbers, presence, range

    void defaults(const taxaProperties& record);
    void loadFromPanel(TaxonPanel& panel);
    void saveToPanel(TaxonPanel& panel) const;
    void plotAsChanged();
    void calculationChanged();
    void plotTypeChanged();
    void restrictToTotals();
    // The calculation buttons with both "..." buttons.
    void enableCalculation(bool on);
    std::vector<zBinding> bindings();

private:
    void chooseCalculation(int code);
    void choosePlotType(int code, bool loading);
};

struct TaxonOptionsValues {
    int sorting = taxonSetupId::highest;
    int withinDepthRange = 0;
    int onLeft = 1, onRight = 0;
    int symbolicSampleTypes = 1, showTopBaseRange = 0, markBarren = 1, showCuttings = 1, showSidewallCores = 1,
        showCores = 1, adjustClashing = 1, showGrid = 1, deriveCounts = 0, showFlags = 1, useSampleColours = 0,
        showAbundanceValues = 0, sawtoothEnhanced = 0, enhancementFactor = 10, numbersOutside = 0,
        normaliseWeight = 0, useSplitFactor = 1;
    float standardWeight = 100.0f;

    void load(const taxaProperties& record, int sortOrder);
    void saveToPanel(TaxonPanel& panel) const;
    std::vector<zBinding> bindings();
};

struct TaxonTaxaValues {
    int nameAsRecorded = 1, preferredName = 0, preferredName2 = 0, showCategory = 0, showAuthor = 0, showCode = 0,
        alphanumericCode = 0, alphabeticKey = 0, inSitu = 1, reworked = 1, caved = 1, questionable = 1,
        showOutOfRange = 0, italicNames = 1, analystInHeader = 0;
    float nameFontSize = 3.0f;
    std::string highlightGroup;

    void load(const taxaProperties& record);
    void saveToPanel(TaxonPanel& panel) const;
    std::vector<zBinding> bindings();
};

// OK's input checks in their order; the first that applies.
std::optional<DialogRefusal> taxonSetupRefusal(const TaxonDataValues& data, const TaxonGroupingValues& grouping,
                                               const TaxonStyleValues& style);
// The chart range OK sets: a base above the top turns both in sign.
void taxonChartRange(const TaxonDataValues& data, double& top, double& base, double& scale);
// The category codes of the well's taxa of the discipline, in ascending byte
// order, each once.
std::vector<std::string> collectWellCategories(int wellId, char discipline);
