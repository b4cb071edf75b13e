/*
 * Lets the user choose one of the projects under which charts are stored. The names are read from
 * the chart table as the dialog is built, and the list box is bound to a value that receives the
 * choice. OK or a double click ends the dialog, after which chooseProject hands the name to its
 * caller.
 */
#include "app/DSelectProject.h"

#include "db/Database.h"
#include "resources/ResourceIds.h"

std::vector<std::string> SelectProjectValues::storedProjects()
{
    const std::string charts = qualifyTableName("VXCHARTS");
    // With DISTINCT, the sort expression has to appear in the select list, so RTRIM is repeated in
    // ORDER BY.
    const std::string sql = dbmsKind == SqlServer
                                ? "SELECT DISTINCT project FROM " + charts + " ORDER BY project"
                                : "SELECT DISTINCT RTRIM(project) FROM " + charts + " ORDER BY RTRIM(project)";
    std::vector<std::string> projects;
    int slot = executeSql(sql);
    // Slot 0 means the statement failed, so there is nothing to close and the list stays empty.
    if (slot == 0) {
        reportDbError(getDbErrorText());
        return projects;
    }
    while (fetchRow(slot) == 0)
        projects.push_back(getColumnText(slot, 1));
    closeStatement(slot);
    return projects;
}

std::vector<zBinding> SelectProjectValues::bindings()
{
    zBinding list = bindFlag(IDC_PROJECT_LIST, nullptr, zControlKind::ListBox);
    list.member = &selected;
    list.background = editableField;
    return {list, bindControl(IDC_OK, zControlKind::PushButton), bindControl(IDC_CANCEL, zControlKind::PushButton)};
}

zTemplateSpec selectProjectTemplateSpec()
{
    SelectProjectValues values;
    return templateSpec(IDD_SELECT_PROJECT, values.bindings());
}

DSelectProject::DSelectProject(zWindow* parent) : zFormDialog(parent, IDD_SELECT_PROJECT)
{
    zBoundControls(this, values.bindings());
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_PROJECT_LIST))) {
        list->clear();
        for (const std::string& project : SelectProjectValues::storedProjects())
            list->add(project);
        list->setNotifyDoubleClick([this] { return listDoubleClick(); });
    }
    centreOnParent();
}

int DSelectProject::listDoubleClick()
{
    // Stored before closing, as the caller reads the choice from the bound value afterwards.
    storeData();
    endDialog(true);
    return 0;
}

bool chooseProject(zWindow* parent, std::string& project)
{
    DSelectProject chooser(parent);
    // On cancel the caller's project keeps its old value.
    if (!chooser.run())
        return false;
    project = chooser.project();
    return true;
}
