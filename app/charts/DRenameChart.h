#pragma once
// The Rename Chart dialog: a chart's project and name as they are, and the
// new ones as the user types them (the chart manager tests and stores them).
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

inline constexpr int renameChartHelpTopic = 818;

struct RenameChartValues {
    std::string currentProject;
    std::string currentName;
    std::string newProject;
    std::string newName;

    // Both the current and the new fields start with these.
    void setNames(const std::string& project, const std::string& name);
    std::vector<zBinding> bindings();
};

class DRenameChart : public zFormDialog {
public:
    explicit DRenameChart(zWindow* parent);

    void setNames(const std::string& project, const std::string& name);
    // As entered: no trimming, no change of case.
    void newNames(std::string& project, std::string& name) const;

    RenameChartValues values;
};

zTemplateSpec renameChartTemplateSpec();
