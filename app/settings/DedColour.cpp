/*
 * Edits the colours of one type of entry at a time in a table. colourEditorType is shared state:
 * it names the type on show, outlives the dialog, and is read both when rows are loaded and when
 * they are saved. define puts a picked colour into the rows and marks the values changed; saveRows
 * writes the rows and commits. On a change of type the unsaved picks are dealt with first, then
 * the letter changes, then the new rows are loaded. Any other order would save the old rows under
 * the new type's rules.
 */
#include "app/settings/DedColour.h"

#include "app/settings/SettingsDialogs.h"
#include "chart/CategoryColours.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Transaction.h"
#include "model/SettingsTables.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"

#include <cstdlib>

// Zero means that no type has been chosen yet; open replaces it, and later dialogs start with the
// type last used.
char colourEditorType = 0;

namespace {

// A letter's position is its item in the type list, so the order must match the list's texts, and
// typeCount the number of letters.
const char typeLetters[] = {'A', 'M', 'N', 'P', 'G'};
constexpr int typeCount = 5;
constexpr zColor black{0, 0, 0};
constexpr zColor white{255, 255, 255};

// Keeps the low eight bits, so a stored number outside 0 to 255 still gives a colour part: 300
// becomes 44 and -1 becomes 255.
int byte(int v) { return v & 0xFF; }

} // namespace

char CategoryColourValues::letterForItem(int item)
{
    // An item outside the list, such as -1 for no selection, falls back to 'A'.
    return item >= 0 && item < typeCount ? typeLetters[item] : typeLetters[0];
}

int CategoryColourValues::itemForLetter(char letter)
{
    for (int i = 0; i < typeCount; ++i)
        if (typeLetters[i] == letter)
            return i;
    return -1;
}

void CategoryColourValues::open()
{
    if (colourEditorType == 0)
        colourEditorType = currentUser.discipline;
    // A discipline that is not one of the five letters would leave the list without a matching
    // item, so the first type is used.
    if (itemForLetter(colourEditorType) < 0)
        colourEditorType = letterForItem(0);
}

bool CategoryColourValues::loadRows()
{
    rows.clear();
    std::vector<std::pair<std::string, std::string>> entries;
    if (!colourEditorEntries(colourEditorType, entries))
        return false;
    for (auto& [key, name] : entries) {
        CategoryColourRow row;
        row.key = key;
        row.name = name;
        rows.push_back(row);
    }
    if (loadRowColours())
        return true;
    // The rows are kept whole or not at all: after a failed colour look-up the list is emptied, so
    // that rows still holding their black default cannot be taken for real colours and saved.
    rows.clear();
    return false;
}

bool CategoryColourValues::loadRowColours()
{
    zWaitCursor wait;
    for (CategoryColourRow& row : rows) {
        row.colour = black;
        row.stored = false;
        row.picked = false;
        int red = 0;
        int green = 0;
        int blue = 0;
        const LookUp colour = storedKeyColour(row.key, red, green, blue);
        // A failed read stops the load, whereas a key that simply has no colour leaves the row
        // black with stored false.
        if (colour == LookUp::Failed)
            return false;
        if (colour == LookUp::Found) {
            row.colour = zColor(byte(red), byte(green), byte(blue));
            row.stored = true;
        }
    }
    return true;
}

bool CategoryColourValues::pick(int row, zColor colour)
{
    // A row outside the list is refused before changed is set, so it does not lead to a question
    // about saving.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return false;
    rows[static_cast<std::size_t>(row)].colour = colour;
    rows[static_cast<std::size_t>(row)].picked = true;
    changed = true;
    return true;
}

void CategoryColourValues::saveRows()
{
    zWaitCursor wait;
    const bool groups = colourEditorType == 'G';
    for (const CategoryColourRow& row : rows) {
        // A row that never had a colour gets none by being shown.
        if (!row.stored && !row.picked)
            continue;
        // Black rows of the group type are passed over, whether the black was stored or picked;
        // for the other types black is written like any colour.
        if (groups && row.colour == black)
            continue;
        setCategoryColour(row.key, row.colour);
        if (groups)
            if (Txgroup* group = groupList.findOrAdd(std::atoi(row.key.c_str()), 1))
                group->setColour(row.colour.r, row.colour.g, row.colour.b);
    }
    commitOrRollBack();
}

std::vector<zBinding> CategoryColourValues::bindings()
{
    using K = zControlKind;
    return {
        bindCombo(IDC_COLOUR_TYPE, &typeText),
        bindControl(IDC_COLOUR_TABLE, K::Table),
        bindControl(IDC_COLOUR_OK, K::PushButton),
        bindControl(IDC_COLOUR_DEFINE, K::PushButton),
        bindControl(IDC_COLOUR_HELP, K::PushButton),
        bindControl(IDC_COLOUR_CANCEL, K::PushButton),
    };
}

zTemplateSpec categoryColoursTemplateSpec()
{
    CategoryColourValues values;
    return templateSpec(IDD_CATEGORY_COLOURS, values.bindings());
}

VXTable::VXTable(zWindow* parent, int id) : zTable(parent, id)
{
    // Whichever column is clicked, the same cells of the row are selected.
    setNotifyClick([this](int row, int) {
        selectCells(row, 0, 1);
        return 1;
    });
}

edColourTable1::edColourTable1(zWindow* parent, int id) : VXTable(parent, id)
{
    setSize(0, 3);
    setColumnLabels(loadStringList(IDL_COLOUR_COLUMNS));
    setRowLabelWidth(0);
    setColumnLabelHeight(20);
    setResizable(false);
    // The colour column takes no typing; its background changes through define.
    setColumnEditable(2, false);
    setColumnWidth(0, 50);
    setColumnWidth(1, 191);
    setColumnWidth(2, 89);
}

void edColourTable1::showRows(const std::vector<CategoryColourRow>& rows)
{
    setSize(0, 3);
    setSize(static_cast<int>(rows.size()), 3);
    const zControlFont font{"MS Sans Serif", 70, 400};
    for (int c = 0; c < 3; ++c)
        setColumnFont(c, font);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        setCellText(row, 0, rows[r].key);
        setCellText(row, 1, rows[r].name);
        // A row without a stored colour is shown white although its value is black, which is also
        // the colour the chooser opens with.
        showColour(row, rows[r].stored ? rows[r].colour : white);
    }
}

void edColourTable1::showColour(int row, zColor colour)
{
    setCellBackground(row, 2, colour);
    invalidate();
}

DedColour::DedColour(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    controls_ = zBoundControls(this, values.bindings());
    table_ = new edColourTable1(this, IDC_COLOUR_TABLE);
    auto* types = static_cast<zComboBox*>(control(IDC_COLOUR_TYPE));
    for (const std::string& text : loadStringList(IDL_COLOUR_TYPES))
        types->add(text);
    types->selection(0);
    static_cast<zPushButton*>(control(IDC_COLOUR_OK))->setHandler([this] {
        pressOk();
        return 0;
    });
    static_cast<zPushButton*>(control(IDC_COLOUR_CANCEL))->setHandler([this] {
        pressCancel();
        return 0;
    });
    static_cast<zPushButton*>(control(IDC_COLOUR_DEFINE))->setHandler([this] { return define(table_->activeRow()); });
    bindHelpButton(this, IDC_COLOUR_HELP, categoryColourHelpTopic);
    table_->setNotifyDoubleClick([this](int row, int) { return define(row); });
    values.open();
    // The selection is made before the change handler is attached, so that setting the opening
    // type cannot run typeChanged and load the rows twice.
    types->selection(CategoryColourValues::itemForLetter(colourEditorType));
    types->setNotifySelChange([this] { return typeChanged(); });
    loaded_ = load();
    // After a failed load the constructor stops here, and the dialog is neither centred nor shown.
    if (!loaded_)
        return;
    centreOnParent();
    show();
}

bool DedColour::load()
{
    const bool whole = values.loadRows();
    // The table is filled even after a failure; the rows are then empty, so none of the previous
    // type's rows stay on show.
    table_->showRows(values.rows);
    return whole;
}

void DedColour::askToSave()
{
    if (!values.changed)
        return;
    zMessage answer(this, "Colour definitions have been changed do you wish to save the new definitions?",
                    "Confirm Save", MB_YESNO | MB_ICONQUESTION);
    if (answer.isYes())
        values.saveRows();
    // Cleared after either answer, so the same picks are not asked about again when the dialog is
    // closed later.
    values.changed = false;
}

int DedColour::typeChanged()
{
    // Must come before the letter changes: the rows still belong to the old type, and saveRows
    // decides by colourEditorType whether they are groups.
    askToSave();
    const int item = static_cast<zComboBox*>(control(IDC_COLOUR_TYPE))->selection();
    colourEditorType = CategoryColourValues::letterForItem(item);
    // Rows read in part are not offered for editing.
    if (!load())
        endDialog(false);
    return 0;
}

int DedColour::define(int row)
{
    // The button passes the table's active row, which need not be a row of the list, for instance
    // when the table is empty.
    if (row < 0 || row >= static_cast<int>(values.rows.size()))
        return 0;
    zColorSelForm chooser(this, values.rows[static_cast<std::size_t>(row)].colour);
    if (chooser.isOk() && values.pick(row, chooser.color()))
        table_->showColour(row, chooser.color());
    return 1;
}

int DedColour::ok()
{
    // OK saves without asking and without looking at changed, so rows with a stored colour are
    // written again even when nothing was picked.
    values.saveRows();
    values.changed = false;
    return 1;
}

int DedColour::cancel()
{
    // Cancel still offers to save picks; after No, or with nothing changed, no colour is written.
    askToSave();
    return 1;
}
