/*
 * Builds and runs a query for the interpretation versions that have data of one kind in one well,
 * then lets the user pick one by id. The caller has to run loadVersions before the dialog can be
 * accepted, since ok refuses while there is no item list. The chosen id is left in selectedId, and
 * a double click on the list takes the same path as the OK button.
 */
#include "dialogs/DselInterp.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "dialogs/PanelDialog.h"
#include "model/Interpretation.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

namespace {

// The table of a kind's data, and whether it is an IGD type.
std::pair<const char*, bool> kindTable(int kind)
{
    // Four kinds have a table of their own. The rest share IGD and need its type column to tell
    // them apart: kind 5 gives IGD_ENV with no type test, while kind 4 gives IGD with
    // g.igd_type=4.
    switch (kind) {
    case VERSION_ENVIRONMENT:
        return {"IGD_ENV", false};
    case VERSION_SEQUENCE:
        return {"SQPICK", false};
    case VERSION_BIOSTRAT_COMMENTS:
        return {"BCMMNTS", false};
    case VERSION_INTERVAL_COMMENTS:
        return {"INTCMMNTS", false};
    default:
        return {"IGD", true};
    }
}

std::vector<zBinding> pickerBindings(std::string* selected)
{
    return {bindListBox(IDC_VERSION_LIST, selected), bindControl(IDC_VERSION_OK, zControlKind::PushButton),
            bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

} // namespace

std::string versionListSql(int wellId, int kind)
{
    const auto [table, igd] = kindTable(kind);
    // DISTINCT is needed because the join yields a row for each data record, and a version with
    // many records would otherwise be listed many times.
    std::string sql = "SELECT DISTINCT i.interp_id, i.descrip FROM " + qualifyTableName("INTERP") + " i, " +
                      qualifyTableName(table) + " g WHERE ";
    if (igd)
        sql += " g.igd_type=" + intToText(kind) + " AND ";
    return sql + " i.interp_id=g.interp_id" + " AND g.well_id =" + intToText(wellId);
}

void loadVersionList(ItemList& list, int wellId, int kind)
{
    forEachRow(versionListSql(wellId, kind), [&list](const SqlQuery& row) {
        const int id = row.integer(1);
        std::string text = row.text(2);
        // Interpretation 0 is the default. Its marked text also becomes the program's current
        // interpretation name. If the database holds "Main", the name becomes "Main (Default)";
        // the next load reads "Main" again, finds it different and marks it once more, so the
        // suffix does not pile up.
        if (id == 0 && text != currentInterpretationName()) {
            text += " (Default)";
            setCurrentInterpretationName(text);
        }
        list.add(id, text);
    });
}

DselInterp::DselInterp(zWindow* parent) : zFormDialog(parent, IDD_SELECT_VERSION)
{
    controls_ = zBoundControls(this, bindings());
    auto accept = [this] {
        pressOk();
        return 0;
    };
    if (auto* okButton = dynamic_cast<zPushButton*>(control(IDC_VERSION_OK)))
        okButton->setHandler(accept);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_VERSION_LIST)))
        list->setNotifyDoubleClick(accept);
    centreOnParent();
}

std::vector<zBinding> DselInterp::bindings()
{
    return pickerBindings(&selectedText);
}

void DselInterp::loadVersions(int wellId, int kind)
{
    // A new list replaces the old one, so a second call for another well or kind keeps none of the
    // earlier versions.
    versions_ = std::make_unique<ItemList>(false);
    auto* list = dynamic_cast<zListBox*>(control(IDC_VERSION_LIST));
    if (list)
        list->clear();
    loadVersionList(*versions_, wellId, kind);
    if (list)
        versions_->fillListBox(*list, 0);
}

int DselInterp::ok()
{
    if (!versions_) {
        zMessage(this, "No Version selected", "IGD", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    storeData();
    auto* list = dynamic_cast<zListBox*>(control(IDC_VERSION_LIST));
    int id = -1;
    if (!list || !versions_->getListBoxSelection(*list, id, nullptr)) {
        // A refused choice overwrites any earlier id with -1, so a caller cannot mistake an old
        // selection for a new one. The refusal above, for versions not loaded, leaves selectedId
        // alone.
        selectedId = -1;
        zMessage(this, "Please select an item from the list", "IGD", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    selectedId = id;
    return 1;
}

zTemplateSpec versionPickerTemplateSpec()
{
    std::string text;
    return templateSpec(IDD_SELECT_VERSION, pickerBindings(&text));
}
