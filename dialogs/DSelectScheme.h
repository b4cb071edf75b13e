#pragma once
// The "Select Scheme" pick list (template 6007): the biozone schemes that
// have biozones in one well's version, or in any well of the chart, in name
// order. It reads the database and changes nothing.
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

// The statements of the two fills; the ids of the chart's wells in the list's order.
std::string schemesOfWellSql(int wellId, int interpretationId);
std::string schemesOfWellsSql(const std::vector<int>& wellIds);
// Inserts every scheme of the statement in byte-wise name order (equal
// names keep the database's order). A failure is reported and adds nothing.
void loadSchemeList(ItemList& list, const std::string& sql);

class DSelectScheme : public zFormDialog {
public:
    explicit DSelectScheme(zWindow* parent);

    void fillForWell(int wellId, int interpretationId);
    // The schemes of every well in the well cache.
    void fillForAllWells();
    // -1 and an empty name when nothing is selected.
    void selectedScheme(int& id, std::string& name);
    // Runs the picker: true with the selected scheme after OK, false when
    // cancelled or nothing was selected.
    bool choose(int& id, std::string& name);

    std::vector<zBinding> bindings();

private:
    void fill(const std::string& sql);

    ItemList schemes_{true};
    std::string listText_;
    zBoundControls controls_;
};

zTemplateSpec schemePickerTemplateSpec();
