#pragma once
// The Preferences dialog (template 560): the user's display and data
// handling preferences, stored by the dialog itself on OK (the wireline log
// folder is stored by the command).
#include "db/Database.h"
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum PreferencesControl : int {
    IDD_PREFERENCES = 560,
    IDC_MONOCHROME_LITHOLOGY = 266,
    IDC_LITHOLOGY_SCHEME = 267,
    IDC_SNAP_LEVEL = 268,
    IDC_PANEL_HEADER_HEIGHT = 269,
    IDC_CHART_BORDER = 270,
    IDC_BOLD_OUTLINES = 271,
    IDC_TAXON_WIDTH = 272,
    IDC_SAWTOOTH_GAPS = 273,
    IDC_DUPLICATE_LINES = 274,
    IDC_SUPPRESS_IGD_LINES = 275,
    IDC_CORE_CORRECTIONS = 276,
    IDC_CUTTING_CORRECTIONS = 277,
    IDC_LOG_FOLDER = 278,
    IDC_PREFERENCES_HELP = 279,
    IDC_BROWSE_LOG_FOLDER = 280,
    IDC_PREPEND_PROJECT = 281,
    IDL_SNAP_LEVELS = 530,
};
constexpr int preferencesHelpTopic = 807;

struct PreferenceValues {
    int monochrome = 0;
    std::string schemeText;
    std::string snapText;
    int snapLevel = 0;
    int headerHeight = 70;
    int border = 0;
    int boldOutlines = 0;
    float taxonWidth = 3.5f;
    float sawtoothGaps = 30.0f;
    int duplicateLines = 1;
    int suppressIgdLines = 0;
    int coreCorrections = 0;
    int cuttingCorrections = 0;
    std::string logFolder;
    int prependProject = 0;
    // The lithology schemes (id, name) in id order, and the one chosen.
    std::vector<std::pair<int, std::string>> schemes;
    int schemeItem = -1;

    // The preferences in force and the schemes of VXLTHSCH.
    void open();
    std::optional<DialogRefusal> checkHeaderHeight() const;
    // Takes and stores what OK stores, and commits; true when the default
    // taxon width changed (the user is told when it takes effect).
    bool apply();
    std::vector<zBinding> bindings();
};

// The message of a new default taxon width.
extern const char* const taxonWidthNote;

// A wireline log folder as stored: ending in a separator ('\' unless the
// folder already separates with '/').
std::string logFolderText(const std::string& folder);

class DPreferences : public zFormDialog {
public:
    explicit DPreferences(zWindow* parent, int templateId = IDD_PREFERENCES);
    int ok() override;
    int browseLogDir();

    PreferenceValues values;

private:
    zBoundControls controls_;
    // What the dialog reads and stores, from its opening to its OK, is one
    // piece of work: a database that fails it is said once.
    OneFailureMessage oneMessage_;
};

zTemplateSpec preferencesTemplateSpec();
