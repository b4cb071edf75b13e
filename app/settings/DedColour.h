#pragma once
// The category and group colour editor (template 584): the taxon categories
// of one discipline, or all taxon groups, each with its CATCOL colour, which
// the user changes with the colour chooser.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColor.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTable.h"

#include <string>
#include <vector>

enum CategoryColourControl : int {
    IDD_CATEGORY_COLOURS = 584,
    IDC_COLOUR_TYPE = 525,
    IDC_COLOUR_TABLE = 526,
    IDC_COLOUR_OK = 527,
    IDC_COLOUR_DEFINE = 154,
    IDC_COLOUR_HELP = 496,
    IDC_COLOUR_CANCEL = 153,
    IDL_COLOUR_TYPES = 537,
    IDL_COLOUR_COLUMNS = 538,
};
constexpr int categoryColourHelpTopic = 857;

// The type last shown ('A', 'M', 'N', 'P' or 'G' for groups), kept for the
// rest of the run; 0 until the editor first opens.
extern char colourEditorType;

struct CategoryColourRow {
    std::string key;       // category mnemonic, or group id in decimal
    std::string name;
    zColor colour;         // black when CATCOL has none
    bool stored = false;   // CATCOL had a colour for it
    bool picked = false;   // the user chose one
};

struct CategoryColourValues {
    std::string typeText;
    std::vector<CategoryColourRow> rows;
    bool changed = false;

    // The type letter of a list item and back (-1 for a letter no item has).
    static char letterForItem(int item);
    static int itemForLetter(char letter);

    // The first opening of a run starts from the user's discipline.
    void open();
    // The rows of the current type with their colours; false (the failure
    // said once) when any of them cannot be read, and then there are none.
    bool loadRows();
    bool loadRowColours();
    // A chosen colour for a row; false for a row that is not loaded.
    bool pick(int row, zColor colour);
    // Stores the colours that CATCOL had or that were chosen (a group left
    // black is not stored), gives groups their colour and commits.
    void saveRows();
    std::vector<zBinding> bindings();
};

// A table whose click selects the first two cells of the row.
class VXTable : public zTable {
public:
    VXTable(zWindow* parent, int id);
};

// The editor's table: key, name and colour of each row.
class edColourTable1 : public VXTable {
public:
    edColourTable1(zWindow* parent, int id);
    void showRows(const std::vector<CategoryColourRow>& rows);
    void showColour(int row, zColor colour);
};

class DedColour : public zFormDialog {
public:
    // A list that cannot be read whole is not shown: the editor is refused.
    explicit DedColour(zWindow* parent, int templateId = IDD_CATEGORY_COLOURS);
    bool loaded() const { return loaded_; }
    int ok() override;
    int cancel() override;

    CategoryColourValues values;
    edColourTable1* table() const { return table_; }

private:
    bool load();
    void askToSave();
    int typeChanged();
    int define(int row);

    zBoundControls controls_;
    edColourTable1* table_ = nullptr;
    bool loaded_ = false;
};

zTemplateSpec categoryColoursTemplateSpec();
