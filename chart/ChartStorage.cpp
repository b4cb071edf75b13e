// Storing the open chart in VXCHARTS, VXCHPANL, VXLOGTRC and VXCHCLIN and
// reading it back.
//
// A save checks and prepares everything (owner, duplicate name, the chart's
// well, the panels' texts) before its first write, so that nothing can commit
// or wait on a message box in the middle of its transaction; every failure
// after the first write rolls the whole save back. A load reads the chart row
// and all panel rows before it changes the document.
#include "chart/ChartAside.h"
#include "chart/Cline.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/StoredPanels.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Login.h"
#include "db/SqlText.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "model/LoadScope.h"
#include "model/Surface.h"
#include "model/StartupPreferences.h"
#include "model/StoredNames.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "model/igdDict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr int largestSecondScheme = 50;

ChartOpenReader& openReader()
{
    static ChartOpenReader reader;
    return reader;
}
constexpr int largestChartId = 2147483647;

std::string table(const char* name)
{
    return qualifyTableName(name);
}

std::string upper(std::string text)
{
    strToUpper(text);
    return text;
}

// The digits the float needs, so that a depth typed as 2600.7 is stored as
// 2600.7 rather than its single-precision neighbour, and reads back the same.
std::string sqlFloat(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return doubleToText(shortest);
}

// The chart row's depths and scale: a value read from the row keeps its
// digits; one that came from a float (typed, or a preference) is written
// with the float's, as sqlFloat does.
std::string sqlReal(double value)
{
    const float single = static_cast<float>(value);
    return static_cast<double>(single) == value ? sqlFloat(single) : doubleToText(value);
}

// ---------------------------------------------------------------- saving

// The one well that every panel with a well shows, or 0 when they show none
// or several; `first` is the first well found in either case.
int chartWell(const std::vector<PanelBase*>& panels, int& first)
{
    first = 0;
    bool several = false;
    for (PanelBase* panel : panels) {
        int well = panel->getWell();
        if (well <= 0)
            continue;
        if (first == 0)
            first = well;
        else if (well != first)
            several = true;
    }
    return several ? 0 : first;
}

struct ChartValues {
    int id = 0;
    std::string owner;
    int publicFlag = 0;
    std::string name;
    std::string project;
    int wellId = 0;
    double top = 0.0;
    double base = 0.0;
    int creator = 0;
    RWDate created;
};

std::string chartInsert(const ChartValues& v)
{
    return "INSERT INTO " + table("VXCHARTS") +
           " (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, hdr_height, "
           "mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, modified ) VALUES(" +
           longToText(v.id) + ", " + quoteText(v.owner) + ", " + (v.publicFlag ? "'Y'" : "'N'") + ", " +
           quoteText(v.name) + ", " + quoteText(v.project) + ", " + (v.wellId > 0 ? longToText(v.wellId) : "NULL") +
           "," + sqlReal(v.top) + ", " + sqlReal(v.base) + ", " + quoteChar(CH_UNITS) + ", " + sqlReal(CH_SCALE) +
           ", " + intToText(static_cast<int>(CH_HHEIGHT)) + ", " + intToText(CH_MONOLTH) + ", " +
           longToText(SYN_SCH) + ", " + longToText(ASYN_SCH) + ", " + longToText(INTERP_ID) + ", " +
           (v.creator > 0 ? longToText(v.creator) : "NULL") + ", " + sqlDateLiteral(v.created) + ", " +
           longToText(currentUser.user_id) + ", " + sqlDateLiteral(RWDate::today()) + ")";
}

std::string lineInsert(int chartId, const Cline& line)
{
    std::string sql = "INSERT INTO " + table("VXCHCLIN") +
                      "(chart_id,line_no,red,green,blue,datum,style,id,interp_id,surface,width";
    if (plotEndsColumn)
        sql += ",plotEnds";
    sql += ",label,font_size) VALUES (" + longToText(chartId) + "," + intToText(line.lineNo) + "," +
           intToText(line.colour.red()) + "," + intToText(line.colour.green()) + "," + intToText(line.colour.blue()) +
           "," + quoteChar(line.datum) + "," + intToText(line.style) + "," + longToText(line.itemId) + "," +
           longToText(line.interpId) + "," + quoteChar(line.kind) + "," + sqlFloat(line.width);
    if (plotEndsColumn)
        sql += "," + intToText(line.plotEnds);
    sql += "," + quoteChar(line.plotLabel) + "," + sqlFloat(line.fontSize) + ")";
    return sql;
}

std::string deleteRows(const char* name, int chartId)
{
    return "DELETE FROM " + table(name) + " WHERE chart_id = " + longToText(chartId);
}

std::string deleteLines(int chartId)
{
    return "DELETE FROM " + table("VXCHCLIN") + " WHERE chart_id=" + longToText(chartId);
}

// ---------------------------------------------------------------- loading

struct StoredChart {
    int publicFlag = 0;
    std::string project;
    std::string name;
    int wellId = 0;
    double top = 0.0;
    double base = 0.0;
    char units = 'M';
    std::string owner;
    double scale = -1.0;
    float headerHeight = 70.0f;
    int synonymScheme = 0;
    int secondScheme = 0;
    int interpretation = 0;
    int monochrome = 0;
    int creator = 0;
    long created = 0;
};

// The chart's "no scale" (stored as -1 or none at all); any other scale it
// cannot draw at is damage.
constexpr float noChartScale = -1.0f;

// A stored number as a float that the page can hold (a damaged row's 1e308
// has no float at all).
double boundedReal(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, -double(PanelFields::numberLimit), double(PanelFields::numberLimit));
}

float boundedFloat(double value)
{
    return static_cast<float>(boundedReal(value));
}

StoredChart storedChart(const SqlQuery& query)
{
    StoredChart c;
    c.publicFlag = query.character(1) == 'Y';
    c.project = storedProjectForm(query.text(2));
    c.name = storedNameForm(query.text(3));
    c.wellId = query.integer(4);
    c.top = boundedReal(query.number(5));
    c.base = boundedReal(query.number(6));
    c.units = query.character(7);
    c.owner = storedOwnerForm(query.text(8));
    int noScale = 0;
    c.scale = boundedReal(query.numberOrNull(9, &noScale));
    if (noScale)
        c.scale = noChartScale;
    c.headerHeight = boundedFloat(query.number(10));
    c.synonymScheme = query.integer(11);
    c.secondScheme = query.integer(12);
    if (c.secondScheme > largestSecondScheme)
        c.secondScheme = 0;
    c.interpretation = query.integer(13);
    c.monochrome = query.integer(14);
    c.creator = query.integer(15);
    c.created = parseDate(query.text(16)).julian();
    if (c.top > c.base) {
        c.top = -c.top;
        c.base = -c.base;
    }
    return c;
}

// The first drawable scale among the stored columns (what the chart was
// drawn at), or none.
float firstColumnScale(const std::vector<storage::StoredPanel>& rows)
{
    for (const storage::StoredPanel& row : rows) {
        const PanelFields fields(row.attributes);
        const PanelKind* kind = findPanelKind(fields.get(commonField::type));
        if (kind && kind->hasDepthRange && fields.present(commonField::scale) &&
            drawableScale(fields.get(commonField::scale)))
            return fields.get(commonField::scale);
    }
    return noChartScale;
}

void applySettings(const StoredChart& c)
{
    CH_TDEPTH = c.top;
    CH_BDEPTH = c.base;
    CH_UNITS = c.units;
    CH_SCALE = c.scale;
    CH_HHEIGHT = c.headerHeight;
    SYN_SCH = c.synonymScheme;
    ASYN_SCH = c.secondScheme;
    INTERP_ID = c.interpretation;
    CH_MONOLTH = c.monochrome;
}

std::string eventLabel(int eventId, const std::string* prefix)
{
    EVdict* entry = eventDictionary.findOrLoad(eventId);
    std::string name;
    entry->getPlainName("", name);
    if (!prefix || entry->ev_type == 'S')
        return name;
    std::string label = *prefix;
    if (!label.empty() && label.back() != ' ')
        label += ' ';
    return label + name;
}

std::string lineLabel(const Cline& line)
{
    std::string name;
    switch (line.kind) {
    case 'T':
        getIgdTermNameAndHier(line.itemId, &name, nullptr);
        return "Top " + name;
    case 'B':
        getIgdTermNameAndHier(line.itemId, &name, nullptr);
        return "Base " + name;
    case 'F':
        return eventLabel(line.itemId, &wellTopPrefix);
    case 'L':
        return eventLabel(line.itemId, &wellBasePrefix);
    case 'P':
        return Surface(line.itemId).name;
    case 'Y':
        return "Sea Level";
    case 'Z':
        return "Sea Bed";
    default:
        return eventLabel(line.itemId, nullptr);
    }
}

Cline* storedLine(const SqlQuery& query)
{
    auto* line = new Cline;
    int column = 1;
    line->lineNo = query.integer(column++);
    int red = query.integer(column++);
    int green = query.integer(column++);
    int blue = query.integer(column++);
    line->colour = zColor(red, green, blue);
    line->datum = query.character(column++);
    line->style = query.integer(column++);
    if (line->style == 8)
        line->style = 0;
    line->itemId = query.integer(column++);
    line->interpId = query.integer(column++);
    line->kind = query.character(column++);
    line->width = static_cast<float>(query.number(column++));
    if (plotEndsColumn)
        line->plotEnds = query.integer(column++);
    line->plotLabel = query.character(column++);
    line->fontSize = static_cast<float>(query.number(column++));
    if (line->fontSize < 0.0001f)
        line->fontSize = 3.0f;
    line->origin = 'A';
    return line;
}

// Each line located in every cached well, with the rows that the locating
// and the lines' labels read fetched first.
void locateInWells(const std::vector<Cline*>& lines)
{
    std::vector<ClinePoint> requests;
    std::vector<int> terms;
    for (Cline* line : lines) {
        if (line->kind == 'T' || line->kind == 'B')
            terms.push_back(line->itemId);
        requests.push_back(locateRequest(*line));
    }
    const std::vector<Well*> wells = wellList.wells();
    prefetchIgdTerms(terms);
    prefetchCorrelationRows(requests, wells);
    for (const ClinePoint& request : requests)
        for (Well* well : wells)
            well->locateCorrelationItem(request);
}

// The chart's lines, each located in every cached well. Lines numbered
// 0, 1, 2, ... keep their order; a line after a gap in the numbers goes by age.
void loadLines(int chartId)
{
    std::string sql = "SELECT line_no,red,green,blue,datum,style,id,interp_id,surface,width";
    if (plotEndsColumn)
        sql += ",plotends";
    sql += ",label,font_size FROM " + table("VXCHCLIN") + " WHERE chart_id=" + longToText(chartId) +
           " ORDER BY line_no";
    std::vector<Cline*> lines;
    // Labels and locating read other tables: the rows are read first.
    if (!forEachRow(sql, [&](const SqlQuery& query) { lines.push_back(storedLine(query)); })) {
        for (Cline* line : lines)
            delete line;
        return;
    }
    locateInWells(lines);
    int expected = 0;
    for (Cline* line : lines) {
        line->loadZoneAge();
        line->label = lineLabel(*line);
        if (line->lineNo == expected) {
            insertLineAt(line, expected);
            ++expected;
        } else {
            insertLineByAge(line);
        }
    }
}

} // namespace

void PanelList::reset()
{
    state_.templateId = -1;
    state_.chartId = -1;
    state_.project.clear();
    state_.chartName.clear();
    state_.owner.clear();
    state_.publicFlag = 0;
    state_.storedCreator = 0;
    state_.storedCreated = 0;
}

int PanelList::save(const std::string& owner)
{
    return saveChart(state_.chartId, state_.publicFlag, owner, state_.project, state_.chartName);
}

int PanelList::saveChart(int chartId, int publicFlag, const std::string& owner, const std::string& project,
                         const std::string& name)
{
    // The names as the row will hold them: a name cut to its column is the
    // name of a stored chart when its cut form is.
    const std::string upperProject = upper(storedProjectForm(project));
    const std::string upperName = upper(storedNameForm(name));
    const std::string upperOwner = upper(owner);
    // A chart never stored (-1) is stored as a new one, as -2 asks.
    const bool isNew = chartId < 0;
    // A statement refused by the database refuses the save.
    FailureSaysAlso notStored("The chart is not stored.");

    if (!isNew) {
        switch (storage::storedOwner("VXCHARTS", "chart_id", chartId, owner)) {
        case storage::Owner::ReadFailed:
            return -2;
        case storage::Owner::Other:
            return -1;
        case storage::Owner::Same:
            break;
        }
    }

    ChartValues values;
    values.owner = storedOwnerForm(upperOwner);
    values.publicFlag = publicFlag;
    values.name = storedNameForm(name);
    values.project = storedProjectForm(project);
    values.creator = currentUser.user_id;
    values.created = RWDate::today();
    // A chart stored again under the names its row holds makes no new clash,
    // even where another chart's names fold alike (a table written where
    // only ASCII letters were folded).
    bool sameNames = false;
    if (!isNew) {
        values.id = chartId;
        if (!forEachRow("SELECT creator, created, project, name FROM " + table("VXCHARTS") +
                            " WHERE chart_id = " + longToText(chartId),
                        [&](const SqlQuery& query) {
                            values.creator = query.integer(1);
                            values.created = parseDate(query.text(2));
                            sameNames = query.text(3) == values.project && query.text(4) == values.name;
                        }))
            return -2;
    }

    // Both sides go through the database's UPPER: it folds more letters than
    // ours on some databases. Of two charts whose names fold alike, the one
    // named exactly so is the one found.
    auto otherWithName = [&]() {
        int other = 0;
        bool exact = false;
        if (!forEachRow("SELECT chart_id, project, name FROM " + table("VXCHARTS") + " WHERE " + upperSql(" name ") +
                            " = " + upperSql(" " + quoteText(upperName) + " ") + " AND " + upperSql(" project ") +
                            " = " + upperSql(" " + quoteText(upperProject) + " ") + " AND chart_id <> " +
                            longToText(chartId),
                        [&](const SqlQuery& query) {
                            const bool named = query.text(2) == values.project && query.text(3) == values.name;
                            if (other == 0 || (named && !exact)) {
                                other = query.integer(1);
                                exact = named;
                            }
                        }))
            return -1;
        return other;
    };
    if (!sameNames) {
        const int duplicate = otherWithName();
        if (duplicate < 0)
            return -2;
        if (duplicate != 0)
            return duplicate;
    }

    const std::vector<PanelBase*> list = panels();
    std::vector<std::string> texts;
    {
        // These say what they mean themselves.
        FailureSaysAlso ownWords("");
        // Loading the chart's well may commit: it is done before the first write.
        int firstWell = 0;
        values.wellId = chartWell(list, firstWell);
        values.top = CH_TDEPTH;
        values.base = CH_BDEPTH;
        if (firstWell > 0) {
            Well* well = findOrLoadWell(firstWell);
            if (well && well->type == 'O') {
                values.top = -values.top;
                values.base = -values.base;
            }
        }
        if (ASYN_SCH > largestSecondScheme || ASYN_SCH < 0) {
            reportDbError("Warning: reset value in asyn_sch - no action required, but contact Kelmora if this persists.");
            ASYN_SCH = 0;
        }
        if (!storage::panelTexts(list, "chart", texts))
            return -3;
    }

    const int answer = storage::retriedOnConflict([&]() -> int {
        if (isNew) {
            // The new id is claimed by the chart row before any other row is
            // touched, so that a program that took the same id meanwhile never
            // loses its rows to this save; rows that a deleted chart of that id
            // left behind go.
            switch (storage::claimNewId("VXCHARTS", "chart_id", largestChartId,
                                        [&](int id) {
                                            values.id = id;
                                            return chartInsert(values);
                                        },
                                        otherWithName, values.id)) {
            case storage::Claim::Claimed:
                break;
            case storage::Claim::NameTaken:
                return values.id;
            case storage::Claim::ReadFailed:
                return -2;
            case storage::Claim::TooLarge: {
                FailureSaysAlso ownWords("");
                reportDbError("Chart ID too large in database. Please check VXCHARTS");
                return -3;
            }
            case storage::Claim::WriteFailed:
                return -3;
            }
            for (const char* rows : {"VXLOGTRC", "VXCHPANL"})
                if (!storage::write(deleteRows(rows, values.id)))
                    return -3;
            if (!storage::write(deleteLines(values.id)))
                return -3;
        } else {
            if (!storage::endReading())
                return -2;
            if (!storage::write(deleteRows("VXLOGTRC", chartId)) || !storage::write(deleteRows("VXCHPANL", chartId)) ||
                !storage::write(deleteLines(chartId)) || !storage::write(deleteRows("VXCHARTS", chartId)))
                return -3;
            int other = 0;
            switch (storage::insertOwnRow(chartInsert(values), otherWithName, other)) {
            case storage::Claim::Claimed:
                break;
            case storage::Claim::NameTaken:
                return other;
            case storage::Claim::ReadFailed:
                return -2;
            default:
                return -3;
            }
        }

        for (std::size_t n = 0; n < list.size(); ++n) {
            const int number = static_cast<int>(n);
            if (!list[n]->saveTraceAttributes(values.id, number, 0) ||
                !storage::write("INSERT INTO " + table("VXCHPANL") + " (chart_id, panel_no, attributes) VALUES(" +
                                longToText(values.id) + ", " + intToText(number) + "," + quoteText(texts[n]) + ")"))
                return -3;
        }
        for (const Cline* line : clineList)
            if (line->origin != 'B' && !storage::write(lineInsert(values.id, *line)))
                return -3;
        return storage::commitSave("chart") ? 0 : -3;
    });
    if (answer != 0)
        return answer;

    state_.chartId = values.id;
    state_.project = values.project;
    state_.chartName = values.name;
    state_.owner = storedOwnerForm(owner);
    state_.publicFlag = publicFlag;
    state_.storedCreator = values.creator > 0 ? values.creator : 0;
    state_.storedCreated = values.created.julian();
    state_.modified = 0;
    return 0;
}

PanelList::StoredState PanelList::storedState(std::string& project, std::string& name, int& publicFlag) const
{
    bool found = false;
    int creator = 0;
    long created = 0;
    if (!forEachRow("SELECT project, name, global, creator, created FROM " + table("VXCHARTS") +
                        " WHERE chart_id = " + longToText(state_.chartId),
                    [&](const SqlQuery& query) {
                        found = true;
                        project = storedProjectForm(query.text(1));
                        name = storedNameForm(query.text(2));
                        publicFlag = query.character(3) == 'Y';
                        creator = query.integer(4);
                        created = parseDate(query.text(5)).julian();
                    }) ||
        !storage::endReading())
        return StoredState::ReadFailed;
    if (!found || creator != state_.storedCreator || created != state_.storedCreated)
        return StoredState::Deleted;
    return project == state_.project && name == state_.chartName && publicFlag == state_.publicFlag ? StoredState::Same
                                                                              : StoredState::Changed;
}

int PanelList::loadChart(int chartId, LoadProgress* progress)
{
    // The rows of the chart, its panels' wells and its lines are read in one
    // transaction, which ends with the load. A read that fails refuses the
    // chart: nothing is shown from part of its rows.
    LoadScope load(LoadScope::WholeOrNothing);
    StoredChart chart;
    bool found = false;
    if (!forEachRow("SELECT global, project, name, well_id, top_depth, base_depth, units, owner, scale, "
                        "hdr_height, syn_sch, asyn_sch, interp_id, mono_lith, creator, created FROM " +
                        table("VXCHARTS") + " WHERE chart_id = " + longToText(chartId),
                    [&](const SqlQuery& query) {
                        found = true;
                        chart = storedChart(query);
                    }))
        return 0;
    if (!found) {
        reportDbError("Cannot locate this chart.");
        return 0;
    }
    int count = 0;
    std::vector<storage::StoredPanel> rows;
    if (!storage::readPanels("VXCHPANL", "chart_id", chartId, "VXLOGTRC", count, rows))
        return 0;

    const bool scaleMended = !drawableScale(chart.scale) && chart.scale != noChartScale;
    if (scaleMended)
        chart.scale = firstColumnScale(rows);

    // The chart is read into the program's places with the open one kept
    // aside, whole, until every read of the new one has succeeded.
    ChartAside aside(*this);
    // What every chart draws of the database (its colours, labels, event
    // prefixes, ...), as it holds them now.
    if (!chartCaches::readForOpen())
        return refuseLoad(aside);
    applySettings(chart);
    state_.publicFlag = chart.publicFlag;
    state_.project = chart.project;
    state_.chartName = chart.name;
    state_.owner = chart.owner;
    state_.storedCreator = chart.creator;
    state_.storedCreated = chart.created;
    state_.chartId = chartId;
    storage::LoadNotes notes;
    if (scaleMended)
        notes.mended.push_back("the chart's own scale");
    if (!makeStoredPanels(rows, load, notes, progress, count, true, nullptr))
        return refuseLoad(aside);
    if (chart.wellId > 0) {
        ensureWellLoaded(chart.wellId);
        CH_WELL = chart.wellId;
    } else {
        CH_WELL = 0;
    }
    loadLines(chartId);
    if (load.failed())
        return refuseLoad(aside);
    // Laid out again with its lines, on an age chart with their copies
    // across age gaps: the wells hang on the datum line and the lines get
    // their points, as every paint, print and export of the chart shows it.
    if (CH_SCALET == 3)
        deriveCorrelationCopies();
    chartChanged(ChartChange::Layout);
    if (load.failed())
        return refuseLoad(aside);
    state_.modified = 0;
    return 1;
}

int PanelList::rebuildPanels(const std::vector<storage::StoredPanel>& rows, ChartAside& aside)
{
    LoadScope load(LoadScope::WholeOrNothing);
    if (!chartCaches::readForOpen())
        return refuseLoad(aside);
    storage::LoadNotes notes;
    // The lines stay: the wells read anew, the chart's own among them, learn
    // where they cross them before the layout gives the lines their points.
    const auto locateLines = [&load] {
        if (CH_WELL > 0)
            ensureWellLoaded(CH_WELL);
        if (load.failed())
            return;
        std::vector<Cline*> stored;
        for (Cline* line : clineList)
            if (line->origin != 'B')
                stored.push_back(line);
        locateInWells(stored);
    };
    if (!makeStoredPanels(rows, load, notes, nullptr, 0, false, locateLines))
        return refuseLoad(aside);
    return 1;
}

bool PanelList::makeStoredPanels(const std::vector<storage::StoredPanel>& rows, const LoadScope& load,
                                 storage::LoadNotes& notes, LoadProgress* progress, int count, bool commitWrites,
                                 const std::function<void()>& beforeLayout)
{
    // The layout depends only on the panels in their order: it is made once,
    // when all are in.
    layoutHeld_ = true;
    for (const auto& row : rows) {
        storage::showProgress(progress, row.number, count);
        createStoredPanel(state_.chartId, row, row.number, 1, 0, 0, state_.owner, notes);
        if (load.failed())
            break;
    }
    layoutHeld_ = false;
    if (!load.failed())
        readForPaint();
    if (!load.failed() && beforeLayout)
        beforeLayout();
    if (load.failed())
        return false;
    chartChanged(ChartChange::Layout);
    storage::noteLeftOutAges(*this, notes);
    if (commitWrites && writesPending())
        commitTransaction();
    notes.report();
    return true;
}

ChartOpenReader setChartOpenReader(ChartOpenReader reader)
{
    return std::exchange(openReader(), std::move(reader));
}

void PanelList::readForPaint()
{
    const long failuresBefore = failureCount();
    // The wells' mappings read their tables (TVD, samples, lines, ages).
    makeDepthMappings(panels());
    if (failureCount() != failuresBefore)
        return;
    for (PanelBase* panel : panels()) {
        panel->readForPaint();
        if (failureCount() != failuresBefore)
            return;
    }
    if (const ChartOpenReader& reader = openReader())
        reader(*this);
}

int PanelList::refuseLoad(ChartAside& aside)
{
    // What the new chart's wells read before the failure goes with them.
    aside.putBack();
    return 0;
}
