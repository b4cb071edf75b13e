/*
 * Lets the user pick several analysts from a list and keeps the choice only if the chart can store
 * it. A fill call loads the keys into values.items and then shows them, marking those already in
 * selection. OK collects the selected row numbers and passes them to accept, which maps them back
 * to keys by position, so the list's rows must stay in the order of items. A refusal is shown as a
 * message and leaves the earlier selection as it was.
 */
#include "dialogs/DAnalystPick.h"

#include "model/Comments.h"

#include "chart/PanelFields.h"
#include "db/SqlQuery.h"
#include "model/AnalystHeader.h"
#include "model/Sample.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zWindow.h"

#include <algorithm>

namespace {

std::vector<zBinding> analystPickBindings()
{
    using K = zControlKind;
    return {
        bindListBox(IDC_ANALYSTS_LIST, nullptr),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
        bindControl(IDC_ANALYSTS_ALL, K::PushButton),
        bindControl(IDC_ANALYSTS_NONE, K::PushButton),
    };
}

} // namespace

std::optional<DialogRefusal> analystBudgetRefusal(std::size_t kept, std::size_t chosen)
{
    // Equality passes: 5 kept of 5 chosen is accepted, while 3 of 5 gives the message with both
    // numbers.
    if (kept >= chosen)
        return std::nullopt;
    return DialogRefusal{"Only " + std::to_string(kept) + " of the " + std::to_string(chosen) +
                             " analysts chosen can be kept with the chart. Please choose fewer.",
                         "Select Analyst(s)"};
}

std::optional<DialogRefusal> unstorableAnalystRefusal(const std::vector<std::string>& chosen)
{
    // Stops at the first key that cannot be stored, so the message names one analyst even when
    // several are unsuitable.
    for (const std::string& key : chosen)
        if (!storableListItem(key))
            return DialogRefusal{"The analyst \"" + key +
                                     "\" cannot be kept with the chart: an empty abbreviation, or one holding "
                                     "'|' or ',', cannot be stored. Please choose other analysts.",
                                 "Select Analyst(s)"};
    return std::nullopt;
}

std::vector<std::string> wellAnalystKeys(int wellId, char disc)
{
    std::string sql;
    buildAnalystQuery(sql, wellId, disc);
    std::vector<std::string> keys;
    // Each row's key is built from the text in column 1 and the number in column 2; duplicates are
    // not removed here.
    forEachRow(sql, [&](const SqlQuery& q) { keys.push_back(analystKey(q.text(1), q.integer(2))); });
    return keys;
}

void AnalystPickValues::fillForWellDiscipline(int wellId, char disc)
{
    items = wellAnalystKeys(wellId, disc);
}

void AnalystPickValues::fillFromComments(int wellId)
{
    items = commentAnalysts(wellId);
}

std::optional<DialogRefusal> AnalystPickValues::accept(const std::vector<int>& chosenRows)
{
    std::vector<std::string> chosen;
    // Row numbers outside items are skipped without a message. With no rows left the choice is
    // empty, which passes both checks and clears the selection.
    for (int row : chosenRows)
        if (row >= 0 && row < static_cast<int>(items.size()))
            chosen.push_back(items[static_cast<std::size_t>(row)]);
    // Storable keys are checked before the budget, so kept is only called with keys that passed.
    if (auto refusal = unstorableAnalystRefusal(chosen))
        return refusal;
    if (kept)
        if (auto refusal = analystBudgetRefusal(kept(chosen), chosen.size()))
            return refusal;
    // Reached only when nothing was refused, so a refused choice never replaces part of the old
    // one.
    selection = std::move(chosen);
    return std::nullopt;
}

Danalysts::Danalysts(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    controls_ = zBoundControls(this, analystPickBindings());
    setButtonHandlers(this, {{IDC_ANALYSTS_ALL,
                              [this] {
                                  selectAll(true);
                                  return 0;
                              }},
                             {IDC_ANALYSTS_NONE, [this] {
                                  selectAll(false);
                                  return 0;
                              }}});
    centreOnParent();
}

void Danalysts::fillForWellDiscipline(int wellId, char disc)
{
    values.fillForWellDiscipline(wellId, disc);
    showRows();
}

void Danalysts::fillFromComments(int wellId)
{
    values.fillFromComments(wellId);
    showRows();
}

void Danalysts::showRows()
{
    auto* list = dynamic_cast<zListBox*>(control(IDC_ANALYSTS_LIST));
    if (!list)
        return;
    list->clear();
    for (const std::string& item : values.items) {
        const int row = list->add(item);
        // A selected key that is not listed gets no row here, so it is lost from the selection at
        // the next accepted OK.
        const bool chosen = std::find(selection.begin(), selection.end(), item) != selection.end();
        list->setSelected(row, chosen);
    }
}

void Danalysts::selectAll(bool on)
{
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_ANALYSTS_LIST)))
        for (int i = 0; i < list->count(); ++i)
            list->setSelected(i, on);
}

int Danalysts::ok()
{
    std::vector<int> rows;
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_ANALYSTS_LIST)))
        for (int i = 0; i < list->count(); ++i)
            if (list->isSelected(i))
                rows.push_back(i);
    // Returns 0 after a refusal and 1 once values.selection holds the new choice.
    if (auto refusal = values.accept(rows)) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

zTemplateSpec analystPickTemplateSpec()
{
    return templateSpec(IDD_SELECT_ANALYSTS, analystPickBindings());
}
