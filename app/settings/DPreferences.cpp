/*
 * Moves the user's preferences between the CH_ settings and the form. The constructor fills a
 * PreferenceValues from the settings and binds its members to the controls; ok reads the controls
 * back, checks the header height and only then calls apply, which changes the settings, stores
 * them for the current user and commits once at the end. The two lists are taken by selected
 * position, not by their bound texts. The log folder can be edited and browsed here, but apply
 * leaves it alone.
 */
#include "app/settings/DPreferences.h"

#include "app/settings/SettingsDialogs.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "dialogs/PanelDialog.h"
#include "model/ChartSettings.h"
#include "model/LithologyTables.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"

#include <type_traits>

const char* const taxonWidthNote = "New taxon width will take effect when panels are (re)created";

namespace {

// Stores a changed setting, or one the user set that is not stored yet, and takes it.
template <typename T>
void storeChanged(T& setting, T value, const char* key)
{
    if (setting == value && !userPrefNotStored(currentUser.user_id, key))
        return;
    setting = value;
    // T is deduced from both the setting and the value, so the two must have the same type. The
    // writer is chosen from it at compile time: float settings are stored as floats, the rest as
    // integers.
    if constexpr (std::is_same_v<T, float>)
        putUserPrefFloat(currentUser.user_id, key, value);
    else
        putUserPrefInt(currentUser.user_id, key, value);
}

} // namespace

std::string logFolderText(const std::string& folder)
{
    // The test for empty comes first because back() is undefined on an empty string.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder;
    // A forward slash is added only to a folder that has one and no backslash: C:/logs becomes
    // C:/logs/, while C:\logs, a mixed path or a bare name gets a backslash.
    const bool slashes = folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
    return folder + (slashes ? "/" : "\\");
}

void PreferenceValues::open()
{
    monochrome = CH_MONOLTH;
    snapLevel = CH_SNAPPNG;
    headerHeight = static_cast<int>(CH_PANELHD);
    border = CH_BORDER;
    boldOutlines = CH_THFR;
    taxonWidth = CH_TXCOLW;
    sawtoothGaps = CH_TXSTCO;
    duplicateLines = CH_SPCLINE;
    suppressIgdLines = CH_IGDCLI;
    coreCorrections = CH_CORECR;
    cuttingCorrections = CH_OTHERCR;
    logFolder = CH_WNLDIR;
    prependProject = CH_WLOGPP;
    schemes.clear();
    schemeItem = -1;
    schemes = lithologySchemes();
    // The first scheme is preselected in case the loop does not find the one in force; OK then
    // takes that first scheme. With no schemes at all the item is -1, which selects none.
    schemeItem = schemes.empty() ? -1 : 0;
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (schemes[i].first == CH_LITHSCH) {
            schemeItem = static_cast<int>(i);
            break;
        }
}

std::optional<DialogRefusal> PreferenceValues::checkHeaderHeight() const
{
    // Both limits are themselves accepted. The message spells its numbers out, so a change to the
    // constants needs a change to the text as well.
    if (headerHeight < minimumPanelHeader || headerHeight > maximumPanelHeader)
        return DialogRefusal{"Panel header heights must be between\r\n50 and 350 mm. Please respecify.",
                             "Invalid Header Height"};
    return std::nullopt;
}

bool PreferenceValues::apply()
{
    // The settings are stored as one: a database that fails them is said once.
    OneFailureMessage once;
    const int user = currentUser.user_id;
    CH_SNAPPNG = snapLevel;
    putUserPrefInt(user, "CH_SNAPPNG", CH_SNAPPNG);
    // The step is derived from the list index, so it has to be set again whenever CH_SNAPPNG
    // changes.
    snapStep = snapStepForIndex(CH_SNAPPNG);
    CH_MONOLTH = monochrome;
    putUserPrefInt(user, "CH_MONOLTH", CH_MONOLTH);

    // The chart maps its wells afresh for the corrections at its next layout.
    storeChanged(CH_CORECR, coreCorrections, "CH_CORECR");
    storeChanged(CH_OTHERCR, cuttingCorrections, "CH_OTHERCR");

    CH_PANELHD = keptWhole(CH_PANELHD, headerHeight);
    putUserPrefFloat(user, "CH_PANELHD", CH_PANELHD);
    // Without schemes the scheme in force stays.
    if (schemeItem >= 0 && schemeItem < static_cast<int>(schemes.size()))
        CH_LITHSCH = schemes[static_cast<std::size_t>(schemeItem)].first;
    putUserPrefInt(user, "CH_LITHSCH", CH_LITHSCH);

    // Compared before storeChanged overwrites CH_TXCOLW; afterwards the two would be equal and the
    // user would not be told.
    const bool widthChanged = taxonWidth != CH_TXCOLW;
    storeChanged(CH_TXCOLW, taxonWidth, "CH_TXCOLW");
    storeChanged(CH_TXSTCO, sawtoothGaps, "CH_TXSTCO");
    storeChanged(CH_BORDER, border, "CH_BORDER");
    storeChanged(CH_THFR, boldOutlines, "CH_THFR");
    storeChanged(CH_SPCLINE, duplicateLines, "CH_SPCLINE");
    storeChanged(CH_IGDCLI, suppressIgdLines, "CH_IGDCLI");
    storeChanged(CH_WLOGPP, prependProject, "CH_WLOGPP");
    commitOrRollBack();
    return widthChanged;
}

std::vector<zBinding> PreferenceValues::bindings()
{
    using K = zControlKind;
    return {
        bindFlag(IDC_MONOCHROME_LITHOLOGY, &monochrome),
        bindCombo(IDC_LITHOLOGY_SCHEME, &schemeText),
        bindCombo(IDC_SNAP_LEVEL, &snapText),
        bindNumber(IDC_PANEL_HEADER_HEIGHT, &headerHeight, "###"),
        bindFlag(IDC_CHART_BORDER, &border),
        bindFlag(IDC_BOLD_OUTLINES, &boldOutlines),
        bindNumber(IDC_TAXON_WIDTH, &taxonWidth, "##.#"),
        bindNumber(IDC_SAWTOOTH_GAPS, &sawtoothGaps, "##.#"),
        bindFlag(IDC_DUPLICATE_LINES, &duplicateLines),
        bindFlag(IDC_SUPPRESS_IGD_LINES, &suppressIgdLines),
        bindFlag(IDC_CORE_CORRECTIONS, &coreCorrections),
        bindFlag(IDC_CUTTING_CORRECTIONS, &cuttingCorrections),
        bindEdit(IDC_LOG_FOLDER, &logFolder, 256),
        bindControl(IDC_BROWSE_LOG_FOLDER, K::PushButton),
        bindFlag(IDC_PREPEND_PROJECT, &prependProject),
        bindControl(IDC_PREFERENCES_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec preferencesTemplateSpec()
{
    // Default values are enough here, as the template needs the bindings and not the settings.
    PreferenceValues values;
    return templateSpec(IDD_PREFERENCES, values.bindings());
}

DPreferences::DPreferences(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    values.open();
    controls_ = zBoundControls(this, values.bindings());
    auto* snap = static_cast<zComboBox*>(control(IDC_SNAP_LEVEL));
    for (const std::string& text : loadStringList(IDL_SNAP_LEVELS))
        snap->add(text);
    auto* schemes = static_cast<zComboBox*>(control(IDC_LITHOLOGY_SCHEME));
    for (const auto& scheme : values.schemes)
        schemes->add(scheme.second);
    static_cast<zPushButton*>(control(IDC_BROWSE_LOG_FOLDER))->setHandler([this] { return browseLogDir(); });
    bindHelpButton(this, IDC_PREFERENCES_HELP, preferencesHelpTopic);
    refreshData();
    // The lists are set by position, because open fills snapLevel and schemeItem but not the texts
    // bound to the two combos.
    snap->selection(values.snapLevel);
    schemes->selection(values.schemeItem);
    centreOnParent();
}

int DPreferences::browseLogDir()
{
    std::string path;
    // When no file is chosen the folder field keeps its text.
    if (!openFileDialog(this, "Select Default wireline log file directory", control(IDC_LOG_FOLDER)->text(),
                        "All types (*.*)|*.*", path))
        return 0;
    // The user picks a file, and only its folder is kept, with the separator: C:\logs\a.las gives
    // C:\logs\. A name without a separator empties the field.
    const std::size_t cut = path.find_last_of("\\/");
    control(IDC_LOG_FOLDER)->setText(cut == std::string::npos ? std::string() : path.substr(0, cut + 1));
    return 0;
}

int DPreferences::ok()
{
    // The field contents must reach values before the height can be checked, and both steps come
    // before apply, so a refused entry leaves the settings as they were.
    if (!storeOrRefuse(this))
        return 0;
    if (auto refusal = values.checkHeaderHeight()) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Without a selected snap level the opened one stays. The scheme item is taken even when it is
    // negative, since apply then keeps the scheme in force.
    if (const int level = static_cast<zComboBox*>(control(IDC_SNAP_LEVEL))->selection(); level >= 0)
        values.snapLevel = level;
    values.schemeItem = static_cast<zComboBox*>(control(IDC_LITHOLOGY_SCHEME))->selection();
    if (values.apply())
        zMessage(this, taxonWidthNote, "VXchart", MB_OK | MB_ICONINFORMATION);
    return 1;
}
