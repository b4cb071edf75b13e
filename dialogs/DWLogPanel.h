#pragma once
// The wireline log panel's set-up dialog (template 548, "Wireline Logs Panel
// Setup"): the well, where the curves come from (the log tables or a log
// file with its layout), the range, scale, width, guides, shift and gap
// spanning, and four traces, each configured in the Configure Trace dialog.
// OK writes it into the panel, which reads its data again only when the
// source, its layout or a trace's definition changed.
#include "dialogs/PanelDialog.h"
#include "panels/LogTrace.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class LogPanel;
class PanelBase;
struct PanelDialogResult;

inline constexpr int logTraceNameIds[4] = {IDC_LOG_TRACE1_NAME, IDC_LOG_TRACE2_NAME, IDC_LOG_TRACE3_NAME,
                                           IDC_LOG_TRACE4_NAME};
inline constexpr int logTraceSetupIds[4] = {IDC_LOG_TRACE1_SETUP, IDC_LOG_TRACE2_SETUP, IDC_LOG_TRACE3_SETUP,
                                            IDC_LOG_TRACE4_SETUP};
inline constexpr int logTracePlotIds[4] = {IDC_LOG_TRACE1_PLOT, IDC_LOG_TRACE2_PLOT, IDC_LOG_TRACE3_PLOT,
                                           IDC_LOG_TRACE4_PLOT};
inline constexpr int logTraceGridIds[4] = {IDC_LOG_TRACE1_GRID, IDC_LOG_TRACE2_GRID, IDC_LOG_TRACE3_GRID,
                                           IDC_LOG_TRACE4_GRID};

struct LogPanelValues : RangeSettings {
    LogPanelValues();

    // A new panel: the chart's well (with its log file when one is found),
    // range and scale, the remembered width, guides, rows and filter.
    void defaults();
    void loadFromPanel(LogPanel& panel);
    void saveToPanel(LogPanel& panel);
    // The well's curves in the log tables; with any, the traces come from them.
    void loadDatabaseCurves();
    // The well's log file in the log folder, when there is one.
    void guessLogFile();
    // A LAS file's depth unit and data rows.
    void scanLogFile();
    // The chosen file becomes the panel's source, read from its own rows: a
    // LAS file's from its "~A" line, any other from the rows the user had
    // before a LAS file's took their place. And what the user is to know of
    // it: header lines passed over, the units its depths are read in where
    // the file leaves them in doubt, curves beyond those charts keep.
    void takeChosenFile(const std::string& path);
    // The text of the box that tells it, empty when there is nothing to tell.
    std::string chosenFileNotes() const;
    // After trace k was configured: its name shown, plotted, and the grid follows it.
    void traceConfigured(int k);
    // OK's check: a file source needs a file that exists, and a plotted
    // trace a curve its source holds as one.
    std::optional<DialogRefusal> check() const;
    // Whether the rows shown are not the user's: a LAS file's layout gave
    // them, or a panel that reads the database carried them, left from a
    // file it no longer reads.
    bool rowsNotTheUsers() const;
    // With the file source, each trace that still names one of the well's
    // database curves, with the file's column of that curve (0 where the
    // file does not hold it as one curve).
    std::vector<std::pair<int, int>> databaseTracesInFile() const;
    // With the database source, each trace that still draws a column of the
    // log file: the name the file gives it (empty where the file does not
    // list it), and the well's database curve of that name, else of its
    // mnemonic (empty where the database does not hold it as one curve).
    struct FileTrace {
        int trace;
        std::string fileCurve;
        std::string curve;
    };
    std::vector<FileTrace> fileTracesInDatabase() const;
    std::vector<zBinding> bindings();

    int source = IDC_LOG_FROM_FILE;
    std::string logFile;
    int units = IDC_LOG_METRES;
    int titleRow = 1;
    int dataStartRow = 2;
    float filterPercent = 0.0f;
    int depthGuides = 1;
    int guideInterval = 100;
    float depthShift = 0.0f;   // in the chart's unit
    int gapSpanning = 0;
    LogTrace traces[4];
    std::string traceNames[4];
    int plotted[4] = {0, 0, 0, 0};
    int grid = IDC_LOG_TRACE1_GRID;
    std::vector<std::string> curves;
    bool reloadNeeded = false;
    bool lasLayoutFound = false;

private:
    int fillSource_ = IDC_LOG_FROM_FILE;
    int fillUnits_ = IDC_LOG_METRES;
    int fillTitleRow_ = 1;
    int fillDataRow_ = 2;
    float fillFilter_ = 0.0f;
    float fillShift_ = 0.0f;
    // The rows put in place that are not the user's (see rowsNotTheUsers),
    // and the user's rows they replaced.
    bool rowsGiven_ = false;
    int givenTitleRow_ = 0;
    int givenDataRow_ = 0;
    int userTitleRow_ = 1;
    int userDataRow_ = 2;
    void remember();
};

class DWLogPanel : public zFormDialog {
public:
    explicit DWLogPanel(zWindow* parent);
    void loadFromPanel(LogPanel& panel);
    void saveToPanel(LogPanel& panel) { values.saveToPanel(panel); }
    int ok() override;
    int configureTrace(int k);

    LogPanelValues values;

private:
    int chooseWellButton();
    int browseLogFile();
    int viewLogFile();
    void enableTraceRows();
    zBoundControls controls_;
};

zTemplateSpec wirelineLogTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertWirelineLogs(zWindow* parent, PanelDialogResult& result);
// The properties command.
PanelDialogResult editWirelineLogs(zWindow* parent, PanelBase& panel);
