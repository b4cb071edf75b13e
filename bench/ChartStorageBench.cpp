// Saving and loading a chart against writing and reading the same rows with
// plain statements through the same driver.
//
// The chart: 30 depth key panels over the three wells of the small demo
// database, their texts as the program writes them, and 12 correlation lines. The database is a fresh SQLite file in the temporary folder, or the
// connection named by VX_BENCH_CONNECT (an empty database: the demo is built
// into it and its tables dropped at the end).
//
// Save: the stored chart saved again under its id (checks, deletes, inserts,
// one commit) against the same deletes and inserts and a commit. Load: the
// chart opened into a document (panels made and laid out, lines labelled and
// located in the cached wells) against fetching its rows.
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "tools/DemoBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr int panelsPerWell = 10;
constexpr int lineCount = 12;

struct BenchChart {
    bool ready = false;
    std::string why;
    int chartId = 0;
    std::vector<std::string> texts;       // as the chart's panels write them
    std::vector<std::string> lineValues;  // VALUES of each VXCHCLIN row
};

std::string file()
{
    return (std::filesystem::temp_directory_path() / ("vxchart_bench_storage_" + std::to_string(getpid()) + ".db"))
        .string();
}

void dropDatabase()
{
    if (std::getenv("VX_BENCH_CONNECT")) {
        std::string message;
        dropSchemaTables(&message);
    }
    disconnectDatabase();
    std::error_code ec;
    std::filesystem::remove(file(), ec);
}

BenchChart& chart()
{
    static BenchChart c = [] {
        BenchChart c;
#ifdef VX_ODBC_DIR
        setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
        const char* env = std::getenv("VX_BENCH_CONNECT");
        std::string connect = env && *env ? env : "DRIVER=SQLite3;Database=" + file() + ";Timeout=10000";
        if (!openConnection(connect.c_str()) || !detectDbmsKind()) {
            c.why = "cannot open " + maskedConnectString(connect) + " (is ODBCSYSINI set?)";
            return c;
        }
        DemoOptions options;
        options.size = DemoSize::Fixture;
        std::string message;
        if (!buildDemoDatabase(options, &message)) {
            c.why = "the demo database could not be built: " + message;
            return c;
        }
        std::atexit(dropDatabase);
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        plotEndsColumn = columnExists("VXCHCLIN", "plotends");
        registerPanelKinds();

        // The demo chart's panels, each well's repeated, saved as a new chart.
        PanelList demo;
        if (!demo.loadChart(1, nullptr)) {
            c.why = "the demo chart does not load";
            return c;
        }
        PanelList big;
        // Depth keys only: the other kinds read their wells' data as they
        // load, which is not the storage this measures.
        for (PanelBase* panel : demo.panels()) {
            if (panel->typeCode != PANEL_DEPTH_KEY)
                continue;
            std::string text;
            panel->writeAttributes(text);
            for (int k = 0; k < panelsPerWell; ++k)
                big.createPanel(0, big.count(), text, 1, 0, 0, "ADM");
        }
        for (int n = 0; n < lineCount; ++n) {
            auto* line = new Cline;
            line->kind = n % 2 ? 'Y' : 'Z';
            line->width = 0.29f + n;
            line->colour = zColor(n, 2 * n, 3 * n);
            insertLineAt(line, n);
        }
        if (big.saveChart(-2, 1, "ADM", "Bench", "Thirty panels") != 0) {
            c.why = "the chart could not be saved";
            return c;
        }
        c.chartId = big.chartId();
        for (PanelBase* panel : big.panels()) {
            std::string text;
            panel->writeAttributes(text);
            c.texts.push_back(text);
        }
        for (const Cline* line : clineList)
            c.lineValues.push_back(longToText(c.chartId) + "," + intToText(line->lineNo) + "," +
                                   intToText(line->colour.red()) + "," + intToText(line->colour.green()) + "," +
                                   intToText(line->colour.blue()) + "," + quoteChar(line->datum) + "," +
                                   intToText(line->style) + "," + longToText(line->itemId) + "," +
                                   longToText(line->interpId) + "," + quoteChar(line->kind) + "," +
                                   doubleToText(line->width) + "," + intToText(line->plotEnds) + "," +
                                   quoteChar(line->plotLabel) + "," + doubleToText(line->fontSize));
        c.ready = true;
        return c;
    }();
    return c;
}

// The chart, or false after telling the benchmark why there is none.
bool ready(benchmark::State& state)
{
    if (!chart().ready)
        state.SkipWithError(chart().why.c_str());
    return chart().ready;
}

void run(const std::string& sql)
{
    if (int slot = executeSql(sql))
        closeStatement(slot);
}

long fetchAll(const std::string& sql, int columns)
{
    int slot = executeSql(sql);
    long values = 0;
    while (slot && fetchRow(slot) == 0)
        for (int c = 1; c <= columns; ++c)
            values += static_cast<long>(getColumnText(slot, c).size());
    closeStatement(slot);
    return values;
}

void BM_Save_PlainStatements(benchmark::State& state)
{
    if (!ready(state))
        return;
    BenchChart& c = chart();
    const std::string id = std::to_string(c.chartId);
    for (auto _ : state) {
        for (const char* table : {"VXLOGTRC", "VXCHPANL", "VXCHCLIN", "VXCHARTS"})
            run(std::string("DELETE FROM ") + table + " WHERE chart_id = " + id);
        run("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
            "scale, hdr_height, mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, modified ) "
            "VALUES(" + id + ", 'ADM', 'Y', 'Thirty panels', 'Bench', NULL,0, 3500, 'M', 5000, 70, 0, 0, 0, 0, 1, "
            "'2024-03-15', 1, '2024-03-15')");
        for (std::size_t n = 0; n < c.texts.size(); ++n)
            run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES(" + id + ", " + std::to_string(n) +
                "," + quoteText(c.texts[n]) + ")");
        for (const std::string& values : c.lineValues)
            run("INSERT INTO VXCHCLIN(chart_id,line_no,red,green,blue,datum,style,id,interp_id,surface,width,"
                "plotEnds,label,font_size) VALUES (" + values + ")");
        commitTransaction();
    }
    state.counters["panels"] = static_cast<double>(c.texts.size());
}

void BM_Save_Chart(benchmark::State& state)
{
    if (!ready(state))
        return;
    BenchChart& c = chart();
    PanelList document;
    if (!document.loadChart(c.chartId, nullptr)) {
        state.SkipWithError("the chart does not load");
        return;
    }
    for (auto _ : state) {
        if (document.save("ADM") != 0) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["panels"] = static_cast<double>(document.count());
}

void BM_Load_PlainStatements(benchmark::State& state)
{
    if (!ready(state))
        return;
    BenchChart& c = chart();
    const std::string id = std::to_string(c.chartId);
    for (auto _ : state) {
        long values = fetchAll("SELECT global, project, name, well_id, top_depth, base_depth, units, owner, scale, "
                               "hdr_height, syn_sch, asyn_sch, interp_id, mono_lith FROM VXCHARTS WHERE chart_id = " +
                                   id,
                               14);
        values += fetchAll("SELECT count(*) FROM VXCHPANL WHERE chart_id = " + id, 1);
        values += fetchAll("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + id + " ORDER BY panel_no",
                           2);
        values += fetchAll("SELECT line_no,red,green,blue,datum,style,id,interp_id,surface,width,plotends,label,"
                           "font_size FROM VXCHCLIN WHERE chart_id=" + id + " ORDER BY line_no",
                           13);
        commitTransaction();
        benchmark::DoNotOptimize(values);
    }
}

void BM_Load_Chart(benchmark::State& state)
{
    if (!ready(state))
        return;
    BenchChart& c = chart();
    long statements = 0;
    for (auto _ : state) {
        PanelList document;
        const long before = statementCount();
        if (!document.loadChart(c.chartId, nullptr)) {
            state.SkipWithError("the load failed");
            return;
        }
        statements = statementCount() - before;
        benchmark::DoNotOptimize(document.count());
    }
    state.counters["statements"] = static_cast<double>(statements);
    state.counters["panels"] = static_cast<double>(c.texts.size());
    state.counters["lines"] = static_cast<double>(clineList.count());
}

} // namespace

BENCHMARK(BM_Save_PlainStatements)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Save_Chart)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Load_PlainStatements)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Load_Chart)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
