/*
 * Sets up a wireline log panel whose four traces come from the well's database curves or from
 * columns of a log file. One value object holds the choices: it is filled from the chart's
 * defaults or a panel, changed through the form's buttons, checked on OK and written back by
 * saveToPanel. It keeps two kinds of memory: a snapshot of the values at filling, which helps
 * decide whether the log must be read again, and the user's own title and data rows, set aside
 * while rows from a LAS file's layout or a database panel stand in their place.
 */
#include "dialogs/DWLogPanel.h"

#include "chart/ChartScales.h"
#include "chart/LogFilePath.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DConfigureTrace.h"
#include "dialogs/DLogFileViewers.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/LogCurves.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr int helpTopic = 839;
constexpr const char* folderKey = "CH_WLOGDIR";
constexpr int pathLength = 1024;

bool isRegularPath(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether the line holds cells (split at tabs, commas and blanks) and every
// one of them is a number.
bool holdsOnlyValues(const std::string& line)
{
    const char* const separators = " \t,";
    std::size_t cells = 0;
    // Takes one cell on each turn and skips runs of separators, so "1500.0,  0.25" gives two
    // cells. A line of blanks gives none and ends as false.
    for (std::size_t at = line.find_first_not_of(separators); at != std::string::npos;
         at = line.find_first_not_of(separators, at)) {
        const std::size_t end = std::min(line.find_first_of(separators, at), line.size());
        double value = 0.0;
        const auto [stop, failure] = std::from_chars(line.data() + at, line.data() + end, value);
        // The number must fill the cell: "12.5" passes, while "12ft" stops at the f and makes the
        // whole line count as text.
        if (failure != std::errc() || stop != line.data() + end)
            return false;
        ++cells;
        at = end;
    }
    return cells > 0;
}

// A text file whose column title row holds values, with its data below it:
// its curves would be named after values and the lines above the data left
// unread. Empty when the row holds titles.
std::string titleRowOfValuesNote(const std::string& path, int titleRow, int dataStartRow)
{
    if (titleRow < 1 || dataStartRow <= titleRow)
        return "";
    std::ifstream in(path, std::ios::binary);
    // Lines end as the log's reader ends them (a carriage return alone too);
    // the row's start tells values from titles.
    TextLineReader reader(in, std::size_t(1) << 16, TextLineReader::Start::lookedAt);
    std::string line;
    for (int n = 1; n <= titleRow; ++n)
        if (!reader.next(line))
            return "";
    if (!holdsOnlyValues(line))
        return "";
    const std::size_t first = line.find_first_not_of(" \t,");
    const std::size_t end = std::min(line.find_first_of(" \t,", first), line.size());
    // A number is plain ASCII: cut anywhere.
    const std::string value = line.substr(first, std::min<std::size_t>(end - first, 24));
    return "Line " + std::to_string(titleRow) + " of the log file, its column title row, holds values, not titles " +
           "(the first is " + value + "): its curves would be named after them, and no data line before line " +
           std::to_string(dataStartRow) + " would be read. Check \"Column title row :\" and \"Data start row :\".";
}

std::string upperCased(std::string text)
{
    strToUpper(text);
    return text;
}

// The file's column (from 1) of a database curve's name: the curve offered
// under that name, else the one curve of that mnemonic; 0 for none, or for
// several, which only the user can tell apart.
int fileColumnOf(const std::string& curve, const std::vector<std::string>& columns,
                 const std::vector<std::string>& mnemonics)
{
    const std::string wanted = upperCased(curve);
    // A full name wins over a mnemonic, and the first match is taken. With columns "GR_1" and
    // "GR_2" that share the mnemonic "GR", the curve "gr_2" gives 2 while "GR" gives 0.
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (upperCased(columns[k]) == wanted)
            return static_cast<int>(k) + 1;
    int found = 0;
    for (std::size_t k = 0; k < mnemonics.size() && k < columns.size(); ++k)
        if (upperCased(mnemonics[k]) == wanted) {
            if (found)
                return 0;
            found = static_cast<int>(k) + 1;
        }
    return found;
}

// The well's database curve a file's curve is drawn from: the curve of its
// name, else of its mnemonic (letter case aside), spelt as the database
// holds it; empty for none, or where the database holds several curves of
// that name, which only the user can tell apart.
std::string databaseCurveOf(int wellId, const std::string& name, const std::string& mnemonic,
                            const std::vector<std::string>& curves)
{
    for (const std::string& wanted : {name, mnemonic}) {
        if (wanted.empty())
            continue;
        auto at = std::find(curves.begin(), curves.end(), wanted);
        if (at == curves.end())
            at = std::find_if(curves.begin(), curves.end(),
                              [&](const std::string& curve) { return upperCased(curve) == upperCased(wanted); });
        if (at == curves.end())
            continue;
        // The first name found settles it: if its count cannot be read or is not 1, the result is
        // empty and the mnemonic is not tried.
        int count = 0;
        return readWellCurveCount(wellId, *at, count) && count == 1 ? *at : "";
    }
    return "";
}

} // namespace

LogPanelValues::LogPanelValues()
{
    for (LogTrace& t : traces)
        t.setDefinition("", "", 0.0f, 100.0f, 0);
}

// saveToPanel compares the present values with this snapshot to decide whether the log must be
// read again and the depth shift set, so it belongs after the automatic changes made while
// filling.
void LogPanelValues::remember()
{
    fillSource_ = source;
    fillUnits_ = units;
    fillTitleRow_ = titleRow;
    fillDataRow_ = dataStartRow;
    fillFilter_ = filterPercent;
    fillShift_ = depthShift;
}

void LogPanelValues::defaults()
{
    defaultsFromChart();
    title = "Wireline Log";
    width = static_cast<int>(CH_LOGCOLW);
    depthGuides = CH_LOGPDG;
    guideInterval = static_cast<int>(CH_LOGDGI);
    titleRow = CH_WLOGTR;
    dataStartRow = CH_WLOGDR;
    filterPercent = CH_LOGFLT;
    grid = CH_LOGNGD ? IDC_LOG_NO_GRID : IDC_LOG_TRACE1_GRID;
    units = CH_UNITS == 'F' ? IDC_LOG_FEET : IDC_LOG_METRES;
    gapSpanning = 0;
    depthShift = 0.0f;
    remember();
    if (wellId > 0)
        guessLogFile();
    reloadNeeded = false;
    lasLayoutFound = false;
    source = IDC_LOG_FROM_FILE;
    loadDatabaseCurves();
    // loadDatabaseCurves may have switched the source after the snapshot, so that one value is
    // taken again.
    fillSource_ = source;
}

// Besides the list, this switches the source: to the database when the well has curves, to the
// file when it has none or there is no well. A failed read returns early and leaves source and
// reloadNeeded alone. Callers that want another source have to set it afterwards, as loadFromPanel
// does.
void LogPanelValues::loadDatabaseCurves()
{
    curves.clear();
    if (wellId > 0 && !readWellCurveNames(wellId, curves))
        return;
    if (!curves.empty()) {
        source = IDC_LOG_FROM_DATABASE;
        reloadNeeded = true;
    } else {
        source = IDC_LOG_FROM_FILE;
    }
}

void LogPanelValues::guessLogFile()
{
    const Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return;
    const std::string found = findWellLogFile(CH_PROJECT, well->well_code, false);
    if (!found.empty()) {
        logFile = found;
        reloadNeeded = true;
    }
}

void LogPanelValues::scanLogFile()
{
    if (logFile.empty())
        return;
    const LasHeader header = scanLasFile(logFile, 0);
    // The header's unit overrides the chosen one; when it names neither, the choice stays, and
    // when both flags are set feet wins.
    if (header.feet || header.metres)
        units = header.feet ? IDC_LOG_FEET : IDC_LOG_METRES;
    if (lasRowsFound(header)) {
        // The user's rows are set aside once: with rows 1 and 2 chosen and a dataLine of 40, the
        // pair 1 and 2 is kept and the boxes get 40 and 41. A second scan finds 40 and 41 still in
        // place and does not take them for the user's.
        if (!rowsNotTheUsers()) {
            userTitleRow_ = titleRow;
            userDataRow_ = dataStartRow;
        }
        titleRow = givenTitleRow_ = header.dataLine;
        dataStartRow = givenDataRow_ = header.dataLine + 1;
        rowsGiven_ = true;
        lasLayoutFound = true;
    }
}

// Editing either row makes both the user's own: with 40 and 41 given, 40 and 45 in the boxes gives
// false.
bool LogPanelValues::rowsNotTheUsers() const
{
    return rowsGiven_ && titleRow == givenTitleRow_ && dataStartRow == givenDataRow_;
}

void LogPanelValues::takeChosenFile(const std::string& path)
{
    if (!acceptChosenDataFile(path))
        return;
    // The user's rows come back before the new file is scanned, so a plain text file chosen after
    // a LAS file starts from rows 1 and 2 again, not 40 and 41. Rows the user has edited since are
    // kept as they stand.
    if (rowsNotTheUsers()) {
        titleRow = userTitleRow_;
        dataStartRow = userDataRow_;
    }
    logFile = path;
    // Choosing a file is choosing to draw it.
    source = IDC_LOG_FROM_FILE;
    storeChosenFolder(folderKey, path);
    lasLayoutFound = false;
    // Lowered before the scan: scanLogFile then takes the rows now in place for the user's and
    // sets them aside if this file brings its own.
    rowsGiven_ = false;
    scanLogFile();
    // One box for the choice: the folder not stored is said with the notes.
    if (const std::string notes = chosenFileNotes(); !notes.empty()) {
        const std::string failed = preferenceFailuresToSay();
        zMessage(nullptr, failed.empty() ? notes : notes + "\r\n\r\n" + failed, "Vantorix",
                 MB_OK | MB_ICONINFORMATION);
    }
    reloadNeeded = true;
}

std::string LogPanelValues::chosenFileNotes() const
{
    std::string notes;
    std::vector<std::string> all = logFileNotes(logFile, titleRow, units == IDC_LOG_FEET ? 'F' : 'M', dataStartRow);
    if (!lasLayoutFound && !isLasName(logFile))
        if (std::string note = titleRowOfValuesNote(logFile, titleRow, dataStartRow); !note.empty())
            all.push_back(std::move(note));
    for (const std::string& note : all)
        notes += (notes.empty() ? "" : "\r\n\r\n") + note;
    return notes;
}

// A configured trace is plotted at once and takes the grid. The exception is the first trace with
// no grid chosen, which leaves it off; configuring trace 2 in that state turns the grid on for
// trace 2.
void LogPanelValues::traceConfigured(int k)
{
    traceNames[k] = traces[k].title;
    plotted[k] = 1;
    if (!(k == 0 && grid == IDC_LOG_NO_GRID))
        grid = logTraceGridIds[k];
}

// Pairs a trace index, from 0, with its column in the file, from 1; column 0 means that no single
// curve matches. The file is listed once, and not at all if no trace has a database name. If it
// cannot be listed the whole result is empty, so a caller sees no pairs, not pairs with 0.
std::vector<std::pair<int, int>> LogPanelValues::databaseTracesInFile() const
{
    std::vector<std::pair<int, int>> found;
    if (source != IDC_LOG_FROM_FILE)
        return found;
    std::vector<std::string> columns, mnemonics;
    bool listed = false;
    for (int i = 0; i < 4; ++i) {
        if (traces[i].columnName().empty())
            continue;
        std::string error;
        if (!listed && !logFileColumns(logFile, titleRow, lasLayoutFound || isLasName(logFile), columns, error,
                                       &mnemonics))
            return {};
        listed = true;
        found.emplace_back(i, fileColumnOf(traces[i].columnName(), columns, mnemonics));
    }
    return found;
}

// The reverse search, for traces that have no curve name but a column number above 0. Each such
// trace is returned, with an empty fileCurve when the file gives its column no name and an empty
// curve when the database gives no single match; check and saveToPanel go by these strings.
std::vector<LogPanelValues::FileTrace> LogPanelValues::fileTracesInDatabase() const
{
    std::vector<FileTrace> found;
    if (source != IDC_LOG_FROM_DATABASE)
        return found;
    std::vector<std::string> columns, mnemonics;
    bool listed = false;
    for (int i = 0; i < 4; ++i) {
        if (!traces[i].columnName().empty() || traces[i].column() <= 0)
            continue;
        if (!listed) {
            // A file that cannot be listed names none of its columns.
            std::string error;
            if (!logFileColumns(logFile, titleRow, lasLayoutFound || isLasName(logFile), columns, error, &mnemonics))
                columns.clear();
            listed = true;
        }
        // Column numbers count from 1 and the lists from 0: column 5 is entry 4, and in a file of
        // four columns it has no name.
        const auto column = static_cast<std::size_t>(traces[i].column() - 1);
        FileTrace t{i, column < columns.size() ? columns[column] : "", ""};
        if (!t.fileCurve.empty())
            t.curve = databaseCurveOf(wellId, t.fileCurve, column < mnemonics.size() ? mnemonics[column] : "", curves);
        found.push_back(std::move(t));
    }
    return found;
}

// Reports the first problem found, the file's before those of the traces. The two trace searches
// exclude each other, since each is empty for the other's source, and a trace that is not plotted
// does not block OK. With traces 1 and 3 unmatched and 3 alone plotted, the message names trace 3.
std::optional<DialogRefusal> LogPanelValues::check() const
{
    if (source == IDC_LOG_FROM_FILE && !isRegularPath(logFile))
        return DialogRefusal{"Cannot access the specified log file.\r\nMake sure the file exists and is not\r\n"
                             "in use by another application.",
                             ""};
    if (source == IDC_LOG_FROM_FILE)
        if (std::string problem = chosenDataFileProblem(logFile); !problem.empty())
            return DialogRefusal{problem, ""};
    for (const auto& [i, column] : databaseTracesInFile())
        if (plotted[i] && column == 0)
            return DialogRefusal{"Trace " + std::to_string(i + 1) + " (" + traces[i].title +
                                     ") draws the database curve " + traces[i].columnName() +
                                     ", which the log file does not hold as one curve: choose its curve from the "
                                     "file with the trace's \"...\" button, or leave it unplotted.",
                                 ""};
    for (const FileTrace& t : fileTracesInDatabase())
        if (plotted[t.trace] && t.curve.empty())
            return DialogRefusal{
                "Trace " + std::to_string(t.trace + 1) + " (" + traces[t.trace].title + ") draws " +
                    (t.fileCurve.empty() ? "column " + std::to_string(traces[t.trace].column()) + " of the log file"
                                         : "the log file's curve " + t.fileCurve) +
                    ", which the database does not hold as one curve: choose its curve from the database with the "
                    "trace's \"...\" button, or leave it unplotted.",
                ""};
    return std::nullopt;
}

void LogPanelValues::loadFromPanel(LogPanel& panel)
{
    fillFromPanel(panel);
    titleRow = panel.getTitleRow();
    dataStartRow = panel.getDataStartRow();
    filterPercent = panel.filterPercent;
    // The panel holds the shift in metres: 3.048 becomes 10 on a chart in feet, and saveToPanel
    // turns it back.
    depthShift = CH_UNITS == 'F' ? panel.getDepthShift() / metresPerFootF : panel.getDepthShift();
    depthGuides = panel.getDepthGuides();
    guideInterval = static_cast<int>(panel.getGuideInterval());
    logFile = panel.getLogFile();
    for (int i = 0; i < 4; ++i)
        plotted[i] = panel.isTracePlotted(i);
    if (wellId > 0)
        loadDatabaseCurves();
    // Set after loadDatabaseCurves, which chooses a source by itself; the panel's own source has
    // to win. reloadNeeded is lowered further down because the same call may have raised it.
    source = panel.isSourceDatabase() ? IDC_LOG_FROM_DATABASE : IDC_LOG_FROM_FILE;
    units = panel.getInputUnits() == 'F' ? IDC_LOG_FEET : IDC_LOG_METRES;
    for (int i = 0; i < 4; ++i) {
        panel.getTrace(i, traces[i]);
        traceNames[i] = traces[i].title;
    }
    const int gridTrace = panel.getGridTrace();
    grid = gridTrace < 0 ? IDC_LOG_NO_GRID : logTraceGridIds[gridTrace <= 3 ? gridTrace : 0];
    gapSpanning = panel.gapSpanning;
    reloadNeeded = false;
    lasLayoutFound = false;
    rowsGiven_ = false;
    if (source == IDC_LOG_FROM_FILE) {
        scanLogFile();
    } else {
        // Rows that serve no file: those of the file the panel read before,
        // a LAS file's maybe, or of the file its template found.
        givenTitleRow_ = titleRow;
        givenDataRow_ = dataStartRow;
        rowsGiven_ = true;
    }
    // The user's own rows are the remembered ones.
    if (rowsGiven_) {
        // The scan may have set the panel's rows aside as the user's; the remembered settings
        // replace them, so that the next file chosen starts from those.
        userTitleRow_ = CH_WLOGTR;
        userDataRow_ = CH_WLOGDR;
    }
    // Taken after the scan, so rows and units that the scan changed count as the starting state
    // and do not force a reading on OK.
    remember();
}

// The file name, units, rows, filter and traces go into the panel before readLogFile, which takes
// no arguments and has to find them there. The reading is left out when none of the values
// compared below has changed.
void LogPanelValues::saveToPanel(LogPanel& panel)
{
    writeRange(panel);
    panel.setWell(wellId);
    panel.resize(keptWhole(panel.getWidth(), width));
    panel.setDepthGuides(depthGuides);
    panel.setGuideInterval(keptWhole(panel.getGuideInterval(), guideInterval));
    panel.setTitleRow(std::max(1, titleRow));
    panel.setDataStartRow(std::max(1, dataStartRow));
    panel.filterPercent = filterPercent;
    panel.gapSpanning = gapSpanning;
    for (int i = 0; i < 4; ++i)
        panel.setTracePlotted(i, plotted[i]);
    panel.setLogFile(logFile);
    panel.setInputUnits(units == IDC_LOG_FEET ? 'F' : 'M');
    if (source == IDC_LOG_FROM_DATABASE)
        panel.setSourceDatabase();
    // A trace that drew a database curve draws the file's curve of that name.
    for (const auto& [i, column] : databaseTracesInFile())
        if (column > 0) {
            // An empty column name marks a file trace and a filled one a database trace. The pair
            // list was made before the loop, so changing the traces here does not disturb it.
            // Setting loaded makes the log be read again.
            traces[i].setColumnName("");
            traces[i].setColumn(column);
            traces[i].loaded = 1;
        }
    // And one that drew a file's curve draws the database curve of that name.
    for (const FileTrace& t : fileTracesInDatabase())
        if (!t.curve.empty()) {
            traces[t.trace].setColumnName(t.curve);
            traces[t.trace].loaded = 1;
        }
    bool traceChanged = false;
    for (int i = 0; i < 4; ++i) {
        panel.setTrace(i, traces[i]);
        traceChanged = traceChanged || traces[i].loaded;
    }
    // With no grid chosen none of the trace ids matches, and -1 goes to the panel, the value
    // loadFromPanel shows as no grid.
    int gridTrace = -1;
    for (int i = 0; i < 4; ++i)
        if (grid == logTraceGridIds[i])
            gridTrace = i;
    panel.setGridTrace(gridTrace);
    CH_LOGNGD = grid == IDC_LOG_NO_GRID ? 1 : 0;
    if (reloadNeeded || traceChanged || source != fillSource_ || units != fillUnits_ || titleRow != fillTitleRow_ ||
        dataStartRow != fillDataRow_ || filterPercent != fillFilter_)
        panel.readLogFile();
    // Turned to feet and back a shift nobody changed could move by a float step.
    if (depthShift != fillShift_)
        panel.setDepthShift(CH_UNITS == 'F' ? depthShift * metresPerFootF : depthShift);
}

// The table holds pointers into this object, so it has to stay in place while the controls are
// bound. Radio buttons of one choice share a variable: "no grid" and the four trace grid buttons
// all store their id in grid.
std::vector<zBinding> LogPanelValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> b = {
        bindReadOnly(IDC_LOG_WELL, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindRadio(IDC_LOG_FROM_DATABASE, &source),
        bindRadio(IDC_LOG_FROM_FILE, &source),
        bindEdit(IDC_LOG_FILE, &logFile, pathLength, zColor(255, 255, 0)),
        bindControl(IDC_LOG_BROWSE, K::PushButton),
        bindControl(IDC_LOG_VIEW, K::PushButton),
        bindRadio(IDC_LOG_FEET, &units),
        bindRadio(IDC_LOG_METRES, &units),
        bindNumber(IDC_LOG_TITLE_ROW, &titleRow, "#####"),
        bindNumber(IDC_LOG_DATA_ROW, &dataStartRow, "#####"),
        bindNumber(IDC_LOG_FILTER, &filterPercent, "##.00"),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindFlag(IDC_LOG_GUIDES, &depthGuides),
        bindNumber(IDC_LOG_GUIDE_INTERVAL, &guideInterval, "#####"),
        bindNumber(IDC_LOG_SHIFT, &depthShift, depthPicture),
        bindFlag(IDC_LOG_GAP_SPANNING, &gapSpanning),
        bindRadio(IDC_LOG_NO_GRID, &grid),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_LOG_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
    for (int k = 0; k < 4; ++k) {
        b.push_back(bindReadOnly(logTraceNameIds[k], &traceNames[k]));
        b.push_back(bindControl(logTraceSetupIds[k], K::PushButton));
        b.push_back(bindFlag(logTracePlotIds[k], &plotted[k]));
        b.push_back(bindRadio(logTraceGridIds[k], &grid));
    }
    return b;
}

DWLogPanel::DWLogPanel(zWindow* parent) : zFormDialog(parent, IDD_WIRELINE_LOG)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    setButtonHandlers(this, {{IDC_LOG_BROWSE, [this] { return browseLogFile(); }},
                             {IDC_LOG_VIEW, [this] { return viewLogFile(); }},
                             {IDC_LOG_TRACE1_SETUP, [this] { return configureTrace(0); }},
                             {IDC_LOG_TRACE2_SETUP, [this] { return configureTrace(1); }},
                             {IDC_LOG_TRACE3_SETUP, [this] { return configureTrace(2); }},
                             {IDC_LOG_TRACE4_SETUP, [this] { return configureTrace(3); }}});
    bindHelpButton(*this, IDC_LOG_HELP, helpTopic);
    refreshData();
    enableTraceRows();
    centreOnParent();
}

void DWLogPanel::enableTraceRows()
{
    // With no file and no curves there is nothing to view or configure. The database button
    // depends on the curves alone, so a file name does not enable it.
    const bool any = !values.logFile.empty() || !values.curves.empty();
    std::vector<int> rows = {IDC_LOG_VIEW};
    for (int k = 0; k < 4; ++k) {
        rows.push_back(logTraceNameIds[k]);
        rows.push_back(logTraceSetupIds[k]);
    }
    enableControls(*this, any ? rows : std::vector<int>{}, any ? std::vector<int>{} : rows);
    if (auto* db = control(IDC_LOG_FROM_DATABASE))
        db->enable(!values.curves.empty());
}

void DWLogPanel::loadFromPanel(LogPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
    enableTraceRows();
}

int DWLogPanel::chooseWellButton()
{
    storeData();
    if (chooseWell(this, values)) {
        values.loadDatabaseCurves();
        values.guessLogFile();
        refreshData();
        enableTraceRows();
    }
    return 0;
}

int DWLogPanel::browseLogFile()
{
    OnePreferenceMessage step(OnePreferenceMessage::StepOfItsOwn);
    storeData();
    std::string folder;
    if (!getUserPref(currentUser.user_id, folderKey, folder))
        folder = "C:\\";
    std::string path;
    if (openFileDialog(this, "Select Log File", folder,
                       "All types (*.*)|*.*|Log files (*.LOG)|*.LOG|Data files (*.DAT)|*.DAT|CSV files (*.CSV)|*.CSV",
                       path)) {
        values.takeChosenFile(path);
        refreshData();
        enableTraceRows();
    }
    return 0;
}

int DWLogPanel::viewLogFile()
{
    storeData();
    DFileBrowser viewer(this);
    viewer.loadFile(values.logFile);
    viewer.run();
    return 0;
}

// The list offered follows the source: the well's curves, or the file's columns found with the
// title row, which is why the form is stored first. A dialog that is cancelled changes neither the
// trace nor the form.
int DWLogPanel::configureTrace(int k)
{
    storeData();
    DConfigureTrace dialog(this);
    if (values.source == IDC_LOG_FROM_DATABASE)
        dialog.loadCurveList(values.traces[k], values.curves);
    else
        dialog.loadFileColumns(values.traces[k], values.logFile, values.titleRow,
                               values.lasLayoutFound || isLasName(values.logFile));
    if (dialog.run()) {
        dialog.saveToTrace(values.traces[k]);
        values.traceConfigured(k);
        refreshData();
    }
    return 0;
}

// Stores, checks, then remembers the rows; a failure in the first two returns 0 and changes no
// default. If the user's rows are 3 and 5 and the settings hold 3 and 4, just the data row is
// written.
int DWLogPanel::ok()
{
    if (!storeData())
        return 0;
    if (const auto refusal = values.check()) {
        reportDbError(refusal->message);
        return 0;
    }
    // The rows the user last chose become the user's defaults; those a LAS
    // file's layout gave belong to that file, and those a panel that reads
    // the database carried serve no file.
    if (values.rowsNotTheUsers())
        return 1;
    if (values.titleRow != CH_WLOGTR) {
        CH_WLOGTR = values.titleRow;
        storeNewPanelSettings({{"CH_WLOGTR", static_cast<float>(CH_WLOGTR)}});
    }
    if (values.dataStartRow != CH_WLOGDR) {
        CH_WLOGDR = values.dataStartRow;
        storeNewPanelSettings({{"CH_WLOGDR", static_cast<float>(CH_WLOGDR)}});
    }
    return 1;
}

zTemplateSpec wirelineLogTemplateSpec()
{
    LogPanelValues values;
    return templateSpec(IDD_WIRELINE_LOG, values.bindings());
}

namespace {

// Written to the stored settings and to the live variables: defaults() reads the variables, so
// without the second half the next panel would start from the old values.
void rememberLogDefaults(const LogPanelValues& v)
{
    storeNewPanelSettings({{"CH_LOGCOLW", static_cast<float>(v.width)},
                           {"CH_LOGPDG", static_cast<float>(v.depthGuides)},
                           {"CH_LOGDGI", static_cast<float>(v.guideInterval)},
                           {"CH_LOGFLT", v.filterPercent}});
    CH_LOGCOLW = static_cast<float>(v.width);
    CH_LOGPDG = v.depthGuides;
    CH_LOGDGI = static_cast<float>(v.guideInterval);
    CH_LOGFLT = v.filterPercent;
}

} // namespace

PanelBase* insertWirelineLogs(zWindow* parent, PanelDialogResult& result)
{
    DWLogPanel dialog(parent);
    if (!dialog.run())
        return nullptr;
    // The result has to be made before the panel, whose constructor takes its range, scale and
    // well. The remaining choices follow through saveToPanel, which also decides on reading the
    // log. A cancelled dialog leaves result untouched and creates nothing.
    zoneResult(dialog, result);
    rememberLogDefaults(dialog.values);
    auto* panel = new LogPanel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}

PanelDialogResult editWirelineLogs(zWindow* parent, PanelBase& panel)
{
    // The defaults are remembered here as well, so an edited panel's width, guides and filter also
    // serve the next new one.
    return editWith<DWLogPanel, LogPanel>(parent, panel, [](DWLogPanel& dialog, PanelDialogResult& result) {
        zoneResult(dialog, result);
        rememberLogDefaults(dialog.values);
    });
}
