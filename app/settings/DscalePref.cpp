/*
 * Edits the list of chart scales on a copy and replaces the program's list only on OK.
 * ScalePrefValues holds the copy and its rules; DscalePref reads the controls, calls it and
 * rebuilds the list box after each change. The list box shows the copy in the same order, so a
 * selected line is also the index into scales.
 */
#include "app/settings/DscalePref.h"

#include "chart/ChartScales.h"
#include "db/Database.h"
#include "model/SettingsTables.h"

#include <algorithm>
#include <cmath>

void ScalePrefValues::load()
{
    // Refreshes the program's list from the database first, so the copy starts from what is
    // stored.
    loadChartScales();
    scales = chartScales;
}

std::optional<std::string> ScalePrefValues::addScale()
{
    if (newScale == 0)
        return std::string("No scale entered");
    // A scale already in the list is no error: nothing is inserted and no message is given.
    if (std::find(scales.begin(), scales.end(), newScale) != scales.end())
        return std::nullopt;
    // Keeps an ascending list ascending. With 500, 1000, 5000 a new 2000 goes before 5000; a new
    // 9000 finds no larger one, so at is end() and it is appended.
    auto at = std::find_if(scales.begin(), scales.end(), [this](int s) { return s > newScale; });
    scales.insert(at, newScale);
    return std::nullopt;
}

std::optional<std::string> ScalePrefValues::removeScale(int line)
{
    // Also catches the negative line of a list without a selection.
    if (line < 0 || line >= static_cast<int>(scales.size()))
        return std::string("No scale selected");
    scales.erase(scales.begin() + line);
    return std::nullopt;
}

bool ScalePrefValues::save()
{
    if (!writeChartScales(scales))
        return false;
    chartScales = scales;
    return true;
}

std::vector<zBinding> ScalePrefValues::bindings()
{
    using K = zControlKind;
    zBinding list = bindControl(IDC_SCALE_LIST, K::ListBox);
    list.member = &selectedText;
    list.background = editableField;
    return {
        bindNumber(IDC_NEW_SCALE, &newScale, "#####"),
        bindControl(IDC_ADD_SCALE, K::PushButton),
        bindControl(IDC_REMOVE_SCALE, K::PushButton),
        list,
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec scalePreferencesTemplateSpec()
{
    ScalePrefValues values;
    return templateSpec(IDD_SCALE_PREFERENCES, values.bindings());
}

DscalePref::DscalePref(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    controls_ = zBoundControls(this, values.bindings());
    static_cast<zPushButton*>(control(IDC_ADD_SCALE))->setHandler([this] { return addScale(); });
    static_cast<zPushButton*>(control(IDC_REMOVE_SCALE))->setHandler([this] { return removeScale(); });
    list().setNotifySelChange([this] { return selectScale(); });
    // The only call that reloads. Later calls pass false, since reading the table again would drop
    // the edits not yet saved.
    fillScaleList(true);
    control(IDC_NEW_SCALE)->setText("");
    centreOnParent();
}

zListBox& DscalePref::list() const { return *static_cast<zListBox*>(control(IDC_SCALE_LIST)); }

void DscalePref::fillScaleList(bool reload)
{
    if (reload)
        values.load();
    list().clear();
    for (int scale : values.scales)
        list().add(intToText(scale));
}

int DscalePref::selectScale()
{
    const int line = list().selection();
    // Copies the chosen scale into the edit, where it can be changed and added as a new one.
    if (line >= 0)
        control(IDC_NEW_SCALE)->setText(list().textAt(line));
    return 0;
}

int DscalePref::addScale()
{
    double typed = 0;
    // The edit is read directly and rounded to a whole number. Text that gives no value becomes 0,
    // which addScale() answers with "No scale entered".
    values.newScale = static_cast<zPictureEdit*>(control(IDC_NEW_SCALE))->value(typed)
                          ? static_cast<int>(std::lround(typed))
                          : 0;
    if (auto refusal = values.addScale()) {
        reportDbError(*refusal);
        return 0;
    }
    fillScaleList(false);
    control(IDC_NEW_SCALE)->setText("");
    return 0;
}

int DscalePref::removeScale()
{
    if (auto refusal = values.removeScale(list().selection())) {
        reportDbError(*refusal);
        return 0;
    }
    fillScaleList(false);
    return 0;
}

int DscalePref::ok()
{
    // A failed save returns 0, so the dialog stays open with the edited list.
    return values.save() ? 1 : 0;
}
