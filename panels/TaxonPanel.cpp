// The taxon panel's data: binding to a well and discipline, the plotted list
// of each grouping, the stored text, the sample filter, occurrence values and
// totals, the layout and column widths, and the pop-up text.
#include "panels/TaxonPanel.h"

#include "resources/ResourceIds.h"

#include "chart/ChartLabels.h"
#include "chart/ColourFunctions.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/AbundanceScheme.h"
#include "model/ChartSettings.h"
#include "model/ChartTaxa.h"
#include "model/StartupPreferences.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/ChartKeyPanel.h"
#include "panels/TaxonEditor.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Widths, sample weights and rounding remainders no larger than about this are treated as zero,
// which keeps them out of divisions.
constexpr float tiny = 0.0001f;
constexpr float taxonHeaderHeight = 70.0f;

bool containsCaseBlind(const std::string& text, const std::string& part)
{
    std::string a = text, b = part;
    strToUpper(a);
    strToUpper(b);
    return a.find(b) != std::string::npos;
}

// An empty start matches any text, so sampleTotal checks that minusCategory is not empty before
// relying on this.
bool beginsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

int clampInt(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

} // namespace

// The panel starts unbound, with a zero depth range and no well. A range has to be set and
// setWellDiscipline called before there are rows or columns to show.
TaxonPanel::TaxonPanel(float py) : PanelBase(PANEL_TAXON, 0.0f, 0.0f, 30.0f, 0.0f, ""), unitWidth(CH_TXCOLW)
{
    y = py;
    topDepth = baseDepth = 0.0f;
    scale = -1.0f;   // unset until a range is given
    units = 'M';
    headerHeight = taxonHeaderHeight;
    height = 0.0f;
    wellId = 0;
    zonePanel = 1;
    // The negated comparison also catches a NaN. computeColumnWidths uses unitWidth as the divisor
    // of fmod, so it must be above zero.
    if (!(unitWidth > tiny))
        unitWidth = 3.5f;
    layout();
}

TaxonPanel::~TaxonPanel() = default;

void registerTaxonPanelKind()
{
    PanelKind kind;
    kind.typeCode = PANEL_TAXON;
    kind.name = "Taxon distribution";
    kind.read = &TaxonPanel::read;
    kind.defaultWidth = 30.0f;
    kind.columnsFollowData = true;
    kind.mergesSynonyms = true;
    kind.insertCommands = {IDM_INSERT_BIOSTRATIGRAPHY, IDM_POPUP_INSERT_BIOSTRATIGRAPHY};
    kind.editor = [](PanelBase& panel) { return std::make_unique<TaxonEditor>(panel); };
    registerPanelKind(kind);
    // The schemes are copied, so the receiver owns what it gets and does not share the objects
    // that usedSymbols points to. A panel of another kind yields an empty list.
    setAbundanceSchemeSource([](PanelBase& panel) {
        std::vector<std::unique_ptr<Abns>> schemes;
        if (auto* taxa = dynamic_cast<TaxonPanel*>(&panel))
            for (Abns* scheme : taxa->usedSymbols())
                schemes.push_back(std::make_unique<Abns>(*scheme));
        return schemes;
    });
}

// ---------------------------------------------------------------- binding

void TaxonPanel::setWell(int newWellId)
{
    // The discipline is passed by value, so it survives being zeroed when the well changes. The
    // comparison in setWellDiscipline then finds a difference and loads the data for the new well.
    setWellDiscipline(newWellId, discipline);
}

int TaxonPanel::getWell()
{
    return wellId;
}

float TaxonPanel::getWidth()
{
    return width;
}

// Binds the panel in two stages: a new well id replaces the well pointer and zeroes the
// discipline, then a discipline that differs from the held one loads the data and builds the
// plotted list. Calling it again with the same pair loads nothing, but still refreshes height,
// layout and sample positions.
void TaxonPanel::setWellDiscipline(int newWellId, char newDiscipline)
{
    if (newWellId != wellId) {
        well = nullptr;
        if (newWellId > 0) {
            ensureWellLoaded(newWellId);
            well = findWell(wellList, newWellId, 1);
        }
        wellId = newWellId;
        // A well of type 'O' is measured as elevation, so sampleDepth and rangeEnds change the
        // sign of its depths.
        elevation = well && well->type == 'O' ? 1 : 0;
        discipline = 0;
    }
    bool laidOut = false;
    if (newDiscipline != discipline && well && newDiscipline != 0) {
        discipline = newDiscipline;
        well->loadSamples(0);
        well->LoadSampleDetails(discipline, std::string());
        well->loadFss(discipline, std::string(), 0);
        addChartTaxa(*well, discipline);
        // Synonyms are applied before the list is built, because passesGroup and the group set
        // test look at the preferred taxon of each entry.
        if (properties_.preferredName == 1) {
            chartTaxa.applySynonymy(SYN_SCH, 0);
            if (CH_MSYN)
                well->mergeSynonyms(discipline, std::string(), chartTaxa);
        }
        if (properties_.preferredName2 == 1)
            chartTaxa.applySecondSynonymy(ASYN_SCH, 0);
        // The whole discipline is listed first. For grouping 'C' or 'G' the list is then rebuilt
        // from the category or group; an empty category or a missing group leaves the discipline
        // list in place.
        rebuildPlotted(&TaxonPanel::passesDiscipline);
        needsResort = false;
        if (properties_.grouping == 'C')
            setCategory(category.c_str());
        else if (properties_.grouping == 'G' && group)
            setGroup(group);
        laidOut = true;
    } else if (newDiscipline != 0 && !well) {
        discipline = newDiscipline;
    }
    recomputeHeight();
    // A list just built has been laid out with it.
    if (!laidOut)
        layout();
    // Positions come last because they depend on the well, the discipline and the samples loaded
    // above.
    prepareSamples();
}

// Reads the groups and the well's data afresh, then binds the panel again to the same well and
// discipline.
void TaxonPanel::reload()
{
    if (!well)
        return;
    // A grouping set takes precedence; the single group is refreshed only when there is no set.
    // Both happen before rebinding, so the rebuilt list tests against fresh members.
    if (groupingSet)
        groupingSet->refreshAll();
    else if (group) {
        group->refresh();
        group->clearMembers();
        group->loadMembers();
    }
    // The binding is saved before it is cleared. With wellId and discipline at zero,
    // setWellDiscipline sees both as changed and goes through the full load.
    const int previous = wellId;
    const char disc = discipline;
    schemeWarningGiven = false;
    well->unloadDiscipline(disc, std::string());
    wellId = 0;
    well = nullptr;
    discipline = 0;
    setWellDiscipline(previous, disc);
}

void TaxonPanel::recomputeHeight()
{
    // The height depends on the range, scale, units, well and depth mode, so a change to one of
    // these has to be followed by this call.
    height = panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, wellId, depthMode);
}

float TaxonPanel::dataLength() const
{
    // What remains for the rows below the header, less a margin of 3: a height of 273 with a
    // header of 70 leaves 200.
    return height - headerHeight - 3.0f;
}

void TaxonPanel::setTopDepth(float depth)
{
    setRangeEnd(topDepth, depth);
}

void TaxonPanel::setBaseDepth(float depth)
{
    setRangeEnd(baseDepth, depth);
}

// Shared by both ends of the range. A change of 0.001 or less is ignored, and the order of taxa is
// marked stale only when the sort looks at nothing but samples within the range.
void TaxonPanel::setRangeEnd(float& end, float depth)
{
    if (std::fabs(depth - end) <= 0.001f)
        return;
    end = depth;
    recomputeHeight();
    if (properties_.withinDepthRange)
        needsResort = true;
}

void TaxonPanel::setPanelScale(float newScale)
{
    scale = keptScale(newScale);
    recomputeHeight();
}

void TaxonPanel::setPanelUnits(char unitsLetter)
{
    units = unitsLetter;
    recomputeHeight();
}

void TaxonPanel::setColumnWidth(float mm)
{
    // The record holds whole numbers while the field keeps the fraction: 12.7 stays 12.7 in
    // columnWidth and becomes 12 in properties_. The limits match those in setProperties.
    columnWidth = std::clamp(mm, -99.0f, 999.0f);
    properties_.columnWidth = static_cast<int>(columnWidth);
    layout();
}

// Sets everything that fixes the panel's size in one go, with one height and one layout
// calculation. Sample positions are not renewed here: setDepthRange does that itself, and read
// leaves it to setWellDiscipline.
void TaxonPanel::setRangeAndWidth(float newColumnWidth, float top, float base, float newScale, char unitsLetter)
{
    columnWidth = std::clamp(newColumnWidth, -99.0f, 999.0f);
    properties_.columnWidth = static_cast<int>(columnWidth);
    // The ends are compared before the new values are stored; afterwards the differences would
    // always be zero.
    if (properties_.withinDepthRange && (std::fabs(top - topDepth) > 0.001f || std::fabs(base - baseDepth) > 0.001f))
        needsResort = true;
    topDepth = top;
    baseDepth = base;
    scale = keptScale(newScale);
    units = unitsLetter;
    recomputeHeight();
    layout();
}

void TaxonPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    setRangeAndWidth(columnWidth, top, base, newScale, unitsLetter);
    prepareSamples();
}

void TaxonPanel::depthMappingChanged()
{
    // The base class handles the new mapping first, then the row positions are worked out again
    // from it.
    PanelBase::depthMappingChanged();
    prepareSamples();
}

void TaxonPanel::chartSettingsChanged()
{
    // New synonym schemes can change which taxa count as the same, so the order is marked stale
    // and the height, layout and positions are all worked out again.
    applySynonymSchemes();
    needsResort = true;
    recomputeHeight();
    layout();
    prepareSamples();
}

void TaxonPanel::setFullScale(int value)
{
    // Zero and negative values are allowed: computeColumnWidths takes them to mean that a value
    // fills the column.
    properties_.fullScale = clampInt(value, -99999, 99999);
}

void TaxonPanel::setSortOrder(int order)
{
    if (order == properties_.sortOrder)
        return;
    properties_.sortOrder = order;
    // The list is only marked as stale here; the sorting itself is done by occurrenceSort when the
    // list is rebuilt.
    needsResort = true;
}

void TaxonPanel::setSamplingColumn(int side)
{
    if (side == properties_.samplingColumn)
        return;
    // 0 means no sampling column, 1 or 2 one column and 3 two, so the total width has to be laid
    // out again.
    properties_.samplingColumn = clampInt(side, 0, 3);
    layout();
}

void TaxonPanel::setName(const std::string& text)
{
    setTitle(text.c_str());
}

void TaxonPanel::setProperties(const taxaProperties& record)
{
    // Only stores the record. Lists and widths follow when a later call rebuilds or lays out the
    // panel.
    properties_ = record;
    // Each value within what its field and the dialog allow: the settings
    // text of bounded values always fits its 255 characters.
    taxaProperties& p = properties_;
    p.samplingColumn = clampInt(p.samplingColumn, 0, 3);
    p.fullScale = clampInt(p.fullScale, -99999, 99999);
    p.columnWidth = clampInt(p.columnWidth, -99, 999);
    p.plotAs = clampInt(p.plotAs, 0, 2);
    if (p.grouping != 'D' && p.grouping != 'G' && p.grouping != 'C' && p.grouping != 'S')
        p.grouping = 'D';
    p.plotType = clampInt(p.plotType, 1, 12);
    p.calculation = clampInt(p.calculation, 1, 4);
    // 1 sorts by highest occurrence, 2 by lowest and 5 by name; other values become 1.
    if (p.sortOrder != 1 && p.sortOrder != 2 && p.sortOrder != 5)
        p.sortOrder = 1;
    // Flags are reduced to exactly 0 or 1 because some tests compare with 1, such as preferredName
    // == 1, where a stored 2 would count as off.
    for (int* flag : {&p.showAbundanceValues, &p.showOutOfRange, &p.deriveCounts, &p.showCategory,
                      &p.adjustClashing, &p.symbolicSampleTypes, &p.showAuthor, &p.showCode, &p.alphanumericCode,
                      &p.nameAsRecorded, &p.preferredName, &p.preferredName2, &p.italicNames, &p.markBarren,
                      &p.showCuttings, &p.showSidewallCores, &p.showCores, &p.showTopBaseRange, &p.showFlags,
                      &p.allAnalysts, &p.useColours, &p.inSitu, &p.reworked, &p.caved, &p.questionable,
                      &p.withinDepthRange, &p.includeSubCategories, &p.normaliseWeight, &p.useSplitFactor,
                      &p.sawtoothEnhanced, &p.alphabeticKey, &p.useSampleColours, &p.analystInHeader,
                      &p.numbersOutside, &p.showGrid, &p.useSymbols})
        *flag = *flag ? 1 : 0;
    for (int* id : {&p.filterGroupId, &p.highlightGroupId, &p.calcGroupSetId, &p.colourGroupSetId})
        *id = clampInt(*id, 0, 999999999);
    if (p.minusCategory.size() > 5)
        p.minusCategory.resize(5);
    // The finite test has to come first, since std::clamp hands a NaN straight back.
    p.standardWeight = std::clamp(std::isfinite(p.standardWeight) ? p.standardWeight : 100.0f, 0.0f, 99999.0f);
    p.enhancementFactor = clampInt(p.enhancementFactor, 1, 999);
    p.nameFontSize = std::clamp(std::isfinite(p.nameFontSize) ? p.nameFontSize : 3.0f, 0.5f, 99.0f);
    // The layout reads this field, not the record, so the two are brought into step here.
    columnWidth = static_cast<float>(p.columnWidth);
}

// ---------------------------------------------------------------- plotted lists

std::unordered_map<int, TaxonPanel::RangeEnds> TaxonPanel::rangeEnds(bool window, const std::string& analyst) const
{
    // Maps each taxon id to its highest and lowest record in the panel's discipline. A taxon
    // without a qualifying record has no entry, which occurrenceSort takes as no depth at all.
    std::unordered_map<int, RangeEnds> ends;
    if (!well)
        return ends;
    float top = topDepth, base = baseDepth;
    // Elevation wells hold depths with the opposite sign, so the range is negated and its ends
    // change places: a panel from -100 to 50 looks for samples from -50 to 100.
    if (elevation) {
        top = std::min(-topDepth, -baseDepth);
        base = std::max(-topDepth, -baseDepth);
    }
    // Sample depths are fetched in metres below, so the range has to be in metres as well.
    top = feetToMetres(top, units);
    base = feetToMetres(base, units);
    const int inSitu = properties_.inSitu;
    for (Sample* s : well->samples.samples()) {
        const double depth = s->getDepth('M', 0, 1);
        // The margin of 0.01 m keeps samples lying on an end of the range from being lost to
        // rounding.
        if (window && !(top - 0.01 < depth && depth < base + 0.01))
            continue;
        if (!analyst.empty() && !s->hasAnalyst(analyst))
            continue;
        for (auto& d : s->details) {
            if (d->disc != discipline || (!analyst.empty() && d->analyst != analyst))
                continue;
            for (auto& o : d->occurrences) {
                RangeEnds& e = ends[o.spec_id];
                // With "In situ", a reworked top or a caved base counts only
                // for a taxon that has no other record.
                e.top.take(s, depth, inSitu && o.status == 'R', true);
                e.base.take(s, depth, inSitu && o.caved == 'C', false);
            }
        }
    }
    return ends;
}

// Keeps two candidates for one end of a range: the best record free of doubt, and the best of all
// records. If a reworked record lies at 900 and a plain one at 1000, trusted holds 1000 and any
// holds 900; occurrenceSort uses 1000, and would fall back on 900 only if there were no plain
// record.
void TaxonPanel::RangeEnd::take(Sample* s, double depth, bool doubtful, bool highest)
{
    // The comparison is strict, so of two samples at equal depth the one seen first is kept.
    auto better = [highest](double a, Sample* held, double b) { return !held || (highest ? a < b : a > b); };
    if (!doubtful && better(depth, trusted, trustedDepth)) {
        trusted = s;
        trustedDepth = depth;
    }
    if (better(depth, any, anyDepth)) {
        any = s;
        anyDepth = depth;
    }
}

// Sorts the list in place and returns how many of its leading taxa are to be plotted. For the
// depth orders, taxa without a record go to the end and are not counted, so callers must stop at
// the returned number.
int TaxonPanel::occurrenceSort(TaxonList& list)
{
    if (!well)
        return 0;
    // Name order first; equal depths keep it.
    list.sort(list.sortMode != 0 ? list.sortMode : 1, -1);
    std::vector<Taxon*> taxa = list.taxa();
    const int key = properties_.sortOrder;
    // Name order is already in place here, and all taxa count, with or without a record in range.
    if (key == 5 || taxa.size() < 2)
        return static_cast<int>(taxa.size());
    // Records are narrowed to one analyst only when exactly one is chosen; with several, the ends
    // come from the records of all analysts.
    const bool oneAnalyst = !properties_.allAnalysts && properties_.analysts.size() == 1;
    const auto ends =
        rangeEnds(properties_.withinDepthRange, oneAnalyst ? properties_.analysts.front() : std::string());
    const bool highest = key != 2;
    // A placeholder beyond real depths sends taxa without records to the end in either direction.
    // The test against 99998 below tells them from real depths.
    const double none = highest ? 99999.0 : -99999.0;
    std::vector<std::pair<double, Taxon*>> depths;
    depths.reserve(taxa.size());
    for (Taxon* t : taxa) {
        auto found = ends.find(t->id());
        double depth = none;
        if (found != ends.end()) {
            const RangeEnd& end = highest ? found->second.top : found->second.base;
            // A record free of doubt wins even when a doubtful one lies further out.
            depth = end.trusted ? end.trustedDepth : end.anyDepth;
        }
        depths.emplace_back(depth, t);
    }
    std::stable_sort(depths.begin(), depths.end(),
                     [highest](auto& a, auto& b) { return highest ? a.first < b.first : a.first > b.first; });
    int result = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        taxa[i] = depths[i].second;
        if (highest ? depths[i].first < 99998.0 : depths[i].first >= -99998.0)
            ++result;
    }
    // The order is written back to the caller's list, so the callers that read chartTaxa.taxa()
    // afterwards see it sorted.
    list.assign(taxa);
    return result;
}

// Looks for the group among those already held, then probes for it, and adds it only if the probe
// finds a name. Null means either that no group is chosen or that the group no longer exists; as a
// filter, both leave the list unfiltered.
Txgroup* TaxonPanel::knownGroup(int groupId) const
{
    if (groupId == 0)
        return nullptr;
    if (Txgroup* held = groupList.findOrAdd(groupId, 0))
        return held;
    // A group that is gone is not made up as an empty one.
    Txgroup probe(groupId, 0);
    if (probe.name() == "**UNKNOWN**")
        return nullptr;
    return groupList.findOrAdd(groupId, 1);
}

// Builds the plotted list from the chart's taxa in sorted order, keeping those that pass the given
// test. occurrenceSort must run before taxa() is read, because it reorders chartTaxa and supplies
// the cut-off n.
void TaxonPanel::rebuildPlotted(int (TaxonPanel::*test)(Taxon&) const)
{
    plotted.clear();
    needsResort = true;
    const int n = occurrenceSort(chartTaxa);
    const std::vector<Taxon*> taxa = chartTaxa.taxa();
    Txgroup* filter = knownGroup(properties_.filterGroupId);
    for (int i = 0; i < n && i < static_cast<int>(taxa.size()); ++i) {
        Taxon* t = taxa[i];
        if (!(this->*test)(*t))
            continue;
        // The filter group works by exclusion: its members are left off the panel.
        if (filter && filter->contains(t->id(), 1))
            continue;
        plotted.push_back(t);
    }
    // widths runs parallel to plotted, index by index, so it is resized whenever the list changes;
    // layout then fills it.
    widths.assign(plotted.size(), 0.0f);
    layout();
}

int TaxonPanel::passesGroup(Taxon& taxon) const
{
    if (!group)
        return 0;
    if (group->contains(taxon.id(), 1))
        return 1;
    // With preferred names on, a taxon also passes when the name it is replaced by belongs to the
    // group, even if its own id does not.
    return properties_.preferredName && taxon.preferredTaxon() && group->contains(taxon.preferredTaxon()->id(), 1);
}

int TaxonPanel::passesCategory(Taxon& taxon) const
{
    const std::string& mnemonic = taxon.category();
    if (mnemonic == category)
        return 1;
    // With sub-categories included, the chosen code works as a prefix: 'AB' also lets 'ABC'
    // through, but not 'AC'.
    return properties_.includeSubCategories && beginsWith(mnemonic, category);
}

void TaxonPanel::rebuildForGroup()
{
    rebuildPlotted(&TaxonPanel::passesGroup);
}

// Lists taxa by membership of the groups in the set. Unlike the other lists, this one can hold the
// same taxon several times, once for each group that contains it.
void TaxonPanel::rebuildForGroupSet()
{
    if (properties_.grouping != 'S' || !groupingSet)
        return;
    plotted.clear();
    needsResort = true;
    const int n = occurrenceSort(chartTaxa);
    const std::vector<Taxon*> taxa = chartTaxa.taxa();
    const std::vector<Txgroup*> groups = groupingSet->groups();
    Txgroup* filter = knownGroup(properties_.filterGroupId);
    for (int i = 0; i < n && i < static_cast<int>(taxa.size()); ++i) {
        Taxon* t = taxa[i];
        if (filter && filter->contains(t->id(), 1))
            continue;
        // There is no break after a match: a taxon in two groups gets two columns, and totalOf
        // counts its value twice through listedCounts.
        for (Txgroup* g : groups) {
            const bool holds = g->contains(t->id(), 1) ||
                               (properties_.preferredName && t->preferredTaxon() &&
                                g->contains(t->preferredTaxon()->id(), 1));
            if (holds)
                plotted.push_back(t);
        }
    }
    // The set takes the place of the single group, so writeAttributes then stores 0 in the group
    // field.
    group = nullptr;
    widths.assign(plotted.size(), 0.0f);
    layout();
}

// Codes 'D' and 'S' list the whole discipline at once. For 'G' and 'C' only the code is stored,
// and the list is built by setGroup or setCategory, which must therefore be called after it.
void TaxonPanel::setGrouping(char code, int force)
{
    const char current = properties_.grouping;
    // Without force, a code already in effect does nothing, which saves a rebuild.
    if ((code == 'D' && (current != 'D' || force)) || (code == 'S' && (current != 'S' || force))) {
        properties_.grouping = code;
        rebuildPlotted(&TaxonPanel::passesDiscipline);
        return;
    }
    properties_.grouping = code;
}

void TaxonPanel::setGroup(Txgroup* newGroup)
{
    // The panel borrows this pointer and does not delete it. A null clears the selection but
    // leaves the plotted list as it is.
    group = newGroup;
    if (!group)
        return;
    group->abbreviation();
    if (properties_.grouping == 'G')
        rebuildForGroup();
}

void TaxonPanel::setGroupById(int groupId)
{
    if (groupId == 0)
        return;
    Txgroup* found = knownGroup(groupId);
    // A group that no longer exists is reported, and the present selection stays.
    if (!found) {
        reportDbError("Warning: Taxon group (no. " + std::to_string(groupId) + ") for panel no. " +
                      std::to_string(panelNumber) + " '" + title + "' no longer exists." +
                      (well ? " Well name: " + well->name() + "." : std::string()) +
                      " Reselect the group for this panel.");
        return;
    }
    setGroup(found);
}

void TaxonPanel::setGroupingSet(std::unique_ptr<TxgroupList> set)
{
    // The panel takes ownership of the set. A null is allowed and removes the one held.
    groupingSet = std::move(set);
    if (groupingSet)
        groupingSet->sort(0);
}

void TaxonPanel::loadGroupingSetColours()
{
    if (!groupingSet)
        return;
    for (Txgroup* g : groupingSet->groups())
        g->loadColour();
}

void TaxonPanel::setCategory(const char* code)
{
    if (!code) {
        category.clear();
        return;
    }
    // Codes are cut to five characters. An empty code is stored without a rebuild, since as a
    // prefix it would match all taxa when sub-categories are included.
    category = std::string(code).substr(0, 5);
    if (category.empty() || properties_.grouping != 'C')
        return;
    rebuildPlotted(&TaxonPanel::passesCategory);
}

// Keeps the held set in step with an id: 0 drops it, another id replaces it, and the same id
// leaves it alone. layout calls this each time, so an unchanged set must not be filled again.
void TaxonPanel::applyGroupSetById(int id, std::unique_ptr<TxgroupList>& held)
{
    if (id == 0) {
        held.reset();
        return;
    }
    if (held && held->groupSetId != id)
        held.reset();
    if (!held) {
        held = std::make_unique<TxgroupList>(id, 0);
        held->fillFromSet(groupList);
    }
}

void TaxonPanel::setColourGroupSet()
{
    applyGroupSetById(properties_.colourGroupSetId, colourGroupSet);
}

void TaxonPanel::applySynonymSchemes()
{
    // Synonymy is applied here only when individual taxa are plotted, that is when plotAs is 0.
    if (properties_.plotAs != 0)
        return;
    if (properties_.preferredName == 1) {
        // The scheme is applied to chartTaxa before the merge, which is given that same list.
        chartTaxa.applySynonymy(SYN_SCH, 0);
        if (CH_MSYN && well)
            well->mergeSynonyms(discipline, std::string(), chartTaxa);
    }
    if (properties_.preferredName2 == 1)
        chartTaxa.applySecondSynonymy(ASYN_SCH, 0);
}

// ---------------------------------------------------------------- stored text

void TaxonPanel::writeAttributes(std::string& text)
{
    // A missing well is reported, but the text is still written, with 0 in the well field.
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in TaxonPanel");
    std::string settings;
    if (properties_.write(settings)) {
        storedSettings = settings;
    } else {
        // Refused (and said so): the settings last stored stand, or the defaults.
        settings = storedSettings;
        if (settings.empty())
            taxaProperties().write(settings);
    }
    std::string analysts;
    properties_.writeAnalysts(analysts);
    // The base class writes its part first, and the fields of this panel are then put into the
    // same text.
    PanelBase::writeAttributes(text);
    namespace f = taxonField;
    StoredTextWriter out(text);
    out.put(f::settings, settings);
    out.put(f::columnWidth, static_cast<int>(columnWidth));
    out.put(f::discipline, discipline ? discipline : 'M');
    out.put(f::group, group ? group->id() : 0);
    out.put(f::category, category.empty() ? "^^^^" : category);
    out.put(f::well, wellId);
    out.put(f::grouping, properties_.grouping);
    out.put(f::analysts, analysts);
    out.put(f::depthMode, depthMode);
    out.put(f::groupSet, groupingSet ? groupingSet->groupSetId : 0);
}

// Rebuilds a panel from stored fields, in an order that matters: properties, range, well and data,
// synonyms, grouping, then the group or category that the grouping selects. Returns null if the
// settings are absent or the panel ends up less than 1 wide.
std::unique_ptr<PanelBase> TaxonPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = taxonField;
    if (!fields.present(f::settings))
        return nullptr;
    taxaProperties record;
    const std::string settings = fields.get(f::settings);
    record.parse(settings);
    if (fields.present(f::analysts))
        record.parseAnalysts(fields.get(f::analysts));
    auto panel = std::make_unique<TaxonPanel>(context.y);
    // The properties come first because loading the well already consults them for synonyms, sort
    // order and grouping.
    panel->setProperties(record);
    // The text is kept as it was read, so that writeAttributes can fall back on it if the record
    // is refused.
    panel->storedSettings = settings;
    const int well = context.wellFrom(fields, f::well);
    panel->setRangeAndWidth(static_cast<float>(fields.get(f::columnWidth)), context.top, context.base, context.scale,
                            context.units);
    panel->setWellDiscipline(well, fields.get(f::discipline));
    panel->applySynonymSchemes();
    const char grouping = fields.get(f::grouping);
    // Grouping 'S' has to wait until its set has been loaded further down.
    if (grouping != 'S')
        panel->setGrouping(grouping, 0);
    panel->setGroupById(fields.get(f::group));
    const std::string code = fields.get(f::category);
    if (code != "^^^^")
        panel->setCategory(code.c_str());
    panel->setName(context.title);
    if (panel->width < 1.0f)
        return nullptr;
    // The layout so far used the default depth mode. A different stored mode changes both the
    // height and the row positions, so setPanelUnits is called with unchanged units for its height
    // calculation, and the samples are prepared again.
    if (fields.present(f::depthMode)) {
        const int mode = fields.get(f::depthMode);
        if (mode != panel->depthMode) {
            panel->depthMode = mode;
            panel->setPanelUnits(panel->units);
            panel->prepareSamples();
        }
    }
    if (fields.present(f::groupSet)) {
        const int setId = fields.get(f::groupSet);
        if (setId != 0) {
            auto set = std::make_unique<TxgroupList>(setId, 0);
            set->fillFromSet(groupList);
            // A set without groups is taken to be gone. It is reported but still installed, so the
            // panel keeps its id.
            if (set->count() == 0) {
                std::string text = "Warning: Group set (no. " + std::to_string(setId) + ") for panel no. " +
                                   std::to_string(context.panelNumber) + " '" + context.title +
                                   "' no longer exists.";
                if (panel->well)
                    text += "Well name: " + panel->well->name() + ".";
                reportDbError(text + " Reselect group set for this panel\n(See Pellaven chart manager for a chart "
                                     "panel list)");
            }
            panel->setGroupingSet(std::move(set));
            // The rebuild is forced because the settings may already have put 'S' in the record;
            // an unforced call would then find no change and do nothing.
            panel->setGrouping(grouping, 1);
            panel->loadGroupingSetColours();
        }
    } else if (grouping == 'S') {
        // Grouping 'S' without a stored set field cannot be resolved, so the panel falls back to
        // the whole discipline.
        panel->setGrouping('D', 0);
    }
    panel->setColourGroupSet();
    return panel;
}

// ---------------------------------------------------------------- samples

float TaxonPanel::sampleDepth(const Sample& sample) const
{
    // The depth is in panel units, and is the corrected one when either correction setting is on.
    // Elevations are negated so that values grow down the panel: 50 becomes -50, and can be
    // compared with topDepth and baseDepth directly.
    const float depth = static_cast<float>(sample.getDepth(units, 0, CH_CORECR || CH_OTHERCR ? 1 : 0));
    return elevation ? -depth : depth;
}

// Decides whether one analysis is drawn. It must match the discipline, lie in the range, be of a
// sample type that is switched on, hold occurrences or be marked barren, and come from a chosen
// analyst.
bool TaxonPanel::sampleAccepted(const Sample& sample, char disc, const std::string& analyst) const
{
    if (disc != discipline)
        return false;
    const Sample::Smpdtl* detail = sample.findDetail(disc, analyst);
    if (!detail)
        return false;
    const float depth = sampleDepth(sample);
    if (depth < topDepth - 0.01f || depth > baseDepth + 0.01f)
        return false;
    const std::string& type = sample.getType();
    // Sample types other than 'SC' and 'CO' follow the cuttings switch.
    const int shown = type == "SC" ? properties_.showSidewallCores
                      : type == "CO" ? properties_.showCores
                                     : properties_.showCuttings;
    if (!shown)
        return false;
    // An analysis without occurrences is kept only when it is recorded as barren, since that is a
    // result in itself.
    if (detail->barren != 'Y' && detail->occurrences.empty())
        return false;
    // An analysis that names no analyst cannot be matched with the chosen ones, so it is let
    // through.
    if (properties_.allAnalysts || analyst.empty())
        return true;
    return std::find(properties_.analysts.begin(), properties_.analysts.end(), analyst) !=
           properties_.analysts.end();
}

// Gathers the analyses to draw, from top to bottom. prepareSamples stores its positions in this
// same order, so index i means the same row in both. The pointers lead into the well's own data
// and must not be kept once the discipline is unloaded.
std::vector<TaxonPanel::Analysis> TaxonPanel::acceptedAnalyses() const
{
    std::vector<Analysis> out;
    if (!well)
        return out;
    for (Sample* s : well->samples.samples())
        for (auto& d : s->details)
            if (sampleAccepted(*s, d->disc, d->analyst))
                out.push_back({s, d.get()});
    // Down the panel: an elevation well's samples are held highest last, and
    // the label spreading and the lines between samples go top to bottom.
    std::stable_sort(out.begin(), out.end(), [this](const Analysis& a, const Analysis& b) {
        return sampleDepth(*a.sample) < sampleDepth(*b.sample);
    });
    return out;
}

// Works out the row positions and the source and analyst texts. It has to run again after a change
// to the range, scale, units, depth mode or sample selection, or the positions no longer match
// acceptedAnalyses.
void TaxonPanel::prepareSamples()
{
    // Clearing comes before the well test, so a panel without a well keeps nothing from an earlier
    // one.
    positions.clear();
    truePositions.clear();
    sourceText.clear();
    analystsText.clear();
    if (!well)
        return;
    // The top of the range goes through the same depth mapping as the samples, so the top of the
    // panel falls at position 0.
    const float origin = well->scaleDepth(depthMode, feetToMetres(topDepth, units), 'M', std::string(), 1);
    for (const Analysis& a : acceptedAnalyses()) {
        const float metres = feetToMetres(sampleDepth(*a.sample), units);
        const float mapped = well->scaleDepth(depthMode, metres, 'M', a.sample->getType(), 1);
        positions.push_back(depthSpanToChartMm(mapped - origin, scale, 'M'));
        const std::string& source = a.detail->source;
        // A source already found in the text is not repeated, whatever its case. Analysts are
        // checked against the source text too, so one named there does not appear again.
        if (!source.empty() && !containsCaseBlind(sourceText, source))
            sourceText += (sourceText.empty() ? "" : ",") + source;
        const std::string& analyst = a.detail->analyst;
        if (!analyst.empty() && !containsCaseBlind(analystsText, analyst) && !containsCaseBlind(sourceText, analyst))
            analystsText += (analystsText.empty() ? "" : ",") + analyst;
    }
    // The true positions are saved before labels are spread apart, because spreading overwrites
    // positions in place.
    truePositions = positions;
    if (properties_.adjustClashing)
        spreadDepthLabels(static_cast<int>(positions.size()), well, topDepth, baseDepth, positions.data(), depthMode,
                          units, scale, nullptr, true);
}

// ---------------------------------------------------------------- values

float TaxonPanel::occurrenceValue(const Sample::Smpdtl& detail, const Fssabnd& o, bool statusFilter,
                                  bool& plus) const
{
    // Turns one occurrence into a number: first the status filter, then the count by the chosen
    // method, then the weight correction. plus reports an abundance text that begins with '+'.
    const taxaProperties& p = properties_;
    plus = false;
    // Callers pass false when they have already tested the status, as addToCell does, or when they
    // want all records.
    if (statusFilter) {
        const bool reworked = o.status == 'R', caved = o.caved == 'C';
        // The switches combine strictly: a record both reworked and caved needs both switches on,
        // while the in-situ switch applies only to records that are neither.
        if ((reworked && !p.reworked) || (!reworked && !caved && !p.inSitu) || (caved && !p.caved) ||
            (o.ident_type == '?' && !p.questionable))
            return 0.0f;
    }
    float count;
    // Here each occurrence counts as 1 whatever its abundance, so weight correction is skipped as
    // well.
    if (p.plotAs == 2)
        count = 1.0f;
    else if (p.deriveCounts && p.useSplitFactor)
        count = float(o.getCount(detail.abnsch_id, detail.coarse, detail.medium, detail.fine));
    else if (p.deriveCounts)
        count = float(o.getTotalCount(detail.abnsch_id));
    else if (p.useSplitFactor)
        count = float(o.getSplitCount(detail.coarse, detail.medium, detail.fine));
    else
        count = float(o.medium + o.coarse + o.fine);
    // Scales the count to the standard weight: 30 specimens in a weight of 50 become 60 at a
    // standard of 100. A weight near zero is treated as not recorded, which also avoids dividing
    // by it.
    if (p.plotAs != 2 && p.normaliseWeight && detail.weight >= tiny)
        count = count * p.standardWeight / detail.weight;
    plus = beginsWith(o.getAbundanceText(detail.abnsch_id, 1), "+");
    return count;
}

// Sums the records of one taxon, which may occur several times in an analysis. plus is only ever
// raised here, not cleared, so the caller must set it to false first.
float TaxonPanel::analysisValue(const Sample::Smpdtl& detail, int taxonId, bool& plus) const
{
    float sum = 0.0f;
    for (const auto& o : detail.occurrences) {
        if (o.spec_id != taxonId)
            continue;
        bool p = false;
        sum += occurrenceValue(detail, o, true, p);
        plus = plus || p;
    }
    return sum;
}

// Counts how many columns a taxon has in the list, which is more than one when several groups of a
// set hold it.
std::unordered_map<int, int> TaxonPanel::listedCounts(const std::vector<Taxon*>& taxa)
{
    std::unordered_map<int, int> listed;
    for (Taxon* t : taxa)
        ++listed[t->id()];
    return listed;
}

// Totals the listed taxa only, weighted by their number of columns: a value of 5 for a taxon
// listed twice adds 10.
float TaxonPanel::totalOf(const Sample::Smpdtl& detail, const std::unordered_map<int, int>& listed, bool& plus) const
{
    plus = false;
    float total = 0.0f;
    for (const auto& o : detail.occurrences) {
        auto found = listed.find(o.spec_id);
        if (found == listed.end())
            continue;
        bool p = false;
        total += occurrenceValue(detail, o, true, p) * float(found->second);
        plus = plus || p;
    }
    return total;
}

float TaxonPanel::panelTotal(const Sample::Smpdtl& detail, bool& plus) const
{
    return totalOf(detail, listedCounts(plotted), plus);
}

// Gives the base for percentages over the whole analysis, whether or not its taxa are plotted. The
// calculation code decides which occurrences count.
float TaxonPanel::sampleTotal(const Sample::Smpdtl& detail) const
{
    const taxaProperties& p = properties_;
    float total = 0.0f;
    bool plus = false;
    // Calculation 3 leaves out taxa whose category begins with minusCategory, and taxa absent from
    // the chart's list. It ignores the status switches, hence the false passed below.
    if (p.calculation == 3 && !p.minusCategory.empty()) {
        const std::vector<Taxon*> taxa = chartTaxa.taxa();
        for (const auto& o : detail.occurrences) {
            auto found = std::find_if(taxa.begin(), taxa.end(), [&](Taxon* t) { return t->id() == o.spec_id; });
            if (found == taxa.end() || beginsWith((*found)->category(), p.minusCategory))
                continue;
            total += occurrenceValue(detail, o, false, plus);
        }
        return total;
    }
    for (const auto& o : detail.occurrences) {
        // Calculation 4 counts only species in the calculation group set; if no set is held, the
        // test is skipped and all species count.
        if (p.calculation == 4 && calcGroupSet && !calcGroupSet->containsSpecies(o.spec_id, CH_MSYN))
            continue;
        total += occurrenceValue(detail, o, p.calculation != 3, plus);
    }
    return total;
}

float TaxonPanel::coilingTotals(const Sample::Smpdtl& detail, float& dextral) const
{
    return coilingTotals(detail, plotted, dextral);
}

// Adds up the taxa that carry a coiling suffix and, separately, those among them with the marker:
// values of 6 with it and 4 without return 10 and set dextral to 6.
float TaxonPanel::coilingTotals(const Sample::Smpdtl& detail, const std::vector<Taxon*>& taxa, float& dextral) const
{
    dextral = 0.0f;
    float total = 0.0f;
    for (Taxon* t : taxa) {
        if (!t->coilingSuffix())
            continue;
        bool plus = false;
        const float value = analysisValue(detail, t->id(), plus);
        total += value;
        if (t->coilingMarker())
            dextral += value;
    }
    return total;
}

TaxonCell TaxonPanel::cellValue(const Sample::Smpdtl& detail, const Taxon& taxon) const
{
    TaxonCell cell;
    for (const auto& o : detail.occurrences)
        if (o.spec_id == taxon.id())
            addToCell(cell, detail, o);
    return cell;
}

// Fills the cells of one analysis in a single pass. A species whose records are all filtered out
// still gets an entry, so a found entry does not mean there is something to draw.
std::unordered_map<int, TaxonCell> TaxonPanel::cellValues(const Sample::Smpdtl& detail) const
{
    std::unordered_map<int, TaxonCell> cells;
    for (const auto& o : detail.occurrences)
        addToCell(cells[o.spec_id], detail, o);
    return cells;
}

// Adds one occurrence to a cell. Repeated records of a taxon accumulate their values, while the
// abundance text is taken from the first included record that has one.
void TaxonPanel::addToCell(TaxonCell& cell, const Sample::Smpdtl& detail, const Fssabnd& occurrence) const
{
    const taxaProperties& p = properties_;
    const Fssabnd* o = &occurrence;
    bool included = true;
    // A reworked mark is set only when other kinds are shown beside reworked ones; if they are the
    // only kind, the mark would tell the reader nothing. The caved test works the same way.
    if (o->status == 'R') {
        if (!p.reworked)
            included = false;
        else if (p.inSitu || p.caved)
            cell.marks |= markReworked;
    } else if (!p.inSitu && o->caved != 'C') {
        included = false;
    }
    if (o->caved == 'C') {
        if (!p.caved)
            included = false;
        else if (p.inSitu || p.reworked)
            cell.marks |= markCaved;
    }
    if (o->ident_type == '?') {
        if (!p.questionable)
            included = false;
        else if (p.inSitu || p.reworked || p.caved)
            cell.marks |= markQuestionable;
    }
    if (!included)
        return;
    bool plus = false;
    // The status tests have been made above, so the filter in occurrenceValue is switched off.
    cell.value += occurrenceValue(detail, *o, false, plus);
    if (o->ident_type == '?')
        cell.marks |= markQuestionable;
    if (cell.abundance.empty())
        cell.abundance = o->getAbundanceText(detail.abnsch_id, 1).substr(0, 11);
    // A record with no positive value and no abundance text, or just a '+' one, would leave
    // nothing to draw by size, so it is marked as present.
    if (cell.value <= 0.0f && (cell.abundance.empty() || beginsWith(cell.abundance, "+")))
        cell.marks |= markPresent;
}

// ---------------------------------------------------------------- layout

void TaxonPanel::layout()
{
    // The calculation set must be up to date first, because computeColumnWidths reaches it through
    // sampleTotal.
    applyGroupSetById(properties_.calcGroupSetId, calcGroupSet);
    empty = false;
    float w = 0.0f;
    // Only individual taxa have columns of their own; the other plots take the single columnWidth.
    if (properties_.plotAs != 0) {
        w = columnWidth;
    } else if (!plotted.empty()) {
        computeColumnWidths();
        for (float c : widths)
            w += c;
    }
    taxaWidth = w;
    // Each option shown in the sampling column adds its room: with range, barren marks and chosen
    // analysts it is 22 + 12 + 2 + 8.5 = 44.5.
    samplingWidth = 22.0f + (properties_.showTopBaseRange ? 12.0f : 0.0f) + (properties_.markBarren ? 2.0f : 0.0f) +
                    (properties_.allAnalysts ? 0.0f : 8.5f);
    if (properties_.samplingColumn == 1 || properties_.samplingColumn == 2)
        w += samplingWidth;
    else if (properties_.samplingColumn == 3)
        w += 2.0f * samplingWidth;
    // A panel with next to no width is given the sampling width and flagged as empty, so that it
    // can still be seen and picked.
    if (w < 2.0f) {
        w = samplingWidth;
        empty = true;
    }
    width = w;
}

// Makes each column as wide as its largest value in the accepted analyses requires. Taxa without a
// value to show keep width 0, unless out-of-range taxa are to be shown.
void TaxonPanel::computeColumnWidths()
{
    const taxaProperties& p = properties_;
    widths.assign(plotted.size(), 0.0f);
    const bool unitTypes = p.plotType == 1 || p.plotType == 2 || p.plotType == 6 || p.plotType == 7;
    // A taxon found anywhere in the well gets at least one unit here. For plot types of fixed
    // width that is already the final answer.
    if (p.showOutOfRange && well) {
        for (std::size_t i = 0; i < plotted.size(); ++i)
            if (well->samples.hasOccurrenceInRange(plotted[i]->id(), discipline, std::string(), -99999.0f, 99999.0f))
                widths[i] = unitWidth;
        if (unitTypes)
            return;
    }
    // A full scale of 0 or less would divide by zero: such a value fills the column.
    const float fullScale = p.fullScale > 0 ? float(p.fullScale) : 0.0f;
    const std::unordered_map<int, int> listed = listedCounts(plotted);
    for (const Analysis& a : acceptedAnalyses()) {
        bool plus = false;
        // Calculation 2 takes percentages of the plotted taxa, the others of the whole analysis.
        // The listed counts are built once, outside the loop.
        const float total = p.calculation == 2 ? totalOf(*a.detail, listed, plus) : sampleTotal(*a.detail);
        const std::unordered_map<int, TaxonCell> cells = cellValues(*a.detail);
        for (std::size_t i = 0; i < plotted.size(); ++i) {
            auto found = cells.find(plotted[i]->id());
            if (found == cells.end())
                continue;
            const TaxonCell& cell = found->second;
            // Skips the empty entries that cellValues leaves for species whose records were
            // filtered out.
            if (cell.value <= 0.0f && cell.abundance.empty())
                continue;
            if (unitTypes) {
                widths[i] = std::max(widths[i], unitWidth);
                continue;
            }
            float value = cell.value;
            // From calculation 2 upwards the value becomes a percentage. A total of zero gives 0
            // instead of a division by zero.
            if (p.calculation >= 2)
                value = total > 0.0f ? value * 100.0f / total : 0.0f;
            // The value is capped at the full scale and turned into a width: 25 on a full scale of
            // 50 with columnWidth 20 gives 10.
            const float candidate =
                fullScale > 0.0f ? std::min(value, fullScale) / fullScale * columnWidth : columnWidth;
            widths[i] = std::max(widths[i], candidate);
            // Widths are rounded up to whole units: with a unit of 3.5, a width of 10 leaves 3
            // over and so grows by 0.5 to 10.5.
            const float rest = std::fmod(widths[i], unitWidth);
            if (rest > tiny)
                widths[i] += unitWidth - rest;
            // An abundance text needs a column to stand in even when its value is 0.
            if (!cell.abundance.empty())
                widths[i] = std::max(widths[i], unitWidth);
        }
    }
}

std::string TaxonPanel::statusFilterNote() const
{
    const taxaProperties& p = properties_;
    // With all four kinds shown nothing is being held back, so no note is needed. In-situ and
    // caved alone give 'In-Situ,Caved occurrences'.
    if (p.inSitu && p.reworked && p.caved && p.questionable)
        return std::string();
    std::string text;
    auto add = [&](int on, const char* word) {
        if (!on)
            return;
        if (!text.empty())
            text += ",";
        text += word;
    };
    add(p.inSitu, "In-Situ");
    add(p.reworked, "Reworked");
    add(p.caved, "Caved");
    add(p.questionable, "'?'");
    return text + " occurrences";
}

std::string TaxonPanel::sourceAnalystText() const
{
    // The texts come from prepareSamples and are only as current as its last run.
    if (!properties_.analystInHeader || (sourceText.empty() && analystsText.empty()))
        return std::string();
    std::string text;
    if (!sourceText.empty())
        text = chartLabel("Data Source") + ": " + sourceText;
    if (!analystsText.empty())
        text += (text.empty() ? "" : " / ") + chartLabel("Analyst(s)") + ": " + analystsText;
    return text;
}

// Black unless sample colours are on. Cores and sidewall cores then have fixed colours, and the
// panel's own colour applies to the remaining types if the caller asks for it.
zColor TaxonPanel::sampleColour(const Sample& sample, bool usePanelColour) const
{
    if (!properties_.useSampleColours)
        return zColor(0, 0, 0);
    if (sample.getType() == "CO")
        return coreSampleColour;
    if (sample.getType() == "SC")
        return sidewallCoreColour;
    return usePanelColour ? properties_.colour : zColor(0, 0, 0);
}

void TaxonPanel::readForPaint()
{
    PanelBase::readForPaint();
    // The abundance schemes of the analyses drawn; one without a scheme is
    // drawn by the first. A failed read is not tried again for each analysis.
    const long failuresBefore = failureCount();
    // The schemes found are not kept here; the calls are made so that reading happens before
    // painting. After a failure the method returns at once, and the user colours are not read
    // either.
    for (const Analysis& a : acceptedAnalyses()) {
        const int id = a.detail->abnsch_id;
        findAbundanceScheme(id);
        if (id == 0)
            findAbundanceScheme(1);
        if (failureCount() != failuresBefore)
            return;
    }
    readUserColours();
}

// Lists the schemes in use once each, in the order they first occur down the panel. The pointers
// are borrowed, so a caller that wants to keep a scheme has to copy it.
std::vector<Abns*> TaxonPanel::usedSymbols() const
{
    std::vector<Abns*> used;
    for (const Analysis& a : acceptedAnalyses()) {
        const int id = a.detail->abnsch_id;
        if (id <= 0)
            continue;
        // The number is compared again after the lookup, so a scheme returned under another number
        // is not listed.
        if (std::none_of(used.begin(), used.end(), [&](Abns* s) { return s->scheme_id == id; }))
            if (Abns* scheme = findAbundanceScheme(id); scheme && scheme->scheme_id == id)
                used.push_back(scheme);
    }
    return used;
}

std::string TaxonPanel::usedSymbolsText() const
{
    std::string text;
    for (Abns* s : usedSymbols())
        text += (text.empty() ? "" : ",") + s->name();
    return text;
}

// Finds the row nearest the pointer, then the column under it, and describes what that sample
// holds of that taxon. It gives an empty text away from the rows, and only the sample's depth and
// analyst when no taxon is found.
std::string TaxonPanel::describeOccurrence(float px, float py)
{
    std::string text;
    const std::vector<Analysis> analyses = acceptedAnalyses();
    const float origin = depthOriginY(y, headerHeight);
    // The nearest row: spread rows stand closer than the reach.
    std::size_t index = analyses.size();
    // The pointer must be less than 2.5 from a row. Each closer row narrows the limit, so the
    // nearest wins, and the upper one on a tie.
    float nearest = 2.5f;
    // positions is matched to analyses by index, so the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < analyses.size() && i < positions.size(); ++i)
        if (const float off = std::fabs(origin + positions[i] - py); off < nearest) {
            nearest = off;
            index = i;
        }
    if (index >= analyses.size())
        return text;
    const Sample& s = *analyses[index].sample;
    const Sample::Smpdtl& d = *analyses[index].detail;
    const bool corrected = CH_CORECR || CH_OTHERCR;
    const char wellType = well ? well->type : 'W';
    text = " " + s.formatDepthRange(wellType, units, 0, properties_.showTopBaseRange, 0, corrected ? 1 : 0);
    if (corrected)
        text += " (" + s.formatDepthRange(wellType, units, 0, properties_.showTopBaseRange, 0, 0) + " uncorrected)";
    text += " (" + d.analyst + ")";
    if (properties_.plotAs != 0 || plotted.empty())
        return text;
    // Columns start after the sampling column when there is one on the left, as settings 1 and 3
    // provide.
    float left = x + (properties_.samplingColumn == 1 || properties_.samplingColumn == 3 ? samplingWidth : 0.0f);
    const Taxon* taxon = nullptr;
    for (std::size_t i = 0; i < plotted.size() && i < widths.size(); ++i) {
        // left becomes the right-hand edge of column i. From 10, widths of 3.5 and 7 give edges at
        // 13.5 and 20.5, so a pointer at 15 picks the second taxon. Columns of zero width are
        // passed over.
        left += widths[i];
        if (left > px) {
            taxon = plotted[i];
            break;
        }
    }
    if (!taxon)
        return text;
    // A taxon may have several records in one analysis. The name is given once and the remarks for
    // each record, while the counts are summed and added at the end.
    int coarse = 0, medium = 0, fine = 0;
    bool first = true;
    for (const auto& o : d.occurrences) {
        if (o.spec_id != taxon->id())
            continue;
        if (first)
            text += "  " + const_cast<Taxon*>(taxon)->displayName();
        first = false;
        const std::string abundance = o.getAbundanceText(d.abnsch_id, 1);
        if (!abundance.empty())
            text += ",  Abund : " + abundance;
        if (o.ident_type == '?')
            text += ",  Questionable";
        if (o.caved == 'C')
            text += ",  Caved";
        if (o.status == 'R')
            text += ",  Reworked";
        if (o.marker)
            text += ",  Marker Species";
        coarse += o.coarse;
        medium += o.medium;
        fine += o.fine;
    }
    if (coarse != 0)
        text += ",  Coarse: " + std::to_string(coarse);
    // When only the medium count is filled it is shown as a plain count: 12 alone reads 'Counts:
    // 12', but beside a coarse count it reads 'Medium: 12'.
    if (medium != 0)
        text += (coarse != 0 || fine != 0 ? ",  Medium: " : ",  Counts: ") + std::to_string(medium);
    if (fine != 0)
        text += ",  Fine: " + std::to_string(fine);
    return text;
}
