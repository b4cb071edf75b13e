/*
 * Carries a chart's project and name into the rename form and hands the edited pair back. The
 * controls are bound to the dialog's values, which hold the old and the new pair. newNames reads
 * those values alone, so what the user typed must have been stored there before it is called.
 */
#include "app/charts/DRenameChart.h"

#include "app/startup/AppMain.h"
#include "resources/ResourceIds.h"

void RenameChartValues::setNames(const std::string& project, const std::string& name)
{
    currentProject = newProject = project;
    currentName = newName = name;
}

std::vector<zBinding> RenameChartValues::bindings()
{
    using K = zControlKind;
    zBinding oldProject = bindEdit(IDC_RENAME_OLD_PROJECT, &currentProject, 25);
    zBinding oldName = bindEdit(IDC_RENAME_OLD_NAME, &currentName, 79);
    // Both pairs start out alike; only the new one may be edited, so the old names stay on screen
    // for comparison.
    oldProject.readOnly = oldName.readOnly = true;
    return {
        oldProject,
        oldName,
        bindEdit(IDC_RENAME_PROJECT, &newProject, 25),
        bindEdit(IDC_RENAME_NAME, &newName, 79),
        bindControl(IDC_RENAME_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec renameChartTemplateSpec()
{
    RenameChartValues values;
    return templateSpec(IDD_RENAME_CHART, values.bindings());
}

DRenameChart::DRenameChart(zWindow* parent) : zFormDialog(parent, IDD_RENAME_CHART)
{
    zBoundControls(this, values.bindings());
    bindHelpButton(this, IDC_RENAME_HELP, renameChartHelpTopic);
    centreOnParent();
}

void DRenameChart::setNames(const std::string& project, const std::string& name)
{
    // The values come first, as refreshData shows what they hold.
    values.setNames(project, name);
    refreshData();
}

void DRenameChart::newNames(std::string& project, std::string& name) const
{
    project = values.newProject;
    name = values.newName;
}
