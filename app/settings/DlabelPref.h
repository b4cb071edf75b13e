#pragma once
// The Chart Label Preferences dialog (template 598): the local texts of the
// chart labels and the chart font, kept in CHLABELS, and the user's title
// multiplier.
#include "chart/ChartLabels.h"
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTable.h"

#include <optional>
#include <string>
#include <vector>

enum LabelPrefControl : int {
    IDD_LABEL_PREFERENCES = 598,
    IDC_LABEL_TABLE = 594,
    IDC_CHART_FONT = 595,
    IDC_CHOOSE_FONT = 596,
    IDC_TITLE_MULTIPLIER = 597,
    IDC_LABEL_HELP = 496,
    IDL_LABEL_COLUMNS = 540,
};
constexpr int labelHelpTopic = 878;
// The width of CHLABELS' texts.
constexpr int maxLabelText = 60;

struct LabelPrefValues {
    std::string fontFace;
    float multiplier = 1.0f;
    std::string defaults[chartLabelCount];
    std::string locals[chartLabelCount];
    bool labelTableExists = true;

    // The chart font CHLABELS holds, if any.
    std::optional<std::string> storedFont;

    // The chart font as stored (else the one in force), the multiplier in
    // force, and the labels as stored.
    void open();
    // Both columns again from the built-in and the stored texts; the labels
    // and the chart font in force stay as the open chart read them.
    void fill();
    std::optional<DialogRefusal> checkMultiplier() const;
    // The multiplier in force and stored for the user, committed.
    void storeMultiplier();
    // Rewrites CHLABELS in one transaction: the font when it is not "Arial",
    // each label whose local text is neither empty nor the built-in one. The
    // program's labels take the texts once they are stored; false (reported,
    // rolled back) when they could not be, and the labels stay as they were.
    bool saveLabels();
    std::vector<zBinding> bindings();
};

// The dialog's table: default and local text of every label.
class labelPreflabelTable : public zTable {
public:
    labelPreflabelTable(zWindow* parent, int id);
};

class DlabelPref : public zFormDialog {
public:
    explicit DlabelPref(zWindow* parent, int templateId = IDD_LABEL_PREFERENCES);
    int ok() override;

    void fillLabelTable(const std::string& face);
    int chooseFont();

    LabelPrefValues values;
    labelPreflabelTable* table() const { return table_; }

private:
    zBoundControls controls_;
    labelPreflabelTable* table_ = nullptr;
};

zTemplateSpec labelPreferencesTemplateSpec();
