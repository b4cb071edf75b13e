// Stands in for the chart document's template storage until
// chart/TemplateStorage.cpp is built; app/CMakeLists.txt leaves this file out
// from then on.
#include "chart/PanelList.h"
#include "db/Database.h"

int PanelList::saveTemplate(int, const std::string&, int, const std::string&)
{
    reportDbError("Templates cannot be stored by this build of the program.");
    return 0;
}

int PanelList::loadTemplate(int, int, LoadProgress*)
{
    reportDbError("Templates cannot be opened by this build of the program.");
    return 0;
}

// Declared with the storage operations, whose files define it.
void PanelList::reset()
{
    chartId_ = -1;
    templateId_ = -1;
    project_.clear();
    chartName_.clear();
    owner_.clear();
    public_ = 0;
}
