/*
 * Moves the settings of a taxon panel between plain value pages, the stored taxon defaults and a
 * TaxonPanel. A page is filled from the defaults or from an existing panel, tied to its controls
 * by its bindings, adjusted by its change methods as the user clicks, and written back by
 * saveToPanel. The pages share panelDefaults, whose discipline and analyst list are changed here
 * as well as read. On OK, taxonSetupRefusal checks rules that span several pages, and
 * taxonChartRange gives the range for the chart. The order in which pages are saved matters, since
 * two of them write the plot type.
 */
#include "dialogs/TaxonSetupValues.h"

#include "db/Login.h"

#include "chart/CategoryColours.h"
#include "chart/panelDefaults.h"
#include "chart/taxaProperties.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/TaxonList.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

namespace id = taxonSetupId;

namespace {

// Asks for the defaults to be loaded before handing out the record, so callers need not care
// whether that has happened. The reference leads into the shared defaults: a change made through
// it is seen by the next caller.
taxaProperties& defaultRecord()
{
    panelDefaults.loadTaxonDefaults();
    return *panelDefaults.taxon;
}

// The reverse of disciplineLetter. A letter outside the four gives `otherwise`, which is micro for
// a new panel and the button already chosen when a panel is loaded.
int disciplineButton(char letter, int otherwise)
{
    switch (letter) {
    case 'M': return id::micro;
    case 'N': return id::nanno;
    case 'P': return id::palyno;
    case 'A': return id::macro;
    default: return otherwise;
    }
}

// Pairs a plot type's button with the code kept in the record. It is searched in both directions,
// so buttons and codes must each stay unique, and the bindings take their radio buttons from it
// too. Code 8 has no button: it marks a panel of all categories and is set by the grouping page.
const std::vector<std::pair<int, int>>& plotTypeCodes()
{
    static const std::vector<std::pair<int, int>> codes = {
        {id::thick, 3},          {id::semiQuantitative, 1}, {id::thin, 5},          {id::numbersOnly, 2},
        {id::topBaseRange, 12},  {id::spindles, 11},        {id::presence, 6},      {id::filledSawtooth, 4},
        {id::stratRange, 7},     {id::pointSawtooth, 9},    {id::coiling, 10},
    };
    return codes;
}

// The plot types that cannot be combined with panel totals or diversity; restrictToTotals replaces
// them with the thick type.
bool isCountType(int button)
{
    return button == id::semiQuantitative || button == id::numbersOnly || button == id::presence ||
           button == id::stratRange;
}

std::string groupName(int groupId)
{
    // Id 0 means that no group is chosen. It gives an empty text, as does an id for which the list
    // returns nothing.
    if (groupId == 0)
        return {};
    Txgroup* g = groupList.findOrAdd(groupId, 1);
    return g ? g->name() : std::string();
}

// The words of a text after its first one, joined by single blanks.
std::string wordsAfterFirst(const std::string& text, std::string& first)
{
    // Reading by words drops repeated blanks: "AB  red  algae" gives "AB" in `first` and returns
    // "red algae". A text without words returns an empty rest and leaves `first` as the caller
    // passed it.
    std::istringstream words(text);
    words >> first;
    std::string word, rest;
    while (words >> word)
        rest += (rest.empty() ? "" : " ") + word;
    return rest;
}

// The code before the first blank, at most five characters.
std::string categoryCode(const std::string& text)
{
    // Without a blank, find returns npos and the limit of five takes over: "PF Forams" gives "PF",
    // "ABCDEFG" gives "ABCDE".
    return text.substr(0, std::min<std::size_t>(text.find(' '), 5));
}

// A field filled only through its "..." button, cyan as the other fields.
zBinding bindPicked(int control, std::string* member)
{
    zBinding b = bindReadOnly(control, member);
    b.background = editableField;
    return b;
}

} // namespace

// ---------------------------------------------------------------- Data

void TaxonDataValues::defaults()
{
    taxaProperties& record = defaultRecord();
    defaultsFromChart();
    // The defaults hold the stored DISC_ID; without it, the user's own discipline.
    if (panelDefaults.discipline == 0)
        panelDefaults.discipline = currentUser.discipline;
    discipline = disciplineButton(panelDefaults.discipline, id::micro);
    analysts = record.allAnalysts ? id::allAnalysts : id::selectedAnalysts;
    // Setting the member is not a click and runs no handler, so the change is passed on by hand,
    // as in loadFromPanel.
    analystChoiceChanged();
    useColours = 0;
}

// Takes range, scale and well through fillFromPanel, then the discipline and the analyst choice. A
// discipline letter that is not known leaves the button that was chosen before.
void TaxonDataValues::loadFromPanel(TaxonPanel& panel)
{
    fillFromPanel(panel);
    discipline = disciplineButton(panel.getDiscipline(), discipline);
    const taxaProperties& record = panel.properties();
    useColours = record.useColours;
    analysts = record.allAnalysts ? id::allAnalysts : id::selectedAnalysts;
    // The page has no analyst list of its own. A panel's selection is put into the shared default
    // record, from which saveToPanel takes it again; with all analysts chosen, the default list
    // stays as it was.
    if (!record.allAnalysts)
        defaultRecord().analysts = record.analysts;
    analystChoiceChanged();
}

// Micro shares the default branch, so the result is one of the four letters even when no known
// button is set.
char TaxonDataValues::disciplineLetter() const
{
    switch (discipline) {
    case id::nanno: return 'N';
    case id::palyno: return 'P';
    case id::macro: return 'A';
    default: return 'M';
    }
}

// Writes the analysts, scale, range, well, discipline and colour flag. The panel's name and its
// column width are left to the grouping and style pages.
void TaxonDataValues::saveToPanel(TaxonPanel& panel) const
{
    taxaProperties& record = panel.properties();
    if (analysts == id::selectedAnalysts) {
        record.allAnalysts = 0;
        record.analysts = defaultRecord().analysts;
    } else {
        // The panel's own list is not cleared; the flag alone says that all analysts count.
        record.allAnalysts = 1;
    }
    const char letter = disciplineLetter();
    panel.setPanelScale(dialogNumber(scaleText));
    panel.setPanelUnits(CH_UNITS);
    // Works on copies, so the page keeps the depths as typed. When the top is the larger number
    // both change sign: top 1200 and base 300 are stored as -1200 and -300, which keeps the stored
    // top the smaller of the two.
    float newTop = top, newBase = base;
    if (newBase < newTop) {
        newTop = -newTop;
        newBase = -newBase;
    }
    panel.depthMode = CH_SCALET;
    panel.setTopDepth(newTop);
    panel.setBaseDepth(newBase);
    panel.setHeaderHeight(CH_PANELHD);
    // Well and discipline go in together, once the scale, units and range are in the panel.
    panel.setWellDiscipline(wellId, letter);
    // Remembered as the discipline that defaults() offers for the next new panel.
    panelDefaults.discipline = letter;
    record.useColours = useColours;
}

std::vector<zBinding> TaxonDataValues::bindings()
{
    using K = zControlKind;
    // The entries are made from the addresses of this object's members, so it must stay in place
    // while they are in use. Radio buttons that share a member form one choice: the member holds
    // the id of the chosen button.
    return {
        bindReadOnly(id::wellName, &wellName),
        bindControl(id::chooseWell, K::PushButton),
        bindNumber(id::top, &top, depthPicture),
        bindNumber(id::base, &base, depthPicture),
        bindCombo(id::scale, &scaleText),
        bindRadio(id::micro, &discipline),
        bindRadio(id::nanno, &discipline),
        bindRadio(id::palyno, &discipline),
        bindRadio(id::macro, &discipline),
        bindRadio(id::allAnalysts, &analysts),
        bindRadio(id::selectedAnalysts, &analysts),
        bindControl(id::pickAnalysts, K::PushButton),
        bindFlag(id::useColours, &useColours),
    };
}

// ---------------------------------------------------------------- Grouping

void TaxonGroupingValues::defaults(char discipline)
{
    const taxaProperties& record = defaultRecord();
    // Read again whatever the grouping: the buttons take the cached lists.
    getTxGroupNames(true);
    getGroupSetNames(true);
    // Plot type 8 is looked at before the grouping letter because such a panel is stored under
    // 'D', and the letter alone would show it as a plain discipline panel.
    if (record.plotType == 8) {
        grouping = id::byCategory;
        names = {allCategoriesText};
        const auto& lines = getCategoryList(true);
        names.insert(names.end(), lines.begin(), lines.end());
        nameText = plottedName = allCategoriesText;
        plottedNameEnabled = false;
    } else {
        switch (record.grouping) {
        case 'D':
            grouping = id::byDiscipline;
            names = {getDisciplineName(discipline)};
            nameText = plottedName = names.front();
            break;
        // For a category, group or set the defaults supply the kind of grouping and the list to
        // choose from, but no chosen name.
        case 'C': {
            grouping = id::byCategory;
            names = {allCategoriesText};
            const auto& lines = getCategoryList(true);
            names.insert(names.end(), lines.begin(), lines.end());
            break;
        }
        case 'G': grouping = id::byGroup; names = getTxGroupNames(false); break;
        case 'S': grouping = id::bySet; names = getGroupSetNames(false); break;
        default: grouping = id::perGroupOfSet; names.clear(); break;
        }
    }
    colour = record.colour;
    colourKind = 0;
    filterGroup = groupName(record.filterGroupId);
    includeSubCategories = record.includeSubCategories ? 1 : 0;
    // Id 0 means that there is no colour group set; the field then keeps the text it had.
    if (record.colourGroupSetId != 0)
        colourGroupSet = getGroupSetName(record.colourGroupSetId);
}

namespace {

// The line whose mnemonic is the code: a line that merely begins with it is
// another category ("PF" is not "PFX"), but a panel keeps only five
// characters of a longer mnemonic. Without a line the code itself stands, so
// that storing the page keeps the panel's category.
std::string categoryLineOf(const std::vector<std::string>& lines, const std::string& code)
{
    if (code.empty())
        return {};
    // The comparison covers the line up to its first blank, or the whole line when it has none.
    // For the code "PF" a line "PFX ..." is compared as "PFX" and does not match.
    for (const std::string& line : lines)
        if (line.compare(0, line.find(' '), code) == 0)
            return line;
    // A code of exactly five characters may be the cut form of a longer mnemonic, so a line that
    // begins with it is accepted once no exact match was found: "ABCDE" finds "ABCDEFG ...". If
    // several lines begin with it, the first one is taken.
    if (code.size() == 5)
        for (const std::string& line : lines)
            if (line.rfind(code, 0) == 0)
                return line;
    return code;
}

} // namespace

// Unlike defaults(), this takes the panel's title as the plotted name, leaves it open to editing,
// and also selects the panel's own category, group or set in the list.
void TaxonGroupingValues::loadFromPanel(TaxonPanel& panel)
{
    const taxaProperties& record = panel.properties();
    plottedName = panel.title;
    plottedNameEnabled = true;
    filterGroup = groupName(record.filterGroupId);
    // As in defaults(), plot type 8 goes before the letter. The list holds just this one line
    // until groupingChanged fills it.
    if (record.plotType == 8) {
        grouping = id::byCategory;
        names = {allCategoriesText};
        nameText = allCategoriesText;
    } else {
        switch (record.grouping) {
        case 'D':
            grouping = id::byDiscipline;
            names = {getDisciplineName(panel.getDiscipline())};
            nameText = names.front();
            break;
        case 'C':
            grouping = id::byCategory;
            names = getCategoryList(false);
            nameText = categoryLineOf(names, panel.getCategory());
            break;
        case 'G':
            grouping = id::byGroup;
            names = getTxGroupNames(false);
            // A panel may have no group, and likewise no set below; the name then stays as it was.
            if (panel.getGroup())
                nameText = panel.getGroup()->name();
            break;
        case 'S':
            grouping = id::bySet;
            names = getGroupSetNames(true);
            if (panel.getGroupingSet())
                nameText = panel.getGroupingSet()->setName;
            break;
        default: break;
        }
    }
    colour = record.colour;
    colourKind = 0;
    includeSubCategories = record.includeSubCategories;
    if (record.colourGroupSetId != 0)
        colourGroupSet = getGroupSetName(record.colourGroupSetId);
}

// Turns the chosen button back into a grouping letter with its category, group or set. `force`
// records that the filter group changed and is passed to setGrouping for the discipline,
// all-categories and set cases.
void TaxonGroupingValues::saveToPanel(TaxonPanel& panel) const
{
    taxaProperties& record = panel.properties();
    int force = 0;
    panel.setName(plottedName);
    record.includeSubCategories = includeSubCategories;
    if (!filterGroup.empty()) {
        // The id is compared first, so choosing the same filter again does not count as a change.
        // A name for which no group comes back leaves the stored filter alone.
        if (Txgroup* g = groupList.findOrAddByName(filterGroup, 1); g && g->id() != record.filterGroupId) {
            record.filterGroupId = g->id();
            force = 1;
        }
    } else if (record.filterGroupId != 0) {
        record.filterGroupId = 0;
        force = 1;
    }
    // Clears the category and the group as well, so that a panel which showed a single one before
    // does not carry it into a grouping that has none.
    const auto wholeDiscipline = [&](char code) {
        panel.setGrouping(code, force);
        panel.setCategory("");
        panel.setGroup(nullptr);
    };
    switch (grouping) {
    case id::byDiscipline: wholeDiscipline('D'); break;
    case id::byGroup:
        panel.setGrouping('G', 0);
        panel.setGroup(groupList.findOrAddByName(nameText, 1));
        break;
    case id::byCategory:
        // All categories in one panel are stored as grouping 'D' with plot type 8.
        // TaxonStyleValues::saveToPanel writes the plot type too and has no button for 8, so the
        // mark survives only when the style page is saved before this one.
        if (nameText == allCategoriesText) {
            wholeDiscipline('D');
            record.plotType = 8;
        } else {
            panel.setGrouping('C', 0);
            panel.setCategory(categoryCode(nameText).c_str());
        }
        break;
    case id::bySet: {
        wholeDiscipline('S');
        // The set is built from its name and filled from the group list before the panel takes
        // ownership. After the move `set` is empty, and the colours are loaded through the panel,
        // which must hold the set by then.
        auto set = std::make_unique<TxgroupList>(nameText, 0, 0);
        set->loadSet(groupList);
        panel.setGroupingSet(std::move(set));
        panel.loadGroupingSetColours();
        break;
    }
    // This choice and the next stand for several panels, so just the letter is stored; no single
    // category or group is known here.
    case id::allCategories: panel.setGrouping('C', 0); break;
    case id::perGroupOfSet: panel.setGrouping('G', 0); break;
    default: break;
    }
    record.colour = colour;
    record.colourGroupSetId = colourGroupSet.empty() ? 0 : getGroupSetId(colourGroupSet);
    // The call takes no argument, so the id has to be in the record before it.
    panel.setColourGroupSet();
}

// Also updates the shared default discipline, whatever the grouping. The name and the list follow
// the discipline only when panels are grouped by it; other groupings keep the user's choice.
void TaxonGroupingValues::disciplineChanged(char discipline)
{
    panelDefaults.discipline = discipline;
    if (grouping == id::byDiscipline) {
        plottedName = getDisciplineName(discipline);
        names = {plottedName};
        nameText = plottedName;
    }
}

// Refills the name list for the new grouping. Cases that leave by `return` have set their own
// plotted name or, for an unknown button, keep the old one; cases that leave by `break` reach the
// end, where the name is cleared until the user selects an entry.
void TaxonGroupingValues::groupingChanged(int button, char discipline)
{
    grouping = button;
    plottedNameEnabled = true;
    switch (button) {
    case id::byDiscipline: disciplineChanged(discipline); return;
    case id::byGroup: names = getTxGroupNames(false); break;
    case id::byCategory: {
        names = {allCategoriesText};
        const auto& lines = getCategoryList(false);
        names.insert(names.end(), lines.begin(), lines.end());
        nameText = allCategoriesText;
        break;
    }
    case id::bySet: names = getGroupSetNames(true); break;
    case id::allCategories:
        names = {allCategoriesText};
        nameText = allCategoriesText;
        // Several panels will come from this choice, so there is no single name to edit and the
        // field shows a note instead.
        plottedNameEnabled = false;
        plottedName = "[taken from category name]";
        return;
    case id::perGroupOfSet:
        names = getGroupSetNames(true);
        plottedNameEnabled = false;
        plottedName = "[taken from group name]";
        return;
    default: return;
    }
    plottedName.clear();
}

void TaxonGroupingValues::nameSelected(const std::string& text)
{
    nameText = text;
    // Both of these show a fixed note as the plotted name, which a selection must not overwrite.
    if (grouping == id::allCategories || grouping == id::perGroupOfSet)
        return;
    if (grouping == id::byCategory) {
        // The line for all categories has no single colour, so the name field and the colour
        // button are closed and the colour is left alone.
        const bool all = text == allCategoriesText;
        plottedNameEnabled = colourButtonEnabled = !all;
        if (all) {
            plottedName = allCategoriesText;
            return;
        }
        std::string mnemonic;
        // The line "AB red algae" gives the plotted name "red algae", and "AB" is the key for the
        // colour lookup.
        plottedName = wordsAfterFirst(text, mnemonic);
        colour = getCategoryColour(mnemonic);
        colourKind = 0;
        return;
    }
    plottedNameEnabled = colourButtonEnabled = true;
    plottedName = text;
    // A single group brings its own colour. Selecting a set or a discipline leaves the current
    // colour unchanged.
    if (grouping == id::byGroup)
        if (Txgroup* g = groupList.findOrAddByName(text, 1)) {
            colour = zColor(g->red(), g->green(), g->blue());
            colourKind = 0;
        }
}

bool TaxonGroupingValues::isAllCategories() const
{
    // The same text also heads the list of the byCategory grouping, where it means one panel for
    // all categories, so the button has to be tested as well.
    return grouping == id::allCategories && nameText == allCategoriesText;
}

// Gives the set whose groups are each to have a panel, and 0 for the other groupings, where the
// name may belong to something that is not a set.
int TaxonGroupingValues::multiPanelGroupSetId() const
{
    if (grouping != id::perGroupOfSet)
        return 0;
    return getGroupSetId(nameText);
}

std::vector<zBinding> TaxonGroupingValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> table;
    for (int b : {id::byDiscipline, id::byGroup, id::byCategory, id::bySet, id::allCategories, id::perGroupOfSet})
        table.push_back(bindRadio(b, &grouping));
    table.push_back(bindFlag(id::includeSub, &includeSubCategories));
    table.push_back(bindCombo(id::name, &nameText));
    table.push_back(bindEdit(id::plottedName, &plottedName, 80));
    zBinding colourField = bindReadOnly(id::colour, &colourText);
    // The field shows the colour as its background, using the value `colour` has when the table is
    // built.
    colourField.background = colour;
    table.push_back(colourField);
    table.push_back(bindControl(id::pickColour, K::PushButton));
    table.push_back(bindPicked(id::colourGroupSet, &colourGroupSet));
    table.push_back(bindControl(id::pickColourGroupSet, K::PushButton));
    table.push_back(bindPicked(id::filterGroup, &filterGroup));
    table.push_back(bindControl(id::pickFilterGroup, K::PushButton));
    return table;
}

// ---------------------------------------------------------------- Style

void TaxonStyleValues::chooseCalculation(int code)
{
    // Code 1 and unknown codes both mean absolute. calculationChanged then opens the fields that
    // belong to the choice.
    switch (code) {
    case 2: calculation = id::withinPanel; break;
    case 3: calculation = id::ofDiscipline; break;
    case 4: calculation = id::ofGroupSet; break;
    default: calculation = id::absolute; break;
    }
    calculationChanged();
}

// `loading` tells an existing panel from a new one. For an existing panel, code 8 or an unknown
// code leaves the buttons untouched; for a new one both fall back to the thick type, and 8 also
// selects panel totals and closes the calculation.
void TaxonStyleValues::choosePlotType(int code, bool loading)
{
    if (code == 8) {
        if (loading)
            return;
        plotType = id::thick;
        enableCalculation(false);
        plotAs = id::panelTotal;
        return;
    }
    const auto& codes = plotTypeCodes();
    const auto found = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.second == code; });
    if (found == codes.end()) {
        if (!loading) {
            plotType = id::thick;
            enableCalculation(true);
        }
        return;
    }
    plotType = found->first;
    plotTypeChanged();
    // plotTypeChanged leaves the calculation as it is for these two types, so it is opened here
    // when the type comes from a record.
    if (plotType == id::topBaseRange || plotType == id::spindles)
        enableCalculation(true);
}

void TaxonStyleValues::defaults(const taxaProperties& record)
{
    plotAs = record.plotAs == 1 ? id::panelTotal : record.plotAs == 2 ? id::diversity : id::individual;
    // The flag says that the full scale is already the one for diversity. Without it, the next
    // plotAsChanged would divide a loaded scale by ten once more.
    diversityFlag = record.plotAs == 2 ? 1 : 0;
    chooseCalculation(record.calculation);
    choosePlotType(record.plotType, false);
    fullScale = record.fullScale;
    columnWidth = record.columnWidth;
    useSymbols = record.useSymbols;
    // Must follow choosePlotType, because it tests the plot type just set and replaces it when it
    // is a count type.
    if (record.plotAs != 0)
        restrictToTotals();
    if (!record.minusCategory.empty())
        minusCategory = record.minusCategory;
    if (record.calcGroupSetId != 0)
        groupSetName = getGroupSetName(record.calcGroupSetId);
}

void TaxonStyleValues::loadFromPanel(TaxonPanel& panel)
{
    const taxaProperties& record = panel.properties();
    plotAs = record.plotAs == 1 ? id::panelTotal : record.plotAs == 2 ? id::diversity : id::individual;
    diversityFlag = record.plotAs == 2 ? 1 : 0;
    chooseCalculation(record.calculation);
    // The category and the group set are read only when the stored calculation uses them;
    // otherwise the fields keep what they had.
    if (record.calculation == 3 && !record.minusCategory.empty())
        minusCategory = record.minusCategory;
    if (record.calculation == 4 && record.calcGroupSetId != 0)
        groupSetName = getGroupSetName(record.calcGroupSetId);
    choosePlotType(record.plotType, true);
    fullScale = record.fullScale;
    // The cast drops the fraction, so a width of 12.7 is shown as 12. Saving goes through
    // keptWhole to avoid losing it.
    columnWidth = static_cast<int>(panel.getColumnWidth());
    useSymbols = record.useSymbols;
    if (record.plotAs != 0)
        restrictToTotals();
}

// Turns buttons back into codes. The category or group set of a calculation that is not chosen
// stays in the record as it was.
void TaxonStyleValues::saveToPanel(TaxonPanel& panel) const
{
    taxaProperties& record = panel.properties();
    record.plotAs = plotAs == id::panelTotal ? 1 : plotAs == id::diversity ? 2 : 0;
    switch (calculation) {
    case id::withinPanel: record.calculation = 2; break;
    case id::ofDiscipline:
        record.calculation = 3;
        record.minusCategory = categoryCode(minusCategory);
        break;
    case id::ofGroupSet:
        record.calculation = 4;
        record.calcGroupSetId = groupSetName.empty() ? 0 : getGroupSetId(groupSetName);
        break;
    default: record.calculation = 1; break;
    }
    const auto& codes = plotTypeCodes();
    const auto found = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.first == plotType; });
    // A button that is not in the table is stored as code 1, the semi-quantitative type.
    record.plotType = found == codes.end() ? 1 : found->second;
    // Coiling has a fixed calculation, within the panel, and is stored as a panel total. This
    // overrides the codes written above and so must come after them.
    if (plotType == id::coiling) {
        record.calculation = 2;
        record.plotAs = 1;
    }
    // A width of 12.7 shown as 12 stays 12.7 if the user leaves the 12; a typed 15 is stored as
    // 15.
    panel.setColumnWidth(keptWhole(panel.getColumnWidth(), columnWidth));
    panel.setFullScale(fullScale);
    record.useSymbols = useSymbols;
}

void TaxonStyleValues::restrictToTotals()
{
    if (isCountType(plotType))
        plotType = id::thick;
    countTypesEnabled = false;
}

// Diversity uses a full scale ten times smaller. The flag makes the change happen once on entering
// and once on leaving: 500 becomes 50, a second click on diversity leaves 50, and going back to
// totals gives 500 again.
void TaxonStyleValues::plotAsChanged()
{
    if (plotAs == id::diversity) {
        if (diversityFlag == 0) {
            fullScale /= 10;
            diversityFlag = 1;
        }
        restrictToTotals();
        return;
    }
    if (diversityFlag == 1) {
        fullScale *= 10;
        diversityFlag = 0;
    }
    if (plotAs == id::individual)
        countTypesEnabled = true;
    else
        restrictToTotals();
}

// The minus category belongs to the share of the discipline and the group set to the share of the
// set, so at most one of the two pairs is open.
void TaxonStyleValues::calculationChanged()
{
    minusCategoryEnabled = minusButtonEnabled = calculation == id::ofDiscipline;
    groupSetEnabled = groupSetButtonEnabled = calculation == id::ofGroupSet;
}

// Sets both pick buttons regardless of the calculation chosen, so whichever of this and
// calculationChanged runs last decides their state. The two text fields are not touched.
void TaxonStyleValues::enableCalculation(bool on)
{
    calculationEnabled = minusButtonEnabled = groupSetButtonEnabled = on;
}

void TaxonStyleValues::plotTypeChanged()
{
    switch (plotType) {
    case id::thick:
    case id::thin:
    case id::numbersOnly:
    case id::filledSawtooth:
    case id::pointSawtooth: enableCalculation(true); break;
    case id::semiQuantitative:
    case id::presence:
    case id::stratRange:
    case id::coiling: enableCalculation(false); break;
    default: break;
    }
}

std::vector<zBinding> TaxonStyleValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> table;
    for (int b : {id::individual, id::panelTotal, id::diversity})
        table.push_back(bindRadio(b, &plotAs));
    for (int b : {id::absolute, id::withinPanel, id::ofGroupSet, id::ofDiscipline})
        table.push_back(bindRadio(b, &calculation));
    table.push_back(bindControl(id::pickGroupSet, K::PushButton));
    table.push_back(bindControl(id::pickMinusCategory, K::PushButton));
    table.push_back(bindPicked(id::groupSetName, &groupSetName));
    table.push_back(bindPicked(id::minusCategory, &minusCategory));
    for (const auto& [button, code] : plotTypeCodes())
        table.push_back(bindRadio(button, &plotType));
    table.push_back(bindNumber(id::fullScale, &fullScale, "#####"));
    table.push_back(bindNumber(id::columnWidth, &columnWidth, "#####"));
    table.push_back(bindFlag(id::useSymbols, &useSymbols));
    return table;
}

// ---------------------------------------------------------------- Options

void TaxonOptionsValues::load(const taxaProperties& r, int sortOrder)
{
    // Orders 2 and 5 have buttons of their own; another value is shown as highest, which
    // saveToPanel stores as 1.
    sorting = sortOrder == 2 ? id::lowest : sortOrder == 5 ? id::alphabetic : id::highest;
    withinDepthRange = r.withinDepthRange;
    // The column is a pair of bits, 1 for left and 2 for right, so 3 ticks both boxes and 0
    // neither. A value outside 0 to 3 leaves the boxes as they were.
    if (r.samplingColumn >= 0 && r.samplingColumn <= 3) {
        onLeft = (r.samplingColumn & 1) ? 1 : 0;
        onRight = (r.samplingColumn & 2) ? 1 : 0;
    }
    symbolicSampleTypes = r.symbolicSampleTypes;
    showTopBaseRange = r.showTopBaseRange;
    markBarren = r.markBarren;
    showCuttings = r.showCuttings;
    showSidewallCores = r.showSidewallCores;
    showCores = r.showCores;
    adjustClashing = r.adjustClashing;
    showGrid = r.showGrid;
    deriveCounts = r.deriveCounts;
    showFlags = r.showFlags;
    useSampleColours = r.useSampleColours;
    showAbundanceValues = r.showAbundanceValues;
    sawtoothEnhanced = r.sawtoothEnhanced;
    enhancementFactor = r.enhancementFactor;
    numbersOutside = r.numbersOutside;
    normaliseWeight = r.normaliseWeight;
    standardWeight = r.standardWeight;
    useSplitFactor = r.useSplitFactor;
}

void TaxonOptionsValues::saveToPanel(TaxonPanel& panel) const
{
    taxaProperties& r = panel.properties();
    panel.setSamplingColumn((onLeft ? 1 : 0) + (onRight ? 2 : 0));
    // Compared before it is stored, so that the panel is marked for sorting again only after a
    // real change.
    if (withinDepthRange != r.withinDepthRange) {
        r.withinDepthRange = withinDepthRange;
        panel.markForResort();
    }
    panel.setSortOrder(sorting == id::lowest ? 2 : sorting == id::alphabetic ? 5 : 1);
    r.symbolicSampleTypes = symbolicSampleTypes;
    r.showTopBaseRange = showTopBaseRange;
    r.markBarren = markBarren;
    r.showCuttings = showCuttings;
    r.showSidewallCores = showSidewallCores;
    r.showCores = showCores;
    r.adjustClashing = adjustClashing;
    r.showGrid = showGrid;
    r.deriveCounts = deriveCounts;
    r.showFlags = showFlags;
    r.useSampleColours = useSampleColours;
    r.showAbundanceValues = showAbundanceValues;
    r.sawtoothEnhanced = sawtoothEnhanced;
    r.enhancementFactor = enhancementFactor;
    r.numbersOutside = numbersOutside;
    r.normaliseWeight = normaliseWeight;
    r.standardWeight = standardWeight;
    r.useSplitFactor = useSplitFactor;
}

std::vector<zBinding> TaxonOptionsValues::bindings()
{
    std::vector<zBinding> table;
    for (int b : {id::highest, id::lowest, id::alphabetic})
        table.push_back(bindRadio(b, &sorting));
    // Ids 447 and 450 are absent from this run because they take numbers; they are bound after the
    // flags.
    const std::pair<int, int*> flags[] = {
        {431, &withinDepthRange},  {432, &onLeft},         {433, &onRight},          {434, &symbolicSampleTypes},
        {435, &showTopBaseRange},  {436, &markBarren},     {437, &showCuttings},     {438, &showSidewallCores},
        {439, &showCores},         {440, &adjustClashing}, {441, &showGrid},         {442, &deriveCounts},
        {443, &showFlags},         {444, &useSampleColours}, {445, &showAbundanceValues}, {446, &sawtoothEnhanced},
        {448, &numbersOutside},    {449, &normaliseWeight}, {451, &useSplitFactor},
    };
    for (const auto& [control, member] : flags)
        table.push_back(bindFlag(control, member));
    table.push_back(bindNumber(447, &enhancementFactor, "##"));
    table.push_back(bindNumber(450, &standardWeight, "####.#"));
    return table;
}

// ---------------------------------------------------------------- Taxa

void TaxonTaxaValues::load(const taxaProperties& r)
{
    nameAsRecorded = r.nameAsRecorded;
    preferredName = r.preferredName;
    preferredName2 = r.preferredName2;
    showCategory = r.showCategory;
    showAuthor = r.showAuthor;
    showCode = r.showCode;
    alphanumericCode = r.alphanumericCode;
    alphabeticKey = r.alphabeticKey;
    inSitu = r.inSitu;
    reworked = r.reworked;
    caved = r.caved;
    questionable = r.questionable;
    showOutOfRange = r.showOutOfRange;
    italicNames = r.italicNames;
    analystInHeader = r.analystInHeader;
    nameFontSize = r.nameFontSize;
    highlightGroup = groupName(r.highlightGroupId);
}

void TaxonTaxaValues::saveToPanel(TaxonPanel& panel) const
{
    taxaProperties& r = panel.properties();
    r.nameAsRecorded = nameAsRecorded;
    r.preferredName = preferredName;
    r.preferredName2 = preferredName2;
    r.showCategory = showCategory;
    r.showAuthor = showAuthor;
    r.showCode = showCode;
    r.alphanumericCode = alphanumericCode;
    r.alphabeticKey = alphabeticKey;
    r.nameFontSize = nameFontSize;
    r.showOutOfRange = showOutOfRange;
    r.italicNames = italicNames;
    r.analystInHeader = analystInHeader;
    // Runs once both preferred-name flags are in the record.
    if (preferredName)
        panel.applySynonymSchemes();
    // Clearing the field removes the highlight. A name for which no group comes back leaves the
    // stored id unchanged.
    if (highlightGroup.empty())
        r.highlightGroupId = 0;
    else if (Txgroup* g = groupList.findOrAddByName(highlightGroup, 1))
        r.highlightGroupId = g->id();
    bool changed = false;
    // Pairs the page's value with the address of the stored one. However many of the four differ,
    // the panel is marked once, after all of them are stored.
    for (auto [page, stored] : {std::pair{inSitu, &r.inSitu}, std::pair{reworked, &r.reworked},
                                std::pair{caved, &r.caved}, std::pair{questionable, &r.questionable}})
        if (*stored != page) {
            *stored = page;
            changed = true;
        }
    if (changed)
        panel.markForResort();
}

std::vector<zBinding> TaxonTaxaValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> table;
    const std::pair<int, int*> flags[] = {
        {452, &nameAsRecorded}, {453, &preferredName}, {454, &preferredName2}, {455, &showCategory},
        {456, &showAuthor},     {457, &showCode},      {459, &alphanumericCode}, {460, &alphabeticKey},
        {461, &inSitu},         {462, &reworked},      {463, &caved},         {464, &questionable},
        {465, &showOutOfRange}, {466, &italicNames},   {469, &analystInHeader},
    };
    for (const auto& [control, member] : flags)
        table.push_back(bindFlag(control, member));
    // Id 458 lies within the run of flag ids but takes a number, so it is bound apart from them.
    table.push_back(bindNumber(458, &nameFontSize, fontSizePicture));
    table.push_back(bindPicked(id::highlightGroup, &highlightGroup));
    table.push_back(bindControl(id::pickHighlightGroup, K::PushButton));
    return table;
}

// ---------------------------------------------------------------- OK

std::optional<DialogRefusal> taxonSetupRefusal(const TaxonDataValues& data, const TaxonGroupingValues& grouping,
                                               const TaxonStyleValues& style)
{
    // The checks run in order and the first that fails is returned, so the user sees one message
    // at a time. The depths are compared exactly; a top above or below the base is accepted, since
    // saveToPanel handles both.
    if (data.top == data.base)
        return DialogRefusal{"The base depth is equal to the top depth. Please respecify.", "Invalid Plot Range"};
    if (auto refusal = checkTypedScale(data.scaleText))
        return refusal;
    // Without a name the style page would store set id 0, which means no set.
    if (style.calculation == id::ofGroupSet && style.groupSetName.empty())
        return DialogRefusal{"You cannot use % of group set without selecting a group set", "Taxon Panel"};
    if (grouping.grouping == id::bySet && style.plotAs != id::panelTotal && style.plotAs != id::diversity)
        return DialogRefusal{"You must use panel totals or diversity with group set panels", "Taxon Panel"};
    // Reached only with totals or diversity, as the check before it has refused individual plots
    // of a set.
    if (grouping.grouping == id::bySet && style.plotAs == id::diversity && style.calculation != id::absolute)
        return DialogRefusal{"You must use absolute abundance with group set diversity panels", "Taxon Panel"};
    return std::nullopt;
}

// Uses the same change of sign as TaxonDataValues::saveToPanel, so that chart and panel agree on
// the range; a change to one has to be made in the other.
void taxonChartRange(const TaxonDataValues& data, double& top, double& base, double& scale)
{
    scale = leadingReal(data.scaleText);
    top = data.top;
    base = data.base;
    if (base < top) {
        top = -top;
        base = -base;
    }
}

// Returns the category codes found in the well's samples for the discipline, sorted and without
// duplicates. An id of 0 or less, or a well that cannot be found, gives an empty list.
std::vector<std::string> collectWellCategories(int wellId, char discipline)
{
    std::vector<std::string> codes;
    Well* well = wellId > 0 ? findOrLoadWell(wellId) : nullptr;
    if (!well)
        return codes;
    // The samples and their details are loaded before the taxa are collected from them.
    well->loadSamples(0);
    well->LoadSampleDetails(discipline, std::string());
    well->loadFss(discipline, std::string(), 0);
    TaxonList taxa;
    well->collectSampleTaxa(discipline, taxa);
    for (Taxon* taxon : taxa.taxa()) {
        // A taxon without a category gives no panel.
        const std::string& code = taxon->category();
        if (code.empty())
            continue;
        // lower_bound finds both the place and the duplicate: with B and D in the list, C goes in
        // between, while a second B is met at its own place and skipped.
        const auto at = std::lower_bound(codes.begin(), codes.end(), code);
        if (at == codes.end() || *at != code)
            codes.insert(at, code);
    }
    // The collected taxa are released here. The codes are copies and stay valid, but no taxon
    // pointer may be used after this loop.
    for (Taxon* taxon : taxa.taxa())
        delete taxon;
    return codes;
}
