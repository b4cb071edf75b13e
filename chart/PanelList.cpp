/*
 * Holds the chart document's identity setters and the walks over its panels that find the
 * selection, measure the chart and check or save data edits. The walks work on the snapshot made
 * by panels(), while the panels themselves stay owned by the list.
 */
#include "chart/PanelList.h"

#include "chart/PanelBase.h"
#include "model/StartupPreferences.h"
#include "model/StoredNames.h"

#include <algorithm>

PanelList* chartDocument = new PanelList;

int PanelList::setModified(int value)
{
    int old = state_.modified;
    state_.modified = value;
    return old;
}

void PanelList::setTemplateName(const std::string& name)
{
    state_.templateName = storedNameForm(name);
}

void PanelList::getProjectAndName(std::string& project, std::string& name) const
{
    project = state_.project;
    name = state_.chartName;
}

void PanelList::setProjectAndName(const std::string& project, const std::string& name)
{
    state_.project = storedProjectForm(project);
    state_.chartName = storedNameForm(name);
    state_.chartId = -2;
}

PanelList::PanelList() = default;
PanelList::~PanelList() = default;

// Moves the list's own cursor to the end, so calling it, or a method built on it, inside a rewind
// and next loop would cut that loop short.
std::vector<PanelBase*> PanelList::panels()
{
    std::vector<PanelBase*> result;
    result.reserve(static_cast<std::size_t>(count()));
    rewind();
    while (PanelBase* panel = next())
        result.push_back(panel);
    return result;
}

PanelBase* PanelList::selectedPanel()
{
    for (PanelBase* panel : panels())
        if (panel->selected)
            return panel;
    return nullptr;
}

void PanelList::computeExtents(float& chartWidth, float& chartHeight)
{
    chartWidth = 0.0f;
    chartHeight = 0.0f;
    // Measured from 0, so the margins count: a panel at x 10 and 20 wide gives 30, or 36 with the
    // border. An empty chart gives 0, or the gap alone.
    for (PanelBase* panel : panels()) {
        chartWidth = std::max(chartWidth, panel->x + panel->getWidth());
        chartHeight = std::max(chartHeight, panel->y + panel->height);
    }
    if (CH_BORDER) {
        chartWidth += chartBorderGap;
        chartHeight += chartBorderGap;
    }
}

void PanelList::drawSelectionOutline(zDisplay* display)
{
    for (PanelBase* panel : panels())
        if (panel->selected)
            panel->toggleMarkFrame(display);
}

int PanelList::anyDataModified()
{
    for (PanelBase* panel : panels())
        if (panel->isModified() && panel->keepsEdits())
            return 1;
    return 0;
}

int PanelList::anyUnkeptEdits()
{
    for (PanelBase* panel : panels())
        if (panel->isModified() && !panel->keepsEdits())
            return 1;
    return 0;
}

bool PanelList::saveModifiedData()
{
    bool saved = true;
    // A failed save does not stop the loop; the remaining panels are still saved and the failure
    // is reported at the end.
    for (PanelBase* panel : panels())
        if (panel->isModified() && panel->keepsEdits() && !panel->saveEdits())
            saved = false;
    return saved;
}
