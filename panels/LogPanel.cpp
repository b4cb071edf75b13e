/*
 * Binds a well to its log curves, reads their samples from a file or from the log tables, and
 * draws them against depth below a header of titles and scale ends. The settings come first:
 * source, start row, units, filter and the traces' columns all shape the read, which both sources
 * finish in takeColumns. From then on the depths, the values of each trace that was read and the
 * filter's step counts run parallel by index. Drawing turns the depths into chart depths when it
 * first needs them, and keeps these until a change of range, shift or data empties them.
 */
#include "panels/LogPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "chart/LogFilePath.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PendingMessage.h"
#include "chart/ReservedColours.h"
#include "chart/StoredPanels.h"
#include "chart/ZoneDrawing.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/LogCurves.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/LogSources.h"
#include "panels/Tracer.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// In mm of the page. The depth scale starts below the header, and drawTraceHeaders stacks its
// entries upwards from the header's lower edge.
constexpr float logHeaderHeight = 70.0f;
// More guides than this would fill the column solid; none are drawn.
constexpr double mostGuides = 10000.0;

// The chart and template tables differ in their key column as well, so a statement must take its
// table from here and its key from traceKey with the same flag.
std::string traceTable(int templateFlag)
{
    return templateFlag ? "VXLOGTPL" : "VXLOGTRC";
}

std::string traceKey(int templateFlag)
{
    return templateFlag ? "TEMP_ID" : "CHART_ID";
}

} // namespace

// The range, units, scale and header height are set before recomputeHeight, which works from the
// panel's own members. The well id is zeroed before setWell, because setWell returns at once when
// it is given the id already held; a new id of 0 therefore binds nothing.
LogPanel::LogPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_WIRELINE_LOG, 0.0f, py, defaultWidth, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = logHeaderHeight;
    depthMode = 0;
    wellId = 0;
    recomputeHeight();
    setTitle("Wireline Log");
    setWell(newWellId);
    zonePanel = 0;
    inputUnits = unitsLetter == 'F' ? 'F' : 'M';
}

// ---------------------------------------------------------------- binding and settings

void LogPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    // The well is brought into the list before findWell looks there. Binding a well reads no
    // curves, but the elevation flag set below decides the sign of depths at the next read, so a
    // well is bound before its data are loaded.
    if (newWellId > 0)
        ensureWellLoaded(newWellId);
    const Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    elevation = well && well->type == 'O' ? 1 : 0;
    wellId = newWellId;
}

void LogPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    topDepth = top;
    baseDepth = base;
    scale = keptScale(newScale);
    units = unitsLetter;
    recomputeHeight();
    // The chart sets a new depth mode with the range: the depths are mapped
    // again for both.
    chartDepths.clear();
}

void LogPanel::setDepthShift(float shift)
{
    // The loaded depths already carry the old shift, so only the difference is added: going from
    // 2.0 to 5.0 moves each depth by 3.0. A later read adds the whole new shift in takeColumns.
    const float change = shift - depthShift;
    for (float& depth : depths)
        depth += change;
    depthShift = shift;
    chartDepths.clear();
}

int LogPanel::setGridTrace(int trace)
{
    const int previous = gridTrace;
    // A trace number out of range means no grid and is held as -1, so that 4 or -7 also become -1.
    gridTrace = trace >= 0 && trace < traceCount ? trace : -1;
    return previous;
}

int LogPanel::setDepthGuides(int flag)
{
    const int previous = depthGuides;
    depthGuides = flag ? 1 : 0;
    return previous;
}

float LogPanel::setGuideInterval(float interval)
{
    const float previous = guideInterval;
    guideInterval = interval;
    return previous;
}

void LogPanel::setTracePlotted(int trace, int flag)
{
    if (trace >= 0 && trace < traceCount)
        plotted[trace] = flag ? 1 : 0;
}

int LogPanel::isTracePlotted(int trace) const
{
    return trace >= 0 && trace < traceCount ? plotted[trace] : 0;
}

void LogPanel::setLogFile(const std::string& path)
{
    // The two sources exclude each other: naming a file turns the database off, and choosing the
    // database forgets the file. The call made last wins, and neither one reads data.
    logFile = path;
    sourceDatabase = 0;
}

void LogPanel::setSourceDatabase()
{
    sourceDatabase = 1;
    logFile.clear();
}

char LogPanel::setInputUnits(char letter)
{
    const char previous = inputUnits;
    inputUnits = letter == 'F' ? 'F' : 'M';
    return previous;
}

void LogPanel::setTrace(int trace, const LogTrace& source)
{
    if (trace >= 0 && trace < traceCount)
        traces[trace].copySettings(source);
}

void LogPanel::getTrace(int trace, LogTrace& target) const
{
    if (trace >= 0 && trace < traceCount)
        target.copySettings(traces[trace]);
}

// ---------------------------------------------------------------- stored text and rows

void LogPanel::writeAttributes(std::string& text)
{
    if (wellId == 0)
        reportDbError("Warning: there is a LogPanel which has not been assigned to a well.");
    PanelBase::writeAttributes(text);
    namespace f = logField;
    // The path is mapped for storing on a copy, so the panel goes on reading from the path it
    // holds. An empty path is written as "-", which read() takes as no file.
    std::string file = logFile;
    mapLogFilePath(LogPathStoring, file);
    StoredTextWriter out(text);
    out.put(f::file, file.empty() ? std::string("-") : attributeSafeText(file));
    out.put(f::well, wellId);
    out.put(f::inputUnits, inputUnits == 'F' ? 'F' : 'M');
    out.put(f::depthGuides, depthGuides);
    out.put(f::guideInterval, guideInterval);
    out.put(f::depthShift, depthShift);
    out.put(f::gridTrace, gridTrace);
    for (int i = 0; i < traceCount; ++i)
        out.put(shifted(f::plotted, i), plotted[i]);
    out.put(f::titleRow, titleRow);
    out.put(f::dataStartRow, dataStartRow);
    out.put(f::filter, filterPercent);
    out.put(f::depthMode, depthMode);
    out.put(f::gapSpanning, gapSpanning);
    out.put(f::sourceDatabase, sourceDatabase);
}

// The panel's old rows are deleted first, so a trace that is no longer plotted leaves none behind.
// The first statement that fails ends the save with false. A template whose traces are not to be
// stored counts as saved, with nothing written.
bool LogPanel::saveTraceAttributes(int id, int panelNumber, int templateFlag)
{
    if (templateFlag && !logTemplateTraces)
        return true;
    const std::string table = qualifyTableName(traceTable(templateFlag));
    const std::string key = traceKey(templateFlag);
    if (!storage::write("DELETE FROM " + table + " WHERE " + key + "=" + longToText(id) +
                        " AND panel_no=" + intToText(panelNumber)))
        return false;
    for (const storage::StoredTrace& row : traceRows())
        if (!storage::write("INSERT INTO " + table + " (" + key + ", panel_no, trace_no, attributes ) VALUES(" +
                            longToText(id) + "," + intToText(panelNumber) + "," + intToText(row.number) + "," +
                            quoteText(row.attributes) + ")"))
            return false;
    return true;
}

std::vector<storage::StoredTrace> LogPanel::traceRows()
{
    std::vector<storage::StoredTrace> rows;
    for (int i = 0; i < traceCount; ++i)
        if (plotted[i])
            rows.push_back({i, traces[i].writeAttributes()});
    return rows;
}

void LogPanel::loadTraceAttributes(const std::vector<storage::StoredTrace>& rows)
{
    // A plotted flag is only ever cleared here, never set, so the flags must be in place before
    // this call. The settings must also be read before readLogFile below, which takes each trace's
    // column and scale ends from them.
    for (int i = 0; i < traceCount; ++i) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [i](const storage::StoredTrace& r) { return r.number == i; });
        if (row == rows.end() || !traces[i].readAttributes(row->attributes))
            plotted[i] = 0;
    }
    readLogFile();
}

// The order matters: the well decides the sign of the depths, and the units, rows, filter and
// source decide what is read, so all of them are set before loadTraceAttributes reads the data.
std::unique_ptr<PanelBase> LogPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = logField;
    auto panel = std::make_unique<LogPanel>(context.top, context.base, context.units, context.scale, 0, context.y);
    panel->setWell(context.wellFrom(fields, f::well));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    panel->setInputUnits(fields.get(f::inputUnits));
    panel->setDepthGuides(fields.get(f::depthGuides));
    panel->setGuideInterval(fields.get(f::guideInterval));
    panel->setGridTrace(fields.get(f::gridTrace));
    for (int i = 0; i < traceCount; ++i)
        panel->setTracePlotted(i, fields.get(shifted(f::plotted, i)));
    // Without a stored title row both row numbers keep their defaults, 1 and 2. Stored numbers
    // below 1 are raised to 1, since rows count from 1.
    if (fields.present(f::titleRow)) {
        panel->setTitleRow(std::max(1, fields.get(f::titleRow)));
        panel->setDataStartRow(std::max(1, fields.get(f::dataStartRow)));
    }
    panel->filterPercent = std::clamp(fields.get(f::filter), 0.0f, 100.0f);
    context.depthMode(fields, f::depthMode, *panel);
    panel->gapSpanning = fields.get(f::gapSpanning) ? 1 : 0;

    if (context.useStored) {
        const std::string stored = fields.get(f::file);
        if (!stored.empty() && stored != "-")
            panel->setLogFile(dataFileToRead(stored));
    } else if (const Well* well = findWell(wellList, panel->wellId, 0)) {
        // When the stored file does not apply, the log file is looked up by the well's code, and
        // its header then replaces the stored units and rows, which belong to another file.
        const std::string found = findWellLogFile(CH_PROJECT, well->well_code, true);
        if (!found.empty()) {
            panel->setLogFile(found);
            panel->scanLasHeader();
        }
    }
    // This has to follow the file: setLogFile switches the database source off, so in the other
    // order a stored path would override the stored choice.
    if (fields.get(f::sourceDatabase))
        panel->setSourceDatabase();
    static const std::vector<storage::StoredTrace> none;
    panel->loadTraceAttributes(context.traces ? *context.traces : none);
    // The data were just read with a shift of 0, so this moves each depth by the whole stored
    // shift. Where the stored file does not apply, the shift stays 0.
    if (context.useStored)
        panel->setDepthShift(fields.get(f::depthShift));
    panel->resize(fields.get(commonField::width));
    return panel;
}

// ---------------------------------------------------------------- reading

void LogPanel::scanLasHeader()
{
    // The test is on the name alone: a path that holds ".las" in either case counts.
    if (!isLasName(logFile))
        return;
    const LasHeader header = scanLasFile(logFile, 0);
    // A header that names neither feet nor metres leaves the panel's units as they are. A read
    // still converts by the unit the file itself names, and falls back on these only where it
    // names none.
    if (header.feet || header.metres)
        inputUnits = header.feet ? 'F' : 'M';
    if (lasRowsFound(header)) {
        titleRow = header.dataLine;
        dataStartRow = header.dataLine + 1;
    }
}

// The step counts and chart depths are indexed like the depths and must go with them; otherwise a
// later draw could pair old entries with new values.
void LogPanel::freeData()
{
    depths.clear();
    stepsBefore.clear();
    chartDepths.clear();
    for (LogTrace& t : traces) {
        t.freeValues();
        t.loaded = 0;
    }
}

bool LogPanel::negatedDepths() const
{
    return topDepth > baseDepth || elevation;
}

void LogPanel::readLogFile()
{
    if (sourceDatabase) {
        readDatabaseLogs();
        return;
    }
    // The old data go before the source is tried, so a missing file or a failed read leaves the
    // panel empty and not showing the curves of an earlier file.
    freeData();
    if (logFile.empty()) {
        std::fill(std::begin(plotted), std::end(plotted), 0);
        return;
    }
    LogReadRequest request;
    request.inputUnits = inputUnits;
    request.dataStartRow = dataStartRow;
    request.filterPercent = filterPercent;
    // The scale ends are passed because the filter works in percent of their distance: for a scale
    // of 0 to 150 and a filter of 2, a value must change by more than 3 to count as a change. A
    // trace whose column is 0 or less is not read.
    for (int i = 0; i < traceCount; ++i) {
        request.columns[i] = traces[i].column();
        request.left[i] = traces[i].leftValue;
        request.right[i] = traces[i].rightValue;
    }
    LogColumns columns;
    std::string error;
    if (!readLogData(logFile, request, columns, error)) {
        reportDbError(error);
        std::fill(std::begin(plotted), std::end(plotted), 0);
        return;
    }
    takeColumns(columns, negatedDepths());
}

void LogPanel::readDatabaseLogs()
{
    freeData();
    if (!sourceDatabase) {
        std::fill(std::begin(plotted), std::end(plotted), 0);
        return;
    }
    const bool negate = negatedDepths();
    LogItemsList records;
    std::vector<CurveSample> rows;
    std::vector<std::pair<double, float>> samples;
    for (int i = 0; i < traceCount; ++i) {
        // The column decides, not the plotted flag, so a trace that is not plotted has its samples
        // read as well.
        if (traces[i].column() <= 0)
            continue;
        // One curve that cannot be read abandons them all: the old data are already freed and the
        // records gathered so far are dropped, while the plotted flags stay.
        if (!readCurveSamples(wellId, traces[i].columnName(), rows))
            return;
        samples.clear();
        samples.reserve(rows.size());
        for (const CurveSample& row : rows) {
            // A value a float cannot hold is no value.
            const float value = std::fabs(row.value) <= 3.0e38 ? static_cast<float>(row.value) : missingTraceValue;
            samples.emplace_back(negate ? -row.depth : row.depth, value);
        }
        // Negating turns the order round: 100, 200, 300 become -100, -200, -300. Reversed they
        // ascend again, as the single forward pass of mergeCurveSamples requires.
        if (negate)
            std::reverse(samples.begin(), samples.end());
        // Samples within 0.01 of a record's depth join that record: with a record at 1000.000, a
        // sample at 1000.005 fills its place there, while one at 1000.02 makes a new record that
        // is missing the other curves' values.
        mergeCurveSamples(records, i, samples);
    }
    if (topDepth < baseDepth) {
        int outOfOrder = 0;
        double previous = 0.0;
        bool compare = false;
        for (const LogRecord& r : records) {
            if (compare && r.depth < previous)
                ++outOfOrder;
            compare = r.depth < 10000.0;
            previous = r.depth;
        }
        // One message serves however many records are out of order, and the data are still taken.
        if (outOfOrder > 0)
            reportDbError("Depths not in order");
    }
    buildTraceArrays(records);
}

void LogPanel::buildTraceArrays(LogItemsList& records)
{
    LogColumns columns;
    columns.depths.reserve(static_cast<std::size_t>(records.count()));
    // The values reserve what the depths reserved above, one entry per record, so the arrays do
    // not grow while the records are moved over.
    for (int i = 0; i < traceCount; ++i) {
        columns.used[i] = traces[i].column() > 0;
        if (columns.used[i])
            columns.values[i].reserve(columns.depths.capacity());
    }
    // Each record is freed as it is taken, so that the records and the
    // arrays are not both held whole.
    while (!records.empty())
        columns.append(records.takeFirst());
    // No negation here: readDatabaseLogs has already given its samples their sign, and a second
    // one would undo it.
    takeColumns(columns, false);
}

void LogPanel::takeColumns(LogColumns& columns, bool negate)
{
    // The sign is applied before the shift, so a depth of 1200 negated with a shift of 2 becomes
    // -1198. setDepthShift relies on this, since it simply adds to the depths held.
    for (float& depth : columns.depths)
        depth = (negate ? -depth : depth) + depthShift;
    depths = std::move(columns.depths);
    stepsBefore = std::move(columns.stepsBefore);
    for (int i = 0; i < traceCount; ++i) {
        // A trace that was not read gets an empty array, and draw() skips it because its length
        // differs from that of the depths.
        traces[i].setValues(columns.used[i] ? std::move(columns.values[i]) : std::vector<float>());
        traces[i].loaded = 0;
    }
    chartDepths.clear();
}

// ---------------------------------------------------------------- drawing

void LogPanel::drawTraceHeaders(zDisplay* display, float m) const
{
    float textWidth = 0.0f, h = 0.0f;
    getTextExtent(display, "Aj", textWidth, h);
    const int n = static_cast<int>(std::count(std::begin(plotted), std::end(plotted), 1));
    // The entries fill the header from below. With two traces, a text height of 4 and a multiplier
    // of 1, the first title stands 70 - 24 - 2 = 44 below the panel's top and the second at 56;
    // the last entry ends 2 above the header's edge.
    float yT = y + headerHeight - 3.0f * m * h * n - 2.0f;
    auto centred = [&](const std::string& text, float ty) {
        float tw = 0.0f, th = 0.0f;
        getTextExtent(display, text.c_str(), tw, th);
        drawText(display, x + (width - tw) / 2.0f, ty, text.c_str());
    };
    for (int i = 0; i < traceCount; ++i) {
        if (!plotted[i])
            continue;
        const LogTrace& t = traces[i];
        ScopedPen pen(display, t.colour, t.lineWidth, t.penStyle);
        centred(t.title, yT);
        drawLine(display, x, yT + 1.5f * h, x + width, yT + 1.5f * h, DASH_SOLID);
        {
            // The small font lasts for this block only, so that the next trace's title is again in
            // the caller's font, the one h was measured with.
            ScopedFont small(display, chartFontFace.c_str(), 2.0f * m, 400);
            const float ty = yT + 3.0f * m;
            centred(t.units, ty);
            drawText(display, x + 0.5f, ty, formatFloatTrimmed(t.leftValue, 4).c_str());
            const std::string right = formatFloatTrimmed(t.rightValue, 4);
            float tw = 0.0f, th = 0.0f;
            getTextExtent(display, right.c_str(), tw, th);
            drawText(display, x + width - 0.5f - tw, ty, right.c_str());
        }
        yT += 3.0f * m * h;
    }
}

void LogPanel::drawGuides(zDisplay* display, float topC, float baseC) const
{
    if (!depthGuides || !(guideInterval > 0.0f))
        return;
    // Guides stand at round values of the unit the panel shows. For feet the range is converted,
    // the multiples are found there, and each guide is turned back into metres before it is
    // placed.
    const bool feet = depthMode != 3 && units == 'F';
    const double t = feet ? topC * feetPerMetre : topC;
    const double b = feet ? baseC * feetPerMetre : baseC;
    // For a top of 1030, a base of 1200 and an interval of 50, the first guide is 1000 and four
    // steps reach 1200; the range check in the loop drops 1000. Truncation goes towards zero, so a
    // negative top of -1030 starts at -1000, inside the range.
    const double first = guideInterval * std::trunc(t / guideInterval);
    const double steps = std::floor((b - first) / guideInterval);
    if (!(steps >= 0.0) || steps > mostGuides)
        return;
    ScopedPen pen(display, logColour, 0.1f);
    const float y0 = depthOriginY(y, headerHeight);
    for (int k = 0; k <= static_cast<int>(steps); ++k) {
        // Each depth is computed from the first one and not from the guide before, so rounding
        // does not build up down the column.
        double d = first + k * static_cast<double>(guideInterval);
        if (feet)
            d /= feetPerMetre;
        if (d < std::min(topC, baseC) || d > std::max(topC, baseC))
            continue;
        const float gy = y0 + depthSpanToChartMm(static_cast<float>(d) - topC, scale, 'M');
        drawLine(display, x, gy, x + width, gy, DASH_SOLID);
    }
}

void LogPanel::buildChartDepths(float topM, float baseM)
{
    // In depth mode 0, or without a well to map by, the chart depths are the loaded depths
    // themselves.
    Well* well = depthMode != 0 && wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (depthMode == 0 || !well) {
        chartDepths = depths;
    } else {
        chartDepths.resize(depths.size());
        const float low = std::min(topM, baseM), high = std::max(topM, baseM);
        // A depth beyond the range is placed too where the lines the filter
        // left out between it and the next depth reach into the range: the
        // trace is drawn from the range's first line to its last.
        auto reaches = [&](std::size_t k) {
            return k > 0 && !stepsBefore.empty() && stepsBefore[k] > 1 &&
                   std::min(depths[k - 1], depths[k]) <= high && std::max(depths[k - 1], depths[k]) >= low;
        };
        // Each depth keeps its place in the array even when it is not mapped, since values are
        // found by the same index. In a range of 1000 to 1100, depths of 990 and 1120 that are
        // several steps apart are both mapped, because the lines left out between them cross the
        // range.
        for (std::size_t k = 0; k < depths.size(); ++k)
            chartDepths[k] = (depths[k] >= low && depths[k] <= high) || reaches(k) ||
                                     (k + 1 < depths.size() && reaches(k + 1))
                                 ? well->scaleDepth(depthMode, depths[k], 'M', "LOG", 1)
                                 : unplacedDepth;
    }
    // The search for the visible part in draw() is a binary one and holds only for ascending
    // depths, so the order is established once here.
    chartDepthsSorted = std::is_sorted(chartDepths.begin(), chartDepths.end());
}

void LogPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    const float y0 = depthOriginY(y, headerHeight);
    drawPanelHeader(display, x, y, width, height, headerHeight, "");
    const float m = CHRTTIMUL;
    ScopedFont bold(display, chartFontFace.c_str(), 3.0f * m, 700);
    ScopedPen grey(display, zColor(192, 192, 192), 0.1f);
    drawTraceHeaders(display, m);

    // Without a well the range in metres serves as the chart's range; with one, the frame's scaled
    // top and base replace it.
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    float topC = topM, baseC = baseM;
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    const ColumnArea area = panelColumnArea(*this, x, width);
    std::optional<ColumnFrame> frame;
    if (well) {
        frame.emplace(*well, area);
        topC = frame->scaledTop;
        baseC = frame->scaledBase;
    }
    drawGuides(display, topC, baseC);
    // A trace not plotted keeps no settings in the chart: its grid would be
    // gone once the chart is saved and opened again.
    if (gridTrace >= 0 && gridTrace < traceCount && plotted[gridTrace]) {
        ScopedPen pen(display, logColour, 0.1f);
        const LogTrace& g = traces[gridTrace];
        drawLogScaleTicks(display, x, y0, width, height - headerHeight - 1.5f, g.leftValue, g.rightValue,
                          g.logScale);
    }
    // An empty array marks the mapping as out of date, so several changes in a row cost a single
    // mapping, made at the next draw.
    if (chartDepths.size() != depths.size() || (chartDepths.empty() && !depths.empty()))
        buildChartDepths(topM, baseM);
    // In age mode the gaps are blanked beneath the traces, which stop at
    // them; the frame is not drawn over them again, so that it stays open at
    // the gaps.
    PageIntervals gaps, ageGaps;
    if (depthMode == 3 && frame) {
        ageGaps = frame->ageGaps();
        gaps = frame->hiatuses();
    }
    // Blanking comes after the guides and the grid, so these are interrupted at the gaps too.
    if (!gaps.empty())
        blankIntervals(display, x, x + width, gaps, y0);

    // Only the depths the visible area shows (and one beyond each end, so
    // that lines and fills reach its edges) are handed to the drawer.
    int first = 0, last = static_cast<int>(chartDepths.size());
    float low = -HUGE_VALF, high = HUGE_VALF;
    // Page positions turn back into depths by simple scaling only in mode 0; in other modes, or
    // with unsorted depths, the whole array is handed over and the limits stay infinite.
    if (visible && chartDepthsSorted && scale > 0.0f && depthMode == 0) {
        // Page mm times the scale over 1000 gives metres. With the depth origin at 70, a scale of
        // 500 and a top of 1000, a visible top of 172 gives 1000 + 100 * 0.5 = 1050; the 2 mm are
        // a margin at either end.
        const float upper = topC + (static_cast<float>(visible->top) - 2.0f - y0) * scale / 1000.0f;
        const float lower = topC + (static_cast<float>(visible->bottom) + 2.0f - y0) * scale / 1000.0f;
        low = std::min(upper, lower);
        high = std::max(upper, lower);
        first = static_cast<int>(std::lower_bound(chartDepths.begin(), chartDepths.end(), low) - chartDepths.begin());
        last = static_cast<int>(std::upper_bound(chartDepths.begin(), chartDepths.end(), high) - chartDepths.begin());
        first = std::max(0, first - 1);
        last = std::min(static_cast<int>(chartDepths.size()), last + 1);
    }
    for (int i = 0; i < traceCount; ++i) {
        LogTrace& t = traces[i];
        // The lengths must agree, because depths, values and step counts are all entered at the
        // same first index below.
        if (!plotted[i] || t.values().size() != chartDepths.size() || last <= first)
            continue;
        ScopedPen pen(display, t.colour, t.lineWidth, t.penStyle);
        TraceDrawing drawing;
        drawing.style = t.traceStyle;
        drawing.x = x;
        drawing.width = width;
        drawing.y0 = y0;
        drawing.depths = chartDepths.data() + first;
        drawing.count = last - first;
        drawing.top = topC;
        drawing.base = baseC;
        drawing.scale = scale;
        drawing.values = t.values().data() + first;
        drawing.left = t.leftValue;
        drawing.right = t.rightValue;
        drawing.logScale = t.logScale;
        drawing.wrap = t.wrap;
        drawing.colour = t.colour;
        drawing.gapSpanning = gapSpanning;
        drawing.stepsBefore = stepsBefore.empty() ? nullptr : stepsBefore.data() + first;
        drawing.shownLow = low;
        drawing.shownHigh = high;
        drawing.cutoff = CH_TXSTCO;
        drawing.ageGaps = &ageGaps;
        // A trace the drawer reports a problem with does not stop the loop: the message waits
        // under the trace's title and the other traces are still drawn.
        const std::string problem = traceLog(display, drawing);
        if (!problem.empty())
            setPendingMessage("Trace " + t.title + ": " + problem);
    }
    if (gaps.empty())
        drawPanelHeader(display, x, y, width, height, headerHeight, "");
}
