// Stands in for the storage of charts and templates until it is built in this
// folder's parent: chart/CMakeLists.txt leaves this file out as soon as a
// source there defines PanelList::loadChart. Every load and save is refused
// with a message; nothing is read or written.
#include "chart/PanelList.h"

#include "db/Database.h"

namespace {

void refuse()
{
    reportDbError("Charts and templates cannot be stored or read by this build of the program.");
}

} // namespace

void PanelList::reset()
{
    chartId_ = -1;
    templateId_ = -1;
    project_.clear();
    chartName_.clear();
    owner_.clear();
    public_ = 0;
}

int PanelList::save(const std::string&)
{
    refuse();
    return -2;
}

int PanelList::saveChart(int, int, const std::string&, const std::string&, const std::string&)
{
    refuse();
    return -2;
}

int PanelList::loadChart(int, LoadProgress*)
{
    refuse();
    return 0;
}

int PanelList::saveTemplate(int, const std::string&, int, const std::string&)
{
    refuse();
    return 0;
}

int PanelList::loadTemplate(int, int, LoadProgress*)
{
    refuse();
    return 0;
}
