/*
 * Keeps a list box in step with the shared clineList while the user adds, edits, moves and deletes
 * correlation lines. A list row is used directly as an index into clineList, so a handler that
 * changes the lines refills the list before a row is read again. The add handlers share one path:
 * pick or check the subject, fill the attribute values, show them, run the attribute dialog, and
 * store the line when it is accepted. Cancelling at any of these steps leaves the lines as they
 * were.
 */
#include "dialogs/Dclines.h"

#include "chart/Cline.h"
#include "chart/ClineAdding.h"
#include "chart/ClineAttributes.h"
#include "chart/ClineExport.h"
#include "db/Database.h"
#include "dialogs/DClinePickers.h"
#include "dialogs/DCorrIGD.h"
#include "dialogs/DCorrelationLine.h"
#include "model/EventDictionary.h"
#include "model/Interpretation.h"
#include "platform/zapp/zMessage.h"

namespace {

// The source lives in a function static, so it exists from the first call on, whichever of the
// setter or a dialog comes first. It starts empty, and callers must test it before calling it.
SurfaceSource& surfaceSource()
{
    static SurfaceSource source;
    return source;
}

void tell(zWindow* owner, const char* text)
{
    zMessage(owner, text, "Vxchart", MB_OK | MB_ICONINFORMATION);
}

zListBox* lineList(const zWindow& dialog)
{
    return dynamic_cast<zListBox*>(dialog.control(IDC_CLINES_LIST));
}

// Both the live dialog and its template spec are built from this table, so a control added here
// reaches both. The pointer receives the list's selected text.
std::vector<zBinding> linesBindings(std::string* selected)
{
    using K = zControlKind;
    std::vector<zBinding> table = {bindListBox(IDC_CLINES_LIST, selected)};
    for (int id : std::initializer_list<int>{IDC_CLINES_ADD_EVENT, IDC_CLINES_ADD_ALL, IDC_CLINES_SURFACE, IDC_CLINES_SEA_LEVEL,
                   IDC_CLINES_SEA_BED, IDC_CLINES_EDIT, IDC_CLINES_DELETE, IDC_CLINES_MOVE_UP, IDC_CLINES_MOVE_DOWN,
                   IDC_CLINES_DELETE_ALL, IDC_CLINES_WRITE_FILE, static_cast<int>(IDC_CANCEL)})
        table.push_back(bindControl(id, K::PushButton));
    return table;
}

} // namespace

void setChartSurfaceSource(SurfaceSource source)
{
    surfaceSource() = std::move(source);
}

Dclines::Dclines(zWindow* parent) : zFormDialog(parent, IDD_CORRELATION_LINES)
{
    controls_ = zBoundControls(this, bindings());
    // Wraps a member function as a notify handler that returns 0. The handlers hold this dialog's
    // pointer and so must not outlive it.
    auto action = [this](void (Dclines::*run)()) -> zNotifyHandler {
        return [this, run] {
            (this->*run)();
            return 0;
        };
    };
    setButtonHandlers(this, {{IDC_CLINES_ADD_EVENT, action(&Dclines::addEvent)},
                             {IDC_CLINES_ADD_ALL, action(&Dclines::correlateIntervals)},
                             {IDC_CLINES_SURFACE, action(&Dclines::addSurface)},
                             {IDC_CLINES_SEA_LEVEL, action(&Dclines::addSeaLevel)},
                             {IDC_CLINES_SEA_BED, action(&Dclines::addSeaBed)},
                             {IDC_CLINES_EDIT, action(&Dclines::editLine)},
                             {IDC_CLINES_DELETE, action(&Dclines::deleteLine)},
                             {IDC_CLINES_MOVE_UP, action(&Dclines::moveUp)},
                             {IDC_CLINES_MOVE_DOWN, action(&Dclines::moveDown)},
                             {IDC_CLINES_DELETE_ALL, action(&Dclines::deleteAll)},
                             {IDC_CLINES_WRITE_FILE, action(&Dclines::writeFile)}});
    if (zListBox* list = lineList(*this))
        list->setNotifyDoubleClick(action(&Dclines::editLine));
    fillList();
    // Filling the list is not a change by the user, so the flag is cleared before the dialog is
    // shown.
    modified = 0;
    centreOnParent();
}

std::vector<zBinding> Dclines::bindings()
{
    return linesBindings(&selectedText);
}

void Dclines::fillList()
{
    zListBox* list = lineList(*this);
    if (!list)
        return;
    list->clear();
    for (const std::string& entry : clineListEntries())
        list->add(entry);
}

// The row is checked against clineList as well as for being negative, because callers use it as an
// index there. A missing list control counts as no selection and gives the same message.
int Dclines::selectedRow()
{
    zListBox* list = lineList(*this);
    const int row = list ? list->selection() : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= clineList.count()) {
        tell(this, "You must select an item from the list");
        return -1;
    }
    return row;
}

void Dclines::select(int row)
{
    if (zListBox* list = lineList(*this))
        list->selection(row);
}

void Dclines::addEvent()
{
    DselectEvent picker(this);
    if (!picker.run())
        return;
    // The picker hands back an id, which may no longer be found; that ends the add with a database
    // error report before any line is made.
    EVdict* event = eventDictionary.findById(picker.eventId);
    if (!event) {
        reportDbError("Can't relocate event");
        return;
    }
    DCorrelationLine attributes(this);
    event->getDisplayName(attributes.values.labelText);
    attributes.values.versionText = picker.versionText;
    // The label and version are set before this call, and showValues follows it, so that the
    // attribute dialog opens with the complete set of values.
    fillNewLineValues(attributes.values);
    attributes.showValues();
    if (!attributes.run())
        return;
    addEventLine(*event, picker.eventType == IDC_EVENT_TOP, picker.versionId, attributes.values);
    fillList();
}

void Dclines::addSurface()
{
    DselectSurface picker(this);
    // Calling an empty std::function throws, so the source is tested first. Without one, no
    // surfaces are added to the picker here.
    if (surfaceSource())
        for (const auto& [id, name] : surfaceSource()())
            picker.addSurface(id, name);
    if (!picker.run())
        return;
    DCorrelationLine attributes(this);
    attributes.values.labelText = picker.surfaceText;
    attributes.values.versionText = picker.versionText;
    fillNewLineValues(attributes.values);
    attributes.showValues();
    if (!attributes.run())
        return;
    addSurfaceLine(picker.surfaceId, picker.versionId, attributes.values);
    fillList();
}

// Serves both sea level ('Y') and sea bed ('Z'). canAddSeaLine decides before any dialog opens,
// and a refusal ends the call there.
void Dclines::addSeaLine(char kind)
{
    if (!canAddSeaLine(kind))
        return;
    DCorrelationLine attributes(this);
    fillSeaLineValues(kind, attributes.values);
    attributes.showValues();
    if (!attributes.run())
        return;
    addSeaLevelOrBed(kind, attributes.values);
    fillList();
}

void Dclines::editLine()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const Cline* line = clineList.at(static_cast<std::size_t>(row));
    DCorrelationLine attributes(this);
    attributes.values.loadFromLine(*line);
    // Sea level and sea bed lines are left out of the interpretation lookup, so their version text
    // stays as loadFromLine left it.
    if (line->kind != 'Y' && line->kind != 'Z')
        attributes.values.versionText = Interp(line->interpId).descrip;
    attributes.showValues();
    if (!attributes.run())
        return;
    // Set as soon as the attribute dialog is accepted, so it stays set even when applyLineEdit
    // returns false and the list is not refilled.
    modified = 1;
    if (applyLineEdit(row, attributes.values)) {
        fillList();
        select(row);
    }
}

void Dclines::deleteLine()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The row to select comes from the deletion itself. It is applied after fillList, which clears
    // the list box and refills it.
    const int next = deleteLineAndSelect(row);
    fillList();
    select(next);
    modified = 1;
}

void Dclines::moveUp()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (row == 0) {
        tell(this, "Already first in list");
        return;
    }
    // The line goes from row to row - 1, so the selection follows it there and repeated presses
    // keep moving the same line.
    moveLineUp(row);
    fillList();
    select(row - 1);
    modified = 1;
}

void Dclines::moveDown()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Adding 1 to the row avoids subtracting from an unsigned count. With three lines, row 2 gives
    // 3 >= 3 and is refused, while row 1 goes on.
    if (static_cast<std::size_t>(row) + 1 >= clineList.count()) {
        tell(this, "Already last in list");
        return;
    }
    moveLineDown(row);
    fillList();
    select(row + 1);
    modified = 1;
}

void Dclines::deleteAll()
{
    // An empty chart returns before the question, and modified is left alone both here and when
    // the user declines.
    if (clineList.empty())
        return;
    if (!zMessage(this, "Delete all lines?", "Vxchart", MB_YESNO | MB_ICONQUESTION).isYes())
        return;
    clearLines();
    fillList();
    modified = 1;
}

// The member has the same name as the free function that does the work, so the call needs the
// leading :: to avoid calling itself.
void Dclines::correlateIntervals()
{
    DCorrIGD settings(this);
    if (!settings.run())
        return;
    ::correlateIntervals(settings.values.settings());
    fillList();
}

void Dclines::writeFile()
{
    exportCorrelationLines(this);
}

// No dialog exists here, so a local string serves as the target that the list binding needs.
zTemplateSpec correlationLinesTemplateSpec()
{
    std::string selected;
    return templateSpec(IDD_CORRELATION_LINES, linesBindings(&selected));
}
