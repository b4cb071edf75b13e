// Stored charts and templates of the demo: the chart "Demo correlation" of
// the columns that correlate across every demo well, the chart "Demo wells in
// full" of every kind of column of every well, the range chart and the
// striplog chart of the well with the most samples, and a public and a
// private template for the administrator and for an ordinary user. Panels are
// stored as the program stores them, one attributes text each; every panel
// kind adds its text to everyKindPanels, or to one of the other charts, so
// that the demo shows every kind that exists.
#include "chart/PanelFields.h"
#include "db/Database.h"
#include "panels/DepthKeyPanel.h"
#include "tools/DemoChromalog.h"
#include "tools/DemoEnvironment.h"
#include "tools/DemoCorrelationLines.h"
#include "tools/DemoFurniture.h"
#include "tools/DemoLithologyColumn.h"
#include "tools/DemoLogPanel.h"
#include "tools/DemoModel.h"
#include "tools/DemoWellData.h"
#include "tools/DemoScaleColumns.h"
#include "tools/DemoSampleAge.h"
#include "tools/DemoEvents.h"
#include "tools/DemoSequence.h"
#include "tools/DemoSamples.h"
#include "tools/DemoComments.h"
#include "tools/DemoStriplog.h"
#include "tools/DemoTaxon.h"
#include "tools/DemoIntervalComments.h"
#include "tools/DemoZoneColumns.h"

#include <algorithm>
#include <cmath>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

constexpr double chartScale = 5000.0;
// The correlation chart prints on a few landscape pages; the chart of every
// kind of column of every well reads at the same scale.
constexpr double correlationScale = 10000.0;
constexpr double fullScale = 10000.0;
constexpr double headerHeight = 70.0;
constexpr double leftMargin = 10.0;
constexpr double topMargin = 20.0;
constexpr const DemoDate created{2024, 3, 15};

// A panel's place and depth range, the common fields of its text.
struct PanelPlace {
    double x = leftMargin;
    double width = 15.0;
    double top = 0.0;      // an elevation range is held negated
    double base = 0.0;
};

// The depth key: chart units, elevation flag, depth mode, well, terminal
// depth shown, age label, sea level and sea bed not shown.
std::string depthKey(const PanelPlace& p, int wellId, bool elevation, double scale = chartScale)
{
    const double height = headerHeight + std::fabs(p.base - p.top) * 1000.0 / scale;
    std::string text;
    writeCommonFields(text, {PANEL_DEPTH_KEY, static_cast<float>(headerHeight), static_cast<float>(p.x),
                             static_cast<float>(topMargin), static_cast<float>(p.width),
                             static_cast<float>(static_cast<int>(height)), static_cast<float>(p.top),
                             static_cast<float>(p.base), static_cast<float>(scale), 'M', 0.0f,
                             elevation ? "Elevation" : "Depth"});
    namespace f = depthKeyField;
    StoredTextWriter out(text);
    out.put(f::unitsChoice, "C");
    out.put(f::elevation, elevation ? 1 : 0);
    out.put(f::depthMode, 0);
    out.put(f::well, wellId);
    out.put(f::terminalDepth, 1);
    out.put(f::ageLabel, "Age (Ma)");
    out.put(f::seaLevel, 0);
    out.put(f::seaBed, 0);
    return text;
}

// The depth range of a well's columns, an elevation well's held negated.
DemoColumnRange wellRange(const WellPlan& well, double scale)
{
    const bool elevation = well.type == 'O';
    return {static_cast<float>(elevation ? -well.elevation : 0.0),
            static_cast<float>(elevation ? well.td - well.elevation : well.td), static_cast<float>(scale), 'M'};
}

std::string wellDepthKey(const WellPlan& well, const DemoColumnRange& range)
{
    PanelPlace place;
    place.top = range.top;
    place.base = range.base;
    return depthKey(place, well.id, well.type == 'O', range.scale);
}

// Every kind of column of one well, each as wide as it reads in full.
std::vector<std::string> everyKindPanels(DemoWorld& world, const WellPlan& well, const DemoColumnRange& range,
                                         const std::string& logFiles, DemoLogPanel& logs)
{
    const bool elevation = well.type == 'O';
    std::vector<std::string> texts = {wellDepthKey(well, range)};
    for (const std::string& column : demoZoneColumnTexts(well.id, 0, range))
        texts.push_back(column);
    texts.push_back(demoLithologyColumnText(well.id, range));
    for (const std::string& column : demoWellDataTexts(well.id, range))
        texts.push_back(column);
    for (const std::string& column : demoScaleColumnTexts(well.id, well.deviated, well.twt, range))
        texts.push_back(column);
    texts.push_back(demoSequenceText(well.id, range, elevation ? 1 : 0, well.units == 'F'));
    texts.push_back(demoCommentsText(well.id, range, 0));
    texts.push_back(demoSamplesText(well.id, range, well.units == 'F'));
    texts.push_back(demoSampleAgeText(well.id, range, elevation ? 80 : 40));
    logs = demoLogPanel(well.id, well.type, well.units, range, logFiles);
    texts.push_back(logs.text);
    // The default version's events graphed with the line of correlation;
    // the marker tops of the operator's reports listed, which read at 1:10000.
    texts.push_back(demoEventsText(well.id, range, elevation ? 80 : 40, 0.0f, 50.0f));
    texts.push_back(demoEventsText(well.id, range, elevation ? 80 : 40, 60.0f, 0.0f, 2));
    texts.push_back(demoDiversityText(well.id, range));
    // The elevation well shows the regional review, the feet wells the operator's notes.
    texts.push_back(demoIntervalCommentsText(well.id, range, elevation ? 1 : well.units == 'F' ? 2 : 0));
    addDemoChromalog(world, well, range, texts);
    addDemoEnvironment(world, well, range, texts);
    return texts;
}

// The columns of one well that a correlation reads across the wells and that
// the lines of correlation meet, each as narrow as its texts still read, so
// that the default demo's five wells print four landscape pages across.
std::vector<std::string> correlationPanels(DemoWorld&, const WellPlan& well, const DemoColumnRange& range,
                                           const std::string& logFiles, DemoLogPanel& logs)
{
    const bool elevation = well.type == 'O';
    std::vector<std::string> texts = {wellDepthKey(well, range)};
    DemoZoneColumnLayout zones;
    zones.chronoWidth = 14.0f;
    zones.lithoWidth = 10.0f;
    zones.bioWidth = 11.0f;
    zones.lithoLevels = 3;
    zones.superZones = false;
    zones.schemeColumn = false;
    for (const std::string& column : demoZoneColumnTexts(well.id, 0, range, zones))
        texts.push_back(column);
    texts.push_back(demoLithologyColumnText(well.id, range, 12.0f, false));
    texts.push_back(demoSequenceText(well.id, range, elevation ? 1 : 0, well.units == 'F', 8.0f, 12.0f));
    logs = demoLogPanel(well.id, well.type, well.units, range, logFiles, 25.0f);
    texts.push_back(logs.text);
    // The marker tops the operator's reports correlate on: every event of a
    // well would stack a hundred labels in the elevation well's 12 cm.
    texts.push_back(demoEventsText(well.id, range, elevation ? 80 : 40, 45.0f, 0.0f, 2));
    return texts;
}

using WellPanels = std::vector<std::string> (*)(DemoWorld&, const WellPlan&, const DemoColumnRange&,
                                               const std::string&, DemoLogPanel&);

// A chart of every well side by side, blanks between them, hung on the
// datum of the demo's lines of correlation.
struct WellsChart {
    int id;
    const char* name;
    double scale;
    int blankWidth;
    WellPanels wellPanels;
};

// The panels of a template: they take the chart's well and range when opened.
std::vector<std::string> templatePanels(double deepest)
{
    PanelPlace place;
    place.base = deepest;
    return {depthKey(place, 0, false)};
}

void writeChartRow(DemoSql& sql, int chartId, const char* name, const WellPlan* well, double top, double base,
                   double scale)
{
    const DemoUser& admin = demoUsers().front();
    sql.run("INSERT INTO " + qualifyTableName("VXCHARTS") +
            " (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, hdr_height, "
            "mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, modified) VALUES(" +
            sqlInt(chartId) + ", " + sqlText(admin.abr) + ", 'Y', " + sqlText(name) + ", 'Caldra Basin', " +
            (well ? sqlInt(well->id) : std::string("NULL")) + ", " + sqlReal(top) + ", " + sqlReal(base) + ", 'M', " +
            sqlReal(scale) + ", " + sqlInt(static_cast<int>(headerHeight)) + ", 0, 0, 0, 0, " + sqlInt(admin.id) +
            ", " + sqlDate(created) + ", " + sqlInt(admin.id) + ", " + sqlDate(created) + ")");
}

void writePanels(DemoSql& sql, const char* table, const char* key, int id, const std::vector<std::string>& texts)
{
    for (std::size_t n = 0; n < texts.size(); ++n)
        sql.run("INSERT INTO " + qualifyTableName(table) + " (" + key + ", panel_no, attributes) VALUES(" +
                sqlInt(id) + ", " + sqlInt(static_cast<int>(n)) + "," + sqlText(texts[n]) + ")");
}

void writeWellsChart(DemoWorld& world, DemoSql& sql, const WellsChart& chart, double deepest)
{
    writeChartRow(sql, chart.id, chart.name, nullptr, 0.0, deepest, chart.scale);
    std::vector<int> wellIds;
    for (const WellPlan& w : world.wells)
        wellIds.push_back(w.id);
    const DemoFurniture furniture = demoFurniture(wellIds, chart.name, chart.blankWidth);
    std::vector<std::string> panels = {furniture.header, furniture.wellNames};
    std::vector<DemoLogPanel> logPanels;
    for (const WellPlan& w : world.wells) {
        if (&w != &world.wells.front())
            panels.push_back(furniture.blank);
        const std::string logFiles =
            world.options.logFolder.empty() ? "" : world.options.logFolder + "/" + demoLogFileStem(w.code);
        logPanels.emplace_back();
        const auto texts = chart.wellPanels(world, w, wellRange(w, chart.scale), logFiles, logPanels.back());
        panels.insert(panels.end(), texts.begin(), texts.end());
    }
    panels.push_back(furniture.chartKey);
    writePanels(sql, "VXCHPANL", "chart_id", chart.id, panels);
    for (const DemoLogPanel& logs : logPanels) {
        const auto at = std::find(panels.begin(), panels.end(), logs.text);
        for (std::size_t t = 0; t < logs.traces.size() && at != panels.end(); ++t)
            sql.run("INSERT INTO " + qualifyTableName("VXLOGTRC") +
                    " (CHART_ID, panel_no, trace_no, attributes) VALUES(" + sqlInt(chart.id) + ", " +
                    sqlInt(static_cast<int>(at - panels.begin())) + ", " + sqlInt(static_cast<int>(t)) + ", " +
                    sqlText(logs.traces[t]) + ")");
    }
    writeCorrelationLines(world, sql, chart.id);
}

} // namespace

void writeCharts(DemoWorld& world, DemoSql& sql)
{
    double deepest = 0.0;
    for (const WellPlan& w : world.wells)
        deepest = std::max(deepest, w.td);

    const DemoUser& admin = demoUsers().front();
    // What a geologist correlates, and every kind of column of every well.
    writeWellsChart(world, sql, {1, "Demo correlation", correlationScale, 34, correlationPanels}, deepest);
    writeWellsChart(world, sql, {4, "Demo wells in full", fullScale, 40, everyKindPanels}, deepest);

    // The range chart of the well with the most samples, and its panels as a
    // public template that takes the chart's well.
    const WellPlan* richest = &world.wells.front();
    auto sampleCount = [](const WellPlan& w) { return (w.td - w.firstSample) / w.cuttingsStep; };
    for (const WellPlan& w : world.wells)
        if (sampleCount(w) > sampleCount(*richest))
            richest = &w;
    const bool elevation = richest->type == 'O';
    PanelPlace place;
    place.top = elevation ? -richest->elevation : 0.0;
    place.base = elevation ? richest->td - richest->elevation : richest->td;
    const DemoColumnRange range{static_cast<float>(place.top), static_cast<float>(place.base),
                                static_cast<float>(chartScale), 'M'};
    writeChartRow(sql, 2, "Demo range chart", richest, place.top, place.base, chartScale);
    std::vector<std::string> rangeChart = {depthKey(place, richest->id, elevation, chartScale)};
    for (const std::string& text : demoRangeChartTexts(richest->id, range))
        rangeChart.push_back(text);
    writePanels(sql, "VXCHPANL", "chart_id", 2, rangeChart);

    // The striplog of the same well at a scale where each row stands beside
    // its sample, with the depth key and the samples it names.
    const double striplogScale = demoStriplogScale(richest->cuttingsStep);
    const DemoColumnRange striplogRange{range.top, range.base, static_cast<float>(striplogScale), 'M'};
    writeChartRow(sql, 3, "Demo striplog", richest, place.top, place.base, striplogScale);
    writePanels(sql, "VXCHPANL", "chart_id", 3,
                {depthKey(place, richest->id, elevation, striplogScale),
                 demoSamplesText(richest->id, striplogRange, richest->units == 'F'),
                 demoStriplogText(richest->id, striplogRange)});

    // A public and a private template of the administrator and of an
    // ordinary user.
    const DemoUser& user = userFor('M');
    const std::vector<std::string> texts = templatePanels(deepest);
    int id = 0;
    for (const DemoUser* owner : {&admin, &user}) {
        for (bool shared : {true, false}) {
            ++id;
            const std::string name = std::string(shared ? "Depth column" : "My depth column") + " (" + owner->abr +
                                     ")";
            sql.run("INSERT INTO " + qualifyTableName("VXTEMPLT") + " (temp_id, owner, global, name) VALUES(" +
                    sqlInt(id) + ", " + sqlText(owner->abr) + ", " + (shared ? "'Y'" : "'N'") + ", " +
                    sqlText(name) + ")");
            writePanels(sql, "VXPANELS", "temp_id", id, texts);
        }
    }
    // Saved from the range chart, its panels name the well they were saved
    // with; opened, they take the chart's.
    std::vector<std::string> rangeTemplate = {depthKey(PanelPlace{}, 0, false)};
    for (const std::string& text :
         demoRangeChartTexts(richest->id, DemoColumnRange{0.0f, static_cast<float>(deepest),
                                                          static_cast<float>(chartScale), 'M'}))
        rangeTemplate.push_back(text);
    sql.run("INSERT INTO " + qualifyTableName("VXTEMPLT") + " (temp_id, owner, global, name) VALUES(" +
            sqlInt(id + 1) + ", " + sqlText(admin.abr) + ", 'Y', 'Range chart')");
    writePanels(sql, "VXPANELS", "temp_id", id + 1, rangeTemplate);
}

} // namespace vxdemo
