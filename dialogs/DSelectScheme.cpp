/*
 * Builds the two SQL statements that find schemes through IGD rows of type 4, reads the rows into
 * an ItemList and shows that list in a box to pick from. A caller fills the dialog for one well or
 * for all of them, then calls choose, which runs it and looks the selected row up in the same
 * ItemList to get back an id and a name.
 */
#include "dialogs/DSelectScheme.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "dialogs/PanelDialog.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "resources/ResourceIds.h"

namespace {

// Ends at the well column so that each caller can append its own condition, "=" for one well or "
// IN (" for several.
std::string schemeQueryStart()
{
    return "SELECT DISTINCT s.sch_id, s.name FROM " + qualifyTableName("IGD_SCH") + " s," + qualifyTableName("IGD") +
           " i WHERE i.igd_type=4 AND i.well_id";
}

std::vector<zBinding> pickerBindings(std::string* text)
{
    return {bindListBox(IDC_SCHEME_CHOICES, text), bindControl(IDC_OK, zControlKind::PushButton),
            bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

} // namespace

std::string schemesOfWellSql(int wellId, int interpretationId)
{
    return schemeQueryStart() + "=" + intToText(wellId) + " AND i.interp_id=" + intToText(interpretationId) +
           " AND i.sch_id=s.sch_id";
}

// For wells 3, 7 and 12 the condition reads "IN (3,7,12)". An empty vector gives "IN ()", so the
// caller has to test for it first.
std::string schemesOfWellsSql(const std::vector<int>& wellIds)
{
    std::string ids;
    for (int id : wellIds)
        ids += (ids.empty() ? "" : ",") + intToText(id);
    return schemeQueryStart() + " IN (" + ids + ")" + " AND i.sch_id=s.sch_id" + " ORDER BY name";
}

void loadSchemeList(ItemList& list, const std::string& sql)
{
    forEachRow(sql, [&list](const SqlQuery& row) { list.add(row.integer(1), row.text(2)); });
}

DSelectScheme::DSelectScheme(zWindow* parent) : zFormDialog(parent, IDD_SELECT_SCHEME)
{
    controls_ = zBoundControls(this, bindings());
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SCHEME_CHOICES)))
        list->setNotifyDoubleClick([this] {
            pressOk();
            return 0;
        });
    centreOnParent();
}

std::vector<zBinding> DSelectScheme::bindings()
{
    return pickerBindings(&listText_);
}

void DSelectScheme::fill(const std::string& sql)
{
    loadSchemeList(schemes_, sql);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SCHEME_CHOICES)))
        schemes_.fillListBox(*list, 0);
}

void DSelectScheme::fillForWell(int wellId, int interpretationId)
{
    fill(schemesOfWellSql(wellId, interpretationId));
}

void DSelectScheme::fillForAllWells()
{
    std::vector<int> ids;
    for (Well* well : wellList.wells())
        ids.push_back(well->well_id);
    // "IN ()" is no statement: a chart without wells offers no scheme.
    if (!ids.empty())
        fill(schemesOfWellsSql(ids));
}

void DSelectScheme::selectedScheme(int& id, std::string& name)
{
    id = -1;
    name.clear();
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_SCHEME_CHOICES)))
        if (!schemes_.getListBoxSelection(*list, id, &name))
            id = -1;
}

// OK with no row selected also gives false, because selectedScheme leaves -1; a cancelled run
// leaves both arguments untouched.
bool DSelectScheme::choose(int& id, std::string& name)
{
    if (!run())
        return false;
    selectedScheme(id, name);
    return id != -1;
}

zTemplateSpec schemePickerTemplateSpec()
{
    std::string text;
    return templateSpec(IDD_SELECT_SCHEME, pickerBindings(&text));
}
