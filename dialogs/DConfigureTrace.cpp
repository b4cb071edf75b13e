/*
 * Edits one log trace's settings in a form. TraceValues holds the settings and their rules without
 * a window, and DConfigureTrace shows them through bindings that point into its values member. One
 * of the two load methods must run first, to copy the trace and fill the column list. Handlers
 * that replace several settings store the controls, change the values and show them again, with
 * filling_ keeping the refresh from counting as a choice. After an accepted ok(), saveToTrace()
 * writes the values back.
 */
#include "dialogs/DConfigureTrace.h"

#include "chart/PanelFields.h"
#include "db/Database.h"
#include "dialogs/DLogFileViewers.h"
#include "model/LogCurves.h"
#include "panels/LogSources.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>

// Colours and names are matched by index, here and in the swatch combo, so both arrays must keep
// the same order and length.
const zColor traceSwatchColours[8] = {zColor(0, 0, 0),     zColor(255, 0, 0),   zColor(0, 255, 0),
                                      zColor(0, 0, 255),   zColor(255, 0, 255), zColor(255, 255, 0),
                                      zColor(0, 255, 255), zColor(128, 128, 0)};
const char* const traceSwatchNames[8] = {"Black", "Red", "Green", "Blue", "Magenta", "Yellow", "Cyan", "Olive"};
// The position of a name in this array and the next is the style number kept in the trace.
// Reordering the names would change how existing traces are drawn.
const char* const penStyleNames[LogTrace::penStyleCount] = {"Solid", "Dashed", "Dotted", "Dash dot", "Dash dot dot"};
const char* const traceStyleNames[LogTrace::styleCount] = {
    "saw tooth - line",  "saw tooth - filled left",  "saw tooth - filled right",
    "histogram - line",  "histogram - filled left",  "histogram - filled right"};

namespace {

constexpr int helpTopic = 839;
constexpr const char* limitsTitle = "Illegal Limits Values";

// Text that matches no name gives 0, the first style, so the result is a valid index into the
// names.
int indexOf(const char* const* names, int count, const std::string& text)
{
    for (int i = 0; i < count; ++i)
        if (text == names[i])
            return i;
    return 0;
}

zColor colourOfValue(int value)
{
    // Red is in the lowest byte, then green, then blue: 255 gives pure red, 65280 pure green and
    // 16711680 pure blue.
    return zColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

} // namespace

void TraceValues::showColour(zColor c)
{
    colour = c;
    const auto* at = std::find(std::begin(traceSwatchColours), std::end(traceSwatchColours), c);
    // Only an exact match gets a swatch name. For another colour the text is empty, while the
    // colour itself is kept.
    swatchText = at == std::end(traceSwatchColours) ? "" : traceSwatchNames[at - std::begin(traceSwatchColours)];
}

void TraceValues::loadFromTrace(const LogTrace& trace)
{
    title = trace.title;
    units = trace.units;
    minimum = trace.leftValue;
    maximum = trace.rightValue;
    scale = trace.logScale ? IDC_TRACE_LOGARITHMIC : IDC_TRACE_LINEAR;
    column = trace.column();
    // A style number outside the names is clamped to the nearest end: -1 shows the first name, and
    // a number too large shows the last.
    penStyleText = penStyleNames[std::clamp(trace.penStyle, 0, LogTrace::penStyleCount - 1)];
    traceStyleText = traceStyleNames[std::clamp(trace.traceStyle, 0, LogTrace::styleCount - 1)];
    penWidth = trace.lineWidth;
    wrap = trace.wrap;
    showColour(trace.colour);
}

void TraceValues::loadCurveList(const LogTrace& trace, const std::vector<std::string>& curves)
{
    loadFromTrace(trace);
    columns = curves;
    abbreviations = curves;
    const auto at = std::find(columns.begin(), columns.end(), trace.columnName());
    // A trace whose curve is not in the list gets row -1 and an empty text; saveToTrace() then
    // leaves its curve name alone.
    columnRow = at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
    columnText = columnRow >= 0 ? columns[static_cast<std::size_t>(columnRow)] : "";
    fromCurveList = true;
}

void TraceValues::loadFileColumns(const LogTrace& trace, const std::string& path, int titleRow, bool las)
{
    loadFromTrace(trace);
    std::string error;
    // A read error is reported but does not stop the load. The rows below are worked out from
    // whatever columns were returned, and an empty list gives row -1.
    if (!logFileColumns(path, titleRow, las, columns, error, &abbreviations))
        reportDbError(error);
    columnRow = columns.empty() ? -1 : 0;
    // The trace counts columns from 1 and the list counts rows from 0, so column 3 selects row 2.
    // A column outside the file falls back to the first row.
    if (trace.column() >= 1 && trace.column() <= static_cast<int>(columns.size()))
        columnRow = trace.column() - 1;
    columnText = columnRow >= 0 ? columns[static_cast<std::size_t>(columnRow)] : "";
    fromCurveList = false;
    // Cleared for each file, so that saveToTrace() marks the trace as loaded only if defaults were
    // applied in this dialog.
    defaultsApplied = 0;
}

void TraceValues::columnChanged(int row)
{
    if (row < 0 || row >= static_cast<int>(columns.size()))
        return;
    columnRow = row;
    columnText = columns[static_cast<std::size_t>(row)];
    // The lookup uses the abbreviation, since the listed name may carry a suffix that LOGDEF does
    // not know. The column text serves only when the row has no abbreviation.
    applyLogDefault(row < static_cast<int>(abbreviations.size()) ? abbreviations[static_cast<std::size_t>(row)]
                                                                 : columnText);
}

void TraceValues::applyLogDefault(const std::string& abbreviation)
{
    LogDefault row;
    bool found = false;
    readLogDefault(abbreviation, row, found);
    // Both branches overwrite title, units, limits, scale and colour, including anything the user
    // typed. Pen style, trace style, pen width and wrap are left as they were.
    if (found) {
        scale = row.logarithmic ? IDC_TRACE_LOGARITHMIC : IDC_TRACE_LINEAR;
        title = attributeSafeText(row.title, LogTrace::titleLimit);
        units = attributeSafeText(row.units, LogTrace::unitsLimit);
        minimum = static_cast<float>(row.minimum);
        maximum = static_cast<float>(row.maximum);
        showColour(colourOfValue(row.lineColour));
    } else {
        scale = IDC_TRACE_LINEAR;
        title = "Undefined column";
        units = " ";
        minimum = 0.0f;
        maximum = 100.0f;
        swatchText = traceSwatchNames[0];
        colour = traceSwatchColours[0];
    }
    // Set for an unknown abbreviation too, as the fallback values also count as applied defaults.
    defaultsApplied = 1;
}

std::optional<DialogRefusal> TraceValues::check() const
{
    // Linear limits are not checked, so a linear scale may run from high to low, such as 150 to
    // 50.
    if (scale != IDC_TRACE_LOGARITHMIC)
        return std::nullopt;
    if (minimum <= 0.0f || maximum <= 0.0f)
        return DialogRefusal{"Limits for logarithmic scaling must both be positive.", limitsTitle};
    // Equal limits are refused as well. For example, 0.2 to 2000 passes, 2000 to 0.2 is refused
    // here, and 0 to 100 is already refused above.
    if (!(minimum < maximum))
        return DialogRefusal{"Minimum value must be less than the maximum value for logarithmic scaling.",
                             limitsTitle};
    return std::nullopt;
}

void TraceValues::saveToTrace(LogTrace& trace) const
{
    trace.setDefinition(title, units, minimum, maximum, scale == IDC_TRACE_LOGARITHMIC);
    if (fromCurveList) {
        // With no curve chosen the trace keeps the name it had.
        if (columnRow >= 0 && columnRow < static_cast<int>(columns.size()))
            trace.setColumnName(columns[static_cast<std::size_t>(columnRow)]);
    } else {
        // A file's curve is known by its column: a database curve's name
        // kept beside it would make the trace read column 1.
        trace.setColumnName("");
        // Turns the row back into a column counted from 1, the reverse of loadFileColumns(): row 2
        // is saved as column 3, and no row (-1) as column 0.
        trace.setColumn(columnRow + 1);
    }
    // The style texts go back to their numbers by position in the name arrays. The pen width is
    // held to 0 to 10, so 12.5 is saved as 10.
    trace.setStyle(indexOf(traceStyleNames, LogTrace::styleCount, traceStyleText), colour,
                   std::clamp(penWidth, 0.0f, 10.0f), indexOf(penStyleNames, LogTrace::penStyleCount, penStyleText),
                   wrap);
    trace.loaded = defaultsApplied;
}

// The bindings hold pointers to the members of this object, so a changed value reaches its control
// at the next refreshData(), and the object must outlive the controls bound to it.
std::vector<zBinding> TraceValues::bindings()
{
    using K = zControlKind;
    return {
        bindCombo(IDC_TRACE_COLUMN, &columnText),
        bindEdit(IDC_PANEL_TITLE, &title, 38),
        bindEdit(IDC_TRACE_UNITS, &units, 9),
        bindNumber(IDC_TRACE_MINIMUM, &minimum, "-#####.00"),
        bindNumber(IDC_TRACE_MAXIMUM, &maximum, "-########.00"),
        bindRadio(IDC_TRACE_LINEAR, &scale),
        bindRadio(IDC_TRACE_LOGARITHMIC, &scale),
        bindCombo(IDC_TRACE_SWATCHES, &swatchText),
        bindControl(IDC_TRACE_PREVIEW, K::StaticText),
        bindCombo(IDC_TRACE_PEN_STYLE, &penStyleText),
        bindCombo(IDC_TRACE_STYLE, &traceStyleText),
        bindNumber(IDC_TRACE_PEN_WIDTH, &penWidth, "0.##"),
        bindFlag(IDC_TRACE_WRAP, &wrap),
        bindControl(IDC_TRACE_COLOUR, K::PushButton),
        bindControl(IDC_TRACE_LOG_DEFAULTS, K::PushButton),
        bindControl(IDC_TRACE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DConfigureTrace::DConfigureTrace(zWindow* parent) : zFormDialog(parent, IDD_CONFIGURE_TRACE)
{
    controls_ = zBoundControls(this, values.bindings());
    auto fill = [this](int id, const char* const* names, int count) {
        if (auto* box = dynamic_cast<zComboBox*>(control(id)))
            for (int i = 0; i < count; ++i)
                box->add(names[i]);
    };
    // The fixed lists are filled before showValues() below, so that the bound texts have rows to
    // match.
    fill(IDC_TRACE_SWATCHES, traceSwatchNames, 8);
    fill(IDC_TRACE_PEN_STYLE, penStyleNames, LogTrace::penStyleCount);
    fill(IDC_TRACE_STYLE, traceStyleNames, LogTrace::styleCount);
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_TRACE_COLUMN)))
        box->setNotifySelChange([this] { return columnChanged(); });
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_TRACE_SWATCHES)))
        box->setNotifySelChange([this, box] {
            const int row = box->selection();
            // Changes only the colour and the preview, so other edits in the form are not
            // disturbed. The test on filling_ ignores selections made by a refresh.
            if (!filling_ && row >= 0 && row < 8) {
                values.colour = traceSwatchColours[row];
                showPreview();
            }
            return 0;
        });
    setButtonHandlers(this, {{IDC_TRACE_COLOUR, [this] { return chooseColour(); }},
                             {IDC_TRACE_LOG_DEFAULTS, [this] { return pickLogDefault(); }}});
    bindHelpButton(*this, IDC_TRACE_HELP, helpTopic);
    showValues();
    centreOnParent();
}

void DConfigureTrace::showPreview()
{
    if (zControl* pane = control(IDC_TRACE_PREVIEW))
        pane->setBackgroundColor(values.colour);
}

// Showing values is no choice of the user's: it applies no defaults.
void DConfigureTrace::showValues()
{
    filling_ = true;
    refreshData();
    filling_ = false;
    showPreview();
}

void DConfigureTrace::showColumns()
{
    // Stays set until showValues() clears it at the end, so neither refilling the list nor
    // selecting its row can run columnChanged() and replace the trace's own settings with
    // defaults.
    filling_ = true;
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_TRACE_COLUMN))) {
        box->clear();
        for (const std::string& c : values.columns)
            box->add(c);
    }
    showValues();
}

void DConfigureTrace::loadCurveList(const LogTrace& trace, const std::vector<std::string>& curves)
{
    values.loadCurveList(trace, curves);
    showColumns();
}

void DConfigureTrace::loadFileColumns(const LogTrace& trace, const std::string& path, int titleRow, bool las)
{
    values.loadFileColumns(trace, path, titleRow, las);
    showColumns();
}

int DConfigureTrace::columnChanged()
{
    if (filling_)
        return 0;
    // Brings the user's edits into values first; otherwise showValues() would put older values
    // back over settings the defaults do not touch, such as the pen width.
    storeData();
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_TRACE_COLUMN)))
        values.columnChanged(box->selection());
    showValues();
    return 0;
}

int DConfigureTrace::chooseColour()
{
    storeData();
    // The chooser starts from black, not from the trace's present colour.
    zColorSelForm form(this, zColor(0, 0, 0));
    if (form.isOk()) {
        values.colour = form.color();
        // The swatch text is cleared for a colour from the chooser, even if it equals one of the
        // eight swatches.
        values.swatchText.clear();
        showValues();
    }
    return 0;
}

int DConfigureTrace::pickLogDefault()
{
    // Stores the edits before the picker opens, for the same reason as in columnChanged(). If the
    // picker is cancelled, nothing is shown again and the form stays as it is.
    storeData();
    DPickLogDefault picker(this);
    if (picker.run()) {
        values.applyLogDefault(picker.selectedAbbreviation());
        showValues();
    }
    return 0;
}

int DConfigureTrace::ok()
{
    if (!storeData())
        return 0;
    // saveToTrace() goes by the row, not the text, so the row is read from the list itself.
    // Without a selection it becomes -1.
    if (auto* box = dynamic_cast<zComboBox*>(control(IDC_TRACE_COLUMN)))
        values.columnRow = box->selection();
    // The check runs after storeData(), so it sees the limits as typed. A refusal is shown and
    // ok() returns 0.
    if (const auto refusal = values.check()) {
        zMessage(this, refusal->message, refusal->title);
        return 0;
    }
    return 1;
}

zTemplateSpec configureTraceTemplateSpec()
{
    TraceValues values;
    return templateSpec(IDD_CONFIGURE_TRACE, values.bindings());
}
