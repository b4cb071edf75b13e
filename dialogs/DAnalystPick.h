#pragma once
// The analyst selection (template 569, "Select Analyst(s)"): the analysts of
// a well and discipline as analyst keys ("ABC", "ABC/2"), several chosen at
// once. The caller puts the analysts to choose first into `selection`, fills
// the list, runs it and, after OK, reads the chosen ones from `selection`.
// The striplog, taxon panel and comments panel dialogs use it.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Refuses keeping `chosen` analysts where only `kept` fit; none when all do.
std::optional<DialogRefusal> analystBudgetRefusal(std::size_t kept, std::size_t chosen);

// Refuses an analyst whose key the stored analyst lists cannot hold; none
// when every chosen one can be kept.
std::optional<DialogRefusal> unstorableAnalystRefusal(const std::vector<std::string>& chosen);

// The analyst keys of a well's analyses of a discipline, in the query's
// order; empty after a failed query (reported).
std::vector<std::string> wellAnalystKeys(int wellId, char disc);

// What the picker holds apart from its form: the listed keys and the chosen ones.
struct AnalystPickValues {
    std::vector<std::string> items;
    std::vector<std::string> selection;
    // How many chosen analysts the caller can keep (none: no limit).
    std::function<std::size_t(const std::vector<std::string>&)> kept;

    // Lists the well's keys; the chosen ones stay those that are listed.
    void fillForWellDiscipline(int wellId, char disc);
    // Lists the analysts who wrote biostratigraphic comments for the well.
    void fillFromComments(int wellId);
    // OK with the rows chosen: refused when the caller cannot keep them all.
    std::optional<DialogRefusal> accept(const std::vector<int>& chosenRows);
};

class Danalysts : public zFormDialog {
public:
    explicit Danalysts(zWindow* parent, int templateId = IDD_SELECT_ANALYSTS);
    void fillForWellDiscipline(int wellId, char disc);
    void fillFromComments(int wellId);
    int ok() override;

    AnalystPickValues values;
    std::vector<std::string>& selection = values.selection;

private:
    void showRows();
    void selectAll(bool on);
    zBoundControls controls_;
};

zTemplateSpec analystPickTemplateSpec();
