/*
 * Stores the open chart under a typed project and name and turns the store's numeric answer into
 * questions and messages. The dialog copies its controls into SaveChartValues, whose ok() trims
 * and checks the names, keeps the public default, calls the store and passes the answer on to
 * answerChartSave. That function may store a second time, through a callback, to overwrite a
 * duplicate.
 */
#include "app/charts/DSaveChart.h"

#include "app/startup/AppMain.h"
#include "app/charts/DSelectProject.h"
#include "app/charts/TypedNames.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "model/ChartCatalogue.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

namespace {

// Trailing blanks and other control characters go.
std::string trimmedRight(std::string text)
{
    // The cast matters where char is signed: a byte such as 0xC9 would be negative there, compare
    // below ' ' and be cut from the end of a name. "Pump \t" becomes "Pump", and text of blanks
    // alone becomes empty.
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    return text;
}

} // namespace

ChartStore documentChartStore()
{
    // The lambda captures nothing, so chartDocument is looked up at each save and not when the
    // store is made.
    return [](int chartId, int publicFlag, const std::string& owner, const std::string& project,
              const std::string& name) { return chartDocument->saveChart(chartId, publicFlag, owner, project, name); };
}

int answerChartSave(zWindow* owner, int result, const RefusedOnFailure& save,
                    const std::function<int(int overChartId)>& storeOver)
{
    if (result > 0) {
        zMessage question(owner, "This chart already exists. Overwrite?", "Duplicate Chart", MB_YESNO | MB_ICONSTOP);
        if (!question.isYes())
            return 0;
        // An answer of 42 leads to storeOver(42). If that gives 0 the chart counts as stored
        // below; a negative answer meets the same checks as one from the first try.
        result = storeOver(result);
        // Another chart whose names fold alike: not stored, and said so.
        if (result > 0) {
            std::string project, name;
            const std::string other = storedChartNames(result, project, name)
                                          ? "The chart \"" + name + "\" in project \"" + project + "\""
                                          : "Another chart";
            zMessage(owner,
                     "The chart was not stored: " + other +
                         " has the same project and name in other capitals. Please rename one of them.",
                     "Duplicate Chart", MB_OK | MB_ICONSTOP);
            return 0;
        }
    }
    if (result == -1) {
        zMessage(owner, "Cannot save this chart because you are not the owner.", "Chart Owner", MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (result < 0) {
        if (!save.said())
            zMessage(owner, "Database problem saving the chart", "Save Chart", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Reached only with 0, since every other answer has returned by now; a refused chart therefore
    // keeps its modified mark.
    chartDocument->setModified(0);
    return 1;
}

void SaveChartValues::fill()
{
    chartDocument->getProjectAndName(project, name);
    visibility = CH_DEFPUB ? IDC_SAVE_PUBLIC : IDC_SAVE_PRIVATE;
}

int SaveChartValues::ok(zWindow* owner)
{
    // Trimming precedes the empty test, so a name of blanks counts as missing. It changes the
    // values, not the text on screen.
    project = trimmedRight(project);
    name = trimmedRight(name);
    if (project.empty() || name.empty()) {
        zMessage(owner, "Both the project and chart name must be entered.", "Save Chart", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!typedNameFits(owner, "project", project, projectFieldLimit, "Save Chart") ||
        !typedNameFits(owner, "chart name", name, chartNameFieldLimit, "Save Chart"))
        return 0;
    const int publicFlag = visibility == IDC_SAVE_PUBLIC ? 1 : 0;
    // The new default stays even when the save is then refused.
    if (publicFlag != CH_DEFPUB) {
        CH_DEFPUB = publicFlag;
        putUserPrefInt(currentUser.user_id, "CH_DEFPUB", publicFlag);
        commitWork();
    }
    const std::string abbreviation = currentUser.abbreviation;
    // Set up before the store call, so that a failure already reported during the save is known to
    // answerChartSave, which then adds no second message.
    RefusedOnFailure save;
    // The first try passes -2 as the chart id; a positive answer is the duplicate's id, which the
    // callback passes instead.
    int result = store(-2, publicFlag, abbreviation, project, name);
    return answerChartSave(owner, result, save, [&](int overChartId) {
        return store(overChartId, publicFlag, abbreviation, project, name);
    });
}

std::vector<zBinding> SaveChartValues::bindings()
{
    using K = zControlKind;
    return {
        bindUpperEdit(IDC_SAVE_PROJECT, &project, static_cast<int>(projectFieldLimit)),
        bindControl(IDC_SAVE_CHOOSE_PROJECT, K::PushButton),
        bindEdit(IDC_SAVE_NAME, &name, static_cast<int>(chartNameFieldLimit)),
        bindRadio(IDC_SAVE_PRIVATE, &visibility),
        bindRadio(IDC_SAVE_PUBLIC, &visibility),
        bindControl(IDC_SAVE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec saveChartTemplateSpec()
{
    SaveChartValues values;
    return templateSpec(IDD_SAVE_CHART, values.bindings());
}

DSaveChart::DSaveChart(zWindow* parent) : zFormDialog(parent, IDD_SAVE_CHART)
{
    values.fill();
    zBoundControls(this, values.bindings());
    if (auto* choose = dynamic_cast<zPushButton*>(control(IDC_SAVE_CHOOSE_PROJECT)))
        choose->setHandler([this] { return chooseProjectButton(); });
    bindHelpButton(this, IDC_SAVE_HELP, saveChartHelpTopic);
    refreshData();
    centreOnParent();
}

int DSaveChart::chooseProjectButton()
{
    std::string project;
    // The project goes straight into the control. A refreshData here would show the older values
    // over a name typed since the last storeData.
    if (chooseProject(this, project))
        if (zControl* field = control(IDC_SAVE_PROJECT))
            field->setText(project);
    return 0;
}

int DSaveChart::ok()
{
    storeData();
    return values.ok(this);
}
