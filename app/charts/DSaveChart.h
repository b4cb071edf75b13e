#pragma once
// The Save as Chart dialog: the chart's project and name and whether it is
// private or public. OK stores the chart as a new chart, or over the stored
// chart of the same project and name when the user agrees; a refused save
// keeps the dialog open so that the user can change the names or cancel.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <functional>
#include <string>
#include <vector>

class RefusedOnFailure;

inline constexpr int saveChartHelpTopic = 814;

// The chart document's save (PanelList::saveChart): 0 stored, -1 another
// user's chart, -2 or -3 a database failure, above 0 the id of another
// chart of this project and name.
using ChartStore = std::function<int(int chartId, int publicFlag, const std::string& owner,
                                     const std::string& project, const std::string& name)>;
ChartStore documentChartStore();

struct SaveChartValues {
    std::string project;
    std::string name;
    int visibility = 0;  // IDC_SAVE_PRIVATE or IDC_SAVE_PUBLIC
    ChartStore store = documentChartStore();

    // The chart's project and name; public when the user's default is.
    void fill();
    // OK's checks, the default-public preference and the save with its
    // questions and messages; 1 when the chart was stored.
    int ok(zWindow* owner);
    std::vector<zBinding> bindings();
};

class DSaveChart : public zFormDialog {
public:
    explicit DSaveChart(zWindow* parent);
    int ok() override;

    SaveChartValues values;

private:
    int chooseProjectButton();
};

zTemplateSpec saveChartTemplateSpec();

// What the chart save's answers mean to the user, for the in-place save too:
// 1 stored; 0 refused (the message shown, unless the save's failure was
// already said in its scope); for a duplicate the overwrite question is asked
// and the chart stored over the other on Yes.
int answerChartSave(zWindow* owner, int result, const RefusedOnFailure& save,
                    const std::function<int(int overChartId)>& storeOver);
