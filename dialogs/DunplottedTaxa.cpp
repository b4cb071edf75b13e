/*
 * Works out which of a well's taxa no matching panel plots, and moves taxa into and out of the
 * groups those panels use. The value structs hold the data and rules and return messages as text;
 * the dialogs read the controls, call them and show the result. Group and well rows are indexes
 * into the vectors they were filled from, whereas taxa are found again by their item text. The
 * stored counter tells a dialog whether its lists need refilling, even when a message came back
 * too.
 */
#include "dialogs/DunplottedTaxa.h"

#include "dialogs/PanelDialog.h"
#include "model/ChartTaxa.h"
#include "model/Lookups.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <tuple>

namespace {

enum : int { unplottedList = 529, addButton = 530, removeButton = 531, groupCombo = 532, memberList = 533,
             helpButton = 496, wellLines = 528, wellOk = 481 };
constexpr int helpTopic = 858;
const char* const noTaxon = "No taxon selected";
const char* const noGroup = "No group selected (see help for details)";
const char* const relocating = "Error: Problem relocating taxon/group";

std::vector<zBinding> unplottedBindings(std::string* groupText)
{
    using K = zControlKind;
    return {bindListBox(unplottedList, nullptr), bindControl(addButton, K::PushButton),
            bindControl(removeButton, K::PushButton), bindCombo(groupCombo, groupText),
            bindListBox(memberList, nullptr), bindControl(helpButton, K::PushButton),
            bindControl(IDC_CANCEL, K::PushButton)};
}

std::vector<zBinding> wellBindings()
{
    using K = zControlKind;
    return {bindListBox(wellLines, nullptr), bindControl(wellOk, K::PushButton), bindControl(IDC_CANCEL, K::PushButton)};
}

// Serves list boxes and the group combo alike through their common base. A control that is missing
// or of another type is skipped.
void fillRows(zWindow& dialog, int id, const std::vector<std::string>& rows)
{
    if (auto* list = dynamic_cast<zListControl*>(dialog.control(id))) {
        list->clear();
        for (const std::string& row : rows)
            list->add(row);
    }
}

void tellCharts(zWindow* owner, const std::string& text)
{
    zMessage(owner, text, "Charts", MB_OK | MB_ICONINFORMATION);
}

// Genus, species and subspecies, blind to case, as the taxon lists sort.
bool byName(Taxon* a, Taxon* b)
{
    return compareTaxa(*a, *b, 1) < 0;
}

} // namespace

std::string taxonItemText(Taxon& taxon)
{
    std::string text = taxon.category();
    // Padding lines up the names: "AB" becomes "AB" and four spaces. The test matters because
    // resize would cut a category longer than six characters.
    if (text.size() < 6)
        text.resize(6, ' ');
    return text + taxon.displayName();
}

// Starts with all taxa loaded for the well and discipline, strikes out those each matching panel
// plots, and keeps what is left. The lists are rebuilt from nothing, but changed and stored carry
// on from earlier work.
void UnplottedTaxaValues::fill(int well, char disc, const std::vector<TaxonPanel*>& panels)
{
    wellId = well;
    discipline = disc;
    unplotted.clear();
    groups.clear();
    // A scratch group used as a set of taxa. Its removals below pass 0, where the stored changes
    // in add and remove pass 1.
    Txgroup wellTaxa(0, 0);
    wellTaxa.loadFromWell(well, disc);
    for (TaxonPanel* panel : panels) {
        if (panel->getWell() != well || panel->getDiscipline() != disc)
            continue;
        // The rebuild comes first because the plotted taxa and the group are read from the panel
        // straight after it.
        panel->rebuildForGroupSet();
        for (Taxon* taxon : panel->plottedTaxa())
            wellTaxa.removeMember(taxon->id(), 0);
        Txgroup* group = panel->getGroup();
        // Two panels may show the same group, so its id is checked to keep it from being offered
        // twice.
        if (panel->properties().grouping == 'G' && group &&
            std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group->id(); }))
            groups.emplace_back(group->id(), group->name());
    }
    // By name; groups of one name by id, so that their rows keep their order.
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    // Walking the chart's taxa limits the result to those the chart holds; a taxon left in the
    // well's set but absent from the chart is not listed.
    for (Taxon* taxon : chartTaxa.taxa())
        if (wellTaxa.contains(taxon->id(), 1))
            unplotted.push_back(taxon);
    std::stable_sort(unplotted.begin(), unplotted.end(), byName);
}

std::vector<std::string> UnplottedTaxaValues::unplottedItems()
{
    std::vector<std::string> items;
    for (Taxon* taxon : unplotted)
        items.push_back(taxonItemText(*taxon));
    return items;
}

std::vector<std::string> UnplottedTaxaValues::groupNames() const
{
    std::vector<std::string> names;
    for (const auto& g : groups)
        names.push_back(g.second);
    return names;
}

namespace {

// Looks the id up among the offered groups first, so findOrAdd is not reached for an id that was
// never offered; such an id gives null.
Txgroup* offeredGroup(const std::vector<std::pair<int, std::string>>& groups, int id)
{
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
    return found == groups.end() ? nullptr : groupList.findOrAdd(found->first, 1);
}

} // namespace

std::vector<std::string> UnplottedTaxaValues::members(int groupId)
{
    std::vector<std::string> items;
    if (Txgroup* group = offeredGroup(groups, groupId))
        for (Taxon* taxon : chartTaxa.taxa())
            if (group->contains(taxon->id(), 1))
                items.push_back(taxonItemText(*taxon));
    return items;
}

// Takes the items in order and stops at the first problem, without undoing earlier ones. If the
// second of three is already a member, the first stays stored, stored has risen by 1, the message
// is returned and the third is not tried. An empty result can also mean a failed write, so callers
// compare stored to learn what changed.
std::optional<std::string> UnplottedTaxaValues::add(const std::vector<std::string>& items, int groupId)
{
    // The taxon is checked before the group, so with neither chosen the user is told about the
    // taxon.
    if (items.empty())
        return noTaxon;
    if (groupId == 0)
        return noGroup;
    Txgroup* group = offeredGroup(groups, groupId);
    for (const std::string& item : items) {
        const auto taxon = std::find_if(unplotted.begin(), unplotted.end(),
                                        [&](Taxon* t) { return taxonItemText(*t) == item; });
        if (!group || taxon == unplotted.end())
            return relocating;
        if (group->contains((*taxon)->id(), 1))
            return "Taxon is already member of selected group! (check filter group)";
        // A failed write is said where it failed and changes nothing.
        if (!group->addMember((*taxon)->id(), 1))
            return std::nullopt;
        changed = 1;
        ++stored;
        // Erased only after the write succeeded. The iterator is invalid from here on, and the
        // next item searches the shortened list afresh.
        unplotted.erase(taxon);
    }
    return std::nullopt;
}

std::optional<std::string> UnplottedTaxaValues::remove(const std::string& item, int groupId)
{
    if (item.empty())
        return noTaxon;
    if (groupId == 0)
        return noGroup;
    Txgroup* group = offeredGroup(groups, groupId);
    Taxon* taxon = nullptr;
    // Searches all the chart's taxa, since a group member need not be in the unplotted list. The
    // first taxon with the same item text is taken.
    for (Taxon* t : chartTaxa.taxa())
        if (taxonItemText(*t) == item) {
            taxon = t;
            break;
        }
    if (!group || !taxon)
        return relocating;
    // The value returned by contains, not the taxon's own id, is what is passed on for removal. A
    // failed removal returns before the counters and the unplotted list are touched.
    if (!group->removeMember(group->contains(taxon->id(), 1), 1))
        return std::nullopt;
    changed = 1;
    ++stored;
    // A group member can already be in the unplotted list, so it is checked by id to avoid a
    // second row. Otherwise upper_bound finds its place by name, after any equal names, and the
    // list stays sorted without a new sort.
    if (std::none_of(unplotted.begin(), unplotted.end(), [&](Taxon* t) { return t->id() == taxon->id(); }))
        unplotted.insert(std::upper_bound(unplotted.begin(), unplotted.end(), taxon, byName), taxon);
    return std::nullopt;
}

DunplottedTaxa::DunplottedTaxa(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    zBoundControls(this, unplottedBindings(&groupText_));
    // Buttons and double clicks lead to the same two methods, so both routes give the same checks
    // and messages.
    setButtonHandlers(this, {{addButton, [this] { return addToGroup(); }},
                             {removeButton, [this] { return removeFromGroup(); }}});
    if (auto* list = dynamic_cast<zListControl*>(control(unplottedList)))
        list->setNotifyDoubleClick([this] { return addToGroup(); });
    if (auto* list = dynamic_cast<zListControl*>(control(memberList)))
        list->setNotifyDoubleClick([this] { return removeFromGroup(); });
    if (auto* combo = dynamic_cast<zListControl*>(control(groupCombo)))
        combo->setNotifySelChange([this] {
            showGroupMembers();
            return 0;
        });
    bindHelpButton(*this, helpButton, helpTopic);
    centreOnParent();
}

void DunplottedTaxa::fillUnplottedTaxa(int wellId, char discipline, const std::vector<TaxonPanel*>& panels)
{
    values.fill(wellId, discipline, panels);
    fillRows(*this, groupCombo, values.groupNames());
    // No group until the user chooses one: an Add then says so.
    if (auto* combo = dynamic_cast<zListControl*>(control(groupCombo)))
        combo->selection(-1);
    showLists();
}

int DunplottedTaxa::chosenGroupId() const
{
    // The list holds the offered groups in their order.
    const auto* combo = dynamic_cast<const zListControl*>(control(groupCombo));
    const int row = combo ? combo->selection() : -1;
    // The row is used as an index into values.groups, so the combo must be refilled whenever that
    // vector changes. Row 1 gives the second group's id; no row, or one past the end, gives 0.
    return row >= 0 && row < static_cast<int>(values.groups.size()) ? values.groups[static_cast<std::size_t>(row)].first
                                                                     : 0;
}

// With no group chosen the member list is left as it stands, not cleared.
void DunplottedTaxa::showGroupMembers()
{
    if (const int id = chosenGroupId())
        fillRows(*this, memberList, values.members(id));
}

void DunplottedTaxa::showLists()
{
    fillRows(*this, unplottedList, values.unplottedItems());
    showGroupMembers();
}

int DunplottedTaxa::addToGroup()
{
    // The texts are copied out before anything is stored, because showLists refills the list box
    // and the row numbers would no longer apply.
    std::vector<std::string> chosen;
    if (auto* list = dynamic_cast<zListControl*>(control(unplottedList)))
        for (int row = 0; row < list->count(); ++row)
            if (list->isSelected(row))
                chosen.push_back(list->textAt(row));
    const int before = values.stored;
    const auto message = values.add(chosen, chosenGroupId());
    // Lists change only with what was stored; a refusal keeps the choices.
    if (values.stored != before)
        showLists();
    if (message)
        tellCharts(this, *message);
    return 0;
}

int DunplottedTaxa::removeFromGroup()
{
    // Only one member is removed at a time. Without a selection the text stays empty, which remove
    // answers with the "no taxon" message.
    std::string item;
    if (auto* list = dynamic_cast<zListControl*>(control(memberList)); list && list->selection() >= 0)
        item = list->textAt(list->selection());
    const int before = values.stored;
    const auto message = values.remove(item, chosenGroupId());
    if (values.stored != before)
        showLists();
    if (message)
        tellCharts(this, *message);
    return 0;
}

// Each new pair adds one entry to both vectors, so a row in lines is also an index into pairs. The
// number of panels is small enough in use here for a plain search to find repeats.
void WellDisciplineValues::fill(const std::vector<TaxonPanel*>& panels)
{
    pairs.clear();
    lines.clear();
    for (TaxonPanel* panel : panels) {
        const std::pair<int, char> pair{panel->getWell(), panel->getDiscipline()};
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end())
            continue;
        const Well* well = findOrLoadWell(pair.first);
        pairs.push_back(pair);
        // A well that cannot be found still gets a line, with name and code blank, so the two
        // vectors stay the same length. Name "North" and code "N1" give "North (N1 ) " and then
        // the discipline's name.
        lines.push_back((well ? well->name() : std::string()) + " (" + (well ? well->well_code : std::string()) +
                        " ) " + getDisciplineName(pair.second));
    }
}

DwellDis::DwellDis(zWindow* parent, const std::vector<TaxonPanel*>& panels, int templateId)
    : zFormDialog(parent, templateId)
{
    zBoundControls(this, wellBindings());
    // The values must be filled before the rows are copied into the list box.
    values.fill(panels);
    fillRows(*this, wellLines, values.lines);
    setButtonHandlers(this, {{wellOk, [this] { return accept(); }}});
    if (auto* list = dynamic_cast<zListControl*>(control(wellLines)))
        list->setNotifyDoubleClick([this] { return accept(); });
    centreOnParent();
}

int DwellDis::accept()
{
    const auto* list = dynamic_cast<const zListControl*>(control(wellLines));
    const int row = list ? list->selection() : -1;
    // Without a usable row the dialog stays open and wellId and discipline keep their values.
    // Otherwise both are set before endDialog, ready for the caller to read.
    if (row < 0 || row >= static_cast<int>(values.pairs.size())) {
        tellCharts(this, "Please make a selection");
        return 0;
    }
    wellId = values.pairs[static_cast<std::size_t>(row)].first;
    discipline = values.pairs[static_cast<std::size_t>(row)].second;
    endDialog(true);
    return 0;
}

std::vector<zTemplateSpec> unplottedTaxaTemplateSpecs()
{
    std::string text;
    return {templateSpec(586, unplottedBindings(&text)), templateSpec(585, wellBindings())};
}
