/*
 * Offers the stored projects in a list box and returns the selected one through chooseProject, for
 * other dialogs' project fields.
 */
#include "app/charts/DSelectProject.h"

#include "model/ChartCatalogue.h"
#include "resources/ResourceIds.h"

std::vector<std::string> SelectProjectValues::storedProjects() { return storedChartProjects(); }

std::vector<zBinding> SelectProjectValues::bindings()
{
    // No flag variable is given, because the selection is text: the list is bound to the string on
    // the next line.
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
    // The selection must be stored before the dialog ends, as project() reads it from the values
    // afterwards.
    storeData();
    endDialog(true);
    return 0;
}

bool chooseProject(zWindow* parent, std::string& project)
{
    DSelectProject chooser(parent);
    // The caller's text is left untouched unless the run completes.
    if (!chooser.run())
        return false;
    project = chooser.project();
    return true;
}
