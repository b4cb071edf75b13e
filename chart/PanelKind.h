#pragma once
// The panel kinds of the program, one record each: how the factory makes a
// panel of the kind from its stored text, how its properties dialog opens, the
// menu commands that insert one, and the few traits by which the chart layout,
// the panel base and the commands tell the kinds apart.
//
// The panel kinds (and the dialogs) live in layers above this one, so they
// register themselves at start-up: the program and every test program call
// registerPanelKinds() and, where dialogs are wanted, registerPanelDialogs().
#include "chart/StoredField.h"
#include "platform/zapp/zFormDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PanelBase;
class PanelEditor;
class PanelFields;
class zWindow;
namespace storage {
struct StoredTrace;
}

// Where the chart layout puts a panel of the kind.
enum class PanelRole {
    WellColumn, // a column of one well's data, hung on the datum
    Spacer,     // a blank column between wells: breaks correlation lines, may carry their labels
    Header,     // the chart's header band
    WellNames,  // the band of well names (or one column of them)
    ChartKey,   // the chart key band (or one column)
};

// What setting the panel header height does to the panel's own height.
enum class HeightRule {
    DepthRange,          // recomputed from the header and the depth range
    HeaderIsHeight,      // the header height is the whole height
    Keeps,               // keeps its own height
    KeepsWhenHorizontal, // keeps it while laid out as a band, else follows the depth range
    Ignores,             // the header height is not even stored
};

// What the factory knows while it reads one stored panel: the values in hand
// after the common fields (stored ones for a chart, the chart's for a template).
struct PanelReadContext {
    int chartId = 0;
    int templateId = 0;
    int panelNumber = 0;
    int offset = 0;          // insertion offset of a template put into an open chart
    int useStored = 1;       // 1 a saved chart, 0 a template
    std::string owner;
    int wellId = 0;          // the chart's well; a kind with a stored well field replaces it
    float top = 0.0f;
    float base = 0.0f;
    float scale = -1.0f;
    char units = 'M';
    float y = 0.0f;          // the top page margin
    std::string title;       // the stored title (may be empty)
    // The panel's rows of the trace table, read with its text (none: null).
    const std::vector<storage::StoredTrace>* traces = nullptr;

    // The well in hand: with useStored, the stored well, made present in the
    // well cache; else the chart's well.
    int wellFrom(const PanelFields& fields, const IntField& well);
    // Applies a stored depth mode: the chart's and the panel's.
    void depthMode(const PanelFields& fields, const IntField& mode, PanelBase& panel, bool optional = true);
};

// What an accepted properties dialog asks of the main window besides the
// panel itself: new chart depths (the well's range and scale) and a new
// column width for the chart.
struct PanelDialogResult {
    int accepted = 0;
    int chartRange = 0;     // store top, base, scale and well as the chart's
    double top = 0.0;
    double base = 0.0;
    double scale = -1.0;
    int wellId = 0;
    float columnWidth = -1.0f; // below 0: unchanged
};

struct PanelKind {
    int typeCode = 0;
    std::string name;

    PanelRole role = PanelRole::WellColumn;
    HeightRule heightRule = HeightRule::DepthRange;
    bool onePerChart = false;   // a second one is refused by the chart
    bool grayedWhileHeld = false; // its insert items are grayed while the chart holds one
    bool hasDepthRange = true;  // setDepthRange changes it
    bool zonePanel = false;     // its items are picked on the canvas in data mode
    bool hasWell = true;        // shows a well's data: the chart's well applies to it
    // A refresh of its data locates the chart's correlation lines in its well again.
    bool locatesCorrelations = false;
    // Its columns come from its data: binding or reloading it lays the chart out again.
    bool columnsFollowData = false;
    // Its taxa are merged by the chart's synonymy schemes.
    bool mergesSynonyms = false;
    // The data-mode Delete may take its items out: only a kind whose saveEdits
    // writes its lists back sets it, so that no deletion is lost on Save.
    bool deletesItems = false;
    // The width a stored text without one takes, in millimetres.
    float defaultWidth = 20.0f;

    // The factory's branch of the kind: builds the panel from its own fields
    // (12 on). Null refuses the panel without a message.
    std::function<std::unique_ptr<PanelBase>(const PanelFields& fields, PanelReadContext& context)> read;

    // Registered by the dialogs layer. Edit: runs the dialog on the panel and,
    // when accepted, writes it into the panel. Insert: runs it for a new panel,
    // which it returns made and written (null on Cancel).
    using EditDialog = std::function<PanelDialogResult(zWindow* parent, PanelBase& panel)>;
    using InsertDialog = std::function<PanelBase*(zWindow* parent, PanelDialogResult& result)>;
    EditDialog edit;
    InsertDialog insert;
    // The dialog's template with the controls its code binds (template check).
    zTemplateSpec dialogTemplate;
    // Menu and pop-up command ids that insert a panel of the kind.
    std::vector<int> insertCommands;

    // The editor of a panel of the kind in data mode; null for a kind the
    // user does not edit on the canvas.
    std::function<std::unique_ptr<PanelEditor>(PanelBase& panel)> editor;
};

// Adds or replaces the kind of its type code; codes 0 to 63.
void registerPanelKind(PanelKind kind);
// Sets the dialog functions of a registered kind.
void registerPanelDialog(int typeCode, PanelKind::EditDialog edit, PanelKind::InsertDialog insert,
                         zTemplateSpec dialogTemplate);
// The kind of a code, or null when none is registered.
const PanelKind* findPanelKind(int typeCode);
// What a stored type code names: its kind's name, the name of a kind that
// this program does not draw yet, or "type" and the code.
std::string storedKindName(int typeCode);
// The registered kinds in type code order.
std::vector<const PanelKind*> panelKinds();
// The kind whose insert commands hold the id, or null.
const PanelKind* panelKindForCommand(int commandId);
// Forgets every kind (tests).
void clearPanelKinds();

// Filled by the panels layer and the dialogs layer.
void registerPanelKinds();
void registerPanelDialogs();
