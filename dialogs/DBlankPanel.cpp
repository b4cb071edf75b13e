/*
 * Edits one blank panel's width and line label flag together with the background colour settings
 * that live in globals. The constructor takes the opening values from those globals, binds the
 * controls to them and fills the lists; loadFromPanel then replaces only the two values that
 * belong to the panel. Clicks go through the handlers to the rules in BlankPanelValues, and the
 * lists are rebuilt from its state. Scheme list row i must stay slot i, with filled slots ahead of
 * empty ones, because adding and removing both work by position. Shared settings change only when
 * saveToPanel runs.
 */
#include "dialogs/DBlankPanel.h"

#include "chart/BackgroundBands.h"
#include "chart/ColourFunctions.h"
#include "dialogs/DSelectScheme.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/IGDTypes.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "panels/BlankPanel.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"

#include <algorithm>

namespace {

constexpr const char* messageTitle = "Charts";
constexpr int maxThreshold = 255;

// The data types when the string list is not at hand (tests without resources).
const std::vector<std::string> builtInTypes = {"Chronostratigraphy", "Sequence", "Lithostratigraphy", "Biozone"};

// Callers take 0 to mean that the entry names no known type: levelNames then gives no names, and
// saveToPanel leaves the shared type and level alone.
int typeOfEntry(const std::string& entry)
{
    return igdTypeFromName(entry);
}

// The list entry of a scheme: its name, or its id when the name is gone, so
// that every filled slot keeps its row.
std::string schemeEntry(int schemeId)
{
    std::string name;
    if (getIgdSchemeName(schemeId, name) && !name.empty())
        return name;
    return "Scheme " + std::to_string(schemeId);
}

const std::vector<int> backgroundControls = {IDC_BACKGROUND_TYPE,       IDC_BACKGROUND_LEVEL,
                                            IDC_COLOUR_THRESHOLD,      IDC_BACKGROUND_TYPE_LABEL,
                                            IDC_BACKGROUND_LEVEL_LABEL, IDC_COLOUR_THRESHOLD_LABEL};
const std::vector<int> schemeControls = {IDC_BACKGROUND_SCHEMES_LABEL, IDC_BACKGROUND_SCHEMES, IDC_ADD_SCHEME,
                                        IDC_REMOVE_SCHEME};

} // namespace

std::vector<std::string> BlankPanelValues::dataTypes()
{
    std::vector<std::string> types = loadStringList(IDL_BACKGROUND_TYPES);
    // Without the string resource the built-in names are used, so the type list is never empty.
    return types.empty() ? builtInTypes : types;
}

std::vector<std::string> BlankPanelValues::levelNames(const std::string& dataType)
{
    const int type = typeOfEntry(dataType);
    std::vector<std::string> names;
    if (type == 0)
        return names;
    // Levels count from 1 up to and including the level count. The flags true and false are the
    // same wherever level names are made or looked up here, so that a name shown in the list can
    // be turned back into its level on saving.
    for (int level = 1; level <= igdLevelCount(type, true, false); ++level)
        names.push_back(igdLevelName(type, level, true, false));
    return names;
}

void BlankPanelValues::defaults()
{
    const BackgroundBandSettings& s = backgroundBandSettings;
    width = CH_BLANK;
    allowLineLabels = 1;
    drawBackgrounds = s.enabled;
    threshold = colourThreshold;
    dataType = igdTypeName(s.igdType, false);
    const std::vector<std::string> levels = levelNames(dataType);
    // Starts from the type's first level and moves to the shared level only if its name is in the
    // list, so maxLevel is either a listed name or empty.
    maxLevel = levels.empty() ? std::string() : levels.front();
    const std::string shared = igdLevelName(s.igdType, s.highestLevel, true, false);
    if (std::find(levels.begin(), levels.end(), shared) != levels.end())
        maxLevel = shared;
    // The copy follows the length of the settings' array while saveToPanel counts to slots, so the
    // two arrays must keep the same length.
    std::copy(std::begin(s.schemeIds), std::end(s.schemeIds), schemeIds);
    listSchemes();
}

void BlankPanelValues::listSchemes()
{
    // Filled slots first, so that row i is slot i.
    std::stable_partition(std::begin(schemeIds), std::end(schemeIds), [](int id) { return id > 0; });
    // For example, ids {4, 0, 7, 0, 0} have just become {4, 7, 0, 0, 0}; the list then gets two
    // entries, row 0 for 4 and row 1 for 7. The partition is stable, so the schemes keep their
    // relative order.
    schemeEntries.clear();
    for (int id : schemeIds)
        if (id > 0)
            schemeEntries.push_back(schemeEntry(id));
}

void BlankPanelValues::loadFromPanel(BlankPanel& panel)
{
    width = panel.getWidth();
    allowLineLabels = panel.allowLineLabels;
}

void BlankPanelValues::dataTypeChanged(const std::string& entry)
{
    // The scheme ids are left alone, so the schemes are still there if the user changes the type
    // and then changes it back before saving.
    dataType = entry;
    const std::vector<std::string> levels = levelNames(entry);
    maxLevel = levels.empty() ? std::string() : levels.front();
}

std::optional<std::string> BlankPanelValues::addScheme(int schemeId, const std::string& name)
{
    // Since filled slots come first, a duplicate is met before the first empty slot. With {4, 7,
    // 0, 0, 0}, adding 7 is refused at slot 1, while adding 9 fills slot 2 and appends row 2.
    for (int& slot : schemeIds) {
        if (slot == schemeId)
            return std::string("Selected Scheme already in list.");
        if (slot <= 0) {
            slot = schemeId;
            schemeEntries.push_back(name);
            return std::nullopt;
        }
    }
    // Reached only when all the slots are filled and none holds this scheme.
    return std::string("Scheme not added - max no. of schemes per panel reached.");
}

std::optional<std::string> BlankPanelValues::removeScheme(int row)
{
    // A row of -1, passed when there is no list, is refused here too, before anything is changed.
    if (row < 0 || row >= int(schemeEntries.size()))
        return std::string("No scheme selected");
    schemeEntries.erase(schemeEntries.begin() + row);
    // Ids move up in step with the erased entry: removing row 1 from {4, 7, 9, 0, 0} gives {4, 9,
    // 0, 0, 0}.
    for (int i = row; i + 1 < slots; ++i)
        schemeIds[i] = schemeIds[i + 1];
    // When all five slots were filled, the last id would otherwise remain twice, in slots 3 and 4,
    // with only one list entry for it.
    schemeIds[slots - 1] = 0;
    return std::nullopt;
}

void BlankPanelValues::saveToPanel(BlankPanel& panel) const
{
    BackgroundBandSettings& s = backgroundBandSettings;
    panel.setWidth(width);
    panel.allowLineLabels = allowLineLabels;
    s.enabled = drawBackgrounds;
    // With backgrounds off only the flag is stored; the threshold, type, level and schemes keep
    // their shared values for when drawing is switched on again.
    if (!drawBackgrounds)
        return;
    // Limits the typed number to 0 to 255, so 300 is stored as 255.
    colourThreshold = std::clamp(threshold, 0, maxThreshold);
    const int type = typeOfEntry(dataType);
    if (type != 0) {
        s.igdType = type;
        // A level of 0 means that the name was not found for this type, and the shared level then
        // stays as it was.
        if (const int level = igdLevelFromName(type, maxLevel, true, false))
            s.highestLevel = level;
    }
    // Tests the shared type just settled above, not the local one, so an unknown entry follows the
    // type that stays in force. For a type other than biozone every stored id is cleared to 0.
    for (int i = 0; i < slots; ++i)
        s.schemeIds[i] = s.igdType == IGD_BIOZONE ? schemeIds[i] : 0;
}

std::vector<zBinding> BlankPanelValues::bindings()
{
    using K = zControlKind;
    // The bindings hold addresses of this object's members, so a dialog must bind its own values
    // object, and that object must stay in place while the controls are in use.
    return {
        bindNumber(IDC_PANEL_WIDTH, &width, "####", zColor(255, 255, 255)),
        bindFlag(IDC_ALLOW_LINE_LABELS, &allowLineLabels),
        bindFlag(IDC_DRAW_BACKGROUNDS, &drawBackgrounds),
        bindCombo(IDC_BACKGROUND_TYPE, &dataType),
        bindCombo(IDC_BACKGROUND_LEVEL, &maxLevel),
        bindNumber(IDC_COLOUR_THRESHOLD, &threshold, "###"),
        bindControl(IDC_BACKGROUND_TYPE_LABEL, K::StaticText),
        bindControl(IDC_BACKGROUND_LEVEL_LABEL, K::StaticText),
        bindControl(IDC_COLOUR_THRESHOLD_LABEL, K::StaticText),
        [] {
            zBinding b = bindControl(IDC_BACKGROUND_SCHEMES, K::ListBox);
            b.background = editableField;
            return b;
        }(),
        bindControl(IDC_BACKGROUND_SCHEMES_LABEL, K::StaticText),
        bindControl(IDC_ADD_SCHEME, K::PushButton),
        bindControl(IDC_REMOVE_SCHEME, K::PushButton),
        bindControl(IDC_BLANK_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec blankPanelTemplateSpec()
{
    // This object only gives the bindings members to point at; it is gone when the function
    // returns.
    BlankPanelValues values;
    return templateSpec(IDD_BLANK_PANEL, values.bindings());
}

DBlankPanel::DBlankPanel(zWindow* parent) : zFormDialog(parent, IDD_BLANK_PANEL)
{
    // The defaults must be set first, because fillLevels and fillSchemes below read the data type,
    // level and scheme entries from values.
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    if (auto* types = dynamic_cast<zComboBox*>(control(IDC_BACKGROUND_TYPE))) {
        for (const std::string& type : BlankPanelValues::dataTypes())
            types->add(type);
        types->setNotifySelChange([this] { return dataTypeChosen(); });
    }
    fillLevels();
    fillSchemes();
    if (auto* draw = dynamic_cast<zCheckBox*>(control(IDC_DRAW_BACKGROUNDS)))
        draw->setNotifyClick([this] { return drawClicked(); });
    if (auto* add = dynamic_cast<zPushButton*>(control(IDC_ADD_SCHEME)))
        add->setHandler([this] { return addClicked(); });
    if (auto* remove = dynamic_cast<zPushButton*>(control(IDC_REMOVE_SCHEME)))
        remove->setHandler([this] { return removeClicked(); });
    bindHelpButton(*this, IDC_BLANK_HELP, blankPanelHelpTopic);
    // Comes after the lists are filled, so the combo boxes already have their entries when the
    // values are shown.
    refreshData();
    enableBackgroundControls(values.drawBackgrounds != 0);
    enableSchemeControls(true);
    centreOnParent();
}

void DBlankPanel::fillLevels()
{
    if (auto* levels = dynamic_cast<zComboBox*>(control(IDC_BACKGROUND_LEVEL))) {
        // Clears the previous type's names first, since each data type has its own levels.
        levels->reset();
        for (const std::string& name : BlankPanelValues::levelNames(values.dataType))
            levels->add(name);
        levels->selection(levels->find(values.maxLevel));
    }
}

void DBlankPanel::fillSchemes()
{
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_BACKGROUND_SCHEMES))) {
        list->clear();
        for (const std::string& entry : values.schemeEntries)
            list->add(entry);
    }
}

void DBlankPanel::enableBackgroundControls(bool on)
{
    // One of the two lists is always empty: the first names the controls to enable, the second
    // those to disable.
    enableControls(*this, on ? backgroundControls : std::vector<int>(), on ? std::vector<int>() : backgroundControls);
}

void DBlankPanel::enableSchemeControls(bool on)
{
    enableControls(*this, on ? schemeControls : std::vector<int>(), on ? std::vector<int>() : schemeControls);
}

void DBlankPanel::loadFromPanel(BlankPanel& panel)
{
    // The background settings on screen stay those from the constructor, as a panel holds none of
    // its own.
    values.loadFromPanel(panel);
    refreshData();
}

int DBlankPanel::drawClicked()
{
    if (auto* draw = dynamic_cast<zCheckBox*>(control(IDC_DRAW_BACKGROUNDS))) {
        values.drawBackgrounds = draw->isChecked() ? 1 : 0;
        enableBackgroundControls(values.drawBackgrounds != 0);
    }
    return 0;
}

int DBlankPanel::dataTypeChosen()
{
    const zControl* types = control(IDC_BACKGROUND_TYPE);
    // Choosing the same type again changes nothing, so the level already chosen is not put back to
    // the first one.
    if (!types || types->text() == values.dataType)
        return 0;
    values.dataTypeChanged(types->text());
    // Schemes are stored only for the biozone type, so their controls are enabled for that type
    // alone.
    enableSchemeControls(typeOfEntry(values.dataType) == IGD_BIOZONE);
    fillLevels();
    return 0;
}

int DBlankPanel::addClicked()
{
    DSelectScheme picker(this);
    picker.fillForAllWells();
    int schemeId = -1;
    std::string name;
    // Leaving the picker without a choice returns before the slots or the list are touched.
    if (!picker.choose(schemeId, name))
        return 0;
    if (auto refusal = values.addScheme(schemeId, name))
        zMessage(this, *refusal, messageTitle, MB_OK | MB_ICONINFORMATION);
    fillSchemes();
    return 0;
}

int DBlankPanel::removeClicked()
{
    const auto* list = dynamic_cast<zListBox*>(control(IDC_BACKGROUND_SCHEMES));
    // The message comes from the values, so an empty selection and a missing list are both
    // reported as no scheme selected.
    if (auto refusal = values.removeScheme(list ? list->selection() : -1))
        zMessage(this, *refusal, messageTitle, MB_OK | MB_ICONINFORMATION);
    fillSchemes();
    return 0;
}

void DBlankPanel::saveToPanel(BlankPanel& panel)
{
    values.saveToPanel(panel);
}

PanelBase* insertBlank(zWindow* parent, PanelDialogResult& result)
{
    // The lambda receives the values of an accepted dialog and returns the new panel; the width
    // goes both to the global that defaults reads and to the stored settings.
    return insertPanel<DBlankPanel>(parent, result, [](const BlankPanelValues& values) {
        // The width of the next blank panel's dialog.
        CH_BLANK = values.width;
        storeNewPanelSettings({{"CH_BLANK", CH_BLANK}});
        return new BlankPanel(values.width);
    });
}
