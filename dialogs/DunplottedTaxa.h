#pragma once
// The unplotted taxa dialog (template 586): the taxa of one well and
// discipline that no taxon panel of it plots, and the members of the groups
// that the chart's group panels show; taxa go into and out of those groups,
// each change stored and committed on its own. And the pick of one well and
// discipline among the chart's taxon panels (template 585).
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Taxon;
class TaxonPanel;

// "MNEM  " (the category padded to six) and the taxon's printed name.
std::string taxonItemText(Taxon& taxon);

struct UnplottedTaxaValues {
    int wellId = 0;
    char discipline = 0;
    std::vector<Taxon*> unplotted;                     // of the chart's taxa, by name
    std::vector<std::pair<int, std::string>> groups;   // offered: id, name; by name
    int changed = 0;
    int stored = 0;   // how many changes were stored

    void fill(int well, char disc, const std::vector<TaxonPanel*>& panels);
    std::vector<std::string> unplottedItems();
    std::vector<std::string> groupNames() const;
    // Groups are told apart by id: two may share a name. 0 is no group.
    // The items of the group's members, in the chart's taxon order.
    std::vector<std::string> members(int groupId);
    // Each returns the message to show, none when all went well.
    std::optional<std::string> add(const std::vector<std::string>& items, int groupId);
    std::optional<std::string> remove(const std::string& item, int groupId);
};

class DunplottedTaxa : public zFormDialog {
public:
    explicit DunplottedTaxa(zWindow* parent, int templateId = 586);
    void fillUnplottedTaxa(int wellId, char discipline, const std::vector<TaxonPanel*>& panels);
    int changed() const { return values.changed; }

    UnplottedTaxaValues values;

private:
    int addToGroup();
    int removeFromGroup();
    void showLists();
    void showGroupMembers();
    // The id of the offered group chosen in the list; 0 for none.
    int chosenGroupId() const;
    std::string groupText_;
};

// The distinct well and discipline pairs of the chart's taxon panels, in
// panel order, with their lines.
struct WellDisciplineValues {
    std::vector<std::pair<int, char>> pairs;
    std::vector<std::string> lines;
    void fill(const std::vector<TaxonPanel*>& panels);
};

class DwellDis : public zFormDialog {
public:
    DwellDis(zWindow* parent, const std::vector<TaxonPanel*>& panels, int templateId = 585);
    int wellId = 0;
    char discipline = 0;
    WellDisciplineValues values;

private:
    int accept();
};

std::vector<zTemplateSpec> unplottedTaxaTemplateSpecs();
