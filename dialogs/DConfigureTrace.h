#pragma once
// The Configure Trace dialog (template 568): one wireline trace's column,
// title, units, scale, pen, style and wrap. The column list holds the well's
// database curves or the log file's columns; choosing one, or picking a log
// default, fills the caption, scale and colour from LOGDEF.
#include "dialogs/PanelDialog.h"
#include "panels/LogTrace.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

// The eight pen colours of the swatches, left to right.
extern const zColor traceSwatchColours[8];
extern const char* const traceSwatchNames[8];
extern const char* const penStyleNames[LogTrace::penStyleCount];
extern const char* const traceStyleNames[LogTrace::styleCount];

struct TraceValues {
    void loadFromTrace(const LogTrace& trace);
    // The well's curves; the one of the trace's name is chosen.
    void loadCurveList(const LogTrace& trace, const std::vector<std::string>& curves);
    // The file's columns (a LAS file's curves, or a text file's title row);
    // a wrapped LAS file is reported and lists none.
    void loadFileColumns(const LogTrace& trace, const std::string& path, int titleRow, bool las);
    // The chosen column's LOGDEF defaults.
    void columnChanged(int row);
    // LOGDEF's row of the abbreviation, or the defaults of an unknown column.
    void applyLogDefault(const std::string& abbreviation);
    // OK's check of logarithmic limits.
    std::optional<DialogRefusal> check() const;
    void saveToTrace(LogTrace& trace) const;
    std::vector<zBinding> bindings();

    std::vector<std::string> columns;
    // The abbreviation of each column, by which LOGDEF knows it: a file's
    // curves of one mnemonic are listed apart ("GR:1", "GR:2") but take the
    // defaults of their mnemonic.
    std::vector<std::string> abbreviations;
    std::string columnText;
    int columnRow = -1;
    std::string title;
    std::string units;
    float minimum = 0.0f;
    float maximum = 100.0f;
    int scale = IDC_TRACE_LINEAR;
    zColor colour;
    std::string swatchText;
    std::string penStyleText = penStyleNames[0];
    std::string traceStyleText = traceStyleNames[0];
    float penWidth = 0.1f;
    int wrap = 0;
    bool fromCurveList = false;
    int defaultsApplied = 0;
    int column = 0;

private:
    void showColour(zColor c);
};

class DConfigureTrace : public zFormDialog {
public:
    explicit DConfigureTrace(zWindow* parent);
    void loadCurveList(const LogTrace& trace, const std::vector<std::string>& curves);
    void loadFileColumns(const LogTrace& trace, const std::string& path, int titleRow, bool las);
    void saveToTrace(LogTrace& trace) const { values.saveToTrace(trace); }
    int ok() override;

    TraceValues values;

private:
    void showColumns();
    // The preview pane shows the pen colour.
    void showPreview();
    void showValues();
    int columnChanged();
    int chooseColour();
    int pickLogDefault();
    zBoundControls controls_;
    bool filling_ = false;
};

zTemplateSpec configureTraceTemplateSpec();
